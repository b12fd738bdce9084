// The selection window "Print Capital Allowance Schedule": nine tabs, each
// with a FROM and TO range, its lookups and its Detailed and Summary
// buttons; the original-currency box, the asset group and the currency
// below them. When it opens it fixes the as-at date of every schedule.
#include "qm/caschedule/schedule.h"
#include "qm/common/periods.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"

namespace qm::caschedule {

using namespace qm::dict::fields;

namespace {

// The window's places, in dialog units: the ranges with their lookups on
// the left of each tab (wider entries for index codes and sub objects), the
// print buttons and "E&xit" on the right, the original-currency box at the
// foot of the sheet, the asset group and the currency under it.
common::SelectionLayout layout() {
    common::SelectionLayout l;
    l.width = 193, l.height = 172;
    l.sheet = {7, 7, 178, 103};
    l.heading = {16, 36, 86, 54};
    l.fromPrompt = {23, 53, 20, 10}, l.toPrompt = {23, 71, 20, 10};
    l.from = {44, 53, 33, 10}, l.to = {44, 71, 33, 10};
    l.fromButton = {81, 53, 11, 10}, l.toButton = {81, 71, 11, 10};
    l.wideTabs = {"Index Code", "Sub Object"}, l.wideWidth = 38, l.wideButtonX = 86;
    l.print = {110, 40, 65, 13}, l.printStep = 18;
    l.exit = {110, 76, 65, 13}, l.exitIcon = "XCrossXp.ico";
    l.buttonFont = {.face = "Tahoma"};
    l.oc = {23, 95, 120, 10};
    l.groupPrompt = {23, 126, 42, 10}, l.group = {65, 126, 60, 11};
    l.currencyPrompt = {23, 139, 42, 10}, l.currency = {65, 139, 22, 10}, l.currencyButton = {91, 139, 11, 10};
    l.currencyDesc = {105, 140, 70, 10}, l.status = {65, 152, 90, 10};
    return l;
}

}  // namespace

void Main() {
    ScheduleGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Capital Allowance Schedule";
    spec.help = "~PrintCapitalAllowanceSchedule";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = layout();
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    for (const ScheduleOrder& o : orders()) spec.tabs.push_back(common::sortOrderTab(o.sort(), g));
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.sizedLookups = true;
    spec.opened = [&g] { g.GloClosingDate = common::asAtDate(); };
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return printPressed(orders()[std::size_t(tab)].tab, detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::caschedule
