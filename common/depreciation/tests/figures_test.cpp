// The depreciation schedule figures of one asset for a table of cases, the
// two conversions with their rounding, and the texts of a schedule line.
#include <gtest/gtest.h>

#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"
#include "qm/fadepn/figures.h"

using namespace qm;
using namespace qm::fadepn;
using namespace qm::dict::fields;

namespace {

Decimal dec(const char* s) { return Decimal::parse(s); }
int32_t ymd(int y, int m, int d) { return dayNumber(y, m, d); }

// These two must stay above kCases, which reads kYearStart while it is being built: constants in
// one file are initialised from top to bottom.
const int32_t kYearStart = ymd(2024, 1, 1);
const int32_t kAsAt = ymd(2024, 6, 30);

struct Case {
    const char* name;
    // Day numbers as ymd gives them; a dispDate of 0 means not disposed of.
    int32_t purDate, depStart, dispDate;
    const char *cost, *added, *ytd, *prior;
    // costBF, costAdd, costMinus, costCF, depnBF, depnAdd, depnMinus, depnCF, netBookValue
    const char* want[9];
    // Rate and status come last and have defaults so that most rows can leave them out. A row with
    // a status must spell out the rate as well, as the last one does.
    const char* rate = "1";
    const char* status = "O";
};

// In the first row 10000 is the cost with the 2000 added already in it: 8000 is brought forward,
// 2000 added. Bought in the year, the same asset shows 0 and 10000, not 12000. Disposed of in the
// year, it loses the whole 10000 and the 3000 + 1500 of depreciation. In the rounding row 100 / 3
// gives 33.33 each time, so depnMinus is 33.33 + 33.33 = 66.66, where rounding 200 / 3 at the end
// would give 66.67.
const Case kCases[] = {
    {"bought before the year, book value added in it", ymd(2022, 3, 15), ymd(2022, 4, 1), 0, "10000", "2000",
     "1500", "3000", {"8000", "2000", "0", "10000", "3000", "1500", "0", "4500", "5500"}},
    // The first row and the next are the worked example and its variant
    // bought in the year; the disposal further down is its third form.
    {"the same asset bought during the year", ymd(2024, 2, 10), ymd(2022, 4, 1), 0, "10000", "2000", "1500", "3000",
     {"0", "10000", "0", "10000", "3000", "1500", "0", "4500", "5500"}},
    {"bought during the year", ymd(2024, 2, 10), ymd(2024, 2, 10), 0, "10000", "2000", "1500", "0",
     {"0", "10000", "0", "10000", "0", "1500", "0", "1500", "8500"}},
    {"bought on the year's first day", kYearStart, kYearStart, 0, "600", "0", "50", "0",
     {"0", "600", "0", "600", "0", "50", "0", "50", "550"}},
    {"disposed of during the year", ymd(2022, 3, 15), ymd(2022, 4, 1), ymd(2024, 5, 31), "10000", "2000", "1500",
     "3000", {"8000", "2000", "10000", "0", "3000", "1500", "4500", "0", "0"}},
    {"disposed of on the year's first day", ymd(2020, 1, 1), ymd(2020, 1, 1), kYearStart, "900", "0", "0", "800",
     {"900", "0", "900", "0", "800", "0", "800", "0", "0"}},
    {"disposed of in an earlier year, still open", ymd(2020, 1, 1), ymd(2020, 1, 1), ymd(2023, 12, 31), "900", "0",
     "0", "800", {"900", "0", "0", "900", "800", "0", "0", "800", "100"}},
    {"depreciation started in the year, disposed of in it", ymd(2023, 6, 1), ymd(2024, 1, 1), ymd(2024, 3, 1),
     "1000", "0", "100", "40", {"1000", "0", "1000", "0", "0", "100", "140", "-40", "40"}},
    {"each amount rounded before use", ymd(2022, 1, 1), ymd(2022, 1, 1), ymd(2024, 2, 1), "100", "0", "100",
     "100", {"33.33", "0", "33.33", "0", "33.33", "33.33", "66.66", "0", "0"}, "3"},
    {"not open: no depreciation of the year", ymd(2022, 1, 1), ymd(2022, 1, 1), 0, "1000", "0", "40", "100",
     {"1000", "0", "0", "1000", "100", "0", "0", "100", "900"}, "1", "C"},
};

class FiguresTest : public ::testing::Test {
protected:
    db::Record asset{dict::findTable("Asset")->def};
    // The date format here decides the texts that the last test expects.
    common::CompanyHeading company{.name = "Test Company", .format = DateFormat::DdMmYyyy, .telFormat = ""};
};

TEST_F(FiguresTest, TableOfAssets) {
    for (const Case& c : kCases) {
        // One record serves all rows, so it is emptied first; otherwise a field that a row doesn't
        // set could keep an earlier value.
        asset.clear();
        asset.setNum(ASS::PurDate, c.purDate);
        asset.setNum(ASS::DepStart, c.depStart);
        asset.setNum(ASS::DispDate, c.dispDate);
        asset.setText(ASS::Status, c.status);
        asset.setDec(ASS::PurPrice, dec(c.cost));
        asset.setDec(ASS::ADDBOOKVALUE, dec(c.added));
        asset.setDec(ASS::DepYtd, dec(c.ytd));
        asset.setDec(ASS::DepPrior, dec(c.prior));
        // With the default options the amounts are divided by this rate; the asset's own exchange
        // rate is not set in these rows.
        const ScheduleSelection sel{.asAtDate = kAsAt, .yearStart = kYearStart, .forexRate = dec(c.rate)};
        const ScheduleFigures f = scheduleFigures(asset, company, sel, {});
        // The array below must list the figures in the order of Case::want, since they are
        // compared by position and a failure gives only the index.
        const Decimal got[9] = {f.costBF, f.costAdd, f.costMinus, f.costCF,      f.depnBF,
                                f.depnAdd, f.depnMinus, f.depnCF, f.netBookValue};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], dec(c.want[i])) << c.name << ", figure " << i;
        // Carried forward is brought forward plus the year's movements.
        EXPECT_EQ(f.costCF, f.costBF + f.costAdd - f.costMinus) << c.name;
        // Holds below zero too: where depreciation starts in the year of disposal, 0 + 100 - 140 =
        // -40.
        EXPECT_EQ(f.depnCF, f.depnBF + f.depnAdd - f.depnMinus) << c.name;
        // An open asset not disposed of, depreciated before the year or
        // without earlier depreciation, carries the register's book value.
        if (c.dispDate < kYearStart && std::string(c.status) == "O" &&
            (c.depStart < kYearStart || asset.dec(ASS::DepPrior).isZero())) {
            // The rows that get here have a rate of 1, so the register's amounts compare without
            // conversion: 10000 - 1500 - 3000 = 5500 for the first. The row with status "C" must
            // stay out: its 40 for the year is not counted, so it carries 900 where this sum gives
            // 860.
            EXPECT_EQ(f.netBookValue, asset.dec(ASS::PurPrice) - asset.dec(ASS::DepYtd) - asset.dec(ASS::DepPrior))
                << c.name;
        }
    }
}

