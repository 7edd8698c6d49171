// pawvane-server: the game's backend as a program. See --help and server/README.md.
#include "api_router.h"
#include "database_options.h"
#include "http_server.h"
#include "platform/log.h"
#include "server_options.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>

using namespace pawvane;
using namespace pawvane::server;

namespace {

// Every connection is a descriptor, and the default soft limit (often 1024) is far below what
// --max-connections allows: take what the hard limit permits.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) PV_LOG_WARN("cannot raise the descriptor limit");
}

} // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    std::string error;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!ParseServerOptions(args, std::getenv("PAWVANE_PG_CONNINFO"), options, error)) {
        std::fprintf(stderr, "pawvane-server: %s\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(ServerHelpText().c_str(), stdout);
        return 0;
    }
    SetLogLevel(options.logLevel);
    RaiseDescriptorLimit();

    // SIGINT and SIGTERM are taken by this thread alone (sigwait below); the server's threads,
    // started after this, inherit the mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        auto db = OpenDatabase(options.database);
        ApiRouter router(*db, options.settings);
        HttpServer http(router, options.http);
        int port = http.Bind();
        std::printf("pawvane-server listening on http://%s:%d (%s)\n", options.http.host.c_str(),
                    port, std::string(db->Engine()).c_str());
        std::fflush(stdout);
        std::thread serving([&] { http.Run(); });
        int signal = 0;
        sigwait(&stopSignals, &signal);
        PV_LOG_INFO("stopping on signal %d", signal);
        http.Stop();
        serving.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pawvane-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
