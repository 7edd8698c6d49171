// A local calendar date and time, to the second, with the ISO 8601 text form the store keeps.
//
// Stored as seconds since 0001-01-01T00:00:00 of the local calendar (no time zone inside: the
// value is what the wall clock of the device showed). Text form: "YYYY-MM-DDTHH:MM:SS", the same
// whatever the interface language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pawvane {

class DateTime {
public:
    DateTime() = default;
    // Out-of-range fields are refused by FromParts; use it for untrusted values.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);
    // Local civil time of a UTC instant at the given offset.
    static DateTime FromUnix(int64_t utcSeconds, int32_t localOffsetSeconds);
    // Accepts "YYYY-MM-DDTHH:MM:SS" (a space may stand for the T; a trailing fraction, "Z" or
    // offset is accepted and ignored). Anything else, or an impossible date, gives nullopt.
    static std::optional<DateTime> ParseIso(std::string_view text);

    std::string ToIso() const;
    int Year() const;
    int Month() const; // 1..12
    int Day() const;   // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    // Same calendar date (year, month and day).
    bool SameDate(const DateTime& other) const;

    int64_t totalSeconds() const { return seconds_; }
    DateTime AddSeconds(int64_t s) const { return DateTime(seconds_ + s); }
    friend int64_t operator-(const DateTime& a, const DateTime& b) {
        return a.seconds_ - b.seconds_;
    }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(int64_t s) : seconds_(s) {}
    int64_t seconds_ = 0;
};

} // namespace pawvane
