// The cloud save: what each upload sends, and the merge rules of the user record and of the list
// download, as tables of cases.
#include "data/cat_data_manager.h"
#include "data_fixture.h"
#include "log_capture.h"
#include "online/game_server_manager.h"
#include "online/server_list_merge.h"

#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

namespace pawvane::testing {
namespace {

using enum DataListType;
using nlohmann::json;

// Runs the cloud save in both directions against a scripted backend: uploads are checked by event
// key and attributes, and replies are fed in to see how they merge into the local profile. A
// restore goes in two steps: a user record holding progress sets isServerEmpty and requests the
// lists, and the list reply is merged, stored and clears the flag. Requests are recorded at once,
// but their replies arrive on a later frame, hence the Step() calls. The list rules are also
// tested without an engine, on ServerListMerge and plain UserStateLists. Items() encodes a list
// the way the backend holds it, which gives those cases their input.
std::string Items(const char* key, const std::vector<int>& values) {
    return ListDicToJson(ListToDic(values, key));
}

class GameServerTest : public DataFixture {
protected:
    // DataManager holds the server through a base type; the cast reaches members the tests need,
    // such as ApplyUserData and ServerCount.
    GameServerManager& server() { return *dynamic_cast<GameServerManager*>(dm().GameServer); }
    // A reply to the full download with `lists` at their positions (null elsewhere).
    static EventReply ListReply(const std::map<int, std::string>& lists) {
        json sdata = json::array();
        // The twelve positions follow the attribute order of the SetUserDataListAll upload: 0 is
        // the relay cats, 2 the keys, 10 the maps and 11 the relay slots' levels. Each entry is
        // itself a JSON text, not a nested object.
        for (int p = 0; p < 12; ++p) {
            const auto it = lists.find(p);
            sdata.push_back(it == lists.end() ? json(nullptr) : json(it->second));
        }
        return {false, "", json{{"SData", sdata}}};
    }
};

// [SECTION] uploads ------------------------------------------------------------------------------

TEST_F(GameServerTest, ABestScoreTravelsWithItsJournalAndARefusalIsLoggedWithItsReason) {
    BootToLobby();
    // The bytes 0, 0xff and 0x80 would not survive being sent as plain text. Eight bytes make
    // twelve base64 characters, the last of them padding.
    const std::vector<uint8_t> journal = {'P', 'V', 'R', 'J', 0, 1, 0xff, 0x80};
    server().SetBestScore_World(1200, 4, "u-42", 37, 2, journal);
    ASSERT_EQ(scripted.sent.size(), 1u);
    const SentEvent& e = scripted.sent[0];
    EXPECT_EQ(e.key, "BestScore_World");
    EXPECT_EQ(e.Text("Score"), "1200");
    EXPECT_EQ(e.Text("Level"), "4");
    EXPECT_EQ(e.Text("Gold"), "37");
    EXPECT_EQ(e.Text("Keys"), "2");
    EXPECT_EQ(e.Text("UserId"), "u-42");
    EXPECT_EQ(e.Text("Journal"), "UFZSSgAB/4A=") << "the journal's bytes, as base64";

    // Opened only after the first upload, so the captured lines belong to the refused one.
    LogCapture log;
    scripted.replies["BestScore_World"] = {true,
                                           "score_refused: the run's journal replays to "
                                           "score 1100, not 1200",
                                           nullptr};
    server().SetBestScore_World(1200, 4, "u-42", 37, 2, journal);
    // The refusal arrives with this frame; nothing has been logged from it before.
    Step();
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines().back().find("replays to score 1100"), std::string::npos)
        << log.lines().back();
}

TEST_F(GameServerTest, TheBareScoreEventsSendTheirAttributes) {
    BootToLobby();
    struct Case {
        std::function<void(GameServerManager&)> send;
        const char* key;
        std::vector<std::string> attributes; // "name=value"
    };
    // Several overloads share an event key but send different attributes. The five-argument ones
    // take the score second and leave out the level, user id and name, so swapping one overload
    // for another changes what the backend receives.
    const Case cases[] = {
        {[](GameServerManager& g) { g.SetBestScore("KR", 900, 3, "u-1"); },
         "BS",
         {"Country=KR", "Score=900", "Level=3", "UserId=u-1"}},
        {[](GameServerManager& g) { g.SetBestScore_World(900, 3, "u-1"); },
         "BestScore_World",
         {"Score=900", "Level=3", "UserId=u-1"}},
        {[](GameServerManager& g) { g.SetBestScore(3, 900, "KR", "u-1", "Neko"); },
         "BS",
         {"Score=900", "Country=KR"}},
        {[](GameServerManager& g) { g.SetBestScore_World(3, 900, "KR", "u-1", "Neko"); },
         "BestScore_World",
         {"Score=900"}},
        {[](GameServerManager& g) { g.FindFriendData(12); }, "findPlayers", {"pId=12"}},
    };
    for (const Case& c : cases) {
        // Forgets the previous case's event, so the size check counts only this one.
        scripted.sent.clear();
        c.send(server());
        ASSERT_EQ(scripted.sent.size(), 1u) << c.key;
        const SentEvent& e = scripted.sent[0];
        EXPECT_EQ(e.key, c.key);
        std::vector<std::string> attributes;
        for (const EventAttribute& a : e.attributes)
            attributes.push_back(a.name + "=" + e.Text(a.name));
        // Comparing whole vectors also catches an extra attribute or a changed order.
        EXPECT_EQ(attributes, c.attributes) << c.key;
    }
}

TEST_F(GameServerTest, TheLeaderboardReadsParseTheirReplies) {
    BootToLobby();
    struct Case {
        const char* name;
        LeaderboardReply reply;
        // An empty optional means that the callback never ran, which is different from a score of
        // 0.
        std::optional<int> score; // what GetPlayerScore calls back with, if anything
    };
    // The nested braces build an array holding one object, whose Score may be text or a number. An
    // empty array, a missing board and an error each leave the callback uncalled, so callers
    // cannot wait on it.
    const Case cases[] = {
        {"a score as text",
         {false, "", json{{"BestScore_World", {{{"Score", "1234"}}}}}, {}},
         1234},
        {"a score as a number", {false, "", json{{"BestScore_World", {{{"Score", 77}}}}}, {}}, 77},
        {"no entry", {false, "", json{{"BestScore_World", json::array()}}, {}}, std::nullopt},
        {"no such board", {false, "", json::object(), {}}, std::nullopt},
        {"an error", {true, "offline", nullptr, {}}, std::nullopt},
    };
    for (const Case& c : cases) {
        scripted.leaderboard = c.reply;
        // Fresh for each case, so a score from an earlier one cannot stand in for a missing call.
        std::optional<int> got;
        server().GetPlayerScore([&](int score) { got = score; });
        Step();
        EXPECT_EQ(got, c.score) << c.name;
    }

    // Here the rows come in the reply's entry list and the data stays null. The second row has no
    // rank and a score that is not a number, yet it is kept, with 0 for both.
    scripted.leaderboard = LeaderboardReply{false,
                                            "",
                                            nullptr,
                                            {{"Neko", "u-1", "KR", "1", json{{"Score", "500"}}},
                                             {"Tabby", "u-2", "JP", "", json{{"Score", "five"}}}}};
    std::optional<std::vector<LeadboardPlayerData>> players;
    server().GetLeadboardOnLevel(7, [&](std::vector<LeadboardPlayerData> p) { players = p; });
    Step();
    // Stops the test here if no callback came, because the lines below dereference the optional.
    ASSERT_TRUE(players);
    ASSERT_EQ(players->size(), 2u);
    EXPECT_EQ((*players)[0].Name, "Neko");
    EXPECT_EQ((*players)[0].userID, "u-1");
    EXPECT_EQ((*players)[0].Country, "KR");
    EXPECT_EQ((*players)[0].rankNum, 1);
    EXPECT_EQ((*players)[0].score, 500);
    EXPECT_EQ((*players)[1].rankNum, 0) << "no rank";
    EXPECT_EQ((*players)[1].score, 0) << "a score that does not parse";

    scripted.leaderboard = LeaderboardReply{true, "offline", nullptr, {}};
    // Cleared, or the players of the successful call would hide a missing callback.
    players.reset();
    server().GetLeadboardOnLevel(7, [&](std::vector<LeadboardPlayerData> p) { players = p; });
    Step();
    EXPECT_FALSE(players) << "no callback on an error";
}

TEST_F(GameServerTest, ASignInMarksTheFifthTrialRankingRowAsThePlayers) {
    BootToLobby();
    // With five rows the one at index 4 takes the signed-in user's id. With four there is no such
    // index, and the list must be left as it was.
    for (size_t rows : {5u, 4u}) {
        dm().RankTestDataList.assign(rows, RankData{"someone", "Neko", 1, 1, {}, 10});
        scripted.accountReplies["Authenticate"] = {false, "", "u-77", "Me"};
        server().AuthenticationCall("device-1", "secret");
        Step();
        for (size_t i = 0; i < rows; ++i)
            EXPECT_EQ(dm().RankTestDataList[i].UserId, i == 4 ? "u-77" : "someone")
                << rows << " rows, row " << i;
    }
}

TEST_F(GameServerTest, UserRecordUpload) {
    BootToLobby();
    // These setters add, so the uploaded 250, 7 and 30 rely on a fresh profile that starts from 0.
    dm().MyGold(250);
    dm().MyJewel(7);
    dm().CurLevelExp(30);
    dm().MapNum(2000);
    dm().curPackageItemID(4);
    dm().SetUserDataToServer();
    ASSERT_EQ(scripted.sent.size(), 1u);
    const SentEvent& e = scripted.sent[0];
    EXPECT_EQ(e.key, "SetUserData");
    std::vector<std::string> names;
    for (const EventAttribute& a : e.attributes) {
        names.push_back(a.name);
        // The record's values travel as 32-bit integers, unlike the lists, whose numbers are sent
        // as text.
        EXPECT_TRUE(std::holds_alternative<int32_t>(a.value)) << a.name;
    }
    // Experience goes up as curLevelExp but comes back as LExp, so the upload and the merge need
    // separate names for it.
    EXPECT_EQ(names, (std::vector<std::string>{"Level", "Gold", "curLevelExp", "Jewel", "MapNum",
                                               "PackageItemID"}));
    EXPECT_EQ(e.Text("Level"), "1");
    EXPECT_EQ(e.Text("Gold"), "250");
    EXPECT_EQ(e.Text("curLevelExp"), "30");
    EXPECT_EQ(e.Text("Jewel"), "7");
    EXPECT_EQ(e.Text("MapNum"), "2000");
    EXPECT_EQ(e.Text("PackageItemID"), "4");
}

TEST_F(GameServerTest, FullListUploadInDownloadOrder) {
    BootToLobby();
    dm().SaveToServerData();
    ASSERT_EQ(scripted.sent.size(), 2u);
    // Index 0 is the user record, which the same call sends first.
    const SentEvent& e = scripted.sent[1];
    EXPECT_EQ(e.key, "SetUserDataListAll");
    std::vector<std::string> names;
    for (const EventAttribute& a : e.attributes)
        names.push_back(a.name);
    // This order is a contract with the download, which identifies lists by position alone. Moving
    // an attribute here without the merge would load one list into another.
    EXPECT_EQ(names, (std::vector<std::string>{"sCatIDs", "cSlotStates", "HaveKey", "CatStates",
                                               "CatPieces", "CatLevels", "MStates", "MCounts",
                                               "DailyStates", "DailyCounts", "MapStates",
                                               "selectCatLvs"}));
    // An empty relay slot is sent as "-1", since 0 is a valid cat.
    EXPECT_EQ(e.Text("sCatIDs"),
              R"({"SelectCat_0":"0","SelectCat_1":"-1","SelectCat_2":"-1","SelectCat_3":"-1"})");
    EXPECT_EQ(e.Text("MapStates"), R"({"mapS_0":"1","mapS_1":"0","mapS_2":"0","mapS_3":"0"})");
    EXPECT_EQ(json::parse(e.Text("CatStates")).size(), 16u);
    EXPECT_EQ(json::parse(e.Text("CatStates"))["catS_0"], "3");

    device.networkReachable = false;
    dm().SaveToServerData();
    // The count stays at two: without a network the save sends neither event.
    EXPECT_EQ(scripted.sent.size(), 2u);
}

TEST_F(GameServerTest, GroupUploadsCarryTheirLists) {
    BootToLobby();
    dm().SetKeyNCatData();
    dm().SetCatData();
    dm().SetServerMissionData(MissionType::Cumulative);
    dm().SetServerMissionData(MissionType::Daily);
    // Sends nothing, which is why five calls leave four events.
    dm().SetServerMissionData(MissionType::none);
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"SetKeyandCatDatas", {"HaveKey", "CatStates", "CatPieces", "CatLevels"}},
        {"SetCatDatas", {"CatStates", "CatPieces", "CatLevels"}},
        {"SetMissionDatas", {"MStates", "MCounts"}},
        {"SetDailyMissionDatas", {"DailyStates", "DailyCounts"}},
    };
    ASSERT_EQ(scripted.sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(scripted.sent[i].key, expected[i].first);
        std::vector<std::string> names;
        for (const EventAttribute& a : scripted.sent[i].attributes)
            names.push_back(a.name);
        EXPECT_EQ(names, expected[i].second) << expected[i].first;
    }
}

