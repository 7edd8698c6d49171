// A local server (SQLite in a temporary folder) and a device whose reachability the test sets,
// for the HTTP clients' tests. Replies are pumped the way a frame loop would.
#pragma once

#include "embedded_server.h"
#include "fake_device.h"
#include "temp_dir.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace pawvane::testing {

class OnlineTest : public ::testing::Test {
protected:
    void SetUp() override {
        server::ServerSettings settings;
        settings.authPerAddressPerMinute = 0;
        settings.authPerAccountPerMinute = 0;
        settings.keepAliveSeconds = 1;
        settings.scoreCheck.keepUnverified = true; // the board's reads are fed bare scores
        settings.analyticsReadKey = kAnalyticsReadKey;
        settings.analyticsPerPlayerPerMinute = 0;
        server_ = std::make_unique<server::EmbeddedServer>(dir_ / "server.db", settings);
    }
    void TearDown() override { server_.reset(); }

    // Calls `deliver` (one frame's delivery) until `done` holds or five seconds pass.
    static bool PumpUntil(const std::function<void()>& deliver, const std::function<bool()>& done) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    const std::string& url() const { return server_->url(); }
    // The operators' key to the server's analytics counts.
    static constexpr const char* kAnalyticsReadKey = "analytics-read-key-for-tests-0123";

    FakeDevice device_;

private:
    TempDir dir_;
    std::unique_ptr<server::EmbeddedServer> server_;
};

} // namespace pawvane::testing
