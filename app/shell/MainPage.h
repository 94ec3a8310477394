#pragma once

#include "app/model/MediaPlayerSettings.h"
#include "app/shell/BasePage.h"
#include "platform/Task.h"
#include "platform/media/MediaPlayerElement.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Lumaloop::View {

// The player page, the app's start page: plays its view model's repeating playback list, keeps the
// player's volume and mute state in the media-player document, and turns pointer input into the five-tap
// gesture or, in screensaver mode, the end of the app. With an empty playlist it shows how to reach the
// settings. UI thread, except the player's volume and mute events (see the handlers).
class MainPage final : public BasePage {
public:
    static constexpr std::string_view FullTypeName = "Lumaloop.View.MainPage";

    MainPage();

    // Loads "qrc:/View/MainPage.qml" the first time it is called.
    void InitializeComponent();
    // 1: the page itself; 2: the media player element.
    void Connect(int connectionId, const Platform::UI::UIElementPtr& target) override;

    static Platform::FireAndForget HideStatusBarForPhones();
    Platform::FireAndForget InitMediaPlayerSettings();
    void MediaLoaded(Platform::UI::UIElement& sender);
    Platform::FireAndForget SetVolume();
    // Raised on the player's event thread: the new state is taken there and stored and saved on the UI
    // thread, so the page's document copy is only ever touched by one thread, and saves start in the order
    // of the changes (the last change is what the document ends holding). The page is held weakly: it may
    // be gone by then.
    static void MediaPlayer_VolumeChanged(std::weak_ptr<MainPage*> page, Platform::Media::MediaPlayer& sender);
    static void MediaPlayer_IsMutedChanged(std::weak_ptr<MainPage*> page, Platform::Media::MediaPlayer& sender);

    void HandlePressedEvent();
    void HandleMovedEvent();
    void HandleTaps();
    Platform::FireAndForget ExitApplication();

    Platform::Media::MediaPlayerElementPtr mediaElement;

private:
    // Whether a pointer event ends screensaver mode.
    bool EndsScreensaver() const;
    bool FullScreenEnabled() const;
    static void StoreAndSave(
        std::weak_ptr<MainPage*> page, const std::function<void(Model::MediaPlayerSettings&)>& change);

    std::shared_ptr<Model::MediaPlayerSettings> mediaPlayerSettings;
    bool _contentLoaded = false;
    // Work queued from the player's thread holds this weakly: the page may be gone when it runs.
    std::shared_ptr<MainPage*> self_ = std::make_shared<MainPage*>(this);
};

} // namespace Lumaloop::View
