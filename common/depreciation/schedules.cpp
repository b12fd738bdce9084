// The fixed-asset depreciation schedules: two landscape layouts (detailed,
// one line per asset with its remaining life; summary, one line per
// category) in the two programs' forms (by branch with the branch totals,
// by type with the method and group columns), and the one procedure that
// runs every member.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/fadepn/figures.h"
#include "qm/fadepn/schedules.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/fonts.h"
#include "qm/report/layoutkit.h"

namespace qm::fadepn {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

const LayoutKit kit{104};
constexpr Thou kWidth = 11000;

// The nine amounts of a line, in their column order.
constexpr const char* kAmounts[9] = {"CostBF", "CostAdd", "CostMinus", "CostCF",      "DepnBF",
                                     "DepnADD", "DepnMinus", "DepnCF", "NetBookValue"};
constexpr const char* kAmountHeadings[9][2] = {
    {"String39:2", "Cost b/f"}, {"String39:3", "Additions"}, {"String39:4", "Disposal"},
    {"String39:5", "Cost c/f"}, {"String39:6", "Depn b/f"},  {"String41", "Current Yr"},
    {"String43", "Disposal"},   {"String44", "Depn c/f"},    {"String45", "N.B.V."}};

struct Column {
    Thou x, w;
};

// The amount columns: the detailed page by branch leaves room for its long
// description; the others share one grid.
std::vector<Column> amountColumns(const ScheduleMember& m) {
    std::vector<Column> cols;
    const bool wide = m.kind == Kind::Detailed && m.byBranch();
    if (wide) {
        for (int i = 0; i < 9; ++i) cols.push_back({3950 + 783 * i, 783});
    } else {
        for (Thou x : {3521, 4354, 5188, 6021, 6854, 7688, 8521, 9354, 10188}) cols.push_back({x, 812});
    }
    if (m.kind == Kind::Summary) {
        cols.clear();
        for (Thou x : {2198, 3177, 4156, 5135, 6115, 7094, 8073, 9052, 10083}) cols.push_back({x, 896});
    }
    return cols;
}

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

// The numbering of the totals' controls by the line they stand on: the
// category, type and branch footers and the grand total.
enum class Line { Category, Type, Branch, Grand };
int suffixOf(Line l) {
    switch (l) {
        case Line::Category: return 2;
        case Line::Type: return 3;
        case Line::Branch: return 5;
        case Line::Grand: return 4;
    }
    return 2;
}
// The sum of a column on a line; the cost carried forward counts one on.
std::string sumLabel(std::size_t column, Line l) {
    return std::string(kAmounts[column]) + ":" + std::to_string(suffixOf(l) + (column == 3 ? 1 : 0));
}

// The type sizes of a program's page by kind, all in Tahoma: the heading's
// texts (its selection line and the column headings), the company name over
// them, the asset line and the lines of totals. moltrake sets its asset and
// total lines smaller and its summary heading larger than lumbrel.
struct PageSizes {
    int heading, company, line, totals;
};
PageSizes sizesOf(const ScheduleMember& m) {
    static constexpr PageSizes kSizes[2][2] = {
        {{6, 11, 6, 6}, {6, 11, 6, 6}},  // lumbrel: detailed, summary
        {{6, 11, 5, 5}, {8, 12, 6, 6}},  // moltrake
    };
    return kSizes[m.byBranch() ? 0 : 1][m.kind == Kind::Detailed ? 0 : 1];
}

Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

// Where moltrake's schedules in the original currencies place the items of
// their selection line, from the band's left edge; the range values are
// centred in a box `rangeWidth` wide from their place (0: no box given, the
// value's own width from its place).
struct SelectionPlaces {
    Thou from = 0, rangeWidth = 0, to = 0, toValue = 0, asAt = 0, closing = 0, currency = 0, code = 0, group = 0,
         groupValue = 0, printed = 0, today = 0;
    static const SelectionPlaces& none() {
        static const SelectionPlaces n{};
        return n;
    }
};
const SelectionPlaces* selectionPlacesOf(const ScheduleMember& m) {
    if (m.byBranch() || !m.original) return nullptr;
    // from, range width, "to ", to, as at, date, currency, code, group, its
    // code, "Date Printed", today
    static const SelectionPlaces kDetailed{552, 0, 813, 969, 4990, 5542, 7490, 8229, 0, 0, 10031, 10521};
    static const SelectionPlaces kDetailedGroup{552, 0, 823, 1000, 4958, 5521, 6906, 7646, 8646, 9167, 9990, 10500};
    static const SelectionPlaces kSummary{688, 302, 1042, 1240, 4688, 5438, 7156, 8135, 0, 0, 9594, 10292};
    static const SelectionPlaces kSummaryGroup{677, 0, 1042, 1240, 2521, 3271, 4865, 5833, 7500, 8219, 9594, 10292};
    if (m.kind == Kind::Detailed) return m.oneGroup ? &kDetailedGroup : &kDetailed;
    return m.oneGroup ? &kSummaryGroup : &kSummary;
}

// The page heading: company, title, the selection line and the box of the
// column headings.
Band pageHeader(const ScheduleMember& m) {
    const common::SortOrder& o = m.order().sort();
    Band h;
    h.kind = BandKind::PageHeader;
    // moltrake's summary in the original currencies has the higher heading.
    const bool higher = !m.byBranch() && m.original && m.kind == Kind::Summary;
    h.x = 250, h.y = 500, h.width = kWidth, h.height = higher ? 1115 : 1031;
    h.font = font("Tahoma", sizesOf(m).heading);
    h.controls.push_back(styled(kit.field("VarCoName:2", "VarCoName", "s40", 0, 10, kWidth, Align::Center),
                                boldFont("Tahoma", sizesOf(m).company, colors::teal)));
    h.controls.back().height = 208;
    h.controls.push_back(styled(kit.text("String4", m.title, 0, 250, kWidth, Align::Center), boldFont("Tahoma", 11)));
    h.controls.back().height = 229;

    // The selection, left to right: moltrake's schedules in the original
    // currencies stand each item at its own place (SelectionPlaces), the
    // others one after another, each at the width its picture needs; the
    // widths below are those of 6-point type and grow with the heading's
    // size.
    const SelectionPlaces* at = selectionPlacesOf(m);
    const int size = h.font->size;
    auto grown = [size](Thou w) { return w * size / 6; };
    Thou x = 42;
    const Thou y = 542;
    // An item at its place, or where the one before it ends: `w` is the
    // room it takes in a flowing line, `placed` its place.
    auto put = [&](Control c, Thou w, Thou placed) {
        c.x = at ? placed : x, c.y = y, c.width = grown(c.width);
        h.controls.push_back(std::move(c));
        x += grown(w);
    };
    // The range values centred in the room their picture needs in the
    // heading's font, whatever its size (the widest code of their field).
    // A placed value keeps the centre of the box its page gives it; the FROM
    // value ends before "to " (where its place is too near it, it starts
    // further left).
    const std::string pic = "s" + std::to_string(o.width);
    const Thou valueW = pictureWidth(pic, *h.font);
    auto putValue = [&](Control c, Thou gap, Thou placed, Thou given, Thou before) {
        c.x = x, c.y = y, c.width = valueW;
        if (at) {
            c.x = given ? placed + (given - valueW) / 2 : placed;
            if (before) c.x = std::min(c.x, before - valueW);
        }
        h.controls.push_back(std::move(c));
        x += valueW + grown(gap);
    };
    const SelectionPlaces& p = at ? *at : SelectionPlaces::none();
    put(kit.text("String5", "Print From :", 0, 0), 520, 42);
    putValue(kit.field(std::string(o.fromName), pic, 0, 0, 0, Align::Center), 40, p.from, p.rangeWidth, p.to);
    put(kit.text("String7", "to ", 0, 0), 150, p.to);
    putValue(kit.field(std::string(o.toName), pic, 0, 0, 0, Align::Center), 300, p.toValue, p.rangeWidth, 0);
    // lumbrel names the group after the range, moltrake after the currency.
    const bool moltrake = !m.byBranch();
    const std::string groupTag = !moltrake ? "String5:4" : m.kind == Kind::Detailed ? "String85:2" : "String5:2";
    // moltrake's one-group summaries give their group caption the
    // currency's tag and move the currency's on by one.
    const bool shifted = moltrake && m.oneGroup && m.kind == Kind::Summary;
    auto group = [&] {
        put(kit.text(groupTag, "Asset Group :", 0, 0), 620, p.group);
        put(kit.field("AssetGrp", "s1", 0, 0, 100, Align::Center), 400, p.groupValue);
    };
    if (m.oneGroup && !moltrake) group();
    put(kit.text(m.kind == Kind::Detailed ? "String85" : "String71", m.asAtSpaced ? "Report As At :" : "Report As At:",
                 0, 0),
        600, p.asAt);
    // moltrake's one-group schedules in the chosen currency move the
    // currency on the heels of the date, to make room for the group after it.
    const bool roomForGroup = moltrake && m.oneGroup && !m.original;
    put(kit.field("VarClosingDate", "s10", 0, 0, 550), roomForGroup ? 600 : 900, p.closing);
    if (m.original) {
        put(kit.text(shifted ? "String5:3" : "String5:2", "Original Currency :", 0, 0), 820, p.currency);
        put(kit.field("GLO:OrigCurrency", "s3", 0, 0, 250), 600, p.code);
    } else {
        put(kit.text(shifted ? "String5:3" : "String5:2", "Currency :", 0, 0), 480, 0);
        put(kit.field("GloForexCode", "s3", 0, 0, 250, Align::Center), 260, 0);
        put(kit.text(shifted ? "String5:4" : "String5:3", " @ ", 0, 0), 150, 0);
        put(kit.field("GloForexRate", "N18.10", 0, 0, 900), 1000, 0);
    }
    if (m.oneGroup && moltrake) group();
    // The printing date right-aligned: a placed one up to the band's edge.
    const Thou printed = at ? p.printed : kWidth - grown(1200), today = at ? p.today : kWidth - grown(600);
    h.controls.push_back(kit.text("String9", m.printedSpaced ? "Date Printed :" : "Date Printed:", printed, y));
    h.controls.push_back(
        kit.field("VarTodayDate", "s10", today, y, at ? kWidth - today : grown(580), Align::Right));

    Control box = kit.box("Box1", 0, 667, kWidth, 292);
    box.fill = colors::gray;
    h.controls.push_back(box);
    return h;
}

// The column headings in white in the box; one that starts at its x would
// run past the box's right edge starts as far right as the box lets it.
void headings(Band& h, const std::vector<std::tuple<std::string, std::string, Thou, Thou>>& cols) {
    const Font white = font(h.font->face, h.font->size, colors::white);
    const FontFace& face = FontLibrary::instance().face(white);
    for (const auto& [label, caption, x, w] : cols) {
        const Thou inside = kWidth - 20 - Thou(std::ceil(textWidth(face, white.size, caption)));
        h.controls.push_back(
            styled(kit.text(label, caption, w ? x : std::min(x, inside), 760, w, w ? Align::Right : Align::Left), white));
    }
}

// moltrake's pages in the original currencies set these headings on dark
// teal within the grey box, each ground as wide as its caption.
void onDarkTeal(Band& h, std::initializer_list<std::string_view> labels) {
    for (Control& c : h.controls) {
        if (std::find(labels.begin(), labels.end(), c.label) == labels.end()) continue;
        c.background = colors::darkTeal;
        if (c.width == 0) c.width = Thou(std::ceil(textWidth(FontLibrary::instance().face(*c.font), c.font->size, c.text)));
    }
}

// The page number right-aligned at the right: moltrake's in the box from
// 10646 to the band's edge. The footer is 0.302 in high but on moltrake's
// pages in the original currencies.
Band pageFooter(const ScheduleMember& m) {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = 250, f.y = 7750, f.width = kWidth, f.height = 302;
    if (!m.byBranch() && m.original) f.height = m.kind == Kind::Detailed ? 198 : 208;
    f.font = italicFont("Tahoma", 6);
    const Thou x = m.byBranch() ? kWidth - 500 : 10646;
    f.controls.push_back(kit.pageNumber("N5", x, 20, kWidth - x));
    return f;
}

// The rule under a line of sums: where it starts, how far down the band,
// how long and how thick. By branch it spans the amount columns; moltrake
// gives its own.
struct Rule {
    Thou x, y, length, thickness;
};
Rule ruleOf(const ScheduleMember& m, Line line, Thou y) {
    const std::vector<Column> cols = amountColumns(m);
    const Thou thickness = line == Line::Grand ? 20 : 15;
    if (m.byBranch()) return {cols.front().x, y + 125, cols.back().x + cols.back().w - cols.front().x, 10};
    if (m.kind == Kind::Summary) return {2219, y + 125, 10990 - 2219, thickness};
    return {3490, line == Line::Grand ? 188 : 146, 7500, thickness};
}

// The headings of the nine amount columns: by branch right-aligned over
// their columns, moltrake's each from its own x.
void amountHeadings(std::vector<std::tuple<std::string, std::string, Thou, Thou>>& heads, const ScheduleMember& m,
                    const std::vector<Column>& cols) {
    static constexpr Thou kDetailedX[9] = {4021, 4823, 5688, 6521, 7344, 8104, 9021, 9844, 10771};
    static constexpr Thou kSummaryX[9] = {2688, 3615, 4646, 5635, 6573, 7469, 8563, 9521, 10656};
    for (std::size_t i = 0; i < 9; ++i) {
        if (m.byBranch())
            heads.emplace_back(kAmountHeadings[i][0], kAmountHeadings[i][1], cols[i].x, cols[i].w);
        else
            heads.emplace_back(kAmountHeadings[i][0], kAmountHeadings[i][1],
                               m.kind == Kind::Detailed ? kDetailedX[i] : kSummaryX[i], 0);
    }
}

// The sums of the nine columns on a line, and the rule under them.
void sums(Band& b, const ScheduleMember& m, Line line, const std::string& pic, const std::string& group, Thou y,
          bool rule = true) {
    const std::vector<Column> cols = amountColumns(m);
    for (std::size_t i = 0; i < 9; ++i)
        b.controls.push_back(kit.total(sumLabel(i, line), kAmounts[i], pic, TotalKind::Sum, group, cols[i].x, y, cols[i].w));
    if (rule) {
        const Rule r = ruleOf(m, line, y);
        b.controls.push_back(common::ruleLine("Line" + std::to_string(suffixOf(line)), r.x, r.y, r.length));
        b.controls.back().lineWidth = r.thickness;
    }
}

// The amount pictures: by branch 15 positions (16 on the branch totals), by
// type 18.
std::string amountPicture(const ScheduleMember& m, Line l) {
    if (!m.byBranch()) return "N18.2";
    return l == Line::Branch ? "N16.2" : "N15.2";
}

// The levels of a member's order: by branch the branch, type and
// category; by type the type and category.
Line lineOf(const ScheduleMember& m, std::size_t level) {
    if (m.byBranch()) return level == 0 ? Line::Branch : level == 1 ? Line::Type : Line::Category;
    return level == 0 ? Line::Type : Line::Category;
}

Layout frame(const ScheduleMember& m) {
    Layout l = common::emptyLayout(m.procedure, Paper::a4Landscape(), {250, 1600, kWidth, 6000}, font("Tahoma", 6));
    const common::ScheduleOrder& o = m.order();
    for (std::size_t i = 0; i < o.levels.size(); ++i) l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
    return l;
}

// The heights of the detailed page's group headers (`header`) and total
// lines, by branch and by type.
Thou bandHeight(Line line, bool byBranch, bool header) {
    switch (line) {
        case Line::Branch: return header ? 302 : 333;
        case Line::Type: return header ? (byBranch ? 229 : 125) : (byBranch ? 292 : 198);
        case Line::Category: return header ? (byBranch ? 250 : 135) : (byBranch ? 333 : 198);
        case Line::Grand: return byBranch ? 385 : 271;
    }
    return 0;
}

Layout detailedLayout(const ScheduleMember& m) {
    const common::ScheduleOrder& o = m.order();
    const bool byBranch = m.byBranch();
    const std::vector<Column> cols = amountColumns(m);
    Layout l = frame(m);

    Band h = pageHeader(m);
    std::vector<std::tuple<std::string, std::string, Thou, Thou>> heads = {{"String27", "Asset #", 31, 0},
                                                                           {"String28", "Description", 719, 0}};
    if (byBranch) {
        heads.insert(heads.end(), {{"String39", "PurDate", 2330, 0},
                                   {"String38", "Qty", 2840, 220},
                                   {"String40", "Rate%", 3070, 300},
                                   {"String40:3", "RLife(mths)", 3420, 480}});
    } else {
        heads.insert(heads.end(), {{"String39", "PurDate", 1500, 0},
                                   {"String47", "Mtd", 2000, 0},
                                   {"String38", "Qty", 2292, 0},
                                   {"String40", "Rate%", 2552, 0},
                                   {"String40:2", "Grp", 2865, 0},
                                   {"String40:3", "RLife(mths)", 3073, 0}});
    }
    amountHeadings(heads, m, cols);
    headings(h, heads);
    if (!byBranch && m.original) onDarkTeal(h, {"String27", "String47", "String43", "String44", "String45"});
    l.bands.push_back(h);

    // The headers of the groups: by branch the branch at the margin, the
    // type under the description and the category beside it; by type the
    // type at the margin and the category under the description. By branch
    // the type's description stands clear of its widest code (four wide
    // capitals in 6-point bold need 343 from 719).
    const Thou descX = byBranch ? 1100 : 719;
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        const common::ScheduleLevel& lv = o.levels[i];
        const std::string code(lv.field);
        const std::string pic = "s" + std::to_string(lv.width);
        const Line line = lineOf(m, i);
        const Thou height = bandHeight(line, byBranch, true);
        Band gh = common::groupBand(BandKind::GroupHeader, breakName(i), height, boldFont("Tahoma", 6));
        if (line == Line::Branch) {
            gh.controls.push_back(kit.field(code, pic, 0, 20, 600));
            gh.controls.push_back(kit.field(std::string(lv.description), "s20", 719, 20, 1600));
        } else if (line == Line::Type) {
            gh.controls.push_back(kit.field(code + ":2", code, pic, byBranch ? 719 : 0, 20, 300));
            gh.controls.push_back(kit.field(std::string(lv.description), "s20", descX, 20, 1600));
        } else {
            // The description up to the category's code beside it.
            const Thou codeX = byBranch ? 2300 : 1927;
            gh.controls.push_back(kit.field(std::string(lv.description), "s20", descX, 20, codeX - descX - 40));
            gh.controls.push_back(kit.field(code + ":2", code, pic, codeX, 20, 300));
        }
        l.bands.push_back(gh);
    }

