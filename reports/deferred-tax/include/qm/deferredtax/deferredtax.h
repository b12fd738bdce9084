#pragma once
// dunmarra, the deferred tax program: its selection state, its selection
// window `Main`, and the 56 deferred taxation schedules. The schedules are
// two families (detailed: one line per asset; summary: one line per group,
// or per asset in asset-number order), each over seven orders, in the
// chosen currency or the assets' original currencies, for every asset group
// or one. Every member keeps its procedure name ("DetDTScheTypeRpt") as an
// entry point in the report catalog.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::deferredtax {

// The program-wide selection that `Main` writes and the schedules read.
struct DeferredTaxGlobals : common::SelectionGlobals {
    std::string MainStartTaxCat, MainEndTaxCat;  // STRING(3)
    Decimal TaxRate = Decimal::parse("0.00");    // DECIMAL(5,2), per cent
    std::string TaxRateText = "0.00";            // the window's entry, as typed
};
DeferredTaxGlobals& globals();

// The tabs of the selection window, in their order.
enum class Tab { AssetNo, Type, Category, Branch, Location, CostCenter, TaxCategory };
inline constexpr int kTabs = 7;

// A group level of an order: the break field, its code and description.
struct GroupLevel {
    std::string_view field;        // "ASS:Category"
    std::string_view description;  // "CAT:Description"
    int descWidth;                 // characters of the description
    std::string_view caption;      // "Sub Total (Category)"
};

// One order of the schedules: a tab of the window.
struct ScheduleOrder {
    Tab tab;
    std::string_view word;     // in the procedure names: "AssetNo", "Type", "Cat", ...
    std::string_view caption;  // the tab's caption
    std::string_view by;       // the titles' ending
    db::KeyId<dict::fields::AssetTable> key;
    db::FieldId<dict::fields::AssetTable> field;  // the key's first component: the range
    std::string DeferredTaxGlobals::*from;
    std::string DeferredTaxGlobals::*to;
    std::string_view fromName, toName;
    int width;
    common::RangeLookup lookup;      // the range's table and lookups
    std::vector<GroupLevel> levels;  // outer first; none in asset-number order
};
const std::vector<ScheduleOrder>& orders();
const ScheduleOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

// A member of the schedule families.
// Where a summary's selection line puts its items (thousandths of an inch
// from the band's left; 0: the item is absent).
struct SelectionLine {
    report::Thou y = 615;
    report::Thou from = 604, toLabel = 0, to = 0;      // "Print From :" stands at 42
    std::string rateCaption = "Taxation Rate :";
    report::Thou rateY = 0;                            // 0: on the line
    report::Thou rateLabel = 0, rate = 0, rateWidth = 469, percent = 0;
    report::Thou rateLabelWidth = 0;                   // a box for the caption (0: as wide as its text)
    report::Thou rateHeight = 0;                       // the rate's box height (0: a line's)
    report::Thou percentWidth = 0, percentHeight = 0;  // a box for "%" (0: none)
    report::Align percentAlign = report::Align::Center;  // "%" in its box
    std::string currencyCaption = "Currency :", currencyName = "String5:2", atName = "String5:3";
    report::Thou currencyY = 0;                        // 0: on the line
    report::Thou currency = 0, code = 0, at = 0, fxRate = 0;  // no " @ " and rate after the original currency
    report::Thou fxRateWidth = 0;                      // the rate right-aligned in this width (0: left)
    std::string groupName = "String5:2";
    report::Thou groupY = 0, group = 0, groupValue = 0;  // "Asset Group :" and the letter
    report::Thou asAtY = 0, asAt = 0, asAtValue = 0;    // "Report As At :" and the date (0: absent)
    bool asAtRight = false;                            // the as-at date right-aligned, ending where the date printed ends
    std::string printedCaption = "Date Printed:";
    report::Thou printed = 0, printedValue = 0;
    bool printedRight = true;                          // the date right-aligned
};

struct ScheduleMember {
    std::string procedure;  // "DetDTScheTypeRpt"
    Kind kind;
    bool original;  // in the assets' original currencies
    bool oneGroup;  // only the chosen asset group
    const ScheduleOrder* order;
    std::string title;
    bool asksOutput;      // the output question before the run
    std::string pdfName;  // PDF subject and producer
    // Where the heading places each item of the selection line.
    SelectionLine selection{};
};
const std::vector<ScheduleMember>& schedules();
const ScheduleMember* findSchedule(std::string_view procedure);

// The member a print button runs, by the original-currency box ("Y") and
// the asset group ("A" all groups).
std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp);

// The deferred tax of one asset line. The allowance and depreciation
// amounts are converted to the report's currency first (each rounded to
// 0.01 on its own); each deferred-tax figure is (allowance - depreciation)
// x rate / 100, cut to two places towards zero; the total is the year to
// date plus prior years (the month lies within the year to date).
struct LineAmounts {
    Decimal caMonth, caYtd, caPrior, depMonth, depYtd, depPrior;
};
struct DeferredTax {
    Decimal current, ytd, prior, total;
};
DeferredTax deferredTax(const LineAmounts& converted, const Decimal& taxRate);

report::Layout scheduleLayout(const ScheduleMember& m);
// Runs a member with the installed report services.
report::Response runSchedule(const ScheduleMember& m);

// Every member into the report catalog.
void registerSchedules();

// The selection window "Print Deferred Taxation Schedule".
void Main();

}  // namespace qm::deferredtax
