#pragma once

#include "platform/network/TransferService.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace Platform::Testing {

// Downloads as a test scripts them. Every transfer is recorded; one whose URI has a scripted outcome ends
// with it on the I/O executor (hold platform.io to keep it pending), the others stay pending until
// Complete. A Completed outcome writes its body to the result file first, as the real one does. Use on
// the test thread.
class ScriptedTransferService final : public Network::TransferService {
public:
    struct Outcome {
        Network::BackgroundTransferStatus status = Network::BackgroundTransferStatus::Completed;
        // Written to the result file when the status is Completed.
        std::string body;

        static Outcome Completed(std::string body)
        {
            return { Network::BackgroundTransferStatus::Completed, std::move(body) };
        }
        static Outcome Canceled() { return { Network::BackgroundTransferStatus::Canceled, {} }; }
        // The transfer fails with IOException, as a failed real transfer does.
        static Outcome Error() { return { Network::BackgroundTransferStatus::Error, {} }; }
    };

    struct Request {
        std::string uri;
        std::string resultPath;
        bool ended = false;
    };

    // For transfers of this URI (its AbsoluteUri) from now on.
    void Script(const std::string& uri, Outcome outcome);
    // Ends a pending transfer, by its index in Requests(), at once on the calling thread.
    void Complete(std::size_t index, Outcome outcome);

    const std::vector<Request>& Requests() const noexcept { return requests_; }
    std::size_t PendingCount() const;

    Task<Network::BackgroundTransferStatus> TransferAsync(Uri uri, std::string resultPath) override;

private:
    void End(std::size_t index, const Outcome& outcome);

    std::map<std::string, Outcome> scripts_;
    std::vector<Request> requests_;
    std::vector<TaskCompletionSource<Network::BackgroundTransferStatus>> completions_;
};

} // namespace Platform::Testing
