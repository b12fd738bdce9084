/*
 * Fills a table with a thousand records and walks it through Process, checking how many records
 * each walk reads and takes, how its progress percentage moves and in which state it ends. The
 * fixture loads the records before each test. A test then sets order and range on a View, hands it
 * to a Process, installs a callback if it needs one, calls start(), and drives the walk with
 * step() or run(). The view moves through the fixture's table, so callbacks read the current
 * record from that table's buffer.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "qm/fw/process.h"
#include "qm/fw/tabledecl.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::fw;
using namespace qm::db;

namespace {

TableSpec runSpec() {
    TableSpec s;
    s.def.label = "Run";
    s.def.prefix = "RUN";
    s.def.fields = {String("RUN:Code", 6), Date("RUN:Date"), Dec("RUN:Amount", 9, 2)};
    s.def.keys = {Key("RUN:CodeKey", {"RUN:Code"}, Unique), Key("RUN:DateKey", {"-RUN:Date", "RUN:Code"}, Dup)};
    return s;
}

constexpr int kRecords = 1000;

// An ASSERT that fails in SetUp keeps the test body from running, so the tests can rely on all
// kRecords being present.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(table.open().ok());
        Transaction tx;
        ASSERT_TRUE(tx.begin({&table}, 1000).ok());
        // Codes spread unevenly over the alphabet: most of them begin with A.
        for (int i = 0; i < kRecords; ++i) {
            char code[8];
            // The last 300 records get twelve per letter from B to Z: 710 gives B710, 712 gives
            // C712 and 999 gives Z999. The range tests count on these groups of twelve.
            char first = i < 700 ? 'A' : char('B' + (i - 700) / 12);
            snprintf(code, sizeof code, "%c%03d", first, i);
            table.rec().clear();
            table.rec()["RUN:Code"] = code;
            // 7919 and 3000 share no factor, so all thousand dates differ and are scattered
            // relative to the codes.
            table.rec()["RUN:Date"] = 70000 + (i * 7919) % 3000;
            table.rec()["RUN:Amount"] = i;
            ASSERT_TRUE(table.add().ok());
        }
        ASSERT_TRUE(tx.commit().ok());
    }

    test::TempDataDir dir;
    // Must stay above table, whose initializer reads spec.def; members are built in declaration
    // order.
    TableSpec spec = runSpec();
    Table table{spec.def};
};

TEST_F(ProcessTest, BatchesAndProgressByOrder) {
    struct Case {
        const char* what;
        ViewOrder order;
        bool byValue;
    } cases[] = {
        {"text key", ViewOrder::byKey("RUN:CodeKey"), true},
        {"descending date key", ViewOrder::byKey("RUN:DateKey"), true},
        {"sort of fields", ViewOrder::bySort({{"RUN:Amount", true}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        View view(table);
        view.setOrder(c.order);
        Process p(view);
        p.setBatchSize(37);
        int64_t seen = 0;
        p.onRecord([&] {
            ++seen;
            return RecordAction::Take;
        });
        ASSERT_TRUE(p.start().ok());
        EXPECT_EQ(p.byValue(), c.byValue);
        EXPECT_EQ(p.percent(), 0);
        int steps = 0, last = 0;
        bool moved = false;
        while (p.step() == RunState::Running) {
            ++steps;
            // Holds because 37 does not divide 1000: 27 full batches cover 999 records, and the
            // 28th step reads the last one and returns Done, so the loop body never sees a short
            // batch.
            EXPECT_EQ(seen, int64_t(steps) * 37) << "one batch per step";
            EXPECT_GE(p.percent(), last);
            EXPECT_LT(p.percent(), 100);
            moved = moved || (p.percent() > 0 && p.percent() < 99);
            last = p.percent();
        }
        EXPECT_TRUE(moved) << "the estimate moved between the ends";
        EXPECT_EQ(p.state(), RunState::Done);
        EXPECT_EQ(p.percent(), 100);
        EXPECT_EQ(p.read(), kRecords);
        EXPECT_EQ(p.taken(), kRecords);
        EXPECT_EQ(steps, kRecords / 37);
        // The extra step must not call the callback again, which the check of seen confirms.
        EXPECT_EQ(p.step(), RunState::Done) << "a finished walk stays finished";
        EXPECT_EQ(seen, kRecords);
    }
}

TEST_F(ProcessTest, SkipStopAndCancel) {
    View view(table);
    view.setOrder(ViewOrder::byKey("RUN:CodeKey"));
    view.setRange({{}, "B", "C999"});

    Process skip(view);
    // Amounts are the record numbers 700..723: the odd ones are skipped.
    skip.onRecord([&] { return table.rec().num(2) / 100 % 2 ? RecordAction::Skip : RecordAction::Take; });
    // num(2) yields the amount in hundredths, so 701.00 arrives as 70100, and 70100 / 100 % 2 is
    // 1, a skip.
    ASSERT_TRUE(skip.start().ok());
    EXPECT_EQ(skip.run(), RunState::Done);
    EXPECT_EQ(skip.read(), 24);  // the B and C codes
    EXPECT_EQ(skip.taken(), 12);

    Process stop(view);
    stop.setBatchSize(100);
    stop.onRecord([&] { return table.rec().text(0) == "B710" ? RecordAction::Stop : RecordAction::Take; });
    ASSERT_TRUE(stop.start().ok());
    EXPECT_EQ(stop.step(), RunState::Done);
    // B700 to B710 are eleven records. The one that answers Stop counts as read but not as taken,
    // and the walk ends as Done, not Cancelled.
    EXPECT_EQ(stop.read(), 11);
    EXPECT_EQ(stop.taken(), 10);
    EXPECT_EQ(stop.percent(), 100);

    View all(table);
    all.setOrder(ViewOrder::byKey("RUN:CodeKey"));
    Process cancel(all);
    cancel.setBatchSize(10);
    ASSERT_TRUE(cancel.start().ok());
    EXPECT_EQ(cancel.step(), RunState::Running);
    EXPECT_EQ(cancel.step(), RunState::Running);
    cancel.cancel();
    EXPECT_EQ(cancel.step(), RunState::Cancelled);
    // The cancel takes effect before another batch is read, so the count stays at two batches of
    // ten.
    EXPECT_EQ(cancel.read(), 20);
    EXPECT_LT(cancel.percent(), 100);

    // Cancelled from inside the callback (a button handled meanwhile).
    Process inside(all);
    inside.setBatchSize(50);
    inside.onRecord([&] {
        // read() already includes the record being handled, so this fires on the fifth and cuts
        // the batch of 50 short.
        if (inside.read() == 5) inside.cancel();
        return RecordAction::Take;
    });
    ASSERT_TRUE(inside.start().ok());
    EXPECT_EQ(inside.step(), RunState::Cancelled);
    EXPECT_EQ(inside.read(), 5);

    // A callback that throws fails the walk where it is.
    Process throws(all);
    throws.setBatchSize(50);
    throws.onRecord([&] {
        if (throws.read() == 3) throw std::overflow_error("amount too large");
        return RecordAction::Take;
    });
    ASSERT_TRUE(throws.start().ok());
    EXPECT_EQ(throws.step(), RunState::Failed);
    EXPECT_EQ(throws.status().code, Err::InvalidValue);
    EXPECT_EQ(throws.status().text, "amount too large");
    // The third record threw before returning an action, so only the first two count as taken.
    EXPECT_EQ(throws.taken(), 2);
    EXPECT_LT(throws.percent(), 100);
}

TEST_F(ProcessTest, RecordsAddedDuringTheWalkAreNotVisited) {
    // Every visited record adds a copy right after itself in the walk's
    // order; the walk still visits the original records once each and ends.
    View view(table);
    view.setOrder(ViewOrder::byKey("RUN:CodeKey"));
    view.setRange({{}, "B", "D999"});
    // A second Table on the same definition has its own record buffer, so filling in the copy
    // leaves the walk's current record untouched.
    Table writer(spec.def);
    ASSERT_TRUE(writer.open().ok());
    Process p(view);
    p.setBatchSize(5);
    p.onRecord([&] {
        writer.rec() = table.rec();
        // B700X sorts between B700 and B701, inside the range and ahead of the walk, where a plain
        // key walk would meet it next.
        writer.rec()["RUN:Code"] = std::string(table.rec().text(0)) + "X";
        return writer.add().ok() ? RecordAction::Take : RecordAction::Stop;
    });
    ASSERT_TRUE(p.start().ok());
    int guard = 0;
    // The guard keeps a walk that chases its own additions from looping forever; 36 records in
    // batches of five need only eight steps.
    while (p.step() == RunState::Running && ++guard < 1000) {
    }
    EXPECT_EQ(p.state(), RunState::Done);
    EXPECT_EQ(p.read(), 36);  // the B, C and D codes
    EXPECT_EQ(table.records(), kRecords + 36);
}

TEST_F(ProcessTest, EmptyViewCompletesWithNothingTaken) {
    View view(table);
    view.setOrder(ViewOrder::byKey("RUN:CodeKey"));
    view.setRange({{"NONE"}});
    Process p(view);
    ASSERT_TRUE(p.start().ok());
    EXPECT_FALSE(p.byValue());
    EXPECT_EQ(p.step(), RunState::Done);
    EXPECT_EQ(p.taken(), 0);
    EXPECT_EQ(p.percent(), 100);

    // Three key values are given, but RUN:CodeKey has a single component, so start() itself fails.
    view.setRange({{"not", "a", "range"}});
    Process bad(view);
    EXPECT_EQ(bad.start().code, Err::InvalidValue);
    EXPECT_EQ(bad.state(), RunState::Failed);
}

}  // namespace
