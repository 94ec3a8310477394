#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Platform::Background {

class BackgroundTaskRegistration;
using BackgroundTaskRegistrationPtr = std::shared_ptr<BackgroundTaskRegistration>;

// A background task this app has registered. Registrations outlive the app: the broker keeps them and runs
// the task on its trigger until they are removed.
class BackgroundTaskRegistration {
public:
    explicit BackgroundTaskRegistration(std::string name);

    const std::string& Name() const noexcept { return name_; }

    // The app's registrations as the broker holds them now, read at every call (on Linux, from the unit
    // files under $XDG_CONFIG_HOME/systemd/user); a plain, quick read on the calling thread.
    static std::vector<BackgroundTaskRegistrationPtr> AllTasks();

private:
    std::string name_;
};

} // namespace Platform::Background
