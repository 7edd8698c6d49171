// Every custom event against the real server, with the reply bytes the game's readers expect.
#include "backend_fixture.h"
#include "state_list_wire.h"

namespace pawvane::server::testing {
namespace {

using nlohmann::json;

// The list encoding of `values` with `itemKey`, as the game sends it.
std::string ListText(const std::string& itemKey, std::initializer_list<int> values) {
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    int i = 0;
    for (int v : values)
        items[itemKey + "_" + std::to_string(i++)] = std::to_string(v);
    return items.dump();
}

// A distinct list for each position, so a value in the wrong place shows.
std::string SampleList(const StateListWire& list) {
    return ListText(std::string(list.itemKey), {list.position, -1, list.position * 10});
}

class EventsTest : public BackendTest {};

TEST_P(EventsTest, VersionMarkIsTheServerSettingAndTheClientsMarkIsRecorded) {
    TestPlayer p = Register("dev-version");
    EXPECT_EQ(Event(p, "GetServerCheck").body,
              R"({"hasErrors":false,"scriptData":{"Server_Data":{"ServerVersion":"v1.0.8"}}})");
    Reply set = Event(p, "SetServerCheck", {{"ServerVersion", "v1.0.8"}});
    EXPECT_EQ(set.body, R"({"hasErrors":false,"scriptData":{}})");
    db().Transaction(TxKind::Read, [&](SqlSession& s) {
        auto r = s.Exec("SELECT client_version FROM accounts WHERE user_id = $1", {p.userId});
        ASSERT_EQ(r.rows.size(), 1u);
        EXPECT_EQ(CellText(r.rows[0][0]), "v1.0.8");
    });

    ServerSettings settings = TestSettings();
    settings.versionMark = "v1.1.0";
    Restart(settings);
    EXPECT_EQ(Event(p, "GetServerCheck").json["scriptData"]["Server_Data"]["ServerVersion"],
              "v1.1.0");
}

TEST_P(EventsTest, UserDataReadsBackWithLExpInTheOrderTheGameReads) {
    TestPlayer p = Register("dev-userdata");
    EXPECT_EQ(Event(p, "GetUserData").body, R"({"hasErrors":false,"scriptData":{}})");
    json record = {{"Level", 5},  {"Gold", 1234567}, {"curLevelExp", 7},
                   {"Jewel", -3}, {"MapNum", 2000},  {"PackageItemID", 2}};
    EXPECT_EQ(Event(p, "SetUserData", record).body, R"({"hasErrors":false,"scriptData":{}})");
    EXPECT_EQ(Event(p, "GetUserData").body,
              R"({"hasErrors":false,"scriptData":{"User_Data":{"Level":5,"Gold":1234567,)"
              R"("LExp":7,"Jewel":-3,"MapNum":2000,"PackageItemID":2}}})");
    record["Gold"] = 10;
    Event(p, "SetUserData", record);
    EXPECT_EQ(Event(p, "GetUserData").json["scriptData"]["User_Data"]["Gold"], 10);
}

TEST_P(EventsTest, AllListsRoundTripInSDataOrderAndThroughTheirOwnGetEvents) {
    TestPlayer p = Register("dev-lists");
    Reply empty = Event(p, "GetUserDataListAll");
    EXPECT_EQ(empty.body, R"({"hasErrors":false,"scriptData":{"SData":[null,null,null,null,null,)"
                          R"(null,null,null,null,null,null,null]}})");

    json all = json::object();
    json sdata = json::array();
    for (const auto& list : kStateLists) {
        all[std::string(list.attribute)] = SampleList(list);
        sdata.push_back(SampleList(list));
    }
    EXPECT_EQ(Event(p, "SetUserDataListAll", all).status, 200);
    json expected = {{"hasErrors", false}, {"scriptData", {{"SData", sdata}}}};
    EXPECT_EQ(Event(p, "GetUserDataListAll").body, expected.dump());
    for (const auto& list : kStateLists) {
        json one = {{"hasErrors", false},
                    {"scriptData", {{std::string(list.attribute), SampleList(list)}}}};
        EXPECT_EQ(Event(p, std::string(list.getEvent)).body, one.dump()) << list.getEvent;
    }
}

TEST_P(EventsTest, EachSingleListSetEventChangesOnlyItsList) {
    TestPlayer p = Register("dev-single");
    for (const auto& list : kStateLists) {
        std::string text = ListText(std::string(list.itemKey), {7, list.position});
        Reply r = Event(p, std::string(list.setEvent), {{std::string(list.attribute), text}});
        ASSERT_EQ(r.status, 200) << list.setEvent << ": " << r.body;
        EXPECT_EQ(
            Event(p, std::string(list.getEvent)).json["scriptData"][std::string(list.attribute)],
            text);
        json sdata = Event(p, "GetUserDataListAll").json["scriptData"]["SData"];
        for (const auto& other : kStateLists) {
            bool setYet = other.position <= list.position;
            EXPECT_EQ(sdata.at(static_cast<size_t>(other.position)).is_null(), !setYet)
                << "after " << list.setEvent << ", position " << other.position;
        }
    }
}

TEST_P(EventsTest, NarrowerSetEventsReplaceTheirListsAndKeepTheRest) {
    struct Case {
        const char* event;
        std::vector<std::string_view> attributes;
    };
    const Case cases[] = {
        {"SetKeyandCatDatas", {"HaveKey", "CatStates", "CatPieces", "CatLevels"}},
        {"SetCatDatas", {"CatStates", "CatPieces", "CatLevels"}},
        {"SetMissionDatas", {"MStates", "MCounts"}},
        {"SetDailyMissionDatas", {"DailyStates", "DailyCounts"}},
    };
    for (const auto& c : cases) {
        TestPlayer p = Register(std::string("dev-") + c.event);
        json all = json::object();
        for (const auto& list : kStateLists)
            all[std::string(list.attribute)] = SampleList(list);
        ASSERT_EQ(Event(p, "SetUserDataListAll", all).status, 200);

        json narrow = json::object();
        for (auto name : c.attributes) {
            narrow[std::string(name)] =
                ListText(std::string(StateListByAttribute(name)->itemKey), {42});
        }
        Reply r = Event(p, c.event, narrow);
        ASSERT_EQ(r.status, 200) << c.event << ": " << r.body;
        json sdata = Event(p, "GetUserDataListAll").json["scriptData"]["SData"];
        for (const auto& list : kStateLists) {
            auto name = std::string(list.attribute);
            std::string want =
                narrow.contains(name) ? narrow[name].get<std::string>() : SampleList(list);
            EXPECT_EQ(sdata.at(static_cast<size_t>(list.position)), want) << c.event << " " << name;
        }
    }
}

TEST_P(EventsTest, FindPlayersListsOthersOfThatLevel) {
    TestPlayer a = Register("dev-find-a", "Alpha");
    TestPlayer b = Register("dev-find-b", "Beta");
    TestPlayer c = Register("dev-find-c", "Gamma");
    json record = {{"Level", 12}, {"Gold", 0},      {"curLevelExp", 0},
                   {"Jewel", 0},  {"MapNum", 1000}, {"PackageItemID", 0}};
    Event(a, "SetUserData", record);
    Event(b, "SetUserData", record);
    record["Level"] = 3;
    Event(c, "SetUserData", record);
    json players = Event(a, "findPlayers", {{"pId", 12}}).json["scriptData"]["Players"];
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], json({{"userId", b.userId}, {"displayName", "Beta"}, {"level", 12}}));
}

