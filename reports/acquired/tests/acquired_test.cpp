// The acquired-asset reports run member by member on a small register, the
// group breaks of the grouped orders, the two conversions to the cent, the
// empty selection, the choice of member by the window's settings, and the
// files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "acquiredfixture.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/xmlelements.h"
#include "qm/report/headless.h"

namespace qm::acquired::test {
namespace {

using common::SortTab;
using common::test::runTool;
using common::test::words;

int countOf(const std::vector<std::string>& lines, const std::string& prefix) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

TEST_F(AcquiredTest, EveryMemberListsTheAssetsBoughtInThePeriodWithItsTitleGroupsAndGrandTotal) {
    // At USD 3 the cost and the depreciation to date (year to date and prior
    // years together) are each divided once: A002's 100.00 + 100.00 gives
    // 66.67. In the original currency the cost is as stored and each
    // depreciation figure is divided by the asset's rate on its own: A002's
    // give 33.33 + 33.33 = 66.66, and A003's rate of zero gives 0.00.
    struct Totals {
        const char *count, *cost, *accum, *nbv;
    };
    const Totals chosenAll{"4", "830.00", "376.67", "453.33"}, chosenOne{"3", "330.00", "310.00", "20.00"};
    const Totals originalAll{"4", "1,090.00", "96.66", "993.34"}, originalOne{"3", "590.00", "30.00", "560.00"};
    // The groups of each order over the four assets (over group N's three):
    // by type MV (C1, C2), OF (C1), XX (C9); by category C1, C2, C9; by
    // branch B1 (MV: C1, C2), B2, B9; by location L1 (MV C1, OF C1), L2 (group
    // P), L9;
    // by cost centre CC1 (MV: C1, C2), CC2, CC9.
    struct Groups {
        int categories, types, outer;
    };
    auto groupsOf = [](SortTab tab, bool oneGroup) -> Groups {
        switch (tab) {
            case SortTab::AssetNo: return {0, 0, 0};
            case SortTab::Type: return {oneGroup ? 3 : 4, 3, 0};
            case SortTab::Category: return {oneGroup ? 2 : 3, 0, 0};
            case SortTab::Location: return {oneGroup ? 3 : 4, oneGroup ? 3 : 4, oneGroup ? 2 : 3};
            default: return {oneGroup ? 3 : 4, 3, 3};
        }
    };
    const char* outerFooter[] = {"", "", "", "Total Branch", "Total Location", "Total Cost Center"};
    ASSERT_EQ(acquiredReports().size(), 23u);
    for (const AcquiredMember& m : acquiredReports()) {
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(m.procedure), report::Response::Completed);
        const auto lines = allLines();
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], "Test Company");
        EXPECT_EQ(lines[1], m.order->title);
        EXPECT_EQ(lines[2], "Print From : A to ZZZZ");
        const std::string period = std::string("Period : 01/01/2024 to 30/06/2024 ") +
                                   (m.original ? "Original Currency : MYR" : "Currency : USD @ 3.0000000000") +
                                   (m.oneGroup ? " AssetGrp : N" : "") + " Acqn Method : HP to PU";
        EXPECT_EQ(lines[3], period);

        // Bought on the first and the last day of the period and by the
        // first and the last method of the range; never the assets bought a
        // day outside, by another method, disposed or closed.
        std::vector<std::string> listed;
        for (const std::string& l : lines)
            if (l.rfind("A0", 0) == 0) listed.push_back(l.substr(0, 4));
        std::sort(listed.begin(), listed.end());
        const std::vector<std::string> all = {"A001", "A002", "A003", "A009"}, groupN = {"A001", "A003", "A009"};
        EXPECT_EQ(listed, m.oneGroup ? groupN : all);

