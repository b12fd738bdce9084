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
using common::test::kNotGiven;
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
    Thou y1, y2;
    std::vector<std::pair<int, Thou>> ownY;  // amounts on another y: (index, y)
    Places rules;
    // The disposal cost's and the cost c/f's totals where they have names of their own.
    const char* disposalName = nullptr;
    const char* costCFName = nullptr;
};

// One page: the heading's items in every member, in the chosen currency, in
// original currency, on a one-group page and on a one-group page in
// original currency (an item of the last two takes the place of the one of
// its name); the detail's columns but the amounts; the amounts' and the
// totals' places and widths; the group headers by break; the totals bands;
// the footer.
struct PageData {
    Places heading, chosen, original, oneGroup, originalOneGroup;
    Places detail;
    const Thou *amountX, *amountWidth, *totalsX, *totalsWidth;
    Thou row1Y, row2Y;  // of the detail's amounts
    const char* lineDisposal = nullptr;  // the line's disposal cost's name where it has one of its own
    std::vector<std::pair<std::string, Places>> groupHeaders;
    std::vector<Totals> totals;
    Places footer;
    bool disposalAsDispCurr = false;  // the totals name the disposal cost DispCurr
    std::vector<Thou> headerHeights = {};  // of the group headers, outermost first
};

// Each total at the place and width its page gives, also where its box is
// wider than the room to the next total of its row (its figure, right-aligned,
// ends under its column).
Places totalsPlaces(const PageData& d, const Totals& t, bool twoRows) {
    Places p = {t.caption};
    if (!t.count.label.empty()) p.push_back(t.count);
    if (!t.records.label.empty()) p.push_back(t.records);
    auto row = [&](int i) { return twoRows && i >= 4; };
    for (int i = 0; i < 11; ++i) {
        Thou y = row(i) ? t.y2 : t.y1;
        for (const auto& [index, own] : t.ownY)
            if (index == i) y = own;
        const Thou width = d.totalsWidth[i];
        const std::string name = i == 2 && t.disposalName ? t.disposalName
                                 : i == 3 && t.costCFName ? t.costCFName
                                                          : totalName(i, t.suffix, d.disposalAsDispCurr);
        p.push_back({name, d.totalsX[i], y, width, R});
    }
    p.insert(p.end(), t.rules.begin(), t.rules.end());
    return p;
}

// The items of `more` into `p`, each in the place of the one of its name.
void overlay(Places& p, const Places& more) {
    for (const ControlPlace& c : more) {
        auto at = std::find_if(p.begin(), p.end(), [&](const ControlPlace& q) { return q.label == c.label; });
        if (at != p.end()) *at = c;
        else p.push_back(c);
    }
}

Places headingOf(const PageData& d, const ScheduleMember& m) {
    Places p = d.heading;
    overlay(p, m.original ? d.original : d.chosen);
    if (m.oneGroup) overlay(p, d.oneGroup);
    if (m.oneGroup && m.original) overlay(p, d.originalOneGroup);
    return p;
}

Places detailOf(const PageData& d, bool twoRows) {
    Places p = d.detail;
    for (int i = 0; i < 11; ++i) {
        const std::string name = i == 2 && d.lineDisposal ? d.lineDisposal : kDetailNames[i];
        p.push_back({name, d.amountX[i], twoRows && i >= 4 ? d.row2Y : d.row1Y, d.amountWidth[i], R});
    }
    return p;
}

constexpr Thou kW719[11] = {719, 719, 719, 719, 719, 719, 719, 719, 719, 719, 719};
constexpr Thou kW802[11] = {802, 802, 802, 802, 802, 802, 802, 802, 802, 802, 802};
constexpr Thou kW833[11] = {833, 833, 833, 833, 833, 833, 833, 833, 833, 833, 833};
constexpr Thou kW875[11] = {875, 875, 875, 875, 875, 875, 875, 875, 875, 875, 875};
constexpr Thou kW896[11] = {896, 896, 896, 896, 896, 896, 896, 896, 896, 896, 896};
constexpr Thou kW948[11] = {948, 948, 948, 948, 948, 948, 948, 948, 948, 948, 948};

// ---- jorvale by asset type and category, two rows per asset. The
// category's totals stand under the detail's amounts; the other levels'
// further left and wider.

constexpr Thou kJorvaleTwoRowDetailX[11] = {5083, 5927, 8458, 9302, 5083, 5927, 6771, 7615, 8458, 9302, 10188};
constexpr Thou kJorvaleTwoRowTotalsX[11] = {5010, 5854, 8385, 9229, 5010, 5854, 6698, 7542, 8385, 9229, 10115};

