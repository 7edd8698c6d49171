// HTTP/1.1 around ApiRouter (cpp-httplib): keep-alive connections with TCP_NODELAY, a bounded
// request body, a JSON body on every error httplib answers by itself (404, 413, ...), and one
// log line per request — method, path, status, time, whose request and the error code; never a
// body, a header or a token.
//
// httplib serves each connection on one thread of its pool for as long as the connection lives,
// so `threads` is also the number of connections served at once; further ones wait. An idle
// connection holds its thread for keepAliveSeconds (ServerSettings), and stopping the server
// waits for idle connections to time out, so that stays short.
#pragma once

#include "api_router.h"

#include <memory>
#include <string>

namespace pawvane::server {

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 8080; // 0 picks a free port
    int threads = 64;
    int keepAliveRequests = 100000;
    int readTimeoutSeconds = 10;
    bool logRequests = true; // one info line per request (method, path, status, time, subject)
};

class HttpServer {
public:
    HttpServer(ApiRouter& router, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds the listening socket; returns the port. Throws std::runtime_error when it cannot.
    int Bind();
    // Serves until Stop(); returns false when the server could not listen.
    bool Run();
    void Stop();
    bool running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace pawvane::server
