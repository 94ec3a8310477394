#pragma once

#include "platform/ui/FrameworkElement.h"

#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <memory>
#include <vector>

class QQmlEngine;

namespace Platform::Linux::Qt {

class ViewResources;

// A view's live QML: its root item, the context in which its bindings see `dataContext` (the view's data
// context through a ViewModelBridge, or an empty object) and `viewResources`, and the elements handed to the
// view's Connect. Owned by the view; made, used and destroyed on the GUI thread.
class QtMarkup final : public Platform::UI::ComponentMarkup {
public:
    QtMarkup(Platform::UI::FrameworkElement& view, QQmlEngine& engine);
    ~QtMarkup() override;
    QtMarkup(const QtMarkup&) = delete;
    QtMarkup& operator=(const QtMarkup&) = delete;

    QQmlContext* Context() const noexcept { return context_.data(); }
    QQuickItem* Root() const noexcept { return root_.data(); }
    void Root(QQuickItem* root);
    // The current object behind `dataContext`.
    QObject* DataContextObject() const noexcept { return dataContext_.data(); }
    void Keep(Platform::UI::UIElementPtr element) { elements_.push_back(std::move(element)); }

private:
    void Rebind();

    Platform::UI::FrameworkElement& view_;
    QPointer<QQmlContext> context_;
    QPointer<QQuickItem> root_;
    QPointer<ViewResources> resources_;
    QPointer<QObject> dataContext_;
    Platform::EventToken token_;
    std::vector<Platform::UI::UIElementPtr> elements_;
};

} // namespace Platform::Linux::Qt
