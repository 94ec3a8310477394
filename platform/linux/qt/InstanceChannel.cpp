/*
 * Lets one process per user be the primary and take one-line messages from later ones.
 * BecomePrimary takes a file lock and only then replaces and opens the Unix socket beside it, so
 * the lock decides who is primary. HandOver connects, sends a line and waits for "ok"; Receive
 * accepts one connection, checks its user, reads the line and answers. Receive needs the listening
 * socket, so BecomePrimary must have returned true before it.
 */
#include "platform/linux/qt/InstanceChannel.h"

#include "platform/Exception.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform::Linux::Qt {

namespace {

constexpr std::size_t maxMessage = 64 * 1024;

[[noreturn]] void Fail(const std::string& what, const std::string& path)
{
    throw Platform::IOException(what + " '" + path + "': " + std::strerror(errno));
}

// The folder must be a real directory of ours that nobody else can enter; another user's folder or a
// link planted in a shared /tmp would let them hijack the socket.
void MakePrivateFolder(const std::string& path)
{
    // An existing folder is fine here; the checks below decide whether it may be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        Fail("Cannot create the runtime folder", path);
    struct stat info { };
    // lstat looks at a link itself, not its target, so a link fails the directory test.
    if (::lstat(path.c_str(), &info) != 0)
        Fail("Cannot inspect the runtime folder", path);
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        throw Platform::IOException("The runtime folder '" + path + "' is not a folder of this user");
    // The mask picks the group and other bits: 0755 leaves 0055 and is tightened, 0700 leaves 0
    // and is kept.
    if ((info.st_mode & 0077) != 0 && ::chmod(path.c_str(), 0700) != 0)
        Fail("Cannot make the runtime folder private", path);
}

std::string RuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/lumaloop";
    return "/tmp/lumaloop-" + std::to_string(::getuid());
}

sockaddr_un Address(const std::string& path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Equality is refused too, leaving room for the closing zero: with Linux's 108 bytes, a path
    // of 107 fits.
    if (path.size() >= sizeof(address.sun_path))
        throw Platform::IOException("The socket path '" + path + "' is too long");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

bool WaitFor(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        // Worked out again each round, so an interrupted poll does not extend the wait. Less than
        // a millisecond left counts as expired.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd entry { fd, events, 0 };
        int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

bool SendAll(int fd, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE, which would
        // by default end the process.
        ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to the first line feed; nothing on timeout, end of stream or an over-long line.
std::optional<std::string> ReadLine(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string line;
    char buffer[4096];
    // Tested before each read, so the text may pass the limit by up to one buffer.
    while (line.size() <= maxMessage) {
        if (!WaitFor(fd, POLLIN, deadline))
            return std::nullopt;
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return std::nullopt;
        line.append(buffer, static_cast<std::size_t>(n));
        // Bytes after the line feed are dropped; a lone line feed gives an empty string, which is
        // not the same as no line.
        if (auto end = line.find('\n'); end != std::string::npos)
            return line.substr(0, end);
    }
    return std::nullopt;
}

struct Socket {
    int fd;
    ~Socket()
    {
        // A negative descriptor is skipped, so a failed socket call can be wrapped before it is
        // checked.
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

InstanceChannel::InstanceChannel()
    : folder_(RuntimeFolder())
{
    MakePrivateFolder(folder_);
}

InstanceChannel::~InstanceChannel()
{
    if (listening_ >= 0)
        ::close(listening_);
    // Closed last: once another process can take the lock, this one no longer listens.
    if (lock_ >= 0)
        ::close(lock_);
}

bool InstanceChannel::BecomePrimary()
{
    // A second open and flock would conflict with our own lock and wrongly report another primary.
    if (listening_ >= 0)
        return true;
    std::string lockPath = folder_ + "/instance.lock";
    // Without O_CLOEXEC a program started from here would inherit the descriptor and keep the lock
    // after this process ends.
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0)
        Fail("Cannot open the instance lock", lockPath);
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        ::close(lock);
        return false;
    }
    lock_ = lock;
    // Holding the lock, any socket file left is a dead instance's.
    std::string socketPath = folder_ + "/instance.socket";
    ::unlink(socketPath.c_str());
    // Non-blocking, so that Receive's accept returns at once when nobody is waiting.
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        Fail("Cannot create the instance socket", socketPath);
    auto address = Address(socketPath);
    // bind creates the socket file with 0777 less the mask, so 0177 gives 0600. The mask is
    // process-wide and is put back right away.
    mode_t previous = ::umask(0177);
    int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::umask(previous);
    if (bound != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        Fail("Cannot listen on the instance socket", socketPath);
    }
    listening_ = fd;
    return true;
}

bool InstanceChannel::HandOver(const std::string& message, std::chrono::milliseconds timeout) const
{
    // Set before connecting, so time spent there and on sending shortens the wait for the reply.
    auto deadline = std::chrono::steady_clock::now() + timeout;
    Socket socket { ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0) };
    if (socket.fd < 0)
        return false;
    auto address = Address(folder_ + "/instance.socket");
    if (::connect(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return false;
    if (!SendAll(socket.fd, message + "\n"))
        return false;
    auto reply = ReadLine(socket.fd, deadline);
    return reply && *reply == "ok";
}

std::optional<std::string> InstanceChannel::Receive(std::chrono::milliseconds timeout) const
{
    int fd = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    Socket connection { fd };
    ucred peer {};
    socklen_t size = sizeof peer;
    // The kernel supplies the peer's user; another user's connection is closed unanswered.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid())
        return std::nullopt;
    auto line = ReadLine(fd, std::chrono::steady_clock::now() + timeout);
    // Confirms that the line arrived, not that it was acted on; the line is returned even if this
    // reply fails.
    if (line)
        SendAll(fd, "ok\n");
    return line;
}

} // namespace Platform::Linux::Qt
