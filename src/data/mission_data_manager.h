// MissionDataManager: the mission table and the rules of mission progress.
//
// Two lists come from the one table "MissionData": cumulative missions (stay until claimed) and
// daily missions (cleared by the daily reset). A mission's mId is its position in its list and
// indexes the missionState / missionCount (or dailyState / dailyCount) lists of DataManager.
// Events add to fixed missions through setMissionData / setDailyMissionData, which count only
// while the mission is INCOMPLETE. Lives on the boot scene's data object, as long as DataManager.
#pragma once

#include "mission_data.h"
#include "mission_enums.h"
#include "platform/component.h"
#include "profile_enums.h"
#include "reward_enums.h"
#include "table_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane {

class MissionDataManager : public Component {
public:
    // Scene-set: the mission table; when unset, the resource "MissionData" is read.
    std::optional<std::string> myData;

    std::vector<MissionData> missionList;      // cumulative, in table order
    std::vector<MissionData> missionDailyList; // daily, in table order
    const std::vector<MissionData>& getMissionList() const { return missionList; }
    const std::vector<MissionData>& getDailyList() const { return missionDailyList; }

    // Adds mCount to the mission's count while it is INCOMPLETE; otherwise nothing.
    void setMissionData(int mId, int mCount);
    void setDailyMissionData(int mId, int mCount);
    // Marks COMPLETE every INCOMPLETE mission whose count reached its target; returns how many
    // missions of the list are COMPLETE.
    int CheckAllMissionCompleteState();
    int CheckAllDailyCompleteState();

    // ---- our own -------------------------------------------------------------------------------
    // Replaces both lists with the rows of `text` (rows of another mType are dropped).
    void LoadTable(std::string_view text);
    static MissionData ParseMissionRow(const TableRow& row);
    // The row of a mission by its list and mId, or nullptr.
    const MissionData* FindMission(MissionType type, int mId) const;
    // Its target (mCondition_3); a mission without a row can never be reached.
    int MissionTarget(MissionType type, int mId) const;

    // Lobby events that feed missions.
    void FeedRunStart();             // a run started from the lobby
    void FeedGoldGain(int gold);     // gold gained in the lobby (UIManager.GetGoldCheck)
    void FeedKeyUse(KeyGrade grade); // a key dropped on the box
    void FeedBoxOpened();            // a box's reward revealed

    // The mission screen's reward button: grants the reward of a COMPLETE mission and marks it
    // REWARDED (see the .cpp). False, changing nothing, when the mission is not COMPLETE.
    bool ClaimReward(MissionType type, int mId, bool isFinishMission = false);

protected:
    void Awake() override;

private:
    void AddWhileIncomplete(DataListType stateList, DataListType countList, int mId, int mCount);
    int CompleteWalk(const std::vector<MissionData>& list, DataListType stateList,
                     DataListType countList);
    void GrantReward(const MissionData& m);
};

} // namespace pawvane
