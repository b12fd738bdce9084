// Importing count files: the fields read through the plan, append stopping
// at a duplicate, overwrite rolled back, malformed lines refused whole.
#include <gtest/gtest.h>

#include "invtest.h"
#include "qm/db/config.h"
#include "qm/datetime.h"
#include "qm/inv/countimport.h"

using namespace qm;
using namespace qm::inv;
using inv::test::allRecords;
using inv::test::addRecord;

namespace {

class CountImportTest : public inv::test::InventoryTest {
protected:
    // The four targets in field order, a header line to strip.
    static ImportPlan plan(std::vector<std::string> pictures = {"@S1000", "@S1000", "@N30.9", "@N30.9"}) {
        ImportPlan p;
        p.pictures = std::move(pictures);
        p.source = {0, 1, 2, 3};
        p.stripHeader = true;
        return p;
    }
    // Reads and imports a file; the message shown when it failed.
    std::optional<Message> import(const std::string& bytes, ImportMode mode, const ImportPlan& p = plan()) {
        CountReader r;
        EXPECT_TRUE(r.open(countFile("import.csv", bytes)));
        Message bad;
        auto lines = readCountLines(r, p, bad);
        if (!lines) return bad;
        CountImport run;
        if (!run.start(std::move(*lines), mode)) return run.failure();
        while (run.step(2)) {
        }
        if (run.failure()) return run.failure();
        EXPECT_TRUE(run.finish());
        return std::nullopt;
    }
    static std::vector<std::string> counts() {
        std::vector<std::string> out;
        for (auto& r : allRecords("PhyInven"))
            out.push_back(r.toText(r.field("PHY:AssetNo")) + "|" + r.toText(r.field("PHY:Location")) + "|" +
                          r.toText(r.field("PHY:Date")) + "|" + r.toText(r.field("PHY:Quantity")));
        return out;
    }
    static constexpr const char* kHeader = "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\r\n";
};

TEST_F(CountImportTest, FieldsGoThroughTheirPicturesAndTheQuantityDropsItsFraction) {
    ImportPlan p = plan({"@S1000", "@S1000", "@d02", "@S1000"});
    EXPECT_EQ(import(std::string(kHeader) + "A1,L1,12/31/2005,\"3,7\"\r\n\r\n\"A'2\",L2,,5\r\n", ImportMode::Append, p),
              std::nullopt);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A1|L1|" + std::to_string(dayNumber(2005, 12, 31)) + "|3",
                                                  "A'2|L2|0|5"}));
}

TEST_F(CountImportTest, AppendStopsAtADuplicateAndKeepsTheLinesBefore) {
    count("OLD", "L9", "1");
    auto m = import(std::string(kHeader) + "A1,L1,0,1\nA2,L1,0,2\nA1,L1,0,3\nA3,L1,0,4\n", ImportMode::Append);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->title, "Error!");
    EXPECT_TRUE(m->text.starts_with("Cannot add record!||(#40 - ")) << m->text;
    EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1", "A1|L1|0|1", "A2|L1|0|2"}));
}

TEST_F(CountImportTest, OverwriteReplacesTheTableOrRollsBackWhole) {
    count("OLD", "L9", "1");
    auto m = import(std::string(kHeader) + "A1,L1,0,1\nA2,L1,0,2\nA1,L1,0,3\n", ImportMode::Overwrite);
    ASSERT_TRUE(m);
    EXPECT_NE(m->text.find("keeps its earlier records"), std::string::npos);
    EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"})) << "a failed line rolls the emptying back";

    EXPECT_EQ(import(std::string(kHeader) + "A1,L1,0,1\nA2,L1,0,2\n", ImportMode::Overwrite), std::nullopt);
    EXPECT_EQ(counts(), (std::vector<std::string>{"A1|L1|0|1", "A2|L1|0|2"}));
}

TEST_F(CountImportTest, AMalformedLineIsReportedWithItsNumberAndNothingIsWritten) {
    count("OLD", "L9", "1");
    struct Case {
        const char* line3;
        const char* why;
    } cases[] = {
        {"\"A3,L1,0,1", "field 1 has no closing quote"},
        {"A3,L1,0,1,extra", "more fields than the first line"},
        {"A3,L1,0,lots", "the quantity \"lots\" is not a number"},
        {"A3,L1,12/31/2005,1", "the date \"12/31/2005\" is not a date"},
        {"A3456789012345678,L1,0,1", "PHY:AssetNo \"A3456789012345678\" is longer than 16"},
        {"A3,LOCATION,0,1", "PHY:Location \"LOCATION\" is longer than 6"},
        {"A3,L1,0,12345678", "more than 7 digits"},
    };
    for (ImportMode mode : {ImportMode::Append, ImportMode::Overwrite})
        for (const Case& c : cases) {
            auto m = import(std::string(kHeader) + "A1,L1,0,1\n" + c.line3 + "\nA4,L1,0,1\n", mode);
            ASSERT_TRUE(m) << c.line3;
            EXPECT_TRUE(m->text.starts_with("Line 3 of the file")) << m->text;
            EXPECT_NE(m->text.find(c.why), std::string::npos) << m->text;
            EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"})) << c.line3;
        }
}

TEST_F(CountImportTest, OverwriteIsRefusedWhileAnotherUserHoldsTheTable) {
    count("OLD", "L9", "1");
    const int wait = db::lockWaitMs();
    db::setLockWaitMs(100);  // another user's hold is not waited out
    db::Table other(dict::findTable("PhyInven")->def);
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.lock());
    CountImport run;
    run.timeoutMs = 50;
    EXPECT_FALSE(run.start({CountLine{"A1", "L1", 0, 1}}, ImportMode::Overwrite));
    ASSERT_TRUE(run.failure());
    EXPECT_EQ(run.failure()->title, "Cannot LOCK Target!");
    ASSERT_TRUE(other.unlock());
    db::setLockWaitMs(wait);
    EXPECT_EQ(counts(), (std::vector<std::string>{"OLD|L9|0|1"}));
}

TEST_F(CountImportTest, ACancelKeepsWhatWasAdded) {
    count("OLD", "L9", "1");
    CountImport run;
    ASSERT_TRUE(run.start({{"A1", "L1", 0, 1}, {"A2", "L1", 0, 1}, {"A3", "L1", 0, 1}}, ImportMode::Overwrite));
    EXPECT_TRUE(run.step(2));
    EXPECT_EQ(run.percent(), 66);
    run.cancel();
    EXPECT_EQ(counts(), (std::vector<std::string>{"A1|L1|0|1", "A2|L1|0|1"}));
}

}  // namespace
