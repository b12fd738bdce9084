#pragma once
// A small register for the schedules and the selection of all of it.
#include <string>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/datetime.h"
#include "qm/depnschedule/schedule.h"

namespace qm::depnschedule::test {

// A register of two types, two categories and two branches: an asset whose
// quotients need rounding, one of another asset group, one fully
// depreciated, one at a zero exchange rate, and a disposed and a closed
// asset that no schedule prints; USD at 4, the home currency MYR and a
// currency without a rate.
class DepnScheduleTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        common::test::addScheduleCodes();
        common::test::addPlaces();
        common::test::addCurrencies("4");
        add("Forex", {{"FRX:CODE", "ZER"}, {"FRX:DESC", "No Rate"}, {"FRX:RATE", "0"}, {"FRX:HOME", "N"}});
        //     no      type  cat   branch group cost      month    ytd       prior     OC cost   exrate
        asset("A001", "TY", "C1", "BR1", "N", "1000.00", "10.03", "100.03", "250.00", "500.00", "2");
        asset("A002", "TY", "C2", "BR2", "P", "333.33", "3.33", "33.33", "0", "111.11", "3");
        asset("A003", "VE", "C1", "BR1", "N", "500.00", "0", "50.00", "450.00", "500.00", "1");
        asset("A004", "VE", "C2", "BR1", "N", "200.00", "0", "0", "0", "0", "0");
        asset("A005", "TY", "C1", "BR1", "N", "999.00", "0", "0", "0", "999.00", "1", "S");
        asset("A006", "TY", "C1", "BR1", "N", "777.00", "0", "0", "0", "777.00", "1", "", "C");
        common::test::selectWholeRegister(globals(), orders());
        registerSchedules();
    }

    // The pages the preview showed of `procedure`, run over every asset
    // group or, for a member of one group, over group N; none when it showed
    // none.
    const report::Document* previewOf(const std::string& procedure) {
        globals().AssetGrp = procedure.ends_with("Grp") ? "N" : "A";
        run(procedure);
        return previewer && previewer->pages ? &*previewer->pages : nullptr;
    }

    void asset(const char* no, const char* type, const char* cat, const char* branch, const char* group,
               const char* cost, const char* month, const char* ytd, const char* prior, const char* costOC,
               const char* exrate, const char* disposal = "", const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:Branch", branch},
                      {"ASS:Location", "L1"},
                      {"ASS:CostCtr", "CC1"},
                      {"ASS:IndexCode", "IX1"},
                      {"ASS:SubObject", "S1"},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", std::to_string(dayNumber(2024, 1, 5))},
                      {"ASS:EXPDATE", std::to_string(dayNumber(2026, 6, 15))},
                      {"ASS:Quantity", "1"},
                      {"ASS:DepRate", "20"},
                      {"ASS:DepMtd", "S"},
                      {"ASS:PurPrice", cost},
                      {"ASS:DepMth", month},
                      {"ASS:DepYtd", ytd},
                      {"ASS:DepPrior", prior},
                      {"ASS:PurPriceOC", costOC},
                      {"ASS:EXRATE", exrate},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }
};

}  // namespace qm::depnschedule::test
