#pragma once

#include "platform/Task.h"
#include "platform/ui/dialogs/IUICommand.h"

#include <optional>
#include <string>

// The app's message boxes. Both show a modal message dialog on the UI thread and resume there when it
// closes; its title is `title`, or "Error" when that is absent, empty or only white space. A dialog asked
// for while another is open shows once that one has closed.
namespace Lumaloop::Common::Utils {

// One button, "OK" (identifier 0). Started and not awaited: a failure to show it is written to the log.
Platform::FireAndForget ShowMessage(std::string message, std::optional<std::string> title);

// "Yes" (identifier 0), then "No" (identifier 1). Gives the command the operator chose, or null when the
// dialog was dismissed without one; a failure reaches the awaiting caller.
Platform::Task<Platform::UI::Popups::IUICommandPtr> ShowConfirmation(
    std::string message, std::optional<std::string> title);

} // namespace Lumaloop::Common::Utils
