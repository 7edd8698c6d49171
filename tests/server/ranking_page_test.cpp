// The ranking screen's page read: positions and ranks as the board orders them (ties share a
// rank and are listed by user id), the page around the player, the player's own entry whoever
// else is on the page, and each entry's relay read from that player's cloud save.
#include "backend_fixture.h"

#include <string>
#include <vector>

namespace pawvane::server::testing {
namespace {

using Json = nlohmann::json;

class RankingPageTest : public BackendTest {
protected:
    // A player straight in the tables, with a best score and, when `catIds` is not empty, a
    // cloud save whose relay holds those cats (levels by cat id in `catLevels`).
    void Seed(const std::string& id, int64_t score, const std::string& catIds = {},
              const std::string& catLevels = {}, int64_t userLevel = 1) {
        db().Transaction(TxKind::Write, [&](SqlSession& s) {
            s.Exec("INSERT INTO accounts (user_id, user_name, display_name, created_at)"
                   " VALUES ($1, $2, $3, 0)",
                   {id, "device-" + id, "Cat " + id});
            s.Exec("INSERT INTO scores (board, owner_id, score, level, updated_at)"
                   " VALUES ('BestScore_World', $1, $2, 1, 0)",
                   {id, score});
            if (catIds.empty()) return;
            s.Exec("INSERT INTO user_data (user_id, level, gold, level_exp, jewel, map_num,"
                   " package_item_id, updated_at) VALUES ($1, $2, 0, 0, 0, 1000, 1, 0)",
                   {id, userLevel});
            s.Exec("INSERT INTO user_lists (user_id, position, items, updated_at)"
                   " VALUES ($1, 0, $2, 0), ($1, 5, $3, 0)",
                   {id, catIds, catLevels});
        });
    }
    Reply Ranking(const TestPlayer& p, const std::string& body) {
        return Call("/v1/leaderboards/ranking", body, p.token);
    }
    static std::vector<std::string> Ids(const Json& data) {
        std::vector<std::string> ids;
        for (const auto& e : data)
            ids.push_back(e["userId"]);
        return ids;
    }
    static std::vector<int> Ranks(const Json& data) {
        std::vector<int> ranks;
        for (const auto& e : data)
            ranks.push_back(e["rank"]);
        return ranks;
    }
};

TEST_P(RankingPageTest, PagesListTiesAndRanksAsTheBoardOrdersThem) {
    // Two ties: b, c and d share 500 (listed by user id, higher first), f and g share 100.
    Seed("a", 900);
    Seed("b", 500);
    Seed("d", 500);
    Seed("c", 500);
    Seed("e", 300);
    Seed("f", 100);
    Seed("g", 100);
    TestPlayer me = Register("device-me");
    ASSERT_EQ(Event(me, "BestScore_World", {{"Score", 200}}).status, 200);

    struct Case {
        const char* body;
        std::vector<std::string> ids;
        std::vector<int> ranks;
        int offset;
    };
    const std::vector<Case> cases = {
        {R"({"offset":0,"entryCount":4})", {"a", "d", "c", "b"}, {1, 2, 2, 2}, 0},
        // A page that starts inside a tie gives its first entry the tie's rank.
        {R"({"offset":2,"entryCount":3})", {"c", "b", "e"}, {2, 2, 5}, 2},
        {R"({"offset":6,"entryCount":4})", {"g", "f"}, {7, 7}, 6},
        {R"({"offset":50,"entryCount":4})", {}, {}, 50},
    };
    for (const Case& c : cases) {
        Json body = Json::parse(c.body);
        body["leaderboardShortCode"] = "BestScore_World";
        Reply r = Ranking(me, body.dump());
        ASSERT_EQ(r.status, 200) << c.body << " " << r.body;
        EXPECT_EQ(r.json["total"], 8) << c.body;
        EXPECT_EQ(r.json["offset"], c.offset) << c.body;
        std::vector<std::string> ids = Ids(r.json["data"]);
        // The player's own entry sits between e and f under their random id.
        std::erase(ids, me.userId);
        EXPECT_EQ(ids, c.ids) << c.body;
        // Whoever is on the page, "me" is the player's own entry.
        EXPECT_EQ(r.json["me"]["userId"], me.userId) << c.body;
        EXPECT_EQ(r.json["me"]["rank"], 6) << c.body;
        EXPECT_EQ(r.json["me"]["position"], 5) << c.body;
    }
    Reply top =
        Ranking(me, R"({"leaderboardShortCode":"BestScore_World","offset":0,"entryCount":8})");
    EXPECT_EQ(Ranks(top.json["data"]), (std::vector<int>{1, 2, 2, 2, 5, 6, 7, 7}));
}

TEST_P(RankingPageTest, WithoutOffsetThePageHoldsThePlayerNearItsMiddle) {
    for (int i = 0; i < 30; ++i)
        Seed("p" + std::to_string(100 + i), 10000 - i * 100);
    TestPlayer me = Register("device-me");
    TestPlayer nobody = Register("device-nobody");
    ASSERT_EQ(Event(me, "BestScore_World", {{"Score", 10000 - 20 * 100 + 50}}).status, 200);

    Reply around = Ranking(me, R"({"leaderboardShortCode":"BestScore_World","entryCount":5})");
    ASSERT_EQ(around.status, 200) << around.body;
    EXPECT_EQ(around.json["offset"], 18);
    EXPECT_EQ(around.json["data"][2]["userId"], me.userId);
    EXPECT_EQ(around.json["me"]["rank"], 21);

    // A player without a score gets the top and no own entry.
    Reply top = Ranking(nobody, R"({"leaderboardShortCode":"BestScore_World","entryCount":5})");
    ASSERT_EQ(top.status, 200) << top.body;
    EXPECT_EQ(top.json["offset"], 0);
    EXPECT_EQ(top.json["data"][0]["userId"], "p100");
    EXPECT_TRUE(top.json["me"].is_null());
}

TEST_P(RankingPageTest, EntriesCarryTheRelayOfEachPlayersCloudSave) {
    // Slot 1 is empty (-1); cat 7's level is 12, cat 2's level 0 reads 1.
    Seed("full", 900, R"({"SelectCat_0":"7","SelectCat_1":"-1","SelectCat_2":"2"})",
         R"({"catL_0":"1","catL_2":"0","catL_7":"12"})", 14);
    Seed("bare", 800); // no cloud save at all
    TestPlayer me = Register("device-me");
    Reply r =
        Ranking(me, R"({"leaderboardShortCode":"BestScore_World","offset":0,"entryCount":2})");
    ASSERT_EQ(r.status, 200) << r.body;
    EXPECT_EQ(r.json["data"][0]["cats"],
              Json::parse(R"([{"catId":7,"level":12},{"catId":2,"level":1}])"));
    EXPECT_EQ(r.json["data"][0]["level"], 14);
    EXPECT_EQ(r.json["data"][0]["userName"], "Cat full");
    EXPECT_EQ(r.json["data"][1]["cats"], Json::array());
    EXPECT_TRUE(r.json["me"].is_null());
}

TEST_P(RankingPageTest, RefusesBadRequestsAndStrangers) {
    TestPlayer me = Register("device-me");
    struct Case {
        const char* body;
        const char* token; // "" none, "me" the player's
        int status;
    };
    const std::vector<Case> cases = {
        {R"({"leaderboardShortCode":"BestScore_World","entryCount":5})", "", 401},
        {R"({"leaderboardShortCode":"BestScore_World","entryCount":5})", "forged", 401},
        {R"({"leaderboardShortCode":"Elsewhere","entryCount":5})", "me", 404},
        {R"({"leaderboardShortCode":"BestScore_World","entryCount":0})", "me", 400},
        {R"({"leaderboardShortCode":"BestScore_World","entryCount":101})", "me", 400},
        {R"({"leaderboardShortCode":"BestScore_World","entryCount":5,"offset":-1})", "me", 400},
        {R"({"leaderboardShortCode":"BestScore_World","entryCount":5,"offset":"0"})", "me", 400},
        {R"({"leaderboardShortCode":"BestScore_World' OR 1=1 --","entryCount":5})", "me", 404},
    };
    for (const Case& c : cases) {
        const std::string token = c.token == std::string("me") ? me.token : c.token;
        Reply r = Call("/v1/leaderboards/ranking", c.body, token);
        EXPECT_EQ(r.status, c.status) << c.body << " " << r.body;
        EXPECT_EQ(r.json["hasErrors"], true) << c.body;
    }
}

PAWVANE_BOTH_DATABASES(RankingPageTest);

} // namespace
} // namespace pawvane::server::testing
