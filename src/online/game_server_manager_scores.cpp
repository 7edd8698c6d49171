// GameServerManager's scores: the best score with the run's journal, which the server replays
// before it ranks the score (server/score_verifier.h); the bare score events and the two
// leaderboard reads of the backend; and the ranking screen's pages.
#include "game_server_manager.h"
#include "json_scalar.h"
#include "platform/base64.h"
#include "platform/log.h"

#include <charconv>

namespace pawvane {

// The caller's journal bytes need to live only for this call: they are encoded to base64 before
// the request goes out, and the reply handler keeps nothing but the score, for its log line.
void GameServerManager::SetBestScore_World(int score, int level, const std::string& uId, int gold,
                                           int keys, std::span<const uint8_t> journal) {
    std::vector<EventAttribute> attributes = {{"Score", score},
                                              {"Level", level},
                                              {"Gold", gold},
                                              {"Keys", keys},
                                              {"Journal", ToBase64(journal)}};
    // An empty id is left out of the event altogether, unlike in the three-argument overload,
    // which sends UserId even when it is empty.
    if (!uId.empty()) attributes.push_back({"UserId", uId});
    Send("BestScore_World", std::move(attributes),
         [score](GameServerManager&, const EventReply& reply) {
             if (reply.hasErrors) {
                 PV_LOG_WARN("the backend did not take the best score %d: %s", score,
                             reply.error.c_str());
             } else {
                 PV_LOG_INFO("the backend verified and ranked the best score %d", score);
             }
         });
}

namespace {

// The integer that `text` spells whole, or `fallback`.
int ParsedOr(const std::string& text, int fallback) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // pointer must also have reached the end of the text; without that test "12.5" would pass as
    // 12.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value
                                                                                  : fallback;
}

// Shared reply handler of the bare events: the outcome reaches the log and nothing else, so
// callers of those methods get no sign of a refusal.
void LogScoreReply(const char* eventKey, const EventReply& reply) {
    if (reply.hasErrors) {
        PV_LOG_WARN("the backend did not take %s: %s", eventKey, reply.error.c_str());
    } else {
        PV_LOG_INFO("the backend took %s", eventKey);
    }
}

RankData RowOf(const RankingEntry& e) {
    // The initialiser is positional, so it depends on the order of RankData's members; the empty
    // braces hold the place of the cat list, which is filled below.
    RankData row{e.userId, e.userName, e.level, e.rank, {}, e.score};
    row.catDataList.reserve(e.cats.size());
    for (const RankingCat& c : e.cats)
        row.catDataList.push_back({c.catId, c.level});
    return row;
}

} // namespace

void GameServerManager::FindFriendData(int pID) {
    Send("findPlayers", {{"pId", pID}},
         [](GameServerManager&, const EventReply& reply) { LogScoreReply("findPlayers", reply); });
}

// Here the score comes before the level, while the five-argument overload takes the level first.
// Both are ints, so swapped arguments compile without complaint.
void GameServerManager::SetBestScore(const std::string& country, int score, int level,
                                     const std::string& uId) {
    Send("BS", {{"Country", country}, {"Score", score}, {"Level", level}, {"UserId", uId}},
         [](GameServerManager&, const EventReply& reply) { LogScoreReply("BS", reply); });
}

void GameServerManager::SetBestScore_World(int score, int level, const std::string& uId) {
    Send("BestScore_World", {{"Score", score}, {"Level", level}, {"UserId", uId}},
         [](GameServerManager&, const EventReply& reply) {
             LogScoreReply("BestScore_World", reply);
         });
}

// Only the score and country are sent; the level, user id and name are accepted and dropped.
void GameServerManager::SetBestScore(int /*level*/, int score, const std::string& country,
                                     const std::string& /*uId*/, const std::string& /*uName*/) {
    Send("BS", {{"Score", score}, {"Country", country}},
         [](GameServerManager&, const EventReply& reply) { LogScoreReply("BS", reply); });
}

// Sends the score alone; even the country is dropped here, unlike in the five-argument
// SetBestScore.
void GameServerManager::SetBestScore_World(int /*level*/, int score, const std::string& /*country*/,
                                           const std::string& /*uId*/,
                                           const std::string& /*uName*/) {
    Send("BestScore_World", {{"Score", score}}, [](GameServerManager&, const EventReply& reply) {
        LogScoreReply("BestScore_World", reply);
    });
}

