// The headless game loop: the real game at a fixed frame time, as fast as the machine runs it.
#pragma once

#include "app_options.h"

namespace pawvane {

// The headless loop runs at the game's usual frame rate in game time; determinism needs a fixed
// frame time, and 60 fps is what the window aims for too.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// Runs for options.seconds of game time with no one playing and returns the process exit code.
// The first start's screens are tapped through (FirstStartWalker); a line is printed when the
// scene changes, when something is tapped and when the game starts to wait for what a headless
// run does not give (one line, saying what), and a summary at the end.
int RunHeadless(const AppOptions& options);

} // namespace pawvane
