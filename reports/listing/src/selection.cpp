// The selection window "Print Asset Listing Report": nine tabs, each with a
// FROM and TO range, its lookups and its Detailed and Summary buttons; the
// original-currency box, the asset group and the currency below them. A
// print button checks the tab's range and the currency and runs the member
// that the button, the box and the group choose; the window stays open.
#include <string>

#include "qm/common/currency.h"
#include "qm/fixedstring.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/listing/listing.h"

namespace qm::listing {

using namespace qm::dict::fields;

namespace {

common::PrintOutcome print(const ListingOrder& o, Kind kind, const std::string& currency) {
    ListingGlobals& g = globals();
    const common::RangeCheck check =
        o.from ? common::checkRange(g.*o.from, g.*o.to) : common::checkRange(g.StartDate, g.EndDate);
    if (!common::acceptRange(check)) return common::PrintOutcome::RangeRefused;
    return common::printInCurrency(currency, rightTrim(g.OC) == "Y", g.GloForexCode, g.GloForexRate,
                                   listingFor(o.tab, kind, g.OC, g.AssetGrp));
}

}  // namespace

void Main() {
    ListingGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Asset Listing Report";
    spec.help = "~PrintAssetRegister";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = common::selectionLayout(dict::Program::Pelmora);
    spec.sizeGiven = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TYP::Table};
    // The tabs with a range of codes reach their lookups; the purchase
    // dates take the calendar.
    for (const ListingOrder& o : orders()) spec.tabs.push_back(common::sortOrderTab(o, g));
    // Of the print buttons only "&Detailed Report" shows the date formats.
    spec.buttons[1].dateFormats = false;
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return print(orders()[std::size_t(tab)], detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::listing
