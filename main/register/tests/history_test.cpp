// The asset history computation: the records and figures it produces for a
// table of assets (amounts worked out by hand in the comments), its
// refusals, the replacement of earlier records, the single transaction of
// change mode and the deferred write of insert mode.
#include "qm/reg/history.h"

#include "qm/dep/rules.h"

#include "qm/reg/messages.h"
#include "regtest.h"

using namespace qm;
using namespace qm::reg;
using namespace qm::reg::test;

namespace {

class HistoryTest : public RegisterTest {
protected:
    // Runs the computation on the asset in the buffer in a few batches.
    HistoryStart compute(HistoryRun& run, HistoryMode mode = HistoryMode::Change) {
        const HistoryStart s = run.start(mode);
        if (s != HistoryStart::Started) return s;
        while (run.step(5)) {
        }
        EXPECT_TRUE(run.finish());
        return s;
    }
    HistoryStart computeStored(const std::string& no) {
        load(no);
        HistoryRun run;
        return compute(run);
    }
};

// A run of `count` consecutive months from (y, m) with the same amounts.
struct DepRun {
    int y, m, count;
    const char* amount;
};
struct CapRun {
    int y, m, count;
    const char* initial;
    const char* annual;
};
struct Figures {
    const char* mth;
    const char* ytd;
    const char* prior;
};

struct Case {
    AssetSpec asset;
    std::vector<DepRun> depn;
    std::vector<CapRun> capAll;
    Figures dep;  // the asset's depreciation figures afterwards
    int32_t lastUpdate;
    Figures ca;  // its allowance figures afterwards
    int update;
};

std::vector<Case> historyCases() {
    return {
        // Straight line from mid-July; December year end. SLMonth =
        // 12000 x 10 / 100 / 12 = 100.00 in every month (first year Jul-Dec,
        // 6 months, then capped at a DepLeft far above 100). Jan 2023 moves
        // 600.00 into the prior years, Jan 2024 another 1200.00.
        {{.no = "SLMIDYEAR01", .depRate = "10", .depStart = ymd(2022, 7, 15), .purPrice = "12000",
          .yearEnd = ymd(2021, 12, 31), .updDate = ymd(2024, 4, 30)},
         {{2022, 7, 22, "100.00"}},
         {},
         {"100.00", "400.00", "1800.00"},
         ymd(2024, 4, 30),
         {"0.00", "0.00", "0.00"},
         1},
        // Straight line reaching its end: SLMonth = 1000 x 50 / 100 / 12 =
        // 41.666.. -> 41.67. First year Jan-Dec 2023 uncapped: 12 x 41.67 =
        // 500.04. 2024: Jan-Nov 41.67 (458.37); Dec has DepLeft = 1000 -
        // 458.37 - 500.04 = 41.59 < 41.67 -> 41.59 (year 499.96). Jan 2025:
        // DepLeft 0 -> 0.00 and the roll makes the prior years 1000.00;
        // Feb 2025 0.00.
        {{.no = "SLENDS", .depRate = "50", .depStart = ymd(2023, 1, 1), .purPrice = "1000",
          .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2025, 2, 28)},
         {{2023, 1, 23, "41.67"}, {2024, 12, 1, "41.59"}, {2025, 1, 2, "0.00"}},
         {},
         {"0.00", "0.00", "1000.00"},
         ymd(2025, 2, 28),
         {"0.00", "0.00", "0.00"},
         1},
        // June year end, start in February: first year Feb-Jun (5 months)
        // at SLMonth 2400 x 25 / 100 / 12 = 50.00; July is the first month
        // of the next year: prior 250.00, then Jul + Aug = 100.00.
        {{.no = "SLJUNE", .depRate = "25", .depStart = ymd(2024, 2, 20), .purPrice = "2400",
          .yearEnd = ymd(2023, 6, 30), .updDate = ymd(2024, 8, 31)},
         {{2024, 2, 7, "50.00"}},
         {},
         {"50.00", "100.00", "250.00"},
         ymd(2024, 8, 31),
         {"0.00", "0.00", "0.00"},
         1},
        // Rate 0: a record of 0.00 for every month all the same.
        {{.no = "SLRATE0", .depRate = "0", .depStart = ymd(2024, 3, 1), .purPrice = "5000",
          .yearEnd = ymd(2023, 12, 31), .updDate = ymd(2024, 5, 31)},
         {{2024, 3, 3, "0.00"}},
         {},
         {"0.00", "0.00", "0.00"},
         ymd(2024, 5, 31),
         {"0.00", "0.00", "0.00"},
         1},
        // Reducing balance starting in the year-end month: one first-year
        // month of CostMonth 10000 x 12 / 100 / 12 = 100.00; Jan 2024 takes
        // (10000 - 0 - 100) x 12 / 100 / 12 = 99.00, and so does every month
        // of that year (prior years 100.00).
        {{.no = "RBYEAREND", .depMtd = "R", .depRate = "12", .depStart = ymd(2023, 12, 10), .purPrice = "10000",
          .yearEnd = ymd(2023, 12, 31), .updDate = ymd(2024, 3, 31)},
         {{2023, 12, 1, "100.00"}, {2024, 1, 3, "99.00"}},
         {},
         {"99.00", "297.00", "100.00"},
         ymd(2024, 3, 31),
         {"0.00", "0.00", "0.00"},
         1},
        // Reducing balance with a scrap value: Dec 2022 (first year) takes
        // CostMonth 1000 x 60 / 100 / 12 = 50.00 uncapped though only 100.00
        // is depreciable. Jan 2023: (1000 - 50) x 60 / 100 / 12 = 47.50,
        // DepLeft 1000 - 50 - 900 = 50.00 -> 47.50. Feb: DepLeft 2.50 < 47.50
        // -> 2.50. Mar: nothing left -> 0.00.
        {{.no = "RBSCRAP", .depMtd = "R", .depRate = "60", .depStart = ymd(2022, 12, 1), .purPrice = "1000",
          .scrapVal = "900", .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2023, 3, 31)},
         {{2022, 12, 1, "50.00"}, {2023, 1, 1, "47.50"}, {2023, 2, 1, "2.50"}, {2023, 3, 1, "0.00"}},
         {},
         {"0.00", "50.00", "50.00"},
         ymd(2023, 3, 31),
         {"0.00", "0.00", "0.00"},
         1},
        // S1 over a first year of 7 months (Jun-Dec): the year's annual
        // allowance 1000 x 10 / 100 = 100.00; six months of 14.29 and a
        // seventh of 100 - 6 x 14.29 = 14.26. Later year: CAMonth =
        // 1000 x 10 / 100 / 12 = 8.33 (Jan-Mar 2024); prior years 100.00.
        // No depreciation method: no Depn records, the flag stays 0.
        {{.no = "S1SEVEN", .depMtd = "", .caMtd = "S1", .taxValue = "1000", .caRate = "10",
          .caStart = ymd(2023, 6, 15), .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2024, 3, 31)},
         {},
         {{2023, 6, 6, "0.00", "14.29"}, {2023, 12, 1, "0.00", "14.26"}, {2024, 1, 3, "0.00", "8.33"}},
         {"0.00", "0.00", "0.00"},
         0,
         {"8.33", "24.99", "100.00"},
         0},
        // Straight-line depreciation and R1 allowance on one asset, first
        // year Nov-Dec (2 months).
        // Depreciation: SLMonth 1200 x 10 / 100 / 12 = 10.00 in all 15
        // months; prior years 20.00 + 120.00.
        // Allowance: YearInitial 1000 x 20 / 100 = 200.00, FirstYearAnnual
        // 1000 x 10 / 100 = 100.00: Nov 100.00 + 50.00, Dec the remainders
        // 100.00 + 50.00 (year 300.00). 2023, Jan: (1000 - 0 - 300) x 10 /
        // 100 / 12 = 5.833 -> 5.83; Feb-Nov (1000 - 300) -> 5.83; Dec takes
        // the year's balance (1000 - 300) x 10 / 100 - 11 x 5.83 = 70 - 64.13
        // = 5.87. Jan 2024: (1000 - 300 - 70) x 10 / 100 / 12 = 5.25.
        {{.no = "SLR1", .depRate = "10", .depStart = ymd(2022, 11, 1), .purPrice = "1200", .caMtd = "R1",
          .taxValue = "1000", .initRate = "20", .caRate = "10", .caStart = ymd(2022, 11, 1),
          .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2024, 1, 31)},
         {{2022, 11, 15, "10.00"}},
         {{2022, 11, 2, "100.00", "50.00"}, {2023, 1, 11, "0.00", "5.83"}, {2023, 12, 1, "0.00", "5.87"},
          {2024, 1, 1, "0.00", "5.25"}},
         {"10.00", "10.00", "140.00"},
         ymd(2024, 1, 31),
         {"5.25", "5.25", "370.00"},
         1},
        // R2 with a March year end, first year Jan-Mar (3 months): YearInitial
        // 1000 x 50 / 100 = 500.00, FirstYearAnnual (1000 - 500) x 20 / 100
        // = 100.00. Jan, Feb: 166.67 + 33.33; Mar: 500 - 333.34 = 166.66 and
        // 100 - 66.66 = 33.34. April starts the next year: (1000 - 0 - 600)
        // x 20 / 100 / 12 = 6.666 -> 6.67, May (1000 - 600) -> 6.67.
        {{.no = "R2MARCH", .depMtd = "", .caMtd = "R2", .taxValue = "1000", .initRate = "50", .caRate = "20",
          .caStart = ymd(2024, 1, 5), .yearEnd = ymd(2023, 3, 31), .updDate = ymd(2024, 5, 31)},
         {},
         {{2024, 1, 2, "166.67", "33.33"}, {2024, 3, 1, "166.66", "33.34"}, {2024, 4, 2, "0.00", "6.67"}},
         {"0.00", "0.00", "0.00"},
         0,
         {"6.67", "13.34", "600.00"},
         0},
        // S2, first year Jul-Dec (6 months): YearInitial 500.00 -> 83.33 a
        // month, the sixth 500 - 5 x 83.33 = 83.35; FirstYearAnnual (1000 -
        // 500) x 20 / 100 = 100.00 -> 16.67, the sixth 100 - 83.35 = 16.65.
        // Later years CAMonth (1000 - 500) x 20 / 100 / 12 = 8.33 (Jan and
        // 29 Feb 2024).
        {{.no = "S2NET", .depMtd = "", .caMtd = "S2", .taxValue = "1000", .initRate = "50", .caRate = "20",
          .caStart = ymd(2023, 7, 1), .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2024, 2, 29)},
         {},
         {{2023, 7, 5, "83.33", "16.67"}, {2023, 12, 1, "83.35", "16.65"}, {2024, 1, 2, "0.00", "8.33"}},
         {"0.00", "0.00", "0.00"},
         0,
         {"8.33", "16.66", "600.00"},
         0},
        // S1 using up its tax value: first year is December alone, taking
        // YearInitial 1000 x 12.5 / 100 = 125.00 and the year's annual
        // 1000 x 60 / 100 = 600.00. 2023: CAMonth 1000 x 60 / 100 / 12 =
        // 50.00 while TaxLeft allows: Jan-May (TaxLeft 275, 225, 175, 125,
        // 75), Jun takes the 25.00 left, Jul-Dec 0.00 (December's balance
        // 600 - 275 is capped at TaxLeft 0), Jan 2024 0.00 with 1000.00 in
        // the prior years.
        {{.no = "S1USEDUP", .depMtd = "", .caMtd = "S1", .taxValue = "1000", .initRate = "12.5", .caRate = "60",
          .caStart = ymd(2022, 12, 1), .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2024, 1, 31)},
         {},
         {{2022, 12, 1, "125.00", "600.00"},
          {2023, 1, 5, "0.00", "50.00"},
          {2023, 6, 1, "0.00", "25.00"},
          {2023, 7, 7, "0.00", "0.00"}},
         {"0.00", "0.00", "0.00"},
         0,
         {"0.00", "0.00", "1000.00"},
         0},
        // A compute date before the end of the start month: no month at all.
        {{.no = "NOMONTH", .depRate = "10", .depStart = ymd(2024, 5, 10), .purPrice = "1200", .caMtd = "S1",
          .taxValue = "1200", .caRate = "10", .caStart = ymd(2024, 5, 10), .yearEnd = ymd(2023, 12, 31),
          .updDate = ymd(2024, 5, 20)},
         {},
         {},
         {"0.00", "0.00", "0.00"},
         0,
         {"0.00", "0.00", "0.00"},
         0},
    };
}

