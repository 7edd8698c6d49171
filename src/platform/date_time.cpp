// Calendar arithmetic on the proleptic Gregorian calendar, counted in 400-year eras of 146097
// days so that every era looks the same and negative day counts need no special case. Inside an
// era, years start on 1 March: the leap day then falls at the very end of a year and the month
// lengths from March on follow the fixed pattern 31 30 31 30 31 31 30 31 30 31 31 28/29.
#include "date_time.h"

#include <cstdio>

namespace pawvane {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kDaysPerEra = 146097; // 400 Gregorian years
// Day number of 0001-01-01 when days are counted from 0000-03-01.
constexpr int64_t kDayOfEpoch = 306;
// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDay = 719162;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

bool IsLeapYear(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int64_t year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 0001-01-01 of a civil date.
int64_t DaysFromCivil(int64_t year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year; // years begin in March
    const int64_t era = FloorDiv(y, 400);
    const int64_t yearOfEra = y - era * 400;     // 0..399
    const int64_t marchMonth = (month + 9) % 12; // March = 0 … February = 11
    const int64_t dayOfYear = (153 * marchMonth + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * kDaysPerEra + dayOfEra - kDayOfEpoch;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

Civil CivilFromDays(int64_t days) {
    const int64_t z = days + kDayOfEpoch;
    const int64_t era = FloorDiv(z, kDaysPerEra);
    const int64_t dayOfEra = z - era * kDaysPerEra; // 0..146096
    // Undo the leap days: one every 4 years (1460 days), none every 100 years (36524 days) and
    // one again every 400 years (the last day of the era).
    const int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int64_t marchMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * marchMonth + 2) / 5 + 1);
    const int month = static_cast<int>(marchMonth < 10 ? marchMonth + 3 : marchMonth - 9);
    return {era * 400 + yearOfEra + (month <= 2 ? 1 : 0), month, day};
}

// Reads exactly `width` decimal digits at `pos`.
bool ReadDigits(std::string_view text, size_t& pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += width;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// The ignored tail: an optional fraction, then an optional "Z" or ±HH[[:]MM], then the end.
bool IsIgnorableSuffix(std::string_view text, size_t pos) {
    if (pos < text.size() && text[pos] == '.') {
        const size_t start = ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
            ++pos;
        if (pos == start) return false;
    }
    if (pos == text.size()) return true;
    if (text[pos] == 'Z') return pos + 1 == text.size();
    if (text[pos] != '+' && text[pos] != '-') return false;
    ++pos;
    int hours = 0, minutes = 0;
    if (!ReadDigits(text, pos, 2, hours) || hours > 23) return false;
    if (pos == text.size()) return true;
    if (text[pos] == ':') ++pos;
    return ReadDigits(text, pos, 2, minutes) && minutes <= 59 && pos == text.size();
}

} // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return DateTime(DaysFromCivil(year, month, day) * kSecondsPerDay + int64_t{hour} * 3600 +
                    int64_t{minute} * 60 + second);
}

DateTime DateTime::FromUnix(int64_t utcSeconds, int32_t localOffsetSeconds) {
    return DateTime(utcSeconds + localOffsetSeconds + kUnixEpochDay * kSecondsPerDay);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, month) || !Expect(text, pos, '-') ||
        !ReadDigits(text, pos, 2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, minute) || !Expect(text, pos, ':') ||
        !ReadDigits(text, pos, 2, second))
        return std::nullopt;
    if (!IsIgnorableSuffix(text, pos)) return std::nullopt;
    return FromParts(year, month, day, hour, minute, second);
}

std::string DateTime::ToIso() const {
    const Civil date = CivilFromDays(FloorDiv(seconds_, kSecondsPerDay));
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02d-%02dT%02d:%02d:%02d",
                  static_cast<long long>(date.year), date.month, date.day, Hour(), Minute(),
                  Second());
    return buffer;
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).year);
}
int DateTime::Month() const {
    return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).month;
}
int DateTime::Day() const {
    return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).day;
}
int DateTime::Hour() const {
    return static_cast<int>(FloorDiv(seconds_, 3600) - FloorDiv(seconds_, kSecondsPerDay) * 24);
}
int DateTime::Minute() const {
    return static_cast<int>(FloorDiv(seconds_, 60) - FloorDiv(seconds_, 3600) * 60);
}
int DateTime::Second() const {
    return static_cast<int>(seconds_ - FloorDiv(seconds_, 60) * 60);
}

bool DateTime::SameDate(const DateTime& other) const {
    return FloorDiv(seconds_, kSecondsPerDay) == FloorDiv(other.seconds_, kSecondsPerDay);
}

} // namespace pawvane
