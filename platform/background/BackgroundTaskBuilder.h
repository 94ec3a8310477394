#pragma once

#include "platform/Task.h"
#include "platform/background/BackgroundTaskRegistration.h"
#include "platform/background/TimeTrigger.h"

#include <optional>
#include <string>

namespace Platform::Background {

// Describes one background task and registers it with the broker. Used from one thread.
class BackgroundTaskBuilder {
public:
    // The registration's name; on Linux it names the systemd units, so only letters, digits, "_", "-" and
    // "." are accepted (Register fails with ArgumentException otherwise).
    const std::string& Name() const noexcept { return name_; }
    void Name(std::string name) { name_ = std::move(name); }
    // The task class's full name, "Namespace.Class"; the task host creates the task by it.
    const std::string& TaskEntryPoint() const noexcept { return taskEntryPoint_; }
    void TaskEntryPoint(std::string entryPoint) { taskEntryPoint_ = std::move(entryPoint); }
    void SetTrigger(TimeTrigger trigger) { trigger_ = trigger; }

    // Registers the task; it then runs on its trigger, also while the app is not running. The awaiter
    // resumes on its own context. Fails with ArgumentException for a missing or unusable name or entry
    // point, InvalidOperationException without a trigger or when a task of that name is already
    // registered, and IOException when the broker refuses; a failed registration leaves nothing behind.
    Task<BackgroundTaskRegistrationPtr> Register() const;

private:
    std::string name_;
    std::string taskEntryPoint_;
    std::optional<TimeTrigger> trigger_;
};

} // namespace Platform::Background
