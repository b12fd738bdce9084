// The month-end run: its refusals and their messages, the records and asset
// figures it posts for a register covering both depreciation methods and the
// four allowance methods, and that a failure or a cancel writes nothing.
#include <functional>
#include <map>

#include "deptest.h"
#include "qm/dep/messages.h"
#include "qm/dep/monthend.h"
#include "qm/dep/yearend.h"
#include "qm/fw/openedtables.h"
#include "qm/test/tablelock.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;

namespace {

// Adds nothing to the shared fixture. The tests read messages from its `shown` list, which they
// empty with clearShown, and hand a finished or refused run to showRefusal before they look there.
class MonthEndTest : public PeriodRunTest {};

// The day before period 1 of 2024 begins its year. The month-end runs here pass it as the second
// argument of start, except the case that leaves that date blank.
const int32_t kLastYearEnd = monthEnd(2023, 12);

// The register of the amounts test, with what January 2024 posts for each.
struct Expect {
    // The asset as it stands before the run. Its own figures also serve as the expected values
    // wherever the run should leave a field alone.
    AssetSpec asset;
    // "0.00" is not the same as nullptr: it expects a record to be posted with a zero amount.
    const char* depn;     // nullptr: no Depn record
    const char* initial;  // nullptr: no CapAll record
    // Read only when `initial` is set, so a row gives both amounts or neither. An allowance with
    // no initial part is written as "0.00" and its annual amount.
    const char* annual;
};

// Depreciation: SL posts 12000 x 10% / 12 = 100.00. SLSCRAP would post 11000 x 10% / 12 = 91.67,
// but 10960 of the 11000 above scrap value is already taken, so 40.00 is left. RB works on the
// reduced balance: (10000 - 2000) x 30% / 12 = 200.00. RBCAP's 50.00 is cut to the 20.00 above its
// scrap value, while RBNEW, which starts in the month itself, posts the full 50.00.
std::vector<Expect> januaryRegister() {
    // A start well before the month, so these assets get no initial allowance. S1OLD takes its
    // rate on the whole tax value, 1000 x 25% / 12 = 20.83. R1OLD takes it on what is left, (10000
    // - 4000) x 12% / 12 = 60.00. S2OLD takes it on the value less the initial share, 500 x 20% /
    // 12 = 8.33. SLTAXLEFT's 50.00 is cut to the 30.00 of tax value remaining.
    const int32_t y2020 = ymd(2020, 1, 1);
    // A start within January 2024 brings the initial allowance in. R1NEW gets 1200 x 20% / 12 =
    // 20.00 and an annual 10.00 on the full 1200. R2NEW gets 1000 x 50% / 12 = 41.67 and an annual
    // 8.33 on the 500 left after the initial share.
    const int32_t jan10 = ymd(2024, 1, 10);
    // SLDONE0 and SLSKIP are both fully depreciated. The first still carries 40 as its last
    // month's figure and gets a zero record that resets it; the second already shows 0, has no
    // allowance left and gets nothing. SLTAXLEFT also shows 0, but the allowance still due brings
    // a zero depreciation record with it. An unknown allowance method (BADCAMTD) or a later
    // allowance start (CALATER) drops the allowance and keeps the depreciation.
    return {
        {{.no = "SL", .depRate = "10", .depStart = y2020, .purPrice = "12000", .depMth = "100", .depPrior = "5000"},
         "100.00", nullptr, nullptr},
        {{.no = "SLSCRAP", .depRate = "10", .depStart = y2020, .purPrice = "12000", .scrapVal = "1000",
          .depMth = "91.67", .depPrior = "10960"},
         "40.00", nullptr, nullptr},
        {{.no = "SLDONE0", .depRate = "10", .depStart = y2020, .purPrice = "12000", .depMth = "40",
          .depPrior = "12000"},
         "0.00", nullptr, nullptr},
        {{.no = "SLSKIP", .depRate = "10", .depStart = y2020, .purPrice = "12000", .caMtd = "S1",
          .taxValue = "500", .caRate = "10", .caStart = y2020, .depMth = "0", .depPrior = "12000",
          .caPrior = "500"},
         nullptr, nullptr, nullptr},
        {{.no = "SLTAXLEFT", .depRate = "10", .depStart = y2020, .purPrice = "12000", .caMtd = "S1",
          .taxValue = "1000", .caRate = "60", .caStart = y2020, .depMth = "0", .depPrior = "12000",
          .caPrior = "970"},
         "0.00", "0.00", "30.00"},
        {{.no = "RB", .depMtd = "R", .depRate = "30", .depStart = y2020, .purPrice = "10000", .depPrior = "2000"},
         "200.00", nullptr, nullptr},
        {{.no = "RBNEW", .depMtd = "R", .depRate = "60", .depStart = ymd(2024, 1, 5), .purPrice = "1000",
          .scrapVal = "980"},
         "50.00", nullptr, nullptr},
        {{.no = "RBCAP", .depMtd = "R", .depRate = "60", .depStart = y2020, .purPrice = "1000", .scrapVal = "980"},
         "20.00", nullptr, nullptr},
        {{.no = "R1NEW", .depRate = "10", .depStart = jan10, .purPrice = "1200", .caMtd = "R1", .taxValue = "1200",
          .initRate = "20", .caRate = "10", .caStart = jan10},
         "10.00", "20.00", "10.00"},
        {{.no = "R2NEW", .depRate = "10", .depStart = jan10, .purPrice = "1200", .caMtd = "R2", .taxValue = "1000",
          .initRate = "50", .caRate = "20", .caStart = jan10},
         "10.00", "41.67", "8.33"},
        {{.no = "S1OLD", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S1", .taxValue = "1000",
          .caRate = "25", .caStart = y2020, .depPrior = "400", .caPrior = "500"},
         "10.00", "0.00", "20.83"},
        {{.no = "S2OLD", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S2", .taxValue = "1000",
          .initRate = "50", .caRate = "20", .caStart = y2020, .depPrior = "400", .caPrior = "600"},
         "10.00", "0.00", "8.33"},
        {{.no = "R1OLD", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "R1",
          .taxValue = "10000", .caRate = "12", .caStart = y2020, .depPrior = "400", .caPrior = "4000"},
         "10.00", "0.00", "60.00"},
        {{.no = "TAXGONE", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S1", .taxValue = "1000",
          .caRate = "25", .caStart = y2020, .depPrior = "400", .caPrior = "1000"},
         "10.00", nullptr, nullptr},
        {{.no = "CALATER", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S1",
          .taxValue = "1000", .caRate = "25", .caStart = ymd(2024, 2, 1), .depPrior = "400"},
         "10.00", nullptr, nullptr},
        {{.no = "NODEPMTD", .depMtd = "N", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S1",
          .taxValue = "1200", .caRate = "10", .caStart = y2020, .caPrior = "100", .lastUpdate = ymd(2023, 12, 31)},
         nullptr, "0.00", "10.00"},
        {{.no = "BADCAMTD", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "Z9",
          .taxValue = "1000", .caRate = "25", .caStart = y2020, .depPrior = "400"},
         "10.00", nullptr, nullptr},
        {{.no = "LONGADEP", .depRate = "10", .depStart = y2020, .purPrice = "1200", .acctAdep = "1234567890ABCDEF"},
         "10.00", nullptr, nullptr},
        // Not taking part, even with allowances due.
        {{.no = "DISPOSED", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S1",
          .taxValue = "1000", .caRate = "25", .caStart = y2020, .disposal = "SO", .dispDate = ymd(2023, 6, 1)},
         nullptr, nullptr, nullptr},
        {{.no = "CLOSED", .depRate = "10", .depStart = y2020, .purPrice = "1200", .caMtd = "S1", .taxValue = "1000",
          .caRate = "25", .caStart = y2020, .status = "C"},
         nullptr, nullptr, nullptr},
        {{.no = "NOTYET", .depRate = "10", .depStart = ymd(2024, 2, 1), .purPrice = "1200", .caMtd = "S1",
          .taxValue = "1000", .caRate = "25", .caStart = y2020},
         nullptr, nullptr, nullptr},
        {{.no = "NORATE", .depRate = "0", .depStart = y2020, .purPrice = "1200", .caMtd = "S1", .taxValue = "1000",
          .caRate = "25", .caStart = y2020},
         nullptr, nullptr, nullptr},
    };
}

// Each refusal must come from start itself, with exactly one message and no change to periods or
// assets. The same fixture then runs an allowed month, which shows that the refusals left nothing
// behind that blocks it.
TEST_F(MonthEndTest, RefusalsShowTheirMessagesAndWriteNothing) {
    addAssets({{.no = "A1", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "1200"}});
    struct Case {
        const char* name;
        // Number of the first open period: the ones before it are closed. With 3, January and
        // February are closed, so February is refused as already done and May because March and
        // April are still open.
        int firstOpen;
        int32_t monthEnd;
        int32_t lastYearEnd;
        std::string_view title;
        std::string_view text;
        Icon icon;
    };
    const Case cases[] = {
        {"blank month end", 1, 0, kLastYearEnd, "", "Month End Date field or Last Year End field  cannot be blank.",
         Icon::None},
        {"blank last year end", 1, monthEnd(2024, 1), 0, "",
         "Month End Date field or Last Year End field  cannot be blank.", Icon::None},
        {"month end not in the period table", 1, ymd(2024, 1, 15), kLastYearEnd, "Entry Error Message",
         "The month end date entered is not in the table of month end dates. ||Please select the month end date of an "
         "open period and try again.  Nothing has been posted. |",
         Icon::Exclamation},
        {"month already closed", 3, monthEnd(2024, 2), kLastYearEnd, "Entry Error Message",
         "Month End Process for this period was performed and completed earlier. ||Please ensure you have entered the "
         "correct month end date. ||You are only allowed to perform Month End Processing for open periods |and it must "
         "be carried out sequentially i.e. after processing Period 1, |the period to perform next should be Period 2 "
         "and so on... | ",
         Icon::Exclamation},
        {"month already closed, a later one open too", 2, monthEnd(2024, 1), kLastYearEnd, "Entry Error Message",
         "Month End Process for this period was performed and completed earlier. ||Please ensure you have entered the "
         "correct month end date. ||You are only allowed to perform Month End Processing for open periods |and it must "
         "be carried out sequentially i.e. after processing Period 1, |the period to perform next should be Period 2 "
         "and so on... | ",
         Icon::Exclamation},
        {"the month before still open", 1, monthEnd(2024, 2), kLastYearEnd, "Entry Error Message",
         "One or more of the financial periods prior to the one you selected |remain open. ||Month End Process must be "
         "carried out sequentially i.e. after processing |Period 1, the Period to be performed next should be Period 2 "
         "and so on... ||Click OK to exit and re-enter the correct Month End Date. |",
         Icon::Exclamation},
        {"a month out of order: May after February", 3, monthEnd(2024, 5), kLastYearEnd, "Entry Error Message",
         "One or more of the financial periods prior to the one you selected |remain open. ||Month End Process must be "
         "carried out sequentially i.e. after processing |Period 1, the Period to be performed next should be Period 2 "
         "and so on... ||Click OK to exit and re-enter the correct Month End Date. |",
         Icon::Exclamation},
    };
    for (const auto& c : cases) {
        // Each case needs its own mix of open and closed periods, so the table is set up afresh
        // before the snapshot below is taken.
        resetPeriods(2024, c.firstOpen);
        const auto before = periodStatuses();
        clearShown();
        MonthEndRun run;
        EXPECT_FALSE(run.start(c.monthEnd, c.lastYearEnd)) << c.name;
        showRefusal(run);
        // A refused run stays Idle because it never began. A run that cannot get its tables ends
        // as Failed instead, although start returns false there too.
        EXPECT_EQ(run.state(), RunState::Idle) << c.name;
        ASSERT_EQ(shown.size(), 1u) << c.name;
        EXPECT_EQ(shown[0].id, MsgId::Procedure);
        EXPECT_EQ(shown[0].title, c.title) << c.name;
        // The expected texts keep their | marks as written and pass through lines() before they
        // are compared, so the marks must be kept exactly, spaces around them included.
        EXPECT_EQ(shown[0].text, lines(c.text)) << c.name;
        EXPECT_EQ(shown[0].icon, c.icon) << c.name;
        EXPECT_EQ(shown[0].buttons, Buttons(Button::Ok)) << c.name;
        EXPECT_EQ(count("Depn"), 0u) << c.name;
        EXPECT_EQ(periodStatuses(), before) << c.name;
        EXPECT_EQ(assetRecord("A1").dec(assetRecord("A1").field("ASS:DepYtd")), Decimal(0)) << c.name;
    }
    // Period 1 with every other period open goes ahead.
    resetPeriods(2024, 1);
    // Drops the last case's message, so that the empty check below speaks for this run alone.
    clearShown();
    MonthEndRun run;
    EXPECT_TRUE(run.start(monthEnd(2024, 1), kLastYearEnd));
    EXPECT_TRUE(run.finish());
    EXPECT_TRUE(shown.empty());
    // The statuses are indexed from zero: [0] is period 1. "O" is open and "C" closed.
    EXPECT_EQ(periodStatuses()[0], "C");
}

// Runs January over the whole register in one go, then compares, asset by asset, the posted
// records and the asset's own figures with the table above.
TEST_F(MonthEndTest, PostsTheMonthOfEveryAssetThatTakesPart) {
    const auto reg = januaryRegister();
    std::vector<AssetSpec> specs;
    for (const auto& e : reg) specs.push_back(e.asset);
    addAssets(specs);
    addPeriods(2024);
    const int32_t jan = monthEnd(2024, 1);

    MonthEndRun run;
    ASSERT_TRUE(run.start(jan, kLastYearEnd));
    // The total counts every asset in the file, including those that take no part such as DISPOSED
    // or NORATE, and `read` must reach the same number.
    EXPECT_EQ(run.progress().total, int64_t(reg.size()));
    ASSERT_TRUE(run.finish());
    EXPECT_EQ(run.state(), RunState::Done);
    EXPECT_EQ(run.progress().read, int64_t(reg.size()));
    EXPECT_EQ(run.progress().status, "Process complete. Press Exit Button to proceed");
    EXPECT_TRUE(shown.empty());

    // Grouped by asset number into lists, not single records, so that an asset posted twice shows
    // up as a list of two.
    std::map<std::string, std::vector<db::Record>> depn, capAll;
    for (auto& r : allRecords("Depn")) depn[std::string(r.text(r.field("DEP:AssetNo")))].push_back(r);
    for (auto& r : allRecords("CapAll")) capAll[std::string(r.text(r.field("CAP:AssetNo")))].push_back(r);
    for (const auto& e : reg) {
        const AssetSpec& s = e.asset;
        const db::Record a = assetRecord(s.no);
        auto A = [&](const char* f) { return a.dec(a.field(f)); };
        // For an asset without postings, [] creates an empty list, which is what the else branch
        // below expects.
        const auto& d = depn[s.no];
        if (e.depn) {
            ASSERT_EQ(d.size(), 1u) << s.no;
            // Reads d[0], so it may be used only after the size check above has passed.
            auto D = [&](const char* f) { return std::string(d[0].text(d[0].field(f))); };
            EXPECT_EQ(d[0].dec(d[0].field("DEP:Amount")), dec(e.depn)) << s.no;
            EXPECT_EQ(d[0].num(d[0].field("DEP:Date")), jan) << s.no;
            EXPECT_EQ(D("DEP:AcctCode"), "DEPEXP");
            // The posting holds the first 12 characters of the account: LONGADEP's
            // "1234567890ABCDEF" arrives as "1234567890AB".
            EXPECT_EQ(D("DEP:AcctAdep"), s.acctAdep.substr(0, 12)) << s.no;
            // Joined so that one comparison covers four fields copied from the asset.
            EXPECT_EQ(D("DEP:CostCtr") + D("DEP:Category") + D("DEP:Type") + D("DEP:Branch"), "CC1CATTYBR1");
            // The month's figure is replaced while the year to date is added to. For SLDONE0 the
            // old 40 therefore becomes 0.00.
            EXPECT_EQ(A("ASS:DepMth"), dec(e.depn)) << s.no;
            EXPECT_EQ(A("ASS:DepYtd"), dec(s.depYtd) + dec(e.depn)) << s.no;
            EXPECT_EQ(a.num(a.field("ASS:LASTUPDATE")), jan) << s.no;
        } else {
            EXPECT_TRUE(d.empty()) << s.no;
            EXPECT_EQ(A("ASS:DepMth"), dec(s.depMth)) << s.no;
            EXPECT_EQ(A("ASS:DepYtd"), dec(s.depYtd)) << s.no;
            // The update date follows depreciation, not allowances: NODEPMTD gets an allowance
            // record and still keeps its 31 December 2023.
            EXPECT_EQ(a.num(a.field("ASS:LASTUPDATE")), s.lastUpdate) << s.no;
        }
        const auto& c = capAll[s.no];
        if (e.initial) {
            ASSERT_EQ(c.size(), 1u) << s.no;
            EXPECT_EQ(c[0].num(c[0].field("CAP:DATE")), jan) << s.no;
            EXPECT_EQ(c[0].dec(c[0].field("CAP:INITIAL")), dec(e.initial)) << s.no;
            EXPECT_EQ(c[0].dec(c[0].field("CAP:ANNUAL")), dec(e.annual)) << s.no;
            // The asset keeps one monthly figure for both parts: for R2NEW 41.67 + 8.33 = 50.00.
            const Decimal month = dec(e.initial) + dec(e.annual);
            EXPECT_EQ(A("ASS:CAMTH"), month) << s.no;
            EXPECT_EQ(A("ASS:CAYtd"), dec(s.caYtd) + month) << s.no;
        } else {
            EXPECT_TRUE(c.empty()) << s.no;
            EXPECT_EQ(A("ASS:CAMTH"), dec(s.caMth)) << s.no;
            EXPECT_EQ(A("ASS:CAYtd"), dec(s.caYtd)) << s.no;
        }
        // The month end never touches the prior years' figures.
        EXPECT_EQ(A("ASS:DepPrior"), dec(s.depPrior)) << s.no;
        EXPECT_EQ(A("ASS:CAPrior"), dec(s.caPrior)) << s.no;
    }
    EXPECT_EQ(periodStatuses()[0], "C");
    // Closing January must not touch the eleven later periods.
    for (size_t i = 1; i < 12; ++i) EXPECT_EQ(periodStatuses()[i], "O");

    // The same month again is refused.
    MonthEndRun again;
    // The first run closed the period, and that alone stops a second posting of the month. The
    // message count of one below relies on `shown` having been empty until here.
    EXPECT_FALSE(again.start(jan, kLastYearEnd));
    showRefusal(again);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              lines("Month End Process for this period was performed and completed earlier. ||Please ensure you have "
                    "entered the correct month end date. ||You are only allowed to perform Month End Processing for "
                    "open periods |and it must be carried out sequentially i.e. after processing Period 1, |the period "
                    "to perform next should be Period 2 and so on... | "));
}

