// The lobby's home screen over a booted profile: what it shows from the profile, the map choice
// with its locks, and the start of a run.
#include "data/mission_data_manager.h"
#include "lobby/lobby_front.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "run_fixture.h"

#include <gtest/gtest.h>

namespace pawvane::testing {
namespace {

// Opens the real lobby scene over a profile the test has set up, works it by taps and direct
// calls, and reads back both the widgets and the stored profile. In OpenLobby the order matters:
// prepare runs after the boot, so there is a profile to change, and before the scene change, so
// the screen is built from the new values. Maps are numbered 0 to 3 on screen and stored as
// (number + 1) * 1000.
class LobbyFrontTest : public RunFixture {
protected:
    // Boots, lets `prepare` set the profile, then opens the lobby.
    template <class F> LobbyFront& OpenLobby(F&& prepare) {
        Boot();
        prepare();
        dm().SetNewScene(SceneEnum::Lobby);
        // The scene does not change at once; these frames let it load and set the instance that is
        // returned by reference.
        StepFrames(2);
        EXPECT_NE(nullptr, LobbyFront::instance);
        return *LobbyFront::instance;
    }
    LobbyFront& OpenLobby() {
        return OpenLobby([] {});
    }
    int Scene() const { return engine->activeSceneBuildIndex(); }
};

TEST_F(LobbyFrontTest, ShowsTheProfileAndFallsBackFromALockedStoredMap) {
    LobbyFront& front = OpenLobby([this] {
        dm().MyGold(12345);
        dm().MyJewel(7);
        // The first cat of the relay is the one shown, so 5 gives Sprite_Cat05.
        SetRelay({5, 2});
        dm().MapNum(3000); // Cloud, not reached yet
    });
    EXPECT_EQ(front.goldLabel->text, "12,345");
    EXPECT_EQ(front.jewelLabel->text, "7");
    EXPECT_EQ(front.leadCat->spriteName, "Sprite_Cat05");
    EXPECT_EQ(front.curMapNum, 0);
    // The stored 3000 meant map 2, which is locked. The fallback to map 0 is also written back, as
    // 1000.
    EXPECT_EQ(dm().MapNum(), 1000);
    EXPECT_FALSE(front.previousArrow->activeSelf());
    EXPECT_TRUE(front.nextArrow->activeSelf());
    EXPECT_FALSE(front.lockCover->activeSelf());
    EXPECT_TRUE(front.startButton->isEnabled());
}

TEST_F(LobbyFrontTest, ArrowsWalkTheMapsAndALockedMapCannotStart) {
    LobbyFront& front =
        OpenLobby([this] { dm().setUserStateListData(DataListType::mapState, 1, 1); });
    struct Step {
        bool next;
        int map;
        bool open;
    };
    // Only map 1 was unlocked above. The arrows do not skip locked maps: they show them under the
    // cover, with the start button off.
    const Step steps[] = {{true, 1, true}, {true, 2, false}, {true, 3, false}, {false, 2, false}};
    for (const Step& s : steps) {
        Tap(Named(s.next ? "NextMap" : "PreviousMap"));
        EXPECT_EQ(front.curMapNum, s.map);
        EXPECT_EQ(dm().MapNum(), (s.map + 1) * 1000) << "the choice is stored";
        EXPECT_EQ(front.lockCover->activeSelf(), !s.open) << "map " << s.map;
        EXPECT_EQ(front.startButton->isEnabled(), s.open);
        EXPECT_EQ(front.nextArrow->activeSelf(), s.map < 3) << "none after the last map";
    }

    const int plays = dm().GameCount();
    // Called directly because the button is disabled: StartRun has to refuse a locked map by
    // itself.
    front.StartRun();
    StepFrames(2);
    EXPECT_EQ(Scene(), 1) << "a locked map does not start";
    EXPECT_EQ(dm().GameCount(), plays);
}

TEST_F(LobbyFrontTest, StartOpensTheRunOnTheChosenMapAndCountsThePlayOnce) {
    LobbyFront& front =
        OpenLobby([this] { dm().setUserStateListData(DataListType::mapState, 1, 1); });
    Tap(Named("NextMap"));
    const int plays = dm().GameCount();
    const int runs = dm().getUserStateListData(DataListType::missionCount, 6);
    Tap(Named("StartButton"));
    // Both presses fall before the next frame, and the play and mission counters must still rise
    // by one only.
    front.StartRun(); // pressed again before the scene changes
    EXPECT_EQ(dm().GameCount(), plays + 1);
    EXPECT_EQ(dm().getUserStateListData(DataListType::missionCount, 6), runs + 1);
    ASSERT_TRUE(StepUntil([this] { return GameController::instance != nullptr; }, 2));
    EXPECT_EQ(Scene(), 2);
    EXPECT_EQ(gc().currentStage, 2000);
}

} // namespace
} // namespace pawvane::testing
