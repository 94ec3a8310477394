#include "platform/ui/dialogs/ContentDialog.h"

#include "platform/Exception.h"
#include "platform/ui/dialogs/DialogPresenter.h"

namespace Platform::UI {

// A dialog shown or waiting is kept alive by the presenter, so it is closed when it goes.
ContentDialog::~ContentDialog() = default;

Task<ContentDialogResult> ContentDialog::ShowAsync()
{
    if (state_ != State::Closed)
        throw InvalidOperationException("The dialog is already open");
    auto& presenter = DialogPresenter::Current();
    auto self = std::static_pointer_cast<ContentDialog>(shared_from_this());
    presenter_ = &presenter;
    completion_ = {};
    auto task = completion_.GetTask();
    state_ = State::Waiting;
    presenter.Enqueue(this, [self] { self->Present(); });
    return task;
}

void ContentDialog::Present()
{
    state_ = State::Shown;
    try {
        presenter_->PresentContentDialog(std::static_pointer_cast<ContentDialog>(shared_from_this()));
    } catch (...) {
        state_ = State::Closed;
        auto completion = completion_;
        presenter_->Release();
        completion.SetException(std::current_exception());
    }
}

void ContentDialog::Hide()
{
    if (state_ == State::Waiting && presenter_->Withdraw(this)) {
        state_ = State::Closed;
        auto completion = completion_;
        completion.SetResult(ContentDialogResult::None);
        return;
    }
    if (state_ == State::Shown)
        Close(ContentDialogResult::None);
}

void ContentDialog::OnButtonPressed(ContentDialogButton button)
{
    if (state_ != State::Shown)
        return;
    // A handler may hide the dialog, or drop the last reference to it elsewhere.
    auto self = shared_from_this();
    ContentDialogButtonClickEventArgs args;
    switch (button) {
    case ContentDialogButton::Primary:
        PrimaryButtonClick(*this, args);
        break;
    case ContentDialogButton::Secondary:
        SecondaryButtonClick(*this, args);
        break;
    case ContentDialogButton::Close:
        CloseButtonClick(*this, args);
        break;
    }
    if (args.Cancel || state_ != State::Shown)
        return;
    Close(button == ContentDialogButton::Primary       ? ContentDialogResult::Primary
            : button == ContentDialogButton::Secondary ? ContentDialogResult::Secondary
                                                       : ContentDialogResult::None);
}

void ContentDialog::OnDismissed()
{
    if (state_ == State::Shown)
        Close(ContentDialogResult::None);
}

// The next waiting dialog comes on screen before this one's awaiter resumes, so a dialog the awaiter asks
// for queues behind it.
void ContentDialog::Close(ContentDialogResult result)
{
    auto self = shared_from_this();
    state_ = State::Closed;
    auto completion = completion_;
    presenter_->RemoveContentDialog(*this);
    presenter_->Release();
    completion.SetResult(result);
}

} // namespace Platform::UI
