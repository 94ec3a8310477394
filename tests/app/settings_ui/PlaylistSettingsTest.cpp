/*
 * Drives the playlist settings screen from its view model up to the page, with scripted pickers
 * and dialogs in place of real ones. The tests act through the view model or through simulated
 * presses on page elements, then compare the live collection held by the shared settings object.
 * Picks and dialogs finish asynchronously, so a test opens one, answers it and lets the platform
 * run until idle before it looks at the result. The cases settle which paths are refused, how an
 * edit keeps its place, and how absent paths and null entries are treated.
 */
#include "app/settings_ui/PlaylistSettings.h"

#include "app/settings_ui/AddUrlDialog.h"
#include "app/settings_ui/EditUrlDialogViewModel.h"
#include "app/settings_ui/FilePicker.h"
#include "app/settings_ui/LumaloopSettings.h"
#include "app/settings_ui/PlaylistSettingsViewModel.h"
#include "platform/testing/ui/controls/TestListView.h"
#include "tests/app/settings_ui/SettingsUiFixture.h"

using namespace Lumaloop;
using namespace Lumaloop::ViewModel;
using Model::PlaylistModel;
using Platform::UI::ContentDialogButton;
using Platform::UI::PageType;
using namespace Platform::Storage::Pickers;

namespace {

class PlaylistSettingsTest : public Testing::SettingsUiFixture {
protected:
    // One path has to name a real file, because an edit of a file entry is accepted only for an
    // existing file.
    PlaylistSettingsTest() { Write(LocalPath("b.mp4"), "video"); }

    // Built on the fixture's own settings object, so what the view model changes is visible
    // through Playlist() at once.
    std::shared_ptr<PlaylistSettingsViewModel> viewModel = std::make_shared<PlaylistSettingsViewModel>(settings);
    Model::PlaylistCollection& Playlist() { return *settings->lumaloopSettingsmodel->playlists->Playlist; }

    void Add(std::optional<std::string> path, bool isFile)
    {
        auto entry = std::make_shared<PlaylistModel>();
        entry->Path = std::move(path);
        entry->IsFile = isFile;
        Playlist().Append(entry);
    }
    // "path" for a URL, "path (file)" for a local file, in order.
    std::vector<std::string> Entries()
    {
        // Reads through each entry, so a collection that holds a null entry has to be checked item
        // by item instead.
        std::vector<std::string> entries;
        for (std::size_t i = 0; i < Playlist().size(); ++i) {
            const auto& entry = Playlist()[i];
            entries.push_back(entry->Path.value_or("<absent>") + (entry->IsFile ? " (file)" : ""));
        }
        return entries;
    }
    // Shows the URL dialog of `open`, types `text` and presses the primary button.
    void TypeAndPress(const std::function<void()>& open, const std::optional<std::string>& text)
    {
        open();
        auto dialog = ShownDialog<View::AddUrlDialog>();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(dialog);
        // Without a text the dialog keeps what it opened with: nothing for a new URL, the present
        // path for an edit.
        if (text) {
            const auto& properties = dialog->DataContext()->GetCustomProperties();
            // The text goes in through the property named "Url" that the view model offers to
            // bindings, so the test needs no text box. The view model must list that property.
            auto url = std::find_if(properties.begin(), properties.end(), [](auto& p) { return p.Name == "Url"; });
            url->SetValue(*dialog->DataContext(), *text);
        }
        dialogs.Press(ContentDialogButton::Primary);
        // The code waiting for the dialog's answer resumes here; before this the playlist need not
        // have changed yet.
        platform.RunUntilIdle();
        EXPECT_FALSE(dialogs.IsShowing());
    }
    void AddUrl(const std::optional<std::string>& text)
    {
        TypeAndPress([&] { viewModel->AddUrl(); }, text);
    }
    void EditUrl(const std::optional<std::string>& entry, const std::optional<std::string>& text)
    {
        TypeAndPress([&] { viewModel->EditUrl(entry); }, text);
    }
};

} // namespace

