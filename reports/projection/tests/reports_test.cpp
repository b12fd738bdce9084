// The projection reports run member by member on a register whose
// projection the projection run wrote: titles, headings, lines, group
// totals and grand totals to the cent; the codes the projection stored,
// assets disposed of or deleted since, ranges, the choice of member by the
// print buttons, and the files written from the preview.
#include <array>
#include <deque>
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "projectionfixture.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/xmlelements.h"
#include "qm/report/headless.h"
#include "qm/test/datafolder.h"

namespace qm::projection::test {
namespace {

using common::test::runTool;

// What the summaries' headings add for each currency and grouping: the
// member's name ending and its items (the one-group members' asset group
// before the currency).
const std::array<std::pair<const char*, common::test::ElementList>, 4>& summaryCurrencies() {
    using common::test::joined;
    using List = common::test::ElementList;
    static const List group = {{"String5:2", "Asset Group :"}, {"AssetGrp"}};
    static const List original = {{"String5:3", "Original Currency :"}, {"GLO:OrigCurrency"}};
    static const std::array<std::pair<const char*, List>, 4> variants = {{
        {"Rpt", {{"String5:2", "Currency :"}, {"GloForexCode"}, {"String5:3", " @ "}, {"GloForexRate"}}},
        {"RptGrp", joined({group, {{"String5:3", "Currency :"}, {"GloForexCode"}, {"String5:4", " @ "},
                                   {"GloForexRate"}}})},
        {"OCRpt", original},
        {"OCRptGrp", joined({group, original})},
    }};
    return variants;
}

TEST(ProjectionAmounts, ChosenCurrencyDividesOriginalCurrencyDividesByTheAssetsRate) {
    struct Case {
        bool original;
        const char *price, *priceOC, *scrap, *projection, *forexRate, *assetRate;
        const char *wantPrice, *wantScrap, *wantProjection;
    } cases[] = {
        // A rate of 1 leaves the stored amounts.
        {false, "1234.56", "0", "10.01", "99.99", "1", "0", "1234.56", "10.01", "99.99"},
        // Each amount rounded on its own, halves away from zero.
        {false, "10.05", "0", "10.01", "0.03", "2", "0", "5.03", "5.01", "0.02"},
        {false, "100.00", "0", "0", "200.00", "3", "0", "33.33", "0.00", "66.67"},
        // The original currency: the price as entered; the others divided.
        {true, "999.00", "1000.00", "300.00", "200.00", "2", "3", "1000.00", "100.00", "66.67"},
        // No exchange rate: nothing divided, the line still prints.
        {true, "999.00", "1000.00", "300.00", "200.00", "2", "0", "1000.00", "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.price) + " " + c.forexRate + " " + c.assetRate);
        const LineAmounts a = lineAmounts(c.original, d(c.price), d(c.priceOC), d(c.scrap), d(c.projection),
                                          d(c.forexRate), d(c.assetRate));
        EXPECT_EQ(a.purPrice, d(c.wantPrice));
        EXPECT_EQ(a.scrapVal, d(c.wantScrap));
        EXPECT_EQ(a.projection, d(c.wantProjection));
    }
}

TEST(ProjectionDispatch, TheButtonTheBoxAndTheGroupChooseTheMember) {
    struct Case {
        Tab tab;
        Kind button;
        const char *oc, *group, *procedure;
    } cases[] = {
        {Tab::AssetNo, Kind::Detailed, "N", "A", "DetThornwellAssetNoRpt"},
        {Tab::AssetNo, Kind::Summary, "Y", "N", "SumThornwellAssetNoOCRptGrp"},
        {Tab::Type, Kind::Detailed, "Y", "P", "DetThornwellTypeOCRptGrp"},
        {Tab::Category, Kind::Summary, "N", "A", "SumThornwellCatRpt"},
        {Tab::Location, Kind::Detailed, "N", "M", "DetThornwellLocRptGrp"},
        {Tab::CostCenter, Kind::Summary, "Y", "I", "SumThornwellCosOCRptGrp"},
        // There is no one-group summary by branch: every group is printed.
        {Tab::Branch, Kind::Summary, "N", "P", "SumThornwellBraRpt"},
        {Tab::Branch, Kind::Summary, "Y", "P", "SumThornwellBraOCRpt"},
        {Tab::Branch, Kind::Detailed, "N", "P", "DetThornwellBraRptGrp"},
    };
    for (const Case& c : cases) EXPECT_EQ(reportFor(c.tab, c.button, c.oc, c.group), c.procedure);
    std::set<std::string> reached;
    for (const ProjectionOrder& o : orders())
        for (Kind k : {Kind::Detailed, Kind::Summary})
            for (const char* oc : {"Y", "N"})
                for (const char* g : {"A", "I"}) {
                    const std::string name = reportFor(o.tab, k, oc, g);
                    EXPECT_NE(findReport(name), nullptr) << name;
                    reached.insert(name);
                }
    EXPECT_EQ(reached.size(), 46u);
    EXPECT_EQ(reports().size(), 46u);
    // The PDF names the chosen-currency, all-groups member, but where the
    // original-currency detailed reports by type, location and cost
    // centre carry their own name.
    EXPECT_EQ(findReport("DetThornwellTypeRptGrp")->pdfName, "DetThornwellTypeRpt");
    EXPECT_EQ(findReport("DetThornwellBraOCRptGrp")->pdfName, "DetThornwellBraRpt");
    EXPECT_EQ(findReport("SumThornwellCatOCRptGrp")->pdfName, "SumThornwellCatRpt");
    EXPECT_EQ(findReport("DetThornwellCosOCRptGrp")->pdfName, "DetThornwellCosOCRptGrp");
}

// How many groups the register makes in a member's order, outer level first.
std::vector<int> groupsOf(const ProjectionMember& m) {
    switch (m.order->tab) {
        case Tab::Type: return m.oneGroup ? std::vector<int>{2, 3} : std::vector<int>{2, 4};
        case Tab::Location: return {m.oneGroup ? 2 : 3};
        case Tab::AssetNo: return {};
        default: return {2};
    }
}

TEST_F(ProjectionReportTest, EveryMemberPrintsTheProjectedOpenAssetsWithItsTitleGroupsAndTotals) {
    // The projection wrote 1,160.04 (A001: 11,600 at 10 %, 96.67 a month),
    // 1,200.00, 575.04 and 300.00 for the four assets still open; at USD 2
    // they are halved; in the original currencies divided by 4, 0 (no rate:
    // 0.00), 2 and 1. A003 is of group P, the others of group N.
    struct Expect {
        const char *count, *price, *scrap, *projection;
    };
    const Expect chosenAll{"4", "11,700.00", "250.00", "1,617.54"}, chosenOne{"3", "10,500.00", "200.00", "1,330.02"};
    const Expect originalAll{"4", "13,200.00", "150.00", "877.53"}, originalOne{"3", "12,000.00", "100.00", "590.01"};
    for (const ProjectionMember& m : reports()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const auto lines = run(m.procedure);
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], "Test Company");
        EXPECT_EQ(lines[1], m.title);
        EXPECT_EQ(lines[2], "Projection Period : 01/01/2024 to 31/12/2024");
        const std::string& heading = lines[3];
        EXPECT_EQ(heading.rfind("Print From : A to ZZZZ ", 0), 0u) << heading;
        EXPECT_EQ(heading.find("Asset Group : N") != heading.npos, m.showsGroup) << heading;
        EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : "Currency : USD @ 2.0000000000"), heading.npos)
            << heading;
        for (const std::string& l : lines) EXPECT_TRUE(l.find("A005") == l.npos && l.find("A006") == l.npos) << l;
        EXPECT_EQ(startingWith(lines, "A003"), m.kind == Kind::Detailed || m.order->tab == Tab::AssetNo
                                                   ? int(!m.oneGroup)
                                                   : 0);

