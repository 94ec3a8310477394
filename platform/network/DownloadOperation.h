#pragma once

#include "platform/Task.h"
#include "platform/network/BackgroundTransferStatus.h"
#include "platform/network/Uri.h"
#include "platform/storage/StorageFile.h"

#include <atomic>
#include <memory>

namespace Platform::Network {

struct BackgroundDownloadProgress {
    BackgroundTransferStatus Status = BackgroundTransferStatus::Idle;
};

// One download of a URI into a result file, made by BackgroundDownloader::CreateDownload.
class DownloadOperation : public std::enable_shared_from_this<DownloadOperation> {
public:
    DownloadOperation(Uri requestedUri, Storage::StorageFilePtr resultFile);

    // Safe to read from any thread at any time.
    BackgroundDownloadProgress Progress() const noexcept { return { status_.load(std::memory_order_acquire) }; }

    // Starts the transfer and completes when it has ended, resuming the awaiter on its own context (a pool
    // thread for a download started there). Ends with Progress().Status Completed (the result file holds
    // the whole body) or Canceled (the app is shutting down); a failed transfer (unreachable server, HTTP
    // status 400 or above, a connection dropped midway, nothing received for about 60 seconds) sets Error and fails the
    // task with IOException. In every end but Completed the result file is left as it was. The operation
    // stays alive until the transfer ends, whoever holds it. A second start fails with InvalidOperationException.
    Task<void> StartAsync();

private:
    Uri requestedUri_;
    Storage::StorageFilePtr resultFile_;
    std::atomic<BackgroundTransferStatus> status_ { BackgroundTransferStatus::Idle };
    std::atomic<bool> started_ { false };
};

using DownloadOperationPtr = std::shared_ptr<DownloadOperation>;

} // namespace Platform::Network
