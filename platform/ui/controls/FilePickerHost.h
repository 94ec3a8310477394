#pragma once

#include "platform/Task.h"
#include "platform/storage/StorageFile.h"
#include "platform/ui/controls/PickerLocationId.h"
#include "platform/ui/controls/PickerViewMode.h"

#include <string>
#include <utility>
#include <vector>

namespace Platform::Storage::Pickers {

enum class PickerSelection { Single, Multiple };

struct FileOpenPickerOptions {
    PickerViewMode ViewMode = PickerViewMode::List;
    PickerLocationId SuggestedStartLocation = PickerLocationId::VideosLibrary;
    // Extensions with their dot (".mp4"); empty shows every file.
    std::vector<std::string> FileTypeFilter;
};

struct FileSavePickerOptions {
    PickerLocationId SuggestedStartLocation = PickerLocationId::Downloads;
    // (caption, extensions with their dot).
    std::vector<std::pair<std::string, std::vector<std::string>>> FileTypeChoices;
};

// What shows the file pickers: QML file dialogs in the kiosk window for real, a scripted double in tests.
// Installed for the time it runs; used on the UI thread, and the pickers' tasks complete there.
class FilePickerHost {
public:
    virtual ~FilePickerHost() = default;

    // Throws InvalidOperationException when none is installed.
    static FilePickerHost& Current();
    static void Install(FilePickerHost* host) noexcept;

    // The chosen files, in the order the operator gave them; empty when the operator cancels.
    virtual Task<std::vector<StorageFilePtr>> PickOpen(FileOpenPickerOptions options, PickerSelection selection) = 0;
    // The file to write, not created; null when the operator cancels.
    virtual Task<StorageFilePtr> PickSave(FileSavePickerOptions options) = 0;
};

} // namespace Platform::Storage::Pickers
