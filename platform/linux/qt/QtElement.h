#pragma once

#include "platform/ui/UIElement.h"

#include <QPointer>
#include <QQuickItem>

namespace Platform::Linux::Qt {

// An element contract over a QML item; Base is the contract (UIElement, ListViewBase, ...). The item is
// held weakly: the markup owns it.
template <typename Base> class QtElement : public Base {
public:
    explicit QtElement(QQuickItem* item)
        : item_(item)
    {
    }
    // Null once the markup is gone.
    QQuickItem* Item() const noexcept { return item_.data(); }

private:
    QPointer<QQuickItem> item_;
};

} // namespace Platform::Linux::Qt
