// DataManager: the hub of the player's data. One instance lives from the boot scene to the end of
// the application; a second one (the boot scene entered again) destroys its object at once.
//
// It owns
//   - the scalar profile values, each a property over one key of the encrypted preference store:
//     a getter X() and a setter X(value). The setters of MyGold, MyJewel, MyLevel, CurLevelExp and
//     GameCount ADD their argument (callers pass the change; negative spends); the others replace.
//     Nothing is buffered: every set is one committed write;
//   - the twelve state lists (UserStateLists), kept in memory and written whole after each change;
//   - the user-level table "LevelData";
//   - the run carry-over block that one run scene hands to the next map;
//   - scene switching, the mission checks the run calls, and the cloud-save operations, which
//     go to the backend client through `GameServer`.
//
// Date-times ("FreeKeyChargeTime") are kept as ISO 8601 text, never in a culture's form, so a
// change of the interface language cannot make a stored value unreadable. Everything runs on the
// main thread.
#pragma once

#include "ads_link.h"
#include "game_server_link.h"
#include "level_data.h"
#include "mission_enums.h"
#include "platform/component.h"
#include "profile_enums.h"
#include "table_text.h"
#include "user_state_lists.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class BoxDataManager;
class DayCheckManager;
class MissionDataManager;
class PackageItemManager;
class PreferenceStore;

class DataManager : public Component, public UserStateLists {
public:
    static inline DataManager* instance = nullptr;

    // ---- scene-set -----------------------------------------------------------------------------
    MissionDataManager* MissionManager = nullptr;
    DayCheckManager* dayCheck = nullptr;
    BoxDataManager* boxManager = nullptr;
    PackageItemManager* packageManager = nullptr;
    GameServerLink* GameServer = nullptr; // the GameServerManager of the boot scene
    // Element 0: the user-level table; when unset, the resource "LevelData" is read.
    std::array<std::optional<std::string>, 1> TxtDatas;
    int selectCatNum = 4;  // relay slots
    int keyKindCount = 4;  // key grades
    int mapKindCount = 2;  // maps
    int UserMaxLevel = 20; // highest user level
    // User levels that open relay slots 2 and 3.
    static constexpr std::array<int, 2> CatSlotUnlockLevels{10, 15};
    // The game's version mark, compared with the backend's.
    static constexpr std::string_view ServerVersion = "v1.0.8";
    // The game's page in the app store, which the update notice opens.
    static constexpr std::string_view AppURL = "https://pawvane.example/store";

    // ---- user-level table ----------------------------------------------------------------------
    std::vector<LevelData> LevelDataList;

    // ---- run carry-over block and run counters (not persisted) --------------------------------
    int currentRelayCnt = 0;
    int currentCoin = 0;
    float currentHP = 0;
    float currentSP = 0;
    float currentScore = 0;
    float playTime_ = 0;
    int currentKeyValue = 0;
    int currentSkillCnt = 0;
    bool isNext = false;
    bool isServerEmpty = false; // the backend holds a profile not applied yet
    int dailyMaxCount = 0;      // target of the daily mission of kind 20
    int avoidTotal = 0;
    int destroyObsTotal = 0;

    // ---- profile properties --------------------------------------------------------------------
    int MyGold() const;
    void MyGold(int change);
    int MyJewel() const;
    void MyJewel(int change);
    int MyLevel(); // 1, stored, when absent
    void MyLevel(int change);
    int CurLevelExp() const;
    void CurLevelExp(int change);
    int GameCount() const;
    void GameCount(int change);
    int BestScore() const;
    void BestScore(int value);
    int MapNum(); // StageSelect::Forest, stored, when absent
    void MapNum(int value);
    int curPackageItemID(); // 1, stored, when absent
    void curPackageItemID(int value);
    bool getCurPackageItemBuy() const;
    void setCurPackageItemBuy(bool flag);
    // ISO 8601 start of the free-key charge, or empty when none runs; absent reads as now (and
    // starts a charge).
    std::string FreeKeyChargeTime();
    void FreeKeyChargeTime(const std::string& value);
    std::string MyName() const;
    void MyName(const std::string& value);
    std::string MyUserId() const;
    void MyUserId(const std::string& value);
    std::string MyUserServerID() const;
    void MyUserServerID(const std::string& value);
    bool isGameRate() const;
    void isGameRate(bool value);
    std::string myLanguage(); // "English", stored, when absent
    void myLanguage(const std::string& value);
    void setGoogleAchieve(const std::string& aId);
    bool getGoogleAchieve(const std::string& aId) const;

