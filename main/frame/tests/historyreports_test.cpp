// The two logon-history reports through the report engine, and the checks
// of their selection window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "framefixture.h"
#include "qm/common/test/controlplaces.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/widestcodes.h"
#include "qm/dict/handdown.h"
#include "qm/frame/historyreports.h"
#include "qm/frame/messages.h"
#include "qm/report/headless.h"
#include "qm/report/outputs.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::report;

namespace {

// The hooks of one run: the output chosen up front, a preview that does the
// given actions, the files the save dialog answers.
struct Hooks {
    // The output this would answer if it were asked. Its list of requests lets a test prove that
    // the question never came up.
    PresetChooser chooser;
    RecordingProgress progress;
    ScriptedPreviewer previewer;
    PresetSaveDialog dialog;
    RecordingPrinter printer;
    // The actions are carried out in the preview in the order given, and the files answer the save
    // dialog, so a run with two SaveAs actions needs two files.
    Hooks(Output choice, std::vector<ScriptedPreviewer::Action> actions = {},
          std::vector<std::filesystem::path> files = {})
        : chooser(choice), previewer(std::move(actions)), dialog(std::move(files)) {}
    // Hands out pointers to this object's own members, so the Hooks must outlive the run and stay
    // where they are. What the run did is read from the same members afterwards.
    RunServices services() {
        RunServices s;
        s.chooser = &chooser;
        s.progress = &progress;
        s.previewer = &previewer;
        s.saveDialog = &dialog;
        s.printer = &printer;
        // A constant clock: no time seems to pass during a run, however slow the machine is.
        s.clock = [] { return 0; };
        return s;
    }
    // Every page of the preview as text lines.
    std::vector<std::vector<std::string>> pages() const {
        // Stays empty when the run never reached the preview, so a test must check the page count
        // before it reads pages[0].
        std::vector<std::vector<std::string>> out;
        if (previewer.pages)
            for (const auto& p : previewer.pages->pages) out.push_back(textDump(p));
        return out;
    }
};

class HistoryReportTest : public FrameTest {
protected:
    // The base set-up comes first because it creates the Company table and its record, which the
    // reports print from. The six logons are added out of order on purpose: a report that printed
    // them as stored would fail the expected pages.
    void SetUp() override {
        FrameTest::SetUp();
        wnd::setCompanyTable(dict::companyTable());
        const int32_t d1 = dayNumber(2024, 3, 1), d2 = dayNumber(2024, 3, 2), d3 = dayNumber(2024, 3, 3);
        addHistory("bob", "2", d2, timeOf(8, 5, 9), d2, timeOf(17, 30));
        addHistory("alice", "1", d1, timeOf(14, 0), d1, timeOf(16, 1, 2));
        // A logout date and time of 0 stand for a session without a logout; the expected pages
        // show both columns blank for it.
        addHistory("alice", "1", d3, timeOf(9, 15), 0, 0);  // still logged on
        addHistory("Carol", "0", d2, timeOf(7, 59), d2, timeOf(8, 0));
        // One day before the period starts, so a report that ignored the FROM date would show a
        // line too many.
        addHistory("alice", "1", dayNumber(2024, 2, 29), timeOf(10, 0), dayNumber(2024, 2, 29), timeOf(11, 0));
        addHistory("dave", "1", d1, timeOf(12, 0), d1, timeOf(12, 30));
        // The default selection, 1 to 3 March and alice to bob. Tests that need another one
        // overwrite these program-wide values before their run.
        Globals& g = globals();
        g.MainStartDate = d1;
        g.MainEndDate = d3;
        g.MainStartUser = "alice";
        g.MainEndUser = "bob";
    }

