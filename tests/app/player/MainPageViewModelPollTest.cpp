/*
 * Drives the automatic settings import of the main page's view model under virtual time. Start()
 * builds a view model and hooks recorders to it; settings are placed in a container folder or a
 * drop file, and the tests move the clock. A poll comes 10 s after set-up and repeats at that
 * interval; a source with content raises the overlay and is imported one second later. A
 * successful import asks the page for a new view model, whereas a failed one leaves the old one
 * polling.
 */
#include "tests/app/player/PlayerFixture.h"

using namespace PlayerTesting;
using Platform::UI::Visibility;

namespace {

const char* const NewSettings = "<Lumaloop Platform=\"WINDOWS\">\r\n"
                                "\t<LumaloopSettings>\r\n"
                                "\t\t<Playlists>\r\n"
                                "\t\t\t<Playlist>\r\n"
                                "\t\t\t\t<PlaylistModel Path=\"https://videos.example/new.mp4\" IsFile=\"false\">"
                                "</PlaylistModel>\r\n"
                                "\t\t\t</Playlist>\r\n"
                                "\t\t</Playlists>\r\n"
                                "\t</LumaloopSettings>\r\n"
                                "</Lumaloop>";

class PollTest : public PlayerFixture {
protected:
    // The container is a folder here and its value a file in it, so the tests supply settings by
    // writing a file called Server inside.
    std::string Container() const { return xdg.Root() + "/data/lumaloop/Settings/Managed.App.Settings"; }
    std::string DropFile() const { return xdg.LocalFolder() + "/LumaloopMDM.settings"; }

    // A view model whose refreshes are recorded, as the page base would answer them.
    std::shared_ptr<ViewModel::MainPageViewModel> Start()
    {
        auto viewModel = Build();
        viewModel->RefreshDataContext += [this](std::shared_ptr<Model::SettingsModel> live) {
            refreshed.push_back(ViewModel::MainPageViewModel::Create(live));
        };
        // Captured as a raw pointer because the handler is stored in the view model itself; a
        // shared_ptr would make it own itself and never be freed. Hooking comes after Build(), so
        // nothing raised during set-up is recorded.
        viewModel->PropertyChanged += [this, viewModel = viewModel.get()](const auto&, const auto& args) {
            if (args.PropertyName == "AutoImportDialogVisibility")
                overlay.push_back(viewModel->AutoImportDialogVisibility());
        };
        return viewModel;
    }

    // Reads the live settings rather than a view model, so it shows whether an import reached
    // them. An empty playlist and an entry without a path both give "".
    std::string FirstPath() const
    {
        auto& playlist = *settings->lumaloopSettingsmodel->playlists->Playlist;
        return playlist.empty() ? "" : playlist[0]->Path.value_or("");
    }

    // Holding the replacements keeps them alive, so that they can go on polling.
    std::vector<std::shared_ptr<ViewModel::MainPageViewModel>> refreshed;
    std::vector<Visibility> overlay;
};

} // namespace

TEST_F(PollTest, ContainerWinsOverTheDropFileWhichIsDeletedUnread)
{
    WriteFile(Container() + "/Server", NewSettings);
    WriteFile(DropFile(), "not even XML");
    WriteFile(Cache("old.mp4"), "cached");
    auto viewModel = Start();
    // The poll is due at exactly 10 s: the container is still there at 9999 ms and gone at 10000
    // ms, a second before its settings are applied.
    platform.AdvanceBy(9999ms);
    EXPECT_TRUE(std::filesystem::exists(Container()));
    platform.AdvanceBy(1ms);
    EXPECT_FALSE(std::filesystem::exists(Container()));
    EXPECT_EQ(overlay, std::vector<Visibility> { Visibility::Visible });
    // The import starts one second after the overlay was asked for.
    platform.AdvanceBy(999ms);
    EXPECT_EQ(FirstPath(), "");
    platform.AdvanceBy(1ms);
    EXPECT_EQ(FirstPath(), "https://videos.example/new.mp4");
    // The drop file goes with the import although the container supplied the settings; left
    // behind, it would be picked up by a later poll.
    EXPECT_FALSE(std::filesystem::exists(DropFile()));
    EXPECT_FALSE(std::filesystem::exists(Common::ApplicationConstants::cacheFolder()));
    // With an empty playlist the view model goes full window within 100 ms of its build, so false
    // here means the import took it out again.
    EXPECT_FALSE(viewModel->IsFullWindow());
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_EQ(viewModel->AutoImportTimer, nullptr);
}