    // ---- state lists ---------------------------------------------------------------------------
    // Entry `num` of the list; 0 for `none`, an unknown type or an entry outside the list.
    int getUserStateListData(DataListType type, int num) const;
    // Adds to or replaces entry `sIdx` (by the list's rule) and stores the list. A catLevel write
    // also sets the level of the first relay slot holding that cat. An entry outside the list is
    // logged and changes nothing: lists never grow on a write.
    void setUserStateListData(DataListType type, int sIdx, int data);
    // True until LocalInitData has run, or while the map list is empty.
    bool isDatalistEmpty() const;
    // Loads the list stored under pKey, padding it with zeros to stanCount, or builds it
    // (initDataType 0: entry 0 firstData; 1: entries 0 and 1 firstData; 2: all firstData; the rest
    // otherData). Written back unless it was loaded whole.
    std::vector<int> initUserLocalData(const std::string& pKey, int stanCount, int firstData,
                                       int otherData, int initDataType);
    void LocalInitData();
    void initUserData();
    void initCatData(int catListCount);
    void initMissionData(int mCount, int dCount);
    // The daily reset: a new package of the day, the daily lists cleared, stored and pushed.
    void resetDailyMissionData();
    // Writes one list whole to the store under its key.
    void StoreStateList(DataListType type);

    // ---- user-level table ----------------------------------------------------------------------
    void initLevelData();
    static LevelData getLevelData(const TableRow& sData);
    static std::vector<LevelData> ParseLevelTable(std::string_view text);
    // The first row of that level, or nullptr.
    const LevelData* getCurLevelData(int lId) const;

    // ---- scenes and the run --------------------------------------------------------------------
    void SetNewScene(SceneEnum enums);
    int GetCurSceneIDX() const;
    void SetNextMapInfo(float hp, float sp, int keyValue, float score, int coin);
    void ResetValue();
    // The run's dodge and destroy totals back to 0, once the lobby's missions have read them (or
    // when a tutorial run, which feeds no mission, returns to the lobby).
    void ResetRunTotals();

    // ---- mission checks (the run calls them) ---------------------------------------------------
    void CheckInGameMission(int mapScore, int getGold); // per map
    void CheckInGameMission(int runScore);              // end of run
    void CheckInGameMissionResult(int mapScore, int getGold);
    void CheckInGameMission(int objCount, int comboCount, bool isOnce); // back to the lobby

    // ---- cloud save ----------------------------------------------------------------------------
    static ListDic listToDic(const std::vector<int>& Arr, std::string_view itemK);
    void SaveToServerData();
    void SetUserDataToServer();
    void SetKeyNCatData();
    void SetCatData();
    void SetServerMissionData(MissionType stype);
    void SetUserDataListToServer(ServerCallType setType);
    void GetUserDataToServer();
    void GetServerDataToLocal();
    void GetServerDataToUserDataList(ServerCallType setType);
    // The profile has changes the backend may not have received ("UnsentLocalChanges"): set when
    // an upload is made, or skipped for want of a network; cleared when the last upload made has
    // arrived and nothing missed the backend since the last whole save (the user record and
    // every list). While it is set, the boot sends the local profile instead of taking the
    // backend's copy, which is older.
    bool UnsentLocalChanges() const;
    void UnsentLocalChanges(bool value);

    // ---- ads and analytics (forwarded to AdsLink while it exists) ------------------------------
    AdsType curAdsType = AdsType::none; // set by the caller before ShowRewardedVideo
    void initAds();
    void ShowRewardedVideo();
    // Whether a rewarded video can be shown now (never while no ad network is there).
    bool isAdsReady() const;
    // Whether any network has a rewarded video to show now (the shop's video offer).
    bool CanShowRewardedVideo() const;
    void setAnalyticsEvent(const std::string& pName, const std::string& pValue);
    // The reward of a completed rewarded video, whichever network reports it: by curAdsType, the
    // jewel gift's dialog (the jewels are paid when it closes) or the run's start without its
    // gold fee. curAdsType is then none, so a second report of the same view pays nothing.
    void GetAdsRewardItem();

    // ---- our own helpers -----------------------------------------------------------------------
    // Grants a reward item: Gold and Jewel to the balances, the three key items to haveKeyList;
    // Cat and any other id grant nothing.
    void GrantRewardItem(int itemId, int count);
    bool IsNetworkReachable() const;
    PreferenceStore& store() const;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationQuit() override;

private:
    std::vector<int> initList(DataListType type, int stanCount, int firstData, int otherData,
                              int initDataType);
    int AddInt(const char* key, int change);
    int IntStoredOnFirstRead(const char* key, int defaultValue);
    std::string StringStoredOnFirstRead(const char* key, const std::string& defaultValue);

    bool stateListsLoaded_ = false;
    bool duplicate_ = false;
};

} // namespace pawvane
