/*
 * Implements file and folder access on POSIX calls. Each asynchronous operation holds its own copy
 * of the path, moves to the I/O executor, calls the fault hook and only then touches the disk;
 * failures are thrown there and reach the awaiter through the task. Whole-file writes also share a
 * process-wide ticket table, which they enter before the thread switch. The existence check and
 * the lookup of the data folder run synchronously on the calling thread.
 */
#include "platform/Exception.h"
#include "platform/Runtime.h"
#include "platform/storage/StorageFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace Platform::Storage {

namespace {

std::mutex g_hookMutex;
StorageFaultHook g_hook;

// Whole-file writes of one path end with the text of the last one started: each takes a ticket when it
// starts, and one that finds a later ticket already written leaves the file to it. Writes run under the one
// lock, so their renames cannot overtake each other.
struct WriteOrder {
    std::mutex mutex;
    // The last ticket handed out per path; a new entry starts at 0, so the first ticket is 1.
    std::unordered_map<std::string, std::uint64_t> started;
    // The ticket whose text is now in the file; 0 until a write has succeeded.
    std::unordered_map<std::string, std::uint64_t> written;
};

WriteOrder& Writes()
{
    static WriteOrder order;
    return order;
}

void CheckFault(const std::string& operation, const std::string& path)
{
    StorageFaultHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        // Copied so that the hook runs without the lock. A hook that throws makes the operation
        // fail at that point.
        hook = g_hook;
    }
    if (hook)
        hook(operation, path);
}

// The error code comes in as a value, so building the message cannot disturb it even if errno
// changes meanwhile.
[[noreturn]] void ThrowErrno(int error, const std::string& what, const std::string& path)
{
    std::string message = what + " '" + path + "': " + std::strerror(error);
    if (error == ENOENT || error == ENOTDIR)
        throw FileNotFoundException(message);
    if (error == EACCES || error == EPERM || error == EROFS)
        throw UnauthorizedAccessException(message);
    throw IOException(message);
}

// Closes a descriptor on every path out of a scope.
struct Descriptor {
    // Negative means nothing is open, so a failed open needs no cleanup. Don't copy this struct:
    // both copies would close the same descriptor.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

void WriteAll(int fd, const std::string& text, const std::string& path)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may accept less than asked: if 4 of 10 bytes go out, data moves on by 4 and left
        // drops to 6.
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // A signal interrupted the call before it wrote anything, so the same range is tried
            // again.
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "Cannot write", path);
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

