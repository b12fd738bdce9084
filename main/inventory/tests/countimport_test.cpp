// Importing count files: the fields read through the plan, append stopping
// at a duplicate, overwrite rolled back, malformed lines refused whole.
#include <gtest/gtest.h>

#include "heapcount.h"
#include "invtest.h"
#include "qm/db/config.h"
#include "qm/datetime.h"
#include "qm/inv/countimport.h"
#include "qm/test/tablelock.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <optional>

using namespace qm;
using namespace qm::inv;
using namespace std::string_literals;
using inv::test::allRecords;
using inv::test::addRecord;

namespace {

// Shared steps for the import tests: import() takes a file through the check and the run as two
// separate stages, and counts() shows the resulting table as comparable text. The tests that need
// control between steps drive CountImport themselves.
class CountImportTest : public inv::test::InventoryTest {
protected:
    // The four targets in field order, a header line to strip.
    static ImportPlan plan(std::vector<std::string> pictures = {"@S1000", "@S1000", "@N30.9", "@N30.9"}) {
        // The third picture is numeric, so by default a date field is given as a day number, with
        // 0 for none.
        ImportPlan p;
        p.pictures = std::move(pictures);
        p.source = {0, 1, 2, 3};
        p.stripHeader = true;
        return p;
    }
    // Reads and imports a file; the message shown when it failed.
    std::optional<Message> import(const std::string& bytes, ImportMode mode, const ImportPlan& p = plan()) {
        // The reader must stay alive until the run ends, because the run reads the lines from it.
        CountReader r;
        EXPECT_TRUE(r.open(countFile("import.csv", bytes)));
        Message bad;
        // Without a line count the file was refused, and the run is never started.
        auto lines = checkCountLines(r, p, bad);
        if (!lines) return bad;
        CountImport run;
        if (!run.start(r, p, *lines, mode)) return run.failure();
        // Steps of two make most files take several calls, so the boundary between steps is
        // exercised too.
        while (run.step(2)) {
        }
        // A failed run ends the stepping as well, so it has to be looked for before finish() is
        // expected to succeed.
        if (run.failure()) return run.failure();
        EXPECT_TRUE(run.finish());
        return std::nullopt;
    }
    // Each record becomes asset|location|date|quantity, with the date as its day number. The
    // expected lists follow the order in which the records were added.
    static std::vector<std::string> counts() {
        std::vector<std::string> out;
        for (auto& r : allRecords("PhyInven"))
            out.push_back(r.toText(r.field("PHY:AssetNo")) + "|" + r.toText(r.field("PHY:Location")) + "|" +
                          r.toText(r.field("PHY:Date")) + "|" + r.toText(r.field("PHY:Quantity")));
        return out;
    }
    static constexpr const char* kHeader = "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\r\n";
};

// The quantity 3,7 is quoted because its comma would otherwise split the field, and it is stored
// as 3. The empty line between the two counts is skipped, and a blank date becomes 0. The
// apostrophe in the second asset number must come through unchanged.
TEST_F(CountImportTest, FieldsGoThroughTheirPicturesAndTheQuantityDropsItsFraction) {
    ImportPlan p = plan({"@S1000", "@S1000", "@d02", "@S1000"});
    EXPECT_EQ(import(std::string(kHeader) + "A1,L1,12/31/2005,\"3,7\"\r\n\r\n\"A'2\",L2,,5\r\n", ImportMode::Append, p),
              std::nullopt);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A1|L1|" + std::to_string(dayNumber(2005, 12, 31)) + "|3",
                                                  "A'2|L2|0|5"}));
}

TEST_F(CountImportTest, AppendStopsAtACountAlreadyInTheTableAndKeepsTheLinesBefore) {
    count("OLD", "L9", "1");
    // The third line repeats OLD in lower case, which the key treats as the same asset. A1 and A2
    // before it are kept, and A3 after it is not imported.
    auto m = import(std::string(kHeader) + "A1,L1,0,1\nA2,L1,0,2\nold,L1,0,3\nA3,L1,0,4\n", ImportMode::Append);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "Error!");
    EXPECT_TRUE(m->text.starts_with("Cannot add record!||(#40 - ")) << m->text;
    EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1", "A1|L1|0|1", "A2|L1|0|2"}));
}

