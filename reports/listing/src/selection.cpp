// The selection window "Print Asset Listing Report": nine tabs, each with a
// FROM and TO range, its lookups and its Detailed and Summary buttons; the
// original-currency box, the asset group and the currency below them. A
// print button checks the tab's range and the currency and runs the member
// that the button, the box and the group choose; the window stays open.
#include <string>

#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/listing/listing.h"

namespace qm::listing {

using namespace qm::dict::fields;

namespace {

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}

common::PrintOutcome print(const ListingOrder& o, Kind kind, const std::string& currency) {
    ListingGlobals& g = globals();
    const common::RangeCheck check =
        o.from ? common::checkRange(g.*o.from, g.*o.to) : common::checkRange(g.StartDate, g.EndDate);
    if (!common::acceptRange(check)) return common::PrintOutcome::RangeRefused;
    return common::printInCurrency(currency, trimmed(g.OC) == "Y", g.GloForexCode, g.GloForexRate,
                                   listingFor(o.tab, kind, g.OC, g.AssetGrp));
}

// The window's places, in dialog units: the ranges with their lookups on
// the left of each tab, the print buttons and "E&xit" on the right, the
// original-currency box at the foot of the sheet, the asset group and the
// currency under it.
common::SelectionLayout layout() {
    common::SelectionLayout l;
    l.width = 187, l.height = 166;
    l.sheet = {7, 7, 171, 101};
    l.heading = {16, 38, 91, 52};
    l.fromPrompt = {25, 54, 20, 10}, l.toPrompt = {25, 70, 20, 10};
    l.from = {46, 54, 44, 11}, l.to = {46, 70, 44, 11};
    l.fromButton = {92, 53, 13, 13}, l.toButton = {92, 69, 13, 13};
    l.print = {110, 41, 60, 13}, l.printStep = 18;
    l.exit = {110, 77, 60, 13}, l.exitIcon = "XCrossXp.ico";
    // A narrow face, so that "&Summary Report" shows whole beside its icon.
    l.buttonFont = {.face = "Arial Narrow"};
    l.oc = {25, 94, 120, 10};
    l.groupPrompt = {25, 123, 43, 10}, l.group = {68, 122, 60, 11};
    l.currencyPrompt = {25, 137, 43, 10}, l.currency = {68, 136, 22, 11}, l.currencyButton = {91, 135, 13, 13};
    l.currencyDesc = {108, 138, 70, 10}, l.status = {68, 150, 90, 10};
    return l;
}

}  // namespace

void Main() {
    ListingGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Asset Listing Report";
    spec.help = "~PrintAssetRegister";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = layout();
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TYP::Table};
    // The tabs with a range of codes reach their lookups; the purchase
    // dates take the calendar.
    for (const ListingOrder& o : orders()) spec.tabs.push_back(common::sortOrderTab(o, g));
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return print(orders()[std::size_t(tab)], detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::listing
