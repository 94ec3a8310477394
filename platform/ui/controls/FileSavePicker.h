#pragma once

#include "platform/ui/controls/FilePickerHost.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform::Storage::Pickers {

// Lets the operator name a file to write. UI thread.
class FileSavePicker {
public:
    PickerLocationId SuggestedStartLocation = PickerLocationId::Downloads;
    std::vector<std::pair<std::string, std::vector<std::string>>> FileTypeChoices;

    // Null when the operator cancels. The file is not created.
    Task<StorageFilePtr> PickSaveFileAsync() const;
};

} // namespace Platform::Storage::Pickers