TEST_F(GameServerTest, SingleListUploadsByKind) {
    BootToLobby();
    // Each row gives the kind, its event key, its attribute and the first member of the encoded
    // list. The member prefix differs from the attribute name, for example CatStates holds catS_0,
    // so neither can be derived from the other.
    const std::vector<std::tuple<ServerCallType, const char*, const char*, const char*>> kinds{
        {ServerCallType::selectCatList, "SetSelectCatList", "sCatIDs", "SelectCat_0"},
        {ServerCallType::selectCatLvList, "SetSelectCatLvList", "selectCatLvs", "cLv_0"},
        {ServerCallType::selectCatSlotList, "SetSelectCatSlot", "cSlotStates", "Slot_0"},
        {ServerCallType::haveKeyList, "SetHaveKeyList", "HaveKey", "key_0"},
        {ServerCallType::catState, "SetCatStates", "CatStates", "catS_0"},
        {ServerCallType::catPiece, "SetCatPieces", "CatPieces", "catP_0"},
        {ServerCallType::catLevel, "SetCatLevels", "CatLevels", "catL_0"},
        {ServerCallType::missionState, "SetMissionStates", "MStates", "mState_0"},
        {ServerCallType::missionCount, "SetMissionCounts", "MCounts", "mCount_0"},
        {ServerCallType::dailyState, "SetDailyMStates", "DailyStates", "dailyS_0"},
        {ServerCallType::dailyCount, "SetDailyMCounts", "DailyCounts", "dailyC_0"},
        {ServerCallType::mapState, "SetMapStates", "MapStates", "mapS_0"},
    };
    for (const auto& [type, event, attribute, firstMember] : kinds) {
        scripted.sent.clear();
        dm().SetUserDataListToServer(type);
        ASSERT_EQ(scripted.sent.size(), 1u) << event;
        EXPECT_EQ(scripted.sent[0].key, event);
        ASSERT_EQ(scripted.sent[0].attributes.size(), 1u);
        EXPECT_TRUE(json::parse(scripted.sent[0].Text(attribute)).contains(firstMember)) << event;
        // The server remembers the kind of the last list sent.
        EXPECT_EQ(server().curSeverType, type);
    }
    scripted.sent.clear();
    // Values that name no kind send nothing rather than falling back to some list.
    dm().SetUserDataListToServer(static_cast<ServerCallType>(12));
    dm().SetUserDataListToServer(static_cast<ServerCallType>(-1));
    EXPECT_TRUE(scripted.sent.empty());
}

