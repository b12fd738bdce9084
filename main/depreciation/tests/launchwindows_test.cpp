// The period report launch windows: what opening does (the company's date
// format, the original-currency box), the report each button calls in either
// currency, the buttons disabled while their reports are not part of the
// program, the lookups of the month-end date and the asset numbers, and the
// disposal journal's check of its date range.
#include <map>

#include "qm/dep/globals.h"
#include "qm/dep/launchwindows.h"
#include "qm/dep/monthenddates.h"
#include "qm/dialogs/calendar.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "recordtest.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::ui;

namespace {

struct LaunchWindow {
    const char* procedure;
    std::string_view title;
    void (*run)();
    const char* help;
    std::vector<const char*> dates;
    bool ocNeedsCurrency;
    const char* ownPicture;  // the date entries' picture for an unknown format
};

const LaunchWindow kWindows[] = {
    {"PrnPostJournal", kPostJournalTitle, PrnPostJournal, "~PostingJournal", {"?MAINMONTHENDDATE"}, true, "@d02"},
    {"PrnMthEndDepn", kMthEndDepnTitle, PrnMthEndDepn, "~DepreciationReport", {"?MAINMONTHENDDATE"}, true, "@d02"},
    {"YEAssetDisposal", kAssetDisposalTitle, YEAssetDisposal, "~PrintAssetPurchased", {"?STARTDATE", "?ENDDATE"},
     false, "@d06"},
    {"PrnDisposalJournal", kDisposalJournalTitle, PrnDisposalJournal, "~AssetDisposalPostingJournal",
     {"?STARTDATE", "?ENDDATE"}, true, "@d02"},
};

const LaunchWindow& launchWindow(std::string_view procedure) {
    for (const auto& w : kWindows)
        if (procedure == w.procedure) return w;
    throw std::out_of_range(std::string(procedure));
}

class LaunchWindowsTest : public RecordWindowTest {
protected:
    void SetUp() override {
        RecordWindowTest::SetUp();
        withdrawAll();
    }
    void TearDown() override {
        withdrawAll();
        RecordWindowTest::TearDown();
    }

