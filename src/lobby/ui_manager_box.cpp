// UIManager's key-and-box sequence: the key is spent at once, the reveal comes two seconds
// later, the grade's glow one second after it, and the reward popup one second after that. Each
// step is a named timed call that first cancels a pending call of itself, so a step never runs
// twice for one box.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "lobby/box_reward_pup_control.h"
#include "shell/sound_manager.h"
#include "ui_manager.h"

namespace pawvane {

namespace {

constexpr float kRevealDelay = 2, kGlowDelay = 1, kPopupDelay = 1;
// The sound of a cat coming out of a box, by its grade.
constexpr int kNormalCatEffect = 12, kRareCatEffect = 13, kEpicCatEffect = 14;

} // namespace

bool UIManager::ClickKeySlot(KeyGrade myType) {
    DataManager* dm = DataManager::instance;
    if (isBoxGetAnim || !dm || !dm->boxManager || !boxReward) return false;
    if (!dm->boxManager->UseKey(myType)) return false;
    boxReward->curKeyType = myType;
    isBoxGetAnim = true;
    ButtonEnable(true);
    checkNewKey();
    CancelInvoke("CallCatAnim");
    Invoke("CallCatAnim", kRevealDelay, [this] { CallCatAnim(); });
    return true;
}

void UIManager::CallCatAnim() {
    CancelInvoke("CallCatAnim");
    if (boxReward && boxReward->setRewardData()) {
        rewardCatNum = boxReward->curBoxData->rCatId;
        const CatDataManager* cats = CatDataManager::instance;
        const int grade = cats ? cats->getCatGrade(rewardCatNum) : 0;
        if (SoundManager* s = SoundManager::instance)
            s->ChangeEffects(grade == static_cast<int>(CatGrade::Epic)   ? kEpicCatEffect
                             : grade == static_cast<int>(CatGrade::Rare) ? kRareCatEffect
                                                                         : kNormalCatEffect);
        CheckNewCat();
        CheckUpgradeCat();
        // The cat's inventory card shows the pieces won (and the cat, when the box unlocked it).
        catUpgradeSlotSetData(rewardCatNum);
    }
    CancelInvoke("CallBoxReward");
    Invoke("CallBoxReward", kGlowDelay, [this] { CallBoxReward(); });
}

void UIManager::CallBoxReward() {
    CancelInvoke("CallBoxReward");
    CancelInvoke("CallBoxRewardPup");
    Invoke("CallBoxRewardPup", kPopupDelay, [this] { CallBoxRewardPup(); });
}

void UIManager::CallBoxRewardPup() {
    CancelInvoke("CallBoxRewardPup");
    isBoxGetAnim = false;
    if (boxReward) boxReward->CallPupTPTS();
    ButtonEnable(false);
    checkNewKey();
}

void UIManager::AbleBoxDes() {
    setGoldData();
    setJewelData();
}

} // namespace pawvane