TEST_F(GameServerTest, ListEncoding) {
    EXPECT_EQ(Items("catS", {3, 0, -1}), R"({"catS_0":"3","catS_1":"0","catS_2":"-1"})");
    EXPECT_EQ(Items("catS", {}), "{}");
    const ListDic dic = DataManager::listToDic({5, 6}, "key");
    EXPECT_EQ(dic, (ListDic{{"key_0", "5"}, {"key_1", "6"}}));
    // Past ten entries the members stay in index order, not in text order.
    std::vector<int> eleven(11, 1);
    // Sorted as text, m_10 would follow m_1 and land at index 2. The dictionary therefore has to
    // keep insertion order.
    EXPECT_EQ(GameServerManager::listToDic(eleven, "m")[10].first, "m_10");
}

// [SECTION] the user record ----------------------------------------------------------------------

struct RecordCase {
    const char* what;
    json record;
    // The isServerEmpty flag before the merge. Despite its name, true means that a restore from
    // the backend is pending.
    bool serverEmptyBefore;
    // The local values expected afterwards; each case starts from level 1, gold 100, experience
    // 10, jewels 4, map 1000 and package 1.
    int level, gold, exp, jewel, mapNum, packageId;
    // The flag expected afterwards, which also tells whether the list download is requested.
    bool serverEmpty;
};

