// The report programs' shared pieces: the conversions to the cent, the
// currency choice and its refusals, the period dates and the range checks
// with their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/program.h"
#include "qm/common/reportsupport.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/common/sortorders.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/dict/fields.h"
#include "qm/fw/openedtables.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/datafolder.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"

namespace qm::common {
namespace {

using namespace qm::dict::fields;
using test::dec;
using test::ymd;

// The one conversion of every report: the chosen currency's rate and an
// asset's own exchange rate divide alike.
TEST(Conversion, DividesByTheRateRoundsHalfAwayFromZeroAndAZeroRateGivesZero) {
    struct Case {
        const char *amount, *rate, *expected;
    } cases[] = {
        {"1000.00", "1.0000000000", "1000.00"},
        {"1000.00", "3.0000000000", "333.33"},    // divided, never multiplied
        {"10.00", "0.3330000000", "30.03"},
        {"450.00", "4.5000000000", "100.00"},
        {"100.00", "0.3000000000", "333.33"},
        {"100.00", "1.2345678901", "81.00"},
        {"1.00", "0.0050000000", "200.00"},
        // exact halves round away from zero, both signs
        {"0.05", "2.0000000000", "0.03"},
        {"-0.05", "2.0000000000", "-0.03"},
        {"1.00", "8.0000000000", "0.13"},        // 0.125
        {"-1.00", "8.0000000000", "-0.13"},
        {"0.01", "2.0000000000", "0.01"},         // 0.005
        {"-0.01", "2.0000000000", "-0.01"},
        // negative amounts and rates just under a half
        {"-1.00", "0.0050000000", "-200.00"},
        {"-100.00", "3.0000000000", "-33.33"},
        {"0.00", "1.5000000000", "0.00"},
        // large amounts and tiny rates keep every digit
        {"1234567.89", "0.0000000001", "12345678900000000.00"},
        {"9999999999999.99", "0.0000000001", "99999999999999900000000.00"},
        {"9999999999999.99", "3.0000000000", "3333333333333.33"},
        // a zero rate divides nothing, in any number of places
        {"250.00", "0", "0.00"},
        {"100.00", "0.0000000000", "0.00"},
        {"-1.00", "0", "0.00"},
    };
    for (const Case& c : cases) {
        const Decimal v = dividedByRate(dec(c.amount), dec(c.rate));
        EXPECT_EQ(v.toString(), c.expected) << c.amount << " / " << c.rate;
    }
    // Totals are formed from the rounded amounts: three thirds of 1.00.
    const Decimal third = dividedByRate(dec("1.00"), dec("3"));
    EXPECT_EQ((third + third + third).toString(2), "0.99");
}

// An order is found by its tab, wherever its row stands, and its tab on a
// selection window looks up the codes of its own range.
TEST(SortOrders, AnOrderIsFoundByItsTabAndItsTabLooksUpItsOwnCodes) {
    std::vector<SortOrder> shuffled = sortOrders();
    std::reverse(shuffled.begin(), shuffled.end());
    struct Case {
        SortTab tab;
        const char *table, *field;  // what the tab's entries are checked against; "" the calendar
    } cases[] = {
        {SortTab::AssetNo, "Asset", "ASS:AssetNo"},      {SortTab::Type, "Type", "TYP:Code"},
        {SortTab::Category, "Category", "CAT:Code"},     {SortTab::Branch, "Branch", "BRA:Code"},
        {SortTab::Location, "Location", "LOC:Code"},     {SortTab::CostCenter, "CostCtr", "COS:Code"},
        {SortTab::PurDate, "", ""},                      {SortTab::IndexCode, "Asset", "ASS:IndexCode"},
        {SortTab::SubObject, "Asset", "ASS:SubObject"},  {SortTab::TaxCat, "TaxCat", "TAX:Code"},
    };
    SelectionGlobals g;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const SortOrder& o = sortOrder(c.tab);
        EXPECT_EQ(o.tab, c.tab);
        if (c.tab != SortTab::TaxCat) {
            EXPECT_EQ(orderByTab(shuffled, c.tab).caption, o.caption);
        }
        const SelectionTab t = sortOrderTab(o, g);
        EXPECT_EQ(t.table, c.table);
        EXPECT_EQ(t.field.name, c.field);
        EXPECT_EQ(t.fromDate != nullptr, o.isDate());
    }
    EXPECT_THROW(orderByTab(shuffled, SortTab::TaxCat), std::logic_error);
}

TEST(RangeChecks, BlankComesBeforeOrderAndValuesCompareBlankPadded) {
    EXPECT_EQ(checkRange("A001", ""), RangeCheck::Blank);
    EXPECT_EQ(checkRange("   ", "B"), RangeCheck::Blank);
    EXPECT_EQ(checkRange("B", "A"), RangeCheck::Inverted);
    EXPECT_EQ(checkRange("A", "A  "), RangeCheck::Ok);
    EXPECT_EQ(checkRange("A001", "A0015"), RangeCheck::Ok);
    EXPECT_EQ(checkRange("a", "B"), RangeCheck::Ok);  // the keys ignore letter case
    EXPECT_EQ(checkRange("b", "A"), RangeCheck::Inverted);
    EXPECT_EQ(checkRange(int32_t(0), ymd(2024, 1, 1)), RangeCheck::Blank);
    EXPECT_EQ(checkRange(ymd(2024, 1, 2), ymd(2024, 1, 1)), RangeCheck::Inverted);
    EXPECT_EQ(checkRange(ymd(2024, 1, 1), ymd(2024, 1, 1)), RangeCheck::Ok);
    // Where FROM after TO is tested first, a filled FROM and a blank TO are
    // inverted; a blank FROM stays blank.
    constexpr RangeOrder first = RangeOrder::InvertedFirst;
    EXPECT_EQ(checkRange("A001", "", first), RangeCheck::Inverted);
    EXPECT_EQ(checkRange("", "A001", first), RangeCheck::Blank);
    EXPECT_EQ(checkRange("", "", first), RangeCheck::Blank);
    EXPECT_EQ(checkRange("A", "A", first), RangeCheck::Ok);
    EXPECT_EQ(checkRange(ymd(2024, 1, 1), 0, first), RangeCheck::Inverted);
    EXPECT_EQ(checkRange(0, ymd(2024, 1, 1), first), RangeCheck::Blank);
}

class CommonData : public test::DataFolderTest {
protected:
    void threadStarted() override {
        test::addRecord("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "4.2500000000"},
                                  {"FRX:HOME", "N"}});
        test::addRecord("Forex", {{"FRX:CODE", "ZZZ"}, {"FRX:DESC", "No rate"}, {"FRX:RATE", "0"}});
        test::addRecord("Forex", {{"FRX:CODE", "MYR"}, {"FRX:DESC", "Ringgit"}, {"FRX:RATE", "1"},
                                  {"FRX:HOME", "Y"}});
        test::addRecord("Forex", {{"FRX:CODE", "SGD"}, {"FRX:DESC", "Second home"}, {"FRX:RATE", "1"},
                                  {"FRX:HOME", "Y"}});
    }
    void period(int p, int32_t month, const char* status) {
        test::addRecord("Period", {{"PER:PERIOD", std::to_string(p)}, {"PER:MONTH", std::to_string(month)},
                                   {"PER:STATUS", status}});
    }
    // Twelve month ends of 2024, the first `closed` of them closed.
    void calendar(int closed) {
        for (int p = 1; p <= 12; ++p) period(p, test::monthEnd(2024, p), p <= closed ? "C" : "O");
    }
};

