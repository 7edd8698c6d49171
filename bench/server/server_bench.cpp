// The server's request handling without HTTP, one thread, on a SQLite file: what one request
// costs the server itself (the load generator measures it with HTTP and many clients).
#include "account_store.h"
#include "api_router.h"
#include "database_options.h"
#include "leaderboard_api.h"
#include "platform/log.h"
#include "score_board.h"
#include "session_store.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

namespace {

using namespace pawvane::server;

// Fills a fresh SQLite file with accounts, sessions and scores, then times single requests handed
// straight to the router. Fixture builds the database and keeps one bearer token per player; Run
// sends the timed requests through Fixture::Call, moving to the next player each time. The last
// benchmark bypasses the router and reads a ScoreBoard of its own over the same database. The
// folder is named after the process id alone, so two fixtures must not be alive at once in one
// process.
struct Fixture {
    std::filesystem::path dir;
    std::unique_ptr<SqlDatabase> db;
    std::unique_ptr<ApiRouter> router;
    std::vector<std::string> tokens;

    explicit Fixture(const std::string& sync, int players = 1000) {
        pawvane::SetLogLevel(pawvane::LogLevel::Off);
        dir =
            std::filesystem::temp_directory_path() / ("pawvane-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DatabaseOptions options;
        options.sqlitePath = (dir / "bench.db").string();
        options.sqliteSync = sync;
        db = OpenDatabase(options);
        ServerSettings settings;
        settings.scoreCheck.keepUnverified = true; // bare scores fill the board
        router = std::make_unique<ApiRouter>(*db, settings);
        AccountStore accounts(*db);
        SessionStore sessions(*db, {"sessions", "user_id"}, 3600);
        for (int i = 0; i < players; ++i) {
            std::string id = "benchuser" + std::to_string(100000 + i);
            accounts.Create({id, "device-" + id, "Cat", std::nullopt, std::nullopt, ""}, 0);
            tokens.push_back(sessions.Create(id, SystemClockMs()() / 1000));
            // The token must already be in the list, because Call looks it up by player index. The
            // multiplier shares no factor with 100000, so the first 1000 scores all differ and
            // arrive unsorted: player 13 gets 102947 % 100000 = 2947.
            Call("/v1/events", i,
                 R"({"eventKey":"BestScore_World","attributes":{"Score":)" +
                     std::to_string((i * 7919) % 100000) + "}}");
        }
    }
    // The router works on a reference to the database, so it goes first, and the database is
    // closed before its folder is deleted.
    ~Fixture() {
        router.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }
    ApiResponse Call(const std::string& path, int player, const std::string& body) {
        return router->Handle(
            {"POST", path, body, "Bearer " + tokens[static_cast<size_t>(player)], "127.0.0.1"});
    }
};

// Players are taken in rotation, so request 1000 is player 0 again. The fixture needs at least
// 1000 players, or the token lookup runs past the end. Building the body is part of the measured
// time.
void Run(benchmark::State& state, Fixture& f, const std::string& path,
         const std::function<std::string(int64_t)>& body) {
    int64_t n = 0;
    for (auto _ : state) {
        ApiResponse r = f.Call(path, static_cast<int>(n % 1000), body(n));
        if (r.status != 200) state.SkipWithError(r.body.c_str());
        ++n;
    }
    state.SetItemsProcessed(n);
}

std::string SetUserData(int64_t n) {
    return R"({"eventKey":"SetUserData","attributes":{"Level":5,"Gold":)" + std::to_string(n) +
           R"(,"curLevelExp":7,"Jewel":3,"MapNum":1000,"PackageItemID":2}})";
}

// Argument 0 runs with SQLite's sync setting at normal and 1 at full, which shows what the
// stricter setting adds to a write.
void BM_SetUserData(benchmark::State& state) {
    Fixture f(state.range(0) ? "full" : "normal");
    Run(state, f, "/v1/events", SetUserData);
}
BENCHMARK(BM_SetUserData)->Arg(0)->Arg(1)->ArgName("full")->Unit(benchmark::kMicrosecond);

void BM_GetUserData(benchmark::State& state) {
    Fixture f("full");
    Run(state, f, "/v1/events",
        [](int64_t) { return std::string(R"({"eventKey":"GetUserData"})"); });
}
BENCHMARK(BM_GetUserData)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardAround(benchmark::State& state) {
    Fixture f("full");
    Run(state, f, "/v1/leaderboards/around", [](int64_t) {
        return std::string(R"({"leaderboardShortCode":"BestScore_World","entryCount":10})");
    });
}
BENCHMARK(BM_LeaderboardAround)->Unit(benchmark::kMicrosecond);

// A page of a hundred whose names and countries are not cached (they are kept for half a minute):
// what the first reads of a board cost.
void BM_TopUncachedCards(benchmark::State& state) {
    Fixture f("full");
    ScoreBoard board(*f.db, LeaderboardApi::BackendTables());
    // Read once outside the timing, to learn whose cards to forget before each measured read.
    const auto top = board.Top("BestScore_World", 100);
    for (auto _ : state) {
        for (const auto& e : top)
            board.ForgetCard(e.ownerId);
        benchmark::DoNotOptimize(board.Top("BestScore_World", 100));
    }
    // One item is a whole page, not one entry.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TopUncachedCards)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
