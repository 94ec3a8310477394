/*
 * Follows log records from the call to the bytes in the file. Log calls queue their records and a
 * separate writer thread appends them, so the tests prepare the file, log, drain, and only then
 * read. Whether the file exists before the first record matters, because without it early records
 * are dropped. Most expected texts show the time stamp as "@"; one test works out the real stamp
 * instead.
 */
#include "logging/Logger.h"

#include "logging/LoggerThread.h"
#include "platform/Exception.h"
#include "platform/storage/StorageFile.h"
#include "platform/testing/TemporaryXdgFolders.h"
#include "platform/testing/TestPlatform.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <latch>
#include <regex>
#include <set>
#include <thread>
#include <unistd.h>

using Utility::Logger::Logger;
using Utility::Logger::LoggerThread;
using namespace std::chrono_literals;

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

// The C locale's "%m/%d/%y %H:%M:%S", written out by hand for a zone `offset` east of UTC.
std::string ExpectedStamp(std::time_t when, std::chrono::seconds offset)
{
    // Shifting the time first and then splitting it as UTC gives the local clock without using the
    // zone setting under test: 22:30 UTC with an offset of 5 h becomes 03:30 on the next day.
    std::time_t shifted = when + offset.count();
    std::tm utc {};
    ::gmtime_r(&shifted, &utc);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d %02d:%02d:%02d", utc.tm_mon + 1, utc.tm_mday, utc.tm_year % 100,
        utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace

class LoggerTest : public ::testing::Test {
protected:
    // In a POSIX TZ string the sign counts westward, so "XST-5" lies five hours east of UTC, which
    // matches the 5h passed to ExpectedStamp.
    LoggerTest()
    {
        // Read by the writer when it starts, on the first log call.
        ::setenv("LC_ALL", "C", 1);
        ::setenv("TZ", "XST-5", 1);
    }

    std::string LogPath() const { return xdg.LocalFolder() + "/Lumaloop_ServiceLog.txt"; }

    // Replaces the content in place, as another program appending or truncating would.
    void WriteLog(const std::string& text) const { std::ofstream(LogPath(), std::ios::binary) << text; }

    static void Drain() { ASSERT_TRUE(Logger::Drain(20s)); }

    // The log's text with the time stamp at the start of each line shown as "@".
    std::string LogText() const
    {
        static const std::regex stamp(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d )");
        std::string text = Slurp(LogPath());
        std::string shown;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            // The line keeps its line feed, so the shown text differs from the file in the stamps
            // alone; a last line without one runs to the end of the text.
            end = end == std::string::npos ? text.size() : end + 1;
            std::string line = text.substr(start, end - start);
            // The stamp has 17 characters and the blank makes 18. Cutting at 17 keeps the blank,
            // so "01/02/24 03:04:05 hi" becomes "@ hi"; a line without a stamp stays as it is.
            if (line.size() >= 18 && std::regex_match(line.substr(0, 18), stamp))
                line = "@" + line.substr(17);
            shown += line;
            start = end;
        }
        return shown;
    }

    Platform::Testing::TemporaryXdgFolders xdg;
    // Virtual time is installed, as in every test of the system that logs: the writer must not need it.
    Platform::Testing::TestPlatform platform;
};

TEST_F(LoggerTest, TimeStampIsTheLocalDateAndTimeOfTheLocaleAtWriting)
{
    WriteLog("");
    std::time_t before = std::time(nullptr);
    Logger::LogMessage("hello");
    Drain();
    std::time_t after = std::time(nullptr);
    std::set<std::string> expected;
    // The clock may tick between the log call and the end of the drain, so the stamp of each
    // second in that span is accepted.
    for (std::time_t when = before; when <= after; ++when)
        expected.insert(ExpectedStamp(when, 5h) + " hello\n");
    EXPECT_TRUE(expected.contains(Slurp(LogPath()))) << Slurp(LogPath());
}

