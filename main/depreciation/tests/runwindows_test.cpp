// The run windows: the month end driven through its window to the end, in
// batches on the timer with its progress displays, and stopped half way
// (nothing written); their refusals with their messages; the date fields'
// lookup, calendar and defaults; the year end and the purge through theirs.
#include <chrono>
#include <optional>
#include <set>

#include "qm/dep/messages.h"
#include "qm/dep/monthenddates.h"
#include "qm/dep/runwindows.h"
#include "qm/dialogs/calendar.h"
#include "qm/test/tablelock.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

const int32_t kLastYearEnd = monthEnd(2023, 12);

// The window's progress displays, as shown.
struct Shown {
    std::string count, processed, assetNo, detail, status;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Shown& s) {
    return os << "{" << s.count << "|" << s.processed << "|" << s.assetNo << "|" << s.detail << "|" << s.status << "}";
}

class RunWindowTest : public WindowTest {
protected:
    static Shown shown(Window& w) {
        return {shownText(w, "?LOCMSG4"), shownText(w, "?LOCMSG5"), shownText(w, "?LOCMSG1"),
                shownText(w, "?LOCMSG2"), shownText(w, "?LOCMSG3")};
    }
    // `n` straight-line assets of 1000.00 at 12%: 10.00 a month each.
    static void addRegister(int n) {
        std::vector<AssetSpec> specs;
        for (int i = 0; i < n; ++i)
            specs.push_back({.no = "A" + std::to_string(100 + i), .depRate = "12", .depStart = ymd(2020, 1, 1),
                             .purPrice = "1000"});
        addAssets(specs);
    }
    // The month-end window with batches of 10 assets every tenth of a second.
    static void monthEndWindow() {
        MthEndProcessWindow w;
        w.assetsPerTick = 10;
        w.tickHundredths = 10;
        w.Run();
    }
    static void expectNothingPosted() {
        EXPECT_EQ(count("Depn"), 0u);
        EXPECT_EQ(periodStatuses()[0], "O");
        size_t posted = 0;
        for (auto& r : allRecords("Asset")) posted += r.dec(r.field("ASS:DepYtd")) != Decimal(0);
        EXPECT_EQ(posted, 0u) << "assets with a year-to-date depreciation";
    }
};

TEST_F(RunWindowTest, TheMonthEndRunsInBatchesOnTheTimerToItsEnd) {
    addRegister(30);
    addPeriods(2024);
    Script s;
    s.window(std::string("Month End Processing"))
        .check([](Window& w) {
            EXPECT_EQ(w.def().help, "~MonthEndProcessing");
            EXPECT_EQ(w.text("?STRING1"), "The system is about to perform the Month End");
            EXPECT_EQ(w.text("?OKBUTTON"), "&Post");
            EXPECT_EQ(w.text("?CANCEL"), "E&xit");
            EXPECT_EQ(w.control("?MONTHENDDATE").picture, "@d06B");  // the company's dd/mm/yyyy
            EXPECT_EQ(w.control("?LASTYEAREND").tip,
                      "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right "
                      "button to open\na calender.");
            EXPECT_EQ(w.text("?LASTYEAREND"), "");
            EXPECT_EQ(shown(w), Shown{});
            EXPECT_TRUE(w.enabledNow("?CALLLOOKUP")) << "the month-end dates browse is the lookup";
        })
        .type("?MONTHENDDATE", dmy(monthEnd(2024, 1)))
        // Reached while blank, the last year end is period 12's date one year earlier.
        .focus("?LASTYEAREND")
        .check([](Window& w) { EXPECT_EQ(w.text("?LASTYEAREND"), "31/12/2023"); })
        .press("?OKBUTTON")
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?OKBUTTON"));
            EXPECT_FALSE(w.enabledNow("?MONTHENDDATE"));
            EXPECT_FALSE(w.enabledNow("?CALENDAR:2"));
            EXPECT_EQ(shown(w), Shown{});
        })
        .wait(150)  // one timer event: one batch
        .check([](Window& w) {
            EXPECT_EQ(shown(w), (Shown{"10", "records processed", "A109", "10.00",
                                       std::string("Updating Depreciation ... Please Wait")}));
        })
        .wait(1000)
        .check([](Window& w) {
            EXPECT_EQ(shown(w), (Shown{"30", "records processed", "", "",
                                       std::string("Process complete. Press Exit Button to proceed")}));
            EXPECT_TRUE(w.enabledNow("?OKBUTTON"));
            EXPECT_TRUE(w.enabledNow("?MONTHENDDATE"));
        })
        // The same month again is refused; the displays start blank.
        .press("?OKBUTTON")
        .message(std::string("Entry Error Message"),
                 std::string("Month End Process for this period was performed and completed earlier. ||Please ensure "
                             "you have entered the correct month end date. ||You are only allowed to perform Month End "
                             "Processing for open periods |and it must be carried out sequentially i.e. after "
                             "processing Period 1, |the period to perform next should be Period 2 and so on... | "),
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(shown(w), Shown{}); })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, [] { monthEndWindow(); });
    EXPECT_EQ(count("Depn"), 30u);
    EXPECT_EQ(periodStatuses()[0], "C");
    EXPECT_EQ(assetRecord("A117").dec(assetRecord("A117").field("ASS:DepYtd")), dec("10.00"));
    EXPECT_TRUE(AppIni().hasSection("MthEndProcess")) << "the window's position is kept";
}

