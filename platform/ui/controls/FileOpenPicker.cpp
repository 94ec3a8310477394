/*
 * Passes the picker's options to the installed host, which returns a list for single picks too.
 */
#include "platform/ui/controls/FileOpenPicker.h"

namespace Platform::Storage::Pickers {

Task<StorageFilePtr> FileOpenPicker::PickSingleFileAsync() const
{
    auto files = co_await FilePickerHost::Current().PickOpen(Options(), PickerSelection::Single);
    // An empty list means the operator cancelled.
    co_return files.empty() ? nullptr : files.front();
}

Task<std::vector<StorageFilePtr>> FileOpenPicker::PickMultipleFilesAsync() const
{
    // No coroutine here: a missing host throws from the call itself.
    return FilePickerHost::Current().PickOpen(Options(), PickerSelection::Multiple);
}

} // namespace Platform::Storage::Pickers
