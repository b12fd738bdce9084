// The four families of software listings run member by member on a small
// register, the choice of member by the print buttons, the ranges, and the
// files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "qm/common/test/reportfixture.h"
#include "qm/common/test/xmlelements.h"
#include "qm/report/headless.h"
#include "softlistfixture.h"

namespace qm::softlist::test {
namespace {

using common::test::runTool;

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}
bool mentions(const std::vector<std::string>& lines, const std::string& what) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(what) != l.npos; });
}

// The groups the register makes in each order: both assets apart, except
// by location and cost centre, which they share; none by expiry date.
int groupsOf(const SoftwareOrder& o) {
    switch (o.tab) {
        case Tab::Location:
        case Tab::CostCenter: return 1;
        case Tab::Expiry: return 0;
        default: return 2;
    }
}

TEST_F(SoftwareTest, EveryMemberListsTheItemsOfOpenAssetsWithItsTitleGroupsAndTotals) {
    // At USD 3 each price is rounded on its own: 33.33, 3.33, 3.33, 16.67,
    // and the total adds the rounded lines: 56.66. In the original currency
    // A001's rate 2 gives 50.00, 5.00, 5.00 and A002's rate 0 gives 0.00.
    ASSERT_EQ(listings().size(), 28u);
    for (const SoftwareMember& m : listings()) {
        SCOPED_TRACE(m.procedure);
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const auto lines = allLines();
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[1], m.title);
        EXPECT_EQ(after(lines, "Grand Total", 2),
                  (std::vector<std::string>{"No. of Records : 4",
                                            std::string("Purchase Price : ") + (m.original ? "60.00" : "56.66")}));
        EXPECT_EQ(countOf(lines, "Sub-Total"), groupsOf(*m.order));
        // Items of the disposed and the closed asset, and the item without
        // an asset, are never listed.
        for (const char* left : {"Gone", "Closed", "Orphan"}) EXPECT_FALSE(mentions(lines, left)) << left;
        const std::string& heading = lines[2];
        EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : "Currency : USD @ 3.0000000000"),
                  heading.npos)
            << heading;
    }
}

