/*
 * Asks the games service for the board and turns its reply into ranking rows. OpenLeaderboard
 * registers Show as the reply handler, then sends the request. Show rebuilds `rows`, fills the
 * player's own slot and builds the scroll list, which draws its rows through OnItemRefresh from
 * that stored copy.
 */
#include "leaderboard_pup_control.h"

#include "lobby/rank_item_slot.h"
#include "platform/game_object.h"
#include "platform/ui/recycling_scroll_list.h"

#include <algorithm>
#include <limits>

namespace pawvane {

namespace {

// Narrows a 64-bit service number without wrapping: -5 becomes 0 and 3,000,000,000 becomes
// 2,147,483,647.
int Clamped(int64_t n) {
    return static_cast<int>(std::clamp<int64_t>(n, 0, std::numeric_limits<int>::max()));
}

} // namespace

RankData LeaderboardPupControl::RowOf(const GamesScoreEntry& entry) {
    RankData row;
    row.UserId = entry.playerId;
    row.NickName = entry.userName;
    row.RankNum = Clamped(entry.rank);
    row.RanckScore = Clamped(entry.score);
    return row;
}

void LeaderboardPupControl::OpenLeaderboard() {
    GamesServiceLink* service = OpenForService();
    if (!service) return;
    // The handler is set before the request, so a reply finds it in place.
    service->leaderboardScreen = Screen(&LeaderboardPupControl::Show);
    service->ShowLeaderBoard();
}

void LeaderboardPupControl::Show(const GamesBoardReply& reply) {
    rows.clear();
    for (const GamesScoreEntry& e : reply.top)
        rows.push_back(RowOf(e));
    hasMine = reply.mine.has_value();
    if (mySlot) {
        // Without an own entry the slot is reset to an empty RankData, so no earlier player's
        // numbers stay in it while it is hidden.
        mySlot->curRankData = hasMine ? RowOf(*reply.mine) : RankData{};
        mySlot->isMyRank = hasMine;
        mySlot->SetData();
        mySlot->gameObject().SetActive(hasMine);
    }
    if (noScoreObj) noScoreObj->SetActive(!hasMine);
    if (!wrapper) return;
    wrapper->SetCallbacks([this](GameObject& row, int i) { OnItemRefresh(row, i); }, nullptr);
    wrapper->Build(static_cast<int>(rows.size()), 0);
}

void LeaderboardPupControl::OnItemRefresh(GameObject& row, int index) {
    auto* slot = row.GetComponent<RankItemSlot>();
    if (!slot || index < 0 || static_cast<size_t>(index) >= rows.size()) return;
    const RankData& data = rows[static_cast<size_t>(index)];
    slot->curRankData = data;
    // Rows are matched by player id, so a tie in rank or score marks nobody else. `hasMine` is
    // tested first because the slot holds an empty id when the player has no entry.
    slot->isMyRank = hasMine && mySlot && data.UserId == mySlot->curRankData.UserId;
    slot->SetData();
}

} // namespace pawvane
