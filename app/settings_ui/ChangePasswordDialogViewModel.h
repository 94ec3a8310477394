#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/ui/controls/ICommand.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// One opening of the change-password dialog: tests the old password against the stored digest and the
// new one against its confirmation, and puts the new digest into the live settings (saved with the next
// save of the settings). UI thread.
class ChangePasswordDialogViewModel : public ViewModelBase {
public:
    explicit ChangePasswordDialogViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    const std::optional<std::string>& OldPassword() const noexcept { return _oldPassword; }
    void OldPassword(std::optional<std::string> password);
    const std::optional<std::string>& NewPassword() const noexcept { return _newPassword; }
    void NewPassword(std::optional<std::string> password);
    const std::optional<std::string>& ConfirmationPassword() const noexcept { return confirmationPassword; }
    void ConfirmationPassword(std::optional<std::string> password);

    // Runs OnChangePasswordClick; the same command at every read.
    std::shared_ptr<Platform::UI::Controls::ICommand> ChangePasswordClick() const;

    // Shows the outcome and empties the three texts; a failure is logged and leaves them as they are.
    void OnChangePasswordClick();
    void ClearTextBox();

private:
    std::optional<std::string> _oldPassword;
    std::optional<std::string> _newPassword;
    std::optional<std::string> confirmationPassword;
    mutable std::shared_ptr<Platform::UI::Controls::ICommand> _changePasswordClick;
};

} // namespace Lumaloop::ViewModel
