// Many players at once, and several server instances on one database.
#include "backend_fixture.h"
#include "session_store.h"

#include <thread>

namespace pawvane::server::testing {
namespace {

using nlohmann::json;

class SharedDatabaseTest : public BackendTest {};

// Each thread sends its own player's writes one after another and waits for each answer, so the
// highest n answered with 200 is the last value the database must hold. Reading it back after the
// joins shows whether an acknowledged write was lost among the eight threads.
TEST_P(SharedDatabaseTest, ConcurrentPlayersLoseNoAcknowledgedWrite) {
    constexpr int kPlayers = 8;
    constexpr int kWrites = 40;
    std::vector<TestPlayer> players;
    for (int i = 0; i < kPlayers; ++i)
        players.push_back(Register("device-c" + std::to_string(i)));
    // Starts at -1, which no write number equals. Each thread sets only its own element and the
    // vector is never resized while they run, so no lock is needed.
    std::vector<int> lastAcknowledged(kPlayers, -1);
    std::vector<std::thread> threads;
    const std::string url = "http://127.0.0.1:" + std::to_string(port());
    for (int i = 0; i < kPlayers; ++i) {
        // i is captured by value because the loop goes on changing it. The rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] {
            httplib::Client http(url);
            http.set_tcp_nodelay(true);
            httplib::Headers auth = {{"Authorization", "Bearer " + players[i].token}};
            for (int n = 0; n < kWrites; ++n) {
                // Gold tells players apart as well as writes: player 3's last write carries 3 *
                // 1000 + 39 = 3039, so a value stored under the wrong player would show.
                json body = {{"eventKey", "SetUserData"},
                             {"attributes",
                              {{"Level", n},
                               {"Gold", i * 1000 + n},
                               {"curLevelExp", 0},
                               {"Jewel", 0},
                               {"MapNum", 1000},
                               {"PackageItemID", 0}}}};
                auto res = http.Post("/v1/events", auth, body.dump(), "application/json");
                if (res && res->status == 200) lastAcknowledged[i] = n;
            }
        });
    }
    for (auto& t : threads)
        t.join();
    for (int i = 0; i < kPlayers; ++i) {
        ASSERT_EQ(lastAcknowledged[i], kWrites - 1);
        json data = Event(players[i], "GetUserData").json["scriptData"]["User_Data"];
        EXPECT_EQ(data["Level"], kWrites - 1);
        EXPECT_EQ(data["Gold"], i * 1000 + kWrites - 1);
    }
}

TEST_P(SharedDatabaseTest, ASecondInstanceOnTheSameDatabaseServesTheSameSessions) {
    TestPlayer p = Register("device-shared");
    ASSERT_EQ(Event(p, "BestScore_World", {{"Score", 42}}).status, 200);
    auto otherDb = OpenAnotherDatabase();
    EmbeddedServer other(*otherDb, TestSettings());
    httplib::Client http(other.url());
    auto res = http.Post("/v1/leaderboards/entries", {{"Authorization", "Bearer " + p.token}},
                         R"({"leaderboards":["BestScore_World"]})", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200) << res->body;
    EXPECT_EQ(json::parse(res->body)["entries"]["BestScore_World"][0]["Score"], 42);
}

TEST_P(SharedDatabaseTest, ASignOutOnOneInstanceEndsTheSessionOnTheOthersWithinTheRecheck) {
    TestPlayer p = Register("device-leaving");
    auto otherDb = OpenAnotherDatabase();
    // Shifts the clock of the other instance alone, so the test can pass the recheck time without
    // sleeping.
    std::atomic<int64_t> otherOffsetMs{0};
    EmbeddedServer other(*otherDb, TestSettings(),
                         [&] { return SystemClockMs()() + otherOffsetMs.load(); });
    httplib::Client http(other.url());
    auto otherStatus = [&] {
        auto res = http.Post("/v1/events", {{"Authorization", "Bearer " + p.token}},
                             R"({"eventKey":"GetUserData"})", "application/json");
        // 0 is no HTTP status, so a request without an answer fails both comparisons below.
        return res ? res->status : 0;
    };
    ASSERT_EQ(otherStatus(), 200); // the other instance now holds the session in its cache
    ASSERT_EQ(Call("/v1/accounts/signout", "{}", p.token).status, 200);
    EXPECT_EQ(Event(p, "GetUserData").status, 401);
    // One second past the recheck interval, in milliseconds. Until then the other instance may
    // still answer from its cached session.
    otherOffsetMs += (SessionStore::kRecheckSeconds + 1) * 1000;
    EXPECT_EQ(otherStatus(), 401);
}

PAWVANE_BOTH_DATABASES(SharedDatabaseTest);

} // namespace
} // namespace pawvane::server::testing
