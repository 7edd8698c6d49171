// `pawvane --replay FILE` without a window: the journal played again headless, as fast as the
// machine runs it; prints the run's summary, the hash of its final state and whether both are
// what the journal recorded.
#pragma once

#include "app_options.h"
#include "journal/run_journal.h"
#include "journal/run_replay.h"
#include "platform/resources.h"

#include <optional>
#include <string>

namespace pawvane {

// The journal of --replay, or nothing, the reason said on standard error.
std::optional<RunJournal> ReadReplayJournal(const AppOptions& options);
// The assets a replay plays with: --assets, or the game's own.
Resources ReplayAssets(const AppOptions& options);
// What the player's own replays may play: any run a journal can hold.
ReplayLimits PlayerReplayLimits();
// Says on standard error that the journal cannot be replayed, and why; returns 1.
int RefuseReplay(const AppOptions& options, const std::string& why);

// 0 when the replay made what was recorded; 1 when the journal was refused or the run went
// otherwise.
int RunReplayHeadless(const AppOptions& options);

} // namespace pawvane
