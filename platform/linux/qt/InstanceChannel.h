#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace Platform::Linux::Qt {

// Makes the app single-instance per user. The first process takes an exclusive lock in the user's runtime
// folder ($XDG_RUNTIME_DIR/lumaloop, mode 0700) and listens on a Unix socket there (mode 0600); a later
// process finds the lock taken, connects, hands over one line and waits for the running instance to
// confirm it. The running instance accepts only peers of its own user id (SO_PEERCRED). The lock goes
// with the process, so a crashed instance leaves nothing that blocks the next start.
class InstanceChannel {
public:
    // Throws Platform::IOException when the runtime folder cannot be made private to the user.
    InstanceChannel();
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // True when this process is the running instance: it holds the lock and listens.
    bool BecomePrimary();
    // A later process: true when the running instance confirmed the message within the timeout.
    bool HandOver(const std::string& message, std::chrono::milliseconds timeout) const;

    // The running instance: the listening socket, to watch for connections.
    int ListeningDescriptor() const noexcept { return listening_; }
    // Accepts one waiting connection and reads its line (up to 64 KiB), waiting at most the timeout for it,
    // then confirms it; nothing when the peer is another user or sends no complete line.
    std::optional<std::string> Receive(std::chrono::milliseconds timeout) const;

    const std::string& Folder() const noexcept { return folder_; }

private:
    std::string folder_;
    int lock_ = -1;
    int listening_ = -1;
};

} // namespace Platform::Linux::Qt
