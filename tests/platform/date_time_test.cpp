/*
 * Checks a calendar time of whole seconds that can be made from ISO text, from separate fields or
 * from a Unix count. Text and fields may name something impossible, so ParseIso and FromParts
 * return an optional that is empty on refusal, while FromUnix returns a value directly.
 * Subtracting two times gives seconds, which lets the long calendar walk hand the same instant to
 * the C library and compare fields. ToIso writes one canonical form, and parsing that form must
 * give back an equal time.
 */
#include "platform/date_time.h"

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

TEST(DateTime, ParsesAndFormatsIsoText) {
    struct Case {
        const char* text;
        int year, month, day, hour, minute, second;
        const char* canonical;
    };
    // Text and canonical form differ where the input has a space for the T, a fraction or a zone.
    // The fraction is cut off and the zone is checked but not applied: 06:30:00+09:00 stays
    // 06:30:00 and is not moved to 21:30 of the day before.
    const std::vector<Case> cases{
        {"0001-01-01T00:00:00", 1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00"},
        {"1970-01-01T00:00:00", 1970, 1, 1, 0, 0, 0, "1970-01-01T00:00:00"},
        {"2024-02-29T23:59:59", 2024, 2, 29, 23, 59, 59, "2024-02-29T23:59:59"},
        {"2000-02-29T12:00:00", 2000, 2, 29, 12, 0, 0, "2000-02-29T12:00:00"},
        {"2023-12-31T08:05:09", 2023, 12, 31, 8, 5, 9, "2023-12-31T08:05:09"},
        {"9999-12-31T23:59:59", 9999, 12, 31, 23, 59, 59, "9999-12-31T23:59:59"},
        {"2024-03-01 06:30:00", 2024, 3, 1, 6, 30, 0, "2024-03-01T06:30:00"},
        {"2024-03-01T06:30:00.123456", 2024, 3, 1, 6, 30, 0, "2024-03-01T06:30:00"},
        {"2024-03-01T06:30:00Z", 2024, 3, 1, 6, 30, 0, "2024-03-01T06:30:00"},
        {"2024-03-01T06:30:00+09:00", 2024, 3, 1, 6, 30, 0, "2024-03-01T06:30:00"},
        {"2024-03-01T06:30:00-0330", 2024, 3, 1, 6, 30, 0, "2024-03-01T06:30:00"},
        {"2024-03-01T06:30:00.5+01", 2024, 3, 1, 6, 30, 0, "2024-03-01T06:30:00"},
    };
    for (const Case& c : cases) {
        const auto parsed = DateTime::ParseIso(c.text);
        // This has to be an ASSERT, since the lines below read through the optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->Year(), c.year) << c.text;
        EXPECT_EQ(parsed->Month(), c.month) << c.text;
        EXPECT_EQ(parsed->Day(), c.day) << c.text;
        EXPECT_EQ(parsed->Hour(), c.hour) << c.text;
        EXPECT_EQ(parsed->Minute(), c.minute) << c.text;
        EXPECT_EQ(parsed->Second(), c.second) << c.text;
        EXPECT_EQ(parsed->ToIso(), c.canonical) << c.text;
        // Equality with the time built from plain fields shows that a dropped fraction or zone
        // leaves no trace in the value.
        EXPECT_EQ(parsed, DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second));
    }
}

TEST(DateTime, RefusesMalformedAndImpossibleText) {
    // The groups are text cut short, wrong widths or separators, stray characters at either end,
    // incomplete or out-of-range zones, and well-formed text naming no real time. A zone hour
    // needs two digits, so +9 fails where +01 passes. 1900 is no leap year, and neither hour 24
    // nor second 60 is accepted.
    for (const char* text : {"",
                             "2024",
                             "2024-01-01",
                             "2024-01-01T",
                             "2024-01-01T10:00",
                             "24-01-01T10:00:00",
                             "2024-1-01T10:00:00",
                             "2024-01-01X10:00:00",
                             "2024-01-01T10:00:00 ",
                             " 2024-01-01T10:00:00",
                             "2024-01-01T10:00:00.",
                             "2024-01-01T10:00:00+",
                             "2024-01-01T10:00:00+9",
                             "2024-01-01T10:00:00+24:00",
                             "2024-01-01T10:00:00Zjunk",
                             "2024-01-01T10:00:00+01:00x",
                             "2023-02-29T00:00:00",
                             "1900-02-29T00:00:00",
                             "2024-04-31T00:00:00",
                             "2024-13-01T00:00:00",
                             "2024-00-10T00:00:00",
                             "2024-01-00T00:00:00",
                             "0000-01-01T00:00:00",
                             "2024-01-01T24:00:00",
                             "2024-01-01T10:60:00",
                             "2024-01-01T10:00:60",
                             "2024-01-01T-1:00:00",
                             "2024-01-01T1a:00:00",
                             "2024/01/01T10:00:00",
                             "2024-01-01t10:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(text)) << '"' << text << '"';
    }
}

TEST(DateTime, FromPartsRefusesOutOfRangeFields) {
    EXPECT_TRUE(DateTime::FromParts(2024, 2, 29));
    EXPECT_FALSE(DateTime::FromParts(2023, 2, 29));
    // A century year is a leap year only when 400 divides it: 2100 has no 29 February, 2400 has
    // one.
    EXPECT_FALSE(DateTime::FromParts(2100, 2, 29));
    EXPECT_TRUE(DateTime::FromParts(2400, 2, 29));
    // Years run from 1 to 9999, so these two calls sit just outside either end.
    EXPECT_FALSE(DateTime::FromParts(0, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(10000, 1, 1));
    EXPECT_FALSE(DateTime::FromParts(2024, 6, 31));
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, -1));
    EXPECT_FALSE(DateTime::FromParts(2024, 1, 1, 0, 0, 60));
    // A default-constructed time is the earliest one, midnight of 1 January in year 1; time fields
    // left out count as zero.
    EXPECT_EQ(DateTime(), *DateTime::FromParts(1, 1, 1));
}

