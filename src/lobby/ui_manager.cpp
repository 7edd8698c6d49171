/*
 * Runs the lobby: it fills the header, badges, maps, relay and key slots from DataManager and
 * writes the player's choices and purchases back to it. InitLobbyData does the first filling, a
 * short delay after Start; later actions change the data and then call the set or check method
 * that redraws the part concerned. curOpenPopup, shared with PopupBase through openPopupRecord,
 * names the popup the back key acts on. The flags isBoxGetAnim, isTutoPlay and starting_ make the
 * back key do nothing while a box opens, the tutorial runs or a run is starting.
 */
#include "ui_manager.h"

#include "data/cat_data_manager.h"
#include "data/cat_enums.h"
#include "data/data_manager.h"
#include "data/day_check_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "data/reward_enums.h"
#include "lobby/box_view_control.h"
#include "lobby/cat_info_pup_control.h"
#include "lobby/cat_info_view.h"
#include "lobby/cat_list_pup_control.h"
#include "lobby/cat_select_btn.h"
#include "lobby/charge_view.h"
#include "lobby/common_pup_control.h"
#include "lobby/key_slot_btn.h"
#include "lobby/lobby_buttons.h"
#include "lobby/mission_pup_control.h"
#include "lobby/option_pup_control.h"
#include "lobby/rewarded_video_screen.h"
#include "lobby/tutorial_control.h"
#include "lobby/user_level_up_pup_control.h"
#include "platform/engine.h"
#include "platform/preference_store.h"
#include "platform/tween/tween_alpha.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/toggle.h"
#include "shell/custom_ui_localize.h"
#include "shell/popup_base.h"
#include "shell/sound_catalog.h"
#include "shell/sound_manager.h"

#include <algorithm>
#include <array>

