#pragma once

#include "platform/Event.h"
#include "platform/Task.h"
#include "platform/ui/FrameworkElement.h"

#include <string>

namespace Platform::UI {

class DialogPresenter;

// How a content dialog closed: by its primary or secondary button, or otherwise (its close button, Hide,
// Escape, a presenter that could not show it).
enum class ContentDialogResult { None, Primary, Secondary };

enum class ContentDialogButton { Primary, Secondary, Close };

// Handlers set Cancel to keep the dialog open.
struct ContentDialogButtonClickEventArgs {
    bool Cancel = false;
};

// A modal dialog whose content is its own markup, like a page's: derive from it, load "qrc:/View/<Class>.qml"
// once in the constructor (Application::LoadComponent) and wire elements in Connect. The installed
// DialogPresenter shows it over the window, with its Title above the markup and a button for each of
// PrimaryButtonText, SecondaryButtonText and CloseButtonText that is not empty.
//
// One dialog at a time: a dialog (content or message) asked for while another is open waits until that
// one has closed and then shows, in the order asked; none is lost and none fails for it.
//
// ShowAsync completes on the UI thread once the dialog has closed, for whatever reason. A button press
// raises the button's click event first (on the UI thread, the dialog still open); unless a handler sets
// Cancel, the dialog then closes with the button's result. Hide closes it with None, also while it still
// waits for its turn. Create with std::make_shared (the presenter keeps it alive while it is shown).
// UI thread only.
class ContentDialog : public FrameworkElement {
public:
    ContentDialog() = default;
    ~ContentDialog() override;
    ContentDialog(const ContentDialog&) = delete;
    ContentDialog& operator=(const ContentDialog&) = delete;

    const std::string& Title() const noexcept { return title_; }
    void Title(std::string title) { title_ = std::move(title); }
    const std::string& PrimaryButtonText() const noexcept { return primaryButtonText_; }
    void PrimaryButtonText(std::string text) { primaryButtonText_ = std::move(text); }
    const std::string& SecondaryButtonText() const noexcept { return secondaryButtonText_; }
    void SecondaryButtonText(std::string text) { secondaryButtonText_ = std::move(text); }
    const std::string& CloseButtonText() const noexcept { return closeButtonText_; }
    void CloseButtonText(std::string text) { closeButtonText_ = std::move(text); }

    // Throws InvalidOperationException when no DialogPresenter is installed or the dialog is already
    // shown or waiting. A presenter that fails to show the dialog fails the task.
    Task<ContentDialogResult> ShowAsync();
    // Closes the dialog with None; does nothing when it is not shown or waiting.
    void Hide();
    // Shown now, or waiting for its turn.
    bool IsOpen() const noexcept { return state_ != State::Closed; }
    bool IsShown() const noexcept { return state_ == State::Shown; }

    Event<ContentDialog&, ContentDialogButtonClickEventArgs&> PrimaryButtonClick;
    Event<ContentDialog&, ContentDialogButtonClickEventArgs&> SecondaryButtonClick;
    Event<ContentDialog&, ContentDialogButtonClickEventArgs&> CloseButtonClick;

    // What the presenter reports while the dialog is shown: the user pressed a button, or dismissed the
    // dialog without one (Escape). Nothing happens when the dialog is not shown.
    void OnButtonPressed(ContentDialogButton button);
    void OnDismissed();

private:
    enum class State { Closed, Waiting, Shown };

    void Present();
    void Close(ContentDialogResult result);

    std::string title_;
    std::string primaryButtonText_;
    std::string secondaryButtonText_;
    std::string closeButtonText_;
    State state_ = State::Closed;
    DialogPresenter* presenter_ = nullptr;
    TaskCompletionSource<ContentDialogResult> completion_;
};

} // namespace Platform::UI