// The lines before a failed add stay only if their commit succeeds; when it
// fails too (another program keeps reading the table), the message says so.
TEST_F(CountImportTest, AFailedCommitOfAnAppendSaysTheLinesWereNotKept) {
    count("OLD", "L9", "1");
    // The table is an SQLite file, so a plain SQLite connection can stand for the other program.
    // While it is in a read transaction, the import cannot complete its commit.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "PHYINVEN.TPS").c_str(), &reader), SQLITE_OK);
    const int wait = db::lockWaitMs();
    db::setLockWaitMs(100);
    // In the first case the add of OLD fails and then the commit of A1 fails as well, so the
    // message carries both errors. In the second case both adds succeed and only the commit fails.
    struct Case {
        const char* file;
        const char* text;
    } cases[] = {
        {"A1,L1,0,1\nOLD,L1,0,3\n",
         "Cannot add record!||(#40 - Creates Duplicate Key)||The lines before it were not kept either (#"},
        {"A1,L1,0,1\nA2,L1,0,3\n", "Cannot add record!||(#"},
    };
    for (const Case& c : cases) {
        CountReader r;
        ASSERT_TRUE(r.open(countFile("import.csv", std::string(kHeader) + c.file)));
        Message bad;
        auto lines = checkCountLines(r, plan(), bad);
        ASSERT_TRUE(lines) << bad.text;
        CountImport run;
        run.timeoutMs = 100;
        ASSERT_TRUE(run.start(r, plan(), *lines, ImportMode::Append));
        // Another program starts reading once the run has begun.
        ASSERT_EQ(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM data;", nullptr, nullptr, nullptr), SQLITE_OK);
        while (run.step(1)) {
        }
        // A failed add shows up while stepping. If all the lines went in, the commit fails only in
        // finish().
        if (!run.failure()) {
            EXPECT_FALSE(run.finish());
        }
        // The reader lets go before the table is read back and before the next case starts its
        // run.
        sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
        ASSERT_TRUE(run.failure()) << c.file;
        EXPECT_TRUE(run.failure()->text.starts_with(c.text)) << run.failure()->text;
        EXPECT_NE(run.failure()->text.find("nothing has been imported"), std::string::npos) << run.failure()->text;
        EXPECT_NE(run.failure()->text.find("were not kept"), std::string::npos) << run.failure()->text;
        // A1 was added in both cases, yet it must be gone because its commit failed.
        EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"})) << c.file;
    }
    db::setLockWaitMs(wait);
    sqlite3_close(reader);
}

TEST_F(CountImportTest, OverwriteReplacesTheTableOrRollsBackWhole) {
    count("OLD", "L9", "1");
    CountImport run;
    // Lines handed over directly do not pass checkCountLines(), which would have refused the
    // second A1. So the duplicate reaches the table and fails there, after OLD was removed and two
    // lines were added.
    ASSERT_TRUE(run.start({{"A1", "L1", 0, 1}, {"A2", "L1", 0, 2}, {"A1", "L1", 0, 3}}, ImportMode::Overwrite));
    while (run.step(2)) {
    }
    ASSERT_TRUE(run.failure());
    EXPECT_NE(run.failure()->text.find("keeps its earlier records"), std::string::npos);
    EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"})) << "a failed line rolls the emptying back";

    // The same table then takes a good file, which shows that the failed run left it usable and
    // that OLD is now replaced.
    EXPECT_EQ(import(std::string(kHeader) + "A1,L1,0,1\nA2,L1,0,2\n", ImportMode::Overwrite), std::nullopt);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A1|L1|0|1", "A2|L1|0|2"}));
}

TEST_F(CountImportTest, AMalformedLineIsReportedWithItsNumberAndNothingIsWritten) {
    count("OLD", "L9", "1");
    struct Case {
        // A std::string and not a plain pointer, because some lines hold a NUL, which would cut a
        // C string short. The literals are split after such escapes so that the digits that follow
        // are not taken as part of the escape.
        std::string line3;
        // Only the beginning of the message; some texts go on after it.
        std::string why;
    } cases[] = {
        {"\"A3,L1,0,1", "Line 3 of the file cannot be imported: field 1 has no closing quote"},
        {"A3,L1,0,1,extra", "Line 3 of the file cannot be imported: field 5 \"extra\" is beyond the 4 fields"},
        {"A3,L1,0,1,,\" x \"", "Line 3 of the file cannot be imported: field 6 \" x\" is beyond the 4 fields"},
        {"A3,L1,0,lots", "Line 3 of the file cannot be imported: the quantity \"lots\" is not a number"},
        {"A3,L1,12/31/2005,1",
         "Line 3 of the file cannot be imported: Field_3 \"12/31/2005\" is not a date; give Field_3 the picture "
         "@d02 (mm/dd/yyyy) with Picture"},
        {"A3456789012345678,L1,0,1", "Line 3 of the file cannot be imported: PHY:AssetNo \"A3456789012345678\" is "
                                     "longer than 16"},
        {"A3,LOCATION,0,1", "Line 3 of the file cannot be imported: PHY:Location \"LOCATION\" is longer than 6"},
        {"A3,L1,0,12345678", "Line 3 of the file cannot be imported: the quantity \"12345678\" has more than 7"},
        // Control and direction characters are refused, and written out, never shown.
        {"A\x01" "34\x1B[2J,L1,0,1", "Line 3 of the file cannot be imported: field 1 \"A\\x0134\\x1B[2J\" holds "
                                   "U+0001, a character no entry takes"},
        {"A\0" "3,L1,0,1"s, "Line 3 of the file cannot be imported: field 1 \"A\\x003\" holds U+0000"},
        {"A3,L\0" "1,0,1"s, "Line 3 of the file cannot be imported: field 2 \"L\\x001\" holds U+0000"},
        {"A3,L1,0,1\0" "2"s, "Line 3 of the file cannot be imported: field 4 \"1\\x002\" holds U+0000"},
        {"A3\u202E,L1,0,1", "Line 3 of the file cannot be imported: field 1 \"A3\\u202E\" holds U+202E"},
        {"A3\tX,L1,0,1", "Line 3 of the file cannot be imported: field 1 \"A3\\x09X\" holds U+0009"},
        // Neither UTF-8 nor Windows-1252 (which has no character 0x81).
        {"A3\x81,L1,0,1", "Line 3 of the file cannot be imported: the line is neither UTF-8 nor Windows-1252 text"},
        // Dates no entry takes: the year is named, not the layout.
        {"A3,L1,12/31/9999,1", "Line 3 of the file cannot be imported: Field_3: Invalid date \"12/31/9999\": the "
                               "year must be between 1801 and 2099"},
        {"A3,L1,06/01/2150,1", "Line 3 of the file cannot be imported: Field_3: Invalid date \"06/01/2150\": the "
                               "year must be between 1801 and 2099"},
        {"A3,L1,12/29/1800,1", "Line 3 of the file cannot be imported: Field_3: Invalid date \"12/29/1800\": the "
                               "year must be between 1801 and 2099"},
        {"A3,L1," + std::to_string(dayNumber(9999, 12, 31)) + ",1",
         "Line 3 of the file cannot be imported: the date \"" + std::to_string(dayNumber(9999, 12, 31)) +
             "\" falls in 9999: the year must be between 1801 and 2099"},
        {"a1,L2,0,1", "Line 3: asset a1 already on line 2"},
        {",L2,0,1\n,L3,0,1", "Line 4: asset (blank) already on line 3"},
    };
    // The check comes before the run and does not know the mode, so both modes must refuse the
    // file alike. In Overwrite mode this also shows that the table is not emptied for a file that
    // is refused.
    for (ImportMode mode : {ImportMode::Append, ImportMode::Overwrite})
        for (const Case& c : cases) {
            auto m = import(std::string(kHeader) + "A1,L1,0,1\n" + c.line3 + "\nA4,L1,0,1\n", mode);
            ASSERT_TRUE(m) << c.line3;
            EXPECT_EQ(m->title, "Cannot Import File!");
            EXPECT_TRUE(m->text.starts_with(c.why)) << m->text;
            EXPECT_TRUE(m->text.ends_with(".||Nothing has been imported.")) << m->text;
            // OLD alone remains: not even the good line before the bad one was written.
            EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"})) << c.line3;
        }
}

// What spreadsheets and scanners write besides the counts: lines of
// separators, blank fields beyond the first line's, CR-only line ends,
// dates in the company's own format.
TEST_F(CountImportTest, LinesAsSpreadsheetsSaveThemAreRead) {
    // The day is 10 March, written 10/03/2026 in the company's layout. Read with the month first
    // it would be 3 October, so a wrong layout shows up as another day number.
    const std::string day = std::to_string(dayNumber(2026, 3, 10));
    // Two cases are less plain than they look. The bytes ED A0 80 are not valid UTF-8 and are read
    // as three Windows-1252 characters. Nine accented letters take 18 bytes in UTF-8, more than
    // the 16 an asset number may have, but count as nine characters and fit; likewise six letters
    // of 12 bytes fit a location of 6.
    struct Case {
        const char* name;
        std::string data;
        std::vector<std::string> counts;
    } cases[] = {
        {"lines of separators", "A1,L1,0,1\n,,,\n , , ,\n\"\",\"\",,\nA2,L1,0,2\n,,,\n",
         {"A1|L1|0|1", "A2|L1|0|2"}},
        {"blank extra fields", "A1,L1,0,1,,\nA2,L1,0,2, , ,\"\"\n", {"A1|L1|0|1", "A2|L1|0|2"}},
        {"CR-only line ends", "A1,L1,0,1\rA2,L1,0,2\r", {"A1|L1|0|1", "A2|L1|0|2"}},
        {"the company's date format", "A1,L1,10/03/2026,1\nA2,L1, 10/03/2026 ,2\n",
         {"A1|L1|" + day + "|1", "A2|L1|" + day + "|2"}},
        // Text that is not UTF-8 is Windows-1252 (an encoded lone surrogate too);
        // widths count characters; codes lose the blanks around them.
        {"Windows-1252 text", "Caf\xE9,L\xC9,0,1\n\xED\xA0\x80,L1,0,2\n", {"Café|LÉ|0|1", "í\u00A0€|L1|0|2"}},
        {"nine accented letters", "ÉÉÉÉÉÉÉÉÉ,ÉÉÉÉÉÉ,0,1\n", {"ÉÉÉÉÉÉÉÉÉ|ÉÉÉÉÉÉ|0|1"}},
        {"blanks around codes", " FL1 ,  L1,0,1\n\" FL2\",\" L2 \",0,2\n", {"FL1|L1|0|1", "FL2|L2|0|2"}},
    };
    ImportPlan p = plan();
    // The date field has no date picture of its own here, so the company's dd/mm/yyyy is the one
    // that reads it.
    p.datePicture = "@d06";
    for (const Case& c : cases) {
        // Overwrite clears the counts of the case before, so each list can be compared whole.
        EXPECT_EQ(import(std::string(kHeader) + c.data, ImportMode::Overwrite, p), std::nullopt) << c.name;
        EXPECT_EQ(counts(), c.counts) << c.name;
    }
    // A date picture given to the field is the one that reads it.
    p.pictures[2] = "@d02";
    auto m = import(std::string(kHeader) + "A1,L1,10/31/2026,1\nA2,L1,31/10/2026,1\n", ImportMode::Overwrite, p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text,
              "Line 3 of the file cannot be imported: field 3 does not fit the picture @d02: Invalid date "
              "\"31/10/2026\": there is no month 31.||Nothing has been imported.");
    // This date fits the layout, so the message must name the year and not the picture.
    m = import(std::string(kHeader) + "A1,L1,12/31/9999,1\n", ImportMode::Overwrite, p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text,
              "Line 2 of the file cannot be imported: field 3 does not fit the picture @d02: Invalid date "
              "\"12/31/9999\": the year must be between 1801 and 2099.||Nothing has been imported.");
    // A date in neither layout: the pictures there are.
    p.pictures[2] = "@S1000";
    m = import(std::string(kHeader) + "A1,L1,2026-03-10,1\n", ImportMode::Overwrite, p);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text,
              "Line 2 of the file cannot be imported: Field_3 \"2026-03-10\" is not a date in the company's date "
              "picture @d06; give Field_3 the date picture of its layout with Picture: @d02 mm/dd/yyyy, @d06 "
              "dd/mm/yyyy, @d01 mm/dd/yy, @d05 dd/mm/yy.||Nothing has been imported.");
}

