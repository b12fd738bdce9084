// The maintenance reports: every member on one fixture (its range, its
// filter on the assets in use, its groups and totals), the window's checks,
// and the PDF and XML files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/printmenu/maintenance.h"
#include "qm/printmenu/menu.h"
#include "printmenutest.h"

namespace qm::printmenu::test {
namespace {

// Runs the five maintenance members on one small set of tables. SetUp registers the members and
// puts the selection back to known values, fill() adds the records, and a test then changes the
// selection and leaves the running and comparing to shared helpers. The selection lives in
// globals(), not in the fixture, so a test must set it before the report starts. SetUp adds no
// records; a test that needs them calls fill() itself.
class MaintenanceTest : public PrintMenuTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerMaintenanceReports();
        // The selection is reached through globals() and is not a member of the fixture, so it is
        // assigned afresh here; otherwise ranges set by one test could reach the next one in the
        // same process.
        globals() = MenuGlobals{};
        globals().StartDate = dayNumber(2025, 1, 1);
        globals().EndDate = dayNumber(2025, 12, 31);
        // Asset numbers compare as text: "A10" comes after "A1" and before "A2", so this range
        // takes in all three assets of fill() and leaves out "GONE".
        globals().MainStartNo = "A1";
        globals().MainEndNo = "A2";
        // "ENGINE" sorts before "SERVICE", so the range is in order and takes in both repair types
        // that fill() uses.
        globals().MainStartRepairType = "ENGINE";
        globals().MainEndRepairType = "SERVICE";
    }
    // The records are chosen so that a wrong filter, order or sum changes a printed line. Dates
    // lie on the first day of the period, on its last day and one day before it, and several
    // records fail just one condition. Changing an amount or a date here changes the expected
    // lines and totals of the tests below.
    void fill() {
        add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Forklift Truck With Side Shift Attachment"},
                      {"ASS:Status", "O"}, {"ASS:Location", "L1"}, {"ASS:CostCtr", "CC1"}, {"ASS:Branch", "HQ"},
                      {"ASS:PurDate", day(2020, 1, 15)}, {"ASS:Quantity", "1"}, {"ASS:PurPrice", "25000"}});
        // The disposal code takes A10 out of the assets in use: the repairs by type and both
        // contract members leave it out, while the repairs by asset number and by date still print
        // it. Its location, cost centre and branch stay blank, so its line goes straight from the
        // purchase date to the quantity.
        add("Asset", {{"ASS:AssetNo", "A10"}, {"ASS:Description", "Old Compressor"}, {"ASS:Status", "O"},
                      {"ASS:Disposal", "S"}, {"ASS:PurDate", day(2015, 3, 1)}, {"ASS:Quantity", "2"},
                      {"ASS:PurPrice", "1200.5"}});
        add("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Description", "Lathe"}, {"ASS:Status", "O"},
                      {"ASS:PurDate", day(2019, 2, 1)}, {"ASS:Quantity", "1"}, {"ASS:PurPrice", "8000"}});
        // V1 is the one vendor on file. Repair R1 names V9, which has no record, so its line shows
        // the number with no name after it and the repair still counts in the totals.
        add("Vendor", {{"VEN:VendNo", "V1"}, {"VEN:Name", "Acme Services"}});

        // R2 is added before R1 although it is the later repair, so the listing can be right only
        // if the report sorts by date. The two stand on the last and the first day of the period,
        // which shows that both ends are included.
        add("Repairs", {{"REP:AssetNo", "A1"}, {"REP:Date", day(2025, 12, 31)}, {"REP:Reference", "R2"},
                        {"REP:Type", "SERVICE"}, {"REP:VendNo", "V1"}, {"REP:Amount", "150"},
                        {"REP:Remarks", "Annual service and brake check"}});
        add("Repairs", {{"REP:AssetNo", "A1"}, {"REP:Date", day(2025, 1, 1)}, {"REP:Reference", "R1"},
                        {"REP:Type", "ENGINE"}, {"REP:VendNo", "V9"}, {"REP:Amount", "1000.25"}});
        // By date, R3 shares its day with R1: 1,000.25 + 99.75 gives that day's total of 1,100.00.
        // By repair type it is dropped with its disposed asset, and the ENGINE total stays at
        // 1,000.25.
        add("Repairs", {{"REP:AssetNo", "A10"}, {"REP:Date", day(2025, 1, 1)}, {"REP:Reference", "R3"},
                        {"REP:Type", "ENGINE"}, {"REP:VendNo", "V1"}, {"REP:Amount", "99.75"}});
        // R4 lies one day before the period. By asset number A2 therefore has nothing to show and
        // gets no group, not even an empty one. By repair type dates do not count, so its 40.00
        // joins the 150.00 of R2 to make 190.00.
        add("Repairs", {{"REP:AssetNo", "A2"}, {"REP:Date", day(2024, 12, 31)}, {"REP:Reference", "R4"},
                        {"REP:Type", "SERVICE"}, {"REP:Amount", "40"}});
        // No asset record exists for "GONE". By date the repair still prints, with a blank
        // description and a total of 5.00; by repair type it drops out, as it belongs to no asset
        // in use; by asset number it lies outside the range.
        add("Repairs", {{"REP:AssetNo", "GONE"}, {"REP:Date", day(2025, 6, 1)}, {"REP:Reference", "R5"},
                        {"REP:Type", "ENGINE"}, {"REP:Amount", "5"}});

        // Started inside the year and running on; started before and ending
        // inside; of a disposed asset; of an asset that is gone.
        add("Contract", {{"CON:AssetNo", "A1"}, {"CON:ContNo", "C-200"}, {"CON:VendNo", "V1"},
                         {"CON:StartDd", day(2025, 6, 15)}, {"CON:ENDDD", day(2028, 6, 14)}, {"CON:Amount", "1200"},
                         {"CON:Remarks", "Full cover"}});
        // C-100 starts before the period and ends inside it, so it shows by expiry date and not by
        // asset number. C-200 is the reverse: it starts in June 2025 and ends in 2028.
        add("Contract", {{"CON:AssetNo", "A2"}, {"CON:ContNo", "C-100"}, {"CON:VendNo", "V7"},
                         {"CON:StartDd", day(2024, 7, 1)}, {"CON:ENDDD", day(2025, 6, 30)}, {"CON:Amount", "300.5"}});
        // Both dates of this contract lie inside the period, so the disposal of A10 is what keeps
        // it out of the two contract members.
        add("Contract", {{"CON:AssetNo", "A10"}, {"CON:ContNo", "C-300"}, {"CON:StartDd", day(2025, 2, 1)},
                         {"CON:ENDDD", day(2025, 3, 1)}, {"CON:Amount", "75"}});
        // By expiry date no asset range applies, so the missing asset record alone must keep this
        // contract out.
        add("Contract", {{"CON:AssetNo", "GONE"}, {"CON:ContNo", "C-400"}, {"CON:StartDd", day(2025, 2, 1)},
                         {"CON:ENDDD", day(2025, 3, 1)}, {"CON:Amount", "80"}});
    }
};

