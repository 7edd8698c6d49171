// The engine fixture itself: what later tests rely on when they play whole scenes.
#include "engine_fixture.h"

namespace pawvane {
namespace {

using testing::EngineFixture;

class EngineFixtureTest : public EngineFixture {};

TEST_F(EngineFixtureTest, StoreOutlivesARelaunchAndClocksMoveWithFrames) {
    engine->prefs().SetInt("Coins", 12);
    const DateTime before = engine->clock().Now();
    // One call moves both game time and the wall clock, which counts whole seconds, hence the
    // exact 2 below.
    StepSeconds(2);
    EXPECT_NEAR(2.0, engine->time.time, 1e-6);
    EXPECT_EQ(2, engine->clock().Now() - before);

    // The frame count starts over while the stored number survives, which tells a relaunch from a
    // plain reset.
    Relaunch();
    EXPECT_EQ(0, engine->time.frameCount);
    EXPECT_EQ(12, engine->prefs().GetInt("Coins"));
    EXPECT_EQ("English", engine->device().SystemLanguage());
    EXPECT_THROW(engine->backend(), std::logic_error); // none given
}

TEST_F(EngineFixtureTest, RunsARegisteredScene) {
    int built = 0;
    engine->RegisterScene(0, "PreLoad", [&](Engine& e) {
        ++built;
        e.CreateObject("boot");
    });
    engine->LoadScene(0);
    // The scene is checked after a frame has run, and the count shows that one load builds it
    // once.
    StepFrames(1);
    EXPECT_EQ(1, built);
    EXPECT_NE(nullptr, engine->Find("boot"));
}

} // namespace
} // namespace pawvane
