/*
 * Pins down the values of a newly built settings tree, the separation of two such trees, and the
 * icon of a playlist entry. The defaults matter beyond construction, because reading a settings
 * document that leaves a value out keeps the default.
 */
#include "app/model/SettingsModel.h"

#include "app/model/MediaPlayerSettings.h"

#include <gtest/gtest.h>

using namespace Lumaloop::Model;

TEST(SettingsModel, NewTreeHoldsEveryDefault)
{
    SettingsModel settings;
    ASSERT_TRUE(settings.lumaloopSettingsmodel && settings.importExportSettingsModel);
    EXPECT_EQ(settings.Platform, "WINDOWS");
    // Absent and empty are different values: the import path starts absent, while the logon name
    // and password below start as empty text.
    EXPECT_EQ(settings.importExportSettingsModel->ImportFilePath, std::nullopt);

    const LumaloopSettingsModel& app = *settings.lumaloopSettingsmodel;
    ASSERT_TRUE(
        app.passwordSettingsmodel && app.playlists && app.mediaSettings && app.screensaverModel && app.winLogonModel);
    // The digest comes from the build, so a build with another default password needs no change
    // here.
    EXPECT_EQ(app.passwordSettingsmodel->Password, std::string(LUMALOOP_TEST_DEFAULT_PASSWORD_DIGEST));
    EXPECT_EQ(app.passwordSettingsmodel->NumberofTaps, 5);
    ASSERT_TRUE(app.playlists->Playlist);
    EXPECT_TRUE(app.playlists->Playlist->empty());
    EXPECT_FALSE(app.mediaSettings->MediaControlEnabled);
    EXPECT_TRUE(app.mediaSettings->FullScreenEnabled);
    EXPECT_FALSE(app.screensaverModel->EnableScreensaver);
    EXPECT_EQ(app.screensaverModel->ScreensaverTimeout, 1);
    EXPECT_EQ(app.winLogonModel->UserName, "");
    EXPECT_EQ(app.winLogonModel->Password, "");

    MediaPlayerSettings player;
    EXPECT_EQ(player.Volume, 1.0);
    EXPECT_FALSE(player.IsMuted);

    PlaylistModel entry;
    EXPECT_EQ(entry.Path, std::nullopt);
    EXPECT_FALSE(entry.IsFile);
}

TEST(SettingsModel, TwoTreesShareNoObject)
{
    SettingsModel first;
    SettingsModel second;
    EXPECT_NE(first.lumaloopSettingsmodel, second.lumaloopSettingsmodel);
    // Compared as well because two distinct parents could still point to one collection, and an
    // entry added to one tree would then appear in both.
    EXPECT_NE(first.lumaloopSettingsmodel->playlists->Playlist, second.lumaloopSettingsmodel->playlists->Playlist);
}

TEST(PlaylistModel, IconFollowsTheKindOnly)
{
    // The path varies within each kind, down to absent and empty, while the icon stays the same.
    struct Case {
        bool isFile;
        std::optional<std::string> path;
        std::int32_t icon;
    } cases[] = {
        { true, "/videos/a.mp4", 0xF1C8 },
        { true, std::nullopt, 0xF1C8 },
        { false, "https://example.org/a.mp4", 0xF0AC },
        { false, "", 0xF0AC },
    };
    for (const auto& c : cases) {
        PlaylistModel entry;
        entry.IsFile = c.isFile;
        entry.PathProp(c.path);
        EXPECT_EQ(entry.Path, c.path);
        EXPECT_EQ(entry.PathIconProp(), c.icon) << c.path.value_or("(absent)");
    }
}
