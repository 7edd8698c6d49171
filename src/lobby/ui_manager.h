// UIManager: the lobby scene's controller. It fills the lobby from the profile when the scene
// opens (InitLobbyData, 0.1 s after creation), keeps the header (gold, jewels, level, experience,
// name) and the badges up to date, moves the lobby camera between the views, lets the player pick
// a map and the relay cats, performs the purchases paid with gold or jewels and the rewarded
// video's jewels, answers the back key and starts a run.
//
// Maps: the lobby offers maps 0 .. M-1, M being the length of the profile's map-state list, and
// map i is open while its state is 1. The stored id of map i is 1000 * (i + 1); an id the lobby
// does not know reads as the Forest, and a stored map that is locked falls back to the Forest.
//
// On the desktop the arrows move the keyboard focus between the buttons of the front screen (the
// UI input system's), Return presses the focused one, else Start or the front popup's default
// button, and Escape is the back key.
//
// The back key, unless a box is opening or the lobby tutorial runs:
// closes the open popup (the credits only once they have ended); with none open it returns to
// the home view, and at home it asks whether to quit.
//
// The lobby camera is a 3D camera (CameraTP moves it to LobbyCameraPos[i] for view i) and the
// screen-space views pan with it; the relay's first cat stands in that world as its 3D model
// (CatObjArr, by cat index: one model shown at a time).
#pragma once

#include "data/lobby_link.h"
#include "data/mission_enums.h"
#include "data/reward_enums.h"
#include "lobby/cat_enums.h"
#include "lobby/common_pup_type.h"
#include "platform/component.h"
#include "platform/math.h"
#include "shell/language_listener.h"

#include <array>
#include <string>
#include <vector>

namespace pawvane {

class BoxRewardPupControl;
class BoxViewControl;
class Button;
class CatInfoPupControl;
class CatInfoView;
class CatListPupControl;
class CatSelectBtn;
class ChargeView;
class CommonPupControl;
class CustomUILocalize;
class GameObject;
class KeySlotBtn;
class Label;
class MissionPupControl;
class OptionPupControl;
class PopupBase;
class RankListPupControl;
class RewardedVideoScreen;
class Sprite;
class Toggle;
class TutorialControl;
class TweenAlpha;
class TweenPosition;
class UserLevelUpPupControl;

class UIManager : public Component, public LobbyLink {
public:
    static inline UIManager* instance = nullptr;

    static constexpr int kLobbyMusic = 0;
    static constexpr float kInitDelay = 0.1f;
    static constexpr std::string_view kLobbyTutoKey = "LobbyTuto";
    static constexpr std::string_view kRunTutoKey = "InagmeTuto"; // the run's tutorial is done
    static constexpr int kRateEveryRuns = 5;
    static constexpr int kAdJewels = 10;
    // Badge indices (newObjectSets / newCountData).
    static constexpr int kNewCatBadge = 0;
    static constexpr int kKeyBadge = 1;
    static constexpr int kMissionBadge = 3;
    static constexpr int kDailyBadge = 4;
    static constexpr int kUpgradeBadge = 5;
    static constexpr int kBadgeCount = 6;

    // ---- scene-set -------------------------------------------------------------------------
    std::array<Label*, 2> GameMoneysData{}; // [0] gold, [1] jewels
    std::array<Label*, 3> UserLevelDatas{}; // [0] level, [1] experience, [2] nickname
    Sprite* userEXPBar = nullptr;           // filled by fraction
    Toggle* HomeBtn = nullptr;              // the home tab
    Toggle* shopBtn = nullptr;              // the shop tab
    std::vector<CatSelectBtn*> CatBtnArr;   // relay slot i
    CatListPupControl* CatList = nullptr;   // its CatSlotIdx: the relay slot being filled
    CatInfoPupControl* CatInfoPup = nullptr;
    CatInfoView* CatInfo = nullptr; // the cat storage view's inventory
    UserLevelUpPupControl* LevelupPup = nullptr;
    std::array<GameObject*, kBadgeCount> newObjectSets{};
    std::array<Label*, kBadgeCount> newCountData{};
    std::vector<KeySlotBtn*> myKeySlotBtnArr; // index: KeyGrade - 2000
    TweenPosition* CameraTP = nullptr;
    std::vector<Vector3> LobbyCameraPos; // by view
    std::vector<GameObject*> CatObjArr;  // the cats standing in the lobby, by cat index
    CustomUILocalize* mapLockTxt = nullptr;
    CustomUILocalize* mapNameLabel = nullptr;
    CustomUILocalize* StageNumLabel = nullptr;
    std::array<GameObject*, 2> MapArrowImgs{}; // [0] previous, [1] next
    std::vector<GameObject*> MapObjArr;        // the picture of each map
    TweenAlpha* preloaderA = nullptr;          // the loading cover
    std::vector<TweenPosition*> TopBottomBtnSet;
    GameObject* StartLockObj = nullptr;
    GameObject* StartBtnEffect = nullptr;
    Button* StartBtn = nullptr;
    CommonPupControl* commonPup = nullptr;
    std::array<MissionPupControl*, 2> myMissionViews{}; // [0] cumulative, [1] daily missions
    OptionPupControl* optionPup = nullptr; // its isCreditEnd: the back key may close the credits
    PopupBase* RateAppPup = nullptr;
    PopupBase* GameStartPup = nullptr;
    BoxRewardPupControl* boxReward = nullptr;
    RankListPupControl* RankPup = nullptr;
    BoxViewControl* BoxView = nullptr;            // the keys-and-boxes view's cage
    RewardedVideoScreen* rewardedVideo = nullptr; // over everything while a clip plays
    TutorialControl* LobbyTuto = nullptr;
    ChargeView* shopView = nullptr;
    Button* PackageBtn = nullptr;
    GameObject* PackageDisOBJ = nullptr; // the cover of a package taken today