        const Expect& e = m.original ? (m.oneGroup ? originalOne : originalAll) : (m.oneGroup ? chosenOne : chosenAll);
        if (m.order->tab == Tab::AssetNo) {
            // The framed grand total with the scrap value.
            const std::vector<std::string> grand = {"Grand Total",
                                                    std::string("No. of Records : ") + e.count,
                                                    std::string("Purchase Price : ") + e.price,
                                                    std::string("Scrap Value : ") + e.scrap,
                                                    std::string("Depn Projection : ") + e.projection};
            auto at = std::find(lines.begin(), lines.end(), grand[0]);
            ASSERT_NE(at, lines.end());
            EXPECT_EQ(std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(5, lines.end() - at)), grand);
            continue;
        }
        const std::string grand = std::string("Grand Total ") + e.count + " Records " + e.price + " " + e.projection;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), grand), 1) << grand;
        const std::vector<int> groups = groupsOf(m);
        if (m.kind == Kind::Detailed) {
            for (std::size_t k = 0; k < groups.size(); ++k)
                EXPECT_EQ(startingWith(lines, std::string(m.order->levels[k].caption) + " "), groups[k])
                    << m.order->levels[k].caption;
        } else if (groups.size() == 2) {
            EXPECT_EQ(startingWith(lines, "Sub-Total (Type) "), groups[0]);
        }
    }
}

TEST_F(ProjectionReportTest, TheDetailedBlockShowsTheProjectionsCodesAndTheRemainingLife) {
    const auto lines = run("DetThornwellAssetNoRpt");
    // The first 32 characters of the description; 30 months from
    // 31/12/2023 to 30/06/2026; the codes are the projection's.
    const std::vector<std::string> block = {"A001 Asset A001 with a description lo TY 01/01/2020 S 6,000.00 580.02",
                                            "BR1 L1 CC1 C1 10.00 N 30 200.00"};
    auto at = std::find(lines.begin(), lines.end(), block[0]);
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), block[1]);
    // A004 moved to BR1 after the projection: it keeps the branch projected.
    EXPECT_EQ(startingWith(lines, "BR2 L1 CC123 C2 10.00 N 30 0.00"), 1);

    // Without an exchange rate A002's scrap value and projection are 0.00.
    const auto oc = run("DetThornwellAssetNoOCRpt");
    EXPECT_EQ(startingWith(oc, "A002 Asset A002 with a description lo TY 01/01/2020 S 6,000.00 0.00"), 1);
}

TEST_F(ProjectionReportTest, GroupsFollowTheProjectedCodesAndMissingDescriptionsStayBlank) {
    // A004 counts under BR2, where it was when projected; the disposed A005
    // and the deleted A006 keep their projections but print nowhere. Within
    // a branch the lines go by location: A004 (L1) before A003 (L9).
    EXPECT_EQ(qm::test::allRecords("Forecast").size(), 6u);
    const auto bra = run("DetThornwellBraRpt");
    const std::vector<std::string> north = {
        "BR2 North",
        "A004 Asset A004 with a description lo VE 01/01/2020 S 1,500.00 150.00",
        "BR2 L1 CC123 C2 10.00 N 30 0.00",
        "A003 Asset A003 with a description lo VE 01/01/2020 S 1,200.00 287.52",
        "BR2 L9 CC1 C1 25.00 P 30 50.00",
        "Sub-Total (Branch) 2 Records 2,700.00 437.52",
    };
    auto at = std::find(bra.begin(), bra.end(), north[0]);
    ASSERT_NE(at, bra.end());
    EXPECT_EQ(std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(6, bra.end() - at)), north);

    // L9 has no location record: its group shows the code alone.
    const auto loc = run("DetThornwellLocRpt");
    EXPECT_EQ(std::count(loc.begin(), loc.end(), "L9"), 1);
    EXPECT_EQ(std::count(loc.begin(), loc.end(), "Sub-Total (Location) 1 Records 1,200.00 287.52"), 1);
    const auto sum = run("SumThornwellLocRpt");
    const std::vector<std::string> lines = {"L1 Floor One S 10.00 7,500.00 730.02", "L2 Floor Two S 20.00 3,000.00 600.00",
                                            "L9 S 25.00 1,200.00 287.52"};
    at = std::find(sum.begin(), sum.end(), lines[0]);
    ASSERT_NE(at, sum.end());
    EXPECT_EQ(std::vector<std::string>(at, at + std::min<std::ptrdiff_t>(3, sum.end() - at)), lines);

    // A five-character cost centre shows whole in its heading and its line.
    globals().MainStartCos = "CC123";
    globals().MainEndCos = "CC123";
    const auto cos = run("DetThornwellCosRpt");
    EXPECT_EQ(cos[3].rfind("Print From : CC123 to CC123 ", 0), 0u) << cos[3];
    EXPECT_EQ(std::count(cos.begin(), cos.end(), "CC123 Sales"), 1);
    // One code: the group's footer equals the grand total.
    EXPECT_EQ(std::count(cos.begin(), cos.end(), "Sub-Total (Cost Center) 2 Records 4,500.00 750.00"), 1);
    EXPECT_EQ(std::count(cos.begin(), cos.end(), "Grand Total 2 Records 4,500.00 750.00"), 1);
}

