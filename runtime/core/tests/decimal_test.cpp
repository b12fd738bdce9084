/*
 * Checks exact decimal arithmetic: parsing, rounding, storage limits, division, comparison and
 * scale. Many checks run from tables of text: a value passes through parse, an operation and
 * toString, so a wrong digit, sign or number of places shows in the printed form. Where two
 * Decimals are compared directly, trailing zeros do not count. The last test reaches the limit of
 * the 128-bit integer behind a value, where a product is either rounded to fit or refused with
 * DecimalError.
 */
#include "qm/decimal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

// Throws DecimalError on text that does not parse, so a mistyped literal fails its test instead of
// turning into zero.
Decimal D(const char* text) { return Decimal::parse(text); }

TEST(Decimal, ParseAndPrint) {
    struct Case {
        const char* in;
        const char* out;
    };
    const std::vector<Case> cases = {
        {"0", "0"},          {"-0.50", "-0.50"}, {"1,234.50", "1234.50"}, {".5", "0.5"},
        {"+7", "7"},         {"  12.30 ", "12.30"}, {"-1234567890123.45", "-1234567890123.45"},
        {"0.0000000001", "0.0000000001"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.in).toString(), c.out) << c.in;

    // tryParse and parse must refuse the same texts. Commas may stand among the whole digits, as
    // in 1,234.50 above, but not after the point.
    for (const char* bad : {"", " ", "abc", "1.2.3", "1e5", "--1", "-", ".", "1 000", "12a", "1.234,5"}) {
        EXPECT_FALSE(Decimal::tryParse(bad)) << bad;
        EXPECT_THROW(Decimal::parse(bad), DecimalError) << bad;
    }
}

TEST(Decimal, AdditionIsExact) {
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    EXPECT_EQ((D("1") - D("0.001")).toString(), "0.999");
    Decimal sum;
    for (int i = 0; i < 1000; ++i) sum += D("0.10");
    EXPECT_EQ(sum.toString(), "100.00");
    EXPECT_EQ((D("1.25") * D("1.5")).toString(), "1.875");
}

