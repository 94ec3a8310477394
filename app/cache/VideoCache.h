#pragma once

#include "platform/Task.h"

// The video cache's clean-up: emptied after every successful settings import, and once a day by the
// background task registered here. Both are started on the UI thread and never awaited; their waits
// resume there.
namespace Lumaloop::Common::Utils {

// Deletes the cache folder with everything in it. Silent: a failure (a file in use, a folder that went
// away meanwhile) is dropped, and what is left waits for the next deletion.
Platform::FireAndForget DeleteCache();

// Registers the daily cache clean-up with the background-task broker, unless access is denied or a task
// of that name is registered already (whatever its entry point or trigger). Asks for access at every call;
// a denied answer is not logged, any other failure is.
Platform::FireAndForget StartPeriodicCacheDeleteTimeTrigger();

} // namespace Lumaloop::Common::Utils
