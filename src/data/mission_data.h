// One row of the mission table "MissionData", cumulative or daily.
#pragma once

#include <string>

namespace pawvane {

struct MissionData {
    int mId = 0;   // position in its own list (cumulative or daily), from 0
    int mType = 0; // a MissionType: 1 cumulative, 2 daily
    int mKind = 0; // kind; 20 marks the daily mission counting the other daily claims
    int mKind_2 = 0;
    int mCondition_1 = 0;
    int mCondition_2 = 0;
    int mCondition_3 = 0; // target count
    std::string mStrKey;  // localization key of the text; "%%" takes the target
    int rewardId = 0;     // a RewardItemType
    int rewardNum = 0;
    int rewardCatID = 0;
    int rewardEXP = 0;
    std::string mTitleTxt; // never filled
    int GoogleKey = 0;     // achievement 1..10 reported on claim; cumulative rows only
};

} // namespace pawvane