        const Totals& t = m.original ? (m.oneGroup ? originalOne : originalAll) : (m.oneGroup ? chosenOne : chosenAll);
        const std::size_t grand =
            std::find(lines.begin(), lines.end(), "Grand Total") - lines.begin();
        ASSERT_LT(grand + 1, lines.size());
        if (m.order->levels.empty()) {
            ASSERT_LT(grand + 4, lines.size());
            EXPECT_EQ(lines[grand + 1], std::string("No. of Records : ") + t.count);
            EXPECT_EQ(lines[grand + 2], std::string("Cost : ") + t.cost);
            EXPECT_EQ(lines[grand + 3], std::string("Accum Depn : ") + t.accum);
            EXPECT_EQ(lines[grand + 4], std::string("Net Book Value : ") + t.nbv);
            // Only these two print the date.
            EXPECT_EQ(countOf(lines, "Date : "), 1);
        } else {
            EXPECT_EQ(lines[grand + 1], std::string(t.count) + " records " + t.cost + " " + t.accum + " " + t.nbv);
            EXPECT_EQ(countOf(lines, "Date : "), 0);
        }
        const Groups g = groupsOf(m.order->tab, m.oneGroup);
        EXPECT_EQ(countOf(lines, "Sub-total (Category)"), g.categories);
        EXPECT_EQ(countOf(lines, "Sub-total (Type)"), g.types);
        if (g.outer) {
            EXPECT_EQ(countOf(lines, outerFooter[int(m.order->tab)]), g.outer);
        }
        // The branch reports print no heading over the group column.
        EXPECT_EQ(lines[4].find(" Grp ") == std::string::npos, m.order->tab == SortTab::Branch) << lines[4];
    }
}

