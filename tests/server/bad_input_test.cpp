// Bad requests answer a clear JSON error with the error flag, and store nothing.
#include "backend_fixture.h"
#include "state_list_wire.h"

namespace pawvane::server::testing {
namespace {

using nlohmann::json;

// Adds a text snapshot of the database to the fixture, so a test can show that refused requests
// left the stored rows as they were.
class BadInputTest : public BackendTest {
protected:
    // Everything a player's requests could have stored, as one comparable text.
    std::string StoredState() {
        // Each cell ends in a bar and each row in a newline, so a row of 7 and 1 reads "7|1|". The
        // ORDER BY clauses matter: without them the same rows could come back in another order and
        // compare as different. A table missing from the queries below is not watched.
        std::string state;
        db().Transaction(TxKind::Read, [&](SqlSession& s) {
            for (const char* sql :
                 {"SELECT user_id, level, gold, level_exp, jewel, map_num, package_item_id"
                  " FROM user_data ORDER BY user_id",
                  "SELECT user_id, position, items FROM user_lists ORDER BY user_id, position",
                  "SELECT board, owner_id, score FROM scores ORDER BY board, owner_id",
                  "SELECT user_id, client_version, country FROM accounts ORDER BY user_id"}) {
                for (const auto& row : s.Exec(sql).rows) {
                    for (const auto& cell : row)
                        state += CellText(cell) + "|";
                    state += "\n";
                }
            }
        });
        return state;
    }
};

// Builds a SetUserDataListAll event that fills each list in kStateLists with one item numbered 0.
// A list travels as a string holding JSON, hence the inner dump() as well as the outer one. The
// text in "with" goes in unchanged for the list named by replaceAttribute, so it need not be valid
// JSON. A name that matches no list leaves them all good.
std::string AllLists(const std::string& replaceAttribute = {}, const std::string& with = {}) {
    json all = json::object();
    for (const auto& list : kStateLists) {
        std::string name(list.attribute);
        all[name] = name == replaceAttribute
                        ? with
                        : json({{std::string(list.itemKey) + "_0", "1"}}).dump();
    }
    return json({{"eventKey", "SetUserDataListAll"}, {"attributes", all}}).dump();
}

TEST_P(BadInputTest, EveryBadEventIsRefusedAndChangesNothing) {
    TestPlayer p = Register("device-bad");
    // Taken after Register, so the new account's own rows are part of the baseline.
    const std::string before = StoredState();
    struct Case {
        std::string body;
        int status;
        const char* error;
    };
    // A complete, well-formed attribute set, so that the added Bonus is the only thing wrong in
    // the case that uses it.
    const std::string userData =
        R"("Level":1,"Gold":2,"curLevelExp":3,"Jewel":4,"MapNum":1000,"PackageItemID":0)";
    // The expected codes separate the kinds of mistake. A Level of "1", 1.5 or true is wrong_type,
    // while 2147483648, one past the largest 32-bit signed integer, is a whole number out of range
    // and so invalid_value. The same split holds for lists: bad contents are invalid_list, but a
    // text one character longer than kMaxListText is invalid_value. The byte \xff can't occur in
    // UTF-8, so that body counts as malformed JSON.
    const Case cases[] = {
        {"", 400, "malformed_json"},
        {"{not json", 400, "malformed_json"},
        {"[1,2]", 400, "malformed_json"},
        {"\"SetUserData\"", 400, "malformed_json"},
        {"{\"eventKey\":\"GetUserData\",\"attributes\":{\"a\":\"\xff\"}}", 400, "malformed_json"},
        {R"({"attributes":{}})", 400, "missing_field"},
        {R"({"eventKey":7})", 400, "wrong_type"},
        {R"({"eventKey":"NoSuchEvent"})", 400, "unknown_event"},
        {R"({"eventKey":"GetUserData","extra":1})", 400, "unknown_field"},
        {R"({"eventKey":"GetUserData","attributes":[]})", 400, "wrong_type"},
        {R"({"eventKey":"SetUserData","attributes":{"Level":1}})", 400, "missing_attribute"},
        {R"({"eventKey":"SetUserData","attributes":{)" + userData + R"(,"Bonus":1}})", 400,
         "unknown_attribute"},
        {R"({"eventKey":"SetUserData","attributes":{"Level":"1","Gold":2,"curLevelExp":3,)"
         R"("Jewel":4,"MapNum":1000,"PackageItemID":0}})",
         400, "wrong_type"},
        {R"({"eventKey":"SetUserData","attributes":{"Level":1.5,"Gold":2,"curLevelExp":3,)"
         R"("Jewel":4,"MapNum":1000,"PackageItemID":0}})",
         400, "wrong_type"},
        {R"({"eventKey":"SetUserData","attributes":{"Level":2147483648,"Gold":2,"curLevelExp":3,)"
         R"("Jewel":4,"MapNum":1000,"PackageItemID":0}})",
         400, "invalid_value"},
        {R"({"eventKey":"SetUserData","attributes":{"Level":true,"Gold":2,"curLevelExp":3,)"
         R"("Jewel":4,"MapNum":1000,"PackageItemID":0}})",
         400, "wrong_type"},
        {R"({"eventKey":"SetServerCheck","attributes":{"ServerVersion":1}})", 400, "wrong_type"},
        {R"({"eventKey":"BS","attributes":{"Score":-1,"Country":"KR"}})", 400, "invalid_value"},
        {R"({"eventKey":"BS","attributes":{"Score":5,"Country":"K\nR"}})", 400, "invalid_value"},
        {R"({"eventKey":"BestScore_World","attributes":{"Score":5,"UserId":7}})", 400,
         "wrong_type"},
        {R"({"eventKey":"SetCatStates","attributes":{"CatStates":"[1,2]"}})", 400, "invalid_list"},
        {R"({"eventKey":"SetCatStates","attributes":{"CatStates":"{\"catP_0\":\"1\"}"}})", 400,
         "invalid_list"},
        {R"({"eventKey":"SetCatStates","attributes":{"CatStates":"{\"catS_0\":\"one\"}"}})", 400,
         "invalid_list"},
        {R"({"eventKey":"SetCatStates","attributes":{"CatStates":"{\"catS_0\":1}"}})", 400,
         "invalid_list"},
        {R"({"eventKey":"SetCatStates","attributes":{"CatStates":"{\"catS_01\":\"1\"}"}})", 400,
         "invalid_list"},
        // One bad list among twelve: none of them is kept.
        {AllLists("MapStates", "{\"mapS_0\":\"9999999999\"}"), 400, "invalid_list"},
        {AllLists("selectCatLvs", std::string(kMaxListText + 1, ' ')), 400, "invalid_value"},
    };
    // EXPECT lets the remaining cases run after one fails, and the body in each message tells
    // which it was.
    for (const auto& c : cases) {
        Reply r = Call("/v1/events", c.body, p.token);
        EXPECT_EQ(r.status, c.status) << c.body << " -> " << r.body;
        // The defaults passed to value() are ones that fail the checks, so a reply that lacks a
        // field can't pass.
        EXPECT_EQ(r.json.value("hasErrors", false), true) << c.body;
        EXPECT_EQ(r.json.value("error", ""), c.error) << c.body << " -> " << r.body;
        EXPECT_FALSE(r.json.value("message", "").empty()) << c.body;
    }
    EXPECT_EQ(StoredState(), before);
    // The same requests made right are kept.
    EXPECT_EQ(Call("/v1/events", AllLists(), p.token).status, 200);
    // Shows that the snapshot does react to a stored event; otherwise the equality above would
    // prove nothing.
    EXPECT_NE(StoredState(), before);
}

