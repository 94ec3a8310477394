/*
 * Takes the import, export and reset of the settings from a click on the page's list to the
 * resulting files, messages and live settings. ClickItem() opens a dialog; for import and export
 * the test then asks for a file, answers the scripted picker and presses the primary button, while
 * a reset is a question answered by choice number. The work goes on asynchronously, so the
 * platform must run until idle after an answer before its result is read. A cached video and a
 * remembered import path are set up beforehand to show what an action changed or left alone.
 */
#include "app/settings_ui/ImportExportSettings.h"

#include "app/model/SHA512.h"
#include "app/settings_ui/ExportSettingsToFileDialog.h"
#include "app/settings_ui/ExportSettingsToFileDialogViewModel.h"
#include "app/settings_ui/ImportExportSettingsViewModel.h"
#include "app/settings_ui/SelectImportFileDialog.h"
#include "app/settings_ui/SelectImportFileViewModel.h"
#include "platform/testing/ui/controls/TestListView.h"
#include "platform/ui/controls/Panel.h"
#include "tests/app/settings_ui/SettingsUiFixture.h"

#include <filesystem>

using namespace Lumaloop;
using namespace Lumaloop::ViewModel;
using Common::SHA512;
using Platform::UI::ContentDialogButton;
using Platform::UI::PageType;
using Platform::UI::Controls::Panel;
using namespace Platform::Storage::Pickers;

namespace {

// Shown by import and export alike when the dialog holds no picked file.
const std::string warning = "Error: Please select a valid file";
const std::string imported = "Import Settings: The file has been imported successfully";
const std::string failed = "Import Settings: Import Settings failed";

class ImportExport : public Testing::SettingsUiFixture {
protected:
    ImportExport()
    {
        std::filesystem::create_directories(folders.LocalFolder() + "/cache");
        Write(CacheFile(), "cached video");
        // Stands for a path remembered from before: the import dialog shows it but does not accept
        // it as a picked file, and a reset has to clear it.
        settings->importExportSettingsModel->ImportFilePath = "/old/pick.settings";
        // The live settings travel as the navigation parameter; the page's view model is then
        // taken from its data context.
        frame->Navigate(PageType::Of<View::ImportExportSettings>(), settings);
        page = std::dynamic_pointer_cast<ImportExportSettingsViewModel>(frame->Content()->DataContext());
    }

    std::string CacheFile() const { return folders.LocalFolder() + "/cache/a.mp4"; }
    // A settings document whose playlist holds one URL.
    std::string OtherDocument()
    {
        auto other = std::make_shared<Model::SettingsModel>();
        auto entry = std::make_shared<Model::PlaylistModel>();
        entry->Path = "https://example.org/imported.mp4";
        other->lumaloopSettingsmodel->playlists->Playlist->Append(entry);
        return Document(other);
    }
    // Calls the page's handler directly with a panel that carries just a tag, since the tag
    // decides the action. The cast throws if the frame shows another page. Running until idle lets
    // the dialog come up before the caller looks for it.
    void ClickItem(const std::string& tag)
    {
        auto& view = dynamic_cast<View::ImportExportSettings&>(*frame->Content());
        Platform::UI::ItemClickEventArgs args;
        args.ClickedItem = Panel { tag };
        view.ImportExportListView_ItemClick(view, args);
        platform.RunUntilIdle();
    }
    // Gives null if no import dialog came up, so a test can stop there instead of reading through
    // it.
    std::shared_ptr<SelectImportFileViewModel> OpenImport()
    {
        ClickItem("Import");
        auto dialog = ShownDialog<View::SelectImportFileDialog>();
        return dialog ? std::dynamic_pointer_cast<SelectImportFileViewModel>(dialog->DataContext()) : nullptr;
    }
    std::shared_ptr<ExportSettingsToFileDialogViewModel> OpenExport()
    {
        ClickItem("Export");
        auto dialog = ShownDialog<View::ExportSettingsToFileDialog>();
        return dialog ? std::dynamic_pointer_cast<ExportSettingsToFileDialogViewModel>(dialog->DataContext()) : nullptr;
    }
    // Presses the dialog's primary button and answers every message.
    void Press()
    {
        dialogs.Press(ContentDialogButton::Primary);
        platform.RunUntilIdle();
    }

    std::shared_ptr<ImportExportSettingsViewModel> page;
};

} // namespace

