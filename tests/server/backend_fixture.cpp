/*
 * Gives each test a fresh database with a running server on it, and turns HTTP posts into replies
 * the tests can check. SetUp opens the database and hands over to Restart, which a test may call
 * again to change settings while the stored data and the clock offset stay. Register and Event
 * both go through Call, so their replies get the same JSON check.
 */
#include "backend_fixture.h"

namespace pawvane::server::testing {

ServerSettings BackendTest::TestSettings() {
    ServerSettings settings;
    settings.authPerAddressPerMinute = 0;
    settings.authPerAccountPerMinute = 0;
    // The boards' own tests send bare scores; the verified ones restart without this.
    settings.scoreCheck.keepUnverified = true;
    return settings;
}

void BackendTest::SetUp() {
    database_ = std::make_unique<TestDatabase>(GetParam());
    if (!database_->available()) {
        // Both macros return from SetUp, so Restart never runs without a database.
        if (RunningInCi()) FAIL() << database_->skipReason();
        GTEST_SKIP() << database_->skipReason();
    }
    Restart(TestSettings());
}

void BackendTest::TearDown() {
    // The server was built on database_->db(), so it must go before the database does.
    http_.reset();
    server_.reset();
    database_.reset();
}

void BackendTest::Restart(const ServerSettings& settings) {
    http_.reset();
    server_.reset();
    // The offset is read at each call, so AdvanceClock moves the time of a server already running.
    auto clock = [this] { return SystemClockMs()() + offsetMs_.load(); };
    server_ = std::make_unique<EmbeddedServer>(database_->db(), settings, clock);
    http_ = std::make_unique<httplib::Client>(server_->url());
    http_->set_tcp_nodelay(true);
    http_->set_read_timeout(10, 0);
}

Reply BackendTest::Call(const std::string& path, const std::string& body,
                        const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    auto res = http_->Post(path, headers, body, "application/json");
    Reply reply;
    if (!res) {
        ADD_FAILURE() << "no reply to " << path << ": " << httplib::to_string(res.error());
        return reply;
    }
    reply.status = res->status;
    reply.body = res->body;
    // With exceptions off, a body that is not JSON parses to a discarded value, which the next
    // check reports.
    reply.json = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_TRUE(reply.json.is_object()) << "not a JSON object: " << res->body;
    return reply;
}

Reply BackendTest::Event(const TestPlayer& player, const std::string& eventKey,
                         const nlohmann::json& attributes) {
    nlohmann::json body = {{"eventKey", eventKey}, {"attributes", attributes}};
    return Call("/v1/events", body.dump(), player.token);
}

TestPlayer BackendTest::Register(const std::string& userName, const std::string& displayName) {
    TestPlayer p{userName, "secret-of-" + userName + "-0123456789abcdef", "", ""};
    nlohmann::json body = {
        {"displayName", displayName}, {"userName", p.userName}, {"password", p.password}};
    Reply r = Call("/v1/accounts/register", body.dump());
    EXPECT_EQ(r.status, 200) << r.body;
    p.userId = r.json.value("userId", "");
    p.token = r.json.value("sessionToken", "");
    return p;
}

} // namespace pawvane::server::testing
