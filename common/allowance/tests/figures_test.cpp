// The schedule figures of one asset for a table of cases, the conversions
// and their rounding, and the texts of a schedule line.
#include <gtest/gtest.h>

#include <optional>

#include "qm/ca/figures.h"
#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"

using namespace qm;
using namespace qm::ca;
using namespace qm::dict::fields;

namespace {

// Builds asset, totals and company records in memory, passes them to scheduleFigures and compares
// the returned figures exactly. Amounts are written as strings and parsed by one helper, so inputs
// and expected values are decimals of the same kind. The table test runs its rows through one
// shared set of records and clears the asset and totals before each row. The other tests change a
// field or an option between two calls to show its effect, and also call monthsLeft and
// companyDate directly.
Decimal dec(const char* s) { return Decimal::parse(s); }
int32_t ymd(int y, int m, int d) { return dayNumber(y, m, d); }

// These two adjacent days lie on either side of the year's start, so a comparison that is off by
// one day changes the expected figures. They must stay above kCases, which reads them while the
// file's constants are initialised in order.
const int32_t kFYStart = ymd(2024, 1, 1);
const int32_t kBefore = ymd(2023, 12, 31);

struct Case {
    const char* name;
    int32_t purDate, caStart, dispDate;
    const char* tax;
    // Part of the tax value, not on top of it: 1000 with additions of 200 gives 800 brought
    // forward. Additions of 150 on 100 give -50, which is not raised to zero.
    const char* add;
    // The whole year's allowance, initial allowance included: 260 with a ytdIa of 200 leaves 60 as
    // the annual part.
    const char* caYtd;
    const char* caPrior;
    const char* ytdIa;  // nullptr: no AssetCA record
    // costBF, costAdd, costMinus, costCF, caBF, currentIA, currentAA, ytdCA, dispCA, caCF, wdv
    const char* want[11];
    const char* rate = "1";
    const char* status = "O";
    bool original = false;  // in the asset's own currency: divided by ASS:EXRATE (`rate`)
};

// The last members may be left out only from the right, so a row that sets a status must also give
// its rate. Rounding comes before the sums: at rate 3, 100 becomes 33.33 and 50 becomes 16.67,
// leaving 16.66 brought forward. Likewise the last row's disposal allowance is 33.33 + 33.33 =
// 66.66, not 200 / 3 = 66.67.
const Case kCases[] = {
    {"bought and allowed before the year", kBefore, kBefore, 0, "1000", "200", "150", "300", "0",
     {"800", "200", "0", "1000", "300", "0", "150", "150", "0", "450", "550"}},
    {"bought and allowed on the year's first day", kFYStart, kFYStart, 0, "1000", "0", "260", "0", "200",
     {"0", "1000", "0", "1000", "0", "200", "60", "260", "0", "260", "740"}},
    {"disposed of on the year's first day", kBefore, kBefore, kFYStart, "1000", "0", "50", "300", nullptr,
     {"1000", "0", "1000", "0", "300", "0", "50", "50", "350", "0", "0"}},
    {"allowance starts in the year, no totals record", kBefore, ymd(2024, 3, 1), 0, "500", "0", "80", "0", nullptr,
     {"500", "0", "0", "500", "0", "0", "80", "80", "0", "80", "420"}},
    {"each amount rounded before use", kBefore, kBefore, 0, "100", "50", "0", "0", nullptr,
     {"16.66", "16.67", "0", "33.33", "0", "0", "0", "0", "0", "0", "33.33"}, "3"},
    {"additions above the tax value", kBefore, kBefore, 0, "100", "150", "0", "0", nullptr,
     {"-50", "150", "0", "100", "0", "0", "0", "0", "0", "0", "100"}},
    {"not open: no year's allowance shown, still carried", kBefore, kBefore, 0, "1000", "0", "40", "100", nullptr,
     {"1000", "0", "0", "1000", "100", "0", "0", "0", "0", "140", "860"}, "1", "C"},
    // The worked examples of the original-currency schedule, at their own
    // rates and at a rate of 1 (every amount as stored), and the rounding of
    // each quotient before the disposal's sum.
    {"original currency, bought and allowed before the year", kBefore, kBefore, 0, "25000", "5000", "3500", "6000",
     "0", {"8000", "2000", "0", "10000", "2400", "0", "1400", "1400", "0", "3800", "6200"}, "2.5", "O", true},
    {"original currency, bought and allowed in the year", kFYStart, kFYStart, 0, "12000", "0", "4000", "0", "2400",
     {"0", "4000", "0", "4000", "0", "800", "533.33", "1333.33", "0", "1333.33", "2666.67"}, "3", "O", true},
    {"original currency at 1, bought before the year", kBefore, kBefore, 0, "25000", "5000", "3500", "6000", "0",
     {"20000", "5000", "0", "25000", "6000", "0", "3500", "3500", "0", "9500", "15500"}, "1", "O", true},
    {"original currency at 1, bought in the year", kFYStart, kFYStart, 0, "12000", "0", "4000", "0", "2400",
     {"0", "12000", "0", "12000", "0", "2400", "1600", "4000", "0", "4000", "8000"}, "1", "O", true},
    {"original currency, disposed of in the year", kBefore, kBefore, kFYStart, "0", "0", "100", "100", nullptr,
     {"0", "0", "0", "0", "33.33", "0", "33.33", "33.33", "66.66", "0", "0"}, "3", "O", true},
};

// GoogleTest builds a new fixture for each test, so a company name set in one does not reach
// another. Within a test the records keep their values between calls.
class FiguresTest : public ::testing::Test {
protected:
    db::Record asset{dict::findTable("Asset")->def};
    db::Record totals{dict::findTable("AssetCA")->def};
    db::Record company{dict::findTable("Company")->def};
};

TEST_F(FiguresTest, TableOfAssets) {
    for (const Case& c : kCases) {
        asset.clear();
        asset.setNum(ASS::PurDate, c.purDate);
        asset.setNum(ASS::CAStart, c.caStart);
        asset.setNum(ASS::DispDate, c.dispDate);
        asset.setText(ASS::Status, c.status);
        asset.setDec(ASS::TaxValue, dec(c.tax));
        asset.setDec(ASS::ADDTAXVALUE, dec(c.add));
        asset.setDec(ASS::CAYtd, dec(c.caYtd));
        asset.setDec(ASS::CAPrior, dec(c.caPrior));
        totals.clear();
        // A ytdIa of "0" still passes a record holding zero, while nullptr passes no record at
        // all; the rows cover both.
        if (c.ytdIa) totals.setDec(ACA::YTDIA, dec(c.ytdIa));
        ScheduleOptions options;
        ScheduleSelection sel{.closingDate = ymd(2024, 6, 30), .fyStart = kFYStart, .forexRate = dec(c.rate)};
        if (c.original) {
            // The chosen currency's rate takes no part.
            asset.setDec(ASS::EXRATE, dec(c.rate));
            sel.forexRate = dec("7");
            options.conversion = Conversion::DividedByExRate;
        }
        const ScheduleFigures f = scheduleFigures(asset, c.ytdIa ? &totals : nullptr, company, sel, options);
        // Must keep the order of Case::want, as the two arrays are matched by index alone.
        const Decimal got[11] = {f.costBF, f.costAdd, f.costMinus, f.costCF, f.caBF, f.currentIA,
                                 f.currentAA, f.ytdCA, f.dispCA, f.caCF, f.wdv};
        for (int i = 0; i < 11; ++i) EXPECT_EQ(got[i], dec(c.want[i])) << c.name << ", figure " << i;
        // Checks the sum on the rounded figures themselves, so a printed line adds up: 16.66 +
        // 16.67 - 0 = 33.33.
        EXPECT_EQ(f.costCF, f.costBF + f.costAdd - f.costMinus) << c.name;
    }
}

TEST_F(FiguresTest, OriginalCurrencyDividesByTheAssetsRate) {
    asset.clear();
    asset.setNum(ASS::PurDate, kBefore);
    asset.setNum(ASS::CAStart, kBefore);
    asset.setText(ASS::Status, "O");
    asset.setDec(ASS::TaxValue, dec("1000"));
    asset.setDec(ASS::CAPrior, dec("100"));
    const ScheduleOptions oc{.conversion = Conversion::DividedByExRate};
    // The selection's rate differs from the asset's so that using the wrong one shows: 1000 / 7
    // would give 142.86 instead of 333.33.
    const ScheduleSelection sel{.fyStart = kFYStart, .forexRate = dec("7")};
    asset.setDec(ASS::EXRATE, dec("3"));
    ScheduleFigures f = scheduleFigures(asset, nullptr, company, sel, oc);
    EXPECT_EQ(f.costBF, dec("333.33"));
    EXPECT_EQ(f.caBF, dec("33.33"));
    EXPECT_EQ(f.wdv, dec("300.00"));
    // With no usable rate on the asset, the figures are expected to come out as Decimal() instead
    // of the division failing.
    asset.setDec(ASS::EXRATE, Decimal());
    f = scheduleFigures(asset, nullptr, company, sel, oc);
    EXPECT_EQ(f.costCF, Decimal());
    EXPECT_EQ(f.wdv, Decimal());
}

TEST_F(FiguresTest, TextsAndRemainingLife) {
    // Months are counted by calendar month, whatever the day: 31 January to 1 February is 1, while
    // 10 to 31 January is 0. December 2023 to March 2026 gives 3 * 12 + 3 - 12 = 27. An expiry of
    // 0 or one already past gives 0, never a negative count.
    struct M {
        int32_t asAt, expiry;
        int months;
    } months[] = {
        {ymd(2024, 1, 31), ymd(2024, 2, 1), 1},   {ymd(2024, 1, 10), ymd(2024, 1, 31), 0},
        {ymd(2024, 1, 31), 0, 0},                 {ymd(2024, 1, 31), ymd(2023, 5, 1), 0},
        {ymd(2023, 12, 31), ymd(2026, 3, 15), 27}, {ymd(2023, 12, 31), ymd(2023, 12, 31), 0},
    };
    for (const M& m : months) EXPECT_EQ(monthsLeft(m.asAt, m.expiry), m.months) << m.asAt << " " << m.expiry;

    // Day and month differ and both have one digit, so a swapped order or a lost leading zero
    // shows.
    const int32_t d = ymd(2024, 3, 7);
    EXPECT_EQ(companyDate(d, "A"), "03/07/2024");
    EXPECT_EQ(companyDate(d, "B"), "03/07/24");
    EXPECT_EQ(companyDate(d, "C"), "07/03/2024");
    // An empty or unknown code falls back to day first with a two-digit year, which none of A, B
    // and C gives.
    EXPECT_EQ(companyDate(d, ""), "07/03/24");
    EXPECT_EQ(companyDate(d, "X"), "07/03/24");
    EXPECT_EQ(companyDate(0, "C"), "");

    company.setText(COM::Name, "Main Company");
    company.setText(COM::DateFormat, "C");
    asset.clear();
    asset.setNum(ASS::PurDate, d);
    asset.setNum(ASS::EXPDATE, ymd(2025, 1, 31));
    // The closing date and today lie in different months to show which one the remaining life runs
    // from: June 2024 to January 2025 is 7 months, whereas July would give 6.
    const ScheduleSelection sel{.closingDate = ymd(2024, 6, 30), .fyStart = kFYStart, .forexRate = dec("1"),
                                .today = ymd(2024, 7, 2)};
    ScheduleFigures f = scheduleFigures(asset, nullptr, company, sel, {.expiryDate = true, .months = true});
    EXPECT_EQ(f.coName, "Main Company");
    EXPECT_EQ(f.purDate, "07/03/2024");
    EXPECT_EQ(f.todayDate, "02/07/2024");
    EXPECT_EQ(f.closingDate, "30/06/2024");
    EXPECT_EQ(f.expiryDate, "31/01/2025");
    EXPECT_EQ(f.totMonths, 7);
    // A filled SubCo takes the place of the company's name, and its leading blank is kept.
    company.setText(COM::SubCo, " Branch Co");
    // The asset still has its expiry date here; with both options off, the text must be empty and
    // the months 0.
    f = scheduleFigures(asset, nullptr, company, sel, {});
    EXPECT_EQ(f.coName, " Branch Co");
    EXPECT_EQ(f.expiryDate, "");
    EXPECT_EQ(f.totMonths, 0);
}

}  // namespace
