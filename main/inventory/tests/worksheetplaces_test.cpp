// The physical inventory worksheets place their range line, column
// headings, location heading, detail line and page number where their
// pages give them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/inv/reports.h"

namespace qm::inv {
namespace {

using namespace common::test::places;

// The range line: the caption at 10, the FROM bound at 854, "to" and the TO
// bound where each worksheet's page puts them, "Date :" and today's date.
struct RangeLine {
    const char* procedure;
    const char *caption, *from, *to;
    Thou toX, endX;
};
constexpr RangeLine kRangeLines[] = {
    {"PhyInvByAssetNoRpt", "Print Asset No :", "MainStartNo", "MainEndNo", 1948, 2208},
    // Its page does not give the location worksheet's caption.
    {"PhyInvByLocRpt", "", "MainStartLoc", "MainEndLoc", 1323, 1573},
};

Places worksheetPlaces(const RangeLine& r, bool byLocation) {
    Places p = {{"String5", 10, kAny, kAny, L, kAny, r.caption},
                {r.from, 854, kAny},
                {"String5:2", r.toX, kAny, kAny, L, kAny, "to"},
                {r.to, r.endX, kAny},
                {"String9", 6385, kAny, kAny, L, kAny, "Date :"},
                {"VarTodayDate", 6750, kAny},
                {"String43", 10, kAny, kAny, L, kAny, "Asset No"},
                {"String28", 1219, kAny, kAny, L, kAny, "Description"},
                {"String39", 3854, kAny, kAny, L, kAny, "Type"},
                {"String40", 4281, kAny, kAny, L, kAny, "Cat"},
                {"String39:3", 4708, kAny, kAny, L, kAny, "CCtr"},
                {"String27", 5135, kAny, kAny, L, kAny, "Branch"},
                {"String39:2", 5708, kAny, kAny, L, kAny, "Location"},
                {"String38:2", 6656, kAny, kAny, L, kAny, "Quantity"},
                {"ASS:AssetNo", 21, kAny},
                {"ASS:Description", 1219, kAny, 2510},
                {"ASS:Type", 3854, kAny},
                {"ASS:Category", 4281, kAny},
                {"ASS:CostCtr", 4708, kAny},
                {"ASS:Branch", 5135, kAny},
                {"ASS:Location", 5708, kAny},
                {"String20", 6365, kAny, kAny, L, kAny, "__________________"},
                {"ReportPageNumber", 7104, kAny, kAny, Open}};
    if (byLocation) p.insert(p.end(), {{"ASS:Location:2", 10, kAny}, {"LOC:Desctription", 1219, kAny}});
    return p;
}

TEST(WorksheetPlaces, EachWorksheetPlacesItsControlsWhereItsPageGivesThem) {
    std::map<std::string, Places> held;
    for (const WorksheetMember& m : worksheetMembers())
        for (const RangeLine& r : kRangeLines)
            if (m.procedure == r.procedure) held[r.procedure] = worksheetPlaces(r, m.byLocation);
    EXPECT_EQ(held.size(), std::size(kRangeLines));
    const std::vector<std::string> wrong = common::test::familyPlaceMismatches(
        worksheetMembers(), held, [](const WorksheetMember& m) { return worksheetLayout(m); },
        [](const WorksheetMember&) { return false; });
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
    // The page number starts at 7104 and its box ends at the footer's edge.
    for (const WorksheetMember& m : worksheetMembers()) {
        const report::Layout l = worksheetLayout(m);
        const report::Band* footer = common::test::bandOf(l, report::BandKind::PageFooter);
        ASSERT_NE(footer, nullptr);
        const report::Control* page = common::test::controlLabelled(*footer, "ReportPageNumber");
        ASSERT_NE(page, nullptr);
        EXPECT_LE(page->x + page->width, footer->width) << m.procedure;
    }
}

// The page header, the area the lines fill and the page footer of the
// worksheets and of the discrepancy reports are as wide as the reports' body:
// 7500 (their pages give no other band place).
TEST(InventoryReportPlaces, EveryPageIsAsWideAsTheBody) {
    std::vector<std::string> wrong;
    auto hold = [&](const report::Layout& l) {
        for (std::string& w : common::test::bandMismatches(l, pageBands({.width = 7500}))) wrong.push_back(std::move(w));
    };
    for (const WorksheetMember& m : worksheetMembers()) hold(worksheetLayout(m));
    for (const DiscrepancyMember& m : discrepancyMembers()) hold(discrepancyLayout(m));
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The discrepancy reports give no places but centre the company name and
// the title across the page and, by location, each kind's letter over its
// check box: in the box's x and width, centred.
TEST(InventoryReportPlaces, TheDiscrepancyReportsCentreTheirHeadingAndTheKindsLettersOverTheirBoxes) {
    std::vector<std::string> wrong;
    int byLocation = 0;
    for (const DiscrepancyMember& m : discrepancyMembers()) {
        const report::Layout l = discrepancyLayout(m);
        Places want = {{"VarCoName", kAny, kAny, kAny, C}, {"String4", kAny, kAny, kAny, C}};
        if (m.byLocation) {
            ++byLocation;
            for (int i = 0; i < 4; ++i) {
                const report::Control* box = common::test::controlLabelled(l, "Check" + std::to_string(i + 1));
                if (!box) {
                    wrong.push_back(std::string(m.procedure) + ": no check box " + std::to_string(i + 1));
                    continue;
                }
                want.push_back({"String38:" + std::to_string(i + 3), box->x, kAny, box->width, C});
            }
        }
        for (std::string& w : common::test::placeMismatches(l, want)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(byLocation, 5);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::inv
