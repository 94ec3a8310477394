#pragma once

namespace Platform::Storage::Pickers {

// Where a picker starts: the user's Videos or Downloads folder (XDG user dirs on Linux, the home folder
// when the user has none).
enum class PickerLocationId { VideosLibrary, Downloads };

} // namespace Platform::Storage::Pickers
