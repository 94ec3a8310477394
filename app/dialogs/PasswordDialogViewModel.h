#pragma once

#include "app/model/SettingsModel.h"
#include "app/shell/ViewModelBase.h"
#include "platform/Event.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// The password prompt's view model: it checks the entered password against the stored digest. A correct
// one raises ClearPlaylist, then NavigatingToSettings, then opens the settings menu ("Lumaloop.View.MainSettings")
// in the window's root frame with the live settings; a wrong one shows "Incorrect Password. Please try again".
// Either way Password becomes empty. UI thread only; subscribing to the events is safe from any thread.
class PasswordDialogViewModel final : public ViewModelBase {
public:
    // Sender: the view model.
    using Notification = Platform::Event<PasswordDialogViewModel&>;

    explicit PasswordDialogViewModel(std::shared_ptr<Model::SettingsModel> settings);

    // Plain: setting it raises no change. Written by the prompt's password box.
    const std::optional<std::string>& Password() const noexcept { return password_; }
    void Password(const std::optional<std::string>& password) { password_ = password; }

    Notification ClearPlaylist;
    Notification NavigatingToSettings;
    Notification PasswordChangedEvent;

    void OnOk();
    void OnPasswordChanged();

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

private:
    std::optional<std::string> password_;
};

} // namespace Lumaloop::ViewModel
