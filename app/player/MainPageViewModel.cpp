/*
 * Drives the player page: turns the playlist of the settings into a playback list, fills the disk
 * cache, imports new settings and opens the password prompt. Create builds the object and then
 * starts the playlist build and the timers, none of which it waits for. Coroutines that use
 * members hold a strong reference to the view model while suspended, whereas timer and event
 * handlers hold weak ones, so they do not keep it alive. Work begun on pool threads goes through
 * CoreDispatcher before it touches bound properties or list items. A successful import ends by
 * passing the settings to the handlers of RefreshDataContext.
 */
#include "app/player/MainPageViewModel.h"

#include "app/cache/VideoCache.h"
#include "app/dialogs/PasswordDialogViewModel.h"
#include "app/dialogs/ToastDialog.h"
#include "app/model/BlankText.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/Import.h"
#include "app/persistence/SettingsStore.h"
#include "app/player/CacheFiles.h"
#include "app/player/CompanionProgram.h"
#include "app/player/DeviceType.h"
#include "app/player/YouTubeLinks.h"
#include "logging/Logger.h"
#include "platform/CoreDispatcher.h"
#include "platform/Exception.h"
#include "platform/Runtime.h"
#include "platform/network/BackgroundDownloader.h"
#include "platform/network/YouTube.h"
#include "platform/system/ApplicationDataContainer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace Lumaloop::ViewModel {

using Platform::FireAndForget;
using Platform::Media::MediaPlaybackItem;
using Platform::Media::MediaSource;
using Platform::Media::MediaSourcePtr;
using Platform::Storage::StorageFile;
using Platform::UI::Visibility;
using Utility::Logger::Logger;
using namespace std::chrono_literals;

namespace {

// Absent parts of the settings (nil elements of a document) fail the step that needs them, as a
// caught and logged failure, never a crash.
template <typename T> T& Require(const std::shared_ptr<T>& part, const char* what)
{
    if (!part)
        throw Platform::InvalidOperationException(std::string("The settings have no ") + what);
    return *part;
}

// The lenient counterpart of LivePlaylist: an absent part at any level gives null instead of an
// exception, which suits property getters. The pointer is borrowed from the settings.
const Model::PlaylistCollection* PlaylistOf(const std::shared_ptr<Model::SettingsModel>& settings)
{
    if (!settings || !settings->lumaloopSettingsmodel || !settings->lumaloopSettingsmodel->playlists)
        return nullptr;
    return settings->lumaloopSettingsmodel->playlists->Playlist.get();
}

} // namespace

std::shared_ptr<MainPageViewModel> MainPageViewModel::Create(std::shared_ptr<Model::SettingsModel> settings)
{
    // InitViewModel runs here rather than in the constructor because it calls shared_from_this and
    // weak_from_this, which need a shared_ptr that already owns the object.
    auto viewModel = std::make_shared<MainPageViewModel>(Token {}, std::move(settings));
    viewModel->InitViewModel();
    return viewModel;
}

MainPageViewModel::MainPageViewModel(Token, std::shared_ptr<Model::SettingsModel> settings)
    : playbackList(std::make_shared<Platform::Media::MediaPlaybackList>())
    , lastPressTime(Platform::Runtime::Clock().WallNow())
{
    baseModel = std::move(settings);
    // Reads baseModel, since the settings parameter is empty after the move. The settings are thus
    // written to the settings file each time a view model is created, before the playlist is
    // built.
    Common::Utils::Save(baseModel, Common::Utils::GetSettingsFile());
}

MainPageViewModel::~MainPageViewModel() = default;

