#pragma once

#include "platform/ui/Value.h"

#include <any>

namespace Platform::UI {

// The marker for "no value": a converter returns it when it has nothing to give, and a binding that gets
// it leaves its target as it is.
struct UnsetValueMarker { };

class DependencyProperty {
public:
    DependencyProperty() = delete;

    static Value UnsetValue() { return std::any(UnsetValueMarker {}); }
    static bool IsUnsetValue(const Value& value)
    {
        auto* any = std::get_if<std::any>(&value);
        return any && any->type() == typeid(UnsetValueMarker);
    }
};

} // namespace Platform::UI