// Batches report their progress; a cancelled run writes nothing.
TEST_F(MonthEndTest, BatchesReportProgressAndCancelWritesNothing) {
    std::vector<AssetSpec> specs;
    // Assets A100 to A124, each due 1000 x 12% / 12 = 10.00, so progress and postings are easy to
    // count.
    for (int i = 0; i < 25; ++i)
        specs.push_back({.no = "A" + std::to_string(100 + i), .depRate = "12", .depStart = ymd(2020, 1, 1),
                         .purPrice = "1000"});
    addAssets(specs);
    addPeriods(2024);
    MonthEndRun run;
    ASSERT_TRUE(run.start(monthEnd(2024, 1), kLastYearEnd));
    EXPECT_TRUE(run.step(10));
    EXPECT_EQ(run.progress().read, 10);
    EXPECT_EQ(run.progress().total, 25);
    // The tenth asset in number order, which shows that the walk goes by asset number and that
    // progress names the last one handled.
    EXPECT_EQ(run.progress().assetNo, "A109");
    EXPECT_EQ(run.progress().detail, "10.00");  // the asset's SLMonth
    EXPECT_EQ(run.progress().status, "Updating Depreciation ... Please Wait");
    EXPECT_TRUE(run.step(10));
    // Counts what this run has posted so far inside its open transaction; after the cancel below
    // none of it is in the table.
    EXPECT_EQ(run.depnPosted(), 20);
    run.cancel();
    EXPECT_EQ(run.state(), RunState::Cancelled);
    // A cancelled run is over: neither step nor finish may take it up again.
    EXPECT_FALSE(run.step(10));
    showRefusal(run);
    EXPECT_FALSE(run.finish());
    EXPECT_EQ(count("Depn"), 0u);
    EXPECT_EQ(periodStatuses()[0], "O");
    for (auto& r : allRecords("Asset")) EXPECT_EQ(r.dec(r.field("ASS:DepYtd")), Decimal(0));

    // Run to the end in batches: each asset once.
    MonthEndRun full;
    // The same month can start again because the cancel left its period open.
    ASSERT_TRUE(full.start(monthEnd(2024, 1), kLastYearEnd));
    // Steps of 7, 7, 7 and 4 assets. step returns false at the end of the walk, but also after a
    // failure or a cancel, so the result of finish below is what tells success.
    while (full.step(7)) {
    }
    EXPECT_EQ(full.progress().read, 25);
    ASSERT_TRUE(full.finish());
    EXPECT_EQ(count("Depn"), 25u);
    EXPECT_EQ(periodStatuses()[0], "C");
}

