// `pawvane --replay FILE` without a window: the journal played again headless, as fast as the
// machine runs it; prints the run's summary, the hash of its final state and whether both are
// what the journal recorded.
#pragma once

#include "app_options.h"

namespace pawvane {

// 0 when the replay made what was recorded; 1 when the journal was refused or the run went
// otherwise.
int RunReplayHeadless(const AppOptions& options);

} // namespace pawvane
