#include "platform/linux/services/YtDlpResolver.h"

#include "StandInPrograms.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <chrono>
#include <gtest/gtest.h>

using namespace Platform::Network;
using Platform::Linux::YtDlpResolver;
using Platform::Linux::Testing::StandInPrograms;

namespace {

class YouTubeResolution : public ::testing::Test {
protected:
    Platform::Testing::TemporaryXdgFolders folders;
    StandInPrograms programs { folders.Root() + "/bin" };
};

TEST_F(YouTubeResolution, TakesTheFirstUrlThatYtDlpPrints)
{
    programs.Add("yt-dlp", R"(echo "$*" >> "$LOG"
echo "https://stream.example/videoplayback?itag=18&sig=abc"
echo "https://stream.example/second")");
    YtDlpResolver resolver;

    auto stream = resolver.ResolveAsync("dQw4w9WgXcQ", YouTubeQuality::Quality1080P).Get();

    EXPECT_EQ(stream.Uri.AbsoluteUri(), "https://stream.example/videoplayback?itag=18&sig=abc");
    // One stream with audio and video, at most 1080 lines high; the watch URL after "--".
    EXPECT_EQ(programs.Log("yt-dlp"),
        "-f best[height<=1080][vcodec!=none][acodec!=none] -g -- https://www.youtube.com/watch?v=dQw4w9WgXcQ\n");
}

TEST_F(YouTubeResolution, FailsAsNotFound)
{
    struct Case {
        const char* what;
        const char* script;
        const char* messagePart;
    };
    const Case cases[] = {
        { "yt-dlp fails", "echo 'ERROR: [youtube] dQw4w9WgXcQ: Video unavailable' >&2; exit 1", "Video unavailable" },
        { "yt-dlp prints no URL", "echo 'not a url'", "printed no URL" },
        { "yt-dlp prints a local path", "echo 'file:///etc/passwd'", "printed no URL" },
        { "yt-dlp hangs", "sleep 30", "timed out" },
    };
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.what);
        programs.Add("yt-dlp", failure.script);
        YtDlpResolver::Options options;
        options.timeout = std::chrono::milliseconds(300);
        YtDlpResolver resolver(options);
        auto began = std::chrono::steady_clock::now();
        try {
            resolver.ResolveAsync("dQw4w9WgXcQ", YouTubeQuality::Quality1080P).Get();
            ADD_FAILURE() << "resolved";
        } catch (const YouTubeUriNotFoundException& error) {
            EXPECT_NE(std::string(error.what()).find(failure.messagePart), std::string::npos) << error.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    }
}

TEST_F(YouTubeResolution, FailsWithoutYtDlp)
{
    YtDlpResolver::Options options;
    options.program = "lumaloop-test-no-such-yt-dlp";
    YtDlpResolver resolver(options);
    EXPECT_THROW(resolver.ResolveAsync("dQw4w9WgXcQ", YouTubeQuality::Quality1080P).Get(), YouTubeUriNotFoundException);
}

TEST_F(YouTubeResolution, PassesOnlyVideoIds)
{
    programs.Add("yt-dlp", R"(echo "$*" >> "$LOG"; echo "https://stream.example/v")");
    YtDlpResolver resolver;
    for (const char* id : { "", "short", "dQw4w9WgXcQx", "--exec=rm-rf", "dQw4w9WgXc&", "../../../etc" })
        EXPECT_THROW(resolver.ResolveAsync(id, YouTubeQuality::Quality1080P).Get(), YouTubeUriNotFoundException) << id;
    EXPECT_EQ(programs.Log("yt-dlp"), "");
    EXPECT_NO_THROW(resolver.ResolveAsync("-_0123456aZ", YouTubeQuality::Quality1080P).Get());
}

} // namespace
