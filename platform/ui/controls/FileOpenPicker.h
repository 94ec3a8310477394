#pragma once

#include "platform/ui/controls/FilePickerHost.h"

#include <vector>

namespace Platform::Storage::Pickers {

// Lets the operator choose existing files. Set the options, then pick; UI thread.
class FileOpenPicker {
public:
    PickerViewMode ViewMode = PickerViewMode::List;
    PickerLocationId SuggestedStartLocation = PickerLocationId::VideosLibrary;
    std::vector<std::string> FileTypeFilter;

    // Null when the operator cancels.
    Task<StorageFilePtr> PickSingleFileAsync() const;
    // Empty when the operator cancels.
    Task<std::vector<StorageFilePtr>> PickMultipleFilesAsync() const;

private:
    FileOpenPickerOptions Options() const { return { ViewMode, SuggestedStartLocation, FileTypeFilter }; }
};

} // namespace Platform::Storage::Pickers
