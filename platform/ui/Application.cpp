/*
 * Tracks the process's current application object and forwards exit and markup loading to the
 * installed host, throwing when there is none.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Host.h"

#include <atomic>

namespace Platform::UI {

namespace {
std::atomic<Application*> g_application { nullptr };
}

Application::Application()
{
    g_application.store(this, std::memory_order_release);
}

Application::~Application()
{
    Application* self = this;
    // Clears the pointer only if it still names this object, so destroying an older application
    // leaves a newer one current.
    g_application.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

Application* Application::Current() noexcept
{
    return g_application.load(std::memory_order_acquire);
}

void Application::Exit()
{
    Host::Current().Exit();
}

void Application::LoadComponent(FrameworkElement& component, const std::string& uri)
{
    Host::Current().LoadComponent(component, uri);
}

} // namespace Platform::UI