std::vector<std::pair<int32_t, std::string>> expand(const std::vector<DepRun>& runs) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& r : runs)
        for (int i = 0; i < r.count; ++i) out.emplace_back(monthEnd(r.y, r.m + i), r.amount);
    return out;
}
std::vector<std::pair<int32_t, std::string>> expand(const std::vector<CapRun>& runs) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& r : runs)
        for (int i = 0; i < r.count; ++i)
            out.emplace_back(monthEnd(r.y, r.m + i), std::string(r.initial) + "/" + r.annual);
    return out;
}

std::vector<std::pair<int32_t, std::string>> storedDepn(const std::string& no) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& r : depnRows(no))
        out.emplace_back(int32_t(r.num(r.field("DEP:Date"))), r.dec(r.field("DEP:Amount")).toString());
    return out;
}
std::vector<std::pair<int32_t, std::string>> storedCapAll(const std::string& no) {
    std::vector<std::pair<int32_t, std::string>> out;
    for (const auto& r : capAllRows(no))
        out.emplace_back(int32_t(r.num(r.field("CAP:DATE"))),
                         r.dec(r.field("CAP:INITIAL")).toString() + "/" + r.dec(r.field("CAP:ANNUAL")).toString());
    return out;
}

void expectFigures(const db::Record& a, const Case& c, const std::string& where) {
    auto F = [&](const char* f) { return a.dec(a.field(f)); };
    EXPECT_EQ(F("ASS:DepMth"), dec(c.dep.mth)) << where;
    EXPECT_EQ(F("ASS:DepYtd"), dec(c.dep.ytd)) << where;
    EXPECT_EQ(F("ASS:DepPrior"), dec(c.dep.prior)) << where;
    EXPECT_EQ(a.num(a.field("ASS:LASTUPDATE")), c.lastUpdate) << where;
    EXPECT_EQ(F("ASS:CAMTH"), dec(c.ca.mth)) << where;
    EXPECT_EQ(F("ASS:CAYtd"), dec(c.ca.ytd)) << where;
    EXPECT_EQ(F("ASS:CAPrior"), dec(c.ca.prior)) << where;
    EXPECT_EQ(a.num(a.field("ASS:UPDATE")), c.update) << where;
    EXPECT_EQ(a.num(a.field("ASS:COMPUTE")), 1) << where;
    EXPECT_EQ(a.num(a.field("ASS:UPDDATE")), c.asset.updDate) << where;
    EXPECT_EQ(a.num(a.field("ASS:YearEnd")), c.asset.yearEnd) << where;
}

