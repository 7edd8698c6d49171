// The game's client of the platform games service: the local player's sign-in, a one-time code
// that lets the backend check who the player is, achievements and the best-score leaderboard.
//
// Like the backend client, every request answers exactly once, later, on the main thread; the
// real client works on a worker and delivers queued replies in a frame. Offline, timeouts and
// service errors answer with hasErrors set and a reason for the log. The service's achievement
// and leaderboard screens are drawn by the game from LoadAchievements and the score lists.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pawvane {

struct GamesReply {
    bool hasErrors = false;
    std::string error; // why it failed, for the log; never shown to the player
};

struct GamesSignInReply : GamesReply {
    std::string playerId;
    std::string userName;
};

struct GamesCodeReply : GamesReply {
    std::string code; // one-time, short-lived; for BackendClient::ConnectGamesService
};

struct AchievementState {
    std::string id;
    std::string name;
    double progress = 0; // percent, 0..100
    bool unlocked = false;
};

struct GamesAchievementsReply : GamesReply {
    std::vector<AchievementState> achievements;
};

struct GamesScoreEntry {
    int64_t rank = 0;
    std::string playerId;
    std::string userName;
    int64_t score = 0;
};

struct GamesScoresReply : GamesReply {
    int64_t playerRank = 0; // the local player's rank in an around-me list; 0 when unranked
    std::vector<GamesScoreEntry> entries;
};

class GamesService {
public:
    using SignInCallback = std::function<void(const GamesSignInReply&)>;
    using CodeCallback = std::function<void(const GamesCodeReply&)>;
    using ReplyCallback = std::function<void(const GamesReply&)>;
    using AchievementsCallback = std::function<void(const GamesAchievementsReply&)>;
    using ScoresCallback = std::function<void(const GamesScoresReply&)>;

    virtual ~GamesService() = default;

    // Signs the local player in; IsSignedIn() turns true when a successful reply is delivered.
    virtual void SignIn(SignInCallback done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual const std::string& LocalPlayerId() const = 0;
    virtual const std::string& LocalPlayerUserName() const = 0;

    // A one-time code for the signed-in player, for the backend's games-service connect.
    virtual void RequestServerCode(CodeCallback done) = 0;
    // `percent` 0..100; 100 unlocks the achievement.
    virtual void ReportAchievementProgress(const std::string& achievementId, double percent,
                                           ReplyCallback done) = 0;
    virtual void ReportScore(int64_t score, const std::string& leaderboardId,
                             ReplyCallback done) = 0;
    virtual void LoadAchievements(AchievementsCallback done) = 0;
    virtual void LoadTopScores(const std::string& leaderboardId, int count,
                               ScoresCallback done) = 0;
    virtual void LoadScoresAroundPlayer(const std::string& leaderboardId, int count,
                                        ScoresCallback done) = 0;
};

} // namespace pawvane