TEST_F(ProjectionReportTest, RangesIncludeTheirEndsAndAnEmptyRangeSaysNoRecords) {
    globals().MainStartNo = "A002";
    globals().MainEndNo = "A003";
    auto lines = run("SumThornwellAssetNoRpt");
    EXPECT_EQ(startingWith(lines, "A00"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "No. of Records : 2"), 1);

    // One group: only group P's asset.
    globals().AssetGrp = "P";
    lines = run("SumThornwellCatRptGrp");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "C1 Desks S 25.00 1,200.00 287.52"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Grand Total 1 Records 1,200.00 287.52"), 1);
    EXPECT_NE(lines[3].find("Asset Group : P"), std::string::npos) << lines[3];

    globals().MainStartType = "X1";
    globals().MainEndType = "X9";
    useServices();
    shown.clear();
    common::reportCatalog().run("DetThornwellTypeRpt");
    expectNoRecords();
}

TEST_F(ProjectionReportTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    globals().AssetGrp = "N";
    for (const char* procedure : {"DetThornwellAssetNoRptGrp", "DetThornwellTypeOCRpt", "SumThornwellBraRpt"}) {
        SCOPED_TRACE(procedure);
        const ProjectionMember& m = *findReport(procedure);
        const Saved saved = savedAsPdfAndXml(procedure, m.pdfName, "elsquith", "QM_ELSQUITH_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string& text = saved.text;
        EXPECT_NE(text.find(m.title), std::string::npos) << text;
        EXPECT_NE(text.find("Projection Period : 01/01/2024 to 31/12/2024"), std::string::npos) << text;
        EXPECT_NE(text.find("Grand Total"), std::string::npos) << text;
        auto xpath = [&](const std::string& expr) { return common::test::xpathValue(saved.xml, expr); };
        EXPECT_EQ(xpath("count(//FOR_AssetNo)"), m.kind == Kind::Detailed ? (m.oneGroup ? "3" : "4") : "0");
        if (m.order->tab == Tab::AssetNo) {
            // The framed grand total holds its sums.
            EXPECT_EQ(xpath("string(//Grand_Total/FRXDepProjn_2)"), "1,330.02");
        }
    }
}

// The detailed projections by asset number write the elements of their tag
// lists in their order (the framed grand total's sums inside its element);
// the twins add the asset group with its caption.
TEST_F(ProjectionReportTest, TheDetailedProjectionsByAssetNumberWriteTheirTagListsInOrder) {
    using common::test::ExpectedElement;
    using List = common::test::ElementList;
    auto list = [](bool twin) {
        List l = {{"GloForexRate"}, {"String5:4", " @ "}, {"GloForexCode"}, {"String5:3", "Currency :"},
                  {"String4", "Detailed Depreciation Projection By Asset No"}, {"String45", "Projection Period :"},
                  {"VarNextFYStartDate"}, {"VarNextFYEndDate"}, {"VarCoName"}, {"String46", " to "},
                  {"String9", "Date :"}, {"VarTodayDate"},
                  {"String27", "Asset #"}, {"String28", "Description"}, {"String33", "Type"},
                  {"String36", "DepStart"}, {"String44", "Mtd"}, {"String39", "Purchase Price"},
                  {"String42", "Depn Projection"}, {"String30", "Branch"}, {"String31", "Location"},
                  {"String43", "CostCtr"}, {"String34", "Cat."}, {"String37", "DepRate"}, {"String44:2", "Grp"},
                  {"String44:3", "RLife(mths)"}, {"String40", "Scrap Value"},
                  {"String5", "Print From :"}, {"MainStartNo"}, {"String7", "to "}, {"MainEndNo"}};
        if (twin) l.insert(l.end(), {{"AssetGrp"}, {"String5:2", "Asset Group :"}});
        l.insert(l.end(), {{"FOR:AssetNo"}, {"ASS:Description"}, {"FOR:Type"}, {"VarDepStartDate"}, {"ASS:DepMtd"},
                           {"FRXPurPrice"}, {"FRXDepProjn"}, {"FOR:Branch"}, {"FOR:Location"}, {"FOR:CostCtr"},
                           {"FOR:Category"}, {"ASS:DepRate"}, {"ASS:FRSGroup"}, {"TotMonths"}, {"FRXScrapVal"},
                           {"Grand Total"}, {"ASS:AssetNo:2"}, {"String48", "No. of Records :"},
                           {"String49", "Purchase Price :"}, {"String50", "Scrap Value :"},
                           {"String51", "Depn Projection :"}, {"ReportPageNumber"}});
        return l;
    };
    // In the original currency the pair's own list: the currency first, the
    // heading texts and the line in another order.
    auto originalList = [](bool twin) {
        List l;
        if (twin) l = {{"String5:2", "Asset Group :"}, {"AssetGrp"}};
        l.insert(l.end(), {{"String5:3", "Original Currency :"}, {"GLO:OrigCurrency"},
                           {"String4", "Detailed Depreciation Projection By Asset No"},
                           {"String45", "Projection Period :"}, {"VarNextFYStartDate"}, {"VarNextFYEndDate"},
                           {"VarCoName"}, {"String46", " to "}, {"String9", "Date :"}, {"VarTodayDate"},
                           {"String28", "Description"}, {"String43", "CostCtr"}, {"String36", "DepStart"},
                           {"String33", "Type"}, {"String31", "Location"}, {"String42", "Depn Projection"},
                           {"String44", "Mtd"}});
        const List lifeAndGroup = {{"String44:3", "RLife(mths)"}, {"String44:2", "Grp"}};
        if (!twin) l.insert(l.end(), lifeAndGroup.begin(), lifeAndGroup.end());
        l.insert(l.end(), {{"String30", "Branch"}, {"String39", "Purchase Price"}, {"String40", "Scrap Value"},
                           {"String27", "Asset #"}, {"String37", "DepRate"}, {"String34", "Cat."}});
        if (twin) l.insert(l.end(), lifeAndGroup.begin(), lifeAndGroup.end());
        l.insert(l.end(), {{"String5", "Print From :"}, {"MainStartNo"}, {"String7", "to "}, {"MainEndNo"},
                           {"FRXScrapVal"}, {"TotMonths"}, {"FOR:CostCtr"}, {"FOR:Type"}, {"FOR:Category"},
                           {"ASS:DepRate"}, {"VarDepStartDate"}, {"FRXPurPrice"}, {"FRXDepProjn"}, {"ASS:FRSGroup"},
                           {"ASS:DepMtd"}, {"FOR:Branch"}, {"FOR:Location"}, {"FOR:AssetNo"}, {"ASS:Description"},
                           {"Grand Total"}, {"ASS:AssetNo:2"}, {"String48", "No. of Records :"},
                           {"String49", "Purchase Price :"}, {"String50", "Scrap Value :"},
                           {"String51", "Depn Projection :"}, {"ReportPageNumber"}});
        return l;
    };
    for (bool original : {false, true})
        for (bool twin : {false, true}) {
            const std::string procedure =
                std::string("DetThornwellAssetNo") + (original ? "OC" : "") + "Rpt" + (twin ? "Grp" : "");
            SCOPED_TRACE(procedure);
            globals().AssetGrp = twin ? "N" : "A";
            const std::filesystem::path xml = savedAsXml(procedure);
            ASSERT_FALSE(xml.empty());
            // Where the chosen-currency twin's two items stand its layout leaves open: names only.
            EXPECT_EQ(common::test::elementListMismatches(xml, original ? originalList(twin) : list(twin),
                                                       original || !twin),
                      std::vector<std::string>{});
            EXPECT_EQ(common::test::xpathValue(xml, "count(/*/Grand_Total[1]/*)"), "3");
        }
}

// The four summaries by asset number write the elements their layout table
// names, the captions with their texts (their sums inside the grand total's
// element); the table gives no XML order, so the names compare as sets.
TEST_F(ProjectionReportTest, TheSummariesByAssetNumberWriteTheElementsOfTheirLayoutTable) {
    using List = common::test::ElementList;
    using common::test::joined;
    const List shared = {
        {"VarCoName"}, {"String4", "Summary Depreciation Projection By Asset No"}, {"String45", "Projection Period :"},
        {"VarNextFYStartDate"}, {"String46", " to "}, {"VarNextFYEndDate"}, {"String5", "Print From :"},
        {"MainStartNo"}, {"String7", "to "}, {"MainEndNo"}, {"String9", "Date :"}, {"VarTodayDate"},
        {"String27", "Asset #"}, {"String28", "Description"}, {"String36", "DepStart"}, {"String44", "Mtd"},
        {"String44:2", "Grp"}, {"String37", "Rate"}, {"String39", "Purchase Price"}, {"String40", "Scrap Value"},
        {"String42", "Depn Projection"}, {"FOR:AssetNo"}, {"ASS:Description"}, {"VarDepStartDate"}, {"ASS:DepMtd"},
        {"ASS:FRSGroup"}, {"ASS:DepRate"}, {"FRXPurPrice"}, {"FRXScrapVal"}, {"FRXDepProjn"}, {"Grand Total"},
        {"String48", "No. of Records :"}, {"ASS:AssetNo:2"}, {"String49", "Purchase Price :"},
        {"String50", "Scrap Value :"}, {"String51", "Depn Projection :"}, {"ReportPageNumber"}};
    std::vector<std::pair<std::string, List>> cases;
    for (const auto& [ending, items] : summaryCurrencies())
        cases.push_back({"SumThornwellAssetNo" + std::string(ending), joined({shared, items})});
    for (const auto& [procedure, part] : cases) {
        SCOPED_TRACE(procedure);
        globals().AssetGrp = std::string_view(procedure).ends_with("Grp") ? "N" : "A";
        const std::filesystem::path xml = savedAsXml(procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, part, false), std::vector<std::string>{});
        EXPECT_EQ(common::test::xpathValue(xml, "count(/*/Grand_Total[1]/*)"), "3");
    }
}

