// The headless game loop: the real game at a fixed frame time, as fast as the machine runs it.
#pragma once

#include "app_options.h"

namespace pawvane {

// Runs for options.seconds of game time and returns the process exit code. Prints one line per
// second of game time.
int RunHeadless(const AppOptions& options);

} // namespace pawvane
