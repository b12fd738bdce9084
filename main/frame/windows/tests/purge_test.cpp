// The purge window: a blank date is refused and the window stays usable; a
// posted date deletes the finished logons up to and including it, showing
// the count and the completion line.
#include "fixture.h"
#include "qm/frame/messages.h"

using namespace fwtest;

namespace {

class PurgeWindowTest : public FrameWindowsTest {};

std::vector<std::string> remaining() {
    std::vector<std::string> out;
    for (auto& r : Direct("HistAct").all())
        out.push_back(text(r, "HIS:UserID") + " " + std::to_string(r.num(r.field("HIS:LogonDate"))));
    return out;
}

}  // namespace

TEST_F(PurgeWindowTest, ABlankDateIsRefusedAndAPostedDatePurgesTheFinishedLogonsUpToIt) {
    const int32_t d1 = dayNumber(2024, 3, 1), d2 = dayNumber(2024, 3, 2), d3 = dayNumber(2024, 3, 3);
    addHistory("alice", "1", d1, timeOf(9, 0), d1, timeOf(17, 0));
    addHistory("old", "1", dayNumber(2023, 1, 1), timeOf(9, 0));  // never logged out: stays
    addHistory("bob", "1", d2, timeOf(9, 0), d2, timeOf(17, 0));   // on the purge date: goes
    addHistory("carol", "1", d3, timeOf(9, 0), d3, timeOf(17, 0)); // the day after: stays
    Script s;
    s.window("Purge User Logon History")
        .check([](Window& w) { EXPECT_EQ(w.control("?PURGEDATE").picture, "@d06B"); })
        .press("?OKBUTTON")
        .message("", std::string("Purge date cannot be blank.  Please enter a valid date or click cancel to exit "),
                 Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?PURGEDATE");
            EXPECT_EQ(w.text("?MSGC"), "");
        })
        .type("?PURGEDATE", "02/03/2024")
        .press("?OKBUTTON")
        .wait(500)
        .check([&](Window& w) {
            EXPECT_EQ(w.text("?MSGD"), "     2");
            EXPECT_EQ(w.text("?MSGE"), "records processed");
            EXPECT_EQ(w.text("?MSGA"), "");
            EXPECT_EQ(w.text("?MSGC"), "Process complete. Press Exit Button to proceed");
            EXPECT_TRUE(w.enabledNow("?OKBUTTON"));
        })
        // Posting the same date again deletes nothing more and shows no count.
        .press("?OKBUTTON")
        .wait(500)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?MSGD"), std::string(6, ' '));
            EXPECT_EQ(w.text("?MSGC"), "Process complete. Press Exit Button to proceed");
        })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, PurgeHistAct);
    EXPECT_EQ(remaining(), (Lines{"old " + std::to_string(dayNumber(2023, 1, 1)), "carol " + std::to_string(d3)}));
}

// The count stands right-aligned with its thousands marked.
TEST_F(PurgeWindowTest, TheCountOfAThousandDeletionsShowsItsThousandsMarked) {
    const int32_t day = dayNumber(2024, 3, 1);
    for (int i = 0; i < 1234; ++i) addHistory("u" + std::to_string(i), "1", day, timeOf(9, 0), day, timeOf(17, 0));
    Script s;
    s.window("Purge User Logon History")
        .type("?PURGEDATE", "01/03/2024")
        .press("?OKBUTTON")
        .wait(5000)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?MSGC"), "Process complete. Press Exit Button to proceed");
            EXPECT_EQ(w.text("?MSGD"), " 1,234");
        })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, PurgeHistAct);
    EXPECT_TRUE(remaining().empty());
}
