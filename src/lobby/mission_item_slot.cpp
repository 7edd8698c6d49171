/*
 * Draws one mission row and handles its reward button. SetMissionData clears the row, reads count
 * and state from the profile lists and picks the in-progress or complete look, storing COMPLETE
 * when it finds the target reached. GetRewardBtnClick claims through MissionDataManager, then
 * refreshes the lobby's numbers and the popup, which fills its rows through SetMissionData again.
 * `curMissionData` and `mType` must therefore be set before either runs.
 */
#include "mission_item_slot.h"

#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "data/reward_enums.h"
#include "lobby/mission_pup_control.h"
#include "lobby/ui_manager.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/sprite.h"
#include "shell/custom_ui_localize.h"

#include <algorithm>

namespace pawvane {

namespace {

constexpr int State(myMissionState s) {
    return static_cast<int>(s);
}

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetTitle(CustomUILocalize* title, const std::string& key, int target) {
    if (!title) return;
    title->key = key;
    title->AddCenterData = target;
    title->OnLocalize();
}

} // namespace

const std::string& MissionItemSlot::RewardIconOf(const std::array<std::string, 5>& icons,
                                                 int rewardId) {
    // Static because the function returns a reference: a local empty string would be gone by the
    // time the caller reads it. The other results point into `icons` and live as long as that
    // array.
    static const std::string kNone;
    switch (static_cast<RewardItemType>(rewardId)) {
    case RewardItemType::Jewel:
        return icons[1];
    case RewardItemType::Cat:
        return kNone;
    case RewardItemType::BronzeKey:
        return icons[2];
    case RewardItemType::SilverKey:
        return icons[3];
    case RewardItemType::GoldKey:
        return icons[4];
    default:
        return icons[0];
    }
}

// Reading stops at the first character after the digits, so "Row12" gives 12 and "Row3_7" gives 3.
int MissionItemSlot::RowNumberOf(std::string_view name) {
    const size_t first = name.find_first_of("0123456789");
    if (first == std::string_view::npos) return 0;
    int n = 0;
    for (size_t i = first; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i)
        n = n * 10 + (name[i] - '0');
    return n;
}

// The mission id is the index into the state list. Without a profile or a list type the row reads
// as INCOMPLETE, which offers no claim by itself.
int MissionItemSlot::ReadState() const {
    const DataManager* dm = DataManager::instance;
    if (!dm || mType == MissionType::none) return State(myMissionState::INCOMPLETE);
    return dm->getUserStateListData(mType == MissionType::Daily ? DataListType::dailyState
                                                                : DataListType::missionState,
                                    curMissionData.mId);
}

int MissionItemSlot::ReadCount() const {
    const DataManager* dm = DataManager::instance;
    if (!dm || mType == MissionType::none) return 0;
    return dm->getUserStateListData(mType == MissionType::Daily ? DataListType::dailyCount
                                                                : DataListType::missionCount,
                                    curMissionData.mId);
}

// Rows are reused for different missions, so everything the previous one may have shown is reset
// first. Without this, a claimed mark or the complete look could remain on a mission still in
// progress.
void MissionItemSlot::initData() {
    Show(missionSets[0], false);
    Show(missionSets[1], false);
    if (missionRewardIcon) missionRewardIcon->gameObject().SetActive(false);
    for (CustomUILocalize* title : {mTitle, mCTitle})
        if (title) title->key.clear();
    if (rImg) rImg->spriteName.clear();
    if (rCount) rCount->text.clear();
    if (mProgressData) mProgressData->text.clear();
    if (mProgressBar) mProgressBar->SetValue(0);
}

void MissionItemSlot::ShowProgress(int count, int target) {
    // A target of 0 or less shows a full bar and avoids dividing by zero. Otherwise 3 of 12 gives
    // 0.25, and 15 of 12 is held at 1 although the text still reads 15/12.
    if (mProgressBar)
        mProgressBar->SetValue(target > 0 ? std::clamp(float(count) / float(target), 0.0f, 1.0f)
                                          : 1.0f);
    if (mProgressData) {
        const Localization& loc = engine().localization();
        std::string& text = mProgressData->text;
        text = loc.FormatNumber(count);
        text += '/';
        text += loc.FormatNumber(target);
    }
}

void MissionItemSlot::ShowComplete(bool claimed) {
    // The target stands in for the count, so a mission with 14 of 10 reads 10/10 once complete.
    const int target = curMissionData.mCondition_3;
    ShowProgress(target, target);
    Show(missionSets[1], true);
    if (missionRewardIcon) missionRewardIcon->gameObject().SetActive(claimed);
    if (rBtnLabel) rBtnLabel->color = rewardColors[claimed ? 1 : 0];
    if (rewardBtnTxt) {
        rewardBtnTxt->key = claimed ? kClaimedKey : kClaimableKey;
        rewardBtnTxt->OnLocalize();
    }
    // The button stays visible after the claim but is disabled, with its caption in the claimed
    // colour and text.
    if (rewardBtn) rewardBtn->SetIsEnabled(!claimed);
}

void MissionItemSlot::SetMissionData() {
    initData();
    const MissionData& m = curMissionData;
    if (rImg) rImg->spriteName = RewardIconOf(rewardIcons, m.rewardId);
    // Odd row numbers get the background. The number comes from the object's name, so the stripe
    // belongs to the row object and not to the mission it shows.
    if (MissionBG) MissionBG->gameObject().SetActive(RowNumberOf(gameObject().name) % 2 == 1);

    const int target = m.mCondition_3;
    // The titles take their key before a look is shown: a localized label shown with no key
    // would read its old text as one.
    SetTitle(mTitle, m.mStrKey, target);
    SetTitle(mCTitle, m.mStrKey, target);
    const int count = ReadCount();
    int state = ReadState();
    // Only INCOMPLETE moves on here: at 5 of 5 it becomes COMPLETE, while a REWARDED mission keeps
    // its state and cannot be offered again. The local `state` changes as well, so this same fill
    // already draws the complete look.
    if (state == State(myMissionState::INCOMPLETE) && count >= target) {
        // Reached while nobody looked: the row is where the mission is found complete.
        if (DataManager* dm = DataManager::instance; dm && mType != MissionType::none)
            dm->setUserStateListData(mType == MissionType::Cumulative ? DataListType::missionState
                                                                      : DataListType::dailyState,
                                     m.mId, State(myMissionState::COMPLETE));
        state = State(myMissionState::COMPLETE);
    }
    switch (static_cast<myMissionState>(state)) {
    case myMissionState::COMPLETE:
        ShowComplete(false);
        break;
    case myMissionState::REWARDED:
        ShowComplete(true);
        break;
    default: // INCOMPLETE below its target, ACCEPT
        ShowProgress(count, target);
        Show(missionSets[0], true);
        break;
    }

    const Localization& loc = engine().localization();
    if (expData) expData->text = loc.FormatNumber(m.rewardEXP);
    if (rCount) rCount->text = loc.FormatNumber(m.rewardNum);
}

void MissionItemSlot::GetRewardBtnClick() {
    UIManager::ButtonSound();
    const DataManager* dm = DataManager::instance;
    MissionDataManager* missions = dm ? dm->MissionManager : nullptr;
    // A missing profile or mission manager takes the same way out as a refused claim: the list is
    // redrawn and no gold, jewel or experience display is touched.
    if (!missions || !missions->ClaimReward(mType, curMissionData.mId, isFinishMission)) {
        // The row offered a claim the rules refuse: the mission changed since the row was drawn
        // (the backend's lists can arrive after the lobby opened). Draw the list as it stands
        // now, or the row would go on offering it.
        if (myParentPup) myParentPup->setMissionData();
        return;
    }
    UIManager* ui = UIManager::instance;
    if (ui) {
        ui->setGoldData();
        ui->setJewelData();
        // Gold gained in the lobby recounts both lists' waiting rewards (UIManager.GetGoldCheck).
        if (curMissionData.rewardId == static_cast<int>(RewardItemType::Gold))
            ui->checkCompleteMission(MissionType::none);
        ui->setUserExpData();
    }
    if (myParentPup) {
        // A daily claim can also advance the mission that counts claims, so the row the popup
        // remembered for it is refilled too.
        if (mType == MissionType::Daily) myParentPup->setFinishMissionData();
        myParentPup->setMissionExpEffectPlay();
        myParentPup->setMissionData();
    }
    if (ui) {
        // These checks come after the popup's redraw because refilling a row can mark a mission
        // COMPLETE, and the check should see that state.
        ui->checkNewKey();
        ui->checkCompleteMission(mType);
    }
}

} // namespace pawvane
