/*
 * Ticks the engine a fixed number of times without waiting on a clock, and prints a progress line
 * for each game second passed.
 */
#include "headless_app.h"

#include "app_services.h"
#include "platform/headless_systems.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace pawvane {

int RunHeadless(const AppOptions& options) {
    AppServices app(options);
    Engine& engine = app.engine();
    // Declared after app, so it is destroyed before the engine it refers to.
    HeadlessSystems systems(engine);
    std::printf("pawvane headless: seed %" PRIu64 ", %.0f s of game time\n", app.seed(),
                options.seconds);
    // Rounded, as 1/60 is not exact in binary: 2.5 s gives 150 frames.
    const int64_t frames =
        static_cast<int64_t>(std::llround(options.seconds / kHeadlessFrameSeconds));
    int64_t nextReport = 1;
    for (int64_t f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.Tick(kHeadlessFrameSeconds);
        // The tolerance keeps a report on its frame when the summed frame times fall just short of
        // the whole second.
        if (engine.time.time + kDueTolerance >= static_cast<double>(nextReport)) {
            std::printf("t=%" PRId64 "s frame=%" PRId64 " scene=%s objects=%zu\n", nextReport,
                        engine.time.frameCount, engine.activeSceneName().c_str(),
                        engine.objectCount());
            ++nextReport;
        }
    }
    engine.Quit();
    return 0;
}

} // namespace pawvane
