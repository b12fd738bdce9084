#pragma once
// The capital-allowance fixed-asset schedules of the two allowance schedule
// programs, jorvale (branch by branch) and kestrin (the whole register):
// each program has two tabs (asset type and category, tax category), two
// layouts (two rows or one row per asset), the chosen currency or the
// assets' original currency, all asset groups or one. That is sixteen
// members per program over two layouts; one procedure runs every member of
// both programs and every line is worked out by scheduleFigures(). Every
// member keeps its procedure name ("TwoRowFAScheCATaxOCRptGrp") as its entry
// point in the program's report catalog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/ca/figures.h"
#include "qm/common/schedules.h"
#include "qm/common/selectionwindow.h"
#include "qm/common/sortorders.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::ca {

// The program-wide selection state: the shared globals and the first day of
// the financial year, both dates fixed when the selection window opens.
struct ScheduleGlobals : common::SelectionGlobals {
    int32_t GloFYStart = 0;
};
ScheduleGlobals& globals();

// The two tabs of either selection window.
enum class Tab { AssetType, TaxCategory };
// The two print buttons of a tab.
enum class Rows { Two, One };

// The order of a tab in one program: the key walked, the range and its
// globals, the group levels (outermost first).
struct ScheduleOrder {
    dict::Program program;
    Tab tab;
    db::KeyId<dict::fields::AssetTable> key;
    db::FieldId<dict::fields::AssetTable> rangeField;
    std::string common::SelectionGlobals::*from;
    std::string common::SelectionGlobals::*to;
    std::string_view fromName, toName;  // as the heading names them
    int width;                          // characters of the range codes
    std::vector<common::ScheduleLevel> levels;
};
const ScheduleOrder& orderOf(dict::Program program, Tab tab);

struct ScheduleMember {
    std::string procedure;  // "OneRowFAScheCAOCRptGrp"
    const ScheduleOrder* order;
    Rows rows;
    bool original;  // in each asset's original currency
    bool oneGroup;  // only the asset group chosen
    std::string title;
    std::string pdfName;  // PDF subject and producer: the chosen-currency, all-groups twin
    ScheduleOptions options;
    report::XmlBlanks xmlBlanks = report::XmlBlanks::Kept;  // what the XML keeps of each text's trailing blanks
};
// The sixteen members of a program.
const std::vector<ScheduleMember>& schedules(dict::Program program);
const ScheduleMember* findSchedule(dict::Program program, std::string_view procedure);

// The member a print button runs, by the original-currency box ("Y") and
// the asset group ("A" all groups).
std::string scheduleFor(Tab tab, Rows rows, std::string_view oc, std::string_view assetGrp);

// A print button pressed with this currency entry: the tab's range must be
// filled in and in order and the currency of a chosen-currency schedule
// usable (each refusal shown, nothing run); then the currency goes into
// GloForexCode and GloForexRate and the member runs.
common::PrintOutcome printPressed(dict::Program program, Tab tab, Rows rows, const std::string& currency);

report::Layout scheduleLayout(const ScheduleMember& m);
report::Response runSchedule(const ScheduleMember& m);

// The program's members into its report catalog.
void registerSchedules(dict::Program program);

// The selection window of either program: its two tabs, the currency and
// group choices, "&Update" and "E&xit". When it opens it fixes the as-at
// date and the first day of the financial year.
void selectionWindow(dict::Program program);

// "Update Capital Allowance Data": rebuilds the allowance-totals table at
// once when it opens, showing the records read; Ctrl-Delete or Cancel stops
// it, leaving the previous table. The window stays open with its closing
// message until the user closes it.
void UpdateInitAllowance();

}  // namespace qm::ca