const Platform::UI::CustomPropertyTable& MainPageViewModel::GetCustomProperties() const
{
    using P = Platform::UI::Properties<MainPageViewModel>;
    // Built once, at the first call. The setters raise OnPropertyChanged with the same strings, so
    // a renamed entry must be changed in both places.
    static const Platform::UI::CustomPropertyTable table {
        P::ReadWrite<Platform::Media::MediaPlaybackListPtr>(
            "MediaPlayerSource", &MainPageViewModel::MediaPlayerSource, &MainPageViewModel::MediaPlayerSource),
        P::ReadWrite<bool>("IsFullWindow", &MainPageViewModel::IsFullWindow, &MainPageViewModel::IsFullWindow),
        P::ReadOnly<Platform::Media::MediaTransportControlsPtr>(
            "MediaControlSettings", &MainPageViewModel::MediaControlSettings),
        P::ReadOnly<bool>("MainScreenVisible", &MainPageViewModel::MainScreenVisible),
        P::ReadOnly<bool>("InstructionsScreenVisibile", &MainPageViewModel::InstructionsScreenVisibile),
        P::ReadWrite<Visibility>("AutoImportDialogVisibility", &MainPageViewModel::AutoImportDialogVisibility,
            &MainPageViewModel::AutoImportDialogVisibility),
    };
    return table;
}

void MainPageViewModel::MediaPlayerSource(Platform::Media::MediaPlaybackListPtr source)
{
    mediaPlayerSource = std::move(source);
    OnPropertyChanged("MediaPlayerSource");
}

void MainPageViewModel::IsFullWindow(bool fullWindow)
{
    isFullWindow = fullWindow;
    OnPropertyChanged("IsFullWindow");
}

Platform::Media::MediaTransportControlsPtr MainPageViewModel::MediaControlSettings() const
{
    auto controls = std::make_shared<Platform::Media::MediaTransportControls>();
    controls->IsFullWindowButtonVisible(false);
    controls->IsZoomButtonVisible(false);
    controls->IsCompact(true);
    return controls;
}

bool MainPageViewModel::MainScreenVisible() const
{
    const auto* playlist = PlaylistOf(baseModel);
    return playlist && !playlist->empty();
}

bool MainPageViewModel::InstructionsScreenVisibile() const
{
    return !MainScreenVisible();
}

void MainPageViewModel::AutoImportDialogVisibility(Visibility visibility)
{
    _autoImportDialogVisibility = visibility;
    OnPropertyChanged("AutoImportDialogVisibility");
}

void MainPageViewModel::InitViewModel()
{
    // None of these calls waits for its coroutine to finish: the timers are set up while playlist
    // entries may still be loading. Tablets take the Desktop branch too, because GetDeviceType
    // reports "Windows.Tablet" as Desktop.
    InitPlaylist();
    InitAutoImportTimer();
    InitPasswordDialogDismissTimer();
    if (Common::Utils::GetDeviceType() == Common::Utils::DeviceType::Desktop)
        InitLumaloopBackgroundTask();
    Common::Utils::StartPeriodicCacheDeleteTimeTrigger();
}

