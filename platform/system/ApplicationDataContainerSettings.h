#pragma once

#include <optional>
#include <string>

namespace Platform::Storage {

// The values of a settings container: a file per value in the container's folder, named by the value's
// key and holding its text. Read from disk at every access, on the calling thread; not cached.
class ApplicationDataContainerSettings {
public:
    explicit ApplicationDataContainerSettings(std::string folder);

    // The value's text as it stands in its file; nullopt when the container has no such value. Throws
    // ArgumentException for a key that could leave the folder ("", ".", "..", a "/"), IOException or
    // UnauthorizedAccessException when the file is there but cannot be read.
    std::optional<std::string> operator[](const std::string& key) const;
    bool HasKey(const std::string& key) const;

private:
    std::string folder_;
};

} // namespace Platform::Storage
