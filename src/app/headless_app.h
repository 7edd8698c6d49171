// The headless game loop: the real game at a fixed frame time, as fast as the machine runs it.
#pragma once

#include "app_options.h"
#include "platform/desktop_device.h"
#include "platform/engine.h"
#include "platform/headless_systems.h"
#include "platform/preference_store.h"
#include "platform/resources.h"
#include "platform/system_clock.h"
#include "platform/unbiased_clock.h"

#include <cstdint>

namespace pawvane {

// The headless loop runs at the game's usual frame rate in game time; determinism needs a fixed
// frame time, and 60 fps is what the window aims for too.
inline constexpr double kHeadlessFrameSeconds = 1.0 / 60.0;

// The game without a window, on the real store, clock and device, its scenes registered and the
// boot scene loading.
struct HeadlessGame {
    explicit HeadlessGame(const AppOptions& options);
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Resources resources;
    uint64_t seed;
    PreferenceStore prefs;
    RealSystemClock systemClock;
    UnbiasedClock clock;
    DesktopDevice device;
    Engine engine;
    HeadlessSystems systems;
};

// Runs for options.seconds of game time and returns the process exit code. Prints one line per
// second of game time.
int RunHeadless(const AppOptions& options);

} // namespace pawvane
