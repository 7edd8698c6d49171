/*
 * Asks the games service for the achievements and shows its answer as a count and a scroll list.
 * OpenAchievements registers Show for the reply, Show stores the list, and the list then calls
 * OnItemRefresh to fill its rows.
 */
#include "achievement_pup_control.h"

#include "data/games_service_link.h"
#include "lobby/achievement_item_slot.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui/label.h"
#include "platform/ui/recycling_scroll_list.h"

#include <algorithm>

namespace pawvane {

void AchievementPupControl::OpenAchievements() {
    GamesServiceLink* service = OpenForService();
    if (!service) return;
    // Registered before the request, so that an answer arriving at once finds its receiver.
    service->achievementsScreen = Screen(&AchievementPupControl::Show);
    service->ShowAchievements();
}

void AchievementPupControl::Show(const GamesAchievementsReply& reply) {
    // Kept as a copy because rows are filled from it while scrolling, after the reply has been
    // handled.
    achievements = reply.achievements;
    if (unlockedTxt) {
        const auto unlocked = std::count_if(achievements.begin(), achievements.end(),
                                            [](const AchievementState& a) { return a.unlocked; });
        const Localization& loc = engine().localization();
        count_ = loc.FormatNumber(unlocked);
        count_ += " / ";
        count_ += loc.FormatNumber(static_cast<int64_t>(achievements.size()));
        unlockedTxt->text = count_;
    }
    if (!wrapper) return;
    // The callback has to be in place before Build can ask for rows.
    wrapper->SetCallbacks([this](GameObject& row, int i) { OnItemRefresh(row, i); }, nullptr);
    wrapper->Build(static_cast<int>(achievements.size()), 0);
}

void AchievementPupControl::OnItemRefresh(GameObject& row, int index) {
    auto* slot = row.GetComponent<AchievementItemSlot>();
    // Rows outside the current list are left untouched.
    if (!slot || index < 0 || static_cast<size_t>(index) >= achievements.size()) return;
    slot->curData = achievements[static_cast<size_t>(index)];
    slot->SetData();
}

} // namespace pawvane
