#pragma once

#include "platform/ui/UIElement.h"

#include <QObject>
#include <memory>

class QQuickItem;
class QQuickWindow;

namespace Platform::Linux::Qt {

// Turns a QML item's signals into the events of its element contract. It lives as a child of the item and
// holds the element weakly: the element lives as long as the view's markup, so once the view is gone a
// late signal finds nothing to raise. The QML signals it listens to, when the item declares them:
//   signal pointerPressed(real x, real y)   -> UIElement::PointerPressed
//   signal pointerMoved(real x, real y)     -> UIElement::PointerMoved
//   signal itemClick(int index)             -> ListViewBase::ItemClick (the item of the list's model)
// and Loaded once the item is first in a window. GUI thread only.
class ElementEventRelay final : public QObject {
    Q_OBJECT
public:
    // Connects what the item declares.
    static void Attach(const Platform::UI::UIElementPtr& element, QQuickItem* item);

private slots:
    void OnPointerPressed(double x, double y);
    void OnPointerMoved(double x, double y);
    void OnItemClick(int index);
    void OnWindowChanged(QQuickWindow* window);

private:
    ElementEventRelay(const Platform::UI::UIElementPtr& element, QQuickItem* item);
    void ConnectIfDeclared(const char* signal, const char* slot);

    std::weak_ptr<Platform::UI::UIElement> element_;
    QQuickItem* item_;
    bool loaded_ = false;
};

} // namespace Platform::Linux::Qt
