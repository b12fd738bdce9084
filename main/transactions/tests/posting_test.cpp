// The postings into the asset and its history: each one's effect, the
// refusals with their messages, a posting that fails midway writing
// nothing, and what the period runs make of a disposed asset afterwards.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <map>

#include "deptest.h"
#include "qm/dep/monthend.h"
#include "qm/dep/yearend.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/test/tablelock.h"
#include "qm/trans/posting.h"

using namespace qm;
using namespace qm::dep::test;
using qm::trans::Outcome;

namespace {

// The calling thread's buffer of a table, cleared and given its defaults.
db::Record& fresh(const char* label) {
    // The record returned is the buffer the postings below read their input from, not a copy. A
    // helper therefore calls this first, fills the fields it needs and posts straight away; a
    // second call for the same table clears what the first caller put in.
    fw::FileManager& fm = fw::Access(label);
    fm.UseFile(fw::UseRequest::Initialise);
    fm.PrimeRecord();
    return fm.rec();
}

// Reads the asset again through assetRecord at each call, so a figure asked for after a posting
// shows what was stored and not a value kept from before.
Decimal figure(const std::string& no, const char* field) {
    db::Record r = assetRecord(no);
    return r.dec(r.field(field));
}

// Every record of every table a posting touches, as text, to show that a
// refused or failed posting wrote nothing.
std::map<std::string, std::vector<std::string>> snapshot() {
    // Keyed by table name. A table without records gets no entry at all, so a first record written
    // to an empty table also makes two snapshots differ.
    std::map<std::string, std::vector<std::string>> out;
    for (const char* t : {"Asset", "Depn", "CapAll", "Value", "Disposal", "Transfer", "TransLoc"})
        for (auto& r : allRecords(t)) {
            std::string row;
            // The bar after each value keeps neighbouring fields apart: "1" and "23" give 1|23|
            // while "12" and "3" give 12|3|, so a digit cannot move between fields unnoticed.
            for (int f = 0; f < r.fieldCount(); ++f) row += r.toText(f) + "|";
            out[t].push_back(row);
        }
    return out;
}

// The helpers are static so that the captureless lambdas in the tables of cases can call them.
// Each posting helper fills a fresh buffer and hands back the posting's Outcome, leaving the
// checks to the test.
class PostingTest : public PeriodRunTest {
protected:
    void SetUp() override {
        // The base fixture goes first, because the periods and codes added below are records in
        // the data it sets up.
        PeriodRunTest::SetUp();
        addPeriods(2024);  // period 12 ends 31 December 2024: cut-off 31 December 2023
        // The codes the postings write into the assets.
        addRecord("DispType", {{"DPT:CODE", "SO"}, {"DPT:Desc", "Sold"}});
        for (const char* loc : {"A1", "B2", "L2", "X9"}) addRecord("Location", {{"LOC:Code", loc}});
    }
    // Account and cost centre are the same for each record; history() shows the account code, so a
    // split that lost it would be noticed.
    static void depn(const std::string& no, int32_t date, const char* amount) {
        addRecord("Depn", {{"DEP:AssetNo", no}, {"DEP:Date", std::to_string(date)}, {"DEP:Amount", amount},
                           {"DEP:AcctCode", "DEPEXP"}, {"DEP:CostCtr", "CC1"}});
    }
    static void capAll(const std::string& no, int32_t date, const char* initial, const char* annual) {
        addRecord("CapAll", {{"CAP:AssetNo", no}, {"CAP:DATE", std::to_string(date)}, {"CAP:INITIAL", initial},
                             {"CAP:ANNUAL", annual}});
    }
    // (date, amount) of an asset's Depn records, or (date, initial/annual) of its CapAll records.
    static std::vector<std::string> history(const char* table, const std::string& no) {
        // Anything other than "Depn" is read as CapAll, whose records carry two amounts where Depn
        // has one amount and an account code.
        const bool d = std::string(table) == "Depn";
        std::vector<std::string> out;
        for (auto& r : allRecords(table)) {
            if (r.text(r.field(d ? "DEP:AssetNo" : "CAP:AssetNo")) != no) continue;
            // The date stands as its plain day number, so the tests build their expected rows with
            // std::to_string(ymd(...)) and the amounts with two decimals, as in "100.00/40.00"
            // after the colon.
            std::string row = r.toText(r.field(d ? "DEP:Date" : "CAP:DATE")) + ":";
            row += d ? r.toText(r.field("DEP:Amount")) + "/" + std::string(r.text(r.field("DEP:AcctCode")))
                     : r.toText(r.field("CAP:INITIAL")) + "/" + r.toText(r.field("CAP:ANNUAL"));
            out.push_back(row);
        }
        // Sorting makes the result independent of the order in which records are stored. It
        // compares text, which is date order as long as the day numbers have equally many digits,
        // as those of neighbouring years do.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Sets just what a clerk would enter. The cost and the accumulated depreciation and allowances
    // of the disposal record are left for the posting to fill in, and a test below checks them.
    static Outcome disposal(const std::string& no, int32_t date, const char* type, const char* price) {
        db::Record& d = fresh("Disposal");
        d["DIS:AssetNo"] = no;
        d["DIS:Date"] = date;
        d["DIS:DISPOSAL"] = type;
        d["DIS:Price"] = dec(price);
        return trans::postDisposal(false);
    }
    // The date is the same for each transfer; what the tests vary is the two asset numbers and the
    // count of units.
    static Outcome transfer(const std::string& from, const std::string& to, int units) {
        db::Record& t = fresh("Transfer");
        t["TRA:OldAssetNo"] = from;
        t["TRA:NewAssetNo"] = to;
        t["TRA:Unit"] = units;
        t["TRA:Date"] = ymd(2024, 5, 1);
        return trans::postUnitTransfer(false);
    }
    static Outcome addValue(const std::string& no, const char* book, const char* tax) {
        db::Record& v = fresh("Value");
        v["AVD:AssetNo"] = no;
        v["AVD:BookVal"] = dec(book);
        v["AVD:TaxValue"] = dec(tax);
        return trans::postAddValue(false);
    }
    // Takes the origin from the asset's stored location, so it reads the Asset table before the
    // posting starts. A test that holds that table locked must fill the buffer itself instead.
    static Outcome moveTo(const std::string& no, const char* to) {
        db::Record& t = fresh("TransLoc");
        t["TFL:AssetNo"] = no;
        t["TFL:ToLoc"] = to;
        // The text is copied into a string within this one statement, while the temporary record
        // it comes from still exists.
        t["TFL:FromLoc"] = std::string(assetRecord(no).text(assetRecord(no).field("ASS:Location")));
        return trans::postLocationTransfer(false);
    }
    // Writes to the asset directly, without a posting, to prepare a starting state. The key field
    // is set before the get because the lookup takes its value from the buffer. A failed ASSERT
    // here ends only this helper, though it still marks the test as failed.
    static void setLocation(const std::string& no, const char* loc) {
        db::Table t(dict::findTable("Asset")->def);
        ASSERT_TRUE(t.open());
        t.rec()["ASS:AssetNo"] = no;
        ASSERT_TRUE(t.get("ASS:AssetNoKey"));
        t.rec()["ASS:Location"] = loc;
        ASSERT_TRUE(t.put());
    }
    // Sets more than the quantity: it also gives the asset the amounts, the rate and the memo that
    // the unit transfer test follows into both halves. It rewrites a stored asset, so addAssets
    // must have run before it.
    static void setQuantity(const std::string& no, int q) {
        db::Table t(dict::findTable("Asset")->def);
        ASSERT_TRUE(t.open());
        t.rec()["ASS:AssetNo"] = no;
        ASSERT_TRUE(t.get("ASS:AssetNoKey"));
        t.rec()["ASS:Quantity"] = q;
        t.rec()["ASS:InsValue"] = dec("900");
        t.rec()["ASS:PurPriceOC"] = dec("250");
        t.rec()["ASS:EXRATE"] = dec("4");
        t.rec()["ASS:AMTCAP"] = dec("77");
        t.rec()["ASS:IAMTH"] = dec("5");
        t.rec()["ASS:IAYTD"] = dec("15");
        // A disposal amount other than zero, so that finding 0 on the new asset after a split
        // shows it was cleared and not merely never set.
        t.rec()["ASS:DispAmt"] = dec("12");
        t.rec().setMemo("remarks kept");
        ASSERT_TRUE(t.put());
    }
};

TEST_F(PostingTest, AddValueGrowsBookAndTaxValueAndTheYearsAdditions) {
    // The amounts all differ, so a posting that added to the wrong field would show. Expected:
    // cost 10000 + 1000 = 11000, tax value 9000 + 800 = 9800, the year's additions 100 + 1000 =
    // 1100 and 50 + 800 = 850.
    addAssets({{.no = "A1", .purPrice = "10000", .taxValue = "9000", .depYtd = "500", .depPrior = "1500",
                .addBook = "100", .addTax = "50"}});
    const Outcome o = addValue("A1", "1000", "800");
    ASSERT_TRUE(o.posted()) << o.message;
    EXPECT_EQ(o.message, "Update complete, please save record");
    EXPECT_EQ(figure("A1", "ASS:PurPrice"), dec("11000"));
    EXPECT_EQ(figure("A1", "ASS:TaxValue"), dec("9800"));
    EXPECT_EQ(figure("A1", "ASS:ADDBOOKVALUE"), dec("1100"));
    EXPECT_EQ(figure("A1", "ASS:ADDTAXVALUE"), dec("850"));
    EXPECT_EQ(figure("A1", "ASS:DepYtd"), dec("500"));
    // The message asks the clerk to save, yet the posting has itself stored the Value record,
    // already marked as posted; this reads it from the table and not from the buffer.
    EXPECT_EQ(column("Value", "AVD:POSTED"), std::vector<std::string>{"1"});
}

TEST_F(PostingTest, DisposalWithdrawsThisYearsAllowancesAndKeepsEarlierOnes) {
    addAssets({{.no = "D1", .purPrice = "5000", .taxValue = "4000", .depYtd = "300", .depPrior = "1200", .caMth = "10",
                .caYtd = "60", .caPrior = "900"},
               {.no = "D2"}});
    capAll("D1", ymd(2023, 12, 31), "100", "40");  // on the cut-off: kept
    capAll("D1", ymd(2024, 1, 31), "0", "10");
    capAll("D1", ymd(2024, 6, 30), "5", "10");
    capAll("D2", ymd(2024, 3, 31), "1", "2");  // another asset's: untouched
    // With period 12 ending 31 December 2024 the cut-off is 31 December 2023. Records dated after
    // it belong to the year being withdrawn; the one dated on it belongs to an earlier year.
    const Outcome o = disposal("D1", ymd(2024, 7, 15), "SO", "2500");
    ASSERT_TRUE(o.posted()) << o.message;
    const db::Record a = assetRecord("D1");
    EXPECT_EQ(a.text(a.field("ASS:Disposal")), "SO");
    EXPECT_EQ(a.num(a.field("ASS:DispDate")), ymd(2024, 7, 15));
    EXPECT_EQ(a.dec(a.field("ASS:DispAmt")), dec("2500"));
    // The allowances of the month and of the year go to zero. The allowances of earlier years and
    // the depreciation of this year, checked next, stay.
    for (const char* f : {"ASS:CAMTH", "ASS:CAYtd", "ASS:IAMTH", "ASS:IAYTD"}) EXPECT_EQ(a.dec(a.field(f)), dec("0")) << f;
    EXPECT_EQ(a.dec(a.field("ASS:CAPrior")), dec("900"));
    EXPECT_EQ(a.dec(a.field("ASS:DepYtd")), dec("300"));
    // Withdrawn records stay in the table with both amounts at zero; they are not deleted. Three
    // rows are therefore expected, and only the first keeps its 100.00/40.00.
    EXPECT_EQ(history("CapAll", "D1"), (std::vector<std::string>{std::to_string(ymd(2023, 12, 31)) + ":100.00/40.00",
                                                                 std::to_string(ymd(2024, 1, 31)) + ":0.00/0.00",
                                                                 std::to_string(ymd(2024, 6, 30)) + ":0.00/0.00"}));
    EXPECT_EQ(history("CapAll", "D2"), std::vector<std::string>{std::to_string(ymd(2024, 3, 31)) + ":1.00/2.00"});
    const db::Record d = allRecords("Disposal").at(0);
    EXPECT_EQ(d.num(d.field("DIS:POSTED")), 1);
    EXPECT_EQ(d.dec(d.field("DIS:Cost")), dec("5000"));
    // The depreciation of this year and of earlier ones together: 300 + 1200 = 1500.
    EXPECT_EQ(d.dec(d.field("DIS:AccDepn")), dec("1500"));
    // Only the 900 of earlier years. The 60 of this year was withdrawn by the same posting and
    // must not be counted here.
    EXPECT_EQ(d.dec(d.field("DIS:AccCA")), dec("900"));
}

TEST_F(PostingTest, DisposalCutOffIsPeriodTwelveOneYearEarlier) {
    struct Case {
        int32_t period12, cutOff;
    };
    // The cut-off is the same day one year back. 29 February 2024 has no counterpart in 2023 and
    // runs on to 1 March 2023, so the rule is not "the last day of the month a year earlier".
    for (const Case& c : {Case{ymd(2024, 12, 31), ymd(2023, 12, 31)}, Case{ymd(2024, 2, 29), ymd(2023, 3, 1)},
                          Case{ymd(2025, 6, 30), ymd(2024, 6, 30)}}) {
        resetPeriods(2023, 1);  // no other period on the dates below
        db::Table t(dict::findTable("Period")->def);
        ASSERT_TRUE(t.open());
        t.rec()["PER:PERIOD"] = 12;
        ASSERT_TRUE(t.get("PER:PeriodKey"));
        t.rec()["PER:MONTH"] = c.period12;
        // The changed date has to be in the table before the cut-off is asked for, since
        // disposalCutOff takes no argument and finds period 12 by itself.
        ASSERT_TRUE(t.put());
        t.close();
        EXPECT_EQ(trans::disposalCutOff(), c.cutOff) << formatLongDate(c.period12);
    }
}

// A split of part of the units: every prorated amount of the asset and of
// each history record is shared with no cent lost or made.
TEST_F(PostingTest, UnitTransferSplitsEveryAmountExactly) {
    struct Case {
        int quantity, units;
        const char *price, *depn, *annual;
        const char *newPrice, *newDepn, *newAnnual;
        const char* newAdded;  // of the year's added book value 100.01
        const char* newOC;     // of the cost 250.00 in the original currency
    };
    // The new asset gets its share rounded to the cent and the old one keeps the rest. For 3 of 7
    // units of 100.01 the share is 42.861, so 42.86 moves and 57.15 stays. The amounts are chosen
    // so that shares round both up and down: 2 of 3 units of 0.10 gives 0.07, 1 of 3 gives 0.03.
    const Case cases[] = {
        {3, 1, "1000.00", "10.00", "0.10", "333.33", "3.33", "0.03", "33.34", "83.33"},
        {3, 2, "1000.00", "10.00", "0.10", "666.67", "6.67", "0.07", "66.67", "166.67"},
        {7, 3, "100.01", "0.05", "99.99", "42.86", "0.02", "42.85", "42.86", "107.14"},
        {4, 4, "1234.56", "10.00", "3.00", "1234.56", "10.00", "3.00", "100.01", "250.00"},  // the whole asset moves
    };
    // A register total of one amount over every asset.
    const auto total = [](const char* f) {
        // Sums over the whole Asset table, including the pairs left by earlier rounds, so it is
        // only meaningful as a comparison of before and after within one round.
        Decimal sum;
        for (const std::string& v : column("Asset", f)) sum = sum + Decimal::parse(v);
        return sum;
    };
    // These four hold the values setQuantity stores: 250, 77, 5 and 15. Their totals over all
    // assets must not move when an asset is split, which would happen if the new asset were given
    // a full copy.
    const char* const kOriginalCurrency[] = {"ASS:PurPriceOC", "ASS:AMTCAP", "ASS:IAMTH", "ASS:IAYTD"};
    int n = 0;
    for (const Case& c : cases) {
        // Each round works on its own pair, OLD0 and NEW0, then OLD1 and NEW1. The earlier pairs
        // stay in the tables, so a split that reached into another asset's records would be seen.
        const std::string from = "OLD" + std::to_string(n), to = "NEW" + std::to_string(n);
        ++n;
        // The old asset is marked as disposed on purpose: the checks below want the new one to
        // start without a disposal code, date or amount. It also shows that a disposed asset can
        // still be split.
        addAssets({{.no = from, .purPrice = c.price, .scrapVal = "10", .taxValue = c.price, .depMth = "1",
                    .depYtd = c.depn, .depPrior = "7", .caMth = "2", .caYtd = c.annual, .caPrior = "3",
                    .disposal = "SO", .dispDate = ymd(2024, 1, 1), .addBook = "100.01", .addTax = "50"}});
        setQuantity(from, c.quantity);
        depn(from, ymd(2024, 1, 31), c.depn);
        depn(from, ymd(2024, 2, 29), c.depn);
        capAll(from, ymd(2024, 1, 31), c.annual, c.annual);
        // Taken after all preparation and before the posting, as the whole amounts that the two
        // parts must add up to.
        const db::Record before = assetRecord(from);
        std::vector<Decimal> totalsBefore;
        for (const char* f : kOriginalCurrency) totalsBefore.push_back(total(f));
        const Outcome o = transfer(from, to, c.units);
        ASSERT_TRUE(o.posted()) << o.message;
        EXPECT_EQ(o.message, "Process complete, press OK to save record");
        const db::Record oldA = assetRecord(from), newA = assetRecord(to);
        EXPECT_EQ(newA.dec(newA.field("ASS:PurPrice")), dec(c.newPrice)) << from;
        EXPECT_EQ(newA.num(newA.field("ASS:Quantity")), c.units);
        EXPECT_EQ(oldA.num(oldA.field("ASS:Quantity")), c.quantity - c.units);
        // Checks the sum and not each share, for instance a scrap value of 10 that does not divide
        // by 3. A cent lost or made by rounding both sides separately would fail here.
        for (const char* f : {"ASS:PurPrice", "ASS:InsValue", "ASS:ScrapVal", "ASS:TaxValue", "ASS:DepMth",
                              "ASS:DepYtd", "ASS:DepPrior", "ASS:CAMTH", "ASS:CAYtd", "ASS:CAPrior",
                              "ASS:ADDBOOKVALUE", "ASS:ADDTAXVALUE", "ASS:PurPriceOC", "ASS:AMTCAP", "ASS:IAMTH",
                              "ASS:IAYTD"})
            EXPECT_EQ(oldA.dec(oldA.field(f)) + newA.dec(newA.field(f)), before.dec(before.field(f))) << from << f;
        // The year's additions and the cost in the original currency go with
        // their units: counted once over both assets, so that the register's
        // totals stay as they were.
        EXPECT_EQ(newA.dec(newA.field("ASS:ADDBOOKVALUE")), dec(c.newAdded)) << from;
        EXPECT_EQ(newA.dec(newA.field("ASS:PurPriceOC")), dec(c.newOC)) << from;
        for (std::size_t i = 0; i < std::size(kOriginalCurrency); ++i)
            EXPECT_EQ(total(kOriginalCurrency[i]), totalsBefore[i]) << from << kOriginalCurrency[i];
        // The rate is no amount: both assets keep it.
        EXPECT_EQ(newA.dec(newA.field("ASS:EXRATE")), before.dec(before.field("ASS:EXRATE")));
        EXPECT_EQ(oldA.dec(oldA.field("ASS:EXRATE")), before.dec(before.field("ASS:EXRATE")));
        // The disposal stays with the old asset; the units that move begin as an asset still in
        // use.
        EXPECT_EQ(newA.text(newA.field("ASS:Disposal")), "");
        EXPECT_EQ(newA.num(newA.field("ASS:DispDate")), 0);
        EXPECT_EQ(newA.dec(newA.field("ASS:DispAmt")), dec("0"));
        EXPECT_EQ(newA.memo, "remarks kept");
        // What the old asset must keep, by subtraction and not by a rounding of its own: 0.10 less
        // 0.03 leaves 0.07. When all units move this is 0.00, and the old asset's history rows are
        // still expected, with zero amounts.
        const auto rest = [&](const char* amount, const char* part) {
            return (dec(amount) - dec(part)).toString(2);
        };
        const std::string jan = std::to_string(ymd(2024, 1, 31)), feb = std::to_string(ymd(2024, 2, 29));
        EXPECT_EQ(history("Depn", to), (std::vector<std::string>{jan + ":" + dec(c.newDepn).toString(2) + "/DEPEXP",
                                                                 feb + ":" + dec(c.newDepn).toString(2) + "/DEPEXP"}));
        EXPECT_EQ(history("Depn", from), (std::vector<std::string>{jan + ":" + rest(c.depn, c.newDepn) + "/DEPEXP",
                                                                   feb + ":" + rest(c.depn, c.newDepn) + "/DEPEXP"}));
        const std::string na = dec(c.newAnnual).toString(2), oa = rest(c.annual, c.newAnnual);
        // Both amounts of the allowance record were given the same value, so the initial and the
        // annual share must come out equal.
        EXPECT_EQ(history("CapAll", to), std::vector<std::string>{jan + ":" + na + "/" + na});
        EXPECT_EQ(history("CapAll", from), std::vector<std::string>{jan + ":" + oa + "/" + oa});
        // Each round adds one Transfer record, so the last row is taken as the one of this round.
        EXPECT_EQ(column("Transfer", "TRA:Posted").back(), "1");
    }
    // Each split touched only its own asset's records.
    EXPECT_EQ(history("Depn", "OLD1").size(), 2u);
}

TEST_F(PostingTest, LocationTransferMovesOnlyTheLocation) {
    addAssets({{.no = "L1", .purPrice = "100"}});
    // The asset needs a location of its own first, so that the record of the move has an origin to
    // show.
    setLocation("L1", "A1");
    const db::Record before = assetRecord("L1");
    const Outcome o = moveTo("L1", "B2");
    ASSERT_TRUE(o.posted()) << o.message;
    db::Record after = assetRecord("L1");
    EXPECT_EQ(after.text(after.field("ASS:Location")), "B2");
    // Puts the old location back in this copy only, so that one comparison covers all the other
    // fields: if the posting had changed anything else, the records would still differ.
    after["ASS:Location"] = "A1";
    EXPECT_TRUE(after.sameValues(before));
    const db::Record t = allRecords("TransLoc").at(0);
    EXPECT_EQ(t.text(t.field("TFL:FromLoc")), "A1");
    EXPECT_EQ(t.num(t.field("TFL:Posted")), 1);
}

// Refused and declined postings write nothing and say why; a code that no
// record of its table carries never reaches the asset.
TEST_F(PostingTest, RefusalsWriteNothingAndSayWhy) {
    // One asset for each reason to refuse: GONE is disposed, and FULL has depreciation of 1000
    // against a cost of 1000, so nothing is left to write off. OK is sound, so a case using it
    // fails on its input alone.
    addAssets({{.no = "OK", .purPrice = "1000"},
               {.no = "GONE", .purPrice = "1000", .disposal = "SO", .dispDate = ymd(2024, 1, 1)},
               {.no = "FULL", .purPrice = "1000", .depPrior = "1000"}});
    // Three units make 4 the first count that is too many. Moving all 3 would be allowed, as the
    // unit transfer test shows with 4 of 4.
    setQuantity("OK", 3);
    setLocation("OK", "A1");
    struct Case {
        const char* name;
        // Held as a function so that the posting runs in the loop below, after the snapshot, and
        // not while the table of cases is being built.
        std::function<Outcome()> post;
        Outcome::Kind kind;
        std::string_view message;
    };
    // Several cases sit just past a limit: -1000.01 takes a cost of 1000 one cent below zero, and
    // the disposal dates are one day before 1801 and one day after 2099. In the case with -5 and
    // -0.01 the cost stays at 995, so the tax value alone causes the refusal.
    const Case cases[] = {
        {"value on a disposed asset", [] { return addValue("GONE", "10", "10"); }, Outcome::Kind::Refused,
         "Asset already disposed or fully depreciated. Please select another asset."},
        {"value on a written-off asset", [] { return addValue("FULL", "10", "10"); }, Outcome::Kind::Refused,
         "Asset already disposed or fully depreciated. Please select another asset."},
        {"value on no asset", [] { return addValue("NONE", "10", "10"); }, Outcome::Kind::Refused,
         "There is no asset with this number.  Posting process aborted. "},
        {"value leaving a negative cost", [] { return addValue("OK", "-1000.01", "0"); }, Outcome::Kind::Refused,
         "This addition would leave the asset with a cost or a tax value below 0.00.  Posting process aborted. "},
        {"value leaving a negative tax value", [] { return addValue("OK", "-5", "-0.01"); }, Outcome::Kind::Refused,
         "This addition would leave the asset with a cost or a tax value below 0.00.  Posting process aborted. "},
        {"disposal before the first date", [] { return disposal("OK", ymd(1801, 1, 1) - 1, "SO", "1"); },
         Outcome::Kind::Refused,
         "The date of disposal must lie between 1801 and 2099, the years a date can be shown in.  Posting process "
         "aborted. "},
        {"disposal after the last date", [] { return disposal("OK", ymd(2099, 12, 31) + 1, "SO", "1"); },
         Outcome::Kind::Refused,
         "The date of disposal must lie between 1801 and 2099, the years a date can be shown in.  Posting process "
         "aborted. "},
        {"disposal at a negative price", [] { return disposal("OK", ymd(2024, 3, 1), "SO", "-0.01"); },
         Outcome::Kind::Refused, "The selling price cannot be less than 0.00.  Posting process aborted. "},
        {"disposal without a type", [] { return disposal("OK", ymd(2024, 3, 1), "", "1"); }, Outcome::Kind::Refused,
         "Asset No field or Date field or Disposal Type field cannot be blank. "},
        {"disposal without a date", [] { return disposal("OK", 0, "SO", "1"); }, Outcome::Kind::Refused,
         "Asset No field or Date field or Disposal Type field cannot be blank. "},
        {"disposal of a disposed asset", [] { return disposal("GONE", ymd(2024, 3, 1), "SO", "1"); },
         Outcome::Kind::Declined, ""},
        {"disposal of a type no record carries", [] { return disposal("OK", ymd(2024, 3, 1), "XX", "1"); },
         Outcome::Kind::Refused, "Disposal Type: no disposal type has the code XX.  Posting process aborted. "},
        {"no units", [] { return transfer("OK", "N1", 0); }, Outcome::Kind::Refused, "Units transferred cannot be equal to 0 or more than the existing quantity.  Posting process aborted. "},
        {"more units than there are", [] { return transfer("OK", "N1", 4); }, Outcome::Kind::Refused,
         "Units transferred cannot be equal to 0 or more than the existing quantity.  Posting process aborted. "},
        {"no old asset", [] { return transfer("NONE", "N1", 1); }, Outcome::Kind::Refused, "Units transferred cannot be equal to 0 or more than the existing quantity.  Posting process aborted. "},
        {"blank new number", [] { return transfer("OK", "", 1); }, Outcome::Kind::Refused, "New asset number cannot be blank.  Posting process aborted. "},
        {"new number taken", [] { return transfer("OK", "FULL", 1); }, Outcome::Kind::Declined,
         "New asset number is not unique"},
        {"new number is the old one", [] { return transfer("OK", "OK", 1); }, Outcome::Kind::Declined,
         "New asset number is not unique"},
        {"blank destination", [] { return moveTo("OK", ""); }, Outcome::Kind::Refused, "Transferred To location cannot be blank.  Posting process aborted. "},
        {"destination no location carries", [] { return moveTo("OK", "ZZ"); }, Outcome::Kind::Refused,
         "Transferred To: no location has the code ZZ.  Posting process aborted. "},
    };
    // One snapshot serves all cases, because none may change anything. A case that did write would
    // also make the ones after it fail, so the first failure reported is the one to look at.
    const auto before = snapshot();
    for (const Case& c : cases) {
        const Outcome o = c.post();
        // Refused and Declined both leave the tables alone but are separate results, so the kind
        // is checked as well as the text. The cast lets a mismatch print as plain numbers.
        EXPECT_EQ(int(o.kind), int(c.kind)) << c.name;
        // The whole text is compared, with its double spaces and trailing space.
        EXPECT_EQ(o.message, c.message) << c.name;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

TEST_F(PostingTest, DisposalWithoutPeriodTwelveIsRefused) {
    addAssets({{.no = "OK", .purPrice = "1000", .caYtd = "5"}});
    capAll("OK", ymd(2020, 1, 31), "1", "1");
    // Removes the record that the cut-off is worked out from. The asset has allowances this year
    // and an old allowance record, so a posting that carried on with some default date would
    // change one of them and show in the snapshot.
    db::Table t(dict::findTable("Period")->def);
    ASSERT_TRUE(t.open());
    t.rec()["PER:PERIOD"] = 12;
    ASSERT_TRUE(t.get("PER:PeriodKey"));
    ASSERT_TRUE(t.erase());
    t.close();
    const auto before = snapshot();
    const Outcome o = disposal("OK", ymd(2024, 3, 1), "SO", "1");
    EXPECT_EQ(int(o.kind), int(Outcome::Kind::Refused));
    EXPECT_EQ(o.message, "The financial calendar has no period 12, so the capital allowances of this year cannot be told from earlier ones.  Posting process aborted. ");
    EXPECT_EQ(snapshot(), before);
}

// A record the posting has stored as posted is never posted again, in the
// same buffer or read back from the table.
TEST_F(PostingTest, APostedRecordIsNeverPostedTwice) {
    // B1 is given two units so that one can move and leave one behind.
    addAssets({{.no = "A1", .purPrice = "1000", .taxValue = "900"}, {.no = "B1", .purPrice = "90"}});
    setQuantity("B1", 2);
    ASSERT_TRUE(addValue("A1", "10", "5").posted());
    ASSERT_TRUE(transfer("B1", "B2", 1).posted());
    ASSERT_TRUE(moveTo("A1", "X9").posted());
    const auto after = snapshot();
    // Value, Transfer and TransLoc have separate buffers, so each still holds the record posted
    // above and is simply posted again. The three answers differ, and the location transfer gives
    // the same text as a success, so it is the unchanged snapshot that proves nothing was done.
    EXPECT_EQ(trans::postAddValue(true).message, "");
    EXPECT_EQ(trans::postUnitTransfer(true).message, "Posting already completed earlier");
    EXPECT_EQ(trans::postLocationTransfer(true).message, "Process complete, press OK to save record");
    EXPECT_EQ(snapshot(), after);
    // 1000 + 10 once; a second posting would have made it 1020.
    EXPECT_EQ(figure("A1", "ASS:PurPrice"), dec("1010"));
}

// A posting whose last write is refused leaves every table as it was.
TEST_F(PostingTest, APostingThatFailsMidwayWritesNothing) {
    // The cost of BIG has 13 digits, and adding the same again gives 19999999999998, which has 14
    // and no longer fits the field. The error therefore comes up while writing and not in a check
    // beforehand, which is why Failed is expected and not Refused.
    addAssets({{.no = "D1", .purPrice = "1000", .caYtd = "10"}, {.no = "BIG", .purPrice = "9999999999999"}});
    capAll("D1", ymd(2024, 2, 29), "0", "10");
    // A disposal record already stored for the asset: the new one is a
    // duplicate, refused after the asset and its allowances were rewritten.
    addRecord("Disposal", {{"DIS:AssetNo", "D1"}, {"DIS:DISPOSAL", "SC"}});
    struct Case {
        const char* name;
        std::function<Outcome()> post;
        const char* table;
    };
    const Case cases[] = {
        {"duplicate disposal", [] { return disposal("D1", ymd(2024, 3, 1), "SO", "5"); }, "Disposal"},
        {"cost that overflows", [] { return addValue("BIG", "9999999999999", "1"); }, "Asset"},
    };
    const auto before = snapshot();
    for (const Case& c : cases) {
        const Outcome o = c.post();
        EXPECT_EQ(int(o.kind), int(Outcome::Kind::Failed)) << c.name;
        // Only the table's name is looked for, as the rest of the text comes from the error that
        // was met.
        EXPECT_NE(o.message.find(c.table), std::string::npos) << c.name << ": " << o.message;
        EXPECT_EQ(snapshot(), before) << c.name;
    }
}

// Another program holds one table of a posting: for all of it (the
// posting cannot take it in its transaction) or for reading (the
// transaction's commit cannot write it). The posting fails and writes
// nothing, and its message names the table held, not the posting's own.
TEST_F(PostingTest, APostingStoppedByATableHeldElsewhereNamesThatTable) {
    using Hold = qm::test::TableLock::Hold;
    // The asset needs units to move, a depreciation record and an allowance of this year. Without
    // those records the transfer and the disposal would have nothing to write to Depn and CapAll,
    // and holding those files would not stop them.
    addAssets({{.no = "H1", .purPrice = "1000", .caYtd = "10"}});
    setQuantity("H1", 4);
    depn("H1", ymd(2024, 1, 31), "5");
    capAll("H1", ymd(2024, 2, 29), "0", "10");
    struct Case {
        const char* name;
        std::function<Outcome()> post;
        const char* file;  // held
        Hold hold;
        const char* message;
    };
    // The driver's error text, never the inner step that met it.
    const std::string attaching = "The posting could not be written to Asset (File Is Locked).  "
                                  "Nothing has been posted. ";
    // The pointers from attaching.c_str() stay good because that string is declared before the
    // table and outlives it. Adding a value appears twice, once for each way of holding the file,
    // and both must give the same message.
    const Case cases[] = {
        {"add value", [] { return addValue("H1", "100", "100"); }, "ASSET.TPS", Hold::Whole, attaching.c_str()},
        {"add value", [] { return addValue("H1", "100", "100"); }, "ASSET.TPS", Hold::Reading,
         "The posting could not be written to Asset (File Is Locked).  Nothing has been posted. "},
        {"disposal", [] { return disposal("H1", ymd(2024, 3, 1), "SO", "5"); }, "CAPALL.TPS", Hold::Reading,
         "The posting could not be written to CapAll (File Is Locked).  Nothing has been posted. "},
        {"unit transfer", [] { return transfer("H1", "H2", 1); }, "DEPN.TPS", Hold::Reading,
         "The posting could not be written to Depn (File Is Locked).  Nothing has been posted. "},
        {"location transfer",
         [] {
             // Filled by hand and not through moveTo, which would first read the asset's location
             // from the very table that is held here.
             db::Record& t = fresh("TransLoc");
             t["TFL:AssetNo"] = "H1";
             t["TFL:ToLoc"] = "L2";
             return trans::postLocationTransfer(false);
         },
         "ASSET.TPS", Hold::Whole, attaching.c_str()},
    };
    // The posting's tables are open, as its form has them.
    fw::OpenedTables open;
    ASSERT_TRUE(open.open({"Asset", "Depn", "CapAll", "Value", "Disposal", "Transfer", "TransLoc"}));
    const auto before = snapshot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + c.file + (c.hold == Hold::Whole ? " held" : " read"));
        Outcome o;
        {
            // The inner block ends the hold before the checks: the snapshot below reads all the
            // tables, the held one among them.
            qm::test::TableLock held(dir.path() / c.file, 50, {}, c.hold);
            o = c.post();
        }
        EXPECT_EQ(int(o.kind), int(Outcome::Kind::Failed));
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(snapshot(), before);
    }
}

// A posting waits for a table another program holds as long as the
// installation's lock-recovery time says, and no longer: released within
// that time the posting goes through; held past it, the posting fails once
// the time is up. The wait is read from what the driver tells the busy
// pointer, which every wait passes through.
TEST_F(PostingTest, APostingWaitsTheLockRecoveryTimeForAHeldTable) {
    addAssets({{.no = "W1", .purPrice = "1000"}});
    fw::OpenedTables open;
    ASSERT_TRUE(open.open({"Asset", "Value"}));
    // The first case releases the table at 2500 ms, inside its limit of 3000, and must post. The
    // second never releases it and must give up near 300 ms.
    struct Case {
        int lockRecoveryMs;
        int releaseAfterMs;  // -1: held throughout
        bool posted;
    };
    // 3 s is past the two seconds a transaction of the forms waits, 300 ms
    // well short of it.
    for (const Case c : {Case{3000, 2500, true}, Case{300, -1, false}}) {
        SCOPED_TRACE("lock-recovery time " + std::to_string(c.lockRecoveryMs) + " ms");
        // The other program is writing the asset table: the posting can
        // read it but must wait to begin its own writes.
        auto held = std::make_unique<qm::test::TableLock>(dir.path() / "ASSET.TPS", 50, std::string(),
                                                          qm::test::TableLock::Hold::Writing);
        db::setLockWaitMs(c.lockRecoveryMs);
        int longest = 0;
        // Called by the driver during a wait with the time waited so far. It keeps the longest
        // time seen and, in the first case, lets go of the table from inside the wait, so no
        // second thread is needed. A repeated reset does nothing, and the short sleep keeps the
        // wait from spinning.
        db::setBusyWait([&](int waitedMs) {
            longest = std::max(longest, waitedMs);
            if (c.releaseAfterMs >= 0 && waitedMs >= c.releaseAfterMs) held.reset();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
        const Outcome o = addValue("W1", "100", "100");
        // The function refers to variables of this round, so it is taken out before they go out of
        // scope and before any later table access could call it.
        db::setBusyWait(nullptr);
        held.reset();
        EXPECT_EQ(o.posted(), c.posted) << o.message;
        if (c.posted) {
            EXPECT_GE(longest, c.releaseAfterMs);
        } else {
            // Half the limit leaves room for a last report that comes some time before the wait
            // ends: at 300 ms, anything from 150 up will do.
            EXPECT_GE(longest, c.lockRecoveryMs / 2);
            EXPECT_LT(longest, 2000);  // gave up at its own time, not at a fixed one
        }
    }
    // Only the first round posted: 1000 + 100. A failed second round that had still written would
    // show 1200.
    EXPECT_EQ(figure("W1", "ASS:PurPrice"), dec("1100"));
}

TEST_F(PostingTest, AfterADisposalTheMonthEndSkipsTheAssetAndTheYearEndClosesIt) {
    // Two assets with the same rate and cost, of which only D1 is disposed. KEEP is there for
    // comparison: without its records, an empty history for D1 could also mean that the runs did
    // nothing.
    addAssets({{.no = "D1", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "12000", .depPrior = "4000",
                .yearEnd = monthEnd(2023, 12)},
               {.no = "KEEP", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "12000",
                .yearEnd = monthEnd(2023, 12)}});
    // The disposal falls before the first month end, so there is no month of this year in which D1
    // may still be depreciated.
    ASSERT_TRUE(disposal("D1", ymd(2024, 1, 15), "SO", "7000").posted());
    // The months run in order, each started and finished before the next, and the year end follows
    // only after the twelfth.
    for (int m = 1; m <= 12; ++m) {
        dep::MonthEndRun run;
        ASSERT_TRUE(run.start(monthEnd(2024, m), monthEnd(2023, 12))) << m;
        ASSERT_TRUE(run.finish()) << m;
    }
    EXPECT_TRUE(history("Depn", "D1").empty());
    // One record for each month end.
    EXPECT_EQ(history("Depn", "KEEP").size(), 12u);
    EXPECT_EQ(figure("D1", "ASS:DepYtd"), dec("0"));
    dep::YearEndRun ye;
    ASSERT_TRUE(ye.start(monthEnd(2024, 12)));
    ASSERT_TRUE(ye.finish());
    const db::Record a = assetRecord("D1");
    // The disposal and the month ends leave the closing to the year-end run, so the status is read
    // only after that has finished.
    EXPECT_EQ(a.text(a.field("ASS:Status")), "C");
}

}  // namespace