// Another user's hold refuses the run in its own words, with the driver's
// number and text for a held file, and nothing else is shown: Overwrite
// cannot lock the table, Append has its first add refused. The hold is
// another connection of this program, or another program's hold on the
// file (which keeps the table from being opened at all).
TEST_F(CountImportTest, TheRunIsRefusedWhileAnotherUserHoldsTheTable) {
    count("OLD", "L9", "1");
    // The definition serves both kinds of hold: it opens a second connection, and it gives the
    // name of the file to lock.
    const db::TableDef& def = dict::findTable("PhyInven")->def;
    struct Case {
        ImportMode mode;
        Message refusal;
    };
    const Case cases[] = {
        {ImportMode::Overwrite, {"Cannot LOCK Target!", "Error #32 - File Is Locked", Icon::Stop}},
        {ImportMode::Append, {"Error!", "Cannot add record!||(#32 - File Is Locked)", Icon::Exclamation}},
    };
    const int wait = db::lockWaitMs();
    for (const Case& c : cases)
        for (const bool otherProgram : {false, true}) {
            SCOPED_TRACE(std::string(c.mode == ImportMode::Overwrite ? "Overwrite, " : "Append, ") +
                         (otherProgram ? "another program" : "another connection"));
            db::setLockWaitMs(100);  // another user's hold is not waited out
            // Only one of the two holds is made in each round, and both objects go out of scope
            // with it, so no hold reaches the next round.
            std::optional<db::Table> other;
            std::optional<qm::test::TableLock> file;
            if (otherProgram) {
                file.emplace(dir.path() / def.fileName(), 100);
            } else {
                other.emplace(def);
                ASSERT_TRUE(other->open());
                ASSERT_TRUE(other->lock());
            }
            // Emptied before the run, so that the list below can hold only messages shown by this
            // run.
            AppErrors().clearHistory();
            CountImport run;
            run.timeoutMs = 50;
            // Append is refused by start() as well, so its first add must be tried there and not
            // in the first step.
            EXPECT_FALSE(run.start({CountLine{"A1", "L1", 0, 1}}, c.mode));
            ASSERT_TRUE(run.failure());
            EXPECT_EQ(run.failure()->title, c.refusal.title);
            EXPECT_EQ(run.failure()->text, c.refusal.text);
            EXPECT_EQ(run.failure()->icon, c.refusal.icon);
            std::vector<std::string> shown;
            for (const ShownMessage& m : AppErrors().history()) shown.push_back(m.title);
            EXPECT_EQ(shown, std::vector<std::string>{});
            // The second connection is unlocked explicitly; the hold on the file ends with its
            // object.
            if (other) {
                ASSERT_TRUE(other->unlock());
            }
        }
    db::setLockWaitMs(wait);
    // Read only after the last hold is gone: no round emptied the table or added A1.
    EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"}));
}