TEST_F(SoftwareTest, LinesAndGroupsFollowTheAssetWithTheItemsInTitleOrder) {
    struct Case {
        const char* procedure;
        std::vector<std::string> inOrder;  // lines that must appear in this order
    } cases[] = {
        // Grouped by the asset's category and vendor, not the item's; the
        // item's own vendor number still shows on its line; a vendor
        // without a record heads its group with its number alone.
        {"DetSoftwareAssetCatRpt",
         {"C1 Computers", "Access 0003 05/01/2024 01/02/2024 3.33", "Excel 0002 05/01/2024 01/02/2024 3.33",
          "Word 0001 05/01/2024 01/02/2024 33.33", "No. of records : 3", "Purchase Price : 39.99",
          "C2 Office Machines", "Zip 0004 05/01/2024 01/02/2024 16.67", "No. of records : 1"}},
        {"DetSoftwareVendorOCRpt",
         {"V1 Vendor One", "Linux V7", "Licence for Access", "V9", "Zip 0004 05/01/2024 01/02/2024 0.00"}},
        {"SumSoftwareAssetNoRpt",
         {"A001 Asset A001 Floor One Admin Head Office", "0003 Linux", "Access 05/01/2024 3.33",
          "A001 Asset A001 01/01/2025", "A002 Asset A002 Floor One Admin North"}},
        // By expiry date, then title; the category is the item's own.
        {"SumSoftwareExpiryOCRpt",
         {"01/01/2025 Access Office Machines Linux 05/01/2024 5.00", "30/06/2025 Excel", "30/06/2025 Zip",
          "01/01/2026 Word"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        const auto lines = allLines();
        auto at = lines.begin();
        for (const std::string& want : c.inOrder) {
            at = std::find_if(at, lines.end(), [&](const std::string& l) { return l.rfind(want, 0) == 0; });
            ASSERT_NE(at, lines.end()) << "missing or out of order: " << want;
            ++at;
        }
    }
}

TEST_F(SoftwareTest, RangesIncludeBothEndsAndAnEmptyRangeSaysNoRecords) {
    struct Case {
        const char* procedure;
        void (*select)(SoftwareGlobals&);
        const char* count;
    } cases[] = {
        {"SumSoftwareAssetBranchOCRpt", [](SoftwareGlobals& g) { g.MainStartBra = g.MainEndBra = "B2"; }, "1"},
        {"DetSoftwareAssetCostRpt", [](SoftwareGlobals& g) { g.MainStartCos = g.MainEndCos = "CC001"; }, "4"},
        {"DetSoftwareExpiryRpt",
         [](SoftwareGlobals& g) { g.StartDate = dayNumber(2025, 1, 1), g.EndDate = dayNumber(2025, 6, 30); }, "3"},
        {"SumSoftwareVendorRpt", [](SoftwareGlobals& g) { g.MainStartVendorNo = "V2", g.MainEndVendorNo = "V9"; },
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        wholeRegister();
        c.select(globals());
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        EXPECT_EQ(after(allLines(), "Grand Total", 1), std::vector<std::string>{std::string("No. of Records : ") + c.count});
    }
    // The open asset without software gives no row, so nothing matches.
    wholeRegister();
    globals().MainStartNo = globals().MainEndNo = "A005";
    useServices();
    shown.clear();
    common::reportCatalog().run("DetSoftwareAssetNoRpt");
    expectNoRecords();
}

// The six summaries in original currency of one frame print a range that
// gives no row as one page: the heading, nothing listed, and the grand total
// of 0 items and 0.00, with the company name left blank (no row was read);
// the summary by branch in original currency, and the other listings, say
// "No Records".
TEST_F(SoftwareTest, TheOriginalCurrencySummariesPrintARangeWithoutRowsAsAnEmptyPage) {
    for (const SoftwareMember& m : listings()) {
        SCOPED_TRACE(m.procedure);
        wholeRegister();
        SoftwareGlobals& g = globals();
        if (m.order->isDate()) g.StartDate = g.EndDate = dayNumber(1990, 1, 1);
        else g.*m.order->from = g.*m.order->to = "QQQ";
        useServices();
        shown.clear();
        const bool page = m.kind == Kind::Summary && m.original && m.order->tab != Tab::Branch;
        EXPECT_EQ(common::reportCatalog().run(m.procedure),
                  page ? report::Response::Completed : report::Response::Cancelled);
        if (!page) {
            expectNoRecords();
            continue;
        }
        EXPECT_TRUE(shown.empty());
        const auto p = pages();
        ASSERT_EQ(p.size(), 1u);
        const std::vector<std::string>& lines = p[0];
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], m.title);
        EXPECT_EQ(after(lines, "Grand Total", 2),
                  (std::vector<std::string>{"No. of Records : 0", "Purchase Price : 0.00"}));
        for (const std::string& l : lines) EXPECT_EQ(l.find("Sub-Total"), l.npos) << l;
        // The range dates are set by the rows printed: with none they stay blank.
        if (m.order->isDate()) {
            const auto from = std::find_if(lines.begin(), lines.end(),
                                           [](const std::string& l) { return l.starts_with("Print From :"); });
            ASSERT_NE(from, lines.end());
            EXPECT_EQ(*from, "Print From : to Original Currency : MYR Date :");
        }
    }
}

TEST_F(SoftwareTest, TheOutputQuestionComesFirstAndCancellingItReadsNothing) {
    expectCancelledAtTheOutputQuestion("SumSoftwareVendorOCRpt");
}

TEST(SoftwareDispatch, TheButtonAndTheBoxChooseOneOfTwentyEightMembers) {
    EXPECT_EQ(listingFor(Tab::Vendor, Kind::Detailed, "Y"), "DetSoftwareVendorOCRpt");
    EXPECT_EQ(listingFor(Tab::CostCenter, Kind::Summary, "N"), "SumSoftwareAssetCostRpt");
    EXPECT_EQ(listingFor(Tab::Expiry, Kind::Summary, "Y"), "SumSoftwareExpiryOCRpt");
    std::set<std::string> reached;
    for (const SoftwareOrder& o : orders())
        for (Kind k : {Kind::Detailed, Kind::Summary})
            for (const char* oc : {"Y", "N"}) {
                const std::string name = listingFor(o.tab, k, oc);
                EXPECT_NE(findListing(name), nullptr) << name;
                reached.insert(name);
            }
    EXPECT_EQ(reached.size(), 28u);
}

// A file question of Print cancelled: nothing is written and the listing
// ends as after printing, in both currencies.
TEST_F(SoftwareTest, ACancelledFileQuestionOfPrintEndsTheListing) {
    for (const char* procedure : {"DetSoftwareVendorRpt", "SumSoftwareAssetCatOCRpt"})
        EXPECT_TRUE(printEndsOnACancelledFileQuestion(procedure)) << procedure;
}

TEST_F(SoftwareTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    // Markup characters in a title and its remark still give a
    // well-formed file, and the title comes back as written.
    item(8, "R&D <Tools>", "A001", "3.00", day(2025, 3, 1));
    struct Case {
        const char* procedure;
        int items, subTotals;
    } cases[] = {
        {"DetSoftwareVendorOCRpt", 5, 2},
        {"SumSoftwareExpiryRpt", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const Saved saved = savedAsPdfAndXml(c.procedure, c.procedure, "fenwold", "QM_HOLLICOTT_SHOTS");
        ASSERT_TRUE(saved.completed);
        EXPECT_NE(saved.text.find(findListing(c.procedure)->title), std::string::npos) << saved.text;
        auto count = [&](const std::string& path) { return common::test::xpathValue(saved.xml, "count(" + path + ")"); };
        EXPECT_EQ(count("/*/SOF_Title"), std::to_string(c.items));
        EXPECT_EQ(count("/*/Sub-Total"), std::to_string(c.subTotals));
        EXPECT_EQ(count("/*/Grand_Total"), "1");
        EXPECT_EQ(count("/*/SOF_Title[normalize-space()=\"R&D <Tools>\"]"), "1");
    }
}

// The six summaries in original currency of one frame name in the PDF's
// Subject and Producer the listing their frame gives each; the summary by
// branch in original currency its own name, as every other listing does.
TEST_F(SoftwareTest, TheOriginalCurrencySummariesNameTheirFramesListingInTheirPdf) {
    const std::pair<const char*, const char*> cases[] = {
        {"SumSoftwareAssetCatOCRpt", "SumSoftwareAssetBranchRpt"},
        {"SumSoftwareAssetCostOCRpt", "SumSoftwareAssetBranchRpt"},
        {"SumSoftwareAssetLocOCRpt", "SumSoftwareAssetBranchRpt"},
        {"SumSoftwareAssetNoOCRpt", "SumSoftwareAssetNoRpt"},
        {"SumSoftwareExpiryOCRpt", "SumSoftwareExpiryRpt"},
        {"SumSoftwareVendorOCRpt", "SumSoftwareAssetBranchRpt"},
        {"SumSoftwareAssetBranchOCRpt", "SumSoftwareAssetBranchOCRpt"},
    };
    for (const auto& [procedure, subject] : cases) {
        SCOPED_TRACE(procedure);
        EXPECT_TRUE(savedAsPdfAndXml(procedure, subject, "fenwold").completed);
    }
}

TEST_F(SoftwareTest, HeadingElementsCarryTheirNamesInTheirOrder) {
    // "Software Co" and "Op. System /" are String34, written after the
    // currency; the detailed listing by branch in original currency writes
    // its currency line after the captions, the others after the title.
    const std::vector<RunCheck> checks = {
        {"DetSoftwareAssetBranchOCRpt", "name((/*/String4)[1]/following-sibling::*[1])", "String9"},
        {"DetSoftwareAssetBranchOCRpt", "name((/*/String37)[1]/following-sibling::*[1])", "String5_2"},
        {"DetSoftwareAssetBranchOCRpt", "name((/*/String37)[1]/following-sibling::*[2])", "GLO_OrigCurrency"},
        {"DetSoftwareAssetBranchOCRpt", "name((/*/String37)[1]/following-sibling::*[3])", "String34"},
        {"DetSoftwareAssetBranchOCRpt", "string((//String34)[1])", "Software Co"},
        {"DetSoftwareAssetCatOCRpt", "name((/*/String4)[1]/following-sibling::*[1])", "String5_2"},
        {"DetSoftwareAssetCatOCRpt", "name((/*/String37)[1]/following-sibling::*[1])", "String34"},
        {"DetSoftwareAssetNoRpt", "name((/*/String5_2)[1]/following-sibling::*[1])", "String34"},
        {"SumSoftwareAssetBranchRpt", "name((/*/String5_2)[1]/following-sibling::*[1])", "String34"},
        {"SumSoftwareAssetBranchRpt", "string((//String34)[1])", "Op. System /"},
        {"SumSoftwareAssetBranchRpt", "string((//String35)[1])", "Purchase Date /"},
        {"SumSoftwareAssetBranchRpt", "string((//String41)[1])", "Purchase Price"},
        {"SumSoftwareAssetBranchRpt", "string((//String29)[1])", "Asset No & Description"},
        {"SumSoftwareAssetBranchRpt", "string((//String33)[1])", "Version No"},
        {"SumSoftwareAssetBranchRpt", "string((//String31)[1])", "Media"},
        {"SumSoftwareAssetBranchRpt", "string((//String39)[1])", "Expiry Date"},
        {"SumSoftwareAssetBranchRpt", "count(//String42)", "0"},
    };
    EXPECT_EQ(xmlMismatches(checks, [](const std::string& p) { return p; }, "fenwold"), std::vector<std::string>{});
}

// Every listing writes the elements of its tag list in the list's order:
// the page header, the group header, the detail, the group footer, the
// grand total and the page footer, each band's tags in control order.
TEST_F(SoftwareTest, EveryListingWritesTheTagsOfItsListInTheirOrder) {
    using common::test::ExpectedElement;
    using List = common::test::ElementList;
    using common::test::joined;
    const List detailedCaptions = {{"String28"}, {"String32"}, {"String35"}, {"String38"}, {"String41"},
                                   {"String36"}, {"String29"}, {"String33"}, {"String31"}, {"String30"},
                                   {"String30:2"}, {"String39"}, {"String40"}, {"String37"}};
    const List summaryCaptions = {{"String28"}, {"String32"}, {"String35"}, {"String41"},
                                  {"String29"}, {"String33"}, {"String31"}, {"String39"}};
    const List chosen = {{"GloForexRate"}, {"String5:3"}, {"GloForexCode"}, {"String5:2"}};
    const List original = {{"String5:2"}, {"GLO:OrigCurrency"}};
    const List dated = {{"VarCoName"}, {"String4"}}, printed = {{"String9"}, {"VarTodayDate"}};
    auto range = [](const char* from, const char* to) {
        return List{{"String34"}, {"String5"}, {from}, {"String7"}, {to}};
    };
    const List detailedLine = {{"SOF:Title"}, {"SOF:RecNo:3"}, {"VarPurDate"}, {"VarInstallDate"}, {"FRXPurPrice"},
                               {"SOF:SerialNo"}, {"SOF:VersionNo"}, {"VarVersionDate"}, {"VarExpiryDate"},
                               {"SOF:OS"}, {"SOF:VendorNo"}, {"SOF:RegNo"}, {"SOF:Media"}, {"SOF:SoftCo"},
                               {"SOF:CDKey"}, {"LOC:Desctription"}, {"COS:Description"}, {"BRA:Desc"},
                               {"SOF:AssetNo"}, {"ASS:Description"}, {"SOF:Remarks"}, {"String52"}};
    const List summaryLine = {{"SOF:Title"}, {"SOF:RecNo:3"}, {"VarPurDate"}, {"FRXPurPrice"}, {"SOF:AssetNo:2"},
                              {"SOF:VersionNo"}, {"VarExpiryDate"}, {"SOF:OS"}, {"SOF:Media"}, {"ASS:Description"}};
    const List subTotal = {{"Sub-Total"}, {"String53"}, {"SOF:RecNo"}, {"FRXPurPrice:2"}, {"String54"}};
    const List grandTotal = {{"Grand Total"}, {"String48"}, {"SOF:RecNo:2"}, {"String49"}, {"FRXPurPrice:3"}};
    const List expiryTotal = {{"Grand Total"}, {"String48"}, {"SOF:RecNo:2"}, {"String49"}, {"FRXPurPrice:2"}};
    const List page = {{"ReportPageNumber"}};
    struct Case {
        std::string procedure;
        List tags;
        std::size_t count;
    };
    std::vector<Case> cases;
    struct Grouped {
        const char *word, *from, *to;
        List group;
        std::size_t detailed;
    };
    const Grouped grouped[] = {
        {"AssetNo", "MainStartNo", "MainEndNo",
         {{"SOF:AssetNo:2"}, {"ASS:Description:2"}, {"LOC:Desctription:2"}, {"BRA:Desc:2"}, {"COS:Description:2"}}, 65},
        {"AssetCat", "MainStartCat", "MainEndCat", {{"ASS:Category"}, {"CAT:Description"}}, 62},
        {"AssetBranch", "MainStartBra", "MainEndBra", {{"ASS:Branch"}, {"BRA:Desc:2"}}, 62},
        {"AssetLoc", "MainStartLoc", "MainEndLoc", {{"ASS:Location"}, {"LOC:Desctription:2"}}, 62},
        {"AssetCost", "MainStartCos", "MainEndCos", {{"ASS:CostCtr"}, {"COS:Description:2"}}, 62},
        {"Vendor", "MainStartVendor", "MainEndVendor", {{"ASS:VendNo"}, {"VEN:Name"}}, 62},
    };
    for (const Grouped& g : grouped) {
        const List tail = joined({range(g.from, g.to), g.group, detailedLine, subTotal, grandTotal, page});
        const std::string name = std::string("DetSoftware") + g.word;
        cases.push_back({name + "Rpt", joined({dated, printed, detailedCaptions, chosen, tail}), g.detailed});
        // By branch the original currency stands after the captions.
        cases.push_back({name + "OCRpt",
                         std::string_view(g.word) == "AssetBranch"
                             ? joined({dated, printed, detailedCaptions, original, tail})
                             : joined({dated, original, printed, detailedCaptions, tail}),
                         g.detailed - 2});
    }
    const List expiryTail = joined({range("VarStartDate", "VarEndDate"), detailedLine, expiryTotal, page});
    cases.push_back({"DetSoftwareExpiryRpt", joined({dated, printed, detailedCaptions, chosen, expiryTail}), 55});
    cases.push_back({"DetSoftwareExpiryOCRpt", joined({dated, original, printed, detailedCaptions, expiryTail}), 53});
    const Grouped summaries[] = {
        {"AssetNo", "MainStartNo", "MainEndNo",
         {{"SOF:AssetNo"}, {"ASS:Description:2"}, {"LOC:Desctription"}, {"BRA:Desc"}, {"COS:Description"}}, 47},
        {"AssetCat", "MainStartCat", "MainEndCat", {{"ASS:Category"}, {"CAT:Description"}}, 44},
        {"AssetBranch", "MainStartBra", "MainEndBra", {{"ASS:Branch"}, {"BRA:Desc"}}, 44},
        {"AssetLoc", "MainStartLoc", "MainEndLoc", {{"ASS:Location"}, {"LOC:Desctription"}}, 44},
        {"AssetCost", "MainStartCos", "MainEndCos", {{"ASS:CostCtr"}, {"COS:Description"}}, 44},
        {"Vendor", "MainStartVendorNo", "MainEndVendorNo", {{"ASS:VendNo"}, {"VEN:Name"}}, 44},
    };
    for (const Grouped& g : summaries)
        cases.push_back({std::string("SumSoftware") + g.word + "Rpt",
                         joined({dated, printed, summaryCaptions, chosen, range(g.from, g.to), g.group, summaryLine,
                               subTotal, grandTotal, page}),
                         g.detailed});
    cases.push_back({"SumSoftwareAssetBranchOCRpt",
                     joined({dated, original, printed, summaryCaptions, range("MainStartBra", "MainEndBra"),
                           List{{"ASS:Branch"}, {"BRA:Desc"}}, summaryLine, subTotal, grandTotal, page}),
                     42});
    cases.push_back({"SumSoftwareExpiryRpt",
                     joined({dated, printed, summaryCaptions, chosen, range("VarStartDate", "VarEndDate"),
                           List{{"SOF:Title"}, {"CAT:Description"}, {"VarPurDate"}, {"FRXPurPrice"}, {"SOF:VersionNo"},
                            {"SOF:OS"}, {"SOF:VendorNo"}, {"SOF:Media"}, {"SOF:AssetNo"}, {"LOC:Desctription"},
                            {"COS:Description"}, {"BRA:Desc"}, {"ASS:Description"}, {"VarExpiryDate"}},
                           expiryTotal, page}),
                     41});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        EXPECT_EQ(c.tags.size(), c.count);
        const std::filesystem::path xml = savedAsXml(c.procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, c.tags), std::vector<std::string>{});
    }
    EXPECT_EQ(cases.size(), 22u);
}

