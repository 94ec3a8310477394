#pragma once

#include "platform/background/BackgroundTaskBroker.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace Platform::Testing {

// A broker as a test scripts it: the access answer (AlwaysAllowed unless set), registrations present from
// the start, a failure for the next registration. Answers come on the I/O executor (hold platform.io to
// keep them pending); every request and registration is recorded. Use on the test thread.
class ScriptedBackgroundTaskBroker final : public Background::BackgroundTaskBroker {
public:
    struct Registration {
        std::string name;
        std::string entryPoint;
        Background::TimeTrigger trigger;
    };

    void SetAccess(Background::BackgroundAccessStatus access) noexcept { access_ = access; }
    // A registration as if made earlier, for instance by another version of the app.
    void AddExisting(Registration registration) { registrations_.push_back(std::move(registration)); }
    // The next RegisterAsync fails with this and registers nothing.
    void FailNextRegistration(std::exception_ptr error) { registrationFailure_ = std::move(error); }

    std::size_t AccessRequests() const noexcept { return accessRequests_; }
    // What is registered now, existing ones first, in order.
    const std::vector<Registration>& Registrations() const noexcept { return registrations_; }
    std::size_t RegisterCalls() const noexcept { return registerCalls_; }

    Task<Background::BackgroundAccessStatus> RequestAccessAsync() override;
    std::vector<Background::BackgroundTaskRegistrationPtr> AllTasks() override;
    Task<Background::BackgroundTaskRegistrationPtr> RegisterAsync(
        std::string name, std::string entryPoint, Background::TimeTrigger trigger) override;

private:
    Background::BackgroundAccessStatus access_ = Background::BackgroundAccessStatus::AlwaysAllowed;
    std::vector<Registration> registrations_;
    std::exception_ptr registrationFailure_;
    std::size_t accessRequests_ = 0;
    std::size_t registerCalls_ = 0;
};

} // namespace Platform::Testing
