// Routines: first step at once, game-time and real-time waits, frame waits, stopping.
#include "frame_stepper.h"
#include "log_capture.h"
#include "platform/engine.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Drives coroutines through a component on a live engine and records their progress as strings.
// The routine functions append to a vector around their waits, so its content shows how far they
// got. StartCoroutine runs the body up to the first wait, and the engine's frames resume it
// afterwards. Host adds nothing to Component; it gives the tests an owner for the routines.
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> steps;
};

// The coroutine keeps the reference, not a copy of the vector, so the vector must outlive every
// later step.
Routine GameWait(std::vector<std::string>& steps, float seconds) {
    steps.push_back("begin");
    co_await WaitForSeconds(seconds);
    steps.push_back("after game wait");
}

Routine RealWait(std::vector<std::string>& steps, float seconds) {
    steps.push_back("begin");
    co_await WaitForSecondsRealtime(seconds);
    steps.push_back("after real wait");
}

// The wait after the last push keeps the routine running one frame longer: with n = 3 it logs at
// the start and on two frames, and ends on the third.
Routine Frames(std::vector<std::string>& steps, int n) {
    for (int i = 0; i < n; ++i) {
        steps.push_back("frame " + std::to_string(i));
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, FirstStepRunsInsideStartCoroutine) {
    host.StartCoroutine(GameWait(steps, 1));
    EXPECT_EQ((std::vector<std::string>{"begin"}), steps);
    EXPECT_EQ(1u, engine.routines().runningCount());
}

TEST_F(RoutineTest, GameWaitStopsUnderTimeScaleZeroButRealWaitDoesNot) {
    std::vector<std::string> real;
    host.StartCoroutine(GameWait(steps, 0.5f));
    host.StartCoroutine(RealWait(real, 0.5f));
    engine.time.timeScale = 0;
    testing::StepSeconds(engine, 1);
    EXPECT_EQ(1u, steps.size());
    EXPECT_EQ((std::vector<std::string>{"begin", "after real wait"}), real);
    // Game time stood still so far, so the whole 0.5 s wait is still ahead.
    engine.time.timeScale = 1;
    testing::StepSeconds(engine, 0.5);
    EXPECT_EQ("after game wait", steps.back());
    EXPECT_EQ(0u, engine.routines().runningCount());
}

TEST_F(RoutineTest, WaitsLastAtLeastOneFrameAndManyRunSideBySide) {
    std::vector<std::string> other;
    host.StartCoroutine(Frames(steps, 3));
    host.StartCoroutine(GameWait(other, 0));
    EXPECT_EQ(1u, steps.size());
    EXPECT_EQ(1u, other.size()); // a 0-second wait still waits for the next frame
    engine.Tick(1.0 / 60);
    EXPECT_EQ(2u, steps.size());
    EXPECT_EQ(2u, other.size());
    testing::StepFrames(engine, 5);
    EXPECT_EQ(3u, steps.size());
    EXPECT_EQ(0u, engine.routines().runningCount());
}

TEST_F(RoutineTest, StoppedByIdByComponentOrByDeactivation) {
    RoutineId id = host.StartCoroutine(Frames(steps, 100));
    host.StopCoroutine(id);
    testing::StepFrames(engine, 3);
    // The one entry is the first step, which ran before the stop.
    EXPECT_EQ(1u, steps.size());

    steps.clear();
    host.StartCoroutine(Frames(steps, 100));
    host.gameObject().SetActive(false);
    testing::StepFrames(engine, 3);
    EXPECT_EQ(1u, steps.size());
    EXPECT_EQ(0, host.StartCoroutine(Frames(steps, 1))); // refused while inactive

    host.gameObject().SetActive(true);
    steps.clear();
    host.StartCoroutine(Frames(steps, 100));
    engine.Destroy(host); // deferred: the routine still runs in this frame
    testing::StepFrames(engine, 3);
    // "frame 0" comes from the start and "frame 1" from the frame that carries out the
    // destruction. A routine revived by the reactivation above would add more.
    EXPECT_EQ(2u, steps.size());
    EXPECT_EQ(0u, engine.routines().runningCount());
}

// Deactivation does not cut the running step short: it goes on to the next co_await and is not
// resumed from there.
Routine StopsItself(Host& host, std::vector<std::string>& steps) {
    steps.push_back("before");
    co_await NextFrame();
    host.gameObject().SetActive(false); // stops this very routine while it runs
    steps.push_back("rest of the step");
    co_await NextFrame();
    steps.push_back("never");
}

// Waits one frame first so that the exception leaves a resumed step inside the engine's frame, not
// the StartCoroutine call.
Routine Throws(std::vector<std::string>& steps) {
    steps.push_back("before");
    co_await NextFrame();
    throw std::runtime_error("routine failure");
}

TEST_F(RoutineTest, StoppingFromInsideAndThrowingAreSafe) {
    host.StartCoroutine(StopsItself(host, steps));
    testing::StepFrames(engine, 3);
    EXPECT_EQ((std::vector<std::string>{"before", "rest of the step"}), steps);

    // An inactive host would refuse the next start.
    host.gameObject().SetActive(true);
    steps.clear();
    testing::LogCapture quiet;
    host.StartCoroutine(Throws(steps));
    testing::StepFrames(engine, 2);
    EXPECT_EQ(0u, engine.routines().runningCount());
}

Routine Nested(Host& host, std::vector<std::string>& steps) {
    steps.push_back("outer");
    host.StartCoroutine(Frames(steps, 2)); // starting a routine from a routine
    co_await NextFrame();
    steps.push_back("outer again");
}

TEST_F(RoutineTest, RoutinesStartedByRoutinesRunTheirFirstStepAtOnce) {
    host.StartCoroutine(Nested(host, steps));
    EXPECT_EQ((std::vector<std::string>{"outer", "frame 0"}), steps);
    testing::StepFrames(engine, 3);
    // "outer again" comes before "frame 1", although the inner routine reached its wait first: the
    // frame resumes them in the order they were started.
    EXPECT_EQ((std::vector<std::string>{"outer", "frame 0", "outer again", "frame 1"}), steps);
}

} // namespace
} // namespace pawvane
