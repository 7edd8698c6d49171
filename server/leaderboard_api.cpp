#include "leaderboard_api.h"

#include "api_error.h"
#include "request_fields.h"

#include <algorithm>

namespace pawvane::server {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kMaxEntries = 100;

const std::string& KnownBoard(const std::string& board) {
    if (board != "BestScore_World" && board != "BS") {
        throw ApiError(404, "unknown_leaderboard", "there is no leaderboard \"" + board + "\"");
    }
    return board;
}

std::string BoardField(const nlohmann::json& body, const char* name) {
    return KnownBoard(RequiredString(body, name, 64));
}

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

ScoreTables LeaderboardApi::BackendTables() {
    return {"scores", "accounts", "user_id", "display_name", "country"};
}

nlohmann::ordered_json LeaderboardApi::Entries(const std::string& userId,
                                               const nlohmann::json& body) {
    auto names = RequiredStringList(body, "leaderboards", 8, 64);
    Json entries = Json::object();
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
    reply["rank"] = nullptr;
    Json data = Json::array();
    for (const auto& e : around) {
        if (e.ownerId == userId) reply["rank"] = e.rank;
        data.push_back(EntryJson(e));
    }
    reply["data"] = std::move(data);
    return reply;
}

} // namespace pawvane::server
