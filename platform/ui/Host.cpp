/*
 * Publishes the installed host process-wide and finds the current window and navigation manager
 * through it; activations are sorted here between the application's two handlers.
 */
#include "platform/ui/Host.h"

#include "platform/Exception.h"

#include <atomic>

namespace Platform::UI {

namespace {
std::atomic<Host*> g_host { nullptr };
}

Host& Host::Current()
{
    if (auto* host = CurrentOrNull())
        return *host;
    throw InvalidOperationException("No user interface host is running");
}

Host* Host::CurrentOrNull() noexcept
{
    return g_host.load(std::memory_order_acquire);
}

void Host::Install(Host* host) noexcept
{
    g_host.store(host, std::memory_order_release);
}

void Host::DeliverActivation(Application& application, const IActivatedEventArgs& args)
{
    // The kind alone decides the cast, so arguments of kind Launch must really be
    // LaunchActivatedEventArgs; static_cast checks nothing at run time.
    if (args.Kind() == ActivationKind::Launch)
        application.OnLaunched(static_cast<const LaunchActivatedEventArgs&>(args));
    else
        application.OnActivated(args);
}

Window& Window::Current()
{
    return Host::Current().Window();
}

SystemNavigationManager& SystemNavigationManager::GetForCurrentView()
{
    return Host::Current().NavigationManager();
}

} // namespace Platform::UI
