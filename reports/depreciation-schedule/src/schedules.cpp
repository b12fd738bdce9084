// The depreciation schedules: two layouts (detailed, one line per asset on
// a landscape page; summary, one line per group on a portrait page, or one
// short line per asset in the order by asset number), each in the chosen
// currency or in the assets' own currencies, and the one procedure that
// runs every member.
#include <optional>

#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/datetime.h"
#include "qm/depnschedule/schedule.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::depnschedule {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

const LayoutKit kit{135};

// The five amounts of a line, by their variables, and their column headings.
constexpr const char* kAmounts[] = {"FRXPurPrice", "FRXDepMth", "FRXDepYtd", "FRXDepPrior", "NetBookValue"};
constexpr const char* kAmountHeadings[] = {"Cost", "CurrMthDepn", "YtdDepn", "PriorYrDepn", "NetBookValue"};

std::string breakName(std::size_t level) { return "Level" + std::to_string(level + 1); }

Control styled(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

Control total(std::string label, std::string var, std::string pic, TotalKind kind, std::string group, Thou x, Thou y,
              Thou w) {
    Control c = kit.field(std::move(label), std::move(var), std::move(pic), x, y, w, Align::Right);
    c.total = common::sumTotal(std::move(group));
    c.total->kind = kind;
    return c;
}

// The page geometry of a family: the body's width, the x of the five
// amount columns and their width.
struct Page {
    Thou width;
    Thou amountX[5];
    Thou amountW;
    Thou countX;  // the count of lines in a total
};
constexpr Page kLandscape{10750, {5771, 6771, 7771, 8771, 9771}, 969, 3323};
constexpr Page kPortrait{7750, {2250, 3344, 4438, 5531, 6646}, 1083, 1100};

// The page header: company, title, the selection on one row (two on the
// portrait page), and the grey box of the column headings at `boxY`.
Band pageHeader(const ScheduleMember& m, const Page& p, bool twoRows, Thou boxY) {
    const common::SortOrder& o = m.order->sort();
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = 250, h.y = 500, h.width = p.width, h.height = boxY + 360;
    h.font = font("Tahoma", 7);
    h.controls.push_back(styled(kit.field("VarCoName:2", "VarCoName", "s40", 10, 10, p.width - 10, Align::Center),
                                boldFont("MS Sans Serif", 12)));
    h.controls.back().height = 208;
    h.controls.push_back(styled(kit.text("String4", m.title, 10, 250, p.width - 20, Align::Center), boldFont("Tahoma", 11)));
    h.controls.back().height = 229;
    Thou y = 594, x = 42;
    const std::string pic = "s" + std::to_string(o.width);
    const Thou valueW = 55 * o.width + 40;
    auto put = [&](Control c, Thou w) {
        c.x = x, c.y = y;
        h.controls.push_back(std::move(c));
        x += w;
    };
    put(kit.text("String5", "Print From :", 0, 0), 573);
    put(kit.field(std::string(o.fromName), pic, 0, 0, valueW, Align::Center), valueW + 60);
    put(kit.text("String7", "to ", 0, 0), 145);
    put(kit.field(std::string(o.toName), pic, 0, 0, valueW, Align::Center), valueW + 120);
    put(kit.text("String52", "Report As At :", 0, 0), 698);
    put(kit.field("VarClosingDate", "s10", 0, 0, 680), 900);
    h.controls.push_back(kit.text("String9", "Date Printed:", p.width - 1479, y));
    h.controls.push_back(kit.field("VarTodayDate", "s10", p.width - 750, y, 740, Align::Right));
    if (twoRows) y = 781, x = 42;
    if (m.original) {
        put(kit.text("String5:2", "Original Currency :", 0, 0), 875);
        put(kit.field("GLO:OrigCurrency", "s3", 0, 0, 240), 500);
    } else {
        put(kit.text("String5:2", "Currency :", 0, 0), 521);
        put(kit.field("GloForexCode", "s3", 0, 0, 240), 260);
        put(kit.text("String5:3", " @ ", 0, 0), 157);
        put(kit.field("GloForexRate1", "N18.10", 0, 0, 1000), 1100);
    }
    if (m.oneGroup) {
        put(kit.text("String5:4", "Asset Group :", 0, 0), 740);
        put(kit.field("AssetGrp", "s1", 0, 0, 120, Align::Center), 200);
    }
    Control box = kit.box("Box1", 10, boxY, p.width, 292);
    box.fill = colors::gray;
    h.controls.push_back(box);
    return h;
}

// White column headings on the box: the leading ones left-aligned at their
// x, the five amounts right-aligned over their columns.
void headings(Band& h, const Page& p, Thou y, std::initializer_list<std::pair<const char*, Thou>> leading) {
    int n = 27;
    for (const auto& [caption, x] : leading)
        h.controls.push_back(styled(kit.text("String" + std::to_string(n++), caption, x, y), font("Tahoma", 8, colors::white)));
    for (int i = 0; i < 5; ++i)
        h.controls.push_back(styled(kit.text("String4" + std::to_string(i + 1), kAmountHeadings[i], p.amountX[i], y,
                                             p.amountW, Align::Right),
                                    font("Tahoma", 8, colors::white)));
}

Band pageFooter(const Page& p, Thou y) {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = 250, f.y = y, f.width = p.width, f.height = 302;
    f.font = italicFont("Tahoma", 7);
    f.controls.push_back(kit.pageNumber("N5", p.width - 500, 63, 400));
    return f;
}

Band groupHeader(const ScheduleLevel& l, std::size_t level) {
    Band gh;
    gh.kind = BandKind::GroupHeader;
    gh.group = breakName(level);
    gh.height = 198;
    gh.font = boldFont("Tahoma", 8);
    const std::string code(l.field);
    const std::string pic = "s" + std::to_string(l.width);
    if (!l.caption.empty()) {
        gh.controls.push_back(kit.text("String60", std::string(l.caption), 10, 21));
        gh.controls.push_back(kit.field(code + ":2", code, pic, 813, 21, 0));
    } else {
        gh.controls.push_back(kit.field(code + ":2", code, pic, level == 0 ? 31 : 300, 21, 0));
        if (!l.description.empty())
            gh.controls.push_back(
                styled(kit.field(std::string(l.description), "s20", 813, 21, 2031), boldFont("MS Sans Serif", 8)));
    }
    return gh;
}

Band groupFooter(std::size_t level, Thou height, Font f) {
    Band b;
    b.kind = BandKind::GroupFooter;
    b.group = breakName(level);
    b.height = height;
    b.font = std::move(f);
    return b;
}

// The five sums of a group (or of the report, group "") at `y`, with the
// caption, the count of lines when `count`, and the rule under them.
void sums(Band& b, const Page& p, const std::string& caption, bool count, const std::string& group,
          const std::string& n, Thou y) {
    if (!caption.empty()) b.controls.push_back(kit.text("String52" + n, caption, 813, y));
    if (count) {
        b.controls.push_back(total("ASS:AssetNo" + n, "", "n9", TotalKind::Count, group, p.countX, y, 531));
        b.controls.back().font = italicFont("Tahoma", 7);
        b.controls.push_back(styled(kit.text("String64" + n, "records", p.countX + 656, y), italicFont("Tahoma", 7)));
    }
    for (int i = 0; i < 5; ++i)
        b.controls.push_back(total(std::string(kAmounts[i]) + n, kAmounts[i], i == 4 ? "n-19.2" : "n19.2",
                                   TotalKind::Sum, group, p.amountX[i], y, p.amountW));
    b.controls.push_back(common::ruleLine("Line" + n, p.amountX[0] - 31, y + 156, 5000));
}

Layout detailedLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const Page& p = kLandscape;
    Layout l;
    l.name = m.procedure;
    l.paper = Paper::a4Landscape();
    l.detail = {250, 1600, p.width, 6000};
    l.font = font("Tahoma", 7);

    Band h = pageHeader(m, p, false, 740);
    headings(h, p, 813, {{"Asset #", 31}, {"Description", 813}, {"Type", 2354}, {"Cat", 2677}, {"CCtr", 2990},
                         {"PurDate", 3323}, {"Rate%", 3906}, {"Mtd", 4333}, {"Qty", 4646}, {"Grp", 4948},
                         {"RLife(mths)", 5219}});
    l.bands.push_back(h);

    for (std::size_t i = 0; i < o.levels.size(); ++i) {
        l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
        l.bands.push_back(groupHeader(o.levels[i], i));
    }

    Band d = common::flowBand("", 167, font("Tahoma", 7));
    d.controls = {
        kit.field("ASS:AssetNo", "s16", 21, 21, 708),
        styled(kit.field("ASS:Description", "s40", 813, 21, 1448), font("MS Sans Serif", 8)),
        kit.field("ASS:Type", "s4", 2365, 21, 208),
        kit.field("ASS:Category", "s4", 2677, 21, 208),
        kit.field("ASS:CostCtr", "s5", 2990, 21, 240),
        kit.field("VarPurDate", "s10", 3323, 21, 458),
        kit.field("ASS:DepRate", "n5.2", 3885, 21, 292, Align::Right),
        kit.field("ASS:DepMtd", "s1", 4333, 21, 125),
        kit.field("ASS:Quantity", "n5.0", 4510, 21, 313, Align::Right),
        kit.field("ASS:FRSGroup", "s1", 4979, 21),
        kit.field("TotMonths", "n-10.0", 5219, 21, 479, Align::Right),
    };
    for (int i = 0; i < 5; ++i)
        d.controls.push_back(kit.field(kAmounts[i], i == 4 ? "N18.2" : "n19.2", p.amountX[i], 21, p.amountW, Align::Right));
    l.bands.push_back(d);

    for (std::size_t i = o.levels.size(); i-- > 0;) {
        Band f = groupFooter(i, 396, boldFont("Tahoma", 7));
        sums(f, p, std::string(o.levels[i].footer), true, breakName(i), ":" + std::to_string(2 + i), 94);
        l.bands.push_back(f);
    }
    Band g = common::flowBand("?GRANDTOTAL", 406, boldFont("Tahoma", 7));
    sums(g, p, "Grand Total :", true, "", ":" + std::to_string(2 + o.levels.size()), 115);
    l.bands.push_back(g);
    l.bands.push_back(pageFooter(p, 7750));
    applyStandardTags(l);
    return l;
}

