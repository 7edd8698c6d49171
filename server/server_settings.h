// What the server's request handling is tuned by: the version mark, session and code lifetimes,
// the limits. The command line fills it (server_options.h); tests and the embedded server set it
// directly. The clock is given from outside so that tests can move time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pawvane::server {

// Milliseconds since the Unix epoch.
using ClockFn = std::function<int64_t()>;
ClockFn SystemClockMs();

// Best scores checked by replaying the run's journal (score_verifier.h). Each limit refuses a
// journal beyond it before or while it is replayed, so no journal can hold the server.
struct ScoreCheckSettings {
    // A 400 s run journals in under 20 KB; with its base64 the event stays under the body limit.
    size_t maxJournalBytes = 40 * 1024;
    // Game time a replay may reach: longer runs than any player plays are refused.
    double maxGameSeconds = 1800;
    // Processor time one replay may take (a 400 s run takes well under a second).
    double maxCpuSeconds = 2;
    // Best scores with a journal one player may send a minute.
    int perPlayerPerMinute = 6;
    // Replays at once (0: one per processor core) and replays waiting for one of them (0: as
    // many as run); a score that finds both full is answered 503 server_busy. Each replay
    // running or waiting holds the handler thread of its request.
    int threads = 0;
    int queue = 0;
    // Scores sent without a journal: kept, unverified (for older clients), or refused.
    bool keepUnverified = false;
    // The replay worker's program (replay_worker.h; empty: found beside this program) and the
    // game's assets folder whose tables and layouts it reads (empty: found beside the worker).
    std::string worker;
    std::string assetsDir;
};

// The house ads (ad_views.h).
struct AdSettings {
    // Networks without fill, comma-separated ("video,social"); the others always fill.
    std::string noFill;
    int clipSeconds = 5;
    // Views one player may open a minute (0: no limit).
    int viewsPerPlayerPerMinute = 30;
};

struct ServerSettings {
    // The mark "GetServerCheck" answers with: the game version players should run.
    std::string versionMark = "v1.0.8";
    int64_t sessionSeconds = 30LL * 24 * 3600;
    // How long a games-service code for a backend connect stays valid.
    int64_t codeSeconds = 300;
    // Registration, authentication, connect and games-service sign-in attempts.
    int authPerAddressPerMinute = 30;
    int authPerAccountPerMinute = 10;
    // Games-service connect codes one player may draw a minute (each is a row until it is used
    // or expires).
    int codesPerPlayerPerMinute = 10;
    // Password hashes running at once; 0 means one per processor core.
    int hashParallel = 0;
    // A program to run each password hash and check in, started with kHashWorkerArgument (see
    // hash_worker.h), so that this process never holds a hash's 64 MiB; empty: hash here.
    std::string hashWorker;
    size_t maxBodyBytes = 64 * 1024;
    // How long an idle keep-alive connection stays open.
    int keepAliveSeconds = 5;
    ScoreCheckSettings scoreCheck;
    AdSettings ads;
};

} // namespace pawvane::server
