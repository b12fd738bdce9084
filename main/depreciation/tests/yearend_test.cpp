// The year-end run: twelve month ends then a year end roll the figures into
// the prior years and move the period calendar on by a year (leap years
// included), its refusals, and a failure that writes nothing.
#include "deptest.h"
#include "qm/dep/messages.h"
#include "qm/dep/monthend.h"
#include "qm/dep/yearend.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;

namespace {

// Adds readers to the period fixture that fetch a stored record by asset number and field name, so
// the tests check what the runs wrote to the tables and not what a run object holds in memory.
class YearEndTest : public PeriodRunTest {
protected:
    // Runs the month ends in calendar order, each with the previous December's month end as the
    // date of the last closed year. A failed ASSERT leaves only this helper, not the test that
    // called it, so the caller's later checks still run and may fail as a consequence. The
    // streamed year and month tell which period stopped.
    void closeYear(int year) {
        for (int m = 1; m <= 12; ++m) {
            MonthEndRun run;
            ASSERT_TRUE(run.start(monthEnd(year, m), monthEnd(year - 1, 12))) << year << "/" << m;
            ASSERT_TRUE(run.finish()) << year << "/" << m;
        }
    }
    // The record is fetched again at each call, so a figure read before a run is never reused
    // after it.
    static Decimal figure(const std::string& no, const char* field) {
        db::Record r = assetRecord(no);
        return r.dec(r.field(field));
    }
    static int64_t number(const std::string& no, const char* field) {
        db::Record r = assetRecord(no);
        return r.num(r.field(field));
    }
    // The text is copied into a string while the local record still exists.
    static std::string text(const std::string& no, const char* field) {
        db::Record r = assetRecord(no);
        return std::string(r.text(r.field(field)));
    }
    // The asset's Depn (or CapAll annual) amount of one month end.
    static Decimal posted(const char* table, const std::string& no, int32_t date) {
        // The table name picks the field prefix: "Depn" reads the DEP fields, and any other name
        // is read with the CAP fields.
        const bool dep = std::string(table) == "Depn";
        for (auto& r : allRecords(table)) {
            if (r.text(r.field(dep ? "DEP:AssetNo" : "CAP:AssetNo")) != no) continue;
            if (r.num(r.field(dep ? "DEP:Date" : "CAP:DATE")) != date) continue;
            return r.dec(r.field(dep ? "DEP:Amount" : "CAP:ANNUAL"));
        }
        // Minus one stands for "no record for this asset and date", which keeps a missing posting
        // apart from a posted amount of zero.
        return Decimal(-1);
    }
};

// Adding 365 days would not do: 28 February 2023 would become 28 February 2024, where the month
// end is the 29th. Going the other way, 29 February 2024 has no counterpart in 2025 and must fall
// back to the 28th. A zero date stays zero.
TEST(NextYearMonthEnd, LastDayOfTheSameMonthOneYearOn) {
    struct Case {
        int32_t from, to;
    };
    const Case cases[] = {
        {ymd(2023, 2, 28), ymd(2024, 2, 29)}, {ymd(2023, 3, 31), ymd(2024, 3, 31)},
        {ymd(2023, 1, 31), ymd(2024, 1, 31)}, {ymd(2023, 12, 31), ymd(2024, 12, 31)},
        {ymd(2024, 2, 29), ymd(2025, 2, 28)}, {ymd(2024, 1, 31), ymd(2025, 1, 31)},
        {ymd(2023, 6, 30), ymd(2024, 6, 30)}, {ymd(2025, 1, 31), ymd(2026, 1, 31)},
        {ymd(2027, 2, 28), ymd(2028, 2, 29)}, {ymd(2099, 11, 30), ymd(2100, 11, 30)},
        {0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(nextYearMonthEnd(c.from), c.to) << formatLongDate(c.from);
}

// Goes through two whole years, because the second one proves that the rolled figures are used as
// the new bases and that the calendar can be closed and moved again. The steps build on each
// other: a year end is accepted only after the twelve month ends before it.
TEST_F(YearEndTest, TwelveMonthEndsThenTheYearEndRollTheFiguresAndMoveThePeriods) {
    const int32_t ye2022 = monthEnd(2022, 12), ye2023 = monthEnd(2023, 12), ye2024 = monthEnd(2024, 12);
    const int32_t y2020 = ymd(2020, 1, 1), jun2023 = ymd(2023, 6, 1);
    addAssets({
        {.no = "SL", .depRate = "10", .depStart = y2020, .purPrice = "1000", .depPrior = "300", .yearEnd = ye2022},
        // Depreciation and allowance both start in June: a first year of 7 months.
        {.no = "NEW", .depMtd = "R", .depRate = "12", .depStart = jun2023, .purPrice = "1200", .caMtd = "S1",
         .taxValue = "1000", .caRate = "10", .caStart = jun2023, .yearEnd = ye2022},
        // The year's last month balances the reducing allowance to the year's amount.
        {.no = "R1", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "R1", .taxValue = "10000",
         .caRate = "7", .caStart = y2020, .caPrior = "4001", .yearEnd = ye2022, .addBook = "50", .addTax = "40"},
        {.no = "DISPOSED", .depRate = "10", .depStart = y2020, .purPrice = "1000", .depYtd = "500", .caYtd = "50",
         .disposal = "SO", .dispDate = ymd(2023, 8, 15), .yearEnd = ye2022},
        {.no = "OLDCLOSED", .depRate = "10", .depStart = y2020, .purPrice = "1000", .depPrior = "900",
         .disposal = "SO", .dispDate = ymd(2021, 5, 1), .status = "C", .yearEnd = ye2022},
        {.no = "CLOSEDNODISP", .depYtd = "1200", .depPrior = "3000", .caYtd = "1200", .caPrior = "3000",
         .status = "C", .yearEnd = ye2022, .addBook = "55"},
    });
    addPeriods(2023);
    closeYear(2023);

    // 1000 x 10% / 12 is 8.33 a month, and twelve of these make 99.96. The missing 0.04 is not
    // made up in December, unlike the allowance of R1 below.
    EXPECT_EQ(figure("SL", "ASS:DepYtd"), dec("99.96"));
    EXPECT_EQ(figure("SL", "ASS:DepMth"), dec("8.33"));
    EXPECT_EQ(figure("NEW", "ASS:DepYtd"), dec("84.00"));     // 7 x 12.00, not capped in the first year
    // The year's allowance of 100.00 is spread over 7 months, 14.29 each after rounding. Six of
    // them come to 85.74, so the last month takes the remaining 14.26.
    EXPECT_EQ(figure("NEW", "ASS:CAYtd"), dec("100.00"));     // 6 x 14.29 + 14.26
    EXPECT_EQ(figure("NEW", "ASS:CAMTH"), dec("14.26"));
    EXPECT_EQ(posted("Depn", "NEW", monthEnd(2023, 5)), Decimal(-1));  // not started yet
    // The allowance is worked on the value left after the prior years: (10000 - 4001) x 7% =
    // 419.93, or 34.99 a month. Eleven months give 384.89, which leaves 35.04 for December.
    EXPECT_EQ(figure("R1", "ASS:CAYtd"), dec("419.93"));      // 11 x 34.99 + 35.04
    EXPECT_EQ(figure("R1", "ASS:CAMTH"), dec("35.04"));
    EXPECT_EQ(figure("R1", "ASS:DepYtd"), dec("120.00"));
    EXPECT_EQ(periodStatuses(), std::vector<std::string>(12, "C"));

    YearEndRun ye;
    ASSERT_TRUE(ye.start(ye2023));
    ASSERT_TRUE(ye.finish());
    EXPECT_TRUE(shown.empty());
    // All six assets count as read, including the disposed and closed ones whose figures are not
    // rolled.
    EXPECT_EQ(ye.progress().read, 6);
    EXPECT_EQ(ye.progress().status, "Process complete. Press Exit Button to proceed");

    // Rolled over: the year's figures into the prior years, the year cleared.
    struct Rolled {
        const char* no;
        const char* depPrior;
        const char* caPrior;
    };
    // Each new prior figure is the old one plus the year's: SL has 300 + 99.96 = 399.96, and the
    // allowance of R1 has 4001 + 419.93 = 4420.93. CLOSEDNODISP rolls as well, 3000 + 1200 = 4200,
    // so status C without a disposal does not keep an asset out of the roll.
    for (const Rolled& r : {Rolled{"SL", "399.96", "0"}, Rolled{"NEW", "84.00", "100.00"},
                            Rolled{"R1", "120.00", "4420.93"}, Rolled{"CLOSEDNODISP", "4200.00", "4200.00"}}) {
        EXPECT_EQ(figure(r.no, "ASS:DepPrior"), dec(r.depPrior)) << r.no;
        EXPECT_EQ(figure(r.no, "ASS:CAPrior"), dec(r.caPrior)) << r.no;
        // The monthly amounts and the additions are cleared along with the yearly ones. R1 starts
        // with additions of 50 and 40 and CLOSEDNODISP with 55, so the zeros for these are a real
        // change.
        for (const char* f : {"ASS:DepYtd", "ASS:DepMth", "ASS:CAYtd", "ASS:CAMTH", "ASS:ADDBOOKVALUE",
                              "ASS:ADDTAXVALUE"})
            EXPECT_EQ(figure(r.no, f), Decimal(0)) << r.no << " " << f;
        EXPECT_EQ(number(r.no, "ASS:YearEnd"), ye2023) << r.no;
    }
    EXPECT_EQ(text("CLOSEDNODISP", "ASS:Status"), "C");
    // Disposed of during the year: closed, keeping the year's figures.
    EXPECT_EQ(text("DISPOSED", "ASS:Status"), "C");
    EXPECT_EQ(number("DISPOSED", "ASS:YearEnd"), ye2023);
    EXPECT_EQ(number("DISPOSED", "ASS:LASTUPDATE"), ye2023);
    // These are the amounts the asset was added with, so neither the twelve month ends nor the
    // year end has altered them.
    EXPECT_EQ(figure("DISPOSED", "ASS:DepYtd"), dec("500"));
    EXPECT_EQ(figure("DISPOSED", "ASS:CAYtd"), dec("50"));
    // Closed in an earlier year: only its last-update date is stamped.
    EXPECT_EQ(number("OLDCLOSED", "ASS:LASTUPDATE"), ye2023);
    EXPECT_EQ(number("OLDCLOSED", "ASS:YearEnd"), ye2022);
    EXPECT_EQ(figure("OLDCLOSED", "ASS:DepPrior"), dec("900"));

    // The calendar: the last day of each month of 2024, every period open.
    std::vector<int32_t> expected;
    // Built from the calendar itself and not from the 2023 dates, so February is expected on the
    // 29th.
    for (int m = 1; m <= 12; ++m) expected.push_back(monthEnd(2024, m));
    EXPECT_EQ(periodDates(), expected);
    EXPECT_EQ(periodDates()[1], ymd(2024, 2, 29));
    EXPECT_EQ(periodStatuses(), std::vector<std::string>(12, "O"));

    // The next year starts from the new bases.
    closeYear(2024);
    // The straight-line amount does not depend on the prior figure, so it equals last year's 8.33.
    EXPECT_EQ(posted("Depn", "SL", monthEnd(2024, 1)), dec("8.33"));
    EXPECT_EQ(posted("Depn", "NEW", monthEnd(2024, 1)), dec("11.16"));    // (1200 - 84) x 12% / 12, capped year
    EXPECT_EQ(posted("CapAll", "NEW", monthEnd(2024, 1)), dec("8.33"));   // later year: 1000 x 10% / 12
    EXPECT_EQ(posted("CapAll", "R1", monthEnd(2024, 1)), dec("32.54"));   // (10000 - 4420.93) x 7% / 12
    // The year end closed this asset, so the month ends of the next year post nothing for it.
    EXPECT_EQ(posted("Depn", "DISPOSED", monthEnd(2024, 1)), Decimal(-1));
    YearEndRun ye2;
    ASSERT_TRUE(ye2.start(ye2024));
    ASSERT_TRUE(ye2.finish());
    // The vector still holds the dates of 2024 and is refilled for 2025.
    expected.clear();
    for (int m = 1; m <= 12; ++m) expected.push_back(monthEnd(2025, m));
    EXPECT_EQ(periodDates(), expected);
    EXPECT_EQ(periodDates()[0], ymd(2025, 1, 31));
    EXPECT_EQ(periodDates()[1], ymd(2025, 2, 28));
    // The second roll adds to the first: 399.96 + 99.96 = 499.92.
    EXPECT_EQ(figure("SL", "ASS:DepPrior"), dec("499.92"));
    // A second year end for the same year is refused: its periods are open.
    YearEndRun again;
    EXPECT_FALSE(again.start(ye2024));
    showRefusal(again);
    // The two completed year ends showed no message, so this refusal is the first and only one in
    // the list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, lines("Year End Process cannot proceed because one or more of the periods in the current "
                                   "financial year are not closed.  Please perform Month End Process for those open "
                                   "periods, print out all reports and return to this process."));
}

// The same run object is started twice, which shows that a refused start leaves it usable.
// Messages pile up in the shown list, so the second refusal is found at index 1.
TEST_F(YearEndTest, RefusalsChangeNothing) {
    addAssets({{.no = "A1", .depYtd = "100", .depPrior = "200"}});
    addPeriods(2023, 12);  // periods 1 to 11 closed, 12 open
    YearEndRun run;
    // Zero is the blank date, and it is refused with its own message although period 12 is open
    // too.
    EXPECT_FALSE(run.start(0));
    showRefusal(run);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "");
    EXPECT_EQ(shown[0].text, std::string("Year End Date field cannot be blank. "));
    EXPECT_FALSE(run.start(monthEnd(2023, 12)));
    showRefusal(run);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, std::string("Year End Process cannot proceed because one or more of the periods in the "
                                         "current financial year are not closed.  Please perform Month End Process for "
                                         "those open periods, print out all reports and return to this process."));
    // A refusal happens before any work, so the run stays Idle and does not become Failed.
    EXPECT_EQ(run.state(), RunState::Idle);
    EXPECT_EQ(figure("A1", "ASS:DepYtd"), dec("100"));
    EXPECT_EQ(figure("A1", "ASS:DepPrior"), dec("200"));
    EXPECT_EQ(periodDates()[0], monthEnd(2023, 1));
}

