#include "platform/linux/mpv/MpvCore.h"

#include "platform/Exception.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <mpv/client.h>
#include <string_view>

namespace Platform::Linux::Mpv {

namespace {
enum ObservedProperty : std::uint64_t { EofReached = 1, VolumeProperty, MuteProperty, FrameRate };

std::string Number(double value)
{
    std::array<char, 32> text {};
    std::snprintf(text.data(), text.size(), "%.6f", value);
    return text.data();
}
} // namespace

std::shared_ptr<MpvCore> MpvCore::Create(const MpvOptions& options, std::string name)
{
    // mpv parses numbers with the C library and refuses to start under another numeric locale, which
    // QGuiApplication sets from the environment. Qt formats numbers through QLocale, so this changes
    // nothing else; it runs before the first core, at start-up on the GUI thread.
    if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr); !numeric || std::string_view(numeric) != "C")
        std::setlocale(LC_NUMERIC, "C");
    std::shared_ptr<MpvCore> core(new MpvCore(options, std::move(name)));
    core->events_ = std::thread(&MpvCore::RunEvents, std::weak_ptr<MpvCore>(core), core->handle_);
    return core;
}

MpvCore::MpvCore(const MpvOptions& options, std::string name)
    : name_(std::move(name))
{
    handle_ = mpv_create();
    if (!handle_)
        throw Exception("mpv could not be created (is LC_NUMERIC \"C\"?)");
    auto set = [this](const char* option, const std::string& value) {
        if (mpv_set_option_string(handle_, option, value.c_str()) < 0)
            throw Exception(std::string("mpv rejected the option ") + option + "=" + value);
    };
    set("vo", options.video == MpvOptions::Video::Null ? "null" : "libmpv");
    if (!options.audioOutput.empty())
        set("ao", options.audioOutput);
    set("audio-fallback-to-null", "yes");
    // Software decoding, as mpv's default; without it no hardware interop is worth probing for at start.
    set("hwdec", "no");
    set("gpu-hwdec-interop", "no");
    // Two decoders live at once; with one frame thread per processor (mpv's default) each holds dozens of
    // frames. Four threads decode 1080p in real time and keep the second core's memory small.
    set("vd-lavc-threads", "4");
    // Our own list decides what plays next; a core holds one file and stays on its last frame.
    set("idle", "yes");
    set("keep-open", "yes");
    set("pause", "yes");
    // Nothing but this process steers the player: no configuration files, scripts, key bindings, or
    // helper programs for web pages (video-site links are resolved before they reach the player).
    set("config", "no");
    set("load-scripts", "no");
    set("ytdl", "no");
    set("osc", "no");
    set("input-default-bindings", "no");
    set("input-vo-keyboard", "no");
    set("terminal", "no");
    set("msg-level", "all=error");
    if (mpv_initialize(handle_) < 0) {
        mpv_terminate_destroy(handle_);
        throw Exception("mpv could not be initialised");
    }
    mpv_observe_property(handle_, EofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, VolumeProperty, "volume", MPV_FORMAT_DOUBLE);
    mpv_observe_property(handle_, MuteProperty, "mute", MPV_FORMAT_FLAG);
    mpv_observe_property(handle_, FrameRate, "container-fps", MPV_FORMAT_DOUBLE);
}

MpvCore::~MpvCore()
{
    if (events_.get_id() == std::this_thread::get_id()) {
        // Released by its own handler: the thread sees the core gone once the handler returns, and ends.
        events_.detach();
    } else {
        // The event thread holds a strong reference while it handles an event, so it is waiting now.
        mpv_wakeup(handle_);
        events_.join();
    }
    mpv_terminate_destroy(handle_);
}

void MpvCore::RunEvents(std::weak_ptr<MpvCore> weak, mpv_handle* handle)
{
    for (;;) {
        mpv_event* event = mpv_wait_event(handle, -1);
        auto self = weak.lock();
        if (!self)
            return;
        if (event->event_id == MPV_EVENT_SHUTDOWN)
            return;
        if (event->event_id != MPV_EVENT_NONE)
            self->HandleEvent(*event);
        // The last reference may go here; the handle is gone with it, so look no further.
        self.reset();
        if (weak.expired())
            return;
    }
}