const PageData kJorvaleTwoRowByType = {
    {{"VarCoName:2", 10, 10, 10990, C}, {"String4", 10, 250, 10979, C}, {"String5", 42, 552},
     {"MainStartBra", 667, 542},        {"String7", 1146, 542},         {"MainEndBra", 1333, 542},
     {"String9", 9615, 542},            {"VarTodayDate", 10292, 542},   {"Box1", 10, 719, 11000},
     // The column headings, row 1 at 750 and row 2 at 896.
     {"String27", 583, 750},   {"String28", 583, 896},   {"String39", 1865, 750},  {"String38", 2708, 750},
     {"String28:2", 2594, 896}, {"String40", 3073, 750},  {"String100", 3094, 896}, {"String40:2", 3656, 750},
     {"String101", 3740, 896},  {"String40:3", 4427, 750}, {"String40:4", 4281, 896}, {"String39:2", 5479, 750},
     {"String39:7", 5563, 896}, {"String39:3", 6271, 750}, {"String39:6", 6229, 896}, {"String39:4", 7042, 896},
     {"String41", 8073, 896},   {"String43", 8583, 750},   {"String43:2", 8667, 896}, {"String39:5", 9708, 750},
     {"String44", 9792, 896},   {"String45", 10594, 896}},
    {{"String96", 4813, 542}, {"VarClosingDate", 5583, 542}, {"String5:2", 6677, 542}, {"GloForexCode", 7250, 542},
     {"String5:3", 7510, 542}, {"GloForexRate", 7688, 542}},
    {{"String87", 4813, 542}, {"VarClosingDate", 5573, 542}, {"String5:2", 7219, 542}, {"GLO:OrigCurrency", 8208, 542}},
    // One group: the range 10 lower, beside "Print From :".
    {{"MainStartBra", 667, 552}, {"String7", 1146, 552}, {"MainEndBra", 1333, 552}, {"String5:4", 2885, 552},
     {"AssetGrp", 3615, 552}},
    {},
    {{"ASS:AssetNo", 583, 10},           {"ASS:Description", 583, 177, 1979}, {"VarPurDate", 1865, 10, 615},
     {"ASS:Quantity", 2635, 10, 260, R}, {"ASS:InitRate", 2948, 10, 510, R}, {"String36", 3490, 10},
     {"ASS:TaxCat", 3229, 177},          {"ASS:CARate", 3635, 10, F, R},      {"String86", 4083, 10},
     {"ASS:CAMtd", 3906, 177},           {"VarExpiryDate", 4313, 10},         {"TotMonths", 4313, 177, F, R}},
    kJorvaleTwoRowDetailX, kW802, kJorvaleTwoRowTotalsX, kW875, 10, 177, nullptr,
    // The page gives the branch description 583: six of the widest letters
    // of the code in 9 points need up to 600.
    {{"Level1", {{"ASS:Branch", 10, 31}, {"BRA:Desc", 600, 31}}},
     {"Level2", {{"ASS:Type:2", 583, 0}, {"TYP:Description", 1042, 10}}},
     {"Level3", {{"CAT:Description", 1042, 10}, {"ASS:Category:2", 2615, 10}}}},
    {{"Level3", 2, {"String52", 1042, 156}, {"ASS:AssetNo:2", 3073, 156, 531, R}, {"String64:4", 3656, 156, 542}, 156,
      323, {{7, 333}, {8, 333}}, {{"Line2", 4990, 542, 6000}, {"Line2:2", 5000, 83, 6000}}},
     {"Level2", 3, {"String53", 1042, 31}, {"ASS:AssetNo:3", 3073, 31, 531, R}, {"String64:2", 3656, 31, 427}, 31, 208,
      {}, {{"Line3", 4990, 427, 6000}}},
     {"Level1", 5, {"String53:2", 583, 21}, {"ASS:AssetNo:5", 3073, 21, 531, R}, {"String64:5", 3656, 21, 427}, 21, 188,
      {}, {{"Line5", 4990, 396, 6000}}},
     {"", 4, {"String66", 583, 63}, {"ASS:AssetNo:4", 3073, 63, 531, R}, {"String64:3", 3656, 63, 438}, 63, 240, {},
      {{"Line4", 4990, 448, 6000}}}},
    {{"ReportPageNumber", 10542, 63, F, R}},
    true,
    {271, 229, 198},
};

// The category's totals at the detail's places and widths; the others'
// further left: one page's totals table for each.
const PageData kJorvaleTwoRowCategoryTotals = [] {
    PageData d = kJorvaleTwoRowByType;
    d.totalsX = kJorvaleTwoRowDetailX;
    d.totalsWidth = kW802;
    d.totals.resize(1);
    return d;
}();
const PageData kJorvaleTwoRowOtherTotals = [] {
    PageData d = kJorvaleTwoRowByType;
    d.totals.erase(d.totals.begin());
    return d;
}();

// ---- jorvale by asset type and category, one row per asset.

constexpr Thou kJorvaleOneRowX[11] = {4063, 4740, 5333, 5927, 6604, 7281, 7875, 8469, 9063, 9656, 10344};
constexpr Thou kJorvaleOneRowW[11] = {625, 542, 542, 625, 625, 542, 542, 542, 542, 625, 625};

