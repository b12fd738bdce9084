// The pages of the allowance schedules: one layout procedure over a table of
// four pages (each program's two-row and one-row page). A member takes its
// program's page for its button, its own title, group levels, currency
// items and options (expiry date, remaining life).

#include <algorithm>
#include <string_view>
#include <vector>

#include "qm/ca/schedules.h"
#include "qm/common/reportsupport.h"
#include "qm/report/layoutkit.h"

namespace qm::ca {

using namespace qm::report;
using dict::Program;
using common::ScheduleLevel;

namespace {

const LayoutKit kit{135};

Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

// What a column needs besides its page.
enum class Needs { Always, Expiry, Months };

// A column of the detail band other than the eleven amounts: its value
// (none for a heading over an empty place) and its heading; or, with no
// variable, a fixed text of the band (the picture) labelled as a heading is.
struct Column {
    const char* var;  // "" none
    const char* picture;
    Thou x, w;
    int row;  // 1 or 2
    Align align;
    const char* headingLabel;  // "" none
    const char* heading;
    Thou hx;
    int hrow;
    bool teal;  // the heading's own background
    Needs needs = Needs::Always;
};

// A totals band: the category footer, the middle level's footer (type or tax
// category), the branch footer and the grand total.
struct Footer {
    Thou height, captionX, y, y2;  // y2: the allowance row of a two-row page
    int captionSize;               // points of the caption
    Thou ruleY;
    // Where a page's design gives them: the totals this far left of the
    // detail's amounts and this wide (0: the detail's widths); the count's
    // and "records"' widths (0: as wide as their text); YTD CA and disposal
    // CA on a row of their own (0: on y2); a second rule (length 0: none),
    // black or grey.
    Thou totalsShift = 0, totalsWidth = 0;
    Thou countWidth = 531, recordsWidth = 0;
    Thou lowY2 = 0;
    Thou rule2X = 0, rule2Y = 0, rule2Length = 0;
    bool blackRule2 = false;
    Thou ruleX = 0, ruleLength = 0;  // the rule's own x and length (0: the page's)
    Thou sumsY = 0;                  // the first row of totals, where not on the caption's y (0: on it)
    Thou dispCAY = 0;                // the disposal CA total on a y of its own (0: on its row's)
    // The totals' own places and widths, where they are not the detail's
    // (null: the detail's, moved by totalsShift).
    const Thou* totalsXs = nullptr;
    const Thou* totalsWidths = nullptr;
};

// The totals of kestrin's pages by tax category, where they leave the
// detail's columns.
constexpr Thou kKestrinTwoRowTaxTotalsX[11] = {4323, 5281, 8156, 9115, 4323, 5281, 6240, 7198, 8156, 9115, 10083};
constexpr Thou kKestrinTwoRowTaxTotalsW[11] = {875, 875, 875, 875, 875, 875, 875, 875, 875, 875, 896};
constexpr Thou kKestrinOneRowTaxTotalsX[11] = {2781, 3521, 4260, 5000, 5740, 6479, 7219, 7958, 8698, 9438, 10271};

// The heading line: x of each item.
struct HeadingLine {
    Thou from, toLabel, to, groupLabel, group, asAt, closing, closingOC, currency, code, at, rate, ocLabel, oc, printed,
        today;
    Thou asAtOC = 0;  // the as-at caption in original currency, where it stands elsewhere (0: at asAt)
    // On a one-group page, where they stand elsewhere (0: as above): the
    // currency caption, the as-at date in original currency.
    Thou currencyOneGroup = 0, closingOCOneGroup = 0;
};

struct Page {
    Program program;
    Rows rows;
    Thou headerHeight, coNameSize, titleSize, titleY;
    bool tealName;
    int headerSize;  // points of the page header's texts
    HeadingLine line;
    Thou boxY, boxHeight, headingY, headingY2;
    int headingSize;
    Thou detailHeight, row1Y, row2Y;
    int detailSize;
    std::vector<Column> columns;
    // The eleven amounts in the order of kAmounts: x, their heading's x.
    Thou amountX[11], headingX[11];
    Thou amountWidth;
    // Where a page gives each amount a width of its own (none: amountWidth).
    Thou amountWidths[11];
    const char *picture, *disposalPicture, *disposalHeading;
    // Header levels: font size of the outermost, the middle one and the
    // category's.
    int outerHeaderSize, innerHeaderSize, categoryHeaderSize;
    Thou codeX, descX, categoryCodeX;
    Footer footers[4];  // category, middle, branch, grand total
    int footerSize;
    bool italicCount;
    Thou countX, recordsX, ruleX, ruleLength;
    Thou footerHeight, pageNumberX, pageNumberY;  // the page number's box starts at its x
    int pageNumberSize;
    // Where a page's design gives them otherwise: "Print From :"'s y, the
    // y of the range and the group items on a one-group page, the company
    // name's width, the title's x and width, the page number's alignment.
    Thou printFromY = 542, groupLineY = 542;
    Thou coNameWidth = 10990, titleX = 10, titleWidth = 10979;
    Align pageNumberAlign = Align::Left;
    // The branch header's y; the type code's y; the widths of the type's
    // and the category's descriptions (0: up to the category's code).
    Thou branchY = 10, typeCodeY = 10;
    Thou typeDescWidth = 1700, categoryDescWidth = 0;
    // The tab whose schedules print this page; the alignment of the
    // currency's code, of the date printed (and, below, of the group
    // letter). (The
    // range values stand left even where a page centres them: centred in
    // their picture's width the widest codes would reach past "to ".)
    Tab tab = Tab::AssetType;
    Align lineValueAlign = Align::Left, todayAlign = Align::Left;
    Thou branchX = 10, categoryY = 10;  // the branch code's x, the category header's y
    Align groupLetterAlign = Align::Left;
    // The headings of the disposals, the allowance carried forward and the
    // written-down value on a dark teal of their own (else on the box's grey).
    bool tealAmounts = true;
};

constexpr Align L = Align::Left, R = Align::Right, C = Align::Center;

const Page kPages[] = {
    // jorvale, two rows
    {Program::Jorvale, Rows::Two, 1208, 12, 12, 250, false, 8,
     {667, 1146, 1333, 2885, 3615, 4813, 5583, 5573, 6677, 7250, 7510, 7688, 7219, 8208, 9615, 10292},
     719, 375, 750, 896, 8, 396, 10, 177, 7,
     {{"ASS:AssetNo", "s16", 583, 1200, 1, L, "String27", "Asset # /", 583, 1, true},
      {"ASS:Description", "s50", 583, 1979, 2, L, "String28", "Description", 583, 2, false},
      {"VarPurDate", "s10", 1865, 615, 1, L, "String39", "PurDate", 1865, 1, false},
      {"ASS:Quantity", "n5.0", 2635, 260, 1, R, "String38", "Qty", 2708, 1, false},
      {"", "", 0, 0, 0, L, "String28:2", "Group", 2594, 2, false},
      {"ASS:InitRate", "N6.2", 2948, 510, 1, R, "String40", "IA Rate", 3073, 1, false},
      {"", "%", 3490, 0, 1, L, "String36", "", 0, 0, false},
      {"ASS:TaxCat", "s3", 3229, 300, 2, L, "String100", "TaxCat", 3094, 2, true},
      {"ASS:CARate", "N6.2", 3635, 430, 1, R, "String40:2", "AA Rate", 3656, 1, false},
      {"", "%", 4083, 0, 1, L, "String86", "", 0, 0, false},
      {"ASS:CAMtd", "s2", 3906, 200, 2, L, "String101", "CAMtd", 3740, 2, true},
      {"VarExpiryDate", "s10", 4313, 650, 1, L, "String40:3", "ExpDate", 4427, 1, false, Needs::Expiry},
      {"TotMonths", "n-8.0", 4313, 500, 2, R, "String40:4", "RLife(mths)", 4281, 2, false, Needs::Months}},
     {5083, 5927, 8458, 9302, 5083, 5927, 6771, 7615, 8458, 9302, 10188},
     {5479, 6271, 8583, 9708, 5563, 6229, 7042, 8073, 8667, 9792, 10594},
     802, {}, "n15.2", "n15.2", "Disposal-Cost", 9, 8, 7, 583, 1042, 2615,
     // The category's totals stand under the detail's amounts, the other
     // levels' 73 further left and wider.
     {{646, 1042, 156, 323, 7, 542, 0, 0, 531, 542, 333, 5000, 83, 6000, true},
      {563, 1042, 31, 208, 7, 427, 73, 875, 531, 427},
      {542, 583, 21, 188, 8, 396, 73, 875, 531, 427},
      {542, 583, 63, 240, 8, 448, 73, 875, 531, 438}},
     7, true, 3073, 3656, 4990, 6000, 302, 10542, 63, 8, 552, 552, 10990, 10, 10979, Align::Right, 31, 0},
    // jorvale by tax category, two rows
    {Program::Jorvale, Rows::Two, 1208, 12, 12, 250, false, 8,
     {688, 1146, 1313, 2646, 3385, 4760, 5521, 5573, 6750, 7354, 7615, 7792, 7219, 8208, 9604, 10292, 4813},
     719, 375, 750, 896, 8, 396, 10, 177, 7,
     {{"ASS:AssetNo", "s16", 656, 1200, 1, L, "String27", "Asset # /", 656, 1, true},
      {"ASS:Description", "s50", 656, 2000, 2, L, "String28", "Description", 656, 2, false},
      {"VarPurDate", "s10", 1885, 615, 1, L, "String39", "PurDate", 1885, 1, false},
      {"ASS:Quantity", "n5.0", 2604, 260, 1, R, "String38", "Qty", 2677, 1, false},
      {"", "", 0, 0, 0, L, "String28:2", "Group", 2688, 2, false},
      {"ASS:InitRate", "N6.2", 2938, 438, 1, R, "String40", "IA Rate", 2990, 1, false},
      {"", "%", 3396, 0, 1, L, "String36", "", 0, 0, false},
      {"ASS:TaxCat", "s3", 3146, 300, 2, L, "String100", "TaxCat", 3010, 2, true},
      {"ASS:CARate", "N6.2", 3521, 430, 1, R, "String40:2", "AA Rate", 3542, 1, false},
      {"", "%", 3990, 0, 1, L, "String86", "", 0, 0, false},
      {"ASS:CAMtd", "s2", 3792, 0, 2, R, "String101", "CAMtd", 3625, 2, true},
      {"VarExpiryDate", "s10", 4188, 650, 1, L, "String40:3", "ExpDate", 4188, 1, false, Needs::Expiry},
      {"TotMonths", "n-8.0", 4188, 0, 2, R, "String40:4", "RLife(mths)", 4188, 2, false, Needs::Months}},
     {4958, 5813, 8375, 9229, 4958, 5813, 6667, 7521, 8375, 9229, 10125},
     {5385, 6188, 8531, 9667, 5469, 6146, 6969, 8010, 8615, 9750, 10594},
     833, {}, "n15.2", "n15.2", "Disposal-Cost", 9, 8, 7, 656, 1052, 2635,
     {{646, 1052, 156, 323, 7, 542, 0, 0, 531, 427, 333, 4990, 83, 6000, true},
      {563, 656, 31, 208, 7, 427, 0, 0, 531, 458, 219, 0, 0, 0, false, 0, 0, 42},
      {521, 656, 52, 229, 8, 396, 0, 0, 531, 563},
      {542, 656, 63, 240, 8, 448, 0, 0, 531, 563}},
     7, true, 3104, 3698, 4990, 6000, 302, 10542, 63, 8, 542, 542, 10979, 10, 10990, Align::Right, 31, 0, 1700, 0,
     Tab::TaxCategory, Align::Center, Align::Right, 10, 10, Align::Center},
    // jorvale, one row
    {Program::Jorvale, Rows::One, 1094, 12, 12, 229, false, 8,
     {688, 1146, 1313, 2542, 3281, 4813, 5552, 5573, 6688, 7271, 7521, 7698, 7219, 8208, 9594, 10292},
     729, 260, 771, 771, 8, 135, 10, 10, 6,
     {{"ASS:AssetNo", "s16", 10, 688, 1, L, "String27", "Asset #", 31, 1, true},
      {"ASS:Description", "s50", 740, 875, 1, L, "String28", "Description", 740, 1, false},
      {"VarPurDate", "s10", 1677, 479, 1, L, "String39", "PurDate", 1677, 1, false},
      {"ASS:Quantity", "n5.0", 2188, 260, 1, R, "String38", "Qty", 2260, 1, false},
      {"ASS:InitRate", "N6.2", 2531, 323, 1, R, "String40", "IA%", 2625, 1, false},
      {"ASS:CARate", "N6.2", 2938, 323, 1, R, "String40:2", "AA%", 3000, 1, false},
      {"", "", 0, 0, 0, L, "String27:2", "Grp", 3313, 1, true},
      {"TotMonths", "n-8.0", 3552, 375, 1, Align::Decimal, "String27:3", "RLife(mths)", 3552, 1, true, Needs::Months}},
     {4063, 4740, 5333, 5927, 6604, 7281, 7875, 8469, 9063, 9656, 10344},
     {4281, 4823, 5469, 6156, 6906, 7323, 7885, 8667, 9010, 9969, 10604},
     620, {625, 542, 542, 625, 625, 542, 542, 542, 542, 625, 625}, "n15.2", "n16.2", "Disposal", 9, 8, 7, 740, 1177, 2792,
     {{396, 1177, 125, 125, 6, 302, 0, 0, 531, 0, 0, 4000, 63, 7000}, {302, 740, 31, 31, 7, 208},
      {375, 740, 42, 42, 8, 229}, {365, 740, 31, 31, 8, 229}},
     6, false, 0, 0, 3990, 7000, 302, 10542, 63, 8, 542, 542, 10979, 31, 10969, Align::Right, 10, 0},
    // jorvale by tax category, one row
    {Program::Jorvale, Rows::One, 1094, 12, 12, 219, false, 8,
     {688, 1156, 1333, 2781, 3521, 4750, 5521, 5573, 6719, 7302, 7563, 7729, 7219, 8208, 9604, 10292, 4813},
     729, 260, 771, 771, 8, 135, 10, 10, 6,
     {{"ASS:AssetNo", "s16", 10, 719, 1, L, "String27", "Asset #", 31, 1, false},
      {"ASS:Description", "s50", 781, 750, 1, L, "String28", "Description", 781, 1, false},
      {"VarPurDate", "s10", 1625, 469, 1, L, "String39", "PurDate", 1625, 1, false},
      {"ASS:Quantity", "n5.0", 2177, 260, 1, R, "String38", "Qty", 2250, 1, false},
      {"ASS:InitRate", "N6.2", 2521, 396, 1, R, "String40", "IA%", 2688, 1, false},
      {"ASS:CARate", "N6.2", 3000, 396, 1, R, "String40:2", "AA%", 3135, 1, false},
      {"", "", 0, 0, 0, L, "String27:2", "Grp", 3531, 1, false},
      {"TotMonths", "n-8.0", 3771, 375, 1, R, "String27:3", "RLife(mths)", 3771, 1, false, Needs::Months}},
     {4281, 4938, 5521, 6104, 6760, 7417, 8000, 8583, 9167, 9750, 10354},
     {4490, 5021, 5656, 6323, 7052, 7458, 8010, 8781, 9115, 9979, 10604},
     620, {615, 542, 542, 615, 615, 542, 542, 542, 542, 542, 615}, "n15.2", "n16.2", "Disposal", 9, 8, 7, 781, 1177,
     2750,
     {{396, 1177, 125, 125, 6, 302, 0, 0, 531, 0, 0, 4188, 63, 6802, false, 0, 6802},
      {302, 1177, 31, 31, 6, 208},
      {375, 781, 73, 73, 6, 240, 0, 0, 531, 0, 0, 0, 0, 0, false, 4208},
      {365, 781, 31, 31, 6, 229, 0, 0, 531, 0, 0, 0, 0, 0, false, 0, 0, 0, 21}},
     6, false, 0, 0, 4188, 6800, 302, 10542, 63, 8, 542, 542, 10958, 10, 10979, Align::Right, 21, 10, 1700, 0,
     Tab::TaxCategory, Align::Center, Align::Right, 0, 31, Align::Center, false},
    // kestrin, two rows
    {Program::Kestrin, Rows::Two, 1208, 12, 11, 271, true, 8,
     {667, 1052, 1281, 2802, 3531, 4802, 5573, 5573, 6740, 7323, 7552, 7719, 7219, 8208, 9615, 10292},
     719, 375, 750, 896, 8, 271, 10, 125, 6,
     {{"ASS:AssetNo", "s16", 500, 1200, 1, L, "String27", "Asset # /", 500, 1, true},
      {"ASS:Description", "s40", 500, 1850, 2, L, "String28", "Description", 500, 2, false},
      {"VarPurDate", "s10", 2188, 600, 1, L, "String39", "PurDate", 2188, 1, false},
      {"ASS:Quantity", "n5.0", 2375, 260, 2, R, "String38", "Qty", 2375, 2, false},
      {"ASS:InitRate", "N6.2", 2927, 450, 1, R, "String40", "IA Rate", 2927, 1, false},
      {"ASS:CARate", "N6.2", 2927, 450, 2, R, "String40:2", "AA Rate", 2927, 2, false},
      {"ASS:FRSGroup", "s1", 3885, 150, 1, C, "String27:2", "Grp", 3885, 1, true},
      {"TotMonths", "n-10.0", 3458, 600, 2, R, "String27:3", "RLife(mths)", 3458, 2, true, Needs::Months}},
     {4250, 5208, 8083, 9042, 4250, 5208, 6167, 7125, 8083, 9042, 10042},
     {4650, 5550, 8300, 9450, 4700, 5550, 6500, 7600, 8450, 9500, 10500},
     948, {}, "N18.2", "N18.2", "Disposal-Cost", 7, 7, 7, 0, 500, 2125,
     {{469, 500, 94, 219, 6, 375, 0, 0, 531, 0, 0, 4292, 52, 6698, true}, {396, 500, 31, 156, 6, 302},
      {396, 500, 31, 156, 6, 302}, {448, 500, 63, 188, 6, 344, 0, 0, 531, 0, 0, 0, 0, 0, false, 0, 6700}},
     6, false, 2938, 3552, 4292, 6698, 219, 10646, 42, 6, 542, 542, 11000, 10, 11000, Align::Left, 10, 10, 1958,
     1563},
    // kestrin, one row: the date printed 10 right of 10510, where "Date
    // Printed:" in 6 points would run into it
    {Program::Kestrin, Rows::One, 1000, 11, 10, 260, true, 6,
     {552, 792, 938, 2469, 3031, 4813, 5552, 5552, 7104, 7542, 7719, 7875, 7510, 8250, 10031, 10520},
     677, 260, 740, 740, 6, 115, 0, 0, 5,
     {{"ASS:AssetNo", "s16", 10, 604, 1, L, "String27", "Asset #", 31, 1, true},
      {"ASS:Description", "s25", 677, 594, 1, L, "String28", "Description", 677, 1, false},
      {"VarPurDate", "s10", 1302, 400, 1, L, "String39", "PurDate", 1333, 1, false},
      {"ASS:Quantity", "n5.0", 1719, 180, 1, R, "String38", "Qty", 1760, 1, false},
      {"ASS:FRSGroup", "s1", 1958, 156, 1, C, "String38:2", "Grp", 1958, 1, false},
      {"ASS:InitRate", "N6.2", 2125, 250, 1, R, "String40", "IA%", 2208, 1, false},
      {"ASS:CARate", "N6.2", 2448, 250, 1, R, "String40:2", "AA%", 2510, 1, false}},
     {2781, 3521, 4260, 5000, 5740, 6479, 7219, 7958, 8698, 9438, 10271},
     {3198, 3906, 4677, 5417, 6219, 6844, 7563, 8417, 8979, 9917, 10750},
     719, {}, "N18.2", "N-19.2", "Disposal", 7, 6, 6, 0, 677, 2125,
     {{323, 677, 94, 94, 5, 250, 0, 0, 531, 0, 0, 2792, 63, 8200},
      {240, 677, 21, 21, 5, 167, 0, 0, 531, 0, 0, 0, 0, 0, false, 2802}, {240, 677, 21, 21, 5, 167},
      {260, 677, 10, 10, 5, 167}},
     5, false, 0, 0, 2792, 8200, 208, 10646, 31, 6, 542, 542, 10979, 31, 10958, Align::Left, 10, 0, 1781, 1219},
    // kestrin by tax category, two rows
    {Program::Kestrin, Rows::Two, 1208, 12, 11, 260, true, 8,
     {688, 1031, 1219, 2594, 3250, 4854, 5615, 5615, 6760, 7292, 7531, 7688, 7396, 8260, 9604, 10292, 0, 0, 5531},
     698, 375, 750, 896, 8, 240, 0, 104, 6,
     {{"ASS:AssetNo", "s16", 500, 1200, 1, L, "String27", "Asset # /", 500, 1, true},
      {"ASS:Description", "s50", 500, 2104, 2, L, "String28", "Description", 500, 2, false},
      {"VarPurDate", "s10", 2125, 580, 1, L, "String39", "PurDate", 2125, 1, false},
      {"ASS:Quantity", "n5.0", 2708, 260, 1, R, "String38", "Qty", 2792, 1, false},
      {"ASS:InitRate", "N6.2", 3073, 450, 1, R, "String40", "IA Rate", 3031, 1, false},
      {"ASS:CARate", "N6.2", 3073, 450, 2, R, "String40:2", "AA Rate", 3000, 2, false},
      {"ASS:FRSGroup", "s1", 3906, 150, 1, C, "String27:2", "Grp", 3854, 1, false},
      {"TotMonths", "n-10.0", 3563, 600, 2, R, "String27:3", "RLife(mths)", 3635, 2, false, Needs::Months}},
     {4302, 5260, 8135, 9094, 4302, 5260, 6219, 7177, 8135, 9094, 10083},
     {4854, 5760, 8448, 9656, 4906, 5719, 6646, 7750, 8500, 9708, 10490},
     896, {}, "N18.2", "N18.2", "Disposal-Cost", 7, 7, 7, 0, 500, 2125,
     {{417, 500, 83, 198, 6, 344, 0, 0, 531, 0, 0, 4292, 31, 6698, true, 0, 0, 0, 0, kKestrinTwoRowTaxTotalsX,
       kKestrinTwoRowTaxTotalsW},
      {323, 500, 0, 115, 6, 260, 0, 0, 531, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, kKestrinTwoRowTaxTotalsX,
       kKestrinTwoRowTaxTotalsW},
      {323, 500, 0, 115, 6, 260, 0, 0, 531, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, kKestrinTwoRowTaxTotalsX,
       kKestrinTwoRowTaxTotalsW},
      {375, 500, 0, 125, 6, 281, 0, 0, 531, 0, 0, 0, 0, 0, false, 4302, 6700, 0, 0, kKestrinTwoRowTaxTotalsX,
       kKestrinTwoRowTaxTotalsW}},
     6, false, 2948, 3563, 4292, 6698, 302, 10615, 42, 6, 542, 542, 10979, 31, 10958, Align::Left, 10, 0, 1927,
     1583, Tab::TaxCategory},
    // kestrin by tax category, one row
    {Program::Kestrin, Rows::One, 1010, 11, 10, 260, true, 6,
     {677, 1010, 1167, 2583, 3229, 4792, 5510, 5510, 6917, 7417, 7646, 7792, 7396, 8260, 9604, 10292, 0, 6927, 0},
     677, 260, 740, 740, 6, 115, 0, 0, 5,
     {{"ASS:AssetNo", "s16", 10, 604, 1, L, "String27", "Asset #", 31, 1, false},
      {"ASS:Description", "s25", 677, 594, 1, L, "String28", "Description", 677, 1, false},
      {"VarPurDate", "s10", 1302, 396, 1, L, "String39", "PurDate", 1302, 1, false},
      {"ASS:Quantity", "n5.0", 1719, 177, 1, R, "String38", "Qty", 1719, 1, false},
      {"ASS:FRSGroup", "s1", 1958, 156, 1, C, "String38:2", "Grp", 1958, 1, false},
      {"ASS:InitRate", "N6.2", 2125, 250, 1, R, "String40", "IA%", 2156, 1, false},
      {"ASS:CARate", "N6.2", 2448, 250, 1, R, "String40:2", "AA%", 2448, 1, false}},
     {2781, 3521, 4260, 5000, 5740, 6479, 7219, 7958, 8698, 9469, 10271},
     {3156, 3844, 4625, 5385, 6167, 6760, 7469, 8354, 8885, 9906, 10667},
     719, {}, "N18.2", "N-19.2", "Disposal", 7, 7, 6, 31, 677, 2146,
     {{323, 677, 94, 94, 5, 250, 0, 0, 531, 0, 0, 2792, 63, 8198, true, 0, 0, 0, 0, kKestrinOneRowTaxTotalsX},
      {323, 677, 94, 94, 5, 250, 0, 0, 531, 0, 0, 2792, 63, 8198, true, 0, 0, 0, 0, kKestrinOneRowTaxTotalsX},
      {323, 677, 94, 94, 5, 250, 0, 0, 531, 0, 0, 2792, 63, 8198, true, 0, 0, 0, 0, kKestrinOneRowTaxTotalsX},
      {260, 677, 10, 10, 5, 167, 0, 0, 531, 0, 0, 0, 0, 0, false, 0, 0, 0, 0, kKestrinOneRowTaxTotalsX}},
     5, false, 0, 0, 2792, 8198, 208, 10646, 31, 6, 542, 542, 10990, 21, 10958, Align::Right, 10, 0, 1656, 1146,
     Tab::TaxCategory, Align::Left, Align::Right, 10, 10, Align::Center, false},
};

// What a program's tax-category schedules set otherwise than the page of
// their rows: fonts (0: the page's).
struct TaxCategoryPage {
    Program program;
    Rows rows;
    int headerSize, coNameSize, titleSize, headingSize, categoryHeaderSize, pageNumberSize;
    int captionSize;  // of every totals band's caption
};
constexpr TaxCategoryPage kTaxCategoryPages[] = {
    {Program::Jorvale, Rows::Two, 0, 11, 11, 0, 0, 0, 7},
    {Program::Kestrin, Rows::Two, 7, 0, 0, 7, 6, 7, 0},
    // The column headings keep the page's 6 points: at its places a larger
    // "W.D.V." would run past the heading bar.
    {Program::Kestrin, Rows::One, 7, 12, 11, 0, 0, 0, 0},
};

Thou amountWidthOf(const Page& p, std::size_t i) { return p.amountWidths[i] ? p.amountWidths[i] : p.amountWidth; }

Page pageOf(const ScheduleMember& m) {
    // The page of the member's tab, else its program's page of its rows.
    Page page = kPages[0];
    bool own = false;
    for (const Page& p : kPages)
        if (p.program == m.order->program && p.rows == m.rows &&
            (p.tab == m.order->tab || (!own && p.tab == Tab::AssetType))) {
            page = p;
            own = p.tab == m.order->tab;
        }
    if (m.order->tab == Tab::TaxCategory)
        for (const TaxCategoryPage& f : kTaxCategoryPages)
            if (f.program == page.program && f.rows == page.rows) {
                auto take = [](auto& size, int other) {
                    if (other) size = other;
                };
                take(page.headerSize, f.headerSize);
                take(page.coNameSize, f.coNameSize);
                take(page.titleSize, f.titleSize);
                take(page.headingSize, f.headingSize);
                take(page.categoryHeaderSize, f.categoryHeaderSize);
                take(page.pageNumberSize, f.pageNumberSize);
                for (Footer& footer : page.footers) take(footer.captionSize, f.captionSize);
            }
    return page;
}

bool shows(const Column& c, const ScheduleOptions& o) {
    switch (c.needs) {
        case Needs::Always: return true;
        case Needs::Expiry: return o.expiryDate;
        case Needs::Months: return o.months;
    }
    return true;
}

struct Amount {
    const char* var;
    bool secondRow;  // on the allowance row of a two-row line
    bool shifted;    // the totals' label suffix is one higher
    const char* headingLabel;
    const char* heading;
    bool teal;
};
constexpr Amount kAmounts[] = {
    {"CostBF", false, false, "String39:2", "Cost b/f", false},
    {"CostAdd", false, false, "String39:3", "Additions", false},
    {"CostMinus", false, false, "String43", "", true},
    {"CostCF", false, true, "String39:5", "Cost c/f", false},
    {"CABF", true, false, "String39:7", "CA b/f", false},
    {"CurrentIA", true, false, "String39:6", "CurrentIA", false},
    {"CurrentAA", true, true, "String39:4", "CurrentAA", false},
    {"YtdCA", true, true, "String41", "Ytd CA", false},
    {"DispCA", true, false, "String43:2", "Disposal-CA", true},
    {"CACF", true, false, "String44", "CA c/f", true},
    {"WDV", true, false, "String45", "W.D.V.", true},
};

// The label suffix of a level's totals (the grand total's for none).
int levelSuffix(const ScheduleLevel* l) {
    if (!l) return 4;
    if (l->field == "ASS:Category") return 2;
    if (l->field == "ASS:Branch") return 5;
    return 3;
}

// Where a level's footer stands in a page's tables: category, middle
// level, branch, grand total.
std::size_t footerIndex(const ScheduleLevel* l) {
    const int s = levelSuffix(l);
    return s == 2 ? 0 : s == 3 ? 1 : s == 5 ? 2 : 3;
}
const Footer& footerOf(const Page& p, const ScheduleLevel* l) { return p.footers[footerIndex(l)]; }

bool byTaxCategory(const ScheduleMember& m) { return m.order->tab == Tab::TaxCategory; }
bool jorvale(const ScheduleMember& m) { return m.order->program == Program::Jorvale; }
// jorvale's one-row schedules by tax category name the disposal cost of the
// line ":2" and its category total bare.
bool bareCategoryDisposal(const ScheduleMember& m) {
    return jorvale(m) && byTaxCategory(m) && m.rows == Rows::One;
}

std::string totalLabel(const Amount& a, const ScheduleLevel* l, const ScheduleMember& m) {
    std::string var = a.var;
    const int s = levelSuffix(l);
    // The two-row pages total the disposal cost as "DispCurr", but kestrin's
    // by type in the original currency.
    const bool kestrinTypeOriginal = !jorvale(m) && !byTaxCategory(m) && m.original;
    if (var == "CostMinus" && m.rows == Rows::Two && !kestrinTypeOriginal) var = "DispCurr";
    if (var == "CostMinus" && s == 2 && bareCategoryDisposal(m)) return var;
    // kestrin's one-row pages by tax category number the tax category's
    // cost carried forward ":2".
    if (var == "CostCF" && s == 3 && !jorvale(m) && byTaxCategory(m) && m.rows == Rows::One) return var + ":2";
    return var + ":" + std::to_string(s + (a.shifted ? 1 : 0));
}

// CurrentAA and YtdCA print on the detail band as ":2".
std::string detailLabel(const Amount& a, const ScheduleMember& m) {
    const std::string v = a.var;
    if (v == "CostMinus" && bareCategoryDisposal(m)) return v + ":2";
    return v == "CurrentAA" || v == "YtdCA" ? v + ":2" : v;
}

std::string pictureOf(const Page& p, const Amount& a) {
    return std::string(a.var) == "CostMinus" ? p.disposalPicture : p.picture;
}

// A level's totals: the branch's take one position more than the page's
// amounts (the allowance brought forward written "N16.2"), the others the
// detail's pictures.
std::string totalPictureOf(const Page& p, const Amount& a, const ScheduleLevel* l) {
    if (levelSuffix(l) == 5) return std::string(a.var) == "CABF" ? "N16.2" : "n16.2";
    return pictureOf(p, a);
}

// The heading line: the range, the group, the as-at date, the currency and
// the date printed.
void headingLine(Band& h, const ScheduleMember& m, const Page& p) {
    const ScheduleOrder& o = *m.order;
    const HeadingLine& x = p.line;
    const Thou y = 542;
    // A one-group page may set its range and group a little lower.
    const Thou rangeY = m.oneGroup ? p.groupLineY : y;
    // The range values take the room their picture needs in the heading's
    // font; the FROM value no more than the room before "to ". The pages'
    // places leave less than the widest codes need (six wide letters of a
    // branch 601 in 8 point, four of a type 401): jorvale's FROM branch has
    // 458-479 before "to ", where four of six print; kestrin's FROM type 385
    // on the two-row page and 240 on the one-row page, three and two of four.
    const std::string pic = "s" + std::to_string(o.width);
    const Thou valueW = pictureWidth(pic, *h.font);
    h.controls.push_back(kit.text("String5", "Print From :", 42, p.printFromY));
    h.controls.push_back(
        kit.field(std::string(o.fromName), pic, x.from, rangeY, std::min(valueW, x.toLabel - x.from)));
    h.controls.push_back(kit.text("String7", "to ", x.toLabel, rangeY));
    h.controls.push_back(kit.field(std::string(o.toName), pic, x.to, rangeY, valueW));
    if (m.oneGroup) {
        h.controls.push_back(kit.text("String5:4", "Asset Group :", x.groupLabel, rangeY));
        h.controls.push_back(kit.field("AssetGrp", "s1", x.group, rangeY, 120, p.groupLetterAlign));
    }
    // The original-currency schedules put a blank before the colon; kestrin's
    // one-row schedules do by tax category and not by type, its two-row
    // schedules by tax category in original currency only for one group.
    const bool kestrin = p.program == Program::Kestrin;
    const bool spaced = kestrin && p.rows == Rows::One                   ? byTaxCategory(m)
                        : kestrin && p.rows == Rows::Two && byTaxCategory(m) ? m.original && m.oneGroup
                                                                             : m.original;
    // The two-row pages name it String96, but jorvale's in original currency.
    const bool ninetySix = p.rows == Rows::Two && (!m.original || p.program == Program::Kestrin);
    h.controls.push_back(kit.text(ninetySix ? "String96" : "String87",
                                  spaced ? "Report As At :" : "Report As At:",
                                  m.original && x.asAtOC ? x.asAtOC : x.asAt, y));
    const Thou closingOC = m.oneGroup && x.closingOCOneGroup ? x.closingOCOneGroup : x.closingOC;
    h.controls.push_back(kit.field("VarClosingDate", "s10", m.original ? closingOC : x.closing, y, 700));
    if (m.original) {
        h.controls.push_back(kit.text("String5:2", "Original Currency :", x.ocLabel, y));
        h.controls.push_back(kit.field("GLO:OrigCurrency", "s3", x.oc, y, 300, p.lineValueAlign));
    } else {
        h.controls.push_back(
            kit.text("String5:2", "Currency :", m.oneGroup && x.currencyOneGroup ? x.currencyOneGroup : x.currency, y));
        h.controls.push_back(kit.field("GloForexCode", "s3", x.code, y, 250, p.lineValueAlign));
        h.controls.push_back(kit.text("String5:3", " @ ", x.at, y));
        h.controls.push_back(kit.field("GloForexRate", "N18.10", x.rate, y, 1100));
    }
    h.controls.push_back(kit.text("String9", "Date Printed:", x.printed, y));
    h.controls.push_back(kit.field("VarTodayDate", "s10", x.today, y, 0, p.todayAlign));
}

// Headings that a program's tax-category schedules name and word otherwise
// than the page does: the page's name, theirs and their words.
struct HeadingWords {
    Program program;
    Rows rows;
    const char *label, *name, *words;
};
constexpr HeadingWords kTaxCategoryWords[] = {
    {Program::Jorvale, Rows::Two, "String40:3", "String28:2", "Exp Date"},
    {Program::Jorvale, Rows::Two, "String40:4", "String28:3", "RLife(mths)"},
    {Program::Jorvale, Rows::Two, "String28:2", "String39:8", "Grp"},
    {Program::Jorvale, Rows::One, "String27:2", "String40:3", "Grp"},
    {Program::Jorvale, Rows::One, "String27:3", "String28:2", "RLife(mths)"},
    {Program::Kestrin, Rows::Two, "String40", "String40", "IARate%"},
    {Program::Kestrin, Rows::Two, "String40:2", "String40:2", "AARate%"},
    {Program::Kestrin, Rows::Two, "String27:2", "String40:3", "Group"},
    {Program::Kestrin, Rows::Two, "String27:3", "String40:4", "RLife(mths)"},
};
const HeadingWords* taxCategoryWords(const ScheduleMember& m, const Column& c) {
    if (byTaxCategory(m))
        for (const HeadingWords& w : kTaxCategoryWords)
            if (w.program == m.order->program && w.rows == m.rows && std::string_view(w.label) == c.headingLabel)
                return &w;
    return nullptr;
}
const char* headingOf(const ScheduleMember& m, const Column& c) {
    const HeadingWords* w = taxCategoryWords(m, c);
    return w ? w->words : c.heading;
}
const char* headingNameOf(const ScheduleMember& m, const Column& c) {
    const HeadingWords* w = taxCategoryWords(m, c);
    return w ? w->name : c.headingLabel;
}

// A column heading in white on its own background.
Control heading(const char* label, const char* caption, Thou x, Thou y, bool teal, int size) {
    Control c = styled(kit.text(label, caption, x, y), font("Tahoma", size, colors::white));
    c.background = teal ? colors::darkTeal : colors::gray;
    return c;
}

Band pageHeader(const ScheduleMember& m, const Page& p) {
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = 250, h.y = 500, h.width = 11000, h.height = p.headerHeight;
    h.font = font("Tahoma", p.headerSize);
    h.controls.push_back(styled(kit.field("VarCoName:2", "VarCoName", "s40", 10, 10, p.coNameWidth, Align::Center),
                                boldFont("Tahoma", int(p.coNameSize), p.tealName ? colors::teal : colors::black)));
    h.controls.back().height = 208;
    h.controls.push_back(styled(kit.text("String4", m.title, p.titleX, p.titleY, p.titleWidth, Align::Center),
                                boldFont("Tahoma", int(p.titleSize))));
    h.controls.back().height = 229;
    headingLine(h, m, p);
    Control box = kit.box("Box1", 10, p.boxY, 11000, p.boxHeight);
    box.fill = colors::gray;
    h.controls.push_back(box);
    for (const Column& c : p.columns)
        if (*c.heading && shows(c, m.options))
            h.controls.push_back(heading(headingNameOf(m, c), headingOf(m, c), c.hx, c.hrow == 1 ? p.headingY : p.headingY2,
                                         c.teal, p.headingSize));
    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        const Amount& a = kAmounts[i];
        const bool second = p.rows == Rows::Two && a.secondRow;
        h.controls.push_back(heading(a.headingLabel, *a.heading ? a.heading : p.disposalHeading, p.headingX[i],
                                     second ? p.headingY2 : p.headingY, a.teal && p.tealAmounts, p.headingSize));
    }
    return h;
}

Band pageFooter(const Page& p) {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = 250, f.y = 7896, f.width = 11000, f.height = p.footerHeight;
    f.font = italicFont("Tahoma", p.pageNumberSize == 8 ? 7 : p.pageNumberSize);
    // Sized by its picture from its place.
    f.controls.push_back(
        styled(kit.pageNumber("N5", p.pageNumberX, p.pageNumberY, 0), italicFont("Tahoma", p.pageNumberSize)));
    f.controls.back().label = "ReportPageNumber";
    f.controls.back().align = p.pageNumberAlign;
    return f;
}

// The heights of each page's group headers, outermost first.
struct HeaderHeights {
    Program program;
    Rows rows;
    Tab tab;
    Thou heights[3];
};
constexpr HeaderHeights kHeaderHeights[] = {
    {Program::Jorvale, Rows::Two, Tab::AssetType, {271, 229, 198}},
    {Program::Jorvale, Rows::One, Tab::AssetType, {260, 229, 219}},
    {Program::Jorvale, Rows::Two, Tab::TaxCategory, {333, 229, 250}},
    {Program::Jorvale, Rows::One, Tab::TaxCategory, {302, 229, 219}},
    {Program::Kestrin, Rows::Two, Tab::AssetType, {167, 167}},
    {Program::Kestrin, Rows::One, Tab::AssetType, {177, 156}},
    {Program::Kestrin, Rows::Two, Tab::TaxCategory, {177, 167}},
    {Program::Kestrin, Rows::One, Tab::TaxCategory, {188, 167}},
};
Thou headerHeightOf(const ScheduleMember& m, std::size_t level) {
    for (const HeaderHeights& h : kHeaderHeights)
        if (h.program == m.order->program && h.rows == m.rows && h.tab == m.order->tab && h.heights[level])
            return h.heights[level];
    return level == 0 ? 271 : 229;
}

// A group header: the code, then its description; the category shows its
// description first and the code after it.
Band groupHeader(const ScheduleMember& m, const Page& p, const ScheduleLevel& l, std::size_t level) {
    const bool outer = level == 0;
    const int size = outer ? p.outerHeaderSize : l.field == "ASS:Category" ? p.categoryHeaderSize : p.innerHeaderSize;
    Band gh = common::groupBand(BandKind::GroupHeader, breakName(level), headerHeightOf(m, level),
                                boldFont("Tahoma", size));
    const std::string code(l.field);
    const std::string pic = "s" + std::to_string(l.width);
    if (l.field == "ASS:Category") {
        // The description up to the code beside it.
        gh.controls.push_back(kit.field(std::string(l.description), "s20", p.descX, p.categoryY,
                                        p.categoryDescWidth ? p.categoryDescWidth
                                                            : std::min<Thou>(1500, p.categoryCodeX - p.descX - 40)));
        gh.controls.push_back(kit.field(code + ":2", code, pic, p.categoryCodeX, p.categoryY, 400));
    } else if (l.field == "ASS:Branch") {
        // The branch code may take six characters of the larger font.
        gh.controls.push_back(kit.field(code, pic, p.branchX, p.branchY, 560));
        // The description beside it, no nearer than six of the widest
        // characters of the code need.
        gh.controls.push_back(
            kit.field(std::string(l.description), "s20", std::max<Thou>(p.codeX, 600), p.branchY, 1700));
    } else {
        // The tax category's code bears its bare name, the type's ":2".
        gh.controls.push_back(
            kit.field(l.field == "ASS:TaxCat" ? code : code + ":2", code, pic, p.codeX, p.typeCodeY, 450));
        gh.controls.push_back(kit.field(std::string(l.description), "s20", p.descX, 10, p.typeDescWidth));
    }
    return gh;
}

// The captions of jorvale's one-row schedule by tax category over all
// groups in the chosen currency stand a point above its totals; its
// one-group and original-currency siblings print them in the band's type.
int captionSizeOf(const ScheduleMember& m, const Footer& f) {
    if (jorvale(m) && byTaxCategory(m) && m.rows == Rows::One && !m.oneGroup && !m.original) return 7;
    return f.captionSize;
}

// The fonts of a two-row footer's count and of its "records".
struct CountFonts {
    Font count, records;
};
CountFonts countFontsOf(const ScheduleMember& m, const Page& p, int s) {
    const Font band = boldFont("Tahoma", p.footerSize);
    // kestrin's pages, and jorvale's by tax category in the chosen
    // currency, count in the band's type.
    if (!p.italicCount || (byTaxCategory(m) && !m.original)) return {band, band};
    // jorvale's by type count in italics.
    if (!byTaxCategory(m)) return {italicFont("Tahoma", 7), italicFont("Tahoma", 7)};
    // By tax category in original currency the tax category's and the
    // grand total's count and "records" are bold italic, the category's
    // italic, the branch's count italic and its "records" bold italic.
    auto italic = [](bool bold) {
        Font f = italicFont("Tahoma", 7);
        if (bold) f.weight = 700;
        return f;
    };
    return {italic(s == 3 || s == 4), italic(s != 2)};
}

// The thickness of the rule under a level's totals (the grand total's for
// none), where a page gives it; the rule above a category's totals keeps
// the thin one.
struct RuleThickness {
    Program program;
    Rows rows;
    Tab tab;
    Thou thickness[4];  // category, middle, branch, grand total
};
constexpr RuleThickness kRuleThickness[] = {
    {Program::Jorvale, Rows::One, Tab::AssetType, {20, 20, 20, 20}},
    {Program::Kestrin, Rows::One, Tab::AssetType, {15, 15, 15, 20}},
};
Thou ruleThicknessOf(const ScheduleMember& m, const ScheduleLevel* l) {
    for (const RuleThickness& r : kRuleThickness)
        if (r.program == m.order->program && r.rows == m.rows && r.tab == m.order->tab)
            return r.thickness[footerIndex(l)];
    return 10;
}

// A footer of a level (`l`) or the grand total (null): the caption, the
// count of assets on the two-row pages, the eleven sums on one or two rows,
// and the rule under them.
Band totalsBand(const ScheduleMember& m, const Page& p, const ScheduleLevel* l, std::size_t level) {
    const bool two = m.rows == Rows::Two;
    const Footer& f = footerOf(p, l);
    const Font totalsFont = boldFont("Tahoma", p.footerSize);
    Band b = l ? common::groupBand(BandKind::GroupFooter, breakName(level), f.height, totalsFont)
               : common::flowBand("?GRANDTOTAL", f.height, totalsFont);
    const std::string group = l ? breakName(level) : "";
    const int s = levelSuffix(l);
    // kestrin's one-row tax category closes under String52:2.
    const bool taxCaption52 = s == 3 && !jorvale(m) && byTaxCategory(m) && m.rows == Rows::One;
    const std::string captionLabel = !l                ? "String66"
                                     : s == 2          ? "String52"
                                     : s == 5          ? "String53:2"
                                     : taxCaption52    ? "String52:2"
                                                       : "String53";
    // jorvale's chosen-currency category footers by tax category (but the
    // one-row one-group page's) hold a sum of the cost carried forward in a
    // box of their own at the left, 10 high: it shows on no page (white),
    // only in the files.
    if (s == 2 && jorvale(m) && byTaxCategory(m) && !m.original && !(m.rows == Rows::One && m.oneGroup)) {
        Control cf = kit.total("CostCF:2", "CostCF", "n_13.2", TotalKind::Sum, group, 375, 10, 63);
        cf.height = 10;
        cf.font = boldFont("Tahoma", p.footerSize, colors::white);
        b.controls.push_back(cf);
    }
    b.controls.push_back(styled(kit.text(captionLabel, !l ? "Grand Total :" : std::string(l->footer), f.captionX, f.y),
                                boldFont("Tahoma", captionSizeOf(m, f))));
    if (two) {
        // "records" by level: category, middle, branch, grand total.
        // "records" by level: category (":4" on jorvale's pages by type),
        // middle, branch (":5" by type, ":4" by tax category), grand total.
        const bool byType = !byTaxCategory(m);
        const std::string rec = "String64" + std::string(s == 2   ? (jorvale(m) && byType ? ":4" : "")
                                                          : s == 3 ? ":2"
                                                          : s == 5 ? (byType ? ":5" : ":4")
                                                                   : ":3");
        Control count = kit.total("ASS:AssetNo:" + std::to_string(s), "", "n9", TotalKind::Count, group, p.countX, f.y,
                                  f.countWidth);
        const CountFonts fonts = countFontsOf(m, p, s);
        count.font = fonts.count;
        b.controls.push_back(count);
        b.controls.push_back(styled(kit.text(rec, "records", p.recordsX, f.y, f.recordsWidth), fonts.records));
    }
    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        const Amount& a = kAmounts[i];
        const std::string_view var = a.var;
        const bool low = f.lowY2 && (var == "YtdCA" || var == "DispCA");
        Thou y = !two || !a.secondRow ? (f.sumsY ? f.sumsY : f.y) : low ? f.lowY2 : f.y2;
        if (f.dispCAY && var == "DispCA") y = f.dispCAY;
        // A total wider than the room to the next of its row keeps its width:
        // right-aligned, its figure ends under its column and stays clear of
        // the next one's.
        const Thou width = f.totalsWidths ? f.totalsWidths[i] : f.totalsWidth ? f.totalsWidth : amountWidthOf(p, i);
        b.controls.push_back(kit.total(totalLabel(a, l, m), a.var, totalPictureOf(p, a, l), TotalKind::Sum, group,
                                       f.totalsXs ? f.totalsXs[i] : p.amountX[i] - f.totalsShift, y, width));
        // The branch's widest figures fill their boxes: where the box on
        // their left reaches into theirs, they print clear of it.
        b.controls.back().clearOfNeighbour = levelSuffix(l) == 5;
    }
    b.controls.push_back(common::ruleLine("Line" + std::to_string(s), f.ruleX ? f.ruleX : p.ruleX, f.ruleY,
                                          f.ruleLength ? f.ruleLength : p.ruleLength, colors::gray,
                                          ruleThicknessOf(m, l)));
    if (f.rule2Length)
        b.controls.push_back(common::ruleLine("Line" + std::to_string(s) + ":2", f.rule2X, f.rule2Y, f.rule2Length,
                                              f.blackRule2 ? colors::black : colors::gray));
    return b;
}