TEST_F(GameServerTest, UserRecordMerge) {
    BootToLobby();
    // A member above zero replaces the local value, and a zero, negative, missing or unreadable
    // one leaves it alone. In the first case Level "5" turns 1 into 5 while Gold "0" keeps the
    // 100. Texts may carry spaces, so " 9 " reads as 9, but 2.5, true and 99999999999 (too large
    // for 32 bits) read as 0. A record with nothing above zero does not start a restore, though it
    // does not cancel one already pending either.
    const RecordCase cases[] = {
        {"level only", {{"Level", "5"}, {"Gold", "0"}}, false, 5, 100, 10, 4, 1000, 1, true},
        {"all zero or less",
         {{"Level", 0},
          {"Gold", -5},
          {"LExp", "0"},
          {"Jewel", "-1"},
          {"MapNum", 0},
          {"PackageItemID", "0"}},
         false,
         1,
         100,
         10,
         4,
         1000,
         1,
         false},
        {"all zero, restore already pending", {{"Level", 0}}, true, 1, 100, 10, 4, 1000, 1, true},
        {"every value, numbers and texts",
         {{"Level", 12},
          {"Gold", "5000"},
          {"LExp", 33},
          {"Jewel", " 9 "},
          {"MapNum", "3000"},
          {"PackageItemID", 5}},
         false,
         12,
         5000,
         33,
         9,
         3000,
         5,
         true},
        {"unparsable members read 0",
         {{"Level", "x"},
          {"Gold", 2.5},
          {"LExp", "99999999999"},
          {"Jewel", true},
          {"MapNum", json::array()}},
         false,
         1,
         100,
         10,
         4,
         1000,
         1,
         false},
        {"curLevelExp is not the reply's name",
         {{"curLevelExp", 50}},
         false,
         1,
         100,
         10,
         4,
         1000,
         1,
         false},
    };
    for (const RecordCase& c : cases) {
        // Written straight to the store because the setters for these four add to the old value,
        // which would carry one case into the next. The map and package setters replace, so they
        // can be used directly.
        prefs->SetInt("MyLevel", 1);
        prefs->SetInt("MyGold", 100);
        prefs->SetInt("CurLevelExp", 10);
        prefs->SetInt("MyJewel", 4);
        dm().MapNum(1000);
        dm().curPackageItemID(1);
        dm().isServerEmpty = c.serverEmptyBefore;
        scripted.sent.clear();
        // Hands the reply over directly, with no request and no frame in between.
        server().ApplyUserData({false, "", json{{"User_Data", c.record}}});
        EXPECT_EQ(dm().MyLevel(), c.level) << c.what;
        EXPECT_EQ(dm().MyGold(), c.gold) << c.what; // replaced, not added
        EXPECT_EQ(dm().CurLevelExp(), c.exp) << c.what;
        EXPECT_EQ(dm().MyJewel(), c.jewel) << c.what;
        EXPECT_EQ(dm().MapNum(), c.mapNum) << c.what;
        EXPECT_EQ(dm().curPackageItemID(), c.packageId) << c.what;
        EXPECT_EQ(dm().isServerEmpty, c.serverEmpty) << c.what;
        // A pending restore requests the lists exactly once; otherwise they are not requested at
        // all.
        EXPECT_EQ(scripted.SentWithKey("GetUserDataListAll").size(), c.serverEmpty ? 1u : 0u)
            << c.what;
    }
}