const PageData kJorvaleOneRowByType = {
    {{"VarCoName:2", 10, 10, 10979, C}, {"String4", 31, 229, 10969, C}, {"String5", 42, 542},
     {"MainStartBra", 688, 542},        {"String7", 1146, 542},         {"MainEndBra", 1313, 542},
     {"String87", 4813, 542},           {"String9", 9594, 542},         {"VarTodayDate", 10292, 542},
     {"Box1", 10, 729, 11000},
     // The column headings at 771.
     {"String27", 31, 771},     {"String28", 740, 771},    {"String39", 1677, 771},  {"String38", 2260, 771},
     {"String40", 2625, 771},   {"String40:2", 3000, 771}, {"String27:2", 3313, 771}, {"String27:3", 3552, 771},
     {"String39:2", 4281, 771}, {"String39:3", 4823, 771}, {"String43", 5469, 771},  {"String39:5", 6156, 771},
     {"String39:7", 6906, 771}, {"String39:6", 7323, 771}, {"String39:4", 7885, 771}, {"String41", 8667, 771},
     {"String43:2", 9010, 771}, {"String44", 9969, 771},   {"String45", 10604, 771}},
    {{"VarClosingDate", 5552, 542}, {"String5:2", 6688, 542}, {"GloForexCode", 7271, 542}, {"String5:3", 7521, 542},
     {"GloForexRate", 7698, 542}},
    {{"VarClosingDate", 5573, 542}, {"String5:2", 7219, 542}, {"GLO:OrigCurrency", 8208, 542}},
    {{"String5:4", 2542, 542}, {"AssetGrp", 3281, 542}},
    {},
    {{"ASS:AssetNo", 10, 10, 688},      {"ASS:Description", 740, 10, 875}, {"VarPurDate", 1677, 10, 479},
     {"ASS:Quantity", 2188, 10, 260, R}, {"ASS:InitRate", 2531, 10, 323, R}, {"ASS:CARate", 2938, 10, 323, R},
     {"TotMonths", 3552, 10, 375, Align::Decimal}},
    kJorvaleOneRowX, kJorvaleOneRowW, kJorvaleOneRowX, kJorvaleOneRowW, 10, 10, nullptr,
    {{"Level1", {{"ASS:Branch", 10, 10}, {"BRA:Desc", 740, 10}}},
     {"Level2", {{"ASS:Type:2", 740, 0}, {"TYP:Description", 1177, 10}}},
     {"Level3", {{"CAT:Description", 1177, 10}, {"ASS:Category:2", 2792, 10}}}},
    {{"Level3", 2, {"String52", 1177, 125}, {}, {}, 125, 125, {},
      {{"Line2", 3990, 302, 7000}, {"Line2:2", 4000, 63, 7000}}},
     {"Level2", 3, {"String53", 740, 31}, {}, {}, 31, 31, {}, {{"Line3", 3990, 208, 7000}}},
     {"Level1", 5, {"String53:2", 740, 42}, {}, {}, 42, 42, {}, {{"Line5", 3990, 229, 7000}}},
     {"", 4, {"String66", 740, 31}, {}, {}, 31, 31, {}, {{"Line4", 3990, 229, 7000}}}},
    {{"ReportPageNumber", 10542, 63, F, R}},
    false,
    {260, 229, 219},
};

// ---- jorvale by tax category, two rows per asset.

constexpr Thou kJorvaleTwoRowTaxX[11] = {4958, 5813, 8375, 9229, 4958, 5813, 6667, 7521, 8375, 9229, 10125};

const PageData kJorvaleTwoRowByTaxCategory = {
    {{"VarCoName:2", 10, 10, 10979, C}, {"String4", 10, 250, 10990, C}, {"String5", 42, 542},
     // The page centres the range values in their own width: they start at
     // their x, left, as centred in their picture's width six wide letters
     // would run over "to ". From 688 the FROM value has 458 before "to ",
     // where four of six wide letters print.
     {"MainStartBra", 688, 542}, {"String7", 1146, 542}, {"MainEndBra", 1313, 542}, {"String9", 9604, 542},
     {"VarTodayDate", 10292, 542, F, R}, {"Box1", 10, 719, 11000},
     {"String27", 656, 750},    {"String39", 1885, 750},   {"String38", 2677, 750},  {"String40", 2990, 750},
     {"String40:2", 3542, 750}, {"String28:2", 4188, 750}, {"String39:2", 5385, 750}, {"String39:3", 6188, 750},
     {"String43", 8531, 750},   {"String39:5", 9667, 750}, {"String28", 656, 896},    {"String39:8", 2688, 896},
     {"String100", 3010, 896},  {"String101", 3625, 896},  {"String28:3", 4188, 896}, {"String39:7", 5469, 896},
     {"String39:6", 6146, 896}, {"String39:4", 6969, 896}, {"String41", 8010, 896},   {"String43:2", 8615, 896},
     {"String44", 9750, 896},   {"String45", 10594, 896}},
    {{"String96", 4760, 542}, {"VarClosingDate", 5521, 542}, {"String5:2", 6750, 542},
     {"GloForexCode", 7354, 542, F, C}, {"String5:3", 7615, 542}, {"GloForexRate", 7792, 542}},
    {{"String87", 4813, 542}, {"VarClosingDate", 5573, 542}, {"String5:2", 7219, 542},
     {"GLO:OrigCurrency", 8208, 542, F, C}},
    {{"String5:4", 2646, 542}, {"AssetGrp", 3385, 542, F, C}},
    {},
    {{"ASS:AssetNo", 656, 10},           {"VarPurDate", 1885, 10, 615},  {"ASS:Quantity", 2604, 10, 260, R},
     {"ASS:InitRate", 2938, 10, 438, R}, {"String36", 3396, 10},        {"ASS:CARate", 3521, 10, F, R},
     {"String86", 3990, 10},             {"VarExpiryDate", 4188, 10},    {"ASS:Description", 656, 177, 2000},
     {"ASS:TaxCat:2", 3146, 177},        {"ASS:CAMtd", 3792, 177, F, R}, {"TotMonths", 4188, 177, F, R}},
    kJorvaleTwoRowTaxX, kW833, kJorvaleTwoRowTaxX, kW833, 10, 177, nullptr,
    {{"Level1", {{"ASS:Branch", 10, 31}, {"BRA:Desc", 656, 31}}},
     {"Level2", {{"ASS:TaxCat", 656, 0}, {"TAX:Desc", 1052, 10}}},
     {"Level3", {{"CAT:Description", 1052, 10}, {"ASS:Category:2", 2635, 10}}}},
    // The tax category's first row of totals stands 11 below its caption.
    {{"Level3", 2, {"String52", 1052, 156}, {"ASS:AssetNo:2", 3104, 156, 531, R}, {"String64", 3698, 156, 427}, 156,
      323, {{7, 333}, {8, 333}}, {{"Line2", 4990, 542, 6000}, {"Line2:2", 4990, 83, 6000}}},
     {"Level2", 3, {"String53", 656, 31}, {"ASS:AssetNo:3", 3104, 31, 531, R}, {"String64:2", 3698, 31, 458}, 42, 208,
      {{7, 219}, {8, 219}}, {{"Line3", 4990, 427, 6000}}},
     {"Level1", 5, {"String53:2", 656, 52}, {"ASS:AssetNo:5", 3104, 52, 531, R}, {"String64:4", 3698, 52, 563}, 52, 229,
      {}, {{"Line5", 4990, 396, 6000}}},
     {"", 4, {"String66", 656, 63}, {"ASS:AssetNo:4", 3104, 63, 531, R}, {"String64:3", 3698, 63, 563}, 63, 240, {},
      {{"Line4", 4990, 448, 6000}}}},
    {{"ReportPageNumber", 10542, 63, F, R}},
    true,
    {333, 229, 250},
};

