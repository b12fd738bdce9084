#pragma once
// quenlow, the capital allowance schedule program: its selection state, the
// choice of schedule by the print buttons, and the 70 schedules. The
// schedules are four families (detailed and summary, each in the chosen
// currency and in the assets' original currencies), each one procedure over
// a table of members; every member keeps its procedure name
// ("DetCAAssetNoRpt") as an entry point in the report catalog.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/selectionwindow.h"
#include "qm/decimal.h"
#include "qm/dict/fields.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::caschedule {

// The program-wide selection state that the selection window writes and the
// schedules read.
struct ScheduleGlobals {
    std::string MainStartNo, MainEndNo;          // STRING(16)
    std::string MainStartType, MainEndType;      // STRING(4)
    std::string MainStartCat, MainEndCat;        // STRING(4)
    std::string MainStartBra, MainEndBra;        // STRING(6)
    std::string MainStartLoc, MainEndLoc;        // STRING(6)
    std::string MainStartCos, MainEndCos;        // STRING(5)
    std::string MainStartInd, MainEndInd;        // STRING(9)
    std::string MainStartSub, MainEndSub;        // STRING(5)
    std::string MainStartTaxCat, MainEndTaxCat;  // STRING(3)
    std::string OC = "N";                        // GLO:OC, "Y" or "N"
    std::string AssetGrp = "A";                  // A, or one ASS:FRSGroup value
    std::string OrigCurrency;                    // GLO:OrigCurrency, the company's home currency code
    int32_t AsAtDate = 0;                        // the as-at date, fixed when the window opens
    std::string GloForexCode;                    // STRING(3)
    Decimal GloForexRate;                        // DECIMAL(19,10)
};
ScheduleGlobals& globals();

// The tabs of the selection window, in their order.
enum class Tab { AssetNo, Type, Category, Branch, Location, CostCenter, IndexCode, SubObject, TaxCat };
inline constexpr int kTabs = 9;

// A group level of an order: the break field, what its header shows and
// what its footer says.
struct ScheduleLevel {
    std::string_view field;        // the break field by its label: "ASS:Type"
    int width = 0;                 // characters of the code
    std::string_view description;  // the looked-up description ("" none)
    std::string_view caption;      // printed before the code in the header ("" none)
    std::string_view footer;       // "Sub-Total (Type)"
};

// One order of the schedules: a tab of the window.
struct ScheduleOrder {
    Tab tab;
    std::string_view word;     // in the procedure names: "AssetNo", "Type", ...
    std::string_view caption;  // the tab's caption and the titles' ending: "Asset No"
    db::KeyId<dict::fields::AssetTable> key;      // the Asset key walked
    db::FieldId<dict::fields::AssetTable> field;  // its first component: the range
    std::string ScheduleGlobals::*from = nullptr;
    std::string ScheduleGlobals::*to = nullptr;
    std::string_view fromName, toName;  // the range globals' names in the heading
    int width = 0;                      // characters of the range values
    std::vector<ScheduleLevel> levels;  // outermost first; none by asset number
};
const std::vector<ScheduleOrder>& orders();
const ScheduleOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

// A member of the schedule families.
struct ScheduleMember {
    std::string procedure;  // "DetCAScheTypeOCRptGrp"
    Kind kind;
    bool original;          // in the assets' original currencies
    bool oneGroup;          // only the chosen asset group
    const ScheduleOrder* order;
    std::string title;      // "Detailed Capital Allowance Schedule By Type"
    std::string pdfName;    // PDF subject and producer: the chosen-currency, all-groups twin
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
