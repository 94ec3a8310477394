/*
 * Runs the loading and saving of settings, media player data and a checksum against real files in
 * a temporary XDG folder. Saves and task-returning calls leave work pending, so a test starts
 * them, pumps the platform with RunUntilIdle and only then looks at results. Outcomes are judged
 * from file contents, permission bits and the log, whose file the fixture creates before a test
 * body runs. Failures inside a save or load show up as log records or a null result, while opening
 * the settings file throws.
 */
#include "app/persistence/SettingsStore.h"

#include "Fixtures.h"
#include "app/persistence/ApplicationConstants.h"
#include "app/persistence/CheckSum.h"
#include "app/persistence/ObjectXMLSerializer.h"
#include "logging/Logger.h"
#include "platform/Exception.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Lumaloop;
using namespace Lumaloop::Common;
using namespace std::chrono_literals;
using Platform::Storage::FileExists;
using Testing::ReadFile;

namespace {

// Keeps just the permission bits. A failed stat gives 0, so a missing file cannot pass a
// comparison with 0600.
unsigned ModeOf(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

} // namespace

class SettingsStoreTest : public ::testing::Test {
protected:
    // The members are constructed before this body runs, so the temporary folder already exists
    // when LogPath is used.
    SettingsStoreTest()
    {
        // With the log file in place the logger keeps records from the first one on.
        std::ofstream log(LogPath());
    }

    std::string SettingsPath() const { return xdg.LocalFolder() + "/Lumaloop.settings"; }
    std::string LogPath() const { return xdg.LocalFolder() + "/Lumaloop_ServiceLog.txt"; }

    // The log's records without their time stamps; a record's further lines (a stack trace) stay with it.
    std::vector<std::string> LogRecords() const
    {
        // Reading before the logger has drained could miss records still on their way to the file.
        EXPECT_TRUE(Utility::Logger::Logger::Drain(20s));
        std::vector<std::string> records;
        std::istringstream log(ReadFile(LogPath()));
        for (std::string line; std::getline(log, line);) {
            // A stamp fills positions 0 to 17, with slashes at 2 and 5, a colon at 11 and a space
            // at 17; the message starts at 18. A line of exactly 18 characters has no message and
            // does not count as stamped.
            bool stamped = line.size() > 18 && line[2] == '/' && line[5] == '/' && line[11] == ':' && line[17] == ' ';
            // An unstamped first line becomes a record of its own, because there is no earlier
            // record to append it to.
            if (stamped || records.empty())
                records.push_back(stamped ? line.substr(18) : line);
            else
                records.back() += "\n" + line;
        }
        return records;
    }

