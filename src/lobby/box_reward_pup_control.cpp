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
    curBoxData.reset();
    DataManager* dm = DataManager::instance;
    BoxDataManager* boxes = dm ? dm->boxManager : nullptr;
    const BoxData* row = boxes ? boxes->getRewardData(static_cast<int>(curKeyType)) : nullptr;
    if (!row) {
        PV_LOG_ERROR("no box row for key grade %d", static_cast<int>(curKeyType));
        return false;
    }
    curBoxData = *row;
    const BoxData& r = *curBoxData;
    const bool isNew = boxes->GrantReveal(r);
    const CatDataManager* cats = CatDataManager::instance;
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
    // A second close (the backdrop and OK in one frame) credits nothing and moves no tutorial.
    if (!curBoxData) return;
    const BoxData won = *curBoxData;
    curBoxData.reset();
    DataManager* dm = DataManager::instance;
    if (dm && dm->boxManager) dm->boxManager->GrantOnClose(won);
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    ui->AbleBoxDes();
    if (ui->isTutoPlay) ui->CallNextTuto();
}

} // namespace pawvane
