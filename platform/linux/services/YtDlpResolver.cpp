/*
 * Checks the id, runs the program and makes a Uri from the first line it prints. A malformed id, a
 * failed run and output without a usable URL all end in YouTubeUriNotFoundException. The work
 * happens on a dedicated thread, so these errors reach the caller through the task.
 */
#include "platform/linux/services/YtDlpResolver.h"

#include "platform/linux/services/ChildProcess.h"
#include "platform/linux/services/DedicatedThread.h"

#include <algorithm>
#include <sstream>

namespace Platform::Linux {

using Network::YouTubeQuality;
using Network::YouTubeUri;
using Network::YouTubeUriNotFoundException;

namespace {

bool IsVideoId(const std::string& id)
{
    return id.size() == 11 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

// Skips blank lines and drops a trailing carriage return, which would otherwise become part of the
// URL.
std::string FirstLine(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            return line;
    }
    return {};
}

// Picks one line of the error output for the message: "WARNING: a" followed by "ERROR: b" gives
// "ERROR: b".
std::string LastLine(const std::string& text)
{
    std::istringstream lines(text);
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
        if (!line.empty())
            last = line;
    }
    return last;
}

YouTubeUri Resolve(const YtDlpResolver::Options& options, const std::string& id, YouTubeQuality maxQuality)
{
    if (!IsVideoId(id))
        throw YouTubeUriNotFoundException("Not a YouTube video id: '" + id + "'");
    // The enum's numeric value is the height: 720 gives best[height<=720], and the codec
    // conditions rule out streams that lack picture or sound.
    std::string height = std::to_string(static_cast<int>(maxQuality));
    std::string limit = "for the YouTube video " + id + " within " + height + "p";
    auto result = ChildProcess::Run({ options.program, "-f", "best[height<=" + height + "][vcodec!=none][acodec!=none]",
                                        "-g", "--", "https://www.youtube.com/watch?v=" + id },
        ChildProcess::Capture::Output, options.timeout);
    if (!result.Succeeded()) {
        std::string detail = LastLine(result.errors);
        throw YouTubeUriNotFoundException("No stream " + limit + ": " + options.program + " " + result.Describe()
            + (detail.empty() ? "" : " (" + detail + ")"));
    }
    // A line that does not parse and a URL of another scheme both fall through to the throw below,
    // hence the empty handler.
    try {
        Uri stream(FirstLine(result.output));
        if (stream.SchemeName() == "http" || stream.SchemeName() == "https")
            return { stream };
    } catch (const UriFormatException&) {
    }
    throw YouTubeUriNotFoundException("No stream " + limit + ": " + options.program + " printed no URL");
}

} // namespace

YtDlpResolver::YtDlpResolver()
    : YtDlpResolver(Options {})
{
}

YtDlpResolver::YtDlpResolver(Options options)
    : options_(std::move(options))
{
}

Task<YouTubeUri> YtDlpResolver::ResolveAsync(std::string videoId, YouTubeQuality maxQuality)
{
    // The lambda holds copies, so the resolver may be destroyed while the program still runs.
    return DedicatedThread::Run<YouTubeUri>(
        [options = options_, videoId, maxQuality] { return Resolve(options, videoId, maxQuality); });
}

} // namespace Platform::Linux
