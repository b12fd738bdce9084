// The allowance schedules of both programs run member by member on a small
// register: their titles, headings, groups and totals (the carried-forward
// columns of every totals line equal brought forward plus additions less
// disposals), the worked lines of one asset, the choice of member by the
// print buttons with their checks, and the files written from the preview.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <sstream>

#include "qm/common/test/layoutfonts.h"
#include "qm/report/headless.h"
#include "schedulefixture.h"

namespace qm::ca::test {
namespace {

using common::test::runTool;
using dict::Program;

// The amounts of a line: its words with a decimal point, commas dropped.
std::vector<Decimal> amountsIn(const std::string& line) {
    std::vector<Decimal> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) {
        if (w.find('.') == std::string::npos) continue;
        std::erase(w, ',');
        out.push_back(Decimal::parse(w));
    }
    return out;
}

// The eleven totals of the totals band whose caption starts line `i`: on
// that line, and on the next one on the two-row page.
std::vector<Decimal> totalsAt(const std::vector<std::string>& lines, std::size_t i, Rows rows) {
    std::vector<Decimal> t = amountsIn(lines[i]);
    if (rows == Rows::Two && i + 1 < lines.size()) {
        const std::vector<Decimal> second = amountsIn(lines[i + 1]);
        t.insert(t.end(), second.begin(), second.end());
    }
    return t;
}

std::vector<Decimal> decimals(std::initializer_list<const char*> v) {
    std::vector<Decimal> out;
    for (const char* s : v) out.push_back(Decimal::parse(s));
    return out;
}

bool isTotalsCaption(const std::string& l) {
    return l.starts_with("Sub-Total (") || l.starts_with("Total (Branch)") || l.starts_with("Grand Total :");
}

TEST_F(AllowanceScheduleTest, EveryMemberOfBothProgramsPrintsItsGroupsAndTotalsThatCarryForward) {
    // CostBF CostAdd CostMinus CostCF CABF CurrentIA CurrentAA YtdCA DispCA CACF WDV, at USD 4 (each
    // amount divided by 4 and rounded on its own) and in the assets' own currencies (A001 / 2,
    // A002 / 4, A003 / 1, A004 at a zero rate: nothing). Group N leaves A002 out.
    const auto chosenAll = decimals({"275", "200", "75", "400", "105", "25", "50", "75", "37.5", "142.5", "257.5"});
    const auto chosenN = decimals({"275", "75", "75", "275", "105", "0", "37.5", "37.5", "37.5", "105", "170"});
    const auto originalAll = decimals({"700", "225", "300", "625", "270", "25", "92.5", "117.5", "150", "237.5", "387.5"});
    const auto originalN = decimals({"700", "100", "300", "500", "270", "0", "80", "80", "150", "200", "300"});
    // The footers a member prints: per category, per type or tax category, per branch.
    struct Footers {
        int category, middle, branch;
    };
    auto footersOf = [](const ScheduleMember& m) -> Footers {
        const bool jorvale = m.order->program == Program::Jorvale, tax = m.order->tab == Tab::TaxCategory;
        if (jorvale && !tax) return m.oneGroup ? Footers{3, 2, 2} : Footers{4, 2, 2};
        if (jorvale) return m.oneGroup ? Footers{3, 3, 2} : Footers{4, 4, 2};
        // kestrin by tax category: within a tax category the assets run by type, and
        // both types' assets there share one category, so they make one group.
        if (tax) return {2, 2, 0};
        return m.oneGroup ? Footers{3, 2, 0} : Footers{4, 2, 0};
    };
    int members = 0;
    for (Program p : {Program::Jorvale, Program::Kestrin}) {
        ASSERT_EQ(schedules(p).size(), 16u);
        for (const ScheduleMember& m : schedules(p)) {
            SCOPED_TRACE(m.procedure + (p == Program::Jorvale ? " of jorvale" : " of kestrin"));
            ++members;
            globals().AssetGrp = m.oneGroup ? "N" : "A";
            useServices();
            ASSERT_EQ(runSchedule(m), report::Response::Completed);
            EXPECT_EQ(shownReport(), m.procedure);
            const auto lines = allLines();
            ASSERT_GE(lines.size(), 4u);
            EXPECT_EQ(lines[0], "Test Company");
            EXPECT_EQ(lines[1], m.title);
            const std::string& heading = lines[2];
            EXPECT_EQ(heading.find("Asset Group : N") != heading.npos, m.oneGroup) << heading;
            EXPECT_NE(heading.find(m.original ? "Original Currency : MYR" : "Currency : USD @ 4.0000000000"),
                      heading.npos)
                << heading;
            EXPECT_NE(heading.find("31/03/2025"), heading.npos) << heading;

            // The open assets of the selection, once each: the two-row page puts the
            // description on the second row.
            for (const char* no : {"A001", "A002", "A003", "A004", "A005"}) {
                const bool listed = std::string(no) != "A005" && !(m.oneGroup && std::string(no) == "A002");
                EXPECT_EQ(countStarting(lines, no), listed ? 1 : 0) << no;
                EXPECT_EQ(countStarting(lines, std::string("Asset ") + no), listed && m.rows == Rows::Two ? 1 : 0)
                    << no;
            }
            const Footers f = footersOf(m);
            EXPECT_EQ(countStarting(lines, "Sub-Total (Category)"), f.category);
            // kestrin closes a tax category as "Sub-Total (TaxCat)".
            const char* middle = m.order->tab == Tab::AssetType ? "Sub-Total (Type)"
                                 : p == Program::Kestrin         ? "Sub-Total (TaxCat) "
                                                                 : "Sub-Total (Tax Category)";
            EXPECT_EQ(countStarting(lines, middle), f.middle);

            // The two-row pages by tax category word some headings their own way.
            if (m.rows == Rows::Two) {
                const bool tax = m.order->tab == Tab::TaxCategory;
                const std::string headings = lines[3] + " | " + lines[4];
                const std::vector<std::string> words =
                    p == Program::Jorvale ? std::vector<std::string>{tax ? "Exp Date" : "ExpDate", tax ? " Grp " : " Group "}
                                          : std::vector<std::string>{tax ? "IARate%" : "IA Rate", tax ? "AARate%" : "AA Rate"};
                for (const std::string& w : words) EXPECT_NE(headings.find(w), std::string::npos) << w << ": " << headings;
            }
            EXPECT_EQ(countStarting(lines, "Total (Branch)"), f.branch);

            // Every totals line: c/f = b/f + additions - disposals, the year's allowance is
            // initial plus annual, and the written-down value is cost c/f less allowance c/f.
            int totalsLines = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (!isTotalsCaption(lines[i])) continue;
                ++totalsLines;
                const auto t = totalsAt(lines, i, m.rows);
                ASSERT_EQ(t.size(), 11u) << lines[i];
                EXPECT_EQ(t[3], t[0] + t[1] - t[2]) << lines[i];
                EXPECT_EQ(t[9], t[4] + t[7] - t[8]) << lines[i];
                EXPECT_EQ(t[7], t[5] + t[6]) << lines[i];
                EXPECT_EQ(t[10], t[3] - t[9]) << lines[i];
            }
            EXPECT_EQ(totalsLines, f.category + f.middle + f.branch + 1);
            const std::size_t grand =
                std::size_t(std::find_if(lines.begin(), lines.end(),
                                         [](const std::string& l) { return l.starts_with("Grand Total :"); }) -
                            lines.begin());
            ASSERT_LT(grand, lines.size());
            EXPECT_EQ(totalsAt(lines, grand, m.rows),
                      m.original ? (m.oneGroup ? originalN : originalAll) : (m.oneGroup ? chosenN : chosenAll));
            // The two-row page counts the assets; the one-row page does not.
            EXPECT_EQ(lines[grand].find(m.oneGroup ? " 3 records " : " 4 records ") != std::string::npos,
                      m.rows == Rows::Two)
                << lines[grand];
        }
    }
    EXPECT_EQ(members, 32);
}