TEST_F(HistoryTest, ComputesTheRecordsAndFiguresOfATableOfAssets) {
    const auto cases = historyCases();
    std::vector<AssetSpec> specs;
    for (const auto& c : cases) specs.push_back(c.asset);
    addAssets(specs);

    for (const auto& c : cases) {
        load(c.asset.no);
        HistoryRun run;
        ASSERT_EQ(compute(run), HistoryStart::Started) << c.asset.no;
        EXPECT_EQ(run.state(), RunState::Done) << c.asset.no;
        EXPECT_EQ(run.progress().status, "Process complete. Press Save Button to save record");
        EXPECT_TRUE(run.pending().empty()) << c.asset.no;  // change mode writes at once
        EXPECT_EQ(storedDepn(c.asset.no), expand(c.depn)) << c.asset.no;
        EXPECT_EQ(storedCapAll(c.asset.no), expand(c.capAll)) << c.asset.no;
        expectFigures(assetRecord(c.asset.no), c, c.asset.no + " stored");
        expectFigures(buffer(), c, c.asset.no + " in the form");
    }
    EXPECT_TRUE(shown.empty());

    // The records carry the asset's accounts and codes, the accumulated
    // depreciation account cut to its 12 characters.
    addAssets({{.no = "CODES", .depRate = "12", .depStart = ymd(2024, 1, 1), .purPrice = "100",
                .yearEnd = ymd(2023, 12, 31), .updDate = ymd(2024, 1, 31), .acctAdep = "1234567890ABCDEF"}});
    ASSERT_EQ(computeStored("CODES"), HistoryStart::Started);
    const auto rows = depnRows("CODES");
    ASSERT_EQ(rows.size(), 1u);
    auto T = [&](const char* f) { return std::string(rows[0].text(rows[0].field(f))); };
    EXPECT_EQ(T("DEP:AcctCode"), "DEPEXP");
    EXPECT_EQ(T("DEP:AcctAdep"), "1234567890AB");
    EXPECT_EQ(T("DEP:CostCtr") + T("DEP:Category") + T("DEP:Type") + T("DEP:Branch"), "CC1CATTYBR1");
}