// The detailed members by type, category, branch, location and cost centre
// in the chosen currency write the elements their layouts name: the frame's
// heading, column headings and detail line, their own range and currency
// line, group bands and grand-total line. By category and by branch the
// layout lists the tagged controls in order: the frame's heading (the
// currency first, the one-group members' asset group right after the
// currency's caption), the group header, the line, the footer and the grand
// total; the other orders' layouts name theirs without an order, so their
// names compare as sets.
TEST_F(ProjectionReportTest, TheGroupedDetailedProjectionsWriteTheElementsOfTheirLayouts) {
    using List = common::test::ElementList;
    using common::test::joined;
    auto heading = [](const List& currency, const char* title, const char* from, const char* to) {
        return joined({currency,
                       {{"String4", title}, {"String45", "Projection Period :"}, {"VarNextFYStartDate"},
                        {"VarNextFYEndDate"}, {"VarCoName"}, {"String46", " to "}, {"String9", "Date :"},
                        {"VarTodayDate"}, {"String27", "Asset #"}, {"String28", "Description"}, {"String33", "Type"},
                        {"String36", "DepStart"}, {"String44", "Mtd"}, {"String39", "Purchase Price"},
                        {"String42", "Depn Projection"}, {"String30", "Branch"}, {"String31", "Location"},
                        {"String43", "CostCtr"}, {"String34", "Cat."}, {"String37", "DepRate"},
                        {"String44:2", "Grp"}, {"String44:3", "RLife(mths)"}, {"String40", "Scrap Value"},
                        {"String5", "Print From :"}, {from}, {"String7", "to "}, {to}}});
    };
    const List allGroups = {{"GloForexRate"}, {"String5:3", " @ "}, {"GloForexCode"}, {"String5:2", "Currency :"}};
    const List oneGroup = {{"GloForexRate"}, {"String5:4", " @ "}, {"GloForexCode"}, {"String5:3", "Currency :"},
                           {"AssetGrp"}, {"String5:2", "Asset Group :"}};
    const List detail = {{"FOR:AssetNo"}, {"ASS:Description"}, {"FOR:Type"}, {"VarDepStartDate"}, {"ASS:DepMtd"},
                         {"FRXPurPrice"}, {"FRXDepProjn"}, {"FOR:Branch"}, {"FOR:Location"}, {"FOR:CostCtr"},
                         {"FOR:Category"}, {"ASS:DepRate"}, {"ASS:FRSGroup"}, {"TotMonths"}, {"FRXScrapVal"}};
    auto footer = [](const char* caption) {
        return List{{"FRXDepProjn:2"}, {"FOR:AssetNo:2"}, {"String49", "Records"}, {"FRXPurPrice:2"},
                    {"String47", caption}};
    };
    const List typeBands = joined({{{"FOR:Type:2"}, {"TYP:Description"}, {"FOR:Category:2"}, {"CAT:Description"}},
                                   detail, footer("Sub-Total (Category)"),
                                   {{"FRXPurPrice:3"}, {"FRXDepProjn:3"}, {"String49:2", "Records"},
                                    {"String50", "Sub-Total (Type)"}, {"FOR:AssetNo:3"}, {"FRXDepProjn:4"},
                                    {"FRXPurPrice:4"}, {"FOR:AssetNo:4"}, {"String49:3", "Records"},
                                    {"String53", "Grand Total"}, {"ReportPageNumber"}}});
    const List oneLevelTotal = {{"FRXDepProjn:3"}, {"FRXPurPrice:3"}, {"FOR:AssetNo:4"}, {"String49:3", "Records"},
                                {"String53", "Grand Total"}, {"ReportPageNumber"}};
    const List catBands = joined({{{"FOR:Category:2"}, {"CAT:Description"}}, detail,
                                  footer("Sub-Total (Category)"), oneLevelTotal});
    const List braBands = joined({{{"BRA:Desc"}, {"FOR:Branch:2"}}, detail, footer("Sub-Total (Branch)"),
                                  oneLevelTotal});
    const List locBands = joined({{{"LOC:Desctription"}, {"FOR:Location:2"}}, detail,
                                  footer("Sub-Total (Location)"), oneLevelTotal});
    const List cosBands = joined({{{"COS:Description"}, {"FOR:CostCtr:2"}}, detail,
                                  footer("Sub-Total (Cost Center)"), oneLevelTotal});
    std::vector<std::pair<std::string, List>> cases;
    for (bool twin : {false, true}) {
        const List& currency = twin ? oneGroup : allGroups;
        const std::string grp = twin ? "Grp" : "";
        cases.push_back({"DetThornwellTypeRpt" + grp,
                         joined({heading(currency, "Detailed Depreciation Projection By Type", "MainStartType",
                                         "MainEndType"),
                                 typeBands})});
        cases.push_back({"DetThornwellCatRpt" + grp,
                         joined({heading(currency, "Detailed Depreciation Projection By Category", "MainStartCat",
                                         "MainEndCat"),
                                 catBands})});
        cases.push_back({"DetThornwellBraRpt" + grp,
                         joined({heading(currency, "Detailed Depreciation Projection By Branch", "MainStartBra",
                                         "MainEndBra"),
                                 braBands})});
        cases.push_back({"DetThornwellLocRpt" + grp,
                         joined({heading(currency, "Detailed Depreciation Projection By Location", "MainStartLoc",
                                         "MainEndLoc"),
                                 locBands})});
        cases.push_back({"DetThornwellCosRpt" + grp,
                         joined({heading(currency, "Detailed Depreciation Projection By Cost Center", "MainStartCos",
                                         "MainEndCos"),
                                 cosBands})});
    }
    expectEachWritesItsElements(cases, {"DetThornwellCatRpt", "DetThornwellCatRptGrp", "DetThornwellBraRpt",
                                        "DetThornwellBraRptGrp"});
}

