/*
 * Keeps the text being edited apart from the path the dialog opened with, and turns the primary
 * button's command into the EditUrl event. The command calls OnEditUrlClick, which raises the
 * event with this object as sender, so a handler can read both Url and PreviousUrl from it. The
 * URL is neither checked nor stored in the settings here.
 */
#include "app/settings_ui/EditUrlDialogViewModel.h"

#include "platform/ui/controls/RelayCommand.h"

namespace Lumaloop::ViewModel {

EditUrlDialogViewModel::EditUrlDialogViewModel(
    std::shared_ptr<Model::SettingsModel> sm, std::optional<std::string> editUrl)
    : previousUrl(editUrl)
{
    baseModel = std::move(sm);
    // The text can be moved away now because previousUrl took its own copy in the initializer
    // list, which runs before the body.
    Url(std::move(editUrl));
}

const Platform::UI::CustomPropertyTable& EditUrlDialogViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<EditUrlDialogViewModel>;
    // Url appears twice because its getter and setter are overloads of one name; the parameter
    // types of ReadWrite select the right one.
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<std::optional<std::string>>("Url", &EditUrlDialogViewModel::Url, &EditUrlDialogViewModel::Url),
        P::ReadOnly<std::string>("PrimaryButtonText", &EditUrlDialogViewModel::PrimaryButtonText),
        P::ReadOnly<std::shared_ptr<Platform::UI::Controls::ICommand>>(
            "AddUrlClick", &EditUrlDialogViewModel::AddUrlClick),
    };
    return table;
}

void EditUrlDialogViewModel::Url(std::optional<std::string> text)
{
    url = std::move(text);
    OnPropertyChanged("Url");
}

// The command is held by this view model only, so the plain pointer it keeps cannot outlive it.
std::shared_ptr<Platform::UI::Controls::ICommand> EditUrlDialogViewModel::AddUrlClick() const
{
    if (!_addUrlClick) {
        auto* self = const_cast<EditUrlDialogViewModel*>(this);
        _addUrlClick = std::make_shared<Platform::UI::Controls::RelayCommand>([self] { self->OnEditUrlClick(); });
    }
    return _addUrlClick;
}

void EditUrlDialogViewModel::OnEditUrlClick()
{
    EditUrl(*this);
}

} // namespace Lumaloop::ViewModel