TEST_F(RunWindowTest, AMonthEndStoppedHalfWayWritesNothing) {
    addRegister(30);
    addPeriods(2024);
    struct Case {
        const char* name;
        bool closeBox;
    } cases[] = {{"Exit", false}, {"the close box", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.window(std::string("Month End Processing"))
            .type("?MONTHENDDATE", dmy(monthEnd(2024, 1)))
            .type("?LASTYEAREND", dmy(kLastYearEnd))
            .press("?OKBUTTON")
            .wait(250)  // two batches posted inside the run's transaction
            .check([](Window& w) {
                EXPECT_EQ(shownText(w, "?LOCMSG4"), "20");
                EXPECT_TRUE(w.enabledNow("?CANCEL"));
            })
            // Meanwhile another station sees nothing of the run.
            .check([](Window&) { EXPECT_EQ(count("Depn"), 0u); });
        if (c.closeBox)
            s.close();
        else
            s.press("?CANCEL");
        s.closed();
        EXPECT_SCRIPT_OK(s, [] { monthEndWindow(); });
        expectNothingPosted();
    }
    // Run again, it posts each asset once.
    Script again;
    again.window(std::string("Month End Processing"))
        .type("?MONTHENDDATE", dmy(monthEnd(2024, 1)))
        .type("?LASTYEAREND", dmy(kLastYearEnd))
        .press("?OKBUTTON")
        .wait(1000)
        .check([](Window& w) { EXPECT_EQ(w.text("?LOCMSG3"), "Process complete. Press Exit Button to proceed"); })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(again, [] { monthEndWindow(); });
    EXPECT_EQ(count("Depn"), 30u);
}

TEST_F(RunWindowTest, TheMonthEndWindowShowsTheRefusalsAndWritesNothing) {
    addRegister(3);
    struct Case {
        const char* name;
        int firstOpen;
        std::string monthEnd, lastYearEnd;
        std::string title;
        std::string_view text;
    } cases[] = {
        {"blank dates", 1, "", "", "", "Month End Date field or Last Year End field  cannot be blank."},
        {"blank last year end", 1, dmy(monthEnd(2024, 1)), "", "",
         "Month End Date field or Last Year End field  cannot be blank."},
        {"a date not in the period table", 1, dmy(ymd(2024, 1, 15)), dmy(kLastYearEnd),
         std::string("Entry Error Message"),
         "The month end date entered is not in the table of month end dates. ||Please select the month end date of an "
         "open period and try again.  Nothing has been posted. |"},
        {"a closed month", 3, dmy(monthEnd(2024, 2)), dmy(kLastYearEnd), std::string("Entry Error Message"),
         "Month End Process for this period was performed and completed earlier. ||Please ensure you have entered the "
         "correct month end date. ||You are only allowed to perform Month End Processing for open periods |and it must "
         "be carried out sequentially i.e. after processing Period 1, |the period to perform next should be Period 2 "
         "and so on... | "},
        {"an earlier month still open", 1, dmy(monthEnd(2024, 3)), dmy(kLastYearEnd),
         std::string("Entry Error Message"),
         "One or more of the financial periods prior to the one you selected |remain open. ||Month End Process must be "
         "carried out sequentially i.e. after processing |Period 1, the Period to be performed next should be Period 2 "
         "and so on... ||Click OK to exit and re-enter the correct Month End Date. |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetPeriods(2024, c.firstOpen);
        const auto before = periodStatuses();
        Script s;
        s.window(std::string("Month End Processing"));
        // A field left blank is never reached (reached while blank, the
        // last year end would be filled).
        if (!c.monthEnd.empty()) s.type("?MONTHENDDATE", c.monthEnd);
        // A date without a period opens the month-end dates browse; leaving
        // it keeps the date.
        if (c.text ==
            "The month end date entered is not in the table of month end dates. ||Please select the month end date of "
            "an open period and try again.  Nothing has been posted. |")
            s.window(std::string(kMonthEndBrowseTitle)).press("?CLOSE").closed();
        if (!c.lastYearEnd.empty()) s.type("?LASTYEAREND", c.lastYearEnd);
        s.press("?OKBUTTON")
            .message(c.title, std::string(c.text), Button::Ok)
            .check([](Window& w) {
                EXPECT_TRUE(w.enabledNow("?OKBUTTON"));
                EXPECT_EQ(w.text("?LOCMSG3"), "");
            })
            .press("?CANCEL")
            .closed();
        EXPECT_SCRIPT_OK(s, [] { monthEndWindow(); });
        EXPECT_EQ(count("Depn"), 0u);
        EXPECT_EQ(periodStatuses(), before);
    }
}

// A failure part way: its message, nothing written, and the window ready for
// another try.
TEST_F(RunWindowTest, AMonthEndThatFailsInItsWindowWritesNothing) {
    addRegister(15);
    addAssets({{.no = "OVERFLOW", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "9999999999999.99",
                .depYtd = "9999999999999.99", .depPrior = "-9999999999999.99"}});
    addPeriods(2024);
    const auto before = allRecords("Asset");
    // Its year to date plus the month's 83333333333.33 does not fit the field.
    std::string why;
    try {
        db::Table t(dict::findTable("Asset")->def);
        t.rec().setDec(t.rec().field("ASS:DepYtd"), dec("10083333333333.32"));
    } catch (const std::exception& e) {
        why = e.what();
    }
    ASSERT_FALSE(why.empty());
    const std::string failure = "Month End Process could not be completed: an error (" +
                                db::fail(db::Err::InvalidValue, "asset OVERFLOW: " + why).text +
                                ") was experienced with the Asset file. ||Nothing has been posted and the period "
                                "remains open. |";
    Script s;
    s.window(std::string("Month End Processing"))
        .type("?MONTHENDDATE", dmy(monthEnd(2024, 1)))
        .type("?LASTYEAREND", dmy(kLastYearEnd))
        .press("?OKBUTTON")
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?OKBUTTON")); })
        .message(std::string("Month End Processing"), failure, Button::Ok)
        .check([](Window& w) {
            EXPECT_TRUE(w.enabledNow("?OKBUTTON"));
            EXPECT_EQ(shownText(w, "?LOCMSG4"), "16");
            EXPECT_NE(w.text("?LOCMSG3"), "Process complete. Press Exit Button to proceed");
        })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, [] { monthEndWindow(); });
    EXPECT_EQ(count("Depn"), 0u);
    EXPECT_EQ(periodStatuses()[0], "O");
    const auto after = allRecords("Asset");
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].sameValues(before[i])) << i;
}

