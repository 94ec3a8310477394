/*
 * Exposes the logon user name and password to the markup as bindable properties that read and
 * write the shared settings object directly. Nothing is cached here and nothing is written to
 * disk: an edit lives in the settings object until the page's back arrow saves it.
 */
#include "app/settings_ui/WinLogonViewModel.h"

#include "app/settings_ui/SettingsParts.h"

namespace Lumaloop::ViewModel {

// The settings must not be null: the accessors dereference baseModel without a test.
WinLogonViewModel::WinLogonViewModel(std::shared_ptr<Model::SettingsModel> settings)
{
    baseModel = std::move(settings);
}

const Platform::UI::CustomPropertyTable& WinLogonViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<WinLogonViewModel>;
    // Built on the first call and shared by all instances. Each overloaded name is given twice:
    // the expected types select the getter, then the setter.
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<std::optional<std::string>>(
            "UserName", &WinLogonViewModel::UserName, &WinLogonViewModel::UserName),
        P::ReadWrite<std::optional<std::string>>(
            "Password", &WinLogonViewModel::Password, &WinLogonViewModel::Password),
    };
    return table;
}

std::optional<std::string> WinLogonViewModel::UserName() const
{
    return SettingsParts::WinLogon(*baseModel).UserName;
}

void WinLogonViewModel::UserName(std::optional<std::string> userName)
{
    // Stored before the event is raised, so a listener that reads the property back gets the new
    // value.
    SettingsParts::WinLogon(*baseModel).UserName = std::move(userName);
    OnPropertyChanged("UserName");
}

std::optional<std::string> WinLogonViewModel::Password() const
{
    return SettingsParts::WinLogon(*baseModel).Password;
}

void WinLogonViewModel::Password(std::optional<std::string> password)
{
    SettingsParts::WinLogon(*baseModel).Password = std::move(password);
    OnPropertyChanged("Password");
}

} // namespace Lumaloop::ViewModel
