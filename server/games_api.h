// The games service's endpoints (its own tables and sessions, beside the backend's):
//   signin   {"playerId","userName","secret"} -> {"hasErrors":false,"playerId","userName",
//            "sessionToken","newPlayer"}. The first sign-in of an id creates the player with the
//            Argon2id hash of its secret; later ones must present the same secret.
//   signout  {} -> {"hasErrors":false}: ends this session.
//   secret   {"secret","newSecret"} -> as signin: ends every session of the player.
//   code     {} -> {"hasErrors":false,"code","expiresIn"}: a one-time code for a backend
//            connect, valid codeSeconds, kept only as a hash.
//   achievements/report {"achievementId","percent"} -> {"hasErrors":false,"unlocked",
//            "newlyUnlocked"}; achievements/list {} -> {"hasErrors":false,"achievements":
//            [{"id","name","progress","unlocked"}]} in catalogue order.
//   scores/submit {"leaderboardId","score"} -> {"hasErrors":false,"newBest"};
//   scores/top and scores/around {"leaderboardId","count"} -> {"hasErrors":false,
//            ["rank",] "entries":[{"rank","playerId","userName","score"}]}.
//   ads/view {"network"} and ads/complete {"viewToken"}: a rewarded video's one-time token, opened
//            before the clip and taken back at its end (ad_views.h).
// Everything but signin needs the games-service session (Authorization: Bearer).
#pragma once

#include "ad_views.h"
#include "attempt_limiter.h"
#include "games_store.h"
#include "password_hasher.h"
#include "score_board.h"
#include "server_settings.h"
#include "session_store.h"

#include <nlohmann/json.hpp>

namespace pawvane::server {

class GamesApi {
public:
    GamesApi(SqlDatabase& db, const ServerSettings& settings, ClockFn clock,
             PasswordHasher& hasher);

    nlohmann::ordered_json SignIn(const nlohmann::json& body, const std::string& address);
    // The player of a live games-service session; throws ApiError 401 otherwise.
    std::string RequireSession(const std::string& bearer);

    // Ends the session `bearer` names.
    nlohmann::ordered_json SignOut(const std::string& bearer);
    // {"secret":<current>,"newSecret":...}: ends every session of the player and answers a new
    // one, as a sign-in does.
    nlohmann::ordered_json ChangeSecret(const nlohmann::json& body, const std::string& address,
                                        const std::string& bearer);
    nlohmann::ordered_json IssueCode(const std::string& playerId);
    nlohmann::ordered_json ReportAchievement(const std::string& playerId,
                                             const nlohmann::json& body);
    nlohmann::ordered_json ListAchievements(const std::string& playerId);
    nlohmann::ordered_json SubmitScore(const std::string& playerId, const nlohmann::json& body);
    nlohmann::ordered_json TopScores(const nlohmann::json& body);
    nlohmann::ordered_json AroundScores(const std::string& playerId, const nlohmann::json& body);
    // {"network"} -> {"hasErrors":false,"fill","viewToken"(with fill),"clipSeconds"}.
    nlohmann::ordered_json OpenAdView(const std::string& playerId, const nlohmann::json& body);
    // {"viewToken"} -> {"hasErrors":false,"rewarded":true} the first time; 404 unknown_view for
    // a token this player was not given, 409 view_used, 410 view_expired.
    nlohmann::ordered_json CompleteAdView(const std::string& playerId, const nlohmann::json& body);

private:
    int64_t NowSeconds() const { return clock_() / 1000; }
    nlohmann::ordered_json SignedIn(const std::string& playerId, const std::string& userName,
                                    bool newPlayer);

    const ServerSettings& settings_;
    ClockFn clock_;
    PasswordHasher& hasher_;
    GamesStore store_;
    SessionStore sessions_;
    ScoreBoard scores_;
    AttemptLimiter attempts_;
    RateLimiter codes_;
    AdViews ads_;
};

} // namespace pawvane::server
