#pragma once
// A small register for the listings: two types, two branches, assets of two
// groups at two exchange rates (one of them zero), a disposed and a closed
// asset, and the selection of the whole register.
#include <algorithm>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"
#include "qm/listing/listing.h"

namespace qm::listing::test {

using common::test::after;

class ListingTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        add("Type", {{"TYP:Code", "TY"}, {"TYP:Description", "Office Furniture"}});
        add("Type", {{"TYP:Code", "VE"}, {"TYP:Description", "Motor Vehicles"}});
        add("Category", {{"CAT:Code", "CAT"}, {"CAT:Description", "Desks"}, {"CAT:Type", "TY"}});
        add("Branch", {{"BRA:Code", "BR1"}, {"BRA:Desc", "Head Office"}});
        add("Branch", {{"BRA:Code", "BR2"}, {"BRA:Desc", "North"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Floor One"}});
        add("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Admin"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "4"}, {"FRX:HOME", "N"}});
        add("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
        asset("A001", "TY", "BR1", "N", "1000.00", "800.00", "-10.00", "2", "500.00", 5);
        asset("A002", "VE", "BR2", "P", "333.33", "100.00", "5.00", "0", "111.11", 6);
        asset("A003", "TY", "BR1", "N", "999.00", "0", "0", "1", "999.00", 7, "S");   // disposed
        asset("A004", "TY", "BR1", "N", "777.00", "0", "0", "1", "777.00", 8, "", "C");  // closed
        wholeRegister();
        registerListings();
        // What the selection window read when it opened: the reports use it.
        common::test::readCompanyAsTheWindowDoes();
    }

    void asset(const char* no, const char* type, const char* branch, const char* group, const char* price,
               const char* insured, const char* scrap, const char* exrate, const char* priceOC, int day,
               const char* disposal = "", const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Type", type},
                      {"ASS:Category", "CAT"},
                      {"ASS:Branch", branch},
                      {"ASS:Location", "L1"},
                      {"ASS:CostCtr", "CC1"},
                      {"ASS:IndexCode", "IX1"},
                      {"ASS:SubObject", "S1"},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", std::to_string(dayNumber(2024, 1, day))},
                      {"ASS:EXPDATE", std::to_string(dayNumber(2030, 1, day))},
                      {"ASS:Quantity", "1"},
                      {"ASS:DepRate", "10"},
                      {"ASS:PurPrice", price},
                      {"ASS:InsValue", insured},
                      {"ASS:ScrapVal", scrap},
                      {"ASS:EXRATE", exrate},
                      {"ASS:PurPriceOC", priceOC},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }

    // Every range from the first to the last code, the chosen currency USD
    // at 4, the home currency MYR.
    static void wholeRegister() {
        ListingGlobals& g = globals();
        g = ListingGlobals{};
        for (const ListingOrder& o : orders())
            if (o.from) g.*o.from = "A", g.*o.to = "ZZZZ";
        g.StartDate = dayNumber(2000, 1, 1);
        g.EndDate = dayNumber(2030, 12, 31);
        g.GloForexCode = "USD";
        g.GloForexRate = Decimal::parse("4");
        g.OrigCurrency = "MYR";
    }
};

}  // namespace qm::listing::test