// A year end needs the year's twelve periods, each closed: an empty calendar
// (a new data folder) or one that lacks a period is refused like an open one.
TEST_F(YearEndTest, ACalendarWithoutAllTwelvePeriodsIsRefused) {
    addAssets({{.no = "A1", .depYtd = "100", .depPrior = "200"}});
    struct Case {
        const char* name;
        std::vector<int> periods;  // the period numbers present, all closed
    };
    // The last two cases hold twelve records each, so counting records is not enough: one has
    // period 6 twice and no 7, the other has twelve different numbers but no 12. The check has to
    // find each number from 1 to 12.
    const Case cases[] = {
        {"empty", {}},
        {"eleven", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"twelve records, period 7 missing", {1, 2, 3, 4, 5, 6, 6, 8, 9, 10, 11, 12}},
        {"period 0 in place of 12", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        {
            // The block ends the life of this table object before the run is started. The table is
            // locked for the emptying and unlocked again before records are added.
            db::Table t(dict::findTable("Period")->def);
            ASSERT_TRUE(t.open() && t.lock() && t.empty() && t.unlock());
            int day = 0;
            for (int p : c.periods) {
                // Cleared first so that nothing of the previous record is carried into the next
                // one.
                t.rec().clear();
                // Consecutive days give each record its own date, even the two for period 6. With
                // every status C, only the period numbers can cause the refusal.
                t.rec()["PER:MONTH"] = monthEnd(2023, 1) + day++;
                t.rec()["PER:PERIOD"] = p;
                t.rec()["PER:STATUS"] = "C";
                ASSERT_TRUE(t.add());
            }
        }
        // Drops the previous case's message, so that exactly one is expected each time round.
        clearShown();
        YearEndRun run;
        EXPECT_FALSE(run.start(monthEnd(2023, 12))) << c.name;
        showRefusal(run);
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(
            shown[0].text,
            lines("Year End Process cannot proceed because the table of month end dates does not hold all twelve "
                  "periods of the current financial year. ||Each of periods 1 to 12 must have its month end date and "
                  "be closed by the Month End Process before the year can be ended.  Nothing has been changed. |"))
            << c.name;
        EXPECT_EQ(run.state(), RunState::Idle) << c.name;
        EXPECT_EQ(figure("A1", "ASS:DepYtd"), dec("100")) << c.name;
        // The calendar keeps as many records as the case put in, none for the empty one.
        EXPECT_EQ(periodStatuses(), std::vector<std::string>(c.periods.size(), "C")) << c.name;
    }
}

// The failing asset comes after twelve good ones, so the run has work behind it when it stops, and
// the test can tell whether that work was undone.
TEST_F(YearEndTest, AFailureMidwayLeavesAssetsAndPeriodsAsTheyWere) {
    std::vector<AssetSpec> specs;
    for (int i = 0; i < 12; ++i) specs.push_back({.no = "A" + std::to_string(100 + i), .depYtd = "100",
                                                  .depPrior = "200"});
    // Adding the year's 1 to this prior figure gives 10000000000000.99, one digit longer than
    // before, and the run fails on this asset.
    specs.push_back({.no = "HUGE", .depYtd = "1", .depPrior = "9999999999999.99"});
    addAssets(specs);
    // With 13 as the first open period, all twelve are closed and the start is accepted.
    addPeriods(2023, 13);
    const auto before = allRecords("Asset");
    YearEndRun run;
    ASSERT_TRUE(run.start(monthEnd(2023, 12)));
    // A true result means the run can go on: the first part went through and the failure is still
    // to come in finish.
    EXPECT_TRUE(run.step(5));
    EXPECT_FALSE(run.finish());
    showRefusal(run);
    // Unlike a refused start, a run that breaks off while working ends as Failed.
    EXPECT_EQ(run.state(), RunState::Failed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Year End Processing");
    EXPECT_NE(shown[0].text.find("HUGE"), std::string::npos) << shown[0].text;
    const auto after = allRecords("Asset");
    ASSERT_EQ(after.size(), before.size());
    // Whole records are compared pairwise in table order, so a change to a field that the test
    // does not name would show as well.
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].sameValues(before[i])) << i;
    EXPECT_EQ(periodDates()[0], monthEnd(2023, 1));
    EXPECT_EQ(periodStatuses(), std::vector<std::string>(12, "C"));
}

}  // namespace
