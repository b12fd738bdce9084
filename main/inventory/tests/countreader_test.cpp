// The count file reader: real-world lines cut into fields, line ends and the
// byte-order mark, pictures and numbers with a decimal comma.
#include <gtest/gtest.h>

#include "invtest.h"
#include "qm/datetime.h"
#include "qm/inv/countreader.h"

using namespace qm;
using namespace qm::inv;

namespace {

class CountReaderTest : public inv::test::InventoryTest {
protected:
    // Every field of every line of a file: kind and text.
    std::vector<std::vector<std::pair<FieldKind, std::string>>> cut(const std::string& bytes) {
        // A fresh reader for each call, so that no position or error carries over from one file to
        // the next.
        CountReader r;
        EXPECT_TRUE(r.open(countFile("cut.csv", bytes)));
        std::vector<std::vector<std::pair<FieldKind, std::string>>> out;
        // Zero from nextLine() means the end of the file. A blank line must still return more than
        // zero, since its line end is counted, or the loop would stop there.
        while (r.nextLine() > 0) {
            // The entry is added before any field is read, so a line without fields shows up as an
            // empty vector rather than going missing.
            out.emplace_back();
            for (FieldKind k; (k = r.nextField()) != FieldKind::None;) out.back().emplace_back(k, r.field());
        }
        return out;
    }
};

constexpr FieldKind Q = FieldKind::Quoted, U = FieldKind::Unquoted;

// The edge cases: a comma at the end opens no further field, while two commas together enclose an
// empty one. A quote counts only as the first character of a field, a doubled quote stands for
// one, and a quoted field left open ends with its line. An unquoted 12,5 is two fields, so a
// decimal comma survives only inside quotes.
TEST_F(CountReaderTest, LinesAreCutIntoFields) {
    using Fields = std::vector<std::pair<FieldKind, std::string>>;
    struct Case {
        const char* line;
        Fields fields;
    } cases[] = {
        {"a,b,", {{U, "a"}, {U, "b"}}},
        {"a,,b", {{U, "a"}, {U, ""}, {U, "b"}}},
        {"   ", {}},
        {"\"x \"\"y\"\" z\",7", {{Q, "x \"y\" z"}, {U, "7"}}},
        {"\"\",5", {{Q, ""}, {U, "5"}}},
        {"\"\"\"\"", {{Q, "\""}}},
        {"\"abc", {{Q, "abc"}}},
        {" \"a\",b", {{U, " \"a\""}, {U, "b"}}},
        {"\"Desk, oak\",A-12,3", {{Q, "Desk, oak"}, {U, "A-12"}, {U, "3"}}},
        {"12,5", {{U, "12"}, {U, "5"}}},
    };
    for (const Case& c : cases) {
        auto lines = cut(std::string(c.line) + "\n");
        // Stops the test here on a wrong count, as lines[0] is read next.
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0], c.fields) << c.line;
    }
}

TEST_F(CountReaderTest, LineEndsByteOrderMarkAndBlankLines) {
    // CR LF and LF mixed, a blank line, a BOM before the first line and a
    // last line without its line end.
    auto lines = cut("\xEF\xBB\xBF\"PHY:AssetNo\",Q\r\nA1,1\n\r\nA2,2\r\nA3,3");
    ASSERT_EQ(lines.size(), 5u);
    // The header must come out as Quoted. A byte-order mark left in front would make its quote the
    // fourth byte, and the field would be cut as unquoted, like the one with a leading blank
    // above.
    EXPECT_EQ(lines[0], (std::vector<std::pair<FieldKind, std::string>>{{Q, "PHY:AssetNo"}, {U, "Q"}}));
    EXPECT_EQ(lines[1][1].second, "1") << "no CR left in the last field";
    EXPECT_TRUE(lines[2].empty());
    EXPECT_EQ(lines[3][1].second, "2");
    EXPECT_EQ(lines[4][0].second, "A3");
    EXPECT_EQ(lines[4][1].second, "3");
}

TEST_F(CountReaderTest, NumbersWithADecimalCommaAndPictures) {
    CountReader r;
    ASSERT_TRUE(r.open(countFile("n.csv", "\"12,5\",\",25\",\"7,\",\"\",12/31/2005,14:30\n")));
    ASSERT_GT(r.nextLine(), 0u);
    // A missing whole part becomes 0, a comma with nothing after it is dropped, and an empty field
    // stays empty instead of turning into 0.
    for (const char* want : {"12.5", "0.25", "7", ""}) {
        r.nextField();
        EXPECT_EQ(r.number(), want);
    }
    r.nextField();
    EXPECT_TRUE(r.applyPicture("@S1000"));
    EXPECT_EQ(r.field(), "12/31/2005") << "text and number pictures leave the field";
    // Succeeds without effect: the @S1000 call has already used up this field's one de-formatting,
    // even though it left the text as it was.
    EXPECT_TRUE(r.applyPicture("@d02"));
    EXPECT_EQ(r.field(), "12/31/2005") << "a field is de-formatted once";
    r.nextField();
    EXPECT_TRUE(r.applyPicture("@t04"));
    EXPECT_NE(r.field(), "14:30");

    // The same reader is opened on a second file, which starts again at its own first line.
    ASSERT_TRUE(r.open(countFile("d.csv", "12/31/2005,31.12.05\n")));
    r.nextLine();
    r.nextField();
    EXPECT_TRUE(r.applyPicture("@d02"));
    EXPECT_EQ(r.field(), std::to_string(dayNumber(2005, 12, 31)));
    r.nextField();
    EXPECT_FALSE(r.applyPicture("@d02")) << "a date not in the picture's layout";
}

TEST_F(CountReaderTest, RewindReadsTheFirstLineAgain) {
    CountReader r;
    ASSERT_TRUE(r.open(countFile("r.csv", "a\nb\n")));
    EXPECT_EQ(r.size(), 4);
    r.nextLine();
    r.nextLine();
    EXPECT_EQ(r.lineNo(), 2);
    r.rewind(true);
    // The length returned includes the line feed, 2 for "a\n", whereas line() gives the text
    // without it.
    EXPECT_EQ(r.nextLine(), 2u);
    EXPECT_EQ(r.line(), "a");
    EXPECT_EQ(r.lineNo(), 1);
    EXPECT_FALSE(r.open((dir.path() / "missing.csv").string()));
    EXPECT_NE(r.errorCode(), 0);
}

TEST(DescribePicture, NamesTextAndNumberPictures) {
    EXPECT_EQ(describePicture("@S1000"), "Alpha-num");
    EXPECT_EQ(describePicture("@n30.9"), "Numeric");
    EXPECT_EQ(describePicture("@d02"), "@d02");
}

}  // namespace
