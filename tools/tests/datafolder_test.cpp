// What a new data folder gets: the period calendar of the year given, and the
// sample register, which must carry consistent earlier years and go through
// a financial year of month ends and its year end.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dep/monthend.h"
#include "qm/dep/yearend.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/test/tablelock.h"
#include "qm/test/tempdir.h"
#include "qm/tools/datafolder.h"
#include "qm/wnd/common.h"

using namespace qm;

namespace {

// Reads the file through a table object of its own, apart from the fixture's thread tables, in
// physical order. A table that cannot be opened gives an empty list, just as one without records
// does, so tests that go on to look at contents check the size first or compare against figures
// that must exist.
std::vector<db::Record> allRecords(const char* label) {
    db::Table t(dict::findTable(label)->def);
    std::vector<db::Record> out;
    if (!t.open() || !t.setPhysical()) return out;
    while (t.next()) out.push_back(t.rec());
    return out;
}

int32_t ymd(int y, int m, int d) { return dayNumber(y, m, d); }

TEST(DataFolder, YearEndMustBeTheLastDayOfAMonthWrittenAsIsoDate) {
    struct Case {
        const char* text;
        int32_t date;  // 0: refused
    };
    // The refused texts each break one rule: a real date that is not its month's last day, 29
    // February in a year without one, a month 13, another order of parts, a one-digit month, no
    // text, and a character after a good date. The accepted 2024-02-29 shows that the last day
    // follows leap years.
    const Case cases[] = {
        {"2026-12-31", ymd(2026, 12, 31)}, {"2024-02-29", ymd(2024, 2, 29)}, {"2025-06-30", ymd(2025, 6, 30)},
        {"2026-12-30", 0}, {"2025-02-29", 0}, {"2026-13-31", 0}, {"31/12/2026", 0}, {"2026-1-31", 0}, {"", 0},
        {"2026-12-31x", 0},
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a call that returns true without setting the
        // date fails the comparison below.
        int32_t date = -1;
        std::string error;
        EXPECT_EQ(tools::parseYearEnd(c.text, date, error), c.date != 0) << c.text;
        if (c.date != 0) {
            EXPECT_EQ(date, c.date) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
}

// No text of the sample register is longer than the field it goes into, so
// none is cut as it is stored (and printed).
TEST(DataFolder, EverySampleTextFitsItsField) {
    std::set<std::string> tables;
    for (const tools::SampleText& t : tools::sampleTexts()) {
        tables.insert(t.table);
        // Stays -1 when the table has no field of that name. Even an empty text is longer than
        // that, so a misspelt field name fails here as well as a text that is too long.
        int size = -1;
        for (const db::FieldDef& f : dict::findTable(t.table)->def.fields)
            if (f.name == t.field) size = f.size;
        EXPECT_LE(int(t.text.size()), size) << t.field << " \"" << t.text << "\"";
    }
    // The comparison is exact: sample texts for a further table, or none for one of these, need
    // this list changed too.
    EXPECT_EQ(tables, (std::set<std::string>{"AcqMtd", "Asset", "Branch", "Category", "Chart", "CostCtr", "DispType",
                                             "Forex", "Location", "TaxCat", "Type", "Vendor"}));
}

// The sample vendors' numbers are numbers of the new company's telephone
// format: each is what the vendor form stores when it is typed, and what a
// list shows of it, typed into the form again, stores the same number.
TEST(DataFolder, EverySampleTelephoneNumberFitsTheNewCompanysFormat) {
    // The record is built in memory from the table definition alone, so this test opens no table
    // file and needs no data folder.
    db::Record company(dict::findTable("Company")->def);
    tools::fillNewCompany(company);
    const std::string format(company.text(company.field("COM:TelFormat")));
    const Picture entry(wnd::telPicture(format));
    // The round trips below mean something only if the company's format gives a pattern picture,
    // so the test stops here otherwise.
    ASSERT_EQ(entry.kind(), PictureKind::Pattern) << format;
    const std::set<std::string> telFields = {"VEN:Tel", "VEN:Fax", "VEN:HdPhone"};
    int numbers = 0;
    for (const tools::SampleText& t : tools::sampleTexts()) {
        if (!telFields.contains(t.field)) continue;
        ++numbers;
        const auto typed = entry.deformatText(t.text, Fit::Exact);
        ASSERT_TRUE(typed) << t.text << ": " << typed.error();
        EXPECT_EQ(*typed, t.text);
        // Second direction: the stored number is formatted as a list shows it, and that text, with
        // its separators, must come back as the same stored number.
        const std::string shown = wnd::telText(format, t.text);
        const auto retyped = entry.deformatText(shown, Fit::Exact);
        ASSERT_TRUE(retyped) << t.text << " shown as " << shown << ": " << retyped.error();
        EXPECT_EQ(*retyped, t.text) << "shown as " << shown;
    }
    // Guards the filter above: if the field names no longer matched, the loop would check nothing
    // and still pass.
    EXPECT_EQ(numbers, 4);
}

TEST(DataFolder, TheTwelvePeriodsEndEachMonthUpToTheYearEnd) {
    // A year that ends in March starts in the April before, so index 0 (period 1) falls in 2023
    // and index 10 (period 11) on the leap day of 2024.
    const auto march = tools::financialYearMonthEnds(ymd(2024, 3, 31));
    EXPECT_EQ(march[0], ymd(2023, 4, 30));
    EXPECT_EQ(march[10], ymd(2024, 2, 29));
    EXPECT_EQ(march[11], ymd(2024, 3, 31));
    const auto december = tools::financialYearMonthEnds(ymd(2026, 12, 31));
    // Day 0 of a month is the last day of the month before it. For m = 12 this asks for day 0 of
    // month 13, which is 31 December 2026.
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(december[size_t(m - 1)], dayNumber(2026, m + 1, 0)) << m;
}

// Gives each test a temporary data folder with two tables made in advance, and the thread's table
// objects set up over it. The code under test opens the files directly, while the month-end and
// year-end runs need the dictionary set up on this thread.
class SampleFolder : public ::testing::Test {
protected:
    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        for (const char* label : {"ColorSch", "Company"}) {
            // A copy of the definition, so that createIfMissing is set for this table object only
            // and the dictionary's own entry keeps its setting.
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            ASSERT_TRUE(t.open());
            if (std::string(label) == "Company") {
                t.rec().clear();
                t.rec()["COM:Name"] = "Sample";
                t.rec()["COM:DateFormat"] = "C";
                ASSERT_TRUE(t.add());
            }
        }
        // Messages are collected and answered with their default button, so no run waits for a
        // user and a test can check that nothing was reported. The function holds a pointer to
        // this fixture, which is why TearDown must remove it.
        AppErrors().setPresenter([this](const MessagePrompt& p) {
            shown.push_back(p.text);
            return p.defaultButton;
        });
        // The thread's table set has to be in place before the dictionary is set up on it;
        // TearDown undoes the two in reverse order.
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    void TearDown() override {
        dict::DictionaryTeardown();
        fw::setCurrentTables(nullptr);
        AppErrors().setPresenter({});
        db::setOwnerPassword("");
    }
    // Keyed by asset number. A repeated number would keep only its first record, so a check of the
    // map's size also shows that the numbers are distinct.
    std::map<std::string, db::Record> assets() {
        std::map<std::string, db::Record> out;
        for (auto& r : allRecords("Asset")) out.emplace(std::string(r.text(r.field("ASS:AssetNo"))), r);
        return out;
    }
    static Decimal fig(const db::Record& r, const char* f) { return r.dec(r.field(f)); }

    // Declared first and therefore destroyed last, after the table objects that work on its files.
    test::TempDataDir dir;
    fw::ThreadTables tables;
    std::vector<std::string> shown;
};

TEST_F(SampleFolder, PeriodsAreWrittenOpenOnlyIntoAnEmptyCalendar) {
    // A calendar without periods is a successful result of 0, not a failure; the locked file at
    // the end of this test gives the failure.
    EXPECT_EQ(*tools::currentYearEnd(), 0);
    const tools::PeriodSetup first = tools::ensurePeriods(ymd(2026, 12, 31));
    ASSERT_TRUE(first.ok()) << first.error;
    EXPECT_TRUE(first.written);
    auto periods = allRecords("Period");
    ASSERT_EQ(periods.size(), 12u);
    for (int p = 1; p <= 12; ++p) {
        // Relies on the periods being added in order, so that record p - 1 of the file is period
        // p.
        const db::Record& r = periods[size_t(p - 1)];
        EXPECT_EQ(r.num(r.field("PER:PERIOD")), p);
        EXPECT_EQ(r.num(r.field("PER:MONTH")), dayNumber(2026, p + 1, 0));
        EXPECT_EQ(r.text(r.field("PER:STATUS")), "O");
    }
    EXPECT_EQ(*tools::currentYearEnd(), ymd(2026, 12, 31));
    // A different year end is given on purpose: the call succeeds, reports the twelve periods it
    // found and leaves 2026 in place.
    const tools::PeriodSetup again = tools::ensurePeriods(ymd(2027, 6, 30));
    ASSERT_TRUE(again.ok());
    EXPECT_FALSE(again.written);
    EXPECT_EQ(again.existing, 12);
    EXPECT_EQ(allRecords("Period").size(), 12u);
    EXPECT_EQ(*tools::currentYearEnd(), ymd(2026, 12, 31));

    // A calendar that cannot be read is not taken for a missing one: the
    // failure names the file, and the sample register says so too.
    test::TableLock lock(dir.path() / "PERIOD.TPS");
    const Result<int32_t> locked = tools::currentYearEnd();
    ASSERT_FALSE(locked.ok());
    EXPECT_NE(locked.error().find("PERIOD.TPS"), std::string::npos) << locked.error();
    // The error is passed on word for word, so the user reads the file's name here too.
    EXPECT_EQ(tools::addSampleRegister().error, locked.error());
}

TEST_F(SampleFolder, TheSampleRegisterNeedsTheCalendar) {
    const tools::SampleSetup s = tools::addSampleRegister();
    EXPECT_FALSE(s.ok());
    EXPECT_TRUE(allRecords("Asset").empty());
}

TEST_F(SampleFolder, TheSampleRegisterCoversEveryKindAndRunsThroughAYear) {
    const int32_t yearEnd = ymd(2026, 12, 31), lastYearEnd = ymd(2025, 12, 31);
    ASSERT_TRUE(tools::ensurePeriods(yearEnd).ok());
    const tools::SampleSetup s = tools::addSampleRegister();
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_FALSE(s.skipped);
    EXPECT_EQ(s.assets, 12);
    for (const char* table : {"Type", "Category", "Branch", "Location", "CostCtr", "Vendor", "Chart", "TaxCat",
                              "AcqMtd", "DispType", "Forex"})
        EXPECT_GE(allRecords(table).size(), 2u) << table;

    // Two currencies, both depreciation methods, all four allowance methods;
    // every code the assets use is in its table.
    auto reg = assets();
    ASSERT_EQ(reg.size(), 12u);
    std::set<std::string> rates, depMethods, caMethods, categories;
    std::set<std::string> taxCodes;
    for (auto& r : allRecords("TaxCat")) taxCodes.emplace(r.text(r.field("TAX:Code")));
    for (auto& [no, r] : reg) {
        rates.insert(fig(r, "ASS:EXRATE").toString());
        depMethods.emplace(r.text(r.field("ASS:DepMtd")));
        caMethods.emplace(r.text(r.field("ASS:CAMtd")));
        categories.emplace(r.text(r.field("ASS:Category")));
        EXPECT_TRUE(taxCodes.count(std::string(r.text(r.field("ASS:TaxCat"))))) << no;
        // The home price is the foreign price times the rate, rounded to cents: 1,000.00 at a rate
        // of 1.25 has to be stored as 1,250.00.
        EXPECT_EQ(fig(r, "ASS:PurPrice"), (fig(r, "ASS:PurPriceOC") * fig(r, "ASS:EXRATE")).round(2)) << no;
        EXPECT_EQ(r.num(r.field("ASS:YearEnd")), lastYearEnd) << no;
    }
    EXPECT_EQ(rates.size(), 2u);
    // One home currency: the company's is the currency table's only home
    // one, at rate 1; the assets bought in euros carry the euro's rate.
    const auto company = allRecords("Company");
    ASSERT_EQ(company.size(), 1u);
    const std::string own(company[0].text(company[0].field("COM:ORIGCURRENCY")));
    std::vector<std::string> homes;
    for (auto& r : allRecords("Forex")) {
        const std::string code(r.text(r.field("FRX:CODE")));
        if (r.text(r.field("FRX:HOME")) == "Y") {
            homes.push_back(code);
            EXPECT_EQ(fig(r, "FRX:RATE"), Decimal(1)) << code;
        }
        if (code == "EUR") {
            EXPECT_TRUE(rates.count(fig(r, "FRX:RATE").toString()));
        }
    }
    // Comparing whole lists fails for no home currency, for a second one, and for one that is not
    // the company's.
    EXPECT_EQ(homes, std::vector<std::string>{own});
    EXPECT_EQ(depMethods, (std::set<std::string>{"R", "S"}));
    EXPECT_EQ(caMethods, (std::set<std::string>{"R1", "R2", "S1", "S2"}));
    EXPECT_GE(categories.size(), 4u);

    // The earlier years: the prior-years figures are the sums of the
    // records up to the last year end, and the current year starts empty.
    std::map<std::string, Decimal> depSums, caSums;
    for (auto& r : allRecords("Depn")) {
        EXPECT_LE(r.num(r.field("DEP:Date")), lastYearEnd);
        depSums[std::string(r.text(r.field("DEP:AssetNo")))] += fig(r, "DEP:Amount");
    }
    for (auto& r : allRecords("CapAll"))
        caSums[std::string(r.text(r.field("CAP:AssetNo")))] += fig(r, "CAP:INITIAL") + fig(r, "CAP:ANNUAL");
    int withHistory = 0;
    for (auto& [no, r] : reg) {
        EXPECT_EQ(fig(r, "ASS:DepYtd"), Decimal()) << no;
        EXPECT_EQ(fig(r, "ASS:CAYtd"), Decimal()) << no;
        // An asset without records gets a zero sum from the map, so its prior-years balance must
        // be zero as well.
        EXPECT_EQ(fig(r, "ASS:DepPrior"), depSums[no]) << no;
        EXPECT_EQ(fig(r, "ASS:CAPrior"), caSums[no]) << no;
        if (r.num(r.field("ASS:DepStart")) <= lastYearEnd) {
            ++withHistory;
            EXPECT_GT(fig(r, "ASS:DepPrior"), Decimal()) << no;
        }
    }
    // Twelve assets less the two bought during the current year.
    EXPECT_EQ(withHistory, 10);

    // Twelve month ends, then the year end.
    const auto months = tools::financialYearMonthEnds(yearEnd);
    for (int p = 1; p <= 12; ++p) {
        dep::MonthEndRun run;
        ASSERT_TRUE(run.start(months[size_t(p - 1)], lastYearEnd)) << p;
        ASSERT_TRUE(run.finish()) << p;
        if (p <= 2) {
            EXPECT_GE(run.depnPosted(), 10) << p;
        }
    }
    EXPECT_TRUE(shown.empty());
    // Taken between the last month end and the year end, because the year end clears the
    // year-to-date figures that the check below still needs.
    const auto closed = assets();
    for (auto& [no, r] : closed) EXPECT_GT(fig(r, "ASS:DepYtd"), Decimal()) << no;
    dep::YearEndRun ye;
    ASSERT_TRUE(ye.start(yearEnd));
    ASSERT_TRUE(ye.finish());
    EXPECT_TRUE(shown.empty());
    for (auto& [no, r] : assets()) {
        // For example, 300.00 of earlier years and 120.00 charged in the year must become 420.00,
        // with the year-to-date figure back at zero.
        EXPECT_EQ(fig(r, "ASS:DepPrior"), fig(reg.at(no), "ASS:DepPrior") + fig(closed.at(no), "ASS:DepYtd")) << no;
        EXPECT_EQ(fig(r, "ASS:DepYtd"), Decimal()) << no;
    }
    // The year end also moves the calendar on, so period 12 now ends a year later.
    EXPECT_EQ(*tools::currentYearEnd(), ymd(2027, 12, 31));

    // A second call adds nothing to a folder that has assets.
    const tools::SampleSetup again = tools::addSampleRegister();
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_TRUE(again.skipped);
    EXPECT_EQ(again.codes, 0);
    EXPECT_EQ(allRecords("Asset").size(), 12u);
}

}  // namespace
