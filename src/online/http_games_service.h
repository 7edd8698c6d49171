// The games service over HTTP: pawvane-server's /v1/games endpoints (server/README.md), for the
// local player given at construction (see games_local_player.h).
//
// Like HttpBackendClient it is an EngineSystem that delivers replies in BeforeUpdate (or call
// DeliverReplies() once per frame without an engine). Requests other than SignIn made while
// signed out answer "not signed in" without going to the network. It is also the ticket office of
// our house ads (house_ads.h): their views are the signed-in player's.
//
// A sign-in with the secret costs the server one Argon2id hash (64 MiB and tens of milliseconds;
// in the game's own server that is most of the game's memory), so the session it answers with
// is kept in the preference store (KeepSessionIn), and the next start goes on with it while the
// server still takes it (sessions last 30 days). The token is as secret as the secret beside it,
// and the server keeps only its hash.
#pragma once

#include "games_local_player.h"
#include "http_request_queue.h"
#include "platform/engine_system.h"
#include "platform/games_service.h"
#include "platform/house_ads.h"

namespace pawvane {

class PreferenceStore;

class HttpGamesService final : public GamesService, public AdViewTickets, public EngineSystem {
public:
    HttpGamesService(HttpClientOptions options, const Device* device, GamesLocalPlayer player);

    // Where the session is kept across starts, and a session an earlier start kept there is
    // read; null keeps it for the life of this object only (the default). Not owned: set it to
    // null before the store goes.
    void KeepSessionIn(PreferenceStore* prefs);
    // With a kept session, a signed-in read checks that the server still takes it; when it does
    // not (ended, expired, or no answer), the player signs in with the secret.
    void SignIn(SignInCallback done) override;
    bool IsSignedIn() const override { return !sessionToken_.empty(); }
    const std::string& LocalPlayerId() const override { return player_.playerId; }
    const std::string& LocalPlayerUserName() const override { return player_.userName; }

    void RequestServerCode(CodeCallback done) override;
    void ReportAchievementProgress(const std::string& achievementId, double percent,
                                   ReplyCallback done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, ReplyCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void LoadTopScores(const std::string& leaderboardId, int count, ScoresCallback done) override;
    void LoadScoresAroundPlayer(const std::string& leaderboardId, int count,
                                ScoresCallback done) override;

    // Our house ads' views (ads/view and ads/complete): a signed-out player gets no fill.
    void OpenAdView(HouseAdNetwork network, std::function<void(const AdTicket&)> done) override;
    void CompleteAdView(const std::string& token, std::function<void(bool paid)> done) override;

    void BeforeUpdate() override { DeliverReplies(); }
    void DeliverReplies() { queue_.DeliverReplies(); }
    size_t outstanding() const { return queue_.outstanding(); }
    // Sends what is still waiting before `deadline` (see HttpRequestQueue::Finish).
    bool Finish(HttpRequestQueue::Clock::time_point deadline) { return queue_.Finish(deadline); }

private:
    // Sends a request of the signed-in player; `fill` reads a successful reply into `R`.
    template <class R>
    void Call(const char* path, nlohmann::json body, std::function<void(const R&)> done,
              std::function<void(const nlohmann::json&, R&)> fill);
    void Scores(const char* path, const std::string& leaderboardId, int count, ScoresCallback done);
    void SignInWithSecret(SignInCallback done);
    void KeepSession(const std::string& token);

    HttpRequestQueue queue_;
    GamesLocalPlayer player_;
    PreferenceStore* prefs_ = nullptr;
    std::string keptSession_;  // from an earlier start, until SignIn tries it
    std::string sessionToken_; // main thread only
};

} // namespace pawvane
