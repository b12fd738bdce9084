#pragma once
// Dates and times as the tables store them.
//
// A date is a day number counted from 28 December 1800 (day 0, a Sunday), so
// 1 January 1801 is day 4 and `weekday(day)` is simply `day % 7` with
// 0 = Sunday. Stored as a field, 0 means "no date". Dates follow the
// Gregorian calendar; the years 1801 to 2099 are the supported range
// (parsing refuses years outside it, the arithmetic works beyond it).
//
// A time is the number of hundredths of a second since midnight plus one,
// so midnight is 1 and 23:59:59.99 is 8640000; 0 means "no time".
//
// Text forms: the four company date formats (codes A to D of the company
// record), a long form "January 5, 2024", and times "hh:mm:ss".
// A zero date or time formats as empty text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/result.h"

namespace qm {

inline constexpr int32_t kNoDate = 0;
inline constexpr int32_t kNoTime = 0;
inline constexpr int kMinYear = 1801;
inline constexpr int kMaxYear = 2099;

struct Ymd {
    int year = 0, month = 0, day = 0;
    friend bool operator==(const Ymd&, const Ymd&) = default;
};

// The day number of a date, normalising out-of-range parts as a date builder
// does: month 13 is January of the next year, month 0 December of the year
// before; day 0 is the last day of the previous month, and a day past the end
// of the month runs on into the next one (29 February of a common year is
// 1 March).
int32_t dayNumber(int year, int month, int day);
int32_t dayNumber(const Ymd& d);
Ymd toYmd(int32_t day);

// 0 = Sunday ... 6 = Saturday.
int weekday(int32_t day);
bool isLeapYear(int year);
// Days of `month` (1..12) in `year`.
int daysInMonth(int year, int month);
// "Sunday" ... "Saturday" (weekday 0..6) and "January" ... "December" (1..12);
// empty for anything else.
std::string_view dayName(int weekday);
std::string_view monthName(int month);

// Today's day number, from the system clock in local time.
int32_t today();

// Time numbers.
struct TimeParts {
    int hour = 0, minute = 0, second = 0, centi = 0;
    friend bool operator==(const TimeParts&, const TimeParts&) = default;
};
// hour*360000 + minute*6000 + second*100 + centi + 1 (plain arithmetic:
// 61 minutes is 1:01).
int32_t timeOf(int hour, int minute, int second = 0, int centi = 0);
// The parts of a time number; a zero (no time) gives all zeros.
TimeParts splitTime(int32_t time);
// The current time of day, from the system clock in local time.
int32_t now();

// "hh:mm:ss" (or "h:mm:ss" without the leading zero on the hour); hundredths
// are dropped. Zero gives "".
std::string formatTime(int32_t time, bool padHour = true);
// Reads "h:mm" or "h:mm:ss" (hour 0-23, minutes and seconds 0-59, one or two
// digits each). Blank text gives 0 (no time).
Result<int32_t> parseTime(std::string_view text);

// The company date formats, by their code in the company record.
enum class DateFormat : char {
    MmDdYyyy = 'A',  // mm/dd/yyyy, picture @d02
    MmDdYy = 'B',    // mm/dd/yy,   picture @d01
    DdMmYyyy = 'C',  // dd/mm/yyyy, picture @d06
    DdMmYy = 'D',    // dd/mm/yy,   picture @d05
};
// "A".."D" (trailing blanks ignored); nothing for any other code.
std::optional<DateFormat> dateFormatFromCode(std::string_view code);
char dateFormatCode(DateFormat f);
// "@d02", "@d01", "@d06", "@d05"; with `blankWhenZero` the same with "B".
std::string datePicture(DateFormat f, bool blankWhenZero = false);
// "mm/dd/yyyy", "mm/dd/yy", "dd/mm/yyyy", "dd/mm/yy".
std::string_view dateFormatText(DateFormat f);

// How a numeric date is written: field order, year digits, and whether the
// first field (month or day) keeps its leading zero. The second field always
// has two digits.
struct DateLayout {
    bool dayFirst = false;
    bool fourDigitYear = true;
    bool padFirst = true;
};
DateLayout layoutOf(DateFormat f);

// Two-digit years are read in the hundred-year window that runs from
// `referenceYear` - 80 to `referenceYear` + 19 (with the current year as
// reference: in 2025, 44 means 2044 and 45 means 1945).
int expandTwoDigitYear(int yy, int referenceYear);

// Day number -> text; zero (no date) gives "".
std::string formatDate(int32_t day, DateLayout layout);
std::string formatDate(int32_t day, DateFormat f);

// Text -> day number. Day and month take one or two digits, the year two or
// four (two-digit years by expandTwoDigitYear, `referenceYear` 0 meaning the
// current year), the separator is "/". Blank text gives 0 (no date). A date
// that does not exist ("31/02/2024") or lies outside 1801-2099 is an error,
// never normalised.
Result<int32_t> parseDate(std::string_view text, DateLayout layout, int referenceYear = 0);
Result<int32_t> parseDate(std::string_view text, DateFormat f, int referenceYear = 0);

// Long form "January 5, 2024"; zero gives "".
std::string formatLongDate(int32_t day);
// Reads "January 5, 2024" (month name in any letter case, full or its first
// three letters; the comma is optional). Blank text gives 0.
Result<int32_t> parseLongDate(std::string_view text, int referenceYear = 0);

}  // namespace qm
