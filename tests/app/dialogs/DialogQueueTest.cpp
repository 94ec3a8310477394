/*
 * Exercises the dialog queue with content and message dialogs mixed, using presenters that need no
 * window. A test asks for dialogs, plays the user's part through the presenter or hides a dialog
 * itself, and compares the titles shown with the results of the tasks. Most tests use the scripted
 * presenter; the last one brings its own, which fails on request. Results are read after the
 * platform has run until idle.
 */
#include "platform/Exception.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"
#include "platform/ui/dialogs/ContentDialog.h"
#include "platform/ui/dialogs/MessageDialog.h"
#include "platform/ui/dialogs/UICommand.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;
using Platform::UI::Popups::MessageDialog;
using Platform::UI::Popups::UICommand;
using Presenter = Platform::Testing::ScriptedDialogPresenter;

namespace {

// Gives texts to the primary and close buttons alone, which fixes the command list that one test
// compares in full.
std::shared_ptr<ContentDialog> MakeContent(const std::string& title)
{
    auto dialog = std::make_shared<ContentDialog>();
    dialog->Title(title);
    dialog->PrimaryButtonText("OK");
    dialog->CloseButtonText("Cancel");
    return dialog;
}

// The single command has Id 7, a value other than the default 0, so a result of 7 must come from
// this very command.
MessageDialog MakeMessage(const std::string& title)
{
    MessageDialog dialog("text of " + title);
    dialog.Title(title);
    dialog.Commands().push_back(std::make_shared<UICommand>("OK", 7));
    return dialog;
}

// Lists the titles in the order of the presenter's history; dialogs still waiting are not in it.
std::vector<std::string> Titles(const Presenter& presenter)
{
    std::vector<std::string> titles;
    for (const auto& shown : presenter.History())
        titles.push_back(shown.Title);
    return titles;
}

// The presenter is declared last and so is destroyed before the platform.
class DialogQueue : public ::testing::Test {
protected:
    Testing::TestPlatform platform;
    Presenter presenter;
};

} // namespace

// Dialogs asked for while one is open wait their turn, in order, and every caller gets its own answer.
TEST_F(DialogQueue, OneAtATimeInTheOrderAskedWithNoAnswerLost)
{
    auto prompt = MakeContent("prompt");
    auto promptResult = prompt->ShowAsync();
    auto first = MakeMessage("first").ShowAsync();
    auto second = MakeMessage("second").ShowAsync();
    EXPECT_EQ(Titles(presenter), std::vector<std::string> { "prompt" });
    EXPECT_EQ(presenter.WaitingCount(), 2u);

    // Closing the prompt brings up "first" within this call, before the platform runs; the next
    // line relies on that.
    presenter.Press(ContentDialogButton::Primary);
    EXPECT_EQ(Titles(presenter), (std::vector<std::string> { "prompt", "first" }));
    presenter.Choose(0);
    // "second" is on screen by now, as choosing a command closed "first". Dismissing it gives the
    // null checked at the end.
    presenter.Dismiss();
    platform.RunUntilIdle();

    EXPECT_EQ(Titles(presenter), (std::vector<std::string> { "prompt", "first", "second" }));
    EXPECT_FALSE(presenter.IsShowing());
    ASSERT_TRUE(promptResult.IsCompleted() && first.IsCompleted() && second.IsCompleted());
    EXPECT_EQ(promptResult.Get(), ContentDialogResult::Primary);
    EXPECT_EQ(first.Get()->Id(), 7);
    EXPECT_EQ(second.Get(), nullptr);
}

// A dialog hidden while it waits is never shown and its caller is answered at once.
TEST_F(DialogQueue, HidingAWaitingDialogWithdrawsIt)
{
    auto shown = MakeContent("shown");
    auto waiting = MakeContent("waiting");
    auto shownResult = shown->ShowAsync();
    auto waitingResult = waiting->ShowAsync();
    auto message = MakeMessage("message").ShowAsync();
    waiting->Hide();
    platform.RunUntilIdle();
    ASSERT_TRUE(waitingResult.IsCompleted());
    EXPECT_EQ(waitingResult.Get(), ContentDialogResult::None);
    EXPECT_FALSE(waiting->IsOpen());

    shown->Hide();
    platform.RunUntilIdle();
    EXPECT_EQ(shownResult.Get(), ContentDialogResult::None);
    EXPECT_EQ(Titles(presenter), (std::vector<std::string> { "shown", "message" }));
    // One removal, for `shown`: `waiting` never reached the screen, and the message is still open.
    EXPECT_EQ(presenter.Removed(), 1);
}

