// The disposal posting journals and the asset disposal reports place their
// heading lines, column headings, entry lines and totals where their pages
// give them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/jrn/journals.h"

namespace qm::jrn {
namespace {

using namespace common::test::places;

// ---------------------------------------------------------------- disposal posting journals

// A caption (found by its text, label "") or a field of a heading line,
// at its x.
struct LineItem {
    // Some captions carry a label as well as a text. "to " stands twice on the range line of the
    // by-asset-number reports, so its text alone would not tell String7 from String32.
    const char* label;
    const char* text;
    Thou x;
};

// Each member's additions to the period line at 552: "Branch :" and the
// branch code, "Original Currency :" and the currency code.
struct JournalAdditions {
    // Must match the member's procedure name exactly, as it is the only link between a row and its
    // member.
    const char* procedure;
    std::vector<LineItem> items;
};
// The member without additions has a row too, because the test compares the number of rows with
// the number of members.
const JournalAdditions kJournalAdditions[] = {
    {"DisposalPostingJournalRpt", {}},
    {"DisposalPostingJournalBrRpt", {{"", "Branch :", 3240}, {"Start6", "", 3698}}},
    {"DisposalPostingJournalOCRpt", {{"", "Original Currency :", 3073}, {"GLO:OrigCurrency", "", 4073}}},
    {"DisposalPostingJournalBrOCRpt",
     {{"", "Branch :", 2656}, {"Start6", "", 3115}, {"", "Original Currency :", 4094}, {"GLO:OrigCurrency", "", 5063}}},
};

// The places every member shares: the title at 260, the period line at 552,
// the headings at 781, the entry heading, the entry's four posting lines
// (debits at 5271, credits at 6427, 1063 wide), its totals at 885 between
// two rules and the grand totals at 52 over theirs.
Places disposalJournalPlaces(const DisposalJournalMember& m) {
    // The names expected for the stored amounts, by currency. The accumulated depreciation is
    // DisAccDepOC here but DisAccDepnOC in the disposal reports, so the two sets of names cannot
    // be merged.
    const char* price = m.original ? "DisPriceOC" : "DIS:Price";
    const char* cost = m.original ? "DisCostOC" : "DIS:Cost";
    const char* accDep = m.original ? "DisAccDepOC" : "DIS:AccDepn";
    // A y counts from the top of the control's own band, which is why DIS:AssetNo and ASS:AcctRcpt
    // can both stand at 10. The four posting lines are at 10, 188, 365 and 542; the last has a
    // place in both amount columns, for a profit or a loss. The columns end at 5271 + 1063 = 6334
    // and 6427 + 1063 = 7490, inside the rules that end at 7500.
    Places p = {{"VarCoName", kAny, 10, kAny, C},
                {"String4", kAny, 260, kAny, C},
                {"Box1", 0, 729, 7500, L, 271},
                {"", 10, 552, kAny, L, kAny, "For Period:"},
                {"VarStartDate", 604, 552},
                {"", 1292, 552, kAny, L, kAny, "to "},
                {"VarEndDate", 1448, 552},
                {"", 6385, 552, kAny, L, kAny, "Date :"},
                {"VarTodayDate", 6750, 552, kAny, Open},
                {"", 10, 781, kAny, L, kAny, "Asset No"},
                {"", 1271, 781, kAny, L, kAny, "Account No"},
                {"", 2677, 781, kAny, L, kAny, "Description"},
                {"", 6073, 781, kAny, L, kAny, "Debit"},
                {"", 7167, 781, kAny, L, kAny, "Credit"},
                {"DIS:AssetNo", 10, 10},
                {"ASS:Description:2", 1271, 10},
                {"VarDisposalDate", 3177, 10},
                {"DIS:Reference", 4073, 10},
                {"ASS:AcctRcpt", 1271, 10},
                {"", 2677, 10, kAny, L, kAny, "Bank - Proceeds on Disposal"},
                {price, 5271, 10, 1063, R},
                {"ASS:AcctCost", 1271, 188},
                {"CHA:Description", 2677, 188},
                {cost, 6427, 188, 1063, R},
                {"ASS:AcctAdep", 1271, 365},
                {"VarDescription", 2677, 365},
                {accDep, 5271, 365, 1063, R},
                {"ASS:AcctPnl", 1271, 542},
                {"", 2677, 542, kAny, L, kAny, "Profit / (Loss) On Disposal"},
                {"Debit", 5271, 542, 1063, R},
                {"Credit", 6427, 542, 1063, R},
                {"TotalDebit", 5271, 885, 1063, R},
                {"TotalCredit", 6427, 885, 1063, R},
                {"Line1", 5198, 802, 2302},
                {"Line2", 5188, 1146},
                {"Line3", 5188, 292, 2302},
                {"TotalDebit:2", 5271, 52, 1063, R},
                {"TotalCredit:2", 6427, 52, 1063, R},
                {"ReportPageNumber", 7063, kAny, kAny, Open}};
    // The by-branch members also print the asset's own branch in the entry, apart from the
    // selected branch on the period line.
    if (m.branch) p.push_back({"ASS:Branch", 5677, 10});
    // The procedure is a string_view, so this compares characters, not pointers. A member with no
    // matching row gets no additions and raises no error here.
    for (const JournalAdditions& a : kJournalAdditions)
        if (m.procedure == a.procedure)
            for (const LineItem& i : a.items) p.push_back({i.label, i.x, 552, kAny, L, kAny, i.text});
    return p;
}

TEST(DisposalJournalPlaces, EveryMemberPlacesItsControlsWhereItsPagesGiveThem) {
    std::map<std::string, Places> held;
    for (const DisposalJournalMember& m : disposalJournals()) held[std::string(m.procedure)] = disposalJournalPlaces(m);
    // The map is keyed by procedure, so a duplicate name lowers the count and fails here, as does
    // a member added without a row. A renamed member keeps the count, so its row has to be renamed
    // along with it.
    EXPECT_EQ(held.size(), std::size(kJournalAdditions));
    const std::vector<std::string> wrong = common::test::familyPlaceMismatches(
        disposalJournals(), held, [](const DisposalJournalMember& m) { return disposalJournalLayout(m); },
        [](const DisposalJournalMember&) { return false; });
    // The mismatches of all members are gathered first, so one failing run lists every misplaced
    // control instead of stopping at the first.
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

// ---------------------------------------------------------------- asset disposal reports

// One column: its x, its two headings with their own x (0: the column's)
// and the fields of its two detail lines, as each page gives them.
struct Column {
    // The x of the fields in both detail lines; the headings use it only where they give none of
    // their own.
    Thou x;
    const char* head1;
    Thou head1X;
    const char* head2;
    Thou head2X;
    // An empty name means that the column has no field on that line.
    const char *line1, *line2;
    // One flag covers both lines of the column, so fields that share a column are expected to
    // share an alignment.
    bool amounts;  // right-aligned from the column's x
};
// clang-format off
const Column kByAssetNoColumns[] = {
    {10, "AssetNo", 21, "", 0, "DIS:AssetNo", "", false},
    {1052, "Description /", 0, "Type of Disposal", 0, "ASS:Description", "DPT:Desc", false},
    {2479, "Qty", 2688, "", 0, "ASS:Quantity", "", true},
    {2948, "PurDate/", 0, "DisposalDd", 0, "VarPurDate", "VarDisposalDate", false},
    {3646, "PurPrice /", 4104, "Tax Value", 4094, "DIS:Cost", "DIS:TaxValue", true},
    {4604, "AccumDepn /", 4885, "AccumCA", 5073, "DIS:AccDepn", "DIS:AccCA", true},
    {5563, "Selling", 6188, "Price", 6260, "DIS:Price", "DIS:Price:2", true},
    {6521, "P/(L) /", 7146, "Chg/Allow.", 6917, "ProfitLoss", "ChargeAllowance", true},
};
// Quantity sits under the purchase date here and is expected left-aligned at 2802, whereas by
// asset number it has a right-aligned column of its own at 2479.
const Column kByDateColumns[] = {
    {21, "", 0, "DisposalDd", 0, "VarDisposalDate", "", false},
    {792, "AssetNo", 0, "Description", 0, "DIS:AssetNo", "ASS:Description", false},
    {2802, "PurDate/", 2813, "Qty", 2979, "VarPurDate", "ASS:Quantity", false},
    {3552, "PurPrice /", 4021, "Tax Value", 4010, "DIS:Cost", "DIS:TaxValue", true},
    {4542, "AccumDepn /", 4833, "AccumCA", 5021, "DIS:AccDepn", "DIS:AccCA", true},
    {5531, "Selling", 6167, "Price", 6240, "DIS:Price", "DIS:Price:2", true},
    {6521, "P/(L) /", 7156, "Chg/Allow.", 6927, "ProfitLoss", "ChargeAllowance", true},
};
// clang-format on

// The original-currency members print these in place of the stored amounts.
std::string originalName(const std::string& field) {
    const std::map<std::string, std::string> oc = {{"DIS:Cost", "DisCostOC"},       {"DIS:TaxValue", "DisTaxValueOC"},
                                                   {"DIS:AccDepn", "DisAccDepnOC"}, {"DIS:AccCA", "DisAccCaOC"},
                                                   {"DIS:Price", "DisPriceOC"},     {"DIS:Price:2", "DisPriceOC:2"}};
    // A name that is not in the map stays as it is: dates, descriptions and the quantity, but also
    // ProfitLoss and ChargeAllowance, which keep one name in both currencies.
    const auto it = oc.find(field);
    return it == oc.end() ? field : it->second;
}

// The range line, by what each member's page gives: its y and every
// caption or field with its x.
struct RangeLine {
    // The two flags together pick the row, so each combination may appear only once; a second row
    // would add its places to the first.
    bool byAssetNo, original;
    Thou y;
    std::vector<LineItem> items;
};
// The rows are written out in full because the positions do not follow from one another. By asset
// number, the original-currency member has "Period " at 3021 instead of 3177. By date, the dates
// take the place at 688 that otherwise holds the first asset number.
const RangeLine kRangeLines[] = {
    {true, false, 604, {{"", "Print From :", 42}, {"MainStartNo", "", 688}, {"String7", "to ", 1719},
                        {"MainEndNo", "", 1896}, {"", "Period ", 3177}, {"VarStartDate", "", 3552},
                        {"String32", "to ", 4260}, {"VarEndDate", "", 4438}, {"", "Date :", 6385},
                        {"VarTodayDate", "", 6792}}},
    {true, true, 604, {{"", "Print From :", 42}, {"MainStartNo", "", 688}, {"String7", "to ", 1719},
                       {"MainEndNo", "", 1896}, {"", "Period ", 3021}, {"VarStartDate", "", 3396},
                       {"String32", "to ", 4073}, {"VarEndDate", "", 4219}, {"", "Original Currency :", 5000},
                       {"GLO:OrigCurrency", "", 5979}, {"", "Date :", 6385}, {"VarTodayDate", "", 6792}}},
    {false, false, 583, {{"", "Print From :", 42}, {"VarStartDate", "", 688}, {"String32", "to ", 1396},
                         {"VarEndDate", "", 1573}, {"", "Date :", 6385}, {"VarTodayDate", "", 6792}}},
    {false, true, 583, {{"", "Print From :", 42}, {"VarStartDate", "", 688}, {"String32", "to ", 1396},
                        {"VarEndDate", "", 1573}, {"", "Original Currency :", 3115}, {"GLO:OrigCurrency", "", 4094},
                        {"", "Date :", 6385}, {"VarTodayDate", "", 6792}}},
};

// Combines the places common to the four reports, the range line chosen by both flags, and the
// columns chosen by the sort order alone. Currency changes only the field names in the columns,
// never their positions.
Places disposalReportPlaces(const DisposalReportMember& m) {
    Places p = {{"VarCoName", kAny, 10, kAny, C},
                {"String4", kAny, m.byAssetNo ? 271 : 302, kAny, C},
                {"Box1", 0, 771, 7500, L, 396},
                {"ReportPageNumber", 7052, kAny, kAny, Open}};
    for (const RangeLine& r : kRangeLines)
        if (r.byAssetNo == m.byAssetNo && r.original == m.original)
            for (const LineItem& i : r.items)
                p.push_back({i.label, i.x, r.y, kAny, *i.text ? std::optional(L) : Open, kAny, i.text});
    const auto add = [&](const Column& c) {
        if (*c.head1) p.push_back({"", c.head1X ? c.head1X : c.x, 823, kAny, L, kAny, c.head1});
        if (*c.head2) p.push_back({"", c.head2X ? c.head2X : c.x, 979, kAny, L, kAny, c.head2});
        for (const auto& [field, y] : {std::pair{c.line1, Thou(10)}, std::pair{c.line2, Thou(146)}}) {
            // Without this skip a column with one field, such as "Qty", would also demand a
            // control with neither name nor text.
            if (!*field) continue;
            const std::string name = m.original ? originalName(field) : std::string(field);
            p.push_back({name, c.x, y, kAny, c.amounts ? std::optional(R) : std::optional(L)});
        }
    };
    if (m.byAssetNo)
        for (const Column& c : kByAssetNoColumns) add(c);
    else
        for (const Column& c : kByDateColumns) add(c);
    return p;
}

TEST(DisposalReportPlaces, EveryMemberPlacesItsControlsWhereItsPagesGiveThem) {
    std::map<std::string, Places> held;
    for (const DisposalReportMember& m : disposalReports()) held[std::string(m.procedure)] = disposalReportPlaces(m);
    // Four is every combination of the two flags. The count is a literal because no table here is
    // keyed by procedure, so a new member needs this number changed and a range line added.
    EXPECT_EQ(held.size(), 4u);
    const std::vector<std::string> wrong = common::test::familyPlaceMismatches(
        disposalReports(), held, [](const DisposalReportMember& m) { return disposalReportLayout(m); },
        [](const DisposalReportMember&) { return false; });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::jrn