    // The two reports as a family for the wide-data checks; one printed
    // into the preview of `hooks_`: its pages, or what it said.
    struct Member {
        const char* procedure;
        HistoryReport which;
    };
    static constexpr Member kMembers[] = {{"LogonHistoryByUserIDRpt", HistoryReport::ByUserID},
                                          {"LogonHistoryByDateRpt", HistoryReport::ByDate}};
    // Runs one report and returns either its pages or the messages that explain their absence. The
    // pages are borrowed from hooks_, not copied, so they are valid only until the next call.
    common::test::MemberPages print(const Member& m) {
        // Builds new hooks for this run and destroys those of the run before, with their pages.
        hooks_.emplace(Output::Print);
        common::test::MemberPages got;
        if (runLogonHistoryReport(m.which, hooks_->services()) == Response::Completed && hooks_->previewer.pages)
            got.pages = &*hooks_->previewer.pages;
        // Reading the messages also clears them, so the next member starts with none of this
        // one's.
        got.said = messages();
        return got;
    }
    // Kept in the fixture rather than in print(), because the pages handed out there must still
    // exist after it returns.
    std::optional<Hooks> hooks_;
};

}  // namespace

// Three of the six logons remain, in order of user ID and then of date. The times from 0 to 9
// o'clock print without a leading zero here ("9:15:00"), while the report by date prints
// "09:15:00".
TEST_F(HistoryReportTest, ByUserIDListsTheUserRangeWithinThePeriod) {
    Hooks h(Output::Print);
    EXPECT_EQ(runLogonHistoryReport(HistoryReport::ByUserID, h.services()), Response::Completed);
    const auto pages = h.pages();
    // An ASSERT, because pages[0] below would be read out of range if no page had come.
    ASSERT_EQ(pages.size(), 1u);
    // "Carol" sorts before "alice" with letter case counting; alice's logon
    // of 29 February is outside the period; dave is outside the user range.
    const std::vector<std::string> expected = {
        "                                                                  Tarnwick Holdings Ltd",
        "                                                              User Logon History By User ID",
        "           Print From : alice              to bob",
        "           Period :    01/03/2024          to 03/03/2024                                                      "
        "                            Date :  05/03/2024",
        "           User ID                   Level                                               Logon Date         "
        "Logon Time            Logout Date      Logout Time",
        "           alice                     1                                                   01/03/2024        "
        "14:00:00               01/03/2024       16:01:02",
        "           alice                     1                                                   03/03/2024        "
        "9:15:00",
        "           bob                       2                                                   02/03/2024        "
        "8:05:09                02/03/2024       17:30:00",
        "           Total records :           3",
        "                                                                                                              "
        "                                                 1",
    };
    // Whole lines are compared, blanks included, so a control that moves by a column in the text
    // dump fails the test as a wrong value does.
    EXPECT_EQ(pages[0], expected);
    EXPECT_EQ(h.previewer.shown, 1);
    EXPECT_EQ(h.progress.openedAs, std::vector<std::string>{"LogonHistoryByUserIDRpt"});
}

// The user range is still set to alice and bob, yet Carol and dave are listed: this report selects
// by the period alone. Only the logon of 29 February is left out, which gives 5 records. Within a
// day the logon time decides, so dave at 12:00 comes before alice at 14:00.
TEST_F(HistoryReportTest, ByDateListsEveryUserInDateOrder) {
    Hooks h(Output::Print);
    EXPECT_EQ(runLogonHistoryReport(HistoryReport::ByDate, h.services()), Response::Completed);
    const auto pages = h.pages();
    ASSERT_EQ(pages.size(), 1u);
    const std::vector<std::string> expected = {
        "                                                                  Tarnwick Holdings Ltd",
        "                                                                User Logon History By Date",
        "           Period : 01/03/2024    to 03/03/2024                                                               "
        "                            Date :  05/03/2024",
        "           Logon Date & Time                 Logout Date & Time                             User ID       "
        "                Level",
        "           01/03/2024      12:00:00          01/03/2024     12:30:00                        dave          "
        "                1",
        "           01/03/2024      14:00:00          01/03/2024     16:01:02                        alice         "
        "                1",
        "           02/03/2024      07:59:00          02/03/2024     08:00:00                        Carol         "
        "                0",
        "           02/03/2024      08:05:09          02/03/2024     17:30:00                        bob           "
        "                2",
        "           03/03/2024      09:15:00                                                         alice         "
        "                1",
        "           Total records :   5",
        "                                                                                                              "
        "                                                 1",
    };
    EXPECT_EQ(pages[0], expected);
}