// The six summaries in the original currency that the frame of the
// summary family in original currency describes write the elements of its
// layout tables, the captions with their texts; that frame gives no XML
// order, so the names compare as sets.
TEST_F(SoftwareTest, TheOriginalCurrencySummaryFrameWritesTheElementsOfItsLayoutTables) {
    using List = common::test::ElementList;
    using common::test::joined;
    auto header = [](const char* from, const char* to) {
        return List{{"VarCoName"}, {"String4"}, {"String5", "Print From :"}, {from}, {"String7", "to "}, {to},
                    {"String5:2", "Original Currency :"}, {"GLO:OrigCurrency"}, {"String9", "Date :"},
                    {"VarTodayDate"}, {"String28", "Software Title/"}, {"String32", "Record No /"},
                    {"String34", "Op. System /"}, {"String35", "Purchase Date /"}, {"String41", "Purchase Price"},
                    {"String29", "Asset No & Description"}, {"String33", "Version No"}, {"String31", "Media"},
                    {"String39", "Expiry Date"}};
    };
    const List line = {{"SOF:Title"}, {"SOF:RecNo:3"}, {"SOF:OS"}, {"VarPurDate"}, {"FRXPurPrice"},
                       {"SOF:AssetNo:2"}, {"ASS:Description"}, {"SOF:VersionNo"}, {"SOF:Media"}, {"VarExpiryDate"}};
    const List subTotal = {{"Sub-Total"}, {"String53", "No. of records :"}, {"SOF:RecNo"},
                           {"String54", "Purchase Price :"}, {"FRXPurPrice:2"}};
    auto grand = [](const char* sum) {
        return List{{"Grand Total"}, {"String48", "No. of Records :"}, {"SOF:RecNo:2"},
                    {"String49", "Purchase Price :"}, {sum}};
    };
    const List page = {{"ReportPageNumber"}};
    const std::pair<const char*, List> cases[] = {
        {"SumSoftwareAssetCatOCRpt", joined({header("MainStartCat", "MainEndCat"),
                                             {{"ASS:Category"}, {"CAT:Description"}}, line, subTotal,
                                             grand("FRXPurPrice:3"), page})},
        {"SumSoftwareAssetCostOCRpt", joined({header("MainStartCos", "MainEndCos"),
                                              {{"ASS:CostCtr"}, {"COS:Description"}}, line, subTotal,
                                              grand("FRXPurPrice:3"), page})},
        {"SumSoftwareAssetLocOCRpt", joined({header("MainStartLoc", "MainEndLoc"),
                                             {{"ASS:Location"}, {"LOC:Desctription"}}, line, subTotal,
                                             grand("FRXPurPrice:3"), page})},
        {"SumSoftwareAssetNoOCRpt",
         joined({header("MainStartNo", "MainEndNo"),
                 {{"SOF:AssetNo"}, {"ASS:Description:2"}, {"LOC:Desctription"}, {"COS:Description"}, {"BRA:Desc"}},
                 line, subTotal, grand("FRXPurPrice:3"), page})},
        {"SumSoftwareVendorOCRpt", joined({header("MainStartVendorNo", "MainEndVendorNo"),
                                           {{"ASS:VendNo"}, {"VEN:Name"}}, line, subTotal, grand("FRXPurPrice:3"),
                                           page})},
        {"SumSoftwareExpiryOCRpt",
         joined({header("VarStartDate", "VarEndDate"),
                 {{"VarExpiryDate"}, {"SOF:Title"}, {"CAT:Description"}, {"SOF:OS"}, {"VarPurDate"}, {"FRXPurPrice"},
                  {"SOF:AssetNo"}, {"SOF:VersionNo"}, {"SOF:Media"}, {"SOF:VendorNo"}, {"ASS:Description"},
                  {"LOC:Desctription"}, {"COS:Description"}, {"BRA:Desc"}},
                 grand("FRXPurPrice:2"), page})},
    };
    for (const auto& [procedure, part] : cases) {
        SCOPED_TRACE(procedure);
        const std::filesystem::path xml = savedAsXml(procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, part, false), std::vector<std::string>{});
    }
}

