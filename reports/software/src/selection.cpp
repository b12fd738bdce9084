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

}  // namespace

void Main() {
    SoftwareGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Software Listing Report";
    spec.help = "~PrintAssetRegister";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = common::selectionLayout(dict::Program::Hollicott);
    spec.sizeGiven = true;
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
