// The deferred taxation schedules: the detailed layout (landscape, one line
// per asset, the order's group levels with sub-totals) and the summary
// layout (portrait, one line per group, or per asset in asset-number
// order), each in the chosen currency or the assets' own currencies, and
// the one procedure that runs every member.
#include <optional>

#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/datetime.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::deferredtax {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

const LayoutKit kit{135};
const char* const kAmounts[] = {"DTCurrent", "DTYtd", "DTPrior", "DTTotal"};
const char* const kAmountHeadings[] = {"CurrentMth", "YearToDate", "PriorYears", "Accumulated"};

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

Font boldItalic() {
    Font f = boldFont("Tahoma", 7);
    f.italic = true;
    return f;
}

Control bold(Control c, int points) {
    c.font = boldFont("Tahoma", points);
    return c;
}

// The selection line at the places the member gives its items.
void placedLine(Band& header, const ScheduleMember& m, const SelectionLine& l) {
    const ScheduleOrder& o = *m.order;
    const std::string pic = "s" + std::to_string(o.width);
    auto put = [&](Control c, Thou x, Thou y = 0) {
        c.x = x, c.y = y ? y : l.y;
        header.controls.push_back(std::move(c));
    };
    put(kit.text("String5", "Print From :", 0, 0), 42);
    // The range values centred in the width of their pictures (no width of
    // their own: as wide as the picture in their font, or the value).
    put(kit.field(std::string(o.fromName), pic, 0, 0, 0, Align::Center), l.from);
    put(kit.text("String7", "to ", 0, 0), l.toLabel);
    put(kit.field(std::string(o.toName), pic, 0, 0, 0, Align::Center), l.to);
    // The tax rate in bold, in the header's size.
    const int points = m.kind == Kind::Detailed ? 8 : 7;
    put(bold(kit.text("String53", l.rateCaption, 0, 0, l.rateLabelWidth), points), l.rateLabel, l.rateY);
    Control rate = bold(kit.field("TaxRate", "n-6.2", 0, 0, l.rateWidth, Align::Right), points);
    if (l.rateHeight) rate.height = l.rateHeight;
    put(rate, l.rate, l.rateY);
    Control percent = bold(kit.text("String52", "%", 0, 0, l.percentWidth, l.percentWidth ? l.percentAlign : Align::Left), points);
    if (l.percentHeight) percent.height = l.percentHeight;
    put(percent, l.percent, l.rateY);
    put(kit.text(l.currencyName, l.currencyCaption, 0, 0), l.currency, l.currencyY);
    if (m.original) {
        put(kit.field("GLO:OrigCurrency", "s3", 0, 0), l.code, l.currencyY);
    } else {
        put(kit.field("GloForexCode", "s3", 0, 0), l.code);
        put(kit.text(l.atName, " @ ", 0, 0), l.at);
        put(kit.field("GloForexRate", "N18.10", 0, 0, l.fxRateWidth, l.fxRateWidth ? Align::Right : Align::Left),
            l.fxRate);
    }
    if (l.group) {
        put(kit.text(l.groupName, "Asset Group :", 0, 0), l.group, l.groupY);
        put(kit.field("AssetGrp", "s1", 0, 0, 0, Align::Center), l.groupValue, l.groupY);
    }
    if (l.asAt) {
        put(kit.text("String54", "Report As At :", 0, 0), l.asAt, l.asAtY);
        put(kit.field("VarClosingDate", "s10", 0, 0, l.asAtRight ? 700 : 0, l.asAtRight ? Align::Right : Align::Left),
            l.asAtValue, l.asAtY);
    }
    put(kit.text("String9", l.printedCaption, 0, 0), l.printed);
    put(kit.field("VarTodayDate", "s10", 0, 0, 700, l.printedRight ? Align::Right : Align::Left), l.printedValue);
}

Band pageHeader(const ScheduleMember& m, Thou x, Thou width, Thou height) {
    Band header;
    header.kind = BandKind::PageHeader;
    header.x = x, header.y = 500, header.width = width, header.height = height;
    header.font = font("Tahoma", m.kind == Kind::Detailed ? 8 : 7);
    Control co = kit.field("VarCoName:2", "VarCoName", "s40", 10, 10, width - 30, Align::Center);
    co.font = boldFont("Tahoma", 12);
    co.height = 208;
    Control title = kit.text("String4", m.title, 10, 260, width - 30, Align::Center);
    // The summaries of every asset group set their title larger.
    title.font = boldFont("Tahoma", m.kind == Kind::Summary && !m.oneGroup ? 12 : 11);
    title.height = 229;
    header.controls = {co, title};
    return header;
}