TEST_F(HistoryTest, ShowsItsProgressBatchByBatch) {
    // Three depreciation months (Oct-Dec 2023), then two allowance months.
    addAssets({{.no = "PROGRESS123", .depRate = "12", .depStart = ymd(2023, 10, 1), .purPrice = "1200",
                .caMtd = "S1", .taxValue = "1200", .caRate = "12", .caStart = ymd(2023, 11, 1),
                .yearEnd = ymd(2023, 12, 31), .updDate = ymd(2023, 12, 31)}});
    load("PROGRESS123");
    HistoryRun run;
    ASSERT_EQ(run.start(HistoryMode::Change), HistoryStart::Started);
    EXPECT_EQ(run.progress().assetNo, "PROGRESS");
    EXPECT_EQ(run.progress().monthDate, monthEnd(2023, 10));
    EXPECT_EQ(run.progress().status, "Updating Depreciation");
    EXPECT_TRUE(run.step(2));
    EXPECT_EQ(run.progress().monthDate, monthEnd(2023, 12));
    EXPECT_TRUE(run.step(1));
    EXPECT_EQ(run.progress().monthDate, monthEnd(2023, 11));
    EXPECT_EQ(run.progress().status, "Updating Capital Allowances");
    EXPECT_FALSE(run.step(5));
    // Nothing is written before finish().
    EXPECT_TRUE(depnRows("PROGRESS123").empty());
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.progress().assetNo, "");
    EXPECT_EQ(run.progress().monthDate, 0);
    EXPECT_EQ(run.progress().status, "Process complete. Press Save Button to save record");
    EXPECT_EQ(depnRows("PROGRESS123").size(), 3u);
    EXPECT_EQ(capAllRows("PROGRESS123").size(), 2u);
}

