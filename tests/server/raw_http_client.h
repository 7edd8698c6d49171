// A client that writes HTTP/1.1 byte by byte, as no well-behaved library would: for the framing
// and hostile-client tests. Connects from any 127.x.y.z address (loopback routes the whole
// block), so one test can be many clients as the server's per-address limits see them.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace pawvane::server::testing {

struct RawReply {
    int status = 0;   // 0: no whole reply came
    std::string head; // status line and header fields
    std::string body;
    bool HasHeader(std::string_view line) const; // e.g. "Connection: close", case-sensitive
};

class RawConnection {
public:
    explicit RawConnection(int port, const std::string& fromAddress = "127.0.0.1");
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // False when the connection could not be made within 2 s.
    bool connected() const { return fd_ >= 0; }
    // False once the server has closed or reset the connection.
    bool Send(std::string_view bytes);
    // One reply (Content-Length framed), in the order the server sent them.
    RawReply ReadReply(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // True when the server ends the connection within `timeout`; replies still unread are
    // skipped.
    bool ClosedWithin(std::chrono::milliseconds timeout);
    // True when the server has sent something not read yet (or ended the connection).
    bool Readable() const;
    size_t bytesSent() const { return sent_; }

private:
    // Reads what is there within `timeout` into in_; false at the end of the connection.
    bool Fill(std::chrono::steady_clock::time_point deadline);

    int fd_ = -1;
    bool ended_ = false;
    std::string in_;
    size_t sent_ = 0;
};

} // namespace pawvane::server::testing
