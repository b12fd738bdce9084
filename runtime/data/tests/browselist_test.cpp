/*
 * Checks a paged list over a table view through its rows, its highlighted line and the table's
 * record buffer. BigBrowseTest shares one table of 100,000 records among its tests and counts the
 * records examined, to show that paging and locating do not read it all. CodeBrowseTest builds a
 * small table afresh for each test, with a second Table on the same definition that plays another
 * station. Expected rows follow from the generated codes, so a change to the generators or the
 * page size changes them too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "qm/fw/browselist.h"
#include "qm/fw/tabledecl.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::fw;
using namespace qm::db;

namespace {

using Seq = std::vector<std::string>;

// ---- a list over 100,000 records ----

TableSpec bigSpec() {
    TableSpec s;
    s.def.label = "Big";
    s.def.prefix = "BIG";
    // The tests address these fields by position: 0 is the code, 1 the name, 2 the group.
    s.def.fields = {String("BIG:Code", 8), String("BIG:Name", 20), String("BIG:Group", 2)};
    s.def.keys = {Key("BIG:CodeKey", {"BIG:Code"}, Unique), Key("BIG:NameKey", {"BIG:Name", "BIG:Code"}, Dup)};
    return s;
}

constexpr int kBig = 100000;

std::string bigCode(int i) {
    char b[16];
    // Padded to six digits so that text order is number order: 20 gives "C000020", which sorts
    // before "C000100".
    snprintf(b, sizeof b, "C%06d", i);
    return b;
}

// Names run "name 00000" .. "name 99999" in the opposite order of the codes.
std::string bigName(int i) {
    char b[24];
    // Record 0 gets "name 99999" and record 99999 gets "name 00000".
    snprintf(b, sizeof b, "name %05d", kBig - 1 - i);
    return b;
}

// The records are written once and then only read, because a change made in one test would be seen
// by the next.
class BigBrowseTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new test::TempDataDir;
        spec_ = new TableSpec(bigSpec());
        Table t(spec_->def);
        ASSERT_TRUE(t.open().ok());
        Transaction tx;
        ASSERT_TRUE(tx.begin({&t}, 1000).ok());
        for (int i = 0; i < kBig; ++i) {
            // Cleared each time so that no value is carried over from the record before.
            t.rec().clear();
            t.rec().setText(0, bigCode(i));
            t.rec().setText(1, bigName(i));
            // Odd numbers are in group B, which is what the query test checks the codes against.
            t.rec().setText(2, i % 2 ? "B" : "A");
            ASSERT_TRUE(t.add().ok());
        }
        ASSERT_TRUE(tx.commit().ok());
    }
    static void TearDownTestSuite() {
        delete spec_;
        delete dir_;
    }
    void SetUp() override {
        ASSERT_TRUE(table.open().ok());
        // Counts the records the list takes from its view.
        ASSERT_TRUE(list.setFilter([this] {
                            // Accepts every record, so it changes no result and only counts.
                            ++examined;
                            return true;
                        }).ok());
        list.addColumn(table.rec(), "BIG:Code");
        // The picture shows seven characters, so "name 99999" appears as "name 99" in the cells
        // while the buffer has the full name.
        list.addColumn(table.rec(), "BIG:Name", "@s7");
        // The order of these calls gives the numbers for setSort(): 0 is by code without a
        // locator, 1 by name with an entry locator.
        list.addSort({ViewOrder::byKey("BIG:CodeKey"), {}, Locator::None});
        list.addSort({ViewOrder::byKey("BIG:NameKey"), {}, Locator::Entry});
    }
    Seq codes() const {
        Seq out;
        for (const auto& r : list.rows()) out.push_back(r.cells[0]);
        return out;
    }
    Seq codeRange(int from, int n) const {
        Seq out;
        for (int i = 0; i < n; ++i) out.push_back(bigCode(from + i));
        return out;
    }
    // Throws on an empty list, whose highlight is -1, so the test fails there instead of reading a
    // wrong row.
    std::string current() const { return list.rows().at(list.highlighted()).cells[0]; }

    static test::TempDataDir* dir_;
    static TableSpec* spec_;
    // The view refers to the table and the list to the view, so the three must stay in this order.
    Table table{spec_->def};
    View view{table};
    BrowseList list{view, 20};
    int examined = 0;
};

test::TempDataDir* BigBrowseTest::dir_ = nullptr;
TableSpec* BigBrowseTest::spec_ = nullptr;

TEST_F(BigBrowseTest, PagesScrollWithoutReadingTheTable) {
    ASSERT_TRUE(list.open().ok());
    EXPECT_EQ(codes(), codeRange(0, 20));
    EXPECT_EQ(list.rows()[0].cells[1], "name 99");
    EXPECT_EQ(list.highlighted(), 0);
    EXPECT_EQ(table.rec().text(0), "C000000") << "the highlighted record is in the buffer";

    // Line down moves the highlight, then scrolls one line at the bottom.
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(list.lineDown().ok());
    EXPECT_EQ(list.highlighted(), 19);
    EXPECT_EQ(codes(), codeRange(0, 20));
    ASSERT_TRUE(list.lineDown().ok());
    EXPECT_EQ(codes(), codeRange(1, 20));
    EXPECT_EQ(current(), "C000020");

    // Page down moves the page on and keeps the highlight's line.
    ASSERT_TRUE(list.pageDown().ok());
    ASSERT_TRUE(list.pageDown().ok());
    // The top row went from 1 to 21 to 41, twenty for each page.
    EXPECT_EQ(codes(), codeRange(41, 20));
    EXPECT_EQ(list.highlighted(), 19);
    ASSERT_TRUE(list.pageUp().ok());
    EXPECT_EQ(codes(), codeRange(21, 20));
    // Nineteen steps bring the highlight to the first line, code 21; the next one scrolls the page
    // up by one row.
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(list.lineUp().ok());
    ASSERT_TRUE(list.lineUp().ok());
    EXPECT_EQ(codes(), codeRange(20, 20));
    EXPECT_EQ(current(), "C000020");

    // Bottom, and nothing beyond it.
    ASSERT_TRUE(list.toBottom().ok());
    EXPECT_EQ(codes(), codeRange(kBig - 20, 20));
    EXPECT_EQ(current(), bigCode(kBig - 1));
    // At the last record both moves succeed and change nothing; the end of the list is not an
    // error.
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_TRUE(list.pageDown().ok());
    EXPECT_EQ(codes(), codeRange(kBig - 20, 20));
    EXPECT_EQ(current(), bigCode(kBig - 1));
    ASSERT_TRUE(list.pageUp().ok());
    EXPECT_EQ(codes(), codeRange(kBig - 40, 20));

    // Top, and nothing before it: page up puts the highlight on the first line.
    ASSERT_TRUE(list.toTop().ok());
    // Moves the highlight off the first line, so that page up has something to do at the top.
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_TRUE(list.pageUp().ok());
    EXPECT_EQ(codes(), codeRange(0, 20));
    EXPECT_EQ(list.highlighted(), 0);
    ASSERT_TRUE(list.lineUp().ok());
    EXPECT_EQ(codes(), codeRange(0, 20));

    // Everything above looked at a few hundred records at most.
    EXPECT_GT(examined, 100);
    // A read of the whole table would count 100,000, so this bound holds only if pages are found
    // through the key.
    EXPECT_LT(examined, 1000);
}

TEST_F(BigBrowseTest, EntryLocatorAndScrollThumb) {
    ASSERT_TRUE(list.setSort(1).ok());  // before opening: takes effect on open
    ASSERT_TRUE(list.open().ok());
    EXPECT_EQ(current(), bigCode(kBig - 1)) << "name order runs opposite to the codes";
    EXPECT_EQ(list.thumbPercent(), 0);

    // The first name not below "name 5" is "name 50000". Its record is number 99999 - 50000 =
    // 49999, so the code is C049999.
    ASSERT_TRUE(list.locate("NAME 5").ok());
    EXPECT_EQ(list.rows()[list.highlighted()].cells[1], "name 50") << "first name at or after, case ignored";
    EXPECT_EQ(table.rec().text(1), "name 50000");
    EXPECT_EQ(current(), bigCode(kBig - 1 - 50000));
    EXPECT_EQ(list.rows().size(), 20u);
    int before = list.thumbPercent();
    // Wide bounds, because the test asks only that the thumb stand somewhere in the middle.
    EXPECT_GT(before, 10);
    EXPECT_LT(before, 90);

    // Sorts after "name 99999", the name of record 0, so the highlight ends on the last line with
    // the code C000000.
    ASSERT_TRUE(list.locate("name 99999x").ok());  // after every name: the last record
    EXPECT_EQ(current(), bigCode(0));
    EXPECT_EQ(list.highlighted(), 19);
    EXPECT_EQ(list.thumbPercent(), 100);

    ASSERT_TRUE(list.thumbTo(25).ok());
    EXPECT_GT(list.thumbPercent(), 0);
    EXPECT_LT(list.thumbPercent(), 100);

    // The code order has no locator: typing moves nothing.
    ASSERT_TRUE(list.setSort(0).ok());
    std::string here = current();
    ASSERT_TRUE(list.locate("C05").ok());
    EXPECT_EQ(current(), here) << "switching the sort keeps the highlighted record";
    EXPECT_LT(examined, 2000);
}

TEST_F(BigBrowseTest, QueryNarrowsEverySortOrder) {
    ASSERT_TRUE(list.open().ok());
    // The query takes no argument and reads the table's buffer, so it depends on the list having
    // the candidate record there when it asks.
    ASSERT_TRUE(list.setQuery([this] { return table.rec().text(2) == "B"; }).ok());
    EXPECT_EQ(codes()[0], "C000001");
    EXPECT_EQ(codes()[1], "C000003");
    // The query has to hold in the new order too, without being set again.
    ASSERT_TRUE(list.setSort(1).ok());
    EXPECT_EQ(table.rec().text(2), "B");
    for (const auto& r : list.rows()) {
        // Skips the leading "C": "C000003" gives 3, and odd numbers are the ones in group B.
        int n = std::stoi(r.cells[0].substr(1));
        EXPECT_EQ(n % 2, 1) << r.cells[0];
    }
    ASSERT_TRUE(list.setQuery({}).ok());
    ASSERT_TRUE(list.toTop().ok());
    EXPECT_EQ(current(), bigCode(kBig - 1));
}

// ---- changes, select mode and the empty list, over a small table ----

TableSpec codeSpec() {
    TableSpec s;
    s.def.label = "Code";
    s.def.prefix = "COD";
    s.def.fields = {String("COD:Code", 6), String("COD:Desc", 20)};
    // Codes are unique while descriptions may repeat.
    s.def.keys = {Key("COD:CodeKey", {"COD:Code"}, Unique), Key("COD:DescKey", {"COD:Desc"}, Dup)};
    return s;
}

// Each test has its own directory and tables, so it may insert, change and delete freely.
class CodeBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.open().ok());
        ASSERT_TRUE(other.open().ok());
        list.addColumn(table.rec(), "COD:Code");
        list.addColumn(table.rec(), "COD:Desc");
        list.addSort({ViewOrder::byKey("COD:CodeKey"), {}, Locator::Step});
        list.addSort({ViewOrder::byKey("COD:DescKey"), {}, Locator::None});
    }
    // Writes through `other`, so the buffer that the list works on is left alone. Returns the new
    // record's position.
    int64_t add(const std::string& code, const std::string& desc) {
        other.rec().clear();
        other.rec()["COD:Code"] = code;
        other.rec()["COD:Desc"] = desc;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(other.add().ok());
        return other.position();
    }
    void addMany(int n) {
        for (int i = 1; i <= n; ++i) {
            char c[8];
            // Two digits keep the codes in number order for up to 99 records.
            snprintf(c, sizeof c, "B%02d", i);
            add(c, std::string("desc ") + c);
        }
    }
    Seq codes() const {
        Seq out;
        for (const auto& r : list.rows()) out.push_back(r.cells[0]);
        return out;
    }
    // The empty case comes first, since there is no highlighted row to read then.
    std::string current() const { return list.empty() ? "" : list.rows().at(list.highlighted()).cells[0]; }

    // Declared first, so it exists before the tables open and is destroyed after them.
    test::TempDataDir dir;
    TableSpec spec = codeSpec();
    Table table{spec.def}, other{spec.def};
    View view{table};
    BrowseList list{view, 5};
};

TEST_F(CodeBrowseTest, EmptyListThenInsert) {
    ASSERT_TRUE(list.open().ok());
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.highlighted(), -1);
    EXPECT_EQ(list.fetchForUpdate().code, Err::NotFound);
    EXPECT_EQ(list.select().code, Err::NotFound);
    // Each move is called through a member pointer; on an empty list all of them must succeed and
    // do nothing.
    for (auto move : {&BrowseList::lineDown, &BrowseList::lineUp, &BrowseList::pageDown, &BrowseList::pageUp,
                      &BrowseList::toTop, &BrowseList::toBottom})
        EXPECT_TRUE((list.*move)().ok());
    EXPECT_TRUE(list.empty());

    table.rec().clear();
    table.rec()["COD:Code"] = "N1";
    ASSERT_TRUE(table.add().ok());
    // The list learns of the new record only here, by the position that the insert left in the
    // table.
    ASSERT_TRUE(list.refreshTo(table.position()).ok());
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(current(), "N1");
}

TEST_F(CodeBrowseTest, ChangeKeepsTheHighlightOnTheChangedRecord) {
    addMany(12);
    ASSERT_TRUE(list.open().ok());
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_EQ(current(), "B03");

    // Change the code so that the record moves to the end of the order.
    ASSERT_TRUE(list.fetchForUpdate().ok());
    table.rec()["COD:Code"] = "Z03";
    table.rec()["COD:Desc"] = "moved";
    ASSERT_TRUE(table.put().ok());
    ASSERT_TRUE(list.refreshTo(table.position()).ok());
    EXPECT_EQ(current(), "Z03");
    EXPECT_EQ(list.rows()[list.highlighted()].cells[1], "moved");
    EXPECT_EQ(list.highlighted(), 4) << "near the end the page is filled from above";
    // Z03 is now the last of twelve records, so the page of five shows the last five.
    EXPECT_EQ(codes(), (Seq{"B09", "B10", "B11", "B12", "Z03"}));

    // An insert is highlighted the same way.
    table.rec().clear();
    // Sorts after B02 and before B04, as B03 no longer exists.
    table.rec()["COD:Code"] = "B035";
    ASSERT_TRUE(table.add().ok());
    ASSERT_TRUE(list.refreshTo(table.position()).ok());
    EXPECT_EQ(current(), "B035");
    EXPECT_EQ(list.rows().size(), 5u);
}

TEST_F(CodeBrowseTest, WatchedRecordChangedElsewhereIsNotOverwritten) {
    addMany(3);
    ASSERT_TRUE(list.open().ok());
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_TRUE(list.fetchForUpdate().ok());

    other.rec()["COD:Code"] = "B02";
    // Reads the record by key 0 from the code just put in the buffer, so that `other` changes the
    // stored B02.
    ASSERT_TRUE(other.get(0).ok());
    other.rec()["COD:Desc"] = "changed elsewhere";
    ASSERT_TRUE(other.put().ok());

    table.rec()["COD:Desc"] = "mine";
    // The stored record no longer equals the one fetchForUpdate() read, so the write is refused
    // and the other change survives.
    EXPECT_EQ(table.put().code, Err::RecordChanged);

    // Re-read before the next try: the other station's values are there.
    ASSERT_TRUE(list.refresh().ok());
    // Fetching again gives the buffer the new values, against which the next put() is compared.
    ASSERT_TRUE(list.fetchForUpdate().ok());
    EXPECT_EQ(table.rec().text(1), "changed elsewhere");
    table.rec()["COD:Desc"] = "mine";
    EXPECT_TRUE(table.put().ok());

    // A record deleted elsewhere: NotFound and the list no longer shows it.
    ASSERT_TRUE(other.get(0).ok());
    ASSERT_TRUE(other.erase().ok());
    // The failed fetch also brings the list up to date: B02 disappears and the next record, B03,
    // takes the highlight.
    EXPECT_EQ(list.fetchForUpdate().code, Err::NotFound);
    EXPECT_EQ(codes(), (Seq{"B01", "B03"}));
    EXPECT_EQ(current(), "B03");
}

TEST_F(CodeBrowseTest, DeleteHighlightsTheFollowingRecordElseThePreviousOne) {
    addMany(7);
    ASSERT_TRUE(list.open().ok());
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_TRUE(list.lineDown().ok());

    ASSERT_TRUE(list.fetchForUpdate().ok());
    ASSERT_TRUE(table.erase().ok());
    ASSERT_TRUE(list.refresh().ok());
    EXPECT_EQ(codes(), (Seq{"B01", "B02", "B04", "B05", "B06"}));
    EXPECT_EQ(current(), "B04");
    EXPECT_EQ(list.highlighted(), 2);

    ASSERT_TRUE(list.toBottom().ok());
    ASSERT_TRUE(list.fetchForUpdate().ok());
    ASSERT_TRUE(table.erase().ok());
    ASSERT_TRUE(list.refresh().ok());
    // Nothing follows the deleted B07, so the record before it is highlighted and the page is
    // filled from above.
    EXPECT_EQ(current(), "B06");
    EXPECT_EQ(codes(), (Seq{"B01", "B02", "B04", "B05", "B06"}));
}

TEST_F(CodeBrowseTest, SelectModeOpensOnTheBufferCodeAndRestoresOnCancel) {
    add("B01", "first");
    add("B03", "third");
    add("B05", "fifth");
    // The list opens on the first code at or after the one in the buffer, ignoring case: B02 is
    // absent and leads to B03. An empty code gives the first record, and "C", beyond all codes,
    // the last.
    struct Case {
        const char* code;
        const char* opensOn;
    } cases[] = {{"B02", "B03"}, {"b03", "B03"}, {"", "B01"}, {"C", "B05"}};
    for (const auto& c : cases) {
        table.rec().clear();
        table.rec()["COD:Code"] = c.code;
        table.rec()["COD:Desc"] = "caller's";
        ASSERT_TRUE(list.openSelect().ok());
        EXPECT_TRUE(list.selectMode());
        EXPECT_EQ(current(), c.opensOn) << c.code;
        // Moves to another record where there is one, so that cancelling has a buffer to put back.
        ASSERT_TRUE(list.lineUp().ok());
        list.cancelSelect();
        EXPECT_FALSE(list.selectMode());
        // Both fields return, including a code that matches no record.
        EXPECT_EQ(table.rec().text(0), c.code);
        EXPECT_EQ(table.rec().text(1), "caller's");
    }

    table.rec()["COD:Code"] = "B04";
    ASSERT_TRUE(list.openSelect().ok());
    EXPECT_EQ(current(), "B05");
    ASSERT_TRUE(list.lineUp().ok());
    ASSERT_TRUE(list.lineUp().ok());
    // select() must deliver the stored record, so this edit to the buffer has to be gone
    // afterwards.
    table.rec()["COD:Desc"] = "scribbled";
    ASSERT_TRUE(list.select().ok());
    // Two lines up from B05 lead over B03 to B01.
    EXPECT_EQ(table.rec().text(0), "B01");
    EXPECT_EQ(table.rec().text(1), "first");
}

TEST_F(CodeBrowseTest, StepLocatorAndSortTabs) {
    add("APPLE", "zeta");
    add("BANANA", "eta");
    add("BERRY", "alpha");
    add("CHERRY", "beta");
    ASSERT_TRUE(list.open().ok());
    // The letter is matched without regard to case, and BANANA is the first code with it.
    ASSERT_TRUE(list.stepLocate('b').ok());
    EXPECT_EQ(current(), "BANANA");
    ASSERT_TRUE(list.lineDown().ok());
    ASSERT_TRUE(list.stepLocate('B').ok());
    EXPECT_EQ(current(), "BERRY") << "re-typing the current row's first letter does not move";
    ASSERT_TRUE(list.stepLocate('x').ok());
    EXPECT_EQ(current(), "CHERRY") << "after every code: the last record";

    // The description tab: other order, no locator; the highlight stays.
    ASSERT_TRUE(list.setSort(1).ok());
    // The order is by description: alpha, beta, eta, zeta.
    EXPECT_EQ(codes(), (Seq{"BERRY", "CHERRY", "BANANA", "APPLE"}));
    EXPECT_EQ(current(), "CHERRY");
    // The letter would lead to "alpha" if this order had a locator; without one the highlight
    // stays.
    ASSERT_TRUE(list.stepLocate('a').ok());
    EXPECT_EQ(current(), "CHERRY");
    // Only sorts 0 and 1 were added, so 7 is refused with an error.
    EXPECT_EQ(list.setSort(7).code, Err::InvalidValue);

    // A smaller page refills around the highlight.
    ASSERT_TRUE(list.setPageSize(2).ok());
    EXPECT_EQ(list.rows().size(), 2u);
    EXPECT_EQ(current(), "CHERRY");
}

TEST_F(CodeBrowseTest, SortOrderOfFieldsGivenByPosition) {
    add("APPLE", "zeta");
    add("BANANA", "eta");
    add("CHERRY", "beta");
    // Fields named by their position (as generated handles name them) are
    // taken like fields named by text.
    list.addSort({ViewOrder::bySort({SortField(1, true)}), {}, Locator::None});
    ASSERT_TRUE(list.open().ok());
    ASSERT_TRUE(list.setSort(2).ok());
    EXPECT_EQ(codes(), (Seq{"APPLE", "BANANA", "CHERRY"}));
    list.addColumn(table.rec(), 1, "@s3");
    // Sort 2 is already in use; asking for it again with true loads the rows anew, so they include
    // the column just added.
    ASSERT_TRUE(list.setSort(2, true).ok());
    EXPECT_EQ(list.rows().at(0).cells.at(2), "zet");
}

TEST_F(CodeBrowseTest, RangeOfASortOrder) {
    addMany(9);
    // A second list over the same view, with a range that only its own sort carries.
    BrowseList ranged(view, 5);
    ranged.addColumn(table.rec(), "COD:Code");
    // No leading fields are fixed, and both bounds belong to the range: B03 to B06 are four
    // records, fewer than the page of five.
    ranged.addSort({ViewOrder::byKey("COD:CodeKey"), {{}, "B03", "B06"}, Locator::Step});
    ASSERT_TRUE(ranged.open().ok());
    ASSERT_EQ(ranged.rows().size(), 4u);
    EXPECT_EQ(ranged.rows().front().cells[0], "B03");
    EXPECT_EQ(ranged.rows().back().cells[0], "B06");
    ASSERT_TRUE(ranged.pageDown().ok());
    EXPECT_EQ(ranged.rows().back().cells[0], "B06");
    EXPECT_EQ(ranged.highlighted(), 3);
    // A record changed out of the range is no longer highlighted.
    ASSERT_TRUE(ranged.fetchForUpdate().ok());
    table.rec()["COD:Code"] = "B99";
    ASSERT_TRUE(table.put().ok());
    ASSERT_TRUE(ranged.refreshTo(table.position()).ok());
    EXPECT_EQ(ranged.rows().size(), 3u);
    // B99 lies outside the range, so B03 to B05 remain and the highlight falls back to the last of
    // them.
    EXPECT_EQ(ranged.rows()[ranged.highlighted()].cells[0], "B05");
}

}  // namespace
