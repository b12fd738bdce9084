// The equipment-assignment reports and their window.
#include "qm/printmenu/assignment.h"

#include <optional>
#include <string>

#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/datetime.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/view.h"
#include "qm/picture.h"
#include "qm/printmenu/menu.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "reportitems.h"
#include "selectionparts.h"

namespace qm::printmenu {

using namespace qm::report;
using namespace qm::dict::fields;

namespace {

// Prints six assignment listings from one table of members and shows the window that picks among
// them. A print button leads to printAssignment, which checks the range held in the menu's globals
// and passes the matching member to runAssignment. That opens the tables, gets its page from
// shapeOf through assignmentLayout, and walks the assignments joined to their asset and custodian.
// The layout refers to variables by name and runAssignment binds those same names, so a name
// changed on one side must change on the other.
const std::vector<AssignMember> kMembers = {
    {"EOAAssetNoRpt", "Equipment On Assignment Listing By Asset No", false, AssignRange::AssetNo},
    {"EOACustIDRpt", "Equipment On Assignment Report By Custodian ID", false, AssignRange::Custodian},
    {"EOAAssignDateRpt", "Equipment On Assignment Report By Assignment Date", false, AssignRange::AssignDate},
    {"EAHistoryAssetNoRpt", "Equipment Assignment History Report By Asset No", true, AssignRange::AssetNo},
    {"EAHistoryCustIDRpt", "Equipment Assignment History Report By Custodian ID", true, AssignRange::Custodian},
    {"EAHistoryAssignDateRpt", "Equipment On Assignment History Report By Assignment Date", true,
     AssignRange::AssignDate},
};

// Ties the break to its header and footer bands; all three must carry the same name.
constexpr const char* kGroup = "Assignment";
// The page is 7750 wide; the amounts stand right-aligned in boxes 760 wide
// from 6948 (by custodian from 6938).
constexpr Thou kPageWidth = 7750, kAmountWidth = 760;

// The variable's name serves as the control's name too. The right edge falls at 6948 + 760 = 7708,
// or at 6938 + 760 = 7698 by custodian, both inside the page width of 7750.
Item amount(const char* var, Thou y, Thou x = 6948) { return {var, var, "@n14.2", x, y, kAmountWidth, Look::Right}; }

// Holds what differs between the layouts. shapeOf fills it by position, so a field put in the
// middle shifts the values after it; a new one belongs at the end with a default, as countY has.
struct Shape {
    PageShape page;
    Items range, headings, group, detail;
    Thou detailHeight;
    // Has to agree with the key runAssignment orders by. Otherwise the records of one asset or
    // custodian would not stand together and its header would print more than once.
    const char* breakField;  // null: no groups
    bool boldGroup;          // the group header all bold, else in the report's font
    Thou groupFooter;        // the gap after a group, 0 for none
    Thou countCaptionX, countX;
    Thou countY = 94;  // the total line's
};

// A chain of returns whose order counts: asset number on assignment, then the other asset number
// case, which can only be the history, then custodian; what is left is the assignment date. The
// last two layouts serve both the current and the history member and settle their small
// differences by the flag.
Shape shapeOf(const AssignMember& m) {
    const Thou y = 542;
    Items range;
    switch (m.range) {
        case AssignRange::AssetNo:
            range = {{"MainStartNo", "MainStartNo", "@s16", 688, y},
                     {"", "to ", nullptr, 1760, y},
                     {"MainEndNo", "MainEndNo", "@s16", 1917, y}};
            break;
        case AssignRange::Custodian:
            range = {{"MainStartVendor", "MainStartVendor", "@s9", 688, y},
                     {"", "to ", nullptr, 1344, y},
                     {"MainEndVendor", "MainEndVendor", "@s9", 1531, y}};
            break;
        // Here VarStartDate and VarEndDate carry the period entered. In the layouts of the other
        // two ranges VarStartDate stands in the detail as the date assigned, so takeRecord fills
        // it in two ways.
        case AssignRange::AssignDate:
            range = {{"VarStartDate", "VarStartDate", "@s10", 688, y},
                     {"", "to ", nullptr, 1396, y},
                     {"VarEndDate", "VarEndDate", "@s10", 1573, y}};
            break;
    }
    // Added around the limits after the range is chosen, so the caption in front and today's date
    // at the right are the same on all six reports.
    range.insert(range.begin(), {"", "Print From :", nullptr, 42, y});
    range.push_back({"String9", "Date :", nullptr, 6688, y});
    range.push_back({"VarTodayDate", "VarTodayDate", "@s10", 7042, y});

    // Patterns without a place of their own, since each layout puts the two numbers elsewhere.
    const Item tel{"VarTel", "VarTel", "@s15", 0, 0}, hp{"VarHP", "VarHP", "@s15", 0, 0};
    // Takes the item by value, so the constant handed in stays unchanged and can be placed again.
    auto at = [](Item i, Thou x, Thou y0) {
        i.x = x, i.y = y0;
        return i;
    };
    // No group is needed: the asset, its custodian and its values all stand in one detail entry of
    // three rows, at about 10, 167 and 323. That makes its height of 563 the largest of the
    // layouts.
    if (m.range == AssignRange::AssetNo && !m.history)
        return {{1354, 719, 510, 250, 2100},
                range,
                {{"", "Asset No", nullptr, 21, 740},        {"", "Description /", nullptr, 1115, 740},
                 {"", "CustodianID", nullptr, 3583, 740},   {"", "Name /", nullptr, 4333, 740},
                 {"", "Type", nullptr, 6635, 740},          {"", "Date Taken /", nullptr, 7042, 740},
                 {"", "Type /", nullptr, 1115, 885},        {"", "Category", nullptr, 1573, 885},
                 {"", "Location", nullptr, 2177, 885},      {"", "Cost Ctr /", nullptr, 2927, 885},
                 {"", "Telephone No /", nullptr, 4333, 885}, {"", "Handphone No", nullptr, 5583, 885},
                 {"", "Dd Returned", nullptr, 7042, 885},   {"", "PurDate", nullptr, 1115, 1021},
                 {"", "PurPrice", nullptr, 2188, 1021},     {"", "NBV", nullptr, 3219, 1021},
                 {"", "Company", nullptr, 4333, 1021}},
                {},
                {{"ASM:AssetNo", "ASM:AssetNo", "@s16", 21, 10},
                 {"ASS:Description", "ASS:Description", "@s35", 1115, 21, 2302, Look::Sans},
                 {"ASM:CustodianID", "ASM:CustodianID", "@s9", 3583, 10},
                 {"ASM:Name", "ASM:Name", "@s35", 4333, 21, 2260, Look::Sans},
                 {"CUS:Type", "CUS:Type", "@s1", 6750, 10},
                 {"VarStartDate", "VarStartDate", "@s10", 7042, 10},
                 {"ASM:Type", "ASM:Type", "@s4", 1115, 167},
                 {"ASM:Category", "ASM:Category", "@s4", 1698, 167},
                 {"ASS:Location", "ASS:Location", "@s6", 2167, 167},
                 {"ASS:CostCtr", "ASS:CostCtr", "@s5", 3052, 167},
                 at(tel, 4333, 167),
                 at(hp, 5583, 167),
                 {"VarReturnDate", "VarReturnDate", "@s10", 7042, 167},
                 {"VarPurchaseDate", "VarPurchaseDate", "@s10", 1115, 323},
                 {"ASS:PurPrice", "ASS:PurPrice", "@n14.2", 1833, 323, kAmountWidth, Look::Right},
                 {"NetBookValue", "NetBookValue", "@n14.2", 2667, 323, kAmountWidth, Look::Right},
                 {"CUS:Company", "CUS:Company", "@s35", 4333, 333, 2313, Look::Sans}},
                563,
                nullptr,
                false,
                0,
                1115,
                2865,
                83};
    // Reached only for the history. An asset can have many assignments, so its description,
    // purchase date, price and net book value go once into the group header, and each assignment
    // adds an entry with the custodian, the numbers and the two dates.
    if (m.range == AssignRange::AssetNo)
        return {{1229, 719, 417, 281, 2000},
                range,
                {{"", "Asset No", nullptr, 21, 740},        {"", "CustodianID", nullptr, 1177, 740},
                 {"", "Custodian Name /", nullptr, 1896, 740}, {"", "Type", nullptr, 4188, 740},
                 {"", "Telephone No /", nullptr, 4500, 740}, {"", "Handphone No", nullptr, 5594, 740},
                 {"", "Fax No", nullptr, 6719, 740},        {"", "Date Assigned", nullptr, 1896, 885},
                 {"", "Date Returned", nullptr, 2990, 885}, {"", "Company", nullptr, 4500, 885}},
                {{"ASM:AssetNo", "ASM:AssetNo", "@s16", 21, 21},
                 {"ASS:Description", "ASS:Description", "@s35", 1240, 31, 2729, Look::SansBold},
                 {"", "PurDate:", nullptr, 4042, 21},
                 {"VarPurchaseDate", "VarPurchaseDate", "@s10", 4604, 21},
                 {"", "Type:", nullptr, 5646, 21},
                 {"ASM:Type", "ASM:Type", "@s4", 6042, 21},
                 {"", "Price:", nullptr, 6604, 21},
                 amount("ASS:PurPrice", 21),
                 {"", "Category:", nullptr, 5427, 177},
                 {"ASM:Category", "ASM:Category", "@s4", 6042, 177},
                 {"", "NBV:", nullptr, 6646, 177},
                 amount("NetBookValue", 177)},
                {{"ASM:CustodianID", "ASM:CustodianID", "@s9", 1240, 10},
                 {"ASM:Name", "ASM:Name", "@s35", 1896, 21, 2292, Look::Sans},
                 {"CUS:Type", "CUS:Type", "@s1", 4240, 10},
                 at(tel, 4500, 10),
                 at(hp, 5594, 10),
                 {"VarFax", "VarFax", "@s15", 6719, 10},
                 {"VarStartDate", "VarStartDate", "@s10", 1896, 177},
                 {"VarReturnDate", "VarReturnDate", "@s10", 2990, 177},
                 {"CUS:Company", "CUS:Company", "@s40", 4500, 188, 3146, Look::Sans}},
                427,
                "ASM:AssetNo",
                false,  // only the description is bold
                0,
                1240,
                2594};
    // The reverse of the asset history: the custodian's name, company and numbers form the group
    // header and the assets are the detail. The total's caption at 865 lines up with the asset
    // number column.
    if (m.range == AssignRange::Custodian)
        return {{1229, 719, 417, Thou(m.history ? 260 : 271), 2000},
                range,
                {{"", "AssetNo", nullptr, 865, 740},
                 {"", "Description /", nullptr, 2177, 740},
                 {"", m.history ? "Date Purchased" : "PurchaseDate", nullptr, 5052, 740},
                 {"", "Date Assigned", nullptr, 5990, 740},
                 {"", "PurPrice", nullptr, 7292, 750},
                 {"", "Type", nullptr, 2177, 885},
                 {"", "Category", nullptr, 2906, 885},
                 {"", "Location", nullptr, 3635, 885},
                 {"", "CostCtr", nullptr, 4490, 885},
                 {"", "Date Returned", nullptr, 5990, 885},
                 {"", "NBV", nullptr, 7500, 885}},
                {{"ASM:CustodianID", "ASM:CustodianID", "@s9", 31, 10},
                 {"ASM:Name", "ASM:Name", m.history ? "@s40" : "@s38", 865, 10, 3010},
                 {"CUS:Type", "CUS:Type", "@s1", 4031, 10},
                 {"", "Tel:", nullptr, 4677, 10},
                 at(tel, 4979, 10),
                 {"", "Fax:", nullptr, 6240, 10},
                 {"VarFax", "VarFax", "@s15", 6542, 10},
                 {"CUS:Company", "CUS:Company", "@s35", 865, 167, m.history ? Thou(2677) : 2771},
                 {"", "HdPhone:", nullptr, 4333, 167},
                 at(hp, 4979, 167)},
                {{"ASM:AssetNo", "ASM:AssetNo", "@s16", 865, 10},
                 {"ASS:Description", "ASS:Description", "@s40", 2177, 21, 2615, Look::Sans},
                 {"VarPurchaseDate", "VarPurchaseDate", "@s10", 5052, 10},
                 {"VarStartDate", "VarStartDate", "@s10", 5990, 10},
                 amount("ASS:PurPrice", 10, 6938),
                 {"ASM:Type", "ASM:Type", "@s4", 2177, 167},
                 {"ASM:Category", "ASM:Category", "@s4", 2906, 167},
                 {"ASS:Location", "ASS:Location", "@s6", 3635, 167},
                 {"ASS:CostCtr", "ASS:CostCtr", "@s5", 4490, 167},
                 {"VarReturnDate", "VarReturnDate", "@s10", 5990, 167},
                 amount("NetBookValue", 167, 6938)},
                427,
                "ASM:CustodianID",
                true,
                198,
                865,
                2094};
    // The second detail row stands at 156 in the history, whose band is 375 high, and at 167 in
    // the other report, whose band is 427 high. The custodian's name is set a little lower than
    // its row, at 167 and 177.
    const Thou line2 = m.history ? 156 : 167;
    return {{1229, 719, 417, 271, 2000},
            range,
            {{"", "AssignDate", nullptr, 42, 740},        {"", "AssetNo", nullptr, 865, 740},
             {"", "Description /", nullptr, 2063, 740},   {"", "Type", nullptr, 4563, 740},
             {"", "Date Purchased", nullptr, 4948, 740},  {"", "Tel No", nullptr, 5844, 740},
             {"", "PurPrice", nullptr, 7302, 740},        {"", "Custodian ID", nullptr, 865, 896},
             {"", "Custodian Name", nullptr, 2063, 896},  {"", "Date Returned", nullptr, 4948, 896},
             {"", "HdPhone No", nullptr, 5844, 896},      {"", "NBV", nullptr, 7510, 896}},
            {},
            {{"VarAssignDate", "VarAssignDate", "@s10", 42, 10, 677},
             {"ASM:AssetNo", "ASM:AssetNo", "@s16", 865, 10, 1052},
             {"ASS:Description", "ASS:Description", m.history ? "@s38" : "@s100", 2063, m.history ? 10 : 21,
              m.history ? 2479 : 2438, Look::Sans},
             {"CUS:Type", "CUS:Type", "@s1", 4646, 10},
             {"VarPurchaseDate", "VarPurchaseDate", "@s10", 4948, 10},
             at(tel, 5844, 10),
             amount("ASS:PurPrice", 10),
             {"ASM:CustodianID", "ASM:CustodianID", "@s9", 865, line2},
             {"ASM:Name", "ASM:Name", m.history ? "@s38" : "@s40", 2063, m.history ? 167 : 177,
              m.history ? 2448 : 0, Look::Sans},
             {"VarReturnDate", "VarReturnDate", "@s10", 4948, line2},
             at(hp, 5844, line2),
             amount("NetBookValue", line2)},
            m.history ? Thou(375) : Thou(427),
            nullptr,
            false,
            0,
            865,
            2094};
}

}  // namespace

// The pictures have room for 3 + 8 = 11 and 3 + 3 + 4 = 10 digits. The code must match exactly: a
// lower-case "l" gives the stored text back as it is. Callers cut the trailing blanks first.
std::string reportTelephone(std::string_view format, std::string_view stored) {
    if (format == "L") return Picture("@P###-########P").formatText(stored);
    if (format == "I") return Picture("@P###-###-####P").formatText(stored);
    return std::string(stored);
}

const std::vector<AssignMember>& assignmentReports() { return kMembers; }

// Adds the bands in the order they print: page header, group header, detail, group footer and
// grand total. The group bands are present only where the shape asks for them.
Layout assignmentLayout(const AssignMember& m) {
    const Shape s = shapeOf(m);
    // The same counter is handed to each numberCaptions call and at the end names the total's
    // caption. It starts at 20, clear of the "String9" that the range line names itself.
    int n = 20;
    const Items line = numberCaptions(s.range, n);
    const Items headings = numberCaptions(s.headings, n);
    PageShape page = s.page;
    page.x = 250, page.width = kPageWidth;
    Layout l = reportPage(m.procedure, m.title, page, line, headings);
    for (Control& c : common::pageHeaderOf(l).controls)
        if (c.kind == ControlKind::Box) c.x = 10;
    // True for the asset number history and both custodian reports; the other three print plain
    // detail lines.
    if (s.breakField) {
        l.breaks.push_back({kGroup, s.breakField});
        Band gh = s.boldGroup ? groupHeader(kGroup, 458) : common::groupBand(BandKind::GroupHeader, kGroup, 458);
        placeAll(gh, numberCaptions(s.group, n));
        const bool byAsset = m.range == AssignRange::AssetNo;
        // The rule starts further right for the asset history but ends at the same edge: 1240 +
        // 6500 and 875 + 6865 both make 7740, just inside the page width.
        gh.controls.push_back(
            common::ruleLine("Line1", byAsset ? 1240 : 875, 385, byAsset ? 6500 : 6865, colors::black));
        l.bands.push_back(std::move(gh));
    }
    Band detail = common::flowBand("", s.detailHeight, font("Tahoma", 8));
    placeAll(detail, numberCaptions(s.detail, n));
    l.bands.push_back(std::move(detail));
    // Only the custodian reports have this gap, of 198; in the asset history the next group header
    // follows the last detail entry directly.
    if (s.groupFooter > 0) {
        l.bands.push_back(groupFooter(kGroup, s.groupFooter));
    }
    Band grand = common::flowBand("?GRANDTOTAL", 300, boldFont("Tahoma", 8));
    grand.controls.push_back(placeAs("String" + std::to_string(n++),
                                     {"", "Total no. of records :", nullptr, s.countCaptionX, s.countY}));
    // Shows a count, not the asset number it is bound to, so three assignments of one asset add 3.
    // The ":2" keeps its name apart from the asset number control printed above.
    Control count = place({"ASM:AssetNo:2", "ASM:AssetNo", "@N6", s.countX, s.countY, 450, Look::Right});
    count.total = totalOf(TotalKind::Count, "", {""});
    grand.controls.push_back(count);
    l.bands.push_back(std::move(grand));
    // Works on the finished layout, so a band has to be added before this call to be included.
    applyStandardTags(l);
    return l;
}

// Carries one member from opening the tables to the end of the run and returns what runReport
// answers, or Cancelled when the opening fails. The bindings refer to v and sel and the hooks
// capture by reference, so these locals must stay alive until runReport returns.
Response runAssignment(const AssignMember& m) {
    common::ReportStart run(kFenwold);
    if (!run.open({COM::Table, ASS::Table, CUS::Table, ASM::Table}, common::CompanyRead::AfterProgressOpens,
                  common::CompanyFrom::First))
        return Response::Cancelled;
    // A copy, so the limits stay fixed for this run whatever is later written to the shared
    // globals.
    const MenuGlobals sel = globals();
    db::Table& table = fw::Access(ASM::Table).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    db::Table& custody = fw::Access(CUS::Table).table();
    const db::Record& r = table.rec();
    const db::Record& a = asset.rec();
    const db::Record& c = custody.rec();

    // Bound once, before any record is read, and refilled by takeRecord for each record; the
    // layout finds the new text under the same name.
    struct Vars {
        std::string startDate, endDate, assignDate, returnDate, purchaseDate, tel, hp, fax;
        Decimal net;
    } v;
    Bindings b;
    run.bindHeading(b);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    b.bind("VarAssignDate", v.assignDate);
    b.bind("VarReturnDate", v.returnDate);
    b.bind("VarPurchaseDate", v.purchaseDate);
    b.bind("VarTel", v.tel);
    b.bind("VarHP", v.hp);
    b.bind("VarFax", v.fax);
    b.bind("NetBookValue", v.net);
    // Both pairs are bound whatever the range, and the layout decides which is shown. The vendor
    // names hold custodian IDs here.
    b.bind("MainStartNo", sel.MainStartNo);
    b.bind("MainEndNo", sel.MainEndNo);
    b.bind("MainStartVendor", sel.MainStartVendor);
    b.bind("MainEndVendor", sel.MainEndVendor);
    b.bindRecord(r);
    b.bindRecord(a);
    b.bindRecord(c);
    Report report(assignmentLayout(m), b);

    fw::View view(table);
    const bool byDate = m.range == AssignRange::AssignDate;
    // The key, the limits and the field chosen as first below belong together: a change to one
    // case needs the same change in the other places, or progress and group breaks no longer
    // follow the reading order.
    switch (m.range) {
        case AssignRange::AssetNo:
            view.setOrder(fw::ViewOrder::byKey(ASM::AssetNoKey));
            view.setRange(fw::ViewRange({}, fw::RangeValue(sel.MainStartNo), fw::RangeValue(sel.MainEndNo)));
            break;
        case AssignRange::Custodian:
            view.setOrder(fw::ViewOrder::byKey(ASM::CustodianIDKey));
            view.setRange(
                fw::ViewRange({}, fw::RangeValue(sel.MainStartVendor), fw::RangeValue(sel.MainEndVendor)));
            break;
        case AssignRange::AssignDate:
            view.setOrder(fw::ViewOrder::byKey(ASM::StartDateKey));
            // The limits apply to the date assigned. An assignment that began before FROM is
            // therefore left out even when it is still running within the period.
            view.setRange(fw::ViewRange({}, fw::RangeValue(static_cast<long long>(sel.StartDate)),
                                        fw::RangeValue(static_cast<long long>(sel.EndDate))));
            break;
    }
    // The filter below reads the joined asset and the detail prints the custodian, so neither join
    // can be dropped. The references a and c look straight at the records the joins fill.
    view.addJoin(custody, CUS::CustodianIDKey.name(), {"ASM:CustodianID"});
    view.addJoin(asset, ASS::AssetNoKey.name(), {"ASM:AssetNo"});
    const int disposal = a.field("ASS:Disposal"), status = a.field("ASS:Status"), ended = r.field("ASM:EndDate");
    // Only assets in use (an assignment whose asset is gone reads a blank
    // status); on assignment means no return date yet.
    view.setFilter([&r, &a, disposal, status, ended, history = m.history] {
        // Texts are trimmed before the comparison, so an "O" padded with blanks to the field's
        // width still counts as in use.
        if (!rtrim(a.text(disposal)).empty() || rtrim(a.text(status)) != "O") return false;
        // The history takes open and ended assignments alike, so over the same range it also
        // contains what the on-assignment report lists.
        return history || r.num(ended) == 0;
    });
    const int first = r.field(m.range == AssignRange::AssetNo     ? "ASM:AssetNo"
                              : m.range == AssignRange::Custodian ? "ASM:CustodianID"
                                                                  : "ASM:StartDate");
    // Progress is measured on the field the view is ordered by: as a number for dates, as text for
    // asset numbers and custodian IDs.
    common::ViewWalk walk(view, byDate ? common::ViewWalk::Measure::Number : common::ViewWalk::Measure::Text, first);

    RunSetup setup = run.setup(m.procedure, m.procedure);
    RunHooks hooks = run.hooks();
    const int assigned = r.field("ASM:StartDate"), purDate = a.field("ASS:PurDate"), price = a.field("ASS:PurPrice"),
              depYtd = a.field("ASS:DepYtd"), depPrior = a.field("ASS:DepPrior"), tel = c.field("CUS:TEL"),
              hp = c.field("CUS:HDPHONE"), fax = c.field("CUS:FAX");
    // Called for each record the view lets through. It fills the bound variables from the current
    // assignment, asset and custodian and then prints one detail entry.
    hooks.takeRecord = [&](Report& rep) {
        run.refresh();
        // By date, the period goes to startDate and endDate and the record's own date to
        // assignDate. Otherwise startDate is the record's date, and the other two stay blank
        // because those layouts do not show them.
        if (byDate) {
            v.startDate = run.date(sel.StartDate);
            v.endDate = run.date(sel.EndDate);
            v.assignDate = run.date(int32_t(r.num(assigned)));
        } else {
            v.startDate = run.date(int32_t(r.num(assigned)));
        }
        v.returnDate = run.date(int32_t(r.num(ended)));
        // Purchase price less the two depreciation amounts: 1000.00 - 150.00 - 300.00 gives
        // 550.00.
        v.net = a.dec(price) - a.dec(depYtd) - a.dec(depPrior);
        // One format code from the run serves all three numbers, and each is trimmed so that the
        // picture gets the digits without the field's padding.
        v.tel = reportTelephone(run.telFormat(), rtrim(c.text(tel)));
        v.hp = reportTelephone(run.telFormat(), rtrim(c.text(hp)));
        v.fax = reportTelephone(run.telFormat(), rtrim(c.text(fax)));
        v.purchaseDate = run.date(int32_t(a.num(purDate)));
        // Has to come last: a variable filled after it would appear one record late.
        rep.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// True means that the selection was accepted, not that something was printed: the response of
// runAssignment is not looked at, so a cancelled report also counts as done.
bool printAssignment(AssignRange tab, bool history) {
    const MenuGlobals& g = globals();
    using common::RangeCheck;
    using common::RangeOrder;
    // A blank FROM never comes after its TO; nothing here is refused as blank.
    const RangeCheck check = tab == AssignRange::AssetNo
                                 ? common::checkRange(g.MainStartNo, g.MainEndNo, RangeOrder::InvertedFirst)
                             : tab == AssignRange::Custodian
                                 ? common::checkRange(g.MainStartVendor, g.MainEndVendor, RangeOrder::InvertedFirst)
                                 : common::checkRange(g.StartDate, g.EndDate, RangeOrder::InvertedFirst);
    // Only an inverted range is refused; whatever else checkRange finds goes on to the report.
    if (check == RangeCheck::Inverted) {
        showMessage("", common::kInvalidSelection);
        return false;
    }
    // The table holds each pair of range and history flag once, so exactly one report runs
    // although the loop does not stop at the match.
    for (const AssignMember& m : kMembers)
        if (m.range == tab && m.history == history) runAssignment(m);
    return true;
}

// Describes the window as data and leaves showing it to runSelectionWindow. The tabs get pointers
// into the shared globals, so what is entered lands where printAssignment reads it and is still
// there when the window opens again.
void PrintEquipmentAssignment() {
    MenuGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.procedure = "PrintEquipmentAssignment";
    spec.title = "Print Equipment Assignment Report";
    spec.help = "~PrintEquipmentAssignment";
    spec.currencyControls = false;
    common::SelectionTab assetNo = assetNumberTab();
    common::SelectionTab custodian = common::codeTab(common::RangeLookup::Custodian, "Custodian ID",
                                                     &g.MainStartVendor, &g.MainEndVendor, "MainStartVendor",
                                                     "MainEndVendor", 9);
    custodian.lookupStartId = "?CALLLOOKUP:3", custodian.lookupEndId = "?CALLLOOKUP:4";
    common::SelectionTab dates;
    dates.caption = "Assignment Date", dates.heading = " Select Duration ";
    dates.fromDate = &g.StartDate, dates.toDate = &g.EndDate, dates.formatTip = true;
    // Two names a tab, in the order of spec.buttons below: on assignment first, history second.
    assetNo.buttonIds = {"?BUTTON3", "?BUTTON3:2"};
    custodian.buttonIds = {"?BUTTON3:5", "?BUTTON3:6"};
    dates.buttonIds = {"?BUTTON3:17", "?BUTTON3:18"};
    // The order must equal that of AssignRange, because the print callback casts the tab number to
    // it: 0 is AssetNo, 1 Custodian and 2 AssignDate.
    spec.tabs = {assetNo, custodian, dates};
    spec.sizedLookups = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, CUS::Table, LOC::Table, TYP::Table, VEN::Table};
    spec.buttons = {{"ONASSIGNMENT", "&On Assignment", "XPrinter7.ico", ""},
                    {"HISTORY", "&Assignm. History", "XPrinter2.ico", ""}};
    spec.exitId = "?CANCELBUTTON";
    spec.failedOpen = fw::FatalFileError::GoesOn;  // opened from the menu
    // The flag is turned round because printAssignment asks for the history: the "On Assignment"
    // button arrives as true and becomes history = false. The text argument is not used.
    spec.print = [](int tab, bool onAssignment, const std::string&) {
        return printAssignment(static_cast<AssignRange>(tab), !onAssignment) ? common::PrintOutcome::Done
                                                                            : common::PrintOutcome::RangeRefused;
    };
    common::runSelectionWindow(spec);
}

// The whole table goes to the catalog, so a member added to kMembers is registered without a
// change here. The window's name is the one the menu looks it up by.
void registerAssignmentReports() {
    common::addFamily(common::reportCatalog(), kMembers, runAssignment);
    registerWindow("PrintEquipmentAssignment", PrintEquipmentAssignment);
}

}  // namespace qm::printmenu
