// A games service that a test scripts: sign-in succeeds or fails as set, a signed-in player gets
// the one-time code `code`, and reports are recorded. Like the real client it answers a frame
// later; add it to the engine as a system.
#pragma once

#include "platform/engine_system.h"
#include "platform/games_service.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pawvane::testing {

struct ReportedAchievement {
    std::string id;
    double percent = 0;
};

struct ReportedScore {
    int64_t score = 0;
    std::string leaderboard;
};

class ScriptedGamesService : public GamesService, public EngineSystem {
public:
    bool signInSucceeds = true;
    bool codeSucceeds = true;
    std::string playerId = "player-7";
    std::string userName = "Kit";
    std::string code = "code-1";
    int signIns = 0;
    std::vector<ReportedAchievement> achievements;
    std::vector<ReportedScore> scores;
    // What the reads answer (empty lists unless set).
    GamesAchievementsReply achievementList;
    GamesScoresReply topScores;
    GamesScoresReply aroundScores;

    void SignIn(SignInCallback done) override;
    bool IsSignedIn() const override { return signedIn_; }
    const std::string& LocalPlayerId() const override { return playerId; }
    const std::string& LocalPlayerUserName() const override { return userName; }
    void RequestServerCode(CodeCallback done) override;
    void ReportAchievementProgress(const std::string& achievementId, double percent,
                                   ReplyCallback done) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, ReplyCallback done) override;
    void LoadAchievements(AchievementsCallback done) override;
    void LoadTopScores(const std::string& leaderboardId, int count, ScoresCallback done) override;
    void LoadScoresAroundPlayer(const std::string& leaderboardId, int count,
                                ScoresCallback done) override;

    void BeforeUpdate() override;
    // Signs the player out (or in) at once, as a lost session would.
    void SetSignedIn(bool value) { signedIn_ = value; }

private:
    GamesReply Outcome() const;

    bool signedIn_ = false;
    std::deque<std::function<void()>> queue_;
};

} // namespace pawvane::testing
