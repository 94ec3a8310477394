#pragma once

#include "platform/ui/IComponentConnector.h"
#include "platform/ui/dialogs/ContentDialog.h"

namespace Lumaloop::View {

// The URL dialog for adding and for editing a playlist URL: what it does is its data context's (AddUrlDialogViewModel
// or EditUrlDialogViewModel), whose PrimaryButtonText labels the primary button and whose AddUrlClick runs when it is
// pressed. Create with std::make_shared; UI thread.
class AddUrlDialog final : public Platform::UI::ContentDialog, public Platform::UI::IComponentConnector {
public:
    AddUrlDialog();

    // Loads "qrc:/View/AddUrlDialog.qml" the first time it is called.
    void InitializeComponent();
    // 1: the URL text box.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

    Platform::UI::UIElementPtr UrlTextBlock;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
