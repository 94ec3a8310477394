#pragma once

#include <atomic>
#include <memory>

namespace Platform::UI {

// Suspension waits for every deferral taken from its operation to complete (the host gives it a few
// seconds). Deferrals may complete on any thread: the count is atomic.
class SuspendingDeferral {
public:
    explicit SuspendingDeferral(std::shared_ptr<std::atomic<int>> outstanding)
        : outstanding_(std::move(outstanding))
    {
    }
    // Completing twice counts once.
    void Complete()
    {
        if (!completed_.exchange(true))
            outstanding_->fetch_sub(1);
    }

private:
    std::shared_ptr<std::atomic<int>> outstanding_;
    std::atomic<bool> completed_ { false };
};

class SuspendingOperation {
public:
    std::shared_ptr<SuspendingDeferral> GetDeferral()
    {
        outstanding_->fetch_add(1);
        return std::make_shared<SuspendingDeferral>(outstanding_);
    }
    bool HasPendingDeferrals() const noexcept { return outstanding_->load() > 0; }

private:
    std::shared_ptr<std::atomic<int>> outstanding_ = std::make_shared<std::atomic<int>>(0);
};

struct SuspendingEventArgs {
    UI::SuspendingOperation& SuspendingOperation;
};

struct EnteredBackgroundEventArgs { };

struct LeavingBackgroundEventArgs { };

} // namespace Platform::UI