Band pageFooter(Thou x, Thou y, Thou width) {
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = x, footer.y = y, footer.width = width, footer.height = 302;
    footer.font = italicFont("Tahoma", 7);
    Control page = kit.pageNumber("N5", width - 420, 63, 400);
    page.label = "ReportPageNumber";
    footer.controls.push_back(page);
    return footer;
}

Control headingBox(Thou x, Thou y, Thou width, Thou height) {
    Control box = kit.box("BOX1", x, y, width, height);
    box.fill = colors::gray;
    return box;
}

Control heading(std::string label, std::string caption, Thou x, Thou y, Thou w = 0, Align a = Align::Left) {
    Control c = kit.text(std::move(label), std::move(caption), x, y, w, a);
    c.font = font("Tahoma", 8, colors::white);
    return c;
}

// Where a detailed schedule's group header puts the code and the
// description, its height and point size, and the code's name.
struct HeaderPlace {
    Thou code, desc, descW, height;
    int points;
    const char* codeName;  // "" the field's own
};

HeaderPlace headerPlaceOf(Tab tab, std::size_t level) {
    switch (tab) {
        case Tab::CostCenter: return {10, 1104, 1646, 208, 7, ":2"};
        case Tab::TaxCategory: return level == 0 ? HeaderPlace{10, 1073, 1625, 250, 8, ""} : HeaderPlace{3021, 1073, 1885, 188, 7, ":2"};
        case Tab::Type: return level == 0 ? HeaderPlace{10, 1063, 1906, 250, 8, ":2"} : HeaderPlace{3000, 1063, 1875, 219, 7, ":2"};
        case Tab::Category: return {10, 1104, 2219, 208, 7, ":2"};
        case Tab::Branch: return {10, 1104, 1823, 198, 7, ""};
        default: return {10, 1104, 1813, 229, 8, ""};  // location
    }
}

// A group header: the code and the description of the asset that follows.
// The code prints whole, but for the cost centre in the original
// currencies, which shows the first four of its five characters.
Band groupHeader(const GroupLevel& g, std::size_t level, const HeaderPlace& at, bool original) {
    Band gh = common::groupBand(BandKind::GroupHeader, breakName(level), at.height, boldFont("Tahoma", at.points));
    const std::string field(g.field);
    const int width = field == "ASS:TaxCat" ? 3 : field == "ASS:Category" || field == "ASS:Type" ? 4
                      : field == "ASS:CostCtr" ? (original ? 4 : 5) : 6;
    gh.controls.push_back(kit.field(std::string(g.description), "s" + std::to_string(g.descWidth), at.desc, 10, at.descW));
    gh.controls.back().height = 167;
    gh.controls.push_back(kit.field(field + at.codeName, field, "s" + std::to_string(width), at.code, 10, 0));
    return gh;
}

// The four deferred-tax sums of a band in the detailed columns.
void amountSums(Band& b, const std::string& n, const std::string& group, const Thou (&xs)[4], Thou w,
                const std::string& pic, Thou y, Thou h = 135) {
    for (int i = 0; i < 4; ++i) {
        b.controls.push_back(kit.total(std::string(kAmounts[i]) + n, kAmounts[i], pic, TotalKind::Sum, group, xs[i], y, w, {""}));
        b.controls.back().height = h;
    }
}

