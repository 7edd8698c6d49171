// LeaderboardPupControl: the games service's leaderboard screen: the best-score board's top
// entries in a recycling scroll list of RankItemSlot rows (the ranking popup's rows, without the
// relays, which the service does not know), and the player's own entry in a fixed slot below it,
// wherever it stands; a note takes that slot's place while the player has no score there.
//
// UIManager.CallLeaderboard opens it (OpenLeaderboard); the board is asked for afresh at every
// opening. Ranks and the order of ties are the service's. Opening, waiting and failures are
// GamesScreenPup's.
#pragma once

#include "data/games_service_link.h"
#include "data/rank_data.h"
#include "games_screen_pup.h"

#include <vector>

namespace pawvane {

class RankItemSlot;

class LeaderboardPupControl : public GamesScreenPup {
public:
    // ---- scene-set -------------------------------------------------------------------------
    RankItemSlot* mySlot = nullptr;
    GameObject* noScoreObj = nullptr; // shown instead of mySlot while the player has no score

    // ---- state -----------------------------------------------------------------------------
    std::vector<RankData> rows; // the board's top, as the service last answered
    bool hasMine = false;

    void OpenLeaderboard();
    // The scroll list's callback, with the row object and the position it shows.
    void OnItemRefresh(GameObject& row, int index);

    // A service entry as a ranking row (a score beyond an int shows as the largest int).
    static RankData RowOf(const GamesScoreEntry& entry);

private:
    void Show(const GamesBoardReply& reply);
};

} // namespace pawvane