Band detailBand(const ScheduleMember& m, const Page& p) {
    Band d = common::flowBand("", p.detailHeight, font("Tahoma", p.detailSize));
    for (const Column& c : p.columns) {
        if (!*c.picture || !shows(c, m.options)) continue;
        const Thou y = c.row == 1 ? p.row1Y : p.row2Y;
        if (!*c.var) {  // a fixed text: the per cent sign after a rate
            d.controls.push_back(kit.text(c.headingLabel, c.picture, c.x, y));
            continue;
        }
        // By tax category the line's code is the second on its field.
        const bool second = std::string_view(c.var) == "ASS:TaxCat" && byTaxCategory(m);
        d.controls.push_back(kit.field(second ? std::string(c.var) + ":2" : std::string(c.var), c.var, c.picture, c.x,
                                       y, c.w, c.align));
        // A whole number aligned on its decimal position ends 12 inside its box.
        if (c.align == Align::Decimal) d.controls.back().decimalOffset = 12;
    }
    for (std::size_t i = 0; i < std::size(kAmounts); ++i) {
        const Amount& a = kAmounts[i];
        d.controls.push_back(kit.field(detailLabel(a, m), a.var, pictureOf(p, a), p.amountX[i],
                                       m.rows == Rows::Two && a.secondRow ? p.row2Y : p.row1Y, amountWidthOf(p, i),
                                       Align::Right));
    }
    return d;
}