TEST_F(FiguresTest, OriginalCurrencyTakesTheStoredPriceAndDividesTheRestByTheAssetsRate) {
    asset.clear();
    asset.setNum(ASS::PurDate, ymd(2020, 1, 1));
    asset.setNum(ASS::DepStart, ymd(2020, 1, 1));
    asset.setText(ASS::Status, "O");
    asset.setDec(ASS::PurPrice, dec("99999"));  // never read
    asset.setDec(ASS::PurPriceOC, dec("10000"));
    asset.setDec(ASS::DepYtd, dec("1000"));
    asset.setDec(ASS::DepPrior, dec("2500"));
    const ScheduleOptions oc{.conversion = Conversion::OriginalCurrency};
    // A selection rate of 7 that no expected figure uses: dividing by it instead of the asset's
    // rate would turn 1000 into 142.86, not 400.
    const ScheduleSelection sel{.asAtDate = kAsAt, .yearStart = kYearStart, .forexRate = dec("7")};
    struct Rate {
        const char* exRate;
        const char* want[9];
    } rates[] = {
        {"2.5", {"10000", "0", "0", "10000", "1000", "400", "0", "1400", "8600"}},
        {"1", {"10000", "0", "0", "10000", "2500", "1000", "0", "3500", "6500"}},
        // No exchange rate: nothing to divide by, the report goes on at 0.00.
        {"0", {"10000", "0", "0", "10000", "0", "0", "0", "0", "10000"}},
    };
    // Only the exchange rate changes between rows. At 2.5 the price stays 10000, while 2500
    // becomes 1000 and 1000 becomes 400, leaving 10000 - 1400 = 8600.
    for (const Rate& r : rates) {
        asset.setDec(ASS::EXRATE, dec(r.exRate));
        const ScheduleFigures f = scheduleFigures(asset, company, sel, oc);
        const Decimal got[9] = {f.costBF, f.costAdd, f.costMinus, f.costCF,      f.depnBF,
                                f.depnAdd, f.depnMinus, f.depnCF, f.netBookValue};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(got[i], dec(r.want[i])) << r.exRate << ", figure " << i;
    }
    // Added book value above an original price of nothing.
    asset.setDec(ASS::EXRATE, dec("2"));
    // The added value is still converted, 300 / 2 = 150, and taken off a price of 0, so the cost
    // brought forward goes negative and the addition brings it back to 0.
    asset.setDec(ASS::PurPriceOC, Decimal());
    asset.setDec(ASS::ADDBOOKVALUE, dec("300"));
    const ScheduleFigures f = scheduleFigures(asset, company, sel, oc);
    EXPECT_EQ(f.costBF, dec("-150"));
    EXPECT_EQ(f.costAdd, dec("150"));
    EXPECT_EQ(f.costCF, Decimal());
}

