// Local date-time that a change of the device clock does not move.
//
// Readings advance with the boot-time clock, which the player cannot set, from the last trusted
// reading of the wall clock. The anchor (wall time and boot time of that reading) is kept in the
// preference store so that a restart within the same boot keeps measuring from it; after a
// reboot the boot clock restarts and the device clock is trusted again, but a reading never goes
// back before the last one that was stored.
#pragma once

#include "date_time.h"

#include <cstdint>
#include <string>

namespace pawvane {

class PreferenceStore;
class SystemClock;

class UnbiasedClock {
public:
    // `store` may be null (no persistence: the anchor lives only as long as this object).
    UnbiasedClock(const SystemClock& clock, PreferenceStore* store);

    // Current local date-time.
    DateTime Now();
    // Current time as seconds since the Unix epoch, UTC, with the same protection.
    int64_t NowUnixSeconds();
    // The device's plain local clock, as the player has set it (for countdowns to midnight that
    // should follow the clock on the wall, not for anything that grants rewards).
    DateTime DeviceNow() const;

private:
    // Moves the anchor to the current reading (readings do not change) and writes it.
    void Persist(int64_t bootNs);
    void Load(int64_t wall, int64_t bootNs);

    const SystemClock& clock_;
    PreferenceStore* store_;
    int64_t anchorWall_ = 0;   // trusted wall time, UTC seconds
    int64_t anchorBootNs_ = 0; // boot clock at that reading
    int64_t lastStored_ = 0;   // latest reading written to the store
    int64_t lastReading_ = 0;  // latest reading given out; readings never go below it
    int64_t deviceOffset_ = 0; // device clock minus reading when last written
    std::string bootId_;       // boot the anchor belongs to ("" when unknown)
};

} // namespace pawvane
