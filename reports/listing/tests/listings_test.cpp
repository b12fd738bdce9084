// The four listing families run member by member on a small register, the
// choice of member by the print buttons, and the files written from the
// preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "listingfixture.h"
#include "qm/common/test/controlplaces.h"
#include "qm/common/test/layoutfonts.h"
#include "qm/common/test/widestcodes.h"
#include "qm/report/headless.h"

namespace qm::listing::test {
namespace {

using common::test::runTool;

int countOf(const std::vector<std::string>& lines, const std::string& line) {
    return int(std::count(lines.begin(), lines.end(), line));
}

// How many groups the register makes in an order: the two types, the two
// branches and the two purchase dates split it; every other code is shared.
int groupsOf(const ListingMember& m) {
    if (m.order->tab == Tab::AssetNo) return 0;
    if (m.oneGroup) return 1;
    switch (m.order->tab) {
        case Tab::Type:
        case Tab::Branch:
        case Tab::PurDate: return 2;
        default: return 1;
    }
}

TEST_F(ListingTest, EveryMemberOfEveryFamilyListsTheOpenAssetsWithItsTitleGroupsAndTotals) {
    // Grand totals by currency and group. At USD 4: 1000.00 -> 250.00,
    // 333.33 -> 83.33, 800.00 -> 200.00, -10.00 -> -2.50. In the original
    // currencies: the price as entered, the rest divided by the asset's rate
    // (2, and 0 for A002, whose amounts show 0.00).
    struct Expect {
        const char *count, *price, *insured, *scrap;
    };
    const Expect chosenAll{"2", "333.33", "225.00", "-1.25"}, chosenOne{"1", "250.00", "200.00", "-2.50"};
    const Expect originalAll{"2", "611.11", "400.00", "-5.00"}, originalOne{"1", "500.00", "400.00", "-5.00"};
    ASSERT_EQ(listings().size(), 72u);
    for (const ListingMember& m : listings()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const auto lines = allLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[1], m.title);
        const Expect& e = m.original ? (m.oneGroup ? originalOne : originalAll) : (m.oneGroup ? chosenOne : chosenAll);
        std::vector<std::string> grand = {std::string("No. of Records : ") + e.count,
                                          std::string("Purchase Price : ") + e.price};
        if (m.kind == Kind::Detailed) grand.push_back(std::string("Insured Value : ") + e.insured);
        grand.push_back(std::string("Scrap Value : ") + e.scrap);
        EXPECT_EQ(after(lines, "Grand Total", grand.size()), grand);
        EXPECT_EQ(countOf(lines, m.kind == Kind::Detailed ? "Sub-Total" : "Sub Total"), groupsOf(m));
        // The disposed and the closed asset are never listed.
        for (const std::string& l : lines) EXPECT_TRUE(l.find("A003") == l.npos && l.find("A004") == l.npos) << l;
        // The heading: the group, and the currency. Where some of its items
        // stand 10 lower than the others, the text reads them as two lines.
        const std::string heading = lines[2] + " " + lines[3];
        EXPECT_EQ(heading.find("Asset Grp : N") != heading.npos, m.oneGroup) << heading;
        if (!m.original)
            EXPECT_NE(heading.find("Currency : USD @ 4.0000000000"), heading.npos) << heading;
        else
            EXPECT_NE(heading.find(m.kind == Kind::Summary && m.order->tab == Tab::AssetNo
                                       ? "Original Currency : USD"
                                       : "Original Currency : MYR"),
                      heading.npos)
                << heading;
    }
}

// An asset of -150,000,000,000.00 in its own currency: the original
// currencies print every sum it enters whole, and the amounts of its line
// but where the listing's own room is too narrow: the listing of every group
// by asset number keeps the chosen currency's picture for its line, and the
// summaries' scrap value has a box of 0.688 inch.
TEST_F(ListingTest, TheOriginalCurrenciesPrintAnAmountOfNineteenPositionsWhole) {
    const std::string big = "-150000000000.00";
    asset("A005", "TY", "BR1", "N", big.c_str(), big.c_str(), big.c_str(), "1", big.c_str(), 5);
    for (const ListingMember& m : listings()) {
        if (!m.original) continue;
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const common::test::MemberPages got = pagesOf([&] { return common::reportCatalog().run(m.procedure); });
        ASSERT_NE(got.pages, nullptr);
        const bool detailed = m.kind == Kind::Detailed;
        const int cut = detailed ? (m.order->tab == Tab::AssetNo && !m.oneGroup ? 3 : 0) : 1;
        std::vector<std::string> marked;
        int sums = 0;
        const auto lines = allLines();
        for (const std::string& l : lines)
            if (l.find("##") != l.npos) marked.push_back(l);
        // The sums: the grand total's, and the group's where the listing
        // groups (the asset shares its group with others but by purchase
        // date), each of them -149,999,99... .
        for (const char* box : {"Grand Total", detailed ? "Sub-Total" : "Sub Total"})
            for (const std::string& l : after(lines, box, detailed ? 4 : 3))
                sums += l.find("-149,999,99") != l.npos;
        EXPECT_EQ(marked.size(), std::size_t(cut)) << ::testing::PrintToString(marked);
        EXPECT_GE(sums, detailed ? 2 : 1);
        EXPECT_EQ(common::test::textClashes(*got.pages), std::vector<std::string>{});
    }
}

TEST_F(ListingTest, GroupHeadersNameTheirCodeOrCaption) {
    struct Case {
        const char* procedure;
        std::vector<std::string> headers;
    } cases[] = {
        {"DetAssetListingAssetTypeRpt", {"Type : Office Furniture", "Type : Motor Vehicles"}},
        {"SumAssetListingAssetTypeRpt", {"TY Office Furniture", "VE Motor Vehicles"}},
        {"DetAssetListingAssetCatRpt", {"CAT Desks"}},
        {"DetAssetListingAssetBranchRpt", {"BR1 Head Office", "BR2 North"}},
        {"SumAssetListingAssetLocOCRpt", {"L1 Floor One"}},
        {"DetAssetListingAssetCostOCRptGrp", {"CC1 Admin"}},
        {"DetAssetListingPurDateRpt", {"Date : 05/01/2024", "Date : 06/01/2024"}},
        {"SumAssetListingIndexRpt", {"Index Code : IX1"}},
        {"DetAssetListingSubObjRpt", {"Sub Object : S1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = "N";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        const auto lines = allLines();
        for (const std::string& h : c.headers) EXPECT_EQ(countOf(lines, h), 1) << h;
    }
}

TEST_F(ListingTest, TheRangeBoundsTheListingAndAnEmptyOneSaysNoRecords) {
    globals().MainStartNo = "A002";
    globals().MainEndNo = "A002";
    ASSERT_EQ(common::reportCatalog().run("SumAssetListingAssetNoRpt"), report::Response::Completed);
    EXPECT_EQ(after(allLines(), "Grand Total", 1), std::vector<std::string>{"No. of Records : 1"});

    globals().MainStartType = "XX";
    globals().MainEndType = "YY";
    useServices();
    shown.clear();
    common::reportCatalog().run("DetAssetListingAssetTypeRpt");
    expectNoRecords();
}

// A file question of Print cancelled: nothing is written for that output.
// The summaries in the chosen currency, the detailed listings in the
// original currencies by asset number, type and category and the
// original-currency summaries by purchase date, index code and sub object
// (and by cost centre of one group) then end as after a printed report; the
// other listings keep the preview for another output.
TEST_F(ListingTest, ACancelledFileQuestionOfPrintEndsTheRunOrKeepsThePreviewByFamily) {
    const struct {
        const char* procedure;
        bool ends;
    } cases[] = {
        {"DetAssetListingAssetNoRpt", false},
        {"DetAssetListingAssetTypeRptGrp", false},
        {"DetAssetListingAssetBranchOCRpt", false},
        {"DetAssetListingSubObjOCRptGrp", false},
        {"DetAssetListingAssetNoOCRpt", true},
        {"DetAssetListingAssetTypeOCRptGrp", true},
        {"DetAssetListingAssetCatOCRpt", true},
        {"SumAssetListingAssetNoRpt", true},
        {"SumAssetListingAssetLocRptGrp", true},
        {"SumAssetListingAssetBranchOCRpt", false},
        {"SumAssetListingAssetCostOCRpt", false},
        {"SumAssetListingPurDateOCRpt", true},
        {"SumAssetListingAssetCostOCRptGrp", true},
        {"SumAssetListingIndexOCRptGrp", true},
        {"SumAssetListingSubObjOCRpt", true},
    };
    for (const auto& c : cases) {
        globals().AssetGrp = std::string_view(c.procedure).ends_with("Grp") ? "N" : "A";
        EXPECT_EQ(printEndsOnACancelledFileQuestion(c.procedure), c.ends) << c.procedure;
    }
}

TEST_F(ListingTest, TheOutputQuestionComesFirstAndCancellingItReadsNothing) {
    expectCancelledAtTheOutputQuestion("SumAssetListingAssetCatOCRptGrp");
}

TEST(ListingDispatch, TheButtonTheBoxAndTheGroupChooseTheMember) {
    struct Case {
        Tab tab;
        Kind button;
        const char *oc, *group, *procedure;
    } cases[] = {
        {Tab::Location, Kind::Summary, "Y", "A", "SumAssetListingAssetLocOCRpt"},
        {Tab::Location, Kind::Summary, "Y", "P", "SumAssetListingAssetLocOCRptGrp"},
        {Tab::Location, Kind::Summary, "N", "P", "SumAssetListingAssetLocRptGrp"},
        {Tab::Location, Kind::Summary, "N", "A", "SumAssetListingAssetLocRpt"},
        {Tab::AssetNo, Kind::Detailed, "N", "A", "DetAssetListingAssetNoRpt"},
        {Tab::Type, Kind::Detailed, "Y", "M", "DetAssetListingAssetTypeOCRptGrp"},
        {Tab::Category, Kind::Summary, "N", "I", "SumAssetListingAssetCatRptGrp"},
        {Tab::Branch, Kind::Detailed, "Y", "A", "DetAssetListingAssetBranchOCRpt"},
        {Tab::CostCenter, Kind::Summary, "Y", "N", "SumAssetListingAssetCostOCRptGrp"},
        {Tab::PurDate, Kind::Detailed, "N", "A", "DetAssetListingPurDateRpt"},
        {Tab::IndexCode, Kind::Summary, "N", "A", "SumAssetListingIndexRpt"},
        {Tab::SubObject, Kind::Detailed, "Y", "P", "DetAssetListingSubObjOCRptGrp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listingFor(c.tab, c.button, c.oc, c.group), c.procedure);

    // The eighteen buttons under the four settings reach 72 distinct members.
    std::set<std::string> reached;
    for (const ListingOrder& o : orders())
        for (Kind k : {Kind::Detailed, Kind::Summary})
            for (const char* oc : {"Y", "N"})
                for (const char* g : {"A", "N"}) {
                    const std::string name = listingFor(o.tab, k, oc, g);
                    EXPECT_NE(findListing(name), nullptr) << name;
                    reached.insert(name);
                }
    EXPECT_EQ(reached.size(), 72u);
}

// Each listing order is the shared order of its tab with what the listings
// add, and is found by its tab.
TEST(ListingOrders, EachOrderIsTheSharedOrderOfItsTabAndIsFoundByIt) {
    std::set<Tab> tabs;
    for (const ListingOrder& o : orders()) {
        const common::SortOrder& shared = common::sortOrder(o.tab);
        EXPECT_EQ(&orderOf(o.tab), &o);
        EXPECT_EQ(o.caption, shared.caption);
        EXPECT_EQ(o.key, shared.key);
        EXPECT_EQ(o.from, shared.from);
        EXPECT_EQ(o.fromName, shared.fromName);
        EXPECT_EQ(o.group.has_value(), o.tab != Tab::AssetNo) << o.caption;
        tabs.insert(o.tab);
    }
    EXPECT_EQ(tabs.size(), common::sortOrders().size());
}

// The detailed listings in their fonts: the column headings white, in 8
// points in the fifteen listings named below and in 7 in the others; the
// company name, the title, the selection line, the asset block, the grand
// total and the page number alike in all.
TEST(ListingFonts, EveryDetailedMemberPrintsItsColumnHeadingsInTheirSize) {
    const std::set<std::string> eightPoints = {
        "DetAssetListingAssetNoRpt",       "DetAssetListingAssetNoRptGrp",     "DetAssetListingAssetTypeRpt",
        "DetAssetListingAssetCatRpt",      "DetAssetListingAssetBranchRpt",    "DetAssetListingAssetTypeRptGrp",
        "DetAssetListingAssetBranchRptGrp", "DetAssetListingAssetNoOCRpt",     "DetAssetListingAssetNoOCRptGrp",
        "DetAssetListingAssetTypeOCRpt",   "DetAssetListingAssetTypeOCRptGrp", "DetAssetListingAssetCatOCRpt",
        "DetAssetListingAssetCatOCRptGrp", "DetAssetListingAssetBranchOCRpt",  "DetAssetListingAssetBranchOCRptGrp",
    };
    for (const std::string& name : eightPoints) EXPECT_NE(findListing(name), nullptr) << name;
    std::vector<std::string> wrong;
    int detailed = 0;
    for (const ListingMember& m : listings()) {
        if (m.kind != Kind::Detailed) continue;
        ++detailed;
        const std::string headings = eightPoints.count(m.procedure) ? "Tahoma 8 white" : "Tahoma 7 white";
        const std::vector<common::test::ControlFont> fonts = {
            {"VarCoName", "Tahoma 12 bold teal"}, {"String4", "Tahoma 11 bold"},
            {"String5", "Tahoma 7"},              {"String27", headings.c_str()},
            {"String43", headings.c_str()},       {"ASS:AssetNo", "Tahoma 7"},
            {"String48", "Tahoma 7 bold"},        {"ReportPageNumber", "Tahoma 7 italic"},
        };
        for (std::string& w : common::test::fontMismatches(listingLayout(m), fonts)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(detailed, 36);
    EXPECT_EQ(wrong, std::vector<std::string>{});
}

// The listings in the original currencies place their selection line each
// at its own positions: "Print From :", the FROM value, "to ", the TO value,
// "Original Currency :" and the code (the summaries by asset number print the
// chosen currency's), "Asset Grp :" and the group (-1: the all-groups
// listings print neither), "Date :" and today's date, each pair of them at
// its height from the band's top, and the group as wide and as high as
// given (0: as its picture needs, as high as the captions that are given no
// height), in a page header of the given height. The detailed listings by
// type give the code no
// place of its own: it stands as far after its caption (865) as in the
// listings that give one.
TEST(ListingSelectionLine, EachOriginalCurrencyListingPlacesItsRangeAndCurrencyAtItsOwnPositions) {
    struct Case {
        const char* procedure;
        report::Thou from, to, toValue, currency, code, groupCaption, group, date, today;
        report::Thou rangeY, currencyY, groupY, dateY, groupWidth, groupHeight, headerHeight;
        const char* codeName = "GLO:OrigCurrency";
    } cases[] = {
        {"DetAssetListingAssetNoOCRpt", 604, 1677, 1823, 3167, 4031, -1, -1, 5990, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingAssetNoOCRptGrp", 604, 1677, 1823, 2969, 3865, 5115, 5625, 5990, 6313, 583, 583, 583, 583, 0, 0, 1333},
        {"DetAssetListingAssetTypeOCRpt", 615, 958, 1125, 2865, 3730, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingAssetTypeOCRptGrp", 615, 958, 1125, 2865, 3730, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 0, 0, 1333},
        {"DetAssetListingAssetCatOCRpt", 615, 938, 1073, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingAssetCatOCRptGrp", 615, 938, 1073, 3052, 3917, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 0, 0, 1333},
        {"DetAssetListingAssetBranchOCRpt", 615, 1073, 1208, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingAssetBranchOCRptGrp", 563, 1083, 1219, 2948, 3813, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 167, 0, 1333},
        {"DetAssetListingAssetLocOCRpt", 625, 1083, 1229, 2958, 3823, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingAssetLocOCRptGrp", 625, 1083, 1229, 2948, 3813, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 167, 0, 1333},
        {"DetAssetListingAssetCostOCRpt", 604, 979, 1125, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingAssetCostOCRptGrp", 604, 979, 1125, 2948, 3813, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 167, 0, 1333},
        {"DetAssetListingPurDateOCRpt", 625, 1365, 1500, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingPurDateOCRptGrp", 625, 1365, 1500, 2948, 3813, 4958, 5479, 6031, 6313, 583, 583, 583, 583, 0, 0, 1333},
        {"DetAssetListingIndexOCRpt", 615, 1240, 1385, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingIndexOCRptGrp", 615, 1240, 1385, 2948, 3813, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 167, 0, 1333},
        {"DetAssetListingSubObjOCRpt", 625, 1010, 1125, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"DetAssetListingSubObjOCRptGrp", 625, 1010, 1125, 2948, 3813, 5021, 5552, 6031, 6313, 583, 583, 583, 583, 167, 0, 1333},
        {"SumAssetListingAssetNoOCRpt", 583, 1625, 1740, 3281, 4156, -1, -1, 6542, 6813, 573, 573, -1, 573, -1, -1, 1156, "GloForexCode"},
        {"SumAssetListingAssetNoOCRptGrp", 583, 1635, 1740, 3052, 3917, 5458, 5990, 6542, 6813, 573, 573, 573, 573, 0, 0, 1156, "GloForexCode"},
        {"SumAssetListingAssetTypeOCRpt", 656, 990, 1167, 3146, 4010, -1, -1, 6542, 6813, 573, 583, -1, 573, -1, -1, 1156},
        {"SumAssetListingAssetTypeOCRptGrp", 656, 990, 1167, 3146, 4010, 5281, 5833, 6542, 6813, 573, 583, 573, 573, 167, 146, 1156},
        {"SumAssetListingAssetCatOCRpt", 656, 990, 1167, 3146, 4010, -1, -1, 6542, 6813, 573, 583, -1, 573, -1, -1, 1156},
        {"SumAssetListingAssetCatOCRptGrp", 656, 990, 1167, 3146, 4010, 5281, 5833, 6542, 6813, 573, 583, 573, 573, 167, 146, 1156},
        {"SumAssetListingAssetBranchOCRpt", 635, 1073, 1250, 3229, 4094, -1, -1, 6542, 6813, 573, 573, -1, 573, -1, -1, 1156},
        {"SumAssetListingAssetBranchOCRptGrp", 635, 1073, 1250, 3167, 4031, 5281, 5833, 6542, 6813, 573, 573, 573, 573, 167, 146, 1156},
        {"SumAssetListingAssetLocOCRpt", 656, 1125, 1313, 3135, 4000, -1, -1, 6542, 6813, 573, 573, -1, 573, -1, -1, 1156},
        {"SumAssetListingAssetLocOCRptGrp", 656, 1125, 1313, 3115, 3979, 5281, 5833, 6542, 6813, 573, 573, 573, 573, 167, 146, 1156},
        {"SumAssetListingAssetCostOCRpt", 656, 1052, 1219, 3104, 3969, -1, -1, 6542, 6813, 573, 573, -1, 573, -1, -1, 1156},
        {"SumAssetListingAssetCostOCRptGrp", 656, 1052, 1219, 3115, 3979, 5281, 5833, 6542, 6813, 573, 573, 573, 573, 0, 0, 1156},
        {"SumAssetListingPurDateOCRpt", 656, 1375, 1552, 2948, 3813, -1, -1, 6031, 6313, 583, 583, -1, 583, -1, -1, 1333},
        {"SumAssetListingPurDateOCRptGrp", 656, 1375, 1552, 3146, 4010, 5281, 5833, 6542, 6813, 583, 583, 573, 573, 0, 0, 1156},
        {"SumAssetListingIndexOCRpt", 656, 1302, 1479, 3125, 3990, -1, -1, 6542, 6813, 573, 573, -1, 573, -1, -1, 1156},
        {"SumAssetListingIndexOCRptGrp", 656, 1302, 1479, 3104, 3969, 5281, 5833, 6542, 6813, 573, 573, 573, 573, 0, 0, 1156},
        {"SumAssetListingSubObjOCRpt", 656, 1042, 1198, 3094, 3958, -1, -1, 6542, 6813, 573, 573, -1, 573, -1, -1, 1156},
        {"SumAssetListingSubObjOCRptGrp", 656, 1042, 1198, 3104, 3969, 5281, 5833, 6542, 6813, 573, 573, 573, 573, 0, 0, 1156},
    };
    struct Range {
        report::Thou printFrom = 0, from = 0, to = 0, toValue = 0;
        report::Align values = report::Align::Left, toAlign = report::Align::Left;
        report::Thou toHeight = 0;  // 0: as high as a line
    };
    const std::map<std::string, Range> rangeWidths = {
        {"DetAssetListingAssetBranchOCRpt", {521, 417, 115, 417, report::Align::Center, report::Align::Left}},
        {"DetAssetListingAssetBranchOCRptGrp", {0, 521, 146, 521, report::Align::Center, report::Align::Center}},
        {"SumAssetListingAssetBranchOCRpt", {0, 0, 156, 0, report::Align::Center, report::Align::Center, 135}},
        {"SumAssetListingAssetBranchOCRptGrp", {0, 0, 156, 0, report::Align::Center, report::Align::Center, 135}},
    };
    int original = 0;
    for (const ListingMember& m : listings()) original += m.original;
    EXPECT_EQ(original, int(std::size(cases)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ListingMember* m = findListing(c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = listingLayout(*m);
        // The captions by their labels, the values by the variables they show.
        auto find = [&](const std::string& name, bool variable) -> const report::Control* {
            for (const report::Band& b : l.bands)
                if (b.kind == report::BandKind::PageHeader)
                    for (const report::Control& control : b.controls)
                        if ((variable ? control.variable : control.label) == name) return &control;
            return nullptr;
        };
        // The detailed listings by asset number name "Asset Grp :" String9:2.
        const std::string groupCaption =
            m->kind == Kind::Detailed && m->order->tab == Tab::AssetNo ? "String9:2" : "String5:4";
        // The range's widths and alignments: "Print From :", the FROM value,
        // "to " and the TO value, as wide as their text or picture (0) but in
        // the listings by branch (rangeWidths), where the summaries also give
        // "to " a height.
        const auto given = rangeWidths.find(c.procedure);
        Range range = given == rangeWidths.end() ? Range{} : given->second;
        // The detailed listings and the summaries by asset number centre the
        // values in their pictures' width.
        if (m->kind == Kind::Detailed || m->order->tab == Tab::AssetNo) range.values = report::Align::Center;
        // Each item at its x and y, aligned: the captions, the currency's
        // code and the group at the left, today's date at the right.
        using common::test::alignWord;
        const std::string left = alignWord(report::Align::Left), values = alignWord(range.values);
        using Place = std::tuple<std::string, report::Thou, report::Thou, std::string>;  // name, x, y, alignment
        const std::vector<Place> want = {
            {"String5", 42, c.rangeY, left},
            {std::string(m->order->fromName), c.from, c.rangeY, values},
            {"String7", c.to, c.rangeY, alignWord(range.toAlign)},
            {std::string(m->order->toName), c.toValue, c.rangeY, values},
            {"String5:2", c.currency, c.currencyY, left},
            {c.codeName, c.code, c.currencyY, left},
            {groupCaption, c.groupCaption, c.groupY, left},
            {"AssetGrp", c.group, c.groupY, left},
            {"String9", c.date, c.dateY, left},
            {"VarTodayDate", c.today, c.dateY, alignWord(report::Align::Right)}};
        std::vector<Place> got;
        for (std::size_t i = 0; i < want.size(); ++i) {
            const std::string& name = std::get<0>(want[i]);
            const report::Control* control = find(name, i % 2 == 1);
            got.emplace_back(name, control ? control->x : -1, control ? control->y : -1,
                             control ? alignWord(control->align) : std::get<3>(want[i]));
        }
        EXPECT_EQ(got, want);
        const report::Control* group = find("AssetGrp", true);
        EXPECT_EQ(group ? group->width : -1, c.groupWidth);
        // "Print From :" is given no height: it is as high as a line.
        const report::Control* printFrom = find("String5", false);
        ASSERT_NE(printFrom, nullptr);
        const report::Thou line = printFrom->height;
        EXPECT_EQ(group ? group->height : -1, c.groupHeight > 0 ? c.groupHeight : c.groupHeight < 0 ? -1 : line);
        const auto header = std::find_if(l.bands.begin(), l.bands.end(),
                                          [](const report::Band& b) { return b.kind == report::BandKind::PageHeader; });
        ASSERT_NE(header, l.bands.end());
        EXPECT_EQ(header->height, c.headerHeight);
        // The range's widths.
        std::vector<report::Thou> gotRange;
        for (const auto& [name, variable] : {std::pair{std::string("String5"), false},
                                             {std::string(m->order->fromName), true},
                                             {std::string("String7"), false},
                                             {std::string(m->order->toName), true}}) {
            const report::Control* control = find(name, variable);
            gotRange.push_back(control ? control->width : -1);
        }
        EXPECT_EQ(gotRange, (std::vector<report::Thou>{range.printFrom, range.from, range.to, range.toValue}));
        const report::Control* to = find("String7", false);
        EXPECT_EQ(to ? to->height : -1, range.toHeight > 0 ? range.toHeight : line);
    }
}

// The summaries in the original currencies place the top of their page
// header each at its own positions: the company line and the title (x, y,
// width, height; -1 where the listing leaves it open: the summaries by
// purchase date, by index code and by sub object and the one-group summary
// by cost centre give only the title's height from the band's top), the
// column heading box from 729 down and the eleven column headings at 813,
// each at its x and, where the listing says so, as wide as its text (0) but
// "Type", 292 wide and 167 high.
TEST(ListingSelectionLine, EachOriginalCurrencySummaryPlacesItsTitleBoxAndHeadingsAtItsOwnPositions) {
    using Rect = std::array<report::Thou, 4>;
    static constexpr Rect kCompany{10, 10, 7479, 208}, kTitle{10, 271, 7500, 229}, kOpen{-1, -1, -1, -1};
    static constexpr Rect kTitleAt271{-1, 271, -1, -1}, kTitleAt260{-1, 260, -1, -1};
    struct Case {
        const char* procedure;
        Rect company, title;
        bool headingSizes;
    } cases[] = {
        {"SumAssetListingAssetNoOCRpt", kCompany, kTitle, true},
        {"SumAssetListingAssetNoOCRptGrp", kCompany, kTitle, true},
        {"SumAssetListingAssetTypeOCRpt", kCompany, kTitle, true},
        {"SumAssetListingAssetTypeOCRptGrp", kCompany, kTitle, true},
        {"SumAssetListingAssetCatOCRpt", kCompany, kTitle, true},
        {"SumAssetListingAssetCatOCRptGrp", kCompany, kTitle, true},
        {"SumAssetListingAssetBranchOCRpt", kCompany, kTitle, true},
        {"SumAssetListingAssetBranchOCRptGrp", kCompany, kTitle, true},
        {"SumAssetListingAssetLocOCRpt", kCompany, kTitle, true},
        {"SumAssetListingAssetLocOCRptGrp", kCompany, kTitle, true},
        {"SumAssetListingAssetCostOCRpt", kCompany, kTitle, true},
        {"SumAssetListingAssetCostOCRptGrp", kOpen, kTitleAt271, false},
        {"SumAssetListingPurDateOCRpt", kOpen, kTitleAt260, false},
        {"SumAssetListingPurDateOCRptGrp", kOpen, kTitleAt271, false},
        {"SumAssetListingIndexOCRpt", kOpen, kTitleAt271, false},
        {"SumAssetListingIndexOCRptGrp", kOpen, kTitleAt271, false},
        {"SumAssetListingSubObjOCRpt", kOpen, kTitleAt271, false},
        {"SumAssetListingSubObjOCRptGrp", kOpen, kTitleAt271, false},
    };
    struct Heading {
        const char* label;
        const char* caption;
        report::Thou x, width = 0, height = -1;
    };
    const Heading headings[] = {
        {"String39:2", "Grp", 4427},     {"String28", "Description", 1146},  {"String32", "Cat", 2865},
        {"String38", "Qty", 4792},       {"String41", "Purchase Price", 6750}, {"String29", "Type", 2510, 292, 167},
        {"String33", "Loc", 3219},       {"String39", "PurDate", 3698},      {"String40", "DepnRate", 5042},
        {"String43", "Scrap Value", 5708}, {"String27", "Asset #", 31},
    };
    int summaries = 0;
    for (const ListingMember& m : listings()) summaries += m.original && m.kind == Kind::Summary;
    EXPECT_EQ(summaries, int(std::size(cases)));
    // A rectangle as the listing gives it: the parts it leaves open are not
    // compared.
    auto placed = [](const report::Control* c, const Rect& given) {
        if (!c) return Rect{-2, -2, -2, -2};
        const Rect all{c->x, c->y, c->width, c->height};
        Rect got = kOpen;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (given[i] >= 0) got[i] = all[i];
        return got;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ListingMember* m = findListing(c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = listingLayout(*m);
        const auto header = std::find_if(l.bands.begin(), l.bands.end(),
                                         [](const report::Band& b) { return b.kind == report::BandKind::PageHeader; });
        ASSERT_NE(header, l.bands.end());
        auto find = [&](const std::string& name, bool variable) -> const report::Control* {
            for (const report::Control& control : header->controls)
                if ((variable ? control.variable : control.label) == name) return &control;
            return nullptr;
        };
        EXPECT_EQ(placed(find("VarCoName", true), c.company), c.company);
        EXPECT_EQ(placed(find("String4", false), c.title), c.title);
        const auto box = std::find_if(header->controls.begin(), header->controls.end(),
                                      [](const report::Control& x) { return x.kind == report::ControlKind::Box; });
        ASSERT_NE(box, header->controls.end());
        EXPECT_EQ((Rect{box->x, box->y, box->width, box->height}), (Rect{0, 729, 7500, 344}));
        // A heading given no height is as high as a line, as "Print From :" is.
        const report::Control* printFrom = find("String5", false);
        ASSERT_NE(printFrom, nullptr);
        for (const Heading& h : headings) {
            SCOPED_TRACE(h.label);
            const report::Control* control = find(h.label, false);
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->text, h.caption);
            const Rect given{h.x, 813, c.headingSizes ? h.width : -1,
                             c.headingSizes ? (h.height < 0 ? printFrom->height : h.height) : -1};
            EXPECT_EQ(placed(control, given), given);
        }
    }
}

TEST_F(ListingTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    // The figures each member writes inside its "Grand Total" element and,
    // for the grouping detailed listings, the captions inside "Sub-Total".
    struct Case {
        const char *procedure, *subject, *inGrandTotal, *inSubTotal;
    } cases[] = {
        {"DetAssetListingAssetNoRpt", "DetAssetListingAssetNoRpt", "ASS_AssetNo_2 FRXPurPrice_2 FRXInsValue_2 FRXScrapVal_2",
         ""},
        {"DetAssetListingAssetBranchRptGrp", "DetAssetListingAssetTypeRpt", "FRXPurPrice_3 FRXInsValue_3 FRXScrapVal_3",
         "String48 String49"},
        {"SumAssetListingAssetTypeOCRpt", "SumAssetListingAssetTypeOCRpt", "ASS_PurPriceOC_3 GLO_ASSScrapValOC_3", ""},
    };
    globals().AssetGrp = "N";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const Saved saved = savedAsPdfAndXml(c.procedure, c.subject, "pelmora", "QM_PELMORA_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::filesystem::path& xml = saved.xml;
        EXPECT_NE(saved.text.find(findListing(c.procedure)->title), std::string::npos) << saved.text;
        EXPECT_EQ(common::test::xpathValue(xml, "count(//Grand_Total)"), "1");
        auto children = [&](const char* parent) {
            const auto r = runTool("xmllint --xpath '" + std::string(parent) + "/*' '" + xml.string() +
                                   "' | grep -o '^ *<[A-Za-z_0-9-]*' | tr -d ' <' | tr '\\n' ' '");
            return common::test::words(r.out);
        };
        EXPECT_EQ(children("//Grand_Total"), c.inGrandTotal);
        EXPECT_EQ(children("(//Sub-Total)[last()]"), c.inSubTotal);
        // A caption keeps the blank it ends in.
        EXPECT_EQ(common::test::xpathText(xml, "string((//String7)[1])"), "to ");
    }
}

TEST_F(ListingTest, SummaryXmlNamesEachControlByItsLabel) {
    // The branch listing in the chosen currency numbers its amounts
    // otherwise: the detail's :3, the sub-total's bare, the grand total's :2.
    // A one-group listing names the heading's group AssetGrp:2, the column's
    // AssetGrp.
    const std::vector<RunCheck> checks = {
        {"SumAssetListingAssetBranchRpt", "string(//String27)", "Asset #"},
        {"SumAssetListingAssetBranchRpt", "string(//String28)", "Description"},
        {"SumAssetListingAssetBranchRpt", "string(//String29)", "Type"},
        {"SumAssetListingAssetBranchRpt", "string(//String32)", "Cat"},
        {"SumAssetListingAssetBranchRpt", "string(//String33)", "Loc"},
        {"SumAssetListingAssetBranchRpt", "string(//String39)", "PurDate"},
        {"SumAssetListingAssetBranchRpt", "string(//String39_2)", "Grp"},
        {"SumAssetListingAssetBranchRpt", "string(//String38)", "Qty"},
        {"SumAssetListingAssetBranchRpt", "string(//String40)", "DepnRate"},
        {"SumAssetListingAssetBranchRpt", "string(//String43)", "Scrap Value"},
        {"SumAssetListingAssetBranchRpt", "string(//String41)", "Purchase Price"},
        {"SumAssetListingAssetBranchRpt", "string((//String36)[2])", "%"},
        {"SumAssetListingAssetBranchRpt", "string((//AssetGrp)[2])", "P"},
        {"SumAssetListingAssetBranchRpt", "string((//ASS_Branch)[2])", "BR2"},
        {"SumAssetListingAssetBranchRpt", "string((//BRA_Desc)[2])", "North"},
        {"SumAssetListingAssetBranchRpt", "string((//FRXPurPrice_3)[1])", "250.00"},
        {"SumAssetListingAssetBranchRpt", "count(//FRXPurPrice_3)", "2"},
        {"SumAssetListingAssetBranchRpt", "count(//FRXScrapVal_3)", "2"},
        {"SumAssetListingAssetBranchRpt", "string((//Sub_Total)[2]/following-sibling::FRXPurPrice[1])", "83.33"},
        {"SumAssetListingAssetBranchRpt", "count(//FRXScrapVal)", "2"},
        {"SumAssetListingAssetBranchRpt", "string((//String42)[1])", "No. of Records :"},
        {"SumAssetListingAssetBranchRpt", "string((//String44)[1])", "Purchase Price :"},
        {"SumAssetListingAssetBranchRpt", "string((//String45)[1])", "Scrap Value :"},
        {"SumAssetListingAssetBranchRpt", "string((//TotRecords)[1])", "1"},
        {"SumAssetListingAssetBranchRpt", "string(//String48)", "No. of Records :"},
        {"SumAssetListingAssetBranchRpt", "string(//String49)", "Purchase Price :"},
        {"SumAssetListingAssetBranchRpt", "string(//String51)", "Scrap Value :"},
        {"SumAssetListingAssetBranchRpt", "string(//Grand_Total/FRXPurPrice_2)", "333.33"},
        {"SumAssetListingAssetBranchRpt", "string(//Grand_Total/FRXScrapVal_2)", "-1.25"},
        {"SumAssetListingAssetBranchRpt", "string(//ASS_AssetNo_2)", "2"},
        {"SumAssetListingIndexOCRptGrp", "string(//String5_4)", "Asset Grp :"},
        {"SumAssetListingIndexOCRptGrp", "string(//AssetGrp_2)", "N"},
        {"SumAssetListingIndexOCRptGrp", "string(//AssetGrp)", "N"},
        {"SumAssetListingIndexOCRptGrp", "string(//String50)", "Index Code :"},
        {"SumAssetListingIndexOCRptGrp", "string(//ASS_IndexCode)", "IX1"},
        {"SumAssetListingIndexOCRptGrp", "string(//String42)", "No. of Records :"},
        {"SumAssetListingIndexOCRptGrp", "string(//ASS_PurPriceOC_2)", "500.00"},
        {"SumAssetListingIndexOCRptGrp", "string(//Grand_Total/ASS_PurPriceOC_3)", "500.00"},
        {"SumAssetListingIndexOCRptGrp", "string(//Grand_Total/GLO_ASSScrapValOC_3)", "-5.00"},
        {"SumAssetListingIndexOCRptGrp", "count(//String10 | //String21 | //String30_1 | //String40_1 | //ASS_FRSGroup)", "0"},
        // By purchase date: the FROM date is VarStartDate:2, the group header
        // the date and "Date :".
        {"SumAssetListingPurDateRpt", "string(//VarStartDate_2)", "01/01/2000"},
        {"SumAssetListingPurDateRpt", "string(//VarEndDate)", "31/12/2030"},
        {"SumAssetListingPurDateRpt", "string((//VarPurDate_2)[1])", "05/01/2024"},
        {"SumAssetListingPurDateRpt", "string((//String50)[1])", "Date :"},
    };
    EXPECT_EQ(xmlMismatches(checks, [](const std::string& p) { return findListing(p)->pdfName; }, "pelmora",
                            [](const std::string& p) { globals().AssetGrp = p.ends_with("Grp") ? "N" : "A"; }),
              std::vector<std::string>{});
}

// The names of the elements of an XML file as the report engine writes it
// (an element to a line), in document order, the root element left out.
std::string elementNames(const std::filesystem::path& xml) {
    std::ifstream in(xml);
    std::string line, out;
    bool root = true;
    while (std::getline(in, line)) {
        const std::size_t lt = line.find('<');
        if (lt == line.npos || lt + 1 >= line.size() || line[lt + 1] == '/' || line[lt + 1] == '?') continue;
        const std::string name = line.substr(lt + 1, line.find_first_of(" />", lt + 1) - lt - 1);
        if (std::exchange(root, false)) continue;
        out += (out.empty() ? "" : " ") + name;
    }
    return out;
}

TEST_F(ListingTest, SummaryXmlWritesEachBandsElementsInItsListingsOrder) {
    // One asset of the group N: the page header, one group (header, line,
    // sub-total), the grand total with its two sums inside it, the page
    // number.
    const std::string headings =
        "String39_2 String28 String32 String38 String41 String29 String33 String39 String40 String43 String27";
    const std::string chosenLine =
        "FRXScrapVal ASS_DepRate VarPurDate AssetGrp ASS_Location ASS_Category ASS_Type ASS_Quantity FRXPurPrice "
        "String36 ASS_AssetNo ASS_Description";
    const std::string originalLine =
        "GLO_ASSScrapValOC ASS_DepRate VarPurDate AssetGrp ASS_Location ASS_Category ASS_Type ASS_Quantity "
        "ASS_PurPriceOC String36 ASS_AssetNo ASS_Description";
    const std::string chosenSubTotal = "Sub_Total String42 TotRecords FRXScrapVal_2 String45 FRXPurPrice_2 String44";
    struct Case {
        const char* procedure;
        std::string header, groupHeader, line, subTotal, grandTotal;
    } cases[] = {
        {"SumAssetListingAssetTypeRptGrp",
         "AssetGrp_2 String5_4 GloForexRate String5_3 GloForexCode String5_2 VarCoName String4 String9 VarTodayDate " +
             headings + " String5 MainStartType String7 MainEndType",
         "ASS_Type_2 TYP_Description", chosenLine, chosenSubTotal,
         "Grand_Total FRXPurPrice_3 FRXScrapVal_3 ASS_AssetNo_2 String48 String49 String51"},
        // A group line led by a caption writes its value first.
        {"SumAssetListingIndexRptGrp",
         "AssetGrp_2 String5_4 GloForexRate String5_3 GloForexCode String5_2 VarCoName String4 String9 VarTodayDate " +
             headings + " String5 MainStartInd String7 MainEndInd",
         "ASS_IndexCode String50", chosenLine, chosenSubTotal,
         "Grand_Total FRXPurPrice_3 FRXScrapVal_3 ASS_AssetNo_2 String48 String49 String51"},
        // By asset number the group and the currency stand among the headings.
        {"SumAssetListingAssetNoRptGrp",
         "String5_3 String5_2 VarCoName String4 String9 VarTodayDate String39_2 String28 String32 String38 String41 "
         "AssetGrp_2 String5_4 GloForexCode GloForexRate String29 String33 String39 String40 String43 String27 "
         "String5 MainStartNo String7 MainEndNo",
         "", chosenLine, "", "Grand_Total FRXPurPrice_2 FRXScrapVal_2 ASS_AssetNo_2 String48 String49 String51"},
        {"SumAssetListingAssetNoOCRptGrp",
         "String5_2 VarCoName String4 String9 VarTodayDate String39_2 String28 String32 String38 String41 "
         "AssetGrp_2 String5_4 GloForexCode String29 String33 String39 String40 String43 String27 "
         "String5 MainStartNo String7 MainEndNo",
         "", originalLine, "",
         "Grand_Total ASS_PurPriceOC_2 GLO_ASSScrapValOC_2 ASS_AssetNo_2 String48 String49 String51"},
        // In the original currencies the currency follows the title.
        {"SumAssetListingAssetBranchOCRptGrp",
         "AssetGrp_2 String5_4 VarCoName String4 String5_2 GLO_OrigCurrency String9 VarTodayDate " + headings +
             " String5 MainStartBra String7 MainEndBra",
         "ASS_Branch BRA_Desc", originalLine,
         "Sub_Total String42 TotRecords GLO_ASSScrapValOC_2 String45 ASS_PurPriceOC_2 String44",
         "Grand_Total ASS_PurPriceOC_3 GLO_ASSScrapValOC_3 ASS_AssetNo_2 String48 String49 String51"},
    };
    globals().AssetGrp = "N";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const Saved saved = savedAsPdfAndXml(c.procedure, c.procedure, "pelmora");
        ASSERT_TRUE(saved.completed);
        std::string expected = c.header;
        for (const std::string* band : {&c.groupHeader, &c.line, &c.subTotal, &c.grandTotal})
            if (!band->empty()) expected += " " + *band;
        EXPECT_EQ(elementNames(saved.xml), expected + " ReportPageNumber");
    }
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but where the page's box is narrower than the field's widest value: the
// asset numbers from 0.60 to "to " at 1.68 inch and from 1.82 to the
// currency (16 wide letters in 7 point take 1403), the original-currency
// index codes from 615 to 1240 (9: 789) and the original-currency listings
// by branch, whose values are centred in 417 and 521 (6: 526).
TEST_F(ListingTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(listings(), globals(),
                                                   {{"", "MainStartNo"},
                                                      {"", "MainEndNo"},
                                                      {"", "MainStartInd"},
                                                      {"DetAssetListingAssetBranchOCRpt", "MainStartBra"},
                                                      {"DetAssetListingAssetBranchOCRpt", "MainEndBra"},
                                                      {"DetAssetListingAssetBranchOCRptGrp", "MainEndBra"}});
}

// With the lowest code of each field all "W" at its field's width, every
// member prints each code and date of its lines whole, but where its page
// gives less room than sixteen wide letters take in 7 point (1403) or six
// (526): the asset number from 0.01 inch to the description at 1.04 (1030;
// 10 to 1042 in the listings given in thousandths, 1032), on the summaries
// from 0.010 to 1.063 (1053; 31 to 1063 by purchase date in the original
// currencies, 1032); the summaries' location from 3.219 to the date at
// 3.698 (479). The heading's range values too, where the selection line
// leaves them less room (7 point): the asset numbers from 0.60 inch to "to "
// at 1.68 (1080) and from 1.82 to "Currency :" at 3.17 (1350); in the
// original currencies from 604 to 1677 (1073) and 1823 to 3167 (1344; one
// group 2969: 1146), on the summaries from 583 to 1625 (1042; one group
// 1635: 1052) and 1740 to 3052 (one group: 1312); the branches centred in
// 417 and 521; the FROM category from 615 to 938 (323; summaries 656 to
// 990: 334), cost centre 604 to 979 (375), index code 615 to 1240 (625),
// location 625 to 1083 (458; summaries 656 to 1125: 469) and sub object
// 625 to 1010 (385); on the summaries from 656 the FROM cost centre to 1052
// (396), index code to 1302 (646) and sub object to 1042 (386).
TEST_F(ListingTest, EveryMemberPrintsTheWidestCodesOfEachFieldWhole) {
    common::test::expectEveryMemberPrintsTheWidestCodesWhole(
        listings(), globals(), [&](auto run) { return pagesOf(run); },
        {{"", "ASS:AssetNo", 1030},  {"", "ASS:AssetNo", 1032},  {"", "ASS:AssetNo", 1053},  {"", "ASS:Location", 479},
         // The summary by asset number of one group: to its currency,
         // moved left, at 2941 (1121).
         {"SumAssetListingAssetNoRptGrp", "MainEndNo", 1121},
         {"", "MainStartNo", 1080},  {"", "MainEndNo", 1350},    {"", "MainStartNo", 1073},  {"", "MainEndNo", 1344},
         {"", "MainEndNo", 1146},    {"", "MainStartNo", 1042},  {"", "MainStartNo", 1052},  {"", "MainEndNo", 1312},
         {"", "MainStartBra", 417},  {"", "MainEndBra", 417},    {"", "MainEndBra", 521},    {"", "MainStartCat", 323},
         {"", "MainStartCat", 334},  {"", "MainStartCos", 375},  {"", "MainStartInd", 625},  {"", "MainStartLoc", 458},
         {"", "MainStartLoc", 469},  {"", "MainStartSub", 385},  {"", "MainStartCos", 396},  {"", "MainStartInd", 646},
         {"", "MainStartSub", 386}},
        common::test::RangeValues::HeldInTheirRooms);
}

TEST_F(ListingTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryMemberPrintsEveryValueWhole(listings(), globals());
}

// A table that another program holds when the listing starts: the table
// objects report the open, the run goes on to the output question, and its
// first read of the table reports the failure and ends it with nothing shown.
// A look-up table (the type) is named in that message as the asset table is.
TEST_F(ListingTest, ATableThatCannotBeOpenedIsReportedWhenTheRunReadsIt) {
    for (const char* label : {"Asset", "Type"}) expectHeldTableReportedWhenRead("DetAssetListingAssetBranchRpt", label);
}

// The company table emptied after the selection window read its record:
// the report reads none of its own and prints the heading from the record
// the window read.
TEST_F(ListingTest, TheListingsUseTheCompanyRecordTheSelectionWindowRead) {
    for (const char* procedure : {"SumAssetListingAssetNoRpt", "DetAssetListingAssetTypeRpt"})
        expectTheRecordTheWindowReadServes(dict::Program::Pelmora, "pelmora", procedure, "Test Company");
}

// Every listing holds the company table open from its start, beside its
// asset tables, and reads no record of it; the detailed listings by asset
// number hold the currency table open too.
TEST_F(ListingTest, EveryListingHoldsTheCompanyTableOpenAndReadsNoneOfIt) {
    globals().AssetGrp = "N";
    constexpr common::test::StopMoment kHeld{.companyOpened = true, .stops = false};
    constexpr common::test::StopMoment kWithCurrency{.companyOpened = true, .stops = false, .forexOpened = true};
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Pelmora, "pelmora", {
        {"DetAssetListingAssetNoRpt", kWithCurrency},       // the detailed listings
        {"DetAssetListingAssetNoRptGrp", kWithCurrency},
        {"DetAssetListingAssetTypeRpt", kHeld},
        {"SumAssetListingAssetNoRpt", kHeld},               // the summaries
        {"DetAssetListingAssetNoOCRptGrp", kWithCurrency},  // the detailed in original currency
        {"DetAssetListingAssetCatOCRpt", kHeld},
        {"DetAssetListingAssetBranchOCRpt", kHeld},
        {"SumAssetListingAssetNoOCRpt", kHeld},             // the summaries in original currency
        {"SumAssetListingPurDateOCRptGrp", kHeld},
    });
}

}  // namespace
}  // namespace qm::listing::test
