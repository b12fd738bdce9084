#pragma once
// What the asset schedule programs share: the orders their schedules walk
// (a tab of the selection window, the key, the group levels), the walk
// itself over the asset table, the figures of an asset line and the run of
// a member.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/reportsupport.h"
#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/fw/view.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"
#include "qm/report/value.h"

namespace qm::common {

// A group level of an order: the break field, what its header shows and
// what its footer says.
struct ScheduleLevel {
    std::string_view field;        // the break field by its label: "ASS:Type"
    int width = 0;                 // characters of the code
    std::string_view description;  // the looked-up description ("" none): "TYP:Description"
    std::string_view caption;      // printed before the code in the header ("" none)
    std::string_view footer;       // "Sub-Total (Type)"
};

// One order of the schedules: a tab of the window, the key it walks (the
// type order walks type and category) and its group levels.
struct ScheduleOrder {
    SortTab tab;
    std::string_view word;  // in the procedure names: "AssetNo", "Type", ...
    db::KeyId<dict::fields::AssetTable> key;
    std::vector<ScheduleLevel> levels;  // outermost first; none by asset number
    // The range: its globals, their names in the heading, the field, the caption.
    const SortOrder& sort() const { return sortOrder(tab); }
};

// The orders of the asset schedules as a program words them: the captions
// before the index code and the sub object in their group headers, the sub
// object's footer, and whether the tax category (its codes, then the
// categories) is an order after them.
struct ScheduleWording {
    std::string_view indexCaption, subObjectCaption, subObjectFooter;
    bool taxCategory = false;
};
std::vector<ScheduleOrder> scheduleOrders(const ScheduleWording& wording);

// The order of `tab` among `orders`; the first order (by asset number) for
// a tab that has none.
const ScheduleOrder& scheduleOrderOf(const std::vector<ScheduleOrder>& orders, SortTab tab);

// Whether a schedule shows the open assets that carry a disposal code (sold
// or written off in the year, closed only at the year end).
enum class Disposed { Excluded, Included };

// Sets up the walk of a schedule on a view of `Asset`: the order's key from
// `from` to `to`, joined to the code tables whose descriptions its levels
// show, over the open assets (without a disposal code unless included) and,
// when `group` is not empty, of that asset group. `asset` is the view's
// record buffer.
void setScheduleWalk(fw::View& view, const ScheduleOrder& order, const std::string& from, const std::string& to,
                     const db::Record& asset, std::string group, Disposed disposed = Disposed::Excluded);

// The selection a heading shows: the range `from` to `to` under the
// order's names, the asset group and the currencies; `rateName` names the
// chosen currency's rate.
void bindSelection(report::Bindings& b, const SelectionGlobals& sel, std::string_view fromName,
                   const std::string& from, std::string_view toName, const std::string& to,
                   const std::string& assetGrp, std::string rateName = "GloForexRate");

// The variables every schedule prints: the company, today, the as-at date,
// the order's range and the asset group in the heading, the purchase date
// and the months left on a line (filled by the walk).
struct ScheduleVars {
    std::string coName, today, closing, purDate, from, to, assetGrp;
    Decimal totMonths;
    // Fills the heading from the selection and binds these variables and the
    // currencies by their names in the layouts; `rateName` names the chosen
    // currency's rate.
    void bind(report::Bindings& b, const CompanyHeading& company, const SelectionGlobals& sel,
              const ScheduleOrder& o, std::string rateName);
    // The heading's company name and dates from `company`.
    void heading(const CompanyHeading& company, const SelectionGlobals& sel);
    // The same for an order of a program's own: the range `rangeFrom` to
    // `rangeTo`, named `fromName` and `toName` in the heading.
    void bind(report::Bindings& b, const CompanyHeading& company, const SelectionGlobals& sel,
              std::string rangeFrom, std::string rangeTo, std::string_view fromName, std::string_view toName,
              std::string rateName);
};

// The stored amounts of a schedule's asset line: the cost (or tax value) and
// what has been written off in the month, the year to date and the prior
// years.
using AssetField = db::FieldId<dict::fields::AssetTable>;
struct LineFields {
    AssetField cost;                         // in the home currency
    std::optional<AssetField> costOriginal;  // the cost as kept in the asset's own currency;
                                             // none: the cost divided by the asset's rate
    std::optional<AssetField> month;         // none: the line has no month's figure (0)
    AssetField ytd, prior;
};

// The figures of one asset line in the schedule's currency: each amount
// divided by the rate (the chosen currency's or the asset's own) and
// rounded on its own; the accumulated write-off and the net book value
// (the written-down value of an allowance schedule) formed from the rounded
// figures, without the month's.
struct LineAmounts {
    Decimal cost, month, ytd, prior, accumulated, netBookValue;
};
LineAmounts lineAmounts(const Decimal& cost, const Decimal& month, const Decimal& ytd, const Decimal& prior,
                        const Decimal& rate);
// The line of `asset`: in the chosen currency (divided by `chosenRate`) or,
// when `original`, in the asset's own (divided by its exchange rate, the
// cost as kept in that currency where the asset keeps one).
LineAmounts lineAmounts(const db::Record& asset, const LineFields& fields, bool original, const Decimal& chosenRate);

// The variables by which a member's layout prints the line's figures; ""
// for a figure it does not print.
struct LineNames {
    std::string cost, month, ytd, prior, accumulated, netBookValue;
};

// What tells one schedule program's runs from another's.
struct ScheduleProgram {
    std::string_view name;                       // the program, named in the run's setup
    std::vector<std::string_view> codeTables;    // opened beside Asset; their records are bound
    std::string rateName;                        // the chosen currency's rate in the headings
    std::vector<report::Generator> generators;   // "Select an Output"'s order; none: the engine's
    LineFields fields;
    report::XmlBlanks xmlBlanks = report::XmlBlanks::Kept;  // what the XML keeps of trailing blanks
    bool cancelledFileEnds = false;  // a cancelled file question ends the preview (RunSetup)
};

// One member's run.
struct ScheduleRun {
    const ScheduleOrder* order;
    std::string_view procedure, pdfName;
    bool original = false;  // in the assets' own currencies
    bool oneGroup = false;  // only the chosen asset group
    bool summary = false;   // with group levels, the detail band only tallies ("DETAIL1")
    LineNames names;
    // Where the read as the progress window opens finds the company record.
    CompanyFrom company = CompanyFrom::Held;
    bool refusedKeepsPlace = true;  // a refused output question keeps the progress window's place (RunSetup)
};

// Runs a member of a schedule program over the selection `sel` (copied as
// it stands when the run starts): opens the tables, reads the company
// heading again when the progress window opens (from where the run's
// `company` says), walks the open assets of
// the order's range (of the asset group when one group is chosen) and
// prints each asset's line with `layout`. Cancelled when a table cannot be
// opened; a company record that cannot be read stops the program.
report::Response runSchedule(const ScheduleProgram& program, const ScheduleRun& run, report::Layout layout,
                             const SelectionGlobals& sel);

}  // namespace qm::common
