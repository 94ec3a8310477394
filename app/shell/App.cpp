/*
 * Drives the application's life from launch or activation to the first page. Both entry paths make
 * sure that settings are loaded before they navigate, because the settings object travels to
 * MainPage as the navigation parameter. A launch also attaches the back handler and may stop early
 * for a prelaunch; a protocol activation can mark the run as started by the screensaver, which
 * MainPage later reads on pointer input. The background events hold and release the display
 * request.
 */
#include "app/shell/App.h"

#include "app/model/MediaPlayerSettings.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/SettingsStore.h"
#include "app/shell/MainPage.h"
#include "logging/Logger.h"
#include "platform/storage/StorageFile.h"
#include "platform/ui/Window.h"

namespace Lumaloop {

using namespace Platform::UI;
using Utility::Logger::Logger;

App::App()
{
    InitializeComponent();
    Suspending += [this](Application& sender, const SuspendingEventArgs& e) { OnSuspending(sender, e); };
    // The two background handlers use displayRequest without a null test, so it is created before
    // they are subscribed.
    displayRequest = std::make_shared<DisplayRequest>();
    EnteredBackground +=
        [this](Application& sender, const EnteredBackgroundEventArgs& e) { App_EnteredBackground(sender, e); };
    LeavingBackground +=
        [this](Application& sender, const LeavingBackgroundEventArgs& e) { App_LeavingBackground(sender, e); };
}

void App::InitializeComponent()
{
    if (!_contentLoaded)
        _contentLoaded = true;
}

// Pairs with App_EnteredBackground: each request made here needs its release there, or the display
// stays held while the app is in the background.
void App::App_LeavingBackground(Application&, const LeavingBackgroundEventArgs&)
{
    displayRequest->RequestActive();
}

void App::App_EnteredBackground(Application&, const EnteredBackgroundEventArgs&)
{
    displayRequest->RequestRelease();
}

void App::OnSuspending(Application&, const SuspendingEventArgs& e)
{
    // Work that has to finish before suspension belongs between taking the deferral and completing
    // it.
    auto deferral = e.SuspendingOperation.GetDeferral();
    deferral->Complete();
}

// Ends with a usable settingsModel whether the document is absent, empty, unreadable or good. The
// callers navigate with it straight afterwards, and BasePage creates no view model for a null one.
void App::InitSettings()
{
    try {
        std::string text;
        // No file leaves the text empty, so it takes the same path as an empty document: defaults
        // are created and saved.
        if (auto file = Common::Utils::GetSettingsFile())
            text = Platform::Storage::FileIO::ReadTextAsync(file).Get();
        if (text.empty()) {
            settingsModel = std::make_shared<Model::SettingsModel>();
            Common::Utils::Save(settingsModel);
        } else {
            settingsModel = Common::Utils::LoadSettings(text);
            // Text that yields no settings gives defaults in memory only; this branch does not
            // write over the document.
            if (!settingsModel)
                settingsModel = std::make_shared<Model::SettingsModel>();
        }
        const std::string mediaPlayerSettingsPath = Common::ApplicationConstants::MediaPlayerSettingsPath();
        if (!Platform::Storage::FileExists(mediaPlayerSettingsPath))
            Common::Utils::SaveMediaPlayerSettings(
                std::make_shared<Model::MediaPlayerSettings>(), mediaPlayerSettingsPath);
    } catch (...) {
        Logger::LogException(std::current_exception());
        settingsModel = std::make_shared<Model::SettingsModel>();
    }
}

void App::OnLaunched(const LaunchActivatedEventArgs& args)
{
    // Must precede Navigate below, which passes settingsModel on.
    InitSettings();
    auto& window = Window::Current();
    auto rootFrame = window.Content();
    if (!rootFrame) {
        rootFrame = std::make_shared<Frame>();
        rootFrame->NavigationFailed +=
            [this](Frame& sender, NavigationFailedEventArgs& e) { OnNavigationFailed(sender, e); };
        window.Content(rootFrame);
    }
    auto& navigation = SystemNavigationManager::GetForCurrentView();
    if (!backRequested_) {
        // The assignments group from the right: the handler is added first, and the token that +=
        // returns is then kept, which makes the test above fail on later launches.
        backRequested_ = navigation.BackRequested +=
            [this](SystemNavigationManager& sender, BackRequestedEventArgs& e) { OnBackRequested(sender, e); };
    }
    navigation.AppViewBackButtonVisibility(
        rootFrame->CanGoBack() ? AppViewBackButtonVisibility::Visible : AppViewBackButtonVisibility::Collapsed);
    // A prelaunch leaves an empty frame in the window. The next ordinary launch finds that frame,
    // sees that it has no content, and then navigates and activates.
    if (args.PrelaunchActivated())
        return;
    if (!rootFrame->Content())
        rootFrame->Navigate(PageType::Of<View::MainPage>(), settingsModel);
    window.Activate();
}

void App::OnActivated(const IActivatedEventArgs& args)
{
    if (args.Kind() == ActivationKind::Protocol) {
        // The cast relies on the Kind test above.
        const auto& uri = static_cast<const ProtocolActivatedEventArgs&>(args).Uri();
        auto& window = Window::Current();
        auto rootFrame = window.Content();
        if (!rootFrame) {
            rootFrame = std::make_shared<Frame>();
            InitSettings();
            rootFrame->Navigate(PageType::Of<View::MainPage>(), settingsModel);
        }
        window.Content(rootFrame);
        // The text may stand anywhere in the URI: with "quilsettings" in it the flag keeps its
        // value, without it the run counts as a screensaver start. Setting it after Navigate is
        // early enough, since MainPage reads it at each pointer event.
        if (uri.AbsoluteUri().find("quilsettings") == std::string::npos)
            AppLaunchedFromScreensaver = true;
        Logger::LogMessage("Screensaver Launched Application");
        window.Activate();
    }
    Application::OnActivated(args);
}

void App::OnBackRequested(SystemNavigationManager&, BackRequestedEventArgs& e)
{
    auto rootFrame = Window::Current().Content();
    // Handled is set only when the frame did go back; otherwise the request is left to the
    // platform.
    if (rootFrame && rootFrame->CanGoBack()) {
        rootFrame->GoBack();
        e.Handled = true;
    }
}

void App::OnNavigationFailed(Frame&, NavigationFailedEventArgs& e)
{
    throw Platform::Exception("Failed to load Page " + e.SourcePageType->FullName());
}

} // namespace Lumaloop