    const PageSizes sizes = sizesOf(m);
    Band d = common::flowBand("", byBranch ? 177 : 104, font("Tahoma", sizes.line));
    // The asset number takes the room up to the description.
    const Thou lineDescX = 719;
    d.controls = {kit.field("ASS:AssetNo", "s16", 10, 0, lineDescX - 10)};
    if (byBranch) {
        // Fifty characters of description take the smaller type to fit their column.
        d.controls.insert(d.controls.end(), {styled(kit.field("ASS:Description", "s50", lineDescX, 0, 1600),
                                                    font("Tahoma", 5)),
                                             kit.field("VarPurDate", "s10", 2330, 0, 500),
                                             kit.field("ASS:Quantity", "N5.0", 2840, 0, 220, Align::Right),
                                             kit.field("ASS:DepRate", "N6.2", 3070, 0, 300, Align::Right),
                                             kit.field("TotMonths", "N-8.0", 3420, 0, 480, Align::Right)});
    } else {
        d.controls.insert(d.controls.end(), {kit.field("ASS:Description", "s25", lineDescX, 0, 770),
                                             kit.field("VarPurDate", "s10", 1500, 0, 490),
                                             kit.field("ASS:DepMtd", "s1", 2000, 0, 100),
                                             kit.field("ASS:Quantity", "N4", 2188, 0, 250, Align::Right),
                                             kit.field("ASS:DepRate", "N6.2", 2490, 0, 350, Align::Right),
                                             kit.field("ASS:FRSGroup", "s1", 2896, 0, 100),
                                             kit.field("TotMonths", "n-10.0", 3073, 0, 420, Align::Right)});
    }
    for (std::size_t i = 0; i < 9; ++i)
        d.controls.push_back(kit.field(kAmounts[i], amountPicture(m, Line::Category), cols[i].x, 0, cols[i].w,
                                       Align::Right));
    l.bands.push_back(d);

