#pragma once

#include "platform/Task.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Platform::Storage {

enum class CreationCollisionOption { FailIfExists, ReplaceExisting, OpenIfExists };

class StorageFile;
class StorageFolder;
class ApplicationDataContainer;
using StorageFilePtr = std::shared_ptr<StorageFile>;
using StorageFolderPtr = std::shared_ptr<StorageFolder>;

// A file named by its full path. Operations run on the I/O executor and resume on the awaiter's context;
// failures are Platform exceptions (FileNotFoundException, UnauthorizedAccessException, IOException).
class StorageFile {
public:
    explicit StorageFile(std::string path);

    const std::string& Path() const noexcept { return path_; }
    std::string Name() const;

    // Fails with FileNotFoundException when no file (a folder does not count) is at the path.
    static Task<StorageFilePtr> GetFileFromPathAsync(std::string path);
    Task<void> DeleteAsync() const;
    Task<std::uint64_t> GetSizeAsync() const;

private:
    std::string path_;
};

// A folder named by its full path.
class StorageFolder {
public:
    explicit StorageFolder(std::string path);

    const std::string& Path() const noexcept { return path_; }

    static Task<StorageFolderPtr> GetFolderFromPathAsync(std::string path);
    // New files are readable and writable by their owner only.
    Task<StorageFilePtr> CreateFileAsync(
        std::string name, CreationCollisionOption option = CreationCollisionOption::FailIfExists) const;
    // Deletes the folder with everything in it.
    Task<void> DeleteAsync() const;

private:
    std::string path_;
};

// Whole-text reads and writes in UTF-8.
class FileIO {
public:
    // A leading UTF-8 byte-order mark is dropped.
    static Task<std::string> ReadTextAsync(StorageFilePtr file);
    // Replaces the content atomically: the text goes to a temporary file in the same folder, flushed to
    // disk, then renamed over the file. Readers and crashes see the old or the new text, never a mix;
    // overlapping writes of a file end with the text of the one started last.
    static Task<void> WriteTextAsync(StorageFilePtr file, std::string text);
    // Appends; the file must exist.
    static Task<void> AppendTextAsync(StorageFilePtr file, std::string text);
};

// The app's per-user folders.
class ApplicationData {
public:
    // $XDG_DATA_HOME/lumaloop/LocalState (XDG_DATA_HOME defaults to ~/.local/share), created when missing,
    // private to the user.
    static StorageFolderPtr LocalFolder();
    // $XDG_DATA_HOME/lumaloop: the root of the app's data (local folder, settings containers).
    static std::string DataRoot();
    // DataRoot()/Settings: the local settings containers (platform/system/ApplicationDataContainer.h,
    // implemented in lumaloop_platform_services).
    static std::shared_ptr<ApplicationDataContainer> LocalSettings();
};

// A plain existence test of a file (not a folder), without the I/O executor.
bool FileExists(const std::string& path);

// Tests make storage operations fail through this hook: it is called on the I/O executor before each
// operation with the operation's name ("open", "create", "read", "write", "append", "delete", "size",
// "folder") and path, and what it throws fails the operation.
using StorageFaultHook = std::function<void(const std::string& operation, const std::string& path)>;
void SetStorageFaultHook(StorageFaultHook hook);

} // namespace Platform::Storage
