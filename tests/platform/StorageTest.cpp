/*
 * Runs the storage API against real files in a temporary XDG tree and checks both the API results
 * and what lies on disk. Operations return tasks; Get waits for one and rethrows its failure.
 * Where a TestPlatform is present, the test also controls when queued work runs, which lets it
 * observe an operation that has not finished yet.
 */
#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

using namespace Platform;
using namespace Platform::Storage;

namespace {
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}
} // namespace

TEST(Storage, LocalFolderFollowsXdgDataHomeAndIsPrivate)
{
    // Must exist before LocalFolder is called, since the expected path lies below its root.
    Testing::TemporaryXdgFolders xdg;
    auto folder = ApplicationData::LocalFolder();
    EXPECT_EQ(folder->Path(), xdg.Root() + "/data/lumaloop/LocalState");
    struct stat info { };
    ASSERT_EQ(::stat(folder->Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(Storage, CreateOpenReadWriteAppendDelete)
{
    Testing::TemporaryXdgFolders xdg;
    Testing::TestPlatform platform;
    auto folder = ApplicationData::LocalFolder();
    auto file = folder->CreateFileAsync("a.txt").Get();
    // Without a collision option an existing name is an error, not an overwrite.
    EXPECT_THROW(folder->CreateFileAsync("a.txt").Get(), IOException);
    FileIO::WriteTextAsync(file, "\xEF\xBB\xBFhello").Get();
    FileIO::AppendTextAsync(file, " world").Get();
    auto opened = StorageFile::GetFileFromPathAsync(file->Path()).Get();
    EXPECT_EQ(FileIO::ReadTextAsync(opened).Get(), "hello world");
    // The byte order mark stays in the file but not in the text read: 3 + 5 + 6 bytes make 14,
    // while "hello world" has 11.
    EXPECT_EQ(opened->GetSizeAsync().Get(), 14u);
    struct stat info { };
    ASSERT_EQ(::stat(file->Path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    folder->CreateFileAsync("a.txt", CreationCollisionOption::ReplaceExisting).Get();
    // Replacing truncates: the old content must not survive under the same name.
    EXPECT_EQ(Slurp(file->Path()), "");
    file->DeleteAsync().Get();
    EXPECT_THROW(StorageFile::GetFileFromPathAsync(file->Path()).Get(), FileNotFoundException);
    // Appending does not bring a deleted file back into being.
    EXPECT_THROW(FileIO::AppendTextAsync(file, "x").Get(), FileNotFoundException);
    // A folder's path exists, so the error is a different one from that for a missing file.
    EXPECT_THROW(StorageFile::GetFileFromPathAsync(folder->Path()).Get(), UnauthorizedAccessException);
    EXPECT_FALSE(FileExists(folder->Path()));
}

TEST(Storage, OverlappingWritesEndWithTheLastStartedTextAndLeaveNoTemporaries)
{
    Testing::TemporaryXdgFolders xdg;
    auto folder = ApplicationData::LocalFolder();
    auto file = folder->CreateFileAsync("doc").Get();
    std::vector<std::string> texts;
    for (int i = 0; i < 8; ++i)
        texts.push_back(std::string(200000, static_cast<char>('a' + i)));
    // Starts 40 writes without waiting for any, so they overlap. Texts of 200000 equal letters
    // make a mixed or shortened result visible in the comparison.
    std::vector<Task<void>> writes;
    for (int round = 0; round < 5; ++round)
        for (const auto& text : texts)
            writes.push_back(FileIO::WriteTextAsync(file, text));
    for (auto& write : writes)
        write.Get();
    EXPECT_EQ(Slurp(file->Path()), texts.back());
    // Just "doc" may remain in the folder; a leftover temporary would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder->Path()), {}), 1);
}

TEST(Storage, FaultHookFailsAndHeldIoKeepsOperationsPending)
{
    Testing::TemporaryXdgFolders xdg;
    Testing::TestPlatform platform;
    auto folder = ApplicationData::LocalFolder();
    SetStorageFaultHook([](const std::string& operation, const std::string&) {
        if (operation == "create")
            throw UnauthorizedAccessException("denied");
    });
    EXPECT_THROW(folder->CreateFileAsync("x").Get(), UnauthorizedAccessException);
    // The hook must go before the next creation, which would otherwise be denied as well.
    SetStorageFaultHook(nullptr);

    platform.io.Hold();
    auto pending = folder->CreateFileAsync("x");
    // Five seconds of virtual time do not complete the creation, because its executor is held.
    platform.AdvanceBy(std::chrono::seconds(5));
    EXPECT_FALSE(pending.IsCompleted());
    platform.io.Release();
    platform.RunUntilIdle();
    EXPECT_TRUE(pending.IsCompleted());
    EXPECT_TRUE(FileExists(folder->Path() + "/x"));
}
