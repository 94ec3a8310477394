#pragma once

#include "platform/network/TransferService.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace Platform::Linux {

// Downloads over libcurl, each transfer on a thread of its own (a video can take many minutes, and no
// pool or I/O thread is held meanwhile). The body goes to a temporary file beside the result file, which
// is renamed over the result file only once the whole body has arrived, so a result file is never partly
// written. HTTP and HTTPS only, redirects followed (at most 10); an HTTP status of 400 or more, a
// connection that ends early and a stall fail the transfer.
class CurlTransferService final : public Network::TransferService {
public:
    struct Options {
        // A transfer that cannot connect within this time, or receives nothing for about this long (curl
        // averages the speed over a few seconds), fails.
        std::chrono::seconds stallTimeout { 60 };
    };

    CurlTransferService();
    explicit CurlTransferService(Options options);
    // Cancels the running transfers (they end Canceled) and waits until their threads let go of them.
    ~CurlTransferService() override;
    CurlTransferService(const CurlTransferService&) = delete;
    CurlTransferService& operator=(const CurlTransferService&) = delete;

    Task<Network::BackgroundTransferStatus> TransferAsync(Uri uri, std::string resultPath) override;

private:
    // Shared with the transfer threads, which may outlive the service by the moment it takes them to
    // complete their task after they have signed off.
    struct Transfers {
        std::mutex mutex;
        std::condition_variable idle;
        int running = 0;
        std::atomic<bool> stopping { false };
    };

    Task<Network::BackgroundTransferStatus> StartTransfer(Uri uri, std::string resultPath);

    Options options_;
    std::shared_ptr<Transfers> transfers_ = std::make_shared<Transfers>();
};

} // namespace Platform::Linux
