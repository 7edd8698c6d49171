// The HTTP core alone on loopback, with limits a test chooses, over a fresh SQLite database:
// for the hostile-client and framing tests, where the transport is under test and the storage
// engine does not matter.
#pragma once

#include "api_router.h"
#include "http_server.h"
#include "test_database.h"

#include <chrono>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::server::testing {

class TransportTest : public ::testing::Test {
protected:
    void TearDown() override { Stop(); }

    // Limits small enough for a test to reach, deadlines long enough not to fire by accident.
    static HttpServerOptions TestOptions();
    static ServerSettings TestSettings();
    void Start(HttpServerOptions options = TestOptions(), ServerSettings settings = TestSettings());
    // Start in two steps: listening (clients connect and wait in the backlog), then serving.
    void Listen(HttpServerOptions options = TestOptions(),
                ServerSettings settings = TestSettings());
    void Serve();
    void Stop();

    int port() const { return port_; }
    HttpServer& server() { return *http_; }
    // A well-behaved client (cpp-httplib, from 127.0.0.1) asks for /v1/health `times` times on
    // one keep-alive connection; true when every answer is 200 within `within`.
    bool NormalClientServed(int times = 5,
                            std::chrono::milliseconds within = std::chrono::seconds(3));

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<ApiRouter> router_;
    std::unique_ptr<HttpServer> http_;
    std::thread serving_;
    int port_ = 0;
};

} // namespace pawvane::server::testing
