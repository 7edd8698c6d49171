// The small loading-screen components: one random tip of the scene's kind, and the delayed
// hand-over to the lobby.
#include "data_fixture.h"
#include "online/next_scene.h"
#include "online/preload_tip_control.h"

namespace pawvane::testing {
namespace {

class LoadingScreenTest : public DataFixture {
protected:
    // A tip control with three lobby and three in-run tips, made in the active scene.
    PreloadTipControl& MakeTips() {
        PreloadTipControl* tips = nullptr;
        engine->Build([&] {
            GameObject& o = engine->CreateObject("Tips");
            tips = &o.AddComponent<PreloadTipControl>();
            for (int i = 0; i < 3; ++i) {
                tips->LobbyTipObjs.push_back(&engine->CreateObject("L", &o.transform()));
                tips->IngameTipObjs.push_back(&engine->CreateObject("I", &o.transform()));
            }
        });
        return *tips;
    }
    static int Shown(const std::vector<GameObject*>& tips) {
        int n = 0;
        for (const GameObject* t : tips)
            n += t->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LoadingScreenTest, ATipOfTheScenesKindShowsAndResetHidesThemAll) {
    Boot();
    dm().SetNewScene(SceneEnum::Lobby);
    Step();
    PreloadTipControl& lobby = MakeTips();
    EXPECT_EQ(Shown(lobby.LobbyTipObjs), 1);
    EXPECT_EQ(Shown(lobby.IngameTipObjs), 3) << "the other array is left alone";
    lobby.ResetTipObj();
    EXPECT_EQ(Shown(lobby.LobbyTipObjs) + Shown(lobby.IngameTipObjs), 0);

    dm().SetNewScene(SceneEnum::Main);
    Step();
    PreloadTipControl& run = MakeTips();
    EXPECT_EQ(Shown(run.IngameTipObjs), 1);
    // Every tip turns up sooner or later.
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 60; ++i) {
        run.RandomIngameTipShow();
        for (size_t t = 0; t < 3; ++t)
            seen[t] += run.IngameTipObjs[t]->activeSelf() ? 1 : 0;
        ASSERT_EQ(Shown(run.IngameTipObjs), 1);
    }
    for (int n : seen)
        EXPECT_GT(n, 0);
}

TEST_F(LoadingScreenTest, NextSceneLoadsTheLobbyOneSecondLater) {
    Boot();
    engine->Build([&] { engine->CreateObject("Loading").AddComponent<NextScene>(); });
    StepSeconds(0.9);
    EXPECT_EQ(dm().GetCurSceneIDX(), static_cast<int>(SceneEnum::PreLoad));
    StepSeconds(0.2);
    EXPECT_EQ(dm().GetCurSceneIDX(), static_cast<int>(SceneEnum::Lobby));
}

} // namespace
} // namespace pawvane::testing
