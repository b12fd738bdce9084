#pragma once
// Internal: pieces the register's windows share.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/decimal.h"
#include "qm/frame/areas.h"
#include "qm/wnd/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/chooser.h"

namespace qm::reg::detail {

using frame::buffer;
using frame::literal;

// Calls a procedure of the main program by name on this thread with a
// request and returns its response. A procedure the program does not have
// answers cancelled.
ui::Response callProcedure(std::string_view name, ui::Request request);

// A date as the company's date format shows it (A, B, C, D: mm/dd/yyyy,
// mm/dd/yy, dd/mm/yyyy, dd/mm/yy, leading zeros); blank for no date. The
// company record is read for every call, so a change of the format shows
// at once.
std::string companyDate(int32_t date);

// The company's telephone format applied to a stored number: "I" lays the
// telephone and fax into ###-###-#### and a mobile number (`mobile`) into
// ###-###-#####, "L" every number into ###-<#######, anything else leaves
// the stored text as it is.
std::string companyPhone(std::string_view stored, bool mobile);

// The sums of `fields` over the records of `label` in `key` order whose
// first key component equals `value`, read from first to last. The table's
// buffer and walk are left as they were. False (and the sums untouched) when
// a read failed.
bool sumRange(std::string_view label, db::AnyKey key, std::string_view value,
              std::initializer_list<db::AnyField> fields, std::vector<Decimal>& sums);

// List colours of the register's inquiry lists: navy on white, the
// highlighted row yellow on black.
ui::Colors inquiryListColors();

// A browse window of the register: every window event is offered first to
// the list-column auto-size helper of each of its lists.
class RegisterBrowse : public wnd::AutoSizedBrowse {
public:
    using wnd::AutoSizedBrowse::AutoSizedBrowse;

    std::vector<std::string> autoSizeLists;  // besides the browse's own list

    Level Init() override;
};

}  // namespace qm::reg::detail

namespace qm::reg::detail {

using Chooser = wnd::Chooser;

}  // namespace qm::reg::detail