TEST_F(RunWindowTest, TheMonthEndDateIsLookedUpAndTheLastYearEndPickedFromTheCalendar) {
    addPeriods(2024);
    int lookups = 0;
    std::vector<int32_t> openedAt;
    std::optional<int32_t> answer;
    setMonthEndLookup([&](int32_t current) {
        ++lookups;
        openedAt.push_back(current);
        return answer;
    });
    Script s;
    s.window(std::string("Month End Processing"))
        .check([](Window& w) { EXPECT_TRUE(w.enabledNow("?CALLLOOKUP")); })
        // A period's date is taken as it is.
        .type("?MONTHENDDATE", dmy(monthEnd(2024, 2)))
        .check([&](Window& w) {
            EXPECT_EQ(lookups, 0);
            EXPECT_EQ(w.text("?MONTHENDDATE"), "29/02/2024");
        })
        // Another date opens the lookup; leaving it without a choice keeps the date.
        .type("?MONTHENDDATE", dmy(ymd(2024, 2, 15)))
        .check([&](Window& w) {
            EXPECT_EQ(lookups, 1);
            EXPECT_EQ(w.text("?MONTHENDDATE"), "15/02/2024");
            EXPECT_EQ(w.focus(), "?MONTHENDDATE");
            answer = monthEnd(2024, 3);
        })
        // The lookup button opens it whatever the date; the choice becomes the date.
        .press("?CALLLOOKUP")
        .check([&](Window& w) {
            EXPECT_EQ(lookups, 2);
            EXPECT_EQ(w.text("?MONTHENDDATE"), "31/03/2024");
        })
        .type("?LASTYEAREND", "31/12/2023")
        .press("?CALENDAR:2")
        .window(std::string(dialogs::kCalendarTitle))
        .key(key::Right)
        .key(key::Enter)
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?LASTYEAREND"), "01/01/2024"); })
        .press("?CALENDAR:2")
        .window(std::string(dialogs::kCalendarTitle))
        .key(key::Esc)
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?LASTYEAREND"), "01/01/2024"); })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, [] { monthEndWindow(); });
    EXPECT_EQ(openedAt, (std::vector<int32_t>{ymd(2024, 2, 15), ymd(2024, 2, 15)})) << "at the date typed";
    // Without a lookup the button is disabled.
    setMonthEndLookup({});
    Script none;
    none.window(std::string("Month End Processing"))
        .check([](Window& w) { EXPECT_FALSE(w.enabledNow("?CALLLOOKUP")); })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(none, [] { monthEndWindow(); });
    setMonthEndLookup(lookUpMonthEnd);
}