// The detailed members in the original currency by type, category, branch,
// location and cost centre write the elements their layouts name. By cost
// centre, location and type the layouts number the controls (their
// attribute table's order): the title, the one-group members' asset group,
// the original currency, the projection period, the date, the column
// headings, the range, the group header, the detail line in the original
// currency's order, the footers and the grand total; by category and branch
// the layout names them without an order.
TEST_F(ProjectionReportTest, TheGroupedDetailedProjectionsInOriginalCurrencyWriteTheElementsOfTheirLayouts) {
    using List = common::test::ElementList;
    using common::test::joined;
    auto heading = [](bool twin, const char* title, const char* from, const char* to) {
        List l = {{"String4", title}};
        if (twin) l.insert(l.end(), {{"String5:2", "Asset Group :"}, {"AssetGrp"}});
        return joined({l,
                       {{"String5:3", "Original Currency :"}, {"GLO:OrigCurrency"},
                        {"String45", "Projection Period :"}, {"VarNextFYStartDate"}, {"VarNextFYEndDate"},
                        {"VarCoName"}, {"String46", " to "}, {"String9", "Date :"}, {"VarTodayDate"},
                        {"String28", "Description"}, {"String43", "CostCtr"}, {"String36", "DepStart"},
                        {"String33", "Type"}, {"String31", "Location"}, {"String42", "Depn Projection"},
                        {"String44", "Mtd"}, {"String44:3", "RLife(mths)"}, {"String44:2", "Grp"},
                        {"String30", "Branch"}, {"String39", "Purchase Price"}, {"String40", "Scrap Value"},
                        {"String27", "Asset #"}, {"String37", "DepRate"}, {"String34", "Cat."},
                        {"String5", "Print From :"}, {from}, {"String7", "to "}, {to}}});
    };
    const List detail = {{"FRXScrapVal"}, {"TotMonths"}, {"FOR:CostCtr"}, {"FOR:Type"}, {"FOR:Category"},
                         {"ASS:DepRate"}, {"VarDepStartDate"}, {"FRXPurPrice"}, {"FRXDepProjn"}, {"ASS:FRSGroup"},
                         {"ASS:DepMtd"}, {"FOR:Branch"}, {"FOR:Location"}, {"FOR:AssetNo"}, {"ASS:Description"}};
    auto footer = [](const char* caption) {
        return List{{"FRXDepProjn:2"}, {"FOR:AssetNo:2"}, {"String49", "Records"}, {"FRXPurPrice:2"},
                    {"String47", caption}};
    };
    const List oneLevelTotal = {{"FRXDepProjn:3"}, {"FRXPurPrice:3"}, {"FOR:AssetNo:4"}, {"String49:3", "Records"},
                                {"String53", "Grand Total"}, {"ReportPageNumber"}};
    struct Order {
        const char *word, *by, *from, *to;
        List bands;  // the group bands, the line, the totals and the page number
    };
    const Order orders[] = {
        {"Cos", "Cost Center", "MainStartCos", "MainEndCos",
         joined({{{"COS:Description"}, {"FOR:CostCtr:2"}}, detail, footer("Sub-Total (Cost Center)"), oneLevelTotal})},
        {"Loc", "Location", "MainStartLoc", "MainEndLoc",
         joined({{{"LOC:Desctription"}, {"FOR:Location:2"}}, detail, footer("Sub-Total (Location)"), oneLevelTotal})},
        {"Type", "Type", "MainStartType", "MainEndType",
         joined({{{"FOR:Type:2"}, {"TYP:Description"}, {"FOR:Category:2"}, {"CAT:Description"}}, detail,
                 footer("Sub-Total (Category)"),
                 {{"FRXPurPrice:3"}, {"FRXDepProjn:3"}, {"String49:2", "Records"}, {"String50", "Sub-Total (Type)"},
                  {"FOR:AssetNo:3"}, {"FRXDepProjn:4"}, {"FRXPurPrice:4"}, {"FOR:AssetNo:4"},
                  {"String49:3", "Records"}, {"String53", "Grand Total"}, {"ReportPageNumber"}}})},
        {"Cat", "Category", "MainStartCat", "MainEndCat",
         joined({{{"FOR:Category:2"}, {"CAT:Description"}}, detail, footer("Sub-Total (Category)"), oneLevelTotal})},
        {"Bra", "Branch", "MainStartBra", "MainEndBra",
         joined({{{"FOR:Branch:2"}, {"BRA:Desc"}}, detail, footer("Sub-Total (Branch)"), oneLevelTotal})},
    };
    std::deque<std::string> titles;  // the lists hold their texts by address
    std::vector<std::pair<std::string, List>> cases;
    std::set<std::string> ordered;
    for (const Order& o : orders)
        for (bool twin : {false, true}) {
            const std::string procedure = std::string("DetThornwell") + o.word + "OCRpt" + (twin ? "Grp" : "");
            const std::string& title = titles.emplace_back(std::string("Detailed Depreciation Projection By ") + o.by);
            cases.push_back({procedure, joined({heading(twin, title.c_str(), o.from, o.to), o.bands})});
            if (std::string_view(o.word) != "Cat" && std::string_view(o.word) != "Bra") ordered.insert(procedure);
        }
    expectEachWritesItsElements(cases, ordered);
    EXPECT_EQ(cases.size(), 10u);
}

