// One replay worker as the server sees it: a pawvane-replay-worker process (replay_worker_main.cpp)
// that links the game's run libraries and replays journals one at a time, talking over a socket
// pair (replayed_run.h).
//
// Why a process of its own: the game's code keeps its managers in process-wide instances, as
// the engine contract has it, so two runs cannot play in one process at once; and a journal is
// a stranger's input. In a process of its own a replay can be stopped at its processor-time
// limit (the server watches the worker's CPU clock and kills it there), and a replay that
// crashes costs that replay only. The worker stops a replay at the limit itself; one that does
// not is killed a moment later. A worker is started at its first job and again after it was
// killed or died; it ends when the server closes its socket, or with the thread that started it.
#pragma once

#include "replayed_run.h"
#include "server_settings.h"

#include <string>
#include <string_view>
#include <sys/types.h>

namespace pawvane::server {

class ReplayWorker {
public:
    // `program`: the worker's executable (FindReplayWorker).
    ReplayWorker(const ScoreCheckSettings& settings, std::string program);
    ~ReplayWorker();
    ReplayWorker(const ReplayWorker&) = delete;
    ReplayWorker& operator=(const ReplayWorker&) = delete;

    // Replays `journal` in the worker, within the settings' limits; never throws. A worker that
    // cannot be started gives an Unavailable run, one that dies or answers nonsense a Failed one
    // (and the next job starts a new worker).
    ReplayedRun Replay(std::string_view journal);

private:
    bool Start(std::string& why);
    void Stop();
    // Reads one reply, watching the worker's processor time; false (with `run` set to the
    // refusal) when the worker was killed or failed.
    bool ReadReply(std::string& reply, ReplayedRun& run);

    const ScoreCheckSettings& settings_;
    std::string program_;
    pid_t pid_ = -1;
    int socket_ = -1;
};

// The worker's executable: `configured` when set; else PAWVANE_REPLAY_WORKER; else a
// pawvane-replay-worker beside the running program, or in a server/ folder above it (a build
// tree: the tests and the game find the one built with them). Empty when there is none.
std::string FindReplayWorker(const std::string& configured);

} // namespace pawvane::server
