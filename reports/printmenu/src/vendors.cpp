// The vendor listings and "Print Vendor Report".
#include "qm/printmenu/vendors.h"

#include <optional>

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
#include "qm/printmenu/assignment.h"
#include "qm/printmenu/menu.h"
#include "qm/report/engine.h"
#include "reportitems.h"

namespace qm::printmenu {

using namespace qm::report;
using namespace qm::dict::fields;

namespace {

// The flags are summary, then byName. Each of the four pairs occurs once, so printVendors() finds
// exactly one listing for a tab and button.
const std::vector<VendorMember> kMembers = {
    {"DetVendorVendorNoRpt", "Detailed Vendor Listing By Vendor No", false, false},
    {"SumVendorVendorNoRpt", "Summary Vendor Listing By Vendor No", true, false},
    {"DetVendorVendorNameRpt", "Detailed Vendor Listing By Vendor Name", false, true},
    {"SumVendorVendorNameRpt", "Summary Vendor Listing By Vendor Name", true, true},
};

// The range line: inside the grey box in the detailed listings, above the
// column headings' box in the summaries.
Items rangeLine(const VendorMember& m) {
    // The summaries' box starts at 708, so 521 is above it; the detailed box runs from 625 to 927,
    // so 698 falls inside.
    const Thou y = m.summary ? 521 : 698;
    const char* from = m.byName ? "Start5" : "MainStartVendorNo";
    const char* to = m.byName ? "End5" : "MainEndVendorNo";
    const char* pic = m.byName ? "@s5" : "@s9";
    struct At {
        Thou from, to, toValue;
    };
    // A vendor number takes nine characters and an abbreviation five, so "to " and the end value
    // stand further right by number: 1521 and 1729 against 1219 and 1406 in the detailed listings.
    const At at = m.summary ? (m.byName ? At{656, 1031, 1177} : At{656, 1281, 1438})
                            : (m.byName ? At{760, 1219, 1406} : At{760, 1521, 1729});
    // Values carry the name they are bound under in runVendors() as both label and source.
    // vendorLayout() finds the date by the labels String9 and VarTodayDate, so renaming either
    // loses its bold font.
    return {{"String5", "Print From :", nullptr, 21, y},
            {from, from, pic, at.from, y},
            {"String7", "to ", nullptr, at.to, y},
            {to, to, pic, at.toValue, y},
            {"String9", "Date :", nullptr, 6198, y},
            {"VarTodayDate", "VarTodayDate", "@s10", 6615, y}};
}

// Two rows of headings, at 771 and 927, over the two lines of summaryDetail(). The x places of
// both functions have to be kept equal, column by column: 3417, for example, holds Telephone over
// VarTel and Address over AddressLong.
Items summaryHeadings(bool byName) {
    Items h = {{"String17", byName ? "Vendor Name" : "Vendor#", nullptr, 63, 771},
               {"String17:2", byName ? "Vendor No" : "Name /", nullptr, byName ? 2510 : 740, 771},
               {"String17:4", "Telephone", nullptr, 3417, 771},
               {"String17:5", "Fax No", nullptr, 4813, 771},
               {"String17:6", "Mobile Phone", nullptr, 6229, 771},
               {"String17:3", "Contact", nullptr, byName ? 63 : 740, 927},
               {"String17:7", "Address", nullptr, 3417, 927}};
    return h;
}

// One vendor on two lines: the identity and telephone numbers at y1, the contact and address at
// y2. By name the name leads in bold at 63 and the number follows at 2510; by number the number
// leads and the name starts at 740.
Items summaryDetail(bool byName) {
    const Thou y1 = byName ? 21 : 10, y2 = byName ? 177 : 167;
    Items d = byName ? Items{{"VEN:Name", "VEN:Name", "@s30", 63, y1, 2281, Look::SansBold},
                             {"VEN:VendNo", "VEN:VendNo", "@s9", 2510, y1}}
                     : Items{{"VEN:VendNo", "VEN:VendNo", "@s9", 63, y1},
                             {"VEN:Name", "VEN:Name", "@s35", 740, y1, 2281, Look::Sans}};
    const Items rest = {{"VarTel", "VarTel", "@s18", 3417, y1, 1219},
                        {"VarFax", "VarFax", "@s18", 4813, y1},
                        {"VarMobile", "VarMobile", "@s18", 6229, y1},
                        {"VEN:Contact", "VEN:Contact", "@s35", byName ? 63 : 740, y2, 2385, Look::Sans},
                        {"AddressLong", "AddressLong", "@s60", 3417, y2, byName ? 3875 : 3917, Look::Sans}};
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

// The detailed block: number (or name and number) on the first line, then
// the address lines down the left with the contact's details beside them.
Items detailedBlock(bool byName) {
    // By name the name and number share the first line. By number the name drops to a second line
    // at 188, which pushes the rest of the block down.
    Items d = byName ? Items{{"VEN:Name", "VEN:Name", "@s32", 10, 10, 2406, Look::SansBold},
                             {"VEN:VendNo", "VEN:VendNo", "@s9", 2479, 10}}
                     : Items{{"VEN:VendNo", "VEN:VendNo", "@s9", 10, 10, 729},
                             {"VEN:Name", "VEN:Name", "@s35", 10, 188, 2281, Look::Sans}};
    // The contact's line, then one line per address line (one line higher by name).
    const Thou contactY = byName ? 10 : 188;
    // Each entry is the y of one address line and of the detail beside it. By name they are 188,
    // 365, 542 and 719; by number 365, 542, 719 and 917, as the name already fills 188.
    const Thou lines[4] = {byName ? Thou(188) : 365, byName ? Thou(365) : 542, byName ? Thou(542) : 719,
                           byName ? Thou(719) : 917};
    const Items rest = {
        {"String16", "Contact :", nullptr, 3844, contactY, 576, Look::Right},
        {"VEN:Contact", "VEN:Contact", "@s35", 4469, byName ? Thou(21) : 198, 2385, Look::Sans},
        {"VEN:Addr1", "VEN:Addr1", "@s35", 10, lines[0], 2281, Look::Sans},
        {"String17", "Tel/Fax :", nullptr, 3865, lines[0], 555, Look::Right},
        {"VarTel", "VarTel", "@s18", 4469, lines[0]},
        {"VarFax", "VarFax", "@s18", 5740, lines[0], byName ? 1292 : 0},
        {"VEN:Addr2", "VEN:Addr2", "@s35", 10, lines[1], 2281, Look::Sans},
        {"String18", "Mobile Phone :", nullptr, 3583, lines[1], 837, Look::Right},
        {"VarMobile", "VarMobile", "@s18", 4469, lines[1], byName ? 1323 : 1260},
        {"VEN:Addr3", "VEN:Addr3", "@s35", 10, lines[2], 2281, Look::Sans},
        {"String19", "Email :", nullptr, 3990, lines[2], 430, Look::Right},
        {"VEN:Email", "VEN:Email", "@s40", 4469, lines[2], byName ? 2604 : 2708},
        {"VEN:Addr4", "VEN:Addr4", "@s35", 10, lines[3], 2281, Look::Sans},
        {"String20", "Web Site :", nullptr, 3792, lines[3], 628, Look::Right},
        {"VEN:WebSite", "VEN:WebSite", "@s40", 4469, lines[3], 2615},
    };
    d.insert(d.end(), rest.begin(), rest.end());
    return d;
}

}  // namespace

// The separators stay even where a part is empty, so four blank parts give ", , , ". Trailing
// blanks go first, so that padding does not use up the 90 characters the result is cut to.
std::string joinedAddress(std::string_view a1, std::string_view a2, std::string_view a3, std::string_view a4) {
    std::string s = std::string(rtrim(a1)) + ", " + std::string(rtrim(a2)) + ", " + std::string(rtrim(a3)) + ", " +
                    std::string(rtrim(a4));
    return s.substr(0, std::min<std::size_t>(s.size(), 90));
}

const std::vector<VendorMember>& vendorReports() { return kMembers; }

// Builds the page through reportPage(), then corrects fonts and widths by label and adds the one
// detail band. The corrections rely on the labels and colours set there, so they have to come
// after it.
Layout vendorLayout(const VendorMember& m) {
    // The heading band at 500 (the summaries' at 698), the report area from
    // 1500 (1900); the page number at 7042, 52 in every listing.
    PageShape shape = m.summary ? PageShape{1250, 708, 427, m.byName ? Thou(281) : 271, 1900}
                                : PageShape{m.byName ? Thou(1021) : 1000, 625, 302, m.byName ? Thou(281) : 302, 1500};
    shape.headerY = m.summary ? 698 : 500;
    shape.pageX = 7042, shape.pageY = 52;
    Layout l;
    if (m.summary) {
        // Here the range line is passed as the selection line and the column headings fill the
        // box. The detailed listings have no column headings and pass the range line in their
        // place.
        l = reportPage(m.procedure, m.title, shape, rangeLine(m), summaryHeadings(m.byName));
        // The date of the range line is bold.
        for (Control& c : common::pageHeaderOf(l).controls)
            if (c.label == "String9" || c.label == "VarTodayDate") c.font = boldFont("Tahoma", 8);
    } else {
        // The range line stands in the grey box, bold and white.
        l = reportPage(m.procedure, m.title, shape, {}, rangeLine(m));
        // White marks the controls that reportPage() placed as headings, here the range line, so
        // they turn bold while the teal title is left alone.
        for (Control& c : common::pageHeaderOf(l).controls)
            if (c.font && c.font->color == colors::white) c.font = boldFont("Tahoma", 8, colors::white);
    }
    // The grey box starts 10 in; the detailed listings' company name and
    // title take the band's width.
    for (Control& c : common::pageHeaderOf(l).controls) {
        if (c.kind == ControlKind::Box) c.x = 10;
        if (!m.summary && c.label == "VarCoName") c.width = 7490;
        if (!m.summary && c.label == "String4") c.width = 7500;
    }
    // Must hold the last line of the block and the rule under it. By name the rule at 938 leaves
    // 135 of the 1073 below it; by number the one at 1135 leaves 115 of 1250.
    const Thou height = m.summary ? 365 : m.byName ? 1073 : 1250;
    Band detail = common::flowBand("", height, font("Tahoma", 8));
    placeAll(detail, m.summary ? summaryDetail(m.byName) : detailedBlock(m.byName));
    if (!m.summary) detail.controls.push_back(common::ruleLine("Line1", 0, m.byName ? 938 : 1135, 7500));
    l.bands.push_back(std::move(detail));
    // Comes last so that the detail band is already in the layout.
    applyStandardTags(l);
    return l;
}

// Binds the values to the names used in the layout, limits the view to the chosen range and
// refills the derived values for each record. The report, the view and the bound variables are
// locals of this function, and runReport() has to finish before they go.
Response runVendors(const VendorMember& m) {
    common::ReportStart run(kFenwold);
    if (!run.open({COM::Table, VEN::Table}, common::CompanyRead::WhenOpened)) return Response::Cancelled;
    // A copy, so that the heading and the range keep the values the report started with even if
    // the globals change meanwhile.
    const MenuGlobals sel = globals();
    db::Table& vendor = fw::Access(VEN::Table).table();
    const db::Record& r = vendor.rec();

    // Bound once and filled anew by the takeRecord hook; the variables have to stay in place for
    // the whole run.
    struct Vars {
        std::string tel, fax, mobile, address;
    } v;
    Bindings b;
    run.bindHeading(b);
    b.bind("VarTel", v.tel);
    b.bind("VarFax", v.fax);
    b.bind("VarMobile", v.mobile);
    b.bind("AddressLong", v.address);
    b.bind("MainStartVendorNo", sel.MainStartVendorNo);
    b.bind("MainEndVendorNo", sel.MainEndVendorNo);
    b.bind("Start5", sel.Start5);
    b.bind("End5", sel.End5);
    b.bindRecord(r);
    Report report(vendorLayout(m), b);

    fw::View view(vendor);
    // Order and range go together: the name key is limited by the abbreviations in Start5 and
    // End5, the number key by the vendor numbers. Changing one without the other would apply the
    // limits to the wrong key.
    if (m.byName) {
        view.setOrder(fw::ViewOrder::byKey(VEN::VendorNameKey, {"VEN:Name"}));
        view.setRange(fw::ViewRange({}, fw::RangeValue(sel.Start5), fw::RangeValue(sel.End5)));
    } else {
        view.setOrder(fw::ViewOrder::byKey(VEN::VendorNoKey));
        view.setRange(
            fw::ViewRange({}, fw::RangeValue(sel.MainStartVendorNo), fw::RangeValue(sel.MainEndVendorNo)));
    }
    view.setQuickScan(true);
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, r.field(m.byName ? "VEN:ABBREV" : "VEN:VendNo"));

