#pragma once
// A small register for the allowance schedules of both programs, and the
// selection of all of it.
#include <algorithm>
#include <string>
#include <vector>

#include "qm/ca/schedules.h"
#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/datetime.h"
#include "qm/dict/setup.h"

namespace qm::ca::test {

// Two branches, two types, two categories, two tax categories, and:
//   A001 BR1 TY C1 T1 N  bought and allowed before the year, additions of the year, rate 2
//   A002 BR1 TY C2 T2 P  bought and allowed in the year, initial allowance 100.00, rate 4
//   A003 BR2 VE C1 T1 N  disposed in the year, rate 1
//   A004 BR2 VE C2 T2 N  bought on the year's first day, no allowance totals, rate 0
//   A005 BR1 TY C1 T1 N  closed: never printed
// The financial year starts on 1 January 2025; periods 1 to 3 are closed.
class AllowanceScheduleTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        dict::setProgram(program);
        ReportTest::SetUp();
        // A line's items may stand a few thousandths apart ("Print From :"
        // 10 below the range on the two-row pages).
        lineTops = report::LineTops::WithinHalfALine;
        common::test::addScheduleCodes();
        common::test::addTaxCategories();
        common::test::addCurrencies("4");
        //     no      br     type  cat   tax   grp  bought             allowed from       disposed
        //     tax value  added     ytd       prior     exrate
        asset("A001", "BR1", "TY", "C1", "T1", "N", day(2023, 5, 10), day(2023, 5, 10), 0, "1000.00", "200.00",
              "100.00", "300.00", "2");
        asset("A002", "BR1", "TY", "C2", "T2", "P", day(2025, 2, 1), day(2025, 2, 1), 0, "500.00", "0", "150.00", "0",
              "4");
        asset("A003", "BR2", "VE", "C1", "T1", "N", day(2022, 1, 1), day(2022, 1, 1), day(2025, 2, 15), "300.00", "0",
              "30.00", "120.00", "1");
        asset("A004", "BR2", "VE", "C2", "T2", "N", day(2025, 1, 1), day(2025, 3, 1), 0, "100.00", "0", "20.00", "0",
              "0");
        asset("A005", "BR1", "TY", "C1", "T1", "N", day(2023, 1, 1), day(2023, 1, 1), 0, "777.00", "0", "0", "0", "1",
              "C");
        // A001's allowance began before the year: its totals record shows nowhere.
        add("AssetCA", {{"ACA:ASSETNO", "A001"}, {"ACA:YTDIA", "40.00"}, {"ACA:DATE", std::to_string(day(2025, 1, 31))}});
        add("AssetCA", {{"ACA:ASSETNO", "A002"}, {"ACA:YTDIA", "100.00"}, {"ACA:DATE", std::to_string(day(2025, 2, 28))}});
        common::test::addPeriods(2025, 3);
        wholeRegister();
    }
    void TearDown() override {
        ReportTest::TearDown();
        dict::setProgram(dict::Program::Tarnwick);
    }

    static int32_t day(int y, int m, int d) { return dayNumber(y, m, d); }

    // A member's pages, run with the group it needs (N for one group); none
    // when it printed nothing.
    const report::Document* printedPages(const ScheduleMember& m) {
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        return pagesOf([&] { return runSchedule(m); }).pages;
    }

    // The lines of the pages that start so: how many, and the first.
    static int countStarting(const std::vector<std::string>& lines, const std::string& start) {
        return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }));
    }
    static std::string lineStarting(const std::vector<std::string>& lines, const std::string& start) {
        for (const std::string& l : lines)
            if (l.starts_with(start)) return l;
        return {};
    }

    static void asset(const char* no, const char* branch, const char* type, const char* cat, const char* taxCat,
                      const char* group, int32_t bought, int32_t allowedFrom, int32_t disposed, const char* tax,
                      const char* added, const char* ytd, const char* prior, const char* exrate,
                      const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Branch", branch},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:TaxCat", taxCat},
                      {"ASS:CAMtd", "S1"},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", std::to_string(bought)},
                      {"ASS:CAStart", std::to_string(allowedFrom)},
                      {"ASS:DispDate", std::to_string(disposed)},
                      {"ASS:EXPDATE", std::to_string(dayNumber(2026, 6, 15))},
                      {"ASS:Quantity", "1"},
                      {"ASS:TaxValue", tax},
                      {"ASS:ADDTAXVALUE", added},
                      {"ASS:CAYtd", ytd},
                      {"ASS:CAPrior", prior},
                      {"ASS:InitRate", "20"},
                      {"ASS:CARate", "10"},
                      {"ASS:EXRATE", exrate},
                      {"ASS:Status", status}});
    }

    // Every range from the first to the last code, the chosen currency USD
    // at 4, the company's original currency MYR, as at 31 March 2025 in the
    // year from 1 January 2025.
    static void wholeRegister() {
        ScheduleGlobals& g = globals();
        g = ScheduleGlobals{};
        g.MainStartBra = "A", g.MainEndBra = "ZZZZZZ";
        g.MainStartType = "A", g.MainEndType = "ZZZZ";
        g.MainStartCat = "A", g.MainEndCat = "ZZZ";
        g.GloForexCode = "USD";
        g.GloForexRate = Decimal::parse("4");
        g.OrigCurrency = "MYR";
        g.GloClosingDate = dayNumber(2025, 3, 31);
        g.GloFYStart = dayNumber(2025, 1, 1);
    }

    dict::Program program = dict::Program::Jorvale;
};

}  // namespace qm::ca::test
