#pragma once
// The checks of a report selection window's print buttons: a FROM and TO
// pair must both be filled in, and FROM must not come after TO. The texts
// and icons are those of the asset report programs' windows.
#include <cstdint>
#include <string_view>

#include <optional>

#include "qm/common/currency.h"
#include "qm/msgbox.h"

namespace qm::common {

inline constexpr std::string_view kFieldsEntry = "Please complete all fields before clicking the Print Report button";
inline constexpr std::string_view kFieldsEntryTitle = "Fields Entry Error";
inline constexpr std::string_view kInvalidSelection =
    "Invalid selection.  FROM: field cannot be greater than TO: field ";

enum class RangeCheck { Ok, Blank, Inverted };

// Which test a window makes first: a blank value, or FROM after TO (a
// filled FROM then comes after a blank TO).
enum class RangeOrder { BlankFirst, InvertedFirst };

// Text ranges compare blank-padded and without regard to letter case, as
// the table keys order them.
RangeCheck checkRange(std::string_view from, std::string_view to, RangeOrder order = RangeOrder::BlankFirst);
// Date ranges: a date of zero is blank.
RangeCheck checkRange(int32_t from, int32_t to, RangeOrder order = RangeOrder::BlankFirst);

// How a window tells a refused range.
struct RangeMessages {
    Icon blankIcon = Icon::Exclamation;  // some programs show the information icon
    std::string_view blankTitle = kFieldsEntryTitle;
    std::string_view blankText = kFieldsEntry;
};
// The blank-range message as a plain box: the text ending in a blank, no
// caption and no icon.
inline constexpr std::string_view kFieldsEntryPlain =
    "Please complete all fields before clicking the Print Report button ";
inline constexpr RangeMessages kPlainRangeMessages{Icon::None, "", kFieldsEntryPlain};

// Shows the message of a refused range; true when the range is Ok.
bool acceptRange(RangeCheck check, const RangeMessages& how = {});

// The currency a print button passes to its report. A report in the chosen
// currency needs a currency that exists and has a rate: otherwise the
// refusal is shown (kCurrencyTitle) and the result is empty. A report in
// the original currency uses no rate: any code passes, at a rate of zero.
std::optional<ChosenCurrency> currencyToPrint(std::string_view code, bool original);

}  // namespace qm::common
