/*
 * Turns a message dialog into a task. ShowAsync queues a step that shows a copy of the dialog, and
 * that step frees the screen and completes the task with the chosen command or the exception.
 */
#include "platform/ui/dialogs/MessageDialog.h"

#include "platform/ui/dialogs/DialogPresenter.h"

#include <memory>

namespace Platform::UI::Popups {

Task<IUICommandPtr> MessageDialog::ShowAsync() const
{
    auto& presenter = DialogPresenter::Current();
    auto shown = std::make_shared<const MessageDialog>(*this);
    TaskCompletionSource<IUICommandPtr> completion;
    presenter.Enqueue(shown.get(), [&presenter, shown, completion]() mutable {
        // The presenter may call back more than once; the first answer counts.
        auto answered = std::make_shared<bool>(false);
        try {
            presenter.PresentMessageDialog(*shown, [&presenter, completion, answered](IUICommandPtr command) mutable {
                if (*answered)
                    return;
                *answered = true;
                presenter.Release();
                completion.SetResult(std::move(command));
            });
        } catch (...) {
            // A throw after the answer is dropped: a second Release would let another dialog show
            // over the one now on screen.
            if (*answered)
                return;
            *answered = true;
            presenter.Release();
            completion.SetException(std::current_exception());
        }
    });
    return completion.GetTask();
}

} // namespace Platform::UI::Popups