TEST_P(EventsTest, ScoreEventsFeedTheLeaderboardsKeepingEachBest) {
    TestPlayer a = Register("dev-score-a", "Alpha");
    TestPlayer b = Register("dev-score-b", "Beta");
    TestPlayer c = Register("dev-score-c", "Gamma");
    EXPECT_EQ(
        Event(a, "BS", {{"Country", "KR"}, {"Score", 300}, {"Level", 4}, {"UserId", a.userId}})
            .status,
        200);
    Event(b, "BS", {{"Score", 500}, {"Country", "JP"}});
    Event(c, "BS", {{"Score", 300}, {"Country", "RU"}});
    Event(a, "BS", {{"Score", 100}, {"Country", "KR"}}); // lower: kept at 300
    Event(a, "BestScore_World", {{"Score", 900}, {"Level", 4}, {"UserId", a.userId}});
    Event(b, "BestScore_World", {{"Score", 800}});

    Reply entries =
        Call("/v1/leaderboards/entries", R"({"leaderboards":["BestScore_World","BS"]})", a.token);
    auto entry = [](const TestPlayer& p, const char* name, const char* country, int rank,
                    int score) {
        return json::array({json{{"userId", p.userId},
                                 {"userName", name},
                                 {"country", country},
                                 {"rank", rank},
                                 {"Score", score},
                                 {"verified", false}}});
    };
    ASSERT_EQ(entries.status, 200) << entries.body;
    EXPECT_EQ(entries.json["entries"]["BestScore_World"], entry(a, "Alpha", "KR", 1, 900));
    EXPECT_EQ(entries.json["entries"]["BS"], entry(a, "Alpha", "KR", 2, 300));
    EXPECT_NE(entries.body.find(R"("BestScore_World":[{"userId":")" + a.userId +
                                R"(","userName":"Alpha","country":"KR","rank":1,"Score":900,)"
                                R"("verified":false}])"),
              std::string::npos)
        << entries.body;
    // Equal scores share a rank; the player's own row is in the top entries here.
    Reply social = Call(
        "/v1/leaderboards/social",
        R"({"leaderboardShortCode":"BS","entryCount":3,"dontErrorOnNotSocial":true})", c.token);
    ASSERT_EQ(social.status, 200) << social.body;
    json data = social.json["data"];
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]["userId"], b.userId);
    EXPECT_EQ(data[0]["rank"], 1);
    EXPECT_EQ(data[1]["rank"], 2);
    EXPECT_EQ(data[2]["rank"], 2);
    // With one entry asked, the player's own follows the top one.
    Reply top1 = Call("/v1/leaderboards/social",
                      R"({"leaderboardShortCode":"BestScore_World","entryCount":1})", b.token);
    ASSERT_EQ(top1.json["data"].size(), 2u);
    EXPECT_EQ(top1.json["data"][0]["userId"], a.userId);
    EXPECT_EQ(top1.json["data"][1]["userId"], b.userId);
    EXPECT_EQ(top1.json["data"][1]["rank"], 2);

    Reply around =
        Call("/v1/leaderboards/around", R"({"leaderboardShortCode":"BS","entryCount":1})", c.token);
    EXPECT_EQ(around.json["rank"], 2);
    ASSERT_EQ(around.json["data"].size(), 1u);
    EXPECT_EQ(around.json["data"][0]["userId"], c.userId);
}

TEST_P(EventsTest, AroundMeCentresThePlayerAmongManyEntries) {
    TestPlayer me = Register("dev-around-me", "Me");
    std::vector<TestPlayer> others;
    for (int i = 0; i < 6; ++i) {
        others.push_back(Register("dev-around-" + std::to_string(i)));
        Event(others.back(), "BestScore_World", {{"Score", 1000 - i * 100}});
    }
    Event(me, "BestScore_World", {{"Score", 750}}); // between 800 (rank 3) and 700
    Reply around = Call("/v1/leaderboards/around",
                        R"({"leaderboardShortCode":"BestScore_World","entryCount":3})", me.token);
    ASSERT_EQ(around.status, 200) << around.body;
    EXPECT_EQ(around.json["rank"], 4);
    json data = around.json["data"];
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0]["Score"], 800);
    EXPECT_EQ(data[0]["rank"], 3);
    EXPECT_EQ(data[1]["userId"], me.userId);
    EXPECT_EQ(data[2]["Score"], 700);
    EXPECT_EQ(data[2]["rank"], 5);
}

PAWVANE_BOTH_DATABASES(EventsTest);

} // namespace
} // namespace pawvane::server::testing
