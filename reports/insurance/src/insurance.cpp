// The insurance reports: one layout (a line per asset with its purchase
// price and insured value, a sub-total per code in the grouping orders, the
// grand total as at the latest update) in the chosen currency or in the
// original currency, for every asset group or for one, and the one
// procedure that runs every member.
#include <initializer_list>
#include <optional>

#include "qm/common/currency.h"
#include "qm/common/reportsupport.h"
#include "qm/common/schedules.h"
#include "qm/datetime.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/insurance/insurance.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::insurance {

using namespace qm::dict::fields;
using namespace qm::report;
using common::SortTab;

namespace {

constexpr const char* kBreak = "Order";
constexpr const char* kMaxLastUpdate = "ASS:LASTUPDATE";
const LayoutKit kit{167};
const LayoutKit detailKit{135};

// The group header of an order: the code (under "Asset #") and, for an
// order over a code table, the code's description (under "Description").
struct GroupLine {
    std::string codeLabel, descVar, descPicture;
};
std::optional<GroupLine> groupLineOf(SortTab tab) {
    switch (tab) {
        case SortTab::AssetNo:
        case SortTab::PurDate:
        case SortTab::TaxCat: return std::nullopt;
        case SortTab::Type: return GroupLine{"ASS:Type:2", "TYP:Description", "@s20"};
        case SortTab::Category: return GroupLine{"ASS:Category:2", "CAT:Description", "@s25"};
        case SortTab::Branch: return GroupLine{"ASS:Branch:2", "BRA:Desc", "@s20"};
        case SortTab::Location: return GroupLine{"ASS:Location:2", "LOC:Desctription", "@s20"};
        case SortTab::CostCenter: return GroupLine{"ASS:CostCtr:2", "COS:Description", "@s20"};
        case SortTab::IndexCode: return GroupLine{"ASS:IndexCode", "", ""};
        case SortTab::SubObject: return GroupLine{"ASS:SubObject", "", ""};
    }
    return std::nullopt;
}

// The heading's selection line but its range: the currency, the asset group
// and the date.
void currencyGroupAndDate(Band& header, const InsuranceMember& m) {
    const common::SortOrder& o = *m.order;
    const Thou y = 563;
    // The currency caption is String5:2, or String5:3 where the asset
    // group's caption takes String5:2.
    const std::string currencyLabel = m.oneGroup ? "String5:3" : "String5:2";
    if (m.original) {
        header.controls.push_back(
            kit.text(currencyLabel, "Original Currency :", m.oneGroup ? 3240 : 3281, y));
        header.controls.push_back(kit.field("GLO:OrigCurrency", "@s3", m.oneGroup ? 4219 : 4271, y));
    } else {
        // By asset number the line has room for the currency further right.
        struct At {
            Thou caption, code, at, rate;
        };
        const bool assetNo = o.tab == SortTab::AssetNo;
        const At at = m.oneGroup ? (assetNo ? At{3177, 3750, 3979, 4125} : At{2677, 3250, 3479, 3625})
                                 : (assetNo ? At{3677, 4260, 4500, 4677} : At{2646, 3229, 3469, 3646});
        header.controls.push_back(kit.text(currencyLabel, "Currency :", at.caption, y));
        header.controls.push_back(kit.field("GloForexCode", "@s3", at.code, y));
        header.controls.push_back(kit.text("String6", " @ ", at.at, y));
        header.controls.push_back(kit.field("GloForexRate", "@n18.10", at.rate, y));
    }
    if (m.oneGroup) {
        const bool assetNoChosen = !m.original && o.tab == SortTab::AssetNo;
        const Thou caption = m.original ? 5177 : assetNoChosen ? 5656 : 5458;
        const Thou value = m.original ? 5875 : assetNoChosen ? 6354 : 6156;
        header.controls.push_back(kit.text("String5:2", "Asset Group :", caption, y));
        header.controls.push_back(
            kit.field("AssetGrp", "@s1", value, y, 0, m.tealHeadingPage ? Align::Center : Align::Left));
    }
    header.controls.push_back(kit.text("String9", "Date :", 6688, y));
    header.controls.push_back(kit.field("VarTodayDate", "@s10", 7021, y, 0, Align::Right));
}

// The heading's range: "Print From :", the FROM code, "to " and the TO code.
void rangeLine(Band& header, const InsuranceMember& m) {
    const common::SortOrder& o = *m.order;
    const std::string pic = "@s" + std::to_string(o.width);
    const Thou y = 563;
    header.controls.push_back(kit.text("String5", "Print From :", 42, y));
    const Align values = m.tealHeadingPage ? Align::Center : Align::Left;
    header.controls.push_back(kit.field(std::string(o.fromName), pic, m.range.fromX, y, 0, values));
    header.controls.push_back(kit.text("String7", "to ", m.range.toCaptionX, y));
    header.controls.push_back(kit.field(std::string(o.toName), pic, m.range.toX, y, 0, values));
}

// The heading's controls stand in the order the XML writes them: the title,
// the currency, the asset group and the date; the box with the column
// headings, the company name among them; the range last.
Band pageHeader(const InsuranceMember& m) {
    Band header;
    header.kind = BandKind::PageHeader;
    header.x = 250, header.y = 500, header.width = 7750, header.height = 1115;
    header.font = font("Tahoma", 8);
    Control title = kit.text("String4", m.title, 0, 271, 7740, Align::Center);
    title.font = boldFont("Tahoma", 11);
    title.height = 229;
    header.controls = {title};
    currencyGroupAndDate(header, m);
    Control frame = kit.box("Box1", 0, 729, 7750, 292);
    if (m.tealHeadingPage) frame.border = colors::gray;
    header.controls.push_back(frame);
    struct H {
        const char *label, *caption;
        Thou x, width = 0;  // the width the teal page gives
    };
    auto headings = [&](std::initializer_list<H> hs) {
        for (const H& h : hs) {
            Control c = kit.text(h.label, h.caption, h.x, 792, m.tealHeadingPage ? h.width : 0);
            if (m.tealHeadingPage) {
                c.font = font("Tahoma", 8, colors::white);
                c.background = colors::darkTeal;
            }
            header.controls.push_back(c);
        }
    };
    headings({{"String43", "Branch", 2938, 344}, {"String28", "Description", 1042, 552}, {"String38", "Qty", 5115, 188},
              {"String27:2", "Grp", 4854, 177}, {"String44", "Purchase Price", 5760, 729},
              {"String45", "Amt Insured", 7115, 615}, {"String43:2", "Loc", 3385, 167},
              {"String41", "Cost", m.costHeadingX, 229}});
    Control co = kit.field("VarCoName:2", "VarCoName", "@s40", 10, 10, 7729, Align::Center);
    co.font = boldFont("Tahoma", 12, colors::teal);
    co.height = 208;
    header.controls.push_back(co);
    headings({{"String39", "PurDate", 4156, 406}, {"String40", "Type", 2292, 250}, {"String47", "Cat", 2615, 177},
              {"String27", "Asset #", 31}});
    rangeLine(header, m);
    return header;
}

// "Sub-Total :" or "Grand Total As At:", the count with "records" and the
// two sums over a rule; the grand total's as-at date after them. The
// controls stand in the order the XML writes them: a sub-total's count
// before its sums, the grand total's purchase price before its count.
// The counts and "records" are of regular weight but on the original-currency
// pages by asset number, branch, category, cost centre and index code for
// every group, where they take the band's bold.
void totalsLine(Band& b, const InsuranceMember& m, bool perGroup, const std::string& sums, Thou y, Thou ruleY) {
    const std::optional<Font> regular =
        m.original && !m.tealHeadingPage ? std::nullopt : std::optional(font("Tahoma", 7));
    const std::string group = perGroup ? kBreak : "";
    Control caption = perGroup ? kit.text("String46:2", "Sub-Total :", 1042, y)
                               : kit.text("String46", "Grand Total As At:", 1042, y);
    Control count = kit.total(perGroup ? "ASS:AssetNo:3" : "ASS:AssetNo:2", "", perGroup ? "@N7" : "@n9",
                              TotalKind::Count, group, 3323, y, 552);
    count.font = regular;
    Control records =
        kit.text(perGroup ? "String42:2" : "String42", "records", 3927, y, perGroup ? 365 : m.tealHeadingPage ? 302 : 0);
    records.font = regular;
    Control price = kit.total("FRXPurPrice" + sums, "FRXPurPrice", "@n19.2", TotalKind::Sum, group, 5333, y, 1156);
    Control insured = kit.total("FRXInsValue" + sums, "FRXInsValue", "@n19.2", TotalKind::Sum, group, 6573, y, 1156);
    if (perGroup) b.controls.insert(b.controls.end(), {caption, count, records, price, insured});
    else
        b.controls.insert(b.controls.end(), {caption, price, count, records, insured,
                                             kit.field("MaxLastUpDate", "@s10", 2281, y, 781)});
    b.controls.push_back(common::ruleLine(perGroup ? "Line1" : "Line2", 5375, ruleY, 2333));
}

}  // namespace

