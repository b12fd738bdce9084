// The projection reports: the detailed layout (a two-row block per asset
// under the order's groups) and the summary layout (one line per asset in
// asset-number order, else one line per code), each in the chosen currency
// or the assets' own currencies, and the one procedure that runs every
// member over the projection table.
#include <cmath>
#include <optional>

#include "qm/common/periods.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/datetime.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/projection/projection.h"
#include "qm/report/engine.h"
#include "qm/report/fonts.h"
#include "qm/report/layoutkit.h"

namespace qm::projection {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

const LayoutKit kit{135};

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

// The place of the page body and its bands on the page.
constexpr Thou kLeft = 1000, kWidth = 7000;

Control withFont(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

Control amount(std::string label, std::string var, Thou x, Thou y, Thou w = 1083) {
    return kit.field(std::move(label), std::move(var), "n19.2", x, y, w, Align::Right);
}

// A column heading, white on the box in the page header's type.
Control heading(const Band& header, std::string label, std::string caption, Thou x, Thou y) {
    return withFont(kit.text(std::move(label), std::move(caption), x, y), font("Tahoma", header.font->size, colors::white));
}

// Where the detailed pages of the orders differ in type: the count of lines
// and "Records" on the total lines, the page number, the original
// currency's caption and code on the pages of every asset group (0: the
// heading's type), and the group header of a single level in the one-group
// member.
struct DetailFonts {
    Font count, pageNumber;
    int currencyPoints = 0;
    int oneGroupHeaderPoints = 7;
};
const DetailFonts& detailFonts(const ProjectionMember& m) {
    const Font bold7 = boldFont("Tahoma", 7), bold8 = boldFont("Tahoma", 8);
    const Font italic7 = italicFont("Tahoma", 7), italic8 = italicFont("Tahoma", 8);
    struct Row {
        Tab tab;
        bool original;
        DetailFonts fonts;
    };
    static const Row rows[] = {
        {Tab::AssetNo, false, {bold7, bold7}},          {Tab::AssetNo, true, {bold7, bold7}},
        {Tab::Type, false, {bold8, bold7}},             {Tab::Type, true, {italic8, italic7, 7}},
        {Tab::Category, false, {bold7, bold7, 0, 8}},   {Tab::Category, true, {bold8, italic7, 7}},
        {Tab::Branch, false, {bold7, bold7}},           {Tab::Branch, true, {bold8, italic7, 7}},
        {Tab::Location, false, {bold7, italic7}},       {Tab::Location, true, {italic7, italic7, 7}},
        {Tab::CostCenter, false, {bold7, italic7}},     {Tab::CostCenter, true, {italic7, italic7, 7}},
    };
    for (const Row& r : rows)
        if (r.tab == m.order->tab && r.original == m.original) return r.fonts;
    return rows[0].fonts;
}

Control rule(std::string label, Thou x, Thou y, Thou length) {
    return common::ruleLine(std::move(label), x, y, length, colors::black);
}

// Where the items of the heading stand: the projection period's line, then
// the selection line: "Print From :" and the range, the asset group of a
// one-group member, the currency (or the original currency), the date
// printed.
struct PeriodPlaces {
    Thou y, caption, start, to, end, endWidth;
};
struct LinePlaces {
    Thou y, printFrom, from, toLabel, to, group, groupValue, currency, code, at, rate, orig, origCode, date, today;
    Thou rateWidth = 0;  // 0: the rate as wide as it prints
};

PeriodPlaces periodPlaces(const ProjectionMember& m) {
    const bool frame = m.order->tab == Tab::AssetNo;
    if (m.kind == Kind::Detailed)
        return frame && m.oneGroup && !m.original ? PeriodPlaces{479, 2292, 3125, 3813, 3990, 698}
                                                  : PeriodPlaces{479, 2229, 3208, 3896, 4125, 781};
    if (!frame) return {458, 2229, 3208, 3906, 4125, 781};
    return m.oneGroup ? PeriodPlaces{469, 2292, 3146, 3823, 4000, 781} : PeriodPlaces{469, 2229, 3208, 3917, 4125, 781};
}

// The range of a grouped page: FROM, "to " and TO, for all groups or one.
struct RangePlaces {
    Thou from, toLabel, to;
};
RangePlaces rangePlaces(const ProjectionMember& m) {
    const bool one = m.oneGroup;
    if (m.kind == Kind::Summary) {
        switch (m.order->tab) {
            case Tab::Location: return {656, 1115, one ? Thou(1281) : Thou(1292)};
            case Tab::CostCenter: return one ? RangePlaces{656, 1031, 1177} : RangePlaces{656, 1042, 1198};
            case Tab::Branch: return {656, 1115, 1292};
            default: return {656, 979, 1146};
        }
    }
    switch (m.order->tab) {
        case Tab::Category: return one ? RangePlaces{656, 969, 1115} : RangePlaces{656, 979, 1146};
        case Tab::Branch:
        case Tab::Location: return one ? RangePlaces{656, 1094, 1250} : RangePlaces{646, 1094, 1271};
        case Tab::CostCenter: return one ? RangePlaces{656, 1021, 1167} : RangePlaces{646, 1031, 1198};
        default: return {656, 979, 1146};
    }
}

LinePlaces linePlaces(const ProjectionMember& m) {
    const ProjectionOrder& o = *m.order;
    const bool one = m.showsGroup;
    if (o.tab == Tab::AssetNo) {
        // The detailed pages in original currency place only their currency
        // items; the group's code stands as far after its caption as in
        // the chosen currency.
        if (m.kind == Kind::Detailed)
            return one ? LinePlaces{729, 31, 604, 1677, 1823, m.original ? Thou(3365) : Thou(2927),
                                    m.original ? Thou(3969) : Thou(3531), 3771, 4240, 4479, 4625, 4427, 5327, 6021, 6313}
                       : LinePlaces{729, 42, 594, 1646, 1760, 0, 0, 3250, 3750, 3990, 4146, 3948, 4848, 6000, 6302};
        if (m.original)
            return one ? LinePlaces{698, 31, 573, 1635, 1781, 3104, 3719, 0, 0, 0, 0, 4333, 5198, 6010, 6302}
                       : LinePlaces{698, 42, 656, 1708, 1854, 0, 0, 0, 0, 0, 0, 3896, 4750, 5896, 6302};
        return one ? LinePlaces{698, 31, 573, 1635, 1781, 2938, 3552, 3750, 4219, 4458, 4604, 0, 0, 6010, 6302}
                   : LinePlaces{698, 42, 656, 1708, 1854, 0, 0, 3156, 3698, 3948, 4125, 0, 0, 5896, 6302};
    }
    const RangePlaces r = rangePlaces(m);
    LinePlaces p{698, 42, r.from, r.toLabel, r.to, 0, 0, 0, 0, 0, 0, 0, 0, 5896, 6302};
    if (m.original) {
        // Every page in original currency: the group's caption, its code,
        // "Original Currency :" and the code; the detailed pages move the
        // date for one group.
        if (one) p.group = 3104, p.groupValue = 3813, p.orig = 4333, p.origCode = 5302;
        else p.orig = 2990, p.origCode = 3844;
        if (one && m.kind == Kind::Detailed) p.date = 5917;
        return p;
    }
    if (m.kind == Kind::Summary) {
        if (one) p.group = 1906, p.groupValue = 2646, p.currency = 3135, p.code = 3677, p.at = 3927, p.rate = 4125;
        else p.currency = 2271, p.code = 2823, p.at = 3083, p.rate = 3281;
        return p;
    }
    if (one) {
        p.group = 1927, p.groupValue = 2635, p.currency = 3094, p.code = 3677, p.at = 3938, p.rate = 4125;
        p.date = 5917;
    } else if (o.tab == Tab::Type) {
        p.currency = 2271, p.code = 2844, p.at = 3094, p.rate = 3271, p.rateWidth = 1521;
    } else {
        p.currency = 2281, p.code = 2833, p.at = 3094, p.rate = 3281;
    }
    return p;
}

// The page header: company, title, projection period, the selection line
// and the grey box for the column headings.
Band pageHeader(const ProjectionMember& m, Thou boxY, Thou boxHeight) {
    const ProjectionOrder& o = *m.order;
    const bool frame = o.tab == Tab::AssetNo;
    Band h;
    h.kind = BandKind::PageHeader;
    // By asset number the one-group pages set their heading 698 down, every
    // other page 700.
    h.x = kLeft, h.y = m.oneGroup && frame ? 698 : 700, h.width = kWidth;
    h.height = frame && m.kind == Kind::Summary ? 1250 : 1333;
    // The one-group detailed frame and the summaries by asset number set
    // their heading in 7 points: their places leave the room of it.
    h.font = font("Tahoma", (m.oneGroup && frame && m.kind == Kind::Detailed) || (frame && m.kind == Kind::Summary) ? 7 : 8);
    // The summaries by code set the company name a little in and the title
    // a little higher.
    const bool byCode = !frame && m.kind == Kind::Summary;
    Control co = kit.field("VarCoName", "s40", byCode ? 21 : 10, 10, byCode ? 6969 : 6990, Align::Center);
    co.font = boldFont("Tahoma", 11);
    co.height = 208;
    Control title = kit.text("String4", m.title, 10, byCode ? 229 : 240, kWidth, Align::Center);
    title.font = boldFont("Tahoma", 10);
    title.height = 229;
    h.controls = {co, title};

    const PeriodPlaces pp = periodPlaces(m);
    h.controls.push_back(kit.text("String45", "Projection Period :", pp.caption, pp.y));
    h.controls.push_back(kit.field("VarNextFYStartDate", "s10", pp.start, pp.y, 698));
    h.controls.push_back(kit.text("String46", " to ", pp.to, pp.y, 198));
    h.controls.push_back(kit.field("VarNextFYEndDate", "s10", pp.end, pp.y, pp.endWidth));

    const LinePlaces p = linePlaces(m);
    // The detailed frame sets its selection line in 7 points.
    const std::optional<Font> lineFont =
        frame && m.kind == Kind::Detailed ? std::optional<Font>(font("Tahoma", 7)) : std::nullopt;
    auto put = [&](Control c) {
        if (lineFont) c.font = lineFont;
        h.controls.push_back(std::move(c));
    };
    const std::string pic = "s" + std::to_string(o.width);
    // The detailed pages in the chosen currency centre the range, the asset
    // group and the currency's code, and set the rate and today's date
    // right; every other page starts each value at its x.
    const bool aligned = m.kind == Kind::Detailed && !m.original;
    const Align centred = aligned ? Align::Center : Align::Left, right = aligned ? Align::Right : Align::Left;
    put(kit.text("String5", "Print From :", p.printFrom, p.y));
    put(kit.field(std::string(o.fromName), pic, p.from, p.y, 0, centred));
    put(kit.text("String7", "to ", p.toLabel, p.y));
    put(kit.field(std::string(o.toName), pic, p.to, p.y, 0, centred));
    if (m.showsGroup) {
        put(kit.text("String5:2", "Asset Group :", p.group, p.y));
        put(kit.field("AssetGrp", "s1", p.groupValue, p.y, 0, centred));
    }
    // The currency items are numbered after the asset group's caption; the
    // detailed frame by asset number numbers them so with or without it.
    const bool afterGroup = m.showsGroup || (frame && m.kind == Kind::Detailed);
    const std::string first = afterGroup ? "String5:3" : "String5:2";
    const std::string second = afterGroup ? "String5:4" : "String5:3";
    if (m.original) {
        // The summaries by code name the original currency in 7 points
        // where no group stands before it: its code follows close after.
        int points = m.kind == Kind::Detailed && !m.oneGroup ? detailFonts(m).currencyPoints : 0;
        if (byCode && !m.showsGroup) points = 7;
        for (Control c : {kit.text("String5:3", "Original Currency :", p.orig, p.y),
                          kit.field("GLO:OrigCurrency", "s3", p.origCode, p.y)}) {
            if (points) c.font = font("Tahoma", points);
            put(std::move(c));
        }
    } else {
        put(kit.text(first, "Currency :", p.currency, p.y));
        put(kit.field("GloForexCode", "s3", p.code, p.y, 0, centred));
        put(kit.text(second, " @ ", p.at, p.y));
        put(kit.field("GloForexRate", "N18.10", p.rate, p.y, p.rateWidth, p.rateWidth ? Align::Right : right));
    }
    put(kit.text("String9", "Date :", p.date, p.y));
    put(kit.field("VarTodayDate", "s10", p.today, p.y, 0, right));

    Control box = kit.box("BOX1", 0, boxY, kWidth, boxHeight);
    box.fill = colors::gray;
    h.controls.push_back(box);
    return h;
}

// The page number starts at its x.
Band pageFooter(Thou height, Font f, Thou x = 6552) {
    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = kLeft, footer.y = 11000, footer.width = kWidth, footer.height = height;
    footer.font = std::move(f);
    Control page = kit.pageNumber("N5", x, 42, kWidth - x);
    page.align = Align::Left;
    page.label = "ReportPageNumber";
    footer.controls.push_back(page);
    return footer;
}

Layout frameOf(const ProjectionMember& m) {
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {kLeft, 2000, kWidth, 9000}, font("Tahoma", 8));
    return l;
}

// The line that closes a group (or the report) in the detailed layouts and
// the type summaries: its caption, the count of lines with "Records", and
// the sums of the purchase price and the projection.
void subTotalLine(Band& b, const std::string& caption, const std::string& captionLabel, const std::string& n,
                  const std::string& recordsLabel, const std::string& group, const std::string& tally, Thou countX,
                  Thou recordsX, Thou priceX, Thou projX, Thou y, const Font& countFont, Thou amountWidth = 1083) {
    b.controls.push_back(kit.text(captionLabel, caption, 1542, y));
    b.controls.push_back(withFont(
        kit.total("FOR:AssetNo" + n, "", "n7", TotalKind::Count, group, countX, y, 500, {tally}), countFont));
    b.controls.back().align = Align::Left;  // the count starts at its x
    b.controls.push_back(withFont(kit.text(recordsLabel, "Records", recordsX, y), countFont));
    b.controls.push_back(
        totalled(amount("FRXPurPrice" + n, "FRXPurPrice", priceX, y, amountWidth), TotalKind::Sum, group, {tally}));
    b.controls.push_back(
        totalled(amount("FRXDepProjn" + n, "FRXDepProjn", projX, y, amountWidth), TotalKind::Sum, group, {tally}));
}

// The grand total of the per-asset layouts: a frame captioned "Grand
// Total" around the count of lines and the sums of the purchase price, the
// scrap value and the projection.
struct FramedPlaces {
    Thou labelX[4];
    Thou countX, countWidth;
    Thou sumX[3], sumWidth[3];
    Thou lastY;  // the projection's sum; its caption stands at 813
};
// The detailed frame's for all groups and one; the summaries', which the
// detailed pages in original currency by asset number share.
constexpr FramedPlaces kDetailedTotal{{4510, 4479, 4656, 4406}, 6063, 844, {5563, 5563, 5563}, {1344, 1344, 1344}, 823};
constexpr FramedPlaces kDetailedOneGroupTotal{
    {4510, 4479, 4656, 4406}, 6260, 646, {5542, 5542, 5458}, {1365, 1365, 1448}, 823};
constexpr FramedPlaces kSummaryTotal{{4500, 4510, 4625, 4448}, 6260, 646, {5531, 5573, 5490}, {1344, 1344, 1344}, 813};
// The one-group summaries move the sums; each keeps its right edge at 6906,
// inside the frame, so that the three decimal points stand one under another.
constexpr FramedPlaces kSummaryOneGroupTotal{
    {4500, 4510, 4625, 4448}, 6260, 646, {5656, 5656, 5469}, {1250, 1250, 1437}, 813};

Band framedGrandTotal(const FramedPlaces& p) {
    Band grand = common::flowBand("?GRANDTOTAL", 1198, boldFont("Tahoma", 7));
    grand.controls.push_back(kit.groupBox("Group1", "Grand Total", 4240, 83, 2750, 1000));
    grand.controls.push_back(kit.text("String48", "No. of Records :", p.labelX[0], 281));
    grand.controls.push_back(kit.total("ASS:AssetNo:2", "", "N9", TotalKind::Count, "", p.countX, 281, p.countWidth, {""}));
    const struct {
        const char *label, *caption, *var;
        Thou y;
    } sums[] = {{"String49", "Purchase Price :", "FRXPurPrice", 458},
                {"String50", "Scrap Value :", "FRXScrapVal", 635},
                {"String51", "Depn Projection :", "FRXDepProjn", p.lastY}};
    for (int i = 0; i < 3; ++i) {
        grand.controls.push_back(kit.text(sums[i].label, sums[i].caption, p.labelX[i + 1], i == 2 ? 813 : sums[i].y));
        grand.controls.push_back(kit.total(std::string(sums[i].var) + ":2", sums[i].var, "n19.2", TotalKind::Sum, "",
                                           p.sumX[i], sums[i].y, p.sumWidth[i], {""}));
    }
    return grand;
}

// The sums of the framed grand total are written inside its element.
void tagFramedSums(Layout& l) {
    for (Band& b : l.bands)
        if (b.name == "?GRANDTOTAL")
            for (Control& c : b.controls)
                if (c.label.rfind("FRX", 0) == 0) c.tag.parentName = "Grand Total";
}

// The detailed pages in original currency by type, location and cost
// centre set every value of the two rows left but the amounts and the
// remaining life; the others set the start date, rate and group right.
Align rowValueAlign(const ProjectionMember& m) {
    const Tab t = m.order->tab;
    const bool left = m.original && (t == Tab::Type || t == Tab::Location || t == Tab::CostCenter);
    return left ? Align::Left : Align::Right;
}

Layout detailedLayout(const ProjectionMember& m) {
    const ProjectionOrder& o = *m.order;
    const DetailFonts& fonts = detailFonts(m);
    const Align rowValue = rowValueAlign(m);
    Layout l = frameOf(m);
    Band header = pageHeader(m, 875, 385);
    struct H {
        const char *label, *caption;
        Thou x, y;
    };
    // The amounts' headings of the one-group frame stand a little further right.
    const bool twin = o.tab == Tab::AssetNo && m.oneGroup && !m.original;
    const H headings[] = {
        {"String27", "Asset #", 31, 917},       {"String28", "Description", 1042, 917},
        {"String33", "Type", 2917, 917},        {"String36", "DepStart", 3260, 917},
        {"String44", "Mtd", 3875, 917},         {"String39", "Purchase Price", twin ? 5208 : 5104, 917},
        {"String42", "Depn Projection", twin ? 6292 : 6188, 917},
        {"String30", "Branch", 1042, 1052},     {"String31", "Location", 1875, 1052},
        {"String43", "CostCtr", 2469, 1052},    {"String34", "Cat.", 2917, 1052},
        {"String37", "DepRate", 3260, 1052},    {"String44:2", "Grp", 3875, 1052},
        {"String44:3", "RLife(mths)", 4135, 1052}, {"String40", "Scrap Value", twin ? 5313 : 5250, 1052},
    };
    for (const H& hd : headings) header.controls.push_back(heading(header, hd.label, hd.caption, hd.x, hd.y));
    // The frame by asset number declares its heading in the order its XML
    // keeps: the currency first, the range last.
    const bool frame = o.tab == Tab::AssetNo;
    // In the original currency the twin lists the remaining life and the
    // group after the category.
    if (frame && m.original && m.oneGroup)
        common::declareInOrder(header, {"String5:2", "AssetGrp", "String5:3", "GLO:OrigCurrency", "String4", "String45",
                                        "VarNextFYStartDate", "VarNextFYEndDate", "VarCoName", "String46", "String9",
                                        "VarTodayDate", "String28", "String43", "String36", "String33", "String31",
                                        "String42", "String44", "String30", "String39", "String40", "String27",
                                        "String37", "String34", "String44:3", "String44:2", "String5", "MainStartNo",
                                        "String7", "MainEndNo"}, {}, common::Unnamed::First);
    else if (frame && m.original)
        common::declareInOrder(header, {"String5:3", "GLO:OrigCurrency", "String4", "String45", "VarNextFYStartDate",
                                        "VarNextFYEndDate", "VarCoName", "String46", "String9", "VarTodayDate",
                                        "String28", "String43", "String36", "String33", "String31", "String42",
                                        "String44", "String44:3", "String44:2", "String30", "String39", "String40",
                                        "String27", "String37", "String34", "String5", "MainStartNo", "String7",
                                        "MainEndNo"}, {}, common::Unnamed::First);
    else if (frame)
        common::declareInOrder(header, {"GloForexRate", "String5:4", "GloForexCode", "String5:3", "String4", "String45",
                                        "VarNextFYStartDate", "VarNextFYEndDate", "VarCoName", "String46", "String9",
                                        "VarTodayDate", "String27", "String28", "String33", "String36", "String44",
                                        "String39", "String42", "String30", "String31", "String43", "String34",
                                        "String37", "String44:2", "String44:3", "String40", "String5", "MainStartNo",
                                        "String7", "MainEndNo"}, {}, common::Unnamed::First);
    else {
        // The grouped pages: in the original currency the title, the asset
        // group, the currency, then the frame's heading in the original
        // currency's order; in the chosen currency the frame's order, the
        // asset group right after the currency's caption.
        std::vector<std::string_view> order;
        if (m.original)
            order = {"String4", "String5:2", "AssetGrp", "String5:3", "GLO:OrigCurrency", "String45",
                     "VarNextFYStartDate", "VarNextFYEndDate", "VarCoName", "String46", "String9", "VarTodayDate",
                     "String28", "String43", "String36", "String33", "String31", "String42", "String44", "String44:3",
                     "String44:2", "String30", "String39", "String40", "String27", "String37", "String34"};
        else {
            if (m.showsGroup)
                order = {"GloForexRate", "String5:4", "GloForexCode", "String5:3", "AssetGrp", "String5:2"};
            else
                order = {"GloForexRate", "String5:3", "GloForexCode", "String5:2"};
            order.insert(order.end(), {"String4", "String45", "VarNextFYStartDate", "VarNextFYEndDate", "VarCoName",
                                       "String46", "String9", "VarTodayDate", "String27", "String28", "String33",
                                       "String36", "String44", "String39", "String42", "String30", "String31",
                                       "String43", "String34", "String37", "String44:2", "String44:3", "String40"});
        }
        order.insert(order.end(), {"String5", "{from}", "String7", "{to}"});
        common::declareInOrder(header, order, {{"{from}", std::string(o.fromName)}, {"{to}", std::string(o.toName)}},
                               common::Unnamed::First);
    }
    l.bands.push_back(header);

    // The group headers: the code of the record that opens the group and
    // the description its code table gives.
    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        const GroupLevel& g = o.levels[i];
        l.breaks.push_back({breakName(i), std::string(g.field)});
        const bool outerOfTwo = o.levels.size() == 2 && i == 0;
        const bool innerOfTwo = o.levels.size() == 2 && i == 1;
        const int points = outerOfTwo ? 8 : innerOfTwo || !m.oneGroup ? 7 : fonts.oneGroupHeaderPoints;
        // One level: the category's header 208 high (281 for one group),
        // the location's 208, the branch's and the cost centre's 219.
        Thou height = outerOfTwo ? 260 : innerOfTwo ? 281 : 219;
        if (!innerOfTwo && !outerOfTwo && g.table == CAT::Table) height = m.oneGroup ? 281 : 208;
        if (g.table == LOC::Table) height = 208;
        Band gh = common::groupBand(BandKind::GroupHeader, breakName(i), height, boldFont("Tahoma", points));
        const Thou codeX = innerOfTwo ? 448 : 10;
        Thou descX = innerOfTwo ? 854 : 448;
        if (g.table == BRA::Table) descX = 1042;
        if (g.table == LOC::Table) descX = 510;
        if (g.table == COS::Table) descX = 1031;
        gh.controls.push_back(kit.field(std::string(g.field) + ":2", std::string(g.field),
                                        "s" + std::to_string(g.codeWidth), codeX, 10, 0));
        // The description's width: the category's under a type a little
        // narrower than alone.
        Thou descW = 2563;
        if (innerOfTwo) descW = 2531;
        if (g.table == BRA::Table) descW = 1625;
        if (g.table == LOC::Table) descW = 1823;
        if (g.table == COS::Table) descW = 2010;
        gh.controls.push_back(
            kit.field(std::string(g.description), "s" + std::to_string(g.descWidth), descX, 10, descW));
        // By branch, location and cost centre the description is declared first.
        if (g.table == BRA::Table || g.table == LOC::Table || g.table == COS::Table)
            std::swap(gh.controls[0], gh.controls[1]);
        if (innerOfTwo) gh.controls.push_back(rule("LINE1", 448, 198, 6542));
        l.bands.push_back(gh);
    }

