#pragma once

namespace Platform::Linux::Mpv {

// The QML module Lumaloop.Media 1.0 (the MediaPlayerElement type) and its element adapter for the markup
// loader. Register once on the GUI thread, after the UI executor is installed and before markup that
// imports the module loads. The process's LC_NUMERIC must be "C" (mpv refuses to start otherwise); the
// first player sets it when it is not.
class MediaModule {
public:
    MediaModule() = delete;
    static void Register();
};

} // namespace Platform::Linux::Mpv
