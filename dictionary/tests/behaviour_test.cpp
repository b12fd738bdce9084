// The dictionary's tables at work: per-thread objects, referential rules,
// checks, defaults, create settings, encryption and the auto-number.
#include <gtest/gtest.h>

#include "qm/db/config.h"
#include "qm/dict/setup.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::fw;

namespace {

// One thread's table objects for the main program, current while it lives.
struct ThreadScope {
    // Declared ahead of `previous`, and both are initialised before the constructor body runs, so
    // `previous` still sees the set that was current outside this scope.
    ThreadTables tables;
    ThreadTables* previous = currentTables();
    ThreadScope() {
        // The new set has to be current before the setup runs, because the setup call is not told
        // which set to work on.
        setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    ~ThreadScope() {
        // A test may have activated another scope in the meantime, so this scope's set is made
        // current again before the teardown. Without this the teardown would run with the other
        // scope's set current.
        setCurrentTables(&tables);
        dict::DictionaryTeardown();
        setCurrentTables(previous);
    }
    void activate() { setCurrentTables(&tables); }
};

class DictionaryTest : public ::testing::Test {
protected:
    // Runs before the test body creates its ThreadScope. The history is cleared because
    // lastMessage reads its newest entry, and an error left by an earlier test in the same process
    // could be taken for this one's.
    void SetUp() override {
        db::setOwnerPassword("lmnopqrs");
        AppErrors().clearHistory();
        AppErrors().setPresenter({});
    }
    void TearDown() override { db::setOwnerPassword(""); }

    // A failed ASSERT leaves only this helper, not the calling test, so the test goes on without
    // the record; the asset number in the message tells which call failed.
    static void addAsset(const char* no) {
        auto& a = Access("Asset");
        a.PrimeRecord();
        a["ASS:AssetNo"] = no;
        ASSERT_EQ(a.Insert(), Level::Benign) << no;
    }
    // Adds a record of `table` whose field `field` holds `assetNo`.
    static void addLinked(const char* table, const char* field, const char* assetNo, const char* extraField = nullptr,
                          const char* extra = nullptr) {
        auto& f = Access(table);
        f.PrimeRecord();
        f.rec()[field] = assetNo;
        if (extraField) f.rec()[extraField] = extra;
        ASSERT_EQ(f.Insert(), Level::Benign) << table;
    }
    // Serves both as a test for existence and as the way to load an asset before a Delete or
    // Update. It overwrites the asset number in the current buffer, so edits must come after it.
    static bool fetchAsset(const char* no) {
        auto& a = Access("Asset");
        a.rec()["ASS:AssetNo"] = no;
        return a.TryFetch("ASS:AssetNoKey").ok();
    }
    // Joins title and text as "title / text"; with no error recorded it gives an empty string
    // instead of reading the back of an empty list.
    static std::string lastMessage() {
        auto h = AppErrors().history();
        return h.empty() ? "" : h.back().title + " / " + h.back().text;
    }

