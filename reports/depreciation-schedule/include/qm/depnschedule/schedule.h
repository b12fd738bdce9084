#pragma once
// corvelle, the depreciation schedule program: its selection state, the
// choice of schedule by the print buttons, and the 64 schedules. They are
// four families (detailed on a landscape page and summary on a portrait
// page, each in the chosen currency and in the assets' original
// currencies), each one procedure over a table of members; every member
// keeps its procedure name ("DetDepnScheAssetNoRpt") as an entry point in
// the report catalog.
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

namespace qm::depnschedule {

// The program-wide selection state the window writes and the schedules
// read. GloForexRate holds the chosen currency's rate as stored: the
// schedules divide by it and the headings print it.
using ScheduleGlobals = common::SelectionGlobals;
ScheduleGlobals& globals();

using Tab = common::SortTab;
inline constexpr int kTabs = 8;

// The orders of the schedules, their group levels.
using ScheduleLevel = common::ScheduleLevel;
using ScheduleOrder = common::ScheduleOrder;
const std::vector<ScheduleOrder>& orders();
const ScheduleOrder& orderOf(Tab t);

enum class Kind { Detailed, Summary };

struct ScheduleMember {
    std::string procedure;  // "DetDepnScheTypeOCRptGrp"
    Kind kind;
    bool original;  // in the assets' original currencies
    bool oneGroup;  // only the chosen asset group
    const ScheduleOrder* order;
    std::string title;    // "Detailed Depreciation Schedule By Type"
    std::string pdfName;  // PDF subject and producer: the chosen-currency, all-groups twin
};
const std::vector<ScheduleMember>& schedules();
const ScheduleMember* findSchedule(std::string_view procedure);

// The member a print button runs, by the original-currency box ("Y") and
// the asset group ("A" all groups).
std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp);

// A print button pressed with this currency entry: the tab's range must be
// filled in and in order and the currency usable (a rate of zero refused);
// then the currency goes into GloForexCode and GloForexRate and the member
// runs.
common::PrintOutcome printPressed(Tab tab, Kind button, const std::string& currency);

// The selection window "Print Depreciatin Schedule".
void Main();

// The currency lookup of the window, "Browse Foreign Currencies", from
// which currencies are also added, changed and deleted.
void ViewForex();
// Before each add, change or delete of a currency: asks the user ID and
// password and says whether that user's level has `flag` (the right to edit
// foreign currencies); a refusal is shown to the user.
bool mayChangeCurrencies(std::string_view flag);
inline constexpr std::string_view kCurrencyRightTitle = "Foreign Currencies";
inline constexpr std::string_view kNoCurrencyRight =
    "You have no right to add, change or delete foreign currencies.";
// A logon left by Exit or the close box, or refused three times.
inline constexpr std::string_view kCurrencyNotChanged =
    "No user ID and password were confirmed: the foreign currencies were not changed.";
// Makes the currency browse ask mayChangeCurrencies and the currency form
// refuse a rate of zero; done once when the program starts.
void installCurrencyMaintenance();

// The figures of one asset line in the chosen currency (divided by `rate`)
// or in the asset's own (divided by its exchange rate): each amount rounded
// on its own, the net book value from the rounded figures without the
// month's depreciation.
struct LineAmounts {
    Decimal cost, month, ytd, prior, netBookValue;
};
LineAmounts lineAmounts(const Decimal& cost, const Decimal& month, const Decimal& ytd, const Decimal& prior,
                        const Decimal& rate);

report::Layout scheduleLayout(const ScheduleMember& m);
report::Response runSchedule(const ScheduleMember& m);

void registerSchedules();

}  // namespace qm::depnschedule
