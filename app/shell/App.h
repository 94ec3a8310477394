#pragma once

#include "app/model/SettingsModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/DisplayRequest.h"
#include "platform/ui/Frame.h"
#include "platform/ui/SystemNavigationManager.h"

#include <memory>

namespace Lumaloop {

// The application object: keeps the display on while the app is in front, loads the live settings
// object at launch, builds the window's frame and shows the player page, routes the system back button
// to the frame, and turns protocol activations into screensaver mode. UI thread only.
class App final : public Platform::UI::Application {
public:
    App();

    // The settings object of the latest InitSettings: the parameter of every navigation the app starts.
    static inline std::shared_ptr<Model::SettingsModel> settingsModel;

    // Set by the first protocol activation whose URI lacks "quilsettings"; never cleared.
    bool AppLaunchedFromScreensaver = false;

    // Loads settingsModel from the settings document (blocking) and writes a missing media-player
    // document.
    static void InitSettings();

    void OnSuspending(Platform::UI::Application& sender, const Platform::UI::SuspendingEventArgs& e);
    void App_EnteredBackground(Platform::UI::Application& sender, const Platform::UI::EnteredBackgroundEventArgs& e);
    void App_LeavingBackground(Platform::UI::Application& sender, const Platform::UI::LeavingBackgroundEventArgs& e);
    void OnBackRequested(Platform::UI::SystemNavigationManager& sender, Platform::UI::BackRequestedEventArgs& e);
    // Throws "Failed to load Page " followed by the page type's full name.
    [[noreturn]] void OnNavigationFailed(Platform::UI::Frame& sender, Platform::UI::NavigationFailedEventArgs& e);

protected:
    void OnActivated(const Platform::UI::IActivatedEventArgs& args) override;
    void OnLaunched(const Platform::UI::LaunchActivatedEventArgs& args) override;

private:
    void InitializeComponent();

    static inline std::shared_ptr<Platform::UI::DisplayRequest> displayRequest;
    bool _contentLoaded = false;
    // The back handler is attached by the first launch only: a second one would go back two pages.
    Platform::EventToken backRequested_;
};

} // namespace Lumaloop
