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

// The window's places, in dialog units: on each tab the range with its
// lookups on the left, the print buttons and "E&xit" on the right, the
// original-currency box at the foot; under the sheet the tax rate, then the
// asset group and the currency.
common::SelectionLayout layout() {
    common::SelectionLayout l;
    l.width = 195, l.height = 184;
    l.sheet = {7, 7, 181, 103};
    l.heading = {16, 36, 86, 54};
    l.fromPrompt = {23, 53, 20, 10}, l.toPrompt = {23, 71, 20, 10};
    l.from = {44, 53, 33, 10}, l.to = {44, 71, 33, 10};
    l.fromButton = {81, 53, 11, 10}, l.toButton = {81, 71, 11, 10};
    l.print = {112, 40, 65, 13}, l.printStep = 18;
    l.exit = {112, 76, 65, 13}, l.exitIcon = "XCross.ico";
    l.oc = {23, 95, 120, 10};
    l.taxPrompt = {23, 118, 42, 10}, l.tax = {65, 117, 30, 11}, l.taxPercent = {97, 118, 15, 10};
    l.groupPrompt = {23, 134, 42, 10}, l.group = {65, 133, 60, 11};
    l.currencyPrompt = {23, 148, 42, 10}, l.currency = {65, 147, 22, 11}, l.currencyButton = {89, 147, 11, 10};
    l.currencyDesc = {105, 148, 70, 10}, l.status = {65, 162, 90, 10};
    return l;
}

}  // namespace

void Main() {
    DeferredTaxGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Deferred Taxation Schedule";
    spec.help = "~PrintDeferredTaxationSchedu";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.layout = layout();
    spec.tables = {ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, PER::Table, TAX::Table, TYP::Table};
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
