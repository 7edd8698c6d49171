// The games-service client's side of the calls the player data and the lobby make (achievements,
// the best score, and the service's two screens, which the lobby draws).
//
// GPGSManager is built on the player data; it sets `instance` when created and clears it when
// destroyed. While it is null (not built yet, or not created) the call is skipped.
#pragma once

#include "platform/games_service.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pawvane {

// What the leaderboard screen shows: the board's top entries and the player's own entry.
struct GamesBoardReply : GamesReply {
    std::string leaderboardId;
    std::vector<GamesScoreEntry> top;    // best first, ranks as the service gives them
    std::optional<GamesScoreEntry> mine; // none while the player has no score on the board
};

class GamesServiceLink {
public:
    static inline GamesServiceLink* instance = nullptr;
    virtual ~GamesServiceLink() = default;

    // The service's screens are drawn by the lobby: it sets these to show what the service
    // answered. Unset, the answer is only logged.
    std::function<void(const GamesAchievementsReply&)> achievementsScreen;
    std::function<void(const GamesBoardReply&)> leaderboardScreen;

    // GPGSManager.reportAchievement: reports achievement 1..10 when the player is signed in.
    virtual void reportAchievement(int aId) = 0;
    // GPGSManager.reportLeaderBoard: posts a run's best score when the player is signed in.
    virtual void reportLeaderBoard(int /*score*/) {}
    // Whether the service's local player is signed in.
    virtual bool authenticated() const { return false; }
    // GPGSManager.ShowAchievements / ShowLeaderBoard: the service's answer goes to the screen.
    virtual void ShowAchievements() {}
    virtual void ShowLeaderBoard() {}
};

} // namespace pawvane