namespace pawvane {

namespace {

// The map names by index; ids beyond them leave the display as it is.
constexpr std::array<const char*, 4> kMapNameKeys{"Map1", "Map2", "Map3", "Map4"};
// Badges show this letter, not the count behind them.
constexpr char kBadgeLetter = 'N';
constexpr float kCoverFadeSeconds = 0.1f;

void Show(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Relocalize(CustomUILocalize* label) {
    if (label) label->OnLocalize();
}

// The experience the current level takes (NextLevelEXP), 0 for a level the table lacks.
int ExpToLeaveLevel(DataManager& dm) {
    const LevelData* row = dm.getCurLevelData(dm.MyLevel());
    return row ? row->NextLevelEXP : 0;
}

} // namespace

// [SECTION] life ---------------------------------------------------------------------------------

void UIManager::Awake() {
    SetInstance(instance);
    LobbyLink::instance = this;
    // The record is a pointer into this object, so OnDestroy has to take it back.
    PopupBase::openPopupRecord = &curOpenPopup;
}

void UIManager::OnEnable() {
    language_.Listen(engine().localization());
}

void UIManager::OnDisable() {
    language_.Stop();
}

void UIManager::OnDestroy() {
    // Clears only what still points to this object: if another lobby has registered itself
    // meanwhile, its entries must survive the end of this one.
    if (LobbyLink::instance == this) LobbyLink::instance = nullptr;
    if (PopupBase::openPopupRecord == &curOpenPopup) PopupBase::openPopupRecord = nullptr;
}

void UIManager::Start() {
    Invoke("InitLobbyData", kInitDelay, [this] { InitLobbyData(); });
}

void UIManager::Update() {
    const Input& in = engine().input;
    if (in.GetKeyDown(KeyCode::Escape)) BackKey();
}

void UIManager::InitLobbyData() {
    DataManager* dm = DataManager::instance;
    // Without a DataManager nothing is filled and isLobbyFilled is not set here.
    if (!dm) return;
    SelectCatSlotInit();
    KeySlotInit(false);
    if (CatInfo) CatInfo->InitCatList();
    resetFirstCat();
    setMapSelectData();
    setGoldData();
    setJewelData();
    setUserExpData();
    setUserName();
    CheckNewCat();
    CheckUpgradeCat();
    for (MissionPupControl* view : myMissionViews)
        if (view) view->setMissionData();
    // A stored map that is not open is replaced by the Forest before curMapNum is taken from it.
    // An unknown id counts as index 0: a stored 5000 gives curMapNum 0, and MapControl then writes
    // 1000 back.
    if (!MapIsOpen(MapIndexOf(dm->MapNum()))) dm->MapNum(static_cast<int>(StageSelect::Forest));
    curMapNum = MapIndexOf(dm->MapNum());
    MapControl();
    if (dm->dayCheck) dm->dayCheck->SetTime();
    checkCompleteMission(MissionType::none);
    if (SoundManager* s = SoundManager::instance) s->ChangeBGM(kLobbyMusic);
    // The presence of the key decides, not its value.
    if (PreferenceStore* prefs = engine().services().prefs;
        LobbyTuto && prefs && !prefs->HasKey(kLobbyTutoKey)) {
        // The run's tutorial comes after this one, so a profile that has played it was made by a
        // build from before the lobby tutorial: its player is past the first lobby.
        if (prefs->HasKey(kRunTutoKey))
            prefs->SetBool(kLobbyTutoKey, true);
        else
            LobbyTuto->CallTuto();
    }
    isLobbyFilled = true;
    // When a kept box is revealed, the rating request is left out of this visit, so the two do not
    // open over each other.
    if (RevealKeptBox()) return;
    // Zero runs would also pass the modulo test, so the count must be at least 1 for a new player
    // not to be asked.
    if (!dm->isGameRate() && dm->GameCount() >= 1 && dm->GameCount() % kRateEveryRuns == 0 &&
        RateAppPup)
        RateAppPup->CallPupTPTS();
}

// [SECTION] header and badges --------------------------------------------------------------------

void UIManager::setGoldData() {
    if (GameMoneysData[0] && DataManager::instance)
        GameMoneysData[0]->text =
            engine().localization().FormatNumber(DataManager::instance->MyGold());
}

void UIManager::setJewelData() {
    if (GameMoneysData[1] && DataManager::instance)
        GameMoneysData[1]->text =
            engine().localization().FormatNumber(DataManager::instance->MyJewel());
}

// Offers the level-up popup once the experience covers what the level takes, then draws the header
// either way. With 100 needed, 99 does nothing and 100 opens it. At UserMaxLevel no popup opens,
// whatever the experience.
void UIManager::setUserExpData() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    if (dm->CurLevelExp() >= ExpToLeaveLevel(*dm) && dm->MyLevel() < dm->UserMaxLevel)
        CallUserLevelUp();
    ShowUserExp();
}

// Only draws the level, the bar and the "have/need" text; unlike setUserExpData it cannot open the
// level-up popup.
void UIManager::ShowUserExp() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // 30 of 120 fills a quarter of the bar, and 150 of 120 is held at 1. A need of 0 is kept out
    // of the division.
    const int need = ExpToLeaveLevel(*dm);
    const int exp = dm->CurLevelExp();
    // At the top level nothing more is needed: the bar stays full.
    if (userEXPBar)
        userEXPBar->fillAmount = need > 0 ? std::min(1.0f, float(exp) / float(need)) : 1;
    const Localization& loc = engine().localization();
    if (UserLevelDatas[0]) UserLevelDatas[0]->text = std::to_string(dm->MyLevel());
    if (UserLevelDatas[1]) {
        std::string& text = UserLevelDatas[1]->text;
        text = loc.FormatNumber(exp);
        text += '/';
        text += loc.FormatNumber(need);
    }
}

// Goes through ShowUserExp rather than setUserExpData, so refreshing the numbers never starts a
// level-up.
void UIManager::ShowHeaderNumbers() {
    setGoldData();
    setJewelData();
    ShowUserExp();
}

void UIManager::setUserName() {
    if (UserLevelDatas[2] && DataManager::instance)
        UserLevelDatas[2]->text = DataManager::instance->MyName();
}

// `index` picks the letter label and the badge object alike and is not range-checked: pass one of
// the badge constants.
void UIManager::SetBadge(int index, bool shown) {
    const auto i = static_cast<size_t>(index);
    if (newCountData[i]) newCountData[i]->text.assign(1, kBadgeLetter);
    Show(newObjectSets[i], shown);
}

