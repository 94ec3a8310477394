#pragma once

#include "platform/Executor.h"
#include "platform/linux/mpv/MpvCore.h"
#include "platform/media/MediaPlaybackList.h"
#include "platform/media/MediaPlayer.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace Platform::Linux::Mpv {

// The media player over two mpv cores that take turns: one plays the current item while the other holds
// the next item opened, decoded and paused on its first frame, and takes over the moment the current one
// has shown its last frame; the first then opens the item after that. So no black frame and no opening
// delay shows between items, also where the list wraps around, and a removed current item gives way to
// the preloaded next one at once.
//
// Threads:
// - UI thread: Source, Play, Pause, Zoom, Shutdown, and every handler of the source list (the list itself
//   is UI-thread only). Whatever moves the list's current item is posted to the UI executor.
// - Core event threads: the end of an item decides the switch to the preloaded core right there, without
//   waiting for the UI thread; VolumeChanged and IsMutedChanged are raised on the first core's event thread.
// - Render thread: ActiveCore and Cores, to draw the playing core; CommitSwitch when the last frame has
//   had its time; RendererReady once render contexts exist (nothing loads before: mpv's video output
//   needs them).
// The state the event threads and the UI thread share (the two slots, the active core, the plan of what
// is current and next) is guarded by one mutex, never held while raising events or calling handlers.
class MpvMediaPlayer final : public Platform::Media::MediaPlayer, public std::enable_shared_from_this<MpvMediaPlayer> {
public:
    // Throws Platform::Exception when mpv cannot be created.
    static std::shared_ptr<MpvMediaPlayer> Create(const MpvOptions& options, Executor& ui);
    ~MpvMediaPlayer() override;

    double Volume() const override { return volume_.load(); }
    void Volume(double value) override;
    bool IsMuted() const override { return muted_.load(); }
    void IsMuted(bool muted) override;

    Platform::Media::MediaPlaybackListPtr Source() const { return list_; }
    void Source(Platform::Media::MediaPlaybackListPtr list);
    void Play();
    void Pause();
    bool IsPaused() const;
    void Zoom(bool fill);
    // Stops playing and lets go of the list; afterwards the player does nothing. Called before the
    // renderer frees its contexts.
    void Shutdown();

    const std::array<std::shared_ptr<MpvCore>, 2>& Cores() const noexcept { return cores_; }
    // The core whose picture shows, -1 for none.
    int ActiveCore() const noexcept { return active_.load(std::memory_order_acquire); }
    // The core that is to take over, -1 for none. The renderer keeps showing the active core until its
    // current frame has had its time (so the last frame of an item shows as long as any other), then
    // commits the switch; without a renderer the switch is made at once.
    int PendingSwitch() const noexcept { return pending_.load(std::memory_order_acquire); }
    void CommitSwitch(int core);
    void RendererReady();
    // Called from any thread when the picture to show changed; set before Source.
    void SetRepaintRequest(std::function<void()> request);

private:
    enum class SlotState { Empty, Loading, Ready, Playing, Ended, Failed, Spent };
    struct Slot {
        Platform::Media::MediaPlaybackItemPtr item;
        std::uint64_t loadId = 0;
        SlotState state = SlotState::Empty;
        // Loaded as the current item: takes over as soon as it is ready.
        bool takeOver = false;
    };
    struct Plan {
        Platform::Media::MediaPlaybackItemPtr current;
        std::int32_t currentIndex = -1;
        Platform::Media::MediaPlaybackItemPtr next;
        std::int32_t nextIndex = -1;
    };

    MpvMediaPlayer(const MpvOptions& options, Executor& ui);
    void OnCoreEvent(int slot, const MpvCore::Event& event);
    void Detach();
    void StartIfIdle();
    void KeepPlayingReplaced(std::int32_t index);
    void Reconcile();
    void OnAdvanced(const Platform::Media::MediaPlaybackItemPtr& item, std::int32_t index, std::uint64_t generation);
    void OnFailed(const Platform::Media::MediaPlaybackItemPtr& item, std::int32_t index);
    // The rest run with mutex_ held.
    void ApplyLocked();
    void PrepareNextLocked(int slot);
    void LoadLocked(int slot, const Platform::Media::MediaPlaybackItemPtr& item, bool takeOver);
    enum class SwitchKind { AtEnd, TakeOver };
    void SwitchLocked(int slot, SwitchKind kind);
    void CommitLocked();
    void AdvanceAtEndLocked();
    void PostFailedLocked(int slot);
    void RepaintLocked();

    Executor& ui_;
    const bool needsRenderer_;
    std::array<std::shared_ptr<MpvCore>, 2> cores_;
    std::atomic<double> volume_ { 1.0 };
    std::atomic<bool> muted_ { false };
    std::atomic<int> active_ { -1 };
    std::atomic<int> pending_ { -1 };

    // UI thread only.
    Platform::Media::MediaPlaybackListPtr list_;
    EventToken itemsToken_, currentToken_, repeatToken_;

    mutable std::mutex mutex_;
    std::array<Slot, 2> slots_;
    Plan plan_;
    bool rendererReady_ = false;
    bool shutDown_ = false;
    bool paused_ = false;
    // Switches made at the end of an item that the UI thread has not yet seen: until it has, its view
    // of the current item is older than the cores'.
    int unseenAdvances_ = 0;
    int failuresInRow_ = 0;
    SwitchKind pendingKind_ = SwitchKind::TakeOver;
    std::uint64_t nextLoadId_ = 0;
    // Counts the sources set, so notices about an earlier list are dropped.
    std::uint64_t generation_ = 0;
    std::function<void()> repaint_;
};

} // namespace Platform::Linux::Mpv
