// The headless game loop: the real game at a fixed frame time, as fast as the machine runs it.
#pragma once

#include "app_options.h"

namespace pawvane {

// The headless loop runs at the game's usual frame rate in game time; determinism needs a fixed
// frame time, and 60 fps is what the window aims for too.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// Runs for options.seconds of game time and returns the process exit code. Prints one line per
// second of game time.
int RunHeadless(const AppOptions& options);

} // namespace pawvane
