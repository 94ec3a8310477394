#pragma once

#include <string>

namespace Platform::Testing {

// Points XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR at a fresh temporary folder for the lifetime of
// the object, and removes it afterwards, so every test that touches files has folders of its own.
class TemporaryXdgFolders {
public:
    TemporaryXdgFolders();
    ~TemporaryXdgFolders();
    TemporaryXdgFolders(const TemporaryXdgFolders&) = delete;
    TemporaryXdgFolders& operator=(const TemporaryXdgFolders&) = delete;

    const std::string& Root() const noexcept { return root_; }
    // The app's local folder inside it, created.
    std::string LocalFolder() const;

private:
    std::string root_;
};

} // namespace Platform::Testing
