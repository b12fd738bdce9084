// The vendor listings: each member's range and order, the telephone
// pictures, the one-line address, the window's checks, and the files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "qm/dict/tables.h"
#include "qm/printmenu/menu.h"
#include "printmenutest.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/printmenu/vendors.h"

namespace qm::printmenu::test {
namespace {

class VendorTest : public PrintMenuTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        registerVendorReports();
        globals() = MenuGlobals{};
        globals().MainStartVendorNo = "1";
        globals().MainEndVendorNo = "2";
        globals().Start5 = "ACME";
        globals().End5 = "BETA";
    }
    void fill() {
        setCompany("COM:TelFormat", "I");
        // Numbers compare as text: 1, 10 and 2 are in 1..2, 3 is not.
        add("Vendor", {{"VEN:VendNo", "2"}, {"VEN:Name", "Beta Supplies"}, {"VEN:ABBREV", "BETA"},
                       {"VEN:Tel", "0123456789"}, {"VEN:Addr1", "1 High St"}, {"VEN:Addr3", "Town"}});
        add("Vendor", {{"VEN:VendNo", "10"}, {"VEN:Name", "Acme Office Furniture And Fittings Ltd"},
                       {"VEN:ABBREV", "ACME"}, {"VEN:Contact", "Jo Smith"}, {"VEN:Fax", "5550100"},
                       {"VEN:Email", "sales@acme.test"}, {"VEN:WebSite", "acme.test"}});
        add("Vendor", {{"VEN:VendNo", "1"}, {"VEN:Name", "Acme Repairs"}, {"VEN:ABBREV", "ACME"},
                       {"VEN:HdPhone", "0171234567"}});
        add("Vendor", {{"VEN:VendNo", "3"}, {"VEN:Name", "Gamma"}, {"VEN:ABBREV", "GAMMA"}});
    }
};

// Every member: by number 1..2 takes 1, 10 and 2 (text order), by
// abbreviation ACME..BETA takes both ACME vendors in number order; the
// telephones through the international picture (a blank one stays blank).
TEST_F(VendorTest, EveryMemberPrintsItsRangeInItsOrder) {
    fill();
    const std::vector<Listing> cases = {
        {"DetVendorVendorNoRpt", "Detailed Vendor Listing By Vendor No", "Print From : 1 to 2",
         {"1",
          "Acme Repairs Contact :",
          "Tel/Fax :",
          "Mobile Phone : 017-123-4567",
          "Email :",
          "Web Site :",
          "10",
          "Acme Office Furniture And Fittings Contact :",
          "Jo Smith",
          "Tel/Fax : 000-555-0100",
          "Mobile Phone :",
          "Email : sales@acme.test",
          "Web Site : acme.test",
          "2",
          "Beta Supplies Contact :",
          "1 High St Tel/Fax : 012-345-6789",
          "Mobile Phone :",
          "Town Email :",
          "Web Site :"}},
        {"SumVendorVendorNoRpt", "Summary Vendor Listing By Vendor No", "Print From : 1 to 2",
         {"Vendor# Name / Telephone Fax No Mobile Phone",
          "Contact Address",
          "1 Acme Repairs 017-123-4567",
          ", , ,",
          "10 Acme Office Furniture And Fittings 000-555-0100",
          "Jo Smith , , ,",
          "2 Beta Supplies 012-345-6789",
          "1 High St, , Town,"}},
        {"DetVendorVendorNameRpt", "Detailed Vendor Listing By Vendor Name", "Print From : ACME to BETA",
         {"Acme Repairs 1 Contact :",
          "Tel/Fax :",
          "Mobile Phone : 017-123-4567",
          "Email :",
          "Web Site :",
          "Acme Office Furniture And Fittin 10 Contact :",
          "Jo Smith",
          "Tel/Fax : 000-555-0100",
          "Mobile Phone :",
          "Email : sales@acme.test",
          "Web Site : acme.test",
          "Beta Supplies 2 Contact :",
          "1 High St Tel/Fax : 012-345-6789",
          "Mobile Phone :",
          "Town Email :",
          "Web Site :"}},
        {"SumVendorVendorNameRpt", "Summary Vendor Listing By Vendor Name", "Print From : ACME to BETA",
         {"Vendor Name Vendor No Telephone Fax No Mobile Phone",
          "Contact Address",
          "Acme Repairs 1 017-123-4567",
          ", , ,",
          "Acme Office Furniture And Fitt 10 000-555-0100",
          "Jo Smith , , ,",
          "Beta Supplies 2 012-345-6789",
          "1 High St, , Town,"}},
    };
    ASSERT_EQ(cases.size(), vendorReports().size());
    expectListings(cases);
}

TEST_F(VendorTest, TheSummaryAddressKeepsEverySeparatorAndIsCutAt90) {
    EXPECT_EQ(joinedAddress("1 High St   ", "", "Town ", ""), "1 High St, , Town, ");
    const std::string line(35, 'x');
    EXPECT_EQ(joinedAddress(line, line, line, line).size(), 90u);
}

