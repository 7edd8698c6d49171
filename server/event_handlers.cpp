/*
 * Maps event keys to functions that read and write the player's account, cloud save and scores.
 * The constructor fills one table, where each entry pairs a handler with the attribute rules its
 * request must meet and a flag for running without waiting. Handle finds the entry, tests the
 * flag, checks the attributes and only then calls the handler, so handlers can read required
 * attributes without testing for them. The handlers capture `this`, so the table works only while
 * this object stays alive at its address.
 */
#include "event_handlers.h"

#include "api_error.h"
#include "no_wait.h"
#include "request_fields.h"
#include "state_list_wire.h"

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFindPlayersLimit = 20;
constexpr size_t kMaxVersionMark = 32;
constexpr size_t kMaxCountry = 16;

const std::vector<std::string_view> kAllListAttributes = [] {
    std::vector<std::string_view> names;
    for (const auto& list : kStateLists)
        names.push_back(list.attribute);
    return names;
}();

// Marks every name as required text, which is what lets SetLists read each one without asking Has
// first. The rules hold views, so the names must outlive the event table; literals and kStateLists
// entries do.
std::vector<AttributeRule> ListRules(const std::vector<std::string_view>& names) {
    std::vector<AttributeRule> rules;
    for (auto name : names)
        rules.push_back({name, AttributeKind::Text, true, kMaxListText});
    return rules;
}

Json EmptyObject() {
    return Json::object();
}

} // namespace

// The verifier is built from clock_, not from the `clock` parameter, which has been moved from by
// then. This works because the class declares clock_ ahead of verifier_, and members are built in
// declaration order.
EventHandlers::EventHandlers(SqlDatabase& db, const ServerSettings& settings, ClockFn clock,
                             ScoreBoard& scores)
    : settings_(settings), clock_(std::move(clock)), accounts_(db), saves_(db), scores_(scores),
      verifier_(db, settings.scoreCheck, clock_, scores) {
    Add("SetServerCheck", {{"ServerVersion", AttributeKind::Text, true, kMaxVersionMark}},
        [this](const std::string& user, const EventAttributes& a) {
            accounts_.SetClientVersion(user, a.Text("ServerVersion"));
            return EmptyObject();
        });
    Add(
        "GetServerCheck", {},
        [this](const std::string&, const EventAttributes&) {
            Json reply;
            reply["Server_Data"]["ServerVersion"] = settings_.versionMark;
            return reply;
        },
        true);
    Add(
        "SetUserData",
        {{"Level", AttributeKind::Number},
         {"Gold", AttributeKind::Number},
         {"curLevelExp", AttributeKind::Number},
         {"Jewel", AttributeKind::Number},
         {"MapNum", AttributeKind::Number},
         {"PackageItemID", AttributeKind::Number}},
        [this](const std::string& user, const EventAttributes& a) {
            // The values are passed by position, so their order must match the record's fields,
            // which GetUserData reads back by name.
            saves_.PutUserData(user,
                               {a.Number("Level"), a.Number("Gold"), a.Number("curLevelExp"),
                                a.Number("Jewel"), a.Number("MapNum"), a.Number("PackageItemID")},
                               NowSeconds());
            return EmptyObject();
        },
        true);
    Add("GetUserData", {}, [this](const std::string& user, const EventAttributes&) {
        auto record = saves_.GetUserData(user);
        // Starts as {} and not as null, since this is the whole answer for a player with no record
        // yet.
        Json reply = EmptyObject();
        if (!record) return reply;
        Json& data = reply["User_Data"];
        data["Level"] = record->level;
        data["Gold"] = record->gold;
        // The value that SetUserData takes as "curLevelExp" goes back out as "LExp"; the two names
        // are part of the wire format and cannot be unified here.
        data["LExp"] = record->levelExp;
        data["Jewel"] = record->jewel;
        data["MapNum"] = record->mapNum;
        data["PackageItemID"] = record->packageItemId;
        return reply;
    });
    // "pId" carries a level, not a player id: it goes to FindByLevel as the level to look for.
    Add("findPlayers", {{"pId", AttributeKind::Number}},
        [this](const std::string& user, const EventAttributes& a) {
            Json players = Json::array();
            for (const auto& card : saves_.FindByLevel(a.Number("pId"), user, kFindPlayersLimit)) {
                players.push_back({{"userId", card.userId},
                                   {"displayName", card.displayName},
                                   {"level", card.level}});
            }
            Json reply;
            reply["Players"] = std::move(players);
            return reply;
        });
    AddListEvents();
    AddScoreEvents();
}

