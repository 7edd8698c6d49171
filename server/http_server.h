// HTTP/1.1 around ApiRouter, on Boost.Beast and Asio: a fixed number of event loops (one thread
// each) hold every connection, and a bounded pool of handler threads runs the router, whose
// database and password work blocks; the requests it answers from memory run on the event loop
// (ApiRouter::HandleWithoutWaiting). A slow or idle client therefore costs a socket and a few
// kilobytes, never a thread.
//
// What a client can make the server hold is bounded: connections in all (when full, an idle one
// makes room for a newcomer, so a flood of silent connections cannot keep clients out) and per
// address, the header block's size and field count, the body's size
// (ServerSettings::maxBodyBytes), one deadline for reading the whole request and one for writing
// its reply, and the idle time of a keep-alive connection between requests
// (ServerSettings::keepAliveSeconds). Framing is strict:
// a malformed or conflicting Content-Length, Content-Length with Transfer-Encoding, any transfer
// coding but chunked, or chunked in HTTP/1.0 answers 400 and closes the connection, since the
// next request's first byte can no longer be found. Pipelined requests are answered in order.
//
// One log line per request at level info: method, path (escaped, log_text.h), status, time,
// whose request and the error code; never a body, a header or a token.
#pragma once

#include "api_router.h"
#include "client_address.h"

#include <memory>
#include <string>

namespace pawvane::server {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080; // 0 picks a free port
    // Event loops, one thread each; they only move bytes, so a few carry many connections.
    int ioThreads = 4;
    // Requests handled at once (the router's work, which waits on the database).
    int threads = 64;
    int maxConnections = 10000;
    int maxConnectionsPerAddress = 256;
    // From the request's first byte to its last (header and body); also the reply's write.
    int requestSeconds = 10;
    size_t maxHeaderBytes = 16 * 1024;
    int maxHeaders = 64;
    // Where X-Forwarded-For is believed (client_address.h); empty: nowhere.
    TrustedProxies trustedProxies;
    bool logRequests = true; // one info line per request (method, path, status, time, subject)
};

class HttpServer {
public:
    HttpServer(ApiRouter& router, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and listens (backlog: the system's somaxconn, so a burst of connections waits
    // rather than being reset); returns the port. From here on clients can connect; they are
    // served once Run() runs. Throws std::runtime_error when it cannot listen.
    int Bind();
    // Serves on this thread and the other event loops' threads until Stop(). False when Bind()
    // has not succeeded.
    bool Run();
    // Stops taking connections, closes idle ones, lets requests being read or handled finish
    // (each reply then closes its connection) for up to requestSeconds, then ends Run(). Safe
    // from any thread but the server's own, and more than once.
    void Stop();
    bool running() const;
    // Open connections (tests watch the limits with it).
    size_t connections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pawvane::server
