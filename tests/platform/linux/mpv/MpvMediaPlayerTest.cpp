/*
 * Plays short clips through the mpv-backed player and checks the order of items, the choice
 * between its two cores, and its events. Player and list are created, edited and released on a
 * single-threaded executor, reached through OnUi. A handler on the list records each new current
 * item and the active core, and the test thread polls those records under a mutex. Playback runs
 * in real time and repeats, so tests wait for a minimum number of entries and compare just the
 * first few.
 */
#include "platform/linux/mpv/MpvMediaPlayer.h"

#include "platform/Exception.h"
#include "platform/linux/ThreadPoolExecutor.h"

#include <chrono>
#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <type_traits>

using namespace Platform;
using namespace Platform::Media;
using namespace std::chrono_literals;
using Platform::Linux::Mpv::MpvMediaPlayer;
using Platform::Linux::Mpv::MpvOptions;

namespace {

MediaPlaybackItemPtr Clip(const std::string& name)
{
    auto file = std::make_shared<Storage::StorageFile>(std::string(LUMALOOP_TEST_CLIPS) + "/" + name + ".mp4");
    return std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromStorageFile(file));
}

std::string NameOf(const MediaPlaybackItemPtr& item)
{
    const auto& path = item->Source()->Location();
    auto slash = path.rfind('/');
    // For "/x/red.mp4" the slash is at 2 and the dot at 6, so three characters from 3 give "red".
    // Without a slash, unsigned wrap-around still yields start 0 and the length up to the dot.
    return path.substr(slash + 1, path.rfind('.') - slash - 1);
}

// The player decodes for real (mpv without video and sound outputs); a one-thread executor is its UI
// thread, and the test thread waits for what the UI thread records.
class MpvMediaPlayerTest : public ::testing::Test {
protected:
    MpvMediaPlayerTest()
    {
        // The constructor blocks until this has run, so a test body always finds player and list
        // in place.
        OnUi([this] {
            player = MpvMediaPlayer::Create({ MpvOptions::Video::Null, "null" }, ui);
            list = std::make_shared<MediaPlaybackList>();
            // Repeat stays on for the fixture's tests, which is why their expected orders wrap
            // around.
            list->AutoRepeatEnabled(true);
            list->CurrentItemChanged += [this] {
                std::lock_guard lock(mutex);
                auto item = list->CurrentItem();
                auto name = item ? NameOf(item) : "";
                // An index shift raises the event for the same item, for example after an
                // insertion before it. Such repeats are folded so that the record reads as a
                // sequence of distinct plays.
                if (played.empty() || played.back() != name)
                    played.push_back(name);
                // Added on each event, including those folded above, so this list can be longer
                // than played and the two match by index only if nothing was folded.
                cores.push_back(player->ActiveCore());
            };
        });
    }
    ~MpvMediaPlayerTest() override
    {
        // Shutdown and the last fixture references go on the UI thread, while the executor is
        // still running.
        OnUi([this] {
            player->Shutdown();
            player.reset();
            list.reset();
        });
    }

    // Runs work on the UI thread and waits for its result; an exception thrown by work is rethrown
    // here. Must not be called from the UI thread itself, because its single thread would wait for
    // itself.
    template <typename F> std::invoke_result_t<F> OnUi(F work)
    {
        std::packaged_task<std::invoke_result_t<F>()> task(std::move(work));
        auto result = task.get_future();
        ui.Post([&task] { task(); });
        return result.get();
    }

    // Real playback takes real time: polls until the condition holds or the deadline passes.
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s)
    {
        auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (condition())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        // A last look, in case the condition became true during the final sleep.
        return condition();
    }

    // Returns a copy, so callers can inspect and shorten it while playback keeps adding entries.
    std::vector<std::string> Played()
    {
        std::lock_guard lock(mutex);
        return played;
    }

    // Asks for at least count entries, because more may arrive before the caller looks. Callers
    // cut their copy to size before comparing.
    bool HasPlayed(std::size_t count)
    {
        return WaitFor([&] { return Played().size() >= count; });
    }

    void Start(std::vector<MediaPlaybackItemPtr> items)
    {
        OnUi([&] {
            for (auto& item : items)
                list->Items().Append(item);
            // The list is filled before it is handed over, so the player starts with the complete
            // order.
            player->Source(list);
        });
    }

    // Declared first and therefore destroyed last, after the player and list that were used on it.
    Platform::Linux::ThreadPoolExecutor ui { "ui", 1 };
    std::shared_ptr<MpvMediaPlayer> player;
    MediaPlaybackListPtr list;
    std::mutex mutex;
    std::vector<std::string> played;
    std::vector<int> cores;
};

} // namespace

