/*
 * Checks the password gate in front of the settings menu. OnOk on the view model compares the
 * entered password with the stored digest, then either navigates the window's frame or shows an
 * error dialog. One fixture joins a test window, a frame, the settings and the view model, and
 * collects the events of frame and view model in a single list so that their order can be
 * compared. Some tests call the view model directly, others go through the dialog and let a
 * scripted presenter press its buttons. Tests that expect navigation run the platform until idle
 * before they look at the frame.
 */
#include "app/dialogs/PasswordDialog.h"

#include "app/dialogs/PasswordDialogViewModel.h"
#include "app/model/SHA512.h"
#include "app/shell/BasePage.h"
#include "app/shell/NavigationTable.h"
#include "platform/Exception.h"
#include "platform/testing/TestPlatform.h"
#include "platform/testing/ui/TestHost.h"
#include "platform/testing/ui/dialogs/ScriptedDialogPresenter.h"
#include "platform/testing/ui/dialogs/TestPasswordBox.h"
#include "platform/ui/Frame.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace Platform::UI;
using Lumaloop::Common::SHA512;
using Lumaloop::Model::SettingsModel;
using Lumaloop::View::PasswordDialog;
using Lumaloop::ViewModel::PasswordDialogViewModel;
using Presenter = Platform::Testing::ScriptedDialogPresenter;

namespace {

// Stands in for the settings menu, under its name.
class SettingsMenu final : public Lumaloop::View::BasePage {
public:
    // SourcePageType()->FullName() is compared with this same text after a correct password, so
    // the two must change together.
    static constexpr std::string_view FullTypeName = "Lumaloop.View.MainSettings";
    void Connect(int, const UIElementPtr&) override { }
};

// Ties the page type to a factory for its view model. The factory returns a bare ViewModelBase
// because the tests look at the page and its settings, not at the page's view model.
const Lumaloop::View::NavigationTable::Row row { PageType::Of<SettingsMenu>(),
    [](Lumaloop::View::BasePage&, const std::shared_ptr<SettingsModel>&) {
        return std::make_shared<Lumaloop::ViewModel::ViewModelBase>();
    } };

class PasswordGate : public ::testing::Test {
protected:
    PasswordGate()
    {
        // OnOk finds the frame through the window: when the last test clears this content, OnOk
        // throws.
        host.Window().Content(frame);
        frame->Navigated += [this](Frame&, const NavigationEventArgs&) { events.push_back("navigated"); };
        viewModel->ClearPlaylist += [this](PasswordDialogViewModel&) { events.push_back("clear playlist"); };
        viewModel->NavigatingToSettings +=
            [this](PasswordDialogViewModel&) { events.push_back("navigating to settings"); };
        viewModel->PasswordChangedEvent += [this](PasswordDialogViewModel&) { events.push_back("password changed"); };
    }

    // Takes a digest and not a password, so callers hash first. Both nested models are
    // dereferenced, so it cannot be called after a test has set one of them to null.
    void StoreDigest(std::optional<std::string> digest)
    {
        settings->lumaloopSettingsmodel->passwordSettingsmodel->Password = std::move(digest);
    }

    // Members are built in this order and destroyed in reverse. Platform, host and presenter
    // therefore exist before the frame and the view model, and settings must come before
    // viewModel, whose initializer uses it.
    Testing::TestPlatform platform;
    Testing::UI::TestHost host;
    Presenter presenter;
    std::shared_ptr<Frame> frame = std::make_shared<Frame>();
    std::shared_ptr<SettingsModel> settings = std::make_shared<SettingsModel>();
    std::shared_ptr<PasswordDialogViewModel> viewModel = std::make_shared<PasswordDialogViewModel>(settings);
    std::vector<std::string> events;
};

struct GateCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::optional<std::string> entered;
    // Absent: no digest stored.
    std::optional<std::string> storedPasswordOf;
    bool opens;
};

// Each GateCase runs on a new fixture, so no events, settings or open dialogs carry over from the
// case before.
class PasswordCheck : public PasswordGate, public ::testing::WithParamInterface<GateCase> { };

} // namespace

TEST_P(PasswordCheck, OpensTheSettingsMenuOnlyForTheStoredPassword)
{
    const auto& c = GetParam();
    // No digest and the digest of the empty text are different states: an empty entry fails
    // against the first, while a null entry passes against the second.
    StoreDigest(c.storedPasswordOf ? std::optional(SHA512::EncryptString(*c.storedPasswordOf)) : std::nullopt);
    viewModel->Password(c.entered);
    viewModel->OnOk();
    platform.RunUntilIdle();

    // The entry is reset to the empty text, not to null, after a correct and after a wrong
    // password.
    EXPECT_EQ(viewModel->Password(), std::optional<std::string>(""));
    if (c.opens) {
        // The whole list is compared, so the playlist must be cleared before navigation is
        // announced, and the frame reports last.
        EXPECT_EQ(events, (std::vector<std::string> { "clear playlist", "navigating to settings", "navigated" }));
        ASSERT_TRUE(frame->SourcePageType());
        EXPECT_EQ(frame->SourcePageType()->FullName(), "Lumaloop.View.MainSettings");
        auto* page = dynamic_cast<SettingsMenu*>(frame->Content().get());
        ASSERT_TRUE(page);
        // Compares pointers: the page must work on the very settings object the view model was
        // given, not on a copy.
        EXPECT_EQ(page->RootSettingsModel, settings);
        EXPECT_FALSE(presenter.IsShowing());
    } else {
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(frame->Content());
        const auto& shown = presenter.Current();
        EXPECT_EQ(shown.Title, "Error");
        EXPECT_EQ(shown.Content, "Incorrect Password. Please try again");
        EXPECT_EQ(shown.Commands, (std::vector<Presenter::Command> { { "OK", 0 } }));
    }
}