void UIManager::CheckNewCat() {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Only cats in the state unlock count as new. SetCharSelect sets a placed cat to select, which
    // takes it out of this count.
    newCatCount = static_cast<int>(std::count(dm->CatStateArr.begin(), dm->CatStateArr.end(),
                                              static_cast<int>(CatState::unlock)));
    SetBadge(kNewCatBadge, newCatCount > 0);
}

void UIManager::CheckUpgradeCat() {
    if (const CatDataManager* cats = CatDataManager::instance)
        SetBadge(kUpgradeBadge, cats->CountLevelUpReady() > 0);
}

void UIManager::checkCompleteMission(MissionType curType) {
    const DataManager* dm = DataManager::instance;
    MissionDataManager* missions = dm ? dm->MissionManager : nullptr;
    if (!missions) return;
    // The two tests exclude rather than select: Daily skips the first half, Cumulative skips the
    // second, and any other type, such as none, refreshes both badges.
    if (curType != MissionType::Daily) {
        completeMission = missions->CheckAllMissionCompleteState();
        SetBadge(kMissionBadge, completeMission > 0);
    }
    if (curType != MissionType::Cumulative) {
        completeDaily = missions->CheckAllDailyCompleteState();
        SetBadge(kDailyBadge, completeDaily > 0);
    }
}

void UIManager::checkNewKey() {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Starts from 0 on each call and adds up the keys of all grades: 2, 0 and 1 give 3 and show
    // the badge.
    newKeyCount = 0;
    for (int keys : dm->haveKeyArr)
        newKeyCount += keys;
    SetBadge(kKeyBadge, newKeyCount > 0);
}

// [SECTION] views --------------------------------------------------------------------------------

void UIManager::PlayMapCameraTween(int cId) {
    // The view already chosen is left alone, so repeated calls do not restart its slide.
    if (cId == saveCid) return;
    if (CameraTP && cId >= 0 && static_cast<size_t>(cId) < LobbyCameraPos.size()) {
        // Starts from where the camera is now, not from the last view's position, so a change of
        // view in mid-slide goes on without a jump.
        CameraTP->from = CameraTP->transform().localPosition;
        CameraTP->to = LobbyCameraPos[static_cast<size_t>(cId)];
        CameraTP->ResetToBeginning();
        CameraTP->PlayForward();
    }
    // Remembered even when the view has no camera position, so a second call for it also returns
    // early.
    saveCid = cId;
}

void UIManager::SetPreloader() {
    if (!preloaderA) return;
    // Replaces the delay and duration set on the tween, so the cover reacts at once and takes 0.1
    // s.
    preloaderA->delay = 0;
    preloaderA->duration = kCoverFadeSeconds;
    preloaderA->PlayReverse();
}

void UIManager::ButtonEnable(bool isFlag) {
    for (TweenPosition* t : TopBottomBtnSet)
        if (t) t->Play(isFlag);
}

void UIManager::ButtonSound() {
    SoundManager::Tap(kButtonTap);
}

// [SECTION] maps ---------------------------------------------------------------------------------

int UIManager::getMapNumber(int mNum) {
    // Index 0 is id 1000 and index 3 is id 4000; MapIndexOf turns these back.
    return 1000 * (mNum + 1);
}

// Any id not listed, 1000 among them, gives the first map, so the result is always an index from 0
// to 3.
int UIManager::MapIndexOf(int mapId) {
    switch (mapId) {
    case 4000:
        return 3;
    case 3000:
        return 2;
    case 2000:
        return 1;
    default:
        return 0;
    }
}

int UIManager::MapCount() const {
    const DataManager* dm = DataManager::instance;
    // Reports at least one map even with no data or an empty list, so the arrows' upper bound
    // never falls below index 0.
    return dm ? std::max<int>(1, static_cast<int>(dm->mapStateArr.size())) : 1;
}

bool UIManager::MapIsOpen(int index) const {
    const DataManager* dm = DataManager::instance;
    return dm && index >= 0 && index < MapCount() &&
           dm->getUserStateListData(DataListType::mapState, index) == 1;
}

