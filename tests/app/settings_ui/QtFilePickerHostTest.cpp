/*
 * Checks how picker requests turn into a Qt file dialog and how its outcome comes back. Each
 * dialog test starts a pick, inspects the dialog's properties through the host, then invokes the
 * dialog's own signal or method to stand for the user. Events must be processed before the pick
 * counts as completed.
 */
#include "platform/linux/qt/controls/QtFilePickerHost.h"

#include "platform/Exception.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/ui/controls/FileOpenPicker.h"
#include "platform/ui/controls/FileSavePicker.h"
#include "tests/platform/linux/qt/QtTestEnvironment.h"

#include <QDir>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Platform::Storage::Pickers;
using Platform::Linux::Qt::Controls::QtFilePickerHost;

namespace {

class QtFilePickers : public ::testing::Test {
protected:
    Platform::Testing::TemporaryXdgFolders folders;
    Platform::Testing::QtTestEnvironment qt;
    QQmlEngine engine;
    QQuickWindow window;
    // Declared last because it uses the engine and the window; members are destroyed in reverse,
    // so both outlive it.
    QtFilePickerHost host { engine, [this] { return &window; } };
};

} // namespace

TEST_F(QtFilePickers, OpensInTheUsersFolderWithTheFiltersAndReportsACancel)
{
    FileOpenPicker picker;
    picker.SuggestedStartLocation = PickerLocationId::VideosLibrary;
    picker.FileTypeFilter = { ".mp4", ".mkv" };
    auto pick = picker.PickMultipleFilesAsync();
    ASSERT_TRUE(host.Dialog());
    // In Qt's file dialog mode 1 opens several files and mode 2, expected by the save test, saves
    // one.
    EXPECT_EQ(host.Dialog()->property("fileMode").toInt(), 1);
    EXPECT_EQ(host.Dialog()->property("nameFilters").toStringList(), QStringList { "Files (*.mp4 *.mkv)" });
    EXPECT_EQ(host.Dialog()->property("currentFolder").toUrl(),
        QtFilePickerHost::StartFolder(PickerLocationId::VideosLibrary));
    // Only one picker at a time.
    auto second = picker.PickSingleFileAsync();
    // The refusal comes out of the result, not out of the call that asked for the second picker.
    // The first dialog stays open and can still be cancelled.
    EXPECT_THROW(second.Get(), Platform::InvalidOperationException);
    QMetaObject::invokeMethod(host.Dialog(), "reject");
    qt.ProcessEvents();
    ASSERT_TRUE(pick.IsCompleted());
    // A cancel is an empty list, not an error.
    EXPECT_TRUE(pick.Get().empty());
    EXPECT_FALSE(host.Dialog());
}

TEST_F(QtFilePickers, TheSavePickerGivesTheChosenFile)
{
    FileSavePicker picker;
    picker.FileTypeChoices = { { "Settings File", { ".settings" } } };
    auto pick = picker.PickSaveFileAsync();
    ASSERT_TRUE(host.Dialog());
    EXPECT_EQ(host.Dialog()->property("fileMode").toInt(), 2);
    // Qt wants the suffix without its dot, so ".settings" becomes "settings".
    EXPECT_EQ(host.Dialog()->property("defaultSuffix").toString(), "settings");
    auto chosen = QDir(QString::fromStdString(folders.LocalFolder())).filePath("out.settings");
    // Set by hand, as nobody chooses in the dialog; the file need not exist for a save.
    host.Dialog()->setProperty("selectedFile", QUrl::fromLocalFile(chosen));
    // What the dialog reports once the operator has chosen the file in it.
    QMetaObject::invokeMethod(host.Dialog(), "accepted");
    qt.ProcessEvents();
    ASSERT_TRUE(pick.IsCompleted());
    auto file = pick.Get();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Path(), chosen.toStdString());
}

TEST_F(QtFilePickers, StartsInTheXdgFoldersOrHome)
{
    auto downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The download folder may be missing on the machine that runs the test, and then home is
    // expected.
    auto expected = QDir(downloads).exists() ? downloads : QDir::homePath();
    EXPECT_EQ(QtFilePickerHost::StartFolder(PickerLocationId::Downloads), QUrl::fromLocalFile(expected));
}
