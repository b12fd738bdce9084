// Every acquired-asset report whose page description gives numbers places
// each control there: the heading's range, period, currency, methods and
// group, the column headings in their box, the line, the group headers and
// footers with their rules, the grand total and the page footer. A value
// given no width prints at its own width and so starts at its x. The
// reports by type, category and branch in the chosen currency leave their
// places to the layout and are not held here.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/acquired/acquired.h"
#include "qm/common/test/controlplaces.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/report/layoutkit.h"

namespace qm::acquired::test {
namespace {

using namespace common::test::places;

// The page header's top, the acquisition methods and the box.
Places headerTop(Thou methodsY = 771) {
    return {{"VarCoName", kAny, 10, kAny, C},
            {"String4", kAny, 323, kAny, C},
            {"String5", 42, kAny, kAny, L, kAny, "Print From :"},
            {"String37", 42, methodsY},
            {"String5:2", 6188, methodsY, kAny, L, kAny, "Acqn Method :"},
            {"MainStartAcq", 6885, methodsY, 188, L},
            {"String7:3", 7104, methodsY},
            {"MainEndAcq", 7271, methodsY, 188, L},
            {"Box1", 0, 917, 7500, L, 344}};
}
// The range on its row and the period under it; `align` that of the values.
Places rangeAndPeriod(const char* from, const char* to, Thou y, Thou fromX, Thou toLabel, Thou toX,
                      std::optional<Align> align) {
    return {{"String5", 42, y, kAny, L, kAny, "Print From :"},
            {from, fromX, y, kAny, align},
            {"String7", toLabel, y},
            {to, toX, y, kAny, align},
            {"VarStartDate", fromX, 771, kAny, align},
            {"String7:2", toLabel, 771},
            {"VarEndDate", toX, 771, kAny, align}};
}
Places headings(const std::vector<Thou>& x, Thou y = 1000) {
    static const char* const labels[9] = {"String27", "String28", "String39", "String38", "String40",
                                          "String40:2", "String43", "String41", "String41:2"};
    Places p;
    for (std::size_t i = 0; i < 9; ++i)
        if (x[i] != kAny) p.push_back({labels[i], x[i], y});
    return p;
}
Places chosenCurrency(Thou caption, Thou code, Thou at, Thou rate, std::optional<Align> align) {
    return {{"String5:3", caption, 771},
            {"GloForexCode", code, 771, kAny, align},
            {"String5:4", at, 771},
            {"GloForexRate", rate, 771, kAny, align}};
}
Places oneGroup(Thou caption, Thou value, std::optional<Align> align, Thou width = kAny) {
    return {{"String5:5", caption, 771}, {"AssetGrp", value, 771, width, align}};
}

// ------------------------------------------------- by asset number

const std::vector<Thou> kByNumberHeadings = {31, 1073, 2323, 3042, 3760, 4229, 5229, 5854, 7167};
Places byNumberLine(const char* cost) {
    return {{"ASS:AssetNo", 10, kAny, kAny, L},       {"ASS:Description", 1073, kAny, 1177, L},
            {"VarPurDate", 2323, kAny, 615, L},       {"ASS:PVNo", 3042, kAny, 813, L},
            {"ASS:AcqMtd", 3917, kAny, 167, L},       {"ASS:FRSGroup", 4229, kAny, 167, C},
            {cost, 4458, kAny, 1000, R},              {"AccumDepn", 5469, kAny, 1000, R},
            {"NBV", 6490, kAny, 1000, R}};
}
Places byNumberTotal(const std::string& cost, Thou countW, Thou sumW) {
    return {{"Group1", 4719, 94, 2750, L, 1073},    {"String48", 4990, 292},
            {"ASS:AssetNo:2", 6625, 292, countW, R}, {"String49", 5510, 469},
            {cost + ":2", 6167, 469, sumW, R},       {"String51", 5104, 646},
            {"AccumDepn:2", 6167, 646, sumW, R},     {"String51:2", 4948, 844},
            {"NBV:2", 6167, 844, sumW, R},           {"String9", 10, 10},
            {"VarTodayDate", 396, 10, kAny, L},      {"ReportPageNumber", 7052, 31, kAny, L}};
}

// ------------------------------------------------- the grouped pages

// The columns of the line; the cost centre's group stands further right.
Places groupedLine(const char* cost, Thou groupX, Thou costW = 1021) {
    return {{"ASS:AssetNo", 10, kAny, kAny, L},      {"ASS:Description", 792, kAny, 1281, L},
            {"VarPurDate", 2177, kAny, kAny, L},     {"ASS:PVNo", 2688, kAny, kAny, L},
            {"ASS:AcqMtd", 3448, kAny, kAny, L},     {"ASS:FRSGroup", groupX, kAny, kAny, C},
            {cost, 4219, kAny, costW, R},            {"AccumDepn", 5323, kAny, 1021, R},
            {"NBV", 6427, kAny, 1021, R}};
}
// A footer's line: caption, count, "records", three sums; `n` numbers them.
struct Footer {
    const char *caption, *count, *records;
    std::string cost, accum, nbv;
};
// A footer's count: right-aligned in the width of its picture N7 in the
// footers' Tahoma 6 bold.
const Thou kFooterCountW = report::pictureWidth("@N7", report::boldFont("Tahoma", 6));
Places footerLine(const Footer& f, Thou y, Thou captionX, Thou countX, Thou recordsX, const Thou sums[3]) {
    return {{f.caption, captionX, y},         {f.count, countX, y, kFooterCountW, R},       {f.records, recordsX, y},
            {f.cost, sums[0], y, 1021, R},    {f.accum, sums[1], y, 1021, R},      {f.nbv, sums[2], y, 1021, R}};
}
constexpr Thou kSums[3] = {4219, 5323, 6427};

// The page of three levels (location, cost centre, branch): the outer
// header's label and caption, the type's caption, the category's
// description and code; the three footers with their rules; the boxed
// grand total.
struct ThreeLevels {
    const char *outerCaption, *cost;
    Thou categoryCode, ruleX, captionX, countX, recordsX;
    Thou grandBoxX, grandBoxY, grandY, grandCountX, grandRecordsX, grandRuleX;
    Thou grandSums[3];
};
Places threeLevels(const ThreeLevels& t) {
    const std::string c(t.cost);
    return Places{{"String51", 10, 10},
                  {t.outerCaption, 792, 10, 2729, L},
                  {"TypeDescCode", 792, 10, 2708, L},
                  {"CAT:Description", 792, 0, kAny, L},
                  {"ASS:Category", t.categoryCode, 10, kAny, L},
                  {"Line1", t.ruleX, 229, 3300},
                  {"Line1:2", t.ruleX, 167, 3300},
                  {"Line1:5", t.ruleX, 229, 3300},
                  {"Line1:6", t.ruleX, 260, 3300},
                  {"Group1", t.grandBoxX, t.grandBoxY, 5302, L, 510},
                  {"ASS:AssetNo:2", t.grandCountX, t.grandY, 635, Open},
                  {"String50:3", t.grandRecordsX, t.grandY},
                  {c + ":5", t.grandSums[0], t.grandY, 1021, R},
                  {"AccumDepn:2", t.grandSums[1], t.grandY, 1021, R},
                  {"NBV:2", t.grandSums[2], t.grandY, 1021, R},
                  {"Line1:3", t.grandRuleX, 469, 3300},
                  {"Line1:4", t.grandRuleX, 500, 3300},
                  {"ReportPageNumber", 7052, 31, kAny, L}} +
           footerLine({"String45:2", "ASS:AssetNo:3", "String50", c + ":2", "AccumDepn:3", "NBV:3"}, 63, t.captionX,
                      t.countX, t.recordsX, kSums) +
           footerLine({"String45", "ASS:AssetNo:4", "String50:2", c + ":3", "AccumDepn:4", "NBV:4"}, 21, t.captionX,
                      t.countX, t.recordsX, kSums) +
           footerLine({"String45:3", "ASS:AssetNo:5", "String50:4", c + ":4", "AccumDepn:5", "NBV:5"}, 83, t.captionX,
                      t.countX, t.recordsX, kSums);
}

const std::vector<Thou> kLocationHeadings = {31, 792, 2177, 2688, 3292, 3729, 5010, 5729, 7125};
const std::vector<Thou> kCostCentreHeadings = {31, 792, 2177, 2688, 3302, 3813, 5010, 5729, 7125};

ThreeLevels location(const char* cost) {
    return {"LocDescCode", cost, 2719, 4198, 792, 2135, 2688, 2177, 104, 302, 2375, 3073, 4167, {4219, 5323, 6427}};
}
ThreeLevels costCentre(const char* cost) {
    return {"CostDescCode", cost, 2688, 4188, 792, 2135, 2688, 2177, 94, 292, 2375, 3073, 4177, {4219, 5323, 6427}};
}

Places locationPage(const char* cost, std::optional<Align> values) {
    return headerTop() + rangeAndPeriod("MainStartLoc", "MainEndLoc", 635, 625, 1323, 1479, values) +
           headings(kLocationHeadings) + groupedLine(cost, 3729) + threeLevels(location(cost));
}
Places costCentrePage(const char* cost, std::optional<Align> values) {
    return headerTop() + rangeAndPeriod("MainStartCos", "MainEndCos", 625, 625, 1323, 1469, values) +
           headings(kCostCentreHeadings) + groupedLine(cost, 3813) + threeLevels(costCentre(cost));
}

const Places kOriginalCurrency = {{"String5:2", 3177, 771, kAny, L, kAny, "Original Currency :"},
                                  {"GLO:OrigCurrency", 4042, 771, kAny, L}};

std::map<std::string, Places> allPlaces() {
    std::map<std::string, Places> m;
    // In the chosen currency: by asset number, location and cost centre.
    const Places byNumber = headerTop() +
                            rangeAndPeriod("MainStartNo", "MainEndNo", 635, 604, 1667, 1802, Open) +
                            headings(kByNumberHeadings) + byNumberLine("FRXPurPrice") +
                            byNumberTotal("FRXPurPrice", kAny, kAny);
    m["AssetPurchaseAssetNoRpt"] = byNumber + chosenCurrency(3281, 3802, 4021, 4167, Open);
    m["AssetPurchaseAssetNoRptGrp"] =
        byNumber + chosenCurrency(2927, 3448, 3667, 3813, Open) + oneGroup(5333, 5833, Open);
    const Places chosen = chosenCurrency(2698, 3219, 3438, 3583, L);
    m["AssetPurchaseLocRpt"] = locationPage("FRXPurPrice", L) + chosen;
    m["AssetPurchaseLocRptGrp"] = locationPage("FRXPurPrice", L) + chosen + oneGroup(5146, 5656, L);
    m["AssetPurchaseCostRpt"] = costCentrePage("FRXPurPrice", L) + chosen;
    m["AssetPurchaseCostRptGrp"] = costCentrePage("FRXPurPrice", L) + chosen + oneGroup(5208, 5708, L);

    // In the original currency: the location page is the model.
    const char* oc = "ASS:PurPriceOC";
    const Places loc = locationPage(oc, L) + kOriginalCurrency;
    m["AssetPurchaseLocOCRpt"] = loc;
    m["AssetPurchaseLocOCRptGrp"] = loc + oneGroup(5146, 5656, L);
    m["AssetPurchaseCostOCRpt"] = costCentrePage(oc, L) + kOriginalCurrency;

    // By branch: the range's end centred, no group heading, the footers'
    // captions, counts and "records" further right, its own grand total.
    Places branch = headerTop() + rangeAndPeriod("MainStartBra", "MainEndBra", 635, 625, 1292, 1417, L) +
                    headings({31, 792, kAny, kAny, kAny, kAny, 5010, 5729, 7125}) +
                    headings({kAny, kAny, 2177, 2688, 3281, kAny, kAny, kAny, kAny}, 1010) + groupedLine(oc, 3729) +
                    threeLevels({"BranchDescCode", oc, 2729, 4198, 1385, 2490, 3083, 2188, 94, 292, 2385, 3083, 4177,
                                 {4229, 5333, 6438}}) +
                    kOriginalCurrency;
    branch = withPlaces(branch, {{"MainEndBra", 1417, 635, kAny, C}});
    m["AssetPurchaseBranchOCRpt"] = branch;
    m["AssetPurchaseBranchOCRptGrp"] = branch + oneGroup(5177, 5677, L);

    // By type: two levels.
    const std::string c(oc);
    const Places type =
        headerTop() + rangeAndPeriod("MainStartType", "MainEndType", 625, 604, 1281, 1448, L) +
        headings(kLocationHeadings) + groupedLine(oc, 3729, 1025) + kOriginalCurrency +
        Places{{"TypeDescCode", 10, 10, kAny, L},
               {"ASS:Category", 21, 10, kAny, L},
               {"CAT:Description", 792, 10, kAny, L},
               {"Line1", 4188, 229, 3300},
               {"Line1:2", 4198, 198, 3300},
               {"Group1", 2167, 104, 5302, L, 510},
               {"ASS:AssetNo:2", 2396, 302, 635, Open},
               {"String50:3", 3063, 302},
               {c + ":4", 4208, 302, 1021, R},
               {"AccumDepn:2", 5313, 302, 1021, R},
               {"NBV:2", 6417, 302, 1021, R},
               {"Line1:3", 4167, 469, 3300},
               {"Line1:4", 4167, 500, 3300},
               {"ReportPageNumber", 7083, 31, kAny, L}} +
        footerLine({"String45:2", "ASS:AssetNo:3", "String50", c + ":2", "AccumDepn:3", "NBV:3"}, 63, 792, 2833, 3448,
                   kSums) +
        footerLine({"String45", "ASS:AssetNo:4", "String50:2", c + ":3", "AccumDepn:4", "NBV:4"}, 42, 792, 2833, 3448,
                   kSums);
    m["AssetPurchaseTypeOCRpt"] = type;
    m["AssetPurchaseTypeOCRptGrp"] = type + oneGroup(5188, 5698, L);

    // By category: one level.
    const Places category =
        headerTop() + rangeAndPeriod("MainStartCat", "MainEndCat", 625, 625, 1323, 1458, L) +
        headings(kLocationHeadings) + groupedLine(oc, 3729) + kOriginalCurrency +
        Places{{"CatDescCode", 10, 10, kAny, L},
               {"Line1", 4313, 229, 3083},
               {"Group1", 2177, 115, 5302, L, 510},
               {"ASS:AssetNo:2", 2406, 313, 635, Open},
               {"String50:3", 3073, 313},
               {c + ":3", 4219, 313, 1021, R},
               {"AccumDepn:2", 5323, 313, 1021, R},
               {"NBV:2", 6427, 313, 1021, R},
               {"Line1:3", 4146, kAny, 3300},
               {"Line1:4", 4146, kAny, 3300},
               {"ReportPageNumber", 7052, 31, kAny, L}} +
        footerLine({"String45:2", "ASS:AssetNo:3", "String50", c + ":2", "AccumDepn:3", "NBV:3"}, 63, 792, 2135, 2688,
                   kSums);
    m["AssetPurchaseCatOCRpt"] = category;
    m["AssetPurchaseCatOCRptGrp"] = category + oneGroup(5219, 5719, L, 125);

    // By asset number: the location page's heading with its own range,
    // currency, headings, line, grand total and footer.
    const Places number = headerTop() + rangeAndPeriod("MainStartNo", "MainEndNo", 635, 604, 1667, 1802, L) +
                          headings(kByNumberHeadings) + byNumberLine(oc) + byNumberTotal(c, 729, 1188);
    m["AssetPurchaseAssetNoOCRpt"] = number + Places{{"String5:2", 3125, 771, kAny, L, kAny, "Original Currency :"},
                                                     {"GLO:OrigCurrency", 3990, 771, kAny, L}};
    m["AssetPurchaseAssetNoOCRptGrp"] = number +
                                        Places{{"String5:2", 3135, 771, kAny, L, kAny, "Original Currency :"},
                                               {"GLO:OrigCurrency", 4000, 771, kAny, L}} +
                                        oneGroup(5333, 5833, L);
    return m;
}

TEST(AcquiredPlaces, EveryMemberWithGivenPositionsPlacesEachControlThere) {
    // Only the chosen-currency reports by type, category and branch leave
    // their places to the layout.
    auto leavesOpen = [](const AcquiredMember& m) {
        const common::SortTab t = m.order->tab;
        return !m.original && (t == common::SortTab::Type || t == common::SortTab::Category ||
                               t == common::SortTab::Branch);
    };
    EXPECT_EQ(common::test::familyPlaceMismatches(acquiredReports(), allPlaces(), acquiredLayout, leavesOpen),
              std::vector<std::string>{});
}

// Every member's page: the heading at 500, 700, 7500 wide and 1333 high, the
// body from 2000, 7500 wide and 9000 high, the footer at 11000, 302 high.
TEST(AcquiredPlaces, EveryMemberPlacesItsPagesBandsAndBody) {
    const std::vector<BandPlace> page = pageBands({.x = 500, .width = 7500, .headerY = 700, .headerHeight = 1333,
                                                   .bodyY = 2000, .bodyHeight = 9000, .footerY = 11000,
                                                   .footerHeight = 302});
    std::vector<std::string> wrong;
    for (const AcquiredMember& m : acquiredReports())
        for (std::string& w : common::test::bandMismatches(acquiredLayout(m), page)) wrong.push_back(std::move(w));
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The heights their pages give the grand total, the category header and
// the type footer (0: the member has none of its own, or leaves it open).
TEST(AcquiredPlaces, EveryMemberWithGivenHeightsGivesItsBandsThem) {
    struct Case {
        const char* procedure;
        Thou grand, categoryHeader, typeFooter;
    } cases[] = {
        {"AssetPurchaseAssetNoRpt", 1260, 0, 0},     {"AssetPurchaseAssetNoOCRpt", 1260, 0, 0},
        {"AssetPurchaseLocRpt", 688, 229, 250},      {"AssetPurchaseLocOCRpt", 688, 229, 250},
        {"AssetPurchaseCostRpt", 750, 229, 250},     {"AssetPurchaseCostOCRpt", 750, 229, 250},
        {"AssetPurchaseBranchOCRpt", 729, 188, 250}, {"AssetPurchaseTypeOCRpt", 708, 219, 292},
        {"AssetPurchaseCatOCRpt", 740, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const AcquiredMember* m = findAcquired(c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = acquiredLayout(*m);
        // The category is the innermost group; the type the one around it.
        const std::size_t levels = m->order->levels.size();
        for (const report::Band& b : l.bands) {
            const bool header = b.kind == report::BandKind::GroupHeader, footer = b.kind == report::BandKind::GroupFooter;
            if (b.name == "?GRANDTOTAL") {
                EXPECT_EQ(b.height, c.grand);
            } else if (c.categoryHeader && header && b.group == "Level" + std::to_string(levels)) {
                EXPECT_EQ(b.height, c.categoryHeader);
            } else if (c.typeFooter && footer && b.group == "Level" + std::to_string(levels - 1)) {
                EXPECT_EQ(b.height, c.typeFooter);
            }
        }
    }
}

// The page footer: the page number in 7 point italic on every page; the
// reports by asset number print the date beside it in 7 point regular.
TEST(AcquiredFonts, ThePageFooterPrintsTheDateRegularAndThePageNumberItalic) {
    const std::vector<common::test::ControlFont> number = {{"ReportPageNumber", "Tahoma 7 italic"}};
    const std::vector<common::test::ControlFont> dated = {
        {"String9", "Tahoma 7"}, {"VarTodayDate", "Tahoma 7"}, {"ReportPageNumber", "Tahoma 7 italic"}};
    std::vector<std::string> wrong;
    for (const AcquiredMember& m : acquiredReports()) {
        const report::Layout l = acquiredLayout(m);
        for (const std::string& w : common::test::fontMismatches(l, m.order->levels.empty() ? dated : number))
            wrong.push_back(w);
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
}  // namespace qm::acquired::test
