// The insurance reports run member by member on a small register, the
// choice of member by the window's settings, and the files written from the
// preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "insurancefixture.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/xmlelements.h"
#include "qm/report/headless.h"

namespace qm::insurance::test {
namespace {

using common::SortTab;
using common::test::runTool;

int countOf(const std::vector<std::string>& lines, const std::string& prefix) {
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(InsuranceTest, EveryMemberListsTheOpenAssetsWithItsTitleSubTotalsAndGrandTotal) {
    // At USD 3 each amount is divided and rounded on its own: 1000.00 ->
    // 333.33, 200.00 -> 66.67, 100.00 -> 33.33; the two assets of group N
    // give 666.66, not 2000.00 / 3 = 666.67. In the original currency the
    // price is as entered and the insured value divided by the asset's rate:
    // 1000.00 / 3.8 -> 263.16, 100.00 / 3 -> 33.33, and A002's rate of zero
    // gives 0.00. The grand total is as at the latest update of the assets
    // printed (the disposed asset's later update does not count).
    struct Expect {
        const char* grand;
        std::vector<std::string> subTotals;
    };
    const Expect chosenAll{"Grand Total As At: 20/05/2024 3 records 733.33 433.33",
                           {"Sub-Total : 2 records 666.66 366.66", "Sub-Total : 1 records 66.67 66.67"}};
    const Expect chosenOne{"Grand Total As At: 15/04/2024 2 records 666.66 366.66",
                           {"Sub-Total : 2 records 666.66 366.66"}};
    const Expect originalAll{"Grand Total As At: 20/05/2024 3 records 975.50 296.49",
                             {"Sub-Total : 2 records 900.00 296.49", "Sub-Total : 1 records 75.50 0.00"}};
    const Expect originalOne{"Grand Total As At: 15/04/2024 2 records 900.00 296.49",
                             {"Sub-Total : 2 records 900.00 296.49"}};
    ASSERT_EQ(insuranceReports().size(), 32u);
    for (const InsuranceMember& m : insuranceReports()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const auto lines = allLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[1], m.title);
        const Expect& e = m.original ? (m.oneGroup ? originalOne : originalAll) : (m.oneGroup ? chosenOne : chosenAll);
        EXPECT_EQ(countOf(lines, e.grand), 1);
        std::vector<std::string> subTotals;
        for (const std::string& l : lines)
            if (l.rfind("Sub-Total :", 0) == 0) subTotals.push_back(l);
        if (m.order->tab == SortTab::AssetNo)
            EXPECT_TRUE(subTotals.empty());
        else
            EXPECT_EQ(subTotals, e.subTotals);
        // The disposed and the closed asset are never listed.
        for (const std::string& l : lines) EXPECT_TRUE(l.find("A003") == l.npos && l.find("A004") == l.npos) << l;
        const std::string& heading = lines[2];
        EXPECT_EQ(heading.find("Asset Group : N") != heading.npos, m.oneGroup) << heading;
        EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : "Currency : USD @ 3.0000000000"),
                  heading.npos)
            << heading;
    }
}

