/*
 * Keeps one executor pointer per thread, so each thread sees only its own.
 */
#include "platform/Executor.h"

namespace Platform {

namespace {
thread_local Executor* t_current = nullptr;
}

Executor* Executor::Current()
{
    return t_current;
}

void Executor::SetCurrent(Executor* executor)
{
    t_current = executor;
}

} // namespace Platform
