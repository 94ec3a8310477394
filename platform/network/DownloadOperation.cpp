/*
 * Runs one download through the installed transfer service and publishes its status in an atomic,
 * so other threads can poll it while the coroutine is suspended.
 */
#include "platform/network/DownloadOperation.h"

#include "platform/Exception.h"
#include "platform/network/TransferService.h"
#include "platform/system/PlatformServices.h"

namespace Platform::Network {

DownloadOperation::DownloadOperation(Uri requestedUri, Storage::StorageFilePtr resultFile)
    : requestedUri_(std::move(requestedUri))
    , resultFile_(std::move(resultFile))
{
    if (!resultFile_)
        throw ArgumentException("A download needs a result file");
}

Task<void> DownloadOperation::StartAsync()
{
    // The exchange lets one caller through even when several race. The flag is never cleared, so a
    // failed download needs a new operation.
    if (started_.exchange(true, std::memory_order_acq_rel))
        throw InvalidOperationException("The download has already been started");
    // Lives in the coroutine frame and keeps the operation alive across the co_await.
    auto self = shared_from_this();
    status_.store(BackgroundTransferStatus::Running, std::memory_order_release);
    try {
        auto status = co_await PlatformServices::Transfers().TransferAsync(requestedUri_, resultFile_->Path());
        status_.store(status, std::memory_order_release);
    } catch (...) {
        // Also reached when no transfer service is installed, since Transfers() throws inside the
        // try.
        status_.store(BackgroundTransferStatus::Error, std::memory_order_release);
        throw;
    }
}

} // namespace Platform::Network
