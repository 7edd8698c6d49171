// The enumerations of missions: which list, what kind, and where a mission stands.
#pragma once

namespace pawvane {

enum class MissionType { none = 0, Cumulative = 1, Daily = 2 };

// Kinds as the table carries them. The rules single out only kind 20 (kMissionKindClaimCount),
// the daily mission that counts the other daily rewards claimed; it is not a member.
enum class MissionKindType {
    none = 0,
    mRunMeter = 11,
    GetGold = 12,
    GetBox = 13,
    RelayRun = 14,
    SkillTime = 15,
    PlayTime = 16,
    PlayCount = 17,
};
inline constexpr int kMissionKindClaimCount = 20;

// A mission's entry in the missionState / dailyState lists. Only INCOMPLETE missions count.
enum class myMissionState { INCOMPLETE = 0, ACCEPT = 1, COMPLETE = 2, REWARDED = 3 };

} // namespace pawvane