// The four summaries by type write the elements their layout names, by
// name: its text gives each line's order, not the XML's.
TEST_F(ProjectionReportTest, TheSummariesByTypeWriteTheElementsOfTheirLayout) {
    using List = common::test::ElementList;
    using common::test::joined;
    const List shared = {
        {"VarCoName"}, {"String4", "Summary Depreciation Projection By Type"}, {"String45", "Projection Period :"},
        {"VarNextFYStartDate"}, {"String46", " to "}, {"VarNextFYEndDate"}, {"String5", "Print From :"},
        {"MainStartType"}, {"String7", "to "}, {"MainEndType"}, {"String9", "Date :"}, {"VarTodayDate"},
        {"String27", "Code"}, {"String28", "Description"}, {"String34", "Mtd"}, {"String37", "Dep Rate"},
        {"String39", "Purchase Price"}, {"String42", "Depn Projection"},
        {"FOR:Type:2"}, {"TYP:Description"},
        {"FOR:Category:2"}, {"CAT:Description"}, {"ASS:DepMtd"}, {"ASS:DepRate"}, {"FRXPurPrice"}, {"FRXDepProjn"},
        {"String50", "Sub-Total (Type)"}, {"FOR:AssetNo:3"}, {"String49:2", "Records"}, {"FRXPurPrice:2"},
        {"FRXDepProjn:2"},
        {"String53", "Grand Total"}, {"FOR:AssetNo:4"}, {"String49:3", "Records"}, {"FRXPurPrice:3"},
        {"FRXDepProjn:3"}, {"ReportPageNumber"}};
    std::vector<std::pair<std::string, List>> cases;
    for (const auto& [ending, items] : summaryCurrencies())
        cases.push_back({"SumThornwellType" + std::string(ending), joined({shared, items})});
    expectEachWritesItsElements(cases);
}

// The fourteen summaries by one grouping code write the elements their
// layout names, by name: the order's range, code and description, the
// variant's currency items (by location in the original currency the
// one-group member shows no group), the group line and the grand total.
TEST_F(ProjectionReportTest, TheSummariesByOneCodeWriteTheElementsOfTheirLayout) {
    using List = common::test::ElementList;
    using common::test::joined;
    struct Order {
        const char *members, *title, *from, *to, *code, *description;
    };
    const Order orders[] = {
        {"SumThornwellCat", "Summary Depreciation Projection By Category", "MainStartCat", "MainEndCat",
         "FOR:Category:2", "CAT:Description"},
        {"SumThornwellLoc", "Summary Depreciation Projection By Location", "MainStartLoc", "MainEndLoc",
         "FOR:Location", "LOC:Desctription"},
        {"SumThornwellCos", "Summary Depreciation Projection By Cost Center", "MainStartCos", "MainEndCos",
         "FOR:CostCtr", "COS:Description"},
        {"SumThornwellBra", "Summary Depreciation Projection By Branch", "MainStartBra", "MainEndBra", "FOR:Branch",
         "BRA:Desc"},
    };
    const List original = summaryCurrencies()[2].second;
    const auto variants = summaryCurrencies();
    std::vector<std::pair<std::string, List>> cases;
    for (const Order& o : orders) {
        const List shared = {
            {"VarCoName"}, {"String4", o.title}, {"String45", "Projection Period :"}, {"VarNextFYStartDate"},
            {"String46", " to "}, {"VarNextFYEndDate"}, {"String5", "Print From :"}, {o.from}, {"String7", "to "},
            {o.to}, {"String9", "Date :"}, {"VarTodayDate"}, {"String27", "Code"}, {"String28", "Description"},
            {"String34", "Mtd"}, {"String37", "Dep Rate"}, {"String39", "Purchase Price"},
            {"String42", "Depn Projection"}, {o.code}, {o.description}, {"ASS:DepMtd"}, {"ASS:DepRate"},
            {"FRXPurPrice"}, {"FRXDepProjn"}, {"String53", "Grand Total"}, {"FOR:AssetNo:4"},
            {"String49:3", "Records"}, {"FRXPurPrice:2"}, {"FRXDepProjn:2"}, {"ReportPageNumber"}};
        const std::string members = o.members;
        for (const auto& [ending, items] : variants) {
            // By branch there is no one-group member.
            if (members == "SumThornwellBra" && std::string_view(ending).ends_with("Grp")) continue;
            const bool bare = members == "SumThornwellLoc" && std::string_view(ending) == "OCRptGrp";
            cases.push_back({members + ending, joined({shared, bare ? original : items})});
        }
    }
    expectEachWritesItsElements(cases);
    EXPECT_EQ(cases.size(), 14u);
}

}  // namespace
}  // namespace qm::projection::test