Layout summaryLayout(const ScheduleMember& m) {
    const ScheduleOrder& o = *m.order;
    const Page& p = kPortrait;
    const bool perAsset = o.levels.empty();
    Layout l;
    l.name = m.procedure;
    l.paper = Paper::a4Portrait();
    l.detail = {250, 1800, p.width, 9200};
    l.font = font("Tahoma", 7);

    Band h = pageHeader(m, p, true, 1000);
    if (perAsset) headings(h, p, 1073, {{"Asset #", 31}, {"Description", 813}});
    else headings(h, p, 1073, {{"Code", 31}, {"Description", 510}, {"Type", 1802}});
    l.bands.push_back(h);

    for (std::size_t i = 0; i < o.levels.size(); ++i) l.breaks.push_back({breakName(i), std::string(o.levels[i].field)});
    if (o.levels.size() == 2) l.bands.push_back(groupHeader(o.levels[0], 0));

    Band d = common::flowBand("", 167, font("Tahoma", 7));
    if (perAsset) {
        // One short line per asset: number, the first characters of the
        // description, the five amounts.
        d.controls = {kit.field("ASS:AssetNo", "s16", 21, 21, 708),
                      styled(kit.field("ASS:Description", "s20", 813, 21, 1400), font("MS Sans Serif", 8))};
        for (int i = 0; i < 5; ++i)
            d.controls.push_back(kit.field(kAmounts[i], "n-19.2", p.amountX[i], 21, p.amountW, Align::Right));
    } else {
        d.name = "DETAIL1";  // prints nothing: it tallies the totals and drives the breaks
        d.height = 0;
    }
    l.bands.push_back(d);

    if (!perAsset) {
        const std::size_t inner = o.levels.size() - 1;
        const ScheduleLevel& il = o.levels[inner];
        Band line = groupFooter(inner, 188, font("Tahoma", 7));
        const std::string code(il.field);
        line.controls.push_back(kit.field(code, "s" + std::to_string(il.width), 31, 21, 470));
        if (!il.description.empty())
            line.controls.push_back(
                styled(kit.field(std::string(il.description), "s20", 510, 21, 1229), font("MS Sans Serif", 8)));
        line.controls.push_back(kit.field("ASS:Type:3", "ASS:Type", "s4", 1802, 21, 292));
        for (int i = 0; i < 5; ++i)
            line.controls.push_back(total(std::string(kAmounts[i]) + ":2", kAmounts[i], i == 4 ? "N-19.2" : "n19.2",
                                          TotalKind::Sum, breakName(inner), p.amountX[i], 21, p.amountW));
        l.bands.push_back(line);
        if (o.levels.size() == 2) {
            Band sub = groupFooter(0, 396, boldFont("Tahoma", 7));
            sums(sub, p, std::string(o.levels[0].footer), false, breakName(0), ":3", 115);
            l.bands.push_back(sub);
        }
    }
    Band g = common::flowBand("?GRANDTOTAL", 406, boldFont("Tahoma", 7));
    sums(g, p, "Grand Total :", perAsset, "", ":" + std::to_string(2 + o.levels.size()), 115);
    l.bands.push_back(g);
    l.bands.push_back(pageFooter(p, 11052));
    applyStandardTags(l);
    return l;
}

}  // namespace

