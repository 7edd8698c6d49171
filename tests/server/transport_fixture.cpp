/*
 * Runs an HTTP server on a thread of its own over a fresh SQLite database, for tests that talk to
 * it through a real socket. Listen() builds database, router and server in that order, each using
 * the one before, and Serve() then starts the thread. Stop() undoes this in reverse.
 */
#include "transport_fixture.h"

#include <httplib.h>

namespace pawvane::server::testing {

HttpServerOptions TransportTest::TestOptions() {
    HttpServerOptions options;
    // Port 0 lets the system pick a free port; Bind() returns the one tests connect to.
    options.port = 0;
    options.ioThreads = 2;
    options.threads = 4;
    options.logRequests = false;
    options.requestSeconds = 30;
    options.maxConnectionsPerAddress = 2000;
    return options;
}

ServerSettings TransportTest::TestSettings() {
    ServerSettings settings;
    settings.authPerAddressPerMinute = 0;
    settings.authPerAccountPerMinute = 0;
    settings.keepAliveSeconds = 30;
    return settings;
}

void TransportTest::Start(HttpServerOptions options, ServerSettings settings) {
    Listen(std::move(options), std::move(settings));
    Serve();
}

void TransportTest::Listen(HttpServerOptions options, ServerSettings settings) {
    Stop();
    database_ = std::make_unique<TestDatabase>("sqlite");
    // A failed assertion returns from this function only, so Start() still calls Serve(), which
    // checks http_ itself.
    ASSERT_TRUE(database_->available()) << database_->skipReason();
    router_ = std::make_unique<ApiRouter>(database_->db(), std::move(settings));
    http_ = std::make_unique<HttpServer>(*router_, std::move(options));
    port_ = http_->Bind();
}

void TransportTest::Serve() {
    ASSERT_TRUE(http_) << "Serve() comes after Listen()";
    serving_ = std::thread([this] { http_->Run(); });
}

void TransportTest::Stop() {
    if (http_) http_->Stop();
    // The thread runs inside http_, so it must end before the reset below. It is not joinable when
    // Serve() was never called.
    if (serving_.joinable()) serving_.join();
    http_.reset();
    router_.reset();
    database_.reset();
}

bool TransportTest::NormalClientServed(int times, std::chrono::milliseconds within) {
    httplib::Client client("127.0.0.1", port_);
    client.set_keep_alive(true);
    client.set_connection_timeout(within);
    client.set_read_timeout(within);
    for (int i = 0; i < times; ++i) {
        auto reply = client.Get("/v1/health");
        if (!reply || reply->status != 200) return false;
    }
    return true;
}

} // namespace pawvane::server::testing
