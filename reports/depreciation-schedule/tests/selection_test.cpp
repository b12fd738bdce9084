// The selection window as its window table declares it: where its controls
// stand, and the print buttons that show the date formats.
#include <gtest/gtest.h>

#include "qm/common/test/windowplaces.h"
#include "qm/ui/window.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "schedulefixture.h"

namespace qm::depnschedule::test {
namespace {

class SelectionTest : public DepnScheduleTest {
protected:
    void SetUp() override {
        DepnScheduleTest::SetUp();
        keepBooksIn("MYR");
        tablesPerThread();
    }
};

const char* kTitle = "Print Depreciatin Schedule";

// The original-currency box inside the sheet, under the range; "E&xit"
// under the two report buttons; the asset group and currency lines in a
// panel below the sheet, the currency's status under its entry.
TEST_F(SelectionTest, TheOptionsStandInsideTheSheetAndInAPanelBelowIt) {
    using ui::Rect;
    auto inside = [](Rect outer, Rect r) {
        return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w && r.y + r.h <= outer.y + outer.h;
    };
    ui::Script s;
    s.window(kTitle).check([&](ui::Window& w) {
        const Rect sheet = w.control("?SHEET1").at;
        EXPECT_TRUE(inside(sheet, w.control("?GLO:OC").at)) << "the check box outside the sheet";
        EXPECT_GT(w.control("?GLO:OC").at.y, w.control("?MAINENDNO").at.y) << "the check box above the range";
        const Rect detailed = w.control("?DETAILED:1").at, summary = w.control("?SUMMARY:1").at,
                   exit = w.control("?EXIT").at;
        EXPECT_GT(summary.y, detailed.y);
        EXPECT_EQ(exit.x, summary.x) << "E&xit not under the report buttons";
        EXPECT_GE(exit.y, summary.y + summary.h) << "E&xit not under the report buttons";
        EXPECT_TRUE(inside(sheet, exit));
        const ui::Control* panel = nullptr;
        for (const ui::Control& c : w.controls())
            if (c.kind == ui::ControlKind::Panel && inside(c.at, w.control("?ASSETGRP").at)) panel = &c;
        ASSERT_NE(panel, nullptr) << "the asset group in no panel";
        EXPECT_GE(panel->at.y, sheet.y + sheet.h) << "the panel not below the sheet";
        for (const char* id : {"?ASSETGRP:PROMPT", "?ASSETGRP", "?CURRENCY:PROMPT", "?VARFOREX", "?LOOKUPFOREX",
                               "?FRX:DESC", "?STRINGCURRENCY"})
            EXPECT_TRUE(inside(panel->at, w.control(id).at)) << id << " outside the panel";
        const Rect currency = w.control("?VARFOREX").at, status = w.control("?STRINGCURRENCY").at;
        EXPECT_EQ(status.x, currency.x) << "the status not under the currency field";
        EXPECT_GE(status.y, currency.y + currency.h) << "the status not under the currency field";
    });
    s.close().closed();
    EXPECT_EQ(ui::runScript(s, Main), "");
}

// Both report buttons of the index code and sub object tabs show the date
// formats; no other button does.
TEST_F(SelectionTest, TheIndexCodeAndSubObjectButtonsShowTheDateFormats) {
    EXPECT_EQ(common::test::dateFormatTipped(kTitle, Main),
              (std::vector<std::string>{"?DETAILED:7", "?SUMMARY:7", "?DETAILED:8", "?SUMMARY:8"}));
}

}  // namespace
}  // namespace qm::depnschedule::test
