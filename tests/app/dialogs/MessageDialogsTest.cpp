/*
 * Checks the two helpers that build message dialogs: which title, text and buttons they show, what
 * the answer is, and where a failure goes. The scripted presenter stands for the user; the last
 * two tests leave it out so that showing fails.
 */
#include "app/dialogs/MessageDialogs.h"

#include "logging/Logger.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Platform;
using Lumaloop::Common::Utils::ShowConfirmation;
using Lumaloop::Common::Utils::ShowMessage;
using Presenter = Platform::Testing::ScriptedDialogPresenter;
using Command = Presenter::Command;

namespace {

// No value and a blank string are separate inputs that lead to the same title.
struct TitleCase {
    std::optional<std::string> given;
    std::string shown;
};

class MessageDialogs : public ::testing::TestWithParam<TitleCase> {
protected:
    Testing::TestPlatform platform;
    Presenter presenter;
};

} // namespace

TEST_P(MessageDialogs, MessageHasOneOkCommandAndTheTitleOrError)
{
    ShowMessage("Saved.", GetParam().given);
    ASSERT_TRUE(presenter.IsShowing());
    const auto& shown = presenter.Current();
    EXPECT_EQ(shown.Title, GetParam().shown);
    EXPECT_EQ(shown.Content, "Saved.");
    EXPECT_EQ(shown.Commands, (std::vector<Command> { { "OK", 0 } }));
    presenter.Choose(0);
    EXPECT_FALSE(presenter.IsShowing());
}

// Goes through both answers in one test. Each Id equals the button's position, so the loop value
// serves as the index to choose and as the Id expected.
TEST_P(MessageDialogs, ConfirmationOffersYesThenNoAndGivesTheChosenCommand)
{
    for (std::size_t answer : { 0u, 1u }) {
        auto result = ShowConfirmation("Reset?", GetParam().given);
        const auto& shown = presenter.Current();
        EXPECT_EQ(shown.Title, GetParam().shown);
        EXPECT_EQ(shown.Content, "Reset?");
        EXPECT_EQ(shown.Commands, (std::vector<Command> { { "Yes", 0 }, { "No", 1 } }));
        presenter.Choose(answer);
        platform.RunUntilIdle();
        ASSERT_TRUE(result.IsCompleted());
        auto command = result.Get();
        ASSERT_TRUE(command);
        EXPECT_EQ(command->Id(), static_cast<int>(answer));
    }
}

// Blank titles, tabs and line breaks included, become "Error". A title with other characters is
// kept as given: " padded " keeps its outer spaces.
INSTANTIATE_TEST_SUITE_P(Titles, MessageDialogs,
    ::testing::Values(TitleCase { std::nullopt, "Error" }, TitleCase { "", "Error" }, TitleCase { "   ", "Error" },
        TitleCase { "\t\r\n ", "Error" }, TitleCase { "Import Settings", "Import Settings" },
        TitleCase { " padded ", " padded " }));

// Unlike a blank title, an empty message is not replaced.
TEST(MessageDialogEdges, EmptyMessageStillShowsTitleAndButton)
{
    Testing::TestPlatform platform;
    Presenter presenter;
    ShowMessage("", "Export Settings");
    EXPECT_EQ(presenter.Current().Content, "");
    EXPECT_EQ(presenter.Current().Title, "Export Settings");
    EXPECT_EQ(presenter.Current().Commands.size(), 1u);
}

TEST(MessageDialogEdges, DismissedConfirmationGivesNull)
{
    Testing::TestPlatform platform;
    Presenter presenter;
    auto result = ShowConfirmation("Reset?", "Reset Settings");
    presenter.Dismiss();
    platform.RunUntilIdle();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Get(), nullptr);
}

// Nobody awaits a message: when it cannot be shown the failure goes to the log, and the caller goes on.
TEST(MessageDialogEdges, MessageThatCannotBeShownIsLogged)
{
    Testing::TemporaryXdgFolders folders;
    // With the log file in place from the start, the logger keeps the very first record.
    std::ofstream(folders.LocalFolder() + "/Lumaloop_ServiceLog.txt").flush();
    Testing::TestPlatform platform;
    // No presenter exists here, so ShowAsync throws; the call must still return normally.
    ShowMessage("Lost?", "");
    platform.RunUntilIdle();
    // Waits for the record to be written, for at most five seconds, before the file is read.
    ASSERT_TRUE(Utility::Logger::Logger::Drain(std::chrono::seconds(5)));
    std::ifstream log(folders.LocalFolder() + "/Lumaloop_ServiceLog.txt");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("No dialog presenter is installed"), std::string::npos) << text.str();
}

TEST(MessageDialogEdges, ConfirmationThatCannotBeShownFailsItsCaller)
{
    Testing::TestPlatform platform;
    auto result = ShowConfirmation("Reset?", "");
    // The platform has not run yet: the exception is already in the task when the call returns,
    // and Get throws it.
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_THROW(result.Get(), InvalidOperationException);
}
