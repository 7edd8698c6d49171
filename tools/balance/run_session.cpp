/*
 * Boots a headless, offline game over its own data folder and steps it into a run. StartRun fills
 * in the profile first and only then asks for the run scene, stepping until the game reports its
 * start.
 */
#include "run_session.h"

#include "app/headless_app.h"
#include "data/data_manager.h"
#include "platform/preference_store.h"
#include "run/game_controller.h"

#include <atomic>
#include <string>
#include <unistd.h>

namespace pawvane {

namespace {

constexpr double kStartSeconds = 10; // the track is built within a few seconds

// The process id keeps parallel processes apart, the counter the sessions within one.
std::filesystem::path NewDataDir() {
    static std::atomic<int> count{0};
    return std::filesystem::temp_directory_path() /
           ("pawvane-balance-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
}

} // namespace

RunSession::RunSession(uint64_t seed) : dir_(NewDataDir()) {
    // A folder left under a reused process id would bring its old data into this run.
    std::filesystem::remove_all(dir_);
    AppOptions options;
    options.headless = true;
    options.offline = true;
    options.seed = seed;
    options.dataDir = dir_;
    app_ = std::make_unique<AppServices>(options);
    systems_ = std::make_unique<HeadlessSystems>(app_->engine());
}

RunSession::~RunSession() {
    engine().Quit();
    // The systems were built on the app's engine, so they go before it.
    systems_.reset();
    app_.reset();
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void RunSession::Step() {
    engine().Tick(kHeadlessFrameSeconds);
}

bool RunSession::StartRun(int map, int cat) {
    Step(); // the boot scene makes the data manager
    DataManager* dm = DataManager::instance;
    if (!dm) return false;
    dm->LocalInitData();
    if (PreferenceStore* prefs = engine().services().prefs) prefs->SetBool("InagmeTuto", true);
    dm->setUserStateListData(DataListType::selectCatList, 0, cat);
    for (int slot = 1; slot < 4; ++slot)
        dm->setUserStateListData(DataListType::selectCatList, slot, -1);
    dm->MapNum(map);
    dm->SetNewScene(SceneEnum::Main);
    // Counts game time, not wall time.
    for (double t = 0; t < kStartSeconds; t += kHeadlessFrameSeconds) {
        Step();
        if (GameController::instance && GameController::instance->isGameStart) return true;
    }
    return false;
}

} // namespace pawvane
