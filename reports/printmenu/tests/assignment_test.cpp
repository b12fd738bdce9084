// The equipment-assignment reports: every member on one fixture (open and
// ended assignments, assets not in use, a missing custodian), the telephone
// pictures, the count, the window's check, and the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qm/common/test/windowplaces.h"
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/menu.h"
#include "printmenutest.h"

namespace qm::printmenu::test {
namespace {

class AssignmentTest : public PrintMenuTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerAssignmentReports();
        globals() = MenuGlobals{};
        globals().MainStartNo = "A1";
        globals().MainEndNo = "A2";
        globals().MainStartVendor = "C1";
        globals().MainEndVendor = "C2";
        globals().StartDate = dayNumber(2024, 1, 1);
        globals().EndDate = dayNumber(2024, 12, 31);
    }
    static void telephoneFormat(const char* code) { setCompany("COM:TelFormat", code); }
    void fill() {
        add("Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Laptop"}, {"ASS:Status", "O"},
                      {"ASS:Location", "L1"}, {"ASS:CostCtr", "CC1"}, {"ASS:PurDate", day(2023, 5, 1)},
                      {"ASS:PurPrice", "2000"}, {"ASS:DepYtd", "500"}, {"ASS:DepPrior", "1800"}});
        add("Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Description", "Phone"}, {"ASS:Status", "O"},
                      {"ASS:PurDate", day(2024, 2, 1)}, {"ASS:PurPrice", "800"}, {"ASS:DepYtd", "100"}});
        add("Asset", {{"ASS:AssetNo", "A10"}, {"ASS:Description", "Sold Printer"}, {"ASS:Status", "O"},
                      {"ASS:Disposal", "S"}, {"ASS:PurPrice", "300"}});
        add("Custody", {{"CUS:CUSTODIANID", "C1"}, {"CUS:NAME", "Ann Lee"}, {"CUS:Company", "Head Office"},
                        {"CUS:Type", "E"}, {"CUS:TEL", "0123456789"}, {"CUS:FAX", "0198765432"},
                        {"CUS:HDPHONE", "0171234567"}});
        add("Custody", {{"CUS:CUSTODIANID", "C2"}, {"CUS:NAME", "Bob Tan"}, {"CUS:Type", "O"},
                        {"CUS:TEL", "5550100"}});
        // A1: with C1 since March (open), before that with C2 (ended);
        // A2: with a custodian whose record is gone (open); A10 disposed.
        add("Assignm", {{"ASM:AssetNo", "A1"}, {"ASM:CustodianID", "C1"}, {"ASM:Name", "Ann Lee"},
                        {"ASM:StartDate", day(2024, 3, 1)}, {"ASM:Type", "IT"}, {"ASM:Category", "NB"}});
        add("Assignm", {{"ASM:AssetNo", "A1"}, {"ASM:CustodianID", "C2"}, {"ASM:Name", "Bob Tan"},
                        {"ASM:StartDate", day(2024, 1, 1)}, {"ASM:EndDate", day(2024, 2, 29)}, {"ASM:Type", "IT"},
                        {"ASM:Category", "NB"}});
        add("Assignm", {{"ASM:AssetNo", "A2"}, {"ASM:CustodianID", "C9"}, {"ASM:Name", "Gone Away"},
                        {"ASM:StartDate", day(2024, 3, 1)}, {"ASM:Type", "IT"}, {"ASM:Category", "PH"}});
        add("Assignm", {{"ASM:AssetNo", "A10"}, {"ASM:CustodianID", "C1"}, {"ASM:Name", "Ann Lee"},
                        {"ASM:StartDate", day(2024, 4, 1)}});
    }
};

