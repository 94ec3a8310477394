#pragma once

#include "platform/ui/PageType.h"

#include <cstdint>
#include <string>
#include <utility>

namespace Lumaloop::Model {

// One entry of the settings menu; never stored.
class SettingsType {
public:
    SettingsType() = default;
    SettingsType(std::string settingsName, std::int32_t icon, const Platform::UI::PageType& settingType)
        : SettingsName(std::move(settingsName))
        , Icon(icon)
        , SettingType(&settingType)
    {
    }

    // The title shown in the menu.
    std::string SettingsName;
    // The code point of the entry's glyph in the icon font.
    std::int32_t Icon = 0;
    // The page the entry opens; page types live for the process.
    const Platform::UI::PageType* SettingType = nullptr;
};

} // namespace Lumaloop::Model