    // Two rows per asset; the codes are the projection record's.
    Band line;
    line.kind = BandKind::Detail;
    line.height = 323;
    line.font = font("Tahoma", 7);
    line.controls = {
        kit.field("FOR:AssetNo", "s16", 10, 10, 948),
        kit.field("ASS:Description", "s32", 1031, 10, 1781),
        kit.field("FOR:Type", "s4", 2906, 10, 292),
        kit.field("VarDepStartDate", "s10", 3250, 10, 667, rowValue),
        kit.field("ASS:DepMtd", "s1", 3938, 10, 125),
        amount("FRXPurPrice", "FRXPurPrice", 4750, 10),
        amount("FRXDepProjn", "FRXDepProjn", 5896, 10),
        kit.field("FOR:Branch", "s6", 1031, 146),
        kit.field("FOR:Location", "s6", 1865, 146, 417),
        kit.field("FOR:CostCtr", "s5", 2458, 146, 310),
        kit.field("FOR:Category", "s4", 2906, 146, 292),
        kit.field("ASS:DepRate", "n5.2", 3250, 146, 469, rowValue),
        kit.field("ASS:FRSGroup", "s1", 3938, 146, 125, rowValue),
        kit.field("TotMonths", "n-10.0", 4219, 146, 417, Align::Right),
        amount("FRXScrapVal", "FRXScrapVal", 4750, 146),
    };
    if (m.original)
        common::declareInOrder(line, {"FRXScrapVal", "TotMonths", "FOR:CostCtr", "FOR:Type", "FOR:Category",
                                      "ASS:DepRate", "VarDepStartDate", "FRXPurPrice", "FRXDepProjn", "ASS:FRSGroup",
                                      "ASS:DepMtd", "FOR:Branch", "FOR:Location", "FOR:AssetNo", "ASS:Description"},
                                     {}, common::Unnamed::First);
    l.bands.push_back(line);

