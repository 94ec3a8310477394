#pragma once

#include "platform/background/BackgroundTaskBroker.h"

#include <chrono>
#include <string>

namespace Platform::Linux {

// Background tasks as systemd user units. A registration is a pair "lumaloop-task-<name>.service" (runs
// the task host with the entry point) and "lumaloop-task-<name>.timer" (fires it) in the user's unit
// folder, the name kept in both; AllTasks lists the timers found there. systemctl runs without a shell,
// on a thread of its own.
class SystemdBackgroundTaskBroker final : public Background::BackgroundTaskBroker {
public:
    struct Options {
        // Empty: $XDG_CONFIG_HOME/systemd/user, by default ~/.config/systemd/user, read at each call.
        std::string unitDirectory;
        // Empty: lumaloop-background-task in the folder of the running executable.
        std::string taskHost;
        std::string systemctl = "systemctl";
        // A systemctl call still running after this long is killed and counts as failed.
        std::chrono::milliseconds timeout { 60000 };
    };

    SystemdBackgroundTaskBroker();
    explicit SystemdBackgroundTaskBroker(Options options);

    Task<Background::BackgroundAccessStatus> RequestAccessAsync() override;
    std::vector<Background::BackgroundTaskRegistrationPtr> AllTasks() override;
    Task<Background::BackgroundTaskRegistrationPtr> RegisterAsync(
        std::string name, std::string entryPoint, Background::TimeTrigger trigger) override;

private:
    Options options_;
};

} // namespace Platform::Linux
