/*
 * Declares the view model that WinLogon's navigation row creates. Getter and setter share one name
 * and differ by signature, which the property table relies on; an empty optional is a value like
 * any other and is stored as given.
 */
#pragma once

#include "app/shell/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// The Windows-logon account, taken as typed. UI thread.
class WinLogonViewModel : public ViewModelBase {
public:
    explicit WinLogonViewModel(std::shared_ptr<Model::SettingsModel> settings);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    std::optional<std::string> UserName() const;
    void UserName(std::optional<std::string> userName);
    std::optional<std::string> Password() const;
    void Password(std::optional<std::string> password);
};

} // namespace Lumaloop::ViewModel
