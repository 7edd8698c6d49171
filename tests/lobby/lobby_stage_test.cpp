// The lobby's world, played through its widgets: the tabs move the lobby camera to the stop of
// their view and the row of views pans with it (the back key brings both home), the relay's
// first cat stands as its model and only it, the podium turns it, and a drag spins it and lets
// it ease back.
#include "lobby_fixture.h"
#include "platform/mesh_renderer.h"
#include "platform/tween/tween_position.h"
#include "platform/ui/widget.h"
#include "ui_driver.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

class LobbyStageTest : public LobbyFixture {
protected:
    float RowX() const { return Named("Views").transform().localPosition.x; }
    static float Yaw(const GameObject& o) { return o.transform().localEulerAngles.y; }
};

TEST_F(LobbyStageTest, TheTabsMoveTheCameraToTheirViewAndTheViewsPanWithIt) {
    UIManager& ui = OpenLobby();
    ASSERT_EQ(ui.LobbyCameraPos.size(), 4u); // home, cats, keys and boxes, shop
    const Transform& camera = ui.CameraTP->transform();
    EXPECT_NEAR(camera.localPosition.x, ui.LobbyCameraPos[0].x, 1e-4f);
    struct Case {
        const char* tab;
        int view;
    };
    const Case cases[] = {
        {"CatsTab", 1}, {"KeysTab", 2}, {"HomeTab", 0}, {"ShopTab", 3}, {"KeysTab", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        Tap(Named(c.tab));
        EXPECT_EQ(ui.saveCid, c.view);
        Settle();
        const Vector3 stop = ui.LobbyCameraPos[static_cast<size_t>(c.view)];
        EXPECT_NEAR(camera.localPosition.x, stop.x, 1e-4f);
        EXPECT_NEAR(camera.localPosition.y, stop.y, 1e-4f);
        EXPECT_NEAR(camera.localPosition.z, stop.z, 1e-4f);
        // The view stands where the home view stood: one screen (720) per view.
        EXPECT_NEAR(RowX(), -720.0f * static_cast<float>(c.view), 0.01f);
    }
    // Away from home the back key comes home, the camera and the views with it.
    Key(KeyCode::Escape);
    EXPECT_EQ(ui.saveCid, 0);
    Settle();
    EXPECT_NEAR(camera.localPosition.x, ui.LobbyCameraPos[0].x, 1e-4f);
    EXPECT_NEAR(RowX(), 0, 0.01f);
}

TEST_F(LobbyStageTest, WhileTheCameraMovesTheViewsTrailItByAtMostAFrame) {
    UIManager& ui = OpenLobby();
    Tap(Named("CatsTab"));
    const float unit = 720 / (ui.LobbyCameraPos[1].x - ui.LobbyCameraPos[0].x);
    float previousCamera = ui.CameraTP->transform().localPosition.x;
    for (int frame = 0; frame < 10; ++frame) {
        StepFrames(1);
        const float cameraX = ui.CameraTP->transform().localPosition.x;
        // The row is where the camera was at the end of the last frame, or already where it is.
        const float row = -RowX() / unit;
        EXPECT_GE(row, previousCamera - 1e-4f) << "frame " << frame;
        EXPECT_LE(row, cameraX + 1e-4f) << "frame " << frame;
        previousCamera = cameraX;
    }
}

TEST_F(LobbyStageTest, TheLeadCatStandsAsItsModelAndThePodiumTurnsIt) {
    UIManager& ui = OpenLobby([this] {
        dm().setUserStateListData(DataListType::catState, 4, 2);
        dm().setUserStateListData(DataListType::selectCatList, 0, 4);
    });
    EXPECT_EQ(ShownCat(ui), 4);
    ASSERT_GT(ui.CatObjArr.size(), 4u);
    // Every cat of the catalogue has its model, the run's own shape for that cat.
    const auto* model = ui.CatObjArr[4]->GetComponent<MeshRenderer>();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->compositeName, "cat04");
    const GameObject& turn = Named("Turn");
    const float before = Yaw(turn);
    StepFrames(static_cast<int>(1.0 / kFrameSeconds));
    EXPECT_GT(Yaw(turn) - before, 10.0f) << "a slow turn: about 26 degrees a second";
    EXPECT_LT(Yaw(turn) - before, 40.0f);
}

TEST_F(LobbyStageTest, ADragSpinsTheCatAndOnReleaseItEasesBack) {
    OpenLobby();
    const GameObject& spin = Named("Spin");
    UIDriver driver(*engine);
    driver.Press(Named("CatTurnArea"));
    driver.MoveBy({-120, 0}, 4);
    const float spun = Yaw(spin);
    EXPECT_GT(std::fabs(spun), 20.0f) << "the drag turns the cat";
    driver.Release();
    Settle();
    EXPECT_NEAR(Yaw(spin), 0, 0.5f) << "back into the podium's own turn";
    // A drag over the cat never taps what lies under it: the view stays where it is.
    EXPECT_EQ(UIManager::instance->saveCid, 0);
}

TEST_F(LobbyStageTest, TheLobbyOpensUnderItsCoverWhichLiftsOnceItsScreensAreFilled) {
    Boot();
    dm().setUserStateListData(DataListType::catState, 6, 2);
    dm().setUserStateListData(DataListType::selectCatList, 0, 6);
    dm().SetNewScene(SceneEnum::Lobby);
    StepFrames(2);
    ASSERT_NE(UIManager::instance, nullptr);
    UIManager& ui = *UIManager::instance;
    auto cover = [this] { return Named("LoadingCover").GetComponent<Widget>()->alpha(); };
    // Before the lobby has read the profile, the cover hides its empty screens.
    EXPECT_NE(ShownCat(ui), 6);
    EXPECT_FLOAT_EQ(cover(), 1);
    StepFrames(static_cast<int>(0.3 / kFrameSeconds));
    EXPECT_EQ(ShownCat(ui), 6);
    EXPECT_FLOAT_EQ(cover(), 0);
    // Starting a run brings it down again over the lobby.
    ui.SetPreloader();
    StepFrames(3);
    EXPECT_GT(cover(), 0.2f);
}

} // namespace
} // namespace pawvane::testing
