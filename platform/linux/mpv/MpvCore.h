#pragma once

#include "platform/linux/mpv/MpvOptions.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct mpv_handle;
struct mpv_event;

namespace Platform::Linux::Mpv {

// One mpv player instance that plays one file at a time, paused at its first frame until Play, and
// paused on its last frame at the end (keep-open), so the picture never goes black between files.
//
// Threads: commands are safe from any thread (mpv's client API is thread-safe; the load bookkeeping has
// its own mutex). The core's event thread waits on mpv's events and reports them through the handler, one
// at a time, holding a strong reference to the core meanwhile; so the core may be released from anywhere,
// its own handler included (its event thread then ends by itself). The render context over Handle() must
// be freed before the core is destroyed.
class MpvCore : public std::enable_shared_from_this<MpvCore> {
public:
    enum class EventKind {
        // The loaded file's first frame is decoded and shown (paused until Play).
        Ready,
        // The file has played to its end (picture and sound).
        Ended,
        // The file could not be opened or played.
        Failed,
        VolumeChanged,
        MuteChanged,
    };
    struct Event {
        EventKind kind;
        // The id given to Load for Ready, Ended and Failed; 0 otherwise.
        std::uint64_t loadId = 0;
        // mpv's volume, 0..100 (VolumeChanged), or the mute flag (MuteChanged).
        double volume = 0;
        bool muted = false;
    };
    using EventHandler = std::function<void(MpvCore&, const Event&)>;

    // Throws Platform::Exception when mpv cannot be created (for example under a non-C numeric locale).
    static std::shared_ptr<MpvCore> Create(const MpvOptions& options, std::string name);
    ~MpvCore();
    MpvCore(const MpvCore&) = delete;
    MpvCore& operator=(const MpvCore&) = delete;

    // Set before the first Load. Replacing it waits until a call on another thread has returned, so
    // afterwards the old handler is never called again.
    void SetEventHandler(EventHandler handler);

    // Replaces what the core plays with the file or URL, paused; its events carry loadId. False when mpv
    // refused the command (no event follows then).
    bool Load(const std::string& location, std::uint64_t loadId);
    void Stop();
    void SetPaused(bool paused);
    void SetVolume(double percent);
    void SetMuted(bool muted);
    // Crops the picture to fill the target (1) or fits it whole (0).
    void SetPanscan(double amount);
    // Where the picture goes inside the render target, as fractions of its width and height.
    void SetMargins(double left, double top, double right, double bottom);

    // How long one frame of the playing file shows; zero while unknown.
    std::chrono::microseconds FrameInterval() const noexcept { return frameInterval_.load(); }

    mpv_handle* Handle() const noexcept { return handle_; }
    const std::string& Name() const noexcept { return name_; }

private:
    MpvCore(const MpvOptions& options, std::string name);
    static void RunEvents(std::weak_ptr<MpvCore> weak, mpv_handle* handle);
    void HandleEvent(const mpv_event& event);
    void Dispatch(const Event& event);
    void SetProperty(const char* name, const std::string& value);

    std::string name_;
    mpv_handle* handle_ = nullptr;
    // Held while the handler runs; recursive, so the handler may replace itself.
    std::recursive_mutex handlerMutex_;
    EventHandler handler_;
    // Load ids by mpv's playlist entry id; guarded by loadsMutex_. The event thread alone tracks which
    // entry plays and whether its first frame came.
    std::mutex loadsMutex_;
    std::map<std::int64_t, std::uint64_t> loads_;
    std::int64_t playingEntry_ = -1;
    bool playingReady_ = false;

    std::atomic<std::chrono::microseconds> frameInterval_ { std::chrono::microseconds(0) };
    std::thread events_;
};

} // namespace Platform::Linux::Mpv