// WrongCase and TrailingBlank show that the entry is neither case-folded nor trimmed before
// hashing. TheDigestItself enters the stored text; it is hashed once more and so does not match.
INSTANTIATE_TEST_SUITE_P(Passwords, PasswordCheck,
    ::testing::Values(GateCase { "Right", "s3cret Pass", "s3cret Pass", true },
        GateCase { "WrongCase", "S3CRET PASS", "s3cret Pass", false },
        GateCase { "TrailingBlank", "s3cret Pass ", "s3cret Pass", false },
        GateCase { "NullIsEmpty", std::nullopt, "", true },
        GateCase { "NullAgainstAPassword", std::nullopt, "x", false },
        GateCase { "NoStoredDigest", "", std::nullopt, false },
        GateCase { "TheDigestItself", SHA512::EncryptString("s3cret Pass"), "s3cret Pass", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PasswordGate, MissingPasswordSettingsOpenNothing)
{
    settings->lumaloopSettingsmodel->passwordSettingsmodel = nullptr;
    viewModel->OnOk();
    EXPECT_TRUE(events.empty());
    // Read without running the platform: with no prompt open, the message is up as soon as OnOk
    // returns.
    EXPECT_EQ(presenter.Current().Content, "Incorrect Password. Please try again");
}

// The prompt as the player opens it: its markup's password box reports every change, the primary button
// checks, and the wrong-password message waits until the prompt has closed.
TEST_F(PasswordGate, PromptChecksOnOkAndReportsTyping)
{
    auto box = std::make_shared<Testing::TestPasswordBox>();
    // Registered before the dialog is made, because construction loads the markup. The element
    // with id 2 becomes the dialog's PasswordBox.
    host.SetMarkup("qrc:/View/PasswordDialog.qml", { { 1, std::make_shared<UIElement>() }, { 2, box } });
    auto dialog = std::make_shared<PasswordDialog>();
    EXPECT_EQ(host.LoadedMarkup(), std::vector<std::string> { "qrc:/View/PasswordDialog.qml" });
    EXPECT_EQ(dialog->PasswordBox, box);
    // The button handler reaches the view model through the data context; without one, pressing OK
    // checks nothing.
    dialog->DataContext(viewModel);
    StoreDigest(SHA512::EncryptString("right"));

    auto result = dialog->ShowAsync();
    const auto& shown = presenter.Current();
    ASSERT_EQ(shown.Commands.size(), 2u);
    EXPECT_EQ(shown.Commands[0], (Presenter::Command { "OK", static_cast<int>(ContentDialogButton::Primary) }));

    box->Password("w");
    box->Password("wr");
    EXPECT_EQ(events, (std::vector<std::string> { "password changed", "password changed" }));
    viewModel->Password("wrong"); // what the markup's two-way binding writes
    presenter.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    ASSERT_TRUE(result.IsCompleted());
    EXPECT_EQ(result.Get(), ContentDialogResult::Primary);
    EXPECT_EQ(presenter.Current().Content, "Incorrect Password. Please try again");
    // Closes the message through its one command, so the prompt can be shown again.
    presenter.Choose(0);

    auto again = dialog->ShowAsync();
    viewModel->Password("right");
    presenter.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    EXPECT_EQ(again.Get(), ContentDialogResult::Primary);
    // Only the last entry is compared, because the list still holds the events of the first
    // attempt.
    EXPECT_EQ(events.back(), "navigated");
    EXPECT_FALSE(presenter.IsShowing());
}

TEST_F(PasswordGate, PromptWithoutItsViewModelChecksNothing)
{
    auto dialog = std::make_shared<PasswordDialog>();
    auto result = dialog->ShowAsync();
    presenter.Press(ContentDialogButton::Primary);
    platform.RunUntilIdle();
    EXPECT_EQ(result.Get(), ContentDialogResult::Primary);
    // The one entry is the prompt itself; an error message would have added a second.
    EXPECT_EQ(presenter.History().size(), 1u);
    // The dialog has already closed here, and a further close must not throw.
    dialog->CloseDialog();
}

// Without a settings menu to show, a correct password must not stop the player.
TEST_F(PasswordGate, CorrectPasswordWithNowhereToGoLeavesThePlayerAlone)
{
    host.Window().Content(nullptr);
    StoreDigest(SHA512::EncryptString("right"));
    viewModel->Password("right");
    EXPECT_THROW(viewModel->OnOk(), InvalidOperationException);
    // The exception comes before the playlist is cleared or navigation announced, yet the entry is
    // still reset.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(viewModel->Password(), std::optional<std::string>(""));
}