TEST_F(ImportExport, AnImportNeedsAFilePickedInThisOpening)
{
    auto dialog = OpenImport();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->ImportFilePath(), "/old/pick.settings");
    // Leads to the first warning: the remembered path is on screen, but nothing was picked since
    // the dialog opened.
    Press();
    CloseMessages();

    // The second opening picks a.settings and then cancels another pick. The later answer counts,
    // so the primary button warns again although the path is still on screen.
    dialog = OpenImport();
    dialog->PickSettingsFile();
    ASSERT_EQ(pickers.OpenRequests().size(), 1u);
    EXPECT_EQ(pickers.OpenRequests()[0].selection, PickerSelection::Single);
    EXPECT_EQ(pickers.OpenRequests()[0].options.SuggestedStartLocation, PickerLocationId::Downloads);
    EXPECT_EQ(pickers.OpenRequests()[0].options.FileTypeFilter, std::vector<std::string> { ".settings" });
    pickers.AnswerOpen({ "/picked/a.settings" });
    platform.RunUntilIdle();
    EXPECT_EQ(dialog->ImportFilePath(), "/picked/a.settings");
    // A cancelled pick keeps the path on screen but not the file.
    dialog->PickSettingsFile();
    pickers.AnswerOpen({});
    platform.RunUntilIdle();
    EXPECT_EQ(dialog->ImportFilePath(), "/picked/a.settings");
    Press();
    CloseMessages();
    EXPECT_EQ(Messages(), (std::vector<std::string> { warning, warning }));
    EXPECT_FALSE(page->ProgressRingIsActive());
    // A refused import must stop before the cache is emptied.
    EXPECT_EQ(Read(CacheFile()), "cached video");
}

TEST_F(ImportExport, ASuccessfulImportEmptiesTheCacheThenSaysSo)
{
    Write(LocalPath("new.settings"), OtherDocument());
    auto dialog = OpenImport();
    dialog->PickSettingsFile();
    pickers.AnswerOpen({ LocalPath("new.settings") });
    platform.RunUntilIdle();
    std::vector<bool> busy;
    // Notes the ring's state at each notification of the page. Exactly { true, false } means that
    // it went on once and off once, and was off before the message was closed.
    page->PropertyChanged += [&](auto&, const auto&) { busy.push_back(page->ProgressRingIsActive()); };
    Press();
    EXPECT_EQ(busy, (std::vector<bool> { true, false }));
    CloseMessages();
    EXPECT_EQ(Messages(), std::vector<std::string> { imported });
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    // The live playlist began empty, so its one entry is the imported one. The import also writes
    // the settings file, which must match the live settings.
    EXPECT_EQ(settings->lumaloopSettingsmodel->playlists->Playlist->size(), 1u);
    EXPECT_EQ(Read(SettingsPath()), Document(settings));
}

TEST_F(ImportExport, AFailedImportChangesNothing)
{
    Write(LocalPath("broken.settings"), "<not a settings document");
    // The whole document is kept for comparison, so that a partly applied import would show as
    // well.
    auto before = Document(settings);
    auto dialog = OpenImport();
    dialog->PickSettingsFile();
    pickers.AnswerOpen({ LocalPath("broken.settings") });
    platform.RunUntilIdle();
    Press();
    CloseMessages();
    EXPECT_EQ(Messages(), std::vector<std::string> { failed });
    EXPECT_FALSE(page->ProgressRingIsActive());
    EXPECT_EQ(Read(CacheFile()), "cached video");
    EXPECT_EQ(Document(settings), before);
    // There is no settings file beforehand, and a failed import must not create one.
    EXPECT_FALSE(Read(SettingsPath()));
}

