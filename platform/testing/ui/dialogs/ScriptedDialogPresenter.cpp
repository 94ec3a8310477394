/*
 * Plays the user for dialogs in tests: a presented dialog is recorded and stays on screen until it
 * is answered. Presenting appends a snapshot to the history and sets the on-screen flag; a message
 * dialog also leaves its commands and callback, a content dialog its shared pointer. Message
 * dialogs are closed here by calling the callback, whereas content dialogs are told of the press
 * or dismissal and leave the screen only through RemoveContentDialog.
 */
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"

#include <stdexcept>

namespace Platform::Testing {

using Platform::UI::ContentDialog;
using Platform::UI::ContentDialogButton;

ScriptedDialogPresenter::ScriptedDialogPresenter()
{
    Install(this);
}

// The base uninstalls it.
ScriptedDialogPresenter::~ScriptedDialogPresenter() = default;

const ScriptedDialogPresenter::Shown& ScriptedDialogPresenter::Current() const
{
    if (!onScreen_)
        throw std::logic_error("No dialog is on screen");
    // The reference points into the vector, so it is good only until the next dialog is recorded.
    return history_.back();
}

void ScriptedDialogPresenter::Choose(std::size_t index)
{
    if (!onScreen_ || !chosen_)
        throw std::logic_error("No message dialog is on screen");
    // A bad index throws std::out_of_range before any state changes, so the dialog keeps waiting.
    auto command = commands_.at(index);
    auto chosen = std::move(chosen_);
    // Cleared before the callback runs: a dialog presented from within it sets these same members,
    // and clearing afterwards would wipe them.
    onScreen_ = false;
    commands_.clear();
    chosen(std::move(command));
}

void ScriptedDialogPresenter::Press(ContentDialogButton button)
{
    if (!onScreen_ || !content_)
        throw std::logic_error("No content dialog is on screen");
    // The local copy keeps the dialog alive during the call, since RemoveContentDialog gives up
    // content_.
    auto dialog = content_;
    dialog->OnButtonPressed(button);
}

void ScriptedDialogPresenter::Dismiss()
{
    if (!onScreen_)
        throw std::logic_error("No dialog is on screen");
    if (auto dialog = content_) {
        dialog->OnDismissed();
        return;
    }
    auto chosen = std::move(chosen_);
    onScreen_ = false;
    commands_.clear();
    // A null command tells the callback that nothing was chosen.
    chosen(nullptr);
}

void ScriptedDialogPresenter::PresentContentDialog(const std::shared_ptr<ContentDialog>& dialog)
{
    Shown shown { Shown::Kind::Content, dialog->Title(), {}, {}, dialog };
    auto add = [&](const std::string& text, ContentDialogButton button) {
        // Skipping empty texts shifts positions: with only primary and close texts, close sits at
        // index 1, so identify buttons by Id.
        if (!text.empty())
            shown.Commands.push_back({ text, static_cast<int>(button) });
    };
    add(dialog->PrimaryButtonText(), ContentDialogButton::Primary);
    add(dialog->SecondaryButtonText(), ContentDialogButton::Secondary);
    add(dialog->CloseButtonText(), ContentDialogButton::Close);
    history_.push_back(std::move(shown));
    content_ = dialog;
    onScreen_ = true;
}

void ScriptedDialogPresenter::RemoveContentDialog(ContentDialog& dialog) noexcept
{
    // A dialog that is not the one on screen is ignored and not counted.
    if (content_.get() != &dialog)
        return;
    ++removed_;
    onScreen_ = false;
    // Released last: the dialog may be running its own Close.
    auto keep = std::move(content_);
}

void ScriptedDialogPresenter::PresentMessageDialog(
    const Platform::UI::Popups::MessageDialog& dialog, CommandChosen chosen)
{
    Shown shown { Shown::Kind::Message, dialog.Title(), dialog.Content(), {}, nullptr };
    for (const auto& command : dialog.Commands())
        shown.Commands.push_back({ command->Label(), command->Id() });
    history_.push_back(std::move(shown));
    commands_ = dialog.Commands();
    chosen_ = std::move(chosen);
    onScreen_ = true;
}

} // namespace Platform::Testing
