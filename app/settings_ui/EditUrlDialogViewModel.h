#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/Event.h"
#include "platform/ui/controls/ICommand.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// The URL dialog when it changes the URL of an entry: it starts with the entry's path, and its primary
// button raises EditUrl. UI thread.
class EditUrlDialogViewModel : public ViewModelBase {
public:
    EditUrlDialogViewModel(std::shared_ptr<Model::SettingsModel> sm, std::optional<std::string> editUrl);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // Raised with this view model as sender while the dialog is still open.
    Platform::Event<ViewModelBase&> EditUrl;

    const std::optional<std::string>& Url() const noexcept { return url; }
    void Url(std::optional<std::string> text);
    std::string PrimaryButtonText() const { return "Save"; }
    // The entry's path when the dialog opened.
    const std::optional<std::string>& PreviousUrl() const noexcept { return previousUrl; }

    // Runs OnEditUrlClick; the same command at every read.
    std::shared_ptr<Platform::UI::Controls::ICommand> AddUrlClick() const;
    void OnEditUrlClick();

private:
    std::optional<std::string> previousUrl;
    std::optional<std::string> url;
    mutable std::shared_ptr<Platform::UI::Controls::ICommand> _addUrlClick;
};

} // namespace Lumaloop::ViewModel