namespace qm::projection::test {
namespace {

// A data folder where no projection has been run yet.
class NoProjectionTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        dict::setProgram(dict::Program::Elsquith);
        ReportTest::SetUp();
        registerReports();
    }
    void TearDown() override {
        ReportTest::TearDown();
        dict::setProgram(dict::Program::Tarnwick);
    }
};

TEST_F(NoProjectionTest, WithoutAProjectionTheTableIsCreatedEmptyAndTheReportSaysNoRecords) {
    ASSERT_FALSE(std::filesystem::exists(dir.path() / "FORECAST.TPS"));
    globals() = common::SelectionGlobals{};
    globals().MainStartNo = "A";
    globals().MainEndNo = "Z";
    common::reportCatalog().run("SumThornwellAssetNoRpt");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "No Records");
    EXPECT_EQ(previewer->shown, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "FORECAST.TPS"));
}

// The detailed projections in their fonts: the headings in the page
// header's type, the group headers, the counts of lines with "Records" and
// the page number as each order's page sets them, and the original
// currency's caption in 7 point on the pages of every asset group.
TEST(ProjectionFonts, EveryDetailedMemberPrintsEachControlInItsFont) {
    using common::test::ControlFont;
    using F = std::vector<ControlFont>;
    const F assetNoTwin = {{"VarCoName", "Tahoma 11 bold"},   {"String4", "Tahoma 10 bold"},
                           {"String45", "Tahoma 7"},          {"String5", "Tahoma 7"},
                           {"String27", "Tahoma 7 white"},    {"String40", "Tahoma 7 white"},
                           {"FOR:AssetNo", "Tahoma 7"},       {"ASS:AssetNo:2", "Tahoma 7 bold"},
                           {"ReportPageNumber", "Tahoma 7 bold"}};
    const F assetNo = {{"String45", "Tahoma 8"},       {"String5", "Tahoma 7"},
                       {"String27", "Tahoma 8 white"}, {"String40", "Tahoma 8 white"},
                       {"ReportPageNumber", "Tahoma 7 bold"}};
    const F type = {{"String5", "Tahoma 8"},           {"String27", "Tahoma 8 white"},
                    {"FOR:Type:2", "Tahoma 8 bold"},   {"FOR:Category:2", "Tahoma 7 bold"},
                    {"String47", "Tahoma 7 bold"},     {"FOR:AssetNo:2", "Tahoma 8 bold"},
                    {"String49", "Tahoma 8 bold"},     {"FOR:AssetNo:3", "Tahoma 8 bold"},
                    {"String49:2", "Tahoma 8 bold"},   {"FOR:AssetNo:4", "Tahoma 8 bold"},
                    {"String49:3", "Tahoma 8 bold"},   {"ReportPageNumber", "Tahoma 7 bold"}};
    // One level of groups: the counts in the footers' 7 point bold.
    const F oneLevelCounts = {{"String47", "Tahoma 7 bold"},      {"FOR:AssetNo:2", "Tahoma 7 bold"},
                              {"String49", "Tahoma 7 bold"},      {"FRXPurPrice:2", "Tahoma 7 bold"},
                              {"FOR:AssetNo:4", "Tahoma 7 bold"}, {"String49:3", "Tahoma 7 bold"}};
    const F category = {{"FOR:Category:2", "Tahoma 7 bold"}, {"CAT:Description", "Tahoma 7 bold"},
                        {"ReportPageNumber", "Tahoma 7 bold"}};
    const F categoryTwin = {{"FOR:Category:2", "Tahoma 8 bold"}, {"CAT:Description", "Tahoma 8 bold"},
                            {"ReportPageNumber", "Tahoma 7 bold"}};
    const F branch = {{"FOR:Branch:2", "Tahoma 7 bold"}, {"BRA:Desc", "Tahoma 7 bold"},
                      {"ReportPageNumber", "Tahoma 7 bold"}};
    const F location = {{"FOR:Location:2", "Tahoma 7 bold"}, {"ReportPageNumber", "Tahoma 7 italic"}};
    const F costCentre = {{"COS:Description", "Tahoma 7 bold"}, {"ReportPageNumber", "Tahoma 7 italic"}};
    // In original currency by cost centre and location: the counts in
    // 7 point italic, not bold.
    const F originalCounts = {{"FOR:AssetNo", "Tahoma 7"},            {"String28", "Tahoma 8 white"},
                              {"String47", "Tahoma 7 bold"},          {"FOR:AssetNo:2", "Tahoma 7 italic"},
                              {"String49", "Tahoma 7 italic"},        {"FOR:AssetNo:4", "Tahoma 7 italic"},
                              {"String49:3", "Tahoma 7 italic"},      {"String53", "Tahoma 7 bold"},
                              {"ReportPageNumber", "Tahoma 7 italic"}};
    const F originalType = {{"FOR:Type:2", "Tahoma 8 bold"},     {"FOR:Category:2", "Tahoma 7 bold"},
                            {"String47", "Tahoma 7 bold"},       {"FOR:AssetNo:2", "Tahoma 8 italic"},
                            {"String49", "Tahoma 8 italic"},     {"FOR:AssetNo:3", "Tahoma 8 italic"},
                            {"String49:2", "Tahoma 8 italic"},   {"FOR:AssetNo:4", "Tahoma 8 italic"},
                            {"String49:3", "Tahoma 8 italic"},   {"ReportPageNumber", "Tahoma 7 italic"}};
    const F currencyAllGroups = {{"String5", "Tahoma 8"},          {"String5:3", "Tahoma 7"},
                                 {"GLO:OrigCurrency", "Tahoma 7"}, {"String9", "Tahoma 8"}};
    const F currencyOneGroup = {{"String5:2", "Tahoma 8"},         {"String5:3", "Tahoma 8"},
                                {"GLO:OrigCurrency", "Tahoma 8"}, {"String9", "Tahoma 8"}};
    const std::vector<common::test::MemberFonts> cases = {
        {"DetThornwellAssetNoRpt", {&assetNo}},
        {"DetThornwellAssetNoRptGrp", {&assetNoTwin}},
        {"DetThornwellTypeRpt", {&type}},
        {"DetThornwellTypeRptGrp", {&type}},
        {"DetThornwellCatRpt", {&category, &oneLevelCounts}},
        {"DetThornwellCatRptGrp", {&categoryTwin, &oneLevelCounts}},
        {"DetThornwellBraRpt", {&branch, &oneLevelCounts}},
        {"DetThornwellBraRptGrp", {&branch, &oneLevelCounts}},
        {"DetThornwellLocRpt", {&location, &oneLevelCounts}},
        {"DetThornwellLocRptGrp", {&location, &oneLevelCounts}},
        {"DetThornwellCosRpt", {&costCentre, &oneLevelCounts}},
        {"DetThornwellCosRptGrp", {&costCentre, &oneLevelCounts}},
        {"DetThornwellCosOCRpt", {&costCentre, &originalCounts, &currencyAllGroups}},
        {"DetThornwellCosOCRptGrp", {&costCentre, &originalCounts, &currencyOneGroup}},
        {"DetThornwellLocOCRpt", {&location, &originalCounts, &currencyAllGroups}},
        {"DetThornwellLocOCRptGrp", {&location, &originalCounts, &currencyOneGroup}},
        {"DetThornwellTypeOCRpt", {&originalType, &currencyAllGroups}},
        {"DetThornwellTypeOCRptGrp", {&originalType, &currencyOneGroup}},
    };
    EXPECT_EQ(common::test::memberFontMismatches(cases, findReport, reportLayout), std::vector<std::string>{});
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page leaves a value less room than the field's widest value
// needs: an asset number about 1060 before "to " and 1100-1320 before what
// follows the TO value, for 1403 in 7 point; a FROM type or category 313-323
// for 401 and a FROM branch or location 438-459 for 601 in 8 point.
TEST_F(ProjectionReportTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(reports(), globals(),
                                                   {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "MainStartType"}, {"", "MainStartCat"},
                                                                  {"", "MainStartBra"}, {"", "MainStartLoc"}});
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds (the asset number's 948, the location
// group's code before its description at 510).
TEST_F(ProjectionReportTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    expectTheWidestCodesWhereTheirBoxesHoldThem(reports(), globals());
}

// The summaries by asset number print the description at 781 and the
// depreciation start date at 2229, the description with no width of its
// own: its box ends short of the date and holds it, so that a description
// as long as the sample register's laptop's, or forty-five wide letters,
// stops a blank before the date.
TEST_F(ProjectionReportTest, TheSummariesByAssetNumberEndTheDescriptionABlankBeforeTheDate) {
    const report::Thou descriptionX = 781, dateX = 2229;
    change("A001", "ASS:Description", "Laptop computer - sales manager");
    change("A002", "ASS:Description", std::string(45, 'W').c_str());
    int members = 0;
    for (const ProjectionMember& m : reports()) {
        if (m.kind != Kind::Summary || m.order->tab != Tab::AssetNo) continue;
        SCOPED_TRACE(m.procedure);
        ++members;
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const common::test::MemberPages got =
            pagesOf([&] { return common::reportCatalog().run(std::string(m.procedure)); });
        ASSERT_TRUE(got.pages);
        EXPECT_EQ(common::test::textsReadAsOneWord(*got.pages, "ASS:Description", "VarDepStartDate"),
                  std::vector<std::string>{});
        const report::Thou left = reportLayout(m).detail.x;
        int descriptions = 0;
        for (const report::Page& p : got.pages->pages)
            for (const auto& item : p.items) {
                const auto* t = std::get_if<report::TextItem>(&item);
                const report::ItemTag* tag = t ? got.pages->tag(t->tag) : nullptr;
                if (!tag || tag->name != "ASS:Description") continue;
                ++descriptions;
                EXPECT_EQ(t->boxX - left, descriptionX);
                EXPECT_LT(t->boxX + t->boxWidth - left, dateX);
                EXPECT_LE(t->x + t->width, t->boxX + t->boxWidth) << p.textOf(*t);
            }
        EXPECT_GE(descriptions, 2);
    }
    EXPECT_EQ(members, 4);
}

// The sample register projected once, before the first member runs: the
// filled copy fills the projection's codes with the register's. Six wide
// letters need a little more than the FROM branch's room before "to " (448
// in 8 points) and the location group's code before its description (500);
// the summaries by asset number give the asset number the room up to the
// description, 771 in 7 points.
TEST_F(ProjectionReportTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    const std::vector<common::test::OwnNarrowBox> narrow = {
        {"", "MainStartBra"},
        {"", "FOR:Location:2"},
        {"SumThornwellAssetNoRpt", "FOR:AssetNo"},
        {"SumThornwellAssetNoRptGrp", "FOR:AssetNo"},
        {"SumThornwellAssetNoOCRpt", "FOR:AssetNo"},
        {"SumThornwellAssetNoOCRptGrp", "FOR:AssetNo"}};
    bool projected = false;
    expectEveryMemberPrintsEveryValueWhole(reports(), globals(), narrow, [&] {
        if (!std::exchange(projected, true)) {
            EXPECT_GT(projectRegister(), 0);
        }
    });
}

// The company table emptied after the selection window read its record:
// the report reads none of its own and prints the heading from the record
// the window read.
TEST_F(ProjectionReportTest, TheProjectionsUseTheCompanyRecordTheSelectionWindowRead) {
    expectTheRecordTheWindowReadServes(dict::Program::Elsquith, "elsquith", "DetThornwellAssetNoRpt", "Test Company");
}

// A table that another program holds when a report starts: its file manager
// reports the open. The summaries and the detailed reports in original
// currency go on to the output question, and their first read of the table
// reports the failure and ends the run with nothing shown; the detailed
// reports at the chosen currency end at the open.
TEST_F(ProjectionReportTest, ATableThatCannotBeOpenedEndsTheRunWhereEachFamilyTestsTheOpen) {
    using H = HeldOpen;
    const std::tuple<const char*, const char*, H> cases[] = {
        {"SumThornwellAssetNoRpt", "Forecast", H::GoesOn},     {"SumThornwellTypeOCRptGrp", "Asset", H::GoesOn},
        {"DetThornwellAssetNoOCRpt", "Forecast", H::GoesOn},   {"DetThornwellTypeOCRpt", "Asset", H::GoesOn},
        {"DetThornwellAssetNoRpt", "Forecast", H::EndsTheRun}, {"DetThornwellCatRptGrp", "Asset", H::EndsTheRun},
    };
    globals().AssetGrp = "N";
    for (const auto& [procedure, label, after] : cases)
        expectHeldTable(after, procedure, label, [p = std::string(procedure)] { return common::reportCatalog().run(p); });
}

}  // namespace
}  // namespace qm::projection::test