// Walks every day of four centuries and more (leap years, century years, the year 2000) and
// checks each against the C library's own calendar.
TEST(DateTime, EveryDayAgreesWithTheCLibrary) {
    const DateTime epoch = DateTime::FromUnix(0, 0);
    // Starting on the last day of 1599 makes the first step enter 1600, a century year that is a
    // leap year. The 366 * 420 = 153,720 steps then end in November 2020.
    DateTime t = *DateTime::FromParts(1599, 12, 31, 13, 14, 15);
    for (int i = 0; i < 366 * 420; ++i) {
        // The count is negative for the days before 1970, so the walk covers both signs.
        const time_t unix = static_cast<time_t>(t - epoch);
        std::tm expected{};
        ASSERT_TRUE(gmtime_r(&unix, &expected));
        // The C library counts years from 1900 and months from 0, hence the two additions. ASSERT
        // ends the walk at the first wrong day, where EXPECT could report thousands.
        ASSERT_EQ(t.Year(), expected.tm_year + 1900) << t.ToIso();
        ASSERT_EQ(t.Month(), expected.tm_mon + 1) << t.ToIso();
        ASSERT_EQ(t.Day(), expected.tm_mday) << t.ToIso();
        // Steps of 86,400 s have to keep the time of day, as no daylight saving applies here.
        ASSERT_EQ(t.Hour(), 13);
        ASSERT_EQ(DateTime::ParseIso(t.ToIso()), t) << t.ToIso();
        t = t.AddSeconds(86400);
    }
    EXPECT_EQ(t.Year(), 2020);
}

TEST(DateTime, FromUnixAppliesTheLocalOffset) {
    EXPECT_EQ(DateTime::FromUnix(0, 0).ToIso(), "1970-01-01T00:00:00");
    EXPECT_EQ(DateTime::FromUnix(1'700'000'000, 0).ToIso(), "2023-11-14T22:13:20");
    // Nine hours past 22:13:20 crosses midnight, so the offset has to change the date as well as
    // the hour.
    EXPECT_EQ(DateTime::FromUnix(1'700'000'000, 9 * 3600).ToIso(), "2023-11-15T07:13:20");
    // A negative count must round down to the day before; division that truncates toward zero
    // would land in 1970.
    EXPECT_EQ(DateTime::FromUnix(-1, 0).ToIso(), "1969-12-31T23:59:59");
    EXPECT_EQ(DateTime::FromUnix(951'782'400, 0).ToIso(), "2000-02-29T00:00:00");
    // The count is midnight of 1 January 2100, and the offset of minus five hours takes it back
    // over day, month, year and century.
    EXPECT_EQ(DateTime::FromUnix(4'102'444'800, -5 * 3600).ToIso(), "2099-12-31T19:00:00");
}

TEST(DateTime, SameDateComparesTheCalendarDay) {
    const DateTime morning = *DateTime::FromParts(2024, 5, 10, 0, 0, 0);
    EXPECT_TRUE(morning.SameDate(*DateTime::FromParts(2024, 5, 10, 23, 59, 59)));
    // One second before midnight is another date, though the pair above lies almost 24 hours apart
    // and shares one. The cases below keep the day number and change the month or the year.
    EXPECT_FALSE(morning.SameDate(*DateTime::FromParts(2024, 5, 9, 23, 59, 59)));
    EXPECT_FALSE(morning.SameDate(*DateTime::FromParts(2024, 5, 11)));
    EXPECT_FALSE(morning.SameDate(*DateTime::FromParts(2024, 6, 10)));
    EXPECT_FALSE(morning.SameDate(*DateTime::FromParts(2023, 5, 10)));
    EXPECT_LT(morning, morning.AddSeconds(1));
}

} // namespace
} // namespace pawvane
