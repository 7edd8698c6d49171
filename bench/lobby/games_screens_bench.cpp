// Steady lobby frames with the games service's achievements or leaderboard open over it, filled
// from a local server, with the heap allocations they make (goal: none). The game signs in to
// the service on its own (its boot) over loopback, as a player's game does.
#include "alloc_counter.h"
#include "data/games_service_link.h"
#include "embedded_server.h"
#include "headless_game.h"
#include "lobby/achievement_pup_control.h"
#include "lobby/leaderboard_pup_control.h"
#include "lobby/ui_manager.h"
#include "platform/ui/recycling_scroll_list.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

using bench::kFrame;

// A local server over a fresh SQLite file, gone with its folder.
struct LocalServer {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("pawvane-bench-games-" + std::to_string(::getpid()));
    std::unique_ptr<server::EmbeddedServer> server;
    LocalServer() {
        std::filesystem::create_directories(dir);
        server::ServerSettings settings;
        settings.scoreCheck.keepUnverified = true; // the run's best score, posted bare
        server = std::make_unique<server::EmbeddedServer>(dir / "server.db", settings);
    }
    ~LocalServer() {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The lobby of a game signed in to the service, one achievement under way and a best score
// on the board.
struct GamesLobby : bench::HeadlessGame {
    explicit GamesLobby(const LocalServer& local) : HeadlessGame(local.server->url()) {
        bench::TickUntil(
            *this,
            [] {
                return GamesServiceLink::instance && GamesServiceLink::instance->authenticated();
            },
            30);
        engine().games().ReportAchievementProgress("achievement_collect_10_cats", 40,
                                                   [](const GamesReply&) {});
        GamesServiceLink::instance->reportLeaderBoard(4321);
        engine().prefs().SetBool("LobbyTuto", true);
        DataManager::instance->SetNewScene(SceneEnum::Lobby);
        bench::TickUntil(
            *this, [] { return UIManager::instance != nullptr; }, 10);
        Tick(30); // filled, slides settled
    }
};

// Steady frames, timed, with the heap allocations they make.
void TimeSteadyFrames(benchmark::State& state, GamesLobby& game) {
    const uint64_t before = bench::AllocationCount();
    for (auto _ : state)
        game.engine().Tick(kFrame);
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) /
                                         static_cast<double>(state.iterations());
}

// The same lobby with neither screen open: what the screens' frames are compared with.
void BM_LobbySignedInFrame(benchmark::State& state) {
    LocalServer local;
    GamesLobby game(local);
    game.Tick(120);
    TimeSteadyFrames(state, game);
}
BENCHMARK(BM_LobbySignedInFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

// The lobby with one of the screens opened through its lobby call and filled.
template <class Screen>
void ScreenFrames(benchmark::State& state, void (UIManager::*open)(), Screen* UIManager::*pup) {
    LocalServer local;
    GamesLobby game(local);
    (UIManager::instance->*open)();
    const Screen& screen = *(UIManager::instance->*pup);
    bench::TickUntil(
        game, [&] { return !screen.waiting(); }, 10);
    game.Tick(120);
    TimeSteadyFrames(state, game);
    state.counters["rows"] = screen.wrapper ? screen.wrapper->dataSize() : 0;
}

void BM_LobbyAchievementsFrame(benchmark::State& state) {
    ScreenFrames(state, &UIManager::CallAchiveMent, &UIManager::AchievementPup);
}
BENCHMARK(BM_LobbyAchievementsFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

void BM_LobbyLeaderboardFrame(benchmark::State& state) {
    ScreenFrames(state, &UIManager::CallLeaderboard, &UIManager::LeaderboardPup);
}
BENCHMARK(BM_LobbyLeaderboardFrame)->Unit(benchmark::kMicrosecond)->MinTime(2);

} // namespace
} // namespace pawvane

BENCHMARK_MAIN();
