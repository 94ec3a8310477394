/*
 * Counts this object's own display requests while passing each one on to the host's shared keeper.
 */
#include "platform/ui/DisplayRequest.h"

#include "platform/Exception.h"
#include "platform/ui/Host.h"

namespace Platform::UI {

void DisplayRequest::RequestActive()
{
    Host::Current().Display().Acquire();
    // Counted only once Acquire has returned, so a throw leaves nothing to release.
    ++active_;
}

void DisplayRequest::RequestRelease()
{
    if (active_ == 0)
        throw InvalidOperationException("The display request is not active");
    --active_;
    Host::Current().Display().Release();
}

} // namespace Platform::UI
