#pragma once
// A small register for the acquired-asset reports: four assets bought in
// the first half of 2024 by methods HP to PU, of groups N and P, two types
// with two categories and codes without records; around them assets bought
// a day before and after the period, by a method outside the range,
// disposed and closed. The selection: the whole register, 1 January to 30
// June 2024, methods HP to PU, USD at 3.
#include "qm/acquired/acquired.h"
#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"

namespace qm::acquired::test {

class AcquiredTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // The branch pages set three column headings a little lower than
        // the rest: one line.
        lineTops = report::LineTops::WithinHalfALine;
        add("Type", {{"TYP:Code", "MV"}, {"TYP:Description", "Motor Vehicles"}});
        add("Type", {{"TYP:Code", "OF"}, {"TYP:Description", "Office Furniture And Fitt"}});  // 25 characters
        add("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Cars"}});
        add("Category", {{"CAT:Code", "C2"}, {"CAT:Description", "Lorries"}});
        add("Branch", {{"BRA:Code", "B1"}, {"BRA:Desc", "Head Office"}});
        add("Branch", {{"BRA:Code", "B2"}, {"BRA:Desc", "Northern Region Depot"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Floor One"}});
        add("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Admin"}});
        add("AcqMtd", {{"ACQ:CODE", "HP"}, {"ACQ:DESC", "Hire purchase"}});
        add("AcqMtd", {{"ACQ:CODE", "LS"}, {"ACQ:DESC", "Lease"}});
        add("AcqMtd", {{"ACQ:CODE", "PU"}, {"ACQ:DESC", "Purchase"}});
        add("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "3"}, {"FRX:HOME", "N"}});
        //     number type cat  branch loc  cost   bought         method grp  price      ytd      prior    rate price OC
        asset({"A001", "MV", "C1", "B1", "L1", "CC1", day(1, 1), "PU", "N", "300.00", "30.00", "0", "1", "300.00"});
        asset({"A002", "MV", "C2", "B1", "L2", "CC1", day(6, 30), "PU", "P", "1500.00", "100.00", "100.00", "3",
               "500.00"});
        asset({"A003", "OF", "C1", "B2", "L1", "CC2", day(3, 15), "HP", "N", "600.00", "600.00", "300.00", "0",
               "200.00"});
        asset({"A009", "XX", "C9", "B9", "L9", "CC9", day(4, 4), "LS", "N", "90.00", "0", "0", "1", "90.00"});
        // Never listed: bought a day outside the period, by a method outside
        // the range, disposed, closed.
        asset({"A004", "MV", "C1", "B1", "L1", "CC1", dayNumber(2023, 12, 31), "PU", "N", "1", "0", "0", "1", "1"});
        asset({"A005", "MV", "C1", "B1", "L1", "CC1", day(7, 1), "PU", "N", "1", "0", "0", "1", "1"});
        asset({"A006", "MV", "C1", "B1", "L1", "CC1", day(2, 1), "ZZ", "N", "1", "0", "0", "1", "1"});
        asset({"A007", "MV", "C1", "B1", "L1", "CC1", day(2, 1), "PU", "N", "1", "0", "0", "1", "1"}, "S");
        asset({"A008", "MV", "C1", "B1", "L1", "CC1", day(2, 1), "PU", "N", "1", "0", "0", "1", "1"}, "", "C");
        wholeRegister();
        registerAcquiredReports();
        // What the selection window read when it opened: the reports use it.
        common::test::readCompanyAsTheWindowDoes();
    }

    static int32_t day(int month, int d) { return dayNumber(2024, month, d); }

    struct Row {
        const char *no, *type, *cat, *branch, *loc, *cost;
        int32_t bought;
        const char *method, *group, *price, *ytd, *prior, *rate, *priceOC;
    };
    static void asset(const Row& r, const char* disposal = "", const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", r.no},
                      {"ASS:Description", std::string("Bought asset ") + r.no},
                      {"ASS:Type", r.type},
                      {"ASS:Category", r.cat},
                      {"ASS:Branch", r.branch},
                      {"ASS:Location", r.loc},
                      {"ASS:CostCtr", r.cost},
                      {"ASS:PVNo", std::string("PV-") + r.no},
                      {"ASS:PurDate", std::to_string(r.bought)},
                      {"ASS:AcqMtd", r.method},
                      {"ASS:FRSGroup", r.group},
                      {"ASS:PurPrice", r.price},
                      {"ASS:DepYtd", r.ytd},
                      {"ASS:DepPrior", r.prior},
                      {"ASS:EXRATE", r.rate},
                      {"ASS:PurPriceOC", r.priceOC},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }

    // Every range from the first to the last code, the first half of 2024,
    // methods HP to PU, USD at 3; the company's books in MYR.
    static void wholeRegister() {
        AcquiredGlobals& g = globals();
        g = AcquiredGlobals{};
        for (const AcquiredOrder& o : orders()) g.*o.sort().from = "A", g.*o.sort().to = "ZZZZ";
        g.StartDate = day(1, 1);
        g.EndDate = day(6, 30);
        g.MainStartAcq = "HP";
        g.MainEndAcq = "PU";
        g.GloForexCode = "USD";
        g.GloForexRate = Decimal::parse("3");
        g.OrigCurrency = "MYR";
    }
};

}  // namespace qm::acquired::test