Layout insuranceLayout(const InsuranceMember& m) {
    const std::optional<GroupLine> group = groupLineOf(m.order->tab);
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {250, 1600, 7750, 9396}, font("Tahoma", 8));
    l.bands.push_back(pageHeader(m));

    if (group) {
        l.breaks.push_back({kBreak, std::string(m.order->fieldLabel)});
        Band gh = common::groupBand(BandKind::GroupHeader, kBreak, 198, boldFont("Tahoma", 7));
        // The description, where the order has one, before the code.
        if (!group->descVar.empty())
            gh.controls.push_back(kit.field(group->descVar, group->descPicture, 1042, 10, 1719));
        gh.controls.push_back(kit.field(group->codeLabel, std::string(m.order->fieldLabel),
                                        "@s" + std::to_string(m.order->width), 10, 10, 0));
        l.bands.push_back(std::move(gh));
    }

    // The chosen-currency reports over all groups by asset number, branch
    // and location keep the cost centre 310 wide, every other 320.
    const SortTab tab = m.order->tab;
    const bool narrowCost = !m.oneGroup && (tab == SortTab::AssetNo || (!m.original && (tab == SortTab::Branch ||
                                                                                        tab == SortTab::Location)));
    // In the order the XML writes them.
    Band detail = common::flowBand("", 167, font("Tahoma", 7));
    detail.controls = {
        detailKit.field("ASS:AssetNo", "@s16", 10, 10),
        detailKit.field("ASS:Description", "@s20", 1042, 10, 1177),
        detailKit.field("ASS:Type", "@s4", 2292, 10, 292),
        detailKit.field("ASS:Location", "@s6", 3354, 10, 417),
        detailKit.field("VarPurDate", "@s10", 4156, 10, 667),
        detailKit.field("ASS:FRSGroup", "@s1", 4854, 10, 125, Align::Center),
        detailKit.field("ASS:Quantity", "@n5.0", 5010, 10, 292, Align::Right),
        detailKit.field("FRXInsValue", "@n19.2", 6573, 10, 1156, Align::Right),
        detailKit.field("ASS:Branch", "@s6", 2917, 10, 417),
        detailKit.field("FRXPurPrice", "@n19.2", 5333, 10, 1156, Align::Right),
        detailKit.field("ASS:Category", "@s4", 2604, 10, 292),
        detailKit.field("ASS:CostCtr", "@s5", 3792, 10, narrowCost ? 310 : 320),
    };
    l.bands.push_back(std::move(detail));

    if (group) {
        Band gf = common::groupBand(BandKind::GroupFooter, kBreak, 344, boldFont("Tahoma", 7));
        totalsLine(gf, m, true, ":2", 94, 260);
        l.bands.push_back(std::move(gf));
    }

    Band grand = common::flowBand("?GRANDTOTAL", 448, boldFont("Tahoma", 7));
    Control latest = kit.field(kMaxLastUpdate, "@d6", 42, 73);
    latest.hidden = true;
    latest.total = totalOf(TotalKind::Maximum, "", {""});
    grand.controls.push_back(latest);
    totalsLine(grand, m, false, group ? ":3" : ":2", 135, 313);
    l.bands.push_back(std::move(grand));

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = 250, footer.y = 11000, footer.width = 7750, footer.height = 302;
    footer.font = italicFont("Tahoma", 7);
    // The number right-aligned in its picture's width from its place.
    footer.controls.push_back(kit.pageNumber("@N5", 7365, 63, 0));
    footer.controls.back().label = "ReportPageNumber";
    l.bands.push_back(std::move(footer));
    applyStandardTags(l);
    return l;
}