    RunSetup setup = run.setup(m.procedure, m.procedure);
    RunHooks hooks = run.hooks();
    // Field positions are looked up once here, not again for each vendor.
    const int tel = r.field("VEN:Tel"), fax = r.field("VEN:Fax"), mobile = r.field("VEN:HdPhone");
    const int a1 = r.field("VEN:Addr1"), a2 = r.field("VEN:Addr2"), a3 = r.field("VEN:Addr3"),
              a4 = r.field("VEN:Addr4");
    // `r` refers to the table's own record, so the texts read are those of the vendor just
    // reached. The variables must be filled before print(), or the line would show the previous
    // vendor's numbers.
    hooks.takeRecord = [&](Report& rep) {
        run.refresh();
        v.tel = reportTelephone(run.telFormat(), rtrim(r.text(tel)));
        v.fax = reportTelephone(run.telFormat(), rtrim(r.text(fax)));
        v.mobile = reportTelephone(run.telFormat(), rtrim(r.text(mobile)));
        // Only the summaries show AddressLong; the detailed block prints the four address fields
        // directly.
        if (m.summary) v.address = joinedAddress(r.text(a1), r.text(a2), r.text(a3), r.text(a4));
        rep.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// False means the range was refused and nothing ran. The response of runVendors() is not passed
// on, so a cancelled report also returns true and the window gets Done.
bool printVendors(bool byName, bool summary) {
    const MenuGlobals& g = globals();
    const std::string_view from = byName ? g.Start5 : g.MainStartVendorNo;
    const std::string_view to = byName ? g.End5 : g.MainEndVendorNo;
    // Both values of the tab must be given before their order is looked at.
    static constexpr common::RangeMessages kBlank{Icon::Exclamation, common::kFieldsEntryTitle,
                                                  "All entry fields box must be duly completed. Blank entries are "
                                                  "not permitted."};
    // Blank is tested first, unlike the period check of the movement windows: "B" to "" gets the
    // message about blank entries, although "B" also sorts after "".
    if (!common::acceptRange(common::checkRange(from, to, common::RangeOrder::BlankFirst), kBlank)) return false;
    for (const VendorMember& m : kMembers)
        if (m.byName == byName && m.summary == summary) runVendors(m);
    return true;
}

// Sets up a window with two tabs, vendor number and vendor name, each with its own pair of
// globals. The entries are written to those globals, and printVendors() reads them from there when
// a button is pressed.
void PrintVendor() {
    MenuGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.procedure = "PrintVendor";
    spec.title = "Print Vendor Report";
    spec.help = "~VendorReport";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.currencyControls = false;
    // The entry lengths, 9 here and 5 for the name tab, match the pictures @s9 and @s5 that
    // rangeLine() prints the values with.
    common::SelectionTab number = common::codeTab(common::RangeLookup::Vendor, "Vendor No", &g.MainStartVendorNo,
                                                  &g.MainEndVendorNo, "MainStartVendorNo", "MainEndVendorNo", 9);
    number.lookupStartId = "?CALLLOOKUP", number.lookupEndId = "?CALLLOOKUP:2";
    common::SelectionTab name =
        common::codeTab(common::RangeLookup::VendorName, "Vendor Name", &g.Start5, &g.End5, "Start5", "End5", 5);
    name.lookupStartId = "?CALLLOOKUP:3", name.lookupEndId = "?CALLLOOKUP:4";
    // Two print buttons on each tab, with ids that differ across the whole window.
    number.buttonIds = {"?BUTTON3", "?BUTTON3:2"};
    name.buttonIds = {"?BUTTON3:3", "?BUTTON3:4"};
    // The print handler takes tab 1 as the name tab, so these two must stay in this order.
    spec.tabs = {number, name};
    // A typed abbreviation counts only with the vendor number the vendor
    // record holds.
    spec.wholeKeyCodes = true;
    spec.sizedLookups = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, LOC::Table, TYP::Table, VEN::Table};
    spec.failedOpen = fw::FatalFileError::GoesOn;  // opened from the menu
    spec.exitId = "?CANCELBUTTON";
    // The window reports whether the detailed listing was asked for, while printVendors() expects
    // the summary flag, hence the negation. The name tab with `detailed` true becomes (true,
    // false) and runs DetVendorVendorNameRpt.
    spec.print = [](int tab, bool detailed, const std::string&) {
        return printVendors(tab == 1, !detailed) ? common::PrintOutcome::Done : common::PrintOutcome::RangeRefused;
    };
    // A panel framing the window's content; each tab's heading a text of
    // its own above the rows, a panel behind the rows and a box round each
    // of the two entries.
    common::SelectionLayout layout = common::usualSelectionLayout(spec);
    // Changes to the usual layout have to be made before it is assigned to the spec, which takes a
    // copy.
    layout.caption = {20, 30, 150, 10};
    layout.sheetPanel = {3, 3, 181, 126};
    layout.panels = {{15, 49, 91, 36}};
    layout.entryBoxes = true;
    spec.layout = layout;
    common::runSelectionWindow(spec);
}

void registerVendorReports() {
    // Puts the four listings in the catalogue with runVendors() as their common runner; the window
    // is registered separately under its own name.
    common::addFamily(common::reportCatalog(), kMembers, runVendors);
    registerWindow("PrintVendor", PrintVendor);
}

}  // namespace qm::printmenu