TEST_F(HistoryTest, RefusalsShowTheirMessagesAndWriteNothing) {
    const AssetSpec ok{.no = "REFUSE", .depRate = "10", .depStart = ymd(2023, 1, 1), .purPrice = "1200",
                       .caMtd = "S1", .taxValue = "1200", .caRate = "10", .caStart = ymd(2023, 1, 1),
                       .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2023, 6, 30)};
    struct Refusal {
        const char* name;
        void (*change)(db::Record&);
        HistoryStart expected;
        std::string_view message;  // empty: the status line instead
    };
    const Refusal refusals[] = {
        {"blank accumulated-depreciation account", [](db::Record& r) { r["ASS:AcctAdep"] = ""; },
         HistoryStart::AccountsMissing,
         "Cannot proceed to compute depreciation and capital allowance history because one or more of the account code "
         "fields is/are empty.  Go to Miscellaneous Page and complete the General Ledger section and return to perform "
         "this function"},
        {"blank profit-and-loss account", [](db::Record& r) { r["ASS:AcctPnl"] = ""; }, HistoryStart::AccountsMissing,
         "Cannot proceed to compute depreciation and capital allowance history because one or more of the account code "
         "fields is/are empty.  Go to Miscellaneous Page and complete the General Ledger section and return to perform "
         "this function"},
        {"compute box not checked", [](db::Record& r) { r["ASS:COMPUTE"] = 0; }, HistoryStart::AlreadyDone, {}},
        {"history already computed", [](db::Record& r) { r["ASS:UPDATE"] = 1; }, HistoryStart::AlreadyDone, {}},
        {"blank depreciation start", [](db::Record& r) { r["ASS:DepStart"] = 0; }, HistoryStart::BlankStartDate,
         "Cannot proceed to compute depreciation and capital allowance history because a Commencement Date is empty.  "
         "Enter the Commencement Date of the depreciation and of the capital allowance and return to perform this "
         "function"},
        {"blank allowance start", [](db::Record& r) { r["ASS:CAStart"] = 0; }, HistoryStart::BlankStartDate,
         "Cannot proceed to compute depreciation and capital allowance history because a Commencement Date is empty.  "
         "Enter the Commencement Date of the depreciation and of the capital allowance and return to perform this "
         "function"},
    };
    for (const auto& c : refusals) {
        AssetSpec s = ok;
        addAssets({s});
        load(s.no);
        c.change(buffer());
        // Stored as on the form, so that only the refusal under test applies.
        ASSERT_TRUE(fw::Access("Asset").TryUpdate()) << c.name;
        shown.clear();
        HistoryRun run;
        EXPECT_EQ(run.start(HistoryMode::Change), c.expected) << c.name;
        showRefusal(run);
        EXPECT_EQ(run.state(), RunState::Idle) << c.name;
        EXPECT_FALSE(run.finish()) << c.name;
        if (c.message.empty()) {
            EXPECT_TRUE(shown.empty()) << c.name;
            EXPECT_EQ(run.progress().status, "Process already completed earlier") << c.name;
        } else {
            ASSERT_EQ(shown.size(), 1u) << c.name;
            EXPECT_EQ(shown[0].title, "") << c.name;
            EXPECT_EQ(shown[0].text, c.message) << c.name;
            EXPECT_EQ(shown[0].buttons, Buttons(Button::Ok)) << c.name;
        }
        EXPECT_TRUE(depnRows(s.no).empty()) << c.name;
        EXPECT_TRUE(capAllRows(s.no).empty()) << c.name;
        EXPECT_EQ(field(assetRecord(s.no), "ASS:DepYtd"), Decimal()) << c.name;
        // Next case on a fresh asset.
        db::Table t(dict::findTable("Asset")->def);
        ASSERT_TRUE(t.open());
        t.rec()["ASS:AssetNo"] = s.no;
        ASSERT_TRUE(t.get("ASS:AssetNoKey"));
        ASSERT_TRUE(t.erase());
    }
    // A blank start date of a pass that does not run does not matter.
    AssetSpec noCa = ok;
    noCa.caMtd = "";
    noCa.caStart = 0;
    addAssets({noCa});
    EXPECT_EQ(computeStored(noCa.no), HistoryStart::Started);
    EXPECT_EQ(depnRows(noCa.no).size(), 6u);
}

TEST_F(HistoryTest, ChangeModeRefusesUnsavedChangesButTakesTheComputeFields) {
    addAssets({{.no = "UNSAVED", .depRate = "10", .depStart = ymd(2023, 1, 1), .purPrice = "1200",
                .compute = 0}});
    load("UNSAVED");
    // The fields that ask for the computation are typed on the form.
    buffer()["ASS:COMPUTE"] = 1;
    buffer()["ASS:UPDDATE"] = monthEnd(2023, 3);
    buffer()["ASS:YearEnd"] = ymd(2022, 12, 31);
    // Anything else unsaved refuses.
    buffer()["ASS:DepRate"] = dec("20");
    HistoryRun run;
    EXPECT_EQ(run.start(HistoryMode::Change), HistoryStart::UnsavedChanges);
    showRefusal(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "Cannot proceed to compute depreciation and capital allowance history because the record has changes "
              "that have not been saved.  Save the record, open it again and return to perform this function");
    EXPECT_TRUE(depnRows("UNSAVED").empty());

    buffer()["ASS:DepRate"] = dec("10");
    ASSERT_EQ(compute(run), HistoryStart::Started);
    // 1200 x 10 / 100 / 12 = 10.00 for Jan-Mar; the compute fields are stored.
    EXPECT_EQ(storedDepn("UNSAVED"), expand(std::vector<DepRun>{{2023, 1, 3, "10.00"}}));
    const db::Record a = assetRecord("UNSAVED");
    EXPECT_EQ(num(a, "ASS:COMPUTE"), 1);
    EXPECT_EQ(num(a, "ASS:UPDDATE"), monthEnd(2023, 3));
    EXPECT_EQ(num(a, "ASS:YearEnd"), ymd(2022, 12, 31));
    EXPECT_EQ(field(a, "ASS:DepYtd"), dec("30"));

    // Pressing Compute again: done already, nothing added.
    shown.clear();
    EXPECT_EQ(run.start(HistoryMode::Change), HistoryStart::AlreadyDone);
    EXPECT_EQ(run.progress().status, "Process already completed earlier");
    EXPECT_EQ(depnRows("UNSAVED").size(), 3u);
}

