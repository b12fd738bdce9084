// The movement reports: every member on one small fixture (its selection,
// order, columns and the two results of a disposal to the cent), the
// original-currency conversion, the overflow mark, the window's checks, and
// the PDF and XML files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qm/printmenu/menu.h"
#include "printmenutest.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/maintenance.h"
#include "qm/printmenu/movements.h"
#include "qm/settings.h"

namespace qm::printmenu::test {
namespace {

// Runs the add-value, transfer and disposal members on one set of tables. SetUp registers them and
// sets a selection that suits all three tabs, with March 2024 as the period, A1 to A2 as the asset
// range and HQ as the branch. fill() adds the records. Tests then either compare printed lines and
// files with fixed lists or drive the selection window by script. The reports and the windows
// share globals(), so what a window leaves there is what its report selects.
class MovementTest : public PrintMenuTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerMovementReports();
        // Begins with default values, so that the original-currency box or a range left by an
        // earlier test cannot choose another member.
        globals() = MenuGlobals{};
        globals().StartDate = dayNumber(2024, 3, 1);
        globals().EndDate = dayNumber(2024, 3, 31);
        globals().MainStartNo = "A1";
        globals().MainEndNo = "A2";
        // Start6 holds the branch of the members by branch; the other members do not filter on it.
        globals().Start6 = "HQ";
        // Shows as a caption on the original-currency members. The conversion itself uses the rate
        // of the asset.
        globals().OrigCurrency = "USD";
    }
    // Every kind of movement gets records that meet some conditions and miss others, so each
    // filter has something to drop. Posted and open transfers are mixed, and some records are
    // added out of date order to prove the sorting.
    void fill() {
        add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Office Desk"}, {"ASS:Branch", "HQ"},
                      {"ASS:PurDate", day(2020, 1, 15)}, {"ASS:Quantity", "2"}, {"ASS:EXRATE", "1"}});
        // The long description is cut at a different length by different members, as their boxes
        // differ: "Long Desc", "Long Des" and "Very Lo" are all expected below. The branch NORTH
        // keeps A10 out of the members by branch, and the rate of 3 gives amounts that do not
        // divide evenly.
        add("Asset", {{"ASS:AssetNo", "A10"},
                      {"ASS:Description", "Delivery Van With A Very Long Description Text"},
                      {"ASS:Branch", "NORTH"}, {"ASS:PurDate", day(2021, 6, 30)}, {"ASS:Quantity", "1"},
                      {"ASS:EXRATE", "3"}});
        add("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Description", "Lathe"}, {"ASS:Branch", "HQ"},
                      {"ASS:PurDate", day(2019, 2, 1)}, {"ASS:Quantity", "1"}, {"ASS:EXRATE", "2"}});
        // B1 lies outside the asset range but belongs to HQ, so it shows by date and by branch and
        // not by asset number. Its exchange rate of zero must not lead to a division: its
        // converted amounts all print as 0.00.
        add("Asset", {{"ASS:AssetNo", "B1"}, {"ASS:Description", "Printer"}, {"ASS:Branch", "HQ"},
                      {"ASS:PurDate", day(2022, 5, 5)}, {"ASS:Quantity", "1"}, {"ASS:EXRATE", "0"}});
        add("DispType", {{"DPT:CODE", "S"}, {"DPT:Desc", "Sold To A Third Party Buyer"}});

        // Added before the earlier value of the same asset, so the order R1, R2 can come only from
        // sorting by date. Its negative tax value must keep its sign, and its date is the last day
        // of the period.
        add("Value", {{"AVD:AssetNo", "A1"}, {"AVD:AddValDate", day(2024, 3, 31)}, {"AVD:BookVal", "250"},
                      {"AVD:TaxValue", "-10.5"}, {"AVD:Reference", "R2"}, {"AVD:Remarks", "Second"}});
        add("Value", {{"AVD:AssetNo", "A1"}, {"AVD:AddValDate", day(2024, 3, 1)}, {"AVD:BookVal", "1234.5"},
                      {"AVD:TaxValue", "1000"}, {"AVD:Reference", "R1"}, {"AVD:Remarks", "First"}});
        add("Value", {{"AVD:AssetNo", "A10"}, {"AVD:AddValDate", day(2024, 3, 1)}, {"AVD:BookVal", "5"},
                      {"AVD:TaxValue", "5"}, {"AVD:Reference", "R3"}});
        // One day after the period. A2 is inside the asset range, so the missing line shows that
        // the add-value member by asset number applies the period too, although its selection line
        // names the asset range alone.
        add("Value", {{"AVD:AssetNo", "A2"}, {"AVD:AddValDate", day(2024, 4, 1)}, {"AVD:BookVal", "7"},
                      {"AVD:TaxValue", "7"}, {"AVD:Reference", "LATE"}});
        add("Value", {{"AVD:AssetNo", "B1"}, {"AVD:AddValDate", day(2024, 3, 15)}, {"AVD:BookVal", "9"},
                      {"AVD:TaxValue", "9"}, {"AVD:Reference", "R4"}});

        // With the posted flag at 1 the status prints as "Posted"; T2 below leaves the flag out
        // and prints as "Open".
        add("Transfer", {{"TRA:OldAssetNo", "A1"}, {"TRA:NewAssetNo", "A1-1"}, {"TRA:Unit", "1"},
                         {"TRA:Date", day(2024, 3, 10)}, {"TRA:Reference", "T1"}, {"TRA:Posted", "1"},
                         {"TRA:Remarks", "Half to stores"}});
        add("Transfer", {{"TRA:OldAssetNo", "A10"}, {"TRA:NewAssetNo", "A10-1"}, {"TRA:Unit", "1"},
                         {"TRA:Date", day(2024, 3, 10)}, {"TRA:Reference", "T2"}});
        // 29 February 2024 is the day before the period, so this transfer must not show in any of
        // the three members, although its asset belongs to the selected branch.
        add("Transfer", {{"TRA:OldAssetNo", "B1"}, {"TRA:NewAssetNo", "B1-1"}, {"TRA:Unit", "1"},
                         {"TRA:Date", day(2024, 2, 29)}, {"TRA:Reference", "T3"}});

        add("TransLoc", {{"TFL:AssetNo", "A1"}, {"TFL:Date", day(2024, 3, 5)}, {"TFL:FromLoc", "L1"},
                         {"TFL:ToLoc", "L2"}, {"TFL:Posted", "1"}, {"TFL:Reference", "M1"}});
        // The second move of A1 falls on a later day. By asset number it joins the first under one
        // heading; by date it gets a date heading of its own.
        add("TransLoc", {{"TFL:AssetNo", "A1"}, {"TFL:Date", day(2024, 3, 20)}, {"TFL:FromLoc", "L2"},
                         {"TFL:ToLoc", "L3"}, {"TFL:Reference", "M2"}});
        add("TransLoc", {{"TFL:AssetNo", "A10"}, {"TFL:Date", day(2024, 3, 5)}, {"TFL:FromLoc", "L9"},
                         {"TFL:ToLoc", "L1"}, {"TFL:Reference", "M3"}});
        // No asset record exists for this one. By date the line prints with no description and no
        // purchase date; by branch it drops out, having no branch to match; by asset number it
        // lies outside the range.
        add("TransLoc", {{"TFL:AssetNo", "GONE"}, {"TFL:Date", day(2024, 3, 6)}, {"TFL:FromLoc", "L1"},
                         {"TFL:ToLoc", "L4"}, {"TFL:Reference", "M4"}});

        // A1 sold at a loss, A10 at a profit, A2 for exactly its book value
        // (outside the period), B1 at a rate of zero.
        add("Disposal", {{"DIS:AssetNo", "A1"}, {"DIS:Date", day(2024, 3, 31)}, {"DIS:Price", "1"},
                         {"DIS:DISPOSAL", "S"}, {"DIS:Cost", "2"}, {"DIS:TaxValue", "1.5"}, {"DIS:AccDepn", "0"},
                         {"DIS:AccCA", "0.25"}});
        // The profit is the price less cost net of depreciation: 1,000 - (3,000 - 2,500) = 500.
        // The charge uses the tax figures: 1,000 - (2,400 - 1,800) = 400. In original currency at
        // rate 3 each amount is rounded first and the result taken from the rounded ones: 333.33 -
        // (1,000.00 - 833.33) = 166.66, where dividing 500 by 3 would give 166.67.
        add("Disposal", {{"DIS:AssetNo", "A10"}, {"DIS:Date", day(2024, 3, 1)}, {"DIS:Price", "1000"},
                         {"DIS:DISPOSAL", "S"}, {"DIS:Cost", "3000"}, {"DIS:TaxValue", "2400"},
                         {"DIS:AccDepn", "2500"}, {"DIS:AccCA", "1800"}});
        add("Disposal", {{"DIS:AssetNo", "A2"}, {"DIS:Date", day(2024, 4, 1)}, {"DIS:Price", "300"},
                         {"DIS:Cost", "500"}, {"DIS:TaxValue", "500"}, {"DIS:AccDepn", "200"}, {"DIS:AccCA", "200"}});
        // The two results differ in kind here: 50 - (80 - 20) = -10.00 is a loss, while 50 - (80 -
        // 30) = 0.00 is no charge at all. A member that mixed up the book and tax columns would
        // fail on this line.
        add("Disposal", {{"DIS:AssetNo", "B1"}, {"DIS:Date", day(2024, 3, 1)}, {"DIS:Price", "50"},
                         {"DIS:Cost", "80"}, {"DIS:TaxValue", "80"}, {"DIS:AccDepn", "20"}, {"DIS:AccCA", "30"}});
    }
};

