#pragma once

#include "platform/system/ApplicationDataContainerSettings.h"

#include <map>
#include <memory>
#include <string>

namespace Platform::Storage {

class ApplicationDataContainer;
using ApplicationDataContainerPtr = std::shared_ptr<ApplicationDataContainer>;

// A local settings container: a folder whose subfolders are its child containers and whose files are its
// values. The root, ApplicationData::LocalSettings(), is $XDG_DATA_HOME/lumaloop/Settings, so a fleet tool
// pushes a container by placing a folder there (prepared elsewhere on the same file system and renamed
// into place, so it is never seen half-written). Everything is read from disk when asked, on the calling
// thread; several processes and threads may use the same containers, and the last writer wins.
class ApplicationDataContainer {
public:
    ApplicationDataContainer(std::string name, std::string path);

    // The root's name is empty.
    const std::string& Name() const noexcept { return name_; }
    const std::string& Path() const noexcept { return path_; }

    // The child containers present now, by name; empty when the folder does not exist.
    std::map<std::string, ApplicationDataContainerPtr> Containers() const;
    ApplicationDataContainerSettings Values() const { return ApplicationDataContainerSettings(path_); }

    // Removes the child container with all it holds; nothing happens when there is none. Throws
    // ArgumentException for a name that could leave the folder, IOException when it cannot be removed.
    void DeleteContainer(const std::string& name) const;

private:
    std::string name_;
    std::string path_;
};

} // namespace Platform::Storage