    // The footers, inner first.
    for (std::size_t k = o.levels.size(); k-- > 0;) {
        const bool inner = k + 1 == o.levels.size();
        Band gf = common::groupBand(BandKind::GroupFooter, breakName(k), 406, boldFont("Tahoma", 7));
        const Thou y = inner ? 94 : 115;
        const bool twoLevels = o.levels.size() == 2;
        subTotalLine(gf, std::string(o.levels[k].caption), inner ? "String47" : "String50", inner ? ":2" : ":3",
                     inner ? "String49" : "String49:2", breakName(k), "", twoLevels ? 3021 : 2906,
                     twoLevels ? 3635 : 3469, 4750, 5896, y, fonts.count);
        gf.controls.push_back(rule(inner ? "LINE2" : "LINE2:2", inner ? 1552 : 1542, inner ? 292 : 313, 5427));
        if (inner)
            common::declareInOrder(gf, {"FRXDepProjn:2", "FOR:AssetNo:2", "String49", "FRXPurPrice:2", "String47"}, {},
                                   common::Unnamed::First);
        else
            common::declareInOrder(gf, {"FRXPurPrice:3", "FRXDepProjn:3", "String49:2", "String50", "FOR:AssetNo:3"},
                                   {}, common::Unnamed::First);
        l.bands.push_back(gf);
    }

