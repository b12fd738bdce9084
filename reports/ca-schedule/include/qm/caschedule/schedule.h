#pragma once
// quenlow, the capital allowance schedule program: its selection state, the
// choice of schedule by the print buttons, and the 70 schedules. The
// schedules are four families (detailed and summary, each in the chosen
// currency and in the assets' original currencies), each one procedure over
// a table of members; every member keeps its procedure name
// ("DetCAAssetNoRpt") as an entry point in the report catalog.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/schedules.h"
#include "qm/common/selectionwindow.h"
#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::caschedule {

// The program-wide selection state that the selection window writes and the
// schedules read; the as-at date is GloClosingDate.
using ScheduleGlobals = common::SelectionGlobals;
ScheduleGlobals& globals();

// The tabs of the selection window: the shared orders without the purchase
// date, with the tax category last.
using Tab = common::SortTab;
inline constexpr int kTabs = 9;

// The orders of the schedules, their group levels.
using ScheduleLevel = common::ScheduleLevel;
using ScheduleOrder = common::ScheduleOrder;
const std::vector<ScheduleOrder>& orders();
const ScheduleOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

// The page a member prints on: the family's own, or the compact portrait
// page of one line per asset with its rates, quantity and group.
enum class Page { Standard, Compact };

// Where a page header's selection row puts its items (thousandths of an
// inch from the band's left; 0: the item is absent), in which words and
// under which names (export tags). The as-at date may stand on a line of
// its own above the row (`asAtY`).
struct SelectionRow {
    report::Thou y = 542;
    report::Thou from = 0, toLabel = 0, to = 0;                // "Print From :" stands at 42
    report::Thou fromWidth = 0, toWidth = 0;                   // the range values' boxes (0: up to what follows)
    report::Thou asAt = 0, asAtValue = 0, asAtY = 0;           // "Report As At:" and the date (0: on the row)
    report::Thou asAtWidth = 680;                              // the date's box
    report::Thou currency = 0, code = 0, at = 0, rate = 0;     // "Currency :", the code, " @ ", the rate (none
                                                               // after the original currency's code)
    report::Thou rateWidth = 1000;                             // the rate's box
    report::Thou group = 0, groupValue = 0;                    // "Asset Group :" and the letter
    report::Thou printed = 0, printedValue = 0;                // "Date Printed:" and today
    report::Thou printedWidth = 700;                           // today's box
    // The captions' boxes of the as-at date, the currency and " @ " (0: as
    // wide as their texts), the height of the six items from the as-at
    // caption to the rate (0: a line's), the code's and the rate's alignment.
    report::Thou asAtCaptionWidth = 0, currencyWidth = 0, atWidth = 0, itemHeight = 0;
    report::Align codeAlign = report::Align::Center, rateAlign = report::Align::Left;
    int points = 7;
    std::string fromName;                                      // the FROM value's name, when not its global's
    std::string asAtText = "Report As At:", asAtName = "String53";
    std::string currencyText = "Currency :", currencyName = "String5:2", atName = "String5:3";
    std::string printedText = "Date Printed:";
};

// Which headings the detailed schedules give the asset-group and
// remaining-life columns (the columns print in every member): "Grp" and
// "RLife(mths)" under the names of the schedule by asset number or under
// those of the grouped schedules, "RLife(Mths)" alone, or neither.
enum class LifeHeads { ByNumber, Both, LifeOnly, None };

// A member of the schedule families.
struct ScheduleMember {
    std::string procedure;  // "DetCAScheTypeOCRptGrp"
    Kind kind;
    bool original;          // in the assets' original currencies
    bool oneGroup;          // only the chosen asset group
    const ScheduleOrder* order;
    std::string title;      // "Detailed Capital Allowance Schedule By Type"
    std::string pdfName;    // PDF subject and producer: the chosen-currency, all-groups twin
    Page page = Page::Standard;
    SelectionRow selection{};
    LifeHeads lifeHeads = LifeHeads::Both;  // the detailed schedules'
    std::string titleName = "String4";      // the title's name (export tag)
    std::string titleFace = "Verdana";      // the title's face (11 point bold)
    report::Color company = report::colors::black;  // the company name's colour (12 point bold)
};
const std::vector<ScheduleMember>& schedules();
const ScheduleMember* findSchedule(std::string_view procedure);

// The member a print button runs: Detailed or Summary on a tab, by the
// original-currency box ("Y") and the asset group ("A" all groups). The
// summary by sub object has no one-group members.
std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp);

// A print button pressed with this currency entry: the tab's range must be
// filled in and in order, and the currency of a chosen-currency schedule
// must be usable (each refusal shown to the user, nothing run); then the
// currency goes into GloForexCode and GloForexRate and the member runs.
common::PrintOutcome printPressed(Tab tab, Kind button, const std::string& currency);

// The selection window "Print Capital Allowance Schedule".
void Main();

report::Layout scheduleLayout(const ScheduleMember& m);
// Runs a member with the installed report services: asks the output, walks
// the assets under the progress window and ends in the print preview.
report::Response runSchedule(const ScheduleMember& m);

// Every member into the report catalog.
void registerSchedules();

}  // namespace qm::caschedule
