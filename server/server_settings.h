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
};

} // namespace pawvane::server
