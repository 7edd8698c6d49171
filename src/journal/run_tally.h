// What a run made, followed frame by frame in the same way by the recording and by a replay, so
// that both tell the same story: maps reached, and the result (score, gold, keys, dodges, cats)
// as the result screen first shows it, before the way back to the lobby clears the counters.
#pragma once

#include "run_journal.h"

namespace pawvane {

class Engine;

class RunTally {
public:
    // The run's first frame is about to run from `profile`.
    void Begin(const Engine& engine, const RunProfile& profile);
    // After each frame of the run.
    void AfterFrame(const Engine& engine);
    // What the run holds now: the controller's score, gold and keys, the game time since Begin
    // and the state hash.
    RunClaim Claim(const Engine& engine) const;

    bool finished = false; // the result screen was reached
    int dodges = 0;        // by the result
    int catsUsed = 0;      // by the result
    int mapsReached = 0;   // run scenes entered (a portal enters another)

private:
    bool sceneStarting_ = false; // a run scene is being built
    double startTime_ = 0;
    int avoidAtStart_ = 0;
};

} // namespace pawvane