TEST_F(InsuranceTest, DetailLinesAndGroupHeadersShowTheirCodesAndDescriptions) {
    globals().AssetGrp = "A";
    struct Case {
        const char* procedure;
        std::vector<std::string> lines;  // each printed exactly once
    } cases[] = {
        {"InsuranceByAssetNoRpt",
         {"A001 Insured asset number TY CAT BR1 L1 CC1 05/01/2024 N 1 333.33 333.33",
          "A002 Insured asset number VE CX2 BR2 L2 CC2 05/01/2024 P 1 66.67 66.67"}},
        {"InsuranceByAssetNoOCRpt", {"A002 Insured asset number VE CX2 BR2 L2 CC2 05/01/2024 P 1 75.50 0.00"}},
        // A type description is cut at 20 characters, a category's shows whole;
        // a code without a record shows no description.
        {"InsuranceByTypeRpt", {"TY Office Furniture Fit", "VE Motor Vehicles"}},
        {"InsuranceByCategoryOCRpt", {"CAT Desks And Office Chairs X", "CX2"}},
        {"InsuranceByBranchRpt", {"BR1 Head Office", "BR2"}},
        {"InsuranceByLocationOCRpt", {"L1 Floor One", "L2"}},
        {"InsuranceByCostRpt", {"CC1 Admin", "CC2"}},
        {"InsuranceByIndexOCRpt", {"IX1", "IX2"}},
        {"InsuranceBySubObjRpt", {"S1", "S2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        const auto lines = allLines();
        for (const std::string& l : c.lines) EXPECT_EQ(std::count(lines.begin(), lines.end(), l), 1) << l;
    }
}

TEST_F(InsuranceTest, TheRangeBoundsTheReportAndAnEmptyOneSaysNoRecords) {
    globals().MainStartBra = "BR2";
    globals().MainEndBra = "BR2";
    ASSERT_EQ(common::reportCatalog().run("InsuranceByBranchRpt"), report::Response::Completed);
    auto lines = allLines();
    EXPECT_EQ(countOf(lines, "Sub-Total : 1 records 66.67 66.67"), 1);
    EXPECT_EQ(countOf(lines, "Grand Total As At: 20/05/2024 1 records 66.67 66.67"), 1);

    // A TO shorter than the code lies below it.
    globals().MainStartBra = "BR";
    globals().MainEndBra = "BR";
    useServices();
    shown.clear();
    common::reportCatalog().run("InsuranceByBranchOCRpt");
    expectNoRecords();
}

TEST(InsuranceDispatch, TheBoxAndTheGroupChooseTheMember) {
    struct Case {
        SortTab tab;
        const char *oc, *group, *procedure;
    } cases[] = {
        {SortTab::AssetNo, "N", "A", "InsuranceByAssetNoRpt"},
        {SortTab::AssetNo, "Y", "N", "InsuranceByAssetNoOCRptGrp"},
        {SortTab::Category, "N", "I", "InsuranceByCategoryRptGrp"},
        {SortTab::CostCenter, "Y", "A", "InsuranceByCostOCRpt"},
        {SortTab::IndexCode, "Y", "P", "InsuranceByIndexOCRptGrp"},
        {SortTab::SubObject, "N", "M", "InsuranceBySubObjRptGrp"},
    };
    for (const Case& c : cases) EXPECT_EQ(insuranceFor(c.tab, c.oc, c.group), c.procedure);

    // The eight buttons under the four settings reach 32 distinct members.
    std::set<std::string> reached;
    for (const common::SortOrder* o : tabOrders())
        for (const char* oc : {"Y", "N"})
            for (const char* g : {"A", "N"}) {
                const std::string name = insuranceFor(o->tab, oc, g);
                EXPECT_NE(findInsurance(name), nullptr) << name;
                reached.insert(name);
            }
    EXPECT_EQ(reached.size(), 32u);
}

TEST_F(InsuranceTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    struct Case {
        const char *procedure, *subject;
    } cases[] = {
        {"InsuranceByAssetNoRptGrp", "InsuranceByAssetNoRpt"},
        {"InsuranceByCostRptGrp", "InsuranceByCostRpt"},
        {"InsuranceByLocationOCRptGrp", "InsuranceByTypeRpt"},
    };
    globals().AssetGrp = "N";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const InsuranceMember& m = *findInsurance(c.procedure);
        const Saved saved = savedAsPdfAndXml(c.procedure, c.subject, "fenwold", "QM_GASTREL_SHOTS");
        ASSERT_TRUE(saved.completed);
        EXPECT_NE(saved.text.find(m.title), std::string::npos) << saved.text;
        EXPECT_NE(saved.text.find("Grand Total As At: 15/04/2024 2 records"), std::string::npos) << saved.text;

        auto xpath = [&](const std::string& expr) { return common::test::xpathValue(saved.xml, expr); };
        // Colons become underscores; the latest update is written only as
        // MaxLastUpDate, the hidden maximum not at all.
        EXPECT_EQ(xpath("string(//MaxLastUpDate)"), "15/04/2024");
        EXPECT_EQ(xpath("count(//ASS_LASTUPDATE)"), "0");
        const bool grouped = m.order->tab != SortTab::AssetNo;
        EXPECT_EQ(xpath(grouped ? "string(//FRXPurPrice_3)" : "string(//FRXPurPrice_2)"),
                  m.original ? "900.00" : "666.66");
        EXPECT_EQ(xpath("string(//ASS_AssetNo_2)"), "2");
        // In a one-group report the asset group takes String5:2, the currency String5:3.
        EXPECT_EQ(xpath("string(//String5_2)"), "Asset Group :");
        EXPECT_EQ(xpath("count(//String5_3)"), "1");
        EXPECT_EQ(xpath("string(//AssetGrp)"), "N");
    }
}

// The reports in the chosen currency: their layouts name the frame's value
// controls and, for each grouped order, the tags it adds to the frame's (the
// range, the group header, the group footer with its captions, the grand
// total's sums), not every caption's control. Every member writes each name
// its layout gives, the footer's captions with their texts, and the
// grouped members none of the frame's grand-total sums outside a footer.
TEST_F(InsuranceTest, TheChosenCurrencyReportsWriteTheTagsTheirLayoutsName) {
    using Names = std::vector<std::string>;
    const Names frame = {"ASS:AssetNo", "VarPurDate", "FRXPurPrice", "FRXInsValue", "MaxLastUpDate",
                         "ReportPageNumber"};
    const Names footer = {"String46:2", "ASS:AssetNo:3", "String42:2", "FRXPurPrice:2", "FRXInsValue:2",
                          "FRXPurPrice:3", "FRXInsValue:3"};
    struct Order {
        const char* word;
        Names added;  // the range and the group header
    } orders[] = {
        {"AssetNo", {"FRXPurPrice:2", "FRXInsValue:2"}},
        {"Type", {"MainStartType", "MainEndType", "TYP:Description", "ASS:Type:2"}},
        {"Category", {"MainStartCat", "MainEndCat", "CAT:Description", "ASS:Category:2"}},
        {"Branch", {"MainStartBra", "MainEndBra", "BRA:Desc", "ASS:Branch:2"}},
        {"Location", {"MainStartLoc", "MainEndLoc", "LOC:Desctription", "ASS:Location:2"}},
        {"Cost", {"MainStartCos", "MainEndCos", "COS:Description", "ASS:CostCtr:2"}},
        {"Index", {"MainStartInd", "MainEndInd", "ASS:IndexCode"}},
        {"SubObj", {"MainStartSub", "MainEndSub", "ASS:SubObject"}},
    };
    int checked = 0;
    for (const Order& o : orders)
        for (bool one : {false, true}) {
            const std::string procedure = std::string("InsuranceBy") + o.word + "Rpt" + (one ? "Grp" : "");
            SCOPED_TRACE(procedure);
            const bool grouped = std::string_view(o.word) != "AssetNo";
            Names named = frame;
            named.insert(named.end(), o.added.begin(), o.added.end());
            if (grouped) named.insert(named.end(), footer.begin(), footer.end());
            globals().AssetGrp = one ? "N" : "A";
            const std::filesystem::path xml = savedAsXml(procedure);
            ASSERT_FALSE(xml.empty());
            const auto got = common::test::readXmlElements(xml);
            std::vector<std::string> missing;
            for (const std::string& d : common::test::elementNameDifferences(got, named))
                if (d.rfind("missing ", 0) == 0) missing.push_back(d);
            EXPECT_EQ(missing, std::vector<std::string>{});
            if (grouped) {
                EXPECT_EQ(common::test::words(common::test::elementText(got, "String46:2")), "Sub-Total :");
                EXPECT_EQ(common::test::words(common::test::elementText(got, "String42:2")), "records");
                // The grand total's sums are the :3 ones; the :2 ones stand in the footers only.
                EXPECT_EQ(common::test::xpathValue(xml, "count(//FRXPurPrice_2)"),
                          common::test::xpathValue(xml, "count(//String46_2)"));
            }
            ++checked;
        }
    EXPECT_EQ(checked, 16);
}

// The seven reports in the original currency with their own tag list: each
// band's elements in the order the list gives them (a caption with its
// text), the bands in print order.
TEST_F(InsuranceTest, TheOriginalCurrencyReportsWriteTheirElementsInTheOrderOfTheirTagList) {
    using common::test::ExpectedElement;
    using List = common::test::ElementList;
    auto pageHeader = [](const char* title, bool oneGroup, const char* start, const char* end) {
        List l = {{"String4", title}};
        if (oneGroup) l.insert(l.end(), {{"String5:3", "Original Currency :"}, {"GLO:OrigCurrency"},
                                         {"String5:2", "Asset Group :"}, {"AssetGrp"}});
        else l.insert(l.end(), {{"String5:2", "Original Currency :"}, {"GLO:OrigCurrency"}});
        l.insert(l.end(), {{"String9", "Date :"}, {"VarTodayDate"}, {"String43", "Branch"},
                           {"String28", "Description"}, {"String38", "Qty"}, {"String27:2", "Grp"},
                           {"String44", "Purchase Price"}, {"String45", "Amt Insured"}, {"String43:2", "Loc"},
                           {"String41", "Cost"}, {"VarCoName:2"}, {"String39", "PurDate"}, {"String40", "Type"},
                           {"String47", "Cat"}, {"String27", "Asset #"}, {"String5", "Print From :"}, {start},
                           {"String7", "to "}, {end}});
        return l;
    };
    const List rest = {{"ASS:AssetNo"}, {"ASS:Description"}, {"ASS:Type"}, {"ASS:Location"}, {"VarPurDate"},
                       {"ASS:FRSGroup"}, {"ASS:Quantity"}, {"FRXInsValue"}, {"ASS:Branch"}, {"FRXPurPrice"},
                       {"ASS:Category"}, {"ASS:CostCtr"},
                       {"String46:2", "Sub-Total :"}, {"ASS:AssetNo:3"}, {"String42:2", "records"},
                       {"FRXPurPrice:2"}, {"FRXInsValue:2"},
                       {"String46", "Grand Total As At:"}, {"FRXPurPrice:3"}, {"ASS:AssetNo:2"},
                       {"String42", "records"}, {"FRXInsValue:3"}, {"MaxLastUpDate"},
                       {"ReportPageNumber"}};
    struct Case {
        const char *procedure, *title, *start, *end;
        List groupHeader;
        std::size_t tags;
    } cases[] = {
        {"InsuranceByIndexOCRptGrp", "Insurance Listing By Index Code", "MainStartInd", "MainEndInd",
         {{"ASS:IndexCode"}}, 49},
        {"InsuranceByLocationOCRpt", "Insurance Listing By Location", "MainStartLoc", "MainEndLoc",
         {{"LOC:Desctription"}, {"ASS:Location:2"}}, 48},
        {"InsuranceByLocationOCRptGrp", "Insurance Listing By Location", "MainStartLoc", "MainEndLoc",
         {{"LOC:Desctription"}, {"ASS:Location:2"}}, 50},
        {"InsuranceBySubObjOCRpt", "Insurance Listing By Sub Object", "MainStartSub", "MainEndSub",
         {{"ASS:SubObject"}}, 47},
        {"InsuranceBySubObjOCRptGrp", "Insurance Listing By Sub Object", "MainStartSub", "MainEndSub",
         {{"ASS:SubObject"}}, 49},
        {"InsuranceByTypeOCRpt", "Insurance Listing By Type", "MainStartType", "MainEndType",
         {{"TYP:Description"}, {"ASS:Type:2"}}, 48},
        {"InsuranceByTypeOCRptGrp", "Insurance Listing By Type", "MainStartType", "MainEndType",
         {{"TYP:Description"}, {"ASS:Type:2"}}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const bool oneGroup = std::string_view(c.procedure).ends_with("Grp");
        globals().AssetGrp = oneGroup ? "N" : "A";
        List part = pageHeader(c.title, oneGroup, c.start, c.end);
        part.insert(part.end(), c.groupHeader.begin(), c.groupHeader.end());
        part.insert(part.end(), rest.begin(), rest.end());
        EXPECT_EQ(part.size(), c.tags);
        const std::filesystem::path xml = savedAsXml(c.procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, part), std::vector<std::string>{});
        // Each text without its trailing blanks: "to " is written "to".
        EXPECT_EQ(common::test::xpathText(xml, "string((//String7)[1])"), "to");
    }
}

// The page header's fonts, the same in every member, and the column
// headings: white on dark teal in a grey frame in the seven reports in the
// original currency by index code for one group, by location, sub object and
// type; black in a black frame in every other. The counts and "records" of
// the totals lines regular but in the nine other reports in the original
// currency, where they take their band's 7 point bold.
TEST(InsuranceFonts, EveryMemberPrintsTheFontsAndColoursOfItsPage) {
    const std::set<std::string> white = {
        "InsuranceByIndexOCRptGrp", "InsuranceByLocationOCRpt", "InsuranceByLocationOCRptGrp", "InsuranceBySubObjOCRpt",
        "InsuranceBySubObjOCRptGrp", "InsuranceByTypeOCRpt",    "InsuranceByTypeOCRptGrp",
    };
    struct Case {
        const char* control;
        report::Font font;
    };
    const Case fixed[] = {
        {"VarCoName:2", report::boldFont("Tahoma", 12, report::colors::teal)},
        {"String4", report::boldFont("Tahoma", 11)},
        {"String5", report::font("Tahoma", 8)},
        {"ASS:AssetNo", report::font("Tahoma", 7)},
        {"String46", report::boldFont("Tahoma", 7)},
        {"ReportPageNumber", report::italicFont("Tahoma", 7)},
    };
    int whiteSeen = 0, boldSeen = 0;
    for (const InsuranceMember& m : insuranceReports()) {
        SCOPED_TRACE(m.procedure);
        const report::Layout l = insuranceLayout(m);
        auto fontOf = [&](std::string_view label) { return common::test::printedFont(l, label); };
        for (const Case& c : fixed) EXPECT_TRUE(fontOf(c.control) == c.font) << c.control;
        const bool isWhite = white.contains(m.procedure);
        whiteSeen += isWhite;
        const bool boldCounts = m.original && !isWhite;
        boldSeen += boldCounts;
        const report::Font counts = boldCounts ? report::boldFont("Tahoma", 7) : report::font("Tahoma", 7);
        const bool grouped = m.order->tab != common::SortTab::AssetNo;
        for (std::string_view label : {"ASS:AssetNo:2", "String42", "ASS:AssetNo:3", "String42:2"})
            if (grouped || !(label == "ASS:AssetNo:3" || label == "String42:2")) {
                EXPECT_TRUE(fontOf(label) == counts) << label;
            }
        for (const char* heading : {"String27", "String28", "String44", "String45"}) {
            const report::Control* h = l.findControl(heading);
            ASSERT_NE(h, nullptr);
            EXPECT_TRUE(fontOf(heading) == report::font("Tahoma", 8, isWhite ? report::colors::white : report::colors::black))
                << heading;
            EXPECT_TRUE(h->background == (isWhite ? std::optional(report::colors::darkTeal) : std::nullopt)) << heading;
        }
        EXPECT_TRUE(l.findControl("Box1")->border == (isWhite ? report::colors::gray : report::colors::black));
    }
    EXPECT_EQ(whiteSeen, 7);
    EXPECT_EQ(boldSeen, 9);
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page leaves a value less room than the field's widest value
// needs in 8 point: an asset number about 1100 before "to " and 1250-1350
// before the currency, for 1603; a FROM index code about 680 for 902, a
// branch or location 469 for 601, a sub object or cost centre 375-417 for
// 501.
TEST_F(InsuranceTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(insuranceReports(), globals(),
                                                   {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "MainStartInd"}, {"", "MainStartBra"},
                                                                            {"", "MainStartLoc"}, {"", "MainStartSub"}, {"", "MainStartCos"}});
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds (the asset number's room before the
// description at 1042, the location's 417).
TEST_F(InsuranceTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    expectTheWidestCodesWhereTheirBoxesHoldThem(insuranceReports(), globals());
}

// Every member's detail line gives the location 417 before the cost centre:
// six characters of wide letters need a little more.
TEST_F(InsuranceTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryMemberPrintsEveryValueWhole(insuranceReports(), globals(), {{"", "ASS:Location"}});
}

// The company table emptied after the selection window read its record:
// the report reads none of its own and prints the heading from the record
// the window read.
TEST_F(InsuranceTest, TheReportsUseTheCompanyRecordTheSelectionWindowRead) {
    for (const char* procedure : {"InsuranceByBranchRpt", "InsuranceByBranchOCRpt"})
        expectTheRecordTheWindowReadServes(dict::Program::Gastrel, "gastrel", procedure, "Test Company");
}

// The reports open the company table (and read none of it): held by another
// program, its file manager reports the open and the run ends there, as at
// any of its tables.
TEST_F(InsuranceTest, ACompanyTableThatCannotBeOpenedEndsTheRunAtTheOpen) {
    for (const char* procedure : {"InsuranceByAssetNoRpt", "InsuranceByBranchOCRpt"})
        expectHeldTable(HeldOpen::EndsTheRun, procedure, "Company",
                        [p = std::string(procedure)] { return common::reportCatalog().run(p); });
}

}  // namespace
}  // namespace qm::insurance::test