TEST_F(PlaylistSettingsTest, PickedFilesAreAppendedOnceInThePickersOrder)
{
    // Listed beforehand so that picking the same file again can be seen to add nothing.
    Add(LocalPath("b.mp4"), true);
    viewModel->AddFiles();
    ASSERT_EQ(pickers.OpenRequests().size(), 1u);
    const auto& request = pickers.OpenRequests()[0];
    EXPECT_EQ(request.selection, PickerSelection::Multiple);
    EXPECT_EQ(request.options.ViewMode, PickerViewMode::List);
    EXPECT_EQ(request.options.SuggestedStartLocation, PickerLocationId::VideosLibrary);
    EXPECT_EQ(request.options.FileTypeFilter, (std::vector<std::string> { ".mp4", ".wmv", ".3gp", ".m4v", ".mkv" }));

    // Of six answers three are added. b.mp4 is already listed, the two spaces are blank and the
    // second c.mkv repeats the first, while A.mp4 differs from a.mp4 by case and counts as another
    // path. With the entry from the start that makes four.
    pickers.AnswerOpen({ "/v/c.mkv", LocalPath("b.mp4"), "  ", "/v/a.mp4", "/v/c.mkv", "/V/A.mp4" });
    platform.RunUntilIdle();
    EXPECT_EQ(Entries(),
        (std::vector<std::string> {
            LocalPath("b.mp4") + " (file)", "/v/c.mkv (file)", "/v/a.mp4 (file)", "/V/A.mp4 (file)" }));

    // Cancelled, or failed: nothing changes, nothing is shown.
    viewModel->AddFiles();
    // An empty answer is how a cancelled picker reports.
    pickers.AnswerOpen({});
    viewModel->AddFiles();
    // The exception has to be swallowed by the view model: the size stays 4 and no dialog appears.
    pickers.FailOpen(std::make_exception_ptr(std::runtime_error("no picker")));
    platform.RunUntilIdle();
    EXPECT_EQ(Playlist().size(), 4u);
    EXPECT_TRUE(dialogs.History().empty());
}

TEST_F(PlaylistSettingsTest, AUrlIsAddedAsTypedUnlessBlankOrListed)
{
    Add(std::string("https://example.org/a.mp4"), false);
    // Paths are compared exactly, so another case or surrounding spaces make a new entry, and the
    // spaces are stored as typed. The repeated URL, the blank text and the untouched dialog add
    // nothing, which leaves the first entry plus three.
    AddUrl(std::string("https://example.org/A.mp4"));
    AddUrl(std::string(" https://example.org/a.mp4 "));
    AddUrl(std::string("https://example.org/a.mp4"));
    AddUrl(std::string("   "));
    AddUrl(std::nullopt);
    // The text is not checked for being a URL; being non-blank and unlisted is enough.
    AddUrl(std::string("not even a URL"));
    EXPECT_EQ(Entries(),
        (std::vector<std::string> { "https://example.org/a.mp4", "https://example.org/A.mp4",
            " https://example.org/a.mp4 ", "not even a URL" }));
    EXPECT_EQ(dialogs.History().at(0).Commands.at(0).Label, "Add");

    // Closing the dialog otherwise adds nothing.
    viewModel->AddUrl();
    // Only the primary button adds. The size is still the 4 reached above.
    dialogs.Press(ContentDialogButton::Close);
    platform.RunUntilIdle();
    EXPECT_EQ(Playlist().size(), 4u);
}