LineAmounts lineAmounts(const Decimal& cost, const Decimal& month, const Decimal& ytd, const Decimal& prior,
                        const Decimal& rate) {
    LineAmounts a;
    a.cost = common::inChosenCurrency(cost, rate);
    a.month = common::inChosenCurrency(month, rate);
    a.ytd = common::inChosenCurrency(ytd, rate);
    a.prior = common::inChosenCurrency(prior, rate);
    a.netBookValue = a.cost - a.ytd - a.prior;
    return a;
}

Layout scheduleLayout(const ScheduleMember& m) {
    return m.kind == Kind::Detailed ? detailedLayout(m) : summaryLayout(m);
}

Response runSchedule(const ScheduleMember& m) {
    static const char* const lookups[] = {"Type", "Location", "CostCtr", "Category", "Branch"};
    fw::OpenedTables opened;
    if (!opened.open({"Asset", "Type", "Location", "CostCtr", "Category", "Branch"})) return Response::Cancelled;
    const std::optional<common::CompanyHeading> company = common::readCompanyHeading();
    if (!company) return Response::Cancelled;
    const ScheduleGlobals sel = globals();
    const ScheduleOrder& o = *m.order;

    struct Vars : common::ScheduleVars {
        LineAmounts a;
    } v;

    db::Table& asset = fw::Access("Asset").table();
    const db::Record& ar = asset.rec();
    Bindings b;
    v.bind(b, *company, sel, o, "GloForexRate1");
    b.bind(kAmounts[0], v.a.cost);
    b.bind(kAmounts[1], v.a.month);
    b.bind(kAmounts[2], v.a.ytd);
    b.bind(kAmounts[3], v.a.prior);
    b.bind(kAmounts[4], v.a.netBookValue);
    b.bindRecord(ar);
    for (const char* t : lookups) b.bindRecord(fw::Access(t).table().rec());
    Report report(scheduleLayout(m), b);

    fw::View view(asset);
    common::setScheduleWalk(view, o, v.from, v.to, ar, m.oneGroup ? sel.AssetGrp : std::string());
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.sort().field));

    RunSetup setup;
    setup.procedure = m.procedure;
    setup.program = "corvelle";
    setup.pdfName = m.pdfName;
    setup.generators = {Generator::Html, Generator::Pdf, Generator::Xml};
    RunHooks hooks;
    hooks.takeRecord = [&](Report& r) {
        v.purDate = company->date(int32_t(ar.num(ASS::PurDate)));
        v.today = company->date(today());
        v.totMonths = Decimal(common::remainingMonths(int32_t(ar.num(ASS::EXPDATE)), sel.GloClosingDate));
        if (m.original) {
            // The cost is kept in the asset's own currency; the depreciation
            // in the home currency, divided by the asset's rate.
            v.a = lineAmounts(Decimal(), ar.dec(ASS::DepMth), ar.dec(ASS::DepYtd), ar.dec(ASS::DepPrior),
                              ar.dec(ASS::EXRATE));
            v.a.cost = Decimal::divide(ar.dec(ASS::PurPriceOC), Decimal(1), 2);
            v.a.netBookValue = v.a.cost - v.a.ytd - v.a.prior;
        } else {
            v.a = lineAmounts(ar.dec(ASS::PurPrice), ar.dec(ASS::DepMth), ar.dec(ASS::DepYtd), ar.dec(ASS::DepPrior),
                              sel.GloForexRate);
        }
        r.print(m.kind == Kind::Summary && !o.levels.empty() ? "DETAIL1" : "");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::depnschedule
