// Swipe recognition from touches, the mouse and the desktop's arrow keys.
#include "platform/engine.h"
#include "run/swipe_controller.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Feeds touches, mouse drags and keys into a bare engine and checks which swipe the controller
// reports, and in which frame. Input is queued first and takes effect in the next Frame(), which
// ticks the engine once and turns the controller's four one-frame flags into one value. A press
// gets a frame of its own before the move, so that its start point is recorded. The swipe distance
// and the dead zone come from the engine's settings, and the tables probe both sides of those
// limits.
enum class Swipe { None, Left, Right, Up, Down };

class SwipeTest : public ::testing::Test {
protected:
    // Runs one frame and says which swipe, if any, it recognised.
    Swipe Frame() {
        // The tick takes in the queued input, so the flags are read after it; the next tick clears
        // them. If several were up, the first in the order below would be reported.
        engine.Tick(1.0 / 60);
        if (swipe.SwipeLeft()) return Swipe::Left;
        if (swipe.SwipeRight()) return Swipe::Right;
        if (swipe.SwipeUp()) return Swipe::Up;
        if (swipe.SwipeDown()) return Swipe::Down;
        return Swipe::None;
    }
    // Declared before swipe, whose initializer uses it: members are built in declaration order.
    Engine engine;
    SwipeController& swipe = engine.CreateObject("swipe").AddComponent<SwipeController>();
};

struct MoveCase {
    Vector2 move;
    Swipe expected;
};

class SwipeMoveTest : public SwipeTest, public ::testing::WithParamInterface<MoveCase> {};

// Touch positions are absolute, so the case's move is added to the start: {60.1, 0} puts the
// finger at (360.1, 600). With the settings left alone, a move of exactly 60 is not enough; the
// distance must be exceeded.
TEST_P(SwipeMoveTest, OneMoveFromThePressPoint) {
    const Vector2 start{300, 600};
    engine.input.QueueTouchBegin(0, start);
    EXPECT_EQ(Swipe::None, Frame());
    EXPECT_TRUE(swipe.isDraging);
    engine.input.QueueTouchMove(0, start + GetParam().move);
    EXPECT_EQ(GetParam().expected, Frame());
}

// On equal parts the vertical wins, so {100, 100} is Up, while {-100, -99} is wider than high by 1
// and goes Left.
INSTANTIATE_TEST_SUITE_P(Moves, SwipeMoveTest,
                         ::testing::Values(MoveCase{{-60, 0}, Swipe::None}, // exactly 60: not yet
                                           MoveCase{{60.1f, 0}, Swipe::Right},
                                           MoveCase{{-61, 0}, Swipe::Left},
                                           MoveCase{{0, 61}, Swipe::Up}, // y is upward
                                           MoveCase{{0, -61}, Swipe::Down},
                                           MoveCase{{100, 100}, Swipe::Up}, // 45 degrees: vertical
                                           MoveCase{{-100, -99}, Swipe::Left},
                                           MoveCase{{0, 0}, Swipe::None}));

// The player's swipe distance and dead zone: a press just short of the distance, or within the
// dead zone of a diagonal, waits; just past it, or out of the zone, it swipes.
struct ChosenCase {
    int distance;
    // In degrees to either side of the diagonal: 10 holds back moves from 35 to 55 degrees, and 0
    // switches the zone off.
    int deadZone;
    Vector2 move;
    Swipe expected;
};

class SwipeChosenTest : public SwipeTest, public ::testing::WithParamInterface<ChosenCase> {};

TEST_P(SwipeChosenTest, TheChosenDistanceAndDeadZoneDecide) {
    const ChosenCase& c = GetParam();
    ASSERT_TRUE(engine.settings().Set(Setting::SwipeDistance, c.distance));
    ASSERT_TRUE(engine.settings().Set(Setting::DeadZone, c.deadZone));
    const Vector2 start{300, 600};
    engine.input.QueueTouchBegin(0, start);
    Frame();
    engine.input.QueueTouchMove(0, start + c.move);
    EXPECT_EQ(c.expected, Frame());
}

// At 20 degrees a move is in the zone from 25 to 65 degrees: tan 25 = 0.4663.
INSTANTIATE_TEST_SUITE_P(
    Chosen, SwipeChosenTest,
    ::testing::Values(
        ChosenCase{40, 0, {-40, 0}, Swipe::None}, ChosenCase{40, 0, {-40.1f, 0}, Swipe::Left},
        ChosenCase{60, 0, {0, 60}, Swipe::None}, ChosenCase{60, 0, {0, 60.1f}, Swipe::Up},
        ChosenCase{90, 0, {89.9f, 0}, Swipe::None}, ChosenCase{90, 0, {90.1f, 0}, Swipe::Right},
        ChosenCase{90, 0, {0, -90.1f}, Swipe::Down},
        ChosenCase{60, 10, {100, 100}, Swipe::None}, // the diagonal itself
        ChosenCase{60, 10, {100, 71}, Swipe::None},  // 35.4 degrees: in the zone
        ChosenCase{60, 10, {100, 69}, Swipe::Right}, // 34.6 degrees: out of it
        ChosenCase{60, 20, {-100, 47}, Swipe::None}, // 25.2 degrees
        ChosenCase{60, 20, {-100, 46}, Swipe::Left}, // 24.7 degrees
        ChosenCase{60, 20, {46, 100}, Swipe::Up}));

