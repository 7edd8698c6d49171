// The streaming track and its layouts as a run plays them: the ring of chunks and its recycling,
// the level numbers handed to the builders, the hit stop, the bend and camera roll, night, and
// what a layout shows in the slots.
#include "platform/audio_source.h"
#include "platform/box_collider.h"
#include "platform/material.h"
#include "platform/mesh_renderer.h"
#include "platform/render_settings.h"
#include "platform/tween/tween_rotation.h"
#include "platform/world_bend.h"
#include "run_fixture.h"
#include "shell/sound_manager.h"
#include "track/layout_reader.h"
#include "track/obstacle_checker.h"
#include "track/obstacle_creater.h"
#include "track/obstacle_manager.h"
#include "track/road_mover.h"

#include <algorithm>

namespace pawvane::testing {
namespace {

// Steps a started run and checks how the road, the obstacle builders and the scenery work
// together. When a chunk is far enough behind the runner it moves to the far end, the level number
// advances, and the next builder in turn fills that chunk's slots from a layout text. Tests steer
// this by writing map().speed, CurrentLevel or yBand directly and then stepping, or by calling a
// builder themselves. Shows and Empty read the outcome from the slots.
class TrackTest : public RunFixture {
protected:
    std::vector<float> ChunkZ() const {
        std::vector<float> z;
        for (const RoadMover* r : map().roadArray)
            z.push_back(r->transform().position().z);
        // Recycling breaks the link between array order and position, so sorting is needed before
        // neighbours can be compared.
        std::sort(z.begin(), z.end());
        return z;
    }
    ObstacleManager& obstacles() const { return *ObstacleManager::instance; }
    // Whether the slot shows block type t with its trigger on.
    static bool Shows(const ObstacleChecker& s, BlockTypes t) {
        // Three things must agree: the recorded type, the active object and the enabled trigger.
        // This is not the exact opposite of Empty: a slot with just some of them fails both.
        return s.shownType() == t && s.obstacles[static_cast<size_t>(t) - 1]->activeSelf() &&
               s.col->enabled();
    }
    static bool Empty(const ObstacleChecker& s) {
        return !s.col->enabled() &&
               std::none_of(s.obstacles.begin(), s.obstacles.end(),
                            [](const GameObject* o) { return o->activeSelf(); });
    }
};

TEST_F(TrackTest, ChunksRecycleBelowMinusHundredAndStayNinetyApart) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    ClearTrack();
    RoadMover& first = *map().roadArray[0];
    // With the speed at 0 the chunk stays where the test puts it, and a change of position comes
    // from the recycling rule.
    map().speed = 0;
    first.transform().localPosition.z = -100;
    StepFrames(2);
    EXPECT_FLOAT_EQ(first.transform().position().z, -100) << "exactly -100 stays";
    first.transform().localPosition.z = -100.01f;
    StepFrames(2);
    // One spacing of 90 past the last chunk at 270.
    EXPECT_NEAR(first.transform().position().z, 360, 1e-3) << "behind the last chunk";
    EXPECT_EQ(map().lastChunk, &first.gameObject());

