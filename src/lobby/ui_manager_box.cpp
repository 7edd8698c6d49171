// UIManager's key-and-box sequence: the key is spent at once, the reveal comes two seconds
// later, the grade's glow one second after it, and the reward popup one second after that. Each
// step is a named timed call that first cancels a pending call of itself, so a step never runs
// twice for one box. The box view (BoxViewControl) shows each step; the reward popup books the
// whole row at the reveal, and its close only shows.
//
// A new box waits until the last one's reward popup has been closed: the popup shows one row at a
// time. A box whose key was spent before the game stopped, and whose reveal never came, is
// revealed at the next lobby (RevealKeptBox).
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "lobby/box_reward_pup_control.h"
#include "lobby/box_view_control.h"
#include "lobby/key_slot_btn.h"
#include "lobby/tutorial_control.h"
#include "platform/game_object.h"
#include "shell/sound_manager.h"
#include "ui_manager.h"

#include <optional>

namespace pawvane {

namespace {

constexpr float kRevealDelay = 2, kGlowDelay = 1, kPopupDelay = 1;
// The sound of a cat coming out of a box, by its grade.
constexpr int kNormalCatEffect = 12, kRareCatEffect = 13, kEpicCatEffect = 14;

int CatGradeOf(int cat) {
    const CatDataManager* cats = CatDataManager::instance;
    return cats ? cats->getCatGrade(cat) : 0;
}

} // namespace

bool UIManager::ClickKeySlot(KeyGrade myType) {
    DataManager* dm = DataManager::instance;
    if (isBoxGetAnim || !dm || !dm->boxManager || !boxReward || boxReward->curBoxData) return false;
    if (!dm->boxManager->UseKey(myType)) return false;
    if (BoxView) {
        BoxView->gameObject().SetActive(false);
        BoxView->enableDesText(false);
        BoxView->curKeyType = myType;
        BoxView->PlayCatGetAnim();
    }
    boxReward->curKeyType = myType;
    isBoxGetAnim = true;
    // The slot shows what the profile now holds, whichever key was used (the tutorial's too).
    const auto entry = static_cast<size_t>(static_cast<int>(myType) - kKeyGradeBase);
    if (entry < myKeySlotBtnArr.size() && myKeySlotBtnArr[entry]) {
        KeySlotBtn& slot = *myKeySlotBtnArr[entry];
        slot.keyCount =
            dm->getUserStateListData(DataListType::haveKeyList, static_cast<int>(entry));
        slot.SetData();
    }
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
        if (BoxView) BoxView->CatEscape(rewardCatNum);
        const int grade = CatGradeOf(rewardCatNum);
        if (SoundManager* s = SoundManager::instance)
            s->ChangeEffects(grade == static_cast<int>(CatGrade::Epic)   ? kEpicCatEffect
                             : grade == static_cast<int>(CatGrade::Rare) ? kRareCatEffect
                                                                         : kNormalCatEffect);
        ShowBoxBooked();
    }
    CancelInvoke("CallBoxReward");
    Invoke("CallBoxReward", kGlowDelay, [this] { CallBoxReward(); });
}

void UIManager::CallBoxReward() {
    CancelInvoke("CallBoxReward");
    if (BoxView) BoxView->GetCatEffect(CatGradeOf(rewardCatNum));
    CancelInvoke("CallBoxRewardPup");
    Invoke("CallBoxRewardPup", kPopupDelay, [this] { CallBoxRewardPup(); });
}

void UIManager::CallBoxRewardPup() {
    CancelInvoke("CallBoxRewardPup");
    if (BoxView) {
        BoxView->gameObject().SetActive(true);
        BoxView->isBoxGetAnim = false;
    }
    isBoxGetAnim = false;
    // A popup closed before it came up does not come up again: the box view is simply handed
    // back.
    if (boxReward && boxReward->curBoxData)
        boxReward->CallPupTPTS();
    else
        AbleBoxDes();
    if (BoxView) BoxView->CageClose();
    ButtonEnable(false);
    checkNewKey();
}

void UIManager::AbleBoxDes() {
    setGoldData();
    setJewelData();
    if (BoxView && !isBoxGetAnim) BoxView->enableDesText(true);
}

void UIManager::ShowBoxBooked() {
    CheckNewCat();
    CheckUpgradeCat();
    // The cat's inventory card shows the pieces won (and the cat, when the box unlocked it), the
    // header the gold and jewels.
    catUpgradeSlotSetData(rewardCatNum);
    setGoldData();
    setJewelData();
}

bool UIManager::RevealKeptBox() {
    const DataManager* dm = DataManager::instance;
    const std::optional<KeyGrade> grade =
        dm && dm->boxManager ? dm->boxManager->KeyInUse() : std::nullopt;
    if (!grade || isBoxGetAnim || !boxReward || boxReward->curBoxData) return false;
    boxReward->curKeyType = *grade;
    if (!boxReward->setRewardData()) return false;
    rewardCatNum = boxReward->curBoxData->rCatId;
    ShowBoxBooked();
    // The tutorial's key is spent: its step and cover go, as when the key is used, and the popup's
    // close moves the tutorial on to the relay.
    if (isTutoPlay && LobbyTuto) {
        LobbyTuto->isGetCat = true;
        LobbyTuto->DisableBg(false);
        LobbyTuto->resetTutoObj();
    }
    boxReward->CallPupTPTS();
    return true;
}

bool UIManager::BoxPending() const {
    return isBoxGetAnim || (boxReward && boxReward->curBoxData);
}

} // namespace pawvane
