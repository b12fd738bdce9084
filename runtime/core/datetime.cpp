#include "qm/datetime.h"

#include <array>
#include <chrono>
#include <ctime>

#include "qm/textcheck.h"

namespace qm {

namespace {

// Days from 1 January 1970 to a Gregorian date (month 1..12, any day >= 1).
constexpr int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

constexpr int64_t kEpoch = daysFromCivil(1800, 12, 28);
static_assert(daysFromCivil(1801, 1, 1) - kEpoch == 4);

int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

std::string_view trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

bool allDigits(std::string_view t) {
    if (t.empty()) return false;
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return true;
}

int toInt(std::string_view t) {
    int v = 0;
    for (char c : t) v = v * 10 + (c - '0');
    return v;
}

std::string two(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

std::string quoted(std::string_view t) { return quoteText(t); }

int currentYear() { return toYmd(today()).year; }

// Checks a year/month/day read from text and gives its day number, or why not.
Result<int32_t> checkedDate(std::string_view text, int y, int m, int d) {
    if (y < kMinYear || y > kMaxYear)
        return Result<int32_t>::failure("Invalid date " + quoted(text) + ": the year must be between " +
                                        std::to_string(kMinYear) + " and " + std::to_string(kMaxYear));
    if (m < 1 || m > 12)
        return Result<int32_t>::failure("Invalid date " + quoted(text) + ": there is no month " + std::to_string(m));
    if (d < 1 || d > daysInMonth(y, m))
        return Result<int32_t>::failure("Invalid date " + quoted(text) + ": " + std::string(monthName(m)) + " " +
                                        std::to_string(y) + " has no day " + std::to_string(d));
    return dayNumber(y, m, d);
}

// A year field of two or four digits.
std::optional<int> readYear(std::string_view t, int referenceYear) {
    if (!allDigits(t) || (t.size() != 2 && t.size() != 4)) return std::nullopt;
    int y = toInt(t);
    if (t.size() == 2) y = expandTwoDigitYear(y, referenceYear ? referenceYear : currentYear());
    return y;
}

std::string layoutText(DateLayout l) {
    std::string y = l.fourDigitYear ? "yyyy" : "yy";
    return l.dayFirst ? "dd/mm/" + y : "mm/dd/" + y;
}

}  // namespace

int32_t dayNumber(int year, int month, int day) {
    int64_t m0 = int64_t(month) - 1;
    int64_t y = year + floorDiv(m0, 12);
    int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    return int32_t(daysFromCivil(y, m, 1) - kEpoch + (int64_t(day) - 1));
}

int32_t dayNumber(const Ymd& d) { return dayNumber(d.year, d.month, d.day); }

Ymd toYmd(int32_t day) {
    int64_t z = int64_t(day) + kEpoch + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2);
    return {int(y), int(m), int(d)};
}

int weekday(int32_t day) { return int(((int64_t(day) % 7) + 7) % 7); }

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::string_view dayName(int wd) { return wd >= 0 && wd < 7 ? kDayNames[wd] : std::string_view(); }

std::string_view monthName(int month) {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::string_view();
}

int32_t today() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return dayNumber(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

int32_t timeOf(int hour, int minute, int second, int centi) {
    return hour * 360000 + minute * 6000 + second * 100 + centi + 1;
}

TimeParts splitTime(int32_t time) {
    if (time <= 0) return {};
    int32_t t = time - 1;
    return {t / 360000, t / 6000 % 60, t / 100 % 60, t % 100};
}

int32_t now() {
    using namespace std::chrono;
    auto n = system_clock::now();
    std::time_t t = system_clock::to_time_t(n);
    std::tm tm{};
    localtime_r(&t, &tm);
    int cs = int(duration_cast<milliseconds>(n.time_since_epoch()).count() % 1000 / 10);
    return timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec, cs);
}

std::string formatTime(int32_t time, bool padHour) {
    if (time == kNoTime) return {};
    TimeParts p = splitTime(time);
    return (padHour ? two(p.hour) : std::to_string(p.hour)) + ":" + two(p.minute) + ":" + two(p.second);
}

Result<int32_t> parseTime(std::string_view text) {
    std::string_view t = trim(text);
    if (t.empty()) return kNoTime;
    auto bad = [&](const std::string& why) {
        return Result<int32_t>::failure("Invalid time " + quoted(text) + ": " + why);
    };
    int parts[3] = {0, 0, 0};
    int n = 0;
    while (true) {
        size_t c = t.find(':');
        std::string_view f = t.substr(0, c);
        if (n == 3 || !allDigits(f) || f.size() > 2) return bad("expected hh:mm:ss");
        parts[n++] = toInt(f);
        if (c == std::string_view::npos) break;
        t.remove_prefix(c + 1);
    }
    if (n < 2) return bad("expected hh:mm:ss");
    if (parts[0] > 23) return bad("the hour must be between 0 and 23");
    if (parts[1] > 59) return bad("the minutes must be between 0 and 59");
    if (parts[2] > 59) return bad("the seconds must be between 0 and 59");
    return timeOf(parts[0], parts[1], parts[2]);
}

std::optional<DateFormat> dateFormatFromCode(std::string_view code) {
    while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
    if (code.size() != 1) return std::nullopt;
    switch (code[0]) {
        case 'A': return DateFormat::MmDdYyyy;
        case 'B': return DateFormat::MmDdYy;
        case 'C': return DateFormat::DdMmYyyy;
        case 'D': return DateFormat::DdMmYy;
        default: return std::nullopt;
    }
}

char dateFormatCode(DateFormat f) { return char(f); }

std::string datePicture(DateFormat f, bool blankWhenZero) {
    std::string p;
    switch (f) {
        case DateFormat::MmDdYyyy: p = "@d02"; break;
        case DateFormat::MmDdYy: p = "@d01"; break;
        case DateFormat::DdMmYyyy: p = "@d06"; break;
        case DateFormat::DdMmYy: p = "@d05"; break;
    }
    return blankWhenZero ? p + "B" : p;
}

std::string_view dateFormatText(DateFormat f) {
    switch (f) {
        case DateFormat::MmDdYyyy: return "mm/dd/yyyy";
        case DateFormat::MmDdYy: return "mm/dd/yy";
        case DateFormat::DdMmYyyy: return "dd/mm/yyyy";
        case DateFormat::DdMmYy: return "dd/mm/yy";
    }
    return {};
}

DateLayout layoutOf(DateFormat f) {
    switch (f) {
        case DateFormat::MmDdYyyy: return {false, true, true};
        case DateFormat::MmDdYy: return {false, false, true};
        case DateFormat::DdMmYyyy: return {true, true, true};
        case DateFormat::DdMmYy: return {true, false, true};
    }
    return {};
}

int expandTwoDigitYear(int yy, int referenceYear) {
    int low = referenceYear - 80;
    int y = low - ((low % 100) + 100) % 100 + yy;  // the century of `low`, plus yy
    if (y < low) y += 100;
    return y;
}

std::string formatDate(int32_t day, DateLayout l) {
    if (day == kNoDate) return {};
    Ymd d = toYmd(day);
    int first = l.dayFirst ? d.day : d.month;
    int second = l.dayFirst ? d.month : d.day;
    std::string year = l.fourDigitYear ? std::to_string(d.year) : two(((d.year % 100) + 100) % 100);
    return (l.padFirst ? two(first) : std::to_string(first)) + "/" + two(second) + "/" + year;
}

std::string formatDate(int32_t day, DateFormat f) { return formatDate(day, layoutOf(f)); }

Result<int32_t> parseDate(std::string_view text, DateLayout l, int referenceYear) {
    std::string_view t = trim(text);
    if (t.empty()) return kNoDate;
    auto bad = [&] {
        return Result<int32_t>::failure("Invalid date " + quoted(text) + ": expected " + layoutText(l));
    };
    size_t a = t.find('/');
    size_t b = a == std::string_view::npos ? a : t.find('/', a + 1);
    if (b == std::string_view::npos || t.find('/', b + 1) != std::string_view::npos) return bad();
    std::string_view f1 = t.substr(0, a), f2 = t.substr(a + 1, b - a - 1), f3 = t.substr(b + 1);
    if (!allDigits(f1) || !allDigits(f2) || f1.size() > 2 || f2.size() > 2) return bad();
    auto y = readYear(f3, referenceYear);
    if (!y) return bad();
    int first = toInt(f1), second = toInt(f2);
    return l.dayFirst ? checkedDate(text, *y, second, first) : checkedDate(text, *y, first, second);
}

Result<int32_t> parseDate(std::string_view text, DateFormat f, int referenceYear) {
    return parseDate(text, layoutOf(f), referenceYear);
}

std::string formatLongDate(int32_t day) {
    if (day == kNoDate) return {};
    Ymd d = toYmd(day);
    return std::string(monthName(d.month)) + " " + std::to_string(d.day) + ", " + std::to_string(d.year);
}

Result<int32_t> parseLongDate(std::string_view text, int referenceYear) {
    std::string_view t = trim(text);
    if (t.empty()) return kNoDate;
    auto bad = [&] {
        return Result<int32_t>::failure("Invalid date " + quoted(text) + ": expected a month name, day and year");
    };
    size_t sp = t.find(' ');
    if (sp == std::string_view::npos) return bad();
    std::string_view name = t.substr(0, sp);
    int month = 0;
    for (int m = 1; m <= 12 && !month; ++m) {
        std::string_view full = monthName(m);
        if (name.size() != full.size() && name.size() != 3) continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i) {
            char c = name[i];
            if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
            char e = full[i];
            if (e >= 'A' && e <= 'Z') e = char(e - 'A' + 'a');
            same = c == e;
        }
        if (same) month = m;
    }
    if (!month) return bad();
    t = trim(t.substr(sp));
    size_t end = 0;
    while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
    std::string_view dayText = t.substr(0, end);
    if (dayText.empty() || dayText.size() > 2) return bad();
    t.remove_prefix(end);
    if (!t.empty() && t.front() == ',') t.remove_prefix(1);
    else if (t.empty() || t.front() != ' ') return bad();
    auto y = readYear(trim(t), referenceYear);
    if (!y) return bad();
    return checkedDate(text, *y, month, toInt(dayText));
}

}  // namespace qm
