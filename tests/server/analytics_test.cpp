// The analytics events: batches of the game's own event names stored and counted by day and
// name for the operators' key only, anything else refused whole, and each player's events a
// minute limited; an event sent again under its id is stored once.
#include "backend_fixture.h"

#include <string>
#include <vector>

namespace pawvane::server::testing {
namespace {

using Json = nlohmann::json;

// Sent in place of a session token when the counts are read.
constexpr const char* kReadKey = "operators-read-key-0123456789";

class AnalyticsTest : public BackendTest {
protected:
    // A skip or fatal failure in the base SetUp returns only from that function, so it is checked
    // here before the server is restarted with the key and a limit of ten events a minute.
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ServerSettings settings = TestSettings();
        settings.analyticsReadKey = kReadKey;
        settings.analyticsPerPlayerPerMinute = 10;
        Restart(settings);
    }
    // Builds events without an id, which the server keeps even when they are equal.
    static std::string Batch(const std::vector<std::pair<std::string, std::string>>& events) {
        Json list = Json::array();
        for (const auto& [name, value] : events)
            list.push_back({{"name", name}, {"value", value}});
        return Json{{"events", list}}.dump();
    }
    Reply Send(const TestPlayer& p, const std::string& body) {
        return Call("/v1/analytics/events", body, p.token);
    }
    // Reads with the operators' key, as a player's token is refused here. A day without events
    // gives an empty object.
    Json Counts(const std::string& day) {
        Reply r = Call("/v1/analytics/counts", Json{{"day", day}}.dump(), kReadKey);
        EXPECT_EQ(r.status, 200) << r.body;
        return r.json["counts"];
    }
};

TEST_P(AnalyticsTest, KnownEventsAreCountedByDayAndName) {
    TestPlayer a = Register("device-a");
    TestPlayer b = Register("device-b");
    Reply first = Send(a, Batch({{"UserLogin", ""}, {"GameStart", ""}, {"UserLevelUp_7", ""}}));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["stored"], 3);
    ASSERT_EQ(Send(b, Batch({{"GameStart", ""}, {"UserBuyPackage_3", ""}})).status, 200);
    // The day is taken from the server's reply, so the test does not depend on the date it runs
    // on.
    const std::string day = first.json["day"];
    // GameStart is 2 because one came from each player: the counts are kept by name, not by
    // player. JSON objects compare equal whatever the order of their keys.
    EXPECT_EQ(Counts(day), Json::parse(R"({"GameStart":2,"UserBuyPackage_3":1,"UserLevelUp_7":1,
                                           "UserLogin":1})"));
    // A full day always lands on another date, whatever the time of day.
    AdvanceClock(24 * 3600);
    Reply next = Send(a, Batch({{"GoToLobby", ""}}));
    ASSERT_EQ(next.status, 200) << next.body;
    EXPECT_NE(next.json["day"], day);
    EXPECT_EQ(Counts(next.json["day"]), Json::parse(R"({"GoToLobby":1})"));
    EXPECT_EQ(Counts("1999-01-01"), Json::object());
}

TEST_P(AnalyticsTest, ABatchWithAnythingUnknownOrUnboundedIsRefusedWhole) {
    TestPlayer a = Register("device-a");
    const std::string tooLong(65, 'x');
    std::vector<std::pair<std::string, std::string>> tooMany(101, {"GameStart", ""});
    struct Case {
        std::string body;
        int status;
    };
    // The first two rows put a good GameStart before a bad name. If the server stored events as it
    // went through the batch, the counts at the end of the test would show it.
    const std::vector<Case> cases = {
        {Batch({{"GameStart", ""}, {"GameOver", ""}}), 400},
        {Batch({{"GameStart", ""}, {"UserLevelUp_", ""}}), 400},
        {Batch({{"UserLevelUp_1234", ""}}), 400},
        {Batch({{"UserLevelUp_7'); DROP TABLE analytics_events; --", ""}}), 400},
        {Batch({{"GameStart", tooLong}}), 400},
        {Batch(tooMany), 400},
        {R"({"events":[]})", 400},
        {R"({"events":["GameStart"]})", 400},
        {R"({"events":[{"name":"GameStart","value":7}]})", 400},
        {R"({"events":{"name":"GameStart"}})", 400},
        {R"({"events":[{"id":")" + tooLong + R"(","name":"GameStart","value":""}]})", 400},
        {R"({"events":[{"id":7,"name":"GameStart","value":""}]})", 400},
    };
    // The refused batches must not use up the player's ten events a minute: together they hold far
    // more, yet the good batch below has to pass.
    for (const Case& c : cases) {
        Reply r = Send(a, c.body);
        EXPECT_EQ(r.status, c.status) << c.body.substr(0, 80) << " " << r.body;
    }
    // Without a session even a valid batch is refused.
    Reply none = Call("/v1/analytics/events", Batch({{"GameStart", ""}}));
    EXPECT_EQ(none.status, 401);
    Reply ok = Send(a, Batch({{"TutoStart", ""}}));
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(Counts(ok.json["day"]), Json::parse(R"({"TutoStart":1})")) << "nothing else stored";
}

