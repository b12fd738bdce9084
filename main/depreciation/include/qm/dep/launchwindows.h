#pragma once
// The period report launch windows:
//   PrnPostJournal      "Print Posting Journal Report"
//   PrnMthEndDepn       "Print Month End Depreciation Report"
//   YEAssetDisposal     "Print Asset Disposal Report"
//   PrnDisposalJournal  "Print Asset Disposal Posting Journal"
//
// Each keeps its selection in the program-wide values (DepGlobals): the
// month-end date (?MAINMONTHENDDATE, with the month-end date list on
// ?CALLLOOKUP), or the date range (?STARTDATE, ?ENDDATE with the calendar
// buttons ?CALENDAR, ?CALENDAR:2) and on YEAssetDisposal the asset range
// (?MAINSTARTNO, ?MAINENDNO with ?CALLLOOKUP, ?CALLLOOKUP:2). Opening clears
// the original-currency box ?GLO:OC; except on YEAssetDisposal the box is
// usable only while the company has an original currency. The date entries
// take the company's date format.
//
// A month-end date or asset number typed that has no record opens its list;
// leaving the list without a choice keeps the typed value and puts the focus
// back on the entry. PrnDisposalJournal refuses a FROM date after the TO
// date with a message and prints nothing.
//
// The print buttons call report procedures of other subsystems by name, from
// the main program's procedure registry (frame::procedures()): the
// original-currency variant when GLO:OC is "Y", the home-currency one
// otherwise. A button stays disabled while the procedure it would call is not
// registered, and so do the asset-list buttons while their lists
// (ViewAssetNoStart, ViewAssetNoEnd) are not; each comes alive when its
// subsystem registers it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/ui/window.h"

namespace qm::dep {

inline constexpr std::string_view kPostJournalTitle = "Print Posting Journal Report";
inline constexpr std::string_view kMthEndDepnTitle = "Print Month End Depreciation Report";
inline constexpr std::string_view kAssetDisposalTitle = "Print Asset Disposal Report";
inline constexpr std::string_view kDisposalJournalTitle = "Print Asset Disposal Posting Journal";
inline constexpr std::string_view kInvalidDateRange =
    "Invalid selection.  FROM: field cannot be greater than TO: field ";

// Which report a print button calls.
struct ReportChoice {
    std::string_view window;      // the launch window's procedure
    std::string_view button;      // "?BUTTON3:2"
    std::string_view tab;         // the tab holding it; "" when none
    std::string_view original;    // the original-currency variant
    std::string_view home;        // the home-currency variant
};
const std::vector<ReportChoice>& reportChoices();

// The asset lists of YEAssetDisposal's FROM and TO entries.
inline constexpr std::string_view kAssetListFrom = "ViewAssetNoStart";
inline constexpr std::string_view kAssetListTo = "ViewAssetNoEnd";

// What tells the launch windows apart; the by-branch windows of the
// journals are made of the same parts.
struct LaunchKind {
    const char* procedure;
    ui::WindowDef (*def)();
    std::vector<std::string> tables;
    std::vector<std::string> dateEntries;
    bool monthEnd;          // a month-end date with its list
    bool assetRange;        // an asset range with its lists
    bool ocNeedsCurrency;   // the box is usable only with an original currency
    bool checksRange;       // print refuses FROM after TO
    bool branch = false;    // a branch entry (?START6) with its list (?BRANCHLOOKUP, ViewBranch)
    const std::vector<ReportChoice>* choices = nullptr;  // reportChoices() when not given
};
inline constexpr const char* kBranch = "?START6";
inline constexpr const char* kBranchLookup = "?BRANCHLOOKUP";
void runLaunchWindow(const LaunchKind& k);

// The parts of the launch windows: the original-currency box (?GLO:OC), a
// print button with its printer icon, "E&xit" (?CANCELBUTTON), an icon-only
// button, and a date entry with its tip.
ui::Control launchOcBox(ui::Rect at);
ui::Control launchPrintButton(std::string id, const char* text, ui::Rect at);
ui::Control launchExitButton(ui::Rect at);
ui::Control launchIconButton(std::string id, const char* icon, ui::Rect at);
ui::Control launchDateEntry(const char* id, int32_t& date, std::string picture, ui::Rect at, std::string tip);

void PrnPostJournal();
void PrnMthEndDepn();
void YEAssetDisposal();
void PrnDisposalJournal();

}  // namespace qm::dep
