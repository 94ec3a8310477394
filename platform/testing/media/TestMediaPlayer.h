#pragma once

#include "platform/media/MediaPlayer.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace Platform::Testing {

// An in-memory media player. It records every volume and mute request and, like the real player, changes
// its state and raises the change events only when a report arrives: at once from the setter
// (EchoMode::Immediate) or when the test calls ReportVolume / ReportMuted (EchoMode::Manual), on the
// calling thread, so a test can raise them from a thread of its own. Thread-safe.
class TestMediaPlayer final : public Platform::Media::MediaPlayer {
public:
    enum class EchoMode { Immediate, Manual };

    explicit TestMediaPlayer(EchoMode mode = EchoMode::Immediate);

    double Volume() const override { return volume_.load(); }
    void Volume(double value) override;
    bool IsMuted() const override { return muted_.load(); }
    void IsMuted(bool muted) override;

    // The player reports a state; the event is raised when it differs from the last one.
    void ReportVolume(double value);
    void ReportMuted(bool muted);

    // What setters asked for, in order, volumes already clamped.
    std::vector<double> VolumeRequests() const;
    std::vector<bool> MuteRequests() const;

private:
    const EchoMode mode_;
    std::atomic<double> volume_ { 1.0 };
    std::atomic<bool> muted_ { false };
    mutable std::mutex mutex_;
    std::vector<double> volumeRequests_;
    std::vector<bool> muteRequests_;
    // Serialises reports, so events come one at a time in report order as from the real player; recursive
    // because a handler may call a setter, which reports at once in EchoMode::Immediate.
    std::recursive_mutex reportMutex_;
};

} // namespace Platform::Testing
