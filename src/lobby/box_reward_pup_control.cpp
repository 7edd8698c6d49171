/*
 * Reveals a box, shows its three rewards and returns to the lobby on closing. setRewardData holds
 * the row won in curBoxData, and ClosePupTPTS uses that as its mark that a reveal is still to be
 * closed.
 */
#include "box_reward_pup_control.h"

#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "lobby/box_reward_slot.h"
#include "lobby/cat_select_btn.h"
#include "lobby/ui_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace pawvane {

bool BoxRewardPupControl::setRewardData() {
    // Emptied first, so that a failed reveal cannot leave the previous box's row behind.
    curBoxData.reset();
    DataManager* dm = DataManager::instance;
    BoxDataManager* boxes = dm ? dm->boxManager : nullptr;
    // Without a data manager or box manager this is empty, and ends in the same refusal as a grade
    // with no row.
    const std::optional<BoxDataManager::Reveal> won =
        boxes ? boxes->RevealBox(curKeyType) : std::nullopt;
    if (!won) {
        PV_LOG_ERROR("no box row for key grade %d", static_cast<int>(curKeyType));
        return false;
    }
    curBoxData = won->row;
    const BoxData& r = *curBoxData;
    const bool isNew = won->isNewCat;
    const CatDataManager* cats = CatDataManager::instance;
    // Only the third line, the cat, carries a sprite name, a grade and the new mark.
    if (BoxRewards[0]) BoxRewards[0]->setData(r.rType_1, r.rCount_1, "", 0, false);
    if (BoxRewards[1]) BoxRewards[1]->setData(r.rType_2, r.rCount_2, "", 0, false);
    if (BoxRewards[2])
        BoxRewards[2]->setData(r.rType_3, r.rCount_3, CatSelectBtn::CatSpriteName(r.rCatId),
                               cats ? cats->getCatGrade(r.rCatId) : 0, isNew);
    EnabelRewardSet(true);
    return true;
}

void BoxRewardPupControl::EnabelRewardSet(bool isEable) {
    for (BoxRewardSlot* line : BoxRewards)
        if (line) line->gameObject().SetActive(isEable);
}

void BoxRewardPupControl::ClosePupTPTS() {
    PopupBase::ClosePupTPTS();
    // The reveal booked the reward; a second close (the backdrop and OK in one frame) moves no
    // tutorial either.
    if (!curBoxData) return;
    // Emptied before the lobby is called, so a close arriving during those calls stops at the test
    // above.
    curBoxData.reset();
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    ui->AbleBoxDes();
    if (ui->isTutoPlay) ui->CallNextTuto();
}

} // namespace pawvane
