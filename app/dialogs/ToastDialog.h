#pragma once

#include "platform/DispatcherTimer.h"
#include "platform/ui/IComponentConnector.h"
#include "platform/ui/dialogs/ContentDialog.h"

#include <memory>

namespace Lumaloop::View {

// The notice that an automatic settings import failed. It hides itself 5 seconds after it was
// constructed; show it right after constructing it (std::make_shared, then ShowAsync, not awaited).
// UI thread only.
class ToastDialog final : public Platform::UI::ContentDialog, public Platform::UI::IComponentConnector {
public:
    ToastDialog();

    void InitializeComponent();
    // No element of its markup is wired.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;
    std::shared_ptr<Platform::UI::IComponentConnector> GetBindingConnector(
        int connectionId, const Platform::UI::UIElementPtr& target) override;

    void Timer_Tick();

    Platform::DispatcherTimer timer;

private:
    bool _contentLoaded = false;
};

} // namespace Lumaloop::View
