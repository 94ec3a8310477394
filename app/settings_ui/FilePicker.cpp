/*
 * Builds a new picker preset for choosing videos at each call; showing it and handling the result
 * is up to the caller.
 */
#include "app/settings_ui/FilePicker.h"

namespace Lumaloop::Common::Utils {

using namespace Platform::Storage::Pickers;

FileOpenPicker GetFilePicker()
{
    FileOpenPicker picker;
    picker.ViewMode = PickerViewMode::List;
    picker.SuggestedStartLocation = PickerLocationId::VideosLibrary;
    picker.FileTypeFilter = { ".mp4", ".wmv", ".3gp", ".m4v", ".mkv" };
    return picker;
}

} // namespace Lumaloop::Common::Utils