TEST_F(DialogQueue, PrimaryClickRunsBeforeClosingAndCanKeepTheDialogOpen)
{
    auto dialog = MakeContent("prompt");
    std::vector<std::string> events;
    bool keepOpen = true;
    // The handler runs before the dialog closes, and Cancel decides whether it closes at all. With
    // `keepOpen` true the first press leaves the task pending; with false the second completes it.
    dialog->PrimaryButtonClick += [&](ContentDialog& sender, ContentDialogButtonClickEventArgs& args) {
        events.push_back(sender.IsShown() ? "click while shown" : "click while closed");
        args.Cancel = keepOpen;
    };
    auto result = dialog->ShowAsync();
    presenter.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(result.IsCompleted());

    keepOpen = false;
    presenter.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    EXPECT_EQ(events, (std::vector<std::string> { "click while shown", "click while shown" }));
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Get(), ContentDialogResult::Primary);

    // The close button and Escape both end it with None; it can be shown again.
    auto again = dialog->ShowAsync();
    presenter.Press(ContentDialogButton::Close);
    // Asked for right after the close button, without running the platform in between: the dialog
    // counts as closed as soon as the press returns.
    auto third = dialog->ShowAsync();
    presenter.Dismiss();
    platform.RunUntilIdle();
    EXPECT_EQ(again.Get(), ContentDialogResult::None);
    EXPECT_EQ(third.Get(), ContentDialogResult::None);
    EXPECT_EQ(presenter.History().back().Commands,
        (std::vector<Presenter::Command> { { "OK", static_cast<int>(ContentDialogButton::Primary) },
            { "Cancel", static_cast<int>(ContentDialogButton::Close) } }));
}

TEST_F(DialogQueue, ShowingAnOpenDialogAgainIsRefused)
{
    auto dialog = MakeContent("prompt");
    auto result = dialog->ShowAsync();
    // The refusal is thrown by the call itself, not delivered through a task, and the history
    // stays at one entry.
    EXPECT_THROW((void)dialog->ShowAsync(), InvalidOperationException);
    EXPECT_EQ(presenter.History().size(), 1u);
}

namespace {
// Fails to show dialogs titled "broken"; shows the rest by answering them at once.
class FlakyPresenter final : public DialogPresenter {
public:
    // The base destructor uninstalls it again.
    FlakyPresenter() { Install(this); }
    std::vector<std::string> shown;

protected:
    // Records the title and leaves the dialog open. That is how "blocker" holds up the queue until
    // the test hides it.
    void PresentContentDialog(const std::shared_ptr<ContentDialog>& dialog) override
    {
        if (dialog->Title() == "broken")
            throw Platform::Exception("no window");
        shown.push_back(dialog->Title());
    }
    void RemoveContentDialog(ContentDialog&) noexcept override { }
    void PresentMessageDialog(const Popups::MessageDialog& dialog, CommandChosen chosen) override
    {
        if (dialog.Title() == "broken")
            throw Platform::Exception("no window");
        shown.push_back(dialog.Title());
        // Answers before PresentMessageDialog has returned, so Release runs while the presenting
        // call is still on the stack.
        chosen(dialog.Commands().front());
    }
};
} // namespace

// A dialog that cannot be shown fails its own caller only; the queue goes on with the next.
TEST(DialogQueueFailures, FailedPresentationFailsItsCallerAndFreesTheScreen)
{
    Testing::TestPlatform platform;
    FlakyPresenter presenter;
    auto blocker = MakeContent("blocker");
    auto blocked = blocker->ShowAsync();
    auto brokenMessage = MakeMessage("broken").ShowAsync();
    auto brokenContent = MakeContent("broken");
    auto brokenResult = brokenContent->ShowAsync();
    auto fine = MakeMessage("fine").ShowAsync();
    // Sets off the whole chain: both "broken" dialogs throw and free the screen in turn, then
    // "fine" shows and answers itself. The broken titles are missing from `shown` because the
    // throw comes before the push.
    blocker->Hide();
    platform.RunUntilIdle();
    EXPECT_THROW(brokenMessage.Get(), Platform::Exception);
    EXPECT_THROW(brokenResult.Get(), Platform::Exception);
    EXPECT_FALSE(brokenContent->IsOpen());
    EXPECT_EQ(fine.Get()->Id(), 7);
    EXPECT_EQ(presenter.shown, (std::vector<std::string> { "blocker", "fine" }));
    EXPECT_FALSE(presenter.IsShowing());
}