FireAndForget MainPageViewModel::InitPlaylist()
{
    auto self = shared_from_this();
    Logger::LogMessage("++InitPlaylist()");
    // The try encloses the loop, so the first entry that fails ends the build; entries appended
    // before it stay in the list, and SetWindowSize still runs.
    try {
        if (baseModel) {
            // The playlist and its count are read anew before every entry: entries appended meanwhile are
            // built too, and an import during the build is followed.
            for (std::size_t i = 0; i < LivePlaylist().size(); ++i) {
                // Copies the element instead of referring into the playlist, which can change or
                // be replaced while this coroutine waits below.
                auto entry = LivePlaylist()[i];
                if (!entry)
                    throw Platform::InvalidOperationException("The playlist has an absent entry");
                const std::string path = entry->Path.value_or("");
                MediaSourcePtr source;
                // A source is chosen in this order: local file, YouTube stream, cached file,
                // network stream. A URL whose path ends in "/v/clip.mp4" is looked up as
                // "clip.mp4" in the cache folder and streamed when that file is missing or empty.
                if (entry->IsFile) {
                    auto file = co_await StorageFile::GetFileFromPathAsync(path);
                    source = MediaSource::CreateFromStorageFile(file);
                } else if (auto id = Common::Utils::GetYouTubeIdFromPath(path); !id.empty()) {
                    auto stream = co_await Platform::Network::YouTube::GetVideoUriAsync(
                        id, Platform::Network::YouTubeQuality::Quality1080P);
                    source = MediaSource::CreateFromUri(stream.Uri.AbsoluteUri());
                } else {
                    Platform::Uri url(path);
                    std::string name = Common::Utils::GetCacheName(url);
                    // Plain concatenation, so cacheFolder() must end in a separator. DownloadVideo
                    // builds its path the same way; were the two to differ, finished downloads
                    // would not be found here.
                    std::string cacheFile = Common::ApplicationConstants::cacheFolder() + name;
                    if (Common::Utils::IsUsableCacheFile(cacheFile)) {
                        auto file = co_await StorageFile::GetFileFromPathAsync(cacheFile);
                        source = MediaSource::CreateFromStorageFile(file);
                    } else {
                        source = MediaSource::CreateFromUri(url.AbsoluteUri());
                        // Waits only until the download has reached its first wait on the pool.
                        Platform::TaskCompletionSource<void> started;
                        // The posted lambda owns copies of what DownloadVideo needs, and
                        // DownloadVideo takes its arguments by value, because both can outlive
                        // this loop pass. It gets the same source object that is appended below,
                        // which later identifies the item to swap.
                        Platform::Runtime::Pool().Post([self, url, name, source, started]() mutable {
                            self->DownloadVideo(url, name, source);
                            started.SetResult();
                        });
                        co_await started.GetTask();
                    }
                }
                AddPlayBackList(source);
                playbackList->AutoRepeatEnabled(true);
                // Published after each entry, not after the loop, so the player has the list while
                // later entries are still being resolved. It is the same list object each time.
                MediaPlayerSource(playbackList);
            }
        }
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
    SetWindowSize();
    Logger::LogMessage("--InitPlaylist()");
}

Model::PlaylistCollection& MainPageViewModel::LivePlaylist() const
{
    auto& settings = Require(Require(baseModel, "root").lumaloopSettingsmodel, "app settings");
    return Require(Require(settings.playlists, "playlist settings").Playlist, "playlist");
}

void MainPageViewModel::AddPlayBackList(const MediaSourcePtr& source)
{
    // Once NavigatingToSettings has set this flag, a build still under way goes on resolving
    // entries but adds none of them to the list.
    if (MainSettingsVisible)
        return;
    playbackList->Items().Append(std::make_shared<MediaPlaybackItem>(source));
}

void MainPageViewModel::SetWindowSize()
{
    try {
        auto self = shared_from_this();
        Platform::Runtime::Pool().Post([self] { self->FullWindowStep(); });
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

FireAndForget MainPageViewModel::FullWindowStep()
{
    auto self = shared_from_this();
    co_await Platform::Delay(100ms);
    // A failure here (settings without media settings) goes to the unhandled-exception sink, the log.
    // Bound to a local: g++ 12 destroys a converted temporary in a co_await operand twice.
    auto applied = Platform::CoreDispatcher::RunAsync(Platform::CoreDispatcherPriority::Normal, [self] {
        auto& settings = Require(Require(self->baseModel, "root").lumaloopSettingsmodel, "app settings");
        self->IsFullWindow(Require(settings.mediaSettings, "media settings").FullScreenEnabled);
    });
    co_await applied;
}

FireAndForget MainPageViewModel::DownloadVideo(Platform::Uri url, std::string name, MediaSourcePtr networkSource)
{
    auto self = shared_from_this();
    try {
        const std::string& cacheFolder = Common::ApplicationConstants::cacheFolder();
        const std::string cacheFile = cacheFolder + name;
        // Checked again because another download may have filled the file since InitPlaylist
        // looked, as when two entries share a cache name. Returning here means no swap, so this
        // entry keeps streaming.
        if (Common::Utils::IsUsableCacheFile(cacheFile))
            co_return;
        std::filesystem::create_directories(cacheFolder);
        auto folder = co_await Platform::Storage::StorageFolder::GetFolderFromPathAsync(cacheFolder);
        auto file = co_await folder->CreateFileAsync(name, Platform::Storage::CreationCollisionOption::OpenIfExists);
        auto download = Platform::Network::BackgroundDownloader().CreateDownload(url, file);
        co_await download->StartAsync();
        if (download->Progress().Status == Platform::Network::BackgroundTransferStatus::Completed) {
            Logger::LogMessage("Download Complete");
            auto localCopy = co_await StorageFile::GetFileFromPathAsync(cacheFile);
            // The list belongs to the UI thread; the swap goes there.
            auto swapped = Platform::CoreDispatcher::RunAsync(Platform::CoreDispatcherPriority::Normal,
                [self, networkSource, localCopy] { self->ReplaceNetworkItem(networkSource, localCopy); });
            co_await swapped;
        }
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

void MainPageViewModel::ReplaceNetworkItem(
    const MediaSourcePtr& networkSource, const Platform::Storage::StorageFilePtr& localCopy)
{
    // The entry's own item, found by its source; gone (the list was emptied, or it left this view model's
    // list) means nothing to swap. No current item means the player has not started or was stopped.
    if (playbackList->CurrentItemIndex() < 0)
        return;
    auto& items = playbackList->Items();
    // Compares source objects, not URLs or positions, so the item is found through the object that
    // InitPlaylist passed to the download, wherever it now stands in the list.
    auto found
        = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item->Source() == networkSource; });
    if (found == items.end())
        return;
    // Replaced in place rather than removed and inserted: one item per entry all along, and the streamed
    // copy, if it is playing, plays to its end; the cached one plays from the next pass on.
    items.SetAt(static_cast<std::size_t>(found - items.begin()),
        std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromStorageFile(localCopy)));
}

void MainPageViewModel::InitDesktopSettings()
{
    InitLumaloopBackgroundTask();
}

FireAndForget MainPageViewModel::InitLumaloopBackgroundTask()
{
    auto self = shared_from_this();
    try {
        Logger::LogMessage("++InitLumaloopBackgroundTask()");
        if (baseModel)
            co_await Common::Utils::StartLumaloopScreensaver();
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
    Logger::LogMessage("--InitLumaloopBackgroundTask()");
}

void MainPageViewModel::InitTimers()
{
    InitAutoImportTimer();
    InitPasswordDialogDismissTimer();
}

void MainPageViewModel::InitAutoImportTimer()
{
    // Guards against a second Tick handler when this is called again. After DisposeTimers the
    // timer is null, so a new one is made. The handler is weak because the timer belongs to the
    // view model: a strong reference would keep both alive.
    if (!AutoImportTimer) {
        AutoImportTimer = std::make_unique<Platform::DispatcherTimer>();
        std::weak_ptr<MainPageViewModel> weak = weak_from_this();
        autoImportTick = AutoImportTimer->Tick += [weak] {
            if (auto self = weak.lock())
                self->AutoImportTimerElapsed();
        };
    }
    AutoImportTimer->Interval(std::chrono::seconds(Common::ApplicationConstants::AutoImportTimeSpan));
    AutoImportTimer->Start();
}

FireAndForget MainPageViewModel::AutoImportTimerElapsed()
{
    auto self = shared_from_this();
    // Stopped until the end of this method, so a further tick cannot begin a second import while
    // this one waits.
    if (AutoImportTimer)
        AutoImportTimer->Stop();
    std::optional<std::string> text;
    try {
        auto localSettings = Platform::Storage::ApplicationData::LocalSettings();
        auto containers = localSettings->Containers();
        auto managed = containers.find(Common::ApplicationConstants::MANAGED_SETTINGS_KEY);
        const std::string dropFile = Platform::Storage::ApplicationData::LocalFolder()->Path() + "/"
            + Common::ApplicationConstants::ImportSettingsFileName;
        if (managed != containers.end()) {
            auto value = managed->second->Values()["Server"];
            if (!value)
                throw Platform::InvalidOperationException("The managed settings container has no value \"Server\"");
            text = std::move(value);
            // Deleted before the import, so the same managed settings are not picked up at the
            // next tick, whether the import succeeds or not. A missing "Server" value throws
            // before this and leaves the container in place.
            localSettings->DeleteContainer(Common::ApplicationConstants::MANAGED_SETTINGS_KEY);
        } else if (Platform::Storage::FileExists(dropFile)) {
            auto file = co_await StorageFile::GetFileFromPathAsync(dropFile);
            text = co_await Platform::Storage::FileIO::ReadTextAsync(file);
        }
        if (!Common::IsBlank(text)) {
            ShowAutoImportDialog(Visibility::Visible);
            // ShowAutoImportDialog only queues the change on the dispatcher; the pause gives the
            // dialog time to appear before the import begins.
            co_await Platform::Delay(1s);
            auto importer = std::make_shared<Common::Settings::Import>(baseModel);
            std::weak_ptr<MainPageViewModel> weak = weak_from_this();
            // Subscribed before ImportFromXml, so a completion raised during that call is not
            // missed.
            importer->ImportCompleted += [weak](bool success) {
                if (auto viewModel = weak.lock())
                    viewModel->Import_ImportCompleted(success);
            };
            importer->ImportFromXml(*text);
        }
    } catch (...) {
        ShowAutoImportDialog(Visibility::Collapsed);
        Logger::LogException(std::current_exception());
    }
    // Tested again because a successful import resets the timer in DisposeTimers; polling then
    // does not resume.
    if (AutoImportTimer)
        AutoImportTimer->Start();
}

void MainPageViewModel::Import_ImportCompleted(bool success)
{
    // Success clears the cache and drops the polling timer before the handlers get baseModel;
    // failure leaves the timer in place. Both paths delete the drop file, or a later tick would
    // import it again.
    if (success) {
        Common::Utils::DeleteCache();
        DisposeTimers();
        RefreshLumaloop();
    } else {
        AutoImportDialogVisibility(Visibility::Collapsed);
        // Shown without waiting; the dialog host keeps it until it has closed.
        auto notice = std::make_shared<View::ToastDialog>();
        (void)notice->ShowAsync();
    }
    DeleteImportFile();
}

void MainPageViewModel::DisposeTimers()
{
    if (!AutoImportTimer)
        return;
    AutoImportTimer->Tick -= autoImportTick;
    AutoImportTimer.reset();
}

void MainPageViewModel::RefreshLumaloop()
{
    if (RefreshDataContext.HasHandlers()) {
        IsFullWindow(false);
        RefreshDataContext(baseModel);
    }
    ShowAutoImportDialog(Visibility::Collapsed);
}

FireAndForget MainPageViewModel::DeleteImportFile()
{
    try {
        // No existence test: a missing file is a logged failure, as after a container import.
        auto folder = Platform::Storage::ApplicationData::LocalFolder();
        auto file = co_await StorageFile::GetFileFromPathAsync(
            folder->Path() + "/" + Common::ApplicationConstants::ImportSettingsFileName);
        co_await file->DeleteAsync();
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
}

FireAndForget MainPageViewModel::ShowAutoImportDialog(Visibility visible)
{
    auto self = shared_from_this();
    auto shown = Platform::CoreDispatcher::RunAsync(
        Platform::CoreDispatcherPriority::Normal, [self, visible] { self->AutoImportDialogVisibility(visible); });
    co_await shown;
}

FireAndForget MainPageViewModel::Page_PointerPressed()
{
    auto self = shared_from_this();
    auto now = Platform::Runtime::Clock().WallNow();
    // A clock set back gives a negative interval, which counts as quick.
    double interval = std::chrono::duration<double, std::milli>(now - lastPressTime).count();
    // Presses count when each follows the one before within 666 ms. After a pause, presses at 0,
    // 300, 600, 900 and 1200 ms count 1 to 5 and open the prompt; a gap of exactly 666 ms starts
    // again at 1.
    pagePresscount = interval < 666.0 ? pagePresscount + 1 : 1;
    lastPressTime = now;
    if (pagePresscount != 5)
        co_return;
    Logger::LogMessage("Five taps detected");
    pagePresscount = 0;
    pwdDialog = std::make_shared<View::PasswordDialog>();
    auto prompt = std::make_shared<PasswordDialogViewModel>(baseModel);
    // pwdDialog is a member and is given the prompt, so strong handlers could form a cycle that
    // keeps the view model alive.
    std::weak_ptr<MainPageViewModel> weak = weak_from_this();
    prompt->ClearPlaylist += [weak](PasswordDialogViewModel&) {
        if (auto viewModel = weak.lock())
            viewModel->ClearPlayBackList();
    };
    prompt->NavigatingToSettings += [weak](PasswordDialogViewModel&) {
        if (auto viewModel = weak.lock())
            viewModel->NavigatingToSettings();
    };
    prompt->PasswordChangedEvent += [weak](PasswordDialogViewModel&) {
        if (auto viewModel = weak.lock())
            viewModel->PasswordDialog_PasswordChangedEvent();
    };
    pwdDialog->DataContext(prompt);
    // Started before the await, which lasts until the dialog has closed; a start after it would
    // come too late to hide it.
    if (PasswordDialogDismissTimer)
        PasswordDialogDismissTimer->Start();
    auto closed = pwdDialog->ShowAsync();
    co_await closed;
    Logger::LogMessage("Show Password prompt");
}

void MainPageViewModel::InitPasswordDialogDismissTimer()
{
    if (PasswordDialogDismissTimer)
        return;
    // Set up but not started: Page_PointerPressed starts it when the prompt opens.
    PasswordDialogDismissTimer = std::make_unique<Platform::DispatcherTimer>();
    PasswordDialogDismissTimer->Interval(
        std::chrono::seconds(Common::ApplicationConstants::PasswordDialogDismissTimeSpan));
    std::weak_ptr<MainPageViewModel> weak = weak_from_this();
    PasswordDialogDismissTimer->Tick += [weak] {
        if (auto self = weak.lock())
            self->PasswordDialogDismissTimer_Elapsed();
    };
}

void MainPageViewModel::PasswordDialogDismissTimer_Elapsed()
{
    if (pwdDialog)
        pwdDialog->Hide();
}

void MainPageViewModel::PasswordDialog_PasswordChangedEvent()
{
    if (!PasswordDialogDismissTimer)
        return;
    // Stop and Start begin the interval anew, so the time runs from the last change, not from the
    // opening of the dialog.
    PasswordDialogDismissTimer->Stop();
    PasswordDialogDismissTimer->Start();
}

void MainPageViewModel::ClearPlayBackList()
{
    // Empties the list but keeps the object, so MediaPlayerSource stays valid. A download that
    // finishes later finds no item to swap.
    playbackList->Items().Clear();
}

void MainPageViewModel::NavigatingToSettings()
{
    IsFullWindow(false);
    // From here on AddPlayBackList adds nothing, which keeps an unfinished InitPlaylist from
    // refilling the list.
    MainSettingsVisible = true;
    StopTimers();
}

void MainPageViewModel::StopTimers()
{
    // Stops the timers without destroying them or detaching handlers, so a later Start resumes
    // them. Either may be null, the auto-import timer after DisposeTimers.
    if (AutoImportTimer)
        AutoImportTimer->Stop();
    if (PasswordDialogDismissTimer)
        PasswordDialogDismissTimer->Stop();
}

} // namespace Lumaloop::ViewModel
