#include "embedded_server.h"

#include "api_router.h"
#include "database_options.h"
#include "http_server.h"

#include <thread>

namespace pawvane::server {

struct EmbeddedServer::Impl {
    std::unique_ptr<SqlDatabase> ownedDb;
    std::unique_ptr<ApiRouter> router;
    std::unique_ptr<HttpServer> http;
    std::thread serving;

    // Stop and join come first because the thread uses `http`; the members then go in reverse
    // order, the database last. It also cleans up when Start throws, since `impl_` is complete by
    // then.
    ~Impl() {
        if (http) http->Stop();
        if (serving.joinable()) serving.join();
    }
};

EmbeddedServer::EmbeddedServer(const std::filesystem::path& sqliteFile, ServerSettings settings)
    : impl_(std::make_unique<Impl>()) {
    DatabaseOptions db;
    db.sqlitePath = sqliteFile.string();
    db.connections = 4;
    impl_->ownedDb = OpenDatabase(db);
    // The game's own server has one player, so one Argon2id hash at a time is plenty: the game's
    // process then never holds more than one hash's 64 MiB, however its sign-ins overlap.
    if (settings.hashParallel == 0) settings.hashParallel = 1;
    // Its one player sends a best score now and then: one replay worker, started when the first
    // one comes.
    if (settings.scoreCheck.threads == 0) settings.scoreCheck.threads = 1;
    Start(*impl_->ownedDb, std::move(settings), SystemClockMs());
}

EmbeddedServer::EmbeddedServer(SqlDatabase& db, ServerSettings settings, ClockFn clock)
    : impl_(std::make_unique<Impl>()) {
    Start(db, std::move(settings), std::move(clock));
}

EmbeddedServer::~EmbeddedServer() = default;

void EmbeddedServer::Start(SqlDatabase& db, ServerSettings settings, ClockFn clock) {
    impl_->router = std::make_unique<ApiRouter>(db, std::move(settings), std::move(clock));
    HttpServerOptions options;
    // The game's own server keeps its request lines to itself: the console is the game's.
    options.logRequests = false;
    options.host = "127.0.0.1";
    options.port = 0;
    // One player's game: one event loop is plenty, and a few handlers keep a slow save from
    // holding up a leaderboard read.
    options.ioThreads = 1;
    options.threads = 8;
    impl_->http = std::make_unique<HttpServer>(*impl_->router, options);
    // Listening from here on: a client that connects before the thread runs waits in the backlog.
    port_ = impl_->http->Bind();
    url_ = "http://127.0.0.1:" + std::to_string(port_);
    impl_->serving = std::thread([&http = *impl_->http] { http.Run(); });
}

} // namespace pawvane::server
