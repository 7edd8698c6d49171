/*
 * Makes a chunk's slots in Awake and registers with ObstacleManager in Start, which calls
 * LoadLevel straight back for the first layout; the manager calls it again for later ones.
 * LoadLevel clears the grid, then SetShowPos turns each row of text into shown or hidden slots.
 */
#include "obstacle_creater.h"

#include "layout_reader.h"
#include "obstacle_checker.h"
#include "obstacle_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "run/game_controller.h"

#include <algorithm>

namespace pawvane {

void ObstacleCreater::Awake() {
    FillLane(checkersL, checkerLTran);
    FillLane(checkersR, checkerRTran);
    FillLane(checkersC, checkerCTran);
}

void ObstacleCreater::FillLane(std::vector<ObstacleChecker*>& lane,
                               const std::vector<Transform*>& anchors) {
    // Without a template the lanes keep their null entries, which the show and hide loops skip.
    if (!osbs) return;
    for (size_t i = 0; i < lane.size(); ++i) {
        if (i >= anchors.size() || !anchors[i]) {
            PV_LOG_ERROR("chunk '%s' has no anchor for row %zu", gameObject().name.c_str(), i);
            continue;
        }
        GameObject& slot = osbs.Instantiate(engine(), anchors[i]);
        // Zero offset from the anchor matches the default myPos, the place a slot returns to.
        slot.transform().localPosition = {};
        lane[i] = slot.GetComponent<ObstacleChecker>();
    }
}

void ObstacleCreater::Start() {
    if (ObstacleManager* m = ObstacleManager::instance) m->AddCreater(*this);
}

void ObstacleCreater::LoadLevel() {
    const GameController* gc = GameController::instance;
    ObstacleManager* m = ObstacleManager::instance;
    // Stage 1000 with level 7 gives id 1007.
    const int levelId = gc ? gc->CurrentStage() + gc->CurrentLevel() : 0;
    const std::string* text = m ? m->LevelText(levelId) : nullptr;
    // Hiding comes before the text check, so a missing layout leaves the chunk empty instead of
    // showing its previous obstacles. It also clears rows that a shorter layout does not reach.
    NoneLoad();
    if (text) SetShowPos(*text);
}

void ObstacleCreater::NoneLoad() {
    // Only rows that all three lanes have are handled, so the indexing below stays in range.
    const size_t rows = std::min({checkersL.size(), checkersC.size(), checkersR.size()});
    for (size_t i = 0; i < rows; ++i)
        for (ObstacleChecker* slot : {checkersL[i], checkersC[i], checkersR[i]})
            if (slot) slot->SetItemHide();
}

void ObstacleCreater::SetShowPos(std::string_view mapText) {
    const size_t rows = std::min({checkersL.size(), checkersC.size(), checkersR.size()});
    ForEachLayoutRow(mapText, rows, [&](size_t i, const LayoutRow& row) {
        const std::pair<ObstacleChecker*, int> lanes[] = {
            {checkersL[i], row.left()}, {checkersC[i], row.center()}, {checkersR[i], row.right()}};
        for (const auto& [slot, value] : lanes) {
            if (!slot) continue;
            // Layout values start at 1 and block indices at 0: value 15 shows index 14, the last
            // block.
            if (value != 0)
                slot->SetItemshow(value - 1);
            else
                slot->SetItemHide();
        }
    });
}

} // namespace pawvane
