/*
 * Runs a View over the Item table, with Dept joined as its lookup, and compares the item numbers
 * it yields with expected lists, mostly in both directions. The fixture opens both tables in a
 * temporary directory and fills them anew for each test. The view reads into the buffers of the
 * very Table objects it was given, so walk(), the filters and the assertions look at item.rec()
 * and dept.rec() after a step to see what was read. A walk has to be positioned by top(), from()
 * or a seek before next() or previous() gives a record.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "qm/fw/tabledecl.h"
#include "qm/fw/view.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::fw;
using namespace qm::db;

namespace {

// "Dept" is the lookup (and parent) table of "Item".
TableSpec deptSpec() {
    TableSpec s;
    s.def.label = "Dept";
    s.def.prefix = "DPT";
    // DPT:Code holds 4 characters but ITM:Dept holds 6, so an item can carry a linking value that
    // no Dept record can store.
    s.def.fields = {String("DPT:Code", 4), String("DPT:Name", 20), Short("DPT:Floor")};
    // The floor leads DPT:FloorKey so that a join can supply the floor alone and leave the code
    // open.
    s.def.keys = {Key("DPT:CodeKey", {"DPT:Code"}, Unique), Key("DPT:FloorKey", {"DPT:Floor", "DPT:Code"}, Dup)};
    return s;
}

TableSpec itemSpec() {
    TableSpec s;
    s.def.label = "Item";
    s.def.prefix = "ITM";
    // Tests read these fields by position (0 is ITM:No, 1 is ITM:Dept, 3 is ITM:Amount), so a
    // field inserted before them would shift those reads.
    s.def.fields = {String("ITM:No", 6), String("ITM:Dept", 6), Date("ITM:Date"), Dec("ITM:Amount", 9, 2),
                    Short("ITM:Floor")};
    // The leading "-" makes the date descend while ITM:No still ascends: date 500 comes first, and
    // I02 precedes I03 on their shared date 200.
    s.def.keys = {Key("ITM:NoKey", {"ITM:No"}, Unique), Key("ITM:DeptKey", {"ITM:Dept", "ITM:No"}, Dup),
                  Key("ITM:DateDescKey", {"-ITM:Date", "ITM:No"}, Dup)};
    return s;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dept.open().ok());
        ASSERT_TRUE(item.open().ok());
        addDept("D1", "Sales", 1);
        addDept("D2", "Stores", 2);
        // D3 has no Dept record; "LONGD1" is too long for DPT:Code and must
        // not match D1's "LONG" prefix either.
        addDept("LONG", "Truncated", 3);
        // The rows are added out of number order, so record order (I05, I01, I03, ...) can be told
        // apart from the order of ITM:NoKey.
        struct {
            const char *no, *dept;
            int date;
            const char* amount;
        } rows[] = {
            {"I05", "D1", 100, "50.00"}, {"I01", "D1", 300, "10.00"}, {"I03", "D2", 200, "30.00"},
            {"I02", "D1", 200, "20.00"}, {"I04", "D3", 100, "40.00"}, {"I06", "d1", 400, "60.00"},
            {"I07", "LONGD1", 500, "70.00"},
        };
        for (const auto& r : rows) addItem(r.no, r.dept, r.date, r.amount);
    }
    void addDept(const char* code, const char* name, int floor) {
        dept.rec().clear();
        dept.rec()["DPT:Code"] = code;
        dept.rec()["DPT:Name"] = name;
        dept.rec()["DPT:Floor"] = floor;
        ASSERT_TRUE(dept.add().ok());
    }
    void addItem(const char* no, const char* d, int date, const char* amount) {
        // Clearing first keeps values of the previous record out of the new one; ITM:Floor is not
        // set here and stays cleared.
        item.rec().clear();
        item.rec()["ITM:No"] = no;
        item.rec()["ITM:Dept"] = d;
        item.rec()["ITM:Date"] = date;
        item.rec()["ITM:Amount"] = Decimal::parse(amount);
        ASSERT_TRUE(item.add().ok());
    }
    std::string no() { return std::string(item.rec().text(0)); }
    // Walks the view from its top (or bottom) and lists "No" or "No/DeptName".
    std::vector<std::string> walk(View& v, bool forward = true, bool withJoin = false) {
        std::vector<std::string> out;
        // One top() serves both directions: the first next() after it gives the first record, the
        // first previous() the last one.
        Status st = v.top();
        EXPECT_TRUE(st.ok()) << st.text;
        while ((st = forward ? v.next() : v.previous()).ok())
            out.push_back(withJoin ? no() + "/" + std::string(dept.rec().text(1)) : no());
        // The loop stops on any status that is not ok, so this check tells a normal end from a
        // read error that would merely shorten the list.
        EXPECT_EQ(st.code, Err::EndOfFile) << st.text;
        return out;
    }
    using Seq = std::vector<std::string>;

    // The directory is declared before the tables, so it exists before they are built and is
    // destroyed after them.
    test::TempDataDir dir;
    TableSpec deptS = deptSpec(), itemS = itemSpec();
    Table dept{deptS.def}, item{itemS.def};
};

TEST_F(ViewTest, RangeFromParentRecordWithOuterJoinAndBoundFilter) {
    Table parent(deptS.def);  // the parent browse's buffer
    ASSERT_TRUE(parent.open().ok());
    parent.rec()["DPT:Code"] = "D1";

    Decimal minAmount = Decimal::parse("15.00");
    View v(item);
    v.setOrder(ViewOrder::byKey("ITM:DeptKey"));
    v.setRange({{RangeValue::field(parent.rec(), "DPT:Code")}});
    v.addJoin(dept, "DPT:CodeKey", {"ITM:Dept"});
    // Within D1 this drops I01 (10.00) and keeps I02, I05 and I06. The lambda holds minAmount by
    // reference, so the later change to 0 takes effect without setting the filter again.
    v.setFilter([&] { return item.rec().dec(3) >= minAmount; });

    // The key ignores letter case, so "d1" belongs to D1's range.
    EXPECT_EQ(walk(v, true, true), (Seq{"I02/Sales", "I05/Sales", "I06/Sales"}));
    EXPECT_EQ(walk(v, false, true), (Seq{"I06/Sales", "I05/Sales", "I02/Sales"}));

    // Range values and bound filter values are read when a walk starts.
    minAmount = Decimal::parse("0");
    parent.rec()["DPT:Code"] = "D3";
    // Puts a stray name in the lookup buffer, so the empty name expected next can only come from
    // the join clearing it.
    dept.rec()["DPT:Name"] = "left over";
    EXPECT_EQ(walk(v, true, true), (Seq{"I04/"})) << "a missing lookup record leaves a cleared buffer";
    EXPECT_EQ(dept.rec().num(2), 0);

    // A linking value longer than the lookup's field matches nothing (not
    // the record whose code is its beginning).
    v.setRange({{"LONGD1"}});
    EXPECT_EQ(walk(v, true, true), (Seq{"I07/"}));

    // The filter may read the lookup's buffer.
    v.clearRange();
    // Passes only if the join is done before the filter is asked: I03 finds Stores, while I04 and
    // I07 find no department and show an empty name.
    v.setFilter([&] { return dept.rec().text(1) == "Stores" || dept.rec().text(1).empty(); });
    EXPECT_EQ(walk(v), (Seq{"I03", "I04", "I07"}));
}

TEST_F(ViewTest, QuickScanJoinsAsReadingEachRecordDoesAndReadsAgainOnTheNextWalk) {
    View v(item);
    v.setOrder(ViewOrder::byKey("ITM:NoKey"));
    v.addJoin(dept, "DPT:CodeKey", {"ITM:Dept"});
    // The walk without quick scan is the reference: I01/Sales, I02/Sales, I03/Stores, I04/,
    // I05/Sales, I06/Sales, I07/.
    const Seq plain = walk(v, true, true);
    v.setQuickScan(true);
    // Repeated and missing lookups (D3, LONGD1) come out as without it.
    EXPECT_EQ(walk(v, true, true), plain);
    EXPECT_EQ(walk(v, false, true), Seq(plain.rbegin(), plain.rend()));

    // A lookup record changed between walks shows in the next one.
    dept.rec()["DPT:Code"] = "D2";
    // Reads D2 through key 0, DPT:CodeKey, from the code just put in the buffer, so that put()
    // rewrites that record.
    ASSERT_TRUE(dept.get(0).ok());
    dept.rec()["DPT:Name"] = "Depot";
    ASSERT_TRUE(dept.put().ok());
    EXPECT_EQ(walk(v, true, true)[2], "I03/Depot");
}

TEST_F(ViewTest, OrdersAndRanges) {
    // As a lower limit on the descending date key, 150 drops I04 and I05 (both dated 100), which
    // stand at the end of the walk.
    int32_t lowDate = 150;
    // A range gives equal values for the leading components, then a lower and an upper limit for
    // the next one. {{"D1"}, "I02", "I05"} takes D1's items I01, I02, I05 and I06 and keeps I02
    // and I05. Limits go by value even where the component descends: 100 to 200, not 200 to 100.
    struct Case {
        const char* what;
        ViewOrder order;
        ViewRange range;
        Seq forward;
    } cases[] = {
        {"record order", {}, {}, {"I05", "I01", "I03", "I02", "I04", "I06", "I07"}},
        {"key order", ViewOrder::byKey("ITM:NoKey"), {}, {"I01", "I02", "I03", "I04", "I05", "I06", "I07"}},
        {"descending key component",
         ViewOrder::byKey("ITM:DateDescKey"),
         {},
         {"I07", "I06", "I01", "I02", "I03", "I04", "I05"}},
        {"sort of fields with a descending one",
         ViewOrder::bySort({{"ITM:Dept"}, {"ITM:Amount", true}}),
         {},
         {"I06", "I05", "I02", "I01", "I03", "I04", "I07"}},
        {"key with an appended field",
         ViewOrder::byKey("ITM:DateDescKey", {{"ITM:Amount", true}}),
         {},
         {"I07", "I06", "I01", "I02", "I03", "I04", "I05"}},
        {"range between limits", ViewOrder::byKey("ITM:NoKey"), {{}, "I02", "I04"}, {"I02", "I03", "I04"}},
        {"range lower limit only", ViewOrder::byKey("ITM:NoKey"), {{}, "i06", std::nullopt}, {"I06", "I07"}},
        {"descending component between limits",
         ViewOrder::byKey("ITM:DateDescKey"),
         {{}, 100, 200},
         {"I02", "I03", "I04", "I05"}},
        {"bound variable as limit",
         ViewOrder::byKey("ITM:DateDescKey"),
         {{}, RangeValue::bind(lowDate), std::nullopt},
         {"I07", "I06", "I01", "I02", "I03"}},
        {"equal then between", ViewOrder::byKey("ITM:DeptKey"), {{"D1"}, "I02", "I05"}, {"I02", "I05"}},
        {"equal on every component", ViewOrder::byKey("ITM:DeptKey"), {{"D2", "I03"}}, {"I03"}},
    };
    for (const auto& c : cases) {
        View v(item);
        // The record order case has neither a key nor sort fields, so its view is left without an
        // order.
        if (!c.order.key.empty() || !c.order.fields.empty()) v.setOrder(c.order);
        v.setRange(c.range);
        EXPECT_EQ(walk(v), c.forward) << c.what;
        // The backward walk must be the exact mirror, ties included: I03 comes before I02 although
        // both have date 200.
        Seq back(c.forward.rbegin(), c.forward.rend());
        EXPECT_EQ(walk(v, false), back) << c.what;
    }
}

TEST_F(ViewTest, RangeValuesThatCannotBeStoredFailTheWalk) {
    View v(item);
    v.setOrder(ViewOrder::byKey("ITM:DateDescKey"));
    // setRange() reports nothing here; the bad value, like the fraction 1.5 below, comes out as
    // the status of top().
    v.setRange({{"not a date"}});
    EXPECT_EQ(v.top().code, Err::InvalidValue);
    v.setRange({{Decimal::parse("1.5")}});
    EXPECT_EQ(v.top().code, Err::InvalidValue);
    View w(item);  // a range without an order
    w.setRange({{"I01"}});
    EXPECT_EQ(w.top().code, Err::InvalidValue);
    // After a failed top() there is no walk to step through, and next() says so with NotOpen, so a
    // caller can't take the failure for an empty range.
    EXPECT_EQ(w.next().code, Err::NotOpen);
}

TEST_F(ViewTest, JoinOnLeadingComponentsOfALookupKey) {
    // Item's floor links to the first component of Dept's (Floor, Code) key.
    for (auto [no, floor] : {std::pair{"I01", 2}, {"I02", 9}}) {
        item.rec()["ITM:No"] = no;
        ASSERT_TRUE(item.get(0).ok());
        // Floor 2 is that of D2 (Stores); floor 9 belongs to no department, so I02 must show a
        // cleared lookup.
        item.rec()["ITM:Floor"] = floor;
        ASSERT_TRUE(item.put().ok());
    }
    View v(item);
    v.setOrder(ViewOrder::byKey("ITM:NoKey"));
    v.setRange({{}, "I01", "I02"});
    v.addJoin(dept, "DPT:FloorKey", {"ITM:Floor"});
    EXPECT_EQ(walk(v, true, true), (Seq{"I01/Stores", "I02/"}));
    // DPT:CodeKey has one component and gets two linking fields. This and the unknown key below
    // are refused by addJoin() itself, before any walk.
    EXPECT_THROW(v.addJoin(dept, "DPT:CodeKey", {"ITM:Dept", "ITM:No"}), std::invalid_argument);
    EXPECT_THROW(v.addJoin(dept, "DPT:NoSuchKey", {"ITM:Dept"}), std::out_of_range);
}

TEST_F(ViewTest, WalksFromAPositionSeeksAndContains) {
    View v(item);
    v.setOrder(ViewOrder::byKey("ITM:DeptKey"));
    v.setRange({{"D1"}});
    item.rec()["ITM:No"] = "I02";
    ASSERT_TRUE(item.get(0).ok());
    // The position identifies the record apart from any order, so it can be handed to from() and
    // contains() later.
    int64_t i02 = item.position();

    // from() stands on I02 itself, so the steps give its neighbours in D1's list I01, I02, I05,
    // I06. It is called again below because next() has moved the walk.
    ASSERT_TRUE(v.from(i02).ok());
    ASSERT_TRUE(v.next().ok());
    EXPECT_EQ(no(), "I05");
    ASSERT_TRUE(v.from(i02).ok());
    ASSERT_TRUE(v.previous().ok());
    EXPECT_EQ(no(), "I01");
    ASSERT_TRUE(v.previous().code == Err::EndOfFile);

    // Seek on the free component (the one after the range's).
    ASSERT_TRUE(v.seekText("i03").ok());
    // I03 belongs to D2, so the first D1 item at or after "i03" is I05.
    ASSERT_TRUE(v.next().ok());
    EXPECT_EQ(no(), "I05");
    // Seeking past D1's last item, I06, still succeeds; it is next() that reports the end.
    ASSERT_TRUE(v.seekText("I07").ok());
    EXPECT_EQ(v.next().code, Err::EndOfFile);

    // Seek from the buffer: the range's component overrides the buffer's,
    // and the buffer is left alone.
    item.rec()["ITM:Dept"] = "D2";
    item.rec()["ITM:No"] = "I03";
    ASSERT_TRUE(v.seekBuffer().ok());
    EXPECT_EQ(item.rec().text(1), "D2");
    ASSERT_TRUE(v.next().ok());
    EXPECT_EQ(no(), "I05");

    // Descending component: "at or after" follows the walk's direction.
    View d(item);
    d.setOrder(ViewOrder::byKey("ITM:DateDescKey"));
    // Dates run downwards here, so the first one at or after 250 is 200, where I02 is the lowest
    // number.
    ASSERT_TRUE(d.seek(Slot{"", 250}).ok());
    ASSERT_TRUE(d.next().ok());
    EXPECT_EQ(no(), "I02");
    EXPECT_EQ(d.seekText("soon").code, Err::InvalidValue);

    EXPECT_TRUE(v.contains(i02));
    item.rec()["ITM:No"] = "I03";
    ASSERT_TRUE(item.get(0).ok());
    EXPECT_FALSE(v.contains(item.position())) << "outside the range";
    v.setFilter([&] { return no() != "I02"; });
    EXPECT_FALSE(v.contains(i02)) << "rejected by the filter";
    EXPECT_EQ(v.fetch(999).code, Err::NotFound);
}

TEST_F(ViewTest, AdditionsDuringAWalkNeitherLoopNorSkip) {
    // Each visited record adds one before it and one after it in the walk's
    // order. The walk must visit each original record exactly once and end;
    // with additions ignored it skips the records added after it too.
    for (bool ignore : {false, true}) {
        SCOPED_TRACE(ignore ? "ignoring additions" : "seeing additions");
        // A second Table on the same data has its own buffer, so adding records does not overwrite
        // the one the view reads into.
        Table writer(itemS.def);
        ASSERT_TRUE(writer.open().ok());
        View v(item);
        v.setOrder(ViewOrder::byKey("ITM:NoKey"));
        // The limits are wide enough for both kinds of added number, such as "I00a" and "IAa".
        v.setRange({{}, "I", "J"});
        v.setIgnoreAdded(ignore);
        ASSERT_TRUE(v.top().ok());
        Seq seen;
        int added = 0;
        Status st;
        // The cap turns an endless walk into a failed test: the loop then stops with an ok status,
        // and the EndOfFile check below rejects it.
        while ((st = v.next()).ok() && seen.size() < 100) {
            seen.push_back(no());
            // Visited "IA" records add nothing themselves, or the walk would keep feeding itself.
            if (seen.back()[1] != 'A') {
                for (const char* prefix : {"I00", "IA"}) {
                    writer.rec().clear();
                    // The letter keeps the numbers unique. Visiting I01 adds "I00a", which sorts
                    // before it, and "IAa", which sorts after I07; I02 then adds "I00b" and "IAb".
                    writer.rec()["ITM:No"] = std::string(prefix) + char('a' + added);
                    ASSERT_TRUE(writer.add().ok());
                }
                ++added;
            }
        }
        EXPECT_EQ(st.code, Err::EndOfFile);
        Seq originals;
        for (const auto& s : seen)
            if (s[1] == '0' && s.size() == 3) originals.push_back(s);
        EXPECT_EQ(originals, (Seq{"I01", "I02", "I03", "I04", "I05", "I06", "I07"}));
        size_t after = std::count_if(seen.begin(), seen.end(), [](auto& s) { return s[1] == 'A'; });
        // Each of the seven originals adds one "IA" record ahead of the walk, so all seven are
        // seen unless additions are ignored.
        EXPECT_EQ(after, ignore ? 0u : 7u);
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](auto& s) { return s.size() == 4; }), 0)
            << "records added behind the walk are not visited";
        // Reset for the second round.
        Table cleaner(itemS.def);
        // The next round starts at 'a' again and would collide with these records on the unique
        // ITM:NoKey, so all but the three-character "I0" numbers are erased.
        ASSERT_TRUE(cleaner.open().ok());
        View all(cleaner);
        ASSERT_TRUE(all.top().ok());
        while (all.next().ok()) {
            auto t = cleaner.rec().text(0);
            if (!(t.size() == 3 && t[1] == '0')) {
                ASSERT_TRUE(cleaner.erase().ok());
            }
        }
    }
}

TEST_F(ViewTest, BoundsAndKeyScale) {
    View v(item);
    v.setOrder(ViewOrder::byKey("ITM:DeptKey"));
    v.setRange({{"D1"}});
    Slot first, last;
    // bounds() gives the free component, the one after the range's: the first and last ITM:No
    // within D1.
    ASSERT_TRUE(v.bounds(first, last).ok());
    EXPECT_EQ(first.text, "I01");
    EXPECT_EQ(last.text, "I06");
    v.setRange({{"D9"}});
    EXPECT_EQ(v.bounds(first, last).code, Err::EndOfFile);

    // The text measure follows the case-insensitive order of sorted codes.
    FieldDef code = String("X:Code", 8);
    Seq sorted = {"", "0", "09", "1", "1-A", "9Z", "A", "a0", "AB", "b", "Z", "zz", "~"};
    for (size_t i = 1; i < sorted.size(); ++i)
        EXPECT_LE(KeyScale::measure(code, true, Slot{sorted[i - 1]}), KeyScale::measure(code, true, Slot{sorted[i]}))
            << sorted[i - 1] << " / " << sorted[i];
    EXPECT_EQ(KeyScale::measure(code, true, Slot{"abc"}), KeyScale::measure(code, true, Slot{"ABC"}));

    // M is symbol 24 on a scale from A (12) to Z (37), hence about 12/25; the later characters
    // shift it slightly, which the tolerance allows. ZZZ lies beyond Z999 and is held at 1.
    KeyScale s(code, true, Slot{"A000"}, Slot{"Z999"});
    ASSERT_TRUE(s.usable());
    EXPECT_EQ(s.fraction(Slot{"A000"}), 0.0);
    EXPECT_EQ(s.fraction(Slot{"Z999"}), 1.0);
    EXPECT_EQ(s.fraction(Slot{"ZZZ"}), 1.0);
    EXPECT_NEAR(s.fraction(Slot{"M"}), 12.0 / 25, 0.01);
    for (double f : {0.1, 0.37, 0.5, 0.93}) EXPECT_NEAR(s.fraction(s.valueAt(f)), f, 0.001) << f;

    FieldDef date = Date("X:Date");
    KeyScale d(date, true, Slot{"", 400}, Slot{"", 100});  // a descending walk
    // (325 - 400) / (100 - 400) is 0.25: both differences are negative, so a descending scale
    // still runs from 0 to 1.
    EXPECT_DOUBLE_EQ(d.fraction(Slot{"", 325}), 0.25);
    EXPECT_EQ(d.valueAt(0.5).num, 250);
    EXPECT_FALSE(KeyScale(date, true, Slot{"", 5}, Slot{"", 5}).usable());
}

}  // namespace
