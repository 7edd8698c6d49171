#include "replay_worker.h"

#include "platform/log.h"
#include "worker_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pawvane::server {
namespace {

constexpr const char* kWorkerName = "pawvane-replay-worker";
constexpr std::string_view kWorkerEnvironment[] = {
    "PATH",         "PAWVANE_ASSETS", "PAWVANE_GENERATED_ASSETS",
    "ASAN_OPTIONS", "UBSAN_OPTIONS",  "LSAN_OPTIONS",
};
// How often the worker's processor time is looked at while it replays.
constexpr int kWatchMs = 20;
// The worker stops a replay at its processor-time limit itself and answers; past the limit by
// this much more, it is killed (a replay stuck inside one frame).
constexpr double kCpuGrace = 0.5;
// A worker that neither answers nor uses the processor (stopped, swapped out) is given up after
// this many times its processor-time limit in real time.
constexpr double kWallFactor = 10;

ReplayedRun Failed(ReplayVerdict verdict, std::string why) {
    ReplayedRun run;
    run.verdict = verdict;
    run.why = std::move(why);
    return run;
}

double ProcessCpuSeconds(pid_t pid) {
    clockid_t clock;
    timespec t{};
    if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return 0;
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::string SecondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return text;
}

} // namespace

ReplayWorker::ReplayWorker(const ScoreCheckSettings& settings, std::string program)
    : settings_(settings), program_(std::move(program)) {}

ReplayWorker::~ReplayWorker() {
    Stop();
}

bool ReplayWorker::Start(std::string& why) {
    if (program_.empty()) {
        why = std::string("there is no ") + kWorkerName + " to replay with";
        return false;
    }
    int sockets[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0) {
        why = "cannot make a socket for the replay worker";
        return false;
    }
    std::vector<std::string> args = {program_,
                                     "--game-seconds",
                                     SecondsText(settings_.maxGameSeconds),
                                     "--cpu-seconds",
                                     SecondsText(settings_.maxCpuSeconds),
                                     "--max-journal-bytes",
                                     std::to_string(settings_.maxJournalBytes)};
    if (!settings_.assetsDir.empty()) {
        args.push_back("--assets");
        args.push_back(settings_.assetsDir);
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // The worker gets what finds the game's files and what the sanitizers read, and nothing of
    // the server's own (its database's connection string, say).
    std::vector<std::string> kept;
    for (char** e = environ; *e; ++e) {
        const std::string_view var(*e);
        for (std::string_view name : kWorkerEnvironment) {
            if (var.size() > name.size() && var.substr(0, name.size()) == name &&
                var[name.size()] == '=') {
                kept.emplace_back(var);
            }
        }
    }
    std::vector<char*> env;
    for (auto& v : kept)
        env.push_back(v.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The worker talks on its standard input and output and keeps the server's errors output;
    // none of the server's other descriptors (client sockets, the database) goes with it.
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // The server's threads hold its stop signals blocked (main.cpp): the worker starts with none.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int failed =
        posix_spawn(&pid, program_.c_str(), &actions, &attributes, argv.data(), env.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    close(sockets[1]);
    if (failed != 0) {
        close(sockets[0]);
        why = "cannot start " + program_ + ": " + std::strerror(failed);
        return false;
    }
    pid_ = pid;
    socket_ = sockets[0];
    return true;
}

void ReplayWorker::Stop() {
    if (socket_ >= 0) close(socket_); // the worker reads the end of its input and leaves
    socket_ = -1;
    if (pid_ > 0) {
        // A worker in the middle of a replay does not read its input: it goes at once.
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
}

bool ReplayWorker::ReadReply(std::string& reply, ReplayedRun& run) {
    const double cpuAtStart = ProcessCpuSeconds(pid_);
    const auto started = std::chrono::steady_clock::now();
    const double wallLimit = settings_.maxCpuSeconds * kWallFactor + 1;
    std::string received;
    for (;;) {
        pollfd wait{socket_, POLLIN, 0};
        const int ready = poll(&wait, 1, kWatchMs);
        if (ready < 0 && errno != EINTR) break;
        if (ready > 0) {
            char chunk[4096];
            const ssize_t n = recv(socket_, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break; // the worker died
            received.append(chunk, static_cast<size_t>(n));
            if (received.size() >= 4) {
                const uint32_t length =
                    ReplayFrameLength(reinterpret_cast<const unsigned char*>(received.data()));
                if (length > kMaxReplayMessage) break;
                if (received.size() == 4 + static_cast<size_t>(length)) {
                    reply = received.substr(4);
                    return true;
                }
                if (received.size() > 4 + static_cast<size_t>(length)) break;
            }
            continue;
        }
        const double cpu = ProcessCpuSeconds(pid_) - cpuAtStart;
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (cpu > settings_.maxCpuSeconds + kCpuGrace || wall > wallLimit) {
            Stop();
            run = Failed(ReplayVerdict::OverLimit,
                         cpu > settings_.maxCpuSeconds
                             ? "the run takes longer to replay than the server allows (" +
                                   SecondsText(settings_.maxCpuSeconds) + " s of processor time)"
                             : "the replay did not finish within " + SecondsText(wallLimit) +
                                   " s; try again later");
            return false;
        }
    }
    PV_LOG_ERROR("the replay worker failed on a journal; it starts again for the next one");
    Stop();
    run = Failed(ReplayVerdict::Failed, "the server could not replay this journal");
    return false;
}

ReplayedRun ReplayWorker::Replay(std::string_view journal) {
    std::string why;
    if (socket_ < 0 && !Start(why)) {
        PV_LOG_ERROR("scores cannot be verified: %s", why.c_str());
        return Failed(ReplayVerdict::Unavailable, "the server cannot replay runs at the moment");
    }
    if (!SendReplayMessage(socket_, journal)) {
        // The worker has gone since its last job (killed from outside): once more with a new one.
        Stop();
        if (!Start(why) || !SendReplayMessage(socket_, journal)) {
            Stop();
            return Failed(ReplayVerdict::Unavailable,
                          "the server cannot replay runs at the moment");
        }
    }
    ReplayedRun run;
    std::string reply;
    if (!ReadReply(reply, run)) return run;
    if (auto decoded = DecodeReplayedRun(reply)) return *decoded;
    PV_LOG_ERROR("the replay worker's answer was not readable; it starts again");
    Stop();
    return Failed(ReplayVerdict::Failed, "the server could not replay this journal");
}

std::string FindReplayWorker(const std::string& configured) {
    if (!configured.empty()) return configured;
    if (const char* env = std::getenv("PAWVANE_REPLAY_WORKER"); env && *env) return env;
    return FindWorkerProgram(kWorkerName);
}

} // namespace pawvane::server
