#pragma once

#include "platform/ui/UIElement.h"

#include <memory>

namespace Platform::UI {

// What a view offers its markup loader: while the markup loads, Connect is called once for each element
// that carries a connection id, in document order.
class IComponentConnector {
public:
    virtual ~IComponentConnector() = default;

    virtual void Connect(int connectionId, const UIElementPtr& target) = 0;
    virtual std::shared_ptr<IComponentConnector> GetBindingConnector(int connectionId, const UIElementPtr& target) = 0;
};

} // namespace Platform::UI
