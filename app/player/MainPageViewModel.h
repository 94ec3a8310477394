#pragma once

#include "app/dialogs/PasswordDialog.h"
#include "app/model/SettingsModel.h"
#include "app/shell/ViewModelBase.h"
#include "platform/DispatcherTimer.h"
#include "platform/Task.h"
#include "platform/media/MediaPlaybackList.h"
#include "platform/media/MediaTransportControls.h"
#include "platform/network/Uri.h"
#include "platform/ui/Visibility.h"

#include <chrono>
#include <memory>
#include <string>

namespace Lumaloop::ViewModel {

// The player page's view model: turns the live playlist into the repeating playback list, streams web
// videos while caching them, resolves YouTube links, and runs the player's background duties (the
// device-management poll, the companion program, the daily cache clean-up).
//
// UI thread, except where a member says otherwise. Operations it starts and nobody awaits (the playlist
// build, downloads, the full-window step) hold a strong reference to it, so a replaced view model's work
// runs to its end on its own list and properties.
class MainPageViewModel : public ViewModelBase, public std::enable_shared_from_this<MainPageViewModel> {
    struct Token { };

public:
    // Constructs and sets up: rewrites the settings document, then the set-up steps in order.
    static std::shared_ptr<MainPageViewModel> Create(std::shared_ptr<Model::SettingsModel> settings);
    MainPageViewModel(Token, std::shared_ptr<Model::SettingsModel> settings);
    ~MainPageViewModel() override;

    const Platform::UI::CustomPropertyTable& GetCustomProperties() const override;

    // Asks the page for a new view model over the live settings (after a successful automatic import).
    MyEventHandler RefreshDataContext;

    // Null until the first playlist entry was processed, then the playback list.
    Platform::Media::MediaPlaybackListPtr MediaPlayerSource() const { return mediaPlayerSource; }
    void MediaPlayerSource(Platform::Media::MediaPlaybackListPtr source);
    bool IsFullWindow() const noexcept { return isFullWindow; }
    void IsFullWindow(bool fullWindow);
    // A new object at every read: no full-window or zoom button, compact.
    Platform::Media::MediaTransportControlsPtr MediaControlSettings() const;
    // Read when the page binds: a new view model is made for every visit of the page.
    bool MainScreenVisible() const;
    bool InstructionsScreenVisibile() const;
    Platform::UI::Visibility AutoImportDialogVisibility() const noexcept { return _autoImportDialogVisibility; }
    void AutoImportDialogVisibility(Platform::UI::Visibility visibility);

    void InitViewModel();
    // Builds the playback list, entry by entry; started and never awaited.
    Platform::FireAndForget InitPlaylist();
    // Appends an item for the source unless the operator has entered the settings.
    void AddPlayBackList(const Platform::Media::MediaSourcePtr& source);
    // Starts the full-window step on the pool: 100 ms later the full-screen setting becomes IsFullWindow.
    void SetWindowSize();
    // Pool thread: caches the web video and then puts the local copy in place of the entry's network item.
    Platform::FireAndForget DownloadVideo(
        Platform::Uri url, std::string name, Platform::Media::MediaSourcePtr networkSource);
    void InitDesktopSettings();
    // Logs and launches the companion program.
    Platform::FireAndForget InitLumaloopBackgroundTask();

    // The device-management poll.
    void InitTimers();
    void InitAutoImportTimer();
    Platform::FireAndForget AutoImportTimerElapsed();
    void Import_ImportCompleted(bool success);
    void DisposeTimers();
    void RefreshLumaloop();
    static Platform::FireAndForget DeleteImportFile();
    Platform::FireAndForget ShowAutoImportDialog(Platform::UI::Visibility visible);

    // The password gate: one press of the five-tap gesture; the fifth quick one opens the prompt.
    Platform::FireAndForget Page_PointerPressed();
    // The prompt's dismiss timer; created stopped.
    void InitPasswordDialogDismissTimer();
    void PasswordDialogDismissTimer_Elapsed();
    void PasswordDialog_PasswordChangedEvent();
    void ClearPlayBackList();
    void NavigatingToSettings();
    void StopTimers();

    std::unique_ptr<Platform::DispatcherTimer> AutoImportTimer;
    std::unique_ptr<Platform::DispatcherTimer> PasswordDialogDismissTimer;
    // Once set, the playlist build adds nothing more.
    bool MainSettingsVisible = false;
    // The prompt last opened; null until the first.
    std::shared_ptr<View::PasswordDialog> pwdDialog;

private:
    Platform::FireAndForget FullWindowStep();
    Model::PlaylistCollection& LivePlaylist() const;
    void ReplaceNetworkItem(
        const Platform::Media::MediaSourcePtr& networkSource, const Platform::Storage::StorageFilePtr& localCopy);

    const Platform::Media::MediaPlaybackListPtr playbackList;
    std::chrono::system_clock::time_point lastPressTime;
    int pagePresscount = 0;
    Platform::UI::Visibility _autoImportDialogVisibility = Platform::UI::Visibility::Collapsed;
    bool isFullWindow = false;
    Platform::Media::MediaPlaybackListPtr mediaPlayerSource;
    Platform::EventToken autoImportTick;
};

} // namespace Lumaloop::ViewModel
