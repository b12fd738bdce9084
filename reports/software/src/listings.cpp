// The software listings: two layouts (detailed, five lines and the remarks
// per item; summary, two lines per item or three in the expiry-date order),
// each at the chosen currency's rate or in each asset's original currency,
// and the one procedure that runs every member.
#include <optional>

#include "qm/common/currency.h"
#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "qm/softlist/softlist.h"

namespace qm::softlist {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

// Names the one group break. The group bands, the totals that restart per group and the entry in
// the layout's break list must all use the same name.
constexpr const char* kBreak = "Order";
// The bands span 250 to 8000 thousandths of an inch, within the A4 width of about 8268.
constexpr Thou kLeft = 250, kWidth = 7750;
const LayoutKit kit{167};

bool detailed(const SoftwareMember& m) { return m.kind == Kind::Detailed; }
// The expiry-date order has no groups, so its summary needs a detail band of its own that carries
// the date on each row.
bool expirySummary(const SoftwareMember& m) { return m.kind == Kind::Summary && m.order->tab == Tab::Expiry; }

// Takes and returns the control by value, so it can wrap a control inside an initialiser list.
Control withFont(Control c, Font f) {
    c.font = std::move(f);
    return c;
}

// An amount right-aligned so that it ends at `right`.
Control amount(std::string label, std::string var, std::string pic, Thou x, Thou y, Thou right, int points,
               bool bold) {
    // The width follows from the right edge: x 6500 with right 7740 gives 1240.
    Control c = kit.field(std::move(label), std::move(var), std::move(pic), x, y, right - x, Align::Right);
    c.font = bold ? boldFont("Tahoma", points) : font("Tahoma", points);
    return c;
}

// A count of rows, restarted at each break when perGroup is set and otherwise run over the whole
// report.
Control counted(std::string label, std::string pic, Thou x, Thou y, Thou w, bool perGroup) {
    // The variable is empty because the count comes from the total kind, not from a bound value;
    // the label only names the control.
    Control c = kit.field(std::move(label), "", std::move(pic), x, y, w, Align::Right);
    c.font = boldFont("Tahoma", 7);
    return totalled(c, TotalKind::Count, perGroup ? kBreak : "");
}

// Sums FRXPurPrice, the price already divided by the rate for each row, so a total adds up
// converted prices and not the stored ones.
Control summed(std::string label, Thou x, Thou y, Thou w, bool perGroup) {
    return totalled(amount(std::move(label), "FRXPurPrice", "n18.2", x, y, x + w, 7, true), TotalKind::Sum,
                    perGroup ? kBreak : "");
}

Control groupBox(std::string caption, Thou x, Thou y, Thou w, Thou h) {
    // Any caption other than Sub-Total gets the second label, so the two boxes of a grouped layout
    // have different names.
    std::string label = caption == "Sub-Total" ? "Group1" : "Group2";
    return kit.groupBox(std::move(label), std::move(caption), x, y, w, h);
}

// The page header: company, title, the range line with the currency and the
// date, and the grey strip of column captions.
Band pageHeader(const SoftwareMember& m) {
    const SoftwareOrder& o = *m.order;
    const bool det = detailed(m);
    // Only the range line's positions depend on the order; the rest of the heading depends on the
    // layout and the member.
    const RangeLine& r = det ? o.detailed : o.summary;
    Band h;
    h.kind = BandKind::PageHeader;
    h.x = kLeft, h.y = 700, h.width = kWidth, h.height = det ? 1427 : 1219;
    h.font = font("Tahoma", 8);
    auto& c = h.controls;
    Control co = kit.field("VarCoName", "s40", 10, 10, det ? 7760 : 7750, Align::Center);
    co.height = 208;
    c.push_back(withFont(co, boldFont("Tahoma", 12)));
    Control title = kit.text("String4", m.title, 10, det ? 260 : 281, 7750, Align::Center);
    title.height = 229;
    c.push_back(withFont(title, boldFont("Tahoma", 11)));
    // Shared by the two places where the original-currency line can stand. The conditions here and
    // below exclude each other, so a layout gets the line at most once, and a member at the chosen
    // rate gets none.
    auto originalCurrency = [&] {
        c.push_back(kit.text("String5:2", "Original Currency :", 3260, 542));
        c.push_back(kit.field("GLO:OrigCurrency", "s3", 4240, 542));
    };
    if (m.original && !m.currencyAfterCaptions) originalCurrency();
    c.push_back(kit.text("String9", "Date :", det ? 6688 : 6677, 542));
    const Thou dateX = det ? 7042 : 7010;
    // The width is whatever is left up to 7740, the edge where the prices end too: 7750 - 10 -
    // 7042 = 698 in the detailed layout and 730 in the summary.
    c.push_back(kit.field("VarTodayDate", "s10", dateX, 542, kWidth - 10 - dateX, Align::Right));

    // The column captions, white on the grey strip; the last of each list
    // follows the currency among the controls.
    Control strip = kit.box("Box1", 0, 719, kWidth, det ? 625 : 375);
    strip.fill = colors::gray;
    c.push_back(strip);
    struct Caption {
        const char* label;
        const char* text;
        Thou x, y;
        Thou w = 0;  // 0: as wide as its text
    };
    // The order of the entries is the order of the controls, and the last entry is held back until
    // after the currency. Software Co must therefore stay last here.
    static const std::vector<Caption> kDetailed = {
        {"String28", "Software Title/", 625, 740},   {"String32", "Record No /", 3375, 740},
        {"String35", "Purchase Date /", 4719, 740},  {"String38", "Install Date /", 5760, 740},
        {"String41", "Purchase Price", 6990, 740},   {"String36", "Serial No /", 625, 885},
        {"String29", "Version No /", 3375, 885},     {"String33", "Version Date /", 4719, 885},
        {"String31", "Expiry Date", 5760, 885},      {"String30", "Registration No /", 625, 1021},
        {"String30:2", "Operating System", 3375, 1021}, {"String39", "Vendor No /", 4719, 1021},
        {"String40", "CD Key", 625, 1167},           {"String37", "Media", 3375, 1167},
        {"String34", "Software Co", 4719, 1167},
    };
    // Op. System stands last although it is printed on the first caption line, for the same reason
    // as in the detailed list.
    static const std::vector<Caption> kSummary = {
        {"String28", "Software Title/", 625, 740},       {"String32", "Record No /", 3375, 740},
        {"String35", "Purchase Date /", 5760, 740},      {"String41", "Purchase Price", 6990, 740},
        {"String29", "Asset No & Description", 615, 885, 1865}, {"String33", "Version No", 3375, 885},
        {"String31", "Media", 4719, 885},                {"String39", "Expiry Date", 5760, 885},
        {"String34", "Op. System /", 4719, 740},
    };
    const std::vector<Caption>& captions = det ? kDetailed : kSummary;
    auto caption = [&](const Caption& k) {
        c.push_back(withFont(kit.text(k.label, k.text, k.x, k.y, k.w), font("Tahoma", 8, colors::white)));
    };
    // Stops one short of the end. Writing i + 1 on the left avoids the unsigned wrap that size() -
    // 1 would give for an empty list.
    for (std::size_t i = 0; i + 1 < captions.size(); ++i) caption(captions[i]);

    // The label String5:2 also names the original-currency caption. Only one of the two is made
    // for a member, so the name stays unique in the layout.
    if (!m.original) {
        c.push_back(kit.field("GloForexRate", "N18.10", r.rate, 542));
        c.push_back(kit.text("String5:3", " @ ", r.at, 542));
        c.push_back(kit.field("GloForexCode", "s3", r.code, 542));
        c.push_back(kit.text("String5:2", "Currency :", r.currency, 542));
    } else if (m.currencyAfterCaptions) {
        originalCurrency();
    }
    caption(captions.back());
    // The range line.
    const std::string pic = "s" + std::to_string(o.width);
    // Renaming changes only the label; the variable stays the global's name, which is what
    // runListing binds. Only the first label is tested, so an order that sets one must set both.
    const bool renamed = det && !o.detailedFromLabel.empty();
    c.push_back(kit.text("String5", "Print From :", 42, 542));
    c.push_back(kit.field(std::string(renamed ? o.detailedFromLabel : o.fromName), std::string(o.fromName), pic,
                          r.from, 542, 0));
    c.push_back(kit.text("String7", "to ", r.to, 542));
    c.push_back(kit.field(std::string(renamed ? o.detailedToLabel : o.toName), std::string(o.toName), pic,
                          r.toValue, 542, 0));
    return h;
}

// Called for grouped orders only. The items and their positions come from the order's table; this
// adds the band's height and font.
Band groupHeader(const SoftwareMember& m) {
    const SoftwareOrder& o = *m.order;
    const bool byAsset = o.tab == Tab::AssetNo;
    // For example, the category order is 208 high in the detailed layout and 240 in the summary,
    // while the asset order takes 188 and 198.
    const Thou height =
        detailed(m) ? (byAsset ? 188 : o.tab == Tab::Category ? 208 : 271) : (byAsset ? 198 : 240);
    Band g = common::groupBand(BandKind::GroupHeader, kBreak, height, boldFont("Tahoma", byAsset ? 7 : 8));
    for (const GroupItem& i : detailed(m) ? o.detailedGroup : o.summaryGroup)
        g.controls.push_back(
            kit.field(std::string(i.label), std::string(i.variable), std::string(i.picture), i.x, 10, i.width));
    return g;
}

// Builds one of three row layouts. The names starting with Var and FRXPurPrice are values that
// runListing computes for each row, and the others are read from the bound records. A new variable
// here needs a binding there.
Band detailBand(const SoftwareMember& m) {
    Band d = common::flowBand("", 0, font("Tahoma", 8));
    auto& c = d.controls;
    const Font bold = boldFont("Tahoma", 8);
    if (detailed(m)) {
        d.height = 1156;
        c = {
            withFont(kit.field("SOF:Title", "s35", 625, 21, 2677), bold),
            kit.field("SOF:RecNo:3", "SOF:RecNo", "N04", 3375, 21, 0),
            kit.field("VarPurDate", "s10", 4719, 21),
            kit.field("VarInstallDate", "s10", 5760, 21),
            amount("FRXPurPrice", "FRXPurPrice", "n18.2", 6500, 21, 7740, 7, false),
            kit.field("SOF:SerialNo", "s40", 625, 167, 2625),
            kit.field("SOF:VersionNo", "s18", 3375, 167, 1260),
            kit.field("VarVersionDate", "s10", 4719, 167),
            kit.field("VarExpiryDate", "s10", 5760, 167),
            kit.field("SOF:OS", "s15", 3375, 313, 1052),
            kit.field("SOF:VendorNo", "s9", 4719, 313),
            kit.field("SOF:RegNo", "s40", 625, 313, 2625),
            kit.field("SOF:Media", "s15", 3375, 458, 1031),
            kit.field("SOF:SoftCo", "s35", 4719, 458, 2292),
            kit.field("SOF:CDKey", "s40", 625, 458, 2625),
            kit.field("LOC:Desctription", "s18", 3375, 615, 1240),
            kit.field("COS:Description", "s15", 4719, 615, 1031),
            kit.field("BRA:Desc", "s20", 5760, 615, 1490),
            kit.field("SOF:AssetNo", "s16", 625, 615, 990),
            kit.field("ASS:Description", "s24", 1646, 615, 1604),
        };
        // The remarks are bound on their own from the record's memo, apart from the ordinary
        // fields, and are turned into a text control with its own height.
        Control remarks = kit.field("SOF:Remarks", "", 1219, 792, 5313);
        remarks.kind = ControlKind::Text;
        remarks.height = 188;
        c.push_back(remarks);
        c.push_back(kit.text("String52", "Remarks :", 625, 813));
        c.push_back(common::ruleLine("Line1", 604, 1042, 7083, colors::black));
    } else if (expirySummary(m)) {
        // Three lines at about 10, 156 and 313. The expiry date stands at the far left, before the
        // title at 688, where other orders would rely on a group heading.
        d.height = 594;
        c = {
            kit.field("SOF:Title", "s35", 688, 10, 2625),
            kit.field("CAT:Description", "s18", 3354, 10, 1281),
            kit.field("VarPurDate", "s10", 5740, 10),
            amount("FRXPurPrice", "FRXPurPrice", "n18.2", 6531, 10, 7740, 7, false),
            kit.field("SOF:VersionNo", "s18", 3354, 156, 1281),
            kit.field("SOF:OS", "s15", 4646, 10, 1042),
            kit.field("SOF:VendorNo", "s9", 5740, 146),
            kit.field("SOF:Media", "s15", 4646, 167, 1010),
            kit.field("SOF:AssetNo", "s16", 688, 156),
            kit.field("LOC:Desctription", "s18", 3354, 313, 1281),
            kit.field("COS:Description", "s18", 4646, 313, 1063),
            kit.field("BRA:Desc", "s20", 5740, 313, 927),
            kit.field("ASS:Description", "s40", 688, 302, 2583),
            kit.field("VarExpiryDate", "s10", 10, 10),
        };
        // Sets the title's font by position, so the title must remain the first control of this
        // list.
        c[0].font = bold;
    } else {
        // Two lines, at about 10 to 21 and 177; the expiry date and the asset share the second.
        d.height = 438;
        c = {
            withFont(kit.field("SOF:Title", "s35", 625, 21, 2625), bold),
            kit.field("SOF:RecNo:3", "SOF:RecNo", "N04", 3375, 10, 0),
            kit.field("VarPurDate", "s10", 5760, 21),
            amount("FRXPurPrice", "FRXPurPrice", "n18.2", 6542, 21, 7740, 7, false),
            kit.field("SOF:AssetNo:2", "SOF:AssetNo", "s16", 625, 177, 0),
            kit.field("SOF:VersionNo", "s20", 3375, 177),
            kit.field("VarExpiryDate", "s10", 5760, 177),
            kit.field("SOF:OS", "s15", 4719, 10),
            kit.field("SOF:Media", "s15", 4719, 177),
            kit.field("ASS:Description", "s25", 1698, 177, 1635),
        };
    }
    return d;
}

// The sub-total after each group: the count of its items and the sum of
// their prices, the sum declared before its caption (the XML's order).
Band groupFooter(const SoftwareMember& m) {
    // The asset order has its own positions in both layouts.
    const bool byAsset = m.order->tab == Tab::AssetNo;
    Band f = common::groupBand(BandKind::GroupFooter, kBreak, 0, boldFont("Tahoma", 8));
    auto& c = f.controls;
    if (detailed(m)) {
        f.height = byAsset ? 875 : 958;
        c.push_back(groupBox("Sub-Total", 5021, 104, 2719, 656));
        c.push_back(kit.text("String53", "No. of records :", byAsset ? 5323 : 5385, 281));
        // The count and the sum below end at the same edge: 6896 + 740 and 6917 + 719 both give
        // 7636, as does 6396 + 1240. Move a start and its width together.
        c.push_back(counted("SOF:RecNo", "N6", byAsset ? 6896 : 6917, 281, byAsset ? 740 : 719, true));
        c.push_back(summed("FRXPurPrice:2", 6396, 510, 1240, true));
        c.push_back(kit.text("String54", "Purchase Price :", 5323, 510));
    } else {
        f.height = byAsset ? 875 : 823;
        // Outside the asset order both lines move up by 93, from 281 to 188 and from 510 to 417,
        // to go with the shorter band.
        const Thou y = byAsset ? 281 : 188, y2 = byAsset ? 510 : 417;
        // The box has to be pushed first, because the loop below starts at index 1 to leave its
        // height alone.
        c.push_back(groupBox("Sub-Total", 5042, byAsset ? 104 : 21, 2698, 656));
        c.push_back(kit.text("String53", "No. of records :", 5417, y, 865));
        c.push_back(counted("SOF:RecNo", "N6", byAsset ? 7188 : 6906, y, byAsset ? 448 : 729, true));
        c.push_back(summed("FRXPurPrice:2", 6448, y2, 1188, true));
        c.push_back(kit.text("String54", "Purchase Price :", 5354, y2, 927));
        // The summaries' sub-total lines are lower than the detailed ones.
        for (std::size_t i = 1; i < c.size(); ++i) c[i].height = 146;
    }
    return f;
}

// Uses the same two totals as the sub-total but without a break name, so they run from the first
// row to the last.
Band grandTotal(const SoftwareMember& m) {
    const bool det = detailed(m);
    const bool narrow = m.order->tab == Tab::AssetNo || m.order->tab == Tab::Expiry;
    Band g = common::flowBand("?GRANDTOTAL", 771, boldFont("Tahoma", 8));
    auto& c = g.controls;
    // A grouped layout already uses FRXPurPrice:2 in its group footer, so the grand total takes
    // the next number. The expiry-date order has no group footer and keeps :2.
    const std::string sum = m.order->grouped() ? "FRXPurPrice:3" : "FRXPurPrice:2";
    c.push_back(groupBox("Grand Total", det ? 5021 : 5042, 10, det ? 2719 : 2698, 656));
    c.push_back(kit.text("String48", "No. of Records :", det ? (narrow ? 5323 : 5354) : 5385, 198));
    c.push_back(counted("SOF:RecNo:2", "N7", det ? 6792 : 6833, 198, det ? 844 : 802, false));
    c.push_back(kit.text("String49", "Purchase Price :", det ? 5323 : 5354, 427));
    c.push_back(summed(sum, det ? 6396 : 6448, 427, det ? 1240 : 1188, false));
    // Meant for the sum alone, so it must directly follow the push of that control.
    if (!det) c.back().height = 146;
    return g;
}

Band pageFooter(const SoftwareMember& m) {
    Band f;
    f.kind = BandKind::PageFooter;
    f.x = kLeft, f.y = 11000, f.width = kWidth, f.height = detailed(m) ? 302 : 240;
    f.font = italicFont("Tahoma", 7);
    f.controls.push_back(kit.pageNumber("N5", 7271, 42, 400));
    return f;
}

// The row source: each software item once, with its asset; or each asset
// in the order's key paired with each of its items in title order, so that
// an asset without software gives no row.
class ItemWalk : public RecordWalk {
public:
    // With `printWhenEmpty`, a walk that gives no row still gives one empty
    // "row" (isEmptyRun()), so that the listing prints its page.
    ItemWalk(RecordWalk& outer, fw::View* items, bool printWhenEmpty)
        : outer_(outer), items_(items), printWhenEmpty_(printWhenEmpty) {}
    // Clears both flags, so a walk can be started again after an empty or failed one.
    bool first() override {
        itemFailed_ = false;
        emptyRun_ = false;
        if (outer_.first() && settle()) return true;
        // An empty row is given only when the files were read without failure; otherwise a read
        // error would print as a listing with nothing in it.
        emptyRun_ = printWhenEmpty_ && !readFailed();
        return emptyRun_;
    }
    bool isEmptyRun() const { return emptyRun_; }
    // Finishes the current asset's items before moving the outer walk. With no item view each
    // outer row is already an item, so it goes straight to the outer walk.
    bool next() override {
        // The empty row stands alone, so the walk ends after it.
        if (emptyRun_) return false;
        if (items_ && nextItem()) return true;
        // nextItem gives false both at the end of the items and on an error; the flag tells them
        // apart, so that an error stops the walk instead of passing to the next asset.
        if (itemFailed_) return false;
        return outer_.next() && settle();
    }
    // Progress follows the outer rows alone and does not move while one asset's items are read.
    int percent() const override { return outer_.percent(); }
    bool readFailed() const override { return itemFailed_ || outer_.readFailed(); }

private:
    // Moves on from the current asset to the first one with an item.
    bool settle() {
        // Without an item view the outer row itself is the result.
        if (!items_) return true;
        for (;;) {
            // Starting the item view again for each asset makes it take up that asset's number. If
            // asset A has no items and B has two, the loop reads nothing for A, steps to B and
            // returns on B's first item; next() then gives the second.
            if (db::Status st = items_->top(); st && nextItem()) return true;
            if (itemFailed_ || !outer_.next()) return false;
        }
    }
    bool nextItem() {
        const db::Status st = items_->next();
        // The end of the items is the normal way out and is not reported. Any other status is
        // reported under the file's label and marks the walk as failed.
        if (!st && st.code != db::Err::EndOfFile) {
            fw::Access(items_->primary().def().label).report(MsgId::FileAccessError, st);
            itemFailed_ = true;
        }
        return bool(st);
    }
    // The outer walk and the item view are borrowed, not owned, and must outlive this object.
    RecordWalk& outer_;
    bool itemFailed_ = false;
    fw::View* items_;
    bool printWhenEmpty_, emptyRun_ = false;
};

}  // namespace

