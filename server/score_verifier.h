// Best scores the server takes only once it has replayed them. The score event carries the run's
// journal, and the score is stored, its entry marked verified, when
//   - the journal is one this server reads, recorded with this server's tables and layouts;
//   - replayed within the limits, it reaches its result and exactly what it records;
//   - its run is the player's own, from the player's cloud save (run_start_check.h);
//   - what it made is the claimed score, gold and keys;
//   - and no other player took the same run before (runs taken are kept by the hash of their
//     final state, which a journal re-addressed to another player keeps).
// Anything else is refused with its reason, which goes to the client and to the log (with the
// player's id; never the journal or a token), and nothing is stored. The cheap checks come
// first (size, the player's rate, base64), then the replay, which also reads the journal's
// start for the check against the cloud save.
//
// Refusals: 413 journal_too_large; 429 rate_limited (ScoreCheckSettings::perPlayerPerMinute);
// 400 invalid_journal (not base64, damaged or truncated); 422 score_refused (another build's
// tables, another player's run or one taken already, another start, another result);
// 422 replay_limit (longer or slower than a replay may be); 503 server_busy (every replay
// thread and queue place taken); 503 replay_unavailable (no replay worker could be started);
// 500 replay_failed (the worker died on the journal).
//
// Replays run in worker processes (replay_worker.h), one per thread of a bounded pool
// (replay_pool.h); the request's handler thread waits for its own replay, and the pool's bound
// keeps the handler threads that wait to a few.
#pragma once

#include "cloud_save_store.h"
#include "rate_limiter.h"
#include "replay_pool.h"
#include "replay_worker.h"
#include "score_board.h"
#include "server_settings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pawvane::server {

struct ScoreClaim {
    std::string board;
    int64_t score = 0;
    int64_t gold = 0;
    int64_t keys = 0;
    int64_t level = 0;
    std::string_view journal; // base64, as the event carries it
};

class ScoreVerifier {
public:
    ScoreVerifier(SqlDatabase& db, const ScoreCheckSettings& settings, ClockFn clock,
                  ScoreBoard& scores);
    ~ScoreVerifier();

    // Stores the claim as the player's verified score when it holds (a lower one than the
    // player's best changes nothing, as with any score); throws ApiError with the refusal.
    void Submit(const std::string& userId, const ScoreClaim& claim);

private:
    ReplayedRun ReplayOnPool(const std::string& journal);
    // Throws the refusal for a replay that did not reach the claim.
    void CheckRun(const std::string& userId, const ScoreClaim& claim, const ReplayedRun& run);
    // Keeps the run's fingerprint for `userId`; false when another player took it first.
    bool TakeRun(const std::string& userId, const ReplayedRun& run);
    [[noreturn]] void Refuse(const std::string& userId, int status, const char* code,
                             const std::string& why) const;

    SqlDatabase& db_;
    const ScoreCheckSettings& settings_;
    ClockFn clock_;
    ScoreBoard& scores_;
    CloudSaveStore saves_;
    RateLimiter perPlayer_;
    std::vector<std::unique_ptr<ReplayWorker>> workers_; // one per thread of the pool
    ReplayPool pool_; // last: its threads end before the workers they use
};

} // namespace pawvane::server