Layout detailedLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    Layout l = common::emptyLayout(m.procedure, Paper::a4Landscape(), {500, 1700, 10750, 6000}, font("Tahoma", 8));

    // The company line is 10719 wide and the title 10729. The schedules of
    // every asset group in the chosen currency give the remaining life its
    // decimal point 12 in from its right edge; they and the schedules in
    // the original currencies give the banner and the "Type" heading (292
    // wide) a height of 167 and by tax category the footer's "records" a
    // box 469 wide.
    const bool allGroupsChosen = !m.original && !m.oneGroup;
    const bool tallBanner = allGroupsChosen || m.original;
    Band header = pageHeader(m, 500, 10750, 1240);
    header.controls[0].width = 10719, header.controls[1].width = 10729;
    placedLine(header, m, m.selection);
    header.controls.push_back(headingBox(21, 729, 10750, 396));
    Control banner = heading("String45:3",
                             "------------------------------  D e f e r r e d   T a x a t i o n  "
                             "------------------------------",
                             6698, 760, 4021, Align::Center);
    if (tallBanner) banner.height = 167;
    header.controls.push_back(banner);
    struct H {
        const char *label, *caption;
        Thou x;
    };
    const H headings[] = {
        {"String27", "Asset #", 31},       {"String28", "Description", 1052}, {"String29", "Type", 2406},
        {"String32", "Cat", 2781},         {"String39:2", "CCtr", 3156},      {"String39", "PurDate", 3531},
        {"String38", "Qty", 4313},         {"String33", "Grp", 4583},         {"String33:2", "RLife(mths)", 4813},
        {"String41", "Cost", 6198},        {"String43", "CurrentMth", 6927},  {"String44", "YearToDate", 7979},
        {"String45", "PriorYears", 9135},  {"String45:2", "Accumulated", 10094},
    };
    for (const H& h : headings) header.controls.push_back(heading(h.label, h.caption, h.x, 906));
    if (tallBanner)
        for (Control& c : header.controls)
            if (c.label == "String29") c.width = 292, c.height = 167;
    // The heading is declared in the order of the tag table: the title and
    // the date printed, the currency after them in the original currencies
    // and after the asset group in the chosen one.
    std::vector<std::string_view> order = {"String4", "String9", "VarTodayDate", "String45:3", "String39:2",
                                           "String43", "String28", "String45:2", "AssetGrp", "String5:4"};
    if (m.original)
        order.insert(order.begin() + 1, {"GLO:OrigCurrency", "String5:2"});
    else
        order.insert(order.end(), {"GloForexRate", "String5:3", "GloForexCode", "String5:2"});
    order.insert(order.end(), {"String32", "String38", "String44", "String45", "String41", "VarCoName:2", "String54",
                               "VarClosingDate", "String52", "TaxRate", "String53", "String29", "String33",
                               "String33:2", "String39", "String27", "String5", "{from}", "String7", "{to}"});
    common::declareInOrder(header, order, {{"{from}", std::string(o.fromName)}, {"{to}", std::string(o.toName)}},
                           common::Unnamed::First);
    l.bands.push_back(header);

    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(groupHeader(o.levels[i], i, headerPlaceOf(o.tab, i), m.original));
    }

    // The asset line: 42 down in a band 208 high by asset number and by
    // type over all groups; at the top edge of a band 167 high by type for
    // one group; 10 down in a band 177 high in the other orders.
    Band line;
    line.kind = BandKind::Detail;
    const bool tall = o.tab == Tab::AssetNo || (o.tab == Tab::Type && !m.oneGroup);
    const bool flat = o.tab == Tab::Type && m.oneGroup;
    line.height = tall ? 208 : flat ? 167 : 177;
    // The original currency's by type over all groups draws it 10 to the
    // left of and 10 below its place.
    if (m.original && o.tab == Tab::Type && !m.oneGroup) line.offsetX = -10, line.offsetY = 10;
    line.font = font("Tahoma", 7);
    const Thou y = tall ? 42 : flat ? 0 : 10;
    // By category for one group the line gives the whole description,
    // held in its column; the others its first 24 characters.
    const bool wholeDescription = o.tab == Tab::Category && m.oneGroup;
    Control description = kit.field("ASS:Description", wholeDescription ? "s100" : "s24", 1073, y, 1271);
    description.heldInBox = wholeDescription;
    line.controls = {
        kit.field("ASS:AssetNo", "s16", 21, y),
        description,
        kit.field("VarPurDate", "s10", 3531, y, 552),
        kit.field("ASS:CostCtr", "s5", 3135, y, 310),
        kit.field("ASS:Category", "s4", 2771, y, 292),
        kit.field("ASS:Type", "s4", 2406, y, 292),
        kit.field("ASS:Quantity", "n5.0", 4135, y, 365, Align::Right),
        kit.field("TotMonths", "n-10.0", 4823, y, 490, Align::Right),
        kit.field("DTCurrent", "N-19.2", 6448, y, 1063, Align::Right),
        kit.field("DTYtd", "N-19.2", 7521, y, 1063, Align::Right),
        kit.field("DTPrior", "N-19.2", 8594, y, 1063, Align::Right),
        kit.field("DTTotal", "N-19.2", 9677, y, 1063, Align::Right),
        kit.field("ASS:FRSGroup", "s1", 4635, y, 125),
        kit.field("FRXPurPrice", "n-21.2", 5375, y, 1063, Align::Right),
    };
    if (allGroupsChosen)
        for (Control& c : line.controls)
            if (c.label == "TotMonths") c.align = Align::Decimal, c.decimalOffset = 12;
    l.bands.push_back(line);

    // Footers, inner first: the caption, the count of lines, the four sums.
    // The tax-category schedule sets every total in narrower columns a
    // little to the right, its "records" in 8 points.
    const bool taxCat = o.tab == Tab::TaxCategory;
    const Thou common[4] = {6438, 7510, 8583, 9667}, narrow[4] = {6531, 7583, 8635, 9698};
    const Thou(&sumX)[4] = taxCat ? narrow : common;
    const Thou sumW = taxCat ? 1021 : 1063;
    const std::string sumPic = taxCat ? "n-19.2" : "N-19.2";
    const Thou captionX = taxCat ? 1073 : 1063, countX = taxCat ? 3469 : 3458, recordsX = taxCat ? 4135 : 4125;
    for (std::size_t k = o.levels.size(); k-- > 0;) {
        const bool inner = k + 1 == o.levels.size();
        const std::string n = inner ? ":3" : ":4";
        Band gf = common::groupBand(BandKind::GroupFooter, breakName(k), inner ? 365 : 302, boldFont("Tahoma", 7));
        const Thou fy = inner ? 83 : 10;
        gf.controls.push_back(kit.text(inner ? "String60" : "String63", std::string(o.levels[k].caption), captionX, fy));
        Control count = kit.total("ASS:AssetNo" + n, "", "n9", TotalKind::Count, breakName(k), countX, fy, 615, {""});
        count.font = italicFont("Tahoma", 7);
        gf.controls.push_back(count);
        Control records = kit.text(inner ? "String62" : "String62:2", "records", recordsX, fy,
                                   tallBanner && taxCat && inner ? 469 : 0);
        records.font = italicFont("Tahoma", taxCat ? 8 : 7);
        gf.controls.push_back(records);
        amountSums(gf, n, breakName(k), sumX, sumW, sumPic, fy, taxCat && !inner ? 167 : 135);
        // The type schedule's outer footer sets its accumulated sum a little
        // lower.
        if (!inner && o.tab == Tab::Type) gf.controls.back().y = 21;
        gf.controls.push_back(inner ? common::ruleLine("LINE1:2", 6500, 271, 4208, colors::gray)
                                    : common::ruleLine("LINE1:3", 6510, 208, 4208, colors::gray));
        gf.controls.back().lineWidth = 20;
        if (inner)
            common::declareInOrder(gf, {"DTCurrent:3", "DTYtd:3", "DTPrior:3", "DTTotal:3", "String60", "String62",
                                        "ASS:AssetNo:3"}, {}, common::Unnamed::First);
        else
            common::declareInOrder(gf, {"DTPrior:4", "DTCurrent:4", "DTYtd:4", "String62:2", "String63",
                                        "ASS:AssetNo:4", "DTTotal:4"}, {}, common::Unnamed::First);
        l.bands.push_back(gf);
    }

    // The grand total: the schedule by asset number sets it lower, its
    // caption in 8 points and its count centred without italics.
    const bool byNumber = o.tab == Tab::AssetNo;
    const Thou gy = byNumber ? 177 : 10;
    Band grand = common::flowBand("?GRANDTOTAL", byNumber ? 490 : 333, boldFont("Tahoma", 7));
    Control caption = kit.text("String46", "Grand Total :", byNumber ? 1052 : captionX, gy);
    if (byNumber) caption.font = boldFont("Tahoma", 8);
    grand.controls.push_back(caption);
    // A blank under the caption, but by location for one group in the
    // original currencies.
    if (!(m.original && m.oneGroup && o.tab == Tab::Location))
        grand.controls.push_back(kit.text("String50", " ", byNumber ? 2635 : 2490, byNumber ? 188 : 125));
    Control count = kit.total("ASS:AssetNo:2", "", "N9", TotalKind::Count, "", byNumber ? 3521 : taxCat ? 3375 : 3365,
                          gy, 708, {""});
    count.height = 167;
    if (byNumber) count.align = Align::Center;
    else count.font = boldItalic();
    grand.controls.push_back(count);
    Control records = kit.text("String49", "records", byNumber ? 4198 : recordsX, gy);
    if (!byNumber) records.font = boldItalic();
    grand.controls.push_back(records);
    amountSums(grand, ":2", "", sumX, sumW, sumPic, gy, taxCat ? 167 : 135);
    grand.controls.push_back(byNumber ? common::ruleLine("LINE1", 6438, 417, 4300, colors::gray)
                                      : common::ruleLine("LINE1", 6510, 219, 4208, colors::gray));
    grand.controls.back().lineWidth = 20;
    if (byNumber)
        common::declareInOrder(grand, {"String46", "DTCurrent:2", "DTPrior:2", "DTYtd:2", "DTTotal:2", "String50",
                                       "String49", "ASS:AssetNo:2"}, {}, common::Unnamed::First);
    else
        common::declareInOrder(grand, {"DTCurrent:2", "DTYtd:2", "DTPrior:2", "DTTotal:2", "String46",
                                       "ASS:AssetNo:2", "String49", "String50"}, {}, common::Unnamed::First);
    l.bands.push_back(grand);

    // The page number's place by order. The one-group schedules in the
    // chosen currency keep the place of the one by asset number, but those
    // by location and by cost centre.
    Band footer = pageFooter(500, 7750, 10750);
    Control& page = footer.controls.back();
    const bool frameFooter = m.oneGroup && !m.original && o.tab != Tab::Location && o.tab != Tab::CostCenter;
    page.x = byNumber || frameFooter ? 10365 : taxCat ? 10333 : o.tab == Tab::Type ? 10250 : 10344;
    page.width = 400;
    if (o.tab == Tab::Type && !frameFooter) page.font = italicFont("Tahoma", 8);
    l.bands.push_back(footer);
    applyStandardTags(l);
    return l;
}