TEST_F(PlaylistSettingsTest, AnEditKeepsTheEntrysKindAndPosition)
{
    Add(std::string("https://example.org/1.mp4"), false);
    Add(std::string("https://example.org/2.mp4"), false);
    Add(LocalPath("b.mp4"), true);
    Add(std::string("https://example.org/2.mp4"), false);
    // Kept to show later that the edit changes this very object instead of putting a new one in
    // its place.
    auto second = Playlist()[1];
    std::vector<std::string> changes;
    // Records the collection's own notifications, since a list bound to it learns of an edit only
    // through them.
    Playlist().CollectionChanged += [&](const Platform::CollectionChangedArgs& e) {
        changes.push_back(
            (e.action == Platform::CollectionChange::Remove ? "remove " : "add ") + std::to_string(e.index));
    };

    // The first of two equal paths changes, whichever row was asked for; a URL stays a URL even when it
    // names a local file.
    EditUrl(std::string("https://example.org/2.mp4"), LocalPath("b.mp4") + "x");
    EXPECT_EQ(Playlist()[1], second);
    // The entry is taken out and put back at the same index, so a bound list redraws the row and
    // the order stays.
    EXPECT_EQ(changes, (std::vector<std::string> { "remove 1", "add 1" }));
    // No " (file)" at the end: the entry is still a URL.
    EXPECT_EQ(Entries()[1], LocalPath("b.mp4") + "x");
    EXPECT_EQ(dialogs.History().at(0).Commands.at(0).Label, "Save");

    // Unchanged text, a listed path, a blank text: nothing.
    changes.clear();
    EditUrl(std::string("https://example.org/1.mp4"), std::nullopt);
    EditUrl(std::string("https://example.org/1.mp4"), LocalPath("b.mp4"));
    EditUrl(std::string("https://example.org/1.mp4"), std::string(" "));
    EXPECT_TRUE(changes.empty());

    // A file entry must go on naming an existing file.
    EditUrl(LocalPath("b.mp4"), std::string("https://example.org/3.mp4"));
    EditUrl(LocalPath("b.mp4"), folders.LocalFolder());
    EditUrl(LocalPath("b.mp4"), LocalPath("b.mp4") + "/");
    EXPECT_EQ(Entries()[2], LocalPath("b.mp4") + " (file)");
    // Has to exist before the edit, or the new path would be refused like those above.
    Write(LocalPath("c.mkv"), "video");
    EditUrl(LocalPath("b.mp4"), LocalPath("c.mkv"));
    EXPECT_EQ(Entries()[2], LocalPath("c.mkv") + " (file)");
    // The refusals are silent; the user gets no message about them.
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PlaylistSettingsTest, ADeleteRemovesEveryEntryWithThatPath)
{
    Add(std::string("https://example.org/1.mp4"), false);
    Add(std::nullopt, false);
    Add(std::string("https://example.org/1.mp4"), false);
    // A null entry must survive a delete by path, neither matched nor read through.
    Playlist().Append(nullptr);
    Add(std::string("https://example.org/2.mp4"), false);
    viewModel->DeletePlaylistItem(std::string("https://example.org/1.mp4"));
    viewModel->DeletePlaylistItem(std::string("https://example.org/none"));
    // Two of the five entries had the path, and deleting an unlisted path takes nothing. Left are
    // the absent path, the null entry and 2.mp4.
    ASSERT_EQ(Playlist().size(), 3u);
    EXPECT_FALSE(Playlist()[0]->Path);
    EXPECT_FALSE(Playlist()[1]);
    // An absent path is a path like any other.
    EditUrl(std::nullopt, std::string("https://example.org/3.mp4"));
    EXPECT_EQ(Playlist()[0]->Path, "https://example.org/3.mp4");
    // The size goes from 3 to 4 and back to 3, so deleting the absent path takes the entry just
    // added and leaves the null entry alone.
    Add(std::nullopt, false);
    viewModel->DeletePlaylistItem(std::nullopt);
    EXPECT_EQ(Playlist().size(), 3u);
}

TEST_F(PlaylistSettingsTest, ThePageWorksOnTheLiveCollectionThroughItsPanelsAndRowMenu)
{
    auto list = std::make_shared<Platform::Testing::UI::TestListView>();
    std::vector<Platform::UI::UIElementPtr> elements;
    // Seven elements let the index equal the connection id; only 3 to 6 are handed to the markup,
    // as id 1 is the list.
    for (int i = 0; i < 7; ++i)
        elements.push_back(std::make_shared<Platform::UI::UIElement>());
    host.SetMarkup("qrc:/View/PlaylistSettings.qml",
        { { 1, list }, { 3, elements[3] }, { 4, elements[4] }, { 5, elements[5] }, { 6, elements[6] } });
    Add(std::string("https://example.org/1.mp4"), false);
    frame->Navigate(PageType::Of<View::PlaylistSettings>(), settings);
    auto page = std::dynamic_pointer_cast<View::PlaylistSettings>(frame->Content());
    ASSERT_TRUE(page);
    auto pageModel = std::dynamic_pointer_cast<PlaylistSettingsViewModel>(page->DataContext());
    ASSERT_TRUE(pageModel);
    // The page must show the collection itself, not a copy, or changes made elsewhere would not
    // reach it.
    EXPECT_EQ(pageModel->Playlist(), settings->lumaloopSettingsmodel->playlists->Playlist);

    // Element 5 opens the file picker and element 6 the URL dialog.
    elements[5]->PointerPressed(*elements[5], {});
    pickers.AnswerOpen({ "/v/a.mp4" });
    elements[6]->PointerPressed(*elements[6], {});
    // The press above has already opened the dialog, so there is nothing left to open here.
    TypeAndPress([] {}, std::string("https://example.org/2.mp4"));
    EXPECT_EQ(Entries(),
        (std::vector<std::string> { "https://example.org/1.mp4", "/v/a.mp4 (file)", "https://example.org/2.mp4" }));

    // The row menu acts on the row it was opened on; with no row it does nothing.
    elements[4]->PointerPressed(*elements[4], {});
    list->OpenRowMenu(Playlist()[0]);
    elements[3]->PointerPressed(*elements[3], {});
    TypeAndPress([] {}, std::string("https://example.org/edited.mp4"));
    // Row 1 is the picked a.mp4, which is therefore the entry missing at the end.
    list->OpenRowMenu(Playlist()[1]);
    elements[4]->PointerPressed(*elements[4], {});
    EXPECT_EQ(Entries(), (std::vector<std::string> { "https://example.org/edited.mp4", "https://example.org/2.mp4" }));
}
