#pragma once
// A small register for the software listings: two assets with software (one
// with four items, the other on a vendor without a record and at an exchange
// rate of zero), a disposed and a closed asset with software, an open asset
// without any, and an item whose asset does not exist; the selection of the
// whole register at the chosen currency USD 3.
#include <algorithm>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/datetime.h"
#include "qm/softlist/softlist.h"

namespace qm::softlist::test {

using common::test::after;

class SoftwareTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        add("Category", {{"CAT:Code", "C1"}, {"CAT:Description", "Computers"}});
        add("Category", {{"CAT:Code", "C2"}, {"CAT:Description", "Office Machines"}});
        add("Branch", {{"BRA:Code", "B1"}, {"BRA:Desc", "Head Office"}});
        add("Branch", {{"BRA:Code", "B2"}, {"BRA:Desc", "North"}});
        add("Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Floor One"}});
        add("CostCtr", {{"COS:Code", "CC001"}, {"COS:Description", "Admin"}});
        add("Vendor", {{"VEN:VendNo", "V1"}, {"VEN:Name", "Vendor One"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "3"}, {"FRX:HOME", "N"}});
        add("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"}, {"FRX:HOME", "Y"}});
        asset("A001", "C1", "B1", "V1", "2");
        asset("A002", "C2", "B2", "V9", "0");
        asset("A003", "C1", "B1", "V1", "1", "S");       // disposed
        asset("A004", "C1", "B1", "V1", "1", "", "C");  // closed
        asset("A005", "C1", "B1", "V1", "1");           // no software
        // The items' own category and vendor differ from their asset's.
        item(1, "Word", "A001", "100.00", day(2026, 1, 1));
        item(2, "Excel", "A001", "10.00", day(2025, 6, 30));
        item(3, "Access", "A001", "10.00", day(2025, 1, 1));
        item(4, "Zip", "A002", "50.00", day(2025, 6, 30));
        item(5, "Gone", "A003", "70.00", day(2025, 2, 1));
        item(6, "Closed", "A004", "80.00", day(2025, 2, 1));
        item(7, "Orphan", "A999", "90.00", day(2025, 2, 1));
        wholeRegister();
        registerListings();
    }

    static int32_t day(int y, int m, int d) { return dayNumber(y, m, d); }

    static void asset(const char* no, const char* cat, const char* branch, const char* vendor, const char* exrate,
                      const char* disposal = "", const char* status = "O") {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no},
                      {"ASS:Category", cat},
                      {"ASS:Branch", branch},
                      {"ASS:Location", "L1"},
                      {"ASS:CostCtr", "CC001"},
                      {"ASS:VendNo", vendor},
                      {"ASS:PurDate", std::to_string(dayNumber(2024, 1, 5))},
                      {"ASS:EXRATE", exrate},
                      {"ASS:Disposal", disposal},
                      {"ASS:Status", status}});
    }

    static void item(int recNo, const char* title, const char* assetNo, const char* price, int32_t expiry) {
        common::test::Adder software("Software");
        db::Record& r = software.table().rec();
        r.clear();
        r.fromText(r.field("SOF:RecNo"), std::to_string(recNo));
        r.fromText(r.field("SOF:Title"), title);
        r.fromText(r.field("SOF:AssetNo"), assetNo);
        r.fromText(r.field("SOF:Price"), price);
        r.fromText(r.field("SOF:ExpiryDate"), std::to_string(expiry));
        r.fromText(r.field("SOF:INSTALDATE"), std::to_string(dayNumber(2024, 2, 1)));
        r.fromText(r.field("SOF:PURDATE"), std::to_string(dayNumber(2023, 12, 1)));
        r.fromText(r.field("SOF:CATEGORY"), "C2");
        r.fromText(r.field("SOF:VendorNo"), "V7");
        r.fromText(r.field("SOF:OS"), "Linux");
        r.memo = std::string("Licence for ") + title;
        if (db::Status st = software.table().add(); !st) throw std::runtime_error("cannot add software: " + st.text);
    }

    // Every range from the first to the last code, the chosen currency USD
    // at 3, the company's own currency MYR.
    static void wholeRegister() {
        SoftwareGlobals& g = globals();
        g = SoftwareGlobals{};
        for (const SoftwareOrder& o : orders())
            if (!o.isDate()) g.*o.from = "A", g.*o.to = "ZZZZ";
        g.StartDate = dayNumber(2000, 1, 1);
        g.EndDate = dayNumber(2030, 12, 31);
        g.GloForexCode = "USD";
        g.GloForexRate = Decimal::parse("3");
        g.OrigCurrency = "MYR";
    }
};

}  // namespace qm::softlist::test