bool IsRegularFile(const std::string& path)
{
    struct stat info { };
    // stat follows symbolic links, so a link to a regular file counts. A stat failure of whatever
    // kind gives false.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsDirectory(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Avoids a doubled slash: "/a" and "/a/" joined with "b" both give "/a/b".
std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (!folder.empty() && folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

} // namespace

void SetStorageFaultHook(StorageFaultHook hook)
{
    std::lock_guard lock(g_hookMutex);
    g_hook = std::move(hook);
}

bool FileExists(const std::string& path)
{
    return IsRegularFile(path);
}

StorageFile::StorageFile(std::string path)
    : path_(std::move(path))
{
}

std::string StorageFile::Name() const
{
    return fs::path(path_).filename().string();
}

Task<StorageFilePtr> StorageFile::GetFileFromPathAsync(std::string path)
{
    co_await ResumeOn(Runtime::Io());
    CheckFault("open", path);
    // The check yields no errno, so whatever is neither a file nor a directory is reported as not
    // found.
    if (!IsRegularFile(path)) {
        if (IsDirectory(path))
            throw UnauthorizedAccessException("Not a file '" + path + "'");
        ThrowErrno(ENOENT, "Cannot open", path);
    }
    co_return std::make_shared<StorageFile>(path);
}

Task<void> StorageFile::DeleteAsync() const
{
    // Copied before the switch: the coroutine holds only a pointer to this object, which may be
    // gone by the time an I/O thread resumes it.
    std::string path = path_;
    co_await ResumeOn(Runtime::Io());
    CheckFault("delete", path);
    if (::unlink(path.c_str()) != 0)
        ThrowErrno(errno, "Cannot delete", path);
}

Task<std::uint64_t> StorageFile::GetSizeAsync() const
{
    std::string path = path_;
    co_await ResumeOn(Runtime::Io());
    CheckFault("size", path);
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        ThrowErrno(errno, "Cannot read the size of", path);
    co_return static_cast<std::uint64_t>(info.st_size);
}

StorageFolder::StorageFolder(std::string path)
    : path_(std::move(path))
{
}

Task<StorageFolderPtr> StorageFolder::GetFolderFromPathAsync(std::string path)
{
    co_await ResumeOn(Runtime::Io());
    CheckFault("folder", path);
    if (!IsDirectory(path))
        ThrowErrno(ENOENT, "Cannot find the folder", path);
    co_return std::make_shared<StorageFolder>(path);
}

Task<StorageFilePtr> StorageFolder::CreateFileAsync(std::string name, CreationCollisionOption option) const
{
    std::string path = JoinPath(path_, name);
    co_await ResumeOn(Runtime::Io());
    CheckFault("create", path);
    // A slash would make the name point into another folder.
    if (name.empty() || name.find('/') != std::string::npos)
        throw ArgumentException("Not a file name: '" + name + "'");
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    // O_EXCL makes the existence check and the creation one atomic step; without it or O_TRUNC, an
    // existing file is opened with its content untouched.
    if (option == CreationCollisionOption::FailIfExists)
        flags |= O_EXCL;
    if (option == CreationCollisionOption::ReplaceExisting)
        flags |= O_TRUNC;
    // Mode 0600 applies only when the file is created here; an existing file keeps its
    // permissions.
    Descriptor file { ::open(path.c_str(), flags, 0600) };
    if (file.fd < 0) {
        if (errno == EEXIST)
            throw IOException("Cannot create a file when that file already exists: '" + path + "'");
        ThrowErrno(errno, "Cannot create", path);
    }
    co_return std::make_shared<StorageFile>(path);
}

Task<void> StorageFolder::DeleteAsync() const
{
    std::string path = path_;
    co_await ResumeOn(Runtime::Io());
    CheckFault("delete", path);
    // remove_all treats a missing path as success, so this check is what reports a missing folder.
    if (!IsDirectory(path))
        ThrowErrno(ENOENT, "Cannot find the folder", path);
    // The error_code overload keeps filesystem exceptions out, so failures map to the same
    // exception types as elsewhere.
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        ThrowErrno(error.value(), "Cannot delete", path);
}

Task<std::string> FileIO::ReadTextAsync(StorageFilePtr file)
{
    std::string path = file->Path();
    co_await ResumeOn(Runtime::Io());
    CheckFault("read", path);
    Descriptor input { ::open(path.c_str(), O_RDONLY | O_CLOEXEC) };
    if (input.fd < 0)
        ThrowErrno(errno, "Cannot read", path);
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(input.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno, "Cannot read", path);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    // Drops a leading UTF-8 byte order mark, so callers get only the text.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    co_return text;
}

Task<void> FileIO::WriteTextAsync(StorageFilePtr file, std::string text)
{
    std::string path = file->Path();
    std::uint64_t ticket;
    {
        // Runs before the first suspension, so tickets follow the order of the calls and not the
        // order in which I/O threads pick up the work.
        std::lock_guard lock(Writes().mutex);
        ticket = ++Writes().started[path];
    }
    co_await ResumeOn(Runtime::Io());
    CheckFault("write", path);
    std::lock_guard lock(Writes().mutex);
    // With writes 1 and 2 started and 2 finished first, written is 2; write 1 then finds 2 > 1 and
    // ends successfully without touching the file.
    if (Writes().written[path] > ticket)
        co_return;
    struct stat target { };
    // The rename puts a new file in place of the old one, so the old permission bits are carried
    // over: 0644 stays 0644, and a new file gets 0600.
    mode_t mode = ::stat(path.c_str(), &target) == 0 ? (target.st_mode & 07777) : 0600;
    // The temporary file sits beside the target because rename cannot cross file systems. mkstemp
    // writes the chosen name into this string.
    std::string temporary = path + ".XXXXXX";
    Descriptor output { ::mkstemp(temporary.data()) };
    if (output.fd < 0)
        ThrowErrno(errno, "Cannot write", path);
    // Until the rename the target keeps its old text, so a failure before it costs only the
    // temporary file.
    try {
        WriteAll(output.fd, text, path);
        // The data is synced before the rename, so the target's name does not come to point at
        // text that has not reached the disk.
        if (::fchmod(output.fd, mode) != 0 || ::fsync(output.fd) != 0)
            ThrowErrno(errno, "Cannot write", path);
        if (::rename(temporary.c_str(), path.c_str()) != 0)
            ThrowErrno(errno, "Cannot write", path);
        // Recorded only after the rename, so a failed write does not make an older one step aside.
        Writes().written[path] = ticket;
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

Task<void> FileIO::AppendTextAsync(StorageFilePtr file, std::string text)
{
    std::string path = file->Path();
    co_await ResumeOn(Runtime::Io());
    CheckFault("append", path);
    // Without O_CREAT a missing file is an error, and O_APPEND puts each write at the current end
    // of the file.
    Descriptor output { ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) };
    if (output.fd < 0)
        ThrowErrno(errno, "Cannot append to", path);
    WriteAll(output.fd, text, path);
}

std::string ApplicationData::DataRoot()
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute path is taken: "/data" gives "/data/lumaloop", while an unset, empty or
    // relative value falls through to HOME.
    if (dataHome && *dataHome == '/')
        return JoinPath(dataHome, "lumaloop");
    const char* home = std::getenv("HOME");
    // A HOME of "/home/user" gives "/home/user/.local/share/lumaloop"; an unset or empty one puts
    // "/tmp" in its place.
    return JoinPath(JoinPath(home && *home ? home : "/tmp", ".local/share"), "lumaloop");
}

StorageFolderPtr ApplicationData::LocalFolder()
{
    std::string path = JoinPath(DataRoot(), "LocalState");
    if (!IsDirectory(path)) {
        // Failures land in this unread variable instead of being thrown, so a folder that could
        // not be made shows up when it is first used. Only a newly made folder is restricted to
        // its owner.
        std::error_code error;
        fs::create_directories(path, error);
        fs::permissions(path, fs::perms::owner_all, error);
    }
    return std::make_shared<StorageFolder>(path);
}

} // namespace Platform::Storage