    for (int frame = 0; frame < 720; ++frame) { // 12 s at 180 (slowing zones ignored)
        // Written again before each frame because a slowing zone would change it. 12 s at 180 is
        // 2160 units, about 24 recycles of 90, so the margin of 20 below leaves some room.
        map().speed = 180;
        StepFrames(1);
    }
    const std::vector<float> z = ChunkZ();
    for (size_t i = 1; i < z.size(); ++i)
        EXPECT_NEAR(z[i] - z[i - 1], 90, 1e-2);
    EXPECT_GT(obstacles().upcnt, 900 + 20) << "one level number per recycle";
}

TEST_F(TrackTest, TheRecycledChunkGetsTheNextLayoutAndItsBuilderGoesRoundTheRing) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    ASSERT_EQ(obstacles().creater_.size(), 4u);
    // The four builders have taken layouts 0 to 3, so upcnt is the next number to hand out: after
    // one recycle it reads 5 while CurrentLevel is 4.
    EXPECT_EQ(obstacles().upcnt, 4);
    gc().isInvincibility = true;
    map().speed = 40;
    ASSERT_TRUE(StepUntil([this] { return obstacles().upcnt == 5; }, 5));
    EXPECT_EQ(gc().CurrentLevel(), 4);
    EXPECT_EQ(obstacles().createrCnt, 1);
    // Builder 0 (on the chunk just moved) shows layout 1004, row by row.
    const ObstacleCreater& b = *obstacles().creater_[0];
    // 1004 is map 1000 plus level 4.
    const std::string* text = obstacles().LevelText(1004);
    ASSERT_NE(text, nullptr);
    size_t rows = ForEachLayoutRow(*text, b.rowCount(), [&](size_t i, const LayoutRow& row) {
        const std::pair<const ObstacleChecker*, int> lanes[] = {{b.checkersR[i], row.right()},
                                                                {b.checkersC[i], row.center()},
                                                                {b.checkersL[i], row.left()}};
        for (const auto& [slot, v] : lanes) {
            if (v == 0)
                EXPECT_TRUE(Empty(*slot)) << "row " << i;
            else
                EXPECT_TRUE(Shows(*slot, static_cast<BlockTypes>(v))) << "row " << i;
        }
    });
    EXPECT_GT(rows, 0u);
}

TEST_F(TrackTest, ALayoutPutsTheFirstFieldInTheRightLaneAndReplacesTheWholeGrid) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    ObstacleCreater& b = *obstacles().creater_[1];
    b.SetShowPos("0 6 1\n1 1 1\n");
    b.NoneLoad();
    // "4 0 0" is row 0, the empty line takes no row, "0 7 8 99" is row 1, the zeros are row 2 and
    // "1 1 16" is row 3, rejected as a whole although two of its values are valid.
    b.SetShowPos("4 0 0\n\n0   7  8   99\n0 0 0\n1 1 16\n");
    EXPECT_TRUE(Shows(*b.checkersR[0], BlockTypes::TRAP));
    EXPECT_TRUE(Empty(*b.checkersC[0]));
    EXPECT_TRUE(Empty(*b.checkersL[0]));
    EXPECT_TRUE(Shows(*b.checkersC[1], BlockTypes::COOKIE)) << "empty lines are skipped";
    EXPECT_TRUE(Shows(*b.checkersL[1], BlockTypes::HEALTH)) << "extra fields are ignored";
    for (ObstacleChecker* s : {b.checkersR[2], b.checkersC[2], b.checkersL[2]})
        EXPECT_TRUE(Empty(*s)) << "three zeros leave the row empty";
    for (ObstacleChecker* s : {b.checkersR[3], b.checkersC[3], b.checkersL[3]})
        EXPECT_TRUE(Empty(*s)) << "a value past 15 leaves its row empty";
    for (size_t r = 4; r < b.rowCount(); ++r)
        EXPECT_TRUE(Empty(*b.checkersC[r])) << "rows beyond the file stay empty";
}

TEST_F(TrackTest, AMissingLayoutLeavesTheChunkEmptyAndTheRunGoesOn) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    // Set before LoadLevel, which works from the current level; no layout exists for this number,
    // and anything the chunk showed before has to go.
    gc().CurrentLevel(7777);
    obstacles().creater_[2]->LoadLevel();
    const ObstacleCreater& b = *obstacles().creater_[2];
    for (size_t r = 0; r < b.rowCount(); ++r)
        for (const ObstacleChecker* s : {b.checkersL[r], b.checkersC[r], b.checkersR[r]})
            EXPECT_TRUE(Empty(*s));
    StepSeconds(0.5);
    EXPECT_TRUE(gc().isGameStart);
}