// Every member: its title, its selection line, then its column headings and
// lines. The fixture holds, per kind of movement, records inside and outside
// the period, the asset range (A10 sorts between A1 and A2) and the branch.
TEST_F(MovementTest, EveryMemberPrintsItsSelectionInItsOrder) {
    fill();
    // Each string is one printed line, and fields that stand at different heights come out as
    // separate lines, top to bottom. That is why a record may take two lines in one member and
    // four in another. Moving a control up or down in a layout can split or join lines here
    // without changing any value.
    const std::vector<Listing> cases = {
        {"AddValueByAssetNoRpt", "Asset Add Value Report By Asset No", "Print From : A1 to A2",
         {"Asset # Description / Value Date / Addition to Addition to",
          "PurDate Book Value Tax Value Reference",
          "Remarks",
          "A1 Office Desk 01/03/2024 1,234.50 1,000.00 R1",
          "First 15/01/2020",
          "A1 Office Desk 31/03/2024 250.00 -10.50 R2",
          "Second 15/01/2020",
          "A10 Delivery Van With A Very Long Desc 01/03/2024 5.00 5.00 R3",
          "30/06/2021"}},
        // By date and by branch the description stands a little lower than
        // the rest of its line.
        {"AddValueByDateRpt", "Asset Add Value Report By Date", "Print From : 01/03/2024 to 31/03/2024",
         {"Asset # Description / Value Date / Addition to Addition to",
          "PurDate Book Value Tax Value Reference",
          "Remarks",
          "A1 01/03/2024 1,234.50 1,000.00 R1",
          "Office Desk",
          "First 15/01/2020",
          "A10 01/03/2024 5.00 5.00 R3",
          "Delivery Van With A Very Long Desc",
          "30/06/2021",
          "B1 15/03/2024 9.00 9.00 R4",
          "Printer",
          "05/05/2022",
          "A1 31/03/2024 250.00 -10.50 R2",
          "Office Desk",
          "Second 15/01/2020"}},
        {"AddValueByBranchRpt", "Asset Add Value Report By Asset No", "Print From : 01/03/2024 to 31/03/2024 Branch : HQ",
         {"Asset # Description / Value Date / Addition to Addition to",
          "PurDate Book Value Tax Value Reference",
          "Remarks",
          "A1 01/03/2024 1,234.50 1,000.00 R1",
          "Office Desk",
          "First 15/01/2020",
          "A1 31/03/2024 250.00 -10.50 R2",
          "Office Desk",
          "Second 15/01/2020",
          "B1 15/03/2024 9.00 9.00 R4",
          "Printer",
          "05/05/2022"}},
        {"AssetTransferUnitByAssetNoRpt", "Asset Transfer Report By Asset No", "Print From : A1 to A2 Period 01/03/2024 to 31/03/2024",
         {"Asset # Description / TransferDate/ Qty NewAsset#/ QtyTfr Status",
          "Remarks PurDate Reference",
          "A1 10/03/2024 2 A1-1 1 Posted",
          "Office Desk",
          "15/01/2020",
          "Half to stores T1",
          "A10 10/03/2024 1 A10-1 1 Open",
          "Delivery Van With A Very Long Des",
          "30/06/2021",
          "T2"}},
        {"AssetTransferUnitByDateRpt", "Asset Transfer Report By Date", "Print From : 01/03/2024 to 31/03/2024",
         {"Date Old Asset # / Descriptionn / Qty QtyTfr Reference Status",
          "PurDate NewAsset# Remarks",
          "10/03/2024 A1 2 1 T1 Posted",
          "Office Desk",
          "15/01/2020 A1-1",
          "Half to stores",
          "10/03/2024 A10 1 1 T2 Open",
          "Delivery Van With A Very Long Descript",
          "30/06/2021 A10-1"}},
        {"AssetTransferUnitByBranchRpt", "Asset Transfer Report By Branch", "Period 01/03/2024 to 31/03/2024 Branch : HQ",
         {"Asset # Description / TransferDate/ Qty NewAsset#/ QtyTfr Status",
          "Remarks PurDate Branch Reference",
          // The new asset number stands level with the description.
          "A1 10/03/2024 2 1 Posted",
          "Office Desk A1-1",
          "15/01/2020 HQ",
          "Half to stores T1"}},
        {"AssetTransferLocByAssetNoRpt", "Asset Location Transfer Report By Asset No", "Print From : A1 to A2 Period 01/03/2024 to 31/03/2024",
         {"Date FromLoc ToLoc Reference Remarks Status",
          "A1",
          "Office Desk",
          "05/03/2024 L1 L2 Posted",
          "M1",
          "20/03/2024 L2 L3 Open",
          "M2",
          "A10",
          "Delivery Van With A Very Long Description Text",
          "05/03/2024 L9 L1 Open",
          "M3"}},
        {"AssetTransferLocByDateRpt", "Asset Location Transfer Report By Date", "Print From : 01/03/2024 to 31/03/2024",
         {"Asset# Description PurDate FromLoc ToLoc Reference / Remarks Status",
          "05/03/2024",
          "A1 15/01/2020 L1 L2 M1 Posted",
          "Office Desk",
          "A10 30/06/2021 L9 L1 M3 Open",
          "Delivery Van With A Very Lo",
          "06/03/2024",
          "GONE L1 L4 M4 Open",
          "20/03/2024",
          "A1 15/01/2020 L2 L3 M2 Open",
          "Office Desk"}},
        {"AssetTransferLocByBranchRpt", "Asset Location Transfer Report By Branch", "Period 01/03/2024 to 31/03/2024 Branch : HQ",
         {"Date FromLoc ToLoc Reference Remarks Status",
          "A1 Office Desk HQ",
          "05/03/2024 L1 L2 Posted",
          "M1",
          "20/03/2024 L2 L3 Open",
          "M2"}},
        {"AssetDisposalByAssetNoRpt", "Asset Disposal Report By Asset No", "Print From : A1 to A2 Period 01/03/2024 to 31/03/2024",
         {"AssetNo Description / Qty / PurPrice / AccumDepn / Selling P/(L) /",
          "PurDate/ DisposalDd Tax Value AccumCA Price Chg/Allow.",
          "A1 Office Desk 2 2.00 0.00 1.00 -1.00",
          "15/01/2020 31/03/2024 1.50 0.25 1.00 -0.25",
          "A10 Delivery Van With A Very Lon 1 3,000.00 2,500.00 1,000.00 500.00",
          "30/06/2021 01/03/2024 2,400.00 1,800.00 1,000.00 400.00"}},
        {"AssetDisposalByDateRpt", "Asset Disposal Report By Disposal Date", "Print From : 01/03/2024 to 31/03/2024",
         {"AssetNo PurDate/ PurPrice / AccumDepn / Selling P/(L) /",
          "DisposalDd Description Qty Tax Value AccumCA Price Chg/Allow.",
          "01/03/2024 A10 30/06/2021 3,000.00 2,500.00 1,000.00 500.00",
          "Delivery Van With A Very Long 1 2,400.00 1,800.00 1,000.00 400.00",
          "01/03/2024 B1 05/05/2022 80.00 20.00 50.00 -10.00",
          "Printer 1 80.00 30.00 50.00 0.00",
          "31/03/2024 A1 15/01/2020 2.00 0.00 1.00 -1.00",
          "Office Desk 2 1.50 0.25 1.00 -0.25"}},
        {"AssetDisposalByBranchRpt", "Asset Disposal Report By Asset No", "Period 01/03/2024 to 31/03/2024 Branch : HQ",
         {"AssetNo Description / Qty / PurPrice / AccumDepn / Selling P/(L) /",
          "PurDate/ DisposalDd Tax Value AccumCA Price Chg/Allow.",
          "A1 Office Desk 2 2.00 0.00 1.00 -1.00",
          "15/01/2020 HQ 31/03/2024 1.50 0.25 1.00 -0.25",
          "B1 Printer 1 80.00 20.00 50.00 -10.00",
          "05/05/2022 HQ 01/03/2024 80.00 30.00 50.00 0.00"}},
        {"AssetDisposalByAssetNoOCRpt", "Asset Disposal Report By Asset No", "Print From : A1 to A2 Period 01/03/2024 to 31/03/2024 Original Currency : USD",
         {"AssetNo Description / Qty PurDate/ PurPrice / AccumDepn / Selling P/(L) /",
          "Type of Disposal DisposalDd Tax Value AccumCA Price Chg/Allow.",
          "A1 Office Desk 2 15/01/2020 2.00 0.00 1.00 -1.00",
          "Sold To A Third Party 31/03/2024 1.50 0.25 1.00 -0.25",
          "A10 Delivery Van With A Ve 1 30/06/2021 1,000.00 833.33 333.33 166.66",
          "Sold To A Third Party 01/03/2024 800.00 600.00 333.33 133.33"}},
        {"AssetDisposalByDateOCRpt", "Asset Disposal Report By Disposal Date", "Print From : 01/03/2024 to 31/03/2024 Original Currency : USD",
         {"AssetNo PurDate/ PurPrice / AccumDepn / Selling P/(L) /",
          "DisposalDd Description Qty Tax Value AccumCA Price Chg/Allow.",
          "01/03/2024 A10 30/06/2021 1,000.00 833.33 333.33 166.66",
          "Delivery Van With A Very Long 1 800.00 600.00 333.33 133.33",
          "01/03/2024 B1 05/05/2022 0.00 0.00 0.00 0.00",
          "Printer 1 0.00 0.00 0.00 0.00",
          "31/03/2024 A1 15/01/2020 2.00 0.00 1.00 -1.00",
          "Office Desk 2 1.50 0.25 1.00 -0.25"}},
        {"AssetDisposalByBranchOCRpt", "Asset Disposal Report By Asset No", "Period 01/03/2024 to 31/03/2024 Branch : HQ Original Currency : USD",
         {"AssetNo Description / Qty / PurPrice / AccumDepn / Selling P/(L) /",
          "PurDate/ DisposalDd Tax Value AccumCA Price Chg/Allow.",
          "A1 Office Desk 2 2.00 0.00 1.00 -1.00",
          "15/01/2020 HQ 31/03/2024 1.50 0.25 1.00 -0.25",
          "B1 Printer 1 0.00 0.00 0.00 0.00",
          "05/05/2022 HQ 01/03/2024 0.00 0.00 0.00 0.00"}},
    };
    // Keeps the list complete: a member added to the reports without a listing here stops the test
    // before any comparison.
    ASSERT_EQ(cases.size(), movementReports().size());
    expectListings(cases);
}

