// The four movement windows: the period over the sheet, a tab each for the
// range of asset numbers, the period alone and one branch, on the shared
// selection window.
#include <string>

#include "qm/common/lookups.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/common/selectionwindow.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "selectionparts.h"

namespace qm::printmenu {

using namespace qm::dict::fields;

namespace {

// Blanks at the start and end of the captions are part of the text shown and go to the window as
// they stand. Only the disposal row sets the closing flag, so it alone gets the original box.
const std::vector<MovementWindow> kWindows = {
    {"PrintAssetValue", "Print Add Value Report", "Add Value Date", " Branch", " Branch", Movement::AddValue, false},
    {"PrintAssetTransferUnit", "Print Asset Transfer By Unit Report", "Transfer Date", "Branch", " Select Branch ",
     Movement::UnitTransfer, false},
    {"PrintAssetTransferLocation", "Print Asset Transfer By Location Report", "Transfer Date", "Branch",
     " Select Branch ", Movement::LocationTransfer, false},
    {"PrintAssetDisposal", "Print Asset Disposal Report", "Disposal Date", " Branch", " Select Branch ",
     Movement::Disposal, true},
};

}  // namespace

const std::vector<MovementWindow>& movementWindows() { return kWindows; }

// Returns false only when acceptPeriod() has refused the entries and shown its box; the window
// then gets RangeRefused. The number range is checked on the asset number tab alone, and the other
// tabs pass Ok so that the dates decide. Both results go in together because an inverted one
// outranks a blank one: blank dates with inverted numbers give the invalid selection text.
bool printMovement(const MovementWindow& w, Pick tab) {
    MenuGlobals& g = globals();
    const common::RangeCheck numbers =
        tab == Pick::AssetNo ? common::checkRange(g.MainStartNo, g.MainEndNo, common::RangeOrder::InvertedFirst)
                             : common::RangeCheck::Ok;
    if (!acceptPeriod(numbers)) return false;
    // g.OC is shared by the whole menu, so a "Y" in it counts only for a window that shows the
    // box.
    const bool original = w.originalBox && g.OC.starts_with('Y');
    if (const MovementMember* m = findMovement(w.kind, tab, original)) common::reportCatalog().run(m->procedure);
    return true;
}

void runMovementWindow(const MovementWindow& w) {
    MenuGlobals& g = globals();
    common::SelectionWindowSpec spec;
    spec.procedure = std::string(w.procedure);
    spec.title = std::string(w.title);
    spec.help = "~PrintAssetPurchased";
    // The spec holds addresses in the menu globals, the same ones printMovement() and
    // acceptPeriod() read when a button is pressed.
    spec.periodFrom = &g.StartDate;
    spec.periodTo = &g.EndDate;
    spec.sizeGiven = true;
    common::SelectionTab assetNo = assetNumberTab();
    common::SelectionTab period;
    period.caption = std::string(w.dateTab), period.heading = " No Selection ";
    // No end value is given, so this tab takes a single branch in Start6.
    common::SelectionTab branch = common::codeTab(common::RangeLookup::Branch, std::string(w.branchTab), &g.Start6,
                                                  nullptr, "Start6", "", 6);
    branch.heading = std::string(w.branchHeading), branch.onePrompt = "Br :", branch.lookupStartId = "?CALLLOOKUP:3";
    branch.lookupStart = common::ViewBranch;
    // The position in this list comes back as `tab` and is cast to Pick, so the order has to agree
    // with that enum.
    spec.tabs = {assetNo, period, branch};
    spec.sizedLookups = true;
    spec.tables = {ASS::Table, ACQ::Table, BRA::Table, CAT::Table, COM::Table, COS::Table, LOC::Table, TYP::Table};
    if (w.originalBox) spec.oc = &g.OC;
    spec.buttons = {{"BUTTON3", "&Print Report", "XPrinter7.ico", "", 2}};
    spec.exitId = "?CANCELBUTTON";
    spec.failedOpen = fw::FatalFileError::GoesOn;  // opened from the menu
    // `w` is held by reference and must outlive the window; the rows of kWindows do.
    spec.print = [&w](int tab, bool, const std::string&) {
        return printMovement(w, static_cast<Pick>(tab)) ? common::PrintOutcome::Done
                                                        : common::PrintOutcome::RangeRefused;
    };
    common::runSelectionWindow(spec);
}

}  // namespace qm::printmenu