TEST_F(TrackTest, AHitStopWaitsAgainOnASecondHitAndResumesAtTheBaseSpeed) {
    Boot();
    ASSERT_TRUE(StartRun());
    map().speed = 27;
    map().SetHittingSpeed();
    EXPECT_FLOAT_EQ(map().speed, 0);
    StepSeconds(0.25);
    map().SetHittingSpeed();
    // 0.5 s after the first hit and 0.25 s after the second the track still stands; 0.12 s later
    // it runs. The wait is thus between 0.25 and 0.37 s, and one that had not restarted would be
    // over by now.
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(map().speed, 0) << "the wait started again";
    StepSeconds(0.12);
    // The speed of 27 from before the hit is not what comes back.
    EXPECT_FLOAT_EQ(map().speed, gc().mapSpeed);

    gc().isCharDeath = true;
    map().speed = 5;
    map().SetHittingSpeed();
    EXPECT_FLOAT_EQ(map().speed, 5) << "a dead runner only levels the camera";
    EXPECT_FLOAT_EQ(map().camRot->to.z, 0);
    EXPECT_FLOAT_EQ(map().camRot->duration, 0.5f);
}

TEST_F(TrackTest, TheRollFollowsTheSignOfTheDrawnBend) {
    Boot();
    ASSERT_TRUE(StartRun());
    const std::pair<float, float> cases[] = {{0, 0}, {0.001f, -8}, {-0.001f, 8}};
    for (const auto& [bend, roll] : cases) {
        // A single entry makes the draw predictable.
        map().yBand = {bend};
        map().MapChange();
        EXPECT_FLOAT_EQ(map().camRot->to.z, roll) << bend;
        EXPECT_FLOAT_EQ(map().newPos.y, bend);
        EXPECT_FLOAT_EQ(map().newPos.x, -0.7f);
    }
    map().yBand = {0.001f};
    map().MapChange();
    const float before = map().c_Con->bend.y;
    StepSeconds(0.5);
    EXPECT_GT(map().c_Con->bend.y, before) << "the bend drifts toward the new one";
}

TEST_F(TrackTest, NothingMovesWhileTheSceneWaitsToContinueARun) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    // A pending bend gives the scene something to do, so an unchanged bend shows the pause and not
    // an idle map.
    map().yBand = {0.001f};
    map().MapChange();
    gc().isNext = true;
    const std::vector<float> z = ChunkZ();
    const Vector3 bend = map().c_Con->bend;
    StepSeconds(1);
    EXPECT_EQ(ChunkZ(), z);
    EXPECT_EQ(map().c_Con->bend, bend);
}

TEST_F(TrackTest, NightFallsAtTheMapsDarkCountAndBlendsTheSkyInRealTime) {
    Boot();
    ASSERT_TRUE(StartRun(1000));
    const RoadMover& chunk = *map().roadArray[0];
    const AudioSource& music = *SoundManager::instance->musicSound[0];
    EXPECT_EQ(music.clip.name, "bgm_forest");
    // One below the count is still day; the count itself is already night.
    gc().CurrentLevel(gc().darkCounts[0] - 1);
    EXPECT_FALSE(map().isNight());
    gc().CurrentLevel(gc().darkCounts[0]);
    EXPECT_TRUE(map().isNight());
    EXPECT_FALSE(chunk.tiles_[0]->activeSelf());
    EXPECT_TRUE(chunk.tiles_[1]->activeSelf());
    EXPECT_EQ(music.clip.name, "bgm_forest_night");
    engine->time.timeScale = 0; // the blend runs in real time
    StepSeconds(0.5);
    // Taken midway, so a blend that jumps straight to its end value or has not started fails.
    const float half = map().skyMat->material->GetFloat("_Blend");
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 1);
    StepSeconds(1.5);
    EXPECT_FLOAT_EQ(map().skyMat->material->GetFloat("_Blend"), 1);
    EXPECT_EQ(engine->FindObjectOfType<RenderSettings>()->ambientLight, map().ambiColor);
}

} // namespace
} // namespace pawvane::testing
