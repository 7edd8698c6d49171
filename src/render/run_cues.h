// What the run shows the window each frame for its flourishes: counts that only rise while a run
// goes on (a rise is a dodge, a coin), and where the cat is. The window's owner fills it from the
// run (the renderer knows only the engine's objects); the renderer reacts to the rises, so the
// run raises nothing for its looks.
#pragma once

#include "platform/math.h"

#include <functional>

namespace pawvane::render {

struct RunCues {
    bool running = false; // a run is on screen; the counts mean nothing otherwise
    int dodges = 0;
    int coins = 0;
    Vector3 cat{}; // the runner's feet
};

using RunCueSource = std::function<RunCues()>;

} // namespace pawvane::render