TEST_F(GameServerTest, UserRecordWithoutItsObjectChangesNothing) {
    BootToLobby();
    // Four replies without a usable record: no data, no members, a text where the object belongs,
    // and a level under another name. None may change the level, set the restore flag or request
    // the lists.
    for (const json& data : {json(nullptr), json::object(), json{{"User_Data", "5"}},
                             json{{"Other", {{"Level", 5}}}}}) {
        server().ApplyUserData({false, "", data});
        EXPECT_EQ(dm().MyLevel(), 1);
        EXPECT_FALSE(dm().isServerEmpty);
    }
    EXPECT_TRUE(scripted.sent.empty());
}

// [SECTION] the list download --------------------------------------------------------------------

struct MergeCase {
    const char* what;
    // Index into the reply's SData array, which decides the list and its rules.
    int position;
    std::string items;
    // The local lists before the merge. An empty one is filled from the items, while a complete
    // one is replaced, so the same items can give different results.
    UserStateLists before;
    // Only the relay slot cases depend on it: the level decides which slots are open.
    int myLevel;
    // Size of the cat catalogue, the length a cat list should have.
    int catCount;
    DataListType list;
    std::vector<int> after;
    // Whether the list is marked for storing. This is separate from whether it changed: the case
    // with 20 states for 22 cats applies nothing and is still marked.
    bool stored;
};

// The base is taken by value, so building on a shared set of lists leaves the original untouched
// for other cases.
UserStateLists WithList(DataListType type, std::vector<int> values, UserStateLists base = {}) {
    *base.ListOf(type) = std::move(values);
    return base;
}

