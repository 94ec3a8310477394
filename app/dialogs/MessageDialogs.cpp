/*
 * Builds a titled message dialog, gives it its buttons and suspends until it closes. Both
 * coroutines take message and title by value, so the strings live in the coroutine frame and not
 * in a caller that may have moved on. They part ways on failure: ShowMessage has no awaiting
 * caller and logs it, while ShowConfirmation lets it travel through its task.
 */
#include "app/dialogs/MessageDialogs.h"

#include "app/model/BlankText.h"
#include "app/persistence/ApplicationConstants.h"
#include "logging/Logger.h"
#include "platform/ui/dialogs/MessageDialog.h"
#include "platform/ui/dialogs/UICommand.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Lumaloop::Common::Utils {

using Platform::UI::Popups::IUICommandPtr;
using Platform::UI::Popups::MessageDialog;
using Platform::UI::Popups::UICommand;

namespace {

MessageDialog MakeDialog(std::string message, const std::optional<std::string>& title)
{
    MessageDialog dialog(std::move(message));
    // The title is dereferenced only once IsBlank has ruled out an absent one; a title of " " also
    // becomes "Error".
    dialog.Title(Common::IsBlank(title) ? ApplicationConstants::Error : *title);
    return dialog;
}

} // namespace

Platform::FireAndForget ShowMessage(std::string message, std::optional<std::string> title)
{
    try {
        auto dialog = MakeDialog(std::move(message), title);
        dialog.Commands().push_back(std::make_shared<UICommand>(ApplicationConstants::OK, 0));
        auto shown = dialog.ShowAsync();
        co_await shown;
    } catch (...) {
        Utility::Logger::Logger::LogException(std::current_exception());
    }
}

Platform::Task<IUICommandPtr> ShowConfirmation(std::string message, std::optional<std::string> title)
{
    auto dialog = MakeDialog(std::move(message), title);
    dialog.Commands().push_back(std::make_shared<UICommand>(ApplicationConstants::Yes, 0));
    dialog.Commands().push_back(std::make_shared<UICommand>(ApplicationConstants::No, 1));
    auto shown = dialog.ShowAsync();
    co_return co_await shown;
}

} // namespace Lumaloop::Common::Utils