// A caption on the heading box: white on the gray, left-aligned where it
// starts, or centred in its width.
Control boxCaption(std::string label, std::string caption, Thou x, Thou y, Thou w = 0) {
    Control c = kit.text(std::move(label), std::move(caption), x, y, w, w ? Align::Center : Align::Left);
    c.font = font("Tahoma", 7, colors::white);
    return c;
}

// The banner over the four deferred-tax columns: hyphens either side of
// the spaced words.
std::string banner(int before, int after) {
    return std::string(std::size_t(before), '-') + "  D e f e r r e d   T a x a t i o n  " +
           std::string(std::size_t(after), '-');
}

// Where a summary's group line and grand total put their amounts.
constexpr Thou kSumX[] = {2813, 4021, 5229, 6438};
constexpr Thou kSumW = 1156;

void groupSums(Band& b, const std::string& n, const std::string& group, Thou y, const std::string& pic) {
    for (int i = 0; i < 4; ++i)
        b.controls.push_back(kit.total(std::string(kAmounts[i]) + n, kAmounts[i], pic, TotalKind::Sum, group,
                                   kSumX[i], y, kSumW, {"DETAIL1"}));
}

// The four report-wide sums of a summary's grand total, declared current
// month, prior years, year to date, accumulated: the order of its XML.
// Each sum tallies the band that prints an asset (`tally`).
void grandSums(Band& b, const Thou (&xs)[4], Thou y, Thou w, const std::string& pic, const std::string& tally) {
    for (int i : {0, 2, 1, 3})
        b.controls.push_back(
            kit.total(std::string(kAmounts[i]) + ":2", kAmounts[i], pic, TotalKind::Sum, "", xs[i], y, w, {tally}));
}