// Every range of the listings as wide as its field on both sides over the
// widened data (widestRange).
void selectWidestRanges() {
    struct Range {
        std::string_view field;
        std::size_t width;
        std::string SoftwareGlobals::*from;
        std::string SoftwareGlobals::*to;
    };
    static const Range ranges[] = {
        {"ASS:AssetNo", 16, &SoftwareGlobals::MainStartNo, &SoftwareGlobals::MainEndNo},
        {"ASS:Category", 4, &SoftwareGlobals::MainStartCat, &SoftwareGlobals::MainEndCat},
        {"ASS:Branch", 6, &SoftwareGlobals::MainStartBra, &SoftwareGlobals::MainEndBra},
        {"ASS:Location", 6, &SoftwareGlobals::MainStartLoc, &SoftwareGlobals::MainEndLoc},
        {"ASS:CostCtr", 5, &SoftwareGlobals::MainStartCos, &SoftwareGlobals::MainEndCos},
        {"ASS:VendNo", 9, &SoftwareGlobals::MainStartVendorNo, &SoftwareGlobals::MainEndVendorNo},
    };
    for (const Range& r : ranges)
        std::tie(globals().*r.from, globals().*r.to) = common::test::widestRange(r.field, r.width);
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything.
TEST_F(SoftwareTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    // The FROM values have less room before "to " than the field's widest
    // value needs in 8 point: an asset number about 1060 for 1603, a category
    // 313-323 for 401, a branch or location 448-469 for 601, a vendor number
    // 625-646 for 902; the TO asset number 1320-1480 before the currency.
    expectEveryTextInsideItsBoxOverTheWidestRanges(
        listings(), nullptr, [] { selectWidestRanges(); },
        {{"", "MainStartNo"}, {"", "MainEndNo"}, {"", "MainStartCat"}, {"", "MainStartBra"}, {"", "MainStartLoc"}, {"", "MainStartVendor"},
         {"", "MainStartVendorNo"}});
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds (the asset number's room before the
// title, the vendor group's code before its name at 781).
TEST_F(SoftwareTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    expectTheWidestCodesWhereTheirBoxesHoldThem(
        listings(), nullptr, [](const auto& m) { return common::reportCatalog().run(std::string(m.procedure)); },
        [] { selectWidestRanges(); });
}

// The company table emptied after the selection window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(SoftwareTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    expectTheCompanyStopEndsTheProgram(dict::Program::Hollicott, "hollicott", "DetSoftwareAssetNoRpt");
}

// A listing opens the company table with its own, reads the first company
// record right after its progress window has opened, and then asks for the
// output.
TEST_F(SoftwareTest, EveryListingReadsTheCompanyRecordBeforeTheOutputQuestion) {
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Hollicott, "hollicott", {
        {"DetSoftwareAssetNoRpt", {true, false, true}},
        {"SumSoftwareAssetCatOCRpt", {true, false, true}},
    });
}

}  // namespace
}  // namespace qm::softlist::test
