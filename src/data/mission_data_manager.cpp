/*
 * Loads the mission table into a cumulative and a daily list and carries each mission from
 * INCOMPLETE through COMPLETE to REWARDED. The feeds only raise counts, the two Check walks
 * compare counts with targets and promote, and ClaimReward pays and closes a mission. Counts and
 * states are not held here but in DataManager's state lists, indexed by the same mission ids as
 * the table lists.
 */
#include "mission_data_manager.h"

#include "data_manager.h"
#include "games_service_link.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "profile_enums.h"
#include "scene_object_checks.h"
#include "table_asset.h"

#include <climits>

namespace pawvane {

namespace {

// Cumulative missions fed by lobby events.
constexpr int kLobbyGoldA = 2, kLobbyGoldB = 3, kRunsA = 6, kRunsB = 11, kRunsC = 12;
constexpr int kBoxesA = 8, kBoxesB = 9;
// Daily missions fed by lobby events.
constexpr int kDailyBronzeA = 0, kDailyGold = 2, kDailyBronzeB = 3, kDailyRuns = 4;
constexpr int kDailyClaims = 6, kDailyNormalKey = 7;

constexpr int State(myMissionState s) {
    return static_cast<int>(s);
}

} // namespace

void MissionDataManager::Awake() {
    // The table stays unloaded on a duplicate hub, whose object is destroyed.
    if (IsOnDuplicateHub(*this)) return;
    LoadTable(LoadTableAsset(engine(), myData, "MissionData"));
}

MissionData MissionDataManager::ParseMissionRow(const TableRow& row) {
    MissionData m;
    m.mId = row.Int(0);
    m.mType = row.Int(1);
    m.mKind = row.Int(2);
    m.mKind_2 = row.Int(3);
    m.mCondition_1 = row.OptionalInt(4);
    m.mCondition_2 = row.OptionalInt(5);
    m.mCondition_3 = row.Int(6);
    m.mStrKey = std::string(row.Text(7));
    m.rewardId = row.Int(8);
    m.rewardNum = row.Int(9);
    m.rewardCatID = row.OptionalInt(10);
    m.rewardEXP = row.OptionalInt(11);
    // Column 12 is read only for cumulative rows, so a daily row may end before it and keeps
    // GoogleKey 0.
    if (m.mType == static_cast<int>(MissionType::Cumulative)) m.GoogleKey = row.Int(12);
    return m;
}

void MissionDataManager::LoadTable(std::string_view text) {
    // Clearing first makes a second load replace the rows; it also invalidates pointers that
    // FindMission handed out earlier.
    missionList.clear();
    missionDailyList.clear();
    for (const TableRow& row : SplitTable(text)) {
        MissionData m = ParseMissionRow(row);
        if (m.mType == static_cast<int>(MissionType::Cumulative))
            missionList.push_back(std::move(m));
        else if (m.mType == static_cast<int>(MissionType::Daily))
            missionDailyList.push_back(std::move(m));
    }
}

const MissionData* MissionDataManager::FindMission(MissionType type, int mId) const {
    const std::vector<MissionData>* list = type == MissionType::Cumulative ? &missionList
                                           : type == MissionType::Daily    ? &missionDailyList
                                                                           : nullptr;
    if (!list || mId < 0 || static_cast<size_t>(mId) >= list->size()) return nullptr;
    // Lookup goes by position, not by the row's mId field, so the rows of each list must stand in
    // mId order from 0 without gaps.
    return &(*list)[static_cast<size_t>(mId)];
}

int MissionDataManager::MissionTarget(MissionType type, int mId) const {
    const MissionData* m = FindMission(type, mId);
    // INT_MAX for an unknown mission keeps a caller's test of total >= target from passing for a
    // missing row.
    return m ? m->mCondition_3 : INT_MAX;
}

// [SECTION] progress ------------------------------------------------------------------------------

void MissionDataManager::AddWhileIncomplete(DataListType stateList, DataListType countList, int mId,
                                            int mCount) {
    DataManager* dm = DataManager::instance;
    if (!dm || dm->getUserStateListData(stateList, mId) != State(myMissionState::INCOMPLETE))
        return;
    // The list's own rule decides whether mCount is added or replaces the entry. The state is left
    // alone here; CompleteWalk later compares the count with the target.
    dm->setUserStateListData(countList, mId, mCount);
}

void MissionDataManager::setMissionData(int mId, int mCount) {
    AddWhileIncomplete(DataListType::missionState, DataListType::missionCount, mId, mCount);
}

void MissionDataManager::setDailyMissionData(int mId, int mCount) {
    AddWhileIncomplete(DataListType::dailyState, DataListType::dailyCount, mId, mCount);
}

// Returns how many missions wait to be claimed: those already COMPLETE plus those promoted now.
// With a target of 10, an INCOMPLETE mission at 12 is promoted and counted, one at 9 is not, and a
// REWARDED one is passed over.
int MissionDataManager::CompleteWalk(const std::vector<MissionData>& list, DataListType stateList,
                                     DataListType countList) {
    DataManager* dm = DataManager::instance;
    if (!dm) return 0;
    int complete = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const int id = static_cast<int>(i);
        const int state = dm->getUserStateListData(stateList, id);
        if (state != State(myMissionState::INCOMPLETE)) {
            if (state == State(myMissionState::COMPLETE)) ++complete;
            continue;
        }
        // A mission the state list does not reach (a table grown after the lists were loaded)
        // reads as INCOMPLETE with count 0 and stays so: the write below is refused.
        if (dm->getUserStateListData(countList, id) >= list[i].mCondition_3 &&
            static_cast<size_t>(id) < dm->ListOf(stateList)->size()) {
            dm->setUserStateListData(stateList, id, State(myMissionState::COMPLETE));
            ++complete;
        }
    }
    return complete;
}