// Every member: title, selection line, headings, groups with their totals
// and the grand total. By asset number and by date every repair of the
// period counts; by repair type every date, but only assets in use; the
// contracts only of assets in use, the period on their start (by asset
// number) or their end (by expiry date).
TEST_F(MaintenanceTest, EveryMemberPrintsItsSelectionWithItsTotals) {
    fill();
    // Each string is one printed line with the space between its columns closed up to one blank,
    // and an empty column leaves no trace. The totals add up: by asset number 1,150.25 + 99.75 =
    // 1,250.00, by date 1,100.00 + 5.00 + 150.00 = 1,255.00, by repair type 1,000.25 + 190.00 =
    // 1,190.25.
    const std::vector<Listing> cases = {
        {"MaintRepairsByAssetNoRpt", "Repairs & Maintenance Report By Asset No", "Print From : A1 to A2 Period 01/01/2025 to 31/12/2025",
         {"Asset # Description PurDate Loc CCtr Branch Qty PurPrice",
          "Reference Repair Type Vendor No & Name Remarks Amount",
          "A1 Forklift Truck With Side 15/01/2020 L1 CC1 HQ 1 25,000.00",
          "01/01/2025 R1 ENGINE V9 1,000.25",
          "31/12/2025 R2 SERVICE V1 Acme Services Annual service an 150.00",
          "Total Amount : 1,150.25",
          "A10 Old Compressor 01/03/2015 2 1,200.50",
          "01/01/2025 R3 ENGINE V1 Acme Services 99.75",
          "Total Amount : 99.75",
          "Grand Total : 1,250.00"}},
        {"MaintRepairsByDateRpt", "Repairs & Maintenance Report By Date", "Print From : 01/01/2025 to 31/12/2025",
         {"Asset # Description Reference Repair Type Remarks Amount",
          "01/01/2025",
          "A1 Forklift Truck With Side R1 ENGINE 1,000.25",
          "A10 Old Compressor R3 ENGINE 99.75",
          "Total Amount : 1,100.00",
          "01/06/2025",
          "GONE R5 ENGINE 5.00",
          "Total Amount : 5.00",
          "31/12/2025",
          "A1 Forklift Truck With Side R2 SERVICE Annual service and bra 150.00",
          "Total Amount : 150.00",
          "Grand Total : 1,255.00"}},
        {"MaintRepairsByTypeRpt", "Repairs & Maintenance Report By Repair Type", "Print From : ENGINE to SERVICE",
         {"Asset # Date Description Reference VendorNo Remarks Amount",
          "Repair Type : ENGINE",
          "A1 01/01/2025 Forklift Truck With Side R1 V9 1,000.25",
          "Total Amount : 1,000.25",
          "Repair Type : SERVICE",
          "A2 31/12/2024 Lathe R4 40.00",
          "A1 31/12/2025 Forklift Truck With Side R2 V1 Annual service 150.00",
          "Total Amount : 190.00",
          "Grand Total : 1,190.25"}},
        {"MaintContractByAssetNoRpt", "Maintenance Contract Report By Asset No", "Print From : A1 to A2 Period 01/01/2025 to 31/12/2025",
         {"Asset # Description / Contract No / From To Amount",
          "Remarks VendorNo",
          "A1 Forklift Truck With Side Shift Atta C-200 15/06/2025 14/06/2028 1,200.00",
          "Full cover V1",
          "Grand Total : 1,200.00"}},
        {"MaintContractByDateRpt", "Maintenance Contract Report By Expiry Date", "Print from: 01/01/2025 to 31/12/2025",
         {"Expiry Date AssetNo Description / StartDd Contract No / Amount",
          "Remarks VendorNo",
          "30/06/2025 A2 Lathe 01/07/2024 C-100 300.50",
          "V7",
          "Grand Total : 300.50"}},
    };
    // A member registered without a case here stops the test, so a new report cannot go unchecked.
    ASSERT_EQ(cases.size(), maintenanceReports().size());
    expectListings(cases);
}

