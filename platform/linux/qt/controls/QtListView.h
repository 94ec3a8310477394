#pragma once

#include "platform/linux/qt/QtElement.h"
#include "platform/ui/controls/ListView.h"

#include <QObject>
#include <memory>

class QQuickItem;

namespace Platform::Linux::Qt::Controls {

// The list contract over a QML ListView. Its selection is the view's currentIndex (-1: none). An item click
// on a list whose model is written in the markup gives a Panel with the clicked entry's `tag` role; on a
// bound collection the host's relay gives the collection's item. The row menu's entry is the row at the
// view's `contextIndex`, when it declares one. GUI thread only.
class QtListView final : public QtElement<Platform::UI::Controls::ListView> {
public:
    using QtElement::QtElement;

    // The element the markup loader makes of a ListView: this contract, with the host's events relayed.
    static Platform::UI::UIElementPtr Make(QQuickItem* item);

    void SelectedValue(const std::any& value) override;
    bool HasSelection() const override;
    std::any ContextItem() const override;
};

// Relays what the host's relay does not know: selection changes and clicks on markup-written entries. A
// child of the item, holding the element weakly, like the host's relay.
class QtListViewRelay final : public QObject {
    Q_OBJECT
public:
    QtListViewRelay(const std::shared_ptr<QtListView>& element, QQuickItem* item);

private slots:
    void OnCurrentIndexChanged();
    void OnItemClick(int index);

private:
    std::weak_ptr<QtListView> element_;
    QQuickItem* item_;
};

} // namespace Platform::Linux::Qt::Controls
