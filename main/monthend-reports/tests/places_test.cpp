// The month-end depreciation report by asset number places its heading,
// columns, grand total and page number where the reports' frame gives them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "qm/common/test/layoutplaces.h"
#include "qm/mer/depnreports.h"

namespace qm::mer {
namespace {

using namespace common::test;  // the places and their comparison
using report::Align;
using report::Thou;

TEST(DepreciationReportPlaces, TheReportByAssetNumberPlacesItsControlsWhereTheFrameGivesThem) {
    const DepnMember* m = findDepreciationReport("DetDepreciationByAssetNoRpt");
    ASSERT_NE(m, nullptr);
    const report::Layout l = depreciationReportLayout(*m);
    std::vector<Place> want = {
        {In::PageHeader, "VarCoName", 10, 10, 7479, C, kAny, 208},
        {In::PageHeader, "String4", 10, 281, 7500, C, kAny, 229},
        {In::PageHeader, "VarMonthEndDate", 958, 552, 0},
        {In::PageHeader, "VarTodayDate", 6750, 552, kAny, R},
        {In::Detail, "DEP:AssetNo", 10, 10, kAny},
        {In::Detail, "ASS:Description", 1083, 10, 1719},
        {In::Detail, "DEP:Type", 2844, 10, kAny},
        {In::Detail, "DEP:Category", 3177, 10, kAny},
        {In::Detail, "DEP:CostCtr", 3510, 10, kAny},
        {In::Detail, "VarPurDate", 3927, 10, kAny},
        {In::Detail, "ASS:Quantity", 4635, 10, kAny, R},
        {In::Detail, "ASS:PurPrice", 5135, 10, 1188, R},
        {In::Detail, "DEP:Amount", 6313, 10, 1188, R},
        {In::GrandTotal, "ASS:PurPrice:2", 5135, 104, 1188, R},
        {In::GrandTotal, "DEP:Amount:4", 6313, 104, 1188, R},
        {In::PageFooter, "ReportPageNumber", 7073, 21, kAny, kAnyAlign},
    };
    std::vector<std::string> wrong = placeMismatches(l, want);
    // The fixed texts by what they say: the heading line's labels, the
    // column headings at 781 ("Cost" at 792) and "Grand Total".
    struct Text {
        In band;
        const char* text;
        Thou x, y;
    };
    const Text texts[] = {
        {In::PageHeader, "For Month Ended:", 10, 552}, {In::PageHeader, "Date :", 6385, 552},
        {In::PageHeader, "Asset No", 10, 781},         {In::PageHeader, "Description", 1115, 781},
        {In::PageHeader, "Type", 2844, 781},           {In::PageHeader, "Cat", 3177, 781},
        {In::PageHeader, "CCtr", 3510, 781},           {In::PageHeader, "PurDate", 3927, 781},
        {In::PageHeader, "Qty", 4813, 781},            {In::PageHeader, "Cost", 6094, 792},
        {In::PageHeader, "Depn Amount", 6823, 781},    {In::GrandTotal, "Grand Total", 2875, 104},
    };
    for (const Text& t : texts) {
        const report::Control* found =
            controlIn(l, t.band, [&](const report::Control& c) { return c.variable.empty() && c.text == t.text; });
        if (std::optional<std::string> m =
                placeMismatch(l.name + " " + bandName(t.band), ControlPlace{"", t.x, t.y, kAny, L, kAny, t.text}, found))
            wrong.push_back(std::move(*m));
    }
    const std::vector<BandHeight> heights = {{In::Detail, 177}, {In::GrandTotal, 438}};
    for (std::string& w : heightMismatches(l, heights)) wrong.push_back(std::move(w));
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

// Every member's bands at the places and heights their pages give: the
// frame's page header, report area and footer, detail line and grand-total
// band; the detailed group
// heading and footer; the summaries' one line per group, their record
// band of no height.
TEST(DepreciationReportPlaces, EveryMembersBandsStandAtTheirPlacesAndHeights) {
    std::vector<std::string> wrong;
    for (const DepnMember& m : depreciationReports()) {
        std::vector<BandHeight> want = {{In::PageHeader, 1083}, {In::PageFooter, 302}, {In::GrandTotal, 438}};
        if (m.summary)
            want.insert(want.end(), {{In::Detail, 0}, {In::GroupFooter, 198}});
        else
            want.insert(want.end(), {{In::Detail, 177}, {In::GroupHeader, 271}, {In::GroupFooter, 406}});
        const report::Layout l = depreciationReportLayout(m);
        for (std::string& w : heightMismatches(l, want)) wrong.push_back(std::move(w));
        // The frame's page: heading, report area and footer.
        const std::vector<BandPlace> page =
            pageBands({.x = 500, .width = 7500, .headerY = 700, .bodyY = 1800, .bodyHeight = 9000, .footerY = 11198});
        for (std::string& w : bandMismatches(l, page)) wrong.push_back(std::move(w));
    }
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " places not kept:\n" << oneToALine(wrong);
}

}  // namespace
}  // namespace qm::mer
