// pawvane-replay-worker: replays run journals for pawvane-server (replay_worker.h), one at a
// time: reads each from its standard input and answers on its standard output
// (replayed_run.h; both are the one socket the server gave it), until its input ends. It holds
// nothing but the game's assets (read once, kept); the server watches its processor time and
// replaces it when it dies.
//
//   pawvane-replay-worker [--assets DIR] [--game-seconds S] [--cpu-seconds S]
//                         [--max-journal-bytes N] [--journal FILE]
//
// With --journal FILE it replays that one file and prints the result, for people.
#include "journal_replay.h"
#include "platform/log.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

using namespace pawvane;
using namespace pawvane::server;

namespace {

bool ReadAll(int fd, char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = read(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

ReplayedRun ReplayGuarded(std::string_view journal, const Resources& assets,
                          const JournalReplayLimits& limits) {
    try {
        return ReplayJournalBytes(journal, assets, limits);
    } catch (const std::exception& e) {
        PV_LOG_ERROR("a replay failed: %s", e.what());
    }
    ReplayedRun failed;
    failed.verdict = ReplayVerdict::Failed;
    failed.why = "the replay failed";
    return failed;
}

// Serves the server until it closes the input. A message the worker cannot frame ends it: the
// stream would be out of step from there on.
int Serve(const Resources& assets, const JournalReplayLimits& limits) {
    for (;;) {
        unsigned char header[4];
        if (!ReadAll(STDIN_FILENO, reinterpret_cast<char*>(header), sizeof header)) return 0;
        const uint32_t length = ReplayFrameLength(header);
        if (length > kMaxReplayMessage) return 1;
        std::string journal(length, '\0');
        if (!ReadAll(STDIN_FILENO, journal.data(), journal.size())) return 1;
        const std::string reply = EncodeReplayedRun(ReplayGuarded(journal, assets, limits));
        if (!SendReplayMessage(STDOUT_FILENO, reply)) return 1;
    }
}

bool Seconds(const char* text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(v > 0)) return false;
    out = v;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Errors only: the worker's output is the server's log, and a replay has nothing to say.
    SetLogLevel(LogLevel::Error);
    // A worker never outlives the server that started it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    JournalReplayLimits limits;
    std::string assetsDir;
    std::string file;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[++i] : nullptr;
        bool ok = v != nullptr;
        if (ok && a == "--assets") {
            assetsDir = v;
        } else if (ok && a == "--game-seconds") {
            ok = Seconds(v, limits.maxGameSeconds);
        } else if (ok && a == "--cpu-seconds") {
            ok = Seconds(v, limits.maxCpuSeconds);
        } else if (ok && a == "--max-journal-bytes") {
            limits.maxJournalBytes = std::strtoul(v, nullptr, 10);
        } else if (ok && a == "--journal") {
            file = v;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "pawvane-replay-worker: bad option %s\n", a.c_str());
            return 2;
        }
    }
    Resources assets(assetsDir.empty() ? Resources::DefaultAssetsDir()
                                       : std::filesystem::path(assetsDir),
                     Resources::DefaultGeneratedDir());
    // Every replay reads the same tables and layouts: from their files once, for the worker's life.
    assets.KeepTexts();
    if (file.empty()) return Serve(assets, limits);

    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "pawvane-replay-worker: cannot read %s\n", file.c_str());
        return 2;
    }
    const std::string journal((std::istreambuf_iterator<char>(in)), {});
    std::printf("%s\n", EncodeReplayedRun(ReplayGuarded(journal, assets, limits)).c_str());
    return 0;
}