// The arrows stop at the ends instead of wrapping round. Locked maps can be looked at too:
// MapControl shows the lock, and the start button stays disabled.
void UIManager::LeftMapBtnClick() {
    ButtonSound();
    if (curMapNum > 0) --curMapNum;
    MapControl();
}

void UIManager::RightMapBtnClick() {
    ButtonSound();
    if (curMapNum < MapCount() - 1) ++curMapNum;
    MapControl();
}

void UIManager::MapControl() {
    // The id is stored first because setMapSelectData reads it back from DataManager to choose the
    // name and number.
    if (DataManager* dm = DataManager::instance) dm->MapNum(getMapNumber(curMapNum));
    setMapSelectData();
    EnableStartLockImg(curMapNum);
}

void UIManager::setMapSelectData() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    const int id = dm->MapNum();
    // Only whole thousands from 1000 to 4000 have a name: 2500 or 5000 leaves the display
    // untouched, while 2000 gives index 1, the key "Map2" and stage number 2.
    if (id % 1000 != 0 || id < 1000 || id / 1000 > static_cast<int>(kMapNameKeys.size())) return;
    const int index = id / 1000 - 1;
    setMapData(kMapNameKeys[static_cast<size_t>(index)], index + 1);
}

void UIManager::setMapData(const std::string& mKey, int mIdx) {
    // mIdx counts from 1, so the left arrow is hidden at 1 and the right one at MapCount(). The
    // map objects below go by curMapNum, which counts from 0 and must already be up to date.
    Show(MapArrowImgs[0], mIdx != 1);
    Show(MapArrowImgs[1], mIdx != MapCount());
    for (size_t i = 0; i < MapObjArr.size(); ++i)
        Show(MapObjArr[i], static_cast<int>(i) == curMapNum);
    if (mapNameLabel) mapNameLabel->key = mKey;
    if (StageNumLabel) StageNumLabel->AddCenterData = mIdx;
    Relocalize(mapNameLabel);
    Relocalize(StageNumLabel);
}

void UIManager::EnableStartLockImg(int idx) {
    // One answer drives the lock text, the button, its effect and the lock object, so they cannot
    // disagree. The text gets the map's number counted from 1.
    const bool open = MapIsOpen(idx);
    if (mapLockTxt) {
        mapLockTxt->AddCenterData = idx + 1;
        mapLockTxt->OnLocalize();
        mapLockTxt->gameObject().SetActive(!open);
    }
    if (StartBtn) StartBtn->SetIsEnabled(open);
    Show(StartBtnEffect, open);
    Show(StartLockObj, !open);
}

// [SECTION] relay and cats -----------------------------------------------------------------------

void UIManager::SelectCatSlotInit() {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    for (size_t i = 0; i < CatBtnArr.size(); ++i) {
        CatSelectBtn* b = CatBtnArr[i];
        if (!b) continue;
        const int slot = static_cast<int>(i);
        const int cat = dm->getUserStateListData(DataListType::selectCatList, slot);
        // A stored 1 means the slot is locked.
        b->IsLock = dm->getUserStateListData(DataListType::selectCatSlotList, slot) == 1;
        // An empty slot (a negative cat) or a locked one keeps the CatIdx and IsAble its button
        // already had; SetData still runs for it.
        if (cat >= 0 && !b->IsLock) {
            b->CatIdx = cat;
            b->IsAble = true;
        }
        b->SetData();
    }
}

void UIManager::resetFirstCat() {
    const DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Shows the lobby object of the cat in relay slot 0 and hides the others; a negative number
    // matches none, so all are hidden.
    const int first = dm->getUserStateListData(DataListType::selectCatList, 0);
    for (size_t i = 0; i < CatObjArr.size(); ++i)
        Show(CatObjArr[i], static_cast<int>(i) == first);
}

void UIManager::CallCatList(int sId) {
    if (!CatList) return;
    // SetCharSelect later reads this slot as the one to fill, so it has to be set for each opening
    // of the list.
    CatList->CatSlotIdx = sId;
    CatList->CallPupTPTS();
}