    // A line of totals: its caption, the count of the asset lines it
    // covers, the sums. By branch the count stands in " ( n records )".
    const Font totalsFont = boldFont("Tahoma", sizes.totals);
    auto totals = [&](Band& b, Line line, const std::string& caption, const std::string& captionTag, Thou captionX,
                      const std::string& group) {
        const Thou y = 20;
        const std::string n = std::to_string(suffixOf(line));
        b.controls.push_back(kit.text(captionTag, caption, captionX, y));
        const std::string countPic = line == Line::Type || !byBranch ? "N7" : "N9";
        if (byBranch) {
            static const std::map<Line, std::pair<const char*, const char*>> kTags = {
                {Line::Category, {"String68", "String64"}},
                {Line::Type, {"String69", "String64:2"}},
                {Line::Branch, {"String69:2", "String64:4"}},
                {Line::Grand, {"String70", "String64:3"}}};
            b.controls.push_back(kit.text(kTags.at(line).first, " ( ", 2330, y));
            b.controls.push_back(kit.total("ASS:AssetNo:" + n, "", countPic, TotalKind::Count, group, 2400, y, 260));
            b.controls.back().align = Align::Center;
            b.controls.push_back(kit.text(kTags.at(line).second, "records )", 2680, y));
        } else {
            static const std::map<Line, const char*> kTags = {
                {Line::Category, "String64"}, {Line::Type, "String64:2"}, {Line::Grand, "String64:3"}};
            b.controls.push_back(styled(
                kit.total("ASS:AssetNo:" + n, "", countPic, TotalKind::Count, group, line == Line::Category ? 2333 : 2302,
                      y, 500),
                italicFont("Tahoma", sizes.totals)));
            b.controls.push_back(styled(kit.text(kTags.at(line), "records", 2875, y), italicFont("Tahoma", sizes.totals)));
        }
        sums(b, m, line, amountPicture(m, line), group, y);
    };

