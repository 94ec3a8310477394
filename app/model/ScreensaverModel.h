#pragma once

#include <cstdint>

namespace Lumaloop::Model {

class ScreensaverModel {
public:
    // In screensaver mode the first touch or pointer move ends the app.
    bool EnableScreensaver = false;
    // Edited and stored; nothing acts on it.
    std::int32_t ScreensaverTimeout = 1;
};

} // namespace Lumaloop::Model