void UIManager::CallCatInfoPup(CatInfoState callType, int cIdx) {
    if (!CatInfoPup) return;
    CatInfoPup->cPupStat = callType;
    CatInfoPup->SetData(cIdx);
}

// Puts cat `num` into the slot the cat list was opened for. A cat not yet in the relay goes to the
// first empty slot before the target, or else to the target itself: in {3, -1, -1}, cat 7 meant
// for slot 2 lands in slot 1. A cat already there swaps instead: in {3, 5, -1}, choosing 5 for
// slot 0 gives {5, 3, -1}.
void UIManager::SetCharSelect(int num) {
    DataManager* dm = DataManager::instance;
    if (!dm || !CatList || CatList->CatSlotIdx < 0) return;
    if (isTutoPlay && num == 0) return;
    const int slots = static_cast<int>(dm->selectCatArr.size());
    // Writes one slot completely: its button if there is one, then the stored cat and its level.
    // Both lists are written here together so that a slot's level always belongs to its cat.
    auto place = [&](int slot, int cat) {
        if (slot < static_cast<int>(CatBtnArr.size()) && CatBtnArr[static_cast<size_t>(slot)]) {
            CatSelectBtn& b = *CatBtnArr[static_cast<size_t>(slot)];
            b.CatIdx = cat;
            b.IsAble = true;
            b.SetData();
        }
        dm->setUserStateListData(DataListType::selectCatList, slot, cat);
        // The level as the cat screens show it: a cat never levelled up is at level 1.
        const CatDataManager* cats = CatDataManager::instance;
        dm->setUserStateListData(DataListType::selectCatLvList, slot,
                                 cats ? cats->CurrentLevel(cat) : 1);
    };
    int target = CatList->CatSlotIdx;
    const auto standing = std::find(dm->selectCatArr.begin(), dm->selectCatArr.end(), num);
    if (standing != dm->selectCatArr.end()) {
        // Already in the relay: it swaps with the cat of the slot being filled, if there is one.
        const int from = static_cast<int>(standing - dm->selectCatArr.begin());
        const int other = dm->getUserStateListData(DataListType::selectCatList, target);
        // A standing cat is not moved to an empty slot, which would leave a gap where it stood;
        // nothing changes and the tutorial does not move on.
        if (other < 0) return;
        place(from, other);
    }
    for (int s = 0; s < slots && s < target; ++s)
        if (dm->getUserStateListData(DataListType::selectCatList, s) < 0) {
            target = s; // the relay fills from the front
            break;
        }
    place(target, num);
    // Marks the cat as used, so it no longer counts as new.
    dm->setUserStateListData(DataListType::catState, num, static_cast<int>(CatState::select));
    if (target == 0) resetFirstCat();
    if (isTutoPlay && LobbyTuto) {
        // Comes after place(), since SetCatImg reads the cat from the stored relay, and before the
        // step that shows the picture.
        LobbyTuto->SetCatImg();
        CallNextTuto();
        if (CatInfoPup) CatInfoPup->TutoClosePup();
    }
}

void UIManager::SelectInvenCat(int cIdx) {
    if (CatInfo) CatInfo->Select(cIdx);
}

void UIManager::resetInvenSelectCatData() {
    SelectInvenCat(0);
}

void UIManager::catUpgradeSlotSetData(int cid) {
    if (CatInfo) CatInfo->CatDataUpdate(cid);
}

// [SECTION] keys ---------------------------------------------------------------------------------

void UIManager::KeySlotInit(bool /*isInit*/) {
    // Set up before the counts are read below, so that a change it makes to the keys is already in
    // them.
    checkFreekeyGet();
    const DataManager* dm = DataManager::instance;
    for (size_t i = 0; dm && i < myKeySlotBtnArr.size(); ++i) {
        KeySlotBtn* slot = myKeySlotBtnArr[i];
        if (!slot) continue;
        slot->keyCount = dm->getUserStateListData(DataListType::haveKeyList, static_cast<int>(i));
        slot->isUsed = slot->keyCount > 0;
        slot->SetData();
    }
    // The box view is not refreshed while a box is opening, which would disturb its animation.
    if (BoxView && !isBoxGetAnim) BoxView->setData();
    checkNewKey();
}

