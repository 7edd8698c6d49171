// Determinism held across seeds: offline autoplay sessions of 50 seeds, each played in this
// process with its runs recorded as the game records them, then every run replayed from its
// journal to the very state it ended in. Sessions are cut after kSessionSeconds of game time
// (the boot, the tutorial and a minute of the run), which ends their run as a quit does.
#include "app/app_services.h"
#include "app/autoplay.h"
#include "app/headless_app.h"
#include "journal_check.h"
#include "platform/headless_systems.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

constexpr double kSessionSeconds = 90;
constexpr int kSeedsPerShard = 10; // five shards, so that the suite runs them side by side

class AutoplaySeedsTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplaySeedsTest, EveryRecordedRunReplaysToTheStateItEndedIn) {
    for (int i = 0; i < kSeedsPerShard; ++i) {
        const uint64_t seed = static_cast<uint64_t>(GetParam() * kSeedsPerShard + i + 1);
        testing::TempDir dir;
        AppOptions options;
        options.offline = true;
        options.seed = seed;
        options.dataDir = dir.path();
        {
            AppServices app(options);
            HeadlessSystems systems(app.engine());
            PlayAutoplay(app.engine(), kSessionSeconds, kHeadlessFrameSeconds);
            app.engine().Quit();
        }
        EXPECT_EQ(ExpectKeptRunsReplayAsRecorded(dir.path()), 2)
            << "seed " << seed << ": the tutorial and the run";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplaySeedsTest, ::testing::Range(0, 5));

} // namespace
} // namespace pawvane