// Two of three lines are in when the run is cancelled, which gives 200 / 3 = 66 percent, rounded
// down. Unlike a failed overwrite, a cancelled one does not bring OLD back: the two lines added so
// far are the new content of the table.
TEST_F(CountImportTest, ACancelKeepsWhatWasAdded) {
    count("OLD", "L9", "1");
    CountImport run;
    ASSERT_TRUE(run.start({{"A1", "L1", 0, 1}, {"A2", "L1", 0, 1}, {"A3", "L1", 0, 1}}, ImportMode::Overwrite));
    EXPECT_TRUE(run.step(2));
    EXPECT_EQ(run.percent(), 66);
    run.cancel();
    EXPECT_EQ(counts(), (std::vector<std::string>{"A1|L1|0|1", "A2|L1|0|1"}));
}

// A large file is checked and imported one line at a time: the check keeps
// a few bytes per line (the hash of its asset number), the import no more
// than a line, where holding the lines took several times the file's size.
TEST_F(CountImportTest, ALargeFileIsReadLineByLineNotHeldInMemory) {
    // Each line takes 26 bytes, so the file has about 7.8 MB. The limits below then allow the
    // check about 13 bytes a line, and the import about 390 KB in all.
    constexpr int kLines = 300'000;
    std::string text = kHeader;
    char line[64];
    for (int i = 0; i < kLines; ++i) {
        // The number is padded to seven digits, so each asset number is different and has 13
        // characters, within the 16 allowed.
        std::snprintf(line, sizeof line, "ASSET-%07d,LOC001,0,1\r\n", i);
        text += line;
    }
    const std::string path = countFile("large.csv", text);
    text = {};
    const int64_t size = int64_t(std::filesystem::file_size(path));
    CountReader r;
    ASSERT_TRUE(r.open(path));
    Message bad;
    // Memory is measured as the peak above this mark, so the text built earlier is not charged to
    // the check.
    const int64_t beforeCheck = inv::test::markHeap();
    const std::optional<int64_t> lines = checkCountLines(r, plan(), bad);
    const int64_t check = inv::test::heapPeak() - beforeCheck;
    ASSERT_TRUE(lines) << bad.text;
    EXPECT_EQ(*lines, kLines);
    EXPECT_LT(check, size / 2) << "the check held " << check << " bytes for a file of " << size;

    CountImport run;
    // A new mark, so that the peak of the check does not count against the import.
    const int64_t beforeImport = inv::test::markHeap();
    ASSERT_TRUE(run.start(r, plan(), *lines, ImportMode::Overwrite));
    while (run.step(10'000)) {
    }
    ASSERT_FALSE(run.failure()) << run.failure()->text;
    ASSERT_TRUE(run.finish());
    const int64_t import = inv::test::heapPeak() - beforeImport;
    EXPECT_LT(import, size / 20) << "the import held " << import << " bytes for a file of " << size;
    // The memory limits mean something only if the whole file went in, so the number of lines is
    // compared too.
    EXPECT_EQ(run.added(), kLines);
    EXPECT_EQ(allRecords("PhyInven").size(), std::size_t(kLines));
}

// A second count of one asset is found wherever the two lines stand, and the
// first line in the file's order that is wrong is the one named.
TEST_F(CountImportTest, TheFirstWrongLineIsNamedWhetherASecondCountOrABadField) {
    // The plan names no date picture for the company, so this text offers the pictures without
    // mentioning one.
    const std::string notADate = "Line 3 of the file cannot be imported: Field_3 \"x\" is not a date; give Field_3 "
                                 "the date picture of its layout with Picture: @d02 mm/dd/yyyy, @d06 dd/mm/yyyy, "
                                 "@d01 mm/dd/yy, @d05 dd/mm/yy";
    struct Case {
        const char* lines;
        std::string text;
    } cases[] = {
        {"A1,L1,0,1\nA2,L1,0,1\nB,L1,0,1\na1 ,L2,0,1\nA2,L1,0,1\n", "Line 5: asset a1 already on line 2"},
        {"A1,L1,0,1\nA2,L1,0,1\nA2,L1,0,1\nA1,L1,0,1\n", "Line 4: asset A2 already on line 3"},
        {"A1,L1,0,1\nA1,L1,x,1\n", notADate},
        {"A1,L1,0,1\nA1,L1,0,1\nA2,L1,x,1\n", "Line 3: asset A1 already on line 2"},
        {"A1,L1,0,1\nA2,L1,x,1\nA1,L1,0,1\n", notADate},
        {" , ,\n,L1,0,1\n,L2,0,1\n", "Line 4: asset (blank) already on line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        // The table starts empty here, so a repeat can only come from within the file.
        const auto m = import(std::string(kHeader) + c.lines, ImportMode::Append);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->text, c.text + ".||Nothing has been imported.");
        EXPECT_TRUE(counts().empty());
    }
}

}  // namespace