// ---- jorvale by tax category, one row per asset.

constexpr Thou kJorvaleOneRowTaxX[11] = {4281, 4938, 5521, 6104, 6760, 7417, 8000, 8583, 9167, 9750, 10354};
constexpr Thou kJorvaleOneRowTaxW[11] = {615, 542, 542, 615, 615, 542, 542, 542, 542, 542, 615};

const PageData kJorvaleOneRowByTaxCategory = {
    {{"VarCoName:2", 10, 10, 10958, C}, {"String4", 10, 219, 10979, C}, {"String5", 42, 542},
     // The page gives the FROM value 688, centred in its own width: it has
     // 468 before "to ", where four of six wide letters print.
     {"MainStartBra", 688, 542}, {"String7", 1156, 542}, {"MainEndBra", 1333, 542}, {"String9", 9604, 542},
     {"VarTodayDate", 10292, 542, F, R}, {"Box1", 10, 729, 11000},
     {"String27", 31, 771},     {"String28", 781, 771},    {"String39", 1625, 771},   {"String38", 2250, 771},
     {"String40", 2688, 771},   {"String40:2", 3135, 771}, {"String40:3", 3531, 771}, {"String28:2", 3771, 771},
     {"String39:2", 4490, 771}, {"String39:3", 5021, 771}, {"String43", 5656, 771},   {"String39:5", 6323, 771},
     {"String39:7", 7052, 771}, {"String39:6", 7458, 771}, {"String39:4", 8010, 771}, {"String41", 8781, 771},
     {"String43:2", 9115, 771}, {"String44", 9979, 771},   {"String45", 10604, 771}},
    {{"String87", 4750, 542}, {"VarClosingDate", 5521, 542}, {"String5:2", 6719, 542},
     {"GloForexCode", 7302, 542, F, C}, {"String5:3", 7563, 542}, {"GloForexRate", 7729, 542}},
    {{"String87", 4813, 542}, {"VarClosingDate", 5573, 542}, {"String5:2", 7219, 542},
     {"GLO:OrigCurrency", 8208, 542, F, C}},
    {{"String5:4", 2781, 542}, {"AssetGrp", 3521, 542, F, C}},
    {},
    {{"ASS:AssetNo", 10, 10, 719},      {"ASS:Description", 781, 10, 750},  {"VarPurDate", 1625, 10, 469},
     {"ASS:Quantity", 2177, 10, 260, R}, {"ASS:InitRate", 2521, 10, 396, R}, {"ASS:CARate", 3000, 10, 396, R},
     {"TotMonths", 3771, 10, 375, R}},
    kJorvaleOneRowTaxX, kJorvaleOneRowTaxW, kJorvaleOneRowTaxX, kJorvaleOneRowTaxW, 10, 10,
    "CostMinus:2",  // the line's disposal cost
    {{"Level1", {{"ASS:Branch", 0, 21}, {"BRA:Desc", 781, 21}}},
     {"Level2", {{"ASS:TaxCat", 781, 10}, {"TAX:Desc", 1177, 10}}},
     {"Level3", {{"CAT:Description", 1177, 31}, {"ASS:Category:2", 2750, 31}}}},
    {{"Level3", 2, {"String52", 1177, 125}, {}, {}, 125, 125, {},
      {{"Line2", 4188, 302, 6802}, {"Line2:2", 4188, 63, 6802}}, "CostMinus"},
     {"Level2", 3, {"String53", 1177, 31}, {}, {}, 31, 31, {}, {{"Line3", 4188, 208, 6800}}},
     {"Level1", 5, {"String53:2", 781, 73}, {}, {}, 73, 73, {}, {{"Line5", 4208, 240, 6800}}},
     {"", 4, {"String66", 781, 31}, {}, {}, 31, 31, {{8, 21}}, {{"Line4", 4188, 229, 6800}}}},
    {{"ReportPageNumber", 10542, 63, F, R}},
    false,
    {302, 229, 219},
};