    // As a fixture member it is built before SetUp and destroyed after TearDown, so it outlasts
    // the ThreadScope objects local to a test body.
    test::TempDataDir dir;
};

}  // namespace

TEST_F(DictionaryTest, EachThreadHasItsOwnObjectsAndBuffers) {
    ThreadScope one;
    Access("Location").PrimeRecord();
    Access("Location").rec()["LOC:Code"] = "L1";
    ASSERT_EQ(Access("Location").Insert(), Level::Benign);
    FileManager* firstObject = &Access("Location");
    {
        ThreadScope two;
        EXPECT_NE(&Access("Location"), firstObject);
        // The second set starts with an empty buffer, although the first set's buffer holds "L1"
        // at this moment.
        EXPECT_EQ(Access("Location").rec().text(0), "");
        Access("Location").rec()["LOC:Code"] = "L1";
        // The record inserted through the first set is found here: the sets differ in objects and
        // buffers but work on the same stored table.
        ASSERT_TRUE(Access("Location").TryFetch("LOC:CodeKey").ok());
        // This edit stays in the second set's buffer and is not saved. The switches below show
        // "L1" and "ZZ" side by side, which one shared buffer could not do.
        Access("Location").rec()["LOC:Code"] = "ZZ";
        one.activate();
        EXPECT_EQ(Access("Location").rec().text(0), "L1");
        two.activate();
        EXPECT_EQ(Access("Location").rec().text(0), "ZZ");
    }
    one.activate();
    EXPECT_EQ(&Access("Location"), firstObject);
    // The manager is the table's own derived class, not a plain FileManager.
    EXPECT_NE(dynamic_cast<dict::LocationFileManager*>(firstObject), nullptr);
}

TEST_F(DictionaryTest, AssetWithHistoryCannotBeDeletedOrRenumbered) {
    ThreadScope t;
    addAsset("A1");
    addLinked("Value", "AVD:AssetNo", "A1");
    auto& ra = Relate("Asset");
    ASSERT_TRUE(fetchAsset("A1"));
    EXPECT_NE(ra.Delete(false), Level::Benign);
    EXPECT_EQ(lastMessage(),
              "Referential Integrity Delete Error / This record is referenced from the file Value. This record cannot "
              "be deleted while these references exist.");
    EXPECT_TRUE(fetchAsset("A1"));

    // Disposal comes before Depn in the asset's relation list.
    addAsset("A2");
    // Depn is filled first, yet the message must name Disposal, so the order of the relation list
    // decides and not the order of insertion.
    addLinked("Depn", "DEP:AssetNo", "A2");
    addLinked("Disposal", "DIS:AssetNo", "A2", "DIS:DISPOSAL", "S");
    ASSERT_TRUE(fetchAsset("A2"));
    EXPECT_NE(ra.Delete(false), Level::Benign);
    EXPECT_NE(lastMessage().find("referenced from the file Disposal."), std::string::npos);

    // The asset number cannot change while depreciation records hold it.
    ASSERT_TRUE(fetchAsset("A2"));
    // Changes only the buffer; Update then has to compare it with the stored number and refuse.
    Access("Asset")["ASS:AssetNo"] = "A9";
    EXPECT_NE(ra.Update(), Level::Benign);
    EXPECT_EQ(lastMessage().substr(0, 34), "Referential Integrity Update Error");
    // The refused update also puts the old number back into the buffer, and the look-up after it
    // shows that no "A9" was stored.
    EXPECT_EQ(Access("Asset").rec().text(0), "A2");
    EXPECT_FALSE(fetchAsset("A9"));
}

TEST_F(DictionaryTest, LinksWithoutRulesNeitherBlockNorFollowADelete) {
    ThreadScope t;
    addAsset("A3");
    addLinked("Software", "SOF:AssetNo", "A3");
    addLinked("Assignm", "ASM:AssetNo", "A3");
    addLinked("TransLoc", "TFL:AssetNo", "A3");
    addLinked("Variance", "VAR:AssetNo", "A3");
    addLinked("InvDisc", "IDC:AssetNo", "A3");
    ASSERT_TRUE(fetchAsset("A3"));
    EXPECT_EQ(Relate("Asset").Delete(false), Level::Benign);
    EXPECT_FALSE(fetchAsset("A3"));
    // One record was added per table, so a count of 1 shows that it was neither deleted along with
    // the asset nor the cause of a refusal.
    for (const char* table : {"Software", "Assignm", "TransLoc", "Variance", "InvDisc"})
        EXPECT_EQ(Access(table).table().records(), 1) << table;
}

TEST_F(DictionaryTest, DuplicatesChecksAndDefaults) {
    ThreadScope t;
    auto& a = Access("Asset");
    a.PrimeRecord();
    EXPECT_EQ(a.rec().text(a.rec().field("ASS:FRSGroup")), "N");
    EXPECT_EQ(a.rec().text(a.rec().field("ASS:Status")), "O");
    EXPECT_EQ(a.rec().text(a.rec().field("ASS:BUDGET")), "Y");
    EXPECT_EQ(a.rec().dec(a.rec().field("ASS:PurPrice")), Decimal(0));

    // Differs from the next number only in case. ASS:AssetNoKey ignores case, so "AB1" collides
    // with "ab1".
    addAsset("ab1");
    a.PrimeRecord();
    a["ASS:AssetNo"] = "AB1";
    EXPECT_NE(a.Insert(), Level::Benign);
    EXPECT_EQ(lastMessage(), "Duplicate Key Error / Adding this record creates a duplicate entry for the key: ASS:AssetNoKey");

    a["ASS:FRSGroup"] = "";
    // `field` gives a position counted from 0, while ValidateField counts from 1, hence the + 1.
    // An empty value is not among the choices and is refused.
    EXPECT_NE(a.ValidateField(a.rec().field("ASS:FRSGroup") + 1), 0);
    EXPECT_EQ(lastMessage(),
              "Value Error / The value of FRS Grouping of assets must be in the list : "
              "'Normal','Prepayment','Investment Properties','Minor Assets'.");
    a["ASS:FRSGroup"] = "M";
    EXPECT_EQ(a.ValidateRecord(), 0);

    // The disposal type must exist in DispType.
    auto& d = Access("Disposal");
    d.PrimeRecord();
    d["DIS:DISPOSAL"] = "SO";
    int field = d.rec().field("DIS:DISPOSAL") + 1;
    // DispType is still empty here, so "SO" cannot be found. Once the code is inserted below, the
    // same unchanged buffer passes.
    EXPECT_NE(d.ValidateField(field), 0);
    EXPECT_EQ(lastMessage(), "Field contents error / The value of Type of disposal must be found in the DispType file.");
    auto& types = Access("DispType");
    types.PrimeRecord();
    types["DPT:CODE"] = "SO";
    ASSERT_EQ(types.Insert(), Level::Benign);
    EXPECT_EQ(d.ValidateField(field), 0);

    // A new access level starts with every flag off.
    auto& pwl = Access("Pwlevel");
    pwl.PrimeRecord();
    // Sets the flags to 1 first, so that the zeros checked afterwards must come from the second
    // PrimeRecord and not from an untouched buffer.
    for (int f = 0; f < pwl.rec().fieldCount(); ++f)
        if (pwl.rec().def().fields[f].type == db::FieldType::Byte) pwl.rec().setNum(f, 1);
    pwl.PrimeRecord();
    for (int f = 0; f < pwl.rec().fieldCount(); ++f) {
        if (pwl.rec().def().fields[f].type == db::FieldType::Byte) {
            EXPECT_EQ(pwl.rec().num(f), 0) << f;
        }
    }
}

TEST_F(DictionaryTest, MissingFilesAreCreatedOrReported) {
    ThreadScope t;
    // Setting up the dictionary creates no LOCATION.TPS; the file appears with the first Open.
    ASSERT_FALSE(std::filesystem::exists("LOCATION.TPS"));
    EXPECT_EQ(Access("Location").Open(), Level::Benign);
    EXPECT_TRUE(std::filesystem::exists("LOCATION.TPS"));
    EXPECT_EQ(Access("Location").table().records(), 0);

    // Company is declared as a table that must already exist, so Open reports an error and leaves
    // no new file behind.
    EXPECT_NE(Access("Company").Open(), Level::Benign);
    EXPECT_FALSE(std::filesystem::exists("COMPANY.TPS"));
    auto h = AppErrors().history();
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h.back().title, "File Access Error");
    EXPECT_EQ(h.back().text.rfind("File Company could not be opened.  Error: File Not Found.", 0), 0u) << h.back().text;
}

