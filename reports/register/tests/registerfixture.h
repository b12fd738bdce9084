/*
 * Fills the test tables and the shared selection state with one fixed register, so that each test
 * of the class starts from the same rows. SetUp runs the base class's set-up first, then adds the
 * code records, the currencies and the vendor, and then the assets that refer to them by code. It
 * ends by resetting the selection globals and registering the reports. The amounts and codes are
 * the same for every asset, so expected totals follow from the number of rows a report selects.
 */
#pragma once
// A small register: one code of each kind, a vendor, two currencies, six
// open assets of groups N and P with expiry dates around the as-at date
// 31/12/2005, a sold and a closed asset; the selection of the whole register
// in USD at 3.
#include "qm/assetregister/register.h"
#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"

namespace qm::assetregister::test {

class RegisterTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        add("Type", {{"TYP:Code", "TY"}, {"TYP:Description", "Office Furniture and Fittings"}});
        add("Category", {{"CAT:Code", "CAT"}, {"CAT:Description", "Desks"}, {"CAT:Type", "TY"}});
        add("Branch", {{"BRA:Code", "BR1"}, {"BRA:Desc", "Head Office"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Floor One"}});
        add("CostCtr", {{"COS:Code", "CC1"}, {"COS:Description", "Admin"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "3"}, {"FRX:HOME", "N"}});
        add("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
        add("Vendor", {{"VEN:VendNo", "V1"}, {"VEN:Name", "Smith & Sons"}, {"VEN:Tel", "0312345678"}});
        // Rate 3 and a 10.00 price with 2.00 depreciation of each kind:
        // 3.33 - (0.67 + 0.67) = 1.99, where 6.00 / 3 would give 2.00.
        // Expiry against the as-at date 31/12/2005: 1, 1, 12, 0, 0, 0 months.
        asset("A01", "N", dayNumber(2006, 1, 1));
        asset("A02", "N", dayNumber(2006, 1, 31));
        asset("A03", "P", dayNumber(2006, 12, 1));
        asset("A04", "N", dayNumber(2005, 12, 15));
        asset("A05", "N", dayNumber(2005, 12, 31));
        asset("A06", "N", 0);
        // A07 keeps status O and A08 keeps an empty disposal, so each departs from the open assets
        // in one of those two fields only.
        asset("A07", "N", dayNumber(2009, 1, 1), "S");       // sold
        asset("A08", "N", dayNumber(2009, 1, 1), "", "C");   // closed
        wholeRegister();
        registerReports();
    }

    // Adds one asset whose number, group, expiry, disposal and status vary while the rest stays
    // fixed. The six open assets therefore cost 60.00 in all before any conversion.
    static void asset(const char* no, const char* group, int32_t expiry, const char* disposal = "",
                      const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Type", "TY"},
                      {"ASS:Category", "CAT"},
                      {"ASS:Branch", "BR1"},
                      {"ASS:Location", "L1"},
                      {"ASS:CostCtr", "CC1"},
                      {"ASS:IndexCode", "IX1"},
                      {"ASS:SubObject", "S1"},
                      {"ASS:VendNo", "V1"},
                      {"ASS:FRSGroup", group},
                      {"ASS:PurDate", std::to_string(dayNumber(2004, 1, 5))},
                      {"ASS:EXPDATE", std::to_string(expiry)},
                      {"ASS:DepMtd", "S"},
                      {"ASS:PurPrice", "10.00"},
                      {"ASS:PurPriceOC", "12.00"},
                      {"ASS:EXRATE", "2"},
                      {"ASS:TaxValue", "9.00"},
                      {"ASS:DepYtd", "2.00"},
                      {"ASS:DepPrior", "2.00"},
                      {"ASS:CAYtd", "1.00"},
                      {"ASS:CAPrior", "1.00"},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }

    static void wholeRegister() {
        common::SelectionGlobals& g = globals();
        // The globals outlive a test, so a fresh value clears whatever an earlier one selected.
        g = common::SelectionGlobals{};
        // Text ranges run from A to ZZZZ, which takes in the codes added above, such as BR1 and
        // V1.
        for (const common::SortOrder& o : common::sortOrders())
            if (!o.isDate()) g.*o.from = "A", g.*o.to = "ZZZZ";
        // The purchase date 5/1/2004 and the real expiry dates lie inside these bounds; the expiry
        // 0 of A06 lies below them.
        g.StartDate = dayNumber(2000, 1, 1);
        g.EndDate = dayNumber(2030, 12, 31);
        g.GloForexCode = "USD";
        // Repeats the rate of the USD record above, so change the two together.
        g.GloForexRate = Decimal::parse("3");
        g.OrigCurrency = "MYR";
        g.GloClosingDate = dayNumber(2005, 12, 31);
    }
};

}  // namespace qm::assetregister::test
