/*
 * Answers HTTP requests from a table of paths on one background thread. The constructor binds the
 * port before that thread starts, so Url works at once; Run accepts a connection, hands it to
 * Answer and closes it. The mutex guards the routes and the stop flag, which the test's thread
 * also touches. Destruction sets the flag, wakes a stalled answer, shuts the listener down and
 * joins.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform::Linux::Testing {

namespace {

void SendAll(int fd, const std::string& data)
{
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed peer an
        // error instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, so the kernel picks a free one, which getsockname reads back.
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener_, 8) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer()
{
    {
        // Set under the mutex, or a stalled Answer could miss the change between testing the flag
        // and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    ::shutdown(listener_, SHUT_RDWR);
    // The shutdown makes a blocked accept4 fail, which ends Run. The descriptor is closed after
    // the join, so its number cannot be reused while the thread still needs it.
    thread_.join();
    ::close(listener_);
}

void LocalHttpServer::Serve(const std::string& path, Response response)
{
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

std::string LocalHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Run()
{
    for (;;) {
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            return;
        Answer(connection);
        ::close(connection);
    }
}

void LocalHttpServer::Answer(int connection)
{
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0)
            return;
        request.append(buffer, static_cast<std::size_t>(got));
    }
    // In "GET /a.mp4 HTTP/1.1" the first space is at 3, so start is 4 and the path is "/a.mp4",
    // with any query included.
    std::size_t start = request.find(' ') + 1;
    std::string path = request.substr(start, request.find(' ', start) - start);

    // The route is copied under the lock, so sending does not block Serve.
    Response response = Response::Status(404);
    {
        std::lock_guard lock(mutex_);
        if (auto route = routes_.find(path); route != routes_.end())
            response = route->second;
    }
    std::size_t length = response.declaredLength == std::string::npos ? response.body.size() : response.declaredLength;
    std::string head = "HTTP/1.0 " + std::to_string(response.status)
        + " Status\r\nContent-Length: " + std::to_string(length) + "\r\n";
    if (!response.location.empty())
        head += "Location: " + response.location + "\r\n";
    SendAll(connection, head + "\r\n" + response.body);
    if (response.stallAfterBody) {
        std::unique_lock lock(mutex_);
        stopped_.wait(lock, [&] { return stopping_; });
    }
}

} // namespace Platform::Linux::Testing
