// A real server on loopback for each test, on a fresh database of the test's parameter
// ("sqlite" or "postgresql"), with a clock the test can move and a plain HTTP client.
#pragma once

#include "embedded_server.h"
#include "test_database.h"

#include <atomic>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace pawvane::server::testing {

struct Reply {
    int status = 0;
    std::string body;
    nlohmann::json json;
};

struct TestPlayer {
    std::string userName;
    std::string password;
    std::string userId;
    std::string token;
};

class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Settings the tests run with unless they restart: limits high enough not to get in the way.
    static ServerSettings TestSettings();
    void Restart(const ServerSettings& settings);
    void AdvanceClock(int64_t seconds) { offsetMs_ += seconds * 1000; }

    Reply Call(const std::string& path, const std::string& body, const std::string& token = {});
    Reply Event(const TestPlayer& player, const std::string& eventKey,
                const nlohmann::json& attributes = nlohmann::json::object());
    TestPlayer Register(const std::string& userName, const std::string& displayName = "Neko");

    SqlDatabase& db() { return database_->db(); }
    std::unique_ptr<SqlDatabase> OpenAnotherDatabase() { return database_->OpenAnother(); }
    int port() const { return server_->port(); }

private:
    std::unique_ptr<TestDatabase> database_;
    std::unique_ptr<EmbeddedServer> server_;
    std::unique_ptr<httplib::Client> http_;
    std::atomic<int64_t> offsetMs_{0};
};

// Runs a test suite against both databases.
#define PAWVANE_BOTH_DATABASES(suite)                                                              \
    INSTANTIATE_TEST_SUITE_P(Db, suite, ::testing::Values("sqlite", "postgresql"),                 \
                             [](const auto& p) { return p.param; })

} // namespace pawvane::server::testing
