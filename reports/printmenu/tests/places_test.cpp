// fenwold's reports place their controls where their page descriptions put
// them: the add-value and transfer reports whole, the disposal reports'
// lines, caption rows and columns, the
// vendor listings whole, the repair reports whole and the assignment reports
// whole.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/codelistings.h"
#include "qm/printmenu/maintenance.h"
#include "qm/printmenu/movements.h"
#include "qm/printmenu/vendors.h"

namespace qm::printmenu::test {
namespace {

using namespace common::test::places;

// Captions start at their x; values at their x with their alignment left
// open.
Places line(Thou y, const std::vector<std::pair<const char*, Thou>>& items) {
    // The alignment is chosen by the label's prefix: {"String5", 42} at 542 becomes a place with
    // the default alignment of ControlPlace, while {"MainStartNo", 688} gets an open width and
    // alignment. A suffixed label such as String5:2 still counts as a caption, and Start6 does
    // not, since the test is for the whole word String at the start.
    Places p;
    for (const auto& [label, x] : items)
        p.push_back(std::string(label).starts_with("String") ? ControlPlace{label, x, y}
                                                             : ControlPlace{label, x, y, kAny, Open});
    return p;
}

// ------------------------------------------------- additions of value

const Places kAddValueTop = {
    {"VarCoName", 10, 10, 7469, C}, {"String4", 10, 281, 7500, C}, {"Box1", 0, 729, 7500, Align::Left, 344}};
// The captions stand in two rows, at 750 and at 885 or 906, and share columns where one stands
// above the other, as String29 and String39 do at 3406. The reports by asset number and by branch
// both add this list, so a change here moves the expectation of both.
const Places kAddValueHeadings = {
    {"String27", 31, 750},   {"String28", 1125, 750}, {"String30", 1125, 906}, {"String29", 3406, 750},
    {"String39", 3406, 885}, {"String38", 4677, 750}, {"String40", 4677, 885}, {"String43", 5698, 750},
    {"String26", 5750, 885}, {"String41", 6333, 885}};
// The one thing that differs between the three add-value reports' lines is the y of the
// description: 10 by asset number, 21 by date and by branch. The y values count within a control's
// own band, not down the page, which is why the asset number can be at 10, 10 just as the company
// name is in the heading. The page number has its x fixed and its y left as kAny.
Places addValueLine(Thou descriptionY) {
    return {{"AVD:AssetNo", 10, 10, kAny, Open},          {"ASS:Description", 1115, descriptionY, 2250, Open},
            {"ValAddValueDate", 3396, 10, kAny, Open},    {"AVD:BookVal", 4260, 10, 948, Open},
            {"AVD:TaxValue", 5281, 10, 948, Open},        {"AVD:Reference", 6323, 10, 1135, Open},
            {"AVD:Remarks", 1115, 188, 2229, Open},       {"VarPurDate", 3396, 188, kAny, Open},
            {"ReportPageNumber", 7052, kAny, kAny, Open}};
}
// A page whose every value starts at its x.
Places everyValueLeft(Places p) {
    // An open alignment is the empty state of the optional, so just those entries are filled in; a
    // centred company name or a right-aligned number keeps what it was given. The list is taken by
    // value, so the caller's table stays as it was.
    for (ControlPlace& c : p)
        if (!c.align) c.align = L;
    return p;
}
// The date caption and its value are the right end of the range line at 542. They are kept apart
// from the rest of that line because the three add-value reports share them while their range
// captions and values differ.
const Places kDateAtRight = line(542, {{"String9", 6385}, {"VarTodayDate", 6792}});

// ------------------------------------------------- transfers

// The transfer reports' tables, control by control as their pages list
// them: every control starts at its x but the centred company name and
// title and the right-aligned numbers of the unit transfers.
const Places kUnitByAssetNo = {
    {"VarCoName", 10, 10, 7500, C, kAny},
    {"String4", 10, 260, 7500, C, kAny},
    {"VarStartDate", 3500, 542, kAny, L, kAny},
    {"VarEndDate", 4385, 542, kAny, L, kAny},
    {"String9", 6385, 542, kAny, L, kAny},
    {"VarTodayDate", 6792, 542, kAny, L, kAny},
    {"Box1", 0, 729, 7500, L, 344},
    {"String29", 4833, 750, kAny, L, kAny},
    {"String28", 1146, 750, kAny, L, kAny},
    {"String38", 4313, 750, kAny, L, kAny},
    {"String41", 7010, 750, kAny, L, kAny},
    {"String34", 1146, 896, kAny, L, kAny},
    {"String26", 3365, 750, kAny, L, kAny},
    {"String39", 3365, 896, kAny, L, kAny},
    {"String40", 6323, 750, kAny, L, kAny},
    {"String43", 4833, 896, kAny, L, kAny},
    {"String27", 31, 750, kAny, L, kAny},
    {"String5", 42, 542, kAny, L, kAny},
    {"MainStartNo", 667, 542, kAny, L, kAny},
    {"String7", 1750, 542, kAny, L, kAny},
    {"MainEndNo", 1917, 542, kAny, L, kAny},
    {"String31", 3125, 542, kAny, L, kAny},
    {"String32", 4208, 542, kAny, L, kAny},
    {"VarPurDate", 3365, 167, kAny, L, kAny},
    {"VarTransferDate", 3365, 10, kAny, L, kAny},
    {"ASS:Quantity", 4073, 10, kAny, R, kAny},
    {"TRA:NewAssetNo", 4844, 10, kAny, L, kAny},
    {"TRA:Reference", 4844, 177, 1396, L, kAny},
    {"PostStatus", 7010, 10, kAny, L, kAny},
    {"TRA:Remarks", 1146, 177, 2125, L, kAny},
    {"TRA:Unit", 6240, 10, kAny, R, kAny},
    {"TRA:OldAssetNo", 21, 10, kAny, L, kAny},
    {"ASS:Description", 1146, 21, 2146, L, kAny},
    {"ReportPageNumber", 7052, 31, kAny, L, kAny},
};
// Here pairs of values are stacked in one column: the transfer date at y 10 over the purchase date
// at 156, both at x 31, and the old asset number over the new one at 802. By asset number those
// two numbers are in separate columns, at 21 and 4844, so the x values of the two tables can't be
// carried over from one to the other.
const Places kUnitByDate = {
    {"VarCoName", 10, 10, 7479, C, kAny},
    {"String4", 10, 281, 7500, C, kAny},
    {"VarStartDate", 667, 542, kAny, L, kAny},
    {"VarEndDate", 1552, 542, kAny, L, kAny},
    {"String9", 6385, 542, kAny, L, kAny},
    {"VarTodayDate", 6792, 542, kAny, L, kAny},
    {"Box1", 10, 719, 7500, L, 344},
    {"String29", 802, 875, kAny, L, kAny},
    {"String28", 2031, 729, kAny, L, kAny},
    {"String38", 4854, 729, kAny, L, kAny},
    {"String41", 7010, 729, kAny, L, kAny},
    {"String26", 31, 729, kAny, L, kAny},
    {"String39", 31, 875, kAny, L, kAny},
    {"String30", 2031, 875, kAny, L, kAny},
    {"String40", 5240, 729, kAny, L, kAny},
    {"String43", 5760, 729, kAny, L, kAny},
    {"String27", 802, 729, kAny, L, kAny},
    {"String5", 42, 542, kAny, L, kAny},
    {"String32", 1375, 542, kAny, L, kAny},
    {"VarPurDate", 31, 156, kAny, L, kAny},
    {"VarTransferDate", 31, 10, kAny, L, kAny},
    {"ASS:Quantity", 4615, 10, kAny, R, kAny},
    {"TRA:NewAssetNo", 802, 156, kAny, L, kAny},
    {"TRA:Reference", 5635, 10, 1260, L, kAny},
    {"PostStatus", 7010, 10, kAny, L, kAny},
    {"TRA:Remarks", 2031, 167, 2510, L, kAny},
    {"TRA:Unit", 5146, 10, kAny, R, kAny},
    {"TRA:OldAssetNo", 802, 10, kAny, L, kAny},
    {"ASS:Description", 2031, 21, 2510, L, kAny},
    {"ReportPageNumber", 7052, 31, kAny, L, kAny},
};
// The asset and its transfers are in different bands though their y values are alike. The
// description starts at 1271 and is 3854 wide, so it runs to 5125, across the columns of the
// locations at 2063 and 2604 and of the reference at 3146; it can do that because those belong to
// the transfer's own line.
const Places kLocByAssetNo = {
    {"VarCoName", 10, 10, 7479, C, kAny},
    {"String4", 10, 260, 7500, C, kAny},
    {"VarStartDate", 3646, 542, kAny, L, kAny},
    {"VarEndDate", 4531, 542, kAny, L, kAny},
    {"String9", 6385, 542, kAny, L, kAny},
    {"VarTodayDate", 6792, 542, kAny, L, kAny},
    {"Box1", 0, 729, 7500, L, 344},
    {"String29", 4563, 813, kAny, L, kAny},
    {"String28", 1271, 813, kAny, L, kAny},
    {"String38", 3146, 813, kAny, L, kAny},
    {"String41", 6969, 813, kAny, L, kAny},
    {"String26", 2604, 813, kAny, L, kAny},
    {"String39", 2063, 813, kAny, L, kAny},
    {"String5", 42, 542, kAny, L, kAny},
    {"MainStartNo", 656, 542, kAny, L, kAny},
    {"String7", 1750, 542, kAny, L, kAny},
    {"MainEndNo", 1938, 542, kAny, L, kAny},
    {"String31", 3271, 542, kAny, L, kAny},
    {"String32", 4354, 542, kAny, L, kAny},
    {"TFL:AssetNo", 21, 10, kAny, L, kAny},
    {"ASS:Description", 1271, 21, 3854, L, kAny},
    {"TFL:Reference", 3146, 21, 1333, L, kAny},
    {"VarTransferDate:2", 1271, 10, kAny, L, kAny},
    {"TFL:FromLoc", 2063, 10, kAny, L, kAny},
    {"TFL:ToLoc", 2604, 10, kAny, L, kAny},
    {"TFL:Remarks", 4563, 21, 2271, L, kAny},
    {"PostStatus:2", 6969, 10, kAny, L, kAny},
    {"Line1", 1271, 31, 6115, L, kAny},
    {"ReportPageNumber", 7052, 31, kAny, L, kAny},
};
// The transfer date and the asset number both have the place 21, 10, which works because they
// stand in different bands. The remarks are at 188, below the reference at 10, in the same column
// at 4563, whereas by asset number the reference has a column of its own at 3146.
const Places kLocByDate = {
    {"VarCoName", 10, 10, 7490, C, kAny},
    {"String4", 10, 271, 7500, C, kAny},
    {"VarStartDate", 677, 542, kAny, L, kAny},
    {"VarEndDate", 1563, 542, kAny, L, kAny},
    {"String9", 6385, 542, kAny, L, kAny},
    {"VarTodayDate", 6792, 542, kAny, L, kAny},
    {"Box1", 0, 729, 7500, L, 344},
    {"String25", 1115, 813, kAny, L, kAny},
    {"String29", 4563, 813, kAny, L, kAny},
    {"String28", 21, 813, kAny, L, kAny},
    {"String38", 2885, 813, kAny, L, kAny},
    {"String41", 6969, 813, kAny, L, kAny},
    {"String26", 4073, 813, kAny, L, kAny},
    {"String39", 3604, 813, kAny, L, kAny},
    {"String5", 42, 542, kAny, L, kAny},
    {"String32", 1385, 542, kAny, L, kAny},
    {"VarTransferDate", 21, 10, kAny, L, kAny},
    {"TFL:AssetNo", 21, 10, kAny, L, kAny},
    {"TFL:Reference", 4563, 10, 1427, L, kAny},
    {"TFL:FromLoc", 3604, 10, kAny, L, kAny},
    {"TFL:ToLoc", 4073, 10, kAny, L, kAny},
    {"TFL:Remarks", 4563, 188, 2323, L, kAny},
    {"PostStatus:2", 6969, 10, kAny, L, kAny},
    {"VarPurDate", 2885, 10, kAny, L, kAny},
    {"ASS:Description", 1115, 21, 1750, L, kAny},
    {"Line1", 10, 21, 7365, L, kAny},
    {"ReportPageNumber", 7052, 31, kAny, L, kAny},
};

// ------------------------------------------------- disposals

// The heading's lines, the caption rows and the columns of the two lines:
// by asset number and by branch, and by date.
Places disposal(bool byDate, Thou line3) {
    // Two heights depend on the grouping. The title is at 292 by date and at 250 otherwise, and
    // line2, the y of the lower of the two value lines, is 167 by date and 188 otherwise. The
    // height of the date line, line3, is passed in because it differs even between reports of one
    // layout: 594 by asset number, 583 by branch.
    const Thou titleY = byDate ? 292 : 250, line2 = byDate ? 167 : 188;
    // The company name and the title give no x or width here, just their height and their
    // centring. The box runs from 771 for 396, so to 1167, and holds both caption rows, at 823 and
    // 979.
    Places p = {{"VarCoName", kAny, 10, kAny, C},
                {"String4", kAny, titleY, kAny, C},
                {"String9", kAny, line3},
                {"VarTodayDate", kAny, line3, kAny, Open},
                {"Box1", 0, 771, 7500, Align::Left, 396}};
    // The amounts form four columns of two values, cost over tax value, depreciation over
    // allowances, the two prices, and profit or loss over the charge. The widths keep the columns
    // apart: 3677 + 875 = 4552 stops short of 4615, 5490 short of 5552, 6427 short of 6521, and
    // the last ends at 7427 within the 7500 of the box.
    if (!byDate)
        return p + line(823, {{"String28", 10}, {"String39", 1094}, {"String26", 2938}, {"String33", 3677},
                              {"String35", 4615}, {"String37", 5552}, {"String41", 6521}}) +
               line(979, {{"String38", 1094}, {"String29", 2938}, {"String34", 3677}, {"String36", 4615},
                          {"String40", 5552}, {"String42", 6521}}) +
               Places{{"DIS:AssetNo", 10, 10, kAny, Open},       {"ASS:Description", 1094, 10, 1813, Open},
                      {"VarPurDate", 1094, line2, kAny, Open},    {"ASS:Quantity", 2938, 10, kAny, Open},
                      {"VarDisposalDate", 2938, line2, kAny, Open}, {"DIS:Cost", 3677, 10, 875, Open},
                      {"DIS:TaxValue", 3677, line2, 875, Open},   {"DIS:AccDepn", 4615, 10, 875, Open},
                      {"DIS:AccCA", 4615, line2, 875, Open},      {"DIS:Price", 5552, 10, 875, Open},
                      {"DIS:Price:2", 5552, line2, 875, Open},    {"ProfitLoss", 6521, 10, 906, Open},
                      {"ChargeAllowance", 6521, line2, 906, Open}};
    // By date the disposal date takes the left column, so the asset number moves to 792 with the
    // description under it on line2, and the purchase date and the quantity share the column at
    // 2938. The amounts keep the places they have by asset number, but for ChargeAllowance, which
    // starts at 6531, ten to the right of ProfitLoss above it.
    return p + line(823, {{"String28", 792}, {"String38", 2938}, {"String33", 3677}, {"String35", 4615},
                          {"String37", 5552}, {"String41", 6521}}) +
           line(979, {{"String29", 21}, {"String39", 792}, {"String26", 2938}, {"String34", 3677},
                      {"String36", 4615}, {"String40", 5552}, {"String42", 6521}}) +
           Places{{"VarDisposalDate", 21, 10, kAny, Open},    {"DIS:AssetNo", 792, 10, kAny, Open},
                  {"ASS:Description", 792, line2, 1979, Open}, {"VarPurDate", 2938, 10, kAny, Open},
                  {"ASS:Quantity", 2938, line2, kAny, Open},   {"DIS:Cost", 3677, 10, 875, Open},
                  {"DIS:TaxValue", 3677, line2, 875, Open},    {"DIS:AccDepn", 4615, 10, 875, Open},
                  {"DIS:AccCA", 4615, line2, 875, Open},       {"DIS:Price", 5552, 10, 875, Open},
                  {"DIS:Price:2", 5552, line2, 875, Open},     {"ProfitLoss", 6521, 10, 906, Open},
                  {"ChargeAllowance", 6531, line2, 906, Open}};
}

// Builds the expected places of the movement reports, keyed by procedure name. The keys have to
// match the names in movementReports() exactly, as the test finds the report by comparing them.
// Later entries are built from earlier ones, so the order of the assignments matters.
std::map<std::string, Places> allPlaces() {
    std::map<std::string, Places> m;
    // The shared parts come first and the range line last, since that is where the reports differ:
    // here it carries the first and last asset number, in the reports by date and by branch the
    // dates of a period.
    m["AddValueByAssetNoRpt"] =
        kAddValueTop + kAddValueHeadings + addValueLine(10) + kDateAtRight +
        line(542, {{"String5", 42}, {"MainStartNo", 688}, {"String7", 1760}, {"MainEndNo", 1927}});
    // By date the headings' places are the layout's (see the report's own
    // test); by branch they are those by asset number.
    m["AddValueByDateRpt"] = kAddValueTop + addValueLine(21) + kDateAtRight +
                             line(542, {{"String5", 42}, {"VarStartDate", 656}, {"String7", 1417}, {"VarEndDate", 1635}});
    // The period takes the left of the range line, and a second caption and value, String5:2 at
    // 3292 and Start6 at 3771, follow it on the same line. The description is at 21, as by date,
    // though the headings are those by asset number.
    m["AddValueByBranchRpt"] = kAddValueTop + kAddValueHeadings + addValueLine(21) + kDateAtRight +
                               line(542, {{"String5", 42}, {"VarStartDate", 688}, {"String7", 1417},
                                          {"VarEndDate", 1656}, {"String5:2", 3292}, {"Start6", 3771}});

    // The transfers: by branch the report by asset number with the
    // period and the branch in place of the range.
    auto without = [](Places p, std::initializer_list<const char*> labels) {
        // Labels are compared whole, so taking out String5 would leave a String5:2 in place, and a
        // label that isn't in the list changes nothing. The list is a copy, which lets the
        // constant tables serve as the base of the branch reports and still be used as they are
        // for their own.
        for (const char* l : labels) std::erase_if(p, [&](const ControlPlace& c) { return c.label == l; });
        return p;
    };
    m["AssetTransferUnitByAssetNoRpt"] = kUnitByAssetNo;
    m["AssetTransferUnitByDateRpt"] = kUnitByDate;
    // The four controls of the number range go out first, because the branch report has no such
    // range and they would otherwise still be expected. The second list then gives new places to
    // labels the base already has, such as String31 at 10 where the base has 3125, and brings in
    // labels it lacks, such as Start6 and ASS:Branch. The new asset number also moves from y 10 to
    // 21 and gains a width of 1052.
    m["AssetTransferUnitByBranchRpt"] =
        withPlaces(without(kUnitByAssetNo, {"String5", "MainStartNo", "String7", "MainEndNo"}),
                   line(542, {{"String31", 10}, {"VarStartDate", 385}, {"String32", 1094}, {"VarEndDate", 1271},
                              {"String31:2", 3313}, {"Start6", 3771}}) +
                       Places{{"String39:2", 4219, 896}, {"ASS:Branch", 4146, 167, kAny, R},
                              {"TRA:NewAssetNo", 4844, 21, 1052, L}, {"ASS:Description", 1146, 21, 2146, L}});
    m["AssetTransferLocByAssetNoRpt"] = kLocByAssetNo;
    m["AssetTransferLocByDateRpt"] = kLocByDate;
    // The whole range line is at 563 here and at 542 in the base, so String9 and VarTodayDate are
    // listed again although their x values, 6385 and 6792, are unchanged. line() leaves the
    // values' alignment open, as do the three places below; everyValueLeft then turns that into
    // left, so this report is held to a definite alignment as strictly as the two tables above.
    m["AssetTransferLocByBranchRpt"] = everyValueLeft(
        withPlaces(without(kLocByAssetNo, {"String5", "MainStartNo", "String7", "MainEndNo"}),
                   line(563, {{"String31", 10}, {"VarStartDate", 385}, {"String32", 1094}, {"VarEndDate", 1271},
                              {"String31:2", 3323}, {"Start6", 3781}, {"String9", 6385}, {"VarTodayDate", 6792}}) +
                       Places{{"ASS:Branch", 5219, 10, kAny, Open}, {"TFL:AssetNo", 21, 10, kAny, Open},
                              {"ASS:Description", 1271, 10, 3854, Open}}));

    // The disposals; in original currency as in the home currency.
    m["AssetDisposalByAssetNoRpt"] = disposal(false, 594);
    // By date and by branch share the date line's height of 583 but not the layout: the flag picks
    // the columns, the title's height and the lower value line.
    m["AssetDisposalByDateRpt"] = disposal(true, 583);
    // The branch is put on the lower value line at 188, the line2 that disposal() uses when byDate
    // is false. If that height changes there, this literal has to change with it.
    m["AssetDisposalByBranchRpt"] = disposal(false, 583) + Places{{"ASS:Branch", 1823, 188, kAny, Open}};
    // In original currency by date and by branch the converted amounts
    // stand in the stored ones' places.
    auto converted = [](Places p) {
        // The lookup is by whole label, so DIS:Price and DIS:Price:2 need an entry each. Labels
        // without an entry, such as ProfitLoss and ChargeAllowance, stay as they are.
        const std::map<std::string, std::string> names = {
            {"DIS:Cost", "DisCostOC"},      {"DIS:AccDepn", "DisAccDepnOC"}, {"DIS:Price", "DisPriceOC"},
            {"DIS:TaxValue", "DisTaxValueOC"}, {"DIS:AccCA", "DisAccCaOC"}, {"DIS:Price:2", "DisPriceOC:2"}};
        // Just the label changes; x, y, width and alignment stay, which is how the converted
        // amounts are held to the very places of the stored ones.
        for (ControlPlace& c : p)
            if (const auto it = names.find(c.label); it != names.end()) c.label = it->second;
        return p;
    };
    // These two entries must come after the home-currency ones they copy. Reading a key that isn't
    // there yet with operator[] would insert an empty list, and the original-currency report would
    // then be compared with no places at all.
    m["AssetDisposalByDateOCRpt"] = converted(m["AssetDisposalByDateRpt"]);
    m["AssetDisposalByBranchOCRpt"] = converted(m["AssetDisposalByBranchRpt"]);
    return m;
}

TEST(MovementPlaces, EachMovementReportPlacesItsControlsWhereItsPageGivesThem) {
    // The table drives this loop, so a report comes under the check by getting its entry in
    // allPlaces(). The trace adds the procedure's name to a failure, as the body is the same for
    // each of them.
    for (const auto& [procedure, places] : allPlaces()) {
        SCOPED_TRACE(procedure);
        const MovementMember* m = nullptr;
        for (const MovementMember& r : movementReports())
            if (r.procedure == procedure) m = &r;
        // A name in the table without a report ends the test here, before the null pointer is
        // dereferenced; the procedures after it in the map's order are then not reached.
        ASSERT_NE(m, nullptr);
        // The mismatches are compared with an empty list rather than counted, so that a failure
        // prints the strings themselves and shows what is out of place.
        EXPECT_EQ(common::test::placeMismatches(movementLayout(*m), places), std::vector<std::string>{});
    }
}

// Each movement report's page: the heading at 500, 700, 7500 wide, the
// detail area from 2000 (add value), 1900 (transfers) or 1950 (disposals),
// 9000 high, the footer at 11000, 302 high.
TEST(MovementPlaces, EachMovementReportPlacesItsPagesBandsAndDetailArea) {
    // Holds just what differs between the kinds: the height of the heading band and where the
    // detail area starts. The widths, the footer and the area's height are the same for the four
    // kinds and are written once in the expectation.
    struct Page {
        Movement kind;
        Thou header, bodyY;
    };
    // One row for a kind, so a report matches at most one of them. A new kind of movement needs a
    // row here for its bands to be compared. With the area 9000 high, the add-value page runs from
    // 2000 to 11000, exactly to the top of the footer.
    const Page pages[] = {{Movement::AddValue, 1156, 2000},
                          {Movement::UnitTransfer, 1156, 1900},
                          {Movement::LocationTransfer, 1156, 1900},
                          {Movement::Disposal, 1271, 1950}};
    for (const MovementMember& m : movementReports())
        for (const Page& p : pages)
            if (p.kind == m.kind) {
                // The places are given by field name because they are all plain numbers and easy
                // to swap. The procedure's name is added to the message as there is no trace in
                // this loop.
                EXPECT_EQ(common::test::bandMismatches(
                              movementLayout(m),
                              pageBands({.x = 500, .width = 7500, .headerY = 700, .headerHeight = p.header,
                                         .bodyY = p.bodyY, .bodyHeight = 9000, .footerY = 11000, .footerHeight = 302})),
                          std::vector<std::string>{})
                    << m.procedure;
            }
}

// The plain code listings' printing area: 6 inches wide from 1 inch, the
// heading and the footer over the same width; the category listing's 7.5
// inches wide from half an inch.
TEST(CodeListingPlaces, EachListingPrintsInItsArea) {
    for (const CodeListing& m : codeListings()) {
        using common::test::PageBands;
        // Lengths are in thousandths of an inch: 1000 and 6000 are one inch and six, 500 and 7500
        // half an inch and seven and a half. The company heading is what marks the wider listing,
        // and the fields not named here keep the defaults of PageBands.
        const PageBands area = m.companyHeading ? PageBands{.x = 500, .width = 7500} : PageBands{.x = 1000, .width = 6000};
        EXPECT_EQ(common::test::bandMismatches(codeListingLayout(m), pageBands(area)), std::vector<std::string>{})
            << m.procedure;
    }
}

// ------------------------------------------------- vendor listings


std::map<std::string, Places> vendorPlaces() {
    // The four listings are put together from a shared top, a range line and, for the detailed
    // ones, a block of values. The page number is not in these lists, as the test adds it to each
    // of them.
    std::map<std::string, Places> m;
    // The detailed listings: the range line in the box; the block of the
    // number (or name and number), the address lines and the contact's
    // details beside them, right-aligned labels.
    const Places detailedTop = {{"VarCoName", 10, 10, 7490, C}, {"Box1", 10, 625, 7500, L, 302}};
    // The numbers are positional and don't follow the order on the page: after the first value's x
    // come the x of the "to" caption, the last value's label and x, then the x of the opening
    // caption, of the date caption and of the date. In the call with 760, 1521, 1729, 21, 6198 and
    // 6615, String5 is at 21, the first value at 760, String7 at 1521 and the last value at 1729.
    auto range = [](Thou y, const char* from, Thou fromX, Thou toX, const char* to, Thou toValueX, Thou printX,
                    Thou dateX, Thou todayX) {
        return line(y, {{"String5", printX}, {from, fromX}, {"String7", toX}, {to, toValueX}, {"String9", dateX},
                        {"VarTodayDate", todayX}});
    };
    // By name, the name and the number share the first line; by number, the name drops to a line
    // of its own at 188. That pushes the rest of the block one line down, which is what the paired
    // heights below express.
    auto block = [](bool byName) {
        const Thou contactY = byName ? 10 : 188;
        // The four heights serve both sides of the block, the address lines at the left and the
        // contact's details at the right, so the first address line is level with the telephone,
        // at 188 by name and at 365 by number. The contact stands one line above them, at
        // contactY.
        const Thou lines[4] = {byName ? Thou(188) : 365, byName ? Thou(365) : 542, byName ? Thou(542) : 719,
                               byName ? Thou(719) : 917};
        // The right-aligned labels have no x yet; labelled() fills it in afterwards. The line that
        // closes the block is at 938 by name and at 1135 by number, inside the detail heights of
        // 1073 and 1250 that vendorBands() expects, so those numbers belong together.
        Places p = {{"String16", kAny, contactY, kAny, R},
                    {"VEN:Contact", 4469, byName ? 21 : 198, 2385, Open},
                    {"String17", kAny, lines[0], kAny, R},
                    {"VarTel", 4469, lines[0], kAny, Open},
                    {"VarFax", 5740, lines[0], byName ? 1292 : kAny, Open},
                    {"String18", kAny, lines[1], kAny, R},
                    {"VarMobile", 4469, lines[1], byName ? 1323 : 1260, Open},
                    {"String19", kAny, lines[2], kAny, R},
                    {"VEN:Email", 4469, lines[2], byName ? 2604 : 2708, Open},
                    {"String20", kAny, lines[3], kAny, R},
                    {"VEN:WebSite", 4469, lines[3], 2615, Open},
                    {"Line1", 0, byName ? 938 : 1135, 7500}};
        const char* addr[4] = {"VEN:Addr1", "VEN:Addr2", "VEN:Addr3", "VEN:Addr4"};
        for (int i = 0; i < 4; ++i) p.push_back({addr[i], 10, lines[i], 2281, Open});
        if (byName)
            return p + Places{{"VEN:Name", 10, 10, 2406, Open}, {"VEN:VendNo", 2479, 10, kAny, Open}};
        return p + Places{{"VEN:VendNo", 10, 10, 729, Open}, {"VEN:Name", 10, 188, 2281, Open}};
    };
    // The right-aligned labels stand at their x: the box starts there.
    const Places labels = {{"String16", 3844}, {"String17", 3865}, {"String18", 3583},
                           {"String19", 3990}, {"String20", 3792}};
    // Copies just the x of a matching label; y, width and alignment stay as block() set them,
    // since the heights depend on the listing and the x values don't. String16 thus goes from kAny
    // to 3844 in both detailed listings.
    auto labelled = [&](Places p) {
        for (const ControlPlace& at : labels)
            for (ControlPlace& c : p)
                if (c.label == at.label) c.x = at.x;
        return p;
    };
    // The range line at 698 falls inside the box, which runs from 625 to 927. The title is at 302
    // here and at 281 by name, which is why it isn't part of detailedTop.
    m["DetVendorVendorNoRpt"] =
        detailedTop + Places{{"String4", 10, 302, 7500, C}} + labelled(block(false)) +
        range(698, "MainStartVendorNo", 760, 1521, "MainEndVendorNo", 1729, 21, 6198, 6615);
    m["DetVendorVendorNameRpt"] = detailedTop + Places{{"String4", 10, 281, 7500, C}} + labelled(block(true)) +
                                  range(698, "Start5", 760, 1219, "End5", 1406, 21, 6198, 6615);
    // The summaries: the range line above the box of two heading lines.
    const Places summaryTop = {{"VarCoName", 10, 10, 7479, C}, {"Box1", 10, 708, 7500, L, 427},
                               {"String17:4", 3417, 771}, {"String17:5", 4813, 771}, {"String17:6", 6229, 771},
                               {"String17:7", 3417, 927}};
    // The box runs from 708 for 427, to 1135, so it holds the heading rows at 771 and 927 and
    // leaves the range line at 521 above it. The contact is in the name's column at 740, under the
    // name.
    m["SumVendorVendorNoRpt"] =
        summaryTop + Places{{"String4", kAny, 271, kAny, C}} +
        range(521, "MainStartVendorNo", 656, 1281, "MainEndVendorNo", 1438, 21, 6198, 6615) +
        line(771, {{"String17", 63}, {"String17:2", 740}}) + line(927, {{"String17:3", 740}}) +
        line(10, {{"VEN:VendNo", 63}, {"VEN:Name", 740}, {"VarTel", 3417}, {"VarFax", 4813}, {"VarMobile", 6229}}) +
        line(167, {{"VEN:Contact", 740}, {"AddressLong", 3417}});
    // By name, the name leads at 63 with the contact under it, and the number moves to 2510. The
    // telephone, fax, mobile and address columns keep their x, so the headings over them can come
    // from summaryTop. The two value lines are lower than by number: 21 and 177 against 10 and
    // 167.
    m["SumVendorVendorNameRpt"] =
        summaryTop + Places{{"String4", kAny, 281, kAny, C}} +
        range(521, "Start5", 656, 1031, "End5", 1177, 21, 6198, 6615) +
        line(771, {{"String17", 63}, {"String17:2", 2510}}) + line(927, {{"String17:3", 63}}) +
        line(21, {{"VEN:Name", 63}, {"VEN:VendNo", 2510}, {"VarTel", 3417}, {"VarFax", 4813}, {"VarMobile", 6229}}) +
        line(177, {{"VEN:Contact", 63}, {"AddressLong", 3417}});
    return m;
}

// The page of a listing: the heading band (the summaries' lower), the report
// area (the summaries' from 1900), the footer band and the detail band.
std::vector<BandPlace> vendorBands(const VendorMember& m) {
    using report::BandKind;
    // The summary is asked for first, so byName makes a difference to the detailed listings alone:
    // both summaries have a heading of 1250, the detailed ones 1021 by name and 1000 by number.
    const Thou header = m.summary ? 1250 : m.byName ? 1021 : 1000;
    const Thou detail = m.summary ? 365 : m.byName ? 1073 : 1250;
    // The report area and the line of a vendor are both detail bands, told apart by the second
    // field and the name. For the line just the height is given: 365 for the two value lines of a
    // summary, 1073 or 1250 for the address block.
    return {{BandKind::PageHeader, 0, "page header", 500, m.summary ? Thou(698) : 500, 7500, header},
            {BandKind::Detail, kReportArea, "report area", 500, m.summary ? Thou(1900) : 1500, 7500, 9000},
            {BandKind::PageFooter, 0, "page footer", 500, 11000, 7500, 302},
            {BandKind::Detail, 0, "detail", kAny, kAny, kAny, detail}};
}

TEST(VendorPlaces, EachVendorListingPlacesItsBandsAndControlsWhereItsPageGivesThem) {
    const std::map<std::string, Places> places = vendorPlaces();
    // Here the reports drive the loop, so a listing added to vendorReports() fails until it has an
    // entry in vendorPlaces().
    for (const VendorMember& m : vendorReports()) {
        SCOPED_TRACE(std::string(m.procedure));
        const auto it = places.find(std::string(m.procedure));
        // Stops before the end iterator is dereferenced below; the listings after it are then not
        // compared.
        ASSERT_NE(it, places.end());
        const report::Layout l = vendorLayout(m);
        // The page number has the same place in the four listings, so it is added once here.
        EXPECT_EQ(common::test::placeMismatches(l, it->second + Places{{"ReportPageNumber", 7042, 52, kAny, Open}}),
                  std::vector<std::string>{});
        EXPECT_EQ(common::test::bandMismatches(l, vendorBands(m)), std::vector<std::string>{});
    }
}

// ------------------------------------------------- repairs

std::map<std::string, Places> repairPlaces() {
    // Apart from the line at 542, the repair reports' places give kAny for y: they fix the columns
    // and leave the heights open. The test checks the heights of the bands instead.
    std::map<std::string, Places> m;
    const Places today = line(542, {{"String9", 6385}, {"VarTodayDate", 6792}});
    // The boxed total of each group and the grand total.
    const Places totals = line(kAny, {{"String45", 5583}, {"REP:Amount:2", 6479}, {"String46", 5698},
                                      {"REP:Amount:3", 6500}, {"ReportPageNumber", 7052}});
    // The captions come in two rows, the first for the asset and the second for its repairs,
    // followed by the values of both. Captions and values line up by x: the reference is at 688
    // under String29, the type at 1896 under String30. The amount starts at 6552 under a caption
    // at 7052, with its alignment left open.
    m["MaintRepairsByAssetNoRpt"] =
        today + totals +
        line(542, {{"String5", 42}, {"MainStartNo", 656}, {"String7", 1708}, {"MainEndNo", 1844}, {"String31", 3198},
                   {"VarStartDate", 3573}, {"String32", 4281}, {"VarEndDate", 4458}}) +
        line(kAny, {{"String27", 31}, {"String28", 1302}, {"String39", 3281}, {"String40", 4146}, {"String41", 4719},
                    {"String42", 5250}, {"String43", 6125}, {"String44", 7031}}) +
        line(kAny, {{"String29", 688}, {"String30", 1896}, {"String33", 2958}, {"String34", 5250}, {"String35", 7052}}) +
        line(kAny, {{"REP:AssetNo", 10}, {"ASS:Description", 1302}, {"VarPurDate", 3281}, {"ASS:Location", 4146},
                    {"ASS:CostCtr", 4719}, {"ASS:Branch", 5250}, {"ASS:Quantity", 5844}, {"ASS:PurPrice", 6427}}) +
        line(kAny, {{"VarRepairDate", 10}, {"REP:Reference", 688}, {"REP:Type", 1896}, {"REP:VendNo", 2958},
                    {"VEN:Name", 3552}, {"REP:Remarks", 5229}, {"REP:Amount", 6552}});
    // This report has no vendor columns, so the remarks move left to 4958. The date and the asset
    // number start almost together, at 10 and 21, and the amount keeps the 6552 it has in the
    // other two repair reports.
    m["MaintRepairsByDateRpt"] =
        today + totals +
        line(542, {{"String5", 42}, {"VarStartDate", 688}, {"String7", 1396}, {"VarEndDate", 1573}}) +
        line(kAny, {{"String27", 21}, {"String28", 1135}, {"String29", 2813}, {"String30", 3885}, {"String34", 4958},
                    {"String35", 7052}}) +
        line(kAny, {{"VarRepairDate", 10}, {"REP:AssetNo", 21}, {"ASS:Description", 1135}, {"REP:Reference", 2813},
                    {"REP:Type", 3885}, {"REP:Remarks", 4958}, {"REP:Amount", 6552}});
    m["MaintRepairsByTypeRpt"] =
        today + totals +
        line(542, {{"String5", 42}, {"MainStartRepairType", 688}, {"String7", 1708}, {"MainEndRepairType", 1885}}) +
        line(kAny, {{"String27", 21}, {"String28", 1125}, {"String29", 1865}, {"String30", 3656}, {"String33", 4719},
                    {"String34", 5396}, {"String35", 7052}}) +
        line(kAny, {{"String36", 10}, {"REP:Type", 844}, {"REP:AssetNo", 10}, {"VarRepairDate", 1125},
                    {"ASS:Description", 1865}, {"REP:Reference", 3656}, {"REP:VendNo", 4708}, {"REP:Remarks", 5396},
                    {"REP:Amount", 6552}});
    return m;
}

// The repair reports' bands: the page header, the group header, the line,
// the group's total and the grand total, as high as their pages give.
TEST(RepairPlaces, EachRepairReportPlacesItsControlsAndSizesItsBandsAsItsPageGives) {
    const std::map<std::string, Places> places = repairPlaces();
    // The heights that differ from report to report. The heights of the group's total and the
    // grand total are the same in the three and stand as literals in the loop over the bands.
    struct Heights {
        const char* procedure;
        Thou header, groupHeader, detail;
    } heights[] = {{"MaintRepairsByAssetNoRpt", 1156, 250, 198},
                   {"MaintRepairsByDateRpt", 1094, 260, 188},
                   {"MaintRepairsByTypeRpt", 1094, 260, 188}};
    for (const Heights& h : heights) {
        SCOPED_TRACE(h.procedure);
        const MaintMember* m = nullptr;
        for (const MaintMember& r : maintenanceReports())
            if (r.procedure == h.procedure) m = &r;
        ASSERT_NE(m, nullptr);
        const report::Layout l = maintenanceLayout(*m);
        EXPECT_EQ(common::test::placeMismatches(l, places.at(h.procedure)), std::vector<std::string>{});
        // The heading at 0.7 in, the detail area from 1.9 in, 7.5 in wide
        // and 9 in high, the footer at 11 in.
        EXPECT_EQ(common::test::bandMismatches(l, pageBands({.x = 500, .width = 7500, .headerY = 700, .bodyY = 1900,
                                                             .bodyHeight = 9000, .footerY = 11000})),
                  std::vector<std::string>{});
        for (const report::Band& b : l.bands) {
            // Detail bands are told apart by name: the unnamed one is the repair's line, 198 or
            // 188 high, and a named one is expected to be 510. A kind that isn't listed is given
            // its own height as the expectation, so the comparison holds for it and just the
            // listed kinds are constrained.
            const Thou want = b.kind == report::BandKind::PageHeader    ? h.header
                              : b.kind == report::BandKind::GroupHeader ? h.groupHeader
                              : b.kind == report::BandKind::GroupFooter ? 521
                              : b.kind == report::BandKind::Detail      ? (b.name.empty() ? h.detail : 510)
                                                                         : b.height;
            EXPECT_EQ(b.height, want) << b.name;
        }
    }
}

// ------------------------------------------------- assignments

// Captions found by their texts, values by their labels.
Places texts(Thou y, const std::vector<std::pair<const char*, Thou>>& items) {
    // The text goes into the last field, after a height left as kAny. It has to be the caption's
    // exact text, as in "to " with its trailing space and "Total no. of records :" with the space
    // before the colon.
    Places p;
    for (const auto& [text, x] : items) p.push_back({"", x, y, kAny, Align::Left, kAny, text});
    return p;
}
Places values(Thou y, const std::vector<std::pair<const char*, Thou>>& items) {
    Places p;
    for (const auto& [label, x] : items) p.push_back({label, x, y, kAny, Open});
    return p;
}

// The amounts are first listed through values() with an open width and alignment, and the loop
// before the return gives them their box. The lists therefore hold the left edge of the box, not
// of the digits: in EOAAssetNoRpt the purchase price starts at 1833 and ends at 2593, the book
// value runs from 2667 to 3427. An amount under another label would need adding to that loop.
std::map<std::string, Places> assignmentPlaces() {
    std::map<std::string, Places> m;
    // The three range lines differ in the labels of their ends and in where "to " falls between
    // them. "Print From :" and the date are on the same line but come from assignmentTop(), as the
    // six reports share them.
    const Places byNumber = values(kAny, {{"MainStartNo", 688}, {"MainEndNo", 1917}}) + texts(kAny, {{"to ", 1760}});
    const Places byCustodian =
        values(kAny, {{"MainStartVendor", 688}, {"MainEndVendor", 1531}}) + texts(kAny, {{"to ", 1344}});
    const Places byDate = values(kAny, {{"VarStartDate", 688}, {"VarEndDate", 1573}}) + texts(kAny, {{"to ", 1396}});
    // This report has three heading rows, at 740, 885 and 1021, where the others have two. That is
    // why assignmentTop() and assignmentBands() give it a taller box and heading.
    m["EOAAssetNoRpt"] =
        byNumber +
        texts(740, {{"Asset No", 21}, {"Description /", 1115}, {"CustodianID", 3583}, {"Name /", 4333}, {"Type", 6635},
                    {"Date Taken /", 7042}}) +
        texts(885, {{"Type /", 1115}, {"Category", 1573}, {"Location", 2177}, {"Cost Ctr /", 2927},
                    {"Telephone No /", 4333}, {"Handphone No", 5583}, {"Dd Returned", 7042}}) +
        texts(1021, {{"PurDate", 1115}, {"PurPrice", 2188}, {"NBV", 3219}, {"Company", 4333}}) +
        values(10, {{"ASM:AssetNo", 21}, {"ASM:CustodianID", 3583}, {"CUS:Type", 6750}, {"VarStartDate", 7042}}) +
        Places{{"ASS:Description", 1115, 21, 2302, Open}, {"ASM:Name", 4333, 21, 2260, Open},
               {"CUS:Company", 4333, 333, 2313, Open}} +
        values(167, {{"ASM:Type", 1115}, {"ASM:Category", 1698}, {"ASS:Location", 2167}, {"ASS:CostCtr", 3052},
                     {"VarTel", 4333}, {"VarHP", 5583}, {"VarReturnDate", 7042}}) +
        values(323, {{"VarPurchaseDate", 1115}, {"ASS:PurPrice", 1833}, {"NetBookValue", 2667}}) +
        texts(83, {{"Total no. of records :", 1115}}) + values(83, {{"ASM:AssetNo:2", 2865}});
    // By custodian, the same in both families but for the name's length and
    // the company's width.
    auto custodian = [&](Thou companyWidth, const char* purchased) {
        // The values at 10 and 167 appear twice, once for the custodian and once for the asset, as
        // the two stand in bands of their own. Line1 closes the custodian's part at 385 and runs
        // from 875 to 7740, just within the page's 7750.
        return byCustodian +
               texts(740, {{"AssetNo", 865}, {"Description /", 2177}, {purchased, 5052}, {"Date Assigned", 5990}}) +
               texts(750, {{"PurPrice", 7292}}) +
               texts(885, {{"Type", 2177}, {"Category", 2906}, {"Location", 3635}, {"CostCtr", 4490},
                           {"Date Returned", 5990}, {"NBV", 7500}}) +
               values(10, {{"ASM:CustodianID", 31}, {"CUS:Type", 4031}, {"VarTel", 4979}, {"VarFax", 6542}}) +
               Places{{"ASM:Name", 865, 10, 3010, Open}, {"CUS:Company", 865, 167, companyWidth, Open},
                      {"Line1", 875, 385, 6865}} +
               texts(10, {{"Tel:", 4677}, {"Fax:", 6240}}) + texts(167, {{"HdPhone:", 4333}}) +
               values(167, {{"VarHP", 4979}}) +
               values(10, {{"ASM:AssetNo", 865}, {"VarPurchaseDate", 5052}, {"VarStartDate", 5990},
                           {"ASS:PurPrice", 6938}}) +
               Places{{"ASS:Description", 2177, 21, 2615, Open}} +
               values(167, {{"ASM:Type", 2177}, {"ASM:Category", 2906}, {"ASS:Location", 3635}, {"ASS:CostCtr", 4490},
                            {"VarReturnDate", 5990}, {"NetBookValue", 6938}}) +
               texts(94, {{"Total no. of records :", 865}}) + values(94, {{"ASM:AssetNo:2", 2094}});
    };
    m["EOACustIDRpt"] = custodian(2771, "PurchaseDate");
    m["EAHistoryCustIDRpt"] = custodian(2677, "Date Purchased");
    auto byAssignDate = [&](bool history) {
        // The history report's second line is 11 higher, at 156, but the custodian's name doesn't
        // share it: it is at 167 there and at 177 in the other report, so it has its own pair of
        // heights below. The history report also fixes widths for the date, the asset number and
        // the name that the other handles with kAny in two of those cases and in the third as
        // well.
        const Thou line2 = history ? 156 : 167;
        return byDate +
               texts(740, {{"AssignDate", 42}, {"AssetNo", 865}, {"Description /", 2063}, {"Type", 4563},
                           {"Date Purchased", 4948}, {"Tel No", 5844}, {"PurPrice", 7302}}) +
               texts(896, {{"Custodian ID", 865}, {"Custodian Name", 2063}, {"Date Returned", 4948},
                           {"HdPhone No", 5844}, {"NBV", 7510}}) +
               Places{{"VarAssignDate", 42, 10, history ? 677 : kAny, Open},
                      {"ASM:AssetNo", 865, 10, history ? 1052 : kAny, Open},
                      {"ASS:Description", 2063, history ? 10 : 21, history ? 2479 : 2438, Open},
                      {"ASM:Name", 2063, history ? 167 : 177, history ? 2448 : kAny, Open}} +
               values(10, {{"CUS:Type", 4646}, {"VarPurchaseDate", 4948}, {"VarTel", 5844}, {"ASS:PurPrice", 6948}}) +
               values(line2, {{"ASM:CustodianID", 865}, {"VarReturnDate", 4948}, {"VarHP", 5844},
                              {"NetBookValue", 6948}}) +
               texts(94, {{"Total no. of records :", 865}}) + values(94, {{"ASM:AssetNo:2", 2094}});
    };
    m["EOAAssignDateRpt"] = byAssignDate(false);
    m["EAHistoryAssignDateRpt"] = byAssignDate(true);
    // The asset's line comes first, with its purchase details at 21 and 177, then the custodian's
    // at 10 and 177. The line between them runs from 1240 to 7740, the same right end as in the
    // reports by custodian.
    m["EAHistoryAssetNoRpt"] =
        byNumber +
        texts(740, {{"Asset No", 21}, {"CustodianID", 1177}, {"Custodian Name /", 1896}, {"Type", 4188},
                    {"Telephone No /", 4500}, {"Handphone No", 5594}, {"Fax No", 6719}}) +
        texts(885, {{"Date Assigned", 1896}, {"Date Returned", 2990}, {"Company", 4500}}) +
        values(21, {{"ASM:AssetNo", 21}, {"VarPurchaseDate", 4604}, {"ASM:Type", 6042}, {"ASS:PurPrice", 6948}}) +
        Places{{"ASS:Description", 1240, 31, 2729, Open}, {"Line1", 1240, 385, 6500}} +
        texts(21, {{"PurDate:", 4042}, {"Type:", 5646}, {"Price:", 6604}}) +
        texts(177, {{"Category:", 5427}, {"NBV:", 6646}}) +
        values(177, {{"ASM:Category", 6042}, {"NetBookValue", 6948}}) +
        values(10, {{"ASM:CustodianID", 1240}, {"CUS:Type", 4240}, {"VarTel", 4500}, {"VarHP", 5594},
                    {"VarFax", 6719}}) +
        Places{{"ASM:Name", 1896, 21, 2292, Open}, {"CUS:Company", 4500, 188, 3146, Open}} +
        values(177, {{"VarStartDate", 1896}, {"VarReturnDate", 2990}}) +
        texts(94, {{"Total no. of records :", 1240}}) + values(94, {{"ASM:AssetNo:2", 2594}});
    // Every amount right-aligned in a box 760 wide.
    for (auto& [procedure, places] : m)
        for (ControlPlace& p : places)
            if (p.label == "ASS:PurPrice" || p.label == "NetBookValue") p.width = 760, p.align = Align::Right;
    return m;
}

// The page every assignment report shares: bands and report area 7750 wide
// from 250, the company name, the title and the box of the column headings
// across it, the date at the right of the range line; the title at each
// member's own height.
Places assignmentTop(const AssignMember& m) {
    // The box starts at 719. With 510 it reaches 1229 and takes in the third heading row at 1021;
    // with 417 it reaches 1136, enough for rows down to 896. The history report by asset number
    // has two rows, hence the test on history as well as on the range.
    const Thou boxHeight = m.range == AssignRange::AssetNo && !m.history ? 510 : 417;
    // A report without a title height here makes at() throw, which fails the test, so a new member
    // needs its entry in this map as well as in assignmentPlaces().
    const std::map<std::string_view, Thou> titleY = {{"EOAAssetNoRpt", 250},       {"EOACustIDRpt", 271},
                                                     {"EOAAssignDateRpt", 271},    {"EAHistoryAssetNoRpt", 281},
                                                     {"EAHistoryCustIDRpt", 260},  {"EAHistoryAssignDateRpt", 271}};
    return {{"VarCoName", 10, 10, 7750, C},
            {"String4", 10, titleY.at(m.procedure), 7750, C},
            {"Box1", 10, 719, 7750, L, boxHeight},
            {"", 42, 542, kAny, L, kAny, "Print From :"},
            {"String9", 6688, 542},
            {"VarTodayDate", 7042, 542, kAny, Open}};
}
std::vector<BandPlace> assignmentBands(const AssignMember& m) {
    using report::BandKind;
    // The same condition as for the box in assignmentTop(), and the two must change together: the
    // heading band of 1354 holds the box that ends at 1229, the one of 1229 the box that ends at
    // 1136.
    const Thou header = m.range == AssignRange::AssetNo && !m.history ? 1354 : 1229;
    return {{BandKind::PageHeader, 0, "page header", 250, kAny, 7750, header},
            {BandKind::Detail, kReportArea, "report area", 250, kAny, 7750, kAny},
            {BandKind::PageFooter, 0, "page footer", 250, 11000, 7750, 302}};
}

TEST(AssignmentPlaces, EachAssignmentReportPlacesItsBandsAndControlsWhereItsPageGivesThem) {
    const std::map<std::string, Places> places = assignmentPlaces();
    // Each report's own places are joined with the shared top before the comparison, so a mismatch
    // in the company name or the box shows up under each procedure it affects. A missing entry
    // makes at() throw rather than compare with an empty list.
    for (const AssignMember& m : assignmentReports()) {
        SCOPED_TRACE(std::string(m.procedure));
        const report::Layout l = assignmentLayout(m);
        EXPECT_EQ(common::test::placeMismatches(l, places.at(std::string(m.procedure)) + assignmentTop(m)),
                  std::vector<std::string>{});
        EXPECT_EQ(common::test::bandMismatches(l, assignmentBands(m)), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace qm::printmenu::test
