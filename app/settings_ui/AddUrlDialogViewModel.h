#pragma once

#include "app/shell/ViewModelBase.h"
#include "platform/Event.h"
#include "platform/ui/controls/ICommand.h"

#include <memory>
#include <optional>
#include <string>

namespace Lumaloop::ViewModel {

// The URL dialog when it adds a URL: its primary button raises AddUrl. UI thread.
class AddUrlDialogViewModel : public ViewModelBase {
public:
    explicit AddUrlDialogViewModel(std::shared_ptr<Model::SettingsModel> sm);

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // Raised with this view model as sender while the dialog is still open.
    Platform::Event<ViewModelBase&> AddUrl;

    const std::optional<std::string>& Url() const noexcept { return url; }
    void Url(std::optional<std::string> text);
    std::string PrimaryButtonText() const { return "Add"; }
    // Runs OnAddUrlClick; the same command at every read.
    std::shared_ptr<Platform::UI::Controls::ICommand> AddUrlClick() const;
    void OnAddUrlClick();

private:
    std::optional<std::string> url;
    mutable std::shared_ptr<Platform::UI::Controls::ICommand> _addUrlClick;
};

} // namespace Lumaloop::ViewModel
