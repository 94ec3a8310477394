/*
 * Maps a bound boolean to an element's visibility, in one direction only.
 */
#include "app/shell/BooleanVisibilityConverter.h"

#include "platform/ui/DependencyProperty.h"

namespace Lumaloop::Common::Converters {

using Platform::UI::Value;
using Platform::UI::Visibility;

Value BooleanVisibilityConverter::Convert(
    const Value& value, const std::string&, const Value&, const std::string&) const
{
    // get_if gives null when the value holds another type, so the test below covers both a wrong
    // type and false.
    const bool* flag = std::get_if<bool>(&value);
    return flag && *flag ? Visibility::Visible : Visibility::Collapsed;
}

Value BooleanVisibilityConverter::ConvertBack(const Value&, const std::string&, const Value&, const std::string&) const
{
    // A visibility is never turned back into a boolean.
    return Platform::UI::DependencyProperty::UnsetValue();
}

} // namespace Lumaloop::Common::Converters