TEST(Decimal, RoundsHalfAwayFromZero) {
    struct Case {
        const char* in;
        int places;
        const char* out;
    };
    // The sign does not affect the size of the result: 2.345 and -2.345 give 2.35 and -2.35.
    // Missing places are filled, so 7 prints as 7.00, and a carry may lengthen the number, as in
    // the last row.
    const std::vector<Case> cases = {
        {"2.345", 2, "2.35"},  {"-2.345", 2, "-2.35"}, {"2.3449", 2, "2.34"}, {"-2.3449", 2, "-2.34"},
        {"0.005", 2, "0.01"},  {"-0.005", 2, "-0.01"}, {"-0.004", 2, "0.00"}, {"1.5", 0, "2"},
        {"-1.5", 0, "-2"},     {"-2.5", 0, "-3"},      {"0.49", 0, "0"},      {"7", 2, "7.00"},
        {"9999999999999.995", 2, "10000000000000.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.in).round(c.places).toString(), c.out) << c.in << " @" << c.places;
    // A value that rounds to zero loses its minus sign and must not print as -0.00.
    EXPECT_FALSE(D("-0.004").round(2).isNegative());
    EXPECT_EQ(D("-2.349").truncate(2).toString(), "-2.34");
}

TEST(Decimal, StorageCapacity) {
    struct Case {
        const char* in;
        int digits, places;
        const char* stored;  // nullptr: does not fit
    };
    // digits counts all digits and places says how many of them follow the point, so 15 and 2
    // leave 13 whole digits. Rounding comes before the capacity check: 9999999999999.994 becomes
    // 9999999999999.99 and fits, while 9999999999999.995 carries to 10000000000000.00, which needs
    // 16 digits.
    const std::vector<Case> cases = {
        {"9999999999999.99", 15, 2, "9999999999999.99"},
        {"-9999999999999.99", 15, 2, "-9999999999999.99"},
        {"9999999999999.994", 15, 2, "9999999999999.99"},
        {"9999999999999.995", 15, 2, nullptr},  // rounds up past the capacity
        {"-9999999999999.995", 15, 2, nullptr},
        {"10000000000000", 15, 2, nullptr},
        {"-0.005", 15, 2, "-0.01"},
        {"12.345", 15, 2, "12.35"},
        {"99999", 5, 0, "99999"},
        {"99999.5", 5, 0, nullptr},
        {"99999.4", 5, 0, "99999"},
        {"99999.99999999994", 15, 10, "99999.9999999999"},
        {"100000", 15, 10, nullptr},
        {"1.23456789015", 15, 10, "1.2345678902"},
    };
    for (const auto& c : cases) {
        Decimal v = D(c.in);
        if (c.stored) {
            EXPECT_TRUE(v.fitsIn(c.digits, c.places)) << c.in;
            EXPECT_EQ(v.toStorage(c.digits, c.places).toString(), c.stored) << c.in;
        } else {
            EXPECT_FALSE(v.fitsIn(c.digits, c.places)) << c.in;
            EXPECT_THROW(v.toStorage(c.digits, c.places), DecimalError) << c.in;
        }
    }
    EXPECT_EQ(D("1234.5").scaledTo(2), 123450);
}

TEST(Decimal, DivisionRounds) {
    struct Case {
        const char *a, *b;
        int places;
        const char* out;
    };
    // The quotient is rounded to the asked places, halves away from zero: 1/8 is 0.125 and gives
    // 0.13, 1/16 is 0.0625 and gives 0.063.
    const std::vector<Case> cases = {
        {"2", "3", 2, "0.67"},    {"-2", "3", 2, "-0.67"},  {"1", "8", 2, "0.13"},  {"-1", "8", 2, "-0.13"},
        {"1", "-8", 2, "-0.13"},  {"-1", "-8", 2, "0.13"},  {"1", "16", 3, "0.063"}, {"10.00", "0.04", 0, "250"},
        {"0.01", "3", 2, "0.00"}, {"1234567.89", "12", 2, "102880.66"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::divide(D(c.a), D(c.b), c.places).toString(), c.out) << c.a << "/" << c.b;

    // The operator takes no number of places: it rounds to 20 and leaves off trailing zeros, hence
    // 2.5 for 10/4.
    EXPECT_EQ((D("1") / D("3")).toString(), "0.33333333333333333333");
    EXPECT_EQ((D("10") / D("4")).toString(), "2.5");
    EXPECT_EQ((D("-2") / D("3")).toString(), "-0.66666666666666666667");
    EXPECT_THROW(D("1") / D("0"), DecimalError);
    EXPECT_THROW(Decimal::divide(D("1"), D("0.00"), 2), DecimalError);
}

TEST(Decimal, ExchangeRateConversion) {
    // The division by a rate is tested with the reports' rule (common).
    struct Case {
        const char *amount, *rate, *times;
    };
    // The product comes back with two places, halves away from zero: 1.00 at 0.005 is 0.005 and
    // gives 0.01. In the last row 999.999999999999 becomes 1000.00.
    const std::vector<Case> cases = {
        {"100.00", "1.2345678901", "123.46"},
        {"1.00", "0.0050000000", "0.01"},
        {"-1.00", "0.0050000000", "-0.01"},
        {"1.00", "8.0000000000", "8.00"},
        {"-1.00", "8.0000000000", "-8.00"},
        {"0.00", "1.5000000000", "0.00"},
        {"9999999999999.99", "0.0000000001", "1000.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multiplyAtRate(D(c.amount), D(c.rate)).toString(), c.times) << c.amount << "*" << c.rate;
    // No precision is lost at the largest amount and a large rate.
    EXPECT_EQ(multiplyAtRate(D("9999999999999.99"), D("99999999.9999999999")).toString(),
              "999999999999998999000.00");
}

TEST(Decimal, ComparesAcrossScales) {
    EXPECT_EQ(D("1.5"), D("1.50"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("1.5"), D("1.51"));
    EXPECT_GT(D("-1.5"), D("-1.51"));
    EXPECT_LT(D("-0.01"), D("0"));
    EXPECT_LT(D("-100"), D("0.001"));
    EXPECT_GT(D("9999999999999.99"), D("9999999999999.989999999999"));
    // Aligning the scales would overflow 128 bits: the integral parts decide.
    Decimal big = Decimal::fromScaled(int128(2) * pow10i(21), 0);
    // Bringing big to 17 places would need 2*10^38, above the signed 128-bit limit of about
    // 1.7*10^38.
    Decimal fine = Decimal::fromScaled(pow10i(38) + 1, 17);  // 1e21 and a little
    EXPECT_GT(big, fine);
    EXPECT_LT(fine, big);
    EXPECT_LT(-big, -fine);
}

TEST(Decimal, ScaleHandling) {
    EXPECT_EQ(Decimal::fromScaled(12345, 2).toString(), "123.45");
    // A negative scale multiplies: 12 with scale -3 means 12*10^3.
    EXPECT_EQ(Decimal::fromScaled(12, -3).toString(), "12000");
    EXPECT_EQ(D("1.2300").normalized().toString(), "1.23");
    EXPECT_EQ(D("0.000").normalized().toString(), "0");
    EXPECT_EQ(D("2.5").rescaled(3).toString(), "2.500");
}

TEST(Decimal, ProductOfLongQuotientsKeepsPrecision) {
    // Quotients carry 20 places; a product of two of them has too many digits
    // for 128 bits and is rounded to fit, not refused.
    Decimal perMonth = D("1234567.89") / D("7");
    Decimal share = D("31") / D("365");
    Decimal p = perMonth * share;
    // 20 places times 20 places give 40, so the product is rounded to 30 places, as the literals
    // here show.
    EXPECT_EQ(p, D("14979.101600782778864414969321526419"));
    EXPECT_EQ(p.round(2).toString(), "14979.10");
    EXPECT_EQ((D("1") / D("3")) * (D("1") / D("7")), D("0.047619047619047619046190476190"));
    EXPECT_EQ((D("2") / D("3")) * (D("2") / D("3")), D("0.444444444444444444448888888889"));
    EXPECT_EQ((D("-2") / D("3")) * (D("2") / D("3")), D("-0.444444444444444444448888888889"));
    // An exact half at the first dropped place rounds away from zero.
    EXPECT_EQ(D("1.00000000005000000000") * D("1.00000000000000000001"), D("1.000000000050000000010000000001"));
    // 5*10^-11 times 10^-20 is 5*10^-31, a lone 5 in the 31st place, which lifts the 30th from 0
    // to 1.
    EXPECT_EQ(D("-1.00000000005000000000") * D("1.00000000000000000001"), D("-1.000000000050000000010000000001"));
    // A product whose whole part cannot be held is still an overflow.
    Decimal e20 = Decimal::fromScaled(pow10i(20), 0);
    // The product is 10^40, too large even with no places left to drop.
    EXPECT_THROW(e20 * e20, DecimalError);
}

}  // namespace
}  // namespace qm
