// The device's clocks as a headless game sees them: they move with the engine's frames, not
// with real time.
//
// A headless session runs as fast as the machine lets it, so real time between two of its
// frames says only how loaded the machine was. Anything the game decides by the clock (the day
// check, the free key's charge) would then decide by the load: a session that runs slowly can
// cross midnight where a quick one does not, and plays otherwise. Here the clocks start from the
// device's readings when the session starts and then advance by the real seconds the frames
// reported (Time::unscaledTime, the fixed frame time in headless), so the same frames always
// read the same date-times whatever the machine did meanwhile.
#pragma once

#include "system_clock.h"
#include "time.h"

#include <cstdint>
#include <string>

namespace pawvane {

class GameTimeClock final : public SystemClock {
public:
    // Reads `device` once for the start; the time zone and boot id stay the device's.
    explicit GameTimeClock(const SystemClock& device);

    // From now on the clocks advance with `time` (the engine's, which must outlive this clock);
    // until then they read the start.
    void Follow(const Time& time) { time_ = &time; }

    int64_t WallSeconds() const override;
    int32_t LocalOffsetSeconds(int64_t utcSeconds) const override;
    int64_t SinceBootNanoseconds() const override;
    std::string BootId() const override { return bootId_; }

private:
    int64_t ElapsedNanoseconds() const;

    const SystemClock& device_;
    const Time* time_ = nullptr;
    int64_t startWallNs_;
    int64_t startBootNs_;
    std::string bootId_;
};

} // namespace pawvane