// A result longer than its column shows as a run of "#", never as a cut
// figure; the sub-company name heads the report.
TEST_F(MovementTest, AResultTooWideForItsColumnShowsTheOverflowMark) {
    // The asset has no purchase date and no quantity, so its first line shows 0 and its second
    // begins with the disposal date.
    add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Tower"}, {"ASS:EXRATE", "1"}});
    // The negative cost makes the result larger than any single amount: subtracting it adds it to
    // the price. The tax value of 1 keeps the charge just below the price.
    add("Disposal", {{"DIS:AssetNo", "A1"}, {"DIS:Date", day(2024, 3, 2)}, {"DIS:Price", "9999999999999.99"},
                     {"DIS:Cost", "-9999999999999.99"}, {"DIS:TaxValue", "1"}, {"DIS:AccDepn", "0"},
                     {"DIS:AccCA", "0"}});
    setCompany("COM:SubCo", "Test Holdings");
    const std::vector<std::string> lines = run("AssetDisposalByAssetNoRpt");
    // Guards the two indexed lines below, which would otherwise read past the end if the report
    // printed less.
    ASSERT_GE(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Test Holdings");
    // Price less (cost less depreciation) is 19,999,999,999,999.98: the
    // price fills 14 positions with the mark too, the result its own 14.
    // Price less (cost less depreciation) is 19,999,999,999,999.98 and the
    // charge 9,999,999,999,998.99: each shows the mark, as do the amounts
    // too long for their columns, as many marks as their boxes hold.
    EXPECT_EQ(lines[5], "A1 Tower 0 ########## 0.00 ########## ##########");
    EXPECT_EQ(lines[6], "02/03/2024 1.00 0.00 ########## ##########");
}

TEST_F(MovementTest, AnEmptySelectionShowsNoRecordsAndNoPreview) {
    fill();
    // All movement members apply the period, so a single day before the earliest record is enough
    // to empty them and the other ranges can stay.
    globals().StartDate = globals().EndDate = dayNumber(2023, 1, 1);
    expectNoRecords(movementReports());
}

// The window's print buttons: the checks in their order, the tab's report,
// and the original-currency box choosing the converted member.
TEST_F(MovementTest, PrintReportChecksTheSelectionThenRunsTheTabsReport) {
    fill();
    // Taken by position, as the last window of the list. The name check after it stops the test if
    // the order of the list changes, so the cases cannot run against another window.
    const MovementWindow& disposal = movementWindows().back();
    ASSERT_EQ(disposal.procedure, "PrintAssetDisposal");
    const std::string invalid = "Invalid selection.  FROM: field cannot be greater than TO: field ";
    const std::string blank = "Field completion error.  All fields must be duly completed ";
    const int32_t d1 = dayNumber(2024, 3, 1), d2 = dayNumber(2024, 3, 31);
    // The order check comes before the blank check, so a blank TO or a zero end date counts as a
    // reversed range. With both dates zero the range is in order and the blank check answers.
    // Equal ends are accepted: A10 to A10 on one day finds the disposal of that day.
    struct Case {
        Pick tab;
        const char *from, *to;
        int32_t start, end;
        // "Y" stands for the ticked box and picks the original-currency member of the same tab;
        // the checks do not depend on it.
        const char* oc;
        std::string message;   // "" when the report runs
        const char* report;
    } cases[] = {
        {Pick::AssetNo, "A2", "A1", d1, d2, "N", invalid, ""},
        {Pick::AssetNo, "A1", "", d1, d2, "N", invalid, ""},  // a blank TO sorts first
        {Pick::AssetNo, "", "A2", d1, d2, "N", blank, ""},
        {Pick::AssetNo, "A1", "A2", 0, d2, "N", blank, ""},
        {Pick::AssetNo, "A1", "A2", d1, 0, "N", invalid, ""},
        {Pick::AssetNo, "A10", "A10", d1, d1, "N", "", "AssetDisposalByAssetNoRpt"},
        {Pick::AssetNo, "A1", "A2", d1, d2, "Y", "", "AssetDisposalByAssetNoOCRpt"},
        // The date and branch tabs look at the dates alone.
        {Pick::Date, "A2", "A1", d2, d1, "N", invalid, ""},
        {Pick::Date, "A2", "A1", d1, d2, "Y", "", "AssetDisposalByDateOCRpt"},
        {Pick::Branch, "", "", 0, 0, "N", blank, ""},
        {Pick::Branch, "", "", d1, d2, "N", "", "AssetDisposalByBranchRpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " tab " + std::to_string(int(c.tab)) + " " + c.oc);
        // The whole selection is set for each case, so no value of an earlier case can decide a
        // later one.
        globals().MainStartNo = c.from, globals().MainEndNo = c.to;
        globals().StartDate = c.start, globals().EndDate = c.end;
        globals().OC = c.oc;
        useServices();
        // Emptied for each case, since the check below counts the messages: none when the report
        // runs, one when the selection is refused.
        shown.clear();
        EXPECT_EQ(printMovement(disposal, c.tab), c.message.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(shownReport(), c.report);
        } else {
            // Stops at a wrong count, because the next two lines read the first entry.
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, "");
            EXPECT_EQ(shownReport(), "");
        }
    }
    // The box belongs to the disposal window alone.
    globals().MainStartNo = "A1", globals().MainEndNo = "A2", globals().OC = "Y";
    // The box is ticked and the first window, for add-value reports, must still run its ordinary
    // member.
    globals().StartDate = d1, globals().EndDate = d2;
    useServices();
    EXPECT_TRUE(printMovement(movementWindows().front(), Pick::AssetNo));
    EXPECT_EQ(shownReport(), "AddValueByAssetNoRpt");
}

// The disposal window as a user drives it: the period over the sheet, an
// asset number no asset has opens the lookup (cancelled: the text stays),
// a refused range leaves the window as it was, the box chooses the
// original-currency report, and the window stays open after the report.
TEST_F(MovementTest, TheDisposalWindowTakesTheSelectionAndRunsTheTabsReport) {
    using namespace qm::ui;
    fill();
    tablesPerThread();
    const std::string invalid = "Invalid selection.  FROM: field cannot be greater than TO: field ";
    // A value left at "Y" must not tick the box when the window opens. The script presses the box
    // once; had it opened ticked, that press would clear it and the ordinary report would run.
    globals().OC = "Y";  // ticked the last time: opens clear
    Script s;
    // The steps depend on each other. "ZZ9" sorts after the TO value "A2", so leaving it in place
    // after the lookup is closed is what makes the first print refused. Typing "A1" brings the
    // range back in order, and the second print then succeeds. The check after it can pass only if
    // the window is still open with its text.
    s.window("Print Asset Disposal Report")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?STARTDATE").screen, "01/03/2024");  // the values last entered
            EXPECT_EQ(w.control("?MAINENDNO").screen, "A2");
        })
        .type("?MAINSTARTNO", "ZZ9")
        .window("Browse Records")
        .press("?CLOSE")
        .in("Print Asset Disposal Report")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MAINSTARTNO").screen, "ZZ9");
            EXPECT_EQ(w.focus(), "?MAINSTARTNO");
        })
        .press("?BUTTON3:2")
        .message("", invalid, Button::Ok)
        .type("?MAINSTARTNO", "A1")
        .press("?GLO:OC")
        .press("?BUTTON3:2")
        .check([](Window& w) { EXPECT_EQ(w.control("?MAINSTARTNO").screen, "A1"); })
        .press("?CANCELBUTTON")
        .closed();
    const MovementWindow& disposal = movementWindows().back();
    ASSERT_EQ(disposal.procedure, "PrintAssetDisposal");
    // The script runs the window procedure itself; an empty result means that every step found
    // what it expected.
    EXPECT_EQ(runScript(s, [&disposal] { runMovementWindow(disposal); }), "");
    // One press of the box ticked it: it had opened clear.
    EXPECT_EQ(shownReport(), "AssetDisposalByAssetNoOCRpt");
    // The number typed last has gone into the shared selection, where the next opening of the
    // window finds it.
    EXPECT_EQ(globals().MainStartNo, "A1");
}

