// The games service over HTTP: pawvane-server's /v1/games endpoints (server/README.md), for the
// local player given at construction (see games_local_player.h).
//
// Like HttpBackendClient it is an EngineSystem that delivers replies in BeforeUpdate (or call
// DeliverReplies() once per frame without an engine). Requests other than SignIn made while
// signed out answer "not signed in" without going to the network.
#pragma once

#include "games_local_player.h"
#include "http_request_queue.h"
#include "platform/engine_system.h"
#include "platform/games_service.h"

namespace pawvane {

class HttpGamesService final : public GamesService, public EngineSystem {
public:
    HttpGamesService(HttpClientOptions options, const Device* device, GamesLocalPlayer player);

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

    HttpRequestQueue queue_;
    GamesLocalPlayer player_;
    std::string sessionToken_; // main thread only
};

} // namespace pawvane