TEST_F(AllowanceScheduleTest, TheLinesOfOneAssetShowItsFiguresDatesAndRemainingLife) {
    // The home currency's rate 1: the stored amounts as they are. A001 bought and allowed
    // before the year: its tax value less the additions brought forward, the prior
    // allowance brought forward and its totals record's initial allowance not shown;
    // expiry 15 June 2026 as at 31 March 2025 leaves 15 months.
    globals().GloForexCode = "MYR";
    globals().GloForexRate = Decimal::parse("1");
    globals().MainStartBra = globals().MainEndBra = "BR1";
    ASSERT_EQ(runSchedule(*findSchedule(Program::Jorvale, "TwoRowFAScheCARpt")), report::Response::Completed);
    auto lines = allLines();
    EXPECT_EQ(lineStarting(lines, "A001"), "A001 10/05/2023 1 20.00 % 10.00 % 15/06/2026 800.00 200.00 0.00 1,000.00");
    EXPECT_EQ(lineStarting(lines, "Asset A001"), "Asset A001 T1 S1 15 300.00 0.00 100.00 100.00 0.00 400.00 600.00");
    // A002 bought and allowed in the year: all addition, 100.00 of its 150.00 initial.
    EXPECT_EQ(lineStarting(lines, "A002"), "A002 01/02/2025 1 20.00 % 10.00 % 15/06/2026 0.00 500.00 0.00 500.00");
    EXPECT_EQ(lineStarting(lines, "Asset A002"), "Asset A002 T2 S1 15 0.00 100.00 50.00 150.00 0.00 150.00 350.00");
    EXPECT_EQ(lineStarting(lines, "BR1"), "BR1 Head Office");
    EXPECT_EQ(lineStarting(lines, "TY"), "TY Office Furniture");

    // One row, the assets' own currencies: A003 (rate 1) disposed in the year carries
    // nothing forward; A004 at a zero rate shows nothing, its life still counted.
    globals().MainStartBra = globals().MainEndBra = "BR2";
    useServices();
    ASSERT_EQ(runSchedule(*findSchedule(Program::Jorvale, "OneRowFAScheCAOCRpt")), report::Response::Completed);
    lines = allLines();
    EXPECT_EQ(lineStarting(lines, "A003"),
              "A003 Asset A003 01/01/2022 1 20.00 10.00 15 300.00 0.00 300.00 0.00 120.00 0.00 30.00 30.00 150.00 "
              "0.00 0.00");
    EXPECT_EQ(lineStarting(lines, "A004"),
              "A004 Asset A004 01/01/2025 1 20.00 10.00 15 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
    EXPECT_NE(lines[2].find("Report As At : 31/03/2025"), std::string::npos) << lines[2];

    // kestrin's one-row schedule by type shows each asset's group and no remaining life.
    globals().MainStartType = globals().MainEndType = "TY";
    useServices();
    ASSERT_EQ(runSchedule(*findSchedule(Program::Kestrin, "OneRowFAScheCARpt")), report::Response::Completed);
    EXPECT_EQ(lineStarting(allLines(), "A002"),
              "A002 Asset A002 01/02/2025 1 P 20.00 10.00 0.00 500.00 0.00 500.00 0.00 100.00 50.00 150.00 0.00 "
              "150.00 350.00");
}

TEST(AllowanceScheduleChoice, TheButtonTheBoxAndTheGroupNameTheMember) {
    struct Case {
        Tab tab;
        Rows rows;
        const char *oc, *group, *procedure;
    } cases[] = {
        {Tab::AssetType, Rows::Two, "Y", "A", "TwoRowFAScheCAOCRpt"},
        {Tab::AssetType, Rows::Two, "Y", "P", "TwoRowFAScheCAOCRptGrp"},
        {Tab::AssetType, Rows::Two, "N", "M", "TwoRowFAScheCARptGrp"},
        {Tab::AssetType, Rows::Two, "N", "A", "TwoRowFAScheCARpt"},
        {Tab::AssetType, Rows::One, "Y", "I", "OneRowFAScheCAOCRptGrp"},
        {Tab::TaxCategory, Rows::One, "N", "A", "OneRowFAScheCATaxRpt"},
        {Tab::TaxCategory, Rows::Two, "Y", "N", "TwoRowFAScheCATaxOCRptGrp"},
        {Tab::TaxCategory, Rows::One, "N", "N", "OneRowFAScheCATaxRptGrp"},
    };
    for (const Case& c : cases) EXPECT_EQ(scheduleFor(c.tab, c.rows, c.oc, c.group), c.procedure);
    // The eight buttons under the four settings reach every member of each program.
    for (Program p : {Program::Jorvale, Program::Kestrin}) {
        std::set<std::string> reached;
        for (Tab t : {Tab::AssetType, Tab::TaxCategory})
            for (Rows r : {Rows::Two, Rows::One})
                for (const char* oc : {"Y", "N"})
                    for (const char* g : {"A", "N"}) {
                        const std::string name = scheduleFor(t, r, oc, g);
                        ASSERT_NE(findSchedule(p, name), nullptr) << name;
                        EXPECT_EQ(findSchedule(p, name)->order->tab, t);
                        reached.insert(name);
                    }
        EXPECT_EQ(reached.size(), 16u);
    }
}

TEST_F(AllowanceScheduleTest, APrintButtonChecksItsTabsRangeAndTheCurrencyBeforeItRuns) {
    ScheduleGlobals& g = globals();
    registerSchedules(Program::Kestrin);
    struct Case {
        Tab tab;
        const char *from, *to, *currency, *title, *text;
    } refused[] = {
        // The type range is filled in; the tax category tab checks its own.
        {Tab::TaxCategory, "", "T2", "USD", "Fields Entry Error",
         "Please complete all fields before clicking the Print Report button"},
        {Tab::TaxCategory, "T2", "T1", "USD", "", "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {Tab::AssetType, "VE", "TY", "USD", "", "Invalid selection.  FROM: field cannot be greater than TO: field "},
        {Tab::TaxCategory, "T1", "T1", "", "Currency Error",
         "Please enter the currency in which the report is to be printed."},
        {Tab::TaxCategory, "T1", "T1", "EUR", "Currency Error", "The currency EUR is not in the currency table."},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.text);
        wholeRegister();
        shown.clear();
        useServices();
        (c.tab == Tab::AssetType ? g.MainStartType : g.MainStartCat) = c.from;
        (c.tab == Tab::AssetType ? g.MainEndType : g.MainEndCat) = c.to;
        EXPECT_NE(printPressed(Program::Kestrin, c.tab, Rows::Two, c.currency), common::PrintOutcome::Done);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].title, c.title);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(previewer->shown, 0);
    }

    // In the original currency a blank currency passes; one tax category is printed.
    wholeRegister();
    shown.clear();
    useServices();
    g.MainStartCat = g.MainEndCat = "T2";
    g.OC = "Y";
    ASSERT_EQ(printPressed(Program::Kestrin, Tab::TaxCategory, Rows::One, "   "), common::PrintOutcome::Done);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(shownReport(), "OneRowFAScheCATaxOCRpt");
    const auto lines = allLines();
    EXPECT_EQ(countStarting(lines, "A00"), 2);  // A002 and A004
    EXPECT_EQ(lineStarting(lines, "Grand Total :"),
              "Grand Total : 0.00 125.00 0.00 125.00 0.00 25.00 12.50 37.50 0.00 37.50 87.50");

    // A range without open assets says so and shows no preview.
    useServices();
    g.MainStartType = g.MainEndType = "XX";
    ASSERT_EQ(printPressed(Program::Kestrin, Tab::AssetType, Rows::Two, "MYR"), common::PrintOutcome::Done);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "No Records");
    EXPECT_EQ(previewer->shown, 0);
}

