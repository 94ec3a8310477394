#pragma once

#include "platform/ui/dialogs/DialogPresenter.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform::Testing {

// The dialog presenter of tests: installed for its lifetime, it records every dialog as it comes on
// screen and lets the test answer the one on screen. Nothing happens by itself; the dialogs' tasks resume
// their awaiters on the UI executor (TestPlatform), so run it after answering. Dialogs asked for while one
// is shown wait (DialogPresenter) and are recorded when their turn comes. UI thread (the test thread) only.
class ScriptedDialogPresenter final : public Platform::UI::DialogPresenter {
public:
    struct Command {
        std::string Label;
        int Id = 0;
        bool operator==(const Command&) const = default;
    };

    // A dialog as it came on screen.
    struct Shown {
        enum class Kind { Message, Content } kind = Kind::Message;
        std::string Title;
        // A message dialog's text; empty for a content dialog.
        std::string Content;
        // A message dialog's commands; a content dialog's non-empty button texts (primary, secondary,
        // close) with the ContentDialogButton as identifier.
        std::vector<Command> Commands;
        // The content dialog itself; null for a message dialog.
        std::shared_ptr<Platform::UI::ContentDialog> Dialog;
    };

    ScriptedDialogPresenter();
    ~ScriptedDialogPresenter() override;

    // Every dialog that came on screen, in order.
    const std::vector<Shown>& History() const noexcept { return history_; }
    // The dialog on screen; throws std::logic_error when there is none.
    const Shown& Current() const;

    // A message dialog on screen: closes it with its command at `index`.
    void Choose(std::size_t index);
    // A content dialog on screen: presses the button (the dialog decides whether it closes).
    void Press(Platform::UI::ContentDialogButton button);
    // Escape on whatever is on screen.
    void Dismiss();

    // How often a content dialog was taken off screen.
    int Removed() const noexcept { return removed_; }

protected:
    void PresentContentDialog(const std::shared_ptr<Platform::UI::ContentDialog>& dialog) override;
    void RemoveContentDialog(Platform::UI::ContentDialog& dialog) noexcept override;
    void PresentMessageDialog(const Platform::UI::Popups::MessageDialog& dialog, CommandChosen chosen) override;

private:
    std::vector<Shown> history_;
    bool onScreen_ = false;
    std::shared_ptr<Platform::UI::ContentDialog> content_;
    std::vector<Platform::UI::Popups::IUICommandPtr> commands_;
    CommandChosen chosen_;
    int removed_ = 0;
};

} // namespace Platform::Testing