// The file exists at start, so the path is known before the first record is made.
TEST_F(LoggerTest, EachRecordIsTimeStampBlankMessageAndLineFeedAppendedToTheFile)
{
    WriteLog("earlier line\n");
    Logger::LogMessage("first");
    Logger::LogMessage(std::nullopt);
    Logger::LogMessage("");
    Logger::LogMessage("two\nlines");
    // The literal is split because a hex escape takes in every hex digit that follows: without the
    // break, the "e" would become part of \x9F.
    Logger::LogMessage("gr\xC3\xBC\xC3\x9F"
                       "e");
    Logger::LogMessage("  padded  ");
    Drain();
    // A missing message and an empty one both leave just the stamp and the blank. A line feed
    // inside a message is written as it is, so "lines" starts a line without a stamp.
    EXPECT_EQ(LogText(),
        "earlier line\n"
        "@ first\n"
        "@ \n"
        "@ \n"
        "@ two\nlines\n"
        "@ gr\xC3\xBC\xC3\x9F"
        "e\n"
        "@   padded  \n");
}

TEST_F(LoggerTest, WithoutAFileAtStartRecordsBeforeTheFolderLookupAreLostAndTheFileIsCreated)
{
    ASSERT_FALSE(Platform::Storage::FileExists(LogPath()));
    Logger::LogMessage("before the lookup");
    Drain();
    ASSERT_TRUE(Platform::Storage::FileExists(LogPath()));
    // The first record is dropped, yet handling it creates the file, which is why the second
    // record is kept.
    EXPECT_EQ(Slurp(LogPath()), "");
    Logger::LogMessage("after the lookup");
    Drain();
    EXPECT_EQ(LogText(), "@ after the lookup\n");
}

// A file size at the limit or just past it, and whether the old content is still there after the
// next record.
struct SizeCase {
    std::size_t size;
    bool keptByTheNextRecord;
};

// GoogleTest finds this function by argument-dependent lookup and uses it in messages in place of
// a dump of the object's bytes.
void PrintTo(const SizeCase& sizeCase, std::ostream* out)
{
    *out << sizeCase.size << " bytes";
}

class LogSizeLimit : public LoggerTest, public ::testing::WithParamInterface<SizeCase> { };

TEST_P(LogSizeLimit, AFileLargerThan8MiBIsDeletedAndTheNextRecordStartsItAnew)
{
    const auto [size, kept] = GetParam();
    // The line feed is the last of exactly `size` bytes, so the next record starts on a line of
    // its own.
    WriteLog(std::string(size - 1, 'x') + "\n");
    Logger::LogMessage("one");
    Drain();
    if (!kept) {
        EXPECT_EQ(LogText(), "@ one\n");
        return;
    }
    std::string text = LogText();
    // The shown text grows by the 6 characters of "@ one\n", while the file itself grows by 22,
    // since the real stamp has 17 characters and not one.
    ASSERT_EQ(text.size(), size + 6);
    EXPECT_EQ(text.substr(size), "@ one\n");
    // Now past the limit itself.
    Logger::LogMessage("two");
    Drain();
    // The file had reached 8,388,608 + 22 = 8,388,630 bytes, so it was deleted before "two" was
    // written.
    EXPECT_EQ(LogText(), "@ two\n");
}

// 8 * 1024 * 1024 is 8,388,608: a file of exactly that size is kept, and one byte more has it
// deleted.
INSTANTIATE_TEST_SUITE_P(Sizes, LogSizeLimit,
    ::testing::Values(SizeCase { 8'388'608, true }, SizeCase { 8'388'609, false }),
    [](const auto& info) { return std::to_string(info.param.size); });

TEST_F(LoggerTest, AFileDeletedOrReplacedFromOutsideGetsTheNextRecord)
{
    WriteLog("");
    Logger::LogMessage("one");
    Drain();
    // A writer that held the file open would go on writing to the unlinked file, and "two" would
    // never appear under this path.
    ASSERT_EQ(::unlink(LogPath().c_str()), 0);
    Logger::LogMessage("two");
    Drain();
    EXPECT_EQ(LogText(), "@ two\n");

    std::string other = LogPath() + ".new";
    std::ofstream(other) << "other\n";
    // The rename puts a different file under the same path; the next record has to go to the end
    // of that one.
    ASSERT_EQ(std::rename(other.c_str(), LogPath().c_str()), 0);
    Logger::LogMessage("three");
    Drain();
    EXPECT_EQ(LogText(), "other\n@ three\n");
}

