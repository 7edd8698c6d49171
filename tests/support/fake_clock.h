// Device clocks that a test sets and moves by hand.
//
// Advance() is time passing (wall and boot clocks together); SetWall() is the player changing the
// device clock (only the wall clock moves); Reboot() restarts the boot clock under a new boot id.
#pragma once

#include "platform/system_clock.h"

#include <cstdint>
#include <string>

namespace pawvane::testing {

class FakeClock : public SystemClock {
public:
    int64_t WallSeconds() const override { return wallSeconds; }
    int32_t LocalOffsetSeconds(int64_t) const override { return localOffsetSeconds; }
    int64_t SinceBootNanoseconds() const override { return bootNanoseconds; }
    std::string BootId() const override { return bootId; }

    // Time passes: both clocks move by `seconds` (fractions carry over on the wall clock).
    void Advance(double seconds);
    // The device clock is set to `utcSeconds`; the boot clock does not move.
    void SetWall(int64_t utcSeconds);
    // The device restarts: the boot clock starts again from `bootNs` under a new boot id.
    void Reboot(int64_t bootNs = 5'000'000'000);

    int64_t wallSeconds = 1'700'000'000; // 2023-11-14T22:13:20Z
    int32_t localOffsetSeconds = 0;
    int64_t bootNanoseconds = 3'600'000'000'000; // an hour after boot
    std::string bootId = "boot-1";

private:
    int64_t wallFractionNs_ = 0;
    int boots_ = 1;
};

} // namespace pawvane::testing
