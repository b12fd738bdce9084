#pragma once
// A small register for the schedules and the selection of all of it.
#include <string>

#include "qm/caschedule/schedule.h"
#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/datetime.h"

namespace qm::caschedule::test {

// A register of two tax categories, two types and two categories: an asset
// with initial and annual allowances, one fully allowed, one at a zero rate
// (and a zero exchange rate), one of another asset group, and a disposed
// and a closed asset that no schedule prints; a calendar with four periods
// closed. A page's line takes in the texts set a little lower than the rest
// of it (the grand count by category).
class ScheduleTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        lineTops = report::LineTops::WithinHalfALine;
        common::test::addScheduleCodes();
        common::test::addTaxCategories();
        common::test::addPlaces();
        common::test::addCurrencies("4");
        //     no      type  cat   tax   branch group tax value  ytd      prior   IA    AA    exrate
        asset("A001", "TY", "C1", "T1", "BR1", "N", "1000.00", "100.00", "250.00", "20", "10", "2");
        asset("A002", "TY", "C2", "T1", "BR2", "P", "333.33", "33.33", "0", "0", "10", "3");
        asset("A003", "VE", "C1", "T2", "BR1", "N", "500.00", "50.00", "450.00", "40", "20", "1");  // fully allowed
        asset("A004", "VE", "C2", "T2", "BR1", "N", "200.00", "0", "0", "0", "0", "0");             // zero rates
        asset("A005", "TY", "C1", "T1", "BR1", "N", "999.00", "0", "0", "0", "10", "1", "S");       // disposed
        asset("A006", "TY", "C1", "T1", "BR1", "N", "777.00", "0", "0", "0", "10", "1", "", "C");   // closed
        // Periods 1 to 4 closed, 5 to 12 open: the window fixes the as-at
        // date at period 4's month end.
        common::test::addPeriods(2025, 4);
        wholeRegister();
        registerSchedules();
    }

    void asset(const char* no, const char* type, const char* cat, const char* taxCat, const char* branch,
               const char* group, const char* tax, const char* ytd, const char* prior, const char* ia,
               const char* aa, const char* exrate, const char* disposal = "", const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:TaxCat", taxCat},
                      {"ASS:Branch", branch},
                      {"ASS:Location", "L1"},
                      {"ASS:CostCtr", "CC1"},
                      {"ASS:IndexCode", "IX1"},
                      {"ASS:SubObject", "S1"},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", std::to_string(dayNumber(2024, 1, 5))},
                      {"ASS:EXPDATE", std::to_string(dayNumber(2026, 6, 15))},
                      {"ASS:Quantity", "1"},
                      {"ASS:TaxValue", tax},
                      {"ASS:CAYtd", ytd},
                      {"ASS:CAPrior", prior},
                      {"ASS:InitRate", ia},
                      {"ASS:CARate", aa},
                      {"ASS:EXRATE", exrate},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }

    // Every range from the first to the last code, the chosen currency USD
    // at 4, the home currency MYR, as at 31 March 2025.
    static void wholeRegister() { common::test::selectWholeRegister(globals(), orders()); }
};

}  // namespace qm::caschedule::test
