#pragma once
// A small register for the fixed-asset depreciation schedules: two branches,
// two types and two categories; an asset bought before the year with book
// value added in it, one bought in the year (of another asset group), one
// disposed of in the year and one without an exchange rate; a closed asset
// that no schedule prints. Periods 1 to 5 of 2024 closed: the schedules are
// as at 31 May 2024 for the year from 1 January 2024.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/common/test/windowplaces.h"
#include "qm/datetime.h"
#include "qm/fadepn/schedules.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::fadepn::test {

class FixedAssetTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        common::test::addScheduleCodes();
        common::test::addCurrencies("4");
        //     no      branch type cat  grp  bought            cost     added    ytd      prior    OC       exrate
        asset("A001", "BR1", "TY", "C1", "N", day(2022, 3, 15), "10000", "2000", "1500", "3000", "4000", "2.5");
        asset("A002", "BR1", "TY", "C1", "P", day(2024, 2, 10), "4000", "0", "400", "0", "4000", "1");
        asset("A003", "BR1", "VE", "C2", "N", day(2021, 1, 1), "8000", "0", "800", "4000", "4000", "2",
              day(2024, 4, 30));
        asset("A004", "BR2", "TY", "C1", "N", day(2023, 6, 1), "2000", "0", "200", "200", "500", "0");
        asset("A005", "BR2", "VE", "C2", "N", day(2022, 1, 1), "777", "0", "0", "0", "777", "1", "0", "C");
        common::test::addPeriods(2024, 5);
        selectWholeRegister();
    }

    static std::string day(int y, int m, int d) { return std::to_string(dayNumber(y, m, d)); }

    void asset(const char* no, const char* branch, const char* type, const char* cat, const char* group,
               const std::string& bought, const char* cost, const char* added, const char* ytd, const char* prior,
               const char* costOC, const char* exrate, const std::string& disposed = "0",
               const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Branch", branch},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", bought},
                      {"ASS:DepStart", bought},
                      {"ASS:EXPDATE", day(2027, 3, 31)},
                      {"ASS:DepMtd", "S"},
                      {"ASS:Quantity", "1"},
                      {"ASS:DepRate", "20"},
                      {"ASS:PurPrice", cost},
                      {"ASS:ADDBOOKVALUE", added},
                      {"ASS:DepYtd", ytd},
                      {"ASS:DepPrior", prior},
                      {"ASS:PurPriceOC", costOC},
                      {"ASS:EXRATE", exrate},
                      {"ASS:DispDate", disposed},
                      {"ASS:Disposal", disposed == "0" ? "" : "S"},
                      {"ASS:Status", status}});
    }

    // Every branch and type, the chosen currency USD at 4, the original
    // currency MYR, as at 31 May 2024 in the year from 1 January 2024.
    static void selectWholeRegister() {
        ScheduleGlobals& g = globals();
        g = ScheduleGlobals{};
        g.MainStartBra = "A", g.MainEndBra = "ZZZZZZ";
        g.MainStartType = "A", g.MainEndType = "ZZZZ";
        g.GloForexCode = "USD";
        g.GloForexRate = Decimal::parse("4");
        g.OrigCurrency = "MYR";
        g.GloClosingDate = dayNumber(2024, 5, 31);
        g.VarYearStart = dayNumber(2024, 1, 1);
    }

    static bool hasLine(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

// The selection window both programs show, control for control, with the
// range entries `from` and `to`: its size, no icon or picture of its own;
// the range, the print buttons and "E&xit" in the upper frame with their
// icons; the original-currency box under the entries; the asset group and
// the currency below.
inline common::test::WindowPlaces selectionWindowPlaces(const std::string& from, const std::string& to) {
    return {202,
            151,
            "",
            "",
            {{from, {44, 26, 44, 11}},
             {to, {44, 42, 44, 11}},
             {"?LOOKUPSTART:1", {90, 25, 13, 13}, "JOpenFolder32.ico"},
             {"?LOOKUPEND:1", {90, 41, 13, 13}, "JOpenFolder32.ico"},
             {"?DETAILED:1", {124, 24, 62, 13}, "XPrinter7.ico", "Arial Narrow"},
             {"?SUMMARY:1", {124, 41, 62, 13}, "XPrinter2.ico", "Arial Narrow"},
             {"?EXIT", {124, 58, 62, 13}, "XCrossXp.ico", "Arial Narrow"},
             {"?GLO:OC", {16, 62, 100, 10}},
             {"?ASSETGRP", {70, 94, 60, 11}},
             {"?VARFOREX", {70, 110, 22, 11}},
             {"?LOOKUPFOREX", {93, 109, 13, 13}, "JOpenFolder32.ico"},
             {"?FRX:DESC", {110, 111, 80, 10}},
             {"?STRINGCURRENCY", {70, 126, 90, 10}}}};
}

// One press of a schedule window's print button: the button, the
// original-currency box, the asset group's drop-list entry (1 All, 2 Normal,
// 3 Prepayment) and the schedule it runs.
struct PrintCase {
    bool detailed, original;
    int group;
    const char* procedure;
};

// A schedule program's selection window over the register, with nothing
// selected and the program's schedules in the catalog.
class SelectionWindowTest : public FixedAssetTest {
protected:
    explicit SelectionWindowTest(dict::Program program) : program_(program) {}
    void SetUp() override {
        FixedAssetTest::SetUp();
        globals() = ScheduleGlobals{};
        tablesPerThread();
        registerSchedules(program_);
    }

    using Range = std::pair<const char*, const char*>;  // entry, text
    // Each case through the window `title` of `main`: the range typed, the
    // box ticked when the case is in original currency, the group chosen and
    // the print button pressed (then `pressed` looks at the window), then
    // Exit; the case's schedule is the one shown and `ran` checks the run.
    void pressEachPrintButton(const char* title, ui::Procedure main, Range from, Range to,
                              const std::vector<PrintCase>& cases,
                              const std::function<void(ui::Window&, const PrintCase&)>& pressed = {},
                              const std::function<void(const PrintCase&)>& ran = {}) {
        for (const PrintCase& c : cases) {
            SCOPED_TRACE(c.procedure);
            useServices();
            ui::Script s;
            s.window(title).type(from.first, from.second).type(to.first, to.second);
            if (c.original) s.press("?GLO:OC");
            s.choose("?ASSETGRP", c.group).press(c.detailed ? "?DETAILED:1" : "?SUMMARY:1");
            if (pressed) s.check([&pressed, &c](ui::Window& w) { pressed(w, c); });
            s.press("?EXIT").closed();
            globals() = ScheduleGlobals{};
            EXPECT_EQ(ui::runScript(s, main), "");
            EXPECT_EQ(shownReport(), c.procedure);
            if (ran) ran(c);
        }
    }

private:
    dict::Program program_;
};

}  // namespace qm::fadepn::test
