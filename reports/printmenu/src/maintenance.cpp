// The maintenance reports and their two windows.
#include "qm/printmenu/maintenance.h"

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
#include "qm/printmenu/menu.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"
#include "selectionparts.h"
#include "reportitems.h"

namespace qm::printmenu {

using namespace qm::report;
using namespace qm::dict::fields;

namespace {

// Prints repairs and maintenance contracts chosen by asset number, date or repair type, and runs
// the two windows that ask for the choice. A kMembers row decides a run: shapeOf gives the page,
// maintenanceLayout adds bands and totals, and runMaintenance selects records by the row's key, a
// range on it and, where needed, a filter. The windows write to the shared menu globals;
// printMaintenance checks these, finds the row for the tab and starts the run, which works on its
// own copy. Key and group break must agree, or groups and their totals would be split.
const std::vector<MaintMember> kMembers = {
    {"MaintRepairsByAssetNoRpt", "Repairs & Maintenance Report By Asset No", false, MaintRange::AssetNo,
     REP::AssetNoKey, "REP:Date", false},
    {"MaintRepairsByDateRpt", "Repairs & Maintenance Report By Date", false, MaintRange::Period, REP::DateKey,
     nullptr, false},
    // By repair type every date counts, but only the repairs of assets in use.
    {"MaintRepairsByTypeRpt", "Repairs & Maintenance Report By Repair Type", false, MaintRange::RepairType,
     REP::TypeKey, nullptr, true},
    {"MaintContractByAssetNoRpt", "Maintenance Contract Report By Asset No", true, MaintRange::AssetNo,
     CON::AssetNoKey, "CON:StartDd", true},
    // By expiry date the period selects the end date; no output question.
    {"MaintContractByDateRpt", "Maintenance Contract Report By Expiry Date", true, MaintRange::Period,
     CON::EndDateKey, nullptr, true, false},
};

// The break, the group header and footer, and the group total are tied to one another by this
// name.
constexpr const char* kGroup = "Repairs";

struct Shape {
    PageShape page;
    // group is placed only when breakField is set, so the contract shapes leave it empty.
    Items line, headings, group, detail;
    Thou detailHeight;
    const char* breakField;  // null: no groups
};

const Item kToday[] = {{"String9", "Date :", nullptr, 6385, 542}, {"VarTodayDate", "VarTodayDate", "@s10", 6792, 542}};

// Takes the line by value and extends that copy, so a shape can pass in a temporary list.
Items withToday(Items line) {
    line.insert(line.end(), std::begin(kToday), std::end(kToday));
    return line;
}

// The shapes are built on the first call and kept until the program ends, so the returned
// reference stays good. They are built in the order written, which contractsByAsset relies on when
// it takes its selection line from repairsByAsset.
const Shape& shapeOf(const MaintMember& m) {
    // Two rows of headings serve two kinds of line: the row at 750 heads the asset line of the
    // group, the one at 906 the repairs beneath it.
    static const Shape repairsByAsset = {
        {1156, 729, 344, 260, 1900},
        withToday({{"String5", "Print From :", nullptr, 42, 542},
                   {"MainStartNo", "MainStartNo", "@s16", 656, 542},
                   {"String7", "to ", nullptr, 1708, 542},
                   {"MainEndNo", "MainEndNo", "@s16", 1844, 542},
                   {"String31", "Period ", nullptr, 3198, 542},
                   {"VarStartDate", "VarStartDate", "@s10", 3573, 542},
                   {"String32", "to ", nullptr, 4281, 542},
                   {"VarEndDate", "VarEndDate", "@s10", 4458, 542}}),
        {{"String27", "Asset #", nullptr, 31, 750},
         {"String28", "Description", nullptr, 1302, 750},
         {"String39", "PurDate", nullptr, 3281, 750},
         {"String40", "Loc", nullptr, 4146, 750},
         {"String41", "CCtr", nullptr, 4719, 750},
         {"String42", "Branch", nullptr, 5250, 750},
         {"String43", "Qty", nullptr, 6125, 750},
         {"String44", "PurPrice", nullptr, 7031, 750},
         {"String29", "Reference", nullptr, 688, 906},
         {"String30", "Repair Type", nullptr, 1896, 906},
         {"String33", "Vendor No & Name", nullptr, 2958, 906},
         {"String34", "Remarks", nullptr, 5250, 906},
         {"String35", "Amount", nullptr, 7052, 906}},
        {{"REP:AssetNo", "REP:AssetNo", "@s16", 10, 10},
         {"ASS:Description", "ASS:Description", "@s25", 1302, 10},
         {"VarPurDate", "VarPurDate", "@s10", 3281, 10},
         {"ASS:Location", "ASS:Location", "@s6", 4146, 10},
         {"ASS:CostCtr", "ASS:CostCtr", "@s5", 4719, 10},
         {"ASS:Branch", "ASS:Branch", "@s6", 5250, 10},
         {"ASS:Quantity", "ASS:Quantity", "@n5.0", 5844, 10, 500, Look::Right},
         {"ASS:PurPrice", "ASS:PurPrice", "@n14.2", 6427, 10, 1050, Look::Right}},
        {{"VarRepairDate", "VarRepairDate", "@s10", 10, 10},
         {"REP:Reference", "REP:Reference", "@s17", 688, 10},
         {"REP:Type", "REP:Type", "@s15", 1896, 10},
         {"REP:VendNo", "REP:VendNo", "@s9", 2958, 10},
         {"VEN:Name", "VEN:Name", "@s25", 3552, 10},
         {"REP:Remarks", "REP:Remarks", "@s17", 5229, 10},
         {"REP:Amount", "REP:Amount", "@N14.2", 6552, 10, 925, Look::Right}},
        198,
        "REP:AssetNo",
    };
    // The date stands once, in the group line, so the detail lines do not carry it and it has no
    // heading.
    static const Shape repairsByDate = {
        {1094, 729, 281, 260, 1900},
        withToday({{"String5", "Print From :", nullptr, 42, 542},
                   {"VarStartDate", "VarStartDate", "@s10", 688, 542},
                   {"String7", "to ", nullptr, 1396, 542},
                   {"VarEndDate", "VarEndDate", "@s10", 1573, 542}}),
        {{"String27", "Asset #", nullptr, 21, 792},
         {"String28", "Description", nullptr, 1135, 792},
         {"String29", "Reference", nullptr, 2813, 792},
         {"String30", "Repair Type", nullptr, 3885, 792},
         {"String34", "Remarks", nullptr, 4958, 792},
         {"String35", "Amount", nullptr, 7052, 792}},
        {{"VarRepairDate", "VarRepairDate", "@s10", 10, 10}},
        {{"REP:AssetNo", "REP:AssetNo", "@s16", 21, 10},
         {"ASS:Description", "ASS:Description", "@s24", 1135, 10},
         {"REP:Reference", "REP:Reference", "@s15", 2813, 10},
         {"REP:Type", "REP:Type", "@s15", 3885, 10},
         {"REP:Remarks", "REP:Remarks", "@s22", 4958, 10},
         {"REP:Amount", "REP:Amount", "@N14.2", 6552, 10, 925, Look::Right}},
        188,
        "REP:Date",
    };
    static const Shape repairsByType = {
        {1094, 729, 281, 260, 1900},
        withToday({{"String5", "Print From :", nullptr, 42, 542},
                   {"MainStartRepairType", "MainStartRepairType", "@s15", 688, 542},
                   {"String7", "to ", nullptr, 1708, 542},
                   {"MainEndRepairType", "MainEndRepairType", "@s15", 1885, 542}}),
        {{"String27", "Asset #", nullptr, 21, 792},
         {"String28", "Date", nullptr, 1125, 792},
         {"String29", "Description", nullptr, 1865, 792},
         {"String30", "Reference", nullptr, 3656, 792},
         {"String33", "VendorNo", nullptr, 4719, 792},
         {"String34", "Remarks", nullptr, 5396, 792},
         {"String35", "Amount", nullptr, 7052, 792}},
        {{"String36", "Repair Type :", nullptr, 10, 10}, {"REP:Type", "REP:Type", "@s15", 844, 10}},
        {{"REP:AssetNo", "REP:AssetNo", "@s16", 10, 10},
         {"VarRepairDate", "VarRepairDate", "@s10", 1125, 10},
         {"ASS:Description", "ASS:Description", "@s25", 1865, 10},
         {"REP:Reference", "REP:Reference", "@s15", 3656, 10},
         {"REP:VendNo", "REP:VendNo", "@s9", 4708, 10},
         {"REP:Remarks", "REP:Remarks", "@s15", 5396, 10},
         {"REP:Amount", "REP:Amount", "@N14.2", 6552, 10, 925, Look::Right}},
        188,
        "REP:Type",
    };
    // A contract takes two rows of the detail band, at 10 and 177, hence the height of 365 against
    // 188 or 198 for a repair. The headings pair up the same way, at 750 and 906. String31:2 is so
    // numbered because the borrowed selection line already has a String31.
    static const Shape contractsByAsset = {
        {1156, 729, 344, 260, 1900},
        repairsByAsset.line,
        {{"String27", "Asset #", nullptr, 31, 750},
         {"String28", "Description /", nullptr, 1150, 750},
         {"String29", "Remarks", nullptr, 1150, 906},
         {"String30", "Contract No /", nullptr, 3250, 750},
         {"String31:2", "VendorNo", nullptr, 3250, 906},
         {"String33", "From", nullptr, 4560, 750},
         {"String34", "To", nullptr, 5340, 750},
         {"String35", "Amount", nullptr, 7000, 750}},
        {},
        {{"CON:AssetNo", "CON:AssetNo", "@s16", 10, 10},
         {"ASS:Description", "ASS:Description", "@s35", 1150, 10, 2050, Look::Sans},
         {"CON:Remarks", "CON:Remarks", "@s35", 1150, 177, 2050, Look::Sans},
         {"CON:ContNo", "CON:ContNo", "@s20", 3250, 10},
         {"CON:VendNo", "CON:VendNo", "@s9", 3250, 177},
         {"VarContractDate", "VarContractDate", "@s10", 4560, 10},
         {"VarContractExpDate", "VarContractExpDate", "@s10", 5340, 10},
         {"CON:Amount", "CON:Amount", "@n16.2", 6200, 10, 1277, Look::Right}},
        365,
        nullptr,
    };
    static const Shape contractsByDate = {
        {1156, 729, 344, 260, 1900},
        withToday({{"String5", "Print from:", nullptr, 42, 542},
                   {"VarStartDate", "VarStartDate", "@s10", 688, 542},
                   {"String7", "to ", nullptr, 1396, 542},
                   {"VarEndDate", "VarEndDate", "@s10", 1573, 542}}),
        {{"String27", "Expiry Date", nullptr, 10, 750},
         {"String28", "AssetNo", nullptr, 760, 750},
         {"String29", "Description /", nullptr, 1800, 750},
         {"String30", "Remarks", nullptr, 1800, 906},
         {"String33", "StartDd", nullptr, 3900, 750},
         {"String34", "Contract No /", nullptr, 4650, 750},
         {"String31:2", "VendorNo", nullptr, 4650, 906},
         {"String35", "Amount", nullptr, 7000, 750}},
        {},
        {{"VarContractExpDate", "VarContractExpDate", "@s10", 10, 10},
         {"CON:AssetNo", "CON:AssetNo", "@s16", 760, 10},
         {"ASS:Description", "ASS:Description", "@s35", 1800, 10, 2050, Look::Sans},
         {"CON:Remarks", "CON:Remarks", "@s35", 1800, 177, 2050, Look::Sans},
         {"VarContractDate", "VarContractDate", "@s10", 3900, 10},
         {"CON:ContNo", "CON:ContNo", "@s18", 4650, 10},
         {"CON:VendNo", "CON:VendNo", "@s9", 4650, 177},
         {"CON:Amount", "CON:Amount", "@n16.2", 6200, 10, 1277, Look::Right}},
        365,
        nullptr,
    };
    // Any contract range but AssetNo gets the expiry-date shape, so a contract report by another
    // range would need its own branch here.
    if (m.contract) return m.range == MaintRange::AssetNo ? contractsByAsset : contractsByDate;
    switch (m.range) {
        case MaintRange::AssetNo: return repairsByAsset;
        case MaintRange::Period: return repairsByDate;
        case MaintRange::RepairType: return repairsByType;
    }
    return repairsByAsset;
}

Control amountTotal(const char* label, const char* field, const char* picture, Thou x, Thou y, Thou w,
                    bool perGroup) {
    // An empty group name makes the sum run over the whole report instead of starting again with
    // each group.
    return totalled(place({label, field, picture, x, y, w, Look::Right}), TotalKind::Sum, perGroup ? kGroup : "");
}

}  // namespace

const std::vector<MaintMember>& maintenanceReports() { return kMembers; }

// Adds the bands in the order page header, group header, detail, group footer, grand total; the
// two group bands are left out when breakField is null.
Layout maintenanceLayout(const MaintMember& m) {
    const Shape& s = shapeOf(m);
    Layout l = reportPage(m.procedure, m.title, s.page, s.line, s.headings);
    const char* amount = m.contract ? "CON:Amount" : "REP:Amount";
    if (s.breakField) {
        // The break comes when the field changes, so records must arrive sorted by it, which the
        // repair rows' keys see to. If assets came as A, B, A, then A would get two groups and two
        // totals.
        l.breaks.push_back({kGroup, s.breakField});
        // By date and by repair type the group's line is 0.26 in high.
        Band gh = groupHeader(kGroup, m.range == MaintRange::AssetNo ? 250 : 260);
        placeAll(gh, s.group);
        l.bands.push_back(std::move(gh));
    }
    Band detail = common::flowBand("", s.detailHeight, font("Tahoma", 8));
    placeAll(detail, s.detail);
    l.bands.push_back(std::move(detail));
    const LayoutKit kit{167};
    if (s.breakField) {
        Band gf = groupFooter(kGroup, 521);
        gf.font = boldFont("Tahoma", 8);
        gf.controls.push_back(kit.box("Box2", 5500, 100, 2000, 280));
        gf.controls.push_back(place({"String45", "Total Amount :", nullptr, 5583, 160}));
        // The amounts share one right edge whatever their width: 6479 + 998 = 7477 here, 6552 +
        // 925 = 7477 in the detail and 6500 + 977 = 7477 in the grand total. Changing x without w
        // would put a sum out of line.
        gf.controls.push_back(amountTotal("REP:Amount:2", amount, "@N14.2", 6479, 160, 998, true));
        l.bands.push_back(std::move(gf));
    }
    Band grand = common::flowBand("?GRANDTOTAL", 510, boldFont("Tahoma", 8));
    grand.controls.push_back(kit.box("Box3", 5500, 100, 2000, 280));
    // The repairs' caption stands further right than the contracts'.
    grand.controls.push_back(place({"String46", "Grand Total :", nullptr, m.contract ? 5600 : 5698, 160}));
    // The suffix keeps labels apart: in a repairs layout the detail has REP:Amount and the group
    // footer REP:Amount:2, so the grand total is :3. Contracts have no group footer and stop at
    // :2.
    grand.controls.push_back(m.contract ? amountTotal("CON:Amount:2", amount, "@n16.2", 6350, 160, 1127, false)
                                        : amountTotal("REP:Amount:3", amount, "@n12.2", 6500, 160, 977, false));
    l.bands.push_back(std::move(grand));
    applyStandardTags(l);
    return l;
}

// Gives Cancelled when the tables do not open, otherwise the response of runReport. The view
// settles which records come; the hooks form the date texts and print.
Response runMaintenance(const MaintMember& m) {
    std::string_view tableName = m.contract ? CON::Table : REP::Table;
    common::ReportStart run(kFenwold);
    if (!run.open({COM::Table, ASS::Table, VEN::Table, tableName}, common::CompanyRead::AfterProgressOpens,
                  common::CompanyFrom::First))
        return Response::Cancelled;
    const MenuGlobals sel = globals();

    db::Table& table = fw::Access(tableName).table();
    db::Table& asset = fw::Access(ASS::Table).table();
    const db::Record& r = table.rec();
    const db::Record& a = asset.rec();

    // Printable forms of dates that are held as numbers. The start and end dates are filled by the
    // hook given to run.hooks, the others anew for each record.
    struct Vars {
        std::string startDate, endDate, purDate, repairDate, contractDate, contractExpDate;
    } v;
    Bindings b;
    run.bindHeading(b);
    b.bind("VarStartDate", v.startDate);
    b.bind("VarEndDate", v.endDate);
    b.bind("VarPurDate", v.purDate);
    b.bind("VarRepairDate", v.repairDate);
    b.bind("VarContractDate", v.contractDate);
    b.bind("VarContractExpDate", v.contractExpDate);
    b.bind("MainStartNo", sel.MainStartNo);
    b.bind("MainEndNo", sel.MainEndNo);
    b.bind("MainStartRepairType", sel.MainStartRepairType);
    b.bind("MainEndRepairType", sel.MainEndRepairType);
    b.bindRecord(r);
    b.bindRecord(a);
    b.bindRecord(fw::Access(VEN::Table).table().rec());
    Report report(maintenanceLayout(m), b);

    fw::View view(table);
    view.setOrder(fw::ViewOrder::byKey(m.key));
    // The range applies to the field that leads m.key, so range and key in a kMembers row must go
    // together; a period on an asset-number key would set dates against asset numbers.
    switch (m.range) {
        case MaintRange::AssetNo:
            view.setRange(fw::ViewRange({}, fw::RangeValue(sel.MainStartNo), fw::RangeValue(sel.MainEndNo)));
            break;
        case MaintRange::Period:
            view.setRange(fw::ViewRange({}, fw::RangeValue(static_cast<long long>(sel.StartDate)),
                                        fw::RangeValue(static_cast<long long>(sel.EndDate))));
            break;
        case MaintRange::RepairType:
            view.setRange(fw::ViewRange({}, fw::RangeValue(sel.MainStartRepairType),
                                        fw::RangeValue(sel.MainEndRepairType)));
            break;
    }
    const char* assetNo = m.contract ? "CON:AssetNo" : "REP:AssetNo";
    // The joins bring in the asset and vendor of the current record, which the layout reads
    // through the records bound above. The in-use test of the filter depends on the asset join as
    // well.
    view.addJoin(asset, ASS::AssetNoKey.name(), {assetNo});
    view.addJoin(fw::Access(VEN::Table).table(), VEN::VendorNoKey.name(), {m.contract ? "CON:VendNo" : "REP:VendNo"});
    // -1 stands for no period test. By date the range has already done it; by asset number the
    // range is taken up by the number, so the dates are left to the filter.
    const int period = m.periodField ? r.field(m.periodField) : -1;
    const int disposal = a.field("ASS:Disposal"), status = a.field("ASS:Status");
    // MaintRepairsByDateRpt has neither a period field nor the in-use rule and so goes without a
    // filter. The bounds are copied into the lambda, while r and a are references, so that each
    // call reads the current records.
    if (period >= 0 || m.inUseOnly)
        view.setFilter([&r, &a, period, disposal, status, inUse = m.inUseOnly, from = sel.StartDate,
                        to = sel.EndDate] {
            // A record whose asset is gone has a blank status: never in use.
            if (inUse && (!rtrim(a.text(disposal)).empty() || rtrim(a.text(status)) != "O")) return false;
            if (period < 0) return true;
            // Both ends belong to the period: for 1 to 31 January, records of the 1st and the 31st
            // pass and 1 February does not. For contracts by asset number the day tested is the
            // start date, not the expiry date.
            const int64_t day = r.num(period);
            return day >= from && day <= to;
        });
    // Has to be the first field of the chosen key, since the walk below measures on it: as a
    // number for the dates, as text for asset numbers and repair types.
    const int firstField = r.field(m.range == MaintRange::Period ? (m.contract ? "CON:ENDDD" : "REP:Date")
                                   : m.range == MaintRange::RepairType ? "REP:Type"
                                                                        : assetNo);
    common::ViewWalk walk(view,
                          m.range == MaintRange::Period ? common::ViewWalk::Measure::Number
                                                        : common::ViewWalk::Measure::Text,
                          firstField);

    RunSetup setup = run.setup(m.procedure, m.procedure, m.askOutput);
    RunHooks hooks = run.hooks([&] {
        v.startDate = run.date(sel.StartDate);
        v.endDate = run.date(sel.EndDate);
    });
    const int purDate = a.field("ASS:PurDate");
    // -1 marks a date that this run's table does not have. It avoids a lookup under the other
    // table's field names and tells takeRecord which dates to form.
    const int repDate = m.contract ? -1 : r.field("REP:Date");
    const int startDd = m.contract ? r.field("CON:StartDd") : -1, endDd = m.contract ? r.field("CON:ENDDD") : -1;
    // Prints without a test of its own, because range and filter have already chosen the record.
    // The date texts must be set before the print that shows them.
    hooks.takeRecord = [&](Report& rep) {
        v.purDate = run.date(int32_t(a.num(purDate)));
        run.refresh();
        if (repDate >= 0) v.repairDate = run.date(int32_t(r.num(repDate)));
        if (startDd >= 0) {
            v.contractDate = run.date(int32_t(r.num(startDd)));
            v.contractExpDate = run.date(int32_t(r.num(endDd)));
        }
        rep.print("");
    };
    return common::runReport(report, walk, std::move(setup), std::move(hooks));
}

// ---- the windows ----

namespace {

// The tab number is a position in these arrays, so they must follow the order in which
// maintenanceWindow adds its tabs: tab 2 of the repairs is MaintRepairsByTypeRpt, tab 1 of the
// contracts MaintContractByDateRpt, and contracts have no tab 2. Each name must also stand in
// kMembers, as the result of the search is dereferenced at once.
const MaintMember& memberFor(bool contract, int tab) {
    static const char* const kRepairs[] = {"MaintRepairsByAssetNoRpt", "MaintRepairsByDateRpt",
                                           "MaintRepairsByTypeRpt"};
    static const char* const kContracts[] = {"MaintContractByAssetNoRpt", "MaintContractByDateRpt"};
    return *common::findMember(kMembers, contract ? kContracts[tab] : kRepairs[tab]);
}

// Describes both windows in one place. The specification points into the menu globals, so what is
// entered there is what printMaintenance checks and runMaintenance copies.
void maintenanceWindow(bool contract) {
    MenuGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.procedure = contract ? "PrintMaintContract" : "PrintMaintRepairs";
    spec.title = contract ? "Print Maintenance Contract Report" : "Print Maintenance & Repairs Report";
    spec.help = "~PrintAssetPurchased";
    spec.periodFrom = &g.StartDate;
    spec.periodTo = &g.EndDate;
    common::SelectionTab assetNo = assetNumberTab();
    common::SelectionTab dates;
    // This tab gets no range fields of its own; its selection is the period set for the whole
    // window above.
    dates.caption = contract ? "Expiry Date" : "Repair Date", dates.heading = " No Selection ";
    spec.tabs = {assetNo, dates};
    if (!contract) {
        common::SelectionTab type =
            common::codeTab(common::RangeLookup::RepairType, "Repair Type", &g.MainStartRepairType,
                            &g.MainEndRepairType, "MainStartRepairType", "MainEndRepairType", 15);
        type.lookupStartId = "?CALLLOOKUP:3", type.lookupEndId = "?CALLLOOKUP:4";
        spec.tabs.push_back(type);
    }
    // A typed repair type counts only with the vendor and date the repair
    // record holds.
    spec.wholeKeyCodes = true;
    spec.sizedLookups = true;
    spec.tables = contract ? std::vector<std::string_view>{ASS::Table, COM::Table}
                           : std::vector<std::string_view>{ASS::Table, COM::Table, REP::Table};
    spec.buttons = {{"BUTTON3", "&Print Report", "XPrinter7.ico", "", 2}};
    spec.exitId = "?CANCELBUTTON";
    spec.failedOpen = fw::FatalFileError::GoesOn;  // opened from the menu
    // A refused range becomes RangeRefused; any other ending, a cancelled report included, counts
    // as Done. The flag is captured by value, so the callback does not lean on this function's
    // parameter.
    spec.print = [contract](int tab, bool, const std::string&) {
        return printMaintenance(contract, tab) ? common::PrintOutcome::Done : common::PrintOutcome::RangeRefused;
    };
    common::runSelectionWindow(spec);
}

}  // namespace

// False means that the selection was refused and nothing ran. True says that a run was started,
// not that it printed, since the response of runMaintenance is dropped.
bool printMaintenance(bool contract, int tab) {
    MenuGlobals& g = globals();
    using common::RangeOrder;
    // Only the codes of the chosen tab are checked, so an inverted asset-number range left on tab
    // 0 does not hold up a report by date. Tab 1 has no codes and passes as Ok, leaving the
    // decision to acceptPeriod.
    const common::RangeCheck codes =
        tab == 0   ? common::checkRange(g.MainStartNo, g.MainEndNo, RangeOrder::InvertedFirst)
        : tab == 2 ? common::checkRange(g.MainStartRepairType, g.MainEndRepairType, RangeOrder::InvertedFirst)
                   : common::RangeCheck::Ok;
    if (!acceptPeriod(codes)) return false;
    runMaintenance(memberFor(contract, tab));
    return true;
}

void PrintMaintRepairs() { maintenanceWindow(false); }
void PrintMaintContract() { maintenanceWindow(true); }

// Repairs and contracts share one runner, because the contract flag in the row tells it which
// table to read. The window names are the same as those given in spec.procedure.
void registerMaintenanceReports() {
    common::addFamily(common::reportCatalog(), kMembers, runMaintenance);
    registerWindow("PrintMaintRepairs", PrintMaintRepairs);
    registerWindow("PrintMaintContract", PrintMaintContract);
}

}  // namespace qm::printmenu