// The game sends a batch again when it never saw the answer (it stopped mid-upload), and may
// have logged more since: what the server has by id counts once, whoever sends it.
TEST_P(AnalyticsTest, AnEventSentAgainUnderItsIdIsStoredOnce) {
    TestPlayer a = Register("device-a");
    TestPlayer b = Register("device-b");
    const auto event = [](const char* id, const char* name) {
        return Json{{"id", id}, {"name", name}, {"value", ""}};
    };
    const auto batch = [](const std::vector<Json>& events) {
        return Json{{"events", events}}.dump();
    };
    // The ids are chosen by the sender; a1 and a2 are known to the server from here on.
    Reply first = Send(a, batch({event("a1", "UserLogin"), event("a2", "GameStart")}));
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.json["stored"], 2);
    // Of these four, a1 and a2 are already stored and a3 comes twice in the same batch, so only
    // one is new.
    Reply again = Send(a, batch({event("a1", "UserLogin"), event("a2", "GameStart"),
                                 event("a3", "GoToLobby"), event("a3", "GoToLobby")}));
    ASSERT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(again.json["stored"], 1);
    // Ids are shared by all players: a2 came from the first player and is not stored again for the
    // second.
    EXPECT_EQ(Send(b, batch({event("a2", "GameStart")})).json["stored"], 0);
    ASSERT_EQ(Send(b, Batch({{"GameStart", ""}, {"GameStart", ""}})).status, 200)
        << "events without an id are all kept";
    // GameStart is 3: one from a2, which was sent three times, and two without an id.
    EXPECT_EQ(Counts(first.json["day"]),
              Json::parse(R"({"GameStart":3,"GoToLobby":1,"UserLogin":1})"));
}

TEST_P(AnalyticsTest, EachPlayersEventsAMinuteAreLimited) {
    TestPlayer a = Register("device-a");
    TestPlayer b = Register("device-b");
    // Six fit within the limit of ten, but twelve do not, so the second batch is refused although
    // four more events would have fitted.
    const auto six = Batch(std::vector<std::pair<std::string, std::string>>(6, {"GameStart", ""}));
    EXPECT_EQ(Send(a, six).status, 200);
    EXPECT_EQ(Send(a, six).status, 429) << "ten a minute";
    EXPECT_EQ(Send(b, six).status, 200) << "another player has their own";
    AdvanceClock(60);
    EXPECT_EQ(Send(a, six).status, 200);
}

TEST_P(AnalyticsTest, OnlyTheOperatorsKeyReadsTheCounts) {
    TestPlayer a = Register("device-a");
    const std::string body = R"({"day":"2027-01-02"})";
    EXPECT_EQ(Call("/v1/analytics/counts", body).status, 401);
    EXPECT_EQ(Call("/v1/analytics/counts", body, a.token).status, 401);
    // The key must match as a whole; one extra character at the end is enough for a refusal.
    EXPECT_EQ(Call("/v1/analytics/counts", body, std::string(kReadKey) + "x").status, 401);
    // With the right key the request gets as far as its day, which is not a date, so the answer is
    // 400 instead of 401.
    EXPECT_EQ(Call("/v1/analytics/counts", R"({"day":"yesterday"})", kReadKey).status, 400);
    EXPECT_EQ(Call("/v1/analytics/counts", body, kReadKey).status, 200);
    Restart(TestSettings()); // no key set: nobody reads them
    // The key that worked a moment ago is refused now: without a configured key the counts are
    // closed, not open to everyone.
    EXPECT_EQ(Call("/v1/analytics/counts", body, kReadKey).status, 401);
}

PAWVANE_BOTH_DATABASES(AnalyticsTest);

} // namespace
} // namespace pawvane::server::testing