TEST_F(RunWindowTest, TheYearEndWindowRollsTheYearOrShowsItsRefusal) {
    addAssets({{.no = "A1", .depYtd = "1200", .depPrior = "3000", .caYtd = "1200", .caPrior = "3000"}});
    struct Case {
        const char* name;
        int periods;  // 0: an empty period table
        int firstOpen;
        std::string_view refusal;  // empty: the year end runs
    } cases[] = {
        {"no periods: the date stays blank", 0, 0, "Year End Date field cannot be blank. "},
        {"a period still open", 12, 12,
         "Year End Process cannot proceed because one or more of the periods in the current financial year are not "
         "closed.  Please perform Month End Process for those open periods, print out all reports and return to this "
         "process."},
        {"every period closed", 12, 13, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetPeriods(2023, c.firstOpen);
        if (c.periods == 0) {
            db::Table t(dict::findTable("Period")->def);
            ASSERT_TRUE(t.open() && t.lock() && t.empty() && t.unlock());
        }
        Script s;
        s.window(std::string("Year End Processing")).check([&](Window& w) {
            EXPECT_EQ(w.def().help, "~YearEndProcessing");
            // Focused while blank on opening: period 12's date.
            EXPECT_EQ(w.text("?YEARENDDATE"), c.periods ? "31/12/2023" : "");
        });
        s.press("?OKBUTTON");
        if (!c.refusal.empty()) {
            s.message("", std::string(c.refusal), Button::Ok);
        } else {
            s.wait(1000).check([](Window& w) {
                EXPECT_EQ(w.text("?LOCMSG3"), "Process complete. Press Exit Button to proceed");
                EXPECT_EQ(shownText(w, "?LOCMSG4"), "1");
                EXPECT_EQ(w.text("?LOCMSG1"), "");
            });
        }
        s.press("?CANCEL").closed();
        EXPECT_SCRIPT_OK(s, [] {
            YearEndProcessWindow w;
            w.tickHundredths = 10;
            w.Run();
        });
        const db::Record a = assetRecord("A1");
        if (c.refusal.empty()) {
            EXPECT_EQ(a.dec(a.field("ASS:DepPrior")), dec("4200"));
            EXPECT_EQ(periodDates()[0], monthEnd(2024, 1));
            EXPECT_EQ(periodStatuses(), std::vector<std::string>(12, "O"));
        } else {
            EXPECT_EQ(a.dec(a.field("ASS:DepPrior")), dec("3000"));
        }
    }
}

// Period 12's date read from a table another program holds locked: the
// failure is reported with the file message, as a failed read of any list
// is, instead of being taken for an empty calendar. The window goes on, so
// the message does not say that the program ends.
TEST_F(RunWindowTest, APeriodTableThatCannotBeReadIsReportedNotTakenForAnEmptyCalendar) {
    resetPeriods(2023, 13);
    Script s;
    s.window(std::string("Year End Processing"))
        .message("File Access Error",
                 "File Period could not be opened.  Error: File Is Locked.",
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.text("?YEARENDDATE"), ""); })
        .press("?CANCEL")
        .closed();
    std::string why = ui::runScript(s, [&] {
        struct Held {
            fw::FileManager& per = fw::Access("Period");
            Held() { EXPECT_EQ(per.Open(), Level::Benign); }
            ~Held() { per.Close(); }
        } held;  // open before the lock, so that the read is what fails
        qm::test::TableLock lock(dir.path() / "PERIOD.TPS");
        YearEndProcessWindow w;
        w.Run();
    });
    EXPECT_EQ(why, "");
}

