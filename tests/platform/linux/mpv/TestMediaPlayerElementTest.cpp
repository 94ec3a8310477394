/*
 * Exercises the media test doubles on their own, one driving a playback list and the other
 * handling volume. The element test steps through a list by calling EndCurrentItem and reads the
 * list's index after each step. The player test keeps two things apart: what was requested through
 * Volume, and what ReportVolume later makes the current value.
 */
#include "platform/testing/media/TestMediaPlayerElement.h"

#include "platform/Exception.h"

#include <cmath>
#include <gtest/gtest.h>
#include <thread>

using namespace Platform;
using namespace Platform::Media;
using Platform::Testing::TestMediaPlayer;
using Platform::Testing::TestMediaPlayerElement;

namespace {
MediaPlaybackItemPtr Item(const char* name)
{
    return std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromUri(std::string("https://example.org/") + name));
}
} // namespace

TEST(TestMediaPlayerElement, PlaysItsSourceLikeThePlayer)
{
    TestMediaPlayerElement element;
    auto list = std::make_shared<MediaPlaybackList>();
    element.Source(list);
    EXPECT_EQ(list->CurrentItemIndex(), -1);
    list->Items().Append(Item("a"));
    EXPECT_EQ(list->CurrentItemIndex(), 0); // the first item added starts playing
    list->Items().Append(Item("b"));
    element.EndCurrentItem();
    EXPECT_EQ(list->CurrentItemIndex(), 1);
    element.EndCurrentItem();
    EXPECT_EQ(list->CurrentItemIndex(), 1); // no repeat: stays on the last item
    // Repeat changes the step past the end: from index 1 of two items, the next one is 0.
    list->AutoRepeatEnabled(true);
    element.EndCurrentItem();
    EXPECT_EQ(list->CurrentItemIndex(), 0);
    element.IsFullWindow(false);
    element.IsFullWindow(false);
    element.Source(nullptr);
    // Both writes of false are kept, so the history counts calls and not changes.
    EXPECT_EQ(element.IsFullWindowHistory(), (std::vector<bool> { false, false }));
    EXPECT_EQ(element.SourceHistory().size(), 2u);
}

TEST(TestMediaPlayer, ManualEchoRaisesOnlyWhenAReportArrivesOnTheReportingThread)
{
    TestMediaPlayer player(TestMediaPlayer::EchoMode::Manual);
    std::vector<std::thread::id> raisedOn;
    player.VolumeChanged += [&](MediaPlayer& sender) {
        EXPECT_EQ(&sender, &player);
        raisedOn.push_back(std::this_thread::get_id());
    };
    player.Volume(1.5);
    player.Volume(-1);
    // Requests are recorded after clamping to 0..1, so 1.5 becomes 1.0 and -1 becomes 0.0.
    EXPECT_EQ(player.VolumeRequests(), (std::vector<double> { 1.0, 0.0 }));
    EXPECT_EQ(player.Volume(), 1.0);
    EXPECT_TRUE(raisedOn.empty());
    std::thread reporter([&] { player.ReportVolume(0.0); });
    // The join comes before raisedOn is used again, so two threads do not touch the vector at
    // once.
    reporter.join();
    player.ReportVolume(0.0); // unchanged: no event
    ASSERT_EQ(raisedOn.size(), 1u);
    EXPECT_NE(raisedOn[0], std::this_thread::get_id());
    EXPECT_THROW(player.Volume(std::nan("")), ArgumentException);
}
