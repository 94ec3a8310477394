#pragma once

#include "platform/ui/Value.h"

#include <string>

namespace Platform::UI {

// Turns a bound value into what the markup shows, and back. The markup names the converter by its key in
// the view's resources.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;

    virtual Value Convert(const Value& value, const std::string& targetType, const Value& parameter,
        const std::string& language) const = 0;
    virtual Value ConvertBack(const Value& value, const std::string& targetType, const Value& parameter,
        const std::string& language) const = 0;
};

} // namespace Platform::UI
