// The selection window "Print Acquired Assets Report": six tabs, each with
// a FROM and TO range, its lookups and its "&Print Report" button; beside
// them the purchase dates and the acquisition methods that every tab's
// report reads; below them the original-currency box, the asset group and
// the currency.
#include <string>

#include "qm/acquired/acquired.h"
#include "qm/common/lookups.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"

namespace qm::acquired {

using namespace qm::dict::fields;

using common::SortTab;

namespace {

// The date entries keep the tip of a sixteen-character code.
constexpr const char* kDateTip =
    "Enter up to a maximum of 16 alpha-numeric\ncharacters or click the right button to open\na list for selection";

}  // namespace

void Main() {
    AcquiredGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.title = "Print Acquired Assets Report";
    spec.help = "~PrintAssetPurchased";
    spec.icon = "WPrintera32.ico";
    spec.wallpaper = "Gradient8.jpg";
    spec.tables = {ACQ::Table, ASS::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, FRX::Table, LOC::Table, TYP::Table};
    spec.sizedLookups = true;
    for (const AcquiredOrder& o : orders()) spec.tabs.push_back(common::sortOrderTab(o.sort(), g));
    common::SelectionTab dates = common::sortOrderTab(common::sortOrder(SortTab::PurDate), g);
    dates.tip = kDateTip;
    spec.sharedRanges.push_back(std::move(dates));
    spec.sharedRanges.push_back(common::codeTab(common::RangeLookup::AcqMtd, "Acquisition Method", &g.MainStartAcq,
                                                &g.MainEndAcq, "MainStartAcq", "MainEndAcq", 2));
    spec.buttons = {{"PRINT", "&Print Report", "XPrinter7.ico", ""}};
    spec.oc = &g.OC;
    spec.assetGrp = &g.AssetGrp;
    spec.origCurrency = &g.OrigCurrency;
    spec.forexLookup = common::ViewForexSoftware;
    spec.print = [](int tab, bool, const std::string& currency) {
        return printPressed(orders()[std::size_t(tab)].tab, currency);
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::acquired
