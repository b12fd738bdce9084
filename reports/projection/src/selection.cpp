// The selection window "Print Depreciation Projection Report": six tabs,
// each with a FROM and TO range, its lookups and its Detailed and Summary
// buttons; the original-currency box, the asset group and the currency
// below them. When it opens it fixes the as-at date from which the detailed
// reports count the remaining life. A print button checks the tab's range
// and the currency and runs the member that the button, the box and the
// group choose.
#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"
#include "qm/projection/projection.h"

namespace qm::projection {

using namespace qm::dict::fields;

namespace {

common::PrintOutcome printPressed(const ProjectionOrder& o, Kind button, const std::string& currency) {
    common::SelectionGlobals& g = globals();
    // A blank range is told with the information icon.
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to), {.blankIcon = Icon::Information}))
        return common::PrintOutcome::RangeRefused;
    // The chosen-currency reports divide by the currency's rate; the
    // original-currency ones use none.
    return common::printInCurrency(currency, common::originalCurrencyChosen(g.OC), g.GloForexCode, g.GloForexRate,
                                   reportFor(o.tab, button, g.OC, g.AssetGrp));
}

}  // namespace

void Main() {
    common::SelectionGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Depreciation Projection Report";
    spec.help = "~PrintCapitalAllowanceSchedule";
    spec.wallpaper = "Gradient8.jpg";
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    constexpr common::RangeLookup kLookups[kTabs] = {
        common::RangeLookup::AssetNo, common::RangeLookup::Type,     common::RangeLookup::Category,
        common::RangeLookup::Branch,  common::RangeLookup::Location, common::RangeLookup::CostCenter};
    for (std::size_t i = 0; i < orders().size(); ++i) {
        const ProjectionOrder& o = orders()[i];
        spec.tabs.push_back(common::codeTab(kLookups[i], std::string(o.caption), &(g.*o.from), &(g.*o.to),
                                            std::string(o.fromName), std::string(o.toName), o.width));
    }
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.opened = [&g] { g.GloClosingDate = common::asAtDate(); };
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return printPressed(orders()[std::size_t(tab)], detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    // Each tab's heading is a text of its own above the range's rows, with
    // no frame round them.
    common::SelectionLayout layout = common::usualSelectionLayout(spec);
    layout.caption = {20, 30, 150, 10};
    spec.layout = layout;
    common::runSelectionWindow(spec);
}

}  // namespace qm::projection
