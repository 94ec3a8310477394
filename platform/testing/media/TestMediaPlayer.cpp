/*
 * Separates asking for a state from having it. A setter only records its request; the value that
 * getters return changes in ReportVolume or ReportMuted, which the setter calls itself in
 * immediate mode.
 */
#include "platform/testing/media/TestMediaPlayer.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cmath>

namespace Platform::Testing {

TestMediaPlayer::TestMediaPlayer(EchoMode mode)
    : mode_(mode)
{
}

void TestMediaPlayer::Volume(double value)
{
    // std::clamp would let NaN through, and as NaN differs from itself each such report would
    // raise the event.
    if (std::isnan(value))
        throw ArgumentException("The volume is not a number");
    value = std::clamp(value, 0.0, 1.0);
    {
        // Released before reporting, because a handler may call a setter or read the requests, and
        // this mutex is not recursive.
        std::lock_guard lock(mutex_);
        volumeRequests_.push_back(value);
    }
    if (mode_ == EchoMode::Immediate)
        ReportVolume(value);
}

void TestMediaPlayer::IsMuted(bool muted)
{
    {
        std::lock_guard lock(mutex_);
        muteRequests_.push_back(muted);
    }
    if (mode_ == EchoMode::Immediate)
        ReportMuted(muted);
}

void TestMediaPlayer::ReportVolume(double value)
{
    std::lock_guard lock(reportMutex_);
    // Setting 1.5 on a new player records 1.0, which equals the initial volume, so no event
    // follows.
    if (volume_.exchange(value) != value)
        VolumeChanged(*this);
}

void TestMediaPlayer::ReportMuted(bool muted)
{
    std::lock_guard lock(reportMutex_);
    if (muted_.exchange(muted) != muted)
        IsMutedChanged(*this);
}

std::vector<double> TestMediaPlayer::VolumeRequests() const
{
    std::lock_guard lock(mutex_);
    return volumeRequests_;
}

std::vector<bool> TestMediaPlayer::MuteRequests() const
{
    std::lock_guard lock(mutex_);
    return muteRequests_;
}

} // namespace Platform::Testing
