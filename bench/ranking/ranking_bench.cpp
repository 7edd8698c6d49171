// The ranking popup's first page from a cold cache, in wall time: a lobby that has never shown
// the ranking taps its entry, and the clock runs until the rows of the first page are filled
// and the fixed slot shows the player's own row, against a local server whose board holds
// 100,000 players (goal: under 20 ms). The game signs in on its own (its boot) over loopback;
// it has a best score in the middle of the board. Frames are ticked back to back, headless, so
// the time is the request, the server's page with its relays, and the frames that fill the rows.
//
// Two servers: "warm board", one whose in-memory copy of the board is loaded (a server that has
// been up a moment: the player's own around-me read loads it) but has served nothing of that
// page, so the page's names and relays are read from the database; and "cold server", the same
// request as the first one a freshly started server ever reads the board for.
#include "headless_game.h"
#include "lobby/rank_item_slot.h"
#include "lobby/rank_list_pup_control.h"
#include "lobby/ui_manager.h"
#include "online/game_server_manager.h"
#include "platform/log.h"
#include "platform/ui/label.h"
#include "ranked_board.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include <benchmark/benchmark.h>

namespace pawvane {
namespace {

constexpr int kPlayers = 100000;

using Clock = std::chrono::steady_clock;

// The lobby of a game signed in on `board`'s server, with a best score, the ranking never
// opened.
struct RankedLobby : bench::HeadlessGame {
    explicit RankedLobby(const testing::RankedBoard& board, bool warmBoard)
        : HeadlessGame(board.url()) {
        DataManager& dm = *DataManager::instance;
        bench::TickUntil(
            *this, [&] { return !dm.MyUserId().empty(); }, 30);
        GameServerManager::OfDataManager()->SetBestScore_World(
            testing::RankedBoard::ScoreAt(kPlayers / 2), 1, dm.MyUserId());
        if (warmBoard) {
            bool came = false;
            GameServerManager::OfDataManager()->GetRankPage(-1, 1,
                                                            [&](const RankPage&) { came = true; });
            bench::TickUntil(
                *this, [&] { return came; }, 30);
        }
        engine().prefs().SetBool("LobbyTuto", true);
        dm.SetNewScene(SceneEnum::Lobby);
        bench::TickUntil(
            *this, [] { return UIManager::instance != nullptr; }, 10);
        Tick(30); // filled, slides settled
    }
};

void FirstPage(benchmark::State& state, bool warmBoard) {
    SetLogLevel(LogLevel::Off);
    for (auto _ : state) {
        // A fresh server each time, so nothing of the page is cached on either side.
        testing::RankedBoard board(kPlayers);
        RankedLobby game(board, warmBoard);
        RankListPupControl& pup = *UIManager::instance->RankPup;
        const auto started = Clock::now();
        pup.OpenRanking();
        while (!(pup.built() && pup.pagesWaiting() == 0 && !pup.mySlot->myNickName->text.empty()))
            game.Tick(1);
        game.Tick(1); // the frame that shows the filled rows
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        if (pup.dataSize != kPlayers + 1) state.SkipWithError("the board's size is wrong");
    }
}

void BM_RankingFirstPage_WarmBoard(benchmark::State& state) {
    FirstPage(state, true);
}
BENCHMARK(BM_RankingFirstPage_WarmBoard)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

void BM_RankingFirstPage_ColdServer(benchmark::State& state) {
    FirstPage(state, false);
}
BENCHMARK(BM_RankingFirstPage_ColdServer)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace
} // namespace pawvane
BENCHMARK_MAIN();