TEST_F(FiguresTest, TextsAndRemainingLife) {
    asset.clear();
    asset.setNum(ASS::PurDate, ymd(2024, 3, 7));
    // Today differs from the as-at date so that the two can't be mistaken for each other in the
    // months or the printed dates.
    const ScheduleSelection sel{.asAtDate = kAsAt, .yearStart = kYearStart, .forexRate = dec("1"),
                                .today = ymd(2024, 7, 2)};
    // Months are counted by calendar month from the as-at date and never fall below 0. March 2027
    // less June 2024 is 3 * 12 - 3 = 33; 1 July 2024, a day after the as-at date, already counts
    // as 1, though it lies before today; an expiry of 0 gives 0.
    struct M {
        int32_t expiry;
        int months;
    } months[] = {
        {ymd(2027, 3, 31), 33}, {ymd(2024, 7, 1), 1}, {ymd(2024, 6, 30), 0},
        {ymd(2024, 6, 1), 0},   {ymd(2023, 1, 31), 0}, {0, 0},
    };
    for (const M& m : months) {
        asset.setNum(ASS::EXPDATE, m.expiry);
        EXPECT_EQ(scheduleFigures(asset, company, sel, {.months = true}).totMonths, m.months) << m.expiry;
        // Without the months option the count stays 0 whatever the expiry date.
        EXPECT_EQ(scheduleFigures(asset, company, sel, {}).totMonths, 0);
    }
    const ScheduleFigures f = scheduleFigures(asset, company, sel, {});
    EXPECT_EQ(f.coName, "Test Company");
    EXPECT_EQ(f.purDate, "07/03/2024");
    EXPECT_EQ(f.todayDate, "02/07/2024");
    EXPECT_EQ(f.closingDate, "30/06/2024");
}

}  // namespace
