#pragma once
// Internal: small pieces the depreciation windows share.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/datetime.h"
#include "qm/db/record.h"
#include "qm/frame/autosize.h"
#include "qm/ui/runtime.h"
#include "qm/ui/window.h"
#include "qm/wnd/browse.h"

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

// Text without its trailing blanks.
inline std::string_view trimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
inline bool blank(std::string_view s) { return trimRight(s).empty(); }
// A text field of a record buffer without trailing blanks.
inline std::string fieldText(const db::Record& rec, std::string_view field) {
    return std::string(trimRight(rec.text(rec.field(field))));
}

// Calls a procedure of this thread with a request and returns its response,
// as a window calls its update form or a lookup.
template <class F>
ui::Response callWith(ui::Request request, F&& procedure) {
    ui::WindowRequest() = request;
    procedure();
    ui::WindowRequest() = ui::Request::None;
    return ui::WindowResponse();
}

// A browse window whose list fits a column to its contents on a
// double-click on the column's right-hand border; any other double-click
// reaches the browse.
class AutoSizedBrowse : public wnd::BrowseWindow {
public:
    using wnd::BrowseWindow::BrowseWindow;

    frame::AutoSizeListBoxClass autoSize;

    Level Init() override;
    Level TakeEvent() override;
    Level Kill() override;
};

// Browse controls that take no action of their own: no select, add, change
// or delete (the window's buttons for them, if any, are inert).
wnd::BrowseControls inertControls();

}  // namespace qm::dep::detail

#include <functional>

namespace qm::dep::detail {

// Visits, with the wait cursor shown, every record of the table `label`
// whose first component of `key` is `assetNo` (the table's buffer and walk
// are left as they were). False when the read stopped on an error.
bool forEachOfAsset(std::string_view label, std::string_view key, std::string_view assetNo,
                    const std::function<void(const db::Record&)>& visit);

}  // namespace qm::dep::detail