    if (o.levels.empty()) {
        // The twin's count stands a little further right.
        l.bands.push_back(framedGrandTotal(m.original ? kSummaryTotal : m.oneGroup ? kDetailedOneGroupTotal : kDetailedTotal));
        common::declareInOrder(l.bands.back(), {"Group1", "ASS:AssetNo:2", "String48", "String49", "FRXPurPrice:2",
                                                "String50", "FRXScrapVal:2", "FRXDepProjn:2", "String51"},
                                               {}, common::Unnamed::First);
        l.bands.push_back(pageFooter(302, fonts.pageNumber));
    } else {
        Band grand = common::flowBand("?GRANDTOTAL", 400, boldFont("Tahoma", 7));
        const std::string n = o.levels.size() == 2 ? ":4" : ":3";
        const bool twoLevels = o.levels.size() == 2;
        subTotalLine(grand, "Grand Total", "String53", n, "String49:3", "", "", twoLevels ? 3021 : 2906,
                     twoLevels ? 3646 : 3479, 4750, 5896, 104, fonts.count);
        // The count is numbered :4 in every grouped layout.
        for (Control& c : grand.controls)
            if (c.label.rfind("FOR:AssetNo", 0) == 0) c.label = "FOR:AssetNo:4";
        grand.controls.push_back(rule("LINE2:3", 1542, 313, 5427));
        common::declareInOrder(grand, {"FRXDepProjn" + n, "FRXPurPrice" + n, "FOR:AssetNo:4", "String49:3", "String53"},
                               {}, common::Unnamed::First);
        l.bands.push_back(grand);
        l.bands.push_back(pageFooter(250, fonts.pageNumber));
    }
    applyStandardTags(l);
    if (o.levels.empty()) tagFramedSums(l);
    return l;
}

