/*
 * Runs real HTTP transfers through CurlTransferService against a server on the loopback interface
 * and checks what ends up on disk. Some tests go through BackgroundDownloader with the service
 * installed in PlatformServices, others call TransferAsync directly. Throughout, the result file
 * may change only when a transfer succeeds, and no partial file may stay beside it in the cache
 * folder.
 */
#include "platform/linux/services/CurlTransferService.h"

#include "LocalHttpServer.h"
#include "platform/Exception.h"
#include "platform/network/BackgroundDownloader.h"
#include "platform/system/PlatformServices.h"
#include "platform/testing/TemporaryXdgFolders.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Platform;
using namespace Platform::Network;
using Platform::Linux::CurlTransferService;
using Platform::Linux::Testing::LocalHttpServer;
namespace fs = std::filesystem;

namespace {

// A file that cannot be opened also reads as an empty string, so comparing with "" does not prove
// that the file exists; FilesIn does that.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Sorted because directory_iterator promises no order.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class Downloads : public ::testing::Test {
protected:
    Downloads()
    {
        fs::create_directories(cache);
        // What the player does before a download: an empty result file (0 bytes counts as no copy).
        std::ofstream(target).flush();
    }
    // By now the service a test had on its stack is gone, so the installed pointer to it must be
    // dropped.
    ~Downloads() override { PlatformServices::Reset(); }

    // Through the contract the player uses, over the service under test.
    DownloadOperationPtr Create(CurlTransferService& service, const std::string& path)
    {
        // Installed by address: the service must outlive the download.
        PlatformServices::Install({ .transfers = &service });
        return BackgroundDownloader().CreateDownload(
            Uri(server.Url(path)), std::make_shared<Storage::StorageFile>(target));
    }

    // Comes first because cache and target are built from it.
    Testing::TemporaryXdgFolders folders;
    LocalHttpServer server;
    std::string cache = folders.LocalFolder() + "/cache";
    std::string target = cache + "/clip.mp4";
};

TEST_F(Downloads, CompleteIntoTheResultFileFollowingRedirects)
{
    std::string body(300000, '\0');
    // Gives 0, 138, 25 and so on, repeating after 251 bytes. That period shares no factor with
    // power-of-two block sizes, so a lost or swapped block changes the content, and zero bytes
    // occur in it too.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7919 % 251);
    server.Serve("/videos/clip.mp4", LocalHttpServer::Response::Body(body));
    // The Location is a bare path, which the client has to resolve against the server's address.
    server.Serve("/short/abc", LocalHttpServer::Response::Redirect("/videos/clip.mp4"));
    CurlTransferService service;

    auto download = Create(service, "/short/abc");
    download->StartAsync().Get();

    EXPECT_EQ(download->Progress().Status, BackgroundTransferStatus::Completed);
    EXPECT_EQ(ReadFile(target), body);
    // A second name here would be a temporary file left behind.
    EXPECT_EQ(FilesIn(cache), std::vector<std::string> { "clip.mp4" });
}

struct FailedTransfer {
    const char* what;
    LocalHttpServer::Response response;
};

TEST_F(Downloads, FailuresLeaveTheResultFileAsItWas)
{
    const FailedTransfer cases[] = {
        { "not found", LocalHttpServer::Response::Status(404) },
        { "server error", LocalHttpServer::Response::Status(500) },
        { "connection dropped halfway", LocalHttpServer::Response::Truncated(std::string(500, 'x'), 1000) },
        // Last: the server answers nothing else while it stalls.
        { "stalled", LocalHttpServer::Response::Stalling("", 1000) },
    };
    int index = 0;
    for (const auto& failure : cases) {
        SCOPED_TRACE(failure.what);
        // Written anew for each case, so that even a mere truncation of the target would show.
        std::ofstream(target, std::ios::trunc) << "earlier copy";
        std::string path = "/case" + std::to_string(index++) + ".mp4";
        server.Serve(path, failure.response);
        CurlTransferService::Options options;
        // The server holds a stalled connection open until it is destroyed, so this timeout is
        // what ends the last case.
        options.stallTimeout = std::chrono::seconds(1);
        CurlTransferService service(options);

        auto download = Create(service, path);
        EXPECT_THROW(download->StartAsync().Get(), IOException);

        EXPECT_EQ(download->Progress().Status, BackgroundTransferStatus::Error);
        EXPECT_EQ(ReadFile(target), "earlier copy");
        EXPECT_EQ(FilesIn(cache), std::vector<std::string> { "clip.mp4" });
    }
}

TEST_F(Downloads, FailureMessagesLeaveCredentialsAndQueryOut)
{
    CurlTransferService service;
    try {
        // The server looks up the whole request target, query included, finds no route and answers
        // 404. The message must keep path and status for diagnosis but lose the token.
        service.TransferAsync(Uri(server.Url("/gone.mp4?token=secret")), target).Get();
        FAIL();
    } catch (const IOException& error) {
        std::string message = error.what();
        EXPECT_NE(message.find("/gone.mp4"), std::string::npos) << message;
        EXPECT_NE(message.find("404"), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
}

TEST_F(Downloads, ShuttingDownCancelsRunningTransfers)
{
    server.Serve("/slow.mp4", LocalHttpServer::Response::Stalling("abc", 1000));
    // Declared outside the block so that the task outlives the service; Idle differs from the
    // status expected later.
    Task<BackgroundTransferStatus> transfer = FromResult(BackgroundTransferStatus::Idle);
    {
        // Leaving this scope destroys the service while its transfer cannot finish, as at most 3
        // of 1000 declared bytes arrive. The destructor has to end the transfer, or Get() would
        // have nothing to return.
        CurlTransferService service;
        transfer = service.TransferAsync(Uri(server.Url("/slow.mp4")), target);
    }
    EXPECT_EQ(transfer.Get(), BackgroundTransferStatus::Canceled);
    EXPECT_EQ(ReadFile(target), "");
    EXPECT_EQ(FilesIn(cache), std::vector<std::string> { "clip.mp4" });
}

TEST_F(Downloads, OnlyWebSchemesAreFetched)
{
    std::ofstream(folders.Root() + "/secret.txt") << "local file";
    CurlTransferService service;
    EXPECT_THROW(service.TransferAsync(Uri("file://" + folders.Root() + "/secret.txt"), target).Get(), IOException);
    EXPECT_EQ(ReadFile(target), "");
}

} // namespace
