#include "qm/common/selection.h"

#include <algorithm>
#include <cctype>

#include "qm/errors.h"

namespace qm::common {

namespace {

std::string_view rtrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

RangeCheck checkRange(std::string_view from, std::string_view to, RangeOrder order) {
    from = rtrim(from);
    to = rtrim(to);
    const bool blank = from.empty() || to.empty();
    if (order == RangeOrder::BlankFirst && blank) return RangeCheck::Blank;
    // In the order of the keys the reports walk, which ignore letter case.
    const bool after = std::lexicographical_compare(to.begin(), to.end(), from.begin(), from.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) < std::tolower(static_cast<unsigned char>(b));
    });
    if (after) return RangeCheck::Inverted;
    return blank ? RangeCheck::Blank : RangeCheck::Ok;
}

RangeCheck checkRange(int32_t from, int32_t to, RangeOrder order) {
    const bool blank = from == 0 || to == 0;
    if (order == RangeOrder::BlankFirst && blank) return RangeCheck::Blank;
    if (from > to) return RangeCheck::Inverted;
    return blank ? RangeCheck::Blank : RangeCheck::Ok;
}

bool acceptRange(RangeCheck check, const RangeMessages& how) {
    switch (check) {
        case RangeCheck::Ok: return true;
        case RangeCheck::Blank: showMessage(how.blankTitle, how.blankText, how.blankIcon); return false;
        case RangeCheck::Inverted: showMessage("", kInvalidSelection); return false;
    }
    return false;
}

std::optional<ChosenCurrency> currencyToPrint(std::string_view code, bool original) {
    std::string why;
    if (std::optional<ChosenCurrency> c = chooseCurrency(code, &why)) return c;
    if (original) return ChosenCurrency{std::string(rtrim(code)), Decimal()};
    showMessage(kCurrencyTitle, why, Icon::Exclamation);
    return std::nullopt;
}

}  // namespace qm::common
