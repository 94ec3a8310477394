#pragma once

namespace Lumaloop::Model {

// The player's volume and mute state, kept in a document of their own.
class MediaPlayerSettings {
public:
    double Volume = 1.0;
    bool IsMuted = false;
};

} // namespace Lumaloop::Model
