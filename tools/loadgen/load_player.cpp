/*
 * Builds the requests of a simulated player and keeps a model of what the server should hold for
 * it. A write request carries its expected result beside its body; Acknowledge copies that result
 * into the player, and CountLost later compares the server's replies with it. The caller must
 * acknowledge a request only after it succeeded, and in sending order, or the model drifts from
 * the server. The changing counter makes successive writes differ, so a stale value shows up.
 */
#include "load_player.h"

#include "state_list_wire.h"

namespace pawvane::loadgen {
namespace {

using server::kStateLists;

// Items per list, as the game's tables make them: relay slots, key kinds, cats, missions, maps.
constexpr std::array<int, server::kStateListCount> kListLength = {4,  4,  4, 22, 22, 22,
                                                                  30, 30, 5, 5,  2,  4};

} // namespace

// Fills in only what is sent. The expected state stays empty, so a caller that passes write = true
// has to set userData or lists itself, or the write is counted without being checked.
LoadRequest LoadPlayer::Event(std::string kind, const std::string& eventKey,
                              nlohmann::json attributes, bool write) const {
    LoadRequest r;
    r.kind = std::move(kind);
    r.path = "/v1/events";
    r.body = nlohmann::json{{"eventKey", eventKey}, {"attributes", std::move(attributes)}}.dump();
    r.write = write;
    return r;
}

// Each call moves the values on by one: if counter_ becomes 1, a list of four holds "1" to "4",
// and the next call for it gives "2" to "5" if no other write came between. The ordered object
// keeps item 10 after item 9 in the text, which CountLost compares whole.
std::string LoadPlayer::ListText(int position) {
    const auto& wire = kStateLists.at(static_cast<size_t>(position));
    nlohmann::ordered_json items = nlohmann::ordered_json::object();
    ++counter_;
    for (int i = 0; i < kListLength.at(static_cast<size_t>(position)); ++i) {
        items[std::string(wire.itemKey) + "_" + std::to_string(i)] =
            std::to_string((counter_ + i) % 1000);
    }
    return items.dump();
}

// The same text goes into the body and into the expected lists. Positions not named stay empty,
// which tells Acknowledge to leave them alone.
LoadRequest LoadPlayer::SetLists(std::string kind, const char* eventKey,
                                 std::initializer_list<int> positions) {
    nlohmann::json attributes = nlohmann::json::object();
    server::StoredLists lists;
    for (int p : positions) {
        std::string text = ListText(p);
        attributes[std::string(kStateLists.at(static_cast<size_t>(p)).attribute)] = text;
        lists.at(static_cast<size_t>(p)) = std::move(text);
    }
    LoadRequest r = Event(std::move(kind), eventKey, std::move(attributes), true);
    r.lists = std::move(lists);
    return r;
}

LoadRequest LoadPlayer::AllLists() {
    return SetLists("SetUserDataListAll", "SetUserDataListAll",
                    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
}

// Not marked as a write: CountLost has no score to compare, so it must not enter the acknowledged
// count.
LoadRequest LoadPlayer::BestScore(int score) const {
    return Event("BestScore_World", "BestScore_World", {{"Score", score}, {"Level", 10}}, false);
}

LoadRequest LoadPlayer::NextCloudSave(std::mt19937_64& rng) {
    // Weights follow how often the game sends each: the user record on every purchase, reward
    // and level change; single lists on the free key and the daily reset; the full lists at the
    // start and end of each run; reads at boot.
    std::discrete_distribution<int> pick({35, 20, 8, 7, 5, 5, 5, 8, 4, 3});
    // The weights add up to 100, so each is a percentage and its index is the case: case 0 comes
    // up 35 % of the time, the default (index 9) 3 %.
    switch (pick(rng)) {
    case 0: {
        ++counter_;
        nlohmann::json record = {
            {"Level", 1 + counter_ % 60},          {"Gold", counter_},
            {"curLevelExp", counter_ % 977},       {"Jewel", counter_ % 331},
            {"MapNum", 1000 * (1 + counter_ % 3)}, {"PackageItemID", counter_ % 7}};
        LoadRequest r = Event("SetUserData", "SetUserData", record, true);
        // The same values under the names expected in the reply: curLevelExp becomes LExp, the
        // others keep theirs. A field added to the record has to be added here too if the reply
        // returns it.
        r.userData = nlohmann::json{
            {"Level", record["Level"]},      {"Gold", record["Gold"]},
            {"LExp", record["curLevelExp"]}, {"Jewel", record["Jewel"]},
            {"MapNum", record["MapNum"]},    {"PackageItemID", record["PackageItemID"]}};
        return r;
    }
    case 1: {
        int p = std::uniform_int_distribution<int>(0, 11)(rng);
        const auto& wire = kStateLists.at(static_cast<size_t>(p));
        // All single-list events share one kind, so the report shows them as one line.
        LoadRequest r = SetLists("single-list set", std::string(wire.setEvent).c_str(), {p});
        return r;
    }
    case 2:
        return SetLists("SetKeyandCatDatas", "SetKeyandCatDatas", {2, 3, 4, 5});
    case 3:
        return SetLists("SetCatDatas", "SetCatDatas", {3, 4, 5});
    case 4:
        return SetLists("SetMissionDatas", "SetMissionDatas", {6, 7});
    case 5:
        return SetLists("SetDailyMissionDatas", "SetDailyMissionDatas", {8, 9});
    case 6:
        return AllLists();
    case 7:
        return Event("GetUserData", "GetUserData", nlohmann::json::object(), false);
    case 8:
        return Event("GetUserDataListAll", "GetUserDataListAll", nlohmann::json::object(), false);
    default:
        return BestScore(std::uniform_int_distribution<int>(0, 5000000)(rng));
    }
}

LoadRequest LoadPlayer::NextLeaderboard(std::mt19937_64& rng) const {
    LoadRequest r;
    if (std::uniform_int_distribution<int>(0, 1)(rng) == 0) {
        r.kind = "leaderboard top 10";
        r.path = "/v1/leaderboards/social";
        r.body =
            R"({"leaderboardShortCode":"BestScore_World","entryCount":10,"dontErrorOnNotSocial":true})";
    } else {
        r.kind = "leaderboard around me";
        r.path = "/v1/leaderboards/around";
        r.body = R"({"leaderboardShortCode":"BestScore_World","entryCount":10})";
    }
    return r;
}

// Only the lists the request carried are replaced: after a write of 6 and 7 the others keep their
// earlier expected text.
void LoadPlayer::Acknowledge(const LoadRequest& request) {
    if (!request.write) return;
    ++acknowledged_;
    if (request.userData) userData_ = request.userData;
    for (size_t p = 0; p < request.lists.size(); ++p) {
        if (request.lists[p]) lists_[p] = request.lists[p];
    }
}

// Checks the last acknowledged user record and the last text of each list, so overwritten writes
// are not looked for. What was never acknowledged is skipped. A reply without the expected fields
// counts as a loss.
int LoadPlayer::CountLost(const nlohmann::json& userDataReply,
                          const nlohmann::json& listsReply) const {
    int lost = 0;
    if (userData_) {
        auto it = userDataReply.find("scriptData");
        if (it == userDataReply.end() || !it->contains("User_Data") ||
            (*it)["User_Data"] != *userData_) {
            ++lost;
        }
    }
    const nlohmann::json* sdata = nullptr;
    if (auto it = listsReply.find("scriptData"); it != listsReply.end() && it->contains("SData")) {
        sdata = &(*it)["SData"];
    }
    for (size_t p = 0; p < lists_.size(); ++p) {
        if (!lists_[p]) continue;
        // The size test has to come before the index, since reading a const array past its end is
        // undefined.
        if (!sdata || !sdata->is_array() || sdata->size() <= p || (*sdata)[p] != *lists_[p]) ++lost;
    }
    return lost;
}

} // namespace pawvane::loadgen