    for (std::size_t i = o.levels.size(); i-- > 0;) {
        const Line line = lineOf(m, i);
        Band f = common::groupBand(BandKind::GroupFooter, breakName(i), bandHeight(line, byBranch, false), totalsFont);
        if (line == Line::Category)
            totals(f, line, "Sub-Total (Category)", "String52", descX, breakName(i));
        else if (line == Line::Type)
            totals(f, line, "Sub-Total (Type)", "String53", 719, breakName(i));
        else
            totals(f, line, "Total (Branch)", "String53:2", 0, breakName(i));
        l.bands.push_back(f);
    }

    Band g = common::flowBand("?GRANDTOTAL", bandHeight(Line::Grand, byBranch, false), totalsFont);
    totals(g, Line::Grand, "Grand Total :", "String66", byBranch ? 0 : 719, "");
    l.bands.push_back(g);

    l.bands.push_back(pageFooter(m));
    applyStandardTags(l);
    return l;
}

Layout summaryLayout(const ScheduleMember& m) {
    const common::ScheduleOrder& o = m.order();
    const std::vector<Column> cols = amountColumns(m);
    Layout l = frame(m);

    Band h = pageHeader(m);
    std::vector<std::tuple<std::string, std::string, Thou, Thou>> heads = {{"String28", "Category", 500, 0},
                                                                           {"String28:2", "Code", 1542, 0}};
    amountHeadings(heads, m, cols);
    headings(h, heads);
    if (!m.byBranch() && m.original) onDarkTeal(h, {"String43", "String44", "String45"});
    l.bands.push_back(h);

    // The outer levels head their groups; the category has no header: its
    // code and description stand on its line of totals.
    const std::size_t inner = o.levels.size() - 1;
    for (std::size_t i = 0; i < inner; ++i) {
        const common::ScheduleLevel& lv = o.levels[i];
        const std::string code(lv.field);
        Band gh = common::groupBand(BandKind::GroupHeader, breakName(i), 177, boldFont("Tahoma", 7));
        // By branch the type is indented under its branch, and both
        // descriptions stand where the type's does, clear of the widest
        // branch code (six wide capitals in 7-point bold need 600).
        const Thou indent = m.byBranch() && i == 1 ? 250 : 0;
        const Thou descX = m.byBranch() ? 750 : 500;
        gh.controls.push_back(kit.field(lineOf(m, i) == Line::Type ? code + ":2" : code, code,
                                        "s" + std::to_string(lv.width), indent, 20, descX - 50 - indent));
        gh.controls.push_back(kit.field(std::string(lv.description), "s20", descX, 20, 1600));
        l.bands.push_back(gh);
    }

    Band d = common::flowBand("DETAIL1", 0, font("Tahoma", 6));  // prints nothing: it tallies the totals
    l.bands.push_back(d);

    const common::ScheduleLevel& cat = o.levels[inner];
    const int totals = sizesOf(m).totals;
    Band line = common::groupBand(BandKind::GroupFooter, breakName(inner), 156, font("Tahoma", totals));
    line.controls.push_back(kit.field("CAT:Description:2", std::string(cat.description), "s20", 500, 20, 1000));
    line.controls.push_back(kit.field(std::string(cat.field), "s4", 1542, 20, 400));
    sums(line, m, Line::Category, amountPicture(m, Line::Category), breakName(inner), 20, false);
    l.bands.push_back(line);
    for (std::size_t i = inner; i-- > 0;) {
        const Line ln = lineOf(m, i);
        Band f = common::groupBand(BandKind::GroupFooter, breakName(i), 198, boldFont("Tahoma", totals));
        f.controls.push_back(kit.text(ln == Line::Type ? "String53" : "String53:2",
                                      ln == Line::Type ? "Sub-Total (Type)" : "Total (Branch)", 500, 20));
        sums(f, m, ln, amountPicture(m, ln), breakName(i), 20);
        l.bands.push_back(f);
    }

    Band g = common::flowBand("?GRANDTOTAL", 271, boldFont("Tahoma", totals));
    g.controls.push_back(kit.text("String66", "Grand Total", 500, 20));
    sums(g, m, Line::Grand, amountPicture(m, Line::Grand), "", 20);
    l.bands.push_back(g);

    l.bands.push_back(pageFooter(m));
    applyStandardTags(l);
    return l;
}

}  // namespace

