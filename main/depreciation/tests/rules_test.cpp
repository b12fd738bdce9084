// The monthly rules as pure functions: which assets take part, both
// depreciation methods, the four allowance methods and their first and later
// years, and the limits at the scrap value and the exhausted tax value.
#include <gtest/gtest.h>

#include "depfixture.h"
#include "qm/dep/rules.h"

using namespace qm;
using namespace qm::dep;
using qm::dep::test::dec;
using qm::dep::test::monthEnd;
using qm::dep::test::ymd;

namespace {

// An asset in use from 2020, with the values a case changes.
struct V {
    // Designated initializers must name members in the order declared here, so moving a member can
    // break the cases that set it. Amounts and rates are strings that values() turns into
    // decimals.
    const char* depMtd = "S";
    const char* depRate = "10";
    int32_t depStart = ymd(2020, 1, 1);
    const char* purPrice = "12000";
    const char* scrap = "0";
    // Decides what an exhausted straight-line asset gets: with 50 here 0.00 is posted, with 0 the
    // asset is skipped unless tax value is left.
    const char* depMth = "100";
    const char* depYtd = "0";
    const char* depPrior = "0";
    const char* caMtd = "";
    const char* taxValue = "0";
    const char* initRate = "0";
    const char* caRate = "0";
    // Like depStart, well before kYearEnd, which makes an asset a later-year one by default; the
    // first-year cases set a later start.
    int32_t caStart = ymd(2020, 1, 1);
    const char* caYtd = "0";
    const char* caPrior = "0";
    const char* disposal = "";
    const char* status = "O";
};

// Each member is copied by hand; one added to V without a line here would have no effect on the
// cases that set it.
AssetValues values(const V& v) {
    AssetValues a;
    a.disposal = v.disposal;
    a.status = v.status;
    a.depMtd = v.depMtd;
    a.depRate = dec(v.depRate);
    a.depStart = v.depStart;
    a.purPrice = dec(v.purPrice);
    a.scrapVal = dec(v.scrap);
    a.depMth = dec(v.depMth);
    a.depYtd = dec(v.depYtd);
    a.depPrior = dec(v.depPrior);
    a.caMtd = v.caMtd;
    a.taxValue = dec(v.taxValue);
    a.initRate = dec(v.initRate);
    a.caRate = dec(v.caRate);
    a.caStart = v.caStart;
    a.caYtd = dec(v.caYtd);
    a.caPrior = dec(v.caPrior);
    return a;
}

// A start after this date puts the asset in its first year; a start on it already counts as a
// later year, for depreciation and allowances alike.
const int32_t kYearEnd = monthEnd(2023, 12);

// The start date is inclusive: in the run of 31/01/2024 an asset starting that day takes part, one
// starting 01/02/2024 does not. Status C is refused for itself, not for differing from O, as the
// case with X pins down.
TEST(Rules, QualifyingTests) {
    struct Case {
        const char* name;
        V v;
        bool qualifies;
    };
    const Case cases[] = {
        {"in use", {}, true},
        {"disposal code", {.disposal = "SO"}, false},
        {"closed", {.status = "C"}, false},
        {"any other status", {.status = "X"}, true},
        {"starts after the month end", {.depStart = ymd(2024, 2, 1)}, false},
        {"starts on the month end", {.depStart = monthEnd(2024, 1)}, true},
        {"no rate", {.depRate = "0"}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(assetQualifies(values(c.v), monthEnd(2024, 1)), c.qualifies) << c.name;
}

// Straight line takes a twelfth of the yearly rate on cost less scrap, (12000 - 2000) * 10% / 12 =
// 83.33, limited to what is left: 12000 - 11900 - 50 = 50.00. Reducing balance works on cost less
// earlier years, (10000 - 2000) * 30% / 12 = 200.00, and leaves out the year to date.
TEST(Rules, Depreciation) {
    using K = DepreciationResult;
    struct Case {
        const char* name;
        V v;
        int32_t monthEnd;
        K::Kind kind;
        const char* amount;
    };
    const int32_t jan = monthEnd(2024, 1);
    // For reducing balance the scrap limit depends on the start. With cost 1000, rate 60 and scrap
    // 980 the month is 1000 * 60% / 12 = 50.00; a later year cuts it to the 20.00 above the scrap
    // value, while a start on 05/01/2024, after the last year end, keeps the full 50.00.
    const Case cases[] = {
        // Straight line: cost 12000, rate 10 -> 100.00 a month.
        {"SL month", {.depPrior = "5000"}, jan, K::Post, "100.00"},
        {"SL on cost less scrap", {.scrap = "2000", .depPrior = "5000"}, jan, K::Post, "83.33"},
        {"SL last partial month", {.depYtd = "50", .depPrior = "11900"}, jan, K::Post, "50.00"},
        {"SL reaches the scrap value", {.scrap = "1000", .depPrior = "10960"}, jan, K::Post, "40.00"},
        {"SL first month after: 0 posted", {.depMth = "50", .depPrior = "12000"}, jan, K::Post, "0.00"},
        {"SL exhausted, no tax left: skipped", {.depMth = "0", .depPrior = "12000"}, jan, K::Skip, "0"},
        {"SL exhausted, tax left: 0 posted",
         {.depMth = "0", .depPrior = "12000", .caMtd = "S1", .taxValue = "100", .caRate = "10"},
         jan,
         K::Post,
         "0.00"},
        // Reducing balance: cost 10000, earlier years 2000, rate 30 -> 200.00.
        {"RB later year", {.depMtd = "R", .depRate = "30", .purPrice = "10000", .depPrior = "2000"}, jan, K::Post,
         "200.00"},
        {"RB same whatever the year so far",
         {.depMtd = "R", .depRate = "30", .purPrice = "10000", .depYtd = "1800", .depPrior = "2000"},
         monthEnd(2024, 10),
         K::Post,
         "200.00"},
        {"RB after the year end moved 2400",
         {.depMtd = "R", .depRate = "30", .purPrice = "10000", .depPrior = "4400"},
         jan,
         K::Post,
         "140.00"},
        {"RB later year stops at the scrap value",
         {.depMtd = "R", .depRate = "60", .purPrice = "1000", .scrap = "980"},
         jan,
         K::Post,
         "20.00"},
        {"RB first year is not capped",
         {.depMtd = "R", .depRate = "60", .depStart = ymd(2024, 1, 5), .purPrice = "1000", .scrap = "980"},
         jan,
         K::Post,
         "50.00"},
        {"RB start on the last year end counts as a later year",
         {.depMtd = "R", .depRate = "60", .depStart = kYearEnd, .purPrice = "1000", .scrap = "980"},
         jan,
         K::Post,
         "20.00"},
        {"RB exhausted posts 0", {.depMtd = "R", .depRate = "30", .purPrice = "1000", .depPrior = "1000"}, jan,
         K::Post, "0.00"},
        {"no method", {.depMtd = "X"}, jan, K::Nothing, "0"},
    };
    for (const auto& c : cases) {
        DepreciationResult r = monthDepreciation(values(c.v), c.monthEnd, kYearEnd);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        // Skip and Nothing are judged by their kind alone; the amount in those rows is not
        // compared.
        if (c.kind == K::Post) {
            EXPECT_EQ(r.amount, dec(c.amount)) << c.name;
            EXPECT_EQ(r.amount.scale(), 2) << c.name;
        }
    }
}

// The initial allowance belongs to the first year. In later years S1 takes the annual rate on the
// full tax value, S2 on the tax value less the initial allowance, 500 * 20% / 12 = 8.33, and R1
// and R2 on the tax value less earlier years, (10000 - 4000) * 12% / 12 = 60.00.
TEST(Rules, Allowance) {
    struct Case {
        const char* name;
        V v;
        int32_t monthEnd;
        // Given per case because a year need not end in December: after 30/06/2023 a start on
        // 01/10/2023 leaves nine months, and 120 / 9 = 13.33.
        int32_t lastYearEnd;
        // False means nothing to post, which differs from true with two amounts of 0.00: that is
        // the answer when the year has already had too much, as with 90 due and 95 taken.
        bool post;
        const char* initial;
        const char* annual;
    };
    // December ends the year here and takes a balance instead of the monthly share. In a first
    // year that is the year's amount less the rounded shares of the other months, 500 - 11 * 41.67
    // = 41.63, even with caYtd at 0; in a later year it is the year's amount less caYtd, 250 -
    // 229.13 = 20.87.
    const int32_t jan = monthEnd(2024, 1), dec24 = monthEnd(2024, 12);
    const V r1first{.caMtd = "R1", .taxValue = "1200", .initRate = "20", .caRate = "10", .caStart = ymd(2024, 1, 10)};
    // The tax value left after caPrior and caYtd limits both amounts, the initial one first. With
    // 942.90 of 1000 taken, December's initial of 600 - 6 * 85.71 = 85.74 is cut to 57.10 and the
    // annual gets 0.00. In a later year 40 - 36.63 = 3.37 may be due while only 400 - 360.04 -
    // 36.63 = 3.33 is left.
    const Case cases[] = {
        // First year, 12 months: 240 initial and 120 annual spread evenly.
        {"R1 first month", r1first, jan, kYearEnd, true, "20.00", "10.00"},
        {"R2 first year takes the annual on the net value",
         {.caMtd = "R2", .taxValue = "1000", .initRate = "50", .caRate = "20", .caStart = ymd(2024, 1, 10)},
         jan, kYearEnd, true, "41.67", "8.33"},
        {"S1 first year",
         {.caMtd = "S1", .taxValue = "1000", .initRate = "20", .caRate = "25", .caStart = ymd(2024, 1, 10)},
         jan, kYearEnd, true, "16.67", "20.83"},
        {"S2 first year",
         {.caMtd = "S2", .taxValue = "1000", .initRate = "50", .caRate = "20", .caStart = ymd(2024, 1, 10)},
         jan, kYearEnd, true, "41.67", "8.33"},
        {"first year's last month takes the remainder",
         {.caMtd = "S2", .taxValue = "1000", .initRate = "50", .caRate = "20", .caStart = ymd(2024, 1, 10)},
         dec24, kYearEnd, true, "41.63", "8.37"},
        // Start in the year-end month: the one month takes the whole year.
        {"start in the year-end month",
         {.caMtd = "R1", .taxValue = "1000", .initRate = "20", .caRate = "10", .caStart = ymd(2024, 12, 1)},
         dec24, kYearEnd, true, "200.00", "100.00"},
        // 100.00 a year over 7 months (June to December).
        {"first year over 7 months",
         {.caMtd = "S1", .taxValue = "1000", .caRate = "10", .caStart = ymd(2024, 6, 1)},
         monthEnd(2024, 6), kYearEnd, true, "0.00", "14.29"},
        {"7 months, last month", {.caMtd = "S1", .taxValue = "1000", .caRate = "10", .caStart = ymd(2024, 6, 1)},
         dec24, kYearEnd, true, "0.00", "14.26"},
        {"first year across the calendar year (year end June)",
         {.caMtd = "S1", .taxValue = "1200", .caRate = "10", .caStart = ymd(2023, 10, 1)},
         monthEnd(2023, 10), monthEnd(2023, 6), true, "0.00", "13.33"},
        {"first year stops at the tax value left, initial allowance first",
         {.caMtd = "R1", .taxValue = "1000", .initRate = "90", .caRate = "90", .caStart = ymd(2024, 12, 1),
          .caYtd = "0", .caPrior = "0"},
         dec24, kYearEnd, true, "900.00", "100.00"},
        {"a first-year share past the tax value left takes what is left",
         {.caMtd = "S1", .taxValue = "1000", .initRate = "60", .caRate = "50", .caStart = ymd(2024, 6, 1),
          .caYtd = "942.90"},
         monthEnd(2024, 12), kYearEnd, true, "57.10", "0.00"},
        // Later years.
        {"R1 later month", {.caMtd = "R1", .taxValue = "10000", .caRate = "12", .caPrior = "4000"}, jan, kYearEnd,
         true, "0.00", "60.00"},
        {"R1 later, year's last month balances the year",
         {.caMtd = "R1", .taxValue = "10000", .caRate = "12", .caYtd = "660", .caPrior = "4000"},
         dec24, kYearEnd, true, "0.00", "60.00"},
        {"R2 later month", {.caMtd = "R2", .taxValue = "10000", .initRate = "20", .caRate = "12", .caPrior = "4000"},
         jan, kYearEnd, true, "0.00", "60.00"},
        {"S1 later month", {.caMtd = "S1", .taxValue = "1000", .caRate = "25", .caPrior = "500"}, jan, kYearEnd, true,
         "0.00", "20.83"},
        {"S1 later, last month", {.caMtd = "S1", .taxValue = "1000", .caRate = "25", .caYtd = "229.13",
                                  .caPrior = "250"},
         dec24, kYearEnd, true, "0.00", "20.87"},
        {"S2 later month", {.caMtd = "S2", .taxValue = "1000", .initRate = "50", .caRate = "20", .caPrior = "600"},
         jan, kYearEnd, true, "0.00", "8.33"},
        {"later year exhausts the tax value", {.caMtd = "S1", .taxValue = "1000", .caRate = "60", .caPrior = "970"},
         jan, kYearEnd, true, "0.00", "30.00"},
        {"the year's last month takes no more than is left",
         {.caMtd = "S1", .taxValue = "400", .initRate = "20.01", .caRate = "10", .caYtd = "36.63",
          .caPrior = "360.04"},
         dec24, kYearEnd, true, "0.00", "3.33"},
        {"a negative balance of the year posts 0",
         {.caMtd = "R1", .taxValue = "1000", .caRate = "10", .caYtd = "95", .caPrior = "100"},
         dec24, kYearEnd, true, "0.00", "0.00"},
        {"exhausting in the year's last month too",
         {.caMtd = "S1", .taxValue = "1000", .caRate = "60", .caYtd = "500", .caPrior = "470"},
         dec24, kYearEnd, true, "0.00", "30.00"},
        {"start on the last year end counts as a later year",
         {.caMtd = "S1", .taxValue = "1200", .initRate = "50", .caRate = "10", .caStart = kYearEnd},
         jan, kYearEnd, true, "0.00", "10.00"},
        // Nothing to post.
        {"tax value exhausted", {.caMtd = "S1", .taxValue = "1000", .caRate = "60", .caPrior = "1000"}, jan,
         kYearEnd, false, "0", "0"},
        {"exhausted in the first year",
         {.caMtd = "R1", .taxValue = "1000", .initRate = "20", .caRate = "10", .caStart = ymd(2024, 1, 10),
          .caYtd = "1000"},
         jan, kYearEnd, false, "0", "0"},
        {"allowance starts after the month end", {.caMtd = "S1", .taxValue = "1000", .caRate = "10",
                                                  .caStart = ymd(2024, 2, 1)},
         jan, kYearEnd, false, "0", "0"},
        {"no rates", {.caMtd = "S1", .taxValue = "1000"}, jan, kYearEnd, false, "0", "0"},
        {"unknown method", {.caMtd = "X1", .taxValue = "1000", .caRate = "10"}, jan, kYearEnd, false, "0", "0"},
    };
    for (const auto& c : cases) {
        AllowanceResult r = monthAllowance(values(c.v), c.monthEnd, c.lastYearEnd);
        EXPECT_EQ(r.post, c.post) << c.name;
        if (!c.post) continue;
        EXPECT_EQ(r.initial, dec(c.initial)) << c.name;
        EXPECT_EQ(r.annual, dec(c.annual)) << c.name;
        EXPECT_EQ(r.initial.scale(), 2) << c.name;
        EXPECT_EQ(r.annual.scale(), 2) << c.name;
    }
}

// A first year's months add up exactly to the year's amounts.
TEST(Rules, FirstYearAddsUpToTheYear) {
    // The start months give years of 12 down to 1 months, each with its own rounding remainder for
    // December. Over 11 months an initial allowance of 411.48 comes as ten times 37.41 and a last
    // 37.38.
    for (int startMonth = 1; startMonth <= 12; ++startMonth) {
        V v{.caMtd = "R2", .taxValue = "1234.57", .initRate = "33.33", .caRate = "17.5",
            .caStart = ymd(2024, startMonth, 15)};
        // Not updated with what each month posts, so the months have to add up without the help of
        // caYtd.
        AssetValues a = values(v);
        const WorkingAmounts w = workingAmounts(a, kYearEnd);
        // The start month counts in full whatever the day: 15/12 gives 13 - 12 = 1 month.
        ASSERT_EQ(w.firstYearMonths, 13 - startMonth);
        Decimal initial, annual;
        for (int m = startMonth; m <= 12; ++m) {
            AllowanceResult r = monthAllowance(a, monthEnd(2024, m), kYearEnd);
            ASSERT_TRUE(r.post);
            initial += r.initial;
            annual += r.annual;
        }
        EXPECT_EQ(initial, stored(w.yearInitial)) << startMonth;
        EXPECT_EQ(annual, stored(w.firstYearAnnual)) << startMonth;
    }
}

TEST(Rules, MonthsToYearEndAndMonthEnds) {
    // The start month and the year-end month both count, so March to June is 4 and a start on any
    // day of the year-end month, first or last, is 1. October to June runs across the calendar
    // year: 3 + 6 = 9.
    EXPECT_EQ(monthsToYearEnd(ymd(2024, 12, 1), monthEnd(2023, 12)), 1);
    EXPECT_EQ(monthsToYearEnd(ymd(2024, 1, 1), monthEnd(2023, 12)), 12);
    EXPECT_EQ(monthsToYearEnd(ymd(2024, 7, 1), monthEnd(2023, 6)), 12);
    EXPECT_EQ(monthsToYearEnd(ymd(2024, 6, 30), monthEnd(2023, 6)), 1);
    EXPECT_EQ(monthsToYearEnd(ymd(2024, 3, 1), monthEnd(2023, 6)), 4);
    EXPECT_EQ(monthsToYearEnd(ymd(2023, 10, 1), monthEnd(2023, 6)), 9);
    // The result is the last day of the target month, whatever day was given: 15/01/2023 plus 1 is
    // 28/02/2023, and 29/02/2024 plus 12 is 28/02/2025.
    EXPECT_EQ(monthEndAfter(ymd(2024, 1, 31), 1), ymd(2024, 2, 29));
    EXPECT_EQ(monthEndAfter(ymd(2023, 1, 15), 1), ymd(2023, 2, 28));
    EXPECT_EQ(monthEndAfter(ymd(2024, 12, 31), 1), ymd(2025, 1, 31));
    EXPECT_EQ(monthEndAfter(ymd(2024, 2, 29), 12), ymd(2025, 2, 28));
}

}  // namespace
