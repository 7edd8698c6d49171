// The score check's replay of one journal, on the game's own run code (src/journal): decodes the
// bytes, compares the files the run read with this build's, plays the run headless within the
// limits and says what it made, as a ReplayedRun (replayed_run.h). The replay worker
// (replay_worker_main.cpp) runs it for the server; tests run it directly.
//
// A run counts as finished only when its replay reaches the result screen and makes exactly what
// the journal recorded (score, gold, keys, game time and the final state's hash): a journal
// edited after the run, even where the score stays the same, does not replay to itself.
#pragma once

#include "platform/resources.h"
#include "replayed_run.h"

#include <string_view>

namespace pawvane::server {

struct JournalReplayLimits {
    double maxGameSeconds = 1800;
    double maxCpuSeconds = 2; // of this process, from the call
    size_t maxJournalBytes = 40 * 1024;
};

ReplayedRun ReplayJournalBytes(std::string_view bytes, const Resources& assets,
                               const JournalReplayLimits& limits);

} // namespace pawvane::server