TEST_F(LoggerTest, ABurstOf1000RecordsBeforeTheWriterRunsIsKeptInOrder)
{
    WriteLog("");
    std::latch release(1);
    // Blocks the writer thread on the latch, so the records below pile up in the queue. The latch
    // is captured by reference and has to be released before this test ends.
    LoggerThread::RunOnWriter([&release] { release.wait(); });
    for (int i = 0; i < 1000; ++i)
        Logger::LogMessage("record " + std::to_string(i));
    // The writer holds at most the first record.
    EXPECT_GE(LoggerThread::Queue().Count(), 999);
    // With the writer held, Drain has to give up after its limit and return false; the full drain
    // works only after the release below.
    EXPECT_FALSE(Logger::Drain(1ms));
    release.count_down();
    Drain();
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "@ record " + std::to_string(i) + "\n";
    EXPECT_EQ(LogText(), expected);
}

TEST_F(LoggerTest, AnExceptionGivesItsMessageThenItsStackTraceUnderOneTimeStamp)
{
    WriteLog("");
    std::string expected;
    std::string trace;
    try {
        throw Platform::InvalidOperationException("boom");
    } catch (const Platform::Exception& error) {
        trace = error.StackTrace();
        Logger::LogException(error);
        Logger::LogException(std::current_exception());
    }
    // Makes sure the trace really spans several lines, so the comparison covers a record with line
    // feeds inside.
    ASSERT_NE(trace.find('\n'), std::string::npos) << "a trace of several lines";
    // Added twice, because the same exception is logged once by reference and once through an
    // exception pointer.
    expected += "@ boom\n@ " + trace + "\n";
    expected += "@ boom\n@ " + trace + "\n";

    // No trace: the second record is an empty line.
    try {
        throw std::runtime_error("plain");
    } catch (const std::exception& error) {
        Logger::LogException(error);
        Logger::LogException(std::current_exception());
    }
    expected += "@ plain\n@ \n@ plain\n@ \n";
    try {
        throw 42;
    } catch (...) {
        Logger::LogException(std::current_exception());
    }
    // A null pointer is treated like the thrown int above: neither has a message or a trace, so
    // each gives two empty records, four in all.
    Logger::LogException(std::exception_ptr());
    expected += "@ \n@ \n@ \n@ \n";

    Drain();
    EXPECT_EQ(LogText(), expected);
}

TEST_F(LoggerTest, ManyProducersAtOnceLoseNothingAndNoLineIsTorn)
{
    WriteLog("");
    constexpr int producers = 8;
    constexpr int perProducer = 1000;
    // Each thread waits here until all eight have arrived, so their log calls overlap as much as
    // possible.
    std::latch start(producers);
    std::vector<std::thread> threads;
    for (int p = 0; p < producers; ++p)
        threads.emplace_back([&start, p] {
            start.arrive_and_wait();
            for (int i = 0; i < perProducer; ++i)
                Logger::LogMessage("producer " + std::to_string(p) + " record " + std::to_string(i));
        });
    for (auto& thread : threads)
        thread.join();
    Drain();

    // The record number due next from each producer; it moves on with every matching line, so a
    // gap, a repeat or a swap fails at once.
    std::vector<int> next(producers, 0);
    std::istringstream lines(LogText());
    std::string line;
    int count = 0;
    // One digit is enough for producers 0 to 7, and a line mixed from two records does not fit the
    // pattern.
    static const std::regex shape(R"(@ producer (\d) record (\d+))");
    while (std::getline(lines, line)) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        int producer = std::stoi(match[1]);
        ASSERT_EQ(std::stoi(match[2]), next[producer]++) << line;
        ++count;
    }
    // Records missing at the end of a producer's run leave no gap in the numbers, so only the
    // total of 8000 reveals them.
    EXPECT_EQ(count, producers * perProducer);
}
