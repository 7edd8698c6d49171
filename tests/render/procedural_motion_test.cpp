// Animator parameters become motion: lane-jump leans that pass, a knock-out that stays, a hit's
// stumble and camera shake, a struggle,
// and the matrix algebra that moves a whole model about its own origin.
#include "platform/animator.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "render/procedural_motion.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace pawvane::render {
namespace {

class MotionTest : public ::testing::Test {
protected:
    // The reference is bound from `engine`, so `engine` must stay declared above `animator`:
    // members are initialised in the order of their declaration.
    MotionTest() : animator(engine.CreateObject("Cat").AddComponent<Animator>()) {
        engine.FlushAwake();
    }
    // The time is split evenly over the frames, so Step(0.15f, 9) makes nine updates of 1/60 s.
    // The pose returned is the one after the last update.
    ProceduralMotion::Pose Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i)
            motion.Update({&animator}, seconds / static_cast<float>(frames));
        return motion.PoseOf(animator);
    }
    Engine engine;
    Animator& animator;
    ProceduralMotion motion;
};

TEST_F(MotionTest, LaneJumpsLeanOppositeWaysThenSettle) {
    animator.SetTrigger("LJ");
    const float left = Step(0.15f, 9).eulerDegrees.z;
    EXPECT_FALSE(animator.GetTrigger("LJ")); // the motion took it
    Step(0.3f);
    // This reads the pose 0.46 s after the trigger, when the lean must have gone. The sway may
    // reach 3 degrees, and the extra 0.01 is for rounding.
    EXPECT_LE(std::fabs(Step(0.01f).eulerDegrees.z), 3.01f) << "back to the run cycle's sway";
    animator.SetTrigger("RJ");
    const float right = Step(0.15f, 9).eulerDegrees.z;
    EXPECT_GT(std::fabs(left), 10);
    // A negative product means the two leans have opposite signs, whichever side counts as
    // positive.
    EXPECT_LT(left * right, 0);
}

TEST_F(MotionTest, DeathThrowsTheCatOnItsBackAndPauseFreezesMotion) {
    animator.SetTrigger("Dead");
    EXPECT_GT(Step(0.35f, 7).offset.y, 0.5f) << "thrown up";
    EXPECT_NEAR(180, Step(1.0f, 10).eulerDegrees.z, 1e-3f);
    // One long frame of five seconds must land on the same angle as the short ones before it, so
    // the pose may not overshoot on a large step.
    EXPECT_NEAR(180, Step(5.0f).eulerDegrees.z, 1e-3f) << "and stays down";
    EXPECT_GT(Step(0.1f).offset.y, 1) << "lying on its back on the road, not under it";

    Animator& other = engine.CreateObject("Trap").AddComponent<Animator>();
    engine.FlushAwake();
    other.SetBool("Trap", true);
    motion.Update({&other}, 0.1f);
    const ProceduralMotion::Pose a = motion.PoseOf(other);
    // The pose is compared exactly, without a tolerance, because an update of zero seconds must
    // not advance the motion at all.
    motion.Update({&other}, 0); // time scale 0: a paused run holds still
    const ProceduralMotion::Pose b = motion.PoseOf(other);
    EXPECT_EQ(a.eulerDegrees.z, b.eulerDegrees.z);
    EXPECT_LT(a.scale.y, 1); // squashed while struggling
}

TEST_F(MotionTest, AHitFlashesStumblesAndShakesTheCameraBriefly) {
    // Half a second without a hit comes first, to show that the camera is still before the flag is
    // set.
    Step(0.5f);
    EXPECT_EQ(0, motion.CameraShake().x);
    animator.SetBool("Hit", true);
    EXPECT_GT(Step(0.02f).flash, 0.8f) << "a flash as the hit lands";
    const ProceduralMotion::Pose stumble = Step(0.2f, 4);
    EXPECT_LT(stumble.flash, 0.2f) << "fading fast";
    EXPECT_GT(stumble.eulerDegrees.x, 15) << "pitched forward";
    EXPECT_LT(stumble.offset.y, 0) << "dips";
    float shake = 0;
    // A shake swings through zero, so a single reading could miss it. The largest of five
    // readings, 0.02 s apart, is kept, with the camera's and the model's sideways shifts added
    // together.
    for (int i = 0; i < 5; ++i)
        shake =
            std::max(shake, std::fabs(motion.CameraShake().x) + std::fabs(Step(0.02f).offset.x));
    EXPECT_GT(shake, 0.01f);
    // The hit is already 0.32 s old here, so a further kShakeSeconds surely passes the end of the
    // shake. "Hit" stays true throughout, so the shake must end by time and not by the flag.
    Step(ProceduralMotion::kShakeSeconds);
    EXPECT_EQ(0, motion.CameraShake().x) << "the shake is over while the hit lasts";
    EXPECT_LT(Step(0.1f).eulerDegrees.x, 0) << "tipped back after the stumble";
}

TEST(MotionMatrices, InverseUndoesAndWorldMotionPivotsOnTheObject) {
    // Rotation on three axes and an uneven scale make sure that the inverse handles more than a
    // plain translation.
    const Matrix34 m = Matrix34::TRS({3, -2, 7}, {10, 40, -25}, {2, 0.5f, 1.5f});
    const Vector3 p{0.3f, -1.2f, 4};
    const Vector3 back = ProceduralMotion::Inverse(m).TransformPoint(m.TransformPoint(p));
    EXPECT_NEAR(p.x, back.x, 1e-4f);
    EXPECT_NEAR(p.y, back.y, 1e-4f);
    EXPECT_NEAR(p.z, back.z, 1e-4f);
    // A pure lift moves the object's origin up by the lift in its own (scaled) frame, and a
    // rest pose moves nothing.
    ProceduralMotion::Pose lift;
    lift.offset = {0, 1, 0};
    const Matrix34 object = Matrix34::TRS({5, 0, 0}, {}, {2, 2, 2});
    // The point passed in is the object's own origin in world space. A lift of 1 in a frame scaled
    // by 2 raises it by 2.
    const Vector3 moved = ProceduralMotion::WorldMotion(object, lift).TransformPoint({5, 0, 0});
    EXPECT_NEAR(2, moved.y, 1e-5f);
    const Vector3 still =
        ProceduralMotion::WorldMotion(object, ProceduralMotion::Pose{}).TransformPoint(p);
    EXPECT_NEAR(p.z, still.z, 1e-5f);
}

} // namespace
} // namespace pawvane::render
