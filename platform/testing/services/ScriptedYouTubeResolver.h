#pragma once

#include "platform/network/YouTubeResolver.h"

#include <map>
#include <string>
#include <vector>

namespace Platform::Testing {

// Resolves ids as a test scripts them, answering on the I/O executor (hold platform.io to keep an answer
// pending). An id without a script fails with YouTubeUriNotFoundException. Every call is recorded. Use on
// the test thread.
class ScriptedYouTubeResolver final : public Network::YouTubeResolver {
public:
    struct Call {
        std::string videoId;
        Network::YouTubeQuality maxQuality;
    };

    void Script(const std::string& videoId, const std::string& streamUri) { streams_[videoId] = streamUri; }

    const std::vector<Call>& Calls() const noexcept { return calls_; }

    Task<Network::YouTubeUri> ResolveAsync(std::string videoId, Network::YouTubeQuality maxQuality) override;

private:
    std::map<std::string, std::string> streams_;
    std::vector<Call> calls_;
};

} // namespace Platform::Testing