Layout listingLayout(const SoftwareMember& m) {
    Layout l = common::emptyLayout(m.procedure, Paper::a4Portrait(), {kLeft, 2100, kWidth, 9000}, font("Tahoma", 8));
    l.bands.push_back(pageHeader(m));
    // The break, the group header and the group footer go together. The expiry-date order has no
    // break field and gets none of them, which leaves the grand total as its only total.
    if (m.order->grouped()) {
        l.breaks.push_back({kBreak, std::string(m.order->field)});
        l.bands.push_back(groupHeader(m));
    }
    l.bands.push_back(detailBand(m));
    if (m.order->grouped()) l.bands.push_back(groupFooter(m));
    l.bands.push_back(grandTotal(m));
    l.bands.push_back(pageFooter(m));
    applyStandardTags(l);
    return l;
}

// The listings name the print-report menu as their PDF's creator, and ask
// for the output.
constexpr common::ReportProgram kListings{"fenwold", true};

// Opens the files, binds the variables, builds the row source for the order and then hands the
// walk and the hooks to the common report runner. The hooks refer to locals of this function.
Response runListing(const SoftwareMember& m) {
    // The first company record is read right after the progress window has
    // opened, before the output question.
    common::ReportStart start(kListings);
    if (!start.open({SOF::Table, ASS::Table, CAT::Table, BRA::Table, LOC::Table, COS::Table, VEN::Table, TYP::Table,
                     COM::Table},
                    common::CompanyRead::AfterProgressOpens, common::CompanyFrom::First))
        return Response::Cancelled;
    // The selection as it stands when the listing starts.
    const SoftwareGlobals sel = globals();
    const SoftwareOrder& o = *m.order;

    // These are bound once and filled again for each row, so they must keep their place for as
    // long as the report runs.
    struct Vars {
        std::string purDate, installDate, expiryDate, versionDate, startDate, endDate, from, to;
        Decimal price;
    } v;
    // The date order has null member pointers here, which must not be followed; its range texts
    // stay empty.
    if (!o.isDate()) v.from = sel.*o.from, v.to = sel.*o.to;

    db::Table& software = fw::Access(SOF::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& sr = software.rec();
    const db::Record& ar = asset.rec();
    Bindings b;
    start.bindHeading(b);
    b.bind("VarPurDate", v.purDate);
    b.bind("VarInstallDate", v.installDate);
    b.bind("VarExpiryDate", v.expiryDate);
    b.bind("VarVersionDate", v.versionDate);
    // The heading's range name is bound to the date text or to the code text, depending on the
    // order, so the page header needs no case of its own.
    b.bind(std::string(o.fromName), o.isDate() ? v.startDate : v.from);
    b.bind(std::string(o.toName), o.isDate() ? v.endDate : v.to);
    b.bind("GloForexCode", sel.GloForexCode);
    b.bind("GloForexRate", sel.GloForexRate);
    b.bind("GLO:OrigCurrency", sel.OrigCurrency);
    b.bind("FRXPurPrice", v.price);
    b.bind("SOF:Remarks", sr.memo);
    b.bindRecord(sr);
    b.bindRecord(ar);
    for (std::string_view t : {CAT::Table, BRA::Table, LOC::Table, COS::Table, VEN::Table})
        b.bindRecord(fw::Access(t).table().rec());
    Report report(listingLayout(m), b);

    // The asset's filter: open and not disposed; by expiry date also the
    // items that expire in the range, both ends included.
    const fw::ViewFilter open = common::openAssetFilter(ar, false, "");
    // Used by the orders that walk a key; the expiry-date order tests its range in the filter
    // instead.
    const fw::ViewRange range({}, fw::RangeValue(v.from), fw::RangeValue(v.to));
    std::optional<fw::View> rows, items;
    std::optional<common::ViewWalk> outer;
    if (o.source == Source::Software) {
        rows.emplace(software);
        if (o.isDate()) {
            // Items that expire on the same day follow each other by title.
            rows->setOrder(fw::ViewOrder::bySort({int(SOF::ExpiryDate), int(SOF::Title)}));
            // The bounds are copied into the filter, while the day is read from the current
            // software record at each call. An item with expiry day 0 is left out whenever the
            // start date is above 0.
            rows->setFilter([&, open, lo = sel.StartDate, hi = sel.EndDate] {
                const int64_t day = sr.num(SOF::ExpiryDate);
                return open() && day >= lo && day <= hi;
            });
        } else {
            // The key must deliver the rows in the order of the break field, or a group would be
            // split into several sub-totals.
            rows->setOrder(fw::ViewOrder::byKey(o.key));
            rows->setRange(range);
            rows->setFilter(open);
        }
        // A missing asset leaves its fields blank and so fails the filter.
        rows->addJoin(fw::Access(VEN::Table).table(), VEN::VendorNoKey, {SOF::VendorNo});
        rows->addJoin(fw::Access(CAT::Table).table(), CAT::CodeKey, {SOF::CATEGORY});
        // The filter above reads the asset's status through this join, so it is needed for
        // choosing the rows as well as for printing them.
        rows->addJoin(asset, ASS::AssetNoKey, {SOF::AssetNo});
        rows->setQuickScan(true);
        // The date sort is measured by the number of rows, as asset numbers do not rise steadily
        // in that order.
        outer.emplace(*rows, o.isDate() ? common::ViewWalk::Measure::Count : common::ViewWalk::Measure::Text,
                      int(SOF::AssetNo));
    } else {
        rows.emplace(asset);
        rows->setOrder(fw::ViewOrder::byKey(o.key));
        rows->setRange(range);
        // The asset is the outer record here, so its code tables can be joined directly; this is
        // why the row hook looks them up only for the other source.
        common::joinCodeTables(*rows);
        rows->addJoin(fw::Access(VEN::Table).table(), VEN::VendorNoKey, {ASS::VendNo});
        rows->setQuickScan(true);
        rows->setFilter(open);
        outer.emplace(*rows, common::ViewWalk::Measure::Text, ar.field(std::string(o.field)));
        items.emplace(software);
        items->setOrder(fw::ViewOrder::byKey(SOF::AssetNoKey));
        // The range refers to the asset record's field rather than to a copied value, so one view
        // serves every asset as the outer walk moves on.
        items->setRange(fw::ViewRange({fw::RangeValue::field(ar, ASS::AssetNo)}));
    }
    // The walk reads in short read transactions rather than locking the
    // files for every record.
    std::vector<db::Table*> together = {&software, &asset};
    // TYP is read with the others although its record is not bound above.
    for (std::string_view t : {CAT::Table, BRA::Table, LOC::Table, COS::Table, VEN::Table, TYP::Table})
        together.push_back(&fw::Access(t).table());
    outer->readTogether(together);
    // The null pointer tells the walk that the outer rows are already software items.
    ItemWalk walk(*outer, items ? &*items : nullptr, m.printsWhenEmpty);

    // The asset's branch, location and cost centre under an item read first.
    auto lookUp = [&](std::string_view table, db::AnyField field, db::AnyKey key, int assetField) {
        fw::FileManager& fm = fw::Access(table);
        // The code from the asset goes into the lookup table's own key field first, since the
        // fetch by key takes its value from there. The result is ignored, so an unknown code does
        // not stop the listing.
        fm[field] = std::string(ar.text(assetField));
        (void)fm.FetchOrClear(key);
    };

    RunSetup setup = start.setup(m.procedure, m.pdfName);
    // A file question cancelled from the preview's Print ends the listing as
    // a printed one.
    setup.cancelledFileEnds = true;
    RunHooks hooks;
    // The range dates: set when the report opens, or by each row printed (so
    // that a range without rows prints them blank).
    const auto rangeDates = [&] {
        // Only the expiry-date order binds these two texts; for the other orders setting them
        // changes nothing on the page.
        v.startDate = start.date(sel.StartDate);
        v.endDate = start.date(sel.EndDate);
    };
    start.readWhenOpened(hooks, [&] {
        if (!m.rangeDatesPerRow) rangeDates();
    });
    // Runs for each row that the walk gives. All the values must be set before the print at the
    // end, because the bands read them through the bindings.
    hooks.takeRecord = [&](Report& r) {
        // No row: the page prints as no record step had run.
        if (walk.isEmptyRun()) return start.blankHeading();
        if (m.rangeDatesPerRow) rangeDates();
        // These lookups depend on the asset joined to the current item, so they are repeated for
        // each row.
        if (o.source == Source::Software) {
            lookUp(BRA::Table, BRA::Code, BRA::CodeKey, ASS::Branch);
            lookUp(LOC::Table, LOC::Code, LOC::CodeKey, ASS::Location);
            lookUp(COS::Table, COS::Code, COS::CodeKey, ASS::CostCtr);
        }
        // The purchase date belongs to the asset, while the other three dates belong to the
        // software item.
        v.purDate = start.date(int32_t(ar.num(ASS::PurDate)));
        start.refresh();
        v.installDate = start.date(int32_t(sr.num(SOF::INSTALDATE)));
        v.expiryDate = start.date(int32_t(sr.num(SOF::ExpiryDate)));
        v.versionDate = start.date(int32_t(sr.num(SOF::VERSIONDATE)));
        // A member in original currency divides by the asset's own rate, the others by the rate
        // selected at the start. A price of 12.00 gives 6.00 at an asset rate of 2 and 4.00 at a
        // chosen rate of 3.
        v.price = common::dividedByRate(sr.dec(SOF::Price), m.original ? ar.dec(ASS::EXRATE) : sel.GloForexRate);
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

}  // namespace qm::softlist
