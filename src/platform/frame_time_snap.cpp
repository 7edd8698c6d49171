/*
 * Rounds accumulated real time to whole frame periods, carrying the remainder.
 */
#include "frame_time_snap.h"

#include <algorithm>
#include <cmath>

namespace pawvane {

double FrameTimeSnap::Next(double measured, int frameRate) {
    if (frameRate <= 0) return measured;
    const double period = 1.0 / frameRate;
    owed_ += measured;
    // At rate 60, 0.005 s owed gives zero periods.
    const double periods = std::max(0.0, std::floor(owed_ / period + 0.5));
    owed_ -= periods * period;
    return periods * period;
}

} // namespace pawvane
