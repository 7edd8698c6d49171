// A headless session reads its dates from its frames: however long the machine takes to play it
// (a loaded machine takes many times longer), the session sees the same date-times at the same
// frames, so the day check and the free key's charge cannot make it play otherwise.
#include "app/app_services.h"
#include "app/autoplay.h"
#include "app/headless_app.h"
#include "platform/headless_systems.h"
#include "platform/unbiased_clock.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

TEST(HeadlessClock, AnAutoplaySessionsClockAdvancesByItsGameTimeNotByRealTime) {
    testing::TempDir dir;
    AppOptions options;
    options.offline = true;
    options.seed = 5;
    options.dataDir = dir.path();
    AppServices app(options);
    Engine& engine = app.engine();
    HeadlessSystems systems(engine);
    const int64_t start = engine.clock().NowUnixSeconds();
    const AutoplaySession s = PlayAutoplay(engine, 1800, kHeadlessFrameSeconds);
    ASSERT_TRUE(s.finished);
    // Minutes of frames played in about a second of real time.
    ASSERT_GT(engine.time.unscaledTime, 300);
    EXPECT_NEAR(static_cast<double>(engine.clock().NowUnixSeconds() - start),
                engine.time.unscaledTime, 1.0);
    engine.Quit();
}

} // namespace
} // namespace pawvane
