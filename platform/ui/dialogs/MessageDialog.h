#pragma once

#include "platform/Task.h"
#include "platform/ui/dialogs/IUICommand.h"

#include <string>
#include <vector>

namespace Platform::UI::Popups {

// A modal message with a title and a row of command buttons, shown by the installed DialogPresenter.
//
// One dialog at a time: a dialog (message or content) asked for while another is open waits until that
// one has closed and then shows, in the order asked; none is lost and none fails for it.
//
// ShowAsync completes on the UI thread when the dialog closes, with the command whose button closed it
// (the very object of Commands), or null when it was dismissed without one (Escape). It shows a snapshot:
// changing the dialog afterwards changes nothing on screen. UI thread only.
class MessageDialog {
public:
    explicit MessageDialog(std::string content)
        : content_(std::move(content))
    {
    }

    const std::string& Content() const noexcept { return content_; }
    void Content(std::string content) { content_ = std::move(content); }
    const std::string& Title() const noexcept { return title_; }
    void Title(std::string title) { title_ = std::move(title); }

    // The buttons, in order; with none the presenter offers one "Close" button that answers null.
    std::vector<IUICommandPtr>& Commands() noexcept { return commands_; }
    const std::vector<IUICommandPtr>& Commands() const noexcept { return commands_; }

    // Throws InvalidOperationException when no DialogPresenter is installed. A presenter that fails to
    // show the dialog fails the task.
    Task<IUICommandPtr> ShowAsync() const;

private:
    std::string content_;
    std::string title_;
    std::vector<IUICommandPtr> commands_;
};

} // namespace Platform::UI::Popups
