// moltrake's original-currency schedules place every control where their
// page descriptions put it: the selection line, the column headings in
// their box, the detail line, the group and total lines, the page number;
// and the bands of both programs' pages are as high as described.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "qm/common/test/controlplaces.h"
#include "qm/fadepn/schedules.h"
#include "qm/report/fonts.h"

namespace qm::fadepn::test {
namespace {

using namespace common::test::places;
using report::BandKind;

// The detailed page of all groups, transcribed from its description.
const std::vector<ControlPlace> kDetailed = {
    // page header
    {"VarCoName:2", 0, 10, 11000, C},
    {"String4", 0, 250, 11000, C},
    {"String5", 42, 542},
    // The range values' boxes: TheRangeValuesKeepTheirPlacesClearOfTheirNeighbours.
    {"MainStartType", kAny, 542, kAny, C},
    {"String7", 813, 542},
    {"MainEndType", kAny, 542, kAny, C},
    {"String85", 4990, 542},
    {"VarClosingDate", 5542, 542},
    {"String5:2", 7490, 542},
    {"GLO:OrigCurrency", 8229, 542},
    {"String9", 10031, 542},
    {"VarTodayDate", 10521, 542, kAny, R},
    {"Box1", 0, 667, 11000, L, 292},
    // the column headings in the box
    {"String27", 31, 760},
    {"String28", 719, 760},
    {"String39", 1500, 760},
    {"String47", 2000, 760},
    {"String38", 2292, 760},
    {"String40", 2552, 760},
    {"String40:2", 2865, 760},
    {"String40:3", 3073, 760},
    {"String39:2", 4021, 760},
    {"String39:3", 4823, 760},
    {"String39:4", 5688, 760},
    {"String39:5", 6521, 760},
    {"String39:6", 7344, 760},
    {"String41", 8104, 760},
    {"String43", 9021, 760},
    {"String44", 9844, 760},
    // "N.B.V." at 10771 would run past the box: see below.
    {"String45", kAny, 760},
    // the detail line
    {"ASS:AssetNo", 10, kAny},
    {"ASS:Description", 719, kAny},
    {"VarPurDate", 1500, kAny},
    {"ASS:DepMtd", 2000, kAny},
    {"ASS:Quantity", 2188, kAny, kAny, R},
    {"ASS:DepRate", 2490, kAny, kAny, R},
    {"ASS:FRSGroup", 2896, kAny},
    {"TotMonths", 3073, kAny, kAny, Open},
    {"CostBF", 3521, kAny, kAny, R},
    {"CostAdd", 4354, kAny, kAny, R},
    {"CostMinus", 5188, kAny, kAny, R},
    {"CostCF", 6021, kAny, kAny, R},
    {"DepnBF", 6854, kAny, kAny, R},
    {"DepnADD", 7688, kAny, kAny, R},
    {"DepnMinus", 8521, kAny, kAny, R},
    {"DepnCF", 9354, kAny, kAny, R},
    {"NetBookValue", 10188, kAny, kAny, R},
    // the type and category headers
    {"ASS:Type:2", 0, kAny},
    {"TYP:Description", 719, kAny},
    {"CAT:Description", 719, kAny},
    {"ASS:Category:2", 1927, kAny},
    // the category, type and grand-total lines
    {"String52", 719, kAny},
    {"ASS:AssetNo:2", 2333, kAny, kAny, R},
    {"String64", 2875, kAny},
    {"String53", 719, kAny},
    {"ASS:AssetNo:3", 2302, kAny, kAny, R},
    {"String64:2", 2875, kAny},
    {"String66", 719, kAny},
    {"ASS:AssetNo:4", 2302, kAny, kAny, R},
    {"String64:3", 2875, kAny},
    {"Line2", 3490, 146, 7500},
    {"Line3", 3490, 146, 7500},
    {"Line4", 3490, 188, 7500},
    // page footer
    {"ReportPageNumber", 10646, kAny, kAny, R},
};

// The sums stand in their column's place on every total line.
std::vector<ControlPlace> withSums(std::vector<ControlPlace> places, const std::vector<Thou>& columns, Thou width) {
    const char* amounts[9] = {"CostBF", "CostAdd", "CostMinus", "CostCF", "DepnBF",
                              "DepnADD", "DepnMinus", "DepnCF", "NetBookValue"};
    // Category, type and grand total; the cost carried forward counts one on.
    for (int line : {2, 3, 4})
        for (int i = 0; i < 9; ++i)
            places.push_back({std::string(amounts[i]) + ":" + std::to_string(line + (i == 3 ? 1 : 0)), columns[i],
                              kAny, width, R});
    return places;
}

// The summary page of all groups; its description gives the selection
// line's x but not its y.
const std::vector<ControlPlace> kSummary = {
    {"VarCoName:2", 0, kAny, 11000, C},
    {"String4", 0, kAny, 11000, C},
    {"String5", 42, kAny},
    {"MainStartType", kAny, kAny, kAny, C},
    {"String7", 1042, kAny},
    {"MainEndType", kAny, kAny, kAny, C},
    {"String71", 4688, kAny},
    {"VarClosingDate", 5438, kAny},
    {"String5:2", 7156, kAny},
    {"GLO:OrigCurrency", 8135, kAny},
    {"String9", 9594, kAny},
    {"VarTodayDate", 10292, kAny, kAny, R},
    {"Box1", 0, kAny, 11000},
    // the column headings
    {"String28", 500, kAny},
    {"String28:2", 1542, kAny},
    {"String39:2", 2688, kAny},
    {"String39:3", 3615, kAny},
    {"String39:4", 4646, kAny},
    {"String39:5", 5635, kAny},
    {"String39:6", 6573, kAny},
    {"String41", 7469, kAny},
    {"String43", 8563, kAny},
    {"String44", 9521, kAny},
    {"String45", 10656, kAny},
    // type heading, category line, type sub-total, grand total
    {"ASS:Type:2", 0, kAny},
    {"TYP:Description", 500, kAny},
    {"CAT:Description:2", 500, kAny},
    {"ASS:Category", 1542, kAny},
    {"String53", 500, kAny},
    {"String66", 500, kAny},
    {"Line3", 2219, kAny, 10990 - 2219},
    {"Line4", 2219, kAny, 10990 - 2219},
    {"ReportPageNumber", 10646, kAny, kAny, R},
};

struct Member {
    const char* procedure;
    std::vector<ControlPlace> places;
};

std::vector<Member> members() {
    const std::vector<Thou> detailedColumns = {3521, 4354, 5188, 6021, 6854, 7688, 8521, 9354, 10188};
    const std::vector<Thou> summaryColumns = {2198, 3177, 4156, 5135, 6115, 7094, 8073, 9052, 10083};
    const std::vector<ControlPlace> detailed = withSums(kDetailed, detailedColumns, kAny);
    const std::vector<ControlPlace> summary = withSums(kSummary, summaryColumns, 896);
    return {
        {"DetFAScheDepnOCRpt", detailed},
        {"DetFAScheDepnOCRptGrp", withPlaces(detailed, {{"String7", 823, 542},
                                                        {"String85", 4958, 542},
                                                        {"VarClosingDate", 5521, 542},
                                                        {"String5:2", 6906, 542},
                                                        {"GLO:OrigCurrency", 7646, 542},
                                                        {"String85:2", 8646, 542},
                                                        {"AssetGrp", 9167, 542, kAny, C},
                                                        {"String9", 9990, 542},
                                                        {"VarTodayDate", 10500, 542, kAny, R}})},
        {"SumFAScheDepnOCRpt", summary},
        // The one-group summary gives its currency caption the next tag
        // and its group caption the currency's.
        {"SumFAScheDepnOCRptGrp", withPlaces(summary, {{"String71", 2521, kAny},
                                                       {"VarClosingDate", 3271, kAny},
                                                       {"String5:3", 4865, kAny},
                                                       {"GLO:OrigCurrency", 5833, kAny},
                                                       {"String5:2", 7500, kAny},
                                                       {"AssetGrp", 8219, kAny, kAny, C},
                                                       {"String9", 9594, kAny},
                                                       {"VarTodayDate", 10292, kAny, kAny, R}})},
    };
}

TEST(MoltrakePlacesTest, EveryOriginalCurrencyMemberPlacesEachControlWhereItsPageGivesIt) {
    for (const Member& c : members()) {
        SCOPED_TRACE(c.procedure);
        const ScheduleMember* m = findSchedule(dict::Program::Moltrake, c.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = scheduleLayout(*m);
        EXPECT_EQ(common::test::placeMismatches(l, c.places), std::vector<std::string>{});
        // Where the given places cannot be kept: the detailed page's
        // "N.B.V." at 10771 would run past the box (the text-inside-its-box
        // test finds it), so it starts as near there as the box lets it; the
        // summary's range values need more than 302 for four wide capitals
        // in 8 point, so their boxes keep their x and grow.
        if (m->kind == Kind::Detailed) {
            const report::Control* nbv = common::test::controlLabelled(l, "String45");
            ASSERT_NE(nbv, nullptr);
            EXPECT_LE(nbv->x, 10771);
            EXPECT_GE(nbv->x, 10771 - 100);
        }
    }
}

// The range values of the selection line, centred, each in a box as wide as
// the widest code of four characters needs in the heading's font: where
// the page gives the box ("centred in 302") the value keeps its centre,
// else it starts at its place; the FROM value starts after "Print From :"
// and ends before "to " (moving left where its place is too near it), the
// TO value starts after "to ".
TEST(MoltrakePlacesTest, TheRangeValuesKeepTheirPlacesClearOfTheirNeighbours) {
    struct Given {
        const char* procedure;
        Thou from, fromBox, to, toBox;  // box 0: none given
    };
    const Given given[] = {{"SumFAScheDepnOCRpt", 688, 302, 1240, 302},
                           {"SumFAScheDepnOCRptGrp", 677, 0, 1240, 0},
                           {"DetFAScheDepnOCRpt", 552, 0, 969, 0},
                           {"DetFAScheDepnOCRptGrp", 552, 0, 1000, 0}};
    for (const Given& g : given) {
        SCOPED_TRACE(g.procedure);
        const ScheduleMember* m = findSchedule(dict::Program::Moltrake, g.procedure);
        ASSERT_NE(m, nullptr);
        const report::Layout l = scheduleLayout(*m);
        const report::Band* header = common::test::bandOf(l, BandKind::PageHeader);
        ASSERT_NE(header, nullptr);
        const report::Font f = *header->font;
        const report::FontFace& face = report::FontLibrary::instance().face(f);
        auto ends = [&](const char* label) {
            const report::Control* c = common::test::controlLabelled(*header, label);
            return c ? c->x + report::textWidth(face, f.size, c->text) : 0.0;
        };
        const double widest = report::textWidth(face, f.size, "WWWW");
        const report::Control* from = common::test::controlLabelled(*header, "MainStartType");
        const report::Control* to = common::test::controlLabelled(*header, "MainEndType");
        const report::Control* toCaption = common::test::controlLabelled(*header, "String7");
        ASSERT_TRUE(from && to && toCaption);
        for (const auto& [c, x, box] : {std::tuple{from, g.from, g.fromBox}, std::tuple{to, g.to, g.toBox}}) {
            SCOPED_TRACE(c->label);
            EXPECT_GE(c->width, widest);
            if (box) {
                EXPECT_NEAR(c->x + c->width / 2.0, x + box / 2.0, 1.0) << "centre";
            } else if (c == to) {
                EXPECT_EQ(c->x, x);
            }
        }
        // The widest code, centred, clear of the captions on either side.
        EXPECT_GE(from->x + (from->width - widest) / 2, ends("String5"));
        EXPECT_LE(from->x + (from->width + widest) / 2, toCaption->x);
        EXPECT_LE(from->x + from->width, toCaption->x);
        EXPECT_GE(to->x + (to->width - widest) / 2, ends("String7"));
    }
}

// The place of the page's bands and the height of each band: the page
// header and footer, the detail line
// (the summaries print none), the group headers and the total lines. By
// branch the detailed page gives the heights of all its bands, the summary
// those of its page frame.
TEST(SchedulePlacesTest, EveryMemberGivesEachBandThePlaceAndHeightItsPageGives) {
    struct Height {
        BandKind kind;
        const char* name;  // the band's name, or its group's
        Thou height;
    };
    const std::vector<Height> detailed = {
        {BandKind::PageHeader, "", 1031}, {BandKind::Detail, "", 104},        {BandKind::GroupHeader, "Level1", 125},
        {BandKind::GroupHeader, "Level2", 135}, {BandKind::GroupFooter, "Level2", 198},
        {BandKind::GroupFooter, "Level1", 198}, {BandKind::Detail, "?GRANDTOTAL", 271},
        {BandKind::PageFooter, "", 198}};
    const std::vector<Height> summary = {{BandKind::PageHeader, "", 1115}, {BandKind::PageFooter, "", 208}};
    const std::vector<Height> byBranch = {
        {BandKind::PageHeader, "", 1031},       {BandKind::GroupHeader, "Level1", 302},
        {BandKind::GroupHeader, "Level2", 229}, {BandKind::GroupHeader, "Level3", 250},
        {BandKind::Detail, "", 177},            {BandKind::GroupFooter, "Level3", 333},
        {BandKind::GroupFooter, "Level2", 292}, {BandKind::GroupFooter, "Level1", 333},
        {BandKind::Detail, "?GRANDTOTAL", 385}, {BandKind::PageFooter, "", 302}};
    const std::vector<Height> byBranchSummary = {{BandKind::PageHeader, "", 1031}, {BandKind::PageFooter, "", 302}};
    constexpr dict::Program M = dict::Program::Moltrake, B = dict::Program::Lumbrel;
    struct Case {
        dict::Program program;
        const char* procedure;
        const std::vector<Height>* heights;
    } cases[] = {{M, "DetFAScheDepnOCRpt", &detailed},     {M, "DetFAScheDepnOCRptGrp", &detailed},
                 {M, "SumFAScheDepnOCRpt", &summary},      {M, "SumFAScheDepnOCRptGrp", &summary},
                 {B, "DetFAScheDepnRpt", &byBranch},       {B, "DetFAScheDepnRptGrp", &byBranch},
                 {B, "DetFAScheDepnOCRpt", &byBranch},     {B, "DetFAScheDepnOCRptGrp", &byBranch},
                 {B, "SumFAScheDepnRpt", &byBranchSummary}, {B, "SumFAScheDepnRptGrp", &byBranchSummary},
                 {B, "SumFAScheDepnOCRpt", &byBranchSummary}, {B, "SumFAScheDepnOCRptGrp", &byBranchSummary}};
    for (const Case& c : cases) {
        const ScheduleMember* m = findSchedule(c.program, c.procedure);
        ASSERT_NE(m, nullptr) << c.procedure;
        const report::Layout l = scheduleLayout(*m);
        // Every page of both programs: the heading, the body and the footer,
        // 11000 wide from 250.
        EXPECT_EQ(common::test::bandMismatches(l, pageBands({.x = 250, .width = 11000, .headerY = 500, .bodyY = 1600,
                                                             .bodyHeight = 6000, .footerY = 7750})),
                  std::vector<std::string>{})
            << c.procedure;
        for (const Height& h : *c.heights) {
            SCOPED_TRACE(std::string(c.program == B ? "lumbrel " : "moltrake ") + c.procedure + " " + h.name);
            const report::Band* band = nullptr;
            for (const report::Band& b : l.bands)
                if (b.kind == h.kind && (b.kind == BandKind::GroupHeader || b.kind == BandKind::GroupFooter
                                             ? b.group == h.name
                                             : b.name == h.name))
                    band = band ? band : &b;
            ASSERT_NE(band, nullptr);
            EXPECT_EQ(band->height, h.height);
        }
    }
}

// The rules under the summaries' sub-totals and grand total: 15 and 20
// thick.
TEST(MoltrakePlacesTest, TheSummariesRulesAreAsThickAsGiven) {
    for (const char* procedure : {"SumFAScheDepnOCRpt", "SumFAScheDepnOCRptGrp"}) {
        SCOPED_TRACE(procedure);
        const report::Layout l = scheduleLayout(*findSchedule(dict::Program::Moltrake, procedure));
        for (const auto& [label, width] : {std::pair{"Line3", 15}, std::pair{"Line4", 20}}) {
            const report::Control* c = common::test::controlLabelled(l, label);
            ASSERT_NE(c, nullptr) << label;
            EXPECT_EQ(c->lineWidth, width) << label;
        }
    }
}

// The pages by branch and moltrake's in the chosen currency give no places
// for their controls but centre the company name and the title across the
// page; moltrake's pages by type for one group set every amount right.
TEST(SchedulePlacesTest, ThePagesWithoutPlacesAlignTheirControlsAsTheyAreDescribed) {
    std::vector<std::string> wrong;
    int seen = 0;
    for (const ScheduleMember& m : schedules()) {
        if (!m.byBranch() && m.original) continue;  // held with their places above
        ++seen;
        const report::Layout l = scheduleLayout(m);
        Places want = {{"VarCoName:2", kAny, kAny, kAny, C}, {"String4", kAny, kAny, kAny, C}};
        if (!m.byBranch() && m.oneGroup) {
            const Places amounts = common::test::everyNamed(l, {"CostBF", "CostAdd", "CostMinus", "CostCF", "DepnBF",
                                                                 "DepnADD", "DepnMinus", "DepnCF", "NetBookValue"},
                                                             R);
            if (amounts.size() < 18) wrong.push_back(m.procedure + ": " + std::to_string(amounts.size()) + " amounts");
            want = want + amounts;
        }
        for (std::string& w : common::test::placeMismatches(l, want)) wrong.push_back(std::move(w));
    }
    EXPECT_EQ(seen, 12);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " alignments not kept:\n" << common::test::oneToALine(wrong);
}

// moltrake's one-group schedules in the chosen currency move the currency
// left of where the schedules of every group have it, and the group's
// caption and code stand between it and the printing date.
TEST(SchedulePlacesTest, MoltrakesOneGroupHeadingsMoveTheCurrencyLeftForTheGroup) {
    using common::test::controlLabelled;
    auto placeOf = [](const ScheduleMember& m, const std::string& label, const std::string& text) {
        const report::Control* c = controlLabelled(scheduleLayout(m), label, text);
        EXPECT_NE(c, nullptr) << m.procedure << " " << label << text;
        return c ? std::pair{c->x, c->x + c->width} : std::pair<Thou, Thou>{};
    };
    int seen = 0;
    for (const ScheduleMember& one : schedules()) {
        if (one.byBranch() || one.original || !one.oneGroup) continue;
        const ScheduleMember* all = nullptr;
        for (const ScheduleMember& m : schedules())
            if (!m.byBranch() && !m.original && !m.oneGroup && m.kind == one.kind) all = &m;
        ASSERT_NE(all, nullptr) << one.procedure;
        ++seen;
        SCOPED_TRACE(one.procedure);
        const auto currency = placeOf(one, "", "Currency :"), before = placeOf(*all, "", "Currency :");
        EXPECT_LT(currency.first, before.first);
        const auto rate = placeOf(one, "GloForexRate", ""), group = placeOf(one, "", "Asset Group :");
        const auto code = placeOf(one, "AssetGrp", ""), printed = placeOf(one, "String9", "");
        EXPECT_LE(rate.second, group.first);
        EXPECT_LE(code.second, printed.first);
    }
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace qm::fadepn::test
