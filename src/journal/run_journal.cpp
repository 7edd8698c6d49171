#include "run_journal.h"

namespace pawvane {

uint64_t RunJournal::FrameCount() const {
    uint64_t n = 0;
    for (const FrameRun& r : frames)
        n += r.count;
    return n;
}

void RunJournal::AddFrame(double seconds) {
    if (!frames.empty() && frames.back().seconds == seconds && frames.back().count < UINT32_MAX) {
        ++frames.back().count;
        return;
    }
    frames.push_back({1, seconds});
}

} // namespace pawvane