Control grayRule(std::string label, Thou x, Thou y, Thou length) {
    Control c = common::ruleLine(std::move(label), x, y, length, colors::gray);
    c.lineWidth = 20;
    return c;
}

Layout summaryLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const SelectionLine& sel = m.selection;
    const bool perAsset = o.levels.empty();
    const bool taxCat = o.tab == Tab::TaxCategory;
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {400, 1610, 7604, 9385}, font("Tahoma", 7));

    Band header = pageHeader(m, 396, 7604, 1250);
    header.y = 354;
    header.controls[0].width = m.oneGroup && perAsset ? 7594 : 7583;
    header.controls[1].width = m.oneGroup && !perAsset ? 7594 : 7583;
    if (m.oneGroup && !perAsset) header.controls[1].y = 281;
    placedLine(header, m, sel);
    header.controls.push_back(headingBox(0, 750, 7750, 396));
    // The banner stands 198 high on every summary page.
    auto bannerOf = [](Control c) {
        c.height = 198;
        return c;
    };
    if (perAsset && m.oneGroup) {
        header.controls.push_back(bannerOf(boxCaption("String45:3", banner(40, 39), 3531, 771, 4042)));
        const std::tuple<const char*, const char*, Thou, Thou> captions[] = {
            {"String27", "Asset #", 31, 958},       {"String28", "Description", 781, 958},
            {"String28:2", "Grp", 2219, 958},       {"String41", "Cost", 3219, 958},
            {"String43", "CurrentMth", 3958, 958},  {"String44", "YearToDate", 4958, 958},
            {"String45", "PriorYears", 6073, 958},  {"String45:2", "Accumulated", 7021, 948}};
        for (const auto& [label, caption, x, y] : captions) header.controls.push_back(boxCaption(label, caption, x, y));
    } else {
        // The group pages' captions; the all-groups page by asset number
        // heads its asset numbers "Code" too, and neither group nor cost.
        const bool one = m.oneGroup;
        if (one)
            header.controls.push_back(bannerOf(boxCaption("String45:3", banner(51, 50), 3010, 781, 4604)));
        else
            header.controls.push_back(bannerOf(boxCaption("String45:3", banner(44, 43), 3115, 781, 4490)));
        const std::tuple<const char*, const char*, Thou, Thou> captions[] = {
            {"String27", "Code", one ? 563 : 385, 958}, {"String28", "Description", 1031, 958},
            {"String43", "CurrentMth", 3479, one ? 958 : 948}, {"String44", "YearToDate", 4656, 958},
            {"String45", "PriorYears", 5948, 958}, {"String45:2", "Accumulated", one ? 7042 : 7021, 958}};
        for (const auto& [label, caption, x, y] : captions) header.controls.push_back(boxCaption(label, caption, x, y));
    }
    // The original-currency pages by asset number declare their heading in
    // the order of their XML.
    if (perAsset && m.original && m.oneGroup)
        common::declareInOrder(header, {"AssetGrp", "String5:2", "String4", "String9", "VarTodayDate", "String45:3",
                                        "GLO:OrigCurrency", "String5:3", "String28:2", "String43", "String28",
                                        "String45:2", "String44", "String45", "String41", "VarCoName:2", "String52",
                                        "TaxRate", "String53", "String27", "String5", "MainStartNo", "String7",
                                        "MainEndNo"}, {}, common::Unnamed::First);
    else if (perAsset && m.original)
        common::declareInOrder(header, {"String4", "String9", "VarTodayDate", "String45:3", "String43", "String28",
                                        "String45:2", "GLO:OrigCurrency", "String5:2", "String44", "String45",
                                        "VarCoName:2", "String52", "TaxRate", "String53", "String27", "String5",
                                        "MainStartNo", "String7", "MainEndNo"}, {}, common::Unnamed::First);
    // The original-currency group pages: the title, the currency and the
    // date printed, then the captions; for one group "Asset Group :" (a
    // second String5:2) before the banner and the letter after it.
    else if (m.original)
        common::declareInOrder(header, {"String4", "GLO:OrigCurrency", "String5:2", "String9", "VarTodayDate",
                                        "String5:2", "String45:3", "AssetGrp", "String43", "String28", "String45:2",
                                        "String44", "String45", "VarCoName:2", "String52", "TaxRate", "String53",
                                        "String27", "String5", "{from}", "String7", "{to}"},
                               {{"{from}", std::string(o.fromName)}, {"{to}", std::string(o.toName)}},
                               common::Unnamed::First);
    l.bands.push_back(header);

    if (perAsset) {
        Band line;
        line.kind = BandKind::Detail;
        line.height = 188;
        line.font = font("Tahoma", 6);
        line.controls = {
            kit.field("ASS:AssetNo", "s16", 10, 10),
            kit.field("ASS:Description", "s50", 781, 10, 1313),
            kit.field("ASS:FRSGroup", "s1", 2250, 10, 125),
            kit.field("FRXPurPrice", "n-21.2", 2469, 10, 948, Align::Right),
        };
        const Thou xs[] = {3500, 4531, 5563, 6625};
        for (int i = 0; i < 4; ++i)
            line.controls.push_back(kit.field(kAmounts[i], "N-19.2", xs[i], 10, 948, Align::Right));
        // Every value with a width of its own stands 125 high.
        for (Control& c : line.controls)
            if (c.width) c.height = 125;
        // The original-currency pages declare their line in the order of their XML.
        if (m.original)
            common::declareInOrder(line, {"ASS:AssetNo", "ASS:Description", "DTCurrent", "DTYtd", "DTPrior", "DTTotal",
                                          "ASS:FRSGroup", "FRXPurPrice"}, {}, common::Unnamed::First);
        l.bands.push_back(line);

        // The caption, the four sums, the blank of the original-currency
        // pages, "records" and the count.
        Band grand = common::flowBand("?GRANDTOTAL", 490, boldFont("Tahoma", 6));
        grand.controls.push_back(kit.text("String46", "Grand Total :", 781, 167));
        grandSums(grand, xs, 167, 948, "N-19.2", "");
        for (Control& c : grand.controls)
            if (c.width == 948) c.height = 125;
        if (m.original) grand.controls.push_back(kit.text("String50", " ", 2635, 188));
        grand.controls.push_back(kit.text("String49", "records", 2635, 167));
        Control count = kit.total("ASS:AssetNo:2", "", "N9", TotalKind::Count, "", 2135, 167, 469, {""});
        count.font = font("Tahoma", 6);
        count.height = 167;
        grand.controls.push_back(count);
        // The rule under the sums rises 10 from its left end to its right.
        grand.controls.push_back(grayRule("LINE1", 3510, 365, 4052));
        grand.controls.back().height = -10;
        l.bands.push_back(grand);
    } else {
        for (std::size_t i = 0; i < o.levels.size(); ++i) l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        // Two levels: the outer code and description head its lines.
        if (o.levels.size() == 2) {
            const GroupLevel& g = o.levels[0];
            Band gh = common::groupBand(BandKind::GroupHeader, breakName(0), taxCat ? 167 : 292,
                                        boldFont("Tahoma", taxCat ? 7 : 8));
            gh.controls.push_back(kit.field(std::string(g.field), taxCat ? "s3" : "s4", 10, 10, 0));
            gh.controls.push_back(kit.field(std::string(g.description), "s" + std::to_string(g.descWidth),
                                            taxCat ? 396 : 563, 10, taxCat ? 1958 : 2396));
            gh.controls.back().height = 177;
            l.bands.push_back(gh);
        }
        Band detail;
        detail.kind = BandKind::Detail;
        detail.name = "DETAIL1";
        detail.height = 0;
        l.bands.push_back(detail);
        const std::string pic = taxCat ? "n-19.2" : "N-19.2";
        for (std::size_t k = o.levels.size(); k-- > 0;) {
            const bool inner = k + 1 == o.levels.size();
            const GroupLevel& g = o.levels[k];
            Band gf = common::groupBand(BandKind::GroupFooter, breakName(k), 0);
            if (inner) {
                // The group's line: its code (the category's first three
                // characters, the cost centre's first four), its
                // description and its four sums.
                gf.height = 177;
                const bool category = g.field == "ASS:Category";
                const int codeChars = category ? 3 : o.tab == Tab::CostCenter ? 4 : 6;
                gf.controls.push_back(kit.field(std::string(g.field), "s" + std::to_string(codeChars),
                                                category ? 563 : 385, 10, 0));
                gf.controls.push_back(kit.field(std::string(g.description), "s" + std::to_string(g.descWidth), 1031, 10,
                                                g.descWidth == 25 ? 1563 : 1354));
                groupSums(gf, ":3", breakName(k), 10, "N-19.2");
                // In the original currencies the description, the sums, the code.
                if (m.original)
                    common::declareInOrder(gf, {g.description, "DTCurrent:3", "DTYtd:3", "DTPrior:3", "DTTotal:3",
                                                g.field});
            } else {
                gf.height = taxCat ? 406 : 375;
                gf.font = boldFont("Tahoma", 7);
                gf.controls.push_back(kit.text("String47", std::string(g.caption), taxCat ? 396 : 1031, 115));
                groupSums(gf, ":4", breakName(k), 115, pic);
                // By type for one group the rule is 4802 long.
                gf.controls.push_back(
                    grayRule("LINE1:3", 2792, taxCat ? 313 : 292, o.tab == Tab::Type && m.oneGroup ? 4802 : 4800));
                // In the original currencies the sums from prior years back, the caption last.
                if (m.original)
                    common::declareInOrder(gf, {"DTPrior:4", "DTYtd:4", "DTCurrent:4", "DTTotal:4", "String47"}, {},
                                           common::Unnamed::First);
            }
            l.bands.push_back(gf);
        }

        // The grand total in the group line's columns, its height and rule
        // by order.
        const bool tall = o.tab == Tab::Category || o.tab == Tab::Type;
        Band grand = common::flowBand("?GRANDTOTAL", taxCat ? 302 : tall ? 333 : 292, boldFont("Tahoma", 7));
        Control caption = kit.text("String46", "Grand Total :", taxCat ? 396 : 1031, 10);
        if (taxCat) caption.font = boldFont("Tahoma", 8);
        grand.controls.push_back(caption);
        grandSums(grand, kSumX, 10, kSumW, pic, "DETAIL1");
        // The original-currency pages keep a blank under the caption, but
        // those by type and by location.
        if (m.original && o.tab != Tab::Type && o.tab != Tab::Location)
            grand.controls.push_back(kit.text("String50", " ", 2635, 188));
        // The rule is 4802 long by location over every group and by type
        // for one.
        const bool longer = (o.tab == Tab::Location && !m.oneGroup) || (o.tab == Tab::Type && m.oneGroup);
        grand.controls.push_back(grayRule("LINE1", 2792, taxCat ? 198 : tall ? 240 : 167, longer ? 4802 : 4800));
        l.bands.push_back(grand);
    }

    // The foot of the page: the as-at date at the left, the page number at
    // the right.
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = 396, footer.y = 11000, footer.width = 7604, footer.height = 250;
    footer.font = perAsset ? font("Tahoma", 6) : font("Arial", 7);
    footer.controls.push_back(kit.text(perAsset ? "String37" : "String48", "Report As At:", 10, 52));
    footer.controls.push_back(kit.field("VarClosingDate", "s10", perAsset ? 552 : taxCat ? 750 : 760, 52));
    Control page = kit.pageNumber("N5", perAsset ? 7260 : taxCat ? 7208 : 7292, 52, 300);
    page.label = "ReportPageNumber";
    page.font = italicFont(perAsset || taxCat ? "Tahoma" : "Arial", perAsset ? 6 : 7);
    footer.controls.push_back(page);
    // The original-currency group pages declare the date before its caption.
    if (m.original && !perAsset) common::declareInOrder(footer, {"VarClosingDate", "String48", "ReportPageNumber"});
    l.bands.push_back(footer);
    applyStandardTags(l);
    return l;
}

}  // namespace

