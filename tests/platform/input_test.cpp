// Input events become visible at the next frame's input point, flags last one frame.
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Notes what a component sees during Update, always in one order: Escape, mouse button 0, then
// touches by index. Expected lists follow this order, not the order of queuing. A frame in which
// nothing changed leaves the list empty, unless a finger is down, since a resting touch is still
// listed.
struct InputProbe : Component {
    std::vector<std::string> seen;
    void Update() override {
        const Input& in = engine().input;
        if (in.GetKeyDown(KeyCode::Escape)) seen.push_back("esc down");
        if (in.GetKeyUp(KeyCode::Escape)) seen.push_back("esc up");
        if (in.GetMouseButtonDown(0)) seen.push_back("mouse down");
        if (in.GetMouseButtonUp(0)) seen.push_back("mouse up");
        for (int i = 0; i < in.touchCount(); ++i) {
            // Indexed by the numeric value of the phase, so the order of these names must match
            // the order of TouchPhase.
            static const char* phases[] = {"began", "moved", "stationary", "ended", "canceled"};
            seen.push_back("touch " + std::to_string(in.GetTouch(i).fingerId) + " " +
                           phases[static_cast<int>(in.GetTouch(i).phase)]);
        }
    }
};

class InputTest : public ::testing::Test {
protected:
    // Clearing first means the result holds what this one tick showed and nothing from earlier
    // frames.
    std::vector<std::string> Frame() {
        probe.seen.clear();
        engine.Tick(1.0 / 60);
        return probe.seen;
    }
    Engine engine;
    // Declared after the engine because its initializer creates the object there.
    InputProbe& probe = engine.CreateObject("probe").AddComponent<InputProbe>();
};

using Seen = std::vector<std::string>;

TEST_F(InputTest, KeyAndMouseFlagsLastOneFrame) {
    engine.input.QueueKey(KeyCode::Escape, true);
    engine.input.QueueMouseButton(true, {10, 20});
    EXPECT_EQ((Seen{"esc down", "mouse down"}), Frame());
    EXPECT_TRUE(engine.input.GetKey(KeyCode::Escape));
    // The key is still held here, as GetKey showed, but the down flags are gone.
    EXPECT_EQ(Seen{}, Frame());
    engine.input.QueueKey(KeyCode::Escape, false);
    engine.input.QueueMouseButton(false, {30, 20});
    EXPECT_EQ((Seen{"esc up", "mouse up"}), Frame());
    EXPECT_EQ(30, engine.input.mousePosition().x);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    engine.input.QueueTouchBegin(1, {100, 100});
    EXPECT_EQ(Seen{"touch 1 began"}, Frame());
    EXPECT_EQ(Seen{"touch 1 stationary"}, Frame());
    engine.input.QueueTouchMove(1, {130, 100});
    engine.input.QueueTouchMove(1, {150, 90});
    EXPECT_EQ(Seen{"touch 1 moved"}, Frame());
    // Both moves fall into one frame, so the delta runs from the last frame's position: 150 - 100
    // = 50, not the 20 of the second move.
    EXPECT_EQ(50, engine.input.GetTouch(0).deltaPosition.x);
    engine.input.QueueTouchEnd(1, {150, 90});
    EXPECT_EQ(Seen{"touch 1 ended"}, Frame());
    EXPECT_EQ(Seen{}, Frame());
    EXPECT_EQ(TouchPhase::Canceled, engine.input.GetTouch(0).phase); // checked access
}

TEST_F(InputTest, ATapWithinOneFrameIsStillSeenBeginAndEnd) {
    engine.input.QueueTouchBegin(2, {5, 5});
    engine.input.QueueTouchEnd(2, {5, 5});
    engine.input.QueueKey(KeyCode::Space, true); // queued after the end: keeps its order
    EXPECT_EQ(Seen{"touch 2 began"}, Frame());
    // The end waits a frame so that the begin can be seen, and the key queued behind it waits too.
    EXPECT_FALSE(engine.input.GetKey(KeyCode::Space));
    EXPECT_EQ(Seen{"touch 2 ended"}, Frame());
    EXPECT_TRUE(engine.input.GetKey(KeyCode::Space));
}

TEST_F(InputTest, SecondFingerIsAListedTouch) {
    engine.input.QueueTouchBegin(1, {0, 0});
    engine.input.QueueTouchBegin(2, {50, 50});
    EXPECT_EQ((Seen{"touch 1 began", "touch 2 began"}), Frame());
    engine.input.QueueTouchEnd(1, {0, 0});
    EXPECT_EQ((Seen{"touch 1 ended", "touch 2 stationary"}), Frame());
    // Finger 2 moves up to index 0 once finger 1 is gone, so a finger must be followed by its id,
    // not its index.
    EXPECT_EQ((Seen{"touch 2 stationary"}), Frame());
}

} // namespace
// What input holds between frames, taken from one engine and given to another, plays on there as
// it would have here: the held key comes up, the touch ends, the event left queued arrives.
TEST_F(InputTest, ItsStateGivenToAnotherInputPlaysOnTheSame) {
    engine.input.QueueKey(KeyCode::Escape, true);
    engine.input.QueueTouchBegin(4, {10, 20});
    engine.input.QueueTouchEnd(4, {30, 20}); // waits a frame: the touch must be seen begun first
    EXPECT_EQ(Frame(), (Seen{"esc down", "touch 4 began"}));
    // A copy, so the ticks below cannot change it. The one queued event is the touch's end.
    const Input::State held = engine.input.state();
    EXPECT_EQ(held.queued.size(), 1u);

    Engine other;
    InputProbe& there = other.CreateObject("probe").AddComponent<InputProbe>();
    other.input.SetState(held);
    for (Input* in : {&engine.input, &other.input})
        in->QueueKey(KeyCode::Escape, false);
    Frame();
    other.Tick(1.0 / 60);
    // The release was queued behind the waiting end, yet the probe lists the key first.
    EXPECT_EQ(there.seen, (Seen{"esc up", "touch 4 ended"}));
    EXPECT_EQ(there.seen, probe.seen);
}

} // namespace pawvane
