#include "fake_clock.h"
#include "platform/game_time_clock.h"
#include "platform/time.h"
#include "platform/unbiased_clock.h"

#include <gtest/gtest.h>

namespace pawvane {
namespace {

using pawvane::testing::FakeClock;

constexpr int64_t kMidnight = 1'767'225'600; // 2026-01-01T00:00:00Z

TEST(GameTimeClock, MovesWithTheFramesAndNeverWithTheDevice) {
    FakeClock device;
    const int64_t wall = device.wallSeconds;
    const int64_t boot = device.bootNanoseconds;
    GameTimeClock clock(device);
    Time time;
    device.Advance(30); // the machine is slow before the engine exists
    EXPECT_EQ(clock.WallSeconds(), wall);
    EXPECT_EQ(clock.SinceBootNanoseconds(), boot);

    clock.Follow(time);
    time.unscaledTime = 2.5;
    device.Advance(600);          // a loaded machine: long real pauses between frames
    device.SetWall(wall - 86400); // and a device clock set back a day
    EXPECT_EQ(clock.WallSeconds(), wall + 2);
    EXPECT_EQ(clock.SinceBootNanoseconds(), boot + 2'500'000'000);
    EXPECT_EQ(clock.BootId(), device.bootId);
}

// The fault this clock removes: the day check read a date from real time, so a session that the
// load slowed down crossed midnight where a quick one did not. Over the frames' clock the date
// changes at the same frame however long the machine took.
TEST(GameTimeClock, TheDateTurnsAtTheSameFrameHoweverLongTheFramesTook) {
    for (const double realSecondsPerFrame : {0.0, 1.0 / 60, 5.0}) {
        FakeClock device;
        device.wallSeconds = kMidnight - 2;
        GameTimeClock frames(device);
        Time time;
        frames.Follow(time);
        UnbiasedClock clock(frames, nullptr);
        int newDayFrame = -1;
        for (int frame = 1; frame <= 240 && newDayFrame < 0; ++frame) {
            device.Advance(realSecondsPerFrame);
            time.unscaledTime += 1.0 / 60;
            if (clock.Now().Day() == 1) newDayFrame = frame;
        }
        EXPECT_EQ(newDayFrame, 120) << realSecondsPerFrame << " real seconds a frame";
    }
}

} // namespace
} // namespace pawvane
