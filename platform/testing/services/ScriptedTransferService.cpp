/*
 * Keeps each transfer as a request and a completion at the same index of two vectors. Entries are
 * not removed, so an index stays valid for Complete and for posted work. Both the scripted and the
 * manual path finish in End, which settles the task.
 */
#include "platform/testing/services/ScriptedTransferService.h"

#include "platform/Exception.h"
#include "platform/Runtime.h"

#include <fstream>

namespace Platform::Testing {

using Network::BackgroundTransferStatus;

void ScriptedTransferService::Script(const std::string& uri, Outcome outcome)
{
    // Replaces an earlier outcome for the URI; transfers already requested keep the copy they
    // took.
    scripts_[uri] = std::move(outcome);
}

void ScriptedTransferService::Complete(std::size_t index, Outcome outcome)
{
    // Covers an unknown index as well as a transfer that has ended, since a completion is settled
    // only once.
    if (index >= requests_.size() || requests_[index].ended)
        throw InvalidOperationException("No pending transfer " + std::to_string(index));
    End(index, outcome);
}

std::size_t ScriptedTransferService::PendingCount() const
{
    std::size_t pending = 0;
    for (const auto& request : requests_)
        pending += request.ended ? 0 : 1;
    return pending;
}

Task<BackgroundTransferStatus> ScriptedTransferService::TransferAsync(Uri uri, std::string resultPath)
{
    std::size_t index = requests_.size();
    requests_.push_back({ uri.AbsoluteUri(), resultPath, false });
    completions_.emplace_back();
    auto task = completions_.back().GetTask();
    if (auto script = scripts_.find(uri.AbsoluteUri()); script != scripts_.end()) {
        Runtime::Io().Post([this, index, outcome = script->second] {
            // Complete may have ended the transfer while this work was waiting.
            if (!requests_[index].ended)
                End(index, outcome);
        });
    }
    return task;
}

void ScriptedTransferService::End(std::size_t index, const Outcome& outcome)
{
    Request& request = requests_[index];
    request.ended = true;
    // Works on a copy, because code resumed by the result may start a transfer, and growing the
    // vector would invalidate a reference into it.
    auto completion = completions_[index];
    if (outcome.status == BackgroundTransferStatus::Error) {
        completion.SetException(
            std::make_exception_ptr(IOException("Download of " + request.uri + " failed: scripted")));
        return;
    }
    if (outcome.status == BackgroundTransferStatus::Completed) {
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before the result is set.
        std::ofstream(request.resultPath, std::ios::binary | std::ios::trunc) << outcome.body;
    }
    completion.SetResult(outcome.status);
}

} // namespace Platform::Testing
