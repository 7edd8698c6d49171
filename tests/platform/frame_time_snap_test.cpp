// The window's frame times snapped to whole periods of its rate: jitter gives equal frame times,
// a missed refresh two periods, and game time never strays from real time by half a period.
#include "platform/frame_time_snap.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

TEST(FrameTimeSnap, JitterAndMissedRefreshesGiveWholePeriodsThatKeepToRealTime) {
    struct Case {
        const char* name;
        int rate;
        std::vector<double> measured;
        std::vector<double> periods; // what each frame is given, in periods
    };
    const double p = 1.0 / 60;
    const Case cases[] = {
        {"jitter", 60, {p + 2e-4, p - 3e-4, p + 1e-4, p}, {1, 1, 1, 1}},
        {"a missed refresh", 60, {p, 2 * p + 1e-4, p}, {1, 2, 1}},
        {"two fast frames", 60, {0.6 * p, 0.6 * p, p}, {1, 0, 1}},
        {"a long hitch", 60, {0.5}, {30}},
        {"thirty a second", 30, {2 * p - 1e-4, 2 * p + 1e-4}, {1, 1}},
    };
    for (const Case& c : cases) {
        FrameTimeSnap snap;
        double real = 0, given = 0;
        for (size_t i = 0; i < c.measured.size(); ++i) {
            const double g = snap.Next(c.measured[i], c.rate);
            EXPECT_EQ(g, c.periods[i] * (1.0 / c.rate)) << c.name << " frame " << i;
            real += c.measured[i];
            given += g;
            EXPECT_LE(std::fabs(real - given), 0.5 / c.rate + 1e-12) << c.name << " frame " << i;
        }
    }
}

TEST(FrameTimeSnap, NoRateGivesTheMeasuredTime) {
    FrameTimeSnap snap;
    EXPECT_EQ(snap.Next(0.0123, 0), 0.0123);
}

} // namespace
} // namespace pawvane