void GameServerManager::GetPlayerScore(std::function<void(int)> callback) {
    Request<LeaderboardReply>(
        "player score",
        [](BackendClient& backend, BackendClient::LeaderboardCallback done) {
            backend.GetLeaderboardEntries({kWorldBoard}, std::move(done));
        },
        [callback = std::move(callback)](GameServerManager&, const LeaderboardReply& reply) {
            if (reply.hasErrors) {
                PV_LOG_WARN("Error Retrieving Score Data...");
                return;
            }
            PV_LOG_INFO("Found Score Data...");
            const nlohmann::json& entries = reply.entries;
            // The key is checked before the lookup because operator[] on a const json object has
            // undefined behaviour when the key is absent.
            if (!entries.is_object() || !entries.contains(kWorldBoard)) return;
            const nlohmann::json& list = entries[kWorldBoard];
            if (!list.is_array() || list.empty()) return;
            const nlohmann::json& first = list[0];
            if (!first.is_object() || !first.contains("Score")) return;
            // An entry whose Score is present but not a whole int still reaches the callback, as
            // 0; a missing Score returned above without calling it.
            const int score = ParsedOr(JsonScalarText(first["Score"]).value_or(""), 0);
            if (callback) callback(score);
            PV_LOG_INFO(" Score:%d", score);
        });
}

void GameServerManager::GetLeadboardOnLevel(
    int /*LevelNumber*/, std::function<void(std::vector<LeadboardPlayerData>)> callback) {
    Request<LeaderboardReply>(
        "leaderboard",
        [](BackendClient& backend, BackendClient::LeaderboardCallback done) {
            // The 3 asks for the top three, and the flag for the player's own entry besides them.
            backend.GetSocialLeaderboardData(kWorldBoard, 3, true, std::move(done));
        },
        [callback = std::move(callback)](GameServerManager&, const LeaderboardReply& reply) {
            if (reply.hasErrors) {
                PV_LOG_WARN("Error Retrieving leadboard Data...");
                return;
            }
            // Entries keep the order of the reply, with no sorting or removal of duplicates. A
            // successful reply without entries still calls back, with an empty list, whereas an
            // error doesn't call back at all.
            std::vector<LeadboardPlayerData> players;
            for (const LeaderboardEntry& e : reply.data) {
                LeadboardPlayerData p;
                p.Name = e.userName;
                p.userID = e.userId;
                p.Country = e.country;
                // The rank arrives as text; one that isn't a whole number becomes 0, and the entry
                // is kept.
                p.rankNum = ParsedOr(e.rank, 0);
                const auto score = e.data.is_object() && e.data.contains("Score")
                                       ? JsonScalarText(e.data["Score"])
                                       : std::nullopt;
                p.score = ParsedOr(score.value_or(""), 0);
                PV_LOG_INFO("%s %s %d %d", p.Name.c_str(), p.userID.c_str(), p.rankNum, p.score);
                players.push_back(std::move(p));
            }
            if (callback) callback(std::move(players));
        });
}

// Unlike the two reads above, this one also calls back on an error, with hasErrors set and the
// rest of the page left at its defaults, so check that flag before using the rows.
void GameServerManager::GetRankPage(int offset, int count, RankPageCallback done) {
    Request<RankingReply>(
        "ranking page",
        [offset, count](BackendClient& backend, BackendClient::RankingCallback reply) {
            backend.GetRankingPage(kWorldBoard, offset, count, std::move(reply));
        },
        [done = std::move(done)](GameServerManager&, const RankingReply& reply) {
            RankPage page;
            page.hasErrors = reply.hasErrors;
            if (reply.hasErrors) {
                PV_LOG_WARN("the ranking page did not come: %s", reply.error.c_str());
            } else {
                page.total = reply.total;
                // The offset is taken from the reply, not from the request, so place the rows by
                // page.offset and not by the offset asked for.
                page.offset = reply.offset;
                page.rows.reserve(reply.data.size());
                for (const RankingEntry& e : reply.data)
                    page.rows.push_back(RowOf(e));
                page.hasMine = reply.hasMe;
                // Without an own entry, mine keeps its default value, so hasMine must be read
                // first. myPosition is copied either way.
                if (reply.hasMe) page.mine = RowOf(reply.me);
                page.myPosition = reply.myPosition;
            }
            if (done) done(page);
        });
}

} // namespace pawvane