    // Takes every report and asset list out of the program again.
    static void withdrawAll() {
        for (const ReportChoice& c : reportChoices()) {
            frame::procedures().add(std::string(c.original), {});
            frame::procedures().add(std::string(c.home), {});
        }
        frame::procedures().add(std::string(kAssetListFrom), {});
        frame::procedures().add(std::string(kAssetListTo), {});
    }
    // Every report of the table stands in as a stub that notes its call.
    void addReports() {
        for (const ReportChoice& c : reportChoices())
            for (std::string_view name : {c.original, c.home})
                frame::procedures().add(std::string(name), [this, n = std::string(name)] { printed.push_back(n); });
    }
    std::vector<std::string> printed;
};

TEST_F(LaunchWindowsTest, OpeningTakesTheCompanysDateFormatAndClearsTheCurrencyBox) {
    struct Case {
        const char* name;
        const char* format;
        const char* currency;
    } cases[] = {{"dd/mm/yyyy, a home currency", "C", "USD"}, {"an unknown format, no currency", "X", ""}};
    for (const auto& c : cases) {
        setDateFormat(c.format);
        frame::globals().GLO_OrigCurrency = c.currency;
        for (const LaunchWindow& lw : kWindows) {
            SCOPED_TRACE(std::string(c.name) + ": " + lw.procedure);
            depGlobals().GLO_OC = "Y";
            depGlobals().StartDate = 0;  // a zero date shows as an empty field
            Script s;
            s.window(std::string(lw.title))
                .check([&](Window& w) {
                    EXPECT_EQ(w.def().help, lw.help);
                    EXPECT_EQ(depGlobals().GLO_OC, "N");
                    EXPECT_FALSE(w.control("?GLO:OC").on) << "the box is clear on every opening";
                    const bool usable = !lw.ocNeedsCurrency || *c.currency;
                    EXPECT_EQ(w.enabledNow("?GLO:OC"), usable);
                    for (const char* id : lw.dates) {
                        EXPECT_EQ(w.control(id).picture, *c.format == 'C' ? "@d06" : lw.ownPicture) << id;
                        if (std::string(id) == "?STARTDATE") {
                            EXPECT_EQ(w.text(id), "");
                        }
                    }
                    // No report is part of the program yet.
                    for (const ReportChoice& r : reportChoices()) {
                        if (r.window == lw.procedure) {
                            EXPECT_TRUE(w.control(r.button).disabled) << r.button;
                        }
                    }
                })
                .press("?CANCELBUTTON")
                .closed();
            EXPECT_SCRIPT_OK(s, lw.run);
            EXPECT_TRUE(AppIni().hasSection(lw.procedure));
        }
    }
}

// Every print button calls the procedure of the choice table: the
// original-currency one with the box ticked, the home-currency one without.
TEST_F(LaunchWindowsTest, EachButtonCallsItsReportInTheChosenCurrency) {
    addReports();
    frame::globals().GLO_OrigCurrency = "USD";
    std::map<std::string_view, std::vector<const ReportChoice*>> byWindow;
    for (const ReportChoice& c : reportChoices()) byWindow[c.window].push_back(&c);
    ASSERT_EQ(byWindow.size(), 4u);
    for (const auto& [procedure, choices] : byWindow) {
        SCOPED_TRACE(std::string(procedure));
        const LaunchWindow& lw = launchWindow(procedure);
        printed.clear();
        std::vector<std::string> expected;
        Script s;
        s.window(std::string(lw.title));
        for (bool oc : {false, true}) {
            if (oc) s.press("?GLO:OC");
            for (const ReportChoice* c : choices) {
                if (!c->tab.empty()) s.choose("?SHEET1", std::stoi(std::string(c->tab.substr(4))));
                s.press(std::string(c->button));
                expected.emplace_back(oc ? c->original : c->home);
            }
        }
        s.press("?CANCELBUTTON").closed();
        EXPECT_SCRIPT_OK(s, lw.run);
        EXPECT_EQ(printed, expected);
    }
}

TEST_F(LaunchWindowsTest, TheDisposalJournalRefusesAFromDateAfterTheToDate) {
    addReports();
    struct Case {
        const char* name;
        std::string from, to;
        bool refused;
    } cases[] = {
        {"FROM after TO", "31/03/2024", "01/03/2024", true},
        {"FROM set, TO empty", "31/03/2024", "", true},
        {"equal dates", "15/03/2024", "15/03/2024", false},
        {"both empty", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        depGlobals().StartDate = depGlobals().EndDate = 0;
        printed.clear();
        Script s;
        s.window(std::string(kDisposalJournalTitle));
        if (!c.from.empty()) s.type("?STARTDATE", c.from);
        if (!c.to.empty()) s.type("?ENDDATE", c.to);
        s.press("?BUTTON3");
        if (c.refused) s.message("", "Invalid selection.  FROM: field cannot be greater than TO: field ", Button::Ok);
        s.check([&](Window& w) { EXPECT_EQ(w.text("?STARTDATE"), c.from); }).press("?CANCELBUTTON").closed();
        EXPECT_SCRIPT_OK(s, PrnDisposalJournal);
        const std::vector<std::string> journal{"DisposalPostingJournalRpt"};
        EXPECT_EQ(printed, c.refused ? std::vector<std::string>{} : journal);
    }
    // The disposal report prints with its dates in any order.
    printed.clear();
    depGlobals().StartDate = ymd(2024, 3, 31);
    depGlobals().EndDate = ymd(2024, 3, 1);
    Script any;
    any.window(std::string(kAssetDisposalTitle)).press("?BUTTON3:2").press("?CANCELBUTTON").closed();
    EXPECT_SCRIPT_OK(any, YEAssetDisposal);
    EXPECT_EQ(printed, std::vector<std::string>{"AssetDisposalByAssetNoRpt"});
}

TEST_F(LaunchWindowsTest, TheCalendarButtonsPickTheRangesDates) {
    Script s;
    s.window(std::string(kDisposalJournalTitle))
        .type("?STARTDATE", "10/03/2024")
        .press("?CALENDAR")
        .window(std::string(dialogs::kCalendarTitle))
        .key(key::Right)
        .key(key::Enter)
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?STARTDATE"), "11/03/2024"); })
        .press("?CALENDAR:2")
        .window(std::string(dialogs::kCalendarTitle))
        .key(key::Esc)
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?ENDDATE"), ""); })
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnDisposalJournal);
    EXPECT_EQ(depGlobals().StartDate, ymd(2024, 3, 11));
}

// A month-end date without a period opens the month-end date list; leaving
// it keeps the typed date, picking replaces it. The date is one for all the
// launch windows.
TEST_F(LaunchWindowsTest, TheMonthEndDateIsLookedUpInThePeriodTable) {
    addPeriods(2024);
    const std::string list(kMonthEndBrowseTitle);
    Script s;
    s.window(std::string(kPostJournalTitle))
        .type("?MAINMONTHENDDATE", "29/02/2024")  // a period's date: no list
        .type("?MAINMONTHENDDATE", "15/02/2024")
        .window(list)
        .press("?CLOSE")
        .closed()
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?MAINMONTHENDDATE");
            EXPECT_EQ(w.text("?MAINMONTHENDDATE"), "15/02/2024");
        })
        .type("?MAINMONTHENDDATE", "15/04/2024")
        .window(list)
        .check([](Window& w) { EXPECT_EQ(w.control("?BROWSE:1").choice, 4); })
        .press("?SELECT:2")
        .closed()
        .check([](Window& w) { EXPECT_EQ(w.text("?MAINMONTHENDDATE"), "30/04/2024"); })
        .press("?CALLLOOKUP")
        .window(list)
        .choose("?BROWSE:1", 6)
        .press("?SELECT:2")
        .closed()
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(s, PrnPostJournal);
    EXPECT_EQ(depGlobals().MainMonthEndDate, monthEnd(2024, 6));

    Script next;
    next.window(std::string(kMthEndDepnTitle))
        .check([](Window& w) { EXPECT_EQ(w.text("?MAINMONTHENDDATE"), "30/06/2024"); })
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(next, PrnMthEndDepn);
}

