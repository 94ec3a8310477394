#include "app/dialogs/PasswordDialogViewModel.h"

#include "app/dialogs/MessageDialogs.h"
#include "app/model/SHA512.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/shell/NavigationTable.h"
#include "platform/Exception.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Window.h"

#include <any>

namespace Lumaloop::ViewModel {

namespace {
// Named, not included: the settings menu's library builds on this one.
constexpr std::string_view settingsMenuPage = "Lumaloop.View.MainSettings";

// A missing digest (no password settings, or none stored) matches nothing.
bool Matches(const std::optional<std::string>& password, const Model::SettingsModel* settings)
{
    if (!settings || !settings->lumaloopSettingsmodel || !settings->lumaloopSettingsmodel->passwordSettingsmodel)
        return false;
    const auto& stored = settings->lumaloopSettingsmodel->passwordSettingsmodel->Password;
    return stored && Common::SHA512::EncryptString(password.value_or(std::string())) == *stored;
}
} // namespace

PasswordDialogViewModel::PasswordDialogViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& PasswordDialogViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<PasswordDialogViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<std::optional<std::string>>(
            "Password", &PasswordDialogViewModel::Password, &PasswordDialogViewModel::Password),
    };
    return table;
}

// The entered text is dropped before anything else runs, so it does not outlive a failing step.
void PasswordDialogViewModel::OnOk()
{
    bool matches = Matches(password_, baseModel.get());
    password_ = std::string();
    if (!matches) {
        Common::Utils::ShowMessage(Common::ApplicationConstants::IncorrectPassword, std::string());
        return;
    }
    // Checked before the player is told: without a settings menu to go to, the player keeps playing.
    const auto* page = View::NavigationTable::FindPageType(settingsMenuPage);
    auto frame = Platform::UI::Window::Current().Content();
    if (!page || !frame)
        throw Platform::InvalidOperationException("The settings menu cannot be shown");
    ClearPlaylist(*this);
    NavigatingToSettings(*this);
    frame->Navigate(*page, baseModel);
}

void PasswordDialogViewModel::OnPasswordChanged()
{
    PasswordChangedEvent(*this);
}

} // namespace Lumaloop::ViewModel
