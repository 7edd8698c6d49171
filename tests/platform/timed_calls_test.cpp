// Timed calls by name, in game time.
#include "frame_stepper.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Schedules named callbacks on components with Invoke, steps the engine and checks which ones ran
// and which are still pending. The callbacks write to locals of the test by reference, so those
// locals must live until the last frame that can run them. Host is an empty Component that owns
// the calls.
struct Host : Component {};

class TimedCallsTest : public ::testing::Test {
protected:
    Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
};

TEST_F(TimedCallsTest, RunsWhenDueInOrderAndOnlyOnce) {
    std::vector<int> order;
    host.Invoke("b", 0.5f, [&] { order.push_back(2); });
    host.Invoke("a", 0.25f, [&] { order.push_back(1); });
    host.Invoke("c", 0.5f, [&] { order.push_back(3); }); // same due time: in call order
    // 0.2 s is short of the first due time; the next 0.5 s takes the clock past all three.
    testing::StepSeconds(engine, 0.2);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(host.IsInvoking("a"));
    testing::StepSeconds(engine, 0.5);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), order);
    EXPECT_FALSE(host.IsInvoking("a"));
    testing::StepSeconds(engine, 1);
    EXPECT_EQ(3u, order.size());
}

TEST_F(TimedCallsTest, CancelByNameOrAllAndPerComponent) {
    Host& other = engine.CreateObject("other").AddComponent<Host>();
    // Each call adds its own power of ten, so the sum tells which ones ran: 100 from y and 1000
    // from the other component's x make 1100.
    int ran = 0;
    host.Invoke("x", 0.1f, [&] { ran += 1; });
    host.Invoke("x", 0.2f, [&] { ran += 10; });
    host.Invoke("y", 0.1f, [&] { ran += 100; });
    other.Invoke("x", 0.1f, [&] { ran += 1000; });
    host.CancelInvoke("x"); // both pending "x" of this component, not the other's
    EXPECT_FALSE(host.IsInvoking("x"));
    EXPECT_TRUE(other.IsInvoking("x"));
    testing::StepSeconds(engine, 0.5);
    EXPECT_EQ(1100, ran);

    host.Invoke("z", 0.1f, [&] { ran = -1; });
    host.CancelInvoke();
    testing::StepSeconds(engine, 0.5);
    EXPECT_EQ(1100, ran);
    EXPECT_EQ(0u, engine.timedCalls().pendingCount());
}

TEST_F(TimedCallsTest, StandStillWhileTimeScaleIsZero) {
    bool ran = false;
    host.Invoke("later", 0.5f, [&] { ran = true; });
    engine.time.timeScale = 0;
    testing::StepSeconds(engine, 5);
    EXPECT_FALSE(ran);
    EXPECT_TRUE(host.IsInvoking("later"));
    engine.time.timeScale = 1;
    testing::StepSeconds(engine, 0.51);
    EXPECT_TRUE(ran);
}

TEST_F(TimedCallsTest, KeepGoingWhileInactiveAndDieWithTheComponent) {
    int ran = 0;
    host.Invoke("a", 0.1f, [&] { ++ran; });
    host.gameObject().SetActive(false);
    testing::StepSeconds(engine, 0.2);
    EXPECT_EQ(1, ran);

    host.Invoke("b", 0.1f, [&] { ++ran; });
    engine.Destroy(host.gameObject());
    // Long enough to carry out the destruction but shorter than the 0.1 s delay, so the call goes
    // away without running.
    engine.Tick(0.01);
    EXPECT_EQ(0u, engine.timedCalls().pendingCount());
}

TEST_F(TimedCallsTest, ACallMayScheduleAnother) {
    int ran = 0;
    host.Invoke("first", 0.1f, [&] {
        ++ran;
        host.Invoke("second", 0.1f, [&] { ++ran; });
    });
    // The second delay counts from the moment the first call runs, so at 0.15 s it is still
    // pending and by 0.25 s it is done.
    testing::StepSeconds(engine, 0.15);
    EXPECT_EQ(1, ran);
    EXPECT_TRUE(host.IsInvoking("second"));
    testing::StepSeconds(engine, 0.1);
    EXPECT_EQ(2, ran);
}

} // namespace
} // namespace pawvane
