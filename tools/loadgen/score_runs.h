// The runs the scores mode sends as best scores: journals the game recorded (pawvane keeps each
// run in its data folder's runs/), each given to one load player as its own run — addressed to
// that player, with a cloud save that holds the run's relay, cat levels and map — and sent as
// it was recorded or forged (the same journal, a higher score).
//
// The server takes one run for one player only, and the autoplay bot plays the same run
// whatever the seed; so each player after the first gets a run of its own made from a recorded
// one: its first frame longer by `variant` microseconds, replayed here for the claim it then
// makes. It costs a replay what the recorded run costs.
#pragma once

#include "journal/run_journal.h"
#include "load_player.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pawvane::loadgen {

struct ScoreRun {
    double gameSeconds = 0;
    std::vector<LoadRequest> cloudSave; // what the player's save must hold before the run counts
    LoadRequest genuine;
    LoadRequest forged;
};

// Every .pvj journal in `folder` (not its subfolders), in name order; an unreadable one is an
// error, named.
std::vector<RunJournal> ReadRuns(const std::filesystem::path& folder, std::string& error);

// `variant` 0 sends the run as recorded; nullopt when a variant does not play to its result.
std::optional<ScoreRun> RunOf(RunJournal journal, const std::string& userId, int variant);

} // namespace pawvane::loadgen