TEST_F(VendorTest, PrintRefusesABlankThenAnInvertedRangeOfItsOwnTab) {
    fill();
    const std::string blank = "All entry fields box must be duly completed. Blank entries are not permitted.";
    const std::string invalid = "Invalid selection.  FROM: field cannot be greater than TO: field ";
    MenuGlobals& g = globals();
    struct Case {
        bool byName;
        const char *from, *to;
        std::string message;  // "" when the listing runs
        const char* title;
    } cases[] = {
        {false, "   ", "2", blank, "Fields Entry Error"},
        {false, "3", "", blank, "Fields Entry Error"},
        {false, "3", "2", invalid, ""},
        {false, "2", "2", "", ""},
        {true, "BETA", "ACME", invalid, ""},
        {true, "ACME", "ACME", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        // The other tab's values are left blank: they are not looked at.
        g = MenuGlobals{};
        (c.byName ? g.Start5 : g.MainStartVendorNo) = c.from;
        (c.byName ? g.End5 : g.MainEndVendorNo) = c.to;
        useServices();
        shown.clear();
        EXPECT_EQ(printVendors(c.byName, true), c.message.empty());
        if (c.message.empty()) {
            EXPECT_EQ(shownReport(), c.byName ? "SumVendorVendorNameRpt" : "SumVendorVendorNoRpt");
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].text, c.message);
            EXPECT_EQ(shown[0].title, c.title);
        }
    }
}

TEST_F(VendorTest, TheWindowsButtonsPrintTheirTabsListing) {
    using namespace qm::ui;
    fill();
    tablesPerThread();
    globals() = MenuGlobals{};
    Script s;
    s.window("Print Vendor Report")
        .press("?BUTTON3")
        .message("Fields Entry Error", "All entry fields box must be duly completed. Blank entries are not permitted.",
                 Button::Ok)
        .type("?MAINSTARTVENDORNO", "1")
        .type("?MAINENDVENDORNO", "2")
        .press("?BUTTON3:2")
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_EQ(runScript(s, PrintVendor), "");
    EXPECT_EQ(shownReport(), "SumVendorVendorNoRpt");
    EXPECT_EQ(globals().MainEndVendorNo, "2");
}

// A table that cannot be opened when the window is asked for (the company
// file is gone, and it is never made anew): the file manager's box, the
// window does not open and the menu goes on, so the box does not say that
// the program ends.
TEST_F(VendorTest, ATableThatCannotBeOpenedKeepsTheWindowShutAndTheProgramGoingOn) {
    using namespace qm::ui;
    fill();
    tablesPerThread();
    std::filesystem::remove(dict::findTable("Company")->def.fileName());
    Script s;
    s.message("File Access Error", "File Company could not be opened.  Error: File Not Found.", Button::Ok);
    bool wentOn = false;
    EXPECT_EQ(runScript(s,
                        [&] {
                            PrintVendor();
                            wentOn = true;
                        }),
              "");
    EXPECT_TRUE(wentOn);
}

TEST_F(VendorTest, PdfAndXmlFilesParse) {
    fill();
    expectFiles("DetVendorVendorNoRpt", "DetVendorVendorNoRpt", "sales@acme.test", "//VarTel[3]", "012-345-6789");
}

