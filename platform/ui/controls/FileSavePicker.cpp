/*
 * Forwards the save options to the installed host and returns the host's task unchanged.
 */
#include "platform/ui/controls/FileSavePicker.h"

namespace Platform::Storage::Pickers {

Task<StorageFilePtr> FileSavePicker::PickSaveFileAsync() const
{
    return FilePickerHost::Current().PickSave({ SuggestedStartLocation, FileTypeChoices });
}

} // namespace Platform::Storage::Pickers
