// The device's clocks, behind one interface so that tests can set and move them.
#pragma once

#include <cstdint>
#include <string>

namespace pawvane {

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // The device's wall clock: seconds since the Unix epoch, UTC. The player can change it.
    virtual int64_t WallSeconds() const = 0;
    // Offset of local time from UTC at the given instant, in seconds (time zone and summer time).
    virtual int32_t LocalOffsetSeconds(int64_t utcSeconds) const = 0;
    // Nanoseconds since the device booted, counting sleep. Never moves back and is not moved by
    // changes of the wall clock; restarts from 0 when the device reboots.
    virtual int64_t SinceBootNanoseconds() const = 0;
    // Names the current boot: different after every reboot, "" when the device cannot tell. The
    // boot clock alone cannot tell a reboot from a long uptime.
    virtual std::string BootId() const { return {}; }
};

// The real clocks: CLOCK_REALTIME, the C library's time zone, CLOCK_BOOTTIME, the kernel's boot id.
class RealSystemClock final : public SystemClock {
public:
    int64_t WallSeconds() const override;
    int32_t LocalOffsetSeconds(int64_t utcSeconds) const override;
    int64_t SinceBootNanoseconds() const override;
    std::string BootId() const override;
};

} // namespace pawvane
