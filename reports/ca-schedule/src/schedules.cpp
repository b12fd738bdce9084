// The capital allowance schedules: two layouts (detailed, one line per
// asset on a landscape page; summary, one line per group on a portrait
// page, or per asset in the order by asset number), each in the chosen
// currency or in the assets' own currencies, the compact page of the
// original-currency summary by asset number, and the one procedure that
// runs every member.
#include <algorithm>
#include <array>
#include <optional>

#include "qm/caschedule/schedule.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/report/layoutkit.h"

namespace qm::caschedule {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

const LayoutKit kit{135};

// The amounts a member prints, by their variables: converted at the chosen
// rate, or divided by each asset's own rate.
struct Amounts {
    std::string tax, ytd, prior, wdv;
    std::string accum = "AccumCA";
};
Amounts amountsOf(const ScheduleMember& m) {
    Amounts a = m.original ? Amounts{"GLO:ASSTaxValueOC", "GLO:ASSCAYtdOC", "GLO:ASSCAPriorOC", ""}
                           : Amounts{"FRXTaxValue", "FRXCAYtd", "FRXCAPrior", ""};
    a.wdv = m.kind == Kind::Detailed && m.order->tab == Tab::AssetNo ? "NetWrittenDownValue" : "WrittenDownValue";
    return a;
}

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

// The page header: company, title, the selection and the box of the column
// headings. `width` is the page's body width. The headings stand at
// `boxY(twoRows)`: two rows when the as-at date takes a line of its own.
Thou boxY(bool twoRows) { return twoRows ? 916 : 729; }

// The original-currency summaries keep a page of their own: the header 1115
// high from 500 and the body from 1600 to 11000, so the header's last 15
// lie over the body's top. Nothing of the header is placed there: on one
// group the as-at date, the row and the box stand higher (the box ends at
// 1063), and the first line of the body prints clear of the header.
bool ownSummaryPage(const ScheduleMember& m) { return m.original && m.kind == Kind::Summary; }
constexpr Thou kOwnHeaderHeight = 1115, kOwnBodyTop = 1600, kOwnBodyEnd = 11000;
Thou boxTop(const ScheduleMember& m, bool twoRows) { return ownSummaryPage(m) && twoRows ? 771 : boxY(twoRows); }

void selectionRow(Band& h, const ScheduleMember& m);

// Where the company line (x 10) and the title stand: the company line's y
// and width, the title's x, y and width; a width of 0 is the band's but the
// room left of the x (the title the same room on its right too).
struct TopLines {
    Thou companyY = 10, companyWidth = 0;
    Thou titleX = 21, titleY = 260, titleWidth = 0;
};

Band pageHeader(const ScheduleMember& m, Thou width, Thou left, bool twoRows, const TopLines& at = {}) {
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = left, h.y = 500, h.width = width, h.height = (m.oneGroup ? 1115 : 1323) + (twoRows ? 187 : 0);
    h.font = font("Tahoma", 7);
    h.controls.push_back(styled(kit.field("VarCoName:2", "VarCoName", "s40", 10, at.companyY,
                                          at.companyWidth ? at.companyWidth : width - 10, Align::Center),
                                boldFont("Tahoma", 12, m.company)));
    h.controls.back().height = 208;
    h.controls.push_back(styled(kit.text(m.titleName, m.title, at.titleX, at.titleY,
                                         at.titleWidth ? at.titleWidth : width - 31, Align::Center),
                                boldFont(m.titleFace, 11)));
    h.controls.back().height = 229;
    selectionRow(h, m);
    if (ownSummaryPage(m)) h.height = kOwnHeaderHeight;
    Control box = kit.box("Box1", 0, boxTop(m, twoRows), width, 292);
    box.fill = colors::gray;
    h.controls.push_back(box);
    return h;
}

// The selection row at the places, in the words and under the names the
// member gives its items.
void selectionRow(Band& h, const ScheduleMember& m) {
    const SelectionRow& r = m.selection;
    const common::SortOrder& o = m.order->sort();
    const std::string pic = "s" + std::to_string(o.width);
    const Font f = font("Tahoma", r.points);
    auto put = [&](Control c, Thou x, Thou y = 0) {
        c.x = x, c.y = y ? y : r.y;
        h.controls.push_back(styled(std::move(c), f));
    };
    const std::string fromName = r.fromName.empty() ? std::string(o.fromName) : r.fromName;
    put(kit.text("String5", "Print From :", 0, 0), 42);
    // The range values centred in their boxes; without a box of their own,
    // in the room up to what follows them.
    put(kit.field(fromName, std::string(o.fromName), pic, 0, 0, r.fromWidth, Align::Center), r.from);
    put(kit.text("String7", "to ", 0, 0), r.toLabel);
    put(kit.field(std::string(o.toName), pic, 0, 0, r.toWidth, Align::Center), r.to);
    // The items from the as-at caption to the rate, in their own height.
    auto tall = [&](Control c) {
        if (r.itemHeight) c.height = r.itemHeight;
        return c;
    };
    put(tall(kit.text(r.asAtName, r.asAtText, 0, 0, r.asAtCaptionWidth)), r.asAt, r.asAtY);
    put(tall(kit.field("VarClosingDate", "s10", 0, 0, r.asAtWidth, r.asAtY ? Align::Right : Align::Left)), r.asAtValue,
        r.asAtY);
    put(tall(kit.text(r.currencyName, r.currencyText, 0, 0, r.currencyWidth)), r.currency);
    if (m.original) {
        put(kit.field("GLO:OrigCurrency", "s3", 0, 0, 240), r.code);
    } else {
        put(tall(kit.field("GloForexCode", "s3", 0, 0, 240, r.codeAlign)), r.code);
        put(tall(kit.text(r.atName, " @ ", 0, 0, r.atWidth)), r.at);
        put(tall(kit.field("GloForexRate", "N18.10", 0, 0, r.rateWidth, r.rateAlign)), r.rate);
    }
    if (r.group) {
        put(kit.text("String5:2", "Asset Group :", 0, 0), r.group);
        put(kit.field("AssetGrp", "s1", 0, 0, 120, Align::Center), r.groupValue);
    }
    put(kit.text("String9", r.printedText, 0, 0), r.printed);
    put(kit.field("VarTodayDate", "s10", 0, 0, r.printedWidth, Align::Right), r.printedValue);
}

// The column headings, white in the box, in the type of the selection row.
// A heading with a width is right-aligned in it, unless `alignByWidth` is
// off (then every heading starts at its x).
using Heading = std::tuple<const char*, const char*, Thou, Thou>;
void headings(Band& h, const ScheduleMember& m, Thou y, const std::vector<Heading>& cols, bool alignByWidth = true) {
    for (const auto& [label, caption, x, w] : cols) {
        const Align a = w && alignByWidth ? Align::Right : Align::Left;
        h.controls.push_back(styled(kit.text(label, caption, x, y, w, a), font("Tahoma", m.selection.points, colors::white)));
        if (w && !alignByWidth) h.controls.back().height = 167;
    }
}

// The page number, right-aligned in its box from pageX (0: a box 400 wide
// ending 100 short of the band's right edge); a box width of 0 is as wide as
// its picture.
Band pageFooter(Thou left, Thou width, Thou y, Thou pageX = 0, Thou pageWidth = 400) {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = left, f.y = y, f.width = width, f.height = 302;
    f.font = italicFont("Tahoma", 7);
    if (!pageWidth) pageWidth = pictureWidth("N5", *f.font);
    f.controls.push_back(kit.pageNumber("N5", pageX ? pageX : width - 500, 63, pageWidth));
    return f;
}

// The header of a group level: caption or code, then the description.
// Where a group header puts the code (or caption) and the description, its
// height and its point size.
// After a caption the code takes the description's place, width and
// height; both stand at y.
struct HeaderPlace {
    Thou code, desc, height;
    int points;
    Thou descWidth = 1865, descHeight = 167, y = 10;
};

// The detailed schedules' group headers, by order, outer level first.
std::vector<HeaderPlace> detailedHeaders(const ScheduleMember& m) {
    switch (m.order->tab) {
        case Tab::Type: return {{42, 385, 229, 8, 2125, 177}, {385, 1010, 198, 7, 1719}};
        case Tab::TaxCat: return {{42, 1010, 229, 8, 1667}, {2625, 1010, 208, 7, 1490}};
        case Tab::Branch: return {{21, 1010, 250, 7, 1677}};
        case Tab::Location: return {{m.oneGroup ? 21 : 250, 1010, 250, 8, 1906}};
        case Tab::CostCenter: return {{354, 1010, 250, 8, 1833}};
        case Tab::IndexCode: return {{21, 1010, 250, 7, 1094, 167, 21}};
        case Tab::SubObject: return {{21, 1010, 250, 7, 563, 167, 31}};
        default: return {{21, 1010, 250, 7}};
    }
}

// The code's name in a group header: a second one where the asset line
// prints the same code (and the location's, which the line does not print);
// the others bare.
std::string headerCodeName(std::string_view field) {
    static constexpr std::string_view bare[] = {"ASS:Branch", "ASS:IndexCode", "ASS:SubObject", "ASS:TaxCat"};
    const std::string code(field);
    return std::find(std::begin(bare), std::end(bare), field) != std::end(bare) ? code : code + ":2";
}

Band groupHeader(const ScheduleLevel& l, std::size_t level, const HeaderPlace& at) {
    const Thou codeX = at.code, descX = at.desc;
    Band gh = common::groupBand(BandKind::GroupHeader, breakName(level), at.height, boldFont("Tahoma", at.points));
    const std::string code(l.field);
    const std::string pic = "s" + std::to_string(l.width);
    if (!l.caption.empty()) {
        // The code comes first among the controls, printed after its caption.
        gh.controls.push_back(kit.field(headerCodeName(code), code, pic, descX, at.y, at.descWidth));
        gh.controls.back().height = at.descHeight;
        gh.controls.push_back(kit.text("String61", std::string(l.caption), codeX, at.y));
    } else {
        gh.controls.push_back(kit.field(headerCodeName(code), code, pic, codeX, at.y, 0));
        if (!l.description.empty()) {
            gh.controls.push_back(kit.field(std::string(l.description), "s20", descX, at.y, at.descWidth));
            gh.controls.back().height = at.descHeight;
        }
    }
    return gh;
}

// Amount columns: x and width of the four (detailed) or five (summary).
struct Column {
    Thou x, w;
};

// The names of a line of totals' controls (their export tags): the
// caption, the count and its "records", and the sums, one per column.
struct TotalNames {
    std::string caption, count, records;
    std::vector<std::string> sums;
};
// Every control named with the same ending (":3").
TotalNames sameEnding(std::string caption, const std::vector<std::string>& vars, const std::string& n) {
    TotalNames t{std::move(caption), "ASS:AssetNo" + n, "String64" + n, {}};
    for (const std::string& v : vars) t.sums.push_back(v + n);
    return t;
}

// The rule under a line of sums: from x at y, w long.
struct Rule {
    Thou x, y, w;
};
// Where a page gives no place of its own: under the sums, from the first
// column's left to the last one's right.
Rule ruleUnder(const std::vector<Column>& cols, Thou y) {
    return {cols.front().x, y + 190, cols.back().x + cols.back().w - cols.front().x};
}

// Where a line of totals puts its count and its "records", and how far
// down the count stands (0: on the line).
struct CountAt {
    Thou count, records;
    Thou countY = 0;
    Thou countHeight = 135, recordsWidth = 0;  // the count's height, the room of "records" (0: its text)
};

// A line of totals: the caption, the count with its "records" (when
// `count`; in `countFont`, or the band's), the sums, the rule under them.
void totalsLine(Band& b, const std::string& caption, const TotalNames& names, bool count,
                const std::vector<std::string>& vars, const std::vector<std::string>& pics,
                const std::vector<Column>& cols, const std::string& group, Thou captionX, Thou y, const Rule& rule,
                CountAt countAt = {3323, 3927}, const std::optional<Font>& countFont = std::nullopt) {
    b.controls.push_back(kit.text(names.caption, caption, captionX, y));
    if (count) {
        b.controls.push_back(
            kit.total(names.count, "", "n9", TotalKind::Count, group, countAt.count, countAt.countY ? countAt.countY : y, 531));
        b.controls.back().font = countFont;
        b.controls.back().height = countAt.countHeight;
        b.controls.push_back(kit.text(names.records, "records", countAt.records, y, countAt.recordsWidth));
        b.controls.back().font = countFont;
    }
    for (std::size_t i = 0; i < vars.size(); ++i)
        b.controls.push_back(kit.total(names.sums[i], vars[i], pics[i], TotalKind::Sum, group, cols[i].x, y, cols[i].w));
    const std::string& first = names.sums.front();
    b.controls.push_back(common::ruleLine("Line" + first.substr(first.rfind(':')), rule.x, rule.y, rule.w));
}

// The page headers whose pages list their controls' order: the chosen
// currency's by asset number and, by index code and by sub object, over all
// groups and over one ("{from}", "{to}": the range's values).
struct HeadingOrder {
    Tab tab;
    bool oneGroup;
    std::vector<std::string_view> labels;
};
const std::vector<HeadingOrder>& headingOrders() {
    const std::vector<std::string_view> oneGroup = {
        "GloForexRate", "String5:4", "AssetGrp", "String5:2", "String38:3", "String38:2", "String4", "String9",
        "VarTodayDate", "Box1", "String41", "VarCoName:2", "String58", "VarClosingDate", "String29", "String39",
        "String40", "String47", "String63", "String27", "String43", "String28", "String32", "String38", "String44",
        "String45", "GloForexCode", "String5:3", "String5", "{from}", "String7", "{to}"};
    static const std::vector<HeadingOrder> table = {
        {Tab::AssetNo, false, {"String4", "String5", "MainStartNo", "String7", "MainEndNo", "String53", "VarClosingDate",
                               "String5:2", "GloForexCode", "String5:3", "GloForexRate", "String9", "VarTodayDate", "Box1",
                               "String43", "String28", "String32", "String38", "String44", "String45", "String54",
                               "String41", "VarCoName:2", "String29", "String33", "String33:2", "String39", "String40",
                               "String47", "String27"}},
        {Tab::IndexCode, false, {"String53", "VarClosingDate", "String5:2", "GloForexCode", "String5:3", "GloForexRate",
                                 "String9", "VarTodayDate", "Box1", "String38:2", "String41", "VarCoName:2", "String29",
                                 "String39", "String40", "String47", "String63", "String27", "String43", "String28",
                                 "String32", "String38", "String38:3", "String4:2", "String44", "String45", "String5",
                                 "{from}", "String7", "{to}"}},
        {Tab::SubObject, false, {"String4", "String53", "VarClosingDate", "String5:2", "GloForexCode", "String5:3",
                                 "GloForexRate", "String9", "VarTodayDate", "Box1", "String41", "VarCoName:2", "String29",
                                 "String39", "String40", "String47", "String63", "String27", "String43", "String28",
                                 "String32", "String38", "String44", "String45", "String5", "{from}", "String7", "{to}"}},
        {Tab::IndexCode, true, oneGroup},
        {Tab::SubObject, true, oneGroup},
    };
    return table;
}
void standHeadingInOrder(Band& h, const ScheduleMember& m) {
    if (m.original) return;
    for (const HeadingOrder& o : headingOrders())
        if (o.tab == m.order->tab && o.oneGroup == m.oneGroup)
            common::declareInOrder(h, o.labels,
                                   {{"{from}", std::string(m.order->sort().fromName)},
                                    {"{to}", std::string(m.order->sort().toName)}});
}

// Puts a line of totals' controls in the order its page lists them, by the
// places totalsLine gives them: 0 the caption, 1 the count, 2 "records", 3
// to 6 the four sums, 7 the rule.
void standInOrder(Band& b, std::initializer_list<std::size_t> order) {
    std::vector<Control> out;
    for (std::size_t i : order) out.push_back(b.controls[i]);
    b.controls = std::move(out);
}

// The totals of the grouped detailed pages, by order: where the footers
// and the grand total put their counts and "records"; the rules under the
// innermost footer's sums, under the outer footer's (two levels), under the
// grand total's; the grand total's count stands lower than the rest of its
// line by category.
struct DetailedRules {
    Tab tab;
    CountAt count;
    Rule inner, outer, grand;
    Thou grandCountY = 73;
};
// The counts stand 167 high; by location the footer's "records" is 333 wide.
constexpr DetailedRules kDetailedRules[] = {
    {Tab::Type, {3323, 3927, 0, 167}, {6438, 344, 4240}, {6438, 219, 4240}, {6458, 271, 4240}},
    {Tab::Category, {3323, 3927, 0, 167}, {6344, 344, 4396}, {}, {6344, 271, 4400}, 83},
    {Tab::TaxCat, {3323, 3927, 0, 167}, {6344, 344, 4400}, {6344, 219, 4400}, {6344, 271, 4400}},
    {Tab::Branch, {2719, 3313, 0, 167}, {6344, 344, 4400}, {}, {6344, 271, 4400}},
    {Tab::Location, {3313, 3927, 0, 167, 333}, {6344, 344, 4400}, {}, {6344, 271, 4400}},
    {Tab::IndexCode, {3313, 3927, 0, 167}, {6354, 344, 4396}, {}, {6344, 271, 4400}},
    {Tab::SubObject, {3313, 3927, 0, 167}, {6354, 344, 4396}, {}, {6344, 271, 4400}},
    {Tab::CostCenter, {3313, 3927, 0, 167}, {6354, 344, 4400}, {}, {6344, 271, 4400}},
};
const DetailedRules& detailedRules(Tab tab) {
    return *std::find_if(std::begin(kDetailedRules), std::end(kDetailedRules),
                         [tab](const DetailedRules& r) { return r.tab == tab; });
}

// What each detailed page places its own way (the original-currency
// schedules as their chosen-currency twins): the company line and the
// title, the x of the headings "Asset #", "CostCtr"/"CCtr" and "Grp" and of
// the four amounts' headings, whether the written-down value's heading
// stands higher, the page number's x and the asset line's category, cost
// centre and tax value.
struct DetailedLine {
    Thou categoryX = 2625, costX = 2948, costWidth = 310, taxWidth = 1094;
};
struct DetailedPage {
    std::string_view procedure;
    TopLines top;
    Thou assetX = 21, costX = 2958, groupX = 5531;
    std::array<Thou, 4> amounts = {7219, 8229, 9156, 10208};
    bool wdvHigher = false;
    Thou pageX = 10375;
    DetailedLine line{};
};
constexpr TopLines kAllTop{10, 10740, 21, 260, 10719};
constexpr TopLines kNarrowAllTop{10, 10729, 21, 260, 10719};
constexpr TopLines kOneTop{10, 10740, 10, 292, 10729};
constexpr TopLines kOneTopAt281{10, 10740, 10, 281, 10729};
constexpr std::array<Thou, 4> kShiftedAmounts = {7250, 8115, 9000, 10188};
constexpr DetailedLine kWideLine{2625, 2948, 333, 1090};
// clang-format off
const DetailedPage kDetailedPages[] = {
    {"DetCAAssetNoRpt",       kAllTop,       31, 2896, 5531, {7219, 8229, 9156, 10375}, false, 10375, kWideLine},
    {"DetCAAssetNoRptGrp",    kAllTop,       31, 2885, 5531, {7219, 8229, 9156, 10375}, false, 10375, {2625, 2948, 310, 1090}},
    {"DetCAScheTypeRpt",      kNarrowAllTop, 21, 2958, 5552, kShiftedAmounts,           false, 10250},
    {"DetCAScheTypeRptGrp",   kOneTopAt281,  21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10250},
    {"DetCAScheCatRpt",       {10, 10750, 21, 260, 10719}, 21, 2958, 5531, {7219, 8229, 9156, 10208}, true, 10250},
    {"DetCAScheCatRptGrp",    kOneTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10250},
    {"DetCAScheTaxCatRpt",    kAllTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10292, kWideLine},
    {"DetCAScheTaxCatRptGrp", kAllTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10292, kWideLine},
    {"DetCAScheBranchRpt",    kAllTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
    {"DetCAScheBranchRptGrp", kOneTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
    {"DetCAScheLocRpt",       kAllTop,       21, 2958, 5531, kShiftedAmounts,           false, 10250},
    {"DetCAScheLocRptGrp",    kOneTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10250},
    {"DetCAScheIndexRpt",     {10, 10729, 42, 229, 10740}, 21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
    {"DetCAScheIndexRptGrp",  kOneTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
    {"DetCAScheSubObjRpt",    kNarrowAllTop, 21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
    {"DetCAScheSubObjRptGrp", kOneTopAt281,  21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
    {"DetCAScheCostRpt",      {0, 10729, 21, 260, 10719}, 354, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375, {2615, 2927, 350, 1094}},
    {"DetCAScheCostRptGrp",   kOneTop,       21, 2958, 5531, {7219, 8229, 9156, 10208}, false, 10375},
};
// clang-format on

const DetailedPage& detailedPage(const ScheduleMember& m) {
    const ScheduleMember* twin = &m;
    if (m.original) {
        // The chosen-currency twin: the same name without "OC".
        std::string name = m.procedure;
        if (const auto at = name.find("OCRpt"); at != std::string::npos) name.erase(at, 2);
        if (const ScheduleMember* t = findSchedule(name)) twin = t;
    }
    for (const DetailedPage& p : kDetailedPages)
        if (p.procedure == twin->procedure) return p;
    return kDetailedPages[0];
}

Layout detailedLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const Amounts a = amountsOf(m);
    // The written-down value of the asset line reserves a sign only in the
    // schedules by asset number and by branch over all groups; its sums
    // reserve none by type and in the one group by asset number.
    const bool signedLine = (o.tab == Tab::AssetNo || o.tab == Tab::Branch) && !m.oneGroup;
    const std::string wdvPic = signedLine ? "n-19.2" : "N18.2";
    const bool unsignedSums = o.tab == Tab::Type || (o.tab == Tab::AssetNo && m.oneGroup);
    Layout l = common::emptyLayout(m.procedure, Paper::a4Landscape(), {500, 1600, 10750, 6000}, font("Tahoma", 8));

    const DetailedPage& page = detailedPage(m);
    Band h = pageHeader(m, 10750, 500, false, page.top);
    // The schedule by asset number heads two columns in its own words; the
    // grouped schedules' box of the headings is taller.
    const bool byNumber = o.tab == Tab::AssetNo;
    if (!byNumber) h.controls.back().y = 708, h.controls.back().height = 323;
    // Every heading starts at its x; "Type" has a box of its own.
    std::vector<Heading> heads = {{"String27", "Asset #", page.assetX, 0},
                                  {"String28", "Description", 1010, 0},
                                  {"String29", "Type", 2302, 292},
                                  {"String32", "Cat", 2625, 0},
                                  {byNumber ? "String54" : "String63", byNumber ? "CostCtr" : "CCtr", page.costX, 0},
                                  {"String39", "PurDate", 3313, 0},
                                  {"String40", "I.A.", 4135, 0},
                                  {"String47", "A.A.", 4688, 0},
                                  {"String38", "Qty", 5271, 0}};
    // The asset-group and remaining-life columns: headed as the member says.
    switch (m.lifeHeads) {
        case LifeHeads::ByNumber:
            heads.insert(heads.end(), {{"String33", "Grp", 5521, 0}, {"String33:2", "RLife(mths)", 5760, 0}});
            break;
        case LifeHeads::Both:
            heads.insert(heads.end(), {{"String38:2", "Grp", page.groupX, 0}, {"String38:3", "RLife(mths)", 5792, 0}});
            break;
        case LifeHeads::LifeOnly: heads.push_back({"String39:2", "RLife(Mths)", 5667, 0}); break;
        case LifeHeads::None: break;
    }
    heads.insert(heads.end(), {{"String41", "Cost", page.amounts[0], 0},
                               {"String43", "YtdCA", page.amounts[1], 0},
                               {"String44", "PriorYrCA", page.amounts[2], 0},
                               {"String45", byNumber ? "W.D.V." : "W.D.Value", page.amounts[3], 0}});
    headings(h, m, boxY(false) + 63, heads, false);
    // The heading of the written-down value stands 11 higher by category
    // over all groups.
    if (page.wdvHigher)
        for (Control& c : h.controls)
            if (c.label == "String45") c.y -= 11;
    standHeadingInOrder(h, m);
    l.bands.push_back(h);

    const std::vector<Column> cols = {{6354, 1094}, {7448, 1094}, {8542, 1094}, {9646, 1094}};
    const std::vector<std::string> vars = {a.tax, a.ytd, a.prior, a.wdv};
    const std::vector<std::string> sumPics = {"n-19.2", "n-19.2", "n-19.2", unsignedSums ? "N18.2" : "n-19.2"};

    // The counts of lines and their "records" in 7 point italic, not bold.
    const Font countFont = italicFont("Tahoma", 7);
    const std::vector<HeaderPlace> places = detailedHeaders(m);
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(groupHeader(o.levels[i], i, places[std::min(i, places.size() - 1)]));
    }

    Band d = common::flowBand("", o.levels.empty() ? 177 : 156, font("Tahoma", 7));
    d.controls = {
        kit.field("ASS:AssetNo", "s16", 21, 0, 917),
        kit.field("ASS:Description", "s24", 1010, 0, 1240),
        kit.field("ASS:Type", "s4", 2302, 0, 292),
        kit.field("ASS:Category", "s4", page.line.categoryX, 0, 292),
        kit.field("ASS:CostCtr", "s5", page.line.costX, 0, page.line.costWidth),
        kit.field("VarPurDate", "s10", 3313, 0, 542),
        kit.field("ASS:InitRate", "n6.2", 3927, 0, 406, Align::Right),
        kit.text("String36", "%", 4344, 0, 104),
        kit.field("ASS:CARate", "n6.2", 4479, 0, 438, Align::Right),
        kit.text(byNumber ? "String52" : "String52:2", "%", 4948, 0, 104),
        kit.field("ASS:Quantity", "n5.0", 5094, 0, 365, Align::Right),
        kit.field("ASS:FRSGroup", "s1", 5563, 0),
        kit.field("TotMonths", "n-10.0", 5792, 0, 448, Align::Right),
        kit.field(a.tax, "n-19.2", 6354, 0, page.line.taxWidth, Align::Right),
        kit.field(a.ytd, "n-19.2", 7448, 0, 1094, Align::Right),
        kit.field(a.prior, "n-19.2", 8542, 0, 1094, Align::Right),
        kit.field(a.wdv, wdvPic, 9646, 0, 1094, Align::Right),
    };
    // The line's controls in the order the page by asset number lists them.
    common::declareInOrder(d, {"ASS:AssetNo", "ASS:Description", "ASS:InitRate", "ASS:CARate",
                               byNumber ? "String52" : "String52:2", "VarPurDate", "ASS:Category", "ASS:Type",
                               "ASS:Quantity", a.tax, a.ytd, a.prior, "String36", a.wdv, "ASS:FRSGroup", "TotMonths",
                               "ASS:CostCtr"});
    l.bands.push_back(d);

    // Footers innermost first in the layout's band list does not matter: the
    // engine prints them by level.
    // The footers are numbered from the innermost out: its caption is
    // String52, its totals end in ":2", its "records" is String64; the next
    // one out String53, ":3", String64:2.
    for (std::size_t i = o.levels.size(); i-- > 0;) {
        const std::size_t k = o.levels.size() - 1 - i;
        const std::string n = ":" + std::to_string(2 + k);
        TotalNames names = sameEnding("String" + std::to_string(52 + k), vars, n);
        names.records = k == 0 ? "String64" : "String64:" + std::to_string(1 + k);
        // The outer footer of two levels is the shorter band.
        const bool outer = k > 0;
        Band f = common::groupBand(BandKind::GroupFooter, breakName(i), outer ? 292 : 427, boldFont("Tahoma", 7));
        const DetailedRules& rules = detailedRules(o.tab);
        totalsLine(f, std::string(o.levels[i].footer), names, true, vars, sumPics, cols, breakName(i), 1010,
                   outer ? 31 : 135, outer ? rules.outer : rules.inner, rules.count, countFont);
        // The category's footer in the original currencies prints only its
        // "records" in italics: the count keeps the band's bold.
        if (m.original && o.tab == Tab::Category) f.controls[1].font.reset();
        if (outer) standInOrder(f, {2, 3, 5, 1, 4, 6, 7, 0});
        else standInOrder(f, {3, 0, 5, 1, 4, 6, 7, 2});
        l.bands.push_back(f);
    }

    Band g = common::flowBand("?GRANDTOTAL", byNumber ? 490 : 417, boldFont("Tahoma", 7));
    if (byNumber) {
        // "Grand Total ( n records )" under the asset lines.
        g.controls.push_back(styled(kit.text("String46", "Grand Total ", 1010, 177), boldFont("Tahoma", 8)));
        g.controls.push_back(kit.text("String51", " ( ", 3135, 177));
        g.controls.push_back(kit.total("ASS:AssetNo:2", "", "N9", TotalKind::Count, "", 3219, 177, 708));
        g.controls.back().align = Align::Center;
        g.controls.back().height = 167;
        g.controls.push_back(kit.text("String50", " ", 3781, 188));
        g.controls.push_back(kit.text("String49", "records )", 3979, 177));
        // The sums stand 31 right of the columns, 1063 wide.
        for (std::size_t i = 0; i < vars.size(); ++i)
            g.controls.push_back(
                kit.total(vars[i] + ":2", vars[i], sumPics[i], TotalKind::Sum, "", cols[i].x + 31, 177, 1063));
        g.controls.push_back(common::ruleLine("Line1", 6344, 354, 4400));
        common::declareInOrder(g, {"String51", "String46", vars[0] + ":2", vars[2] + ":2", vars[1] + ":2",
                                   vars[3] + ":2", "String50", "String49", "ASS:AssetNo:2", "Line1"});
    } else {
        // The grand total's count, "records" and written-down value keep
        // the names of a report with two levels, whatever its levels.
        TotalNames names = sameEnding("String66", vars, ":" + std::to_string(2 + o.levels.size()));
        names.count = "ASS:AssetNo:4", names.records = "String64:3", names.sums.back() = a.wdv + ":4";
        const DetailedRules& rules = detailedRules(o.tab);
        totalsLine(g, "Grand Total :", names, true, vars, sumPics, cols, "", 1010, 73, rules.grand,
                   {rules.count.count, rules.count.records, rules.grandCountY, rules.count.countHeight}, countFont);
        standInOrder(g, {2, 3, 4, 5, 1, 6, 7, 0});
    }
    l.bands.push_back(g);

    l.bands.push_back(pageFooter(500, 10750, 7750, page.pageX, 0));
    applyStandardTags(l);
    // A caption without a name (the as-at date's over all groups by tax
    // category) carries no export tag.
    for (Control& c : l.bands.front().controls)
        if (c.label.empty()) c.tag = ExportTag{};
    return l;
}

// One line per group (the summaries by asset number print on the compact
// page).
Layout summaryLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const Amounts a = amountsOf(m);
    Layout l;
    l.name = m.procedure;
    l.paper = Paper::a4Portrait();
    // The original-currency summaries print a quarter inch wider on either
    // side, their amounts moved right with the margin.
    const Thou left = m.original ? 250 : 500, width = m.original ? 7750 : 7500, shift = width - 7500;
    l.detail = {left, 1900, width, 9000};
    l.font = font("Tahoma", 8);

    const std::vector<Column> cols = {{2400 + shift, 1000}, {3420 + shift, 1000}, {4440 + shift, 1000},
                                      {5460 + shift, 1000}, {6480 + shift, 1000}};
    const std::vector<std::string> vars = {a.tax, a.ytd, a.prior, a.accum, a.wdv};
    const std::vector<std::string> pics(5, "n-19.2");

    Band h = pageHeader(m, width, left, m.oneGroup);
    if (ownSummaryPage(m)) {
        l.detail.y = kOwnBodyTop, l.detail.height = kOwnBodyEnd - kOwnBodyTop;
    } else {
        // The body follows the box of the column headings.
        h.height = boxY(m.oneGroup) + 380;
        l.detail.y = h.y + h.height + 50;
        l.detail.height = 10900 - l.detail.y;
    }
    headings(h, m, boxTop(m, m.oneGroup) + 63, {{"String27", "Code", 21, 0},
                 {"String28", "Description", 600, 0},
                 {"String41", "Cost", cols[0].x, 1000},
                 {"String43", "YtdCA", cols[1].x, 1000},
                 {"String44", "PriorYrCA", cols[2].x, 1000},
                 // The one-group original-currency summaries name this
                 // caption after the prior years' as the one by branch does,
                 // but by category and by index code.
                 {m.original && m.oneGroup && o.tab != Tab::Category && o.tab != Tab::IndexCode ? "String44:2"
                                                                                                : "String47",
                  "AccumCA", cols[3].x, 1000},
                 {"String45", "W.D.Value", cols[4].x, 1000}});
    l.bands.push_back(h);

    // Two levels: the outer one heads its group and closes it with a
    // sub-total; the inner one is the line of its totals. One level: the
    // line of its totals alone.
    // The category's code under a type stands indented, under the type's
    // description, which the type's "Sub-Total" starts at too; under a tax
    // category in the original currencies indented the same, to the right
    // of the tax category's code.
    const bool byType = o.tab == Tab::Type;
    const Thou indentX = 320;
    for (std::size_t i = 0; i < o.levels.size(); ++i) l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
    if (o.levels.size() == 2) {
        // The type heads its lines in 7 point bold, the tax category in 8.
        l.bands.push_back(groupHeader(o.levels[0], 0, {21, byType ? indentX : 600, 229, byType ? 7 : 8}));
        // The tax category's heading names its code bare.
        if (o.tab == Tab::TaxCat) l.bands.back().controls.front().label = std::string(o.levels[0].field);
    }

    Band d = common::flowBand("", 177, font("Tahoma", 7));
    d.name = "DETAIL1";  // prints nothing: it tallies the totals and drives the breaks
    d.height = 0;
    l.bands.push_back(d);

    const std::size_t inner = o.levels.size() - 1;
    const ScheduleLevel& il = o.levels[inner];
    Band line = common::groupBand(BandKind::GroupFooter, breakName(inner), 198, font("Tahoma", 7));
    const std::string code(il.field);
    // A category's line names its code ":2" and adds the asset type after
    // the description; the sub object, without a description, stands its
    // code under "Description".
    const bool category = code == "ASS:Category";
    const Thou codeX = o.tab == Tab::SubObject                                ? 600
                       : category && (byType || (m.original && o.tab == Tab::TaxCat)) ? indentX
                                                                                       : 21;
    line.controls.push_back(
        kit.field(category ? code + ":2" : code, code, "s" + std::to_string(il.width), codeX, 10, 560));
    if (!il.description.empty()) line.controls.push_back(kit.field(std::string(il.description), "s20", 600, 10, 1250));
    if (category) line.controls.push_back(kit.field("ASS:Type:3", "ASS:Type", "s4", 1900, 10, 300));
    for (std::size_t i = 0; i < vars.size(); ++i)
        line.controls.push_back(
            kit.total(vars[i] + ":2", vars[i], pics[i], TotalKind::Sum, breakName(inner), cols[i].x, 10, cols[i].w));
    // The branch line over all groups names its accumulated allowance bare.
    if (o.tab == Tab::Branch && !m.oneGroup) line.controls[line.controls.size() - 2].label = a.accum;
    l.bands.push_back(line);
    if (o.levels.size() == 2) {
        Band sub = common::groupBand(BandKind::GroupFooter, breakName(0), 396, boldFont("Tahoma", 7));
        // The outer group's sub-total names no group; its accumulated
        // allowance bears the bare name.
        TotalNames names = sameEnding("String53", vars, ":3");
        names.sums[3] = a.accum;
        totalsLine(sub, "Sub-Total", names, false, vars, pics, cols, breakName(0), byType ? indentX : 600, 115,
                   ruleUnder(cols, 115));
        l.bands.push_back(sub);
    }

    // The grand total's accumulated allowance ends in ":3" and its
    // written-down value in ":4", whatever the levels.
    Band g = common::flowBand("?GRANDTOTAL", 417, boldFont("Tahoma", 7));
    TotalNames names = sameEnding("String38", vars, ":" + std::to_string(2 + o.levels.size()));
    names.sums[3] = a.accum + ":3", names.sums[4] = a.wdv + ":4";
    // "Grand Total :" stands in the description column, where the sub
    // object's code stands too; by index code where the code does, as it
    // does in the chosen currency by type and by tax category.
    const bool underCode = o.tab == Tab::IndexCode || (!m.original && (byType || o.tab == Tab::TaxCat));
    totalsLine(g, "Grand Total :", names, false, vars, pics, cols, "", underCode ? 21 : 600, 83,
               ruleUnder(cols, 83));
    l.bands.push_back(g);

    l.bands.push_back(pageFooter(left, width, m.original ? 11050 : 11198));
    applyStandardTags(l);
    return l;
}

// The compact page: one line per asset with its purchase date, rates,
// quantity and group beside the four amounts, and the grand total with the
// number of assets. One asset group puts currency and group on a second
// heading row.
Layout compactLayout(const ScheduleMember& m) {
    const Amounts a = amountsOf(m);
    Layout l;
    l.name = m.procedure;
    l.paper = Paper::a4Portrait();
    // The second heading row pushes the body down, but on the page of the
    // original-currency summaries.
    const Thou top = m.oneGroup && !ownSummaryPage(m) ? 1810 : kOwnBodyTop;
    l.detail = {250, top, 7750, kOwnBodyEnd - top};
    l.font = font("Tahoma", 7);

    const std::vector<Column> cols = {{4060, 850}, {4920, 850}, {5780, 850}, {6640, 850}};
    const std::vector<std::string> vars = {a.tax, a.ytd, a.prior, a.wdv};
    const std::string wdvPic = m.oneGroup ? "N18.2" : "n-19.2";
    const std::vector<std::string> pics = {"n-19.2", "n-19.2", "n-19.2", wdvPic};

    // The line's columns before the amounts, each heading over its value
    // (right-aligned in the value's width where the value is): the asset
    // number has the room of sixteen wide letters in 6 point, the quantity
    // that of its five figures, ending 50 before the group letter so that
    // the two (and their headings) read apart.
    struct LineColumn {
        const char *heading, *caption, *value, *picture;
        Thou x, w;
        Align align;
    };
    static const LineColumn kLine[] = {
        {"String27", "Asset #", "ASS:AssetNo", "s16", 21, 1229, Align::Left},
        {"String28", "Description", "ASS:Description", "s30", 1250, 1230, Align::Left},
        {"String39", "PurDate", "VarPurDate", "s10", 2500, 440, Align::Left},
        {"String40", "I.A.%", "ASS:InitRate", "N6.2", 2950, 330, Align::Right},
        {"String50", "A.A.%", "ASS:CARate", "N6.2", 3290, 330, Align::Right},
        {"String38", "Qty", "ASS:Quantity", "n5.0", 3630, 250, Align::Right},
        {"String38:2", "Grp", "ASS:FRSGroup", "s1", 3930, 120, Align::Left},
    };
    std::vector<Heading> heads;
    Band d = common::flowBand("", 167, font("Tahoma", 6));
    for (const LineColumn& c : kLine) {
        heads.push_back({c.heading, c.caption, c.x, c.align == Align::Right ? c.w : 0});
        d.controls.push_back(kit.field(c.value, c.picture, c.x, 0, c.w, c.align));
    }
    const char* amountHeads[][2] = {{"String41", "Cost"}, {"String43", "YtdCA"}, {"String44", "PriorYrCA"},
                                    {"String45", "W.D.Value"}};
    for (std::size_t i = 0; i < vars.size(); ++i) {
        heads.push_back({amountHeads[i][0], amountHeads[i][1], cols[i].x, cols[i].w});
        d.controls.push_back(kit.field(vars[i], pics[i], cols[i].x, 0, cols[i].w, Align::Right));
    }

    Band h = pageHeader(m, 7750, 250, m.oneGroup);
    headings(h, m, boxTop(m, m.oneGroup) + 63, heads);
    l.bands.push_back(h);
    l.bands.push_back(d);

    // The grand total: its caption under the description, the count under
    // the purchase date and the rates.
    Band g = common::flowBand("?GRANDTOTAL", 417, boldFont("Tahoma", 6));
    TotalNames names = sameEnding("String46", vars, ":2");
    names.records = "String42";
    totalsLine(g, "Grand Total  :", names, true, vars, pics, cols, "", kLine[1].x, 83, ruleUnder(cols, 83),
               {kLine[2].x, kLine[2].x + 604});
    l.bands.push_back(g);

    l.bands.push_back(pageFooter(250, 7750, 11000));
    applyStandardTags(l);
    return l;
}

}  // namespace

Layout scheduleLayout(const ScheduleMember& m) {
    if (m.page == Page::Compact) return compactLayout(m);
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

// The allowance line: the tax value and the allowance of the year and of
// the prior years, each divided by the rate; no month's figure. The output
// question offers HTML, PDF, XML; a file question cancelled from the
// preview's Print ends the schedule as a printed one.
const common::ScheduleProgram kProgram{
    .name = "quenlow",
    .codeTables = {TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table, TAX::Table},
    .rateName = "GloForexRate",
    .generators = {Generator::Html, Generator::Pdf, Generator::Xml},
    .fields = {ASS::TaxValue, std::nullopt, std::nullopt, ASS::CAYtd, ASS::CAPrior},
    .xmlBlanks = report::XmlBlanks::Kept,
    .cancelledFileEnds = true,
};

Response runSchedule(const ScheduleMember& m) {
    const Amounts a = amountsOf(m);
    // The detailed schedules at the chosen currency read the first company
    // record; the summaries and the schedules in original currency read at
    // the company name the thread's buffer holds.
    const bool first = m.kind == Kind::Detailed && !m.original;
    const common::ScheduleRun run{m.order,
                                  m.procedure,
                                  m.pdfName,
                                  m.original,
                                  m.oneGroup,
                                  m.kind == Kind::Summary,
                                  {a.tax, "", a.ytd, a.prior, a.accum, a.wdv},
                                  first ? common::CompanyFrom::First : common::CompanyFrom::Held};
    return common::runSchedule(kProgram, run, scheduleLayout(m), globals());
}

}  // namespace qm::caschedule
