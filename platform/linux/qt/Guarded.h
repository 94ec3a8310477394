#pragma once

#include "platform/Task.h"

#include <exception>
#include <utility>

namespace Platform::Linux::Qt {

// Runs app code called from Qt (a signal, an event filter, QML): an exception must not cross Qt's frames,
// so it goes to the unhandled-exception sink (the log) and the app goes on.
template <typename Work> void Guarded(Work&& work) noexcept
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        Platform::ReportUnhandledException(std::current_exception());
    }
}

} // namespace Platform::Linux::Qt
