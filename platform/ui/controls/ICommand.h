#pragma once

namespace Platform::UI::Controls {

// What a button runs when pressed (a dialog's primary button). UI thread.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

} // namespace Platform::UI::Controls