TEST_F(AcquiredTest, GroupHeadersCarryTheirCaptionsAndFootersTheirGroupsTotals) {
    globals().AssetGrp = "A";
    struct Case {
        const char* procedure;
        std::vector<std::string> groupLines;  // headers and footers, in report order
    } cases[] = {
        // The type's caption is its description, " - " and its code; a code
        // without a record leaves the description out. The same category
        // under two types forms two groups.
        {"AssetPurchaseTypeRpt",
         {"Motor Vehicles - MV", "C1 Cars", "Sub-total (Category) 1 records 100.00 10.00 90.00", "C2 Lorries",
          "Sub-total (Category) 1 records 500.00 66.67 433.33", "Sub-total (Type) 2 records 600.00 76.67 523.33",
          "Office Furniture And Fitt - OF", "C1 Cars", "Sub-total (Category) 1 records 200.00 300.00 -100.00",
          "Sub-total (Type) 1 records 200.00 300.00 -100.00", "- XX", "C9",
          "Sub-total (Category) 1 records 30.00 0.00 30.00", "Sub-total (Type) 1 records 30.00 0.00 30.00"}},
        {"AssetPurchaseCatOCRpt",
         {"Cars - C1", "Sub-total (Category) 2 records 500.00 30.00 470.00", "Lorries - C2",
          "Sub-total (Category) 1 records 500.00 66.66 433.34", "- C9",
          "Sub-total (Category) 1 records 90.00 0.00 90.00"}},
        // A 20-character branch description prints whole.
        {"AssetPurchaseBranchRpt",
         {"Branch : Head Office - B1", "Motor Vehicles - MV", "Cars C1",
          "Sub-total (Category) 1 records 100.00 10.00 90.00", "Lorries C2",
          "Sub-total (Category) 1 records 500.00 66.67 433.33", "Sub-total (Type) 2 records 600.00 76.67 523.33",
          "Total Branch 2 records 600.00 76.67 523.33", "Branch : Northern Region Depo - B2",
          "Office Furniture And Fitt - OF", "Cars C1", "Sub-total (Category) 1 records 200.00 300.00 -100.00",
          "Sub-total (Type) 1 records 200.00 300.00 -100.00", "Total Branch 1 records 200.00 300.00 -100.00",
          "Branch : - B9", "- XX", "C9", "Sub-total (Category) 1 records 30.00 0.00 30.00",
          "Sub-total (Type) 1 records 30.00 0.00 30.00", "Total Branch 1 records 30.00 0.00 30.00"}},
        // Within a location the assets follow by type and category: A001
        // (MV) and A003 (OF) of L1 form a group each, under one location.
        {"AssetPurchaseLocOCRpt",
         {"Location : Floor One - L1", "Motor Vehicles - MV", "Cars C1",
          "Sub-total (Category) 1 records 300.00 30.00 270.00", "Sub-total (Type) 1 records 300.00 30.00 270.00",
          "Office Furniture And Fitt - OF", "Cars C1", "Sub-total (Category) 1 records 200.00 0.00 200.00",
          "Sub-total (Type) 1 records 200.00 0.00 200.00", "Total Location 2 records 500.00 30.00 470.00",
          "Location : - L2", "Motor Vehicles - MV", "Lorries C2",
          "Sub-total (Category) 1 records 500.00 66.66 433.34", "Sub-total (Type) 1 records 500.00 66.66 433.34",
          "Total Location 1 records 500.00 66.66 433.34", "Location : - L9", "- XX", "C9",
          "Sub-total (Category) 1 records 90.00 0.00 90.00", "Sub-total (Type) 1 records 90.00 0.00 90.00",
          "Total Location 1 records 90.00 0.00 90.00"}},
        {"AssetPurchaseCostRpt",
         {"Cost Center : Admin - CC1", "Motor Vehicles - MV", "Cars C1",
          "Sub-total (Category) 1 records 100.00 10.00 90.00", "Lorries C2",
          "Sub-total (Category) 1 records 500.00 66.67 433.33", "Sub-total (Type) 2 records 600.00 76.67 523.33",
          "Total Cost Center 2 records 600.00 76.67 523.33", "Cost Center : - CC2",
          "Office Furniture And Fitt - OF", "Cars C1", "Sub-total (Category) 1 records 200.00 300.00 -100.00",
          "Sub-total (Type) 1 records 200.00 300.00 -100.00", "Total Cost Center 1 records 200.00 300.00 -100.00",
          "Cost Center : - CC9", "- XX", "C9", "Sub-total (Category) 1 records 30.00 0.00 30.00",
          "Sub-total (Type) 1 records 30.00 0.00 30.00", "Total Cost Center 1 records 30.00 0.00 30.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        std::vector<std::string> groupLines;
        const auto lines = allLines();
        // Everything between the column headings and the grand total but the asset lines.
        auto it = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Asset #", 0) == 0; });
        for (++it; it != lines.end() && *it != "Grand Total"; ++it)
            if (it->rfind("A0", 0) != 0) groupLines.push_back(*it);
        EXPECT_EQ(groupLines, c.groupLines);
    }
}

// In asset-number order the types of branch B5 (location L5, cost centre
// CC5) alternate OF, MV, OF, MV, OF. At the chosen rate the lines of each
// code follow by type and category, one group each; in the original
// currency the key alone orders them (by branch: branch, location, asset
// number), and every change of type closes a group and opens the next.
TEST_F(AcquiredTest, TheChosenRateGroupsEachTypeOnceTheOriginalCurrencyFollowsItsKey) {
    const char* types[] = {"OF", "MV", "OF", "MV", "OF"};
    for (int i = 0; i < 5; ++i) {
        const std::string no = "A01" + std::to_string(i + 1);
        asset({no.c_str(), types[i], types[i][0] == 'O' ? "C1" : "C2", "B5", "L5", "CC5", day(2, 1), "PU", "N",
               "3.00", "0", "0", "1", "3.00"});
    }
    globals().AssetGrp = "A";
    globals().MainStartBra = globals().MainEndBra = "B5";
    globals().MainStartLoc = globals().MainEndLoc = "L5";
    globals().MainStartCos = globals().MainEndCos = "CC5";
    using Body = std::vector<std::string>;
    const Body byType = {"A012", "A014", "Sub-total (Type) 2", "A011", "A013", "A015", "Sub-total (Type) 3"};
    const Body byKey = {"A011", "Sub-total (Type) 1", "A012", "Sub-total (Type) 1", "A013", "Sub-total (Type) 1",
                        "A014", "Sub-total (Type) 1", "A015", "Sub-total (Type) 1"};
    const struct {
        const char* procedure;
        const Body& body;
    } cases[] = {
        {"AssetPurchaseBranchRpt", byType},   {"AssetPurchaseLocRpt", byType},     {"AssetPurchaseCostRptGrp", byType},
        {"AssetPurchaseBranchOCRpt", byKey},  {"AssetPurchaseBranchOCRptGrp", byKey}, {"AssetPurchaseLocOCRpt", byKey},
        {"AssetPurchaseLocOCRptGrp", byKey},  {"AssetPurchaseCostOCRpt", byKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = std::string_view(c.procedure).ends_with("Grp") ? "N" : "A";
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        Body body;
        for (const std::string& l : allLines()) {
            if (l.rfind("A01", 0) == 0) body.push_back(l.substr(0, 4));
            if (l.rfind("Sub-total (Type)", 0) == 0) body.push_back(l.substr(0, 18));
        }
        EXPECT_EQ(body, c.body);
    }
}

TEST(AcquiredAmounts, TheChosenRateDividesTheDepreciationOnceTheOriginalCurrencyEachFigure) {
    struct Case {
        const char *name, *price, *ytd, *prior, *rate, *cost, *accum, *nbv;
        bool original;
    } cases[] = {
        // Year to date and prior years together: 200.00 / 3 = 66.67.
        {"chosen, one quotient", "1500.00", "100.00", "100.00", "3", "500.00", "66.67", "433.33", false},
        // Half a cent rounds away from zero: 0.05 / 2 = 0.025 -> 0.03.
        {"chosen, half a cent", "0.05", "0.05", "0", "2", "0.03", "0.03", "0.00", false},
        {"chosen, rate 1", "1234.56", "100.01", "200.02", "1", "1234.56", "300.03", "934.53", false},
        // Each figure on its own: 33.33 + 33.33 = 66.66; the cost as stored.
        {"original, two quotients", "500.00", "100.00", "100.00", "3", "500.00", "66.66", "433.34", true},
        {"original, rate 1", "900.00", "40.10", "9.90", "1", "900.00", "50.00", "850.00", true},
        // A rate of zero converts nothing; the report goes on.
        {"original, rate 0", "200.00", "600.00", "300.00", "0", "200.00", "0.00", "200.00", true},
        {"original, negative value", "10.00", "20.00", "0.04", "2", "10.00", "10.02", "-0.02", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = [](const char* s) { return Decimal::parse(s); };
        const LineAmounts a = c.original ? originalAmounts(d(c.price), d(c.ytd), d(c.prior), d(c.rate))
                                         : chosenAmounts(d(c.price), d(c.ytd), d(c.prior), d(c.rate));
        EXPECT_EQ(a.cost.toString(2), c.cost);
        EXPECT_EQ(a.accumDepn.toString(2), c.accum);
        EXPECT_EQ(a.nbv.toString(2), c.nbv);
    }
}

TEST_F(AcquiredTest, AnEmptySelectionPrintsNoAssetsAtTheChosenRateAndSaysNoRecordsInTheOriginalCurrency) {
    // Methods HP to HA list nothing.
    globals().MainEndAcq = "HA";
    globals().AssetGrp = "A";
    struct Case {
        const char *procedure, *grand;
    } cases[] = {
        {"AssetPurchaseAssetNoRpt", "No. of Records : 0"},
        {"AssetPurchaseLocRpt", "0 records 0.00 0.00 0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        shown.clear();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        const auto lines = allLines();
        EXPECT_EQ(countOf(lines, c.grand), 1);
        EXPECT_EQ(countOf(lines, "Sub-total"), 0);
        EXPECT_EQ(countOf(lines, "Location :"), 0);
        EXPECT_EQ(lines.at(3), "Period : 01/01/2024 to 30/06/2024 Currency : USD @ 3.0000000000 Acqn Method : HP to HA");
        EXPECT_TRUE(shown.empty());
    }
    useServices();
    shown.clear();
    common::reportCatalog().run("AssetPurchaseLocOCRpt");
    expectNoRecords();
}

TEST_F(AcquiredTest, TheTabsRangeBoundsTheReport) {
    globals().AssetGrp = "A";
    struct Case {
        const char *procedure, *from, *to, *grand;
        std::vector<std::string> listed;
    } cases[] = {
        // FROM equal to TO: that code only, and the grand total is its group's.
        {"AssetPurchaseCatRpt", "C2", "C2", "1 records 500.00 66.67 433.33", {"A002"}},
        // Both ends included; a code past TO is not listed.
        {"AssetPurchaseBranchRpt", "B1", "B2", "3 records 800.00 376.67 423.33", {"A001", "A002", "A003"}},
        {"AssetPurchaseAssetNoOCRpt", "A002", "A003", "", {"A002", "A003"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        wholeRegister();
        globals().AssetGrp = "A";
        const AcquiredMember& m = *findAcquired(c.procedure);
        globals().*m.order->sort().from = c.from;
        globals().*m.order->sort().to = c.to;
        useServices();
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        const auto lines = allLines();
        std::vector<std::string> listed;
        for (const std::string& l : lines)
            if (l.rfind("A0", 0) == 0) listed.push_back(l.substr(0, 4));
        EXPECT_EQ(listed, c.listed);
        if (*c.grand) {
            EXPECT_EQ(countOf(lines, c.grand), 1);
        }
    }
}

// An asset bought in the period without an acquisition method is listed by
// a method range that begins at the first method of the table (a blank
// method sorts before every code; the FROM method cannot be blank).
TEST_F(AcquiredTest, AnAssetWithoutAnAcquisitionMethodIsListedFromTheFirstMethod) {
    asset({"A010", "MV", "C1", "B1", "L1", "CC1", day(5, 5), "", "N", "10.00", "0", "0", "1", "10.00"});
    struct Case {
        const char *from, *to;
        std::vector<std::string> listed;
    } cases[] = {
        {"HP", "PU", {"A001", "A002", "A003", "A009", "A010"}},
        {"HP", "HP", {"A003", "A010"}},
        {"A", "HP", {"A003", "A010"}},
        {"LS", "PU", {"A001", "A002", "A009"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        wholeRegister();
        globals().AssetGrp = "A";
        globals().MainStartAcq = c.from;
        globals().MainEndAcq = c.to;
        useServices();
        ASSERT_EQ(common::reportCatalog().run("AssetPurchaseAssetNoRpt"), report::Response::Completed);
        std::vector<std::string> listed;
        for (const std::string& l : allLines())
            if (l.rfind("A0", 0) == 0) listed.push_back(l.substr(0, 4));
        EXPECT_EQ(listed, c.listed);
    }
}

TEST(AcquiredDispatch, TheBoxAndTheGroupChooseTheMember) {
    struct Case {
        SortTab tab;
        const char *oc, *group, *procedure;
    } cases[] = {
        {SortTab::AssetNo, "N", "A", "AssetPurchaseAssetNoRpt"},
        {SortTab::AssetNo, "Y", "N", "AssetPurchaseAssetNoOCRptGrp"},
        {SortTab::Category, "N", "I", "AssetPurchaseCatRptGrp"},
        {SortTab::Location, "Y", "A", "AssetPurchaseLocOCRpt"},
        {SortTab::CostCenter, "Y", "A", "AssetPurchaseCostOCRpt"},
        // No one-group report by cost centre in the original currency.
        {SortTab::CostCenter, "Y", "P", "AssetPurchaseCostRptGrp"},
    };
    for (const Case& c : cases) EXPECT_EQ(acquiredFor(c.tab, c.oc, c.group), c.procedure);

    std::set<std::string> reached;
    for (const AcquiredOrder& o : orders())
        for (const char* oc : {"Y", "N"})
            for (const char* g : {"A", "M"}) {
                const std::string name = acquiredFor(o.tab, oc, g);
                EXPECT_NE(findAcquired(name), nullptr) << name;
                reached.insert(name);
            }
    EXPECT_EQ(reached.size(), 23u);
}

// A file question of Print cancelled: nothing is written and the report
// ends as after printing, in both currencies.
TEST_F(AcquiredTest, ACancelledFileQuestionOfPrintEndsTheReport) {
    for (const char* procedure : {"AssetPurchaseAssetNoRpt", "AssetPurchaseLocOCRpt"})
        EXPECT_TRUE(printEndsOnACancelledFileQuestion(procedure)) << procedure;
}

TEST_F(AcquiredTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    struct Case {
        const char *procedure, *subject, *grandCost, *grandCostTag;
    } cases[] = {
        {"AssetPurchaseAssetNoRptGrp", "AssetPurchaseAssetNoRpt", "330.00", "FRXPurPrice_2"},
        {"AssetPurchaseCostRptGrp", "AssetPurchaseCostRpt", "330.00", "FRXPurPrice_5"},
        {"AssetPurchaseTypeOCRptGrp", "AssetPurchaseTypeRpt", "590.00", "ASS_PurPriceOC_4"},
    };
    globals().AssetGrp = "N";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const AcquiredMember& m = *findAcquired(c.procedure);
        const auto pdf = dir.path() / (std::string(c.procedure) + ".pdf");
        const auto xml = dir.path() / (std::string(c.procedure) + ".xml");
        using A = report::ScriptedPreviewer::Action;
        useServices({A{A::SaveAs, report::Generator::Pdf}, A{A::SaveAs, report::Generator::Xml}}, {pdf, xml});
        ASSERT_EQ(common::reportCatalog().run(c.procedure), report::Response::Completed);
        const std::string text = common::test::checkedPdf(pdf, c.subject, "fenwold");
        EXPECT_NE(text.find(std::string(m.order->title)), std::string::npos) << text;
        EXPECT_NE(text.find("AssetGrp : N"), std::string::npos) << text;
        EXPECT_NE(text.find(c.grandCost), std::string::npos) << text;

        const auto lint = runTool("xmllint --noout '" + xml.string() + "'");
        EXPECT_EQ(lint.status, 0) << lint.out;
        auto xpath = [&](const std::string& expr) {
            return words(runTool("xmllint --xpath '" + expr + "' '" + xml.string() + "'").out);
        };
        // Colons become underscores; the grand total's cost stands inside
        // the "Grand Total" element.
        EXPECT_EQ(xpath("string(//Grand_Total/" + std::string(c.grandCostTag) + ")"), c.grandCost);
        EXPECT_EQ(xpath("string(//ASS_AssetNo_2)"), "3");
        EXPECT_EQ(xpath("string(//AssetGrp)"), "N");
        EXPECT_EQ(xpath("string(//String5_5)"), "AssetGrp :");
        EXPECT_EQ(xpath("count(//ASS_AssetNo)"), "3");
        if (const char* keep = std::getenv("QM_IVREMONT_SHOTS"); keep && *keep)
            for (const auto& f : {pdf, xml})
                std::filesystem::copy_file(f, std::filesystem::path(keep) / f.filename(),
                                           std::filesystem::copy_options::overwrite_existing);
    }
}

// The reports in the original currency and the two by asset number in the
// chosen currency write the elements of their tag table in its order: the
// page header, the group headers outer to inner, the detail, the footers
// inner to outer, the grand total (its cost inside the "Grand Total"
// element) and the page footer.
TEST_F(AcquiredTest, TheReportsWithATagTableWriteItInOrder) {
    using common::test::ExpectedElement;
    using List = common::test::ElementList;
    using common::test::joined;
    // The chosen currency's items stand first, the original currency's after the title.
    auto header = [](bool oneGroup, bool grp, const char* from, const char* to, bool original = true) {
        List l;
        if (oneGroup) l = {{"AssetGrp"}, {"String5:5", "AssetGrp :"}};
        if (!original)
            l.insert(l.end(), {{"GloForexRate"}, {"String5:4", " @ "}, {"GloForexCode"}, {"String5:3", "Currency :"}});
        l.insert(l.end(), {{"String7:3", "to "}, {"MainEndAcq"}, {"MainStartAcq"}, {"String5:2", "Acqn Method :"},
                           {"VarCoName"}, {"String4"}});
        if (original) l.insert(l.end(), {{"String5:2", "Original Currency :"}, {"GLO:OrigCurrency"}});
        l.insert(l.end(), {{"String37", "Period :"}, {"VarStartDate"}, {"VarEndDate"}, {"String27", "Asset #"},
                           {"String28", "Description"}, {"String39", "PurDate"}, {"String38", "PV No"},
                           {"String40", "AcqMtd"}});
        if (grp) l.push_back({"String40:2", "Grp"});
        l.insert(l.end(), {{"String43", "Cost"}, {"String41", "Accum Depn"}, {"String41:2", "N.B.V."},
                           {"String7:2", "to "}, {"String5", "Print From :"}, {from}, {"String7", "to "}, {to}});
        return l;
    };
    // The original currency's cost columns, or the chosen currency's ("FRXPurPrice").
    auto detailOf = [](const char* cost) {
        return List{{"ASS:FRSGroup"}, {"VarPurDate"}, {"NBV"}, {"ASS:PVNo"}, {"AccumDepn"},
                    {cost}, {"ASS:AcqMtd"}, {"ASS:AssetNo"}, {"ASS:Description"}};
    };
    auto catFooterOf = [](const char* cost) {
        return List{{"NBV:3"}, {"ASS:AssetNo:3"}, {"String50", "records"}, {"AccumDepn:3"},
                    {cost}, {"String45:2", "Sub-total (Category)"}};
    };
    auto typeFooterOf = [](const char* cost) {
        return List{{cost}, {"AccumDepn:4"}, {"NBV:4"}, {"String50:2", "records"},
                    {"String45", "Sub-total (Type)"}, {"ASS:AssetNo:4"}};
    };
    auto outerFooterOf = [](const char* cost, const char* caption) {
        return List{{"NBV:5"}, {"AccumDepn:5"}, {cost}, {"String45:3", caption}, {"ASS:AssetNo:5"},
                    {"String50:4", "records"}};
    };
    const List detail = detailOf("ASS:PurPriceOC");
    const List typeCat = {{"TypeDescCode"}, {"ASS:Category"}, {"CAT:Description"}};
    const List catFooter = catFooterOf("ASS:PurPriceOC:2");
    const List typeFooter = typeFooterOf("ASS:PurPriceOC:3");
    auto outerFooter = [&](const char* caption) { return outerFooterOf("ASS:PurPriceOC:4", caption); };
    // The cost of the grand total stands inside its element.
    const List grandTotal = {{"Grand Total"}, {"ASS:AssetNo:2"}, {"AccumDepn:2"}, {"NBV:2"}, {"String50:3", "records"}};
    const List page = {{"ReportPageNumber"}};
    struct Case {
        std::string procedure;
        List tags;
        // Where the report's layout names its controls without an order, the names alone.
        bool ordered = true;
    };
    std::vector<Case> cases;
    for (bool one : {false, true}) {
        const std::string grp = one ? "Grp" : "";
        cases.push_back({"AssetPurchaseAssetNoOCRpt" + grp,
                         joined({header(one, true, "MainStartNo", "MainEndNo"), detail,
                               {{"Grand Total"}, {"ASS:AssetNo:2"}, {"String48", "No. of Records :"},
                                {"String49", "Cost :"}, {"AccumDepn:2"}, {"String51:2", "Net Book Value :"}, {"NBV:2"},
                                {"String51", "Accum Depn :"}},
                               {{"String9", "Date :"}, {"VarTodayDate"}, {"ReportPageNumber"}}})});
        cases.push_back({"AssetPurchaseTypeOCRpt" + grp,
                         joined({header(one, true, "MainStartType", "MainEndType"), typeCat, detail, catFooter,
                               typeFooter, grandTotal, page})});
        cases.push_back({"AssetPurchaseCatOCRpt" + grp,
                         joined({header(one, true, "MainStartCat", "MainEndCat"), {{"CatDescCode"}}, detail, catFooter,
                               grandTotal, page})});
        cases.push_back({"AssetPurchaseBranchOCRpt" + grp,
                         joined({header(one, false, "MainStartBra", "MainEndBra"),
                               {{"BranchDescCode"}, {"String51", "Branch :"}}, typeCat, detail, catFooter, typeFooter,
                               outerFooter("Total  Branch"), grandTotal, page})});
        cases.push_back({"AssetPurchaseLocOCRpt" + grp,
                         joined({header(one, true, "MainStartLoc", "MainEndLoc"),
                               {{"LocDescCode"}, {"String51", "Location :"}}, typeCat, detail, catFooter, typeFooter,
                               outerFooter("Total Location"), grandTotal, page})});
    }
    // The asset-number pair in the chosen currency keeps the same order, its
    // cost inside the grand total's element too.
    for (bool one : {false, true})
        cases.push_back({one ? "AssetPurchaseAssetNoRptGrp" : "AssetPurchaseAssetNoRpt",
                         joined({header(one, true, "MainStartNo", "MainEndNo", false),
                               {{"ASS:FRSGroup"}, {"VarPurDate"}, {"NBV"}, {"ASS:PVNo"}, {"AccumDepn"}, {"FRXPurPrice"},
                                {"ASS:AcqMtd"}, {"ASS:AssetNo"}, {"ASS:Description"}},
                               {{"Grand Total"}, {"ASS:AssetNo:2"}, {"String48", "No. of Records :"},
                                {"String49", "Cost :"}, {"AccumDepn:2"}, {"String51:2", "Net Book Value :"}, {"NBV:2"},
                                {"String51", "Accum Depn :"}},
                               {{"String9", "Date :"}, {"VarTodayDate"}, {"ReportPageNumber"}}})});
    cases.push_back({"AssetPurchaseCostOCRpt",
                     joined({header(false, true, "MainStartCos", "MainEndCos"),
                           {{"CostDescCode"}, {"String51", "Cost Center :"}}, typeCat, detail, catFooter, typeFooter,
                           outerFooter("Total Cost Center"), grandTotal, page})});
    // The other members in the chosen currency: by branch and by cost centre
    // in the order of their tag tables, by type, category and location (whose
    // layouts give no order) by name.
    const List chosenDetail = detailOf("FRXPurPrice");
    const List chosenCatFooter = catFooterOf("FRXPurPrice:2");
    const List chosenTypeFooter = typeFooterOf("FRXPurPrice:3");
    for (bool one : {false, true}) {
        const std::string grp = one ? "Grp" : "";
        cases.push_back({"AssetPurchaseTypeRpt" + grp,
                         joined({header(one, true, "MainStartType", "MainEndType", false), typeCat, chosenDetail,
                               chosenCatFooter, chosenTypeFooter, grandTotal, page}),
                         false});
        cases.push_back({"AssetPurchaseCatRpt" + grp,
                         joined({header(one, true, "MainStartCat", "MainEndCat", false), {{"CatDescCode"}},
                               chosenDetail, chosenCatFooter, grandTotal, page}),
                         false});
        cases.push_back({"AssetPurchaseBranchRpt" + grp,
                         joined({header(one, false, "MainStartBra", "MainEndBra", false),
                               {{"BranchDescCode"}, {"String51", "Branch :"}}, typeCat, chosenDetail, chosenCatFooter,
                               chosenTypeFooter, outerFooterOf("FRXPurPrice:4", "Total  Branch"), grandTotal, page})});
        cases.push_back({"AssetPurchaseLocRpt" + grp,
                         joined({header(one, true, "MainStartLoc", "MainEndLoc", false),
                               {{"LocDescCode"}, {"String51", "Location :"}}, typeCat, chosenDetail, chosenCatFooter,
                               chosenTypeFooter, outerFooterOf("FRXPurPrice:4", "Total Location"), grandTotal, page}),
                         false});
        // By cost centre the group's code stands first and its label after the method's range.
        List costHeader = header(false, true, "MainStartCos", "MainEndCos", false);
        if (one) {
            const auto afterMethod = std::find_if(costHeader.begin(), costHeader.end(),
                                                  [](const ExpectedElement& e) { return e.label == "MainEndAcq"; });
            costHeader.insert(afterMethod + 1, {"String5:5", "AssetGrp :"});
            costHeader.insert(costHeader.begin(), {"AssetGrp"});
        }
        cases.push_back({"AssetPurchaseCostRpt" + grp,
                         joined({costHeader, {{"CostDescCode"}, {"String51", "Cost Center :"}}, typeCat, chosenDetail,
                               chosenCatFooter, chosenTypeFooter, outerFooterOf("FRXPurPrice:4", "Total Cost Center"),
                               grandTotal, page})});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().AssetGrp = c.procedure.ends_with("Grp") ? "N" : "A";
        const std::filesystem::path xml = savedAsXml(c.procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, c.tags, c.ordered), std::vector<std::string>{});
        EXPECT_EQ(common::test::xpathValue(xml, "count(/*/Grand_Total[1]/*)"), "1");
        // In the original currency each text without its trailing blanks:
        // "to " is written "to"; in the chosen currency as printed.
        EXPECT_EQ(common::test::xpathText(xml, "string((//String7)[1])"),
                  c.procedure.find("OCRpt") != std::string::npos ? "to" : "to ");
    }
    EXPECT_EQ(cases.size(), 23u);
}

// The range values too as wide as their fields, FROM and TO: the heading
// prints them beside their captions with nothing over anything, and whole
// but the FROM asset number, which has 1063 before "to " (604 to 1667) and
// needs 1403 in 7 point.
TEST_F(AcquiredTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    expectEveryTextInsideItsBoxOverTheWidestRanges(acquiredReports(), globals(),
                                                   {{"", "MainStartNo"}});
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds (the asset number's room before the
// description, the voucher number's 813).
TEST_F(AcquiredTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    expectTheWidestCodesWhereTheirBoxesHoldThem(acquiredReports(), globals());
}

TEST_F(AcquiredTest, EveryMemberPrintsEveryValueWholeOnTheSampleRegister) {
    expectEveryMemberPrintsEveryValueWhole(acquiredReports(), globals(), {}, [] {
        std::tie(globals().MainStartAcq, globals().MainEndAcq) = common::test::assetRange("ASS:AcqMtd");
    });
}

// The company table emptied after the selection window read its record:
// the report reads none of its own and prints the heading from the record
// the window read.
TEST_F(AcquiredTest, TheReportsUseTheCompanyRecordTheSelectionWindowRead) {
    for (const char* procedure : {"AssetPurchaseAssetNoRpt", "AssetPurchaseLocOCRpt"})
        expectTheRecordTheWindowReadServes(dict::Program::Ivremont, "ivremont", procedure, "Test Company");
}

// Every report holds the company table open from its start and reads no
// record of it; the reports by type at the chosen rate hold the currency
// table open too.
TEST_F(AcquiredTest, EveryReportHoldsTheCompanyTableOpenAndReadsNoneOfIt) {
    globals().AssetGrp = "N";
    constexpr common::test::StopMoment kHeld{.companyOpened = true, .stops = false};
    constexpr common::test::StopMoment kWithCurrency{.companyOpened = true, .stops = false, .forexOpened = true};
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Ivremont, "ivremont", {
        {"AssetPurchaseTypeRpt", kWithCurrency},
        {"AssetPurchaseTypeRptGrp", kWithCurrency},
        {"AssetPurchaseAssetNoRpt", kHeld},
        {"AssetPurchaseTypeOCRpt", kHeld},
    });
}

}  // namespace
}  // namespace qm::acquired::test
