/*
 * Checks that the toast hides itself five seconds after it was constructed, whether it is on
 * screen or still waiting behind another dialog. Time moves only through AdvanceBy, so the limits
 * can be tested to the millisecond without real waiting.
 */
#include "app/dialogs/ToastDialog.h"

#include "platform/testing/TestPlatform.h"
#include "platform/testing/ui/TestHost.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Platform::UI;
using Lumaloop::View::ToastDialog;

namespace {
class Toast : public ::testing::Test {
protected:
    Platform::Testing::TestPlatform platform;
    Platform::Testing::UI::TestHost host;
    Platform::Testing::ScriptedDialogPresenter presenter;
};
} // namespace

TEST_F(Toast, HidesItselfFiveSecondsAfterConstruction)
{
    auto toast = std::make_shared<ToastDialog>();
    EXPECT_EQ(host.LoadedMarkup(), std::vector<std::string> { "qrc:/View/ToastDialog.qml" });
    // One of the five seconds passes before the toast is shown. 1000 ms + 3999 ms leaves it up,
    // and one more millisecond reaches 5000 and hides it.
    platform.AdvanceBy(1s);
    auto result = toast->ShowAsync();
    EXPECT_TRUE(toast->IsShown());
    EXPECT_TRUE(presenter.Current().Commands.empty());
    platform.AdvanceBy(3999ms);
    EXPECT_TRUE(toast->IsShown());
    platform.AdvanceBy(1ms);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Get(), ContentDialogResult::None);
    EXPECT_FALSE(presenter.IsShowing());
    EXPECT_FALSE(toast->timer.IsEnabled());
}

// Behind another dialog the notice waits; its 5 seconds still count from construction, and a notice that
// expired while waiting never shows.
TEST_F(Toast, ExpiresWhileWaitingBehindAnotherDialog)
{
    auto prompt = std::make_shared<ContentDialog>();
    prompt->Title("prompt");
    // Shown first, so it holds the presenter and the toast has to wait.
    auto promptResult = prompt->ShowAsync();
    auto toast = std::make_shared<ToastDialog>();
    auto result = toast->ShowAsync();
    platform.AdvanceBy(5s);
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Get(), ContentDialogResult::None);
    prompt->Hide();
    platform.RunUntilIdle();
    // The one entry is the prompt: closing it did not bring up the expired toast.
    EXPECT_EQ(presenter.History().size(), 1u);
    EXPECT_FALSE(presenter.IsShowing());
}