// ---- kestrin by asset type and category, two rows per asset. The page
// gives no places for the column headings ("about" 750 and 896), nor the
// group headers' y, nor widths for the counts and "records".

constexpr Thou kKestrinTwoRowX[11] = {4250, 5208, 8083, 9042, 4250, 5208, 6167, 7125, 8083, 9042, 10042};

const PageData kKestrinTwoRowByType = {
    {{"VarCoName:2", 10, 10, 11000, C}, {"String4", 10, 271, 11000, C}, {"String5", 42, 542},
     {"MainStartType", 667, 542},       {"String7", 1052, 542},         {"MainEndType", 1281, 542},
     {"String96", 4802, 542},           {"VarClosingDate", 5573, 542},  {"String9", 9615, 542},
     {"VarTodayDate", 10292, 542},      {"Box1", 10, 719, 11000}},
    {{"String5:2", 6740, 542}, {"GloForexCode", 7323, 542}, {"String5:3", 7552, 542}, {"GloForexRate", 7719, 542}},
    {},
    {{"String5:4", 2802, 542}, {"AssetGrp", 3531, 542}},
    {},
    {{"ASS:AssetNo", 500, 10},          {"VarPurDate", 2188, 10},       {"ASS:InitRate", 2927, 10, F, R},
     {"ASS:FRSGroup", 3885, 10, F, {}}, {"ASS:Description", 500, 125},  {"ASS:Quantity", 2375, 125, F, R},
     {"ASS:CARate", 2927, 125, F, R},   {"TotMonths", 3458, 125, F, R}},
    kKestrinTwoRowX, kW948, kKestrinTwoRowX, kW948, 10, 125, nullptr,
    {{"Level1", {{"ASS:Type:2", 0, kNotGiven}, {"TYP:Description", 500, kNotGiven, 1958}}},
     {"Level2", {{"CAT:Description", 500, kNotGiven, 1563}, {"ASS:Category:2", 2125, kNotGiven}}}},
    {{"Level2", 2, {"String52", 500, 94}, {"ASS:AssetNo:2", 2938, 94, F, {}}, {"String64", 3552, 94}, 94, 219, {},
      {{"Line2", 4292, 375, 6698}, {"Line2:2", 4292, 52, 6698}}},
     {"Level1", 3, {"String53", 500, 31}, {"ASS:AssetNo:3", 2938, 31, F, {}}, {"String64:2", 3552, 31}, 31, 156, {},
      {{"Line3", 4292, 302, 6698}}},
     {"", 4, {"String66", 500, 63}, {"ASS:AssetNo:4", 2938, 63, F, {}}, {"String64:3", 3552, 63}, 63, 188, {},
      {{"Line4", 4292, 344, 6700}}}},
    {{"ReportPageNumber", 10646, 42}},
    true,
    {167, 167},
};

// ---- kestrin by asset type and category, one row per asset.

constexpr Thou kKestrinOneRowX[11] = {2781, 3521, 4260, 5000, 5740, 6479, 7219, 7958, 8698, 9438, 10271};

const PageData kKestrinOneRowByType = {
    {{"VarCoName:2", 10, 10, 10979, C}, {"String4", 31, 260, 10958, C}, {"String5", 42, 542},
     {"MainStartType", 552, 542},       {"String7", 792, 542},          {"MainEndType", 938, 542},
     {"String87", 4813, 542},           {"VarClosingDate", 5552, 542},  {"String9", 10031, 542},
     // The page gives the date 10510: "Date Printed:" in 6 points needs up to 10520.
     {"VarTodayDate", 10520, 542}, {"Box1", 10, 677, 11000},
     {"String27", 31, 740},     {"String28", 677, 740},    {"String39", 1333, 740},   {"String38", 1760, 740},
     {"String38:2", 1958, 740}, {"String40", 2208, 740},   {"String40:2", 2510, 740}, {"String39:2", 3198, 740},
     {"String39:3", 3906, 740}, {"String43", 4677, 740},   {"String39:5", 5417, 740}, {"String39:7", 6219, 740},
     {"String39:6", 6844, 740}, {"String39:4", 7563, 740}, {"String41", 8417, 740},   {"String43:2", 8979, 740},
     {"String44", 9917, 740},   {"String45", 10750, 740}},
    {{"String5:2", 7104, 542}, {"GloForexCode", 7542, 542}, {"String5:3", 7719, 542}, {"GloForexRate", 7875, 542}},
    {{"String5:2", 7510, 542}, {"GLO:OrigCurrency", 8250, 542}},
    {{"String5:4", 2469, 542}, {"AssetGrp", 3031, 542}},
    {},
    {{"ASS:AssetNo", 10, 0, 604},       {"ASS:Description", 677, 0, 594},  {"VarPurDate", 1302, 0, 400},
     {"ASS:Quantity", 1719, 0, 180, R}, {"ASS:FRSGroup", 1958, 0, 156, C}, {"ASS:InitRate", 2125, 0, 250, R},
     {"ASS:CARate", 2448, 0, 250, R}},
    kKestrinOneRowX, kW719, kKestrinOneRowX, kW719, 0, 0, nullptr,
    {{"Level1", {{"ASS:Type:2", 0, 0}, {"TYP:Description", 677, 10, 1781}}},
     {"Level2", {{"CAT:Description", 677, 10, 1219}, {"ASS:Category:2", 2125, 10}}}},
    {{"Level2", 2, {"String52", 677, 94}, {}, {}, 94, 94, {}, {{"Line2", 2792, 250, 8200}, {"Line2:2", 2792, 63, 8200}}},
     {"Level1", 3, {"String53", 677, 21}, {}, {}, 21, 21, {}, {{"Line3", 2802, 167, 8200}}},
     {"", 4, {"String66", 677, 10}, {}, {}, 10, 10, {}, {{"Line4", 2792, 167, 8200}}}},
    {{"ReportPageNumber", 10646, 31}},
    false,
    {177, 156},
};

