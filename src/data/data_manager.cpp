/*
 * Holds the player's profile, state lists and between-map run values in one object that outlives
 * scene changes. Profile values go straight to the preference store on each call, while the state
 * lists live in vectors that are written back whole after a change. In the overload pairs the call
 * without an argument reads; the one with an argument adds for gold, jewels, level, experience and
 * game count, and replaces for the rest. LocalInitData needs the cat and mission tables loaded
 * first, because their sizes set the list lengths. Ad and analytics calls are passed on to AdsLink
 * when one is set.
 */
#include "data_manager.h"

#include "ads_link.h"
#include "cat_data_manager.h"
#include "cat_enums.h"
#include "lobby_link.h"
#include "mission_data_manager.h"
#include "package_item_manager.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/unbiased_clock.h"
#include "reward_enums.h"
#include "run_link.h"
#include "table_asset.h"

#include <algorithm>

namespace pawvane {

namespace {

constexpr int kTargetFrameRate = 60;

// Wraps rather than overflowing: a hand-edited store must not reach undefined behaviour.
int WrappingAdd(int value, int change) {
    // Unsigned arithmetic is defined modulo 2^32: INT_MAX plus 1 gives INT_MIN, and a change of -1
    // still lowers the value by one.
    return static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(change));
}

} // namespace

// [SECTION] life ---------------------------------------------------------------------------------