// The branch tab's lookup is the print menu's own "ViewBranch": its own
// window with "&Exit", its own entry in the settings file; the pick goes
// into the branch field.
TEST_F(MovementTest, TheBranchLookupIsViewBranchWithItsOwnSettingsEntry) {
    using namespace qm::ui;
    fill();
    // The pick of the first row must give "HQ", so the records are named to make HQ sort before
    // NORTH.
    add("Branch", {{"BRA:Code", "HQ"}, {"BRA:Desc", "Head office"}});
    add("Branch", {{"BRA:Code", "NORTH"}, {"BRA:Desc", "North"}});
    tablesPerThread();
    // Starts at the other branch, so that finding HQ at the end proves that the pick was stored
    // and is not just the value SetUp had set.
    globals().Start6 = "NORTH";
    const MovementWindow& disposal = movementWindows().back();
    Script s;
    // The third tab is the branch tab. The lookup opened from it must show both branches before
    // the first row is chosen, and control then returns to the disposal window, which is left with
    // Cancel: the branch picked is kept all the same.
    s.window("Print Asset Disposal Report")
        .choose("?SHEET1", 3)
        .press("?CALLLOOKUP:3")
        .window("Browse Branch")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?CLOSE").text, "&Exit");
            EXPECT_EQ(w.control("?BROWSE:1").rows.size(), 2u);
        })
        .choose("?BROWSE:1", 1)
        .press("?SELECT:2")
        .in("Print Asset Disposal Report")
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_EQ(runScript(s, [&disposal] { runMovementWindow(disposal); }), "");
    EXPECT_EQ(globals().Start6, "HQ");
    // The lookup must leave an entry under its own name in the settings, and none under the
    // similar name "ViewBranchStart".
    EXPECT_TRUE(qm::AppIni().hasSection("ViewBranch"));
    EXPECT_FALSE(qm::AppIni().hasSection("ViewBranchStart"));
}

