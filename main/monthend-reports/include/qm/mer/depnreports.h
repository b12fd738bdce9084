#pragma once
// The month-end depreciation reports: the `Depn` records of one month-end
// date by asset number, account, asset type, category, cost centre or
// branch; detailed (a line per record, grouped with sub-totals) or summary
// (one line per group); in home currency or in each asset's original
// currency. One procedure prints all of them from a member row; every
// member is reachable by its procedure name ("DetDepreciationByAssetNoRpt").
//
// A report takes the month-end date (and the home currency code) from the
// program-wide selection once, when it starts, and fills its heading before
// the first page, so a month without records prints a page whose heading is
// complete and whose grand totals are 0.00. In original currency each
// record's depreciation is divided by its asset's rate and rounded to 0.01;
// a rate of zero, or a missing asset, gives 0.00.
#include <string_view>
#include <vector>

#include "qm/report/layout.h"
#include "qm/report/run.h"

namespace qm::mer {

enum class Grouping { AssetNo, Account, Type, Category, CostCtr, Branch };

// Positions of one home-currency layout (thousandths of an inch).
struct DepnColumns {
    // Page heading.
    report::Thou titleY, printDateX;
    // Column headings: Asset No / Code, Description, Type, Cat, CCtr, Branch
    // (0: none), PurDate, Qty, Cost, Depn Amount.
    report::Thou head[10];
    // Detail line: Asset No, Description, Type, Cat, CCtr, Branch (0: none),
    // PurDate, Qty, Cost, Depn Amount; description width and characters;
    // width of the amounts.
    report::Thou line[10];
    report::Thou descWidth;
    int descChars;
    // Grand total: "Grand Total", the two totals, their width; rule x, length.
    report::Thou grandLabelX, grandCostX, grandDepnX, grandWidth, ruleX, ruleLength;
    // Group heading (detailed) or group line (summary): description x and
    // width; group footer rule x and length (detailed).
    report::Thou groupDescX, groupDescWidth, footRuleX, footRuleLength;
    // The y of the Depn Amount heading.
    report::Thou depnHeadY = 781;
    // How far the grand-total rule's right end stands below its left end.
    report::Thou ruleRise = 0;
};

struct DepnMember {
    std::string_view procedure;
    Grouping grouping;
    bool summary;
    bool original;
    std::string_view title;
    const DepnColumns* columns;
    // Original currency: the heading's currency caption and its x, the code's x.
    std::string_view currencyCaption;
    report::Thou currencyX, codeX;
    report::Thou titleY;  // 0: the columns' title position
};

const std::vector<DepnMember>& depreciationReports();
const DepnMember* findDepreciationReport(std::string_view procedure);

report::Layout depreciationReportLayout(const DepnMember& m);
// Runs a member with the installed report services (common/reportsupport.h).
report::Response runDepreciationReport(const DepnMember& m);

// Every member into the report catalog and the main program's procedures.
void registerMonthEndReports();

}  // namespace qm::mer
