// The lobby's costs over a booted profile: building the lobby scene and filling its screens from
// the profile (the scene's objects, then InitLobbyData) — goal: under 5 ms — and one steady frame
// of the lobby with its heap allocations counted (goal: none), also with the keyboard's focus on
// and on the keys-and-boxes view; and one box from its key to its popup's close, on the player's
// store file.
#include "alloc_counter.h"
#include "headless_game.h"
#include "lobby/box_reward_pup_control.h"
#include "lobby/ui_manager.h"
#include "platform/ui/ui_input_system.h"

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

using bench::kFrame;

// The booted game with the lobby open (its tutorial done).
struct LobbyGame : bench::HeadlessGame {
    LobbyGame() {
        engine().prefs().SetBool("LobbyTuto", true);
        DataManager::instance->SetNewScene(SceneEnum::Lobby);
        while (!UIManager::instance)
            Tick(1);
        Tick(30); // filled, slides settled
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

// Steady lobby frames, timed, with the heap allocations they make.
void TimeSteadyFrames(benchmark::State& state, LobbyGame& game) {
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        game.engine().Tick(kFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
}

void BM_LobbyFrame(benchmark::State& state) {
    LobbyGame game;
    game.Tick(120);
    TimeSteadyFrames(state, game);
}
BENCHMARK(BM_LobbyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The same with the keyboard's focus on Start: each frame checks that it can still be reached.
void BM_LobbyFrameWithKeyFocus(benchmark::State& state) {
    LobbyGame game;
    game.engine().input.QueueKey(KeyCode::UpArrow, true);
    game.Tick(1);
    game.engine().input.QueueKey(KeyCode::UpArrow, false);
    game.Tick(120);
    TimeSteadyFrames(state, game);
    const UIInputSystem* input = UIInputSystem::Of(game.engine());
    state.counters["focused"] = input && input->focused() ? 1 : 0;
}
BENCHMARK(BM_LobbyFrameWithKeyFocus)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The same on the keys-and-boxes view: the cage and its faint glow in the world, the key slots.
void BM_LobbyKeysFrame(benchmark::State& state) {
    LobbyGame game;
    UIManager::instance->PlayMapCameraTween(2);
    UIManager::instance->KeySlotInit(false);
    game.Tick(120);
    TimeSteadyFrames(state, game);
}
BENCHMARK(BM_LobbyKeysFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// One box, its steps run at once: a bronze key given, dropped on the cage, the reveal, the glow,
// the reward popup opened and closed. Most of its time is the store's commits.
void BM_BoxOpened(benchmark::State& state) {
    LobbyGame game;
    UIManager& ui = *UIManager::instance;
    DataManager& dm = *DataManager::instance;
    UIManager::instance->PlayMapCameraTween(2);
    game.Tick(120);
    for (auto _ : state) {
        dm.setUserStateListData(DataListType::haveKeyList, 1, 1);
        if (!ui.ClickKeySlot(KeyGrade::Bronze)) {
            state.SkipWithError("the box did not open");
            break;
        }
        ui.CallCatAnim();
        ui.CallBoxReward();
        ui.CallBoxRewardPup();
        ui.boxReward->ClosePupTPTS();
    }
    state.counters["gold"] = dm.MyGold();
}
BENCHMARK(BM_BoxOpened)->Unit(benchmark::kMicrosecond)->MinTime(2);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
