#pragma once
// Internal: small pieces the depreciation windows share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/datetime.h"
#include "qm/db/fieldid.h"
#include "qm/db/record.h"
#include "qm/wnd/autosize.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/support.h"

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

// The tool tip of the date entries that take the company's date format.
inline constexpr const char* kDateTip =
    "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right button to open\n"
    "a calender.";

// The own background picture of most of these windows (the company's
// wallpaper replaces it when it names one).
inline constexpr const char* kWheat = "OldiesWheat.jpg";

}  // namespace qm::dep::detail

#include <functional>

namespace qm::dep::detail {

// Visits, with the wait cursor shown, every record of the table `label`
// whose first component of `key` is `assetNo` (the table's buffer and walk
// are left as they were). False when the read stopped on an error.
bool forEachOfAsset(std::string_view label, db::AnyKey key, std::string_view assetNo,
                    const std::function<void(const db::Record&)>& visit);

}  // namespace qm::dep::detail
