#pragma once
// A small register for the fixed-asset depreciation schedules: two branches,
// two types and two categories; an asset bought before the year with book
// value added in it, one bought in the year (of another asset group), one
// disposed of in the year and one without an exchange rate; a closed asset
// that no schedule prints. Periods 1 to 5 of 2024 closed: the schedules are
// as at 31 May 2024 for the year from 1 January 2024.
#include <string>

#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/datetime.h"
#include "qm/fadepn/schedules.h"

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
};

}  // namespace qm::fadepn::test
