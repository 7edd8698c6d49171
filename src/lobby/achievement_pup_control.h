// AchievementPupControl: the games service's achievements screen. Every achievement of the
// service's catalogue, in the catalogue's order, in a recycling scroll list of
// AchievementItemSlot rows, locked or unlocked with its progress, and a count of the unlocked
// ones under the title.
//
// UIManager.CallAchiveMent opens it (OpenAchievements); the list is asked for afresh at every
// opening, so an unlock or progress reported since shows at once. Opening, waiting and failures
// are GamesScreenPup's.
#pragma once

#include "games_screen_pup.h"
#include "platform/games_service.h"

#include <string>
#include <vector>

namespace pawvane {

class Label;

class AchievementPupControl : public GamesScreenPup {
public:
    // ---- scene-set -------------------------------------------------------------------------
    Label* unlockedTxt = nullptr; // "3 / 10": the unlocked ones, of all

    // ---- state -----------------------------------------------------------------------------
    std::vector<AchievementState> achievements; // as the service last answered

    void OpenAchievements();
    // The scroll list's callback, with the row object and the position it shows.
    void OnItemRefresh(GameObject& row, int index);

private:
    void Show(const GamesAchievementsReply& reply);

    std::string count_; // reused from one answer to the next
};

} // namespace pawvane