// A failure part way through the walk rolls everything back: the postings
// made before it, the asset figures and the period stay as they were.
TEST_F(MonthEndTest, AFailureMidwayLeavesTheTablesAsTheyWere) {
    // A100 to A119 each post depreciation and an allowance before the walk reaches OVERFLOW, the
    // 21st in number order, so there are real postings in both tables to undo. OVERFLOW's negative
    // prior figure offsets its year to date; without it the asset would count as fully depreciated
    // and its month would not be large enough to overflow the field.
    std::vector<AssetSpec> specs;
    for (int i = 0; i < 20; ++i)
        specs.push_back({.no = "A" + std::to_string(100 + i), .depRate = "12", .depStart = ymd(2020, 1, 1),
                         .purPrice = "1000", .caMtd = "S1", .taxValue = "1000", .caRate = "12",
                         .caStart = ymd(2020, 1, 1)});
    // Its year-to-date figure cannot hold the month's depreciation.
    specs.push_back({.no = "OVERFLOW", .depRate = "10", .depStart = ymd(2020, 1, 1),
                     .purPrice = "9999999999999.99", .depYtd = "9999999999999.99",
                     .depPrior = "-9999999999999.99"});
    addAssets(specs);
    addPeriods(2024);
    const auto assetsBefore = allRecords("Asset");

    MonthEndRun run;
    ASSERT_TRUE(run.start(monthEnd(2024, 1), kLastYearEnd));
    // Handles 15 good assets. The next step passes the last five and fails on the 21st.
    EXPECT_TRUE(run.step(15));
    EXPECT_FALSE(run.step(15));
    showRefusal(run);
    EXPECT_EQ(run.state(), RunState::Failed);
    // finish must not commit what was posted before the failure.
    EXPECT_FALSE(run.finish());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Month End Processing");
    EXPECT_EQ(shown[0].icon, Icon::Stop);
    // The message has to name the asset, so the user knows which record to correct.
    EXPECT_NE(shown[0].text.find("OVERFLOW"), std::string::npos) << shown[0].text;
    EXPECT_NE(shown[0].text.find("Nothing has been posted and the period remains open."), std::string::npos);

    EXPECT_EQ(count("Depn"), 0u);
    EXPECT_EQ(count("CapAll"), 0u);
    EXPECT_EQ(periodStatuses()[0], "O");
    const auto assetsAfter = allRecords("Asset");
    ASSERT_EQ(assetsAfter.size(), assetsBefore.size());
    for (size_t i = 0; i < assetsAfter.size(); ++i) EXPECT_TRUE(assetsAfter[i].sameValues(assetsBefore[i]));
}

