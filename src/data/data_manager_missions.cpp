// DataManager's mission checks: what the run reports at the end of a map, at the end of the run
// and on the way back to the lobby, fed to the fixed mission ids of the feed tables.
#include "data_manager.h"
#include "mission_data_manager.h"
#include "platform/log.h"
#include "run_link.h"

namespace pawvane {

namespace {

// Cumulative missions fed by the run.
constexpr int kForestScore = 0, kBlockScore = 1, kForestGold = 2, kBlockGold = 3;
constexpr int kRelayA = 4, kRelayB = 5, kRunScore = 7, kCloudScore = 10;
constexpr int kDestroyOnce = 13, kDestroyA = 14, kDestroyB = 15;
constexpr int kAvoidOnce = 16, kAvoidA = 17, kAvoidB = 18;
// Daily missions fed by the run.
constexpr int kDailyRunEnd = 1, kDailyGold = 2, kDailyScore = 5;

} // namespace

void DataManager::CheckInGameMission(int mapScore, int getGold) {
    if (!MissionManager) return;
    // The map just finished is the run's own: a portal writes the next map's MapNum before the
    // finished map is reported.
    const RunLink* run = RunLink::instance;
    switch (static_cast<StageSelect>(run ? run->CurrentStage() : MapNum())) {
    case StageSelect::Forest:
        MissionManager->setMissionData(kForestScore, mapScore);
        MissionManager->setMissionData(kForestGold, getGold);
        break;
    case StageSelect::Block:
        MissionManager->setMissionData(kBlockScore, mapScore);
        MissionManager->setMissionData(kBlockGold, getGold);
        break;
    case StageSelect::Cloud:
        MissionManager->setMissionData(kCloudScore, mapScore);
        break;
    default:
        break; // other maps feed no mission
    }
}

void DataManager::CheckInGameMission(int runScore) {
    if (!MissionManager) return;
    MissionManager->setMissionData(kRelayA, currentRelayCnt);
    MissionManager->setMissionData(kRelayB, currentRelayCnt);
    MissionManager->setMissionData(kRunScore, runScore);
}

void DataManager::CheckInGameMissionResult(int mapScore, int getGold) {
    if (!MissionManager) return;
    MissionManager->setDailyMissionData(kDailyRunEnd, 1);
    MissionManager->setDailyMissionData(kDailyGold, getGold);
    MissionManager->setDailyMissionData(kDailyScore, mapScore);
}

void DataManager::CheckInGameMission(int /*objCount*/, int /*comboCount*/, bool /*isOnce*/) {
    if (!MissionManager) return;
    // Missions 13 and 16 count only a single run that reaches the target on its own.
    if (destroyObsTotal >= MissionManager->MissionTarget(MissionType::Cumulative, kDestroyOnce))
        MissionManager->setMissionData(kDestroyOnce, destroyObsTotal);
    MissionManager->setMissionData(kDestroyA, destroyObsTotal);
    MissionManager->setMissionData(kDestroyB, destroyObsTotal);
    if (avoidTotal >= MissionManager->MissionTarget(MissionType::Cumulative, kAvoidOnce))
        MissionManager->setMissionData(kAvoidOnce, avoidTotal);
    MissionManager->setMissionData(kAvoidA, avoidTotal);
    MissionManager->setMissionData(kAvoidB, avoidTotal);
}

} // namespace pawvane
