#pragma once

#include "platform/ui/IValueConverter.h"

namespace Lumaloop::Common::Converters {

// Shows an element for true and collapses it for anything else (false, nothing, or a value of another
// type such as the text "true"). The markup reaches it under the key "BooleanVisibilityConverter" of every
// page's resources.
class BooleanVisibilityConverter final : public Platform::UI::IValueConverter {
public:
    static constexpr const char* Key = "BooleanVisibilityConverter";

    Platform::UI::Value Convert(const Platform::UI::Value& value, const std::string& targetType,
        const Platform::UI::Value& parameter, const std::string& language) const override;
    // Always the unset-value marker.
    Platform::UI::Value ConvertBack(const Platform::UI::Value& value, const std::string& targetType,
        const Platform::UI::Value& parameter, const std::string& language) const override;
};

} // namespace Lumaloop::Common::Converters
