// How a driver outside the game tells that a scene began: a portal loads the run scene again, and
// the new scene's controller is often made where the last one was freed, at the same address.
#include "app/scene_starts.h"
#include "data/profile_enums.h"
#include "engine_fixture.h"
#include "platform/game_object.h"
#include "run/game_controller.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

constexpr int kRunScene = static_cast<int>(SceneEnum::Main);
constexpr int kLobby = static_cast<int>(SceneEnum::Lobby);

class SceneStartsTest : public testing::EngineFixture {
protected:
    // Runs one frame as the driver does; whether it began a scene.
    bool Frame() {
        starts.BeforeFrame(*engine);
        StepFrames(1);
        return starts.AfterFrame(*engine);
    }
    SceneStarts starts;
};

TEST_F(SceneStartsTest, EveryLoadOfTheRunSceneBeginsOneWhereverItsControllerIsMade) {
    engine->RegisterScene(kRunScene, "Main", [](Engine& e) {
        e.CreateObject("GameController").AddComponent<GameController>();
    });
    engine->RegisterScene(kLobby, "Lobby", [](Engine& e) { e.CreateObject("Lobby"); });
    constexpr int kLoads = 4;
    int began = 0;
    for (int load = 0; load < kLoads; ++load) {
        engine->LoadScene(kRunScene); // the first from the lobby, then portals
        for (int frame = 0; frame < 3; ++frame)
            began += Frame() ? 1 : 0;
        ASSERT_NE(GameController::instance, nullptr);
        EXPECT_EQ(starts.scene(), kRunScene);
    }
    EXPECT_EQ(began, kLoads);
    engine->LoadScene(kLobby);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    EXPECT_EQ(starts.scene(), kLobby);
}

} // namespace
} // namespace pawvane