void UIManager::checkFreekeyGet() {
    const DataManager* dm = DataManager::instance;
    if (dm && dm->dayCheck) dm->dayCheck->SetupFreeKeyCharge();
    checkNewKey();
}

// [SECTION] economy ------------------------------------------------------------------------------

void UIManager::PushProfileIfOnline() {
    DataManager* dm = DataManager::instance;
    // Offline, nothing is sent and nothing is queued here; the change stays in DataManager.
    if (dm && dm->IsNetworkReachable()) dm->SetUserDataToServer();
}

// The purchases check the balance again as they pay, in the same step: a price equal to the
// balance is enough, a price above it (or below zero) is refused with the notice and spends and
// grants nothing, whatever opened the question.
void UIManager::BuyKeyItem(int kid, int price) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    constexpr int kGoldKey = 3;
    const bool jewels = kid == kGoldKey;
    // Key 3 is priced in jewels, the others in gold; the balance tested must be the one paid from
    // below.
    if (price < 0 || price > (jewels ? dm->MyJewel() : dm->MyGold())) {
        CallCommonPup(jewels ? CommonPupType::jewelnotenough : CommonPupType::goldnotenough);
        return;
    }
    dm->setUserStateListData(DataListType::haveKeyList, kid, 1);
    if (jewels) {
        // MyJewel and MyGold take a change, not a new balance, so the price goes in negated: 50
        // jewels and a price of 20 leave 30.
        dm->MyJewel(-price);
        setJewelData();
    } else {
        dm->MyGold(-price);
        setGoldData();
    }
    checkNewKey();
    // The notice's type is computed from the key: key 0 gives 7 and key 3 gives 10. The
    // CommonPupType values from 7 on must therefore stay in the order of the keys.
    CallCommonPup(static_cast<CommonPupType>(kid + 7));
    PushProfileIfOnline();
}

void UIManager::ChargeGoldItem(int cData, int pData) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // cData is the gold to receive and pData the jewels to pay. A negative number in either is
    // refused with the same notice as too few jewels, before anything changes.
    if (pData < 0 || cData < 0 || pData > dm->MyJewel()) {
        CallCommonPup(CommonPupType::jewelnotenough);
        return;
    }
    CallCommonPup(CommonPupType::buygold_2);
    dm->MyGold(cData);
    dm->MyJewel(-pData);
    setGoldData();
    setJewelData();
    GetGoldCheck(cData);
    PushProfileIfOnline();
}

void UIManager::GetGoldCheck(int gCount) {
    const DataManager* dm = DataManager::instance;
    // Only reports the gain to the missions and refreshes their badges; the caller has already
    // added the gold to the balance.
    if (dm && dm->MissionManager) dm->MissionManager->FeedGoldGain(gCount);
    checkCompleteMission(MissionType::none);
}

void UIManager::RewardAdItem() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Grants the jewels without any notice; ShowAdRewardDialog is the separate call for that.
    dm->MyJewel(kAdJewels);
    setJewelData();
    PushProfileIfOnline();
}

void UIManager::ShowAdRewardDialog() {
    CallCommonPup(CommonPupType::adsview_2, -1, -1);
}

void UIManager::PackageItemSetSave() {
    DataManager* dm = DataManager::instance;
    if (!dm || !dm->packageManager) return;
    // Fetched before the grant because its items are gone through afterwards to add up the gold.
    const packageItem* p = dm->packageManager->getCurPackageItem();
    if (p && dm->packageManager->GrantCurPackage()) {
        CallCommonPup(CommonPupType::charge_2);
        setGoldData();
        setJewelData();
        checkNewKey();
        // Several gold entries count as one gain: 500 and 300 feed the missions once with 800. A
        // package without gold feeds nothing.
        int gold = 0;
        for (const pItemData& item : p->pItemDatas)
            if (item.ItemID == static_cast<int>(RewardItemType::Gold)) gold += item.ItemCount;
        if (gold > 0) GetGoldCheck(gold);
    }
    // Runs whether or not the grant went through, so the button matches the stored purchase in
    // both cases.
    CheckPackageBtnEable();
}

