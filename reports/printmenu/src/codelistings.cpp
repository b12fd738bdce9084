// The code-table listings: one procedure, one layout builder, seven members.
#include "qm/printmenu/codelistings.h"

#include <string>

#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/dict/fields.h"
#include "qm/fw/threadtables.h"
#include "qm/printmenu/menu.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "reportitems.h"

namespace qm::printmenu {

using namespace qm::dict::fields;
using namespace qm::report;

namespace {

// One entry per listing, read by both layout builders and by runCodeListing. The first flag is
// companyHeading, set for PrnCategory alone: it selects categoryLayout and the reading of the
// company record. The second is smallTitle, set for PrnChart alone. A column's heading label and x
// matter just to categoryLayout, while a percent label makes either builder print a % sign after
// the value.
const std::vector<CodeListing> kMembers = {
    {"PrnType", "Asset Type Listing", TypeTable::label, TYP::CodeKey, TYP::Code, false, false,
     {{"Code", "TYP:Code", "@s4"}, {"Description", "TYP:Description", "@s20"}}},
    {"PrnCategory", "Category Listing", CategoryTable::label, CAT::CodeKey, CAT::Code, true, false,
     {{"Code", "CAT:Code", "@s4", "String27", {}, 10},
      {"Description", "CAT:Description", "@s22", "String28", {}, 430},
      {"Type", "CAT:Type", "@s4", "String30", {}, 1860},
      {"Mtd", "CAT:DepnMtd", "@s1", "String29", {}, 2230},
      {"Rate", "CAT:DepRate", "@n6.2", "String39", "String31", 2480},
      {"BankCode", "CAT:AcctRcpt", "@s16", "String38", {}, 3180},
      {"DepnCode", "CAT:AcctDepn", "@s16", "String40", {}, 4040},
      {"AccDepCode", "CAT:AcctADep", "@s16", "String43", {}, 4900},
      {"AssetCostCode", "CAT:AcctCost", "@s16", "String26", {}, 5760},
      {"P&L Code", "CAT:AcctPnl", "@s16", "String41", {}, 6620}}},
    {"PrnBranch", "Branch Listing", BranchTable::label, BRA::CodeKey, BRA::Code, false, false,
     {{"Code", "BRA:Code", "@s6"}, {"Description", "BRA:Desc", "@s20"}}},
    {"PrnLocation", "Location Listing", LocationTable::label, LOC::CodeKey, LOC::Code, false, false,
     {{"Code", "LOC:Code", "@s6"}, {"Description", "LOC:Desctription", "@s20"}}},
    {"PrnCostCentre", "Cost Center Listing", CostCtrTable::label, COS::CodeKey, COS::Code, false, false,
     {{"Code", "COS:Code", "@s5"}, {"Description", "COS:Description", "@s20"}}},
    {"PrnChart", "Chart of Accounts", ChartTable::label, CHA::KeyAcctCode, CHA::AcctCode, false, true,
     {{"Acct Code", "CHA:AcctCode", "@s12"}, {"Description", "CHA:Description", "@s20"}, {"Type", "CHA:Type", "@s1"}}},
    {"PrnTaxCategory", "Tax Category Listing", TaxCatTable::label, TAX::TaxCodeKey, TAX::Code, false, false,
     {{"Code", "TAX:Code", "@s3"},
      {"Description", "TAX:Desc", "@s20"},
      {"Initial Allowance Rate", "TAX:InitRate", "@N6.2", {}, "String12"},
      {"Annual Allowance Rate", "TAX:AARate", "@N6.2", {}, "String11"}}},
};

// The plain listings: a ruled grid 6 inches wide from 1 inch in.
constexpr Thou kGridX = 1000, kGridWidth = 6000, kBoxY = 420, kBoxHeight = 250, kRowHeight = 240;

// Empties the tag on a copy; the label, position and font stay as they were.
Control unnamed(Control c) {
    c.tag = {};
    return c;
}

// A zero width gives a vertical line and a zero height a horizontal one. gridLayout uses the first
// between columns and the second under each row.
Control rule(std::string label, Thou x, Thou y, Thou w, Thou h) {
    Control c;
    c.kind = ControlKind::Line;
    c.label = std::move(label);
    c.x = x, c.y = y, c.width = w, c.height = h;
    return c;
}

// Builds page header, detail row and page footer for the listings without a company heading.
// Columns get equal widths from their count, so CodeColumn::x and headingLabel are ignored here.
Layout gridLayout(const CodeListing& m) {
    const LayoutKit kit{180};
    Layout l = common::emptyLayout(std::string(m.procedure), Paper::a4Portrait(), {kGridX, 1300, kGridWidth, 9300},
                                   font("Arial", 8));
    const int n = int(m.columns.size());
    // Integer division, so a listing needs at least one column. Two, three and four columns give
    // exactly 3000, 2000 and 1500; seven would give 857 and leave 1 unused at the right.
    const Thou w = kGridWidth / n;

    Band header;
    header.kind = BandKind::PageHeader;
    // The height is 420 + 250 + 10 = 680, so the band ends at 1280, just above the 1300 handed to
    // emptyLayout. Moving or enlarging the box has to respect that gap.
    header.x = kGridX, header.y = 600, header.width = kGridWidth, header.height = kBoxY + kBoxHeight + 10;
    header.font = font("Arial", 8);
    Control title = kit.text("Title", std::string(m.title), 0, 40, kGridWidth, Align::Center);
    title.font = boldFont("Arial", m.smallTitle ? 10 : 14);
    title.height = m.smallTitle ? 200 : 280;
    header.controls.push_back(title);
    header.controls.push_back(kit.box("Box1", 0, kBoxY, kGridWidth, kBoxHeight));
    for (int i = 0; i < n; ++i) {
        Control h = kit.text("Heading" + std::to_string(i + 1), std::string(m.columns[i].heading), i * w, kBoxY + 35, w,
                             Align::Center);
        h.font = boldFont("Arial", 8);
        header.controls.push_back(h);
        // Rules start at the second column because the box already draws the outer edges.
        if (i > 0) header.controls.push_back(rule("HeadingRule" + std::to_string(i), i * w, kBoxY, 0, kBoxHeight));
    }
    l.bands.push_back(std::move(header));

    Band detail = common::flowBand("", kRowHeight, font("Arial", 8));
    for (int i = 0; i < n; ++i) {
        const CodeColumn& c = m.columns[i];
        const std::string field(c.field);
        if (c.percentLabel.empty()) {
            detail.controls.push_back(kit.field(field, std::string(c.picture), i * w + 60, 30, w - 120));
        } else {
            // The value gives up room for the sign. In the third of four columns (i = 2, w = 1500)
            // it runs from 3060 to 4240, the sign from 4260 to 4410, and the next rule stands at
            // 4500.
            detail.controls.push_back(kit.field(field, std::string(c.picture), i * w + 60, 30, w - 320, Align::Right));
            detail.controls.push_back(kit.text(std::string(c.percentLabel), "%", i * w + w - 240, 30, 150));
        }
        // As tall as the row itself, so the rules of successive rows join into one line.
        if (i > 0) detail.controls.push_back(rule("Rule" + std::to_string(i), i * w, 0, 0, kRowHeight));
    }
    // At 230 in a row of 240, which keeps the line inside the band.
    detail.controls.push_back(rule("RowRule", 0, kRowHeight - 10, kGridWidth, 0));
    l.bands.push_back(std::move(detail));

    Band footer;
    footer.kind = BandKind::PageFooter;
    footer.x = kGridX, footer.y = 10800, footer.width = kGridWidth, footer.height = 250;
    Control page = kit.field("PageCount", "@pPage <<<#p", kGridWidth - 1000, 20, 1000, Align::Right);
    page.font = font("Arial", 8);
    footer.controls.push_back(page);
    l.bands.push_back(std::move(footer));

    // Tagging comes before the loop below, which then empties the tags of the whole page header,
    // box and rules included. Detail and footer controls keep theirs.
    applyStandardTags(l);
    // The title and the headings are unnamed texts: not written to XML.
    for (Band& b : l.bands)
        if (b.kind == BandKind::PageHeader)
            for (Control& c : b.controls) c = unnamed(c);
    return l;
}

// Puts each column at its own x from kMembers, in the frame that pageFrameLayout supplies, instead
// of sharing out the width evenly.
Layout categoryLayout(const CodeListing& m) {
    const LayoutKit kit{167};
    common::PageFrame frame;
    frame.title = std::string(m.title);
    Layout l = common::pageFrameLayout(std::string(m.procedure), frame);
    Band& header = common::pageHeaderOf(l);
    header.controls.push_back(kit.text("String9", "Date :", 6385, 500));
    header.controls.push_back(kit.field("VarTodayDate", "@s10", 6750, 500, 740, Align::Right));
    Band detail = common::flowBand("", 200, font("Tahoma", 7));
    const LayoutKit line{150};
    for (const CodeColumn& c : m.columns) {
        header.controls.push_back(common::columnHeading(std::string(c.headingLabel), std::string(c.heading), c.x, 781));
        if (c.percentLabel.empty()) {
            detail.controls.push_back(line.field(std::string(c.field), std::string(c.picture), c.x, 20));
        } else {
            // For the Rate column at x = 2480 the value ends at 2900 and the sign starts at 2910,
            // clear of the next column at 3180.
            detail.controls.push_back(line.field(std::string(c.field), std::string(c.picture), c.x, 20, 420, Align::Right));
            detail.controls.push_back(line.text(std::string(c.percentLabel), " % ", c.x + 430, 20));
        }
    }
    // Added after the last use of header: growing l.bands can move its elements, which would leave
    // a reference into it dangling.
    l.bands.push_back(std::move(detail));
    applyStandardTags(l);
    return l;
}

}  // namespace

const std::vector<CodeListing>& codeListings() { return kMembers; }

Layout codeListingLayout(const CodeListing& m) { return m.companyHeading ? categoryLayout(m) : gridLayout(m); }

// Opens the tables first and gives up with Cancelled if that fails, before any layout or view
// exists. It then walks the table in key order and prints one detail band per record.
Response runCodeListing(const CodeListing& m) {
    common::ReportStart start(kFenwold);
    // The category listing reads the company record when its progress
    // window opens; the other listings read none.
    if (m.companyHeading ? !start.open({m.table, COM::Table}, common::CompanyRead::WhenOpened)
                         : !start.open({m.table}, common::CompanyRead::None))
        return Response::Cancelled;
    db::Table& table = fw::Access(m.table).table();

    std::int64_t pageCount = 0;
    Bindings b;
    if (m.companyHeading) start.bindHeading(b);
    b.bindLong("PageCount", pageCount);
    b.bindRecord(table.rec());
    Report report(codeListingLayout(m), b);

    fw::View view(table);
    view.setOrder(fw::ViewOrder::byKey(m.key));
    common::ViewWalk walk(view, common::ViewWalk::Measure::Text, m.codeField);

    RunSetup setup = start.setup(m.procedure, m.procedure);
    RunHooks hooks;
    hooks.opened = [&m](Report& r) {
        // PageCount is the footer field made by gridLayout; the category listing takes its frame
        // from pageFrameLayout and is skipped.
        if (!m.companyHeading) r.setPageNumberControl("PageCount");
    };
    // Stays below the assignment to hooks.opened, which would otherwise overwrite anything placed
    // in that hook.
    if (m.companyHeading) start.readWhenOpened(hooks);
    // Captures locals by reference, so the hook is valid only while this function runs.
    hooks.takeRecord = [&](Report& r) {
        if (m.companyHeading) start.refresh();
        // The name printed here has to match the one both builders give to flowBand.
        r.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// Files each listing in the report catalog and also under its procedure name for findWindow, where
// menu and panel targets such as PrnType can be looked up. The lambdas refer to elements of
// kMembers, which outlives them, and they drop the Response.
void registerCodeListings() {
    common::addFamily(common::reportCatalog(), kMembers, runCodeListing);
    for (const CodeListing& m : kMembers) registerWindow(std::string(m.procedure), [&m] { runCodeListing(m); });
}

}  // namespace qm::printmenu