TEST_F(AllowanceScheduleTest, PdfAndXmlWrittenFromThePreviewAreWellFormed) {
    struct Case {
        Program program;
        const char *procedure, *subject;
    } cases[] = {
        {Program::Jorvale, "TwoRowFAScheCARpt", "TwoRowFAScheCARpt"},
        {Program::Jorvale, "OneRowFAScheCATaxOCRptGrp", "OneRowFAScheCATaxRpt"},
        {Program::Kestrin, "TwoRowFAScheCAOCRptGrp", "TwoRowFAScheCARpt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ScheduleMember& m = *findSchedule(c.program, c.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        Saved saved = savingAsPdfAndXml(c.procedure);
        ASSERT_EQ(runSchedule(m), report::Response::Completed);
        checkSaved(saved, c.subject, "kestrin");
        const std::string& text = saved.text;
        EXPECT_NE(text.find(m.title), std::string::npos) << text;
        EXPECT_NE(text.find("Grand Total :"), std::string::npos) << text;
        // Landscape: A4 for two rows, legal for one.
        const std::string info = common::test::words(runTool("pdfinfo '" + saved.pdf.string() + "'").out);
        EXPECT_NE(info.find(m.rows == Rows::Two ? "Page size: 841.9 x 595.3" : "Page size: 1008 x 612"), std::string::npos)
            << info;
    }
    // The two-row schedule's XML names every value by its control: the grand
    // total's disposal cost and the allowance carried forward of the category footers.
    const auto xml = dir.path() / "TwoRowFAScheCARpt.xml";
    auto xpath = [&](const std::string& q) {
        return common::test::words(runTool("xmllint --xpath '" + q + "' '" + xml.string() + "'").out);
    };
    EXPECT_EQ(xpath("count(//ASS_AssetNo)"), "4");
    EXPECT_EQ(xpath("string(//DispCurr_4)"), "75.00");
    EXPECT_EQ(xpath("string(//CACF_4)"), "142.50");
    EXPECT_EQ(xpath("count(//CACF_2)"), "4");
    EXPECT_EQ(xpath("string(//ASS_AssetNo_4)"), "4");
}

TEST(AllowanceScheduleFonts, EachScheduleFamilyPrintsInTheFontsOfItsOwnPages) {
    using report::boldFont, report::font, report::italicFont;
    constexpr report::Color teal = report::colors::teal, white = report::colors::white;
    struct Case {
        Program program;
        const char* procedure;
        const char* control;
        report::Font font;
    };
    const Case cases[] = {
        // jorvale by branch: category headers in 7-point bold, the company and title in 12.
        {Program::Jorvale, "TwoRowFAScheCARpt", "ASS:Category:2", boldFont("Tahoma", 7)},
        {Program::Jorvale, "TwoRowFAScheCARpt", "VarCoName:2", boldFont("Tahoma", 12)},
        {Program::Jorvale, "TwoRowFAScheCARpt", "String4", boldFont("Tahoma", 12)},
        {Program::Jorvale, "OneRowFAScheCAOCRpt", "ASS:Category:2", boldFont("Tahoma", 7)},
        // Column headings in white in the page header's size.
        {Program::Jorvale, "TwoRowFAScheCARpt", "String39", font("Tahoma", 8, white)},
        {Program::Jorvale, "OneRowFAScheCATaxRpt", "String39", font("Tahoma", 8, white)},
        {Program::Kestrin, "TwoRowFAScheCARpt", "String39", font("Tahoma", 8, white)},
        {Program::Kestrin, "TwoRowFAScheCATaxOCRpt", "String39", font("Tahoma", 7, white)},
        {Program::Kestrin, "OneRowFAScheCARptGrp", "String39", font("Tahoma", 6, white)},
        // jorvale by tax category: the two-row company and title in 11.
        {Program::Jorvale, "TwoRowFAScheCATaxRpt", "VarCoName:2", boldFont("Tahoma", 11)},
        {Program::Jorvale, "TwoRowFAScheCATaxRpt", "String4", boldFont("Tahoma", 11)},
        {Program::Jorvale, "TwoRowFAScheCATaxRpt", "ASS:Category:2", boldFont("Tahoma", 7)},
        {Program::Jorvale, "TwoRowFAScheCATaxOCRptGrp", "VarCoName:2", boldFont("Tahoma", 11)},
        {Program::Jorvale, "TwoRowFAScheCATaxOCRptGrp", "String66", boldFont("Tahoma", 7)},
        {Program::Jorvale, "TwoRowFAScheCATaxRpt", "String53:2", boldFont("Tahoma", 7)},
        {Program::Jorvale, "TwoRowFAScheCARpt", "String53:2", boldFont("Tahoma", 8)},
        {Program::Jorvale, "OneRowFAScheCATaxRptGrp", "VarCoName:2", boldFont("Tahoma", 12)},
        {Program::Jorvale, "OneRowFAScheCATaxRptGrp", "ASS:Category:2", boldFont("Tahoma", 7)},
        // kestrin over the whole register.
        {Program::Kestrin, "TwoRowFAScheCARpt", "String5", font("Tahoma", 8)},
        {Program::Kestrin, "TwoRowFAScheCARpt", "ASS:Category:2", boldFont("Tahoma", 7)},
        {Program::Kestrin, "TwoRowFAScheCARpt", "ReportPageNumber", italicFont("Tahoma", 6)},
        {Program::Kestrin, "OneRowFAScheCARpt", "String5", font("Tahoma", 6)},
        {Program::Kestrin, "OneRowFAScheCARpt", "VarCoName:2", boldFont("Tahoma", 11, teal)},
        {Program::Kestrin, "OneRowFAScheCARpt", "String4", boldFont("Tahoma", 10)},
        {Program::Kestrin, "OneRowFAScheCARpt", "ASS:Category:2", boldFont("Tahoma", 6)},
        // kestrin by tax category: its pages default to 7 points.
        {Program::Kestrin, "TwoRowFAScheCATaxRpt", "String5", font("Tahoma", 7)},
        {Program::Kestrin, "TwoRowFAScheCATaxRpt", "ASS:Category:2", boldFont("Tahoma", 6)},
        {Program::Kestrin, "TwoRowFAScheCATaxOCRptGrp", "ReportPageNumber", italicFont("Tahoma", 7)},
        {Program::Kestrin, "OneRowFAScheCATaxOCRpt", "String5", font("Tahoma", 7)},
        {Program::Kestrin, "OneRowFAScheCATaxOCRpt", "VarCoName:2", boldFont("Tahoma", 12, teal)},
        {Program::Kestrin, "OneRowFAScheCATaxOCRpt", "String4", boldFont("Tahoma", 11)},
        {Program::Kestrin, "OneRowFAScheCATaxRptGrp", "ASS:Category:2", boldFont("Tahoma", 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + c.control);
        const ScheduleMember* m = findSchedule(c.program, c.procedure);
        ASSERT_NE(m, nullptr);
        const std::optional<report::Font> f = common::test::printedFont(scheduleLayout(*m), c.control);
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->size, c.font.size);
        EXPECT_EQ(f->bold(), c.font.bold());
        EXPECT_EQ(f->italic, c.font.italic);
        EXPECT_EQ(f->face, c.font.face);
        EXPECT_TRUE(f->color == c.font.color);
    }
}

// The first text the pages print under the tag `name`: its text as drawn
// and as the files keep it, its font
// as words ("Tahoma 7 bold italic") and its background; none when no page
// holds one.
struct PrintedText {
    std::string text, whole, font;
    std::optional<report::Color> background;
};
std::optional<PrintedText> printedText(const report::Document& doc, const std::string& name) {
    for (const report::Page& p : doc.pages)
        for (const report::Item& item : p.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            const report::ItemTag* tag = t ? doc.tag(t->tag) : nullptr;
            if (tag && tag->name == name)
                return PrintedText{std::string(p.textOf(*t)), std::string(p.wholeTextOf(*t)),
                                   common::test::fontWords(doc.fonts.at(t->font).font), t->background};
        }
    return std::nullopt;
}

// The counts, "records" and captions of the totals as the pages print them:
// jorvale's two-row pages by tax category count in the band's 7-point bold in
// the chosen currency, in italics (bold for the tax category, the branch's
// "records" and the grand total) in original currency, its pages by type in
// plain italics; its one-row pages by tax category caption their totals in
// 7 points over all groups in the chosen currency and in the band's 6
// points otherwise.
TEST_F(AllowanceScheduleTest, TheTotalsPrintTheirCountsAndCaptionsInTheTypeOfTheirMembersPage) {
    struct Case {
        const char* procedure;
        std::vector<std::pair<const char*, const char*>> fonts;  // tag, font
    };
    const std::vector<std::pair<const char*, const char*>> captions6 = {
        {"String52", "Tahoma 6 bold"}, {"String53", "Tahoma 6 bold"}, {"String53:2", "Tahoma 6 bold"},
        {"String66", "Tahoma 6 bold"}};
    const Case cases[] = {
        {"TwoRowFAScheCATaxRpt",
         {{"ASS:AssetNo:2", "Tahoma 7 bold"}, {"String64", "Tahoma 7 bold"}, {"ASS:AssetNo:3", "Tahoma 7 bold"},
          {"String64:2", "Tahoma 7 bold"}, {"ASS:AssetNo:5", "Tahoma 7 bold"}, {"String64:4", "Tahoma 7 bold"},
          {"ASS:AssetNo:4", "Tahoma 7 bold"}, {"String64:3", "Tahoma 7 bold"}, {"String53:2", "Tahoma 7 bold"},
          {"String66", "Tahoma 7 bold"}}},
        {"TwoRowFAScheCATaxRptGrp", {{"ASS:AssetNo:4", "Tahoma 7 bold"}, {"String64:2", "Tahoma 7 bold"}}},
        {"TwoRowFAScheCATaxOCRpt",
         {{"ASS:AssetNo:2", "Tahoma 7 italic"}, {"String64", "Tahoma 7 italic"},
          {"ASS:AssetNo:3", "Tahoma 7 bold italic"}, {"String64:2", "Tahoma 7 bold italic"},
          {"ASS:AssetNo:5", "Tahoma 7 italic"}, {"String64:4", "Tahoma 7 bold italic"},
          {"ASS:AssetNo:4", "Tahoma 7 bold italic"}, {"String64:3", "Tahoma 7 bold italic"},
          {"String52", "Tahoma 7 bold"}, {"String66", "Tahoma 7 bold"}}},
        {"TwoRowFAScheCATaxOCRptGrp", {{"ASS:AssetNo:3", "Tahoma 7 bold italic"}, {"ASS:AssetNo:5", "Tahoma 7 italic"}}},
        {"TwoRowFAScheCARpt",
         {{"ASS:AssetNo:2", "Tahoma 7 italic"}, {"String64:4", "Tahoma 7 italic"}, {"ASS:AssetNo:4", "Tahoma 7 italic"},
          {"String53:2", "Tahoma 8 bold"}}},
        {"OneRowFAScheCATaxRpt",
         {{"String52", "Tahoma 7 bold"}, {"String53", "Tahoma 7 bold"}, {"String53:2", "Tahoma 7 bold"},
          {"String66", "Tahoma 7 bold"}, {"CostBF:5", "Tahoma 6 bold"}}},
        {"OneRowFAScheCATaxRptGrp", captions6},
        {"OneRowFAScheCATaxOCRpt", captions6},
        {"OneRowFAScheCATaxOCRptGrp", captions6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ScheduleMember* m = findSchedule(Program::Jorvale, c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Document* doc = printedPages(*m);
        ASSERT_TRUE(doc);
        for (const auto& [tag, font] : c.fonts) {
            const std::optional<PrintedText> t = printedText(*doc, tag);
            ASSERT_TRUE(t) << tag;
            EXPECT_EQ(t->font, font) << tag << " \"" << t->text << "\"";
        }
    }
}

// The column headings print in white on a background of their own: dark
// teal under the headings each page marks, the box's grey under the others.
// kestrin's two-row pages by tax category mark five; its and jorvale's
// one-row pages by tax category none.
TEST_F(AllowanceScheduleTest, TheColumnHeadingsStandOnTheBackgroundsTheirPagesGiveThem) {
    using Texts = std::set<std::string>;
    const Texts kestrinTwoRow = {"Asset # /", "Disposal-Cost", "Disposal-CA", "CA c/f", "W.D.V."};
    struct Case {
        Program program;
        const char* procedure;
        Texts teal;
    } cases[] = {
        {Program::Kestrin, "TwoRowFAScheCATaxRpt", kestrinTwoRow},
        {Program::Kestrin, "TwoRowFAScheCATaxRptGrp", kestrinTwoRow},
        {Program::Kestrin, "TwoRowFAScheCATaxOCRpt", kestrinTwoRow},
        {Program::Kestrin, "TwoRowFAScheCATaxOCRptGrp", kestrinTwoRow},
        {Program::Kestrin, "OneRowFAScheCATaxRpt", {}},
        {Program::Kestrin, "OneRowFAScheCATaxOCRptGrp", {}},
        {Program::Jorvale, "OneRowFAScheCATaxRpt", {}},
        {Program::Jorvale, "OneRowFAScheCATaxRptGrp", {}},
        {Program::Jorvale, "OneRowFAScheCATaxOCRpt", {}},
        {Program::Jorvale, "OneRowFAScheCATaxOCRptGrp", {}},
        {Program::Jorvale, "TwoRowFAScheCATaxOCRpt",
         {"Asset # /", "TaxCat", "CAMtd", "Disposal-Cost", "Disposal-CA", "CA c/f", "W.D.V."}},
        {Program::Jorvale, "OneRowFAScheCARpt",
         {"Asset #", "Grp", "RLife(mths)", "Disposal", "Disposal-CA", "CA c/f", "W.D.V."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ScheduleMember* m = findSchedule(c.program, c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Document* doc = printedPages(*m);
        ASSERT_TRUE(doc);
        const report::Page& page = doc->pages.front();
        Texts teal;
        int headings = 0;
        for (const report::Item& item : page.items) {
            const auto* t = std::get_if<report::TextItem>(&item);
            if (!t || !(doc->fonts.at(t->font).font.color == report::colors::white) || t->y > 1600) continue;
            ++headings;
            const std::string text(page.textOf(*t));
            if (t->background == report::colors::darkTeal) teal.insert(text);
            else EXPECT_TRUE(t->background == report::colors::gray) << text;
        }
        EXPECT_GE(headings, 16);
        EXPECT_EQ(teal, c.teal);
    }
}

// Two assets of 700,000,000.00 in one branch, in two types and two tax
// categories, with 600,000,000.00 of allowances of the years before: the
// branch's totals reach sixteen positions (1,400,000,000.00), which every
// page of jorvale keeps whole in its branch footer for the files; the
// two-row pages by type, whose boxes hold them, print them, the costs and
// allowances brought forward whole, the others, whose boxes the box on their
// left reaches into, as marks clear of it; nothing prints over anything.
TEST_F(AllowanceScheduleTest, JorvalesBranchTotalsKeepSixteenPositionsWhole) {
    asset("B1", "BIG", "TY", "C1", "T1", "N", day(2020, 1, 1), day(2020, 1, 1), 0, "700000000.00", "0", "0",
          "600000000.00", "1");
    asset("B2", "BIG", "VE", "C2", "T2", "N", day(2020, 1, 1), day(2020, 1, 1), 0, "700000000.00", "0", "0",
          "600000000.00", "1");
    globals().MainStartBra = globals().MainEndBra = "BIG";
    globals().GloForexRate = Decimal::parse("1");
    const std::vector<std::pair<const char*, const char*>> want = {
        {"CostBF:5", "1,400,000,000.00"}, {"CostCF:6", "1,400,000,000.00"}, {"CABF:5", "1,200,000,000.00"},
        {"CACF:5", "1,200,000,000.00"},   {"WDV:5", "200,000,000.00"}};
    for (const ScheduleMember& m : schedules(Program::Jorvale)) {
        SCOPED_TRACE(m.procedure);
        const report::Document* doc = printedPages(m);
        ASSERT_TRUE(doc);
        for (const auto& [tag, text] : want) {
            const std::optional<PrintedText> t = printedText(*doc, tag);
            ASSERT_TRUE(t) << tag;
            EXPECT_EQ(t->whole, text) << tag;
            EXPECT_TRUE(t->text == text || t->text.find_first_not_of('#') == std::string::npos) << tag << " " << t->text;
        }
        if (m.rows == Rows::Two && m.order->tab == Tab::AssetType) {
            for (const char* tag : {"CostBF:5", "CABF:5", "WDV:5"}) {
                const std::optional<PrintedText> t = printedText(*doc, tag);
                EXPECT_EQ(t->text, t->whole) << tag;
            }
        }
        EXPECT_EQ(common::test::textClashes(*doc), std::vector<std::string>{});
    }
}

// The rules of the one-row pages by type as the pages draw them, each found
// by its place from its band's caption (x from the body's left edge, y
// from the caption's top): jorvale's under the totals 20 thick, kestrin's
// 15 under the category's and the type's and 20 under the grand total's;
// the rule above the category's totals thin on both.
TEST_F(AllowanceScheduleTest, TheOneRowPagesByTypeDrawTheirRulesAsThickAsTheirPagesGiveThem) {
    struct Rule {
        const char* caption;
        report::Thou x, dy, length, thickness;
    };
    const std::vector<Rule> jorvale = {
        {"Sub-Total (Category)", 3990, 177, 7000, 20}, {"Sub-Total (Category)", 4000, -62, 7000, 10},
        {"Sub-Total (Type)", 3990, 177, 7000, 20},     {"Total (Branch)", 3990, 187, 7000, 20},
        {"Grand Total :", 3990, 198, 7000, 20}};
    const std::vector<Rule> kestrin = {
        {"Sub-Total (Category)", 2792, 156, 8200, 15}, {"Sub-Total (Category)", 2792, -31, 8200, 10},
        {"Sub-Total (Type)", 2802, 146, 8200, 15},     {"Grand Total :", 2792, 157, 8200, 20}};
    for (Program p : {Program::Jorvale, Program::Kestrin})
        for (const ScheduleMember& m : schedules(p)) {
            if (m.rows != Rows::One || m.order->tab != Tab::AssetType) continue;
            SCOPED_TRACE(m.procedure);
            const report::Document* doc = printedPages(m);
            ASSERT_TRUE(doc);
            const report::Page& page = doc->pages.front();
            for (const Rule& r : p == Program::Jorvale ? jorvale : kestrin) {
                std::vector<report::Thou> drawn;
                for (const report::Item& item : page.items) {
                    const auto* t = std::get_if<report::TextItem>(&item);
                    if (!t || page.textOf(*t) != r.caption) continue;
                    for (const report::Item& other : page.items)
                        if (const auto* l = std::get_if<report::LineItem>(&other);
                            l && l->x1 == 250 + r.x && l->x2 - l->x1 == r.length && l->y1 == t->y + r.dy)
                            drawn.push_back(l->width);
                }
                ASSERT_FALSE(drawn.empty()) << r.caption << " " << r.x << ", " << r.dy;
                for (report::Thou w : drawn) EXPECT_EQ(w, r.thickness) << r.caption << " " << r.x << ", " << r.dy;
            }
        }
}

// kestrin's one-row schedules print the date printed whole at the end of
// their heading line.
TEST_F(AllowanceScheduleTest, KestrinsOneRowSchedulesPrintTheDatePrintedWhole) {
    for (const ScheduleMember& m : schedules(Program::Kestrin)) {
        if (m.rows != Rows::One) continue;
        SCOPED_TRACE(m.procedure);
        globals().AssetGrp = m.oneGroup ? "N" : "A";
        const common::test::MemberPages got = pagesOf([&] { return runSchedule(m); });
        ASSERT_TRUE(got.pages);
        for (const std::string& cut : common::test::cutValues(*got.pages))
            EXPECT_FALSE(cut.starts_with("VarTodayDate")) << cut;
    }
}

// Where each page's places put the FROM value and "to " on the heading's
// line (from the band's left edge), and what the FROM value of wide letters
// then prints: the value takes the room its picture needs, but no more than
// the room before "to ". Six wide letters of a branch need 601 in 8 point,
// four of a type 401: jorvale's places leave the branch 458-479 (four
// letters print), kestrin's leave the type 385 on the two-row page and 240
// on the one-row page (three and two); the tax category's three fit.
struct FromPlace {
    Program program;
    Tab tab;
    Rows rows;
    report::Thou from, to;  // the FROM value's x, the x of "to "
    const char* printed;
};
constexpr FromPlace kFromPlaces[] = {
    {Program::Jorvale, Tab::AssetType, Rows::Two, 667, 1146, "WWWW"},
    {Program::Jorvale, Tab::AssetType, Rows::One, 688, 1146, "WWWW"},
    {Program::Jorvale, Tab::TaxCategory, Rows::Two, 688, 1146, "WWWW"},
    {Program::Jorvale, Tab::TaxCategory, Rows::One, 688, 1156, "WWWW"},
    {Program::Kestrin, Tab::AssetType, Rows::Two, 667, 1052, "WWW"},
    {Program::Kestrin, Tab::AssetType, Rows::One, 552, 792, "WW"},
    {Program::Kestrin, Tab::TaxCategory, Rows::Two, 688, 1031, "WWW"},
    {Program::Kestrin, Tab::TaxCategory, Rows::One, 677, 1010, "WWW"},
};

// Every range as wide as its field in the widest letters (branch WWWWWW,
// type WWWW, tax category WWW, with an asset of those codes in it): every
// member of both programs prints nothing over anything on its heading, and
// its FROM value at its page's place, in a box that ends by "to ", whole
// or as much of it as that box holds (kFromPlaces).
TEST_F(AllowanceScheduleTest, EveryMemberOfBothProgramsPrintsTheWidestRangeClearOfItsNeighbours) {
    asset("W1", "WWWWWW", "WWWW", "WWW", "WWW", "N", dayNumber(2024, 1, 1), dayNumber(2024, 1, 1), 0, "1000", "0", "0",
          "0", "1");
    ScheduleGlobals& g = globals();
    g.MainStartBra = g.MainEndBra = "WWWWWW";
    g.MainStartType = g.MainEndType = "WWWW";
    g.MainStartCat = g.MainEndCat = "WWW";
    g.MainStartTaxCat = g.MainEndTaxCat = "WWW";
    for (Program p : {Program::Jorvale, Program::Kestrin})
        for (const ScheduleMember& m : schedules(p)) {
            SCOPED_TRACE(m.procedure);
            globals().AssetGrp = m.oneGroup ? "N" : "A";
            const common::test::MemberPages got = pagesOf([&] { return runSchedule(m); });
            ASSERT_TRUE(got.pages);
            // The heading's line of the range, above the column headings' box.
            EXPECT_EQ(common::test::textClashes(*got.pages, 0, 1200, false), std::vector<std::string>{});

            const auto place = std::find_if(std::begin(kFromPlaces), std::end(kFromPlaces), [&](const FromPlace& f) {
                return f.program == p && f.tab == m.order->tab && f.rows == m.rows;
            });
            ASSERT_NE(place, std::end(kFromPlaces));
            const report::Thou left = scheduleLayout(m).bands.front().x;  // the page header's
            const report::Page& page = got.pages->pages.front();
            int seen = 0;
            for (const auto& item : page.items) {
                const auto* t = std::get_if<report::TextItem>(&item);
                const report::ItemTag* tag = t ? got.pages->tag(t->tag) : nullptr;
                if (!tag || tag->name != m.order->fromName) continue;
                ++seen;
                EXPECT_EQ(t->boxX - left, place->from);
                EXPECT_LE(t->boxX + t->boxWidth - left, place->to);
                EXPECT_EQ(page.textOf(*t), place->printed);
                EXPECT_EQ(page.wholeTextOf(*t), g.*m.order->from);
            }
            EXPECT_EQ(seen, 1);
        }
}

TEST_F(AllowanceScheduleTest, EveryMemberOfBothProgramsHoldsEachTextInsideItsBoxWithTextsAsWideAsTheirFields) {
    for (Program p : {Program::Jorvale, Program::Kestrin}) {
        SCOPED_TRACE(p == Program::Jorvale ? "jorvale" : "kestrin");
        expectEveryTextInsideItsBox(schedules(p), &globals().AssetGrp, runSchedule);
    }
}

// The widest code of each field, all wide letters, on the detail lines and
// group bands too: a value is cut only where its box is narrower than it, at
// the places the places test holds (the asset number's 604-719 or its room
// before the purchase date, the branch's before its description).
TEST_F(AllowanceScheduleTest, EveryMemberOfBothProgramsPrintsTheWidestCodesWholeWhereTheirBoxesHoldThem) {
    for (Program p : {Program::Jorvale, Program::Kestrin}) {
        SCOPED_TRACE(p == Program::Jorvale ? "jorvale" : "kestrin");
        expectTheWidestCodesWhereTheirBoxesHoldThem(schedules(p), &globals().AssetGrp, runSchedule);
    }
}

// jorvale's one-row pages give the asset number 688 in 6-point type, and
// they and its two-row page by tax category the FROM branch the room up to
// "to " (458-468 in 8 points): sixteen and six characters of wide letters
// need more.
TEST_F(AllowanceScheduleTest, EveryMemberOfBothProgramsPrintsEveryValueWholeOnTheSampleRegister) {
    for (Program p : {Program::Jorvale, Program::Kestrin}) {
        SCOPED_TRACE(p == Program::Jorvale ? "jorvale" : "kestrin");
        std::vector<common::test::OwnNarrowBox> narrow;
        for (const ScheduleMember& m : schedules(p)) {
            if (p != Program::Jorvale) continue;
            if (m.rows == Rows::One) narrow.push_back({m.procedure, "ASS:AssetNo"});
            if (m.rows == Rows::One || m.order->tab == Tab::TaxCategory) narrow.push_back({m.procedure, "MainStartBra"});
        }
        expectEveryValueWhole(schedules(p), [](const ScheduleMember& m) {
            ScheduleGlobals& g = globals();
            common::test::selectSampleRegister(g, m.oneGroup);
            // kestrin's tax-category tab ranges over the tax categories in
            // the category's globals.
            std::tie(g.*m.order->from, g.*m.order->to) = common::test::assetRange(m.order->rangeField.name());
            g.GloFYStart = dayNumber(2026, 1, 1);
            return runSchedule(m);
        }, narrow);
    }
}

// The company table emptied after the selection window read its record:
// the run's own read of it stops the program, which ends; nothing is
// printed.
TEST_F(AllowanceScheduleTest, AnEmptiedCompanyTableStopsTheRunAndEndsTheProgram) {
    for (const auto& [program, name] : {std::pair{Program::Jorvale, "jorvale"}, std::pair{Program::Kestrin, "kestrin"}}) {
        const ScheduleMember& m = schedules(program).front();
        expectTheCompanyStopEndsTheProgram(program, name, m.procedure, [&] { runSchedule(m); });
    }
}

}  // namespace
}  // namespace qm::ca::test
