// DayCheckManager: the two clock rules of the player data, run when the lobby builds its screens.
//
//   - The day check: on the first check of a new calendar day the daily missions reset, a new
//     package of the day is drawn, and a player without a Normal key gets one.
//   - The free-key charge: four hours after the last Normal key was used, one Normal key.
//
// Both read the unbiased clock (the player cannot wind it forward); the two countdowns to the
// next midnight read the device's plain clock. Stored date-times ("TodayFirst",
// "FreeKeyChargeTime") are ISO 8601 text; a stored value that does not parse reads as absent, so
// the day check starts afresh and a free-key charge restarts. A new day is a different calendar
// date (year, month and day): a player returning on the same day number a month later is reset.
#pragma once

#include "platform/component.h"
#include "platform/date_time.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

class DayCheckManager : public Component {
public:
    static constexpr int64_t kFreeKeyChargeSeconds = 4 * 3600;

    DateTime dt;           // time of the last day check
    bool isToDays = false; // whether that check found the same day

    // The day check (the lobby calls it each time it builds its data).
    void SetTime();
    // One Normal key; stops the charge; pushes the key list; recounts the lobby's key badge; a
    // package of the day is drawn.
    void GetFreeKeyOne();
    // Whether a running charge has finished; if so the charge stops.
    bool isFreeKeyGet();
    // "{0}h {1}m" left on the charge, or "" when no charge runs.
    std::string FreeKeyChargeTime();
    // The same text for `secondsLeft` (short enough to stay in the string's own buffer).
    static std::string FreeKeyTimeText(int64_t secondsLeft);
    std::string DailyMissionResetTime(); // "Daily mission reset : {0}h {1}min"
    // The text of kPackageResetTimeKey in the current language, with the same hours and minutes
    // ("Package Item reset : {0}h {1}min" in English).
    std::string PackageResetTime();
    static constexpr std::string_view kPackageResetTimeKey = "Package_ResetTime";

    // ---- our own -------------------------------------------------------------------------------
    // The lobby's key-slot setup: a finished charge gives one Normal key; with no charge running
    // and no Normal key held, a charge starts now.
    void SetupFreeKeyCharge();
    // Seconds left on the running charge, or nullopt when none runs. A start that does not parse
    // restarts the charge now.
    std::optional<int64_t> ChargeSecondsLeft();
    // Seconds to the next local midnight on the device clock, which both countdowns show.
    int64_t SecondsToMidnight();

private:
    void StartDayAfresh(const DateTime& now);
    // Hours and minutes to the next local midnight, after `prefix`.
    std::string UntilMidnight(std::string_view prefix);
};

} // namespace pawvane