TEST_F(CommonData, ChooseCurrencyReadsTheRateAndRefusesBlankUnknownAndZeroRate) {
    std::string why;
    auto usd = chooseCurrency("USD", &why);
    ASSERT_TRUE(usd);
    EXPECT_EQ(usd->code, "USD");
    EXPECT_EQ(usd->rate.toString(10), "4.2500000000");

    struct Case {
        const char* code;
        std::string message;
    } refused[] = {
        {"   ", "Please enter the currency in which the report is to be printed."},
        {"EUR", "The currency EUR is not in the currency table."},
        {"ZZZ", "The currency ZZZ has no exchange rate. Enter its rate under Foreign Currencies before printing in it."},
    };
    for (const Case& c : refused) {
        why.clear();
        EXPECT_FALSE(chooseCurrency(c.code, &why)) << c.code;
        EXPECT_EQ(why, c.message);
    }
}

TEST_F(CommonData, HomeCurrencyIsTheFirstMarkedHomeInCodeOrder) {
    EXPECT_EQ(homeCurrency().value_or(""), "MYR");
}

TEST_F(CommonData, AsAtDateFollowsTheFirstOpenPeriod) {
    calendar(4);  // periods 1 to 4 closed, 5 open
    EXPECT_EQ(asAtDate(), test::monthEnd(2024, 4));
    EXPECT_EQ(financialYearStart(), ymd(2024, 1, 1));
}

