/*
 * Runs the player page: it connects the media element, restores and stores the volume and mute
 * state, and decides what pointer input means. Loading the markup hands the elements to Connect,
 * after which the constructor can subscribe to the player. Player events pass through StoreAndSave
 * to the UI thread, where the page's settings copy is changed and saved. Pointer events either end
 * screensaver mode through ExitApplication or, for a press, reach the view model as a tap. The
 * asynchronous methods can resume after the page is gone, so they avoid using it unchecked after a
 * wait.
 */
#include "app/shell/MainPage.h"

#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/SettingsStore.h"
#include "app/player/CompanionProgram.h"
#include "app/player/DeviceType.h"
#include "app/player/MainPageViewModel.h"
#include "app/shell/App.h"
#include "app/shell/NavigationTable.h"
#include "logging/Logger.h"
#include "platform/CoreDispatcher.h"
#include "platform/ui/Application.h"

namespace Lumaloop::View {

using Common::Utils::DeviceType;
using Common::Utils::GetDeviceType;
using Platform::FireAndForget;
using Utility::Logger::Logger;

namespace {

const NavigationTable::Row row { Platform::UI::PageType::Of<MainPage>(),
    [](BasePage& page, const std::shared_ptr<Model::SettingsModel>& settings) {
        auto viewModel = ViewModel::MainPageViewModel::Create(settings);
        // Page.RefreshDataContext goes through this row again, so the replacement view model gets
        // the same subscription and a second refresh works like the first.
        viewModel->RefreshDataContext +=
            [&page](std::shared_ptr<Model::SettingsModel> live) { page.RefreshDataContext(live); };
        return viewModel;
    } };

} // namespace

// InitializeComponent comes first because Connect sets mediaElement, which the subscriptions below
// need. Without a player element the page subscribes to nothing.
MainPage::MainPage()
{
    InitializeComponent();
    HideStatusBarForPhones();
    InitMediaPlayerSettings();
    if (mediaElement) {
        // The player may raise these after the page is gone: they hold the page only weakly.
        std::weak_ptr<MainPage*> weak = self_;
        auto player = mediaElement->MediaPlayer();
        player->VolumeChanged +=
            [weak](Platform::Media::MediaPlayer& sender) { MediaPlayer_VolumeChanged(weak, sender); };
        player->IsMutedChanged +=
            [weak](Platform::Media::MediaPlayer& sender) { MediaPlayer_IsMutedChanged(weak, sender); };
    }
}

void MainPage::InitializeComponent()
{
    if (_contentLoaded)
        return;
    _contentLoaded = true;
    Platform::UI::Application::LoadComponent(*this, "qrc:/View/MainPage.qml");
}

void MainPage::Connect(int connectionId, const Platform::UI::UIElementPtr& target)
{
    switch (connectionId) {
    case 1:
        target->PointerPressed += [this](auto&, const auto&) { HandlePressedEvent(); };
        target->PointerMoved += [this](auto&, const auto&) { HandleMovedEvent(); };
        break;
    case 2:
        mediaElement = std::dynamic_pointer_cast<Platform::Media::MediaPlayerElement>(target);
        // A target of another type leaves mediaElement null, and none of the handlers below are
        // attached.
        if (!mediaElement)
            break;
        target->Loaded += [this](Platform::UI::UIElement& sender, const auto&) { MediaLoaded(sender); };
        target->PointerMoved += [this](auto&, const auto&) {
            // The element's own pointer events count in full-screen mode only; otherwise input is
            // taken from the page's handlers under id 1.
            if (FullScreenEnabled())
                HandleMovedEvent();
        };
        target->PointerPressed += [this](auto&, const auto&) {
            if (FullScreenEnabled())
                HandlePressedEvent();
        };
        break;
    default:
        break;
    }
    _contentLoaded = true;
}

// Linux has no phone status bar.
FireAndForget MainPage::HideStatusBarForPhones()
{
    co_return;
}

// Until the load finishes mediaPlayerSettings is null, and StoreAndSave drops the changes that
// arrive meanwhile.
FireAndForget MainPage::InitMediaPlayerSettings()
{
    // Taken before the wait, because the page may be destroyed while the document is read. Locking
    // keeps the stored pointer alive and not the page itself, so no further wait may come between
    // the lock and the use.
    std::weak_ptr<MainPage*> weak = self_;
    auto loaded = co_await Common::Utils::GetMediaPlayerSettings();
    if (auto self = weak.lock())
        (*self)->mediaPlayerSettings = std::move(loaded);
}

void MainPage::MediaLoaded(Platform::UI::UIElement& sender)
{
    try {
        auto* element = dynamic_cast<Platform::Media::MediaPlayerElement*>(&sender);
        auto settings = RootSettingsModel ? RootSettingsModel->lumaloopSettingsmodel : nullptr;
        // The controls are hidden only by an explicit MediaControlEnabled of false; when any part
        // of the settings is missing they stay as the markup set them.
        if (element && settings && settings->mediaSettings && !settings->mediaSettings->MediaControlEnabled)
            element->TransportControls()->Visibility(Platform::UI::Visibility::Collapsed);
        SetVolume();
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

FireAndForget MainPage::SetVolume()
{
    // The local copy keeps the element alive across the wait, and nothing after it touches the
    // page.
    auto element = mediaElement;
    auto stored = co_await Common::Utils::GetMediaPlayerSettings();
    if (!stored || !element)
        co_return;
    element->MediaPlayer()->Volume(stored->Volume);
    element->MediaPlayer()->IsMuted(stored->IsMuted);
}

// Applies one change to the page's settings copy and saves the whole document. Both captures are
// by value, since the caller has returned by the time the queued work runs.
void MainPage::StoreAndSave(
    std::weak_ptr<MainPage*> weak, const std::function<void(Model::MediaPlayerSettings&)>& change)
{
    // Queued to the UI thread, never awaited.
    (void)Platform::CoreDispatcher::RunAsync(Platform::CoreDispatcherPriority::Normal, [weak, change] {
        auto self = weak.lock();
        // The page is gone or its document has not loaded yet: there is nothing to change, and
        // saving is skipped.
        if (!self || !(*self)->mediaPlayerSettings)
            return;
        change(*(*self)->mediaPlayerSettings);
        Common::Utils::SaveMediaPlayerSettings(
            (*self)->mediaPlayerSettings, Common::ApplicationConstants::MediaPlayerSettingsPath());
    });
}

void MainPage::MediaPlayer_VolumeChanged(std::weak_ptr<MainPage*> page, Platform::Media::MediaPlayer& sender)
{
    // Read now and not in the queued work, so each save carries the volume of its own event:
    // changes to 0.4 and then 0.7 queue 0.4 and 0.7, not 0.7 twice.
    double volume = sender.Volume();
    StoreAndSave(std::move(page), [volume](Model::MediaPlayerSettings& settings) { settings.Volume = volume; });
}

void MainPage::MediaPlayer_IsMutedChanged(std::weak_ptr<MainPage*> page, Platform::Media::MediaPlayer& sender)
{
    bool muted = sender.IsMuted();
    StoreAndSave(std::move(page), [muted](Model::MediaPlayerSettings& settings) { settings.IsMuted = muted; });
}

// Any missing part of the settings counts as not full screen.
bool MainPage::FullScreenEnabled() const
{
    return RootSettingsModel && RootSettingsModel->lumaloopSettingsmodel
        && RootSettingsModel->lumaloopSettingsmodel->mediaSettings
        && RootSettingsModel->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled;
}

// The screensaver start is required in every case; after it, either the enabled setting or a
// mobile device suffices. On a desktop started by the screensaver with EnableScreensaver false the
// result is false, so a press is handled as a tap.
bool MainPage::EndsScreensaver() const
{
    auto* app = dynamic_cast<App*>(Platform::UI::Application::Current());
    if (!app || !app->AppLaunchedFromScreensaver)
        return false;
    bool screensaverOn = RootSettingsModel && RootSettingsModel->lumaloopSettingsmodel
        && RootSettingsModel->lumaloopSettingsmodel->screensaverModel
        && RootSettingsModel->lumaloopSettingsmodel->screensaverModel->EnableScreensaver;
    return screensaverOn || GetDeviceType() == DeviceType::Mobile;
}

void MainPage::HandlePressedEvent()
{
    if (EndsScreensaver()) {
        ExitApplication();
        // ExitApplication can return before the app has ended, so without this return the same
        // press would also count as a tap.
        return;
    }
    HandleTaps();
}

// Movement can only end screensaver mode; outside it, it has no effect.
void MainPage::HandleMovedEvent()
{
    if (EndsScreensaver())
        ExitApplication();
}

void MainPage::HandleTaps()
{
    // With no view model, or one of another type, the tap is ignored.
    if (auto viewModel = std::dynamic_pointer_cast<ViewModel::MainPageViewModel>(DataContext()))
        viewModel->Page_PointerPressed();
}

// On a desktop the app exits only once the screensaver program reports that it was launched; if
// the launch gives false or throws, the app keeps running. Other devices exit directly.
FireAndForget MainPage::ExitApplication()
{
    try {
        if (GetDeviceType() == DeviceType::Desktop) {
            bool launched = co_await Common::Utils::StartLumaloopScreensaver();
            // Current is asked again after the wait, since the application object may have gone in
            // the meantime.
            if (launched && Platform::UI::Application::Current())
                Platform::UI::Application::Current()->Exit();
        } else if (Platform::UI::Application::Current()) {
            Platform::UI::Application::Current()->Exit();
        }
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

} // namespace Lumaloop::View