TEST_F(MovementTest, PdfAndXmlFilesParseAndCarryTheFigures) {
    fill();
    // A1 comes first by asset number, so the first ProfitLoss element is its loss: 1.00 - (2.00 -
    // 0.00) = -1.00.
    expectFiles("AssetDisposalByAssetNoRpt", "AssetDisposalByAssetNoRpt", "-1.00", "//ProfitLoss[1]", "-1.00");
    // By date A10 comes first, sold on 1 March. Its price of 1,000 at rate 3 is 333.33. The price
    // stands on both lines of a record, and the element ending in _2 is the second of the two.
    expectFiles("AssetDisposalByDateOCRpt", "AssetDisposalByDateOCRpt", "333.33", "//DisPriceOC_2[1]", "333.33");
    // The second status belongs to the later move of A1, which has no posted flag.
    expectFiles("AssetTransferLocByAssetNoRpt", "AssetTransferLocByAssetNoRpt", "Open", "//PostStatus_2[2]", "Open");
    expectFiles("AddValueByBranchRpt", "AddValueByBranchRpt", "HQ", "//Start6[1]", "HQ");
}

// The add-value reports write their elements in the order their controls
// stand, captions with their texts; one addition (B1's) is selected, so each
// band prints once.
TEST_F(MovementTest, TheAddValueReportsWriteTheirElementsInControlOrder) {
    using Names = std::vector<std::string>;
    fill();
    // On 15 March the one addition is that of B1. The asset range is narrowed to B1 for the member
    // by number, and the branch HQ set by SetUp already includes it, so all three members select
    // the same record.
    globals().StartDate = globals().EndDate = dayNumber(2024, 3, 15);
    globals().MainStartNo = globals().MainEndNo = "B1";
    // Builds the expected list from what the three members share. A label with "=" gives the
    // control's name and its caption text, one without it the name alone. The parameters are the
    // places where the members differ, and lead holds what stands before the company name.
    auto elements = [](Names lead, const char* from, const char* to, const char* assetNo, const char* valueDate) {
        Names names = {"VarCoName",           "String4",           "String9=Date :",    "VarTodayDate",
                       "String28=Description /", "String38=Addition to", "String41=Reference", "String30=Remarks",
                       "String39=PurDate",    "String40=Book Value", valueDate,           "String26=Tax Value",
                       "String43=Addition to", assetNo,             "String5=Print From :", from,
                       "String7=to ",         to,                  "VarPurDate",        "AVD:TaxValue",
                       "AVD:Reference",       "AVD:Remarks",       "AVD:BookVal",       "ValAddValueDate",
                       "AVD:AssetNo",         "ASS:Description",   "ReportPageNumber"};
        // The shared names go behind the lead, so the branch and its caption come first in the
        // member by branch, as its controls do.
        lead.insert(lead.end(), names.begin(), names.end());
        return lead;
    };
    // The report by date puts its headings over the columns of the report
    // by asset number, whose texts they are.
    const std::pair<const char*, Names> cases[] = {
        {"AddValueByAssetNoRpt",
         elements({}, "MainStartNo", "MainEndNo", "String27=Asset #", "String29=Value Date /")},
        {"AddValueByDateRpt", elements({}, "VarEndDate", "VarStartDate", "String27=Asset #", "String29=Value Date /")},
        {"AddValueByBranchRpt", elements({"Start6", "String5:2=Branch :"}, "VarStartDate", "VarEndDate",
                                         "String27=Asset #", "String29=Value Date /")},
    };
    for (const auto& [procedure, labels] : cases) {
        SCOPED_TRACE(procedure);
        const Saved saved = savedAsPdfAndXml(procedure, procedure, "fenwold", "QM_REPORT_SHOTS");
        // Without a completed run there is no XML file worth comparing, so the test stops here.
        ASSERT_TRUE(saved.completed);
        const std::string expected = common::test::expectedXmlElements(labels);
        EXPECT_EQ(common::test::xmlElementLines(saved.xml, expected), expected);
    }
}

