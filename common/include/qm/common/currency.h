#pragma once
// The currency of a report: the amounts are kept in the home currency and a
// report shows them either in the currency chosen on its selection window or
// in each asset's original currency. Both conversions divide, by the one
// rule below: a currency's rate is the value of one unit of it in
// home-currency units, and an asset's exchange rate is the value of one unit
// of its original currency.
#include <optional>
#include <string>
#include <string_view>

#include "qm/decimal.h"

namespace qm::common {

// A stored home-currency amount in another currency: amount / rate,
// computed exactly and rounded half away from zero to 0.01. The rate is the
// chosen currency's or the asset's own exchange rate. A zero rate (an asset
// whose rate was never set; the selection window refuses such a chosen
// currency beforehand) gives 0.00 and the report goes on. Each amount is
// converted on its own: totals are formed from the converted amounts.
Decimal dividedByRate(const Decimal& homeAmount, const Decimal& rate);

// The currency chosen on a selection window, read from `Forex` by its code.
struct ChosenCurrency {
    std::string code;  // FRX:CODE
    Decimal rate;      // FRX:RATE as stored
};

// Reads the currency with this code into the Forex record buffer. When it
// cannot be used (blank code, no such currency, a rate of zero) the result
// is empty and `refusal` says why, in the words the user is shown.
std::optional<ChosenCurrency> chooseCurrency(std::string_view code, std::string* refusal = nullptr);

// Messages of the currency refusal, titled kCurrencyTitle.
inline constexpr std::string_view kCurrencyTitle = "Currency Error";
inline constexpr std::string_view kCurrencyBlank =
    "Please enter the currency in which the report is to be printed.";
// "%s" is replaced by the code.
inline constexpr std::string_view kCurrencyUnknown = "The currency %s is not in the currency table.";
inline constexpr std::string_view kCurrencyNoRate =
    "The currency %s has no exchange rate. Enter its rate under Foreign Currencies before printing in it.";

// The first currency marked home (FRX:HOME = 'Y') in code order, left in the
// Forex record buffer; empty when there is none (the buffer then holds the
// last currency read, or is clear when the table is empty).
std::optional<std::string> homeCurrency();

}  // namespace qm::common
