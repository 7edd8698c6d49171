/*
 * Fills and opens the result panel in one call: keys, bonus text, best score, then particles,
 * slide-in and camera. Scene references and singletons are tested before use, so a panel with
 * parts left unset still shows the rest.
 */
#include "result_manager.h"

#include "character_controller_ingame.h"
#include "data/data_manager.h"
#include "game_controller.h"
#include "number_text.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/label.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

void ResultManager::SettingResultPanel(double bonus, int cnt) {
    // The button and effect arrays hold three entries, so a count of 5 lights three and a negative
    // count none.
    const int keys = std::clamp(cnt, 0, 3);
    for (int i = 0; i < keys; ++i) {
        if (GameObject* b = getBtn[static_cast<size_t>(i)]) b->SetActive(false);
        if (GameObject* e = sliceEffect[static_cast<size_t>(i)]) e->SetActive(true);
    }
    if (!labels_.empty() && labels_[0]) {
        std::string number;
        // Rounds to the nearest whole percent, halves away from zero: 12.5 shows as "+13%".
        FormatPlain(number, static_cast<int64_t>(std::llround(bonus)));
        labels_[0]->text = "+" + number + "%";
    }
    ShowBest();
    if (ps_) ps_->Play();
    if (tp) tp->PlayForward();
    if (CharacterControllerIngame* r = CharacterControllerIngame::instance)
        r->SetCharacterActionCam(true, false);
    DataManager* dm = DataManager::instance;
    if (dm && dm->isServerEmpty) {
        if (dm->GameServer) dm->GameServer->GetServerDataListAll();
        dm->isServerEmpty = false;
    }
}

// The best score as the profile has it now: the run's own when it set a new one (ResultShow has
// already stored it).
void ResultManager::ShowBest() {
    const GameController* gc = GameController::instance;
    const DataManager* dm = DataManager::instance;
    if (newRecord) newRecord->SetActive(gc && gc->isNewRecord);
    if (!bestLabel) return;
    const int best = dm ? dm->BestScore() : 0;
    // The larger value wins: 500 stored and 620 run shows 620. With no DataManager the run's own
    // score stands in.
    FormatGrouped(engine(), text_, std::max(best, gc ? gc->RunScore() : 0));
    bestLabel->text = text_;
}

} // namespace pawvane