// ---- kestrin by tax category, two rows per asset.

constexpr Thou kKestrinTwoRowTaxX[11] = {4302, 5260, 8135, 9094, 4302, 5260, 6219, 7177, 8135, 9094, 10083};
constexpr Thou kKestrinTwoRowTaxTotalsX[11] = {4323, 5281, 8156, 9115, 4323, 5281, 6240, 7198, 8156, 9115, 10083};
constexpr Thou kKestrinTwoRowTaxTotalsW[11] = {875, 875, 875, 875, 875, 875, 875, 875, 875, 875, 896};

const PageData kKestrinTwoRowByTaxCategory = {
    {{"VarCoName:2", 10, 10, 10979, C}, {"String4", 31, 260, 10958, C}, {"String5", 42, 542},
     {"MainStartCat", 688, 542},        {"String7", 1031, 542},         {"MainEndCat", 1219, 542},
     {"String96", 4854, 542},           {"VarClosingDate", 5615, 542},  {"String9", 9604, 542},
     {"VarTodayDate", 10292, 542},      {"Box1", 10, 698, 11000},
     {"String27", 500, 750},    {"String39", 2125, 750},   {"String38", 2792, 750},   {"String40", 3031, 750},
     {"String40:3", 3854, 750}, {"String39:2", 4854, 750}, {"String39:3", 5760, 750}, {"String43", 8448, 750},
     {"String39:5", 9656, 750}, {"String28", 500, 896},    {"String40:2", 3000, 896}, {"String40:4", 3635, 896},
     {"String39:7", 4906, 896}, {"String39:6", 5719, 896}, {"String39:4", 6646, 896}, {"String41", 7750, 896},
     {"String43:2", 8500, 896}, {"String44", 9708, 896},   {"String45", 10490, 896}},
    {{"String5:2", 6760, 542}, {"GloForexCode", 7292, 542}, {"String5:3", 7531, 542}, {"GloForexRate", 7688, 542}},
    {{"String5:2", 7396, 542}, {"GLO:OrigCurrency", 8260, 542}},
    {{"String5:4", 2594, 542}, {"AssetGrp", 3250, 542}},
    {{"VarClosingDate", 5531, 542}},
    {{"ASS:AssetNo", 500, 0},         {"VarPurDate", 2125, 0},          {"ASS:Quantity", 2708, 0, F, R},
     {"ASS:InitRate", 3073, 0, F, R}, {"ASS:FRSGroup", 3906, 0, F, {}}, {"ASS:Description", 500, 104, 2104},
     {"ASS:CARate", 3073, 104, F, R}, {"TotMonths", 3563, 104, F, R}},
    kKestrinTwoRowTaxX, kW896, kKestrinTwoRowTaxTotalsX, kKestrinTwoRowTaxTotalsW, 0, 104, nullptr,
    {{"Level1", {{"ASS:TaxCat", 0, 0}, {"TAX:Desc", 500, 10, 1927}}},
     {"Level2", {{"CAT:Description", 500, 10, 1583}, {"ASS:Category:2", 2125, 10}}}},
    // Counts and "records" are given no widths.
    {{"Level2", 2, {"String52", 500, 83}, {"ASS:AssetNo:2", 2948, 83, F, {}}, {"String64", 3563, 83}, 83, 198, {},
      {{"Line2", 4292, 344, 6698}, {"Line2:2", 4292, 31, 6698}}},
     {"Level1", 3, {"String53", 500, 0}, {"ASS:AssetNo:3", 2948, 0, F, {}}, {"String64:2", 3563, 0}, 0, 115, {},
      {{"Line3", 4292, 260, 6698}}},
     {"", 4, {"String66", 500, 0}, {"ASS:AssetNo:4", 2948, 0, F, {}}, {"String64:3", 3563, 0}, 0, 125, {},
      {{"Line4", 4302, 281, 6700}}}},
    {{"ReportPageNumber", 10615, 42}},
    true,
    {177, 167},
};

// ---- kestrin by tax category, one row per asset: the totals stand at the
// detail's places but CA c/f's, at 9438.

constexpr Thou kKestrinOneRowTaxX[11] = {2781, 3521, 4260, 5000, 5740, 6479, 7219, 7958, 8698, 9469, 10271};
constexpr Thou kKestrinOneRowTaxTotalsX[11] = {2781, 3521, 4260, 5000, 5740, 6479, 7219, 7958, 8698, 9438, 10271};