    // Declared before platform, so the folders are set up first and removed last, after the
    // platform has been torn down.
    Platform::Testing::TemporaryXdgFolders xdg;
    Platform::Testing::TestPlatform platform;
};

TEST_F(SettingsStoreTest, GetSettingsFileCreatesAPrivateEmptyDocumentOnce)
{
    auto file = Utils::GetSettingsFile();
    EXPECT_EQ(file->Path(), SettingsPath());
    EXPECT_EQ(ReadFile(SettingsPath()), "");
    EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // second call, which must neither truncate nor replace it.
    std::ofstream(SettingsPath()) << "kept";
    EXPECT_EQ(Utils::GetSettingsFile()->Path(), SettingsPath());
    EXPECT_EQ(ReadFile(SettingsPath()), "kept");
}

// A directory in the file's place makes the open fail. The exception reaches the caller here,
// unlike a failed write in Save, which is only logged.
TEST_F(SettingsStoreTest, GetSettingsFileFailsToTheCaller)
{
    std::filesystem::create_directory(SettingsPath());
    EXPECT_THROW(Utils::GetSettingsFile(), Platform::IOException);
}

TEST_F(SettingsStoreTest, SaveReplacesTheDocumentWholeAndLater)
{
    std::ofstream(SettingsPath()) << "old document";
    auto settings = std::make_shared<Model::SettingsModel>();
    // Opens the file before it returns; the write is still pending on the I/O executor.
    Utils::Save(settings);
    // Serialised at the call: a change after it is not in this save.
    settings->Platform = "changed";
    EXPECT_EQ(ReadFile(SettingsPath()), "old document");
    platform.RunUntilIdle();
    EXPECT_EQ(ReadFile(SettingsPath()), Testing::DefaultSettingsDocument());
    // The old document was made by a plain stream with default permissions, so 0600 here belongs
    // to the replacement.
    EXPECT_EQ(ModeOf(SettingsPath()), 0600u);
    // The two entries are the settings file and the log file made by the fixture.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(xdg.LocalFolder()), {}), 2) << "no temporary file left";
    // The document's content never reaches the log.
    EXPECT_TRUE(LogRecords().empty());
}

TEST_F(SettingsStoreTest, AFailedSaveOnlyLogs)
{
    // Faults are raised for the write operation alone, so GetSettingsFile below still succeeds and
    // the failure falls inside the save.
    Platform::Storage::SetStorageFaultHook([](const std::string& operation, const std::string&) {
        if (operation == "write")
            throw Platform::IOException("disk full");
    });
    auto file = Utils::GetSettingsFile();
    EXPECT_NO_THROW(Utils::Save(std::make_shared<Model::SettingsModel>(), file));
    platform.RunUntilIdle();
    // Cleared before the next two saves, so that each of them fails for its own reason and not
    // because of the hook.
    Platform::Storage::SetStorageFaultHook(nullptr);

    auto unwritable = std::make_shared<Model::SettingsModel>();
    // U+0001 cannot appear in XML 1.0, so this save fails while serialising. The logged message
    // names the character but not the password around it.
    unwritable->lumaloopSettingsmodel->winLogonModel->Password = "secret\x01";
    Utils::Save(unwritable, file);
    Utils::Save(std::make_shared<Model::SettingsModel>(), nullptr);
    platform.RunUntilIdle();

    // None of the three failed saves touched the file, which is still as empty as GetSettingsFile
    // created it.
    EXPECT_EQ(ReadFile(SettingsPath()), "");
    auto records = LogRecords();
    // Three failures with two records each give six; the messages sit at 0, 2 and 4, in the order
    // of the saves.
    ASSERT_EQ(records.size(), 6u);
    EXPECT_EQ(records[0], "disk full");
    EXPECT_EQ(records[2], "The text holds the character U+0001, which XML 1.0 does not allow");
    EXPECT_EQ(records[4], "No file to save the settings to");
}

// A parse failure turns into a null result. The closing mark is logged after the message and the
// stack trace.
TEST_F(SettingsStoreTest, LoadSettingsOfEmptyTextLogsTheFailureBetweenItsMarks)
{
    EXPECT_EQ(Utils::LoadSettings(""), nullptr);
    auto records = LogRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], "++LoadSettings");
    EXPECT_EQ(records[1], "There is an error in XML document: Root element is missing");
    EXPECT_TRUE(records[2].starts_with("   at ")) << records[2];
    EXPECT_EQ(records[3], "--LoadSettings");
}

// A successful load writes no closing mark, so a start mark standing alone in the log is the
// normal trace of success.
TEST_F(SettingsStoreTest, LoadSettingsOfADocumentLogsOnlyItsStart)
{
    auto loaded = Utils::LoadSettings(Testing::DefaultSettingsDocument());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Platform, "WINDOWS");
    EXPECT_EQ(LogRecords(), std::vector<std::string> { "++LoadSettings" });
}

TEST_F(SettingsStoreTest, CopyingALoadedTreeSwapsTheTwoSubObjectsOfTheLiveRoot)
{
    auto live = std::make_shared<Model::SettingsModel>();
    // A second pointer to the same root, standing for a holder that must see the new settings
    // without being told.
    auto viewOfLive = live;
    auto oldApp = live->lumaloopSettingsmodel;
    auto loaded = Utils::LoadSettings("<Lumaloop Platform=\"OTHER\"><LumaloopSettings><MediaSettings>"
                                      "<FullScreenEnabled>false</FullScreenEnabled></MediaSettings></LumaloopSettings>"
                                      "<ImportExportSettings ImportPath=\"/x.settings\"/></Lumaloop>");
    ASSERT_NE(loaded, nullptr);

    // A null on either side leaves the live tree as it was and does not throw.
    Utils::LoadSettings(live, nullptr);
    Utils::LoadSettings(nullptr, loaded);
    EXPECT_EQ(live->lumaloopSettingsmodel, oldApp);

    Utils::LoadSettings(live, loaded);
    // The pointers themselves are equal: the live root now shares its sub-objects with the loaded
    // tree, so a later change through one is visible through the other.
    EXPECT_EQ(live->lumaloopSettingsmodel, loaded->lumaloopSettingsmodel);
    EXPECT_EQ(live->importExportSettingsModel, loaded->importExportSettingsModel);
    EXPECT_FALSE(viewOfLive->lumaloopSettingsmodel->mediaSettings->FullScreenEnabled);
    EXPECT_EQ(viewOfLive->importExportSettingsModel->ImportFilePath, "/x.settings");
    // The root's own attribute stays behind: the loaded document says OTHER, but only the two
    // sub-objects are taken over.
    EXPECT_EQ(live->Platform, "WINDOWS");
    // A sub-object taken before the copy is the replaced one.
    EXPECT_TRUE(oldApp->mediaSettings->FullScreenEnabled);
}