TEST_F(MaintenanceTest, AnEmptySelectionShowsNoRecords) {
    fill();
    // One day with no repair, contract start or contract end empties the members that look at
    // dates. The repairs by type do not, so they need the unused type "PAINT" as well.
    globals().StartDate = globals().EndDate = dayNumber(2030, 1, 1);
    globals().MainStartRepairType = globals().MainEndRepairType = "PAINT";
    expectNoRecords(maintenanceReports());
}

// The print buttons check the period with the tab's own range only.
TEST_F(MaintenanceTest, PrintReportChecksThePeriodAndTheTabsRange) {
    fill();
    // The double blanks and the blank at the end belong to the messages, which are compared whole.
    const std::string invalid = "Invalid selection.  FROM: field cannot be greater than TO: field ";
    const std::string blank = "Field completion error.  All fields must be duly completed ";
    const int32_t d1 = dayNumber(2025, 1, 1), d2 = dayNumber(2025, 12, 31);
    // The range order is checked before blanks. A blank TO sorts before any FROM and a zero end
    // date lies before any start, so both give the "Invalid selection" message; only a blank FROM
    // gets as far as the "Field completion" one. Equal ends pass, as ENGINE to ENGINE shows.
    struct Case {
        bool contract;
        // For repairs 0 is the asset number, 1 the date and 2 the repair type; for contracts 0 is
        // the asset number and 1 the expiry date. Values that belong to another tab may be
        // reversed or blank without a refusal.
        int tab;
        const char *from, *to, *typeFrom, *typeTo;
        int32_t start, end;
        // Empty when the checks pass. The return value follows the checks and not the output, so a
        // selection that passes and finds nothing still returns true with no report shown.
        std::string message;
        const char* report;
    } cases[] = {
        {false, 0, "A100", "A050", "", "", d1, d2, invalid, ""},
        {false, 0, "A1", "A2", "", "", d2, d1, invalid, ""},
        {false, 0, "", "A2", "", "", d1, d2, blank, ""},
        {false, 0, "A1", "A2", "", "", 0, d2, blank, ""},
        {false, 0, "A1", "A2", "", "", d1, 0, invalid, ""},
        {false, 0, "A1", "A2", "SERVICE", "ENGINE", d1, d2, "", "MaintRepairsByAssetNoRpt"},
        {false, 1, "", "", "", "", d1, d2, "", "MaintRepairsByDateRpt"},
        {false, 2, "A2", "A1", "SERVICE", "ENGINE", d1, d2, invalid, ""},
        {false, 2, "A2", "A1", "ENGINE", "", d1, d2, invalid, ""},
        {false, 2, "A2", "A1", "", "SERVICE", d1, d2, blank, ""},
        {false, 2, "A2", "A1", "ENGINE", "ENGINE", d1, d2, "", "MaintRepairsByTypeRpt"},
        {true, 0, "A1", "A2", "", "", d1, d2, "", "MaintContractByAssetNoRpt"},
        {true, 1, "", "", "", "", d1, d1, "", ""},  // passes; no contract ends that day
        {true, 1, "", "", "", "", d1, d2, "", "MaintContractByDateRpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contract ? "contract" : "repairs") + " tab " + std::to_string(c.tab) + " " +
                     c.from + ".." + c.to + " " + c.typeFrom + ".." + c.typeTo);
        MenuGlobals& g = globals();
        g.MainStartNo = c.from, g.MainEndNo = c.to, g.MainStartRepairType = c.typeFrom;
        g.MainEndRepairType = c.typeTo, g.StartDate = c.start, g.EndDate = c.end;
        useServices();
        // The list is emptied for each case because a refusal must leave exactly one message, and
        // those of earlier cases would add to the count.
        shown.clear();
        EXPECT_EQ(printMaintenance(c.contract, c.tab), c.message.empty());
        EXPECT_EQ(shownReport(), c.report);
        if (!c.message.empty()) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, "");
        }
    }
}