TEST_F(MpvMediaPlayerTest, PlaysTheItemsInOrderFromAlternatingCoresAndWrapsAround)
{
    Start({ Clip("red"), Clip("green"), Clip("blue") });
    ASSERT_TRUE(HasPlayed(5));
    auto played = Played();
    // Five entries cover one pass through three items and the wrap to the second.
    played.resize(5);
    EXPECT_EQ(played, (std::vector<std::string> { "red", "green", "blue", "red", "green" }));
    // The player is still running and its handler may be adding to cores.
    std::lock_guard lock(mutex);
    // Each item after the first was preloaded by the core that did not play the one before.
    for (std::size_t i = 2; i < 5; ++i)
        EXPECT_NE(cores[i], cores[i - 1]) << i;
}

TEST_F(MpvMediaPlayerTest, InsertionsAndRemovalsWhilePlayingKeepTheOrder)
{
    Start({ Clip("red"), Clip("green"), Clip("blue") });
    // Asked on the UI thread, where the list changes, and needed so that red is current before the
    // edits.
    ASSERT_TRUE(WaitFor([&] { return OnUi([&] { return list->CurrentItemIndex() == 0; }); }));
    OnUi([&] {
        // An insertion before the playing item (mpv 0.35 has no insert-at) and a removal after it.
        list->Items().Insert(0, Clip("blue"));
        // After the insertion the list is blue, red, green, blue, so index 3 is the original blue.
        // What remains is blue, red, green with red playing at 1.
        list->Items().RemoveAt(3);
        EXPECT_EQ(list->CurrentItemIndex(), 1);
    });
    ASSERT_TRUE(HasPlayed(4));
    auto played = Played();
    played.resize(4);
    // Red and green play to the end of the list, then the wrap reaches the inserted blue. The
    // index shift of red adds no second entry.
    EXPECT_EQ(played, (std::vector<std::string> { "red", "green", "blue", "red" }));
}

TEST_F(MpvMediaPlayerTest, RemovingThePlayingItemHandsOverToTheNextAtOnce)
{
    Start({ Clip("red"), Clip("green"), Clip("blue") });
    // Wait until the next item is preloaded, so the hand-over is the instant one.
    ASSERT_TRUE(WaitFor([&] { return OnUi([&] { return list->CurrentItemIndex() == 0; }); }));
    // Being current says nothing about the next item, so this pause gives the other core time to
    // load it.
    std::this_thread::sleep_for(300ms);
    auto removed = OnUi([&] {
        list->Items().RemoveAt(0);
        // Read in the same UI call as the removal, so no later work can have run in between: a
        // core must already be active when RemoveAt returns.
        return player->ActiveCore();
    });
    EXPECT_NE(removed, -1);
    ASSERT_TRUE(HasPlayed(4));
    auto played = Played();
    played.resize(4);
    // The list is now green, blue, so after one pass it wraps to green and red does not return.
    EXPECT_EQ(played, (std::vector<std::string> { "red", "green", "blue", "green" }));
}

TEST_F(MpvMediaPlayerTest, AReplacedPlayingItemPlaysOnAndItsReplacementPlaysNextPass)
{
    Start({ Clip("red"), Clip("green") });
    ASSERT_TRUE(WaitFor([&] { return OnUi([&] { return list->CurrentItemIndex() == 0; }); }));
    std::this_thread::sleep_for(200ms);
    auto replacedAt = std::chrono::steady_clock::now();
    auto core = OnUi([&] {
        list->Items().SetAt(0, Clip("blue")); // how a finished download swaps in its local copy
        return player->ActiveCore();
    });
    ASSERT_TRUE(HasPlayed(2));
    // Red went on to its end: no hand-over at the swap.
    EXPECT_GT(std::chrono::steady_clock::now() - replacedAt, 300ms);
    // The cores are numbered 0 and 1, so 1 - core is the other one; green was taken over from
    // there.
    EXPECT_EQ(OnUi([&] { return player->ActiveCore(); }), 1 - core);
    ASSERT_TRUE(HasPlayed(3));
    auto played = Played();
    played.resize(3);
    // Blue took index 0 while red was still playing, so it is first heard after the wrap.
    EXPECT_EQ(played, (std::vector<std::string> { "red", "green", "blue" }));
}