Layout summaryLayout(const ProjectionMember& m) {
    const ProjectionOrder& o = *m.order;
    const bool perAsset = o.levels.empty();
    Layout l = frameOf(m);
    Band header = perAsset ? pageHeader(m, 865, 302) : pageHeader(m, 875, 385);
    if (perAsset) {
        const Thou price = m.oneGroup ? 4344 : 4250, proj = m.oneGroup ? 6281 : 6188;
        const struct {
            const char *label, *caption;
            Thou x;
        } headings[] = {{"String27", "Asset #", 31},        {"String28", "Description", 792},
                        {"String36", "DepStart", 2240},     {"String44", "Mtd", 2813},
                        {"String44:2", "Grp", 3146},        {"String37", "Rate", 3552},
                        {"String39", "Purchase Price", price}, {"String40", "Scrap Value", 5396},
                        {"String42", "Depn Projection", proj}};
        for (const auto& hd : headings) header.controls.push_back(heading(header, hd.label, hd.caption, hd.x, 917));
    } else {
        const struct {
            const char *label, *caption;
            Thou x;
        } headings[] = {{"String27", "Code", 448},           {"String28", "Description", 1052},
                        {"String34", "Mtd", 3177},           {"String37", "Dep Rate", 3875},
                        {"String39", "Purchase Price", 4938}, {"String42", "Depn Projection", m.oneGroup ? 6188 : 6198}};
        for (const auto& hd : headings) header.controls.push_back(heading(header, hd.label, hd.caption, hd.x, 979));
    }
    l.bands.push_back(header);

    if (perAsset) {
        Band line;
        line.kind = BandKind::Detail;
        line.height = 156;
        line.font = font("Tahoma", 7);
        // The description, with no width of its own, is held in a box that
        // ends a blank of its type short of the date, so that the two never
        // read as one word.
        const Thou dateX = 2229;
        const FontFace& face = FontLibrary::instance().face(*line.font);
        const Thou blank = Thou(std::ceil(textWidth(face, line.font->size, " ")));
        Control description = kit.field("ASS:Description", "s45", 781, 10, dateX - blank - 781);
        description.heldInBox = true;
        line.controls = {
            // No width of its own: the room up to the description.
            kit.field("FOR:AssetNo", "s16", 10, 10, 0),
            description,
            kit.field("VarDepStartDate", "s10", dateX, 10, 600),
            kit.field("ASS:DepMtd", "s1", 2865, 10, 125),
            kit.field("ASS:FRSGroup", "s1", 3188, 10, 125),
            kit.field("ASS:DepRate", "n5.2", 3417, 10, 469, Align::Right),
            amount("FRXPurPrice", "FRXPurPrice", 3990, 10, 990),
            amount("FRXScrapVal", "FRXScrapVal", 4990, 10, 990),
            amount("FRXDepProjn", "FRXDepProjn", 5990, 10, 990),
        };
        l.bands.push_back(line);

        l.bands.push_back(framedGrandTotal(m.oneGroup ? kSummaryOneGroupTotal : kSummaryTotal));
        l.bands.push_back(pageFooter(302, italicFont("Tahoma", 7), 6646));
        applyStandardTags(l);
        tagFramedSums(l);
        return l;
    }

    for (std::size_t i = 0; i < o.levels.size(); ++i) l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
    const std::string tally = "DETAIL1";
    // Two levels: the type heads its category lines.
    if (o.levels.size() == 2) {
        const GroupLevel& g = o.levels[0];
        Band gh = common::groupBand(BandKind::GroupHeader, breakName(0), 219, boldFont("Tahoma", 8));
        gh.controls.push_back(kit.field(std::string(g.field) + ":2", std::string(g.field), "s4", 10, 10, 0));
        gh.controls.push_back(kit.field(std::string(g.description), "s25", 1052, 10, 2042));
        l.bands.push_back(gh);
    }
    // Every record prints this empty band, so that it counts and sums.
    Band detail;
    detail.kind = BandKind::Detail;
    detail.name = tally;
    detail.height = 0;
    l.bands.push_back(detail);

    for (std::size_t k = o.levels.size(); k-- > 0;) {
        const bool inner = k + 1 == o.levels.size();
        const GroupLevel& g = o.levels[k];
        Band gf = common::groupBand(BandKind::GroupFooter, breakName(k), 0);
        if (inner) {
            // The code's line: its code and description, the method and rate
            // of its last asset, its two sums.
            gf.height = 198;
            gf.font = font("Tahoma", 7);
            const std::string codeLabel =
                g.table == CAT::Table ? std::string(g.field) + ":2" : std::string(g.field);
            const Thou descWidth = g.table == CAT::Table ? (m.oneGroup ? 2042 : 1750)
                                   : g.table == BRA::Table ? 1479
                                                         : 1542;
            gf.controls.push_back(kit.field(codeLabel, std::string(g.field), "s" + std::to_string(g.codeWidth), 438, 10, 0));
            gf.controls.push_back(
                kit.field(std::string(g.description), "s" + std::to_string(g.descWidth), 1052, 10, descWidth));
            gf.controls.push_back(kit.field("ASS:DepMtd", "s1", 3208, 10, 125));
            gf.controls.push_back(kit.field("ASS:DepRate", "n5.2", 3906, 10, 469, Align::Right));
            gf.controls.push_back(
                totalled(amount("FRXPurPrice", "FRXPurPrice", 4531, 10, 1135), TotalKind::Sum, breakName(k), {tally}));
            gf.controls.push_back(
                totalled(amount("FRXDepProjn", "FRXDepProjn", 5854, 10, 1135), TotalKind::Sum, breakName(k), {tally}));
        } else {
            gf.height = 406;
            gf.font = boldFont("Tahoma", 7);
            subTotalLine(gf, std::string(g.caption), "String50", ":2", "String49:2", breakName(k), tally, 3042, 3677,
                         4531, 5854, 104, boldFont("Tahoma", 8), 1135);
            for (Control& c : gf.controls) {
                if (c.label == "String50") c.x = 1052;
                if (c.label == "FOR:AssetNo:2") c.label = "FOR:AssetNo:3";
            }
            gf.controls.push_back(rule("LINE2", 1063, 313, 5906));
        }
        l.bands.push_back(gf);
    }

    Band grand = common::flowBand("?GRANDTOTAL", 400, boldFont("Tahoma", 7));
    const std::string n = o.levels.size() == 2 ? ":3" : ":2";
    subTotalLine(grand, "Grand Total", "String53", n, "String49:3", "", tally, 3042, 3677, 4479, 5844, 104,
                 boldFont("Tahoma", 8), 1135);
    for (Control& c : grand.controls) {
        if (c.label == "String53") c.x = 1052;
        if (c.label.rfind("FOR:AssetNo", 0) == 0) c.label = "FOR:AssetNo:4";
    }
    grand.controls.push_back(rule("LINE2:3", 1063, 313, 5906));
    l.bands.push_back(grand);
    l.bands.push_back(pageFooter(250, italicFont("Tahoma", 7)));
    applyStandardTags(l);
    return l;
}

}  // namespace