TEST(ServerListMergeRules, Cases) {
    const std::vector<int> four0{0, 0, 0, 0};
    // Cat 1 sits in relay slot 1. A player cannot have an unowned cat there, so a state or level
    // of 0 sent for it is raised, to 3 and 1.
    UserStateLists withCatOneInSlot = WithList(selectCatList, {0, 1, -1, -1});
    // Slots hold cats 2, none, 0 and 5. With the levels on the next line, slot levels sent as four
    // zeros become 7 for cat 2, 0 for the empty slot, 1 for cat 0 and 0 for cat 5.
    UserStateLists levels = WithList(selectCatList, {2, -1, 0, 5});
    *levels.ListOf(catLevel) = {1, 1, 7, 1, 1, 0};
    // The player's level overrides the slot states sent. At level 5, four zeros become 0, 0, 1, 1,
    // so the last two are locked; at 12 only the last is; at 15 even four ones become open. Cat 0
    // is restored as the starter only when the local list was empty: a 0 becomes state 3 or one
    // piece, but a replaced list keeps the 0 as sent. For maps, the first is opened when sent
    // closed, and 1, 0, 1, 0 loses its third map because the second is closed.
    const MergeCase cases[] = {
        {"select cat: a 0 meeting two local zeros is empty",
         0,
         Items("SelectCat", {0, 0, -1, -1}),
         WithList(selectCatList, {0, 0, -1, -1}),
         1,
         16,
         selectCatList,
         {-1, 0, -1, -1},
         true},
        {"select cat: appended to an empty list",
         0,
         Items("SelectCat", {0, 3, -1, -1}),
         {},
         1,
         16,
         selectCatList,
         {0, 3, -1, -1},
         true},
        {"select cat: wrong length leaves a complete list and is not stored",
         0,
         Items("SelectCat", {4, 5, 6}),
         WithList(selectCatList, {0, -1, -1, -1}),
         1,
         16,
         selectCatList,
         {0, -1, -1, -1},
         false},
        {"slots at level 12",
         1,
         Items("Slot", four0),
         {},
         12,
         16,
         selectCatSlotList,
         {0, 0, 0, 1},
         true},
        {"slots at level 5",
         1,
         Items("Slot", four0),
         {},
         5,
         16,
         selectCatSlotList,
         {0, 0, 1, 1},
         true},
        {"slots at level 15",
         1,
         Items("Slot", {1, 1, 1, 1}),
         {},
         15,
         16,
         selectCatSlotList,
         four0,
         true},
        {"slots below 10 keep other values",
         1,
         Items("Slot", {1, 1, 2, 3}),
         WithList(selectCatSlotList, four0),
         3,
         16,
         selectCatSlotList,
         {1, 1, 2, 3},
         true},
        {"keys replace a complete list",
         2,
         Items("key", {1, 2, 3, 4}),
         WithList(haveKeyList, four0),
         1,
         16,
         haveKeyList,
         {1, 2, 3, 4},
         true},
        {"keys of the wrong length are neither applied nor stored", 2,
         Items("key", {1, 2, 3, 4, 5}), WithList(haveKeyList, four0), 1, 16, haveKeyList, four0,
         false},
        {"cat states: 20 items against 22 cats leave a complete list, still stored", 3,
         Items("catS", std::vector<int>(20, 4)), WithList(catState, std::vector<int>(22, 1)), 1, 22,
         catState, std::vector<int>(22, 1), true},
        {"cat states: appended, the starter owned, one 0 padded",
         3,
         Items("catS", std::vector<int>(22, 0)),
         {},
         1,
         23,
         catState,
         [] {
             // Catalogue of 23 cats against 22 items: the last entry is the padded zero, and the
             // starter is raised to 3 though the backend sent 0.
             std::vector<int> v(23, 0);
             v[0] = 3;
             return v;
         }(),
         true},
        {"cat states: cat 1 owned when it sits in a slot",
         3,
         Items("catS", {3, 0, 0}),
         withCatOneInSlot,
         1,
         3,
         catState,
         {3, 3, 0},
         true},
        {"cat states: a replaced starter stays as sent",
         3,
         Items("catS", {0, 4, 0}),
         WithList(catState, {3, 0, 0}),
         1,
         3,
         catState,
         {0, 4, 0},
         true},
        {"cat pieces: appended starter piece",
         4,
         Items("catP", {0, 2}),
         {},
         1,
         2,
         catPiece,
         {1, 2},
         true},
        {"cat levels: appended, cat 1 levelled when in a slot",
         5,
         Items("catL", {0, 0, 0}),
         withCatOneInSlot,
         1,
         3,
         catLevel,
         {1, 1, 0},
         true},
        {"cat levels: cat 1 in a slot keeps a level the backend holds",
         5,
         Items("catL", {1, 3, 0}),
         withCatOneInSlot,
         1,
         3,
         catLevel,
         {1, 3, 0},
         true},
        {"cat pieces: cat 1 in a slot keeps the pieces the backend holds, none too",
         4,
         Items("catP", {1, 0, 0}),
         withCatOneInSlot,
         1,
         3,
         catPiece,
         {1, 0, 0},
         true},
        {"missions replace",
         6,
         Items("mState", {2, 3}),
         WithList(missionState, {0, 0}),
         1,
         16,
         missionState,
         {2, 3},
         true},
        {"map list [0, 0] opens the first map",
         10,
         Items("mapS", {0, 0}),
         {},
         1,
         16,
         mapState,
         {1, 0, 0},
         true},
        {"map list: the third map closes behind a closed second",
         10,
         Items("mapS", {1, 0, 1, 0}),
         WithList(mapState, four0),
         1,
         16,
         mapState,
         {1, 0, 0, 0},
         true},
        {"slot levels: 0 becomes the level of the slot's cat",
         11,
         Items("cLv", {0, 0, 0, 0}),
         levels,
         1,
         16,
         selectCatLvList,
         {7, 0, 1, 0},
         true},
        {"items missing, empty or damaged are skipped",
         2,
         R"({"key_0":"5","key_1":"","key_2":"x","key_9":"1"})",
         {},
         1,
         16,
         haveKeyList,
         {5},
         true},
        {"an items text that is not an object changes nothing",
         2,
         "[1,2,3,4]",
         WithList(haveKeyList, {9}),
         1,
         16,
         haveKeyList,
         {9},
         false},
    };
    for (const MergeCase& c : cases) {
        // Works on a copy, because the merge writes into the lists it is given.
        UserStateLists lists = c.before;
        ListMergeContext context;
        context.myLevel = c.myLevel;
        context.catCount = c.catCount;
        // Matches the two items of the mission case; another count would make it a list of the
        // wrong length.
        context.missionCount = 2;
        context.dailyCount = 2;
        // The [0, 0] map case has no mapS_3 and gets three map kinds, so its two items are padded
        // to three entries. The other cases use four.
        context.mapKindCount =
            c.position == 10 && c.items.find("mapS_3") == std::string::npos ? 3 : 4;
        ServerListMerge merge(lists, context);
        // Exceptions are off in the parse, so a text that is not JSON would give a discarded value
        // instead of ending the test.
        merge.MergePosition(c.position, json::parse(c.items, nullptr, false));
        EXPECT_EQ(*lists.ListOf(c.list), c.after) << c.what;
        EXPECT_EQ(merge.MustStore(c.list), c.stored) << c.what;
    }
}

