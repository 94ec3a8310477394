/*
 * Holds the one current picker host in an atomic pointer, set by Install and read by Current.
 */
#include "platform/ui/controls/FilePickerHost.h"

#include "platform/Exception.h"

#include <atomic>

namespace Platform::Storage::Pickers {

namespace {
std::atomic<FilePickerHost*> installed { nullptr };
} // namespace

FilePickerHost& FilePickerHost::Current()
{
    // Pairs with the release store in Install, so the host's earlier setup is visible here.
    auto* host = installed.load(std::memory_order_acquire);
    if (!host)
        throw InvalidOperationException("No file picker host is installed");
    return *host;
}

void FilePickerHost::Install(FilePickerHost* host) noexcept
{
    // Not owned: the host must outlive its installation. Null uninstalls it.
    installed.store(host, std::memory_order_release);
}

} // namespace Platform::Storage::Pickers
