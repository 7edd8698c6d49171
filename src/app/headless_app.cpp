#include "headless_app.h"

#include "app_services.h"
#include "platform/headless_systems.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>

namespace pawvane {
namespace {

// The headless loop runs at the game's usual frame rate in game time; determinism needs a fixed
// frame time, and 60 fps is what the window aims for too.
constexpr double kFrameSeconds = 1.0 / 60.0;

} // namespace

int RunHeadless(const AppOptions& options) {
    AppServices app(options);
    Engine& engine = app.engine();
    HeadlessSystems systems(engine);
    std::printf("pawvane headless: seed %" PRIu64 ", %.0f s of game time\n", app.seed(),
                options.seconds);
    const int64_t frames = static_cast<int64_t>(std::llround(options.seconds / kFrameSeconds));
    int64_t nextReport = 1;
    for (int64_t f = 0; f < frames && !engine.quitRequested(); ++f) {
        engine.Tick(kFrameSeconds);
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