// The disposal reports write their elements in the order their controls
// are declared, captions with their texts; one disposal (A1's) is selected.
TEST_F(MovementTest, TheDisposalReportsWriteTheirElementsInDeclarationOrder) {
    using Names = std::vector<std::string>;
    fill();
    // The day and the asset range leave A1's disposal alone: A10 and B1 were disposed of on 1
    // March, so by date and by branch nothing else falls on the 31st.
    globals().StartDate = globals().EndDate = dayNumber(2024, 3, 31);
    globals().MainStartNo = globals().MainEndNo = "A1";
    // The six members are built from one base list with the parts switched by the tab and by the
    // currency. The order of the insertions below is the expected element order, so a part must
    // stay where it is even if it could be joined with another of the same condition.
    struct Case {
        const char* procedure;
        Pick pick;
        bool original;
    } cases[] = {
        {"AssetDisposalByAssetNoRpt", Pick::AssetNo, false}, {"AssetDisposalByDateRpt", Pick::Date, false},
        {"AssetDisposalByBranchRpt", Pick::Branch, false},   {"AssetDisposalByAssetNoOCRpt", Pick::AssetNo, true},
        {"AssetDisposalByDateOCRpt", Pick::Date, true},      {"AssetDisposalByBranchOCRpt", Pick::Branch, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const bool byNumber = c.pick == Pick::AssetNo, byDate = c.pick == Pick::Date, branch = c.pick == Pick::Branch;
        Names header;
        if (branch) header = {"Start6", "String31:2=Branch :"};
        // By asset number the currency value comes at the very start, while its caption follows
        // only after the column headings, further down. By date, value and caption stand side by
        // side.
        if (c.original && byNumber) header.push_back("GLO:OrigCurrency");
        if (c.original && byDate) header.insert(header.end(), {"GLO:OrigCurrency", "String5:2=Original Currency :"});
        // This block is common to all six members. What precedes it and what follows it depends on
        // the tab.
        header.insert(header.end(), {"VarCoName", "String4", "VarStartDate", "VarEndDate", "String9=Date :",
                                     "VarTodayDate", "String29=DisposalDd", "String36=AccumCA", "String42=Chg/Allow."});
        // By branch the currency pair comes here, after the common block, and not before it as in
        // the other two.
        if (c.original && branch) header.insert(header.end(), {"GLO:OrigCurrency", "String31:3=Original Currency :"});
        // The type of disposal is printed by this one member, so its heading here and its
        // description in the detail go together under the same condition.
        if (c.original && byNumber) header.push_back("String43=Type of Disposal");
        header.insert(header.end(), {"String40=Price", "String34=Tax Value", "String28=AssetNo", "String38=PurDate/",
                                     "String41=P/(L) /"});
        if (c.original && byNumber) header.push_back("String5:2=Original Currency :");
        // The heading reads "Qty /" where a second heading stands below it and "Qty" where it
        // stands alone, which is so by date and in the original-currency member by number.
        // "Description" loses its stroke by date for the same reason.
        header.insert(header.end(), {byDate || (c.original && byNumber) ? "String26=Qty" : "String26=Qty /",
                                     byDate ? "String39=Description" : "String39=Description /",
                                     "String35=AccumDepn /", "String33=PurPrice /", "String37=Selling"});
        // By number the selection line holds two ranges, with the asset numbers and the period; by
        // date and by branch it holds the period alone. The period's own values are already in the
        // common block, so only captions are added for them.
        if (byNumber)
            header.insert(header.end(), {"String5=Print From :", "MainStartNo", "String7=to ", "MainEndNo",
                                         "String31=Period ", "String32=to "});
        else if (byDate)
            header.insert(header.end(), {"String5=Print From :", "String32=to "});
        else
            header.insert(header.end(), {"String31=Period ", "String32=to "});
        // The original-currency members print converted values held in variables, the others the
        // table's fields, so the element names change with the member while their places stay the
        // same.
        const char* cost = c.original ? "DisCostOC" : "DIS:Cost";
        const char* accDepn = c.original ? "DisAccDepnOC" : "DIS:AccDepn";
        const char* price = c.original ? "DisPriceOC" : "DIS:Price";
        const char* tax = c.original ? "DisTaxValueOC" : "DIS:TaxValue";
        const char* accCa = c.original ? "DisAccCaOC" : "DIS:AccCA";
        // The price is printed on both lines of a record, and the second control gets ":2" after
        // the name of the first.
        const char* price2 = c.original ? "DisPriceOC:2" : "DIS:Price:2";
        Names detail;
        // By branch the asset's branch leads the detail, before the part that all members share.
        if (branch) detail.push_back("ASS:Branch");
        // The two results keep one name in all members, since ProfitLoss and ChargeAllowance are
        // calculated in either currency.
        detail.insert(detail.end(), {"ASS:Description", "ASS:Quantity", cost, "VarPurDate", accDepn, price, "ProfitLoss"});
        if (c.original && byNumber) detail.push_back("DPT:Desc");
        detail.insert(detail.end(), {tax, "VarDisposalDate", accCa, price2, "ChargeAllowance", "DIS:AssetNo",
                                     "ReportPageNumber"});
        // Header names come first and detail names after them, with the page number at the end of
        // the detail list.
        header.insert(header.end(), detail.begin(), detail.end());
        const Saved saved = savedAsPdfAndXml(c.procedure, c.procedure, "fenwold", "QM_REPORT_SHOTS");
        ASSERT_TRUE(saved.completed);
        const std::string expected = common::test::expectedXmlElements(header);
        // Both sides are text with one line per element, so a failure shows the first place where
        // the order departs.
        EXPECT_EQ(common::test::xmlElementLines(saved.xml, expected), expected);
    }
}

// The unit and location transfer reports write their controls' elements in
// the order the controls stand in the report, captions with their texts;
// one day's transfers of one asset (of one branch) are selected.
TEST_F(MovementTest, TheTransferReportsWriteTheirElementsInTheirControlsOrder) {
    using common::test::ElementList;
    using common::test::joined;
    fill();
    // Narrows the members by asset number to A1. The day is set for each case in the loop, as
    // units and locations were moved on different days.
    globals().MainStartNo = globals().MainEndNo = "A1";
    // The opening block of all six reports, which differs in its title only. An entry with two
    // parts gives a name and its caption; one with a single part gives the name of a value.
    auto company = [](const char* title) {
        return ElementList{{"VarCoName"}, {"String4", title}, {"VarStartDate"}, {"VarEndDate"},
                           {"String9", "Date :"}, {"VarTodayDate"}};
    };
    const ElementList branch = {{"Start6"}, {"String31:2", "Branch :"}};
    // By asset number there are two ranges, so two captions read "to ": String7 between the
    // numbers and String32 between the dates.
    const ElementList byNumberLine = {{"String5", "Print From :"}, {"MainStartNo"}, {"String7", "to "},
                                      {"MainEndNo"},  {"String31", "Period "},  {"String32", "to "}};
    const ElementList byDateLine = {{"String5", "Print From :"}, {"String32", "to "}};
    const ElementList byBranchLine = {{"String31", "Period "}, {"String32", "to "}};
    const ElementList page = {{"ReportPageNumber"}};
    // Units: the column headings of the reports by asset number and by
    // branch (the branch's own heading after "PurDate"), then the detail.
    auto unitHeadings = [](bool byBranch) {
        ElementList h = {{"String29", "NewAsset#/ "}, {"String28", "Description /"}, {"String38", "Qty"},
                         {"String41", "Status"},      {"String34", "Remarks"},       {"String26", "TransferDate/"},
                         {"String39", "PurDate"}};
        if (byBranch) h.push_back({"String39:2", "Branch"});
        h.insert(h.end(), {{"String40", "QtyTfr"}, {"String43", "Reference"}, {"String27", "Asset #"}});
        return h;
    };
    // Shared by the three unit reports. The branch member puts the asset's branch in front of it,
    // in the case list below.
    const ElementList unitDetail = {{"VarPurDate"},   {"VarTransferDate"}, {"ASS:Quantity"}, {"TRA:NewAssetNo"},
                                    {"TRA:Reference"}, {"PostStatus"},     {"TRA:Remarks"},  {"TRA:Unit"},
                                    {"TRA:OldAssetNo"}, {"ASS:Description"}};
    // By date the captions differ in text as well as in place, so this list cannot be derived from
    // unitHeadings(). "Descriptionn /" is the caption as the report prints it, the same as in the
    // listing test.
    const ElementList unitByDateHeadings = {
        {"String29", "NewAsset#"}, {"String28", "Descriptionn /"}, {"String38", "Qty"},       {"String41", "Status"},
        {"String26", "Date"},      {"String39", "PurDate"},        {"String30", "Remarks"},   {"String40", "QtyTfr"},
        {"String43", "Reference"}, {"String27", "Old Asset # /"}};
    // Locations: the six headings over the groups by asset, the group
    // header and the detail.
    const ElementList locationHeadings = {{"String29", "Remarks"}, {"String28", "Date"},  {"String38", "Reference"},
                                          {"String41", "Status"},  {"String26", "ToLoc"}, {"String39", "FromLoc"}};
    // The date and the status carry ":2" here. The group header adds its own names before this
    // list, and these differ between the members by number and by branch.
    const ElementList locationDetail = {{"TFL:Reference"}, {"VarTransferDate:2"}, {"TFL:FromLoc"},
                                        {"TFL:ToLoc"},     {"TFL:Remarks"},       {"PostStatus:2"}};
    const ElementList locationByDateHeadings = {
        {"String25", "Description"}, {"String29", "Reference / Remarks"}, {"String28", "Asset#"},
        {"String38", "PurDate"},     {"String41", "Status"},              {"String26", "ToLoc"},
        {"String39", "FromLoc"}};
    // By date the transfer date is the group heading and has no ":2", while the status in the
    // detail keeps it.
    const ElementList locationByDate = {{"VarTransferDate"}, {"TFL:AssetNo"}, {"TFL:Reference"}, {"TFL:FromLoc"},
                                        {"TFL:ToLoc"},       {"TFL:Remarks"}, {"PostStatus:2"},  {"VarPurDate"},
                                        {"ASS:Description"}};
    struct Case {
        const char* procedure;
        int day;  // of March 2024, the one day selected
        ElementList elements;
    };
    // Each case joins its parts in the order in which the report writes them. The branch pair
    // comes before the company block, and the page number closes every list.
    const Case cases[] = {
        {"AssetTransferUnitByAssetNoRpt", 10,
         joined({company("Asset Transfer Report By Asset No"), unitHeadings(false), byNumberLine, unitDetail, page})},
        {"AssetTransferUnitByDateRpt", 10,
         joined({company("Asset Transfer Report By Date"), unitByDateHeadings, byDateLine, unitDetail, page})},
        {"AssetTransferUnitByBranchRpt", 10,
         joined({branch, company("Asset Transfer Report By Branch"), unitHeadings(true), byBranchLine,
                 {{"ASS:Branch"}}, unitDetail, page})},
        {"AssetTransferLocByAssetNoRpt", 5,
         joined({company("Asset Location Transfer Report By Asset No"), locationHeadings, byNumberLine,
                 {{"TFL:AssetNo"}, {"ASS:Description"}}, locationDetail, page})},
        {"AssetTransferLocByDateRpt", 5,
         joined({company("Asset Location Transfer Report By Date"), locationByDateHeadings, byDateLine,
                 locationByDate, page})},
        {"AssetTransferLocByBranchRpt", 5,
         joined({branch, company("Asset Location Transfer Report By Branch"), locationHeadings, byBranchLine,
                 {{"ASS:Branch"}, {"TFL:AssetNo"}, {"ASS:Description"}}, locationDetail, page})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        globals().StartDate = globals().EndDate = dayNumber(2024, 3, c.day);
        // An empty path means that no file was written, and the comparison below needs one.
        const std::filesystem::path xml = savedAsXml(c.procedure);
        ASSERT_FALSE(xml.empty());
        // The helper returns the differences as a list, so comparing it with an empty one prints
        // all of them when the test fails.
        EXPECT_EQ(common::test::elementListMismatches(xml, c.elements), std::vector<std::string>{});
    }
}

// The transfer reports place their selection line's captions and values
// where their layouts put them, each with its left edge and its top.
TEST_F(MovementTest, TheTransferReportsPlaceTheirSelectionLinesAsTheirLayoutsDo) {
    // Names a control by its label and gives its left edge. The top is kept in the case instead,
    // because all controls of a selection line share it.
    struct Place {
        const char* label;
        report::Thou x;
    };
    struct Case {
        Movement kind;
        Pick pick;
        report::Thou y;
        std::vector<Place> places;
    };
    // These places belong to the unit report alone. The location report by number has the same
    // controls with slightly different edges, MainStartNo at 656 instead of 667 for one, so it
    // needs a list of its own.
    const std::vector<Place> unitsByNumber = {{"String5", 42},       {"MainStartNo", 667},  {"String7", 1750},
                                              {"MainEndNo", 1917},   {"String31", 3125},    {"VarStartDate", 3500},
                                              {"String32", 4208},    {"VarEndDate", 4385},  {"String9", 6385},
                                              {"VarTodayDate", 6792}};
    // The location report by branch has its line at 563, lower than the 542 of the other five,
    // which is why the top is given for each case.
    const Case cases[] = {
        {Movement::UnitTransfer, Pick::AssetNo, 542, unitsByNumber},
        {Movement::UnitTransfer, Pick::Date, 542,
         {{"String5", 42}, {"VarStartDate", 667}, {"String32", 1375}, {"VarEndDate", 1552}, {"String9", 6385},
          {"VarTodayDate", 6792}}},
        {Movement::UnitTransfer, Pick::Branch, 542,
         {{"String31", 10}, {"VarStartDate", 385}, {"String32", 1094}, {"VarEndDate", 1271}, {"String31:2", 3313},
          {"Start6", 3771}, {"String9", 6385}, {"VarTodayDate", 6792}}},
        {Movement::LocationTransfer, Pick::AssetNo, 542,
         {{"String5", 42}, {"MainStartNo", 656}, {"String7", 1750}, {"MainEndNo", 1938}, {"String31", 3271},
          {"VarStartDate", 3646}, {"String32", 4354}, {"VarEndDate", 4531}, {"String9", 6385},
          {"VarTodayDate", 6792}}},
        {Movement::LocationTransfer, Pick::Date, 542,
         {{"String5", 42}, {"VarStartDate", 677}, {"String32", 1385}, {"VarEndDate", 1563}, {"String9", 6385},
          {"VarTodayDate", 6792}}},
        {Movement::LocationTransfer, Pick::Branch, 563,
         {{"String31", 10}, {"VarStartDate", 385}, {"String32", 1094}, {"VarEndDate", 1271}, {"String31:2", 3323},
          {"Start6", 3781}, {"String9", 6385}, {"VarTodayDate", 6792}}},
    };
    for (const Case& c : cases) {
        // The last argument asks for the ordinary member; the transfer reports have no
        // original-currency form in the list of members.
        const MovementMember* m = findMovement(c.kind, c.pick, false);
        ASSERT_NE(m, nullptr);
        SCOPED_TRACE(m->procedure);
        // The layout is kept in a variable because header refers into it and must not outlive it.
        report::Layout l = movementLayout(*m);
        const report::Band& header = common::pageHeaderOf(l);
        for (const Place& p : c.places) {
            const auto it = std::find_if(header.controls.begin(), header.controls.end(),
                                         [&](const report::Control& k) { return k.label == p.label; });
            // Stops before the iterator is used if no control has the label; the label is added to
            // the failure message.
            ASSERT_NE(it, header.controls.end()) << p.label;
            // Left edge and top are compared as one pair, so a failure shows both values of the
            // misplaced control.
            EXPECT_EQ(std::make_pair(it->x, it->y), std::make_pair(p.x, c.y)) << p.label;
        }
    }
}

TEST_F(MovementTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    fill();
    expectEveryTextInsideItsBoxOverEveryRange(movementReports());
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds.
TEST_F(MovementTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    fill();
    expectTheWidestCodesWhereTheirBoxesHoldThemOverEveryRange(movementReports());
}

// A table that another program holds when the report starts: the table
// objects report the open, the run goes on to the output question, and its
// first read of the table reports the failure and ends it with nothing shown.
TEST_F(MovementTest, ATableThatCannotBeOpenedIsReportedWhenTheRunReadsIt) {
    // No records are added first: the run ends at its first read of the held table, so the content
    // would never be reached.
    expectHeldTableReportedWhenRead("AssetDisposalByAssetNoRpt", "Disposal");
}

// The company table emptied after the window read its record: the run's
// own read of it stops the program, which ends; nothing is printed.
TEST_F(MovementTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    fill();
    // One member stands for each of the add-value, transfer and disposal families, because they do
    // not read the company record at the same point of their run.
    for (const char* procedure : {"AddValueByAssetNoRpt", "AssetTransferLocByAssetNoRpt", "AssetDisposalByAssetNoRpt"})
        expectTheCompanyStopEndsTheProgram(dict::Program::Fenwold, "fenwold", procedure);
}

// When each family reads the company record: the add-value reports once
// the progress window has opened and the output question is answered; the
// transfer, disposal, maintenance and assignment reports in their
// initialisation, right after the progress window has opened and before
// the question. Each has opened the company table by then.
TEST_F(MovementTest, EachFamilyReadsTheCompanyRecordWhereItsRunSays) {
    // SetUp registers the movement members alone, so the two other families named in the list must
    // be registered here before their reports can be run.
    registerMaintenanceReports();
    registerAssignmentReports();
    fill();
    // The three flags tell what has already happened when the company record is read: the progress
    // window is open, the output question is answered, and the company table is open. The middle
    // one separates the add-value reports from the rest; for a report that asks no question it is
    // false as well.
    common::test::expectTheCompanyReadWhereEachRunSays(dict::Program::Fenwold, "fenwold", {
        {"AddValueByDateRpt", {true, true, true}},
        {"AssetTransferUnitByAssetNoRpt", {true, false, true}},
        {"AssetTransferLocByBranchRpt", {true, false, true}},
        {"AssetDisposalByDateRpt", {true, false, true}},
        {"AssetDisposalByAssetNoOCRpt", {true, false, true}},  // asks no question
        {"MaintRepairsByAssetNoRpt", {true, false, true}},
        {"MaintContractByDateRpt", {true, false, true}},  // asks no question
        {"EOAAssetNoRpt", {true, false, true}},
    });
}

}  // namespace
}  // namespace qm::printmenu::test
