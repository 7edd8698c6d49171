/*
 * Signs the local player in and sends that player's requests through one HttpRequestQueue. Two
 * tokens carry the state: keptSession_ is a candidate for the next SignIn, and sessionToken_ is
 * the one in use, which IsSignedIn and later requests go by. SignIn tries the candidate and falls
 * back to the secret; either way a success sets sessionToken_. Codes, reports, achievements and
 * scores then go through Call, while the ad views post directly because their callbacks take other
 * arguments.
 */
#include "http_games_service.h"

#include "json_scalar.h"
#include "platform/log.h"
#include "platform/preference_store.h"

#include <stdexcept>

namespace pawvane {

HttpGamesService::HttpGamesService(HttpClientOptions options, const Device* device,
                                   GamesLocalPlayer player)
    : queue_(std::move(options), device), player_(std::move(player)) {}

// Call this before SignIn, or a session stored by an earlier start is not tried. The store is read
// only while no token is held, so an older stored token cannot replace one obtained in this run.
// Passing null detaches the store but keeps the token in memory.
void HttpGamesService::KeepSessionIn(PreferenceStore* prefs) {
    prefs_ = prefs;
    if (prefs_ && keptSession_.empty()) keptSession_ = prefs_->GetString(kGamesSessionTokenKey);
}

template <class R>
void HttpGamesService::Call(const char* path, nlohmann::json body,
                            std::function<void(const R&)> done,
                            std::function<void(const nlohmann::json&, R&)> fill) {
    // Answer joins the two functions into one reply handler. The report calls pass an empty
    // `fill`, since they have nothing to read from the reply beyond its success or error.
    queue_.PostSignedIn(path, std::move(body), sessionToken_,
                        HttpRequestQueue::Answer<R>(std::move(done), std::move(fill)));
}

// Without a kept session this goes straight to the secret. Otherwise the kept token is tried
// first, with a plain handler in place of Answer, because a failure must start a second request
// and not reach `done`. The handler is mutable so that `done` can be moved on into that request.
void HttpGamesService::SignIn(SignInCallback done) {
    if (keptSession_.empty()) return SignInWithSecret(std::move(done));
    // The achievements list is the cheapest read a session may make.
    queue_.Post(
        "/v1/games/achievements/list", nlohmann::json::object(), keptSession_,
        [this, done = std::move(done)](const nlohmann::json&, const std::string& error) mutable {
            // A failed secret sign-in leaves the kept session to be tried at the next start.
            if (!error.empty()) return SignInWithSecret(std::move(done));
            // The kept token comes into use only now that the server has accepted it; until then
            // it does not count for IsSignedIn.
            sessionToken_ = keptSession_;
            GamesSignInReply out;
            // The achievements reply is ignored and does not name the player, so the identity
            // comes from the local record.
            out.playerId = player_.playerId;
            out.userName = player_.userName;
            if (done) done(out);
        });
}

// Goes out through Post with an empty session, since the identity and secret in the body are the
// proof here. The player's id and name in the reply to the caller are the server's, not the local
// ones.
void HttpGamesService::SignInWithSecret(SignInCallback done) {
    nlohmann::json body = {
        {"playerId", player_.playerId}, {"userName", player_.userName}, {"secret", player_.secret}};
    queue_.Post("/v1/games/signin", std::move(body), {},
                HttpRequestQueue::Answer<GamesSignInReply>(
                    std::move(done), [this](const nlohmann::json& reply, GamesSignInReply& out) {
                        out.playerId = JsonMember<std::string>(reply, "playerId", {});
                        out.userName = JsonMember<std::string>(reply, "userName", {});
                        sessionToken_ = JsonMember<std::string>(reply, "sessionToken", {});
                        // Storing the new token also replaces a kept one that was just refused, so
                        // the next SignIn tries the fresh session.
                        KeepSession(sessionToken_);
                    }));
}

// The copy in memory is updated first and does not depend on the store, so a later SignIn in this
// run can use it even when nothing is written. An empty token is not written, which leaves the
// stored value alone.
void HttpGamesService::KeepSession(const std::string& token) {
    keptSession_ = token;
    if (!prefs_ || token.empty()) return;
    // This runs inside the sign-in's reply handler, so a failed write is caught here and does not
    // disturb a sign-in that has already succeeded.
    try {
        prefs_->SetString(kGamesSessionTokenKey, token);
    } catch (const std::runtime_error& e) {
        // Only the next start's sign-in costs more: it signs in with the secret again.
        PV_LOG_WARN("games service: the session cannot be kept for the next start (%s)", e.what());
    }
}

void HttpGamesService::RequestServerCode(CodeCallback done) {
    Call<GamesCodeReply>("/v1/games/code", nlohmann::json::object(), std::move(done),
                         [](const nlohmann::json& reply, GamesCodeReply& out) {
                             out.code = JsonMember<std::string>(reply, "code", {});
                         });
}

// The percentage is sent as given, on a scale where 100 is complete: GPGSManager passes 100.0 to
// unlock an achievement in one report.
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
            // A reply without a list gives an empty catalogue, not an error.
            if (it == reply.end() || !it->is_array()) return;
            for (const auto& a : *it) {
                if (!a.is_object()) continue;
                // Filled by position, so the order must match the fields of the achievement type.
                // A missing progress reads as 0 and a missing "unlocked" as false; neither is
                // worked out from the other.
                out.achievements.push_back({JsonMember<std::string>(a, "id", {}),
                                            JsonMember<std::string>(a, "name", {}),
                                            JsonMember<double>(a, "progress", 0.0),
                                            JsonMember<bool>(a, "unlocked", false)});
            }
        });
}

