#pragma once
// A small register for the insurance reports: three open assets of two
// groups with codes of two kinds in every order, at exchange rates of 3.8,
// 0 and 3, a disposed asset updated after all of them and a closed one; the
// selection of the whole register in USD at 3.
#include <algorithm>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"
#include "qm/insurance/insurance.h"

namespace qm::insurance::test {

class InsuranceTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        add("Type", {{"TYP:Code", "TY"}, {"TYP:Description", "Office Furniture Fitting"}});
        add("Type", {{"TYP:Code", "VE"}, {"TYP:Description", "Motor Vehicles"}});
        add("Category", {{"CAT:Code", "CAT"}, {"CAT:Description", "Desks And Office Chairs X"}});
        add("Branch", {{"BRA:Code", "BR1"}, {"BRA:Desc", "Head Office"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Floor One"}});
        add("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Admin"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "3"}, {"FRX:HOME", "N"}});
        add("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
        // The second asset's codes have no records in the code tables.
        //      number code  group price      insured    rate   price OC  updated
        asset("A001", "1", "N", "1000.00", "1000.00", "3.8", "500.00", dayNumber(2024, 3, 10));
        asset("A002", "2", "P", "200.00", "200.00", "0", "75.50", dayNumber(2024, 5, 20));
        asset("A003", "1", "N", "900.00", "900.00", "1", "900.00", dayNumber(2025, 1, 1), "S");
        asset("A004", "1", "N", "800.00", "800.00", "1", "800.00", dayNumber(2025, 1, 2), "", "C");
        asset("A005", "1", "N", "1000.00", "100.00", "3", "400.00", dayNumber(2024, 4, 15));
        wholeRegister();
        registerInsuranceReports();
        // What the selection window read when it opened: the reports use it.
        common::test::readCompanyAsTheWindowDoes();
    }

    // Codes: kind "1" is TY, CAT, BR1, L1, CC1, IX1, S1; kind "2" is VE,
    // CX2, BR2, L2, CC2, IX2, S2.
    void asset(const char* no, const std::string& kind, const char* group, const char* price, const char* insured,
               const char* exrate, const char* priceOC, int32_t updated, const char* disposal = "",
               const char* status = "O") {
        const bool one = kind == "1";
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Insured asset number ") + no},
                      {"ASS:Type", one ? "TY" : "VE"},
                      {"ASS:Category", one ? "CAT" : "CX2"},
                      {"ASS:Branch", "BR" + kind},
                      {"ASS:Location", "L" + kind},
                      {"ASS:CostCtr", "CC" + kind},
                      {"ASS:IndexCode", "IX" + kind},
                      {"ASS:SubObject", "S" + kind},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", std::to_string(dayNumber(2024, 1, 5))},
                      {"ASS:Quantity", "1"},
                      {"ASS:PurPrice", price},
                      {"ASS:InsValue", insured},
                      {"ASS:EXRATE", exrate},
                      {"ASS:PurPriceOC", priceOC},
                      {"ASS:LASTUPDATE", std::to_string(updated)},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }

    // Every range from the first to the last code, the chosen currency USD
    // at 3, the original currency MYR.
    static void wholeRegister() {
        common::SelectionGlobals& g = globals();
        g = common::SelectionGlobals{};
        for (const common::SortOrder* o : tabOrders()) g.*o->from = "A", g.*o->to = "ZZZZ";
        g.GloForexCode = "USD";
        g.GloForexRate = Decimal::parse("3");
        g.OrigCurrency = "MYR";
    }
};

}  // namespace qm::insurance::test