TEST_F(ImportExport, TheExportNamesTheFileAndRefusesANameThatIsOnlyTheExtension)
{
    // The refused name is matched with its case: .settings alone counts as empty, whereas
    // .SETTINGS is saved. The message gives the bare file name, though the dialog holds the full
    // path.
    const struct {
        const char* pick;
        std::string message;
        bool written;
    } rows[] = {
        { "out.settings", "Export Settings: out.settings has been saved successfully", true },
        { ".SETTINGS", "Export Settings: .SETTINGS has been saved successfully", true },
        { ".settings", "Export Settings: File Name Cannot be Empty", false },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pick);
        // Opened anew for each row, as the primary button closes the dialog whether or not the
        // file is written.
        auto dialog = OpenExport();
        ASSERT_TRUE(dialog);
        dialog->PickSettingsFile();
        // Requests of earlier rows stay listed, so the latest is the one to check.
        ASSERT_EQ(pickers.SaveRequests().back().SuggestedStartLocation, PickerLocationId::Downloads);
        ASSERT_EQ(pickers.SaveRequests().back().FileTypeChoices.size(), 1u);
        EXPECT_EQ(pickers.SaveRequests().back().FileTypeChoices[0].first, "Settings File");
        EXPECT_EQ(pickers.SaveRequests().back().FileTypeChoices[0].second, std::vector<std::string> { ".settings" });
        pickers.AnswerSave(LocalPath(row.pick));
        platform.RunUntilIdle();
        EXPECT_EQ(dialog->Filename(), LocalPath(row.pick));
        Press();
        EXPECT_FALSE(ShownDialog<View::ExportSettingsToFileDialog>());
        CloseMessages();
        EXPECT_EQ(Messages().back(), row.message);
        EXPECT_EQ(Read(LocalPath(row.pick)).has_value(), row.written);
        if (row.written) {
            EXPECT_EQ(Read(LocalPath(row.pick)), Document(settings));
        }
    }

    // No pick, or a cancelled one after a pick: the warning, and the dialog closes.
    auto dialog = OpenExport();
    dialog->PickSettingsFile();
    pickers.AnswerSave(LocalPath("x.settings"));
    dialog->PickSettingsFile();
    // As with the import, a cancelled pick leaves the name on screen but drops the file behind it,
    // so the primary button warns and nothing is written.
    pickers.AnswerSave(std::nullopt);
    platform.RunUntilIdle();
    EXPECT_EQ(dialog->Filename(), LocalPath("x.settings"));
    Press();
    CloseMessages();
    EXPECT_EQ(Messages().back(), warning);
    EXPECT_FALSE(Read(LocalPath("x.settings")));
}

TEST_F(ImportExport, AResetChangesTheLiveSettingsOnlyAfterYes)
{
    // A fresh model supplies the default password that the reset must restore.
    auto stored = std::make_shared<Model::SettingsModel>();
    settings->lumaloopSettingsmodel->passwordSettingsmodel->Password = SHA512::EncryptString("changed");
    auto entry = std::make_shared<Model::PlaylistModel>();
    entry->Path = "https://example.org/a.mp4";
    settings->lumaloopSettingsmodel->playlists->Playlist->Append(entry);
    // The changed settings are put on disk as well as in the live model, so that a reset of one
    // can be told from a reset of the other.
    Write(SettingsPath(), Document(settings));
    Write(MediaPlayerPath(), "media");
    auto before = Document(settings);

    ClickItem("Reset");
    EXPECT_EQ(dialogs.Current().Title, "Reset Settings");
    EXPECT_EQ(dialogs.Current().Content, "This will reset all settings. Do you want to continue ?");
    // Choice 1 declines and choice 0 accepts; dismissing the question counts as declining.
    dialogs.Choose(1);
    platform.RunUntilIdle();
    EXPECT_EQ(Document(settings), before);
    ClickItem("Reset");
    dialogs.Dismiss();
    platform.RunUntilIdle();
    EXPECT_EQ(Document(settings), before);
    EXPECT_EQ(Messages().size(), 2u);

    ClickItem("Reset");
    dialogs.Choose(0);
    CloseMessages();
    EXPECT_EQ(Messages().back(), "Reset Settings: Reset Successful");
    EXPECT_EQ(settings->lumaloopSettingsmodel->passwordSettingsmodel->Password,
        stored->lumaloopSettingsmodel->passwordSettingsmodel->Password);
    EXPECT_TRUE(settings->lumaloopSettingsmodel->playlists->Playlist->empty());
    EXPECT_FALSE(settings->importExportSettingsModel->ImportFilePath);
    // The file still holds the changed document: the reset reaches the live settings and leaves
    // the settings file, the media player's file and the cache as they were.
    EXPECT_EQ(Read(SettingsPath()), before);
    EXPECT_EQ(Read(MediaPlayerPath()), "media");
    EXPECT_EQ(Read(CacheFile()), "cached video");
}

TEST_F(ImportExport, OnlyTheThreeTagsDoAnything)
{
    // Tags are compared exactly: a lower-case import or an Export with a trailing blank opens
    // nothing, and neither does an empty or unknown tag.
    for (const char* tag : { "import", "Export ", "", "Other" })
        ClickItem(tag);
    EXPECT_TRUE(dialogs.History().empty());
}