int MissionDataManager::CheckAllMissionCompleteState() {
    return CompleteWalk(missionList, DataListType::missionState, DataListType::missionCount);
}

int MissionDataManager::CheckAllDailyCompleteState() {
    return CompleteWalk(missionDailyList, DataListType::dailyState, DataListType::dailyCount);
}

// [SECTION] lobby feeds ---------------------------------------------------------------------------

void MissionDataManager::FeedRunStart() {
    setMissionData(kRunsA, 1);
    setMissionData(kRunsB, 1);
    setMissionData(kRunsC, 1);
    setDailyMissionData(kDailyRuns, 1);
}

void MissionDataManager::FeedGoldGain(int gold) {
    // Ids 2 and 3 are also the ones the run feeds with Forest and Block gold, so lobby gold
    // advances the missions of both maps.
    setMissionData(kLobbyGoldA, gold);
    setMissionData(kLobbyGoldB, gold);
    setDailyMissionData(kDailyGold, gold);
}

void MissionDataManager::FeedKeyUse(KeyGrade grade) {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    // Key use counts only until the free-key mission is done.
    if (dm->getUserStateListData(DataListType::dailyState, kDailyNormalKey) !=
        State(myMissionState::INCOMPLETE))
        return;
    // The check above covers Bronze too: once daily mission 7 leaves INCOMPLETE, missions 0 and 3
    // stop counting as well. Other grades feed nothing.
    if (grade == KeyGrade::Bronze) {
        setDailyMissionData(kDailyBronzeA, 1);
        setDailyMissionData(kDailyBronzeB, 1);
    } else if (grade == KeyGrade::Normal) {
        setDailyMissionData(kDailyNormalKey, 1);
    }
}

void MissionDataManager::FeedBoxOpened() {
    setMissionData(kBoxesA, 1);
    setMissionData(kBoxesB, 1);
}

// [SECTION] claiming ------------------------------------------------------------------------------

void MissionDataManager::GrantReward(const MissionData& m) {
    DataManager& dm = *DataManager::instance;
    dm.GrantRewardItem(m.rewardId, m.rewardNum);
    // The claimed mission is still COMPLETE at this point, so its own gold reward cannot raise its
    // count, though it can advance other gold missions.
    if (m.rewardId == static_cast<int>(RewardItemType::Gold)) FeedGoldGain(m.rewardNum);
    dm.CurLevelExp(m.rewardEXP);
}

bool MissionDataManager::ClaimReward(MissionType type, int mId, bool isFinishMission) {
    DataManager* dm = DataManager::instance;
    const MissionData* m = FindMission(type, mId);
    const DataListType stateList =
        type == MissionType::Daily ? DataListType::dailyState : DataListType::missionState;
    // Requiring COMPLETE stops a second payout, since a claimed mission is REWARDED; a type other
    // than the two finds no table row and is refused as well.
    if (!dm || !m || dm->getUserStateListData(stateList, mId) != State(myMissionState::COMPLETE)) {
        PV_LOG_WARN("claim of mission %d/%d refused: not complete", static_cast<int>(type), mId);
        return false;
    }
    GrantReward(*m);
    if (type == MissionType::Daily) {
        if (!isFinishMission) {
            // When this brings the counter to dailyMaxCount, mission 6 becomes COMPLETE here at
            // once, without waiting for CheckAllDailyCompleteState.
            setDailyMissionData(kDailyClaims, 1);
            // Only a counter still running completes: once claimed, the kind-20 mission must not
            // turn COMPLETE again (and pay twice) when more daily rewards are taken that day.
            if (dm->getUserStateListData(DataListType::dailyCount, kDailyClaims) ==
                    dm->dailyMaxCount &&
                dm->getUserStateListData(DataListType::dailyState, kDailyClaims) ==
                    State(myMissionState::INCOMPLETE))
                dm->setUserStateListData(DataListType::dailyState, kDailyClaims,
                                         State(myMissionState::COMPLETE));
        }
        dm->setUserStateListData(DataListType::dailyState, mId, State(myMissionState::REWARDED));
        // The push sends the lists as they stand, so REWARDED has to be written before it.
        if (dm->IsNetworkReachable()) dm->SetServerMissionData(MissionType::Daily);
    } else {
        dm->setUserStateListData(DataListType::missionState, mId, State(myMissionState::REWARDED));
        // The device service may be absent, so its presence is tested before device() is called;
        // without it the run does not count as a development run.
        const bool devRun = engine().services().device && engine().device().IsDevelopmentRun();
        if (m->GoogleKey > 0 && !devRun && GamesServiceLink::instance)
            GamesServiceLink::instance->reportAchievement(m->GoogleKey);
        if (dm->IsNetworkReachable()) dm->SetServerMissionData(MissionType::Cumulative);
    }
    return true;
}

} // namespace pawvane