Layout scheduleLayout(const ScheduleMember& m) {
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

Response runSchedule(const ScheduleMember& m) {
    // moltrake's schedules in original currency do not stop at a table that
    // does not open: its file manager has reported it, and the walk's first
    // read of it reports the failure and ends the run. The others end here.
    // The company record is read again when the progress window opens: by
    // those four at the name the selection window read, by the others from
    // the first record. Until then the heading holds what the selection
    // window read; the run holds the company table open from its start to
    // its end.
    using Opening = common::ReportStart::Opening;
    const bool moltrakeOriginal = m.original && !m.byBranch();
    common::ReportStart start({m.byBranch() ? "lumbrel" : "moltrake", true});
    if (!start.open({ASS::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table, COM::Table},
                    common::CompanyRead::WhenOpened,
                    moltrakeOriginal ? common::CompanyFrom::Held : common::CompanyFrom::First,
                    moltrakeOriginal ? Opening::Untested : Opening::Tested))
        return Response::Cancelled;
    const common::CompanyHeading& company = start.company();
    // The selection as it stands when the schedule starts.
    const ScheduleGlobals sel = globals();
    const common::ScheduleOrder& o = m.order();

    struct Vars : common::ScheduleVars {
        Decimal amounts[9];
    } v;
    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    Bindings b;
    v.bind(b, company, sel, o, "GloForexRate");
    for (std::size_t i = 0; i < 9; ++i) b.bind(kAmounts[i], v.amounts[i]);
    b.bindRecord(ar);
    for (std::string_view t : {TYP::Table, CAT::Table, BRA::Table}) b.bindRecord(fw::Access(t).table().rec());
    Report report(scheduleLayout(m), b);

    // Every open asset of the range, disposed of in the year or not.
    fw::View view(asset);
    common::setScheduleWalk(view, o, v.from, v.to, ar, m.oneGroup ? sel.AssetGrp : std::string(),
                            common::Disposed::Included);
    // Quick scanning: a code looked up once serves every later asset of it.
    view.setQuickScan(true);
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.sort().field));
    // The register and the code tables it looks up are read a batch at a time.
    walk.readTogether({&asset, &fw::Access(TYP::Table).table(), &fw::Access(CAT::Table).table(),
                       &fw::Access(BRA::Table).table()});

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    setup.generators = {Generator::Xml, Generator::Html, Generator::Pdf};
    const ScheduleSelection at{.asAtDate = sel.GloClosingDate,
                               .yearStart = sel.VarYearStart,
                               .forexRate = sel.GloForexRate,
                               .today = today()};
    const ScheduleOptions options{
        .conversion = m.original ? Conversion::OriginalCurrency : Conversion::ChosenCurrency,
        .months = m.kind == Kind::Detailed};
    RunHooks hooks;
    start.readWhenOpened(hooks, [&] { v.heading(company, sel); });
    hooks.takeRecord = [&](Report& r) {
        const ScheduleFigures f = scheduleFigures(ar, company, at, options);
        v.purDate = f.purDate;
        v.today = f.todayDate;
        v.totMonths = Decimal(f.totMonths);
        const Decimal* figures[9] = {&f.costBF, &f.costAdd, &f.costMinus, &f.costCF,      &f.depnBF,
                                     &f.depnAdd, &f.depnMinus, &f.depnCF, &f.netBookValue};
        for (std::size_t i = 0; i < 9; ++i) v.amounts[i] = *figures[i];
        r.print(m.kind == Kind::Summary ? "DETAIL1" : "");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::fadepn