TEST_F(PollTest, AfterASuccessfulImportOnlyTheNewViewModelPolls)
{
    auto viewModel = Start();
    WriteFile(DropFile(), NewSettings);
    platform.AdvanceBy(11s);
    ASSERT_EQ(refreshed.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(DropFile()));
    // The new view model polls 10 s after its own set-up (at 11 s); the old one never again.
    WriteFile(DropFile(), NewSettings);
    // The clock goes from 11 s to 20 s, then to 23 s. The new view model polls at 21 s and imports
    // at 22 s, which deletes the file. An import by the old one would have added a second entry to
    // refreshed.
    platform.AdvanceBy(9s);
    EXPECT_TRUE(std::filesystem::exists(DropFile()));
    platform.AdvanceBy(3s);
    EXPECT_EQ(refreshed.size(), 1u); // the new view model has no page answering its refresh
    EXPECT_FALSE(std::filesystem::exists(DropFile()));
}

TEST_F(PollTest, BlankContainerIsDeletedAndTheDropFileTakenNextPoll)
{
    WriteFile(Container() + "/Server", "  \n");
    WriteFile(DropFile(), NewSettings);
    auto viewModel = Start();
    platform.AdvanceBy(10s);
    EXPECT_FALSE(std::filesystem::exists(Container()));
    EXPECT_TRUE(std::filesystem::exists(DropFile()));
    EXPECT_TRUE(overlay.empty());
    // The second poll falls at 20 s and its import at 21 s, so 11 s more are just enough.
    platform.AdvanceBy(11s);
    EXPECT_EQ(FirstPath(), "https://videos.example/new.mp4");
}

TEST_F(PollTest, ContainerWithoutServerIsKeptRetriedAndLoggedEachPoll)
{
    std::filesystem::create_directories(Container());
    auto viewModel = Start();
    platform.AdvanceBy(30s);
    EXPECT_TRUE(std::filesystem::exists(Container()));
    auto messages = LogMessages();
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                  [](const std::string& m) { return m.find("\"Server\"") != std::string::npos; }),
        3);
    // The polls at 10, 20 and 30 s each tell the overlay to hide, and the notification is raised
    // even when it is hidden already.
    EXPECT_EQ(
        overlay, (std::vector<Visibility> { Visibility::Collapsed, Visibility::Collapsed, Visibility::Collapsed }));
}

TEST_F(PollTest, BlankDropFileIsNeverImportedNorDeleted)
{
    WriteFile(DropFile(), " \r\n\t");
    auto viewModel = Start();
    // Covers the polls at 10, 20 and 30 s and the second after the last, in which an import would
    // run.
    platform.AdvanceBy(35s);
    EXPECT_TRUE(std::filesystem::exists(DropFile()));
    EXPECT_TRUE(overlay.empty());
    EXPECT_TRUE(refreshed.empty());
}

TEST_F(PollTest, InvalidDocumentHidesTheOverlayDeletesTheFileAndKeepsTheSettings)
{
    Add("https://videos.example/kept.mp4", false);
    WriteFile(DropFile(), "<Lumaloop><broken");
    auto viewModel = Start();
    platform.AdvanceBy(11s);
    // Visible comes from the poll at 10 s, Collapsed from the import that fails at 11 s. The file
    // is deleted all the same, so the broken document is not tried again at 20 s.
    EXPECT_EQ(overlay, (std::vector<Visibility> { Visibility::Visible, Visibility::Collapsed }));
    EXPECT_FALSE(std::filesystem::exists(DropFile()));
    EXPECT_EQ(FirstPath(), "https://videos.example/kept.mp4");
    // The failure notice shows for 5 s.
    ASSERT_EQ(dialogs.History().size(), 1u);
    platform.AdvanceBy(4999ms);
    EXPECT_EQ(dialogs.Removed(), 0);
    platform.AdvanceBy(1ms);
    EXPECT_EQ(dialogs.Removed(), 1);
    EXPECT_TRUE(refreshed.empty());
    // The poll goes on.
    EXPECT_NE(viewModel->AutoImportTimer, nullptr);
    EXPECT_TRUE(viewModel->AutoImportTimer->IsEnabled());
}

TEST_F(PollTest, ContainerImportLogsTheMissingDropFileAtDeletion)
{
    WriteFile(Container() + "/Server", NewSettings);
    auto viewModel = Start();
    platform.AdvanceBy(11s);
    ASSERT_EQ(refreshed.size(), 1u);
    auto messages = LogMessages();
    // A container import tries to delete the drop file too; as none exists, the attempt leaves one
    // message naming it and the import still succeeds.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                  [](const std::string& m) { return m.find("LumaloopMDM.settings") != std::string::npos; }),
        1);
}
