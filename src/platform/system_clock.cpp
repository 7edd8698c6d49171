/*
 * Answers each question by asking the operating system afresh; no state is kept between calls.
 */
#include "system_clock.h"

#include <ctime>
#include <fstream>

namespace pawvane {

int64_t RealSystemClock::WallSeconds() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec;
}

int32_t RealSystemClock::LocalOffsetSeconds(int64_t utcSeconds) const {
    const time_t t = static_cast<time_t>(utcSeconds);
    tm local{};
    localtime_r(&t, &local);
    return static_cast<int32_t>(local.tm_gmtoff);
}

int64_t RealSystemClock::SinceBootNanoseconds() const {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // Widened to 64 bits before multiplying, so the nanosecond count does not overflow where
    // time_t is 32 bits.
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

std::string RealSystemClock::BootId() const {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    // Reading by >> leaves out the trailing newline; a file that cannot be opened or is empty
    // gives "".
    if (!(in >> id)) return {};
    return id;
}

} // namespace pawvane