TEST_P(BadInputTest, TransportLevelMistakesGetJsonErrorsToo) {
    TestPlayer p = Register("device-transport");
    // One byte over the limit the running server was given. The spaces aren't valid JSON either,
    // so the 413 shows that size is judged before content.
    Reply big = Call("/v1/events", std::string(TestSettings().maxBodyBytes + 1, ' '), p.token);
    EXPECT_EQ(big.status, 413);
    EXPECT_EQ(big.json["error"], "body_too_large");
    Reply nowhere = Call("/v1/nowhere", "{}", p.token);
    EXPECT_EQ(nowhere.status, 404);
    EXPECT_EQ(nowhere.json["hasErrors"], true);
    // Call always sends a POST, which is what this path refuses.
    Reply health = Call("/v1/health", "{}");
    EXPECT_EQ(health.status, 405);
    EXPECT_EQ(health.json["error"], "method_not_allowed");
    // The body is well formed and only the board's name is unknown, so this is a 404 like a wrong
    // path, unlike the entryCount of 0 below.
    Reply board = Call("/v1/leaderboards/social",
                       R"({"leaderboardShortCode":"Other","entryCount":3})", p.token);
    EXPECT_EQ(board.status, 404);
    EXPECT_EQ(board.json["error"], "unknown_leaderboard");
    Reply count =
        Call("/v1/leaderboards/social", R"({"leaderboardShortCode":"BS","entryCount":0})", p.token);
    EXPECT_EQ(count.json["error"], "invalid_value");
}

// Tests written with TEST_P run only once instantiated; this gives each of them one run per
// database, with the database's name in the test's name.
PAWVANE_BOTH_DATABASES(BadInputTest);

} // namespace
} // namespace pawvane::server::testing