void EventHandlers::Add(std::string key, std::vector<AttributeRule> attributes, Handler handler,
                        bool neverWaits) {
    // emplace keeps an entry that is already there, so adding a key a second time changes nothing
    // and gives no error; keys must be distinct.
    events_.emplace(std::move(key), Event{std::move(attributes), std::move(handler), neverWaits});
}

void EventHandlers::AddListEvents() {
    // Copies the names into the handler, because the handler is called long after the vectors in
    // this method are gone.
    auto setter = [this](std::vector<std::string_view> names) {
        return [this, names](const std::string& user, const EventAttributes& a) {
            return SetLists(user, a, names);
        };
    };
    const std::vector<std::pair<const char*, std::vector<std::string_view>>> groups = {
        {"SetUserDataListAll", kAllListAttributes},
        {"SetKeyandCatDatas", {"HaveKey", "CatStates", "CatPieces", "CatLevels"}},
        {"SetCatDatas", {"CatStates", "CatPieces", "CatLevels"}},
        {"SetMissionDatas", {"MStates", "MCounts"}},
        {"SetDailyMissionDatas", {"DailyStates", "DailyCounts"}},
    };
    for (const auto& [key, names] : groups)
        Add(key, ListRules(names), setter(names), true);
    for (const auto& list : kStateLists) {
        Add(std::string(list.setEvent), ListRules({list.attribute}), setter({list.attribute}),
            true);
        // Captures the table element itself, not the loop variable, so the reference stays valid
        // after the loop for as long as kStateLists exists.
        Add(std::string(list.getEvent), {},
            [this, &list](const std::string& user, const EventAttributes&) {
                Json reply;
                // The list goes out as a JSON string holding JSON text, not as a nested object; a
                // player without this list gets the text "{}".
                reply[std::string(list.attribute)] =
                    saves_.GetList(user, list.position).value_or("{}");
                return reply;
            });
    }
    Add("GetUserDataListAll", {}, [this](const std::string& user, const EventAttributes&) {
        Json sdata = Json::array();
        for (const auto& text : saves_.GetLists(user)) {
            // A missing list keeps its place as null. The entries carry no names, so leaving one
            // out would shift the later lists to wrong positions.
            sdata.push_back(text ? Json(*text) : Json(nullptr));
        }
        Json reply;
        reply["SData"] = std::move(sdata);
        return reply;
    });
}

