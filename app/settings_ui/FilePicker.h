#pragma once

#include "platform/ui/controls/FileOpenPicker.h"

namespace Lumaloop::Common::Utils {

// A picker for the playlist's videos: a list, starting in the Videos folder, showing ".mp4", ".wmv",
// ".3gp", ".m4v" and ".mkv" files.
Platform::Storage::Pickers::FileOpenPicker GetFilePicker();

} // namespace Lumaloop::Common::Utils