// Every member with the international telephone picture: the assignments
// of assets in use within the range (on assignment: not returned), the
// custodian's data from its own record (blank when gone), the net book
// value (negative when depreciation exceeds the price) and the count.
TEST_F(AssignmentTest, EveryMemberPrintsTheAssignmentsOfItsRange) {
    fill();
    telephoneFormat("I");
    const std::vector<Listing> cases = {
        {"EOAAssetNoRpt", "Equipment On Assignment Listing By Asset No", "Print From : A1 to A2",
         {"Asset No Description / CustodianID Name / Type Date Taken /",
          "Type / Category Location Cost Ctr / Telephone No / Handphone No Dd Returned",
          "PurDate PurPrice NBV Company",
          "A1 C1 E 01/03/2024",
          "Laptop Ann Lee",
          "IT NB L1 CC1 012-345-6789 017-123-4567",
          "01/05/2023 2,000.00 -300.00",
          "Head Office",
          "A2 C9 01/03/2024",
          "Phone Gone Away",
          "IT PH",
          "01/02/2024 800.00 700.00",
          "Total no. of records : 2"}},
        {"EOACustIDRpt", "Equipment On Assignment Report By Custodian ID", "Print From : C1 to C2",
         {"AssetNo Description / PurchaseDate Date Assigned",
          // "PurPrice" stands a little lower than the rest of its line.
          "PurPrice",
          "Type Category Location CostCtr Date Returned NBV",
          "C1 Ann Lee E Tel: 012-345-6789 Fax: 019-876-5432",
          "Head Office HdPhone: 017-123-4567",
          "A1 01/05/2023 01/03/2024 2,000.00",
          "Laptop",
          "IT NB L1 CC1 -300.00",
          "Total no. of records : 1"}},
        {"EOAAssignDateRpt", "Equipment On Assignment Report By Assignment Date", "Print From : 01/01/2024 to 31/12/2024",
         {"AssignDate AssetNo Description / Type Date Purchased Tel No PurPrice",
          "Custodian ID Custodian Name Date Returned HdPhone No NBV",
          "01/03/2024 A1 E 01/05/2023 012-345-6789 2,000.00",
          "Laptop",
          "C1 017-123-4567 -300.00",
          "Ann Lee",
          "01/03/2024 A2 01/02/2024 800.00",
          "Phone",
          "C9 700.00",
          "Gone Away",
          "Total no. of records : 2"}},
        {"EAHistoryAssetNoRpt", "Equipment Assignment History Report By Asset No", "Print From : A1 to A2",
         {"Asset No CustodianID Custodian Name / Type Telephone No / Handphone No Fax No",
          "Date Assigned Date Returned Company",
          "A1 PurDate: 01/05/2023 Type: IT Price: 2,000.00",
          "Laptop",
          "Category: NB NBV: -300.00",
          "C2 O 000-555-0100",
          "Bob Tan",
          "01/01/2024 29/02/2024",
          "C1 E 012-345-6789 017-123-4567 019-876-5432",
          "Ann Lee",
          "01/03/2024",
          "Head Office",
          "A2 PurDate: 01/02/2024 Type: IT Price: 800.00",
          "Phone",
          "Category: PH NBV: 700.00",
          "C9",
          "Gone Away",
          "01/03/2024",
          "Total no. of records : 3"}},
        {"EAHistoryCustIDRpt", "Equipment Assignment History Report By Custodian ID", "Print From : C1 to C2",
         {"AssetNo Description / Date Purchased Date Assigned",
          // "PurPrice" stands a little lower than the rest of its line.
          "PurPrice",
          "Type Category Location CostCtr Date Returned NBV",
          "C1 Ann Lee E Tel: 012-345-6789 Fax: 019-876-5432",
          "Head Office HdPhone: 017-123-4567",
          "A1 01/05/2023 01/03/2024 2,000.00",
          "Laptop",
          "IT NB L1 CC1 -300.00",
          "C2 Bob Tan O Tel: 000-555-0100 Fax:",
          "HdPhone:",
          "A1 01/05/2023 01/01/2024 2,000.00",
          "Laptop",
          "IT NB L1 CC1 29/02/2024 -300.00",
          "Total no. of records : 2"}},
        {"EAHistoryAssignDateRpt", "Equipment On Assignment History Report By Assignment Date", "Print From : 01/01/2024 to 31/12/2024",
         {"AssignDate AssetNo Description / Type Date Purchased Tel No PurPrice",
          "Custodian ID Custodian Name Date Returned HdPhone No NBV",
          "01/01/2024 A1 Laptop O 01/05/2023 000-555-0100 2,000.00",
          "C2 29/02/2024 -300.00",
          "Bob Tan",
          "01/03/2024 A1 Laptop E 01/05/2023 012-345-6789 2,000.00",
          "C1 017-123-4567 -300.00",
          "Ann Lee",
          "01/03/2024 A2 Phone 01/02/2024 800.00",
          "C9 700.00",
          "Gone Away",
          "Total no. of records : 3"}},
    };
    ASSERT_EQ(cases.size(), assignmentReports().size());
    expectListings(cases);
}

