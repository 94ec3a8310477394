/*
 * Exercises the change of the settings password, first through the view model's command and then
 * through the dialog's primary button. For a change, the old password's digest must equal the
 * stored one and the two new entries must agree; the new digest then goes into the live settings.
 * One message tells the outcome, and the three boxes are emptied whether or not the change was
 * made.
 */
#include "app/settings_ui/ChangePasswordDialog.h"

#include "app/model/SHA512.h"
#include "app/settings_ui/ChangePasswordDialogViewModel.h"
#include "tests/app/settings_ui/SettingsUiFixture.h"

using namespace Lumaloop;
using Common::SHA512;
using ViewModel::ChangePasswordDialogViewModel;
using Text = std::optional<std::string>;

namespace {

class ChangePassword : public Testing::SettingsUiFixture {
protected:
    // Returns a reference into the live settings, so a row can set the digest it starts from and
    // read the result through the same call.
    std::optional<std::string>& Stored() { return settings->lumaloopSettingsmodel->passwordSettingsmodel->Password; }
};

} // namespace

TEST_F(ChangePassword, TellsTheOutcomeAndAlwaysEmptiesTheBoxes)
{
    const std::string mismatch = "Error: Old Password does not match the existing password";
    const std::string differ = "Error: Passwords don't match";
    const std::string saved = "Change Password: New password saved successfully";
    // A box never touched is nullopt, which is not the same as an emptied one. As the old password
    // it counts as "", so it matches the digest of "". The two new entries are compared as they
    // are: nullopt with nullopt agrees and stores the digest of "", but "" with nullopt is
    // refused.
    const struct {
        const char* name;
        Text stored, old, fresh, confirmation;
        std::string message;
        Text storedAfter;
    } rows[] = {
        { "right old, equal new", SHA512::EncryptString("1234"), "1234", "5678", "5678", saved,
            SHA512::EncryptString("5678") },
        { "both new untouched", SHA512::EncryptString("1234"), "1234", {}, {}, saved, SHA512::EncryptString("") },
        { "new emptied, confirmation untouched", SHA512::EncryptString("1234"), "1234", "", {}, differ,
            SHA512::EncryptString("1234") },
        { "new and confirmation differ", SHA512::EncryptString("1234"), "1234", "5678", "5679", differ,
            SHA512::EncryptString("1234") },
        { "wrong old", SHA512::EncryptString("1234"), "4321", "5678", "5678", mismatch, SHA512::EncryptString("1234") },
        { "old untouched, stored empty password", SHA512::EncryptString(""), {}, "1", "1", saved,
            SHA512::EncryptString("1") },
        { "old untouched", SHA512::EncryptString("1234"), {}, "1", "1", mismatch, SHA512::EncryptString("1234") },
        { "stored digest in capitals", "A" + SHA512::EncryptString("1234").substr(1), "1234", "1", "1", mismatch,
            "A" + SHA512::EncryptString("1234").substr(1) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Stored() = row.stored;
        // Messages pile up over the rows, so a row's own is found by count: exactly one more, and
        // the last.
        auto before = Messages().size();
        ChangePasswordDialogViewModel viewModel(settings);
        viewModel.OldPassword(row.old);
        viewModel.NewPassword(row.fresh);
        viewModel.ConfirmationPassword(row.confirmation);
        std::vector<std::string> raised;
        // Subscribed after the boxes are filled, so raised holds just what the command causes.
        viewModel.PropertyChanged +=
            [&](auto&, const Platform::UI::PropertyChangedEventArgs& e) { raised.push_back(e.PropertyName); };
        viewModel.ChangePasswordClick()->Execute();
        CloseMessages();
        ASSERT_EQ(Messages().size(), before + 1);
        EXPECT_EQ(Messages().back(), row.message);
        EXPECT_EQ(Stored(), row.storedAfter);
        // Emptied means "" and not nullopt, even for a box the row left untouched.
        EXPECT_EQ(viewModel.OldPassword(), "");
        EXPECT_EQ(viewModel.NewPassword(), "");
        EXPECT_EQ(viewModel.ConfirmationPassword(), "");
        // Cleared in this order, at the end.
        ASSERT_GE(raised.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(raised.end() - 3, raised.end()),
            (std::vector<std::string> { "OldPassword", "NewPassword", "ConfirmationPassword" }));
    }
}

TEST_F(ChangePassword, TheDialogsPrimaryButtonRunsItsCommand)
{
    Stored() = SHA512::EncryptString("1234");
    auto dialog = std::make_shared<View::ChangePasswordDialog>();
    auto viewModel = std::make_shared<ChangePasswordDialogViewModel>(settings);
    // Both calls must give the same command object, not a new one per call.
    EXPECT_EQ(viewModel->ChangePasswordClick(), viewModel->ChangePasswordClick());
    dialog->DataContext(viewModel);
    viewModel->OldPassword(std::string("1234"));
    viewModel->NewPassword(std::string("new"));
    viewModel->ConfirmationPassword(std::string("new"));
    (void)dialog->ShowAsync();
    dialogs.Press(Platform::UI::ContentDialogButton::Primary);
    CloseMessages();
    EXPECT_EQ(Stored(), SHA512::EncryptString("new"));
    // Nothing is written until the next save.
    EXPECT_FALSE(Read(SettingsPath()));
}