// The top list and the list around the player differ only in path, so both are sent and read here.
void HttpGamesService::Scores(const char* path, const std::string& leaderboardId, int count,
                              ScoresCallback done) {
    Call<GamesScoresReply>(path, {{"leaderboardId", leaderboardId}, {"count", count}},
                           std::move(done), [](const nlohmann::json& reply, GamesScoresReply& out) {
                               // This rank is a member of the reply itself, apart from the rank in
                               // each entry, and is 0 when the server sends none.
                               out.playerRank = JsonMember<int64_t>(reply, "rank", 0);
                               auto it = reply.find("entries");
                               if (it == reply.end() || !it->is_array()) return;
                               for (const auto& e : *it) {
                                   if (!e.is_object()) continue;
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

// `count` is the number of entries asked for; GPGSManager passes 1 and then looks for the local
// player's id in the result.
void HttpGamesService::LoadScoresAroundPlayer(const std::string& leaderboardId, int count,
                                              ScoresCallback done) {
    Scores("/v1/games/scores/around", leaderboardId, count, std::move(done));
}

void HttpGamesService::OpenAdView(HouseAdNetwork network,
                                  std::function<void(const AdTicket&)> done) {
    // Indexed by the enumerator's value, so the order must match HouseAdNetwork: 0 sends "video"
    // and 3 sends "offerwall". The index is not checked, so a new network needs its name added
    // here.
    static constexpr const char* kNetworks[] = {"video", "social", "rewarded", "offerwall"};
    queue_.PostSignedIn(
        "/v1/games/ads/view", {{"network", kNetworks[static_cast<int>(network)]}}, sessionToken_,
        [done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
            AdTicket ticket;
            ticket.error = error;
            // After an error, only the error text is set and the other members keep their
            // defaults.
            if (error.empty()) {
                ticket.token = JsonMember<std::string>(reply, "viewToken", {});
                // An ad counts as available only with a token, because CompleteAdView needs one to
                // claim the view. A reply of fill true with an empty viewToken therefore gives
                // fill false.
                ticket.fill = JsonMember<bool>(reply, "fill", false) && !ticket.token.empty();
                ticket.clipSeconds = JsonMember<double>(reply, "clipSeconds", 0.0);
            }
            // Called without a check for an empty function, unlike the callback in SignIn, so the
            // caller must pass a real one.
            done(ticket);
        });
}

// `token` is the one OpenAdView put in the ticket. `done` must be callable here too.
void HttpGamesService::CompleteAdView(const std::string& token,
                                      std::function<void(bool paid)> done) {
    queue_.PostSignedIn(
        "/v1/games/ads/complete", {{"viewToken", token}}, sessionToken_,
        [done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
            if (!error.empty()) PV_LOG_WARN("ad view not paid: %s", error.c_str());
            // Paid needs both a request without error and "rewarded" true in the reply; an answer
            // that leaves the member out counts as not paid.
            done(error.empty() && JsonMember<bool>(reply, "rewarded", false));
        });
}

} // namespace pawvane
