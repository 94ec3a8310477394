#pragma once

namespace Lumaloop::Model {

class MediaSettingsModel {
public:
    // The player shows its transport controls.
    bool MediaControlEnabled = false;
    // The player plays full window.
    bool FullScreenEnabled = true;
};

} // namespace Lumaloop::Model
