/*
 * Checks the bookkeeping of a playback list without playing anything: which entry is current after
 * an edit, which comes next, and when events are raised. A table drives the edit cases, each on a
 * fresh list of four items. Items are built from addresses whose last path segment serves as their
 * name, so results can be compared as short strings. The last test checks which inputs a media
 * source accepts.
 */
#include "platform/media/MediaPlaybackList.h"

#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Platform;
using namespace Platform::Media;

namespace {

MediaPlaybackItemPtr Item(const std::string& name)
{
    return std::make_shared<MediaPlaybackItem>(MediaSource::CreateFromUri("https://example.org/" + name));
}

// Takes the text after the last slash, the reverse of Item: ".../b2" gives "b2".
std::string NameOf(const MediaPlaybackItemPtr& item)
{
    const auto& uri = item->Source()->Location();
    return uri.substr(uri.rfind('/') + 1);
}

// One row of the table: the starting position, a single edit and the state expected after it.
// Index -1 stands for no current item.
struct IndexCase {
    const char* name;
    bool repeat;
    std::int32_t currentBefore;
    std::function<void(MediaPlaybackList&)> change;
    std::int32_t currentAfter;
    // The item current afterwards, or "" for none.
    const char* currentItem;
    // An index shift counts even if the item stays the same, and so does removing the current item
    // although the index may stay. Replacing the current entry raises nothing.
    int changesRaised;
};

} // namespace

// The list holds a, b, c, d; each case moves to currentBefore and makes one change.
TEST(MediaPlaybackList, CurrentItemFollowsChangesOfItems)
{
    const std::vector<IndexCase> cases = {
        { "insert before current shifts it", false, 2, [](auto& l) { l.Items().Insert(1, Item("x")); }, 3, "c", 1 },
        { "insert at current shifts it", false, 2, [](auto& l) { l.Items().Insert(2, Item("x")); }, 3, "c", 1 },
        { "insert after current keeps it", false, 1, [](auto& l) { l.Items().Insert(2, Item("x")); }, 1, "b", 0 },
        { "append keeps it", false, 3, [](auto& l) { l.Items().Append(Item("x")); }, 3, "d", 0 },
        { "remove before current shifts it", false, 2, [](auto& l) { l.Items().RemoveAt(0); }, 1, "c", 1 },
        { "remove after current keeps it", false, 1, [](auto& l) { l.Items().RemoveAt(3); }, 1, "b", 0 },
        { "remove current makes the next current", false, 1, [](auto& l) { l.Items().RemoveAt(1); }, 1, "c", 1 },
        { "remove current last item wraps while repeating", true, 3, [](auto& l) { l.Items().RemoveAt(3); }, 0, "a",
            1 },
        { "remove current last item leaves none without repeat", false, 3, [](auto& l) { l.Items().RemoveAt(3); }, -1,
            "", 1 },
        { "replace current keeps the entry current", false, 2, [](auto& l) { l.Items().SetAt(2, Item("x")); }, 2, "x",
            0 },
        { "replace another keeps it", false, 2, [](auto& l) { l.Items().SetAt(0, Item("x")); }, 2, "c", 0 },
        { "clear leaves none", true, 2, [](auto& l) { l.Items().Clear(); }, -1, "", 1 },
        { "swap of the current item (remove, insert at its place)", true, 1,
            [](auto& l) {
                // Done as two steps, a swap loses the position: removing "b" makes "c" current at
                // 1, and the insertion then pushes "c" to 2. Each step raises the event once.
                // SetAt is the edit that keeps the entry current.
                l.Items().RemoveAt(1);
                l.Items().Insert(1, Item("b2"));
            },
            2, "c", 2 },
        { "no current item stays none", false, -1, [](auto& l) { l.Items().RemoveAt(0); }, -1, "", 0 },
    };
    for (const auto& row : cases) {
        // Names the failing row in the output, since the expectations below are shared by the
        // whole table.
        SCOPED_TRACE(row.name);
        MediaPlaybackList list;
        for (const char* name : { "a", "b", "c", "d" })
            list.Items().Append(Item(name));
        list.AutoRepeatEnabled(row.repeat);
        list.MoveTo(row.currentBefore);
        int raised = 0;
        // Subscribed after MoveTo, so the setup is not counted.
        list.CurrentItemChanged += [&] { ++raised; };
        row.change(list);
        EXPECT_EQ(list.CurrentItemIndex(), row.currentAfter);
        EXPECT_EQ(list.CurrentItem() ? NameOf(list.CurrentItem()) : "", row.currentItem);
        EXPECT_EQ(raised, row.changesRaised);
    }
}