TEST_F(HistoryReportTest, OneUserAndTheCompanysFormats) {
    // FROM and TO the same user: that user's logons in the period, oldest first.
    globals().MainStartUser = globals().MainEndUser = "alice";
    // Moves the start back one day, to 29 February, so that alice's earliest logon joins the two
    // of March and the count becomes three.
    globals().MainStartDate = dayNumber(2024, 2, 29);
    {
        // The block ends the test's own use of the Company table before the report runs and reads
        // the changed record.
        Direct com("Company");
        // Positions the table and reads its first record, the one the fixture added; put() then
        // rewrites that record rather than adding a second.
        ASSERT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        // With "A" the month comes first: 29 February prints as 02/29/2024, where the fixture's
        // "C" would give 29/02/2024.
        com.rec()["COM:DateFormat"] = "A";
        com.rec()["COM:SubCo"] = "Northern Division";
        ASSERT_TRUE(com.t.put().ok());
    }
    Hooks h(Output::Print);
    EXPECT_EQ(runLogonHistoryReport(HistoryReport::ByUserID, h.services()), Response::Completed);
    const auto pages = h.pages();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> details;
    // Picks out the record lines. The "Print From" line names alice too and has to be left out, or
    // four lines would be counted instead of three.
    for (const auto& line : pages[0])
        if (line.find("alice ") != std::string::npos && line.find("Print From") == std::string::npos)
            details.push_back(line);
    ASSERT_EQ(details.size(), 3u);
    EXPECT_NE(details[0].find("02/29/2024"), std::string::npos);
    EXPECT_NE(details[1].find("03/01/2024"), std::string::npos);
    EXPECT_NE(details[2].find("03/03/2024"), std::string::npos);
    EXPECT_NE(pages[0][0].find("Northern Division"), std::string::npos);  // the sub-company heads the page
    EXPECT_EQ(pages[0][0].find("Tarnwick"), std::string::npos);
}

TEST_F(HistoryReportTest, AnEmptySelectionGivesNoRecordsAndNoPreview) {
    // A complete and valid period, one single day, on which nobody logged on. The selection itself
    // is therefore in order and only the data is lacking.
    globals().MainStartDate = globals().MainEndDate = dayNumber(2023, 1, 1);
    for (HistoryReport which : {HistoryReport::ByUserID, HistoryReport::ByDate}) {
        Hooks h(Output::Print);
        EXPECT_EQ(runLogonHistoryReport(which, h.services()), Response::Cancelled);
        EXPECT_EQ(h.previewer.shown, 0);
        // Read straight from the history, not through messages(), because that keeps only the
        // texts and the message's id is wanted here.
        const auto shownNow = AppErrors().history();
        ASSERT_EQ(shownNow.size(), 1u);
        EXPECT_EQ(shownNow[0].id, MsgId::NoRecords);
        // Without this the second report would find two messages and fail the count of one.
        AppErrors().clearHistory();
    }
}