TEST_F(HistoryTest, ARecomputationReplacesTheEarlierRecords) {
    // An asset with allowances only keeps its done flag at 0, so it can be
    // computed again: the second run replaces the records of the first and
    // works its figures out afresh.
    const AssetSpec s1{.no = "AGAIN", .depMtd = "", .caMtd = "S1", .taxValue = "1000", .caRate = "10",
                       .caStart = ymd(2023, 6, 15), .yearEnd = ymd(2022, 12, 31), .updDate = ymd(2024, 3, 31)};
    addAssets({s1});
    ASSERT_EQ(computeStored("AGAIN"), HistoryStart::Started);
    ASSERT_EQ(capAllRows("AGAIN").size(), 10u);
    EXPECT_EQ(num(assetRecord("AGAIN"), "ASS:UPDATE"), 0);

    // Again up to April: Jun-Dec 2023 as before (100.00 in all), Jan-Apr
    // 2024 at 8.33: 11 records, year to date 33.32, prior years 100.00.
    load("AGAIN");
    buffer()["ASS:UPDDATE"] = monthEnd(2024, 4);
    HistoryRun run;
    ASSERT_EQ(compute(run), HistoryStart::Started);
    EXPECT_EQ(storedCapAll("AGAIN"),
              expand(std::vector<CapRun>{
                  {2023, 6, 6, "0.00", "14.29"}, {2023, 12, 1, "0.00", "14.26"}, {2024, 1, 4, "0.00", "8.33"}}));
    const db::Record a = assetRecord("AGAIN");
    EXPECT_EQ(field(a, "ASS:CAMTH"), dec("8.33"));
    EXPECT_EQ(field(a, "ASS:CAYtd"), dec("33.32"));
    EXPECT_EQ(field(a, "ASS:CAPrior"), dec("100.00"));
    EXPECT_EQ(num(a, "ASS:UPDDATE"), monthEnd(2024, 4));
}

TEST_F(HistoryTest, RecordsPostedBeforeTheComputationAreReplacedToo) {
    // Two months posted by month ends (with the figures they left), then the
    // history computed over the same months: one record per month remains,
    // and the figures are those of the history alone.
    addAssets({{.no = "POSTED", .depRate = "12", .depStart = ymd(2024, 1, 1), .purPrice = "1000", .depMth = "10",
                .depYtd = "20", .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 3)}});
    for (int m : {1, 2})
        addRecord("Depn", {{"DEP:AssetNo", "POSTED"}, {"DEP:Date", std::to_string(monthEnd(2024, m))},
                           {"DEP:Amount", "10.00"}});
    ASSERT_EQ(computeStored("POSTED"), HistoryStart::Started);
    // 1000 x 12 / 100 / 12 = 10.00 for Jan-Mar.
    EXPECT_EQ(storedDepn("POSTED"), expand(std::vector<DepRun>{{2024, 1, 3, "10.00"}}));
    const db::Record a = assetRecord("POSTED");
    EXPECT_EQ(field(a, "ASS:DepMth"), dec("10.00"));
    EXPECT_EQ(field(a, "ASS:DepYtd"), dec("30.00"));
    EXPECT_EQ(field(a, "ASS:DepPrior"), dec("0.00"));
}

TEST_F(HistoryTest, RecordsAfterTheComputeDateRefuseTheComputation) {
    addAssets({{.no = "LATER", .depMtd = "", .caMtd = "S1", .taxValue = "1000", .caRate = "10",
                .caStart = ymd(2024, 1, 1), .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 3)}});
    addRecord("CapAll", {{"CAP:AssetNo", "LATER"}, {"CAP:DATE", std::to_string(monthEnd(2024, 4))},
                         {"CAP:ANNUAL", "8.33"}});
    load("LATER");
    HistoryRun run;
    EXPECT_EQ(run.start(HistoryMode::Change), HistoryStart::LaterRecords);
    showRefusal(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(
        shown[0].text,
        "Cannot proceed to compute depreciation and capital allowance history because this asset already has "
        "depreciation or capital allowance records dated after the Compute Up To date.  Nothing has been written.");
    EXPECT_EQ(capAllRows("LATER").size(), 1u);
    EXPECT_EQ(field(assetRecord("LATER"), "ASS:CAYtd"), Decimal());
}

TEST_F(HistoryTest, AnAssetChangedElsewhereWritesNothing) {
    addAssets({{.no = "RACE", .depRate = "12", .depStart = ymd(2024, 1, 1), .purPrice = "1000",
                .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 3)}});
    load("RACE");
    HistoryRun run;
    ASSERT_EQ(run.start(HistoryMode::Change), HistoryStart::Started);
    {
        // Another station changes the asset meanwhile.
        db::Table other(dict::findTable("Asset")->def);
        ASSERT_TRUE(other.open());
        other.rec()["ASS:AssetNo"] = "RACE";
        ASSERT_TRUE(other.get("ASS:AssetNoKey"));
        other.rec()["ASS:Description"] = "Changed elsewhere";
        ASSERT_TRUE(other.put());
    }
    EXPECT_FALSE(run.finish());
    showRefusal(run);
    EXPECT_EQ(run.state(), RunState::Failed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "The depreciation and capital allowance history was not stored: this asset was changed by another "
              "station after it was read.  Nothing has been written.  Close the form, open the asset again and return "
              "to perform this function");
    EXPECT_TRUE(depnRows("RACE").empty());
    EXPECT_EQ(field(assetRecord("RACE"), "ASS:DepYtd"), Decimal());
    // The form keeps its record as it was.
    EXPECT_EQ(field(buffer(), "ASS:DepYtd"), Decimal());
    EXPECT_EQ(num(buffer(), "ASS:UPDATE"), 0);
}

