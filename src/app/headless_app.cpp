/*
 * Steps the engine at a fixed frame time with no window and, after each tick, reports a scene
 * change, lets the first-start walker act and notes what the walker waits for. Game time alone
 * sets the number of frames, unless the game asks to quit sooner. Real time is spent waiting only
 * while the network is involved, and the sleep never changes the time step the game sees.
 */
#include "headless_app.h"

#include "app_services.h"
#include "first_start_walker.h"
#include "online/http_backend_client.h"
#include "online/http_games_service.h"
#include "online_services.h"
#include "platform/headless_systems.h"

#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

namespace pawvane {

namespace {
// A request in flight gets real time too, as the boot's do: the lobby's cloud-save exchange then
// ends within the run's game time, as it would on a device, instead of being cut off at the quit.
bool RequestsInFlight(OnlineServices* online) {
    // A null pointer gives false. The two counts are added before the comparison, so one request
    // in either client is enough.
    return online && online->backend().outstanding() + online->games().outstanding() > 0;
}
} // namespace

int RunHeadless(const AppOptions& options) {
    AppServices app(options);
    Engine& engine = app.engine();
    HeadlessSystems systems(engine);
    std::printf("pawvane headless: seed %" PRIu64 ", %.0f s of game time, no one playing (the "
                "first start's screens are tapped through; --autoplay plays a run)\n",
                app.seed(), options.seconds);
    FirstStartWalker walker(engine);
    const auto start = std::chrono::steady_clock::now();
    // Rounded rather than cut off, since 1/60 has no exact binary form and a quotient just under a
    // whole number would lose a frame: 2.5 s gives 150 frames.
    const int64_t frames =
        static_cast<int64_t>(std::llround(options.seconds / kHeadlessFrameSeconds));
    std::string scene;
    std::string scenes; // every scene entered, in order
    const char* waits = nullptr;
    for (int64_t f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.Tick(kHeadlessFrameSeconds);
        const double t = engine.time.time;
        if (engine.activeSceneName() != scene) {
            scene = engine.activeSceneName();
            scenes += (scenes.empty() ? "" : " -> ") + scene;
            std::printf("t=%.2fs scene %s (%zu objects)\n", t, scene.c_str(), engine.objectCount());
        }
        const FirstStartWalker::Step step = walker.Walk();
        if (step.tapped) std::printf("t=%.2fs tapped %s\n", t, step.tapped);
        // Compares addresses, not text, so a wait is printed when the pointer changes. A frame
        // without a wait stores null, and the same wait is then announced again if it returns.
        if (step.waits != waits && step.waits)
            std::printf("t=%.2fs waiting for %s\n", t, step.waits);
        waits = step.waits;
        if (BootWaitsOnTheNetwork() || RequestsInFlight(app.online()))
            std::this_thread::sleep_for(kNetworkWaitPerFrame);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("headless: %.1f s of game time in %.2f s of wall time; scenes %s; %d tap%s; %s%s\n",
                engine.time.time, wall, scenes.empty() ? "none" : scenes.c_str(), walker.taps(),
                walker.taps() == 1 ? "" : "s", waits ? "ended waiting for " : "ended in ",
                waits ? waits : scene.c_str());
    engine.Quit();
    return 0;
}

} // namespace pawvane