// Another station holding one of the tables: the run cannot begin, says so
// and writes nothing.
TEST_F(MonthEndTest, BusyTablesAreReported) {
    addAssets({{.no = "A1", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "1200"}});
    addPeriods(2024);
    // A second handle on the same table plays the other station.
    db::Table other(dict::findTable("Depn")->def);
    ASSERT_TRUE(other.open().ok());
    // The run window has its tables open before the other station locks one.
    ASSERT_EQ(fw::Access("Depn").Open(), Level::Benign);
    ASSERT_TRUE(other.lock().ok());
    // The wait is a setting shared by the whole program, so it is kept here and put back after the
    // run. The short waits let the test fail fast instead of sitting out the normal ones.
    const int keepWait = db::lockWaitMs();
    db::setLockWaitMs(100);
    MonthEndRun run;
    run.transactionTimeoutMs = 100;
    EXPECT_FALSE(run.start(monthEnd(2024, 1), kLastYearEnd));
    showRefusal(run);
    // Failed, not Idle: the dates were accepted and the run stopped on the table.
    EXPECT_EQ(run.state(), RunState::Failed);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Month End Processing");
    EXPECT_NE(shown[0].text.find("File Is Locked"), std::string::npos) << shown[0].text;
    db::setLockWaitMs(keepWait);
    // Released before the counts below, which need to read the table.
    ASSERT_TRUE(other.unlock().ok());
    fw::Access("Depn").Close();
    EXPECT_EQ(count("Depn"), 0u);
    EXPECT_EQ(periodStatuses()[0], "O");
}