TEST(ServerListMergeRules, SpecialCatWithOnePieceIsNotRestored) {
    UserStateLists lists;
    lists.CatStateArr.assign(16, 4);
    std::vector<int> pieces(16, 3);
    // Cat 12 is sent with a single piece while the others have three. It loses that piece and its
    // state, though it was owned locally with state 4.
    pieces[12] = 1;
    ListMergeContext context;
    context.catCount = 16;
    ServerListMerge merge(lists, context);
    merge.MergePosition(4, json::parse(Items("catP", pieces)));
    EXPECT_EQ(lists.CatPieceArr[12], 0);
    EXPECT_EQ(lists.CatStateArr[12], 0);
    // Merging pieces changed the state list as well, so that list must be stored too, or the next
    // start would bring the old state back.
    EXPECT_TRUE(merge.MustStore(catState));
    std::vector<int> levels(16, 2);
    // The level follows suit: 1 for cat 12 ends as 0, while its neighbour cat 11 keeps the 2 it
    // was sent.
    levels[12] = 1;
    merge.MergePosition(5, json::parse(Items("catL", levels)));
    EXPECT_EQ(lists.CatLevels[12], 0);
    EXPECT_EQ(lists.CatLevels[11], 2);
}

TEST(ServerListMergeRules, WholeReplyShapes) {
    UserStateLists lists;
    ListMergeContext context;
    ServerListMerge merge(lists, context);
    // Positions beyond 11, null entries, a missing or non-array SData: nothing happens.
    json sdata = json::array();
    for (int p = 0; p < 13; ++p)
        sdata.push_back(nullptr);
    // Position 12 is one past the last known list. It carries slot levels, so reading it by
    // mistake would show up in selectCatLvArr.
    sdata[12] = Items("cLv", {1, 1, 1, 1});
    for (const json& reply : {json{{"SData", sdata}}, json::object(), json{{"SData", nullptr}},
                              json{{"SData", "text"}}, json(nullptr), json::array()}) {
        merge.MergeAll(reply);
        EXPECT_TRUE(lists.selectCatLvArr.empty());
    }
    // A valid entry in the same oversized array is still applied; the surplus position does not
    // spoil the rest of the reply.
    sdata[2] = Items("key", {1, 2, 3, 4});
    merge.MergeAll(json{{"SData", sdata}});
    EXPECT_EQ(lists.haveKeyArr, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(GameServerTest, ListDownloadIsAppliedStoredAndEndsTheRestore) {
    BootToLobby();
    // Set by hand here; in a real restore the user record sets it.
    dm().isServerEmpty = true;
    scripted.replies["GetUserDataListAll"] =
        ListReply({{2, Items("key", {1, 2, 3, 4})}, {10, Items("mapS", {1, 1, 1, 0})}});
    server().GetServerDataListAll();
    // The reply is merged on this frame, and both lists are already in the store after it.
    Step();
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Stored("HaveKeyList"), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Stored("MapStateList"), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_FALSE(dm().isServerEmpty);
    // Goes up once when a download finishes, whether it brought lists or an error, but not for an
    // empty reply.
    EXPECT_EQ(server().ServerCount, 1);
    // A restored player has been through the tutorials, so both flags are set. The second key has
    // to be spelled exactly as it is stored.
    EXPECT_TRUE(prefs->GetBool("LobbyTuto"));
    EXPECT_TRUE(prefs->GetBool("InagmeTuto"));
}

TEST_F(GameServerTest, ListDownloadErrorStillEndsTheRestoreButKeepsTheTutorialFlags) {
    BootToLobby();
    // Starts as an explicit false so that a wrongly written true would be noticed; the other flag
    // is left absent to show that an error does not create it.
    prefs->SetBool("LobbyTuto", false);
    dm().isServerEmpty = true;
    server().GetServerDataListAll(); // no reply scripted: error
    Step();
    EXPECT_FALSE(dm().isServerEmpty);
    EXPECT_EQ(server().ServerCount, 1);
    EXPECT_FALSE(prefs->GetBool("LobbyTuto")); // already present: left alone
    EXPECT_FALSE(prefs->HasKey("InagmeTuto"));
}

TEST_F(GameServerTest, EmptyListReplyDoesNotEndTheRestore) {
    BootToLobby();
    dm().isServerEmpty = true;
    // Success without data is treated differently from an error: the restore stays pending and the
    // count does not move.
    for (const json& data : {json(nullptr), json::object()}) {
        server().ApplyListDownload({false, "", data});
        EXPECT_TRUE(dm().isServerEmpty);
        EXPECT_EQ(server().ServerCount, 0);
    }
}

TEST_F(GameServerTest, RestoreOnANewDeviceBeforeTheListsAreLoaded) {
    // A reinstall: empty store, the backend holds a profile saved when the catalogue had 15 cats.
    Boot();
    // Fifteen entries against a catalogue of 16, so loading has to lengthen the lists instead of
    // rejecting them.
    std::vector<int> states(15, 4), pieces(15, 2), levels(15, 3);
    // Level 12 is above zero, which marks the restore as pending and makes the client request the
    // lists. No separate call for them is needed.
    scripted.replies["GetUserData"] = {false, "",
                                       json{{"User_Data", {{"Level", 12}, {"Gold", 900}}}}};
    scripted.replies["GetUserDataListAll"] = ListReply({{0, Items("SelectCat", {0, 3, 5, -1})},
                                                        {1, Items("Slot", {0, 0, 1, 1})},
                                                        {2, Items("key", {2, 0, 1, 0})},
                                                        {3, Items("catS", states)},
                                                        {4, Items("catP", pieces)},
                                                        {5, Items("catL", levels)},
                                                        {10, Items("mapS", {1, 1, 0, 0})},
                                                        {11, Items("cLv", {3, 3, 3, 0})}});
    dm().GetUserDataToServer();
    Step(3); // the record, then the lists, arrive while the boot is still on its story
    EXPECT_FALSE(dm().isServerEmpty);
    EXPECT_TRUE(dm().isDatalistEmpty()); // not loaded yet: no quit-time push from half a profile
    dm().LocalInitData();                // the hand-over to the lobby
    EXPECT_EQ(dm().MyLevel(), 12);
    EXPECT_EQ(dm().MyGold(), 900);
    EXPECT_EQ(List(selectCatList), (std::vector<int>{0, 3, 5, -1}));
    // Sent as 0, 0, 1, 1 but corrected from the level. This works only because the record is
    // applied before the lists; at the default level 1 slot 2 would have stayed locked.
    EXPECT_EQ(List(selectCatSlotList), (std::vector<int>{0, 0, 0, 1})); // level 12 opens slot 2
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{2, 0, 1, 0}));
    std::vector<int> grown = states;
    grown.push_back(0); // the 16th cat, added since, is not owned
    EXPECT_EQ(List(catState), grown);
    EXPECT_EQ(List(catPiece).size(), 16u);
    EXPECT_EQ(List(catLevel)[14], 3);
    EXPECT_EQ(List(mapState), (std::vector<int>{1, 1, 0, 0}));
    // Cats 0, 3 and 5 are at level 3, and the empty fourth slot stays at 0.
    EXPECT_EQ(List(selectCatLvList), (std::vector<int>{3, 3, 3, 0}));
    EXPECT_EQ(List(missionState), std::vector<int>(19, 0)); // not in the reply: fresh
}

