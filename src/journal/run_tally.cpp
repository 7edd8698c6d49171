#include "run_tally.h"

#include "data/data_manager.h"
#include "platform/engine.h"
#include "run/game_controller.h"
#include "run_state_hash.h"

namespace pawvane {

namespace {
constexpr int kRunScene = static_cast<int>(SceneEnum::Main);
} // namespace

void RunTally::Begin(const Engine& engine, const RunProfile& profile) {
    *this = RunTally{};
    startTime_ = engine.time.time;
    sceneStarting_ = true;
    avoidAtStart_ = profile.avoidTotal;
}

void RunTally::AfterFrame(const Engine& engine) {
    const GameController* gc = GameController::instance;
    // Counted by scene switches, not by the controller's address, which a new scene may reuse.
    if (sceneStarting_ && gc) {
        sceneStarting_ = false;
        ++mapsReached;
    }
    if (engine.sceneSwitchPending() && engine.nextSceneBuildIndex() == kRunScene)
        sceneStarting_ = true;
    if (!gc || finished || gc->isTutorial || gc->maxHP <= 0 || gc->isGameStart) return;
    // The result: what the run made, before the way back clears the counters.
    finished = true;
    if (const DataManager* dm = DataManager::instance) {
        dodges = dm->avoidTotal - avoidAtStart_;
        catsUsed = dm->currentRelayCnt;
    }
}

RunClaim RunTally::Claim(const Engine& engine) const {
    RunClaim c;
    if (const GameController* gc = GameController::instance) {
        c.score = gc->RunScore();
        c.gold = gc->UserGold();
        c.keys = gc->keyScoreCnt;
    }
    c.gameSeconds = engine.time.time - startTime_;
    c.stateHash = RunStateHash(engine);
    c.finished = finished;
    return c;
}

} // namespace pawvane
