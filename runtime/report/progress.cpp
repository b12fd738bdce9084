/*
 * Turns a current value into a whole percentage, from 1 to 100, of the way between two bounds, for
 * strings and for decimals. The string constructor sets aside the prefix both bounds share and
 * numbers what follows; percent() measures later values by that same prefix and numbering.
 */
#include "qm/report/progress.h"

#include <algorithm>
#include <cctype>

namespace qm::report {

namespace {
constexpr int kPlaces = 8;  // characters that count after the shared prefix
constexpr int kBase = 37;   // blank, 10 digits, 26 letters

int clampPercent(long long p) { return int(std::clamp<long long>(p, 1, 100)); }

int digitOf(char ch) {
    unsigned char c = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(ch)));
    if (c >= '0' && c <= '9') return 1 + (c - '0');
    if (c >= 'A' && c <= 'Z') return 11 + (c - 'A');
    return 0;
}

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
}  // namespace

StringStep::StringStep(std::string_view low, std::string_view high) {
    std::string lo = upper(low), hi = upper(high);
    std::size_t n = 0;
    while (n < lo.size() && n < hi.size() && lo[n] == hi[n]) ++n;
    prefix_ = lo.substr(0, n);
    low_ = position(lo);
    high_ = position(hi);
}

double StringStep::position(std::string_view s) const {
    double v = 0;
    for (int i = 0; i < kPlaces; ++i) {
        std::size_t at = prefix_.size() + std::size_t(i);
        // Missing characters count as blanks, so a short string sorts before its extensions. With
        // bounds SMITHA and SMITHZ the first places are 11 and 36; "smithm" has 23 there, which
        // gives 48 percent.
        v = v * kBase + (at < s.size() ? digitOf(s[at]) : 0);
    }
    return v;
}

int StringStep::percent(std::string_view value) const {
    // Equal or reversed bounds leave no span to divide by, so the answer is a fixed middle.
    if (high_ <= low_) return 50;
    // A value outside the shared prefix lies before or after the whole range.
    std::string head = upper(value.substr(0, std::min(value.size(), prefix_.size())));
    if (head != prefix_) return head < prefix_ ? 1 : 100;
    double p = (position(value) - low_) * 100.0 / (high_ - low_);
    return clampPercent((long long)p);
}

int NumericStep::percent(const Decimal& value) const {
    if (high_ <= low_) return 50;
    if (value <= low_) return 1;
    if (value >= high_) return 100;
    Decimal p = Decimal::divide((value - low_) * Decimal(100), high_ - low_, 0);
    return clampPercent((long long)p.mantissa());
}

}  // namespace qm::report