Response runInsurance(const InsuranceMember& m) {
    // The menu program is the PDF creator of these reports.
    common::ReportStart start({"fenwold", true});
    if (!start.open({ASS::Table, TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table, COM::Table},
                    common::CompanyRead::None))
        return Response::Cancelled;
    // The company record as the selection window read it: the report opens
    // the table but reads none of its own.
    const common::CompanyHeading& company = start.company();
    // The selection as it stands when the report starts.
    const common::SelectionGlobals sel = globals();
    const common::SortOrder& o = *m.order;

    struct Vars {
        std::string purDate, maxLastUpdate, from, to, assetGrp;
        Decimal price, insured;
    } v;
    v.from = sel.*o.from;
    v.to = sel.*o.to;
    v.assetGrp = sel.AssetGrp.substr(0, 1);

    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& ar = asset.rec();
    Bindings b;
    start.bindHeading(b);
    b.bind("VarPurDate", v.purDate);
    b.bind("MaxLastUpDate", v.maxLastUpdate);
    common::bindSelection(b, sel, o.fromName, v.from, o.toName, v.to, v.assetGrp);
    b.bind("FRXPurPrice", v.price);
    b.bind("FRXInsValue", v.insured);
    b.bindRecord(ar);
    for (std::string_view t : {TYP::Table, LOC::Table, COS::Table, CAT::Table, BRA::Table})
        b.bindRecord(fw::Access(t).table().rec());
    Report report(insuranceLayout(m), b);

    fw::View view(asset);
    view.setOrder(fw::ViewOrder::byKey(o.key));
    view.setRange(fw::ViewRange({}, fw::RangeValue(v.from), fw::RangeValue(v.to)));
    common::joinCodeTables(view);
    view.setQuickScan(true);
    view.setFilter(common::openAssetFilter(ar, m.oneGroup, sel.AssetGrp));

    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, int(o.field));

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    setup.xml.blanks = m.xmlBlanks;
    RunHooks hooks = start.hooks();
    hooks.takeRecord = [&](Report& r) {
        v.purDate = company.date(int32_t(ar.num(ASS::PurDate)));
        start.refresh();
        if (m.original) {
            v.price = ar.dec(ASS::PurPriceOC).round(2);
            v.insured = common::dividedByRate(ar.dec(ASS::InsValue), ar.dec(ASS::EXRATE));
        } else {
            v.price = common::dividedByRate(ar.dec(ASS::PurPrice), sel.GloForexRate);
            v.insured = common::dividedByRate(ar.dec(ASS::InsValue), sel.GloForexRate);
        }
        r.print("");
    };
    // The grand total is as at the latest update of the assets printed.
    hooks.beforePreview = [&](Report& r) {
        v.maxLastUpdate = company.date(r.totalValue(kMaxLastUpdate).day());
        r.print("?GRANDTOTAL");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::insurance
