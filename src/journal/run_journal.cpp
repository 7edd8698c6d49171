/*
 * Converts control settings to and from a run's record and keeps frame times as run lengths. Valid
 * and ApplyTo both walk the list that Values builds, so a control missing from it would be neither
 * checked nor applied.
 */
#include "run_journal.h"

#include "platform/player_settings.h"

#include <algorithm>
#include <utility>

namespace pawvane {

namespace {

std::array<std::pair<Setting, int>, 4> Values(const RunControls& c) {
    return {{{Setting::SwipeDistance, c.swipeDistance},
             {Setting::DeadZone, c.deadZone},
             {Setting::ButtonSize, c.buttonSize},
             {Setting::LeftHanded, c.leftHanded ? 1 : 0}}};
}

} // namespace

RunControls RunControls::Of(const PlayerSettings& settings) {
    RunControls c;
    c.swipeDistance = settings.Get(Setting::SwipeDistance);
    c.deadZone = settings.Get(Setting::DeadZone);
    c.buttonSize = settings.Get(Setting::ButtonSize);
    c.leftHanded = settings.On(Setting::LeftHanded);
    return c;
}

bool RunControls::Valid() const {
    const auto values = Values(*this);
    return std::all_of(values.begin(), values.end(), [](const auto& v) {
        const std::span<const int> choices = PlayerSettings::Choices(v.first);
        return std::find(choices.begin(), choices.end(), v.second) != choices.end();
    });
}

bool RunControls::ApplyTo(PlayerSettings& settings) const {
    // Checked as a whole first, so one bad value leaves the settings untouched.
    if (!Valid()) return false;
    for (const auto& [setting, value] : Values(*this))
        settings.Set(setting, value);
    return true;
}

uint64_t RunJournal::FrameCount() const {
    uint64_t n = 0;
    for (const FrameRun& r : frames)
        n += r.count;
    return n;
}

void RunJournal::AddFrame(double seconds) {
    // Exact equality is intended, since a replay needs the same doubles. Times 0.016, 0.016, 0.033
    // become {2, 0.016}, {1, 0.033}. A full count starts a new entry instead of wrapping to 0.
    if (!frames.empty() && frames.back().seconds == seconds && frames.back().count < UINT32_MAX) {
        ++frames.back().count;
        return;
    }
    frames.push_back({1, seconds});
}

} // namespace pawvane