void MpvCore::HandleEvent(const mpv_event& event)
{
    auto loadOf = [this](std::int64_t entry) -> std::uint64_t {
        std::lock_guard lock(loadsMutex_);
        auto found = loads_.find(entry);
        return found == loads_.end() ? 0 : found->second;
    };
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        playingEntry_ = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        playingReady_ = false;
        frameInterval_.store(std::chrono::microseconds(0));
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (!playingReady_ && playingEntry_ >= 0) {
            playingReady_ = true;
            if (auto load = loadOf(playingEntry_))
                Dispatch({ EventKind::Ready, load });
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        auto load = loadOf(end->playlist_entry_id);
        {
            std::lock_guard lock(loadsMutex_);
            loads_.erase(end->playlist_entry_id);
        }
        if (end->playlist_entry_id == playingEntry_)
            playingEntry_ = -1;
        if (load && end->reason == MPV_END_FILE_REASON_ERROR)
            Dispatch({ EventKind::Failed, load });
        else if (load && end->reason == MPV_END_FILE_REASON_EOF)
            Dispatch({ EventKind::Ended, load });
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<const mpv_event_property*>(event.data);
        if (property->format == MPV_FORMAT_NONE)
            break;
        if (event.reply_userdata == EofReached) {
            if (*static_cast<const int*>(property->data) && playingReady_ && playingEntry_ >= 0)
                if (auto load = loadOf(playingEntry_))
                    Dispatch({ EventKind::Ended, load });
        } else if (event.reply_userdata == FrameRate) {
            auto rate = *static_cast<const double*>(property->data);
            if (rate > 0)
                frameInterval_.store(std::chrono::microseconds(static_cast<std::int64_t>(1e6 / rate)));
        } else if (event.reply_userdata == VolumeProperty) {
            Dispatch({ EventKind::VolumeChanged, 0, *static_cast<const double*>(property->data) });
        } else if (event.reply_userdata == MuteProperty) {
            Dispatch({ EventKind::MuteChanged, 0, 0, *static_cast<const int*>(property->data) != 0 });
        }
        break;
    }
    default:
        break;
    }
}

void MpvCore::Dispatch(const Event& event)
{
    std::lock_guard lock(handlerMutex_);
    if (handler_)
        handler_(*this, event);
}

void MpvCore::SetEventHandler(EventHandler handler)
{
    std::lock_guard lock(handlerMutex_);
    handler_ = std::move(handler);
}

bool MpvCore::Load(const std::string& location, std::uint64_t loadId)
{
    const char* command[] = { "loadfile", location.c_str(), "replace", nullptr };
    mpv_node result {};
    // Synchronous, for the entry id that ties the file's events to this load; mpv answers at once. The
    // lock stays held until the id is recorded, so the event thread cannot see the file's first events
    // (a missing file fails within microseconds) before it knows whose they are. mpv never waits for our
    // event thread, so this cannot deadlock.
    std::lock_guard lock(loadsMutex_);
    // Paused before the file opens: at the end of a file with sound mpv reports the end before its own
    // pause (it lets the sound drain first), so a file loaded then would otherwise start playing.
    int pause = 1;
    mpv_set_property(handle_, "pause", MPV_FORMAT_FLAG, &pause);
    if (mpv_command_ret(handle_, command, &result) < 0)
        return false;
    if (result.format == MPV_FORMAT_NODE_MAP) {
        for (int i = 0; i < result.u.list->num; ++i) {
            if (std::string_view(result.u.list->keys[i]) == "playlist_entry_id")
                loads_[result.u.list->values[i].u.int64] = loadId;
        }
    }
    mpv_free_node_contents(&result);
    return true;
}

void MpvCore::Stop()
{
    const char* command[] = { "stop", nullptr };
    mpv_command_async(handle_, 0, command);
}

void MpvCore::SetPaused(bool paused)
{
    SetProperty("pause", paused ? "yes" : "no");
}

void MpvCore::SetVolume(double percent)
{
    SetProperty("volume", Number(percent));
}

void MpvCore::SetMuted(bool muted)
{
    SetProperty("mute", muted ? "yes" : "no");
}

void MpvCore::SetPanscan(double amount)
{
    SetProperty("panscan", Number(amount));
}

void MpvCore::SetMargins(double left, double top, double right, double bottom)
{
    SetProperty("video-margin-ratio-left", Number(left));
    SetProperty("video-margin-ratio-top", Number(top));
    SetProperty("video-margin-ratio-right", Number(right));
    SetProperty("video-margin-ratio-bottom", Number(bottom));
}

void MpvCore::SetProperty(const char* name, const std::string& value)
{
    const char* command[] = { "set", name, value.c_str(), nullptr };
    mpv_command_async(handle_, 0, command);
}

} // namespace Platform::Linux::Mpv
