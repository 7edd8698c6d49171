/*
 * Speaks for one fixed local player. SignIn sends the stored identity and keeps the session token
 * from the reply; the other requests go through Call, which attaches that token, so they depend on
 * an earlier sign-in. Each reader copies the JSON into a reply struct, using a default for a
 * missing member, and the caller's callback receives it when DeliverReplies runs. LocalPlayerId
 * and LocalPlayerUserName answer from the stored identity, even before a sign-in.
 */
#include "http_games_service.h"

#include "json_scalar.h"

namespace pawvane {

HttpGamesService::HttpGamesService(HttpClientOptions options, const Device* device,
                                   GamesLocalPlayer player)
    : queue_(std::move(options), device), player_(std::move(player)) {}

// Callers spell out R because it cannot be deduced from a lambda passed as a std::function. The
// two reports pass an empty fill, as they read nothing from the reply's JSON. The template is
// defined here, so it can be used only within this source file.
template <class R>
void HttpGamesService::Call(const char* path, nlohmann::json body,
                            std::function<void(const R&)> done,
                            std::function<void(const nlohmann::json&, R&)> fill) {
    queue_.PostSignedIn(path, std::move(body), sessionToken_,
                        HttpRequestQueue::Answer<R>(std::move(done), std::move(fill)));
}

void HttpGamesService::SignIn(SignInCallback done) {
    nlohmann::json body = {
        {"playerId", player_.playerId}, {"userName", player_.userName}, {"secret", player_.secret}};
    // Sent with an empty token: the id and secret in the body prove who the player is, whatever
    // session came before.
    queue_.Post("/v1/games/signin", std::move(body), {},
                HttpRequestQueue::Answer<GamesSignInReply>(
                    std::move(done), [this](const nlohmann::json& reply, GamesSignInReply& out) {
                        out.playerId = JsonMember<std::string>(reply, "playerId", {});
                        out.userName = JsonMember<std::string>(reply, "userName", {});
                        // Replaced unconditionally, unlike the backend client's token: a reply
                        // that is read here without a "sessionToken" leaves the player signed out,
                        // since IsSignedIn tests only this string.
                        sessionToken_ = JsonMember<std::string>(reply, "sessionToken", {});
                    }));
}

void HttpGamesService::RequestServerCode(CodeCallback done) {
    Call<GamesCodeReply>("/v1/games/code", nlohmann::json::object(), std::move(done),
                         [](const nlohmann::json& reply, GamesCodeReply& out) {
                             // A reply lacking the code gives an empty string and no error.
                             // GPGSManager hands that on, and RegistaerPlayerCall treats it as a
                             // failed connect.
                             out.code = JsonMember<std::string>(reply, "code", {});
                         });
}

// percent runs up to 100, not 1: GPGSManager sends 100.0 for an achievement that is complete.
void HttpGamesService::ReportAchievementProgress(const std::string& achievementId, double percent,
                                                 ReplyCallback done) {
    Call<GamesReply>("/v1/games/achievements/report",
                     {{"achievementId", achievementId}, {"percent", percent}}, std::move(done), {});
}

void HttpGamesService::ReportScore(int64_t score, const std::string& leaderboardId,
                                   ReplyCallback done) {
    Call<GamesReply>("/v1/games/scores/submit",
                     {{"leaderboardId", leaderboardId}, {"score", score}}, std::move(done), {});
}

void HttpGamesService::LoadAchievements(AchievementsCallback done) {
    Call<GamesAchievementsReply>(
        "/v1/games/achievements/list", nlohmann::json::object(), std::move(done),
        [](const nlohmann::json& reply, GamesAchievementsReply& out) {
            auto it = reply.find("achievements");
            // No list is not an error: the caller gets a reply with no achievements.
            if (it == reply.end() || !it->is_array()) return;
            for (const auto& a : *it) {
                if (!a.is_object()) continue;
                // Filled by position, so the order id, name, progress, unlocked has to follow the
                // struct. An entry without "progress" counts as 0 and one without "unlocked" as
                // locked.
                out.achievements.push_back({JsonMember<std::string>(a, "id", {}),
                                            JsonMember<std::string>(a, "name", {}),
                                            JsonMember<double>(a, "progress", 0.0),
                                            JsonMember<bool>(a, "unlocked", false)});
            }
        });
}

// Serves both score requests, which differ only in the path: the body and the reading of the reply
// are the same.
void HttpGamesService::Scores(const char* path, const std::string& leaderboardId, int count,
                              ScoresCallback done) {
    Call<GamesScoresReply>(path, {{"leaderboardId", leaderboardId}, {"count", count}},
                           std::move(done), [](const nlohmann::json& reply, GamesScoresReply& out) {
                               // Read before the list is checked, so the player's rank survives a
                               // reply without entries. 0 means that the reply gave no rank.
                               out.playerRank = JsonMember<int64_t>(reply, "rank", 0);
                               auto it = reply.find("entries");
                               if (it == reply.end() || !it->is_array()) return;
                               for (const auto& e : *it) {
                                   if (!e.is_object()) continue;
                                   // Members are defaulted one by one: {"rank":3,"score":1200}
                                   // becomes a row with rank 3, score 1200 and empty id and name,
                                   // and is not dropped.
                                   out.entries.push_back(
                                       {JsonMember<int64_t>(e, "rank", 0),
                                        JsonMember<std::string>(e, "playerId", {}),
                                        JsonMember<std::string>(e, "userName", {}),
                                        JsonMember<int64_t>(e, "score", 0)});
                               }
                           });
}

void HttpGamesService::LoadTopScores(const std::string& leaderboardId, int count,
                                     ScoresCallback done) {
    Scores("/v1/games/scores/top", leaderboardId, count, std::move(done));
}

void HttpGamesService::LoadScoresAroundPlayer(const std::string& leaderboardId, int count,
                                              ScoresCallback done) {
    // Only this path asks for the rows near the player; the server picks them, and nothing is
    // filtered or sorted here.
    Scores("/v1/games/scores/around", leaderboardId, count, std::move(done));
}

} // namespace pawvane
