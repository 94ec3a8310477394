/*
 * Checks and applies a password change. The dialog's boxes write the three texts through the
 * property table, and the command runs OnChangePasswordClick, which compares the encoded old
 * password with the one in the settings, then the new password with its confirmation, and on
 * success replaces the stored value. The outcome is shown as a message and the three texts are
 * emptied for the next try.
 */
#include "app/settings_ui/ChangePasswordDialogViewModel.h"

#include "app/dialogs/MessageDialogs.h"
#include "app/model/SHA512.h"
#include "app/settings_ui/SettingsParts.h"
#include "logging/Logger.h"
#include "platform/ui/controls/RelayCommand.h"

namespace Lumaloop::ViewModel {

using Common::SHA512;
using Utility::Logger::Logger;

ChangePasswordDialogViewModel::ChangePasswordDialogViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& ChangePasswordDialogViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<ChangePasswordDialogViewModel>;
    using Text = std::optional<std::string>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<Text>(
            "OldPassword", &ChangePasswordDialogViewModel::OldPassword, &ChangePasswordDialogViewModel::OldPassword),
        P::ReadWrite<Text>(
            "NewPassword", &ChangePasswordDialogViewModel::NewPassword, &ChangePasswordDialogViewModel::NewPassword),
        P::ReadWrite<Text>("ConfirmationPassword", &ChangePasswordDialogViewModel::ConfirmationPassword,
            &ChangePasswordDialogViewModel::ConfirmationPassword),
        P::ReadOnly<std::shared_ptr<Platform::UI::Controls::ICommand>>(
            "ChangePasswordClick", &ChangePasswordDialogViewModel::ChangePasswordClick),
    };
    return table;
}

void ChangePasswordDialogViewModel::OldPassword(std::optional<std::string> password)
{
    _oldPassword = std::move(password);
    OnPropertyChanged("OldPassword");
}

void ChangePasswordDialogViewModel::NewPassword(std::optional<std::string> password)
{
    _newPassword = std::move(password);
    OnPropertyChanged("NewPassword");
}

void ChangePasswordDialogViewModel::ConfirmationPassword(std::optional<std::string> password)
{
    confirmationPassword = std::move(password);
    OnPropertyChanged("ConfirmationPassword");
}

// The command lives with the view model and holds it by a plain pointer; the dialog that runs it holds
// the view model as its data context.
std::shared_ptr<Platform::UI::Controls::ICommand> ChangePasswordDialogViewModel::ChangePasswordClick() const
{
    // Built on the first read and kept, so later reads return the same command.
    if (!_changePasswordClick) {
        auto* self = const_cast<ChangePasswordDialogViewModel*>(this);
        _changePasswordClick
            = std::make_shared<Platform::UI::Controls::RelayCommand>([self] { self->OnChangePasswordClick(); });
    }
    return _changePasswordClick;
}

void ChangePasswordDialogViewModel::OnChangePasswordClick()
{
    try {
        // A reference into the settings model, so the assignment further down changes the model
        // itself.
        auto& stored = SettingsParts::Password(*baseModel).Password;
        // Null becomes empty text here, so a box that was never filled in is encoded and compared
        // like an emptied one.
        if (!OldPassword())
            OldPassword(std::string());
        OldPassword(SHA512::EncryptString(OldPassword()));
        // The old password is judged first: if it is wrong and the new pair differs too, only this
        // message appears.
        if (OldPassword() != stored) {
            Common::Utils::ShowMessage("Old Password does not match the existing password", std::nullopt);
        } else if (NewPassword() != ConfirmationPassword()) {
            // The texts must be identical, so "abc" and "Abc" differ; null equals only null, not
            // empty text.
            Common::Utils::ShowMessage("Passwords don't match", std::nullopt);
        } else {
            // Two nulls compare equal and get this far, so null is turned into empty text before
            // encoding.
            if (!NewPassword())
                NewPassword(std::string());
            stored = SHA512::EncryptString(NewPassword());
            Common::Utils::ShowMessage("New password saved successfully", "Change Password");
        }
        // Reached after each of the three messages. OldPassword holds the encoded form by now, and
        // without clearing it a second press would encode it again and fail to match.
        ClearTextBox();
    } catch (...) {
        // An exception ends here in the log and does not travel on to the command that made the
        // call.
        Logger::LogException(std::current_exception());
    }
}

void ChangePasswordDialogViewModel::ClearTextBox()
{
    OldPassword(std::string());
    NewPassword(std::string());
    ConfirmationPassword(std::string());
}

} // namespace Lumaloop::ViewModel
