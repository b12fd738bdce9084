#pragma once
// The register the schedule tests run on.
#include <algorithm>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/datetime.h"
#include "qm/deferredtax/deferredtax.h"

namespace qm::deferredtax::test {

inline Decimal d(const char* s) { return Decimal::parse(s); }

// A small register: a chosen currency at 2 home units, assets whose
// converted figures give the worked amounts, one of them without an
// exchange rate; a disposed and a closed asset; a category that occurs
// under two types of one tax category with another category between them.
class ScheduleTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        common::test::addScheduleCodes("Chairs", "TY");
        common::test::addTaxCategories("Buildings");
        common::test::addPlaces();
        common::test::addCurrencies("2");
        //     no      type  cat   tax   branch grp  CAMTH      CAYtd      CAPrior    DepMth    DepYtd     DepPrior   EXRATE
        asset("A001", "TY", "C1", "T1", "BR1", "N", "2000.00", "4000.00", "1400.00", "666.66", "2000.00", "3000.00", "4");
        asset("A002", "VE", "C1", "T1", "BR2", "P", "0", "0", "0", "0", "214.40", "0", "0");
        asset("A003", "TY", "C2", "T1", "BR1", "N", "200.00", "400.00", "0", "100.00", "0", "0", "1");
        asset("A006", "TY", "C1", "T2", "BR1", "N", "0", "0", "100.00", "0", "0", "0", "1");
        asset("A004", "TY", "C1", "T1", "BR1", "N", "9000.00", "9000.00", "0", "0", "0", "0", "1", "S");
        asset("A005", "TY", "C1", "T1", "BR1", "N", "9000.00", "9000.00", "0", "0", "0", "0", "1", "", "C");
        DeferredTaxGlobals& g = globals();
        g = DeferredTaxGlobals{};
        for (const ScheduleOrder& o : orders()) g.*o.from = "A", g.*o.to = std::string(std::size_t(std::min(o.width, 4)), 'Z');
        g.GloForexCode = "USD";
        g.GloForexRate = d("2");
        g.OrigCurrency = "MYR";
        g.TaxRate = d("28.00");
        g.GloClosingDate = dayNumber(2024, 3, 31);
        registerSchedules();
    }

    void asset(const char* no, const char* type, const char* cat, const char* tax, const char* branch,
               const char* group, const char* caMth, const char* caYtd, const char* caPrior, const char* depMth,
               const char* depYtd, const char* depPrior, const char* exrate, const char* disposal = "",
               const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},          {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Type", type},           {"ASS:Category", cat},
                      {"ASS:TaxCat", tax},          {"ASS:Branch", branch},
                      {"ASS:Location", "L1"},       {"ASS:CostCtr", "CC1"},
                      {"ASS:FRSGroup", group},      {"ASS:PurDate", std::to_string(dayNumber(2020, 1, 5))},
                      {"ASS:EXPDATE", std::to_string(dayNumber(2028, 6, 30))},
                      {"ASS:Quantity", "1"},        {"ASS:PurPrice", "10000.00"},
                      {"ASS:PurPriceOC", "2500.00"}, {"ASS:CAMTH", caMth},
                      {"ASS:CAYtd", caYtd},         {"ASS:CAPrior", caPrior},
                      {"ASS:DepMth", depMth},       {"ASS:DepYtd", depYtd},
                      {"ASS:DepPrior", depPrior},   {"ASS:EXRATE", exrate},
                      {"ASS:Disposal", disposal},   {"ASS:Status", status}});
    }
};

}  // namespace qm::deferredtax::test