Layout scheduleLayout(const ScheduleMember& m) {
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

Response runSchedule(const ScheduleMember& m) {
    const db::TableId lookups[] = {TAX::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table};
    // A table that does not open has been reported; the run goes on, and
    // its first read of that table reports the failure and ends it. The
    // run holds the company table open from its start to its end; its
    // record is read again when the progress window opens, and until then
    // the heading holds what the selection window read.
    common::ReportStart start({"dunmarra", true});
    start.open({ASS::Table, TAX::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table, COM::Table},
               common::CompanyRead::WhenOpened, common::CompanyFrom::Held, common::ReportStart::Opening::Untested);
    const common::CompanyHeading& company = start.company();
    // The selection as it stands when the schedule starts.
    const DeferredTaxGlobals sel = globals();
    const ScheduleOrder& o = *m.order;

    struct Vars : common::ScheduleVars {
        Decimal price;
        DeferredTax tax;
    } v;

    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    Bindings b;
    v.bind(b, company, sel, sel.*o.from, sel.*o.to, o.fromName, o.toName, "GloForexRate");
    b.bind("FRXPurPrice", v.price);
    b.bind("DTCurrent", v.tax.current);
    b.bind("DTYtd", v.tax.ytd);
    b.bind("DTPrior", v.tax.prior);
    b.bind("DTTotal", v.tax.total);
    b.bind("TaxRate", sel.TaxRate);
    b.bindRecord(ar);
    for (std::string_view t : lookups) b.bindRecord(fw::Access(t).table().rec());
    Report report(scheduleLayout(m), b);

    fw::View view(asset);
    view.setOrder(fw::ViewOrder::byKey(o.key));
    view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    // The tax-category order reads each asset's tax category first.
    if (o.tab == Tab::TaxCategory) view.addJoin(fw::Access(TAX::Table).table(), TAX::TaxCodeKey, {ASS::TaxCat});
    common::joinCodeTables(view);
    view.setQuickScan(true);
    view.setFilter(common::openAssetFilter(ar, m.oneGroup, sel.AssetGrp));
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.field));

    RunSetup setup = start.setup(m.procedure, m.pdfName, m.asksOutput);
    setup.generators = {Generator::Pdf, Generator::Xml, Generator::Html};
    setup.xml.blanks = XmlBlanks::TrailingRemoved;  // each text without its trailing blanks
    const std::string band = m.kind == Kind::Summary && !o.levels.empty() ? "DETAIL1" : "";
    RunHooks hooks;
    start.readWhenOpened(hooks, [&] { v.heading(company, sel); });
    hooks.takeRecord = [&](Report& r) {
        v.purDate = company.date(int32_t(ar.num(ASS::PurDate)));
        v.today = company.date(today());
        v.totMonths = Decimal(common::remainingMonths(int32_t(ar.num(ASS::EXPDATE)), sel.GloClosingDate));
        // Each amount in the report's currency, rounded on its own.
        const Decimal rate = m.original ? ar.dec(ASS::EXRATE) : sel.GloForexRate;
        auto convert = [&](const Decimal& home) { return common::dividedByRate(home, rate); };
        v.price = m.original ? ar.dec(ASS::PurPriceOC).round(2) : convert(ar.dec(ASS::PurPrice));
        const LineAmounts a{convert(ar.dec(ASS::CAMTH)),  convert(ar.dec(ASS::CAYtd)),
                            convert(ar.dec(ASS::CAPrior)), convert(ar.dec(ASS::DepMth)),
                            convert(ar.dec(ASS::DepYtd)),  convert(ar.dec(ASS::DepPrior))};
        v.tax = deferredTax(a, sel.TaxRate);
        r.print(band);
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::deferredtax
