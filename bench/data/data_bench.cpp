// Start-up cost of the player data: reading and parsing the six shipped tables, the boot scene's
// managers coming up (tables, user-level table, first frame) and the state lists loaded or
// created; and one state-list write, which goes whole through the encrypted store.
//
// The target: a full start-up of these managers under 20 ms.
#include "data/box_data_manager.h"
#include "data/cat_data_manager.h"
#include "data/data_manager.h"
#include "data/mission_data_manager.h"
#include "data/package_item_manager.h"
#include "platform/desktop_device.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"
#include "scenes/scenes.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

namespace {

using namespace pawvane;

// A data folder with a store, clocks and a device, and an engine that runs the boot scene.
class BootRig {
public:
    BootRig() {
        std::string pattern = std::filesystem::temp_directory_path() / "pawvane-bench-XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        prefs_ = std::make_unique<PreferenceStore>(dir_);
        unbiased_ = std::make_unique<UnbiasedClock>(clock_, prefs_.get());
        device_ = std::make_unique<DesktopDevice>(dir_, false, false);
    }
    ~BootRig() {
        engine_.reset();
        device_.reset();
        unbiased_.reset();
        prefs_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BootRig(const BootRig&) = delete;
    BootRig& operator=(const BootRig&) = delete;

    // The boot scene's first frame and the hand-over's list loading.
    void Boot() {
        engine_.reset();
        engine_ = std::make_unique<Engine>(
            EngineServices{&resources_, prefs_.get(), unbiased_.get(), device_.get(), nullptr}, 1);
        RegisterScenes(*engine_);
        engine_->LoadScene(0);
        engine_->Tick(1.0 / 60);
        DataManager::instance->LocalInitData();
    }
    void ShutDown() { engine_.reset(); }
    PreferenceStore& prefs() { return *prefs_; }

private:
    std::filesystem::path dir_;
    Resources resources_{Resources::DefaultAssetsDir()};
    RealSystemClock clock_;
    std::unique_ptr<PreferenceStore> prefs_;
    std::unique_ptr<UnbiasedClock> unbiased_;
    std::unique_ptr<DesktopDevice> device_;
    std::unique_ptr<Engine> engine_;
};

void BM_ReadAndParseAllTables(benchmark::State& state) {
    const Resources resources(Resources::DefaultAssetsDir());
    for (auto _ : state) {
        CatDataManager cats;
        cats.LoadTables(*resources.LoadText("catData"), *resources.LoadText("catLevelData"));
        MissionDataManager missions;
        missions.LoadTable(*resources.LoadText("MissionData"));
        BoxDataManager boxes;
        boxes.LoadTable(*resources.LoadText("boxData"));
        PackageItemManager packages;
        packages.LoadTable(*resources.LoadText("PackageData"));
        auto levels = DataManager::ParseLevelTable(*resources.LoadText("LevelData"));
        benchmark::DoNotOptimize(levels.data());
        benchmark::DoNotOptimize(cats.cLevelDic.data());
    }
}
BENCHMARK(BM_ReadAndParseAllTables)->Unit(benchmark::kMicrosecond);

// A returning player: every list is in the store already and is only read.
void BM_StartUpReturningPlayer(benchmark::State& state) {
    BootRig rig;
    rig.Boot();
    for (auto _ : state)
        rig.Boot();
    rig.ShutDown();
}
BENCHMARK(BM_StartUpReturningPlayer)->Unit(benchmark::kMillisecond);

// A first start: the store is empty, so every list (and the stored-on-first-read values) is
// written, each in its own committed transaction.
void BM_StartUpFirstRun(benchmark::State& state) {
    BootRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        rig.ShutDown();
        rig.prefs().DeleteAll();
        state.ResumeTiming();
        rig.Boot();
    }
    rig.ShutDown();
}
BENCHMARK(BM_StartUpFirstRun)->Unit(benchmark::kMillisecond);

// One entry changed: the whole 16-entry cat list sealed and committed.
void BM_StateListWrite(benchmark::State& state) {
    BootRig rig;
    rig.Boot();
    DataManager& dm = *DataManager::instance;
    for (auto _ : state)
        dm.setUserStateListData(DataListType::catPiece, 3, 1);
    rig.ShutDown();
}
BENCHMARK(BM_StateListWrite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    SetLogLevel(LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