// Each listing writes an element for every printed text and field, named
// after its control as the layouts name them, captions with their texts.
// The summaries' range line takes the detailed listings' caption names.
TEST_F(VendorTest, EveryListingWritesTheElementsOfItsControls) {
    using common::test::ElementList;
    using common::test::joined;
    fill();
    auto heading = [](const char* title, const char* from, const char* to) {
        return ElementList{{"VarCoName"}, {"String4", title}, {"String5", "Print From :"}, {from},
                           {"String7", "to "}, {to},      {"String9", "Date :"},         {"VarTodayDate"}};
    };
    const ElementList detailed = {
        {"VEN:VendNo"}, {"VEN:Name"},  {"String16", "Contact :"},      {"VEN:Contact"}, {"VEN:Addr1"},
        {"String17", "Tel/Fax :"},     {"VarTel"},   {"VarFax"},       {"VEN:Addr2"},   {"String18", "Mobile Phone :"},
        {"VarMobile"},  {"VEN:Addr3"}, {"String19", "Email :"},        {"VEN:Email"},   {"VEN:Addr4"},
        {"String20", "Web Site :"},    {"VEN:WebSite"}, {"ReportPageNumber"}};
    auto summaryHeadings = [](const char* first, const char* second, const char* secondLine) {
        return ElementList{{"String17", first},          {"String17:2", second},       {"String17:4", "Telephone"},
                           {"String17:5", "Fax No"},     {"String17:6", "Mobile Phone"}, {"String17:3", secondLine},
                           {"String17:7", "Address"}};
    };
    const ElementList summary = {{"VEN:VendNo"}, {"VEN:Name"},    {"VarTel"},      {"VarFax"},
                                 {"VarMobile"},  {"VEN:Contact"}, {"AddressLong"}, {"ReportPageNumber"}};
    const std::pair<const char*, ElementList> cases[] = {
        {"DetVendorVendorNoRpt", joined({heading("Detailed Vendor Listing By Vendor No", "MainStartVendorNo",
                                                 "MainEndVendorNo"), detailed})},
        {"DetVendorVendorNameRpt",
         joined({heading("Detailed Vendor Listing By Vendor Name", "Start5", "End5"), detailed})},
        {"SumVendorVendorNoRpt",
         joined({heading("Summary Vendor Listing By Vendor No", "MainStartVendorNo", "MainEndVendorNo"),
                 summaryHeadings("Vendor#", "Name /", "Contact"), summary})},
        {"SumVendorVendorNameRpt",
         joined({heading("Summary Vendor Listing By Vendor Name", "Start5", "End5"),
                 summaryHeadings("Vendor Name", "Vendor No", "Contact"), summary})},
    };
    for (const auto& [procedure, elements] : cases) {
        SCOPED_TRACE(procedure);
        const std::filesystem::path xml = savedAsXml(procedure);
        ASSERT_FALSE(xml.empty());
        EXPECT_EQ(common::test::elementListMismatches(xml, elements, false), std::vector<std::string>{});
    }
}

// The range's values as wide as their fields: in digits they print whole;
// in the widest letters (nine W for a number, five for an abbreviation)
// they need more than the room the page gives them before "to " and are cut
// there, but nothing on the heading's line prints over anything.
TEST_F(VendorTest, EveryMemberPrintsTheWidestRangeClearOfItsNeighbours) {
    for (const char* code : {"999999999", "WWWWWWWWW"}) {
        SCOPED_TRACE(code);
        const std::string abbrev = std::string(code).substr(0, 5);
        add("Vendor", {{"VEN:VendNo", code}, {"VEN:Name", "Wide"}, {"VEN:ABBREV", abbrev}});
        MenuGlobals& g = globals();
        g.MainStartVendorNo = g.MainEndVendorNo = code;
        g.Start5 = g.End5 = abbrev;
        const bool digits = code[0] == '9';
        for (const VendorMember& m : vendorReports()) {
            SCOPED_TRACE(std::string(m.procedure));
            const common::test::MemberPages got =
                pagesOf([&] { return common::reportCatalog().run(std::string(m.procedure)); });
            ASSERT_TRUE(got.pages);
            // In wide letters only the values the pages give too little
            // room are cut: the FROM number from 760 to "to " at 1521 (9
            // wide letters in 8-point bold take 1028) on the detailed listing
            // by number, from 656 to 1281 (8 point: 902) and the line's number
            // from 63 to the name at 740 on the summary; the FROM abbreviation
            // from 760 to 1219 (5 letters bold: 571) and from 656 to 1031
            // (501) on the listings by name.
            std::vector<std::string> cut;
            if (!digits) {
                const std::string wide = std::string(9, 'W');
                if (m.procedure == "DetVendorVendorNoRpt") cut = {"MainStartVendorNo: WWWWWW|" + wide};
                if (m.procedure == "SumVendorVendorNoRpt")
                    cut = {"MainStartVendorNo: WWWWW|" + wide, "VEN:VendNo: WWWWWW|" + wide};
                if (m.procedure.find("VendorName") != std::string_view::npos) cut = {"Start5: WWW|WWWWW"};
            }
            EXPECT_EQ(common::test::cutValues(*got.pages), cut);
            EXPECT_EQ(common::test::textClashes(*got.pages, 0, m.summary ? 1400 : 1200, false),
                      std::vector<std::string>{});
        }
    }
}

TEST_F(VendorTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    fill();
    expectEveryTextInsideItsBoxOverEveryRange(vendorReports());
}

// The widest vendor number, all wide letters (from a vendor of two
// characters, the highest), on the lines too: it is cut only where its box is
// narrower than it (any value so), at the places the places test holds.
TEST_F(VendorTest, EveryMemberPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    fill();
    add("Vendor", {{"VEN:VendNo", "V9"}, {"VEN:Name", "Widest"}, {"VEN:ABBREV", "WIDEST"}});
    expectTheWidestCodesWhereTheirBoxesHoldThemOverEveryRange(vendorReports());
}

// The company table emptied after the window read its record: the run's
// own read of it stops the program, which ends; nothing is printed.
TEST_F(VendorTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    fill();
    expectTheCompanyStopEndsTheProgram(dict::Program::Fenwold, "fenwold", "DetVendorVendorNoRpt");
}

}  // namespace
}  // namespace qm::printmenu::test
