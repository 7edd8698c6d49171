/*
 * Plays the client end of an HTTP/1.1 connection over a plain IPv4 socket, sending the caller's
 * bytes unchanged and cutting replies out of one receive buffer. Fill is the one place that reads
 * the socket: it appends to in_, and ReadReply takes whole replies off the front, so bytes of a
 * following reply wait for the next call. Time limits are fixed points on the steady clock, shared
 * by all the reads of one call.
 */
#include "raw_http_client.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pawvane::server::testing {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    return a;
}

// Clamped at 0 because poll takes a negative timeout as "wait forever".
int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

} // namespace

// The line must have a CRLF on both sides, so part of a field never matches, nor does the status
// line, which has none before it.
bool RawReply::HasHeader(std::string_view line) const {
    return head.find("\r\n" + std::string(line) + "\r\n") != std::string::npos;
}

RawConnection::RawConnection(int port, const std::string& fromAddress) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    int yes = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // Connecting gives up after 2 s (Linux bounds connect() by the send timeout): a server whose
    // backlog is full drops the handshake, and the test must see that rather than wait minutes.
    timeval connectTime{2, 0};
    setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &connectTime, sizeof connectTime);
    sockaddr_in from = Loopback(fromAddress, 0);
    sockaddr_in to = Loopback("127.0.0.1", port);
    // Binding before connecting sets the address the server sees; port 0 lets the kernel pick a
    // free one.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
        connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

bool RawConnection::Send(std::string_view bytes) {
    while (!bytes.empty() && fd_ >= 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE
        // that would end the test process. MSG_DONTWAIT makes a full send buffer show as EAGAIN,
        // so the wait happens in poll.
        ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            if (poll(&p, 1, 2000) <= 0) return false; // the server stopped reading
            continue;
        }
        if (n <= 0) return false;
        sent_ += static_cast<size_t>(n);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return fd_ >= 0;
}

bool RawConnection::Fill(Clock::time_point deadline) {
    if (ended_ || fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    // Running out of time also returns true, as the connection has not ended; callers must check
    // the clock themselves.
    if (poll(&p, 1, MillisecondsLeft(deadline)) <= 0) return true;
    char chunk[16384];
    ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    in_.append(chunk, static_cast<size_t>(n));
    return true;
}

RawReply RawConnection::ReadReply(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    RawReply reply;
    size_t headEnd;
    while ((headEnd = in_.find("\r\n\r\n")) == std::string::npos) {
        if (!Fill(deadline) || Clock::now() >= deadline) {
            // Looks again because the last Fill may have brought the end of the head just as time
            // ran out.
            if (in_.find("\r\n\r\n") == std::string::npos) return reply;
        }
    }
    // Keeps the CRLF of the last field, which HasHeader needs to match it.
    std::string head = in_.substr(0, headEnd + 2);
    size_t length = 0;
    for (const char* name : {"\r\nContent-Length: ", "\r\ncontent-length: "}) {
        if (size_t at = head.find(name); at != std::string::npos)
            length = std::strtoul(head.c_str() + at + std::strlen(name), nullptr, 10);
    }
    while (in_.size() < headEnd + 4 + length) {
        if ((!Fill(deadline) || Clock::now() >= deadline) && in_.size() < headEnd + 4 + length)
            return reply;
    }
    reply.head = head;
    reply.body = in_.substr(headEnd + 4, length);
    in_.erase(0, headEnd + 4 + length);
    // In "HTTP/1.1 200 OK" the status starts at offset 9.
    if (head.rfind("HTTP/1.", 0) == 0 && head.size() > 12)
        reply.status = std::atoi(head.c_str() + 9);
    return reply;
}

bool RawConnection::Readable() const {
    if (!in_.empty() || ended_) return true;
    pollfd p{fd_, POLLIN, 0};
    return fd_ >= 0 && poll(&p, 1, 0) > 0;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Fill(deadline)) {
        in_.clear();
        if (Clock::now() >= deadline) return false;
    }
    return true;
}

} // namespace pawvane::server::testing