TEST_F(DictionaryTest, SoftwareRecordsAreNumberedOnAdd) {
    ThreadScope t;
    auto& s = Access("Software");
    // The numbers run 1, 2, 3 although the buffer offers 77 each time.
    for (int expected = 1; expected <= 3; ++expected) {
        s.PrimeRecord();
        s["SOF:Title"] = "Ledger";
        s["SOF:RecNo"] = 77;  // whatever the buffer holds, the table numbers it
        ASSERT_EQ(s.Insert(), Level::Benign);
        EXPECT_EQ(s.rec().dec(s.rec().field("SOF:RecNo")), Decimal(expected));
    }
}

TEST_F(DictionaryTest, EncryptedTablesUseTheOwnerPassword) {
    ThreadScope t;
    auto& p = Access("Password");
    p.PrimeRecord();
    p["PAS:USERID"] = "clerk";
    ASSERT_EQ(p.Insert(), Level::Benign);
    std::FILE* f = std::fopen("PASSWORD.TPS", "rb");
    ASSERT_NE(f, nullptr);
    char head[16] = {};
    // Needs the insert to have reached the file already, since the table is still open while its
    // first 16 bytes are read.
    ASSERT_EQ(std::fread(head, 1, 16, f), 16u);
    std::fclose(f);
    // A plain SQLite file begins with these 15 characters and a zero byte, so the comparison
    // leaves out the sixteenth byte.
    EXPECT_NE(std::string(head, 15), "SQLite format 3");  // not a plain database file
}
