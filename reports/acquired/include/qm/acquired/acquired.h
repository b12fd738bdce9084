#pragma once
// ivremont, the acquired-assets report program: its selection state, its
// selection window `Main` and the 23 acquired-asset reports. Every report
// lists the open, undisposed assets bought within a purchase-date range
// with an acquisition method within a range, in one of six orders, with
// each asset's cost, accumulated depreciation and net book value: at the
// rate of the chosen currency, or in each asset's original currency. The
// reports are one procedure over a table of members, and every member keeps
// its procedure name ("AssetPurchaseLocOCRptGrp") as an entry point in the
// report catalog.
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/selectionwindow.h"
#include "qm/common/schedules.h"
#include "qm/common/selection.h"
#include "qm/common/sortorders.h"
#include "qm/decimal.h"
#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::acquired {

inline constexpr std::string_view kProgram = "ivremont";

// The program-wide selection that `Main` writes and the reports read: the
// shared one and the range of acquisition methods.
struct AcquiredGlobals : common::SelectionGlobals {
    std::string MainStartAcq, MainEndAcq;  // STRING(2)
};
AcquiredGlobals& globals();

// The six orders of the window's tabs: the shared order (the key, the
// group levels with their captions and footers) with the report's title.
// At the chosen rate, in the location and cost-centre orders each code's
// assets are given in type, category and asset-number order (no key holds
// those fields after the code), so that each type and category forms one
// group in it. In the original currency the key alone orders the lines (by
// branch the one of branch, location and asset number): a type or category
// group closes and opens again wherever the next asset's differs.
struct AcquiredOrder : common::ScheduleOrder {
    std::string_view title;  // "List of Assets Purchased By Location"
    bool sortWithin = false;
    db::KeyId<dict::fields::AssetTable> originalKey{};  // the key the original currency walks
};
const std::vector<AcquiredOrder>& orders();
const AcquiredOrder& orderOf(common::SortTab tab);

struct AcquiredMember {
    std::string procedure;  // "AssetPurchaseBranchOCRptGrp"
    const AcquiredOrder* order;
    bool original;  // in each asset's original currency
    bool oneGroup;  // only the chosen asset group
    std::string pdfName;  // PDF subject and producer: the all-groups report in the chosen currency
};
const std::vector<AcquiredMember>& acquiredReports();
const AcquiredMember* findAcquired(std::string_view procedure);

// The member a tab's "&Print Report" runs, by the original-currency box
// ("Y") and the asset group ("A" all groups). By cost centre there is no
// one-group report in the original currency: the one at the chosen rate
// prints instead.
std::string acquiredFor(common::SortTab tab, std::string_view oc, std::string_view assetGrp);

// The amounts of a line. At the chosen rate the cost and the accumulated
// depreciation (year to date and prior years together) are each divided by
// the rate once and rounded; in the original currency the cost is as
// stored and each depreciation figure is divided by the asset's exchange
// rate and rounded on its own before they are added. The net book value is
// the difference of the rounded figures.
struct LineAmounts {
    Decimal cost, accumDepn, nbv;
};
LineAmounts chosenAmounts(const Decimal& price, const Decimal& depYtd, const Decimal& depPrior,
                          const Decimal& rate);
LineAmounts originalAmounts(const Decimal& priceOC, const Decimal& depYtd, const Decimal& depPrior,
                            const Decimal& exRate);

report::Layout acquiredLayout(const AcquiredMember& m);
// Runs a member with the installed report services: asks the output, walks
// the assets under the progress window and ends in the print preview.
report::Response runAcquired(const AcquiredMember& m);

// Every member into the report catalog.
void registerAcquiredReports();

// What a tab's print button does: checks the ranges and the currency, sets
// the chosen currency and runs the member. Public for the window's tests.
common::PrintOutcome printPressed(common::SortTab tab, const std::string& currency);

// The selection window "Print Acquired Assets Report".
void Main();

}  // namespace qm::acquired
