#pragma once
// The tax rate entered on a selection window: a percentage with at most two
// decimal places within the range the window offers. The entry is read as
// the user typed it and refused with a message when it is not a number or
// lies outside the range.
#include <optional>
#include <string>
#include <string_view>

#include "qm/decimal.h"

namespace qm::common {

inline constexpr std::string_view kTaxRateTitle = "Tax Rate Error";

struct TaxRateRange {
    Decimal low = Decimal::parse("0");
    Decimal high = Decimal::parse("99.99");
};

// The rate of the entry ("28", "28.5", " 28.50 "; commas between digit
// groups are taken), or nothing with `refusal` set to the message shown.
std::optional<Decimal> parseTaxRate(std::string_view text, std::string* refusal = nullptr,
                                    const TaxRateRange& range = {});

// The refusal message for a range: "Please enter a tax rate from 0.00 to 99.99 %".
std::string taxRateMessage(const TaxRateRange& range = {});

}  // namespace qm::common