TEST_F(MpvMediaPlayerTest, ItemsThatCannotPlayAreSkipped)
{
    auto missing = std::make_shared<MediaPlaybackItem>(
        MediaSource::CreateFromStorageFile(std::make_shared<Storage::StorageFile>("/nonexistent/clip.mp4")));
    // A scheme that is not for the web or files never reaches mpv.
    auto foreign
        = std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromUri("edl://" LUMALOOP_TEST_CLIPS "/red.mp4"));
    Start({ Clip("red"), missing, foreign, Clip("green") });
    ASSERT_TRUE(HasPlayed(3));
    auto played = Played();
    played.resize(3);
    // The missing file would be recorded as "clip"; green follows red directly, and the wrap then
    // returns to red.
    EXPECT_EQ(played, (std::vector<std::string> { "red", "green", "red" }));
}

TEST_F(MpvMediaPlayerTest, AListOfFailingItemsIsRetriedSlowly)
{
    auto missing = [](const char* name) {
        return std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromStorageFile(
            std::make_shared<Storage::StorageFile>(std::string("/nonexistent/") + name)));
    };
    Start({ missing("a.mp4"), missing("b.mp4") });
    // A fixed wait, because the test is about how little happens in that time.
    std::this_thread::sleep_for(3s);
    // One pass through both items, then a pause before the next: no busy loop through failures.
    EXPECT_LE(Played().size(), 4u);
    // Both items must have been tried. With two names per pass, the upper limit of 4 allows two
    // passes in 3 s.
    EXPECT_GE(Played().size(), 2u);
}

TEST_F(MpvMediaPlayerTest, VolumeAndMuteChangeWhenMpvReportsThemOnItsOwnThread)
{
    std::mutex events;
    std::vector<double> volumes;
    std::vector<bool> mutes;
    std::vector<std::thread::id> threads;
    auto uiThread = OnUi([] { return std::this_thread::get_id(); });
    // Uses its own mutex and records the calling thread, since the handler runs on neither the
    // test thread nor the UI thread.
    player->VolumeChanged += [&](MediaPlayer& sender) {
        std::lock_guard lock(events);
        volumes.push_back(sender.Volume());
        threads.push_back(std::this_thread::get_id());
    };
    player->IsMutedChanged += [&](MediaPlayer& sender) {
        std::lock_guard lock(events);
        mutes.push_back(sender.IsMuted());
        threads.push_back(std::this_thread::get_id());
    };
    EXPECT_EQ(player->Volume(), 1.0);
    player->Volume(0.25);
    // The setter only passes the request on, and the getter changes once mpv has reported the
    // value. Waiting after each step keeps the changes apart, so each raises its own event.
    ASSERT_TRUE(WaitFor([&] { return player->Volume() == 0.25; }));
    player->Volume(7); // clamped to full
    ASSERT_TRUE(WaitFor([&] { return player->Volume() == 1.0; }));
    player->Volume(-3);
    ASSERT_TRUE(WaitFor([&] { return player->Volume() == 0.0; }));
    player->IsMuted(true);
    ASSERT_TRUE(WaitFor([&] { return player->IsMuted(); }));
    // NaN cannot be clamped into the range, so it is refused in the call itself and leaves no
    // event.
    EXPECT_THROW(player->Volume(std::nan("")), ArgumentException);
    std::lock_guard lock(events);
    // The requests 7 and -3 appear as the limits 1.0 and 0.0. The initial 1.0 is not reported, as
    // the handler saw no change to it.
    EXPECT_EQ(volumes, (std::vector<double> { 0.25, 1.0, 0.0 }));
    EXPECT_EQ(mutes, (std::vector<bool> { true }));
    for (auto thread : threads) {
        EXPECT_NE(thread, std::this_thread::get_id());
        EXPECT_NE(thread, uiThread);
    }
}
