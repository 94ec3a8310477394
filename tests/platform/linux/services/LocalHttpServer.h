#pragma once

#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace Platform::Linux::Testing {

// A tiny HTTP/1.0 server on 127.0.0.1 for download tests: one thread, one connection at a time, answers
// from a table of paths. Unknown paths get 404.
class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        // Sent as Content-Length; more than the body means the connection ends early.
        std::size_t declaredLength = std::string::npos;
        std::string location;
        // Keeps the connection open without sending more, until the server stops.
        bool stallAfterBody = false;

        static Response Body(std::string body) { return { 200, std::move(body), std::string::npos, {}, false }; }
        static Response Status(int status)
        {
            return { status, "status " + std::to_string(status), std::string::npos, {}, false };
        }
        static Response Redirect(std::string location)
        {
            return { 302, {}, std::string::npos, std::move(location), false };
        }
        // Declares more than it sends, then closes the connection.
        static Response Truncated(std::string body, std::size_t declared)
        {
            return { 200, std::move(body), declared, {}, false };
        }
        // Declares more than it sends, then sends nothing more.
        static Response Stalling(std::string body, std::size_t declared)
        {
            return { 200, std::move(body), declared, {}, true };
        }
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    void Serve(const std::string& path, Response response);
    std::string Url(const std::string& path) const;

private:
    void Run();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Response> routes_;
    std::thread thread_;
};

} // namespace Platform::Linux::Testing
