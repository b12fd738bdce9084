#pragma once
// Internal: small pieces the depreciation windows share.
#include <cstdint>
#include <optional>
#include <string>

#include "qm/datetime.h"
#include "qm/db/record.h"
#include "qm/ui/window.h"

namespace qm::dep::detail {

// A line of fixed text.
ui::Control literal(std::string id, std::string text, ui::Rect at);

// The company record: the first in COM:CompanyKey order (`Company` opened
// for the read); nothing when it cannot be read.
std::optional<db::Record> companyRecord();
// The date format of a company record; mm/dd/yyyy when there is no record
// or it holds no known format.
DateFormat dateFormatOf(const std::optional<db::Record>& company);
inline DateFormat companyDateFormat() { return dateFormatOf(companyRecord()); }

// The month-end date of period 12 in the period table (the last such record
// in file order); 0 when there is none.
int32_t periodTwelveDate();

// The tool tip of the run windows' date entries.
inline constexpr const char* kDateTip =
    "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right button to open\n"
    "a calender.";

}  // namespace qm::dep::detail
