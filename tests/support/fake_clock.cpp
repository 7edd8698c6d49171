/*
 * Moves the fake clocks in whole nanoseconds, carrying the wall clock's fraction between calls.
 */
#include "fake_clock.h"

#include <cmath>

namespace pawvane::testing {

void FakeClock::Advance(double seconds) {
    const auto ns = static_cast<int64_t>(std::llround(seconds * 1e9));
    bootNanoseconds += ns;
    const int64_t wallNs = wallFractionNs_ + ns;
    int64_t whole = wallNs / 1'000'000'000;
    int64_t rest = wallNs % 1'000'000'000;
    // Keeps the fraction non-negative when time runs backwards: -0.25 s from a whole second gives
    // -1 s and 750,000,000 ns.
    if (rest < 0) {
        rest += 1'000'000'000;
        --whole;
    }
    wallSeconds += whole;
    wallFractionNs_ = rest;
}

void FakeClock::SetWall(int64_t utcSeconds) {
    wallSeconds = utcSeconds;
    wallFractionNs_ = 0;
}

void FakeClock::Reboot(int64_t bootNs) {
    bootNanoseconds = bootNs;
    bootId = "boot-" + std::to_string(++boots_);
}

} // namespace pawvane::testing
