// The selection window: its checks with their messages, the vendor lookup
// of a typed code, and the member each print button runs by the
// original-currency box.
#include <gtest/gtest.h>

#include "qm/dict/setup.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "softlistfixture.h"

namespace qm::softlist::test {
namespace {

using namespace qm::ui;

class SelectionTest : public SoftwareTest {
protected:
    void SetUp() override {
        SoftwareTest::SetUp();
        add("Vendor", {{"VEN:VendNo", "V2"}, {"VEN:Name", "Vendor Two"}});
        globals() = SoftwareGlobals{};
        keepBooksIn("MYR");
        tablesPerThread();
    }
};

const char* kTitle = "Print Software Listing Report";
const char* kBlank = "All entry fields box must be duly completed. Blank entries are not permitted.";
const char* kOrder = "Invalid selection.  FROM: field cannot be greater than TO: field ";

TEST_F(SelectionTest, RangesAreCheckedOnThePressedTabOnly) {
    Script s;
    s.window(kTitle)
        .check([](Window& w) {
            EXPECT_FALSE(w.has("?ASSETGRP"));  // this program offers no asset group
            EXPECT_EQ(w.control("?VARFOREX").screen, "MYR");
            EXPECT_EQ(w.control("?STRINGCURRENCY").screen, "Home Currency");
        })
        // The currency lookup opens its own help topic.
        .press("?LOOKUPFOREX")
        .window("Browse Foreign Currencies")
        .check([](Window& w) { EXPECT_EQ(w.def().help, "~BrowseForeignCurrencies"); })
        .press("?CLOSE")
        .closed()
        .in(kTitle)
        .type("?MAINSTARTNO", "A001")
        .press("?DETAILED:1")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .choose("?SHEET1", 7)
        .type("?MAINSTARTVENDORNO", "V2")
        .type("?MAINENDVENDORNO", "V1")
        .press("?SUMMARY:7")
        .message("", kOrder, Button::Ok)
        .choose("?SHEET1", 6)
        .type("?STARTDATE", "01/01/2025")
        .press("?DETAILED:6")
        .message("Fields Entry Error", kBlank, Button::Ok)
        .type("?ENDDATE", "31/12/2024")
        .press("?DETAILED:6")
        .message("", kOrder, Button::Ok)
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(SelectionTest, AnUnknownVendorOpensTheLookupAndThePickStands) {
    Script s;
    s.window(kTitle).choose("?SHEET1", 7).type("?MAINSTARTVENDORNO", "V15");
    s.window("Browse Vendor").check([](Window& w) {
        EXPECT_EQ(w.control("?BROWSE:1").rows.size(), 2u);  // V1 and V2
    });
    s.press("?SELECT:2");
    s.in(kTitle).check([](Window& w) { EXPECT_EQ(w.control("?MAINSTARTVENDORNO").screen, "V2"); });
    s.press("?EXIT").closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(globals().MainStartVendorNo, "V2");
}

TEST_F(SelectionTest, TheBoxChoosesTheOriginalCurrencyMemberAndTheWindowKeepsItsValues) {
    struct Case {
        bool original;
        const char* procedure;
    } cases[] = {{true, "SumSoftwareVendorOCRpt"}, {false, "SumSoftwareVendorRpt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        useServices();
        Script s;
        s.window(kTitle).choose("?SHEET1", 7).type("?MAINSTARTVENDORNO", "V1").type("?MAINENDVENDORNO", "V2");
        if (c.original) s.press("?GLO:OC");
        s.press("?SUMMARY:7").check([&](Window& w) {
            EXPECT_EQ(w.control("?MAINENDVENDORNO").screen, "V2");
            EXPECT_EQ(!w.visibleNow("?FRX:DESC"), c.original);
        });
        s.press("?EXIT").closed();
        globals() = SoftwareGlobals{};
        EXPECT_EQ(runScript(s, Main), "");
        EXPECT_EQ(shownReport(), c.procedure);
        // The home currency is read for both; only the chosen-rate listing prints it.
        EXPECT_EQ(globals().GloForexCode, "MYR");
        EXPECT_EQ(after(allLines(), "Grand Total", 1), std::vector<std::string>{"No. of Records : 3"});
    }
}

}  // namespace
}  // namespace qm::softlist::test
