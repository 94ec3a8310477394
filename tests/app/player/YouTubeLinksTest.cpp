/*
 * Checks, link by link, which id GetYouTubeIdFromPath finds, with an empty string for a path that
 * holds none.
 */
#include "app/player/YouTubeLinks.h"

#include <gtest/gtest.h>

using Lumaloop::Common::Utils::GetYouTubeIdFromPath;

TEST(GetYouTubeIdFromPath, FindsTheIdOfWatchAndShortLinks)
{
    struct Case {
        const char* path;
        const char* id;
    };
    // The id stops at the next parameter: watch?v=dQw4w9WgXcQ&t=42s gives dQw4w9WgXcQ. Matching
    // minds the case of the host, so youtube.com is known while YouTube.com gives nothing.
    const Case cases[] = {
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ", "dQw4w9WgXcQ" },
        { "https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=42s", "dQw4w9WgXcQ" },
        { "https://m.youtube.com/watch?feature=share&v=ab-_9", "ab-_9" },
        { "http://youtube.com/v/XYZ123", "XYZ123" },
        { "https://youtu.be/Short_Id-1?t=5", "Short_Id-1" },
        { "youtu.be/abc/def", "def" }, // greedy: the last segment behind a slash
        { "https://www.youtube.com/embed/EMBED1", "EMBED1" },
        { "https://www.youtube.com/", "" },
        { "https://youtu.be/", "" },
        { "https://vimeo.com/12345", "" },
        { "https://www.YouTube.com/watch?v=abc", "" },
        { "https://example.com/video.mp4", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetYouTubeIdFromPath(c.path), c.id) << c.path;
}