const PageData kKestrinOneRowByTaxCategory = {
    {{"VarCoName:2", 10, 10, 10990, C}, {"String4", 21, 260, 10958, C}, {"String5", 42, 542},
     // Centred in their own width: they start at their x.
     {"MainStartCat", 677, 542}, {"String7", 1010, 542}, {"MainEndCat", 1167, 542}, {"String87", 4792, 542},
     {"VarClosingDate", 5510, 542}, {"String9", 9604, 542}, {"VarTodayDate", 10292, 542, F, R},
     {"Box1", 10, 677, 11000},
     {"String27", 31, 740},     {"String28", 677, 740},    {"String39", 1302, 740},   {"String38", 1719, 740},
     {"String38:2", 1958, 740}, {"String40", 2156, 740},   {"String40:2", 2448, 740}, {"String39:2", 3156, 740},
     {"String39:3", 3844, 740}, {"String43", 4625, 740},   {"String39:5", 5385, 740}, {"String39:7", 6167, 740},
     {"String39:6", 6760, 740}, {"String39:4", 7469, 740}, {"String41", 8354, 740},   {"String43:2", 8885, 740},
     {"String44", 9906, 740},   {"String45", 10667, 740}},
    {{"String5:2", 6917, 542}, {"GloForexCode", 7417, 542}, {"String5:3", 7646, 542}, {"GloForexRate", 7792, 542}},
    {{"String5:2", 7396, 542}, {"GLO:OrigCurrency", 8260, 542}},
    // One group: "Currency :" 10 further right.
    {{"String5:4", 2583, 542}, {"AssetGrp", 3229, 542, F, C}, {"String5:2", 6927, 542}},
    {{"String5:2", 7396, 542}},
    {{"ASS:AssetNo", 10, 0, 604},       {"ASS:Description", 677, 0, 594},  {"VarPurDate", 1302, 0, 396},
     {"ASS:Quantity", 1719, 0, 177, R}, {"ASS:FRSGroup", 1958, 0, 156, C}, {"ASS:InitRate", 2125, 0, 250, R},
     {"ASS:CARate", 2448, 0, 250, R}},
    kKestrinOneRowTaxX, kW719, kKestrinOneRowTaxTotalsX, kW719, 0, 0, nullptr,
    {{"Level1", {{"ASS:TaxCat", 31, 0}, {"TAX:Desc", 677, 10, 1656}}},
     {"Level2", {{"CAT:Description", 677, 10, 1146}, {"ASS:Category:2", 2146, 10}}}},
    // The tax category names its caption String52:2 and its cost c/f total ":2".
    {{"Level2", 2, {"String52", 677, 94}, {}, {}, 94, 94, {}, {{"Line2", 2792, 250, 8198}, {"Line2:2", 2792, 63, 8198}}},
     {"Level1", 3, {"String52:2", 677, 94}, {}, {}, 94, 94, {}, {{"Line3", 2792, 250, 8198}, {"Line3:2", 2792, 63, 8198}},
      nullptr, "CostCF:2"},
     {"", 4, {"String66", 677, 10}, {}, {}, 10, 10, {}, {{"Line4", 2792, 167, 8198}}}},
    {{"ReportPageNumber", 10646, 31, F, R}},
    false,
    {188, 167},
};

// The band of `kind` that belongs to `group` ("" the grand total).
const report::Band* bandFor(const report::Layout& l, BandKind kind, const std::string& group) {
    for (const report::Band& b : l.bands)
        if (b.kind == kind && (kind == BandKind::Detail ? b.name == "?GRANDTOTAL" : b.group == group)) return &b;
    return nullptr;
}

// Each place of `d` that the member's layout does not hold; `bands` chooses
// the bands to compare: heading, detail, footer and group headers, the
// totals, or both.
enum class Bands { All, Totals };
std::vector<std::string> mismatches(const ScheduleMember& m, const PageData& d, Bands bands = Bands::All) {
    using common::test::bandOf;
    using common::test::placeMismatches;
    const report::Layout l = scheduleLayout(m);
    const bool two = m.rows == Rows::Two;
    std::vector<std::string> out;
    const auto add = [&](std::vector<std::string> more) { out.insert(out.end(), more.begin(), more.end()); };
    if (bands == Bands::All) {
        add(placeMismatches(bandOf(l, BandKind::PageHeader), headingOf(d, m), m.procedure + " heading"));
        add(placeMismatches(bandOf(l, BandKind::Detail), detailOf(d, two), m.procedure + " detail"));
        add(placeMismatches(bandOf(l, BandKind::PageFooter), d.footer, m.procedure + " footer"));
        for (const auto& [group, places] : d.groupHeaders)
            add(placeMismatches(bandFor(l, BandKind::GroupHeader, group), places, m.procedure + " header " + group));
        for (std::size_t i = 0; i < d.headerHeights.size(); ++i) {
            const std::string group = "Level" + std::to_string(i + 1);
            const report::Band* b = bandFor(l, BandKind::GroupHeader, group);
            if (!b || b->height != d.headerHeights[i])
                out.push_back(m.procedure + " header " + group + " height " + (b ? std::to_string(b->height) : "none") +
                              " (want " + std::to_string(d.headerHeights[i]) + ")");
        }
    }
    for (const Totals& t : d.totals) {
        const std::string group = t.group;
        add(placeMismatches(bandFor(l, group.empty() ? BandKind::Detail : BandKind::GroupFooter, group),
                            totalsPlaces(d, t, two), m.procedure + " totals " + (group.empty() ? "grand" : group)));
    }
    return out;
}

