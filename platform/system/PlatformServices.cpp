/*
 * Keeps one process-wide atomic pointer per service: Install sets them, Reset clears them and the
 * accessors dereference them. The pointers own nothing. Each slot is written separately, so a
 * thread reading during Install can meet a mix of new and previous providers.
 */
#include "platform/system/PlatformServices.h"

#include "platform/Exception.h"

#include <atomic>
#include <string>

namespace Platform {

namespace {

std::atomic<Network::TransferService*> g_transfers { nullptr };
std::atomic<Network::YouTubeResolver*> g_youTube { nullptr };
std::atomic<Background::BackgroundTaskBroker*> g_backgroundTasks { nullptr };
std::atomic<System::UriLauncher*> g_launcher { nullptr };
std::atomic<System::DeviceFamilySource*> g_deviceFamily { nullptr };

template <typename T> void Store(std::atomic<T*>& slot, T* provider)
{
    // Installing only a launcher therefore leaves the other four slots as they were; emptying a
    // slot takes Reset.
    if (provider)
        slot.store(provider, std::memory_order_release);
}

template <typename T> T& Load(const std::atomic<T*>& slot, const char* name)
{
    // Acquire pairs with the release in Store, so a thread that sees the pointer also sees the
    // provider as it was set up before installation.
    if (T* provider = slot.load(std::memory_order_acquire))
        return *provider;
    // The name serves only the message, as in "No launcher is installed".
    throw InvalidOperationException(std::string("No ") + name + " is installed");
}

} // namespace

void PlatformServices::Install(const Providers& providers)
{
    Store(g_transfers, providers.transfers);
    Store(g_youTube, providers.youTube);
    Store(g_backgroundTasks, providers.backgroundTasks);
    Store(g_launcher, providers.launcher);
    Store(g_deviceFamily, providers.deviceFamily);
}

// Destroys no provider and does not wait for users of references handed out earlier, so work using
// them must have ended before the providers are destroyed.
void PlatformServices::Reset()
{
    g_transfers.store(nullptr, std::memory_order_release);
    g_youTube.store(nullptr, std::memory_order_release);
    g_backgroundTasks.store(nullptr, std::memory_order_release);
    g_launcher.store(nullptr, std::memory_order_release);
    g_deviceFamily.store(nullptr, std::memory_order_release);
}

Network::TransferService& PlatformServices::Transfers()
{
    return Load(g_transfers, "download service");
}
Network::YouTubeResolver& PlatformServices::YouTube()
{
    return Load(g_youTube, "YouTube resolver");
}
Background::BackgroundTaskBroker& PlatformServices::BackgroundTasks()
{
    return Load(g_backgroundTasks, "background-task broker");
}
System::UriLauncher& PlatformServices::Launcher()
{
    return Load(g_launcher, "launcher");
}
System::DeviceFamilySource& PlatformServices::DeviceFamily()
{
    return Load(g_deviceFamily, "device-family source");
}

} // namespace Platform