TEST_F(RunWindowTest, ThePurgeWindowRemovesDisposedAssetsOrRefusesABlankDate) {
    addAssets({{.no = "GONE", .disposal = "SO", .dispDate = ymd(2024, 3, 1)},
               {.no = "KEPT", .disposal = "SO", .dispDate = ymd(2024, 8, 1)},
               {.no = "INUSE"}});
    addRecord("Depn", {{"DEP:AssetNo", "GONE"}, {"DEP:Amount", "10.00"}});
    addRecord("Disposal", {{"DIS:AssetNo", "GONE"}, {"DIS:DISPOSAL", "SO"}});
    Script s;
    s.window(std::string("Purge Scrapped & Disposed Assets"))
        .check([](Window& w) {
            EXPECT_EQ(w.def().help, "~PurgeScrapped/DisposedAsset");
            EXPECT_EQ(w.control("?LOCMSG4").picture, "@n6B");
        })
        .press("?OKBUTTON")
        .message("", std::string("Purge date cannot be blank.  Please enter a valid date or click cancel to exit "),
                 Button::Ok)
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?PURGEDATE"); })
        .type("?PURGEDATE", "30/06/2024")
        .press("?OKBUTTON")
        .wait(1000)
        .check([](Window& w) {
            EXPECT_EQ(shownText(w, "?LOCMSG4"), "3");
            EXPECT_EQ(w.text("?LOCMSG5"), "records processed");
            EXPECT_EQ(w.text("?LOCMSG3"), "Process complete. Press Exit Button to proceed");
        })
        .press("?CANCEL")
        .closed();
    EXPECT_SCRIPT_OK(s, [] {
        PurgeScrapWindow w;
        w.assetsPerTick = 2;
        w.tickHundredths = 10;
        w.Run();
    });
    EXPECT_EQ(column("Asset", "ASS:AssetNo"), (std::vector<std::string>{"KEPT", "INUSE"}));
    EXPECT_EQ(count("Depn"), 0u);
    EXPECT_EQ(count("Disposal"), 0u);
}

}  // namespace

namespace {

// The headless backend on the real clock: a timer is due when its time has
// really passed, so that a batch that outlasts the timer's interval finds
// the next timer event already due, as under a window system.
class RealClockBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;
    std::int64_t nowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
};

}  // namespace

// A month end of more than a second with the window's own batches and
// timer: between its batches the loop gets control back again and again
// (the window's progress shows new counts each time it looks), and Exit
// half way stops it with nothing of the period written.
TEST_F(RunWindowTest, ALongMonthEndAnswersWhileItRunsAndExitHalfWayWritesNothing) {
    constexpr int kAssets = 40000;
    addRegister(kAssets);
    addPeriods(2024);
    std::vector<std::string> seen;  // the record count each time the loop had control
    Script s;
    s.window(std::string("Month End Processing"))
        .type("?MONTHENDDATE", dmy(monthEnd(2024, 1)))
        .type("?LASTYEAREND", dmy(kLastYearEnd))
        .press("?OKBUTTON");
    for (int i = 0; i < 6; ++i)
        s.wait(60).check([&](Window& w) { seen.push_back(shownText(w, "?LOCMSG4")); });
    s.press("?CANCEL").closed();

    RealClockBackend be(std::move(s));
    std::string why;
    try {
        ui::run(be, [] {
            MthEndProcessWindow w;  // the window's own batch size and timer
            w.Run();
        });
    } catch (const std::exception& e) {
        why = e.what();
    }
    EXPECT_EQ(why, "");
    std::set<std::string> counts;
    for (const std::string& c : seen)
        if (!c.empty() && c != std::to_string(kAssets)) counts.insert(c);
    EXPECT_GE(counts.size(), 3u) << "the progress while the run went: " << ::testing::PrintToString(seen);
    expectNothingPosted();
}