void DataManager::Awake() {
    if (instance && instance != this) {
        // The boot scene was entered again: the first hub stays, this copy and its object go.
        duplicate_ = true;
        engine().Destroy(gameObject());
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    SetInstance(instance);
    initLevelData();
    // Only a link that already exists at this point is subscribed here, so it has to be created
    // before this Awake.
    if (AdsLink::instance) AdsLink::instance->RegisterOfferWallCallbacks();
}

void DataManager::Start() {
    if (duplicate_) return;
    engine().targetFrameRate = kTargetFrameRate;
    // Has to come before the first myLanguage() read: that read stores "English" when the key is
    // absent, and the device language would then no longer be asked.
    if (!store().HasKey("Language")) {
        const bool korean =
            engine().services().device && engine().device().SystemLanguage() == "Korean";
        myLanguage(korean ? "Korean" : "English");
    }
    initAds();
    if (MissionManager) {
        for (const MissionData& m : MissionManager->missionDailyList) {
            // The first daily mission of the claim-count kind supplies the limit; without one
            // dailyMaxCount keeps its value. The mission table must be loaded by now.
            if (m.mKind == kMissionKindClaimCount) {
                dailyMaxCount = m.mCondition_3;
                break;
            }
        }
    }
}

void DataManager::OnApplicationQuit() {
    if (duplicate_) return;
    // Until LocalInitData has run the lists hold nothing worth saving, so a quit that early skips
    // the save.
    if (!isDatalistEmpty()) SaveToServerData();
}

PreferenceStore& DataManager::store() const {
    return engine().prefs();
}

bool DataManager::IsNetworkReachable() const {
    return engine().services().device && engine().device().IsNetworkReachable();
}

// [SECTION] profile properties -------------------------------------------------------------------

int DataManager::AddInt(const char* key, int change) {
    // No lower bound is applied, so code that spends with a negative change must check the balance
    // beforehand.
    const int sum = WrappingAdd(store().GetInt(key), change);
    store().SetInt(key, sum);
    return sum;
}

int DataManager::IntStoredOnFirstRead(const char* key, int defaultValue) {
    // Reading can write: the default is stored the first time, so later calls return that value
    // even if the default passed in has changed. That is why the getters built on this are not
    // const.
    if (auto v = store().TryGetInt(key)) return *v;
    store().SetInt(key, defaultValue);
    return defaultValue;
}

std::string DataManager::StringStoredOnFirstRead(const char* key, const std::string& defaultValue) {
    if (auto v = store().TryGetString(key)) return *v;
    store().SetString(key, defaultValue);
    return defaultValue;
}

int DataManager::MyGold() const {
    return store().GetInt("MyGold");
}
void DataManager::MyGold(int change) {
    AddInt("MyGold", change);
}
int DataManager::MyJewel() const {
    return store().GetInt("MyJewel");
}
void DataManager::MyJewel(int change) {
    AddInt("MyJewel", change);
}
int DataManager::MyLevel() {
    return IntStoredOnFirstRead("MyLevel", 1);
}
void DataManager::MyLevel(int change) {
    // The stored default is 1, so a level raised before it was ever read starts from there.
    store().SetInt("MyLevel", WrappingAdd(MyLevel(), change));
}
int DataManager::CurLevelExp() const {
    return store().GetInt("CurLevelExp");
}
void DataManager::CurLevelExp(int change) {
    AddInt("CurLevelExp", change);
}
int DataManager::GameCount() const {
    return store().GetInt("GameCount");
}
void DataManager::GameCount(int change) {
    AddInt("GameCount", change);
}
int DataManager::BestScore() const {
    return store().GetInt("BestScore");
}
void DataManager::BestScore(int value) {
    // Replaces without comparing, so the caller decides whether the new score is higher.
    store().SetInt("BestScore", value);
}
int DataManager::MapNum() {
    return IntStoredOnFirstRead("MapSelect", static_cast<int>(StageSelect::Forest));
}
void DataManager::MapNum(int value) {
    store().SetInt("MapSelect", value);
}
int DataManager::curPackageItemID() {
    return IntStoredOnFirstRead("PackageItemID", 1);
}
void DataManager::curPackageItemID(int value) {
    store().SetInt("PackageItemID", value);
}
bool DataManager::getCurPackageItemBuy() const {
    return store().GetBool("PackageBuy_");
}
void DataManager::setCurPackageItemBuy(bool flag) {
    // The key carries no package id. One flag stands for whichever package is current, and it does
    // not change by itself when curPackageItemID does.
    store().SetBool("PackageBuy_", flag);
}
std::string DataManager::FreeKeyChargeTime() {
    // On a store without the key, the moment of the first read becomes the stored start, so later
    // reads return that same time rather than a moving one.
    return StringStoredOnFirstRead("FreeKeyChargeTime", engine().clock().Now().ToIso());
}
void DataManager::FreeKeyChargeTime(const std::string& value) {
    store().SetString("FreeKeyChargeTime", value);
}
std::string DataManager::MyName() const {
    return store().GetString("MyName");
}
void DataManager::MyName(const std::string& value) {
    store().SetString("MyName", value);
}
std::string DataManager::MyUserId() const {
    return store().GetString("MyUserId");
}
void DataManager::MyUserId(const std::string& value) {
    store().SetString("MyUserId", value);
}
std::string DataManager::MyUserServerID() const {
    return store().GetString("MyUserServerID");
}
void DataManager::MyUserServerID(const std::string& value) {
    store().SetString("MyUserServerID", value);
}
bool DataManager::isGameRate() const {
    return store().GetBool("GameRate");
}
void DataManager::isGameRate(bool value) {
    store().SetBool("GameRate", value);
}
std::string DataManager::myLanguage() {
    return StringStoredOnFirstRead("Language", "English");
}
void DataManager::myLanguage(const std::string& value) {
    store().SetString("Language", value);
}
void DataManager::setGoogleAchieve(const std::string& aId) {
    // The achievement id itself is the store key, so it must not equal a key used by another
    // setting.
    store().SetBool(aId, true);
}
bool DataManager::getGoogleAchieve(const std::string& aId) const {
    return store().GetBool(aId);
}

// [SECTION] state lists --------------------------------------------------------------------------

int DataManager::getUserStateListData(DataListType type, int num) const {
    return EntryOf(type, num);
}

void DataManager::setUserStateListData(DataListType type, int sIdx, int data) {
    std::vector<int>* list = ListOf(type);
    if (!list) return;
    // The sign is tested before the cast, since a negative index would turn into a huge size_t.
    if (sIdx < 0 || static_cast<size_t>(sIdx) >= list->size()) {
        PV_LOG_WARN("write to entry %d of state list %d (length %zu) ignored", sIdx,
                    static_cast<int>(type), list->size());
        return;
    }
    int& entry = (*list)[static_cast<size_t>(sIdx)];
    // AddsOnWrite decides per list whether data is a change or the new value, and callers must
    // pass the right kind. For haveKeyList it is a change: with 3 keys, data = -1 leaves 2.
    entry = AddsOnWrite(type) ? WrappingAdd(entry, data) : data;
    StoreStateList(type);
    // The selected cats' levels are also kept in selectCatLvArr, so a level change has to reach
    // both. If slot 1 holds cat 4, writing level 7 to entry 4 also sets selectCatLvArr[1] to 7.
    // Empty slots hold -1 and cannot match, as sIdx is not negative here.
    if (type != DataListType::catLevel) return;
    const auto slot = std::find(selectCatArr.begin(), selectCatArr.end(), sIdx);
    if (slot == selectCatArr.end()) return;
    const auto slotIndex = static_cast<size_t>(slot - selectCatArr.begin());
    // The two slot lists are loaded separately and their lengths may differ, so the index found in
    // one is checked against the other.
    if (slotIndex >= selectCatLvArr.size()) return;
    selectCatLvArr[slotIndex] = data;
    StoreStateList(DataListType::selectCatLvList);
}

void DataManager::StoreStateList(DataListType type) {
    const std::vector<int>* list = ListOf(type);
    if (!list) return;
    store().SetIntArray(StoreKey(type), *list);
}

bool DataManager::isDatalistEmpty() const {
    // The mapStateArr check stands for all the lists: its length comes from mapKindCount, not from
    // the cat or mission tables, which may be absent.
    return !stateListsLoaded_ || mapStateArr.empty();
}

std::vector<int> DataManager::initUserLocalData(const std::string& pKey, int stanCount,
                                                int firstData, int otherData, int initDataType) {
    const size_t n = static_cast<size_t>(std::max(0, stanCount));
    std::vector<int> list;
    // A value that no longer opens (damaged, from another install) counts as absent, so the
    // list starts afresh from its defaults rather than from zeros.
    if (auto stored = store().TryGetIntArray(pKey)) {
        list = std::move(*stored);
        // A longer stored list is returned whole, so entries beyond the present table size are not
        // lost.
        if (list.size() >= n) return list;
        // A table that has grown gets zeros for its new entries, not otherData: a stored {3, 1}
        // with n = 4 becomes {3, 1, 0, 0}.
        list.resize(n, 0);
    } else {
        list.assign(n, otherData);
        // initDataType says how many leading entries take firstData: 0 means one, 1 means two,
        // anything else all. With n = 4, firstData 0 and otherData 1, type 1 gives {0, 0, 1, 1}.
        // The min below keeps the fill inside a list shorter than that.
        const size_t firsts = initDataType == 0 ? 1 : initDataType == 1 ? 2 : n;
        std::fill_n(list.begin(), std::min(firsts, n), firstData);
    }
    store().SetIntArray(pKey, list);
    return list;
}

std::vector<int> DataManager::initList(DataListType type, int stanCount, int firstData,
                                       int otherData, int initDataType) {
    return initUserLocalData(StoreKey(type), stanCount, firstData, otherData, initDataType);
}

void DataManager::initUserData() {
    using enum DataListType;
    // A new player has cat 0 in the first slot and -1, no cat, in the others; the level list below
    // matches with 1 and then 0.
    selectCatArr = initList(selectCatList, selectCatNum, 0, -1, 0);
    selectCatLvArr = initList(selectCatLvList, selectCatNum, 1, 0, 0);
    selectCatSlotStateArr = initList(selectCatSlotList, selectCatNum, 0, 1, 1);
    haveKeyArr = initList(haveKeyList, keyKindCount, 0, 0, 2);
    mapStateArr = initList(mapState, mapKindCount, 1, 0, 0);
}

void DataManager::initCatData(int catListCount) {
    using enum DataListType;
    // Cat 0 starts selected, with one piece and level 1, agreeing with the first slot set in
    // initUserData. The other cats start at 0, which is CatState::none.
    CatStateArr = initList(catState, catListCount, static_cast<int>(CatState::select), 0, 0);
    CatPieceArr = initList(catPiece, catListCount, 1, 0, 0);
    CatLevels = initList(catLevel, catListCount, 1, 0, 0);
}

void DataManager::initMissionData(int mCount, int dCount) {
    using enum DataListType;
    missionStateArr = initList(missionState, mCount, 0, 0, 2);
    mCountArr = initList(missionCount, mCount, 0, 0, 2);
    missionDailyStateArr = initList(dailyState, dCount, 0, 0, 2);
    mDailyCountArr = initList(dailyCount, dCount, 0, 0, 2);
}

void DataManager::LocalInitData() {
    initUserData();
    const CatDataManager* cats = CatDataManager::instance;
    if (!cats) PV_LOG_ERROR("LocalInitData: no cat catalogue; the cat lists start empty");
    // A count of 0 does not cut a saved list, since initUserLocalData returns any stored list at
    // least as long as asked for.
    initCatData(cats ? static_cast<int>(cats->CatDataList.size()) : 0);
    if (!MissionManager) PV_LOG_ERROR("LocalInitData: no mission manager; mission lists empty");
    initMissionData(MissionManager ? static_cast<int>(MissionManager->missionList.size()) : 0,
                    MissionManager ? static_cast<int>(MissionManager->missionDailyList.size()) : 0);
    // Set last, so isDatalistEmpty keeps answering true until every list is filled.
    stateListsLoaded_ = true;
}

void DataManager::resetDailyMissionData() {
    if (packageManager) packageManager->SelectCurPackageItemId();
    const size_t d =
        MissionManager ? MissionManager->missionDailyList.size() : missionDailyStateArr.size();
    // Assigned directly rather than through initMissionData, which would hand back the stored
    // progress instead of zeros. Without a mission manager the current length is kept.
    missionDailyStateArr.assign(d, 0);
    mDailyCountArr.assign(d, 0);
    StoreStateList(DataListType::dailyState);
    StoreStateList(DataListType::dailyCount);
    SetUserDataListToServer(ServerCallType::dailyState);
    SetUserDataListToServer(ServerCallType::dailyCount);
}

// [SECTION] user-level table ---------------------------------------------------------------------

LevelData DataManager::getLevelData(const TableRow& sData) {
    LevelData d;
    // Columns are read by position, so their order in the table matters; column 6 is the one read
    // as optional.
    d.LId = sData.Int(0);
    d.AddScore = sData.Double(1);
    d.GoldBonus = sData.Int(2);
    d.DamageDecrease = sData.Double(3);
    d.NextLevelEXP = sData.Int(4);
    d.CookieImg = std::string(sData.Text(5));
    d.LevelUpRewardGold = sData.OptionalInt(6);
    return d;
}

std::vector<LevelData> DataManager::ParseLevelTable(std::string_view text) {
    std::vector<LevelData> rows;
    for (const TableRow& row : SplitTable(text))
        rows.push_back(getLevelData(row));
    return rows;
}

void DataManager::initLevelData() {
    LevelDataList.clear();
    LevelDataList = ParseLevelTable(LoadTableAsset(engine(), TxtDatas[0], "LevelData"));
}

const LevelData* DataManager::getCurLevelData(int lId) const {
    // Searched by LId, not by position, so gaps in the table are allowed. The result is nullptr
    // for a level without a row, and otherwise points into LevelDataList until initLevelData runs
    // again.
    for (const LevelData& d : LevelDataList)
        if (d.LId == lId) return &d;
    return nullptr;
}

// [SECTION] scenes and the run -------------------------------------------------------------------

void DataManager::SetNewScene(SceneEnum enums) {
    // The enum's values are used as build indices, so they must follow the order of the scenes in
    // the build.
    engine().LoadScene(static_cast<int>(enums));
}

int DataManager::GetCurSceneIDX() const {
    return engine().activeSceneBuildIndex();
}

void DataManager::SetNextMapInfo(float hp, float sp, int keyValue, float score, int coin) {
    // Parked in members because this object survives the scene load, while the run being left does
    // not carry them over itself.
    currentHP = hp;
    currentSP = sp;
    currentKeyValue = keyValue;
    currentScore = score;
    currentCoin = coin;
    isNext = true;
    const RunLink* run = RunLink::instance;
    if (!run) PV_LOG_WARN("SetNextMapInfo outside a run: the map's missions get 0");
    // Done before the scene change, while the link of the map just played can still be asked. The
    // missions get the run's own score and coins, not the score and coin arguments.
    CheckInGameMission(run ? run->OpenNowScore() : 0, run ? run->NowCoin() : 0);
    SetNewScene(SceneEnum::Main);
}

void DataManager::ResetValue() {
    // Clears the values carried from map to map; avoidTotal and destroyObsTotal are left to
    // ResetRunTotals, so the two groups can be reset at different moments.
    currentRelayCnt = 0;
    currentCoin = 0;
    currentHP = 0;
    currentSP = 0;
    currentScore = 0;
    playTime_ = 0;
    currentKeyValue = 0;
    currentSkillCnt = 0;
}

void DataManager::ResetRunTotals() {
    avoidTotal = 0;
    destroyObsTotal = 0;
}

void DataManager::GrantRewardItem(int itemId, int count) {
    // Any other id, Cat included, grants nothing and is not logged.
    switch (static_cast<RewardItemType>(itemId)) {
    case RewardItemType::Gold:
        MyGold(count);
        break;
    case RewardItemType::Jewel:
        MyJewel(count);
        break;
    case RewardItemType::BronzeKey:
    case RewardItemType::SilverKey:
    case RewardItemType::GoldKey:
        // BronzeKey 3004 is entry 1 (KeyGrade Bronze), SilverKey 2, GoldKey 3.
        setUserStateListData(DataListType::haveKeyList,
                             itemId - static_cast<int>(RewardItemType::Cat), count);
        break;
    default:
        break;
    }
}

// [SECTION] ads and analytics --------------------------------------------------------------------

void DataManager::initAds() {
    if (AdsLink::instance)
        AdsLink::instance->initAds();
    else
        PV_LOG_DEBUG("initAds: no ad networks yet");
}

void DataManager::ShowRewardedVideo() {
    // curAdsType must be set before this call, as GetAdsRewardItem reads it to decide what the
    // finished video pays.
    if (AdsLink::instance)
        AdsLink::instance->ShowRewardedVideo();
    else
        PV_LOG_DEBUG("rewarded video for purpose %d not shown: no ad networks yet",
                     static_cast<int>(curAdsType));
}

void DataManager::GetAdsRewardItem() {
    // Cleared before paying: starting the run leaves the lobby, and nothing it runs may pay again.
    const AdsType paid = curAdsType;
    curAdsType = AdsType::none;
    // A second completion for the same video finds none here and pays nothing. The purpose is also
    // gone when there is no lobby, so it cannot be paid out later.
    if (paid == AdsType::none) return;
    LobbyLink* lobby = LobbyLink::instance;
    if (!lobby) {
        PV_LOG_WARN("rewarded video for purpose %d completed outside the lobby: nothing paid",
                    static_cast<int>(paid));
        return;
    }
    // With none already handled, the else branch is the gamestart purpose.
    if (paid == AdsType::jewel)
        lobby->ShowAdRewardDialog();
    else
        lobby->StartInGame();
}

bool DataManager::isAdsReady() const {
    return AdsLink::instance && AdsLink::instance->IsRewardedVideoReady();
}

bool DataManager::CanShowRewardedVideo() const {
    return AdsLink::instance && AdsLink::instance->CanShowRewardedVideo();
}

void DataManager::setAnalyticsEvent(const std::string& pName, const std::string& pValue) {
    // Without a link the event is dropped, not queued for later.
    if (AdsLink::instance)
        AdsLink::instance->setAnalyticsEvent(pName, pValue);
    else
        PV_LOG_DEBUG("analytics event %s dropped: no analytics yet", pName.c_str());
}

} // namespace pawvane
