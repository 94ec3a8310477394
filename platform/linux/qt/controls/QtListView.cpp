/*
 * Reads and writes a QML ListView through its properties by name, and turns its signals into the
 * element's events. Make builds the element and attaches two relays to the item: the host's
 * general one and QtListViewRelay. Clicks are split between them by the kind of model, which
 * BoundModel tells apart.
 */
#include "platform/linux/qt/controls/QtListView.h"

#include "platform/linux/qt/BindableListModel.h"
#include "platform/linux/qt/ElementEventRelay.h"
#include "platform/linux/qt/Guarded.h"
#include "platform/ui/controls/Panel.h"

#include <QAbstractItemModel>
#include <QMetaMethod>
#include <QQuickItem>

namespace Platform::Linux::Qt::Controls {

namespace {
// Null for a model of any other kind, including a plain value such as a number, which holds no
// QObject.
BindableListModel* BoundModel(QQuickItem* item)
{
    return qobject_cast<BindableListModel*>(item->property("model").value<QObject*>());
}
} // namespace

Platform::UI::UIElementPtr QtListView::Make(QQuickItem* item)
{
    auto element = std::make_shared<QtListView>(item);
    ElementEventRelay::Attach(element, item);
    // Not leaked: the relay makes the item its parent and is deleted with it.
    new QtListViewRelay(element, item);
    return element;
}

void QtListView::SelectedValue(const std::any& value)
{
    if (auto* item = Item(); item && !value.has_value())
        item->setProperty("currentIndex", -1);
}

bool QtListView::HasSelection() const
{
    auto* item = Item();
    return item && item->property("currentIndex").toInt() >= 0;
}

std::any QtListView::ContextItem() const
{
    auto* item = Item();
    if (!item)
        return {};
    // A view without contextIndex yields an invalid QVariant, for which toInt returns 0. Without
    // the ok check that would pass for the first row.
    bool ok = false;
    int index = item->property("contextIndex").toInt(&ok);
    auto* model = BoundModel(item);
    return ok && model && index >= 0 ? model->ItemAt(index) : std::any {};
}

QtListViewRelay::QtListViewRelay(const std::shared_ptr<QtListView>& element, QQuickItem* item)
    : QObject(item)
    , element_(element)
    , item_(item)
{
    connect(item, SIGNAL(currentIndexChanged()), this, SLOT(OnCurrentIndexChanged()));
    // Not every view declares itemClick, and connecting to a missing signal by name fails with a
    // warning.
    if (item->metaObject()->indexOfSignal("itemClick(int)") >= 0)
        connect(item, SIGNAL(itemClick(int)), this, SLOT(OnItemClick(int)));
}

void QtListViewRelay::OnCurrentIndexChanged()
{
    if (auto element = element_.lock())
        Guarded([&] { element->SelectionChanged(*element, {}); });
}

void QtListViewRelay::OnItemClick(int index)
{
    auto element = element_.lock();
    // A bound model is left to the host's relay, so that one click does not raise ItemClick twice.
    if (!element || index < 0 || BoundModel(item_))
        return;
    Platform::UI::Controls::Panel panel;
    if (auto* model = qobject_cast<QAbstractItemModel*>(item_->property("model").value<QObject*>())) {
        // Looks the role number up by its name, with -1 when the model has no tag role. The click
        // is still raised then, with a Panel whose Tag was not set.
        int role = model->roleNames().key("tag", -1);
        QVariant tag = role < 0 ? QVariant() : model->data(model->index(index, 0), role);
        if (tag.isValid() && !tag.isNull())
            panel.Tag = tag.toString().toStdString();
    }
    Platform::UI::ItemClickEventArgs args;
    args.ClickedItem = panel;
    args.Index = static_cast<std::size_t>(index);
    Guarded([&] { element->ItemClick(*element, args); });
}

} // namespace Platform::Linux::Qt::Controls