TEST_F(HistoryTest, ACancelledRunWritesNothing) {
    addAssets({{.no = "CANCEL", .depRate = "12", .depStart = ymd(2024, 1, 1), .purPrice = "1000",
                .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 6)}});
    load("CANCEL");
    HistoryRun run;
    ASSERT_EQ(run.start(HistoryMode::Change), HistoryStart::Started);
    EXPECT_TRUE(run.step(2));
    run.cancel();
    EXPECT_EQ(run.state(), RunState::Cancelled);
    EXPECT_FALSE(run.finish());
    EXPECT_TRUE(depnRows("CANCEL").empty());
    EXPECT_EQ(num(buffer(), "ASS:UPDATE"), 0);
    EXPECT_EQ(num(assetRecord("CANCEL"), "ASS:UPDATE"), 0);
}

TEST_F(HistoryTest, InInsertModeNothingIsWrittenUntilTheAssetIsAdded) {
    // A new asset on the form, not stored.
    fillAsset(buffer(), {.no = "NEW1", .depRate = "12", .depStart = ymd(2024, 1, 10), .purPrice = "1000",
                         .caMtd = "S1", .taxValue = "1200", .caRate = "10", .caStart = ymd(2024, 2, 1),
                         .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 3)});
    HistoryRun run;
    ASSERT_EQ(compute(run, HistoryMode::Insert), HistoryStart::Started);
    EXPECT_TRUE(allRecords("Depn").empty());
    EXPECT_TRUE(allRecords("CapAll").empty());
    EXPECT_TRUE(allRecords("Asset").empty());
    // The figures are on the form: 1000 x 12 / 100 / 12 = 10.00 for Jan-Mar;
    // the allowance's first year runs Feb-Dec (11 months) at 1200 x 10 /
    // 100 = 120.00 a year: 120 / 11 = 10.909 -> 10.91 for Feb and Mar.
    EXPECT_EQ(field(buffer(), "ASS:DepYtd"), dec("30.00"));
    EXPECT_EQ(field(buffer(), "ASS:CAYtd"), dec("21.82"));
    EXPECT_EQ(num(buffer(), "ASS:UPDATE"), 1);
    ASSERT_EQ(run.pending().depn.size(), 3u);
    ASSERT_EQ(run.pending().capAll.size(), 2u);

    // Exit without Save: the run goes away with its records, nothing stays.
    {
        HistoryRun dropped;
        fillAsset(buffer(), {.no = "NEW2", .depRate = "12", .depStart = ymd(2024, 1, 10), .purPrice = "1000",
                             .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 3)});
        ASSERT_EQ(compute(dropped, HistoryMode::Insert), HistoryStart::Started);
    }
    EXPECT_TRUE(allRecords("Depn").empty());

    // Save adds the asset and its records together.
    fillAsset(buffer(), {.no = "NEW1", .depRate = "12", .depStart = ymd(2024, 1, 10), .purPrice = "1000",
                         .caMtd = "S1", .taxValue = "1200", .caRate = "10", .caStart = ymd(2024, 2, 1),
                         .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 3)});
    HistoryRun again;
    ASSERT_EQ(compute(again, HistoryMode::Insert), HistoryStart::Started);
    ASSERT_FALSE(insertAssetWithHistory(again.pending()).has_value());
    EXPECT_EQ(storedDepn("NEW1"), expand(std::vector<DepRun>{{2024, 1, 3, "10.00"}}));
    EXPECT_EQ(storedCapAll("NEW1"), expand(std::vector<CapRun>{{2024, 2, 2, "0.00", "10.91"}}));
    EXPECT_EQ(field(assetRecord("NEW1"), "ASS:DepYtd"), dec("30.00"));

    // A second asset under the same number: the add fails and none of its
    // records are written.
    fillAsset(buffer(), {.no = "NEW1", .depRate = "12", .depStart = ymd(2024, 1, 10), .purPrice = "1000",
                         .yearEnd = ymd(2023, 12, 31), .updDate = monthEnd(2024, 6)});
    HistoryRun dup;
    ASSERT_EQ(compute(dup, HistoryMode::Insert), HistoryStart::Started);
    shown.clear();
    const auto refused = insertAssetWithHistory(dup.pending());
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(shown.empty());  // the form shows it
    fw::show(*refused);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].id, MsgId::DuplicateKey);
    EXPECT_EQ(shown[0].title, "Duplicate Key Error");
    EXPECT_EQ(storedDepn("NEW1").size(), 3u);
    EXPECT_EQ(allRecords("Asset").size(), 1u);
}