// The pages whose descriptions give the order of their tags: band by band in
// print order, within a band in the order of the layout. jorvale's pages by
// tax category over all groups in the chosen currency (the one-group two-row
// page adds its group's letter and caption after "Cost c/f"); kestrin's
// two-row page by tax category (the same for one group; in original currency
// each control keeps its place, the currency's code named for the original
// currency); kestrin's pages by type in original currency (the one-group
// two-row page puts the letter after "Grp" and the caption after "Cost c/f";
// the one-row page is of one group only).
const std::vector<std::string_view> kJorvaleTwoRowTaxTags = {
    "String4", "String9", "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44", "String45",
    "String101", "String100", "String43:2", "String40:2", "String39:6", "String39:5", "GloForexRate", "String5:3",
    "GloForexCode", "String5:2", "String39:8", "String28:3", "String28:2", "String39:3", "String39:2", "String41",
    "VarCoName:2", "String96", "VarClosingDate", "String39", "String40", "String39:4", "String27", "String5",
    "MainStartBra", "String7", "MainEndBra", "ASS:Branch", "BRA:Desc", "ASS:TaxCat", "TAX:Desc", "ASS:Category:2",
    "CAT:Description", "ASS:AssetNo", "ASS:Description", "ASS:TaxCat:2", "ASS:CAMtd", "VarPurDate", "ASS:InitRate",
    "String36", "CostBF", "CostAdd", "CostMinus", "CostCF", "VarExpiryDate", "WDV", "TotMonths", "CACF", "DispCA",
    "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "String86", "ASS:CARate", "ASS:Quantity", "CostCF:2", "String52",
    "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "DispCurr:2", "CostCF:3", "CABF:2", "CurrentIA:2",
    "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "String64:2", "CostBF:3", "CostAdd:3", "DispCurr:3",
    "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "ASS:AssetNo:3",
    "String53", "CostBF:5", "ASS:AssetNo:5", "String64:4", "CostAdd:5", "DispCurr:5", "CostCF:6", "String53:2",
    "WDV:5", "YtdCA:6", "CurrentAA:6", "CACF:5", "DispCA:5", "CABF:5", "CurrentIA:5", "String64:3", "CostBF:4",
    "CostAdd:4", "DispCurr:4", "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5",
    "DispCA:4", "ASS:AssetNo:4", "String66", "ReportPageNumber",
};
const std::vector<std::string_view> kJorvaleOneRowTaxTags = {
    "String4", "String9", "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44", "String45",
    "GloForexRate", "String5:3", "GloForexCode", "String5:2", "String40:3", "String28:2", "String43:2",
    "String40:2", "String39:6", "String39:5", "String39:3", "String39:2", "String41", "VarCoName:2", "String87",
    "VarClosingDate", "String39", "String40", "String39:4", "String27", "String5", "MainStartBra", "String7",
    "MainEndBra", "ASS:Branch", "BRA:Desc", "ASS:TaxCat", "TAX:Desc", "ASS:Category:2", "CAT:Description",
    "ASS:AssetNo", "ASS:Description", "VarPurDate", "ASS:InitRate", "CostBF", "CostAdd", "CostMinus:2", "CostCF",
    "WDV", "TotMonths", "CACF", "DispCA", "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "ASS:CARate",
    "ASS:Quantity", "CostCF:2", "String52", "CostBF:2", "CostAdd:2", "CostMinus", "CostCF:3", "CABF:2",
    "CurrentIA:2", "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "CostBF:3", "CostAdd:3", "CostMinus:3",
    "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "String53",
    "CostAdd:5", "CostMinus:5", "CostCF:6", "CABF:5", "CurrentIA:5", "CurrentAA:6", "YtdCA:6", "DispCA:5", "CACF:5",
    "CostBF:5", "WDV:5", "String53:2", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4",
    "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5", "DispCA:4", "String66", "ReportPageNumber",
};
const std::vector<std::string_view> kKestrinTwoRowTaxTags = {
    "String4", "String9", "VarTodayDate", "String40:3", "String40:4", "String39:7", "String43", "String28",
    "String38", "String44", "String45", "String43:2", "String40:2", "String39:6", "String39:5", "GloForexRate",
    "String5:3", "GloForexCode", "String5:2", "String39:3", "String39:2", "String41", "VarCoName:2", "String96",
    "VarClosingDate", "String39", "String40", "String39:4", "String27", "String5", "MainStartCat", "String7",
    "MainEndCat", "ASS:TaxCat", "TAX:Desc", "ASS:Category:2", "CAT:Description", "ASS:AssetNo", "ASS:Description",
    "TotMonths", "VarPurDate", "ASS:InitRate", "ASS:FRSGroup", "CostBF", "CostAdd", "CostMinus", "CostCF", "WDV",
    "CACF", "DispCA", "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "ASS:CARate", "ASS:Quantity", "String52",
    "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "DispCurr:2", "CostCF:3", "CABF:2", "CurrentIA:2",
    "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "String64:2", "CostBF:3", "CostAdd:3", "DispCurr:3",
    "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "ASS:AssetNo:3",
    "String53", "String64:3", "CostBF:4", "CostAdd:4", "DispCurr:4", "CostCF:5", "CABF:4", "CurrentIA:4",
    "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5", "DispCA:4", "ASS:AssetNo:4", "String66", "ReportPageNumber",
};
const std::vector<std::string_view> kKestrinTwoRowTypeOCTags = {
    "String27:2", "String4", "String96", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9",
    "VarTodayDate", "String39:7", "String43", "String28", "String38", "String44", "String45", "String43:2",
    "String40:2", "String39:6", "String39:5", "String27:3", "String39:3", "String39:2", "String41", "VarCoName:2",
    "String39", "String40", "String39:4", "String27", "String5", "MainStartType", "String7", "MainEndType",
    "ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description", "ASS:AssetNo", "ASS:Description",
    "VarPurDate", "ASS:InitRate", "CostBF", "CostAdd", "CostMinus", "CostCF", "ASS:FRSGroup", "CABF", "CurrentIA",
    "CurrentAA:2", "YtdCA:2", "DispCA", "CACF", "WDV", "TotMonths", "ASS:CARate", "ASS:Quantity", "String52",
    "ASS:AssetNo:2", "String64", "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2",
    "CurrentAA:3", "YtdCA:3", "DispCA:2", "CACF:2", "WDV:2", "String64:2", "CostBF:3", "CostAdd:3", "CostMinus:3",
    "CostCF:4", "CABF:3", "CurrentIA:3", "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "ASS:AssetNo:3",
    "String53", "String64:3", "CostBF:4", "CostAdd:4", "CostMinus:4", "CostCF:5", "CABF:4", "CurrentIA:4",
    "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5", "DispCA:4", "ASS:AssetNo:4", "String66", "ReportPageNumber",
};
const std::vector<std::string_view> kKestrinOneRowTypeOCGrpTags = {
    "String4", "String87", "VarClosingDate", "String5:2", "GLO:OrigCurrency", "String9", "VarTodayDate",
    "String39:7", "String43", "String28", "String38", "String44", "String45", "AssetGrp", "String5:4", "String38:2",
    "String43:2", "String40:2", "String39:6", "String39:5", "String39:3", "String39:2", "String41", "VarCoName:2",
    "String39", "String40", "String39:4", "String27", "String5", "MainStartType", "String7", "MainEndType",
    "ASS:Type:2", "TYP:Description", "ASS:Category:2", "CAT:Description", "VarPurDate", "ASS:AssetNo",
    "ASS:Description", "ASS:InitRate", "CostBF", "CostAdd", "CostMinus", "CostCF", "WDV", "CACF", "DispCA",
    "YtdCA:2", "CurrentIA", "CurrentAA:2", "CABF", "ASS:CARate", "ASS:Quantity", "ASS:FRSGroup", "String52",
    "CostBF:2", "CostAdd:2", "CostMinus:2", "CostCF:3", "CABF:2", "CurrentIA:2", "CurrentAA:3", "YtdCA:3",
    "DispCA:2", "CACF:2", "WDV:2", "CostBF:3", "CostAdd:3", "CostMinus:3", "CostCF:4", "CABF:3", "CurrentIA:3",
    "CurrentAA:4", "CACF:3", "WDV:3", "YtdCA:4", "DispCA:3", "String53", "CostBF:4", "CostAdd:4", "CostMinus:4",
    "CostCF:5", "CABF:4", "CurrentIA:4", "CurrentAA:5", "CACF:4", "WDV:4", "YtdCA:5", "DispCA:4", "String66",
    "ReportPageNumber",
};

