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

// Where the selection row of a member's page header puts its items
// (thousandths of an inch from the header's left and top edges) and what
// the items are called; 0 for an item the member does not print.
struct HeadingRow {
    report::Thou y = 594;
    report::Thou printFrom = 42, from = 615, rangeW = 0;  // rangeW 0: as wide as the range picture
    report::Align rangeAlign = report::Align::Center;    // the FROM and TO values in their width
    report::Thou toCaption = 0, to = 0;
    report::Thou asAtCaption = 0, asAt = 0;
    report::Thou currencyCaption = 0, currency = 0;
    report::Thou joiner = 0, rate = 0;                    // the chosen currency's " @ " and rate
    report::Thou groupCaption = 0, group = 0, groupY = 0;  // the asset group
    report::Thou printedCaption = 0, printed = 0, printedW = 0;
    report::Align printedAlign = report::Align::Right;
    // The widths of the items that have a box of their own; 0 as wide as
    // their text or picture.
    report::Thou toCaptionW = 0, asAtCaptionW = 0, asAtW = 0, currencyCaptionW = 0, currencyW = 0, joinerW = 0,
                 rateW = 0, printedCaptionW = 0;
    report::Thou boxHeight = 0;  // the height of the items with a width; 0 the text's
    report::Align groupAlign = report::Align::Center;
    std::string_view asAtLabel = "String52", currencyLabel = "String5:2", joinerLabel = "String5:3",
                     groupLabel = "String5:2";
    std::string_view printedText = "Date Printed:";
    int points = 7;  // the header's text size
};

// A group header of a detailed member: its height and where its code
// stands, under which label; the description (or caption) follows the
// level's own.
struct GroupHeaderPlace {
    report::Thou height = 0;
    std::string_view codeLabel;
    report::Thou codeX = 0, codeY = 0, codeW = 0;
    report::Thou descriptionW = 0;  // 0: as wide as its picture
};

// The type of a detailed member below its page header: the size of its
// asset lines, group footers, grand total and page number, and whether the
// group codes and the totals print bold.
struct DetailedType {
    int points = 6;
    bool bold = true;
};

struct ScheduleMember {
    std::string procedure;  // "DetDepnScheTypeOCRptGrp"
    Kind kind;
    bool original;  // in the assets' original currencies
    bool oneGroup;  // only the chosen asset group
    const ScheduleOrder* order;
    std::string title;    // "Detailed Depreciation Schedule By Type"
    std::string pdfName;  // PDF subject and producer: its own name or its chosen-currency, all-groups twin
    HeadingRow heading{};
    std::vector<GroupHeaderPlace> headers{};  // detailed members: one per group level, outermost first
    DetailedType type{};                      // detailed members
    // The original-currency schedules but the detailed ones by asset number,
    // branch, category and cost centre run a frame of their own: a refused
    // output question closes without keeping the progress window's place,
    // and the detailed ones print the heading's range from the left of its
    // places.
    bool ownFrame = false;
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
// Makes the currency browse ask mayChangeCurrencies and the currency form's
// Exit leave it cancelled without asking to save; done once when the
// program starts.
void installCurrencyMaintenance();

// The figures of one asset line: the schedules' shared line (each amount
// divided by the rate and rounded on its own, the net book value from the
// rounded figures without the month's depreciation).
using common::LineAmounts;
using common::lineAmounts;

report::Layout scheduleLayout(const ScheduleMember& m);
report::Response runSchedule(const ScheduleMember& m);

void registerSchedules();

}  // namespace qm::depnschedule
