// The selection window "Print Deferred Taxation Schedule": seven tabs, each
// with a FROM and TO range, its lookups and its Detailed and Summary
// buttons; the tax rate, the original-currency box, the asset group and the
// currency below them. When it opens it fixes the as-at date of every
// schedule. A print button checks the tab's range, the tax rate and the
// currency and runs the member that the button, the box and the group choose.
#include "qm/common/currency.h"
#include "qm/common/periods.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/common/taxrate.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"

namespace qm::deferredtax {

using namespace qm::dict::fields;

namespace {

common::PrintOutcome printPressed(const ScheduleOrder& o, Kind button, const std::string& currency) {
    DeferredTaxGlobals& g = globals();
    if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to))) return common::PrintOutcome::RangeRefused;
    std::string refusal;
    if (const std::optional<Decimal> rate = common::parseTaxRate(g.TaxRateText, &refusal)) {
        g.TaxRate = *rate;
    } else {
        showMessage(common::kTaxRateTitle, refusal, Icon::Exclamation);
        return common::PrintOutcome::TaxRateRefused;
    }
    if (const std::optional<common::ChosenCurrency> c = common::chooseCurrency(currency, &refusal)) {
        g.GloForexCode = c->code;
        g.GloForexRate = c->rate;
    } else if (!common::originalCurrencyChosen(g.OC)) {
        // The chosen-currency schedules divide by the currency's rate.
        showMessage(common::kCurrencyTitle, refusal, Icon::Exclamation);
        return common::PrintOutcome::CurrencyRefused;
    } else {
        // The original-currency schedules use no rate.
        g.GloForexCode = std::string(currency.substr(0, currency.find_last_not_of(' ') + 1));
        g.GloForexRate = Decimal();
    }
    common::reportCatalog().run(scheduleFor(o.tab, button, g.OC, g.AssetGrp));
    return common::PrintOutcome::Done;
}

}  // namespace

void Main() {
    DeferredTaxGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Deferred Taxation Schedule";
    spec.help = "~PrintDeferredTaxationSchedu";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = common::selectionLayout(dict::Program::Dunmarra);
    spec.sizeGiven = true;
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
    spec.sizedLookups = true;
    for (const ScheduleOrder& o : orders())
        spec.tabs.push_back(common::codeTab(o.lookup, std::string(o.caption), &(g.*o.from), &(g.*o.to),
                                            std::string(o.fromName), std::string(o.toName), o.width));
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.taxRate = &g.TaxRateText;
    spec.opened = [&g] { g.GloClosingDate = common::asAtDate(); };
    spec.print = [](int tab, bool detailed, const std::string& currency) {
        return printPressed(orders()[std::size_t(tab)], detailed ? Kind::Detailed : Kind::Summary, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::deferredtax