void EventHandlers::AddScoreEvents() {
    auto submit = [this](const char* board, bool withCountry) {
        return [this, board, withCountry](const std::string& user, const EventAttributes& a) {
            int32_t score = a.Number("Score");
            if (score < 0) throw ApiError(400, "invalid_value", "\"Score\" must not be negative");
            // Gold, keys and journal start as zero and empty and are filled in only when the
            // request has a "Journal"; a missing "Level" counts as 0.
            ScoreClaim claim{board, score, 0, 0, a.NumberOr("Level", 0), {}};
            if (a.Has("Journal")) {
                // The rules mark these two as optional, since they matter only beside a journal.
                // Without this test a missing one would make Number throw std::out_of_range
                // instead of a 400 that names the attribute.
                for (const char* name : {"Gold", "Keys"}) {
                    if (!a.Has(name)) {
                        throw ApiError(400, "missing_attribute",
                                       std::string("attribute \"") + name +
                                           "\" is missing: a score with a journal names the "
                                           "run's gold and keys too");
                    }
                }
                claim.gold = a.Number("Gold");
                claim.keys = a.Number("Keys");
                claim.journal = a.Text("Journal");
            } else if (!settings_.scoreCheck.keepUnverified) {
                throw ApiError(400, "missing_attribute",
                               "attribute \"Journal\" is missing: the server takes a best score "
                               "with the journal of its run only");
            }
            const bool country = withCountry && a.Has("Country");
            if (country && !a.Text("Country").empty() &&
                !IsDisplayName(a.Text("Country"), kMaxCountry)) {
                throw ApiError(400, "invalid_value", "\"Country\" must be plain text");
            }
            // A refused score changes nothing, the country included.
            if (claim.journal.empty()) {
                scores_.Submit(board, user, score, claim.level, NowSeconds());
            } else {
                verifier_.Submit(user, claim);
            }
            if (country) {
                accounts_.SetCountry(user, a.Text("Country"));
                scores_.ForgetCard(user);
            }
            return EmptyObject();
        };
    };
    // The journal travels as base64 (4 characters for 3 bytes); its own limit is checked on
    // its bytes, with a clear answer, so the text's rule only keeps it within the body.
    const size_t journalText = settings_.maxBodyBytes;
    const std::vector<AttributeRule> verified = {
        {"Journal", AttributeKind::Text, false, journalText},
        {"Gold", AttributeKind::Number, false},
        {"Keys", AttributeKind::Number, false},
    };
    auto rules = [&](std::vector<AttributeRule> own) {
        own.insert(own.end(), verified.begin(), verified.end());
        return own;
    };
    Add("BS",
        rules({{"Score", AttributeKind::Number},
               {"Country", AttributeKind::Text, false, kMaxCountry},
               {"Level", AttributeKind::Number, false}}),
        submit("BS", true));
    // Lists no "Country", so a request that sends one is refused as an unknown attribute before
    // the handler runs.
    Add("BestScore_World",
        rules({{"Score", AttributeKind::Number}, {"Level", AttributeKind::Number, false}}),
        submit("BestScore_World", false));
}

// Checks and collects every list first, then writes them with a single PutLists. A bad list throws
// inside the loop, so with one good and one bad list the good one is not stored either.
nlohmann::ordered_json EventHandlers::SetLists(const std::string& userId,
                                               const EventAttributes& attributes,
                                               const std::vector<std::string_view>& names) {
    std::vector<std::pair<int, std::string>> lists;
    for (auto name : names) {
        // The result is used without a test, so each name passed in must be an attribute that
        // kStateLists knows.
        const StateListWire* wire = StateListByAttribute(name);
        const std::string& text = attributes.Text(name);
        if (auto why = CheckListEncoding(text, wire->itemKey)) {
            throw ApiError(400, "invalid_list",
                           "attribute \"" + std::string(name) + "\" " + std::string(*why));
        }
        lists.emplace_back(wire->position, text);
    }
    saves_.PutLists(userId, std::move(lists), NowSeconds());
    return EmptyObject();
}

nlohmann::ordered_json EventHandlers::Handle(const std::string& userId,
                                             const EventRequest& request) {
    auto it = events_.find(request.eventKey);
    if (it == events_.end()) {
        throw ApiError(400, "unknown_event", "there is no event \"" + request.eventKey + "\"");
    }
    // Comes after the lookup, since the flag sits in the entry, and ahead of the attribute check
    // and the handler, so a request given up here has had no effect.
    if (!it->second.neverWaits) CheckMayWait();
    EventAttributes attributes(request, it->second.attributes, userId);
    return it->second.handler(userId, attributes);
}

std::vector<std::string> EventHandlers::EventKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, event] : events_)
        keys.push_back(key);
    return keys;
}

} // namespace pawvane::server
