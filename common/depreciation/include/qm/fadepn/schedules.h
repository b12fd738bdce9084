#pragma once
// The fixed-asset depreciation schedules of the two schedule programs:
// lumbrel prints them by branch, type and category over a range of
// branches, moltrake by type and category over a range of types. Each
// program has eight members, detailed and summary, each in the chosen
// currency or in the assets' original currencies, for all asset groups or
// for one; the sixteen are one table, printed by one procedure on two
// layouts (detailed, summary). Every member keeps its procedure name
// ("DetFAScheDepnOCRptGrp") as its entry point in its program's catalog.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/schedules.h"
#include "qm/common/selectionwindow.h"
#include "qm/common/sortorders.h"
#include "qm/dict/tables.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::fadepn {

// The program-wide selection the window writes and the schedules read:
// the range, currency, group and original-currency choices, the as-at date
// (GloClosingDate) and the first day of the financial year.
struct ScheduleGlobals : common::SelectionGlobals {
    int32_t VarYearStart = 0;
};
ScheduleGlobals& globals();

enum class Kind { Detailed, Summary };

// The order of a program's schedules: by branch, type and category
// (lumbrel) or by type and category (moltrake).
const common::ScheduleOrder& orderOf(dict::Program program);

struct ScheduleMember {
    dict::Program program;  // Lumbrel or Moltrake
    std::string procedure;  // "SumFAScheDepnOCRptGrp"
    Kind kind;
    bool original;  // in the assets' original currencies
    bool oneGroup;  // only the chosen asset group
    // How the heading spells two captions: "Report As At:" or with a blank
    // before the colon, and the same of "Date Printed :".
    bool asAtSpaced, printedSpaced;
    std::string title;    // "Detailed Fixed Asset Schedule By Branch"
    std::string pdfName;  // PDF subject and producer: the all-groups, chosen-currency twin
    const common::ScheduleOrder& order() const { return orderOf(program); }
    bool byBranch() const { return program == dict::Program::Lumbrel; }
};
const std::vector<ScheduleMember>& schedules();
const ScheduleMember* findSchedule(dict::Program program, std::string_view procedure);

// The member a print button runs, by the original-currency box ("Y") and
// the asset group ("A" all groups).
std::string scheduleFor(Kind button, std::string_view oc, std::string_view assetGrp);

// A print button of `program`'s window pressed with this currency entry:
// the range must be filled in and in order, and the currency of a
// chosen-currency schedule must exist with a rate (each refusal shown to the
// user, nothing run); then the currency goes into GloForexCode and
// GloForexRate and the member runs.
common::PrintOutcome printPressed(dict::Program program, Kind button, const std::string& currency);

// The selection window of `program`: its title, help topic and range; the
// as-at date and the financial year are fixed when it opens.
struct WindowSpec {
    std::string title, help;
    common::RangeLookup lookup;
};
void runSelectionWindow(dict::Program program, const WindowSpec& spec);

report::Layout scheduleLayout(const ScheduleMember& m);
// Runs a member with the installed report services: asks the output, walks
// the assets under the progress window and ends in the print preview.
report::Response runSchedule(const ScheduleMember& m);

// The members of `program` into its report catalog.
void registerSchedules(dict::Program program);

}  // namespace qm::fadepn
