// A board of many players read by all of them at once: 32 threads read the board around a random
// player and its top for a fixed time while new best scores keep coming, on a SQLite file. Reports
// the resident size before the sweep, half-way, at its highest and at its end, and the reads per
// second. The first half fills the caches of sessions and names (every player is met); after
// that the board's copy must stay one copy whatever the threads do: the size must stay flat.
#include "api_router.h"
#include "database_options.h"
#include "platform/log.h"
#include "resident_size.h"
#include "secure_token.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace pawvane::server;
using pawvane::bench::ResidentMegabytes;

constexpr int kReaders = 32;
constexpr auto kSweep = std::chrono::seconds(16);

struct Board {
    std::filesystem::path dir;
    std::unique_ptr<SqlDatabase> db;
    std::unique_ptr<ApiRouter> router;
    std::vector<std::string> tokens;

    explicit Board(int players) {
        pawvane::SetLogLevel(pawvane::LogLevel::Off);
        dir =
            std::filesystem::temp_directory_path() / ("pawvane-sweep-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        DatabaseOptions options;
        options.sqlitePath = (dir / "sweep.db").string();
        options.sqliteSync = "normal";
        db = OpenDatabase(options);
        const int64_t now = SystemClockMs()() / 1000;
        tokens.reserve(static_cast<size_t>(players));
        // Straight into the tables: registering through the API would hash 100,000 passwords.
        db->Transaction(TxKind::Write, [&](SqlSession& s) {
            for (int i = 0; i < players; ++i) {
                const std::string id = RandomId();
                tokens.push_back(RandomToken());
                s.Exec("INSERT INTO accounts (user_id, user_name, display_name, created_at)"
                       " VALUES ($1, $2, $3, $4)",
                       {id, "device-" + id, "Cat " + std::to_string(i), now});
                s.Exec("INSERT INTO sessions (token_hash, user_id, expires_at) VALUES ($1, $2, $3)",
                       {TokenHash(tokens.back()), id, now + 3600});
                s.Exec("INSERT INTO scores (board, owner_id, score, level, updated_at)"
                       " VALUES ('BestScore_World', $1, $2, 1, $3)",
                       {id, int64_t{(i * 7919LL) % 5000000}, now});
            }
        });
        ServerSettings settings;
        settings.scoreCheck.keepUnverified = true; // bare scores fill the board
        router = std::make_unique<ApiRouter>(*db, settings);
    }
    ~Board() {
        router.reset();
        db.reset();
        std::filesystem::remove_all(dir);
    }
    int Call(const std::string& path, size_t player, const std::string& body) {
        return router->Handle({"POST", path, body, "Bearer " + tokens[player], "127.0.0.1"}).status;
    }
};

void BM_LeaderboardSweep(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    const size_t players = board.tokens.size();
    board.Call("/v1/leaderboards/social", 0,
               R"({"leaderboardShortCode":"BestScore_World","entryCount":10})");
    const double before = ResidentMegabytes();
    double peak = before;
    double half = 0;
    std::atomic<int64_t> reads{0}, failures{0};
    double seconds = 0;
    for (auto _ : state) {
        std::atomic<bool> stop{false};
        std::vector<std::thread> threads;
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < kReaders; ++t) {
            threads.emplace_back([&, t] {
                std::mt19937_64 rng(static_cast<uint64_t>(t) + 1);
                for (int64_t n = 0; !stop; ++n) {
                    const bool around = n % 2 == 0;
                    const int status =
                        board.Call(around ? "/v1/leaderboards/around" : "/v1/leaderboards/social",
                                   rng() % players,
                                   R"({"leaderboardShortCode":"BestScore_World","entryCount":10})");
                    (status == 200 ? reads : failures)++;
                }
            });
        }
        threads.emplace_back([&] {
            std::mt19937_64 rng(99);
            for (int64_t n = 1; !stop; ++n) {
                board.Call("/v1/events", rng() % players,
                           R"({"eventKey":"BestScore_World","attributes":{"Score":)" +
                               std::to_string(5000000 + n) + "}}");
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        while (std::chrono::steady_clock::now() - start < kSweep) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            peak = std::max(peak, ResidentMegabytes());
            if (half == 0 && std::chrono::steady_clock::now() - start >= kSweep / 2) {
                half = ResidentMegabytes();
            }
        }
        stop = true;
        for (auto& th : threads)
            th.join();
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    if (failures > 0) state.SkipWithError("some reads failed");
    state.counters["rss_before_mb"] = before;
    state.counters["rss_half_mb"] = half;
    state.counters["rss_peak_mb"] = peak;
    state.counters["rss_end_mb"] = ResidentMegabytes();
    state.counters["reads_per_s"] = static_cast<double>(reads.load()) / seconds;
}
BENCHMARK(BM_LeaderboardSweep)
    ->Arg(100000)
    ->ArgName("players")
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