// Which members follow a list: their program, page and order, the currency
// (-1 either) and the groups (-1 either; 0 all, 1 one); after which tag a
// one-group member places its group's letter, and its caption (none: right
// after the letter).
struct TagOrder {
    Program program;
    Rows rows;
    Tab tab;
    int original, oneGroup;
    const std::vector<std::string_view>* tags;
    std::string_view letterAfter, captionAfter;
};
const TagOrder kTagOrders[] = {
    {Program::Jorvale, Rows::Two, Tab::TaxCategory, 0, -1, &kJorvaleTwoRowTaxTags, "String39:5", ""},
    {Program::Jorvale, Rows::One, Tab::TaxCategory, 0, 0, &kJorvaleOneRowTaxTags, "", ""},
    {Program::Kestrin, Rows::Two, Tab::TaxCategory, -1, -1, &kKestrinTwoRowTaxTags, "String39:5", ""},
    {Program::Kestrin, Rows::Two, Tab::AssetType, 1, -1, &kKestrinTwoRowTypeOCTags, "String27:2", "String39:5"},
    {Program::Kestrin, Rows::One, Tab::AssetType, 1, 1, &kKestrinOneRowTypeOCGrpTags, "", ""},
};

// Declares every band's controls in the order its description gives, where
// it gives one; boxes and lines go beneath.
void standInTagOrder(Layout& l, const ScheduleMember& m) {
    auto either = [](int want, bool is) { return want < 0 || want == int(is); };
    for (const TagOrder& t : kTagOrders) {
        if (t.program != m.order->program || t.rows != m.rows || t.tab != m.order->tab ||
            !either(t.original, m.original) || !either(t.oneGroup, m.oneGroup))
            continue;
        std::vector<std::string_view> order;
        for (std::string_view name : *t.tags) {
            order.push_back(name);
            if (!m.oneGroup || t.letterAfter.empty()) continue;
            if (name == t.letterAfter) {
                order.push_back("AssetGrp");
                if (t.captionAfter.empty()) order.push_back("String5:4");
            } else if (name == t.captionAfter) {
                order.push_back("String5:4");
            }
        }
        for (Band& b : l.bands)
            common::declareInOrder(b, order, {{"GloForexCode", m.original ? "GLO:OrigCurrency" : "GloForexCode"}},
                                   common::Unnamed::First);
    }
}

}  // namespace

Layout scheduleLayout(const ScheduleMember& m) {
    const Page p = pageOf(m);
    const ScheduleOrder& o = *m.order;
    Layout l;
    l.name = m.procedure;
    // The one-row page names legal paper on the window's button, the two-row page A4.
    l.paper = m.rows == Rows::Two ? Paper::a4Landscape() : Paper::legalLandscape();
    l.detail = {250, 1600, 11000, 6396};
    l.font = font("Tahoma", 8);
    l.bands.push_back(pageHeader(m, p));
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(groupHeader(m, p, o.levels[i], i));
    }
    l.bands.push_back(detailBand(m, p));
    for (std::size_t i = o.levels.size(); i-- > 0;) l.bands.push_back(totalsBand(m, p, &o.levels[i], i));
    l.bands.push_back(totalsBand(m, p, nullptr, 0));
    l.bands.push_back(pageFooter(p));
    standInTagOrder(l, m);
    applyStandardTags(l);
    return l;
}

}  // namespace qm::ca
