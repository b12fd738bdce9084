/*
 * Checks a typed tax rate against a range and returns it as a Decimal, or returns nothing and
 * words the refusal from that same range.
 */
#include "qm/common/taxrate.h"

#include <cctype>

namespace qm::common {

std::string taxRateMessage(const TaxRateRange& range) {
    return "Please enter a tax rate from " + range.low.round(2).toString() + " to " + range.high.round(2).toString() +
           " %.";
}

std::optional<Decimal> parseTaxRate(std::string_view text, std::string* refusal, const TaxRateRange& range) {
    std::string clean;
    // Commas and spaces go wherever they stand, so "1 2.5" is read as 12.5.
    for (char c : text)
        if (c != ',' && c != ' ') clean += c;
    // The caller may pass a null refusal; on success the string is left untouched.
    auto refuse = [&]() -> std::optional<Decimal> {
        if (refusal) *refusal = taxRateMessage(range);
        return std::nullopt;
    };
    // Digits with an optional sign and at most two places after the point.
    std::size_t i = 0, digits = 0, places = 0;
    if (i < clean.size() && (clean[i] == '-' || clean[i] == '+')) ++i;
    for (; i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i])); ++i) ++digits;
    if (i < clean.size() && clean[i] == '.') {
        for (++i; i < clean.size() && std::isdigit(static_cast<unsigned char>(clean[i])); ++i) ++places;
    }
    // Stopping short of the end means a stray character. "-" and "." have no digit, and "7.125"
    // has three places.
    if (i != clean.size() || digits + places == 0 || places > 2) return refuse();
    std::optional<Decimal> rate = Decimal::tryParse(clean);
    // Both bounds are themselves accepted.
    if (!rate || *rate < range.low || *rate > range.high) return refuse();
    return rate->round(2);
}

}  // namespace qm::common