// A custodian's type prints whole before the date the asset was taken:
// "O" as well as "E".
TEST_F(AssignmentTest, TheCustodiansTypePrintsWholeBeforeTheDateTaken) {
    fill();
    {
        common::test::Adder custody("Custody");
        db::Table& t = custody.table();
        ASSERT_TRUE(t.setPhysical());
        while (t.next() && common::test::words(t.rec().toText(t.rec().field("CUS:CUSTODIANID"))) != "C1") {
        }
        t.rec()["CUS:Type"] = "O";
        ASSERT_TRUE(t.put());
    }
    const std::vector<std::string> lines = run("EOAAssetNoRpt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "A1 C1 O 01/03/2024"), lines.end());
}

TEST_F(AssignmentTest, TelephonesFollowTheCompanysFormat) {
    struct Case {
        const char *format, *stored, *shown;
    } cases[] = {
        {"I", "0123456789", "012-345-6789"},
        {"L", "0123456789", "001-23456789"},  // eight digit positions after the dash
        {"L", "12", "000-00000012"},
        {"F", "+60 3-1234 5678", "+60 3-1234 5678"},
        {"", "12 34", "12 34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.stored);
        EXPECT_EQ(reportTelephone(c.format, c.stored), c.shown);
    }
}

TEST_F(AssignmentTest, PrintChecksOnlyThatFromDoesNotComeAfterTo) {
    fill();
    const std::string invalid = "Invalid selection.  FROM: field cannot be greater than TO: field ";
    MenuGlobals& g = globals();
    struct Case {
        AssignRange tab;
        const char *from, *to;
        int32_t start, end;
        bool history;
        const char* report;  // "" when refused
    } cases[] = {
        {AssignRange::AssetNo, "A2", "A1", 0, 0, false, ""},
        {AssignRange::AssetNo, "A1", "", 0, 0, false, ""},  // a filled FROM comes after a blank TO
        {AssignRange::AssetNo, "", "A2", 0, 0, true, "EAHistoryAssetNoRpt"},
        {AssignRange::Custodian, "C2", "C1", 0, 0, false, ""},
        {AssignRange::Custodian, "C1", "C1", 0, 0, false, "EOACustIDRpt"},
        {AssignRange::AssignDate, "", "", dayNumber(2024, 3, 2), dayNumber(2024, 3, 1), true, ""},
        {AssignRange::AssignDate, "", "", dayNumber(2024, 3, 1), dayNumber(2024, 3, 1), true,
         "EAHistoryAssignDateRpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " tab " + std::to_string(int(c.tab)));
        if (c.tab == AssignRange::Custodian) g.MainStartVendor = c.from, g.MainEndVendor = c.to;
        else g.MainStartNo = c.from, g.MainEndNo = c.to;
        g.StartDate = c.start, g.EndDate = c.end;
        useServices();
        shown.clear();
        EXPECT_EQ(printAssignment(c.tab, c.history), *c.report != 0);
        EXPECT_EQ(shownReport(), c.report);
        if (!*c.report) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, invalid);
        }
    }
}

// Both print buttons of the date tab show the date formats; no other button does.
TEST_F(AssignmentTest, TheDateTabsPrintButtonsShowTheDateFormats) {
    tablesPerThread();
    EXPECT_EQ(common::test::dateFormatTipped("Print Equipment Assignment Report", PrintEquipmentAssignment),
              (std::vector<std::string>{"?BUTTON3:17", "?BUTTON3:18"}));
}

TEST_F(AssignmentTest, PdfAndXmlFilesParseAndCarryTheCount) {
    fill();
    telephoneFormat("L");
    expectFiles("EAHistoryCustIDRpt", "EAHistoryCustIDRpt", "Tel: 001-23456789", "//ASM_AssetNo_2", "2");
    expectFiles("EAHistoryCustIDRpt", "EAHistoryCustIDRpt", "-300.00", "//NetBookValue[1]", "-300.00");
}

// Each member writes the fields and variables its description names, the
// count ASM:AssetNo:2 and the page number, and the captions of its heading,
// columns, group and total.
TEST_F(AssignmentTest, EveryMemberWritesTheFieldsAndCaptionsOfItsDescription) {
    using Names = std::vector<std::string>;
    fill();
    const Names end = {"VarCoName", "VarTodayDate", "ASM:AssetNo:2", "ReportPageNumber"};
    const Names heading = {"Print From :", "to ", "Date :", "Total no. of records :"};
    const Names byAssetNo = {"MainStartNo", "MainEndNo"}, byCustodian = {"MainStartVendor", "MainEndVendor"},
                byDate = {"VarStartDate", "VarEndDate"};
    // The custodian's group of the reports by custodian ID, and its captions.
    const Names custodianGroup = {"ASM:CustodianID", "ASM:Name", "CUS:Type", "VarTel", "VarFax", "CUS:Company",
                                  "VarHP"};
    const Names custodianCaptions = {"Tel:", "Fax:", "HdPhone:", "AssetNo", "Description /", "Date Assigned",
                                     "PurPrice", "Type", "Category", "Location", "CostCtr", "Date Returned", "NBV"};
    const Names custodianLines = {"ASM:AssetNo", "ASS:Description", "VarPurchaseDate", "VarStartDate", "ASS:PurPrice",
                                  "ASM:Type", "ASM:Category", "ASS:Location", "ASS:CostCtr", "VarReturnDate",
                                  "NetBookValue"};
    // The reports by assignment date.
    const Names dateLines = {"VarAssignDate",   "ASM:AssetNo", "ASS:Description", "CUS:Type",
                             "VarPurchaseDate", "VarTel",      "ASS:PurPrice",    "ASM:CustodianID",
                             "ASM:Name",        "VarReturnDate", "VarHP",         "NetBookValue"};
    const Names dateCaptions = {"AssignDate",     "AssetNo",        "Description /", "Type",       "Date Purchased",
                                "Tel No",         "PurPrice",       "Custodian ID",  "Custodian Name",
                                "Date Returned",  "HdPhone No",     "NBV"};
    const std::vector<NamedElements> cases = {
        {"EOAAssetNoRpt",
         joinedNames({end, byAssetNo,
              {"ASM:AssetNo", "ASS:Description", "ASM:CustodianID", "ASM:Name", "CUS:Type", "VarStartDate", "ASM:Type",
               "ASM:Category", "ASS:Location", "ASS:CostCtr", "VarTel", "VarHP", "VarReturnDate", "VarPurchaseDate",
               "ASS:PurPrice", "NetBookValue", "CUS:Company"}}),
         joinedNames({heading,
              {"Equipment On Assignment Listing By Asset No", "Asset No", "Description /", "CustodianID", "Name /",
               "Type", "Date Taken /", "Type /", "Category", "Location", "Cost Ctr /", "Telephone No /",
               "Handphone No", "Dd Returned", "PurDate", "PurPrice", "NBV", "Company"}})},
        {"EOACustIDRpt", joinedNames({end, byCustodian, custodianGroup, custodianLines}),
         joinedNames({heading, {"Equipment On Assignment Report By Custodian ID", "PurchaseDate"}, custodianCaptions})},
        {"EOAAssignDateRpt", joinedNames({end, byDate, dateLines}),
         joinedNames({heading, {"Equipment On Assignment Report By Assignment Date"}, dateCaptions})},
        {"EAHistoryAssetNoRpt",
         joinedNames({end, byAssetNo,
              {"ASM:AssetNo", "ASS:Description", "VarPurchaseDate", "ASM:Type", "ASS:PurPrice", "ASM:Category",
               "NetBookValue", "ASM:CustodianID", "ASM:Name", "CUS:Type", "VarTel", "VarHP", "VarFax", "VarStartDate",
               "VarReturnDate", "CUS:Company"}}),
         joinedNames({heading,
              {"Equipment Assignment History Report By Asset No", "Asset No", "CustodianID", "Custodian Name /",
               "Type", "Telephone No /", "Handphone No", "Fax No", "Date Assigned", "Date Returned", "Company",
               "PurDate:", "Type:", "Price:", "Category:", "NBV:"}})},
        {"EAHistoryCustIDRpt", joinedNames({end, byCustodian, custodianGroup, custodianLines}),
         joinedNames({heading, {"Equipment Assignment History Report By Custodian ID", "Date Purchased"}, custodianCaptions})},
        {"EAHistoryAssignDateRpt", joinedNames({end, byDate, dateLines}),
         joinedNames({heading, {"Equipment On Assignment History Report By Assignment Date"}, dateCaptions})},
    };
    expectFieldsAndCaptions(cases);
}

// The ranges' values as wide as their fields (an asset number of 16, a
// custodian ID of 9 characters, in digits and in the widest letters, with an
// open assignment in the range): in digits they print whole; in wide letters
// those that need more room than the page gives them before "to " are cut
// there; nothing on the heading's line prints over anything.
TEST_F(AssignmentTest, EveryMemberPrintsTheWidestRangeClearOfItsNeighbours) {
    for (const char c : {'9', 'W'}) {
        SCOPED_TRACE(std::string(1, c));
        const std::string asset(16, c), custodian(9, c);
        add("Asset", {{"ASS:AssetNo", asset}, {"ASS:Description", "Wide"}, {"ASS:Status", "O"}});
        add("Assignm", {{"ASM:AssetNo", asset}, {"ASM:CustodianID", custodian}, {"ASM:Name", "Wide"},
                        {"ASM:StartDate", day(2024, 6, 1)}});
        MenuGlobals& g = globals();
        g.MainStartNo = g.MainEndNo = asset;
        g.MainStartVendor = g.MainEndVendor = custodian;
        g.StartDate = g.EndDate = dayNumber(2024, 6, 1);
        for (const AssignMember& m : assignmentReports()) {
            SCOPED_TRACE(std::string(m.procedure));
            const common::test::MemberPages got =
                pagesOf([&] { return common::reportCatalog().run(std::string(m.procedure)); });
            ASSERT_TRUE(got.pages);
            if (c == '9') {
                EXPECT_EQ(common::test::cutValues(*got.pages), std::vector<std::string>{});
            }
            // The heading's lines above the column headings' box (from 700).
            EXPECT_EQ(common::test::textClashes(*got.pages, 0, 1400, false), std::vector<std::string>{});
        }
    }
}

TEST_F(AssignmentTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    fill();
    expectEveryTextInsideItsBoxOverEveryRange(assignmentReports());
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds.
TEST_F(AssignmentTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    fill();
    expectTheWidestCodesWhereTheirBoxesHoldThemOverEveryRange(assignmentReports());
}

// The company table emptied after the window read its record: the run's
// own read of it stops the program, which ends; nothing is printed.
TEST_F(AssignmentTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    fill();
    expectTheCompanyStopEndsTheProgram(dict::Program::Fenwold, "fenwold", "EOAAssetNoRpt");
}

}  // namespace
}  // namespace qm::printmenu::test
