// How the autoplay driver tells that a run scene began: a portal loads the run scene again, and
// the new scene's controller may be made where the last one was freed, at the same address.
#include "app/autoplay.h"
#include "data/profile_enums.h"
#include "engine_fixture.h"
#include "frame_stepper.h"
#include "platform/game_object.h"
#include "run/game_controller.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

constexpr int kRunScene = static_cast<int>(SceneEnum::Main);
constexpr int kLoads = 4;

// Loads the run scene again a few frames after it began, as a portal does, kLoads times in all.
class PortalAgain : public Component {
public:
    static inline int loads = 0;

protected:
    void Update() override {
        if (++frames_ == 3 && loads < kLoads) {
            ++loads;
            engine().LoadScene(kRunScene);
        }
    }

private:
    int frames_ = 0;
};

class AutoplaySceneTest : public testing::EngineFixture {};

TEST_F(AutoplaySceneTest, EveryLoadOfTheRunSceneIsAMapReachedWhereverItsControllerLives) {
    prefs->SetBool("InagmeTuto", true); // past the tutorial: the run's maps are counted
    PortalAgain::loads = 1;
    engine->RegisterScene(kRunScene, "Main", [](Engine& e) {
        GameObject& o = e.CreateObject("GameController");
        o.AddComponent<GameController>();
        o.AddComponent<PortalAgain>();
    });
    engine->LoadScene(kRunScene);
    const AutoplaySummary s = PlayAutoplay(*engine, 2, testing::kFrameSeconds);
    EXPECT_EQ(PortalAgain::loads, kLoads);
    EXPECT_EQ(s.mapsReached, kLoads);
}

} // namespace
} // namespace pawvane