// No output question: the progress window, then the preview, whose Print
// goes to the printer and whose Save As writes the files (here PDF and XML).
// A chooser that would answer PDF is never asked.
TEST_F(HistoryReportTest, RunsStraightToThePreviewWhichPrintsAndWritesAValidPdfAndTaggedXml) {
    const std::filesystem::path pdf = dir.path() / "history.pdf", xml = dir.path() / "history.xml";
    // Three actions but two files: Print asks for no file name, so the first SaveAs takes the PDF
    // path and the second the XML path.
    Hooks h(Output::Pdf,
            {{ScriptedPreviewer::Action::Print},
             {ScriptedPreviewer::Action::SaveAs, Generator::Pdf},
             {ScriptedPreviewer::Action::SaveAs, Generator::Xml}},
            {pdf, xml});
    EXPECT_EQ(runLogonHistoryReport(HistoryReport::ByDate, h.services()), Response::Completed);
    EXPECT_TRUE(h.chooser.requests.empty()) << "no output question";
    EXPECT_EQ(h.progress.openedAs, std::vector<std::string>{"LogonHistoryByDateRpt"});
    // One result for each scripted action, in order: the print and both saves succeeded.
    ASSERT_EQ(h.previewer.results, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(h.printer.pagesPrinted, std::vector<std::size_t>{1}) << "Print went to the printer";
    EXPECT_EQ(h.dialog.titles.size(), 2u) << "only the two files were asked for";
    // Opened as binary because a PDF is not text and its bytes must arrive unchanged.
    std::ifstream pin(pdf, std::ios::binary);
    std::stringstream pdfBytes;
    pdfBytes << pin.rdbuf();
    // rfind with position 0 can match only at the very start, so this asks whether the file begins
    // with the PDF signature.
    EXPECT_EQ(pdfBytes.str().rfind("%PDF-", 0), 0u);
    EXPECT_NE(pdfBytes.str().find("LogonHistoryByDateRpt"), std::string::npos);  // producer and subject
    // The structure of the PDF is checked only on machines that have qpdf; elsewhere the test goes
    // on without that check.
    if (std::system("command -v qpdf >/dev/null 2>&1") == 0) {
        const std::string cmd = "qpdf --check '" + pdf.string() + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
    std::ifstream xin(xml);
    std::stringstream xmlText;
    xmlText << xin.rdbuf();
    // Each element's content stands on its own indented line (lines end in CR LF).
    std::string compact;
    // The loop joins the XML into one line by dropping line breaks and the blanks that follow
    // them. Blanks inside a text stay, so "Total records :" is still found as written. A value on
    // a line of its own thus ends up directly between its tags, as in
    // <HIS_UserID>Carol</HIS_UserID>.
    bool lineStart = false;
    for (char ch : xmlText.str()) {
        if (ch == '\n' || ch == '\r') {
            lineStart = true;
            continue;
        }
        if (lineStart && ch == ' ') continue;
        lineStart = false;
        compact += ch;
    }
    // In a tag the colon of a field name becomes an underscore, HIS:UserID giving HIS_UserID. For
    // the page number only the opening tag is looked for, not the value.
    for (const char* element : {"<String4>User Logon History By Date</String4>", "<HIS_UserID>Carol</HIS_UserID>",
                                "<VarLogonDate>02/03/2024</VarLogonDate>", "<String26>Total records :</String26>",
                                "<ReportPageNumber>"})
        EXPECT_NE(compact.find(element), std::string::npos) << element;
}

// A selection is refused before any report starts. The cases also fix which complaint wins: with
// only TO blank, "alice" is greater than a blank and d1 is greater than 0, so the answer is the
// FROM/TO message; the completion message comes when both ends are blank and the comparison finds
// nothing wrong.
TEST_F(HistoryReportTest, PrintReportChecksTheSelectionFirst) {
    const int32_t d1 = dayNumber(2024, 3, 1), d3 = dayNumber(2024, 3, 3);
    struct Case {
        const char* name;
        HistoryReport which;
        const char* from;
        const char* to;
        int32_t start, end;
        std::string_view message;  // "" when it prints
    };
    // "bob  " against "bob" would be FROM after TO if trailing blanks counted. In the cases by
    // date the users are blank or reversed, to show that they are not looked at.
    const Case cases[] = {
        {"all given", HistoryReport::ByUserID, "alice", "bob", d1, d3, ""},
        {"FROM user after TO", HistoryReport::ByUserID, "bob", "alice", d1, d3,
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"FROM user, TO blank", HistoryReport::ByUserID, "alice", "", d1, d3,
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"trailing blanks ignored", HistoryReport::ByUserID, "bob  ", "bob", d1, d3, ""},
        {"FROM date, TO blank", HistoryReport::ByUserID, "alice", "bob", d1, 0,
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"FROM date after TO", HistoryReport::ByUserID, "alice", "bob", d3, d1,
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"both users blank", HistoryReport::ByUserID, "", "", d1, d3,
         "Field completion error.  All fields must be duly completed "},
        {"no period", HistoryReport::ByUserID, "alice", "bob", 0, 0,
         "Field completion error.  All fields must be duly completed "},
        {"by date: users play no part", HistoryReport::ByDate, "", "", d1, d3, ""},
        {"by date: FROM user after TO", HistoryReport::ByDate, "bob", "alice", d1, d3, ""},
        {"by date: FROM date after TO", HistoryReport::ByDate, "", "", d3, d1,
         "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {"by date: no period", HistoryReport::ByDate, "", "", 0, 0,
         "Field completion error.  All fields must be duly completed "},
    };
    // All four selection values are set in each round, because they are program-wide and would
    // otherwise carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals& g = globals();
        g.MainStartUser = c.from;
        g.MainEndUser = c.to;
        g.MainStartDate = c.start;
        g.MainEndDate = c.end;
        Hooks h(Output::Print);
        const auto response = printLogonHistory(c.which, h.services());
        if (c.message.empty()) {
            EXPECT_EQ(response, Response::Completed);
            EXPECT_TRUE(messages().empty());
        } else {
            // An empty optional means that the selection was refused, which differs from a report
            // that ran and answered Cancelled.
            EXPECT_FALSE(response.has_value());
            EXPECT_TRUE(h.progress.openedAs.empty()) << "no report was started";
            EXPECT_EQ(messages(), std::vector<std::string>{std::string(c.message)});
        }
    }
}

// Both reports with the data's texts widened: the user range widened as the
// user IDs are, so that it still selects them.
// Both reports' page: the heading at (500, 700), 7500 by 1271, the detail
// area at (500, 1950), 7500 by 9000, the footer at (500, 11000), 7500 by
// 302, the page number at 7042 by user ID and at 7052 by date.
TEST(HistoryReportPlaces, BothReportsPlaceTheirPagesBandsAndPageNumberWhereTheirPageGivesThem) {
    for (const auto& [which, pageX] : {std::pair{HistoryReport::ByUserID, 7042}, std::pair{HistoryReport::ByDate, 7052}}) {
        // Checks the frame of the page, the bands and the page number, while the places of the
        // single controls within the bands are checked in the test of the history places.
        const Layout l = logonHistoryLayout(which);
        EXPECT_EQ(common::test::bandMismatches(
                      l, common::test::pageBands({.x = 500, .width = 7500, .headerY = 700, .headerHeight = 1271,
                                                  .bodyY = 1950, .bodyHeight = 9000, .footerY = 11000,
                                                  .footerHeight = 302})),
                  std::vector<std::string>{})
            << l.name;
        // Asserted before use, as a layout without this control would give a null pointer. The
        // failure ends the test, so the second report is then not looked at.
        const Control* page = common::test::controlLabelled(l, "ReportPageNumber");
        ASSERT_NE(page, nullptr) << l.name;
        EXPECT_EQ(page->x, pageX) << l.name;
    }
}

// The range is widened to the same 15 characters as the data: "Carol" plus ten W, "dave" plus
// eleven. With plain "dave" as the end, the widened dave would sort after it and drop out of the
// report by user ID.
TEST_F(HistoryReportTest, EveryMemberHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    globals().MainStartUser = "CarolWWWWWWWWWW";
    globals().MainEndUser = "daveWWWWWWWWWWW";
    common::test::expectMembersHoldTextsInsideTheirBoxes(kMembers, [&](const Member& m) { return print(m); });
}

// The widest user names (the lowest, "Carol", all "W" at the field's 15
// characters, the others filled with "W") print whole on the record lines,
// and nothing over anything, but where the page gives them less room than
// fifteen wide letters take in 8 point (1503): by user ID from 31 to the
// level at 1365 (1334), by date from 4115 to the level at 5615 (1500).
TEST_F(HistoryReportTest, EveryMemberPrintsTheWidestUserNamesWhole) {
    // Capital W sorts before the small letters of alice, bob and dave, so the renamed user stays
    // the lowest and can serve as the start of the range.
    common::test::renameCode("Carol", "W");
    common::test::expectMembersPrintTheWidestCodesOfTheirDataWhole(
        kMembers, [&](const Member& m) { return print(m); },
        [](const auto&) {
            // Set inside the callback, so that the range matches the widened names at the time the
            // reports print. The returned list names the four users that must appear whole; it
            // holds both ends of the range and the two between them.
            globals().MainStartUser = std::string(15, 'W');
            globals().MainEndUser = "daveWWWWWWWWWWW";
            return std::vector<std::string>{globals().MainStartUser, "aliceWWWWWWWWWW", "bobWWWWWWWWWWWW",
                                            globals().MainEndUser};
        },
        {{"LogonHistoryByUserIDRpt", "HIS:UserID", 1334}, {"LogonHistoryByDateRpt", "HIS:UserID", 1500}});
}