void UIManager::CheckPackageBtnEable() {
    const DataManager* dm = DataManager::instance;
    // Without a DataManager the package counts as not taken, and its button stays enabled.
    const bool taken = dm && dm->getCurPackageItemBuy();
    if (PackageBtn) PackageBtn->SetIsEnabled(!taken);
    if (PackageDisOBJ) PackageDisOBJ->SetActive(taken);
}

// [SECTION] navigation ---------------------------------------------------------------------------

void UIManager::CallCommonPup(CommonPupType cId, int addNum1, int addNum2) {
    if (!commonPup) return;
    // Type and numbers are set before the popup opens, since one popup object serves all the
    // notices and would otherwise still carry the last one's.
    commonPup->curType = cId;
    commonPup->commonData_1 = addNum1;
    commonPup->commonData_2 = addNum2;
    commonPup->CallPupTPTS();
}

void UIManager::CallShopView() {
    ButtonSound();
    if (shopBtn) shopBtn->Set(true);
    OpenShopView();
}

// Fills the shop and moves the camera, without the tap sound or the tab switch that CallShopView
// adds.
void UIManager::OpenShopView() {
    if (shopView) shopView->setData();
    PlayMapCameraTween(LobbyViewBtn::kShop);
}

void UIManager::CallUserLevelUp() {
    DataManager* dm = DataManager::instance;
    if (!dm || dm->MyLevel() >= dm->UserMaxLevel || !LevelupPup) return;
    // The popup underneath is kept in prePopup before the record is overwritten, or the way back
    // to it would be lost. With none open, prePopup is left as it was.
    if (curOpenPopup) LevelupPup->prePopup = curOpenPopup;
    curOpenPopup = LevelupPup;
    LevelupPup->CallPupTPTS();
}

void UIManager::CallNextTuto() {
    if (LobbyTuto) LobbyTuto->NextStepTuto();
}

void UIManager::GameStartPupCall() {
    if (BoxPending()) return;
    // Until the game-start popup exists, an open map other than the Forest starts at once.
    if (GameStartPup)
        GameStartPup->CallPupTPTS();
    else
        StartInGame();
}

void UIManager::StartInGame() {
    DataManager* dm = DataManager::instance;
    // Checked here too, since this can be reached without the start button. starting_ is not
    // cleared in this method, so a second call does not count the run twice.
    if (!dm || starting_ || !MapIsOpen(curMapNum) || BoxPending()) return;
    starting_ = true;
    if (SoundManager* s = SoundManager::instance) s->OffSound();
    SetPreloader();
    // The mission feed and the run count come before the save, so that the saved profile includes
    // this run; the scene changes only after that.
    if (dm->MissionManager) dm->MissionManager->FeedRunStart();
    dm->GameCount(1);
    if (!dm->isServerEmpty) dm->SaveToServerData();
    dm->SetNewScene(SceneEnum::Main);
    dm->setAnalyticsEvent("GameStart", "");
    if (GameStartPup) GameStartPup->ClosePupTPTS();
}

// Handles one thing per press, in this order: a playing clip, the blocking states, the lobby with
// no popup open, and last the open popup. The clip comes first because it lies over everything
// else, so it can be closed even while one of the flags below is set.
void UIManager::BackKey() {
    if (rewardedVideo && rewardedVideo->IsPlaying()) {
        rewardedVideo->CloseClip(); // the back key closes the clip early, as its button does
        return;
    }
    if (isBoxGetAnim || isTutoPlay || starting_) return;
    if (!curOpenPopup) {
        // From another view the first press only returns home; a press at home asks whether to
        // quit. Without a HomeBtn the question comes at once.
        if (HomeBtn && !HomeBtn->value()) {
            HomeBtn->Set(true);
            PlayMapCameraTween(0);
        } else {
            CallCommonPup(CommonPupType::gamequit);
        }
        return;
    }
    if (curOpenPopup->myType == popupEnum::Credit) {
        // The credits close only once isCreditEnd is set, and through ClosePup; before that the
        // press is swallowed.
        if (optionPup && optionPup->isCreditEnd) curOpenPopup->ClosePup();
        return;
    }
    curOpenPopup->ClosePupTPTS();
}

} // namespace pawvane