// Every member of an order and its rows against the page its design gives.
struct Family {
    Program program;
    Tab tab;
    Rows rows;
    const PageData* page;
    std::vector<std::string> members;  // the members whose page gives places
    Bands bands = Bands::All;
};

TEST(SchedulePlaces, EveryMemberPlacesEachControlWhereItsPageGivesIt) {
    // kestrin's two schedules by type in original currency on two rows, and
    // the one for one group on one row, are described without numbers.
    const Family families[] = {
        {Program::Jorvale, Tab::AssetType, Rows::Two, &kJorvaleTwoRowCategoryTotals,
         {"TwoRowFAScheCARpt", "TwoRowFAScheCARptGrp", "TwoRowFAScheCAOCRpt", "TwoRowFAScheCAOCRptGrp"}},
        {Program::Jorvale, Tab::AssetType, Rows::Two, &kJorvaleTwoRowOtherTotals,
         {"TwoRowFAScheCARpt", "TwoRowFAScheCARptGrp", "TwoRowFAScheCAOCRpt", "TwoRowFAScheCAOCRptGrp"}, Bands::Totals},
        {Program::Jorvale, Tab::AssetType, Rows::One, &kJorvaleOneRowByType,
         {"OneRowFAScheCARpt", "OneRowFAScheCARptGrp", "OneRowFAScheCAOCRpt", "OneRowFAScheCAOCRptGrp"}},
        {Program::Jorvale, Tab::TaxCategory, Rows::Two, &kJorvaleTwoRowByTaxCategory,
         {"TwoRowFAScheCATaxRpt", "TwoRowFAScheCATaxRptGrp", "TwoRowFAScheCATaxOCRpt", "TwoRowFAScheCATaxOCRptGrp"}},
        {Program::Jorvale, Tab::TaxCategory, Rows::One, &kJorvaleOneRowByTaxCategory,
         {"OneRowFAScheCATaxRpt", "OneRowFAScheCATaxRptGrp", "OneRowFAScheCATaxOCRpt", "OneRowFAScheCATaxOCRptGrp"}},
        {Program::Kestrin, Tab::AssetType, Rows::Two, &kKestrinTwoRowByType, {"TwoRowFAScheCARpt", "TwoRowFAScheCARptGrp"}},
        {Program::Kestrin, Tab::AssetType, Rows::One, &kKestrinOneRowByType,
         {"OneRowFAScheCARpt", "OneRowFAScheCARptGrp", "OneRowFAScheCAOCRpt"}},
        {Program::Kestrin, Tab::TaxCategory, Rows::Two, &kKestrinTwoRowByTaxCategory,
         {"TwoRowFAScheCATaxRpt", "TwoRowFAScheCATaxRptGrp", "TwoRowFAScheCATaxOCRpt", "TwoRowFAScheCATaxOCRptGrp"}},
        {Program::Kestrin, Tab::TaxCategory, Rows::One, &kKestrinOneRowByTaxCategory,
         {"OneRowFAScheCATaxRpt", "OneRowFAScheCATaxRptGrp", "OneRowFAScheCATaxOCRpt", "OneRowFAScheCATaxOCRptGrp"}},
    };
    std::vector<std::string> wrong;
    for (const Family& f : families)
        for (const std::string& name : f.members) {
            const ScheduleMember* m = findSchedule(f.program, name);
            if (!m || m->order->tab != f.tab || m->rows != f.rows) {
                wrong.push_back(name + ": no such member");
                continue;
            }
            for (std::string& w : mismatches(*m, *f.page, f.bands)) wrong.push_back(std::move(w));
        }
    EXPECT_TRUE(wrong.empty()) << common::test::oneToALine(wrong);
}

// The schedules by type and category of both programs: the heading, the
// body and the footer, 11000 wide from 250, as high as each page gives
// them (kAny: its page leaves it open).
TEST(SchedulePlaces, TheSchedulesByTypePlaceTheirPagesBandsWhereTheirPageGivesThem) {
    struct Case {
        Program program;
        std::vector<const char*> members;
        Thou header, footer;
    };
    const Case cases[] = {
        {Program::Jorvale,
         {"TwoRowFAScheCARpt", "TwoRowFAScheCARptGrp", "TwoRowFAScheCAOCRpt", "TwoRowFAScheCAOCRptGrp"},
         1208,
         302},
        {Program::Jorvale, {"OneRowFAScheCARpt", "OneRowFAScheCARptGrp"}, 1094, 302},
        {Program::Kestrin, {"TwoRowFAScheCARpt", "TwoRowFAScheCARptGrp"}, 1208, 219},
        {Program::Kestrin, {"OneRowFAScheCARpt", "OneRowFAScheCARptGrp", "OneRowFAScheCAOCRpt"}, 1000, 208},
    };
    for (const Case& c : cases)
        for (const char* name : c.members) {
            const ScheduleMember* m = findSchedule(c.program, name);
            ASSERT_NE(m, nullptr) << name;
            EXPECT_EQ(common::test::bandMismatches(
                          scheduleLayout(*m),
                          common::test::pageBands({.x = 250, .width = 11000, .headerY = 500, .headerHeight = c.header,
                                                   .bodyY = 1600, .bodyHeight = 6396, .footerY = 7896,
                                                   .footerHeight = c.footer})),
                      std::vector<std::string>{})
                << name;
        }
}

}  // namespace
}  // namespace qm::ca::test
