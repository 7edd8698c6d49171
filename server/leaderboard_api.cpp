/*
 * Answers the four leaderboard reads as JSON. Each one takes its fields from the body, refuses an
 * unknown board with an ApiError, asks the score board and shapes what it gets through the same
 * entry function, so that an entry looks alike in all replies. The ranking also joins the page
 * with the players' relays from the cloud save, fetched in one call.
 */
#include "leaderboard_api.h"

#include "api_error.h"
#include "request_fields.h"

#include <algorithm>
#include <optional>

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

// Bounds what a client may ask for, not the reply: the social view can hold 101 entries, as the
// player's own may be added.
constexpr int kMaxEntries = 100;
// Far beyond any board; keeps the page's arithmetic in range.
constexpr int64_t kMaxOffset = 1'000'000'000;

// Returns the very string it was given, so the result lives no longer than the argument;
// BoardField returns by value and so copies it before its temporary ends.
const std::string& KnownBoard(const std::string& board) {
    if (board != "BestScore_World" && board != "BS") {
        throw ApiError(404, "unknown_leaderboard", "there is no leaderboard \"" + board + "\"");
    }
    return board;
}

std::string BoardField(const nlohmann::json& body, const char* name) {
    return KnownBoard(RequiredString(body, name, 64));
}

// An ordered_json keeps its keys in the order they are set here. Score alone starts with a
// capital.
Json EntryJson(const ScoreEntry& e) {
    Json j;
    j["userId"] = e.ownerId;
    j["userName"] = e.name;
    j["country"] = e.country;
    j["rank"] = e.rank;
    j["Score"] = e.score;
    j["verified"] = e.verified;
    return j;
}

Json Ok() {
    Json reply;
    reply["hasErrors"] = false;
    return reply;
}

} // namespace

// The names are told apart by their position only, so their order must follow ScoreTables.
ScoreTables LeaderboardApi::BackendTables() {
    return {"scores", "accounts", "user_id", "display_name", "country"};
}

nlohmann::ordered_json LeaderboardApi::Entries(const std::string& userId,
                                               const nlohmann::json& body) {
    auto names = RequiredStringList(body, "leaderboards", 8, 64);
    Json entries = Json::object();
    // A player with no entry gets an empty list under the board's name. A name given twice is
    // looked up twice but yields one key, and one unknown name refuses the whole request.
    for (const auto& name : names) {
        KnownBoard(name);
        Json list = Json::array();
        if (auto mine = board_.Entry(name, userId)) list.push_back(EntryJson(*mine));
        entries[name] = std::move(list);
    }
    Json reply = Ok();
    reply["entries"] = std::move(entries);
    return reply;
}

nlohmann::ordered_json LeaderboardApi::Social(const std::string& userId,
                                              const nlohmann::json& body) {
    const std::string board = BoardField(body, "leaderboardShortCode");
    const int count = static_cast<int>(RequiredInt(body, "entryCount", 1, kMaxEntries));
    // There are no friend lists: every player is in the social view, so the flag changes nothing.
    OptionalBool(body, "dontErrorOnNotSocial", false);
    auto top = board_.Top(board, count);
    bool listed = std::any_of(top.begin(), top.end(),
                              [&](const ScoreEntry& e) { return e.ownerId == userId; });
    // The player's entry goes last, whatever its rank: with a count of 3 and a player ranked 50th,
    // the reply holds four entries. A player without one adds nothing.
    if (!listed) {
        if (auto mine = board_.Entry(board, userId)) top.push_back(*mine);
    }
    Json data = Json::array();
    for (const auto& e : top)
        data.push_back(EntryJson(e));
    Json reply = Ok();
    reply["data"] = std::move(data);
    return reply;
}

nlohmann::ordered_json LeaderboardApi::Around(const std::string& userId,
                                              const nlohmann::json& body) {
    const std::string board = BoardField(body, "leaderboardShortCode");
    const int count = static_cast<int>(RequiredInt(body, "entryCount", 1, kMaxEntries));
    auto around = board_.Around(board, userId, count);
    Json reply = Ok();
    // Set before the loop so that the key is there, as null, when the player is not among the
    // entries.
    reply["rank"] = nullptr;
    Json data = Json::array();
    for (const auto& e : around) {
        if (e.ownerId == userId) reply["rank"] = e.rank;
        data.push_back(EntryJson(e));
    }
    reply["data"] = std::move(data);
    return reply;
}

nlohmann::ordered_json LeaderboardApi::Ranking(const std::string& userId,
                                               const nlohmann::json& body) {
    const std::string board = BoardField(body, "leaderboardShortCode");
    const int count = static_cast<int>(RequiredInt(body, "entryCount", 1, kMaxEntries));
    // Left empty is not the same as 0: 0 asks for the top of the board, empty for the page around
    // the player.
    std::optional<int64_t> offset;
    if (body.contains("offset")) offset = RequiredInt(body, "offset", 0, kMaxOffset);
    ScorePage page = board_.Page(board, userId, offset, count);
    std::optional<ScoreEntry> mine;
    // The position counts on the same scale as the page's offset: position 45 on a page from 40 is
    // index 5, and needs no second read. On a page from 60 it gives -15, so the entry is read by
    // itself; if that finds none, "me" is null.
    if (page.ownerPosition) {
        const int64_t at = *page.ownerPosition - page.offset;
        if (at >= 0 && at < static_cast<int64_t>(page.entries.size())) {
            mine = page.entries[static_cast<size_t>(at)];
        } else {
            mine = board_.Entry(board, userId);
        }
    }
    std::vector<std::string> owners;
    owners.reserve(page.entries.size() + 1);
    for (const auto& e : page.entries)
        owners.push_back(e.ownerId);
    // On the player's own page this id is in the list twice; it is needed for when their entry
    // lies outside the page.
    if (mine) owners.push_back(mine->ownerId);
    const auto relays = saves_.GetRelays(owners);
    // A player with no relay found still gets both keys, with level 0 and an empty list.
    auto withRelay = [&](const ScoreEntry& e) {
        Json j = EntryJson(e);
        Json cats = Json::array();
        int64_t level = 0;
        if (auto it = relays.find(e.ownerId); it != relays.end()) {
            level = it->second.userLevel;
            // Each inner pair starts with a string, so the JSON library makes an object of the
            // braces, not an array of arrays.
            for (const auto& cat : it->second.cats)
                cats.push_back({{"catId", cat.catId}, {"level", cat.level}});
        }
        j["level"] = level;
        j["cats"] = std::move(cats);
        return j;
    };
    Json data = Json::array();
    for (const auto& e : page.entries)
        data.push_back(withRelay(e));
    Json reply = Ok();
    reply["total"] = page.total;
    reply["offset"] = page.offset;
    reply["data"] = std::move(data);
    reply["me"] = mine ? withRelay(*mine) : Json(nullptr);
    // The position can be read without a check, because `mine` is only ever set when the page has
    // one.
    if (mine) reply["me"]["position"] = *page.ownerPosition;
    return reply;
}

} // namespace pawvane::server
