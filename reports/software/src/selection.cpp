// The selection window "Print Software Listing Report": seven tabs, each
// with a FROM and TO range (codes with their lookups, the expiry dates with
// the calendar) and its Detailed and Summary buttons; below them the
// original-currency box and the currency. A print button checks the tab's
// range and the currency and runs the member that the button and the box
// choose; the window stays open.
#include <string>

#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/lookups.h"
#include "qm/common/selectionwindow.h"
#include "qm/common/sortorders.h"
#include "qm/dict/fields.h"
#include "qm/softlist/softlist.h"

namespace qm::softlist {

using namespace qm::dict::fields;

namespace {

constexpr std::string_view kBlank = "All entry fields box must be duly completed. Blank entries are not permitted.";

common::PrintOutcome print(const SoftwareOrder& o, Kind kind, const std::string& currency) {
    SoftwareGlobals& g = globals();
    const common::RangeCheck check =
        o.isDate() ? common::checkRange(g.StartDate, g.EndDate) : common::checkRange(g.*o.from, g.*o.to);
    if (!common::acceptRange(check, {Icon::Information, common::kFieldsEntryTitle, kBlank}))
        return common::PrintOutcome::RangeRefused;
    return common::printInCurrency(currency, common::originalCurrencyChosen(g.OC), g.GloForexCode, g.GloForexRate,
                                   listingFor(o.tab, kind, g.OC));
}

// The window's places, in dialog units: on each tab the range with its
// lookups or calendars and the print buttons; beside
// them "E&xit", at the foot of the sheet the original-currency box, under
// it the currency.
common::SelectionLayout layout() {
    common::SelectionLayout l;
    l.width = 187, l.height = 162;
    l.sheet = {8, 7, 171, 102};
    l.heading = {17, 37, 84, 52};
    l.fromPrompt = {25, 54, 21, 10}, l.toPrompt = {25, 70, 21, 10};
    l.from = {47, 54, 33, 10}, l.to = {47, 70, 33, 10};
    l.fromButton = {83, 54, 11, 10}, l.toButton = {83, 70, 11, 10};
    // The expiry dates take the vendor numbers' wider entries, so that a
    // whole date shows.
    l.wideTabs = {"Vendor", "Expiry Date"}, l.wideWidth = 38, l.wideButtonX = 87;
    l.print = {111, 41, 60, 13}, l.printStep = 18;
    l.exit = {110, 77, 60, 13};
    // A narrow face, so that "&Summary Report" shows whole beside its icon.
    l.buttonFont = {.face = "Arial Narrow"};
    l.oc = {25, 95, 120, 10};
    l.currencyPrompt = {23, 128, 32, 9}, l.currency = {55, 128, 22, 9}, l.currencyButton = {81, 128, 11, 10};
    l.currencyDesc = {95, 129, 70, 9}, l.status = {55, 141, 90, 9};
    return l;
}

}  // namespace

void Main() {
    SoftwareGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Software Listing Report";
    spec.help = "~PrintAssetRegister";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = layout();
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, VEN::Table};
    constexpr common::RangeLookup kLookups[kTabs] = {
        common::RangeLookup::AssetNo,    common::RangeLookup::Category, common::RangeLookup::Branch,
        common::RangeLookup::Location,   common::RangeLookup::CostCenter, common::RangeLookup::AssetNo,
        common::RangeLookup::Vendor};
    for (const SoftwareOrder& o : orders())
        spec.tabs.push_back(o.isDate() ? common::dateTab(std::string(o.caption), &g.StartDate, &g.EndDate)
                                       : common::codeTab(kLookups[std::size_t(o.tab)], std::string(o.caption),
                                                         &(g.*o.from), &(g.*o.to), std::string(o.fromName),
                                                         std::string(o.toName), o.width));
    spec.oc = &g.OC;
    spec.origCurrency = &g.OrigCurrency;
    spec.sizedLookups = true;
    spec.forexLookup = common::ViewForexSoftware;
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return print(orders()[std::size_t(tab)], detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::softlist