Layout reportLayout(const ProjectionMember& m) {
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

Response runProjectionReport(const ProjectionMember& m) {
    const ProjectionOrder& o = *m.order;
    // A table that does not open has been reported by its file manager. The
    // summaries and the detailed reports in original currency go on, and
    // their first read of that table reports the failure and ends the run;
    // the detailed reports at the chosen currency end here.
    using Opening = common::ReportStart::Opening;
    common::ReportStart start({"elsquith", true});
    if (!start.open({COM::Table, FOR::Table, ASS::Table, TYP::Table, CAT::Table, BRA::Table, LOC::Table, COS::Table},
                    common::CompanyRead::None, common::CompanyFrom::Held,
                    m.kind == Kind::Summary || m.original ? Opening::Untested : Opening::Tested))
        return Response::Cancelled;
    // The company record as the selection window read it: the report reads
    // none of its own.
    const common::CompanyHeading& company = start.company();
    // The projection year as the projection wrote it into the company record.
    const db::Record& com = fw::Access(COM::Table).table().rec();
    // The selection as it stands when the report starts.
    const common::SelectionGlobals sel = globals();

    struct Vars {
        std::string fyStart, fyEnd, depStart, from, to, assetGrp;
        Decimal months;
        LineAmounts amounts;
    } v;
    v.fyStart = company.date(int32_t(com.num(COM::NEXTFYSTART)));
    v.fyEnd = company.date(int32_t(com.num(COM::NEXTFYEND)));
    v.from = sel.*o.from, v.to = sel.*o.to;
    v.assetGrp = sel.AssetGrp.substr(0, 1);

    db::Table& fc = fw::Access(FOR::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    const db::Record& fr = fc.rec();
    Bindings b;
    start.bindHeading(b);
    b.bind("VarNextFYStartDate", v.fyStart);
    b.bind("VarNextFYEndDate", v.fyEnd);
    b.bind("VarDepStartDate", v.depStart);
    b.bind("TotMonths", v.months);
    b.bind("FRXPurPrice", v.amounts.purPrice);
    b.bind("FRXScrapVal", v.amounts.scrapVal);
    b.bind("FRXDepProjn", v.amounts.projection);
    common::bindSelection(b, sel, o.fromName, v.from, o.toName, v.to, v.assetGrp);
    b.bindRecord(fr);
    b.bindRecord(ar);
    for (const GroupLevel& g : o.levels) b.bindRecord(fw::Access(g.table).table().rec());
    Report report(reportLayout(m), b);

    // Forecast in the order's key over the range, each record with its
    // asset and the code tables of its groups; a missing one leaves its
    // fields blank, and a projection without its asset fails the filter.
    fw::View view(fc);
    view.setOrder(fw::ViewOrder::byKey(o.key));
    view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    for (const GroupLevel& g : o.levels)
        view.addJoin(fw::Access(g.table).table(), g.codeKey.name, {std::string(g.field)});
    view.addJoin(asset, ASS::AssetNoKey, {FOR::AssetNo});
    view.setQuickScan(true);
    view.setFilter(common::openAssetFilter(ar, m.oneGroup, sel.AssetGrp));
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.field));
    walk.readTogether({&fc, &asset});

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    setup.generators = {Generator::Xml, Generator::Pdf, Generator::Html};
    const std::string band = m.kind == Kind::Summary && !o.levels.empty() ? "DETAIL1" : "";
    RunHooks hooks;
    hooks.takeRecord = [&](Report& r) {
        v.depStart = company.date(int32_t(ar.num(ASS::DepStart)));
        start.refresh();
        v.months = Decimal(common::remainingMonths(int32_t(ar.num(ASS::EXPDATE)), sel.GloClosingDate));
        v.amounts = lineAmounts(m.original, ar.dec(ASS::PurPrice), ar.dec(ASS::PurPriceOC), ar.dec(ASS::ScrapVal),
                                fr.dec(FOR::DEPFORECAST), sel.GloForexRate, ar.dec(ASS::EXRATE));
        r.print(band);
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::projection
