/*
 * Answers access and registration requests from values the test set beforehand. Each coroutine
 * takes its scripted answer first and then moves to the I/O executor, so changing the script does
 * not affect a request already waiting there.
 */
#include "platform/testing/services/ScriptedBackgroundTaskBroker.h"

#include "platform/Runtime.h"

namespace Platform::Testing {

using Background::BackgroundAccessStatus;
using Background::BackgroundTaskRegistration;
using Background::BackgroundTaskRegistrationPtr;

Task<BackgroundAccessStatus> ScriptedBackgroundTaskBroker::RequestAccessAsync()
{
    ++accessRequests_;
    BackgroundAccessStatus answer = access_;
    co_await ResumeOn(Runtime::Io());
    co_return answer;
}

std::vector<BackgroundTaskRegistrationPtr> ScriptedBackgroundTaskBroker::AllTasks()
{
    std::vector<BackgroundTaskRegistrationPtr> tasks;
    // Builds new objects on each call, so compare registrations by name, not by pointer.
    for (const auto& registration : registrations_)
        tasks.push_back(std::make_shared<BackgroundTaskRegistration>(registration.name));
    return tasks;
}

Task<BackgroundTaskRegistrationPtr> ScriptedBackgroundTaskBroker::RegisterAsync(
    std::string name, std::string entryPoint, Background::TimeTrigger trigger)
{
    ++registerCalls_;
    // The exchange uses the failure up, so a second registration can succeed even while this one
    // is pending.
    std::exception_ptr failure = std::exchange(registrationFailure_, nullptr);
    co_await ResumeOn(Runtime::Io());
    if (failure)
        std::rethrow_exception(failure);
    // Added only after the switch, so AllTasks does not list a registration that is still pending.
    registrations_.push_back({ name, entryPoint, trigger });
    co_return std::make_shared<BackgroundTaskRegistration>(name);
}

} // namespace Platform::Testing
