// The logon history purge: which records go, the count and the lines, and
// the refusals.
#include <gtest/gtest.h>

#include <set>

#include "framefixture.h"
#include "qm/frame/messages.h"
#include "qm/frame/purge.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;

namespace {

const int32_t kPurgeDate = dayNumber(2024, 2, 15);

std::set<std::string> remainingUsers() {
    std::set<std::string> out;
    for (const auto& r : Direct("HistAct").all()) out.insert(std::string(r.text(r.field("HIS:UserID"))));
    return out;
}

class PurgeTest : public FrameTest {};

}  // namespace

TEST_F(PurgeTest, DeletesFinishedLogonsOnOrBeforeTheDateOnly) {
    const int32_t t = timeOf(9, 0), out = timeOf(17, 0);
    addHistory("old-done", "1", kPurgeDate - 30, t, kPurgeDate - 30, out);
    addHistory("on-date", "1", kPurgeDate, t, kPurgeDate + 1, out);     // on the date: deleted
    addHistory("next-day", "1", kPurgeDate + 1, t, kPurgeDate + 1, out);
    addHistory("old-open", "1", kPurgeDate - 400, t);                   // never logged out: stays
    addHistory("open-no-date", "1", kPurgeDate - 5, t, 0, out);    // the logout time plays no part
    addHistory("old-done2", "2", kPurgeDate - 1, t, kPurgeDate - 1, out);
    HistoryPurge p;
    p.batchSize = 2;
    ASSERT_TRUE(p.start(kPurgeDate));
    int steps = 0;
    while (p.step()) ++steps;
    EXPECT_GE(steps, 2) << "the walk goes in batches";
    EXPECT_EQ(p.state(), fw::RunState::Done);
    EXPECT_EQ(p.deleted(), 3);
    EXPECT_EQ(remainingUsers(), (std::set<std::string>{"next-day", "old-open", "open-no-date"}));
    EXPECT_EQ(p.progress().msgD, "3");
    EXPECT_EQ(p.progress().msgE, "records processed");
    EXPECT_EQ(p.progress().msgC, "Process complete. Press Exit Button to proceed");
    EXPECT_EQ(p.progress().msgA, "");
    EXPECT_EQ(p.progress().msgB, "");
    EXPECT_TRUE(AppErrors().history().empty());

    // A second run over the same date deletes nothing and shows no count.
    ASSERT_TRUE(p.start(kPurgeDate));
    EXPECT_EQ(p.run(), fw::RunState::Done);
    EXPECT_EQ(p.deleted(), 0);
    EXPECT_EQ(p.progress().msgD, "");
    EXPECT_EQ(p.progress().msgC, "Process complete. Press Exit Button to proceed");
}

TEST_F(PurgeTest, TheLinesShowTheLastRecordDeletedWhileRunning) {
    addHistory("first", "1", kPurgeDate - 10, 1, kPurgeDate - 10, 2);
    addHistory("second", "1", kPurgeDate - 9, 1, kPurgeDate - 9, 2);
    addHistory("third", "1", kPurgeDate - 8, 1, kPurgeDate - 8, 2);
    HistoryPurge p;
    p.batchSize = 2;
    ASSERT_TRUE(p.start(kPurgeDate));
    ASSERT_TRUE(p.step());
    EXPECT_EQ(p.progress().msgA, "second");
    EXPECT_EQ(p.progress().msgB, std::to_string(kPurgeDate - 9));
    EXPECT_EQ(p.progress().msgD, "2");
    EXPECT_EQ(p.progress().msgC, "");
    EXPECT_FALSE(p.step());
    EXPECT_EQ(p.deleted(), 3);
}

TEST_F(PurgeTest, ABlankDateIsRefusedAndAnEmptyTableCompletes) {
    addHistory("done", "1", kPurgeDate - 1, 1, kPurgeDate - 1, 2);
    HistoryPurge p;
    EXPECT_FALSE(p.start(0));
    ASSERT_TRUE(p.refusal());
    fw::show(*p.refusal());
    EXPECT_EQ(messages(), std::vector<std::string>{std::string(
                              "Purge date cannot be blank.  Please enter a valid date or click cancel to exit ")});
    EXPECT_EQ(Direct("HistAct").count(), 1);
    // After the refusal a date can be posted.
    ASSERT_TRUE(p.start(dayNumber(2000, 1, 1)));  // before every logon
    EXPECT_EQ(p.run(), fw::RunState::Done);
    EXPECT_EQ(p.deleted(), 0);
    EXPECT_EQ(p.progress().msgD, "");
    ASSERT_TRUE(p.start(kPurgeDate));
    EXPECT_EQ(p.run(), fw::RunState::Done);
    EXPECT_EQ(Direct("HistAct").count(), 0);
    ASSERT_TRUE(p.start(kPurgeDate));
    EXPECT_EQ(p.run(), fw::RunState::Done);
    EXPECT_EQ(p.progress().msgC, "Process complete. Press Exit Button to proceed");
}

TEST_F(PurgeTest, AFailedDeletionStopsTheRunAndKeepsTheRest) {
    addHistory("done", "1", kPurgeDate - 1, 1, kPurgeDate - 1, 2);
    addHistory("done2", "1", kPurgeDate - 1, 3, kPurgeDate - 1, 4);
    refuseWrites("HistAct", "DELETE");
    HistoryPurge p;
    ASSERT_TRUE(p.start(kPurgeDate));
    EXPECT_EQ(p.run(), fw::RunState::Failed);
    EXPECT_EQ(p.deleted(), 0);
    // The run shows nothing; its window shows the refusal.
    EXPECT_TRUE(AppErrors().history().empty());
    ASSERT_TRUE(p.refusal());
    fw::show(*p.refusal());
    const auto history = AppErrors().history();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].id, MsgId::RecordNotUpdated);
    EXPECT_EQ(history[0].title, "Record was not updated");
    EXPECT_EQ(p.progress().msgC, "");
    EXPECT_EQ(Direct("HistAct").count(), 2);
}
