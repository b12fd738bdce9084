/*
 * Checks the date and time functions: the mapping between calendar dates and day numbers, times
 * held as hundredths of a second, and the text forms of both. Tables of fixed cases pin the edges,
 * while loops over whole ranges of days check that conversion there and back loses nothing. Later
 * tests build their expected values with dayNumber() and timeOf(), so when many fail at once, the
 * tests of those two are the place to start.
 */
#include "qm/datetime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace qm {
namespace {

// Day 0 is Sunday 28 December 1800, so the remainder by 7 is the weekday with Sunday as 0. For 1
// January 1970, 61730 = 7 * 8818 + 4, a Thursday.
TEST(DayNumber, Anchors) {
    struct Case {
        int y, m, d;
        int32_t day;
        int weekday;
    };
    // Day numbers and weekdays checked against an independent calendar.
    const std::vector<Case> cases = {
        {1800, 12, 28, 0, 0},     {1801, 1, 1, 4, 4},       {1900, 1, 1, 36163, 1},  {1900, 3, 1, 36222, 4},
        {1970, 1, 1, 61730, 4},   {2000, 1, 1, 72687, 6},   {2000, 2, 29, 72746, 2}, {2004, 2, 1, 74179, 0},
        {2024, 2, 29, 81512, 4},  {2099, 12, 31, 109211, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayNumber(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(toYmd(c.day), (Ymd{c.y, c.m, c.d})) << c.day;
        EXPECT_EQ(weekday(c.day), c.weekday) << c.day;
        EXPECT_EQ(c.day % 7, c.weekday);
    }
    EXPECT_EQ(dayName(weekday(4)), "Thursday");
    EXPECT_EQ(dayName(0), "Sunday");
    // Weekdays run from 0 to 6 and months from 1 to 12; a number just outside gives an empty name,
    // not an error.
    EXPECT_EQ(dayName(7), "");
    EXPECT_EQ(monthName(12), "December");
    EXPECT_EQ(monthName(0), "");
}

// Century years are the trap: 1900 and 2100 are no leap years, 2000 is one because 400 divides it.
TEST(DayNumber, LeapYearsAndMonthLengths) {
    EXPECT_FALSE(isLeapYear(1900));
    EXPECT_TRUE(isLeapYear(2000));
    EXPECT_TRUE(isLeapYear(2004));
    EXPECT_TRUE(isLeapYear(1804));
    EXPECT_FALSE(isLeapYear(2023));
    EXPECT_FALSE(isLeapYear(2100));
    EXPECT_EQ(daysInMonth(1900, 2), 28);
    EXPECT_EQ(daysInMonth(2000, 2), 29);
    EXPECT_EQ(daysInMonth(2023, 4), 30);
    EXPECT_EQ(daysInMonth(2023, 12), 31);
    // A month that does not exist has length 0.
    EXPECT_EQ(daysInMonth(2023, 13), 0);
    // The distance between two firsts of a month must agree with daysInMonth(), so the two cannot
    // drift apart unnoticed.
    EXPECT_EQ(dayNumber(1900, 3, 1) - dayNumber(1900, 2, 1), 28);
    EXPECT_EQ(dayNumber(2000, 3, 1) - dayNumber(2000, 2, 1), 29);
}

TEST(DayNumber, RoundTripsEveryDayOfTheSupportedRange) {
    const int32_t first = dayNumber(kMinYear, 1, 1), last = dayNumber(kMaxYear, 12, 31);
    // The day before the range must convert as well; the loop needs it as the predecessor of 1
    // January 1801.
    Ymd prev = toYmd(first - 1);
    EXPECT_EQ(prev, (Ymd{1800, 12, 31}));
    for (int32_t d = first; d <= last; ++d) {
        Ymd ymd = toYmd(d);
        ASSERT_EQ(dayNumber(ymd), d);
        // Each day follows the one before it in the calendar.
        bool nextInMonth = ymd.year == prev.year && ymd.month == prev.month && ymd.day == prev.day + 1;
        // Day 1 may follow only the last day of the month before, either in the same year or from
        // December into January of the next year.
        bool firstOfNext = ymd.day == 1 && prev.day == daysInMonth(prev.year, prev.month) &&
                           (ymd.month == prev.month + 1 ? ymd.year == prev.year
                                                        : ymd.month == 1 && prev.month == 12 && ymd.year == prev.year + 1);
        ASSERT_TRUE(nextInMonth || firstOfNext) << d;
        ASSERT_EQ(weekday(d), d % 7);
        // prev must move on with d, as the next round compares against it and the check after the
        // loop expects it to be the last day.
        prev = ymd;
    }
    EXPECT_EQ(prev, (Ymd{2099, 12, 31}));
}

// Months and days outside their range carry over. Month 0 is December of the year before and month
// 25 is January two years on; day 0 is the last day of the month before, so 2024-3-0 is 29
// February, and day -1 is one day earlier still.
TEST(DayNumber, NormalisesLikeADateBuilder) {
    struct Case {
        int y, m, d;
        Ymd want;
    };
    const std::vector<Case> cases = {
        {2023, 13, 1, {2024, 1, 1}},  {2024, 0, 15, {2023, 12, 15}}, {2024, 3, 0, {2024, 2, 29}},
        {2023, 3, 0, {2023, 2, 28}},  {2023, 2, 29, {2023, 3, 1}},   {2024, 2, 29, {2024, 2, 29}},
        {2024, 1, 32, {2024, 2, 1}},  {2024, -1, 1, {2023, 11, 1}},  {2024, 25, 1, {2026, 1, 1}},
        {2024, 1, -1, {2023, 12, 30}}, {1900, 2, 29, {1900, 3, 1}},  {2024, 12, 32, {2025, 1, 1}},
        {2024, -12, 1, {2022, 12, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(toYmd(dayNumber(c.y, c.m, c.d)), c.want) << c.y << "," << c.m << "," << c.d;
    // A year after a leap day: 29 Feb 2024 plus 365 days is 28 Feb 2025.
    EXPECT_EQ(toYmd(dayNumber(2024, 2, 29) + 365), (Ymd{2025, 2, 28}));
}

// The expected values come from the C library's local time, so the test holds in whatever time
// zone it runs.
TEST(DayNumber, TodayAndNowFollowTheLocalClock) {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    long local = long(t) + tm.tm_gmtoff;  // seconds since 1970-01-01 in local time
    // Whole local days since 1970 are added to the day number of 1 January 1970, which is 61730.
    EXPECT_EQ(today(), dayNumber(1970, 1, 1) + int32_t(local / 86400));
    // Times count from 1 at midnight, so 1 is taken off before hundredths become seconds: 4500001
    // gives 45000, which is 12:30.
    long secs = (now() - 1) / 100;
    long diff = std::labs(secs - local % 86400);
    // If the clock passes midnight between the two readings, 86399 against 0 gives a difference of
    // 86399, hence the second bound.
    EXPECT_TRUE(diff <= 2 || diff >= 86398) << secs;  // allows a tick across midnight
}

// A time is the hundredths since midnight plus 1. The last one of the day is 86399 * 100 + 99 + 1
// = 8640000.
TEST(Time, NumbersAndParts) {
    EXPECT_EQ(timeOf(0, 0), 1);
    EXPECT_EQ(timeOf(23, 59, 59, 99), 8640000);
    EXPECT_EQ(timeOf(12, 30), 4500001);
    EXPECT_EQ(splitTime(8640000), (TimeParts{23, 59, 59, 99}));
    EXPECT_EQ(splitTime(timeOf(7, 5, 3, 42)), (TimeParts{7, 5, 3, 42}));
    // No time and midnight both split into zeros, so the parts alone cannot tell them apart;
    // formatTime() does, with "" against "00:00:00".
    EXPECT_EQ(splitTime(kNoTime), TimeParts{});
    EXPECT_EQ(splitTime(1), TimeParts{});
}

TEST(Time, FormatAndParse) {
    // Hundredths are cut off, not rounded: 7.99 seconds still shows as 07.
    EXPECT_EQ(formatTime(timeOf(9, 5, 7, 99)), "09:05:07");
    // With false, just the hour loses its leading zero; minutes and seconds keep two digits.
    EXPECT_EQ(formatTime(timeOf(9, 5, 7), false), "9:05:07");
    EXPECT_EQ(formatTime(timeOf(23, 59, 59), false), "23:59:59");
    EXPECT_EQ(formatTime(timeOf(0, 0)), "00:00:00");
    EXPECT_EQ(formatTime(kNoTime), "");

    struct Case {
        const char* text;
        int32_t want;
    };
    // Seconds may be left out, blanks around the text are ignored, and blank text is a valid "no
    // time", not an error.
    const std::vector<Case> good = {
        {"9:05", timeOf(9, 5)}, {"09:05:07", timeOf(9, 5, 7)}, {"23:59:59", timeOf(23, 59, 59)},
        {" 7:00 ", timeOf(7, 0)}, {"0:00:00", timeOf(0, 0)},   {"", kNoTime}, {"   ", kNoTime},
    };
    for (const auto& c : good) {
        auto r = parseTime(c.text);
        // ASSERT, not EXPECT: the value is read on the next line and exists only after success.
        ASSERT_TRUE(r) << c.text << ": " << r.error();
        EXPECT_EQ(*r, c.want) << c.text;
    }
    // Covers each part one past its limit, too few or too many parts, an hour missing or with
    // three digits, stray letters and a sign.
    for (const char* bad : {"24:00", "12:60", "12:00:60", "abc", "12", "1:2:3:4", "12:5a", ":30", "123:00", "-1:00"}) {
        auto r = parseTime(bad);
        EXPECT_FALSE(r) << bad;
        // The message must quote the refused text, so that a user can see which input was meant.
        EXPECT_NE(r.error().find(bad), std::string::npos) << r.error();
    }
}

// Codes are matched by case, and a trailing blank is allowed: "D " is accepted, while "a", "AB"
// and a blank alone are not.
TEST(DateFormats, CodesAndPictures) {
    struct Case {
        const char* code;
        DateFormat f;
        const char* picture;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"A", DateFormat::MmDdYyyy, "@d02", "mm/dd/yyyy"},
        {"B", DateFormat::MmDdYy, "@d01", "mm/dd/yy"},
        {"C", DateFormat::DdMmYyyy, "@d06", "dd/mm/yyyy"},
        {"D ", DateFormat::DdMmYy, "@d05", "dd/mm/yy"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(dateFormatFromCode(c.code), c.f) << c.code;
        EXPECT_EQ(dateFormatCode(c.f), c.code[0]);
        EXPECT_EQ(datePicture(c.f), c.picture);
        // The second argument appends "B" to the picture, as in "@d02B".
        EXPECT_EQ(datePicture(c.f, true), std::string(c.picture) + "B");
        EXPECT_EQ(dateFormatText(c.f), c.text);
    }
    for (const char* other : {"", " ", "E", "a", "AB"}) EXPECT_FALSE(dateFormatFromCode(other)) << other;
}

// Two-digit forms drop the century, so 1801 and 2001 would both show 01; reading such text back
// needs a reference year.
TEST(DateFormats, FormatEachWay) {
    struct Case {
        int y, m, d;
        const char *a, *b, *c, *dd;
    };
    const std::vector<Case> cases = {
        {2004, 3, 5, "03/05/2004", "03/05/04", "05/03/2004", "05/03/04"},
        {2004, 1, 31, "01/31/2004", "01/31/04", "31/01/2004", "31/01/04"},
        {1801, 1, 1, "01/01/1801", "01/01/01", "01/01/1801", "01/01/01"},
        {2099, 12, 31, "12/31/2099", "12/31/99", "31/12/2099", "31/12/99"},
        {1900, 2, 28, "02/28/1900", "02/28/00", "28/02/1900", "28/02/00"},
    };
    for (const auto& c : cases) {
        int32_t day = dayNumber(c.y, c.m, c.d);
        EXPECT_EQ(formatDate(day, DateFormat::MmDdYyyy), c.a);
        EXPECT_EQ(formatDate(day, DateFormat::MmDdYy), c.b);
        EXPECT_EQ(formatDate(day, DateFormat::DdMmYyyy), c.c);
        EXPECT_EQ(formatDate(day, DateFormat::DdMmYy), c.dd);
    }
    EXPECT_EQ(formatDate(kNoDate, DateFormat::DdMmYyyy), "");
    // This layout puts the day first with a four-digit year and drops the leading zero of the
    // first part alone: 5, but 03.
    EXPECT_EQ(formatDate(dayNumber(2004, 3, 5), DateLayout{true, true, false}), "5/03/2004");
}

TEST(DateFormats, FourDigitFormatsRoundTripTheWholeRange) {
    for (DateFormat f : {DateFormat::MmDdYyyy, DateFormat::DdMmYyyy}) {
        for (int32_t d = dayNumber(kMinYear, 1, 1); d <= dayNumber(kMaxYear, 12, 31); ++d) {
            auto r = parseDate(formatDate(d, f), f);
            ASSERT_TRUE(r) << r.error();
            ASSERT_EQ(*r, d);
        }
    }
}

// A two-digit year falls into the hundred years from 80 before the reference to 19 after it. For
// 2025 that is 1945 to 2044, so 44 is 2044 and 45 is 1945; for 2090 it is 2010 to 2109, so 9
// becomes 2109.
TEST(DateFormats, TwoDigitYearsUseTheWindow) {
    struct Case {
        int yy, ref, want;
    };
    const std::vector<Case> cases = {
        {44, 2025, 2044}, {45, 2025, 1945}, {0, 2025, 2000}, {99, 2025, 1999},
        {24, 2025, 2024}, {25, 2090, 2025}, {9, 2090, 2109}, {10, 2090, 2010},
    };
    for (const auto& c : cases) EXPECT_EQ(expandTwoDigitYear(c.yy, c.ref), c.want) << c.yy << " in " << c.ref;

    // Round trip of every day in the window of 2025 (1945-2044) in both short formats.
    for (DateFormat f : {DateFormat::MmDdYy, DateFormat::DdMmYy}) {
        // The window holds each pair of digits once, so no day in it is ambiguous. A day outside
        // would come back a century off.
        for (int32_t d = dayNumber(1945, 1, 1); d <= dayNumber(2044, 12, 31); ++d) {
            auto r = parseDate(formatDate(d, f), f, 2025);
            ASSERT_TRUE(r) << r.error();
            ASSERT_EQ(*r, d);
        }
    }
    // The current year is the reference by default: this year's yy reads as this year.
    Ymd now = toYmd(today());
    std::string text = formatDate(dayNumber(now.year, 6, 15), DateFormat::DdMmYy);
    // valueOr(-1) turns a failed parse into a plain mismatch, since -1 is not the number of the
    // expected day.
    EXPECT_EQ(parseDate(text, DateFormat::DdMmYy).valueOr(-1), dayNumber(now.year, 6, 15));
}

TEST(DateFormats, ParseAcceptsAndRefuses) {
    struct Case {
        const char* text;
        DateFormat f;
        int y, m, d;  // y == 0: an error; y == -1: no date (0)
    };
    // The table covers single digits, either year length in either kind of format, days the month
    // lacks, a month 13, and the dates just outside 1801 to 2099. Only '/' separates the parts,
    // and years of three digits are refused.
    const std::vector<Case> cases = {
        {"29/02/2024", DateFormat::DdMmYyyy, 2024, 2, 29},
        {"02/29/2024", DateFormat::MmDdYyyy, 2024, 2, 29},
        {" 5/3/2004 ", DateFormat::DdMmYyyy, 2004, 3, 5},
        {"5/3/2004", DateFormat::MmDdYyyy, 2004, 5, 3},
        {"31/12/1999", DateFormat::DdMmYy, 1999, 12, 31},  // four digits in a short format
        {"31/12/99", DateFormat::DdMmYyyy, 1999, 12, 31},  // two digits in a long format
        {"01/01/1801", DateFormat::DdMmYyyy, 1801, 1, 1},
        {"12/31/2099", DateFormat::MmDdYyyy, 2099, 12, 31},
        {"", DateFormat::DdMmYyyy, -1, 0, 0},
        {"   ", DateFormat::MmDdYy, -1, 0, 0},
        {"31/02/2024", DateFormat::DdMmYyyy, 0, 0, 0},
        {"02/31/2024", DateFormat::MmDdYyyy, 0, 0, 0},
        {"29/02/2023", DateFormat::DdMmYyyy, 0, 0, 0},
        {"29/02/1900", DateFormat::DdMmYyyy, 0, 0, 0},
        {"13/01/2024", DateFormat::MmDdYyyy, 0, 0, 0},
        {"01/13/2024", DateFormat::DdMmYyyy, 0, 0, 0},
        {"00/01/2024", DateFormat::DdMmYyyy, 0, 0, 0},
        {"31/12/1800", DateFormat::DdMmYyyy, 0, 0, 0},
        {"01/01/2100", DateFormat::DdMmYyyy, 0, 0, 0},
        {"abc", DateFormat::DdMmYyyy, 0, 0, 0},
        {"1/2", DateFormat::DdMmYyyy, 0, 0, 0},
        {"01/02/03/04", DateFormat::DdMmYyyy, 0, 0, 0},
        {"01/01/202", DateFormat::DdMmYyyy, 0, 0, 0},
        {"1-1-2024", DateFormat::DdMmYyyy, 0, 0, 0},
        {"+1/01/2024", DateFormat::DdMmYyyy, 0, 0, 0},
        {"001/01/2024", DateFormat::DdMmYyyy, 0, 0, 0},
        {"0", DateFormat::DdMmYyyy, 0, 0, 0},
        {"01/01/20a4", DateFormat::DdMmYyyy, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The fixed reference year keeps "31/12/99" at 1999 whatever year the test runs in.
        auto r = parseDate(c.text, c.f, 2025);
        if (c.y == 0) {
            EXPECT_FALSE(r) << c.text;
            EXPECT_NE(r.error().find(c.text), std::string::npos) << r.error();
        } else {
            ASSERT_TRUE(r) << c.text << ": " << r.error();
            EXPECT_EQ(*r, c.y < 0 ? kNoDate : dayNumber(c.y, c.m, c.d)) << c.text;
        }
    }
    // Here the full wording is pinned: it gives the month by name with its year, since the length
    // of February depends on it.
    EXPECT_EQ(parseDate("31/02/2024", DateFormat::DdMmYyyy).error(),
              "Invalid date \"31/02/2024\": February 2024 has no day 31");
}

TEST(DateFormats, LongDate) {
    EXPECT_EQ(formatLongDate(dayNumber(2024, 1, 5)), "January 5, 2024");
    EXPECT_EQ(formatLongDate(dayNumber(2024, 9, 30)), "September 30, 2024");
    EXPECT_EQ(formatLongDate(kNoDate), "");
    struct Case {
        const char* text;
        int32_t want;  // -1: error
    };
    // Month names match in any case, in full or as "Jan", but not cut elsewhere, as in "Janu". The
    // comma and the blank after it may be missing; day and year may not.
    const std::vector<Case> cases = {
        {"January 5, 2024", dayNumber(2024, 1, 5)}, {"january 5, 2024", dayNumber(2024, 1, 5)},
        {"Jan 5 2024", dayNumber(2024, 1, 5)},      {"SEPTEMBER 30,2024", dayNumber(2024, 9, 30)},
        {"", kNoDate},                              {"Foo 5, 2024", -1},
        {"February 30, 2024", -1},                  {"January, 2024", -1},
        {"January 5", -1},                          {"Janu 5, 2024", -1},
        {"January 5, 1700", -1},
    };
    for (const auto& c : cases) {
        auto r = parseLongDate(c.text, 2025);
        // -1 can mark an error because the dates expected here are positive and kNoDate is 0.
        if (c.want < 0)
            EXPECT_FALSE(r) << c.text;
        else
            EXPECT_EQ(r.valueOr(-1), c.want) << c.text << ": " << r.error();
    }
}

}  // namespace
}  // namespace qm