TEST_F(HistoryTest, InInsertModeASecondComputationReplacesThePendingOne) {
    // Allowances only: the first computation leaves the done flag at 0.
    fillAsset(buffer(), {.no = "NEW3", .depMtd = "", .caMtd = "S1", .taxValue = "1000", .caRate = "10",
                         .caStart = ymd(2023, 6, 15), .yearEnd = ymd(2022, 12, 31), .updDate = monthEnd(2024, 3)});
    HistoryRun run;
    ASSERT_EQ(compute(run, HistoryMode::Insert), HistoryStart::Started);
    EXPECT_EQ(field(buffer(), "ASS:CAYtd"), dec("24.99"));
    buffer()["ASS:UPDDATE"] = monthEnd(2024, 4);
    ASSERT_EQ(compute(run, HistoryMode::Insert), HistoryStart::Started);
    // As one computation up to April: 11 records, 33.32 this year, 100.00
    // before (see the recomputation of a stored asset).
    EXPECT_EQ(run.pending().capAll.size(), 11u);
    EXPECT_EQ(field(buffer(), "ASS:CAYtd"), dec("33.32"));
    EXPECT_EQ(field(buffer(), "ASS:CAPrior"), dec("100.00"));
    ASSERT_FALSE(insertAssetWithHistory(run.pending()).has_value());
    EXPECT_EQ(capAllRows("NEW3").size(), 11u);
}

// The month end, closing one month after another with a year end after
// each year's last month, and the history computation give the same
// allowance for every month of the same asset, and neither ever takes the
// tax value below 0 or posts a negative amount. Tax value 400.00 at
// 20.01% initial and 10% annual allowance uses up its value in the ninth
// year; 1000.00 at 60% + 50% would take 1100.00 in its first year.
TEST_F(HistoryTest, TheMonthEndAndTheHistoryAgreeAndNeverPassTheTaxValue) {
    struct Allowance {
        const char* method;
        const char* taxValue;
        const char* initRate;
        const char* caRate;
        int startMonth;
        int yearEndMonth;
    };
    const Allowance cases[] = {
        {"S1", "400", "20.01", "10", 7, 12},  {"S2", "400", "20.01", "10", 1, 12},
        {"R1", "400", "20.01", "10", 3, 6},   {"R2", "400", "20.01", "10", 12, 12},
        {"S1", "1000", "60", "50", 4, 12},    {"S2", "1000", "60", "50", 12, 12},
        {"R1", "1000", "60", "50", 9, 3},     {"R2", "1000", "60", "50", 2, 12},
        {"R1", "1000", "0", "150", 5, 12},    {"S1", "1000.05", "33.33", "33.33", 1, 6},
    };
    const int32_t computeDate = monthEnd(2034, 12);
    for (const Allowance& c : cases) {
        const std::string where = std::string(c.method) + " " + c.taxValue + " at " + c.initRate + "+" + c.caRate;
        const int32_t start = ymd(2020, c.startMonth, 10);
        const int32_t yearEnd = monthEnd(c.startMonth > c.yearEndMonth ? 2020 : 2019, c.yearEndMonth);
        db::Record asset(dict::findTable("Asset")->def);
        fillAsset(asset, {.no = "CAP", .depMtd = "", .caMtd = c.method, .taxValue = c.taxValue,
                          .initRate = c.initRate, .caRate = c.caRate, .caStart = start, .yearEnd = yearEnd,
                          .updDate = computeDate});

        HistoryCalculator history(asset, false, false);
        while (history.next()) {
        }
        std::vector<std::string> byHistory, byMonthEnd;
        for (const CapAllMonth& m : history.records().capAll)
            byHistory.push_back(formatDate(m.date, DateLayout{}) + " " + m.initial.toString() + "/" +
                                m.annual.toString());

        dep::AssetValues v = dep::assetValues(asset);
        Decimal total, lowest;
        for (int32_t month = monthEnd(2020, c.startMonth); month <= computeDate; month = dep::monthEndAfter(month, 1)) {
            const Ymd d = toYmd(month);
            const int32_t lastYearEnd = monthEnd(d.month > c.yearEndMonth ? d.year : d.year - 1, c.yearEndMonth);
            const dep::AllowanceResult r = dep::monthAllowance(v, month, lastYearEnd);
            const Decimal initial = r.post ? r.initial : dec("0.00"), annual = r.post ? r.annual : dec("0.00");
            byMonthEnd.push_back(formatDate(month, DateLayout{}) + " " + initial.toString() + "/" + annual.toString());
            lowest = std::min({lowest, initial, annual});
            v.caYtd += initial + annual;
            total += initial + annual;
            if (d.month == c.yearEndMonth) {
                v.caPrior += v.caYtd;
                v.caYtd = Decimal();
            }
        }
        EXPECT_EQ(byHistory, byMonthEnd) << where;
        EXPECT_EQ(lowest.sign(), 0) << where;
        EXPECT_LE(total, v.taxValue) << where << ": " << total.toString();
        if (c.method[0] == 'S') {
            EXPECT_EQ(total, v.taxValue) << where << ": " << total.toString();
        }
    }
}

}  // namespace
