// The backend running inside the game's own process: SQLite in the player's data folder, on
// 127.0.0.1 with a free port, on a thread of its own. The app starts one when no --backend URL is
// given, so that a fresh machine plays online out of the box:
//
//   pawvane::server::EmbeddedServer local(dataDir / "server.db");   // throws if it cannot start
//   pawvane::HttpBackendClient backend({local.url()}, device);
//
// The server stops (and its thread ends) when the object is destroyed; open connections are
// closed then, so destroy the clients first. Only loopback clients can reach it. It runs on the
// same HTTP core as pawvane-server (http_server.h), with one event loop.
#pragma once

#include "server_settings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pawvane::server {

class SqlDatabase;

class EmbeddedServer {
public:
    explicit EmbeddedServer(const std::filesystem::path& sqliteFile, ServerSettings settings = {});
    // Serves an already open database (tests use it for both engines). Not owned.
    EmbeddedServer(SqlDatabase& db, ServerSettings settings, ClockFn clock = SystemClockMs());
    ~EmbeddedServer();
    EmbeddedServer(const EmbeddedServer&) = delete;
    EmbeddedServer& operator=(const EmbeddedServer&) = delete;

    // "http://127.0.0.1:<port>"
    const std::string& url() const { return url_; }
    int port() const { return port_; }

private:
    void Start(SqlDatabase& db, ServerSettings settings, ClockFn clock);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string url_;
    int port_ = 0;
};

} // namespace pawvane::server
