// Persistence: the anchor is kept under "Engine_ClockAnchor" as the text
// "1 <wall seconds> <boot nanoseconds> <boot id>". It is written when the clock is made and when
// the device clock is seen to move away from the readings (the player set it, or a time
// service corrected it), never on an ordinary reading: a reading must stay cheap, and the
// stored anchor only has to be the latest reading that a later boot must not go back before.
//
// Same boot: the boot clock has not gone back and the boot id (when the device gives one) is
// the stored one. The boot clock alone cannot tell a reboot from a long uptime, hence the id.
#include "unbiased_clock.h"

#include "log.h"
#include "preference_store.h"
#include "system_clock.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>

namespace pawvane {
namespace {

constexpr const char* kAnchorKey = "Engine_ClockAnchor";
constexpr int64_t kNsPerSecond = 1'000'000'000;
// How far the device clock may wander from the readings before the anchor is written again.
constexpr int64_t kDisagreementSeconds = 10;

struct StoredAnchor {
    int64_t wall = 0;
    int64_t bootNs = 0;
    std::string bootId;
};

std::optional<StoredAnchor> ParseAnchor(std::string_view text) {
    StoredAnchor a;
    auto number = [&](int64_t& out) {
        while (!text.empty() && text.front() == ' ')
            text.remove_prefix(1);
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        if (ec != std::errc()) return false;
        text.remove_prefix(static_cast<size_t>(end - text.data()));
        return true;
    };
    int64_t version = 0;
    if (!number(version) || version != 1 || !number(a.wall) || !number(a.bootNs)) return {};
    if (!text.empty() && text.front() != ' ') return {};
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    a.bootId = std::string(text);
    return a;
}

} // namespace

UnbiasedClock::UnbiasedClock(const SystemClock& clock, PreferenceStore* store)
    : clock_(clock), store_(store) {
    const int64_t wall = clock_.WallSeconds();
    const int64_t bootNs = clock_.SinceBootNanoseconds();
    bootId_ = clock_.BootId();
    anchorWall_ = wall;
    anchorBootNs_ = bootNs;
    if (store_) Load(wall, bootNs);
    lastReading_ = anchorWall_ + (bootNs - anchorBootNs_) / kNsPerSecond;
    Persist(bootNs);
}

void UnbiasedClock::Load(int64_t wall, int64_t bootNs) {
    const std::optional<std::string> text = store_->TryGetString(kAnchorKey);
    if (!text) return;
    const std::optional<StoredAnchor> stored = ParseAnchor(*text);
    if (!stored) {
        PV_LOG_WARN("unbiased clock: stored anchor unreadable; trusting the device clock");
        return;
    }
    lastStored_ = stored->wall;
    const bool idsAgree = stored->bootId.empty() || bootId_.empty() || stored->bootId == bootId_;
    if (idsAgree && bootNs >= stored->bootNs) {
        anchorWall_ = stored->wall;
        anchorBootNs_ = stored->bootNs;
    } else {
        // A new boot: the device clock is all there is, but never before what was shown.
        anchorWall_ = std::max(wall, stored->wall);
    }
}

void UnbiasedClock::Persist(int64_t bootNs) {
    // Whole seconds only, so that the anchor moves without changing a reading.
    const int64_t elapsed = (bootNs - anchorBootNs_) / kNsPerSecond;
    anchorWall_ += elapsed;
    anchorBootNs_ += elapsed * kNsPerSecond;
    deviceOffset_ = clock_.WallSeconds() - anchorWall_;
    if (!store_) return;
    const std::string text =
        "1 " + std::to_string(anchorWall_) + " " + std::to_string(anchorBootNs_) + " " + bootId_;
    try {
        store_->SetString(kAnchorKey, text);
        lastStored_ = anchorWall_;
    } catch (const std::exception& e) {
        // Readings stay right for this run; only the protection across restarts is weaker.
        PV_LOG_WARN("unbiased clock: cannot keep the anchor: %s", e.what());
    }
}

int64_t UnbiasedClock::NowUnixSeconds() {
    const int64_t bootNs = clock_.SinceBootNanoseconds();
    if (bootNs < anchorBootNs_) {
        // The boot clock went back, which only a reboot does: start again from the device clock,
        // never going back before a reading already given.
        anchorWall_ = std::max({clock_.WallSeconds(), lastReading_, lastStored_});
        anchorBootNs_ = bootNs;
        Persist(bootNs);
    }
    const int64_t reading =
        std::max(lastReading_, anchorWall_ + (bootNs - anchorBootNs_) / kNsPerSecond);
    lastReading_ = reading;
    const int64_t offset = clock_.WallSeconds() - reading;
    if (offset - deviceOffset_ > kDisagreementSeconds ||
        deviceOffset_ - offset > kDisagreementSeconds)
        Persist(bootNs);
    return reading;
}

DateTime UnbiasedClock::Now() {
    const int64_t utc = NowUnixSeconds();
    return DateTime::FromUnix(utc, clock_.LocalOffsetSeconds(utc));
}

DateTime UnbiasedClock::DeviceNow() const {
    const int64_t wall = clock_.WallSeconds();
    return DateTime::FromUnix(wall, clock_.LocalOffsetSeconds(wall));
}

} // namespace pawvane
