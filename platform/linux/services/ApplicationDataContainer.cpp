/*
 * Reads application settings straight from the file system: a container is a folder, a child
 * container a subfolder, and a value a regular file whose whole content is its text. LocalSettings
 * gives the root, Containers lists the children, and the settings object looks up single values.
 * Nothing is cached here, so a lookup sees the disk as it is at that moment. Absent folders and
 * values count as empty results, not as errors.
 */
#include "platform/system/ApplicationDataContainer.h"

#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Platform::Storage {

namespace {

// Names come from callers and name folders and files below the root; none may lead out of it.
const std::string& CheckName(const std::string& name, const char* what)
{
    // The null character is refused because the path is later passed on as a C string, which would
    // end there and name another file.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos
        || name.find('\0') != std::string::npos)
        throw ArgumentException(std::string("Not a settings ") + what + " name: '" + name + "'");
    return name;
}

[[noreturn]] void ThrowErrno(int error, const std::string& what, const std::string& path)
{
    std::string message = what + " '" + path + "': " + std::strerror(error);
    if (error == EACCES || error == EPERM)
        throw UnauthorizedAccessException(message);
    throw IOException(message);
}

} // namespace

std::shared_ptr<ApplicationDataContainer> ApplicationData::LocalSettings()
{
    return std::make_shared<ApplicationDataContainer>("", DataRoot() + "/Settings");
}

ApplicationDataContainerSettings::ApplicationDataContainerSettings(std::string folder)
    : folder_(std::move(folder))
{
}

std::optional<std::string> ApplicationDataContainerSettings::operator[](const std::string& key) const
{
    std::string path = folder_ + "/" + CheckName(key, "value");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a part of the folder path is a plain file, so no value can exist
        // below it: absent, just as with ENOENT.
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        ThrowErrno(errno, "Cannot read the setting", path);
    }
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved first, since close may overwrite errno.
            int error = errno;
            ::close(fd);
            // A folder of that name is a child container, not a value.
            if (error == EISDIR)
                return std::nullopt;
            ThrowErrno(error, "Cannot read the setting", path);
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // An empty file gives an empty string, which callers can tell from the nullopt of an absent
    // value.
    return text;
}

bool ApplicationDataContainerSettings::HasKey(const std::string& key) const
{
    struct stat info { };
    std::string path = folder_ + "/" + CheckName(key, "value");
    // A failing stat gives false whatever the cause, so a value behind a denied folder is reported
    // as absent here, while operator[] throws.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

ApplicationDataContainer::ApplicationDataContainer(std::string name, std::string path)
    : name_(std::move(name))
    , path_(std::move(path))
{
}

std::map<std::string, ApplicationDataContainerPtr> ApplicationDataContainer::Containers() const
{
    std::map<std::string, ApplicationDataContainerPtr> containers;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path_, error)) {
        // Kept apart from the listing's error: an entry whose type cannot be read is skipped and
        // does not fail the whole call.
        std::error_code typeError;
        if (!entry.is_directory(typeError))
            continue;
        std::string name = entry.path().filename().string();
        containers.emplace(name, std::make_shared<ApplicationDataContainer>(name, entry.path().string()));
    }
    // A folder that does not exist simply has no children, so the empty map is returned.
    if (error && error != std::errc::no_such_file_or_directory)
        ThrowErrno(error.value(), "Cannot list the settings containers in", path_);
    return containers;
}

void ApplicationDataContainer::DeleteContainer(const std::string& name) const
{
    std::string path = path_ + "/" + CheckName(name, "container");
    struct stat info { };
    // An absent name, or one that belongs to a value, is left alone without an error.
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return;
    // A container placed as a symbolic link goes as a link: remove_all does not follow it.
    std::error_code error;
    fs::remove_all(path, error);
    if (error)
        ThrowErrno(error.value(), "Cannot delete the settings container", path);
}

} // namespace Platform::Storage