TEST_F(MaintenanceTest, PdfAndXmlFilesParseAndCarryTheTotals) {
    fill();
    // In the XML names a colon becomes an underscore, so REP_Amount_2 is the group total
    // "REP:Amount:2". Its second occurrence belongs to SERVICE: 40.00 + 150.00 = 190.00.
    expectFiles("MaintRepairsByTypeRpt", "MaintRepairsByTypeRpt", "Grand Total : 1,190.25", "//REP_Amount_2[2]",
                "190.00");
    expectFiles("MaintRepairsByTypeRpt", "MaintRepairsByTypeRpt", "Total Amount : 1,000.25", "//REP_Amount_3",
                "1,190.25");
}

// Each member writes the fields and variables its description names (a
// group total and the grand total named, as the tag rule names a second and
// third control on a field, after the field with ":2" and ":3") and the
// captions of its heading, columns, groups and totals.
TEST_F(MaintenanceTest, EveryMemberWritesTheFieldsAndCaptionsOfItsDescription) {
    using Names = std::vector<std::string>;
    fill();
    const Names page = {"VarCoName", "VarTodayDate", "ReportPageNumber"};
    // The repair members total on two levels, so ":2" is the group total and ":3" the grand total.
    // The contract members have no groups, so there ":2" is already the grand total.
    const Names repairTotals = {"REP:Amount:2", "REP:Amount:3"};
    const Names repairCaptions = {"Print From :", "to ", "Date :", "Total Amount :", "Grand Total :"};
    // Names that occur twice are listed twice: the repairs by asset number print two ranges, so
    // "to " comes once from the shared captions and once from the member's own list. Captions must
    // match to the letter, as "Print from:" in the contracts by expiry date shows against "Print
    // From :" elsewhere.
    const std::vector<NamedElements> cases = {
        {"MaintRepairsByAssetNoRpt",
         joinedNames({page, repairTotals,
              {"MainStartNo", "MainEndNo", "VarStartDate", "VarEndDate", "REP:AssetNo", "ASS:Description",
               "VarPurDate", "ASS:Location", "ASS:CostCtr", "ASS:Branch", "ASS:Quantity", "ASS:PurPrice",
               "VarRepairDate", "REP:Reference", "REP:Type", "REP:VendNo", "VEN:Name", "REP:Remarks",
               "REP:Amount"}}),
         joinedNames({repairCaptions,
              {"Repairs & Maintenance Report By Asset No", "Period ", "to ", "Asset #", "Description", "PurDate",
               "Loc", "CCtr", "Branch", "Qty", "PurPrice", "Reference", "Repair Type", "Vendor No & Name", "Remarks",
               "Amount"}})},
        {"MaintRepairsByDateRpt",
         joinedNames({page, repairTotals,
              {"VarStartDate", "VarEndDate", "VarRepairDate", "REP:AssetNo", "ASS:Description", "REP:Reference",
               "REP:Type", "REP:Remarks", "REP:Amount"}}),
         joinedNames({repairCaptions,
              {"Repairs & Maintenance Report By Date", "Asset #", "Description", "Reference", "Repair Type",
               "Remarks", "Amount"}})},
        {"MaintRepairsByTypeRpt",
         joinedNames({page, repairTotals,
              {"MainStartRepairType", "MainEndRepairType", "REP:Type", "REP:AssetNo", "VarRepairDate",
               "ASS:Description", "REP:Reference", "REP:VendNo", "REP:Remarks", "REP:Amount"}}),
         joinedNames({repairCaptions,
              {"Repairs & Maintenance Report By Repair Type", "Repair Type :", "Asset #", "Date", "Description",
               "Reference", "VendorNo", "Remarks", "Amount"}})},
        {"MaintContractByAssetNoRpt",
         joinedNames({page,
              {"MainStartNo", "MainEndNo", "VarStartDate", "VarEndDate", "CON:AssetNo", "ASS:Description",
               "CON:Remarks", "CON:ContNo", "CON:VendNo", "VarContractDate", "VarContractExpDate", "CON:Amount",
               "CON:Amount:2"}}),
         {"Maintenance Contract Report By Asset No", "Print From :", "to ", "Period ", "to ", "Date :", "Asset #",
          "Description /", "Remarks", "Contract No /", "VendorNo", "From", "To", "Amount", "Grand Total :"}},
        {"MaintContractByDateRpt",
         joinedNames({page,
              {"VarStartDate", "VarEndDate", "VarContractExpDate", "CON:AssetNo", "ASS:Description", "CON:Remarks",
               "VarContractDate", "CON:ContNo", "CON:VendNo", "CON:Amount", "CON:Amount:2"}}),
         {"Maintenance Contract Report By Expiry Date", "Print from:", "to ", "Date :", "Expiry Date", "AssetNo",
          "Description /", "Remarks", "StartDd", "Contract No /", "VendorNo", "Amount", "Grand Total :"}},
    };
    expectFieldsAndCaptions(cases);
}

TEST_F(MaintenanceTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    fill();
    expectEveryTextInsideItsBoxOverEveryRange(maintenanceReports());
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds.
TEST_F(MaintenanceTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    fill();
    expectTheWidestCodesWhereTheirBoxesHoldThemOverEveryRange(maintenanceReports());
}

// The company table emptied after the window read its record: the run's
// own read of it stops the program, which ends; nothing is printed.
TEST_F(MaintenanceTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    fill();
    expectTheCompanyStopEndsTheProgram(dict::Program::Fenwold, "fenwold", "MaintRepairsByAssetNoRpt");
}

}  // namespace
}  // namespace qm::printmenu::test