TEST(MediaPlaybackList, NextItemWrapsOnlyWhileRepeating)
{
    MediaPlaybackList list;
    // An empty list has nothing to go to, hence -1.
    EXPECT_EQ(list.NextItemIndex(), -1);
    list.Items().Append(Item("a"));
    // Appending does not select anything; from "none", the next item is the first.
    EXPECT_EQ(list.CurrentItemIndex(), -1);
    EXPECT_EQ(list.NextItemIndex(), 0);
    list.MoveTo(0);
    // The sole item is also the last, and without repeat nothing follows it.
    EXPECT_EQ(list.NextItemIndex(), -1);
    list.AutoRepeatEnabled(true);
    EXPECT_EQ(list.NextItemIndex(), 0); // a list of one repeats its item
    list.Items().Append(Item("b"));
    EXPECT_EQ(list.NextItemIndex(), 1);
    list.MoveTo(1);
    EXPECT_EQ(list.NextItemIndex(), 0);
    // With two items the accepted positions are -1, 0 and 1. Here -1 is a valid request that
    // clears the current item, so the lower bound is tested with -2.
    EXPECT_THROW(list.MoveTo(2), ArgumentOutOfRangeException);
    EXPECT_THROW(list.MoveTo(-2), ArgumentOutOfRangeException);
    list.MoveTo(-1);
    EXPECT_EQ(list.CurrentItem(), nullptr);
}

TEST(MediaPlaybackList, RepeatFlagRaisesOnlyOnChange)
{
    MediaPlaybackList list;
    int raised = 0;
    list.AutoRepeatEnabledChanged += [&] { ++raised; };
    list.AutoRepeatEnabled(true);
    list.AutoRepeatEnabled(true);
    list.AutoRepeatEnabled(false);
    // The second call with true sets the value it already has and must stay silent.
    EXPECT_EQ(raised, 2);
}

TEST(MediaSource, SourcesNeedAFileOrAnAbsoluteUri)
{
    EXPECT_THROW(MediaSource::CreateFromStorageFile(nullptr), ArgumentException);
    // These fail in different ways: no scheme at all, a colon with nothing before it, a scheme
    // starting with a digit, and a scheme with nothing after it.
    for (const char* bad : { "", "video.mp4", "/videos/a.mp4", ":x", "1http://a", "http:" })
        EXPECT_THROW(MediaSource::CreateFromUri(bad), ArgumentException) << bad;
    auto web = MediaSource::CreateFromUri("https://example.org/a.mp4?x=1");
    EXPECT_EQ(web->Kind(), MediaSourceKind::Uri);
    EXPECT_EQ(web->Location(), "https://example.org/a.mp4?x=1");
    auto file = MediaSource::CreateFromStorageFile(std::make_shared<Storage::StorageFile>("/videos/./a.mp4"));
    EXPECT_EQ(file->Kind(), MediaSourceKind::StorageFile);
    // The "." segment is dropped, so Location gives the normalised path and not the text passed
    // in.
    EXPECT_EQ(file->Location(), "/videos/a.mp4");
    EXPECT_THROW(MediaPlaybackItem(nullptr), ArgumentException);
}
