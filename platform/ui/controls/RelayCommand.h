#pragma once

#include "platform/ui/controls/ICommand.h"

#include <functional>
#include <utility>

namespace Platform::UI::Controls {

// A command over one action, always executable (no can-execute test). Runs the action on the thread that
// executes it, the UI thread.
class RelayCommand final : public ICommand {
public:
    explicit RelayCommand(std::function<void()> action)
        : action_(std::move(action))
    {
    }
    void Execute() override
    {
        if (action_)
            action_();
    }

private:
    std::function<void()> action_;
};

} // namespace Platform::UI::Controls
