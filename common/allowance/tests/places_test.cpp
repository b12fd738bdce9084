// Where the allowance schedules place their controls, page by page and
// member by member: the heading line, the column headings, the detail line,
// the group headers, the totals bands and the page number, as each page's
// design gives them (x and y from the band's top-left corner, the width
// where one is given, the alignment).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "qm/ca/schedules.h"
#include "qm/common/test/controlplaces.h"

namespace qm::ca::test {
namespace {

using common::test::ControlPlace;
using common::test::kFromContent;
using dict::Program;
using report::Align;
using report::BandKind;
using report::Thou;
using Places = std::vector<ControlPlace>;

constexpr Thou F = kFromContent;
constexpr Align R = Align::Right, C = Align::Center;

// The eleven amounts in the order cost b/f, additions, disposal cost,
// cost c/f, CA b/f, current IA, current AA, YTD CA, disposal CA, CA c/f,
// W.D.V.: their names on the detail line and in the totals of each level
// (category, middle level, branch, grand total).
const char* const kDetailNames[11] = {"CostBF", "CostAdd", "CostMinus", "CostCF",  "CABF", "CurrentIA",
                                      "CurrentAA:2", "YtdCA:2", "DispCA", "CACF", "WDV"};
std::string totalName(int i, int suffix, bool disposalAsDispCurr) {
    static const char* const bare[11] = {"CostBF", "CostAdd", "CostMinus", "CostCF", "CABF", "CurrentIA",
                                         "CurrentAA", "YtdCA", "DispCA", "CACF", "WDV"};
    // Cost c/f, current AA and YTD CA count one higher.
    const bool shifted = i == 3 || i == 6 || i == 7;
    const std::string name = i == 2 && disposalAsDispCurr ? "DispCurr" : bare[i];
    return name + ":" + std::to_string(suffix + (shifted ? 1 : 0));
}

// A totals band: its caption, count and "records" (none on one-row pages),
// the eleven totals (x, width, the two rows' y) and its rules.
struct Totals {
    const char* group;  // the break ("Level3") or "" for the grand total
    int suffix;         // of the totals' names: 2 category, 3 middle, 5 branch, 4 grand
    ControlPlace caption;
    ControlPlace count, records;  // label "" for none
    Thou x[11], width[11];
    Thou y1, y2;
    std::vector<std::pair<int, Thou>> ownY;  // amounts on another y: (index, y)
    Places rules;
};

// Where a page gives totals wider than the room to the next total of their
// row, the box ends where the next begins (the box would run over its
// neighbour's); the last of a row keeps its width.
Places totalsPlaces(const Totals& t, bool disposalAsDispCurr, bool twoRows) {
    Places p = {t.caption};
    if (!t.count.label.empty()) p.push_back(t.count);
    if (!t.records.label.empty()) p.push_back(t.records);
    auto row = [&](int i) { return twoRows && i >= 4; };
    for (int i = 0; i < 11; ++i) {
        Thou y = row(i) ? t.y2 : t.y1;
        for (const auto& [index, own] : t.ownY)
            if (index == i) y = own;
        Thou width = t.width[i];
        for (int j = 0; j < 11; ++j)
            if (row(j) == row(i) && t.x[j] > t.x[i]) width = std::min(width, t.x[j] - t.x[i]);
        p.push_back({totalName(i, t.suffix, disposalAsDispCurr), t.x[i], y, width, R});
    }
    p.insert(p.end(), t.rules.begin(), t.rules.end());
    return p;
}

// One page of a member: its bands' places.
struct PagePlaces {
    Places heading, detail, footer;
    std::vector<std::pair<std::string, Places>> groupHeaders;  // by break
    std::vector<Totals> totals;
    bool disposalAsDispCurr = false;
};

// ---- jorvale by asset type and category, two rows per asset.

constexpr Thou kJorvaleTwoRowDetailX[11] = {5083, 5927, 8458, 9302, 5083, 5927, 6771, 7615, 8458, 9302, 10188};
constexpr Thou kJorvaleTwoRowTotalsX[11] = {5010, 5854, 8385, 9229, 5010, 5854, 6698, 7542, 8385, 9229, 10115};
constexpr Thou kW802[11] = {802, 802, 802, 802, 802, 802, 802, 802, 802, 802, 802};
constexpr Thou kW875[11] = {875, 875, 875, 875, 875, 875, 875, 875, 875, 875, 875};

PagePlaces jorvaleTwoRowByType(const ScheduleMember& m) {
    PagePlaces p;
    const Thou rangeY = m.oneGroup ? 552 : 542;
    p.heading = {
        {"VarCoName:2", 10, 10, 10990, C},
        {"String4", 10, 250, 10979, C},
        {"String5", 42, 552},
        {"MainStartBra", 667, rangeY},
        {"String7", 1146, rangeY},
        {"MainEndBra", 1333, rangeY},
        {"String9", 9615, 542},
        {"VarTodayDate", 10292, 542},
        {"Box1", 10, 719, 11000},
        // The column headings, row 1 at 750 and row 2 at 896.
        {"String27", 583, 750},
        {"String28", 583, 896},
        {"String39", 1865, 750},
        {"String38", 2708, 750},
        {"String28:2", 2594, 896},
        {"String40", 3073, 750},
        {"String100", 3094, 896},
        {"String40:2", 3656, 750},
        {"String101", 3740, 896},
        {"String40:3", 4427, 750},
        {"String40:4", 4281, 896},
        {"String39:2", 5479, 750},
        {"String39:7", 5563, 896},
        {"String39:3", 6271, 750},
        {"String39:6", 6229, 896},
        {"String39:4", 7042, 896},
        {"String41", 8073, 896},
        {"String43", 8583, 750},
        {"String43:2", 8667, 896},
        {"String39:5", 9708, 750},
        {"String44", 9792, 896},
        {"String45", 10594, 896},
    };
    if (m.original) {
        p.heading.insert(p.heading.end(), {{"String87", 4813, 542},
                                           {"VarClosingDate", 5573, 542},
                                           {"String5:2", 7219, 542},
                                           {"GLO:OrigCurrency", 8208, 542}});
    } else {
        p.heading.insert(p.heading.end(), {{"String96", 4813, 542},
                                           {"VarClosingDate", 5583, 542},
                                           {"String5:2", 6677, 542},
                                           {"GloForexCode", 7250, 542},
                                           {"String5:3", 7510, 542},
                                           {"GloForexRate", 7688, 542}});
    }
    if (m.oneGroup) p.heading.insert(p.heading.end(), {{"String5:4", 2885, 552}, {"AssetGrp", 3615, 552}});
    p.detail = {
        {"ASS:AssetNo", 583, 10},       {"ASS:Description", 583, 177, 1979}, {"VarPurDate", 1865, 10, 615},
        {"ASS:Quantity", 2635, 10, 260, R}, {"ASS:InitRate", 2948, 10, 510, R}, {"String36", 3490, 10},
        {"ASS:TaxCat", 3229, 177},      {"ASS:CARate", 3635, 10, F, R},      {"String86", 4083, 10},
        {"ASS:CAMtd", 3906, 177},       {"VarExpiryDate", 4313, 10},        {"TotMonths", 4313, 177, F, R},
    };
    for (int i = 0; i < 11; ++i) p.detail.push_back({kDetailNames[i], kJorvaleTwoRowDetailX[i], i < 4 ? 10 : 177, 802, R});
    p.groupHeaders = {
        // The page gives the description 583: six of the widest letters of
        // the code in 9 points need up to 600.
        {"Level1", {{"ASS:Branch", 10, 31}, {"BRA:Desc", 600, 31}}},
        {"Level2", {{"ASS:Type:2", 583, 0}, {"TYP:Description", 1042, 10}}},
        {"Level3", {{"CAT:Description", 1042, 10}, {"ASS:Category:2", 2615, 10}}},
    };
    p.disposalAsDispCurr = true;
    Totals category{"Level3", 2, {"String52", 1042, 156}, {"ASS:AssetNo:2", 3073, 156, 531, R},
                    {"String64:4", 3656, 156, 542}, {}, {}, 156, 323, {{7, 333}, {8, 333}},
                    {{"Line2", 4990, 542, 6000}, {"Line2:2", 5000, 83, 6000}}};
    std::copy(std::begin(kJorvaleTwoRowDetailX), std::end(kJorvaleTwoRowDetailX), category.x);
    std::copy(std::begin(kW802), std::end(kW802), category.width);
    auto wide = [](Totals t) {
        std::copy(std::begin(kJorvaleTwoRowTotalsX), std::end(kJorvaleTwoRowTotalsX), t.x);
        std::copy(std::begin(kW875), std::end(kW875), t.width);
        return t;
    };
    p.totals = {
        category,
        wide({"Level2", 3, {"String53", 1042, 31}, {"ASS:AssetNo:3", 3073, 31, 531, R}, {"String64:2", 3656, 31, 427},
              {}, {}, 31, 208, {}, {{"Line3", 4990, 427, 6000}}}),
        wide({"Level1", 5, {"String53:2", 583, 21}, {"ASS:AssetNo:5", 3073, 21, 531, R}, {"String64:5", 3656, 21, 427},
              {}, {}, 21, 188, {}, {{"Line5", 4990, 396, 6000}}}),
        wide({"", 4, {"String66", 583, 63}, {"ASS:AssetNo:4", 3073, 63, 531, R}, {"String64:3", 3656, 63, 438}, {}, {},
              63, 240, {}, {{"Line4", 4990, 448, 6000}}}),
    };
    p.footer = {{"ReportPageNumber", 10542, 63, F, R}};
    return p;
}

// ---- jorvale by asset type and category, one row per asset.

constexpr Thou kJorvaleOneRowX[11] = {4063, 4740, 5333, 5927, 6604, 7281, 7875, 8469, 9063, 9656, 10344};
constexpr Thou kJorvaleOneRowW[11] = {625, 542, 542, 625, 625, 542, 542, 542, 542, 625, 625};

PagePlaces jorvaleOneRowByType(const ScheduleMember& m) {
    PagePlaces p;
    p.heading = {
        {"VarCoName:2", 10, 10, 10979, C}, {"String4", 31, 229, 10969, C}, {"String5", 42, 542},
        {"MainStartBra", 688, 542},        {"String7", 1146, 542},         {"MainEndBra", 1313, 542},
        {"String87", 4813, 542},           {"String9", 9594, 542},         {"VarTodayDate", 10292, 542},
        {"Box1", 10, 729, 11000},
        // The column headings at 771.
        {"String27", 31, 771},   {"String28", 740, 771},   {"String39", 1677, 771},  {"String38", 2260, 771},
        {"String40", 2625, 771}, {"String40:2", 3000, 771}, {"String27:2", 3313, 771}, {"String27:3", 3552, 771},
        {"String39:2", 4281, 771}, {"String39:3", 4823, 771}, {"String43", 5469, 771}, {"String39:5", 6156, 771},
        {"String39:7", 6906, 771}, {"String39:6", 7323, 771}, {"String39:4", 7885, 771}, {"String41", 8667, 771},
        {"String43:2", 9010, 771}, {"String44", 9969, 771},   {"String45", 10604, 771},
    };
    if (m.original) {
        p.heading.insert(p.heading.end(),
                         {{"VarClosingDate", 5573, 542}, {"String5:2", 7219, 542}, {"GLO:OrigCurrency", 8208, 542}});
    } else {
        p.heading.insert(p.heading.end(), {{"VarClosingDate", 5552, 542},
                                           {"String5:2", 6688, 542},
                                           {"GloForexCode", 7271, 542},
                                           {"String5:3", 7521, 542},
                                           {"GloForexRate", 7698, 542}});
    }
    if (m.oneGroup) p.heading.insert(p.heading.end(), {{"String5:4", 2542, 542}, {"AssetGrp", 3281, 542}});
    p.detail = {
        {"ASS:AssetNo", 10, 10, 688},      {"ASS:Description", 740, 10, 875}, {"VarPurDate", 1677, 10, 479},
        {"ASS:Quantity", 2188, 10, 260, R}, {"ASS:InitRate", 2531, 10, 323, R}, {"ASS:CARate", 2938, 10, 323, R},
        {"TotMonths", 3552, 10, 375, Align::Decimal},
    };
    for (int i = 0; i < 11; ++i) p.detail.push_back({kDetailNames[i], kJorvaleOneRowX[i], 10, kJorvaleOneRowW[i], R});
    p.groupHeaders = {
        {"Level1", {{"ASS:Branch", 10, 10}, {"BRA:Desc", 740, 10}}},
        {"Level2", {{"ASS:Type:2", 740, 0}, {"TYP:Description", 1177, 10}}},
        {"Level3", {{"CAT:Description", 1177, 10}, {"ASS:Category:2", 2792, 10}}},
    };
    auto totals = [](Totals t) {
        std::copy(std::begin(kJorvaleOneRowX), std::end(kJorvaleOneRowX), t.x);
        std::copy(std::begin(kJorvaleOneRowW), std::end(kJorvaleOneRowW), t.width);
        return t;
    };
    p.totals = {
        totals({"Level3", 2, {"String52", 1177, 125}, {}, {}, {}, {}, 125, 125, {},
                {{"Line2", 3990, 302, 7000}, {"Line2:2", 4000, 63, 7000}}}),
        totals({"Level2", 3, {"String53", 740, 31}, {}, {}, {}, {}, 31, 31, {}, {{"Line3", 3990, 208, 7000}}}),
        totals({"Level1", 5, {"String53:2", 740, 42}, {}, {}, {}, {}, 42, 42, {}, {{"Line5", 3990, 229, 7000}}}),
        totals({"", 4, {"String66", 740, 31}, {}, {}, {}, {}, 31, 31, {}, {{"Line4", 3990, 229, 7000}}}),
    };
    p.footer = {{"ReportPageNumber", 10542, 63, F, R}};
    return p;
}

// The band of `kind` that belongs to `group` ("" the grand total).
const report::Band* bandFor(const report::Layout& l, BandKind kind, const std::string& group) {
    for (const report::Band& b : l.bands)
        if (b.kind == kind && (kind == BandKind::Detail ? b.name == "?GRANDTOTAL" : b.group == group)) return &b;
    return nullptr;
}

std::vector<std::string> mismatches(const ScheduleMember& m, const PagePlaces& p) {
    using common::test::bandOf;
    using common::test::placeMismatches;
    const report::Layout l = scheduleLayout(m);
    std::vector<std::string> out;
    const auto add = [&](std::vector<std::string> more) { out.insert(out.end(), more.begin(), more.end()); };
    add(placeMismatches(bandOf(l, BandKind::PageHeader), p.heading, m.procedure + " heading"));
    add(placeMismatches(bandOf(l, BandKind::Detail), p.detail, m.procedure + " detail"));
    add(placeMismatches(bandOf(l, BandKind::PageFooter), p.footer, m.procedure + " footer"));
    for (const auto& [group, places] : p.groupHeaders)
        add(placeMismatches(bandFor(l, BandKind::GroupHeader, group), places, m.procedure + " header " + group));
    for (const Totals& t : p.totals) {
        const std::string group = t.group;
        add(placeMismatches(bandFor(l, group.empty() ? BandKind::Detail : BandKind::GroupFooter, group),
                            totalsPlaces(t, p.disposalAsDispCurr, m.rows == Rows::Two),
                            m.procedure + " totals " + (group.empty() ? "grand" : group)));
    }
    return out;
}

// Every member of an order and its rows against the page its design gives.
struct Family {
    Program program;
    Tab tab;
    Rows rows;
    PagePlaces (*page)(const ScheduleMember&);
};

TEST(SchedulePlaces, EveryMemberPlacesEachControlWhereItsPageGivesIt) {
    const Family families[] = {
        {Program::Jorvale, Tab::AssetType, Rows::Two, jorvaleTwoRowByType},
        {Program::Jorvale, Tab::AssetType, Rows::One, jorvaleOneRowByType},
    };
    std::vector<std::string> wrong;
    for (const Family& f : families) {
        int members = 0;
        for (const ScheduleMember& m : schedules(f.program)) {
            if (m.order->tab != f.tab || m.rows != f.rows) continue;
            ++members;
            for (std::string& w : mismatches(m, f.page(m))) wrong.push_back(std::move(w));
        }
        EXPECT_EQ(members, 4);
    }
    EXPECT_TRUE(wrong.empty()) << common::test::oneToALine(wrong);
}

}  // namespace
}  // namespace qm::ca::test
