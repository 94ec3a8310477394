#include "platform/DispatcherTimer.h"

#include "platform/Runtime.h"

namespace Platform {

DispatcherTimer::DispatcherTimer()
    : ui_(Runtime::Ui())
    , self_(std::make_shared<DispatcherTimer*>(this))
{
}

DispatcherTimer::~DispatcherTimer()
{
    Stop();
}

void DispatcherTimer::Start()
{
    Stop();
    Schedule();
}

void DispatcherTimer::Stop()
{
    if (pending_ != 0) {
        ui_.Cancel(pending_);
        pending_ = 0;
    }
}

void DispatcherTimer::Schedule()
{
    std::weak_ptr<DispatcherTimer*> weak = self_;
    pending_ = ui_.PostAfter(interval_, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        DispatcherTimer& timer = **self;
        // The next tick is due one interval after this one, unless a handler stops or restarts the timer.
        timer.Schedule();
        timer.Tick();
    });
}

} // namespace Platform
