// The worksheet and discrepancy report families.
#include "qm/inv/reports.h"

#include <optional>

#include "qm/datetime.h"
#include "qm/dep/globals.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/frame/procedures.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/inv/globals.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "qm/wnd/common.h"

namespace qm::inv {

using namespace qm::report;
using namespace qm::dict::fields;

namespace {

const LayoutKit kit{150};

// The sizes a family prints in: its report's font (the detail lines) and
// its page number, which is italic; and where the page number starts.
struct Sizes {
    int text, pageNumber;
    Thou pageX = 7073;
};
constexpr Sizes kWorksheetSizes{8, 7, 7104};
constexpr Sizes kDiscrepancyByAssetNoSizes{7, 8}, kDiscrepancyByLocationSizes{7, 7};

// The shared page frame with the title; the family adds its heading line
// (at 500 in the header) and its column headings (at 760, on the grey box).
Layout frameLayout(std::string_view name, std::string title, Sizes sizes) {
    common::PageFrame f;
    f.title = std::move(title);
    f.pageFont = italicFont("Tahoma", sizes.pageNumber);
    f.pageX = sizes.pageX;
    f.boxY = 729;
    f.headerHeight = 1050;
    f.bodyTop = 1800;
    f.bodyHeight = 8700;
    f.footerY = 10600;
    Layout l = common::pageFrameLayout(std::string(name), f);
    l.font = font("Tahoma", sizes.text);
    return l;
}
constexpr Thou kHeadingY = 500, kCaptionY = 760;

// Every report of the physical inventory asks for its output target.
constexpr common::ReportProgram kInventoryReports{common::kProgram, true};

// Runs a member with the program's report services. Its company record is
// read from the key value the thread's buffer holds, in the run's
// initialisation right after the progress window has opened and before the
// output question.
Response run(common::ReportStart& start, Report& report, RecordWalk& walk, std::string_view procedure,
             RunHooks hooks, bool grandTotal) {
    RunSetup setup = start.setup(procedure, procedure);
    if (!grandTotal) setup.grandTotalBand.clear();
    start.readWhenOpened(hooks);
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// A range of one key's first component, both bounds included and taken as
// they stand: a blank bound is a blank value, not an open end.
fw::ViewRange rangeOf(const std::string& lo, const std::string& hi) {
    return fw::ViewRange({}, fw::RangeValue(lo), fw::RangeValue(hi));
}


// Where the heading line's range puts "to" and the TO bound, the FROM bound
// standing at 854.
struct RangePlaces {
    Thou toX, endX;
};
// The worksheets' pages give these places.
constexpr RangePlaces kWorksheetAssetNoRange{1948, 2208}, kWorksheetLocationRange{1323, 1573};
// The discrepancy reports' give none: each bound has room for its field's
// widest code in 8 point (16 wide letters 1603, 6 of them 601) and a blank
// before the next text.
constexpr RangePlaces kDiscrepancyAssetNoRange{2500, 2680}, kDiscrepancyLocationRange{1500, 1680};

// The heading line's range: "Print Asset No :" or "Print Location :", the
// FROM bound, "to" and the TO bound; `captionLabel` names the caption.
void rangeHeading(Band& header, bool location, const char* captionLabel, RangePlaces at) {
    header.controls.push_back(kit.text(captionLabel, location ? "Print Location :" : "Print Asset No :", 10, kHeadingY));
    header.controls.push_back(location ? kit.field("MainStartLoc", "@s6", 854, kHeadingY)
                                       : kit.field("MainStartNo", "@s16", 854, kHeadingY));
    header.controls.push_back(kit.text("String5:2", "to", at.toX, kHeadingY));
    header.controls.push_back(location ? kit.field("MainEndLoc", "@s6", at.endX, kHeadingY)
                                       : kit.field("MainEndNo", "@s16", at.endX, kHeadingY));
}

// The heading line's date at the right.
void dateHeading(Band& header) {
    header.controls.push_back(kit.text("String9", "Date :", 6385, kHeadingY));
    header.controls.push_back(kit.field("VarTodayDate", "@s10", 6750, kHeadingY));
}

// The group of each location: a break on `locationField` and its header
// with the code and the location's name.
void locationGroup(Layout& l, const std::string& locationField, Thou nameX, int fontSize) {
    l.breaks.push_back({"Location", locationField});
    Band gh;
    gh.kind = BandKind::GroupHeader;
    gh.group = "Location";
    gh.height = 200;
    gh.font = boldFont("Tahoma", fontSize);
    gh.controls = {kit.field(locationField + ":2", locationField, "@s6", 10, 20),
                   kit.field("LOC:Desctription", "@s20", nameX, 20)};
    l.bands.push_back(gh);
}

// What a report takes when it starts: the selection as it stands then, so
// that another window changing the shared selection cannot change a report
// that is running.
struct Selection {
    std::string startNo = dep::depGlobals().MainStartNo, endNo = dep::depGlobals().MainEndNo,
                startLoc = invGlobals().MainStartLoc, endLoc = invGlobals().MainEndLoc,
                rptType = invGlobals().RptType;

    void bind(Bindings& b) const {
        b.bind("MainStartNo", startNo);
        b.bind("MainEndNo", endNo);
        b.bind("MainStartLoc", startLoc);
        b.bind("MainEndLoc", endLoc);
        b.bind("RptType", rptType);
    }
    // The walk's order and range: by location (joined to its name) or by
    // asset number.
    void order(fw::View& view, bool byLocation, int locationKey, int locationField, int assetKey) const {
        if (byLocation) {
            view.setOrder(fw::ViewOrder::byKey(locationKey));
            view.setRange(rangeOf(startLoc, endLoc));
            view.addJoin(fw::Access(LOC::Table).table(), LOC::CodeKey, {locationField});
        } else {
            view.setOrder(fw::ViewOrder::byKey(assetKey));
            view.setRange(rangeOf(startNo, endNo));
        }
    }
};

}  // namespace

// ---------------------------------------------------------------- worksheets

const std::vector<WorksheetMember>& worksheetMembers() {
    static const std::vector<WorksheetMember> m{
        {"PhyInvByAssetNoRpt", false, "Physical Inventory Worksheet By Asset No"},
        {"PhyInvByLocRpt", true, "Physical Inventory Worksheet By Location"},
    };
    return m;
}

Layout worksheetLayout(const WorksheetMember& m) {
    Layout l = frameLayout(m.procedure, std::string(m.title), kWorksheetSizes);
    Band& header = common::pageHeaderOf(l);
    const bool loc = m.byLocation;
    rangeHeading(header, loc, "String5", loc ? kWorksheetLocationRange : kWorksheetAssetNoRange);
    dateHeading(header);
    const std::pair<const char*, const char*> captions[] = {{"String43", "Asset No"}, {"String28", "Description"},
                                                            {"String39", "Type"},     {"String40", "Cat"},
                                                            {"String39:3", "CCtr"},   {"String27", "Branch"},
                                                            {"String39:2", "Location"}, {"String38:2", "Quantity"}};
    const Thou xs[] = {10, 1219, 3854, 4281, 4708, 5135, 5708, 6656};
    for (int i = 0; i < 8; ++i)
        header.controls.push_back(common::columnHeading(captions[i].first, captions[i].second, xs[i], kCaptionY));

    if (loc) locationGroup(l, "ASS:Location", 1219, 8);
    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 200;
    detail.controls = {kit.field("ASS:AssetNo", "@s16", 21, 20),  kit.field("ASS:Description", "@s50", 1219, 20, 2510),
                       kit.field("ASS:Type", "@s4", 3854, 20),    kit.field("ASS:Category", "@s4", 4281, 20),
                       kit.field("ASS:CostCtr", "@s4", 4708, 20), kit.field("ASS:Branch", "@s6", 5135, 20),
                       kit.field("ASS:Location", "@s6", 5708, 20),
                       kit.text("String20", "__________________", 6365, 20)};
    l.bands.push_back(detail);
    applyStandardTags(l);
    return l;
}

Response runWorksheet(const WorksheetMember& m) {
    common::ReportStart start(kInventoryReports);
    if (!start.open({ASS::Table, LOC::Table, COM::Table}, common::CompanyRead::AfterProgressOpens))
        return Response::Cancelled;
    const Selection sel;

    db::Table& asset = fw::Access(ASS::Table).table();
    db::Table& location = fw::Access(LOC::Table).table();
    fw::View view(asset);
    sel.order(view, m.byLocation, ASS::LocationKey, ASS::Location, ASS::AssetNoKey);
    Bindings b;
    start.bindHeading(b);
    sel.bind(b);
    b.bindRecord(asset.rec());
    b.bindRecord(location.rec());
    Report report(worksheetLayout(m), b);
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, m.byLocation ? int(ASS::Location) : int(ASS::AssetNo));
    RunHooks hooks;
    hooks.takeRecord = [](Report& r) { r.print(""); };
    return run(start, report, walk, m.procedure, hooks, false);
}

// ---------------------------------------------------------------- discrepancies

const std::vector<DiscrepancyMember>& discrepancyMembers() {
    static const std::vector<DiscrepancyMember> m{
        {"DiscrepancyByAssetNoRpt", false, 0},  {"DiscrepancyByAssetNoRptL", false, 'L'},
        {"DiscrepancyByAssetNoRptQ", false, 'Q'}, {"DiscrepancyByAssetNoRptM", false, 'M'},
        {"DiscrepancyByAssetNoRptR", false, 'R'}, {"DiscrepancyByLocRpt", true, 0},
        {"DiscrepancyByLocRptL", true, 'L'},      {"DiscrepancyByLocRptQ", true, 'Q'},
        {"DiscrepancyByLocRptM", true, 'M'},      {"DiscrepancyByLocRptR", true, 'R'},
    };
    return m;
}

namespace {
// The columns of the discrepancy line. The asset number, the date and the
// two locations each have room for their field's widest value in 7 point
// (16 wide letters 1403, 6 of them 526) and a blank before the next column;
// the description, longer than the line could hold, takes the room that is
// left and is cut at the date.
constexpr Thou kDescX = 1450, kDateX = 3300, kRegLocX = 3870, kPhyLocX = 4430, kRegQtyX = 4990, kPhyQtyX = 5490,
               kDiffX = 5990, kFlagX = 6650, kFlagStep = 210, kFlagSide = 130;
// The filter's caption after the widest asset-number range of the heading.
constexpr Thou kFilterX = 4400;
// The location's name beside its widest code in the group header (6 wide
// letters in 7-point bold: 600).
constexpr Thou kLocationNameX = 660;
}  // namespace

Layout discrepancyLayout(const DiscrepancyMember& m) {
    Layout l = frameLayout(m.procedure,
                           m.byLocation ? "Discrepancy Report By Location" : "Discrepancy Report By Asset No",
                           m.byLocation ? kDiscrepancyByLocationSizes : kDiscrepancyByAssetNoSizes);
    Band& header = common::pageHeaderOf(l);
    const bool loc = m.byLocation;
    // The filtered members name their kind.
    rangeHeading(header, loc, m.kind && !loc ? "String5:3" : "String5",
                 loc ? kDiscrepancyLocationRange : kDiscrepancyAssetNoRange);
    if (m.kind) {
        header.controls.push_back(kit.text(loc ? "String5:3" : "String5", "Record Filter :", kFilterX, kHeadingY));
        header.controls.push_back(kit.field("RptType", "@s1", kFilterX + 750, kHeadingY));
    }
    dateHeading(header);
    struct H {
        const char* label;
        const char* caption;
        Thou x;
    };
    const H hs[] = {{"String43", "Asset No", 10},       {"String28", "Description", kDescX},
                    {"String39", "Date", kDateX},       {"String40", "RegLoc", kRegLocX},
                    {"String39:3", "PhyLoc", kPhyLocX}, {"String27", "RegQty", kRegQtyX + 100},
                    {"String39:2", "PhyQty", kPhyQtyX + 100}, {"String38:2", "Diff", kDiffX + 250}};
    for (const H& x : hs) header.controls.push_back(common::columnHeading(x.label, x.caption, x.x, kCaptionY));
    // The four kinds' letters, each centred over its check box.
    const char* const letters[] = {"L", "Q", "M", "R"};
    for (int i = 0; i < 4; ++i) {
        Control c = common::columnHeading("String38:" + std::to_string(i + 3), letters[i], kFlagX + i * kFlagStep,
                                          kCaptionY);
        c.width = kFlagSide, c.align = Align::Center;
        header.controls.push_back(std::move(c));
    }

    if (loc) locationGroup(l, "IDC:Location", kLocationNameX, 7);
    Band detail;
    detail.kind = BandKind::Detail;
    detail.height = 180;
    detail.controls = {kit.field("IDC:AssetNo", "@s16", 10, 10),       kit.field("ASS:Description", "@s50", kDescX, 10, kDateX - kDescX - 50),
                       kit.field("VarPhyDate", "@s10", kDateX, 10),    kit.field("IDC:Location", "@s6", kRegLocX, 10),
                       kit.field("IDC:InvLoc", "@s6", kPhyLocX, 10),
                       kit.field("IDC:Quantity", "@n-8.0", kRegQtyX, 10, kHeadingY, Align::Right),
                       kit.field("IDC:InvQty", "@n-8.0", kPhyQtyX, 10, kHeadingY, Align::Right),
                       kit.field("VarQty", "@n-10.0", kDiffX, 10, 600, Align::Right)};
    // The four kinds as check boxes without a caption, ticked when the flag is 1.
    const char* flags[] = {"IDC:L", "IDC:Q", "IDC:M", "IDC:R"};
    for (int i = 0; i < 4; ++i)
        detail.controls.push_back(
            kit.checkBox("Check" + std::to_string(i + 1), flags[i], "", kFlagX + i * kFlagStep, 20, kFlagSide));
    l.bands.push_back(detail);

    if (loc) {
        Band gf;
        gf.kind = BandKind::GroupFooter;
        gf.group = "Location";
        gf.height = 250;
        gf.font = boldFont("Tahoma", 7);
        gf.controls.push_back(kit.text("String29:7", "No. of records (Location) :", 10, 40));
        Control count = kit.field("IDC:AssetNo:3", "", "@N7", 1500, 40);
        count.total = totalOf(TotalKind::Count, "Location", {""});
        gf.controls.push_back(count);
        l.bands.push_back(gf);
    }
    Band total;
    total.kind = BandKind::Detail;
    total.name = "?GRANDTOTAL";
    total.inGroups = false;
    total.height = 1100;
    total.font = font("Tahoma", 7);
    Control caption = kit.text("String29", "Total number of records :", 10, 60);
    caption.font = boldFont("Tahoma", 7);
    Control count = kit.field("IDC:AssetNo:2", "", "@N7", 1500, 60);
    count.font = boldFont("Tahoma", 7);
    count.total = totalOf(TotalKind::Count, "", {""});
    total.controls = {caption, count, kit.text("String29:6", "Notes:", 10, 300),
                      kit.text("String29:2", "L = Discrepancy in location", 10, 450),
                      kit.text("String29:3", "Q = Discrepancy in quantity", 10, 600),
                      kit.text("String29:4", "M = Missing or lost item", 10, 750),
                      kit.text("String29:5", "R = Item not in asset register", 10, 900)};
    l.bands.push_back(total);
    applyStandardTags(l);
    return l;
}

Response runDiscrepancy(const DiscrepancyMember& m) {
    common::ReportStart start(kInventoryReports);
    if (!start.open({IDC::Table, ASS::Table, LOC::Table, COM::Table}, common::CompanyRead::AfterProgressOpens))
        return Response::Cancelled;
    const Selection sel;

    db::Table& disc = fw::Access(IDC::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    db::Table& location = fw::Access(LOC::Table).table();
    const db::Record& e = disc.rec();
    fw::View view(disc);
    sel.order(view, m.byLocation, IDC::LocationKey, IDC::Location, IDC::AssetNoKey);
    view.addJoin(asset, ASS::AssetNoKey, {IDC::AssetNo});
    if (m.kind) {
        const int flag = m.kind == 'L' ? int(IDC::L) : m.kind == 'Q' ? int(IDC::Q) : m.kind == 'M' ? int(IDC::M)
                                                                                                     : int(IDC::R);
        view.setFilter([&e, flag] { return e.num(flag) == 1; });
    }
    struct Line {
        std::string phyDate;
        Decimal qty;
    } v;
    Bindings b;
    start.bindHeading(b);
    sel.bind(b);
    b.bind("VarPhyDate", v.phyDate);
    b.bind("VarQty", v.qty);
    b.bindRecord(e);
    b.bindRecord(asset.rec());
    b.bindRecord(location.rec());
    Report report(discrepancyLayout(m), b);
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, m.byLocation ? int(IDC::Location) : int(IDC::AssetNo));
    RunHooks hooks;
    hooks.takeRecord = [&](Report& r) {
        v.phyDate = start.date(int32_t(e.num(IDC::DATE)));
        v.qty = e.dec(IDC::Quantity) - e.dec(IDC::InvQty);
        r.print("");
    };
    return run(start, report, walk, m.procedure, hooks, true);
}

// ---------------------------------------------------------------- by name

void registerInventoryReports() {
    common::addFamily(common::reportCatalog(), worksheetMembers(), runWorksheet);
    common::addFamily(common::reportCatalog(), discrepancyMembers(), runDiscrepancy);
    for (const WorksheetMember& m : worksheetMembers())
        frame::procedures().add(std::string(m.procedure), [&m] { runWorksheet(m); });
    for (const DiscrepancyMember& m : discrepancyMembers())
        frame::procedures().add(std::string(m.procedure), [&m] { runDiscrepancy(m); });
}

}  // namespace qm::inv