TEST_F(GameServerTest, SingleListDownloadReplacesTheList) {
    BootToLobby();
    // The members may be texts or numbers. The unreadable "x" adds no entry, so the list of four
    // becomes two, with the 7 at index 1. Unlike the full download, this path does not hold the
    // keys to a length of four.
    scripted.replies["GetHaveKeyList"] = {
        false, "", json{{"HaveKey", R"({"key_0":"4","key_1":"x","key_2":7})"}}};
    dm().GetServerDataToUserDataList(ServerCallType::haveKeyList);
    Step();
    EXPECT_EQ(List(haveKeyList), (std::vector<int>{4, 7}));
    EXPECT_EQ(Stored("HaveKeyList"), (std::vector<int>{4, 7}));
    scripted.replies["GetCatStates"] = {false, "", json{{"CatStates", "{}"}}};
    dm().GetServerDataToUserDataList(ServerCallType::catState);
    Step();
    EXPECT_EQ(List(catState).size(), 16u); // an empty map changes nothing
}

TEST_F(GameServerTest, RepliesAfterTheManagerIsGoneAreDropped) {
    BootToLobby();
    scripted.replies["GetUserData"] = {false, "", json{{"User_Data", {{"Level", 9}}}}};
    // No frame follows, so the reply is still queued when the engine is destroyed.
    dm().GetUserDataToServer();
    systems.reset(); // the headless systems leave the engine before it goes
    engine.reset();
    scripted.DeliverQueued(); // must not reach the destroyed manager
    // Level 9 in the store would mean that the late reply was applied. The store is still readable
    // here because the fixture keeps it apart from the engine.
    EXPECT_NE(prefs->GetInt("MyLevel"), 9);
}

} // namespace
} // namespace pawvane::testing
