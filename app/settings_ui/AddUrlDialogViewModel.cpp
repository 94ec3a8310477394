/*
 * Holds the URL entered in the dialog and turns a press of the primary button into the AddUrl
 * event. The dialog reaches the URL, the button label and the command through the property table;
 * the command calls OnAddUrlClick, which raises the event.
 */
#include "app/settings_ui/AddUrlDialogViewModel.h"

#include "platform/ui/controls/RelayCommand.h"

namespace Lumaloop::ViewModel {

AddUrlDialogViewModel::AddUrlDialogViewModel(std::shared_ptr<Model::SettingsModel> sm)
{
    baseModel = std::move(sm);
}

const Platform::UI::CustomPropertyTable& AddUrlDialogViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<AddUrlDialogViewModel>;
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<std::optional<std::string>>("Url", &AddUrlDialogViewModel::Url, &AddUrlDialogViewModel::Url),
        P::ReadOnly<std::string>("PrimaryButtonText", &AddUrlDialogViewModel::PrimaryButtonText),
        P::ReadOnly<std::shared_ptr<Platform::UI::Controls::ICommand>>(
            "AddUrlClick", &AddUrlDialogViewModel::AddUrlClick),
    };
    return table;
}

void AddUrlDialogViewModel::Url(std::optional<std::string> text)
{
    url = std::move(text);
    // Raised after the assignment, so a listener that reads Url back gets the new text.
    OnPropertyChanged("Url");
}

// The command is held by this view model only, so the plain pointer it keeps cannot outlive it.
std::shared_ptr<Platform::UI::Controls::ICommand> AddUrlDialogViewModel::AddUrlClick() const
{
    if (!_addUrlClick) {
        // This getter is const but the press runs a non-const method, hence the cast.
        auto* self = const_cast<AddUrlDialogViewModel*>(this);
        _addUrlClick = std::make_shared<Platform::UI::Controls::RelayCommand>([self] { self->OnAddUrlClick(); });
    }
    return _addUrlClick;
}

void AddUrlDialogViewModel::OnAddUrlClick()
{
    AddUrl(*this);
}

} // namespace Lumaloop::ViewModel