TEST_F(SettingsStoreTest, MediaPlayerDocumentIsWrittenAndReadBack)
{
    const std::string& path = ApplicationConstants::MediaPlayerSettingsPath();
    EXPECT_EQ(path, xdg.LocalFolder() + "/MediaPlayerSettings.txt");
    EXPECT_EQ(ApplicationConstants::cacheFolder(), xdg.LocalFolder() + "/cache/");

    // A missing file gives null and is not an error, as the empty log at the end of this test
    // confirms.
    auto missing = Utils::GetMediaPlayerSettings();
    platform.RunUntilIdle();
    EXPECT_EQ(missing.Get(), nullptr);

    Utils::SaveMediaPlayerSettings(std::make_shared<Model::MediaPlayerSettings>(), path);
    platform.RunUntilIdle();
    EXPECT_EQ(ReadFile(path), Testing::DefaultMediaPlayerDocument());
    EXPECT_EQ(ModeOf(path), 0600u);

    auto quiet = std::make_shared<Model::MediaPlayerSettings>();
    // 0.25 has an exact binary form, so the value can be compared for equality after its trip
    // through text.
    quiet->Volume = 0.25;
    quiet->IsMuted = true;
    Utils::SaveMediaPlayerSettings(quiet, path);
    platform.RunUntilIdle();
    auto read = Utils::GetMediaPlayerSettings();
    platform.RunUntilIdle();
    auto settings = read.Get();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Volume, 0.25);
    EXPECT_TRUE(settings->IsMuted);
    EXPECT_TRUE(LogRecords().empty());
}

// Unlike a missing file, a file holding nothing but white space is a parse failure: the result is
// again null, but it is logged.
TEST_F(SettingsStoreTest, MediaPlayerFailuresGiveAbsentAndAreLogged)
{
    const std::string& path = ApplicationConstants::MediaPlayerSettingsPath();
    std::ofstream(path) << " \r\n ";
    auto blank = Utils::GetMediaPlayerSettings();
    platform.RunUntilIdle();
    EXPECT_EQ(blank.Get(), nullptr);

    // The save does not create missing parent folders; the failure goes to the log and the caller
    // sees no exception.
    Utils::SaveMediaPlayerSettings(
        std::make_shared<Model::MediaPlayerSettings>(), xdg.Root() + "/no/such/folder/m.txt");
    platform.RunUntilIdle();
    EXPECT_FALSE(FileExists(xdg.Root() + "/no/such/folder/m.txt"));

    auto records = LogRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], "There is an error in XML document: Root element is missing");
    EXPECT_NE(records[2].find("no/such/folder"), std::string::npos) << records[2];
}

TEST_F(SettingsStoreTest, CheckSumStoresAndComparesTheDigest)
{
    EXPECT_EQ(CheckSum::ComputeHash("abc"), "900150983CD24FB0D6963F7D28E17F72");
    const std::string checkSumPath = xdg.LocalFolder() + "/CheckSum.txt";
    // The task is pumped to completion before its result is taken, so each call has finished with
    // the checksum file when it returns.
    auto validate = [&](const std::string& contents) {
        auto task = CheckSum::ValidateCheckSum(contents);
        platform.RunUntilIdle();
        return task.Get();
    };
    // With no digest stored yet the answer is false, but the digest is written, so the same
    // contents pass the next time.
    EXPECT_FALSE(validate("abc"));
    EXPECT_EQ(ReadFile(checkSumPath), "900150983CD24FB0D6963F7D28E17F72");
    // White space around and even inside the stored digest is ignored in the comparison.
    std::ofstream(checkSumPath) << " 900150983CD24FB0\r\n\tD6963F7D28E17F72 \n";
    EXPECT_TRUE(validate("abc"));
    // A mismatch also overwrites the stored digest, so validating has a side effect: a second call
    // with abcd would find a match.
    EXPECT_FALSE(validate("abcd"));
    EXPECT_EQ(ReadFile(checkSumPath), CheckSum::ComputeHash("abcd"));
    // The first call logs two records, as it finds an empty file; the other two calls log one
    // each.
    EXPECT_EQ(LogRecords(),
        (std::vector<std::string> {
            "Checksum file exists", "Check sum file is empty", "Checksum file exists", "Checksum file exists" }));
}