TEST_F(SwipeTest, APressInTheDeadZoneSwipesOnceItLeavesIt) {
    ASSERT_TRUE(engine.settings().Set(Setting::DeadZone, 20));
    engine.input.QueueTouchBegin(0, {300, 600});
    Frame();
    // From the press this is (100, 100), 45 degrees and inside the zone of 25 to 65; the next move
    // makes it (120, 260), 65.2 degrees and just outside, so it is Up.
    engine.input.QueueTouchMove(0, {400, 700}); // up and right alike: no telling which
    EXPECT_EQ(Swipe::None, Frame());
    EXPECT_TRUE(swipe.isDraging) << "still followed";
    engine.input.QueueTouchMove(0, {420, 860}); // now clearly up
    EXPECT_EQ(Swipe::Up, Frame());
    EXPECT_FALSE(swipe.isDraging);
}

// A recognised swipe ends the following of its press: the later move to x = 600, 300 right of the
// start, counts for nothing, and the next swipe needs a new press.
TEST_F(SwipeTest, OnePressGivesAtMostOneSwipe) {
    engine.input.QueueTouchBegin(0, {300, 600});
    Frame();
    engine.input.QueueTouchMove(0, {200, 600});
    EXPECT_EQ(Swipe::Left, Frame());
    EXPECT_EQ(Swipe::None, Frame());            // flags last one frame
    engine.input.QueueTouchMove(0, {600, 600}); // back far to the right: still nothing
    EXPECT_EQ(Swipe::None, Frame());
    EXPECT_FALSE(swipe.isDraging);
    engine.input.QueueTouchEnd(0, {600, 600});
    Frame();
    engine.input.QueueTouchBegin(0, {600, 600});
    Frame();
    EXPECT_TRUE(swipe.tap); // a new press
    engine.input.QueueTouchMove(0, {700, 600});
    EXPECT_EQ(Swipe::Right, Frame());
}

TEST_F(SwipeTest, OnlyTheFirstTouchIsFollowed) {
    engine.input.QueueTouchBegin(0, {300, 600});
    engine.input.QueueTouchBegin(1, {500, 600});
    Frame();
    engine.input.QueueTouchMove(1, {800, 600}); // the second finger moves far
    EXPECT_EQ(Swipe::None, Frame());
    engine.input.QueueTouchMove(0, {300, 700});
    EXPECT_EQ(Swipe::Up, Frame());
}

TEST_F(SwipeTest, MouseDragSwipesAndReleaseClears) {
    engine.input.QueueMouseButton(true, {100, 100});
    Frame();
    EXPECT_TRUE(swipe.isDraging);
    EXPECT_EQ(100, swipe.startTouch.x);
    // 30 is short of the 60 needed, so the drag stays open with its delta readable. The release
    // sets the delta back to 0, and the second press counts from its own point: from 100 down to
    // 20 is 80, a swipe down.
    engine.input.QueueMouseMove({130, 100});
    EXPECT_EQ(Swipe::None, Frame());
    EXPECT_EQ(30, swipe.SwipeDelata().x);
    engine.input.QueueMouseButton(false, {130, 100});
    Frame();
    EXPECT_FALSE(swipe.isDraging);
    EXPECT_EQ(0, swipe.SwipeDelata().x);
    engine.input.QueueMouseButton(true, {100, 100});
    Frame();
    engine.input.QueueMouseMove({100, 20});
    EXPECT_EQ(Swipe::Down, Frame());
}

struct KeyCase {
    KeyCode key;
    Swipe expected;
};

class SwipeKeyTest : public SwipeTest, public ::testing::WithParamInterface<KeyCase> {};

// The swipe comes from the key going down, not from its being held; releasing it gives none
// either.
TEST_P(SwipeKeyTest, AKeyIsOneSwipeInTheFrameItGoesDown) {
    engine.input.QueueKey(GetParam().key, true);
    EXPECT_EQ(GetParam().expected, Frame());
    EXPECT_EQ(Swipe::None, Frame()) << "held: no second swipe";
    engine.input.QueueKey(GetParam().key, false);
    EXPECT_EQ(Swipe::None, Frame());
}

INSTANTIATE_TEST_SUITE_P(Keys, SwipeKeyTest,
                         ::testing::Values(KeyCase{KeyCode::LeftArrow, Swipe::Left},
                                           KeyCase{KeyCode::RightArrow, Swipe::Right},
                                           KeyCase{KeyCode::UpArrow, Swipe::Up},
                                           KeyCase{KeyCode::Space, Swipe::Up},
                                           KeyCase{KeyCode::DownArrow, Swipe::Down},
                                           KeyCase{KeyCode::Escape, Swipe::None},
                                           KeyCase{KeyCode::Return, Swipe::None}));

// Unlike a touch swipe, one from a key leaves the drag open, so the finger's own move of 100
// upward is still recognised from the original press.
TEST_F(SwipeTest, AKeyLeavesAFollowedPressAlone) {
    engine.input.QueueTouchBegin(0, {300, 600});
    Frame();
    engine.input.QueueKey(KeyCode::LeftArrow, true);
    EXPECT_EQ(Swipe::Left, Frame());
    EXPECT_TRUE(swipe.isDraging);
    engine.input.QueueTouchMove(0, {300, 700});
    EXPECT_EQ(Swipe::Up, Frame());
}

} // namespace
} // namespace pawvane
