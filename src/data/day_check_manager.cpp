/*
 * Decides when a player receives a free Normal key and when the daily data resets, and formats the
 * related countdown texts. The state lives in the preference store and in DataManager, so most
 * calls return early or yield nothing while no DataManager exists. SetTime compares a stored date
 * with today, while the charge methods go through ChargeSecondsLeft, which turns the stored start
 * into the seconds remaining. Reading a charge can also write: an unparsable start is replaced,
 * and isFreeKeyGet clears a finished one.
 */
#include "day_check_manager.h"

#include "data_manager.h"
#include "lobby_link.h"
#include "package_item_manager.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/unbiased_clock.h"

#include <string_view>

namespace pawvane {

namespace {

constexpr const char* kTodayFirst = "TodayFirst";
constexpr int64_t kDaySeconds = 24 * 3600;

// The hours and minutes components of a span, as a span type shows them: truncated toward zero,
// so a span run out shows zero or negative components.
std::string HoursMinutes(int64_t seconds, std::string_view prefix, std::string_view minuteUnit) {
    // The remainders drop whole days and whole hours: 5400 seconds give 1 and 30, while -90 gives
    // 0 and -1.
    const int64_t hours = seconds / 3600 % 24;
    const int64_t minutes = seconds / 60 % 60;
    std::string text(prefix);
    text += std::to_string(hours);
    text += "h ";
    text += std::to_string(minutes);
    text += minuteUnit;
    return text;
}

// Puts `number` in place of `mark` in `text`.
void PutNumber(std::string& text, std::string_view mark, int64_t number) {
    // Only the first occurrence is replaced, and a text without the mark stays as it is.
    if (const size_t at = text.find(mark); at != std::string::npos)
        text.replace(at, mark.size(), std::to_string(number));
}

} // namespace

// [SECTION] the day check -------------------------------------------------------------------------

void DayCheckManager::StartDayAfresh(const DateTime& now) {
    // The key is given here without looking at how many are held, unlike on an ordinary change of
    // day.
    engine().prefs().SetString(kTodayFirst, now.ToIso());
    GetFreeKeyOne();
}

void DayCheckManager::SetTime() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    PreferenceStore& store = engine().prefs();
    const DateTime now = engine().clock().Now();
    std::optional<DateTime> first;
    if (auto text = store.TryGetString(kTodayFirst)) first = DateTime::ParseIso(*text);
    if (!first) {
        if (store.HasKey(kTodayFirst)) PV_LOG_WARN("TodayFirst does not parse; day check afresh");
        StartDayAfresh(now);
        return;
    }
    const bool sameDay = first->SameDate(now);
    // Any differing date counts, an earlier one included. The new date is stored last, after the
    // reset and the key.
    if (!sameDay) {
        dm->resetDailyMissionData();
        if (dm->getUserStateListData(DataListType::haveKeyList, 0) == 0) GetFreeKeyOne();
        store.SetString(kTodayFirst, now.ToIso());
    }
    dt = now;
    isToDays = sameDay;
}

void DayCheckManager::GetFreeKeyOne() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    dm->setUserStateListData(DataListType::haveKeyList, 0, 1);
    // The upload encodes the list as it stands at this moment, so the key has to be entered first.
    dm->SetUserDataListToServer(ServerCallType::haveKeyList);
    // Empty text means no charge; an absent value would read as now and start one.
    dm->FreeKeyChargeTime("");
    if (LobbyLink::instance) LobbyLink::instance->checkNewKey();
    if (dm->packageManager) dm->packageManager->SelectCurPackageItemId();
}

// [SECTION] the free-key charge -------------------------------------------------------------------

std::optional<int64_t> DayCheckManager::ChargeSecondsLeft() {
    DataManager* dm = DataManager::instance;
    if (!dm) return std::nullopt;
    const std::string start = dm->FreeKeyChargeTime();
    if (start.empty()) return std::nullopt;
    const DateTime now = engine().clock().Now();
    const std::optional<DateTime> begun = DateTime::ParseIso(start);
    if (!begun) {
        PV_LOG_WARN("FreeKeyChargeTime does not parse; the charge restarts");
        dm->FreeKeyChargeTime(now.ToIso());
        return kFreeKeyChargeSeconds;
    }
    // A charge begun at 10:00 and read at 12:30 has 5400 seconds left; an overdue one gives a
    // negative number.
    return begun->AddSeconds(kFreeKeyChargeSeconds) - now;
}

// True comes once per charge, because the start is cleared here; the caller must then grant the
// key itself. A non-empty result also proves that DataManager exists.
bool DayCheckManager::isFreeKeyGet() {
    const std::optional<int64_t> left = ChargeSecondsLeft();
    if (!left || *left > 0) return false;
    DataManager::instance->FreeKeyChargeTime("");
    return true;
}

std::string DayCheckManager::FreeKeyChargeTime() {
    const std::optional<int64_t> left = ChargeSecondsLeft();
    return left ? FreeKeyTimeText(*left) : std::string();
}

std::string DayCheckManager::FreeKeyTimeText(int64_t secondsLeft) {
    return HoursMinutes(secondsLeft, "", "m");
}

void DayCheckManager::SetupFreeKeyCharge() {
    DataManager* dm = DataManager::instance;
    if (!dm) return;
    if (isFreeKeyGet()) {
        dm->setUserStateListData(DataListType::haveKeyList, 0, 1);
        return;
    }
    // A running charge is left alone, since rewriting its start on each lobby visit would keep
    // postponing the key.
    if (dm->FreeKeyChargeTime().empty() &&
        dm->getUserStateListData(DataListType::haveKeyList, 0) == 0)
        dm->FreeKeyChargeTime(engine().clock().Now().ToIso());
}

// [SECTION] countdowns ----------------------------------------------------------------------------

int64_t DayCheckManager::SecondsToMidnight() {
    const DateTime now = engine().clock().DeviceNow();
    // Ranges from 86400 at midnight exactly down to 1 at 23:59:59.
    return kDaySeconds - (now.Hour() * 3600 + now.Minute() * 60 + now.Second());
}

std::string DayCheckManager::UntilMidnight(std::string_view prefix) {
    return HoursMinutes(SecondsToMidnight(), prefix, "min");
}

std::string DayCheckManager::DailyMissionResetTime() {
    return UntilMidnight("Daily mission reset : ");
}

std::string DayCheckManager::PackageResetTime() {
    std::string text = engine().localization().Text(kPackageResetTimeKey);
    // Both numbers come from one clock reading, so they cannot disagree: 11700 seconds fill in 3
    // and 15.
    const int64_t left = SecondsToMidnight();
    PutNumber(text, "%1%", left / 3600 % 24);
    PutNumber(text, "%2%", left / 60 % 60);
    return text;
}

} // namespace pawvane