TEST_F(CommonData, AsAtDateWithEveryPeriodClosedIsPeriodTwelve) {
    calendar(12);
    EXPECT_EQ(asAtDate(), test::monthEnd(2024, 12));
}

TEST_F(CommonData, AsAtDateWithPeriodOneOpenIsTheYearEndOfTheFirstDepreciatingAsset) {
    calendar(0);
    auto asset = [](const char* no, const char* price, const char* rate, int32_t yearEnd) {
        test::addRecord("Asset", {{"ASS:AssetNo", no}, {"ASS:PurPrice", price}, {"ASS:DepRate", rate},
                                  {"ASS:YearEnd", std::to_string(yearEnd)}, {"ASS:Status", "O"}});
    };
    asset("A1", "100.00", "0", ymd(2023, 6, 30));      // no rate
    asset("A2", "0.00", "10", ymd(2023, 9, 30));       // nothing left
    asset("A3", "500.00", "10", ymd(2023, 12, 31));    // the one
    asset("A4", "500.00", "10", ymd(2022, 12, 31));
    EXPECT_EQ(asAtDate(), ymd(2023, 12, 31));
}

TEST(PeriodDates, YearStartIsTheDayAfterPeriodTwelveOneYearEarlier) {
    EXPECT_EQ(yearStartBefore(ymd(2024, 12, 31)), ymd(2024, 1, 1));
    EXPECT_EQ(yearStartBefore(ymd(2024, 6, 30)), ymd(2023, 7, 1));
    EXPECT_EQ(yearStartBefore(ymd(2024, 2, 28)), ymd(2023, 3, 1));  // next start 29 Feb 2024
    EXPECT_EQ(yearStartBefore(0), 0);
}

TEST_F(CommonData, RefusedRangesShowTheirMessages) {
    EXPECT_TRUE(acceptRange(RangeCheck::Ok));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(acceptRange(RangeCheck::Blank));
    EXPECT_FALSE(acceptRange(RangeCheck::Inverted));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "Please complete all fields before clicking the Print Report button");
    EXPECT_EQ(shown[0].title, "Fields Entry Error");
    EXPECT_EQ(shown[0].icon, Icon::Exclamation);
    EXPECT_EQ(shown[1].text, "Invalid selection.  FROM: field cannot be greater than TO: field ");
    EXPECT_EQ(shown[1].title, "");
    EXPECT_EQ(shown[1].icon, Icon::None);
    EXPECT_FALSE(acceptRange(RangeCheck::Blank, kPlainRangeMessages));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].text, "Please complete all fields before clicking the Print Report button ");
    EXPECT_EQ(shown[2].title, "");
    EXPECT_EQ(shown[2].icon, Icon::None);
}


// A table that cannot be opened during a report program's run (here the
// company file, which is never created): in brisdane the message says that
// OK ends the program, and it ends; in the other programs the message does
// not say so and the run goes on.
TEST(ReportProgramTest, AFailedOpenEndsOnlyAProgramWhoseMessageSaysSo) {
    struct Case {
        dict::Program program;
        const char* name;
        bool ends;
    };
    for (const Case& c : {Case{dict::Program::Brisdane, "brisdane", true}, Case{dict::Program::Pelmora, "pelmora", false},
                          Case{dict::Program::Corvelle, "corvelle", false}}) {
        SCOPED_TRACE(c.name);
        test::TempDataDir dir;
        db::setOwnerPassword("abcdefgh");
        const std::string text = "File Company could not be opened.  Error: File Not Found.";
        ui::Script s;
        s.message("File Access Error", c.ends ? text + std::string(kFatalSuffix) : text, Button::Ok);
        ui::HeadlessBackend be(s);
        bool wentOn = false;
        const int rc = runReportProgram(be, c.program, c.name, [&] {
            fw::OpenedTables t;
            EXPECT_FALSE(t.open({COM::Table}));
            wentOn = true;
        });
        EXPECT_EQ(rc, c.ends ? 1 : 0);
        EXPECT_EQ(wentOn, !c.ends);
        EXPECT_EQ(fw::fatalFileError(), fw::FatalFileError::GoesOn) << "the program's rule outlives its run";
    }
}

}  // namespace
}  // namespace qm::common
