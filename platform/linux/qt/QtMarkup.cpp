#include "platform/linux/qt/QtMarkup.h"

#include "platform/linux/qt/ViewModelBridge.h"
#include "platform/linux/qt/ViewResources.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

namespace Platform::Linux::Qt {

QtMarkup::QtMarkup(Platform::UI::FrameworkElement& view, QQmlEngine& engine)
    : view_(view)
    , context_(new QQmlContext(engine.rootContext()))
{
    resources_ = new ViewResources(view, context_);
    context_->setContextProperty("viewResources", resources_.data());
    Rebind();
    token_ = view_.DataContextChanged += [this](Platform::UI::FrameworkElement&) { Rebind(); };
}

QtMarkup::~QtMarkup()
{
    view_.DataContextChanged -= token_;
    elements_.clear();
    if (resources_)
        resources_->Detach();
    if (root_) {
        root_->setParentItem(nullptr);
        root_->deleteLater();
    }
    // Deferred deletes run in order: the items go before the context their bindings read.
    if (context_)
        context_->deleteLater();
}

void QtMarkup::Root(QQuickItem* root)
{
    root_ = root;
}

// Without a data context the markup sees an empty object, so `dataContext.Name` is undefined, not an error.
void QtMarkup::Rebind()
{
    QObject* previous = dataContext_.data();
    if (const auto& source = view_.DataContext())
        dataContext_ = new ViewModelBridge(source, context_);
    else
        dataContext_ = new QQmlPropertyMap(context_);
    context_->setContextProperty("dataContext", dataContext_.data());
    if (previous)
        previous->deleteLater();
}

} // namespace Platform::Linux::Qt
