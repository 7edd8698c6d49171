/*
 * Adds the frames' elapsed time to the device's start readings; only the zone offset asks the
 * device again.
 */
#include "game_time_clock.h"

#include <cmath>

namespace pawvane {
namespace {
constexpr int64_t kNsPerSecond = 1'000'000'000;
} // namespace

GameTimeClock::GameTimeClock(const SystemClock& device)
    : device_(device), startWallNs_(device.WallSeconds() * kNsPerSecond),
      startBootNs_(device.SinceBootNanoseconds()), bootId_(device.BootId()) {}

int64_t GameTimeClock::ElapsedNanoseconds() const {
    if (!time_) return 0;
    // Rounded, not truncated: 2.9999999999 s becomes 3,000,000,000 ns, where truncation would make
    // WallSeconds read a second short.
    return static_cast<int64_t>(std::llround(time_->unscaledTime * 1e9));
}

int64_t GameTimeClock::WallSeconds() const {
    return (startWallNs_ + ElapsedNanoseconds()) / kNsPerSecond;
}

int32_t GameTimeClock::LocalOffsetSeconds(int64_t utcSeconds) const {
    return device_.LocalOffsetSeconds(utcSeconds);
}

int64_t GameTimeClock::SinceBootNanoseconds() const {
    return startBootNs_ + ElapsedNanoseconds();
}

} // namespace pawvane
