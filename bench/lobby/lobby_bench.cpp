// The lobby's costs over a booted profile: building the lobby scene and filling its screens from
// the profile (the scene's objects, then InitLobbyData) — goal: under 5 ms — and one steady frame
// of the lobby with its heap allocations counted (goal: none).
#include "alloc_counter.h"
#include "app/app_services.h"
#include "data/data_manager.h"
#include "lobby/ui_manager.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"
#include "app/headless_app.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

constexpr double kFrame = kHeadlessFrameSeconds;

// A headless game over a fresh data folder, booted, with the lobby open.
struct LobbyGame {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("pawvane-bench-lobby-" + std::to_string(::getpid()));
    std::unique_ptr<AppServices> app;
    std::unique_ptr<HeadlessSystems> systems;

    LobbyGame() {
        AppOptions options;
        options.dataDir = dir;
        options.seed = 42;
        options.offline = true;
        app = std::make_unique<AppServices>(options);
        systems = std::make_unique<HeadlessSystems>(engine());
        engine().Tick(kFrame);
        DataManager::instance->LocalInitData();
        engine().prefs().SetBool("InagmeTuto", true);
        engine().prefs().SetBool("LobbyTuto", true);
        OpenLobby();
    }
    ~LobbyGame() {
        systems.reset();
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    Engine& engine() { return app->engine(); }
    void OpenLobby() {
        DataManager::instance->SetNewScene(SceneEnum::Lobby);
        while (!UIManager::instance) engine().Tick(kFrame);
        for (int i = 0; i < 30; ++i) engine().Tick(kFrame); // filled, slides settled
    }
};

void BM_LobbyBuild(benchmark::State& state) {
    LobbyGame game;
    for (auto _ : state) {
        // The scene's objects and the lobby's start-up table, which otherwise waits 0.1 s.
        game.engine().LoadScene(static_cast<int>(SceneEnum::Lobby));
        game.engine().Tick(kFrame);
        UIManager::instance->CancelInvoke("InitLobbyData");
        UIManager::instance->InitLobbyData();
    }
    state.counters["objects"] = static_cast<double>(game.engine().objectCount());
}
BENCHMARK(BM_LobbyBuild)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_LobbyFrame(benchmark::State& state) {
    LobbyGame game;
    for (int i = 0; i < 120; ++i) game.engine().Tick(kFrame);
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state) game.engine().Tick(kFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