// The asset lists belong to a later subsystem: until they are part of the
// program their buttons are disabled and a number without an asset stays as
// typed; then they pick the numbers.
TEST_F(LaunchWindowsTest, TheAssetNumbersAreLookedUpOnceTheAssetListsArePartOfTheProgram) {
    addRegister();
    Script without;
    without.window(std::string(kAssetDisposalTitle))
        .check([](Window& w) {
            EXPECT_FALSE(w.enabledNow("?CALLLOOKUP"));
            EXPECT_FALSE(w.enabledNow("?CALLLOOKUP:2"));
        })
        .type("?MAINSTARTNO", "NOPE")
        .check([](Window& w) {
            EXPECT_EQ(w.focus(), "?MAINSTARTNO");
            EXPECT_EQ(w.text("?MAINSTARTNO"), "NOPE");
        })
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(without, YEAssetDisposal);

    // Stand-ins for the lists: each notes where it opened and picks an asset.
    std::vector<std::string> opened;
    auto list = [&opened](const char* pick) {
        return [&opened, pick] {
            fw::FileManager& ass = fw::Access("Asset");
            opened.push_back(std::string(ass["ASS:AssetNo"].text()) + ":" +
                             (WindowRequest() == Request::Select ? "select" : "other"));
            WindowRequest() = Request::None;
            ass["ASS:AssetNo"] = pick;
            WindowResponse() = Response::Completed;
        };
    };
    frame::procedures().add(std::string(kAssetListFrom), list("A2"));
    frame::procedures().add(std::string(kAssetListTo), list("A3"));
    Script with;
    with.window(std::string(kAssetDisposalTitle))
        .type("?MAINSTARTNO", "A1")  // an asset: no list
        .type("?MAINSTARTNO", "NOPE")
        .check([](Window& w) { EXPECT_EQ(w.text("?MAINSTARTNO"), "A2"); })
        .press("?CALLLOOKUP:2")
        .check([](Window& w) { EXPECT_EQ(w.text("?MAINENDNO"), "A3"); })
        .press("?CANCELBUTTON")
        .closed();
    EXPECT_SCRIPT_OK(with, YEAssetDisposal);
    EXPECT_EQ(opened, (std::vector<std::string>{"NOPE:select", ":select"}));
    EXPECT_EQ(depGlobals().MainStartNo, "A2");
    EXPECT_EQ(depGlobals().MainEndNo, "A3");
}

}  // namespace