// Another program holds one table of a period run, for reading (the run's
// commit cannot write it) or, once the run's window has the table open,
// whole (the run cannot take it in its transaction). The run fails, writes
// nothing, and names the table held, not the asset file or a list of files.
TEST_F(MonthEndTest, ARunStoppedByATableHeldElsewhereNamesThatTable) {
    using Hold = qm::test::TableLock::Hold;
    // With an S1 allowance due, the month end writes to Depn and CapAll both, so holding either
    // one can stop it.
    addAssets({{.no = "A1", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "1200", .caMtd = "S1",
                .taxValue = "1200", .caRate = "10", .caStart = ymd(2020, 1, 1)}});
    // The failure may come from start or only from finish, depending on the kind of hold. The
    // result is therefore ignored and the message checked instead.
    const auto monthEndRun = [] {
        MonthEndRun run;
        if (run.start(monthEnd(2024, 1), kLastYearEnd)) (void)run.finish();
        showRefusal(run);
    };
    const auto yearEndRun = [] {
        YearEndRun run;
        if (run.start(monthEnd(2024, 12))) (void)run.finish();
        showRefusal(run);
    };
    struct Case {
        std::function<void()> run;
        // 13 leaves all twelve closed, the state the year-end case starts from.
        int firstOpen;  // of the periods of 2024
        const char* file;
        Hold hold;
        const char* named;
    };
    const Case cases[] = {
        {monthEndRun, 1, "DEPN.TPS", Hold::Reading, "Depn"},
        {monthEndRun, 1, "CAPALL.TPS", Hold::Reading, "CapAll"},
        {monthEndRun, 1, "PERIOD.TPS", Hold::Reading, "Period"},
        {monthEndRun, 1, "DEPN.TPS", Hold::Whole, "Depn"},
        {yearEndRun, 13, "PERIOD.TPS", Hold::Reading, "Period"},
    };
    // Keeps the four tables open through all the cases, as the run's window would. A whole hold
    // then meets the run in its transaction and not when it opens the file.
    fw::OpenedTables open;
    ASSERT_TRUE(open.open({"Asset", "Depn", "CapAll", "Period"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.hold == Hold::Whole ? " held" : " read"));
        resetPeriods(2024, c.firstOpen);
        const auto assets = allRecords("Asset");
        const auto periods = periodStatuses();
        clearShown();
        {
            // Lives only for this block: the table is free again before the checks below read it.
            qm::test::TableLock held(dir.path() / c.file, 50, {}, c.hold);
            c.run();
        }
        ASSERT_EQ(shown.size(), 1u);
        // The closing bracket, the single name and "file." are matched together, so a list of
        // files or another table's name fails the check.
        EXPECT_NE(shown[0].text.find("File Is Locked) was experienced with the " + std::string(c.named) + " file."),
                  std::string::npos)
            << shown[0].text;
        EXPECT_EQ(count("Depn") + count("CapAll"), 0u);
        EXPECT_EQ(periodStatuses(), periods);
        const auto after = allRecords("Asset");
        ASSERT_EQ(after.size(), assets.size());
        // Compared record by record, since an asset figure changed without a posting would not
        // show in the counts above.
        for (size_t i = 0; i < after.size(); ++i) EXPECT_TRUE(after[i].sameValues(assets[i]));
    }
}

}  // namespace
