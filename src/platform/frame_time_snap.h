// Real frame times snapped to whole frames of the loop's frame rate, for the window's loop.
//
// A measured frame time jitters by some microseconds every frame; game time does not need to
// (the display shows whole refreshes anyway). The snap gives the engine whole periods of the
// rate — 1/60 s, or 2/60 s after a missed refresh — and carries the difference into the next
// frames, so game time keeps to real time within half a period. Runs then play at equal frame
// times, which the run journal stores as one count, and a replay steps the same numbers.
#pragma once

namespace pawvane {

class FrameTimeSnap {
public:
    // The seconds to give the engine for a frame that took `measured` at `frameRate` frames per
    // second (0 or less: the measured time as it is).
    double Next(double measured, int frameRate);

private:
    double owed_ = 0; // real time measured and not given yet (negative: given ahead)
};

} // namespace pawvane
