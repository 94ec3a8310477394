#pragma once

#include "platform/ui/dialogs/ContentDialog.h"
#include "platform/ui/dialogs/MessageDialog.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>

namespace Platform::UI {

// What puts dialogs on screen: the Qt Quick popups in production, the scripted presenter in tests.
// Installed for the time it runs. It shows one dialog at a time: dialogs asked for meanwhile wait in
// order and show, one after the other, as each closes. UI thread only.
class DialogPresenter {
public:
    using CommandChosen = std::function<void(Popups::IUICommandPtr)>;

    DialogPresenter() = default;
    // Uninstalls it when it is the installed one. Dialogs still waiting are never shown.
    virtual ~DialogPresenter();
    DialogPresenter(const DialogPresenter&) = delete;
    DialogPresenter& operator=(const DialogPresenter&) = delete;

    // Throws InvalidOperationException when none is installed.
    static DialogPresenter& Current();
    static DialogPresenter* CurrentOrNull() noexcept;
    static void Install(DialogPresenter* presenter) noexcept;

    // A dialog is on screen.
    bool IsShowing() const noexcept { return showing_; }
    // Dialogs waiting for their turn.
    std::size_t WaitingCount() const noexcept { return waiting_.size(); }

protected:
    // Put the dialog on screen; no other dialog is. Report the user's actions to the dialog
    // (OnButtonPressed, OnDismissed); it calls RemoveContentDialog when it closes. Throw when it cannot
    // be shown.
    virtual void PresentContentDialog(const std::shared_ptr<ContentDialog>& dialog) = 0;
    // Take the dialog off screen (it closed: a button, Hide, a dismissal). Must not throw.
    virtual void RemoveContentDialog(ContentDialog& dialog) noexcept = 0;
    // Put a message dialog on screen; no other dialog is. Take it off screen and call `chosen` once with
    // the command whose button closed it, or null for a dismissal. Throw when it cannot be shown.
    virtual void PresentMessageDialog(const Popups::MessageDialog& dialog, CommandChosen chosen) = 0;

private:
    friend class ContentDialog;
    friend class Popups::MessageDialog;

    struct Waiting {
        const void* owner;
        std::function<void()> present;
    };

    // Presents at once when nothing is on screen, otherwise queues. `present` must call Release when the
    // dialog closes, or when presenting it failed.
    void Enqueue(const void* owner, std::function<void()> present);
    // Drops a waiting dialog; false when it was not waiting.
    bool Withdraw(const void* owner) noexcept;
    // The dialog on screen has closed: the next waiting one shows.
    void Release();

    bool showing_ = false;
    std::deque<Waiting> waiting_;
};

} // namespace Platform::UI