    // ---- state -----------------------------------------------------------------------------
    PopupBase* curOpenPopup = nullptr; // kept by PopupBase
    int saveCid = 0;                   // the view the camera is at
    int curMapNum = 0;                 // 0 Forest, 1 Block, 2 Cloud, 3 Spring
    int newCatCount = 0;
    int newKeyCount = 0;
    int completeMission = 0;
    int completeDaily = 0;
    bool isTutoPlay = false;    // the lobby tutorial runs
    bool isBoxGetAnim = false;  // a box is opening
    int rewardCatNum = 0;       // the cat of the box being opened
    bool isLobbyFilled = false; // InitLobbyData has run: the screens show the profile

    // ---- start-up and display --------------------------------------------------------------
    void InitLobbyData();
    void setGoldData();
    void setJewelData();
    void setUserExpData();
    void setUserName();
    void CheckNewCat();
    void CheckUpgradeCat();
    void checkCompleteMission(MissionType curType);
    void checkNewKey() override;
    void PlayMapCameraTween(int cId);
    void SetPreloader();
    void ButtonEnable(bool isFlag);
    static void ButtonSound();

    // ---- maps ------------------------------------------------------------------------------
    void LeftMapBtnClick();
    void RightMapBtnClick();
    void MapControl();
    void setMapSelectData();
    void setMapData(const std::string& mKey, int mIdx);
    void EnableStartLockImg(int idx);
    int getMapIdx() const { return curMapNum; }
    int MapCount() const;
    bool MapIsOpen(int index) const;
    // The id of map index `mNum`, and the index of a map id (0 for an id the lobby does not know).
    static int getMapNumber(int mNum);
    static int MapIndexOf(int mapId);

    // ---- relay and cats --------------------------------------------------------------------
    void SelectCatSlotInit();
    void resetFirstCat();
    void SetCharSelect(int num);
    void CallCatList(int sId);
    void CallCatInfoPup(CatInfoState callType, int cIdx);
    void SelectInvenCat(int cIdx);
    void resetInvenSelectCatData();
    void catUpgradeSlotSetData(int cid);

    // ---- keys ------------------------------------------------------------------------------
    void KeySlotInit(bool isInit);
    void checkFreekeyGet();
    // A key is used (ui_manager_box.cpp): it is spent, and the box opens over four seconds,
    // its reward popup last. False, changing nothing, when no key of that grade is held, a box
    // is already opening or the last box's reward popup has not been closed yet.
    bool ClickKeySlot(KeyGrade myType);
    void CallCatAnim();
    void CallBoxReward();
    void CallBoxRewardPup();
    // The reward popup is done: the box view and the balances are handed back.
    void AbleBoxDes();
    // A key spent on a box before the game stopped, the box never revealed: the reveal comes now,
    // booking the box, and its reward popup opens. False when no box waits.
    bool RevealKeptBox();

    // ---- economy ---------------------------------------------------------------------------
    void BuyKeyItem(int kid, int price);
    void ChargeGoldItem(int cData, int pData);
    void GetGoldCheck(int gCount);
    void RewardAdItem();
    // Takes the package of the day (once a day): grants its items, refreshes the header and the
    // key badge, pushes the profile and keys when online.
    void PackageItemSetSave();
    void CheckPackageBtnEable();

    // ---- navigation ------------------------------------------------------------------------
    void CallCommonPup(CommonPupType cId, int addNum1 = -1, int addNum2 = -1);
    void CallShopView();
    // Fills the shop view from the profile and moves the lobby camera to it.
    void OpenShopView();
    void CallUserLevelUp();
    void CallNextTuto();
    void GameStartPupCall();
    // The start of a run. Does nothing on a locked map, once a run is on its way, or while a box
    // is pending (BoxPending).
    void StartInGame() override;
    void ShowAdRewardDialog() override;
    // A box opens or its reward popup waits to be closed: the player sees the box through, so no
    // run starts (nor its game-start popup opens) meanwhile.
    bool BoxPending() const;
    // The back key's rules (also called by the Escape key each frame).
    void BackKey();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetBadge(int index, bool shown);
    // The header's numbers as the profile holds them: gold, jewels, level and experience.
    void ShowHeaderNumbers();
    void ShowUserExp();
    void PushProfileIfOnline();
    // A box's reveal has booked its row: the badges, the cat's card and the header show it.
    void ShowBoxBooked();
    bool starting_ = false;
    // Grouped numbers follow the language ("12,345"; "12 345" in Russian).
    LanguageListener language_{[this] { ShowHeaderNumbers(); }};
};

} // namespace pawvane
