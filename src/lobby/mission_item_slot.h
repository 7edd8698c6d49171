// MissionItemSlot: one row of a mission popup. It shows the mission's text with its target, a
// progress bar and count, the reward's icon and amount, the experience it pays, and a reward
// button. Two looks: missionSets[0] while the mission is in progress, missionSets[1] once its
// target is reached (the reward button lives in that look, so a mission in progress shows none).
//
// Every fill re-reads the state lists, so a row always shows where its mission stands now; a
// mission that reached its target while still INCOMPLETE is marked COMPLETE (and stored) the
// first time its row is filled. The reward button claims the reward through the mission rules,
// then has the popup and the lobby show what the claim changed.
#pragma once

#include "data/mission_data.h"
#include "data/mission_enums.h"
#include "platform/component.h"
#include "platform/math.h"

#include <array>
#include <string>

namespace pawvane {

class Button;
class CustomUILocalize;
class GameObject;
class Label;
class MissionPupControl;
class ProgressBar;
class Sprite;

class MissionItemSlot : public Component {
public:
    // ---- scene-set (the row template) ------------------------------------------------------
    CustomUILocalize* mTitle = nullptr;  // the text in the in-progress look; target as %%
    CustomUILocalize* mCTitle = nullptr; // the same text in the complete look
    Sprite* rImg = nullptr;              // reward icon
    Label* rCount = nullptr;             // reward amount, "{0:n0}"
    CustomUILocalize* rewardBtnTxt = nullptr;
    Label* rBtnLabel = nullptr; // the reward button's caption, whose colour changes
    Button* rewardBtn = nullptr;
    ProgressBar* mProgressBar = nullptr;
    Label* mProgressData = nullptr;           // "{0:n0}/{1:n0}" count and target
    std::array<GameObject*, 2> missionSets{}; // 0 in progress, 1 complete
    std::array<std::string, 5> rewardIcons{}; // gold, jewel, bronze, silver and gold key
    std::array<Color, 2> rewardColors{};      // button caption: 0 claimable, 1 claimed
    Label* expData = nullptr;                 // reward experience, "{0:n0}"
    Sprite* MissionBG = nullptr;              // the alternate rows' background
    Sprite* missionRewardIcon = nullptr;      // the claimed mark
    MissionType mType = MissionType::none;    // the list the row belongs to
    bool isFinishMission = false;             // a claim does not count toward daily mission 6

    // ---- set by the popup on each fill -------------------------------------------------------
    MissionPupControl* myParentPup = nullptr;
    MissionData curMissionData;

    static constexpr std::string_view kClaimableKey = "missionState_1";
    static constexpr std::string_view kClaimedKey = "missionState_2";

    // Fills the row from curMissionData and the state lists.
    void SetMissionData();
    // Clears the row: both looks and the claimed mark hidden, texts and icon empty, bar at 0.
    void initData();
    // The reward button.
    void GetRewardBtnClick();

    // The reward icon of a reward type: gold, jewel, the three keys; none for a cat (3003); gold
    // for a type the row does not know.
    static const std::string& RewardIconOf(const std::array<std::string, 5>& icons, int rewardId);
    // The number in a row object's name (its first run of digits), 0 when it has none.
    static int RowNumberOf(std::string_view name);

private:
    // The mission's state and count, from the lists of mType.
    int ReadState() const;
    int ReadCount() const;
    void ShowProgress(int count, int target);
    void ShowComplete(bool claimed);
};

} // namespace pawvane
