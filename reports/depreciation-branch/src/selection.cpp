// The selection window "Print Fixed Asset Schedule By Branch": the range of
// branches with their lookups and the Detailed and Summary buttons; the
// original-currency box, the asset group and the currency below them.
#include "qm/fadepn/schedules.h"
#include "qm/lumbrel/lumbrel.h"

namespace qm::lumbrel {

namespace {

// The window's places, in dialog units: the range of branches with its
// lookups, the print buttons and "E&xit" in the upper frame, the
// original-currency box under the entries; the asset group and the
// currency below.
common::SelectionLayout layout() {
    common::SelectionLayout l;
    l.width = 202, l.height = 151;
    l.heading = {7, 5, 188, 76};
    l.fromPrompt = {16, 27, 24, 10}, l.toPrompt = {16, 43, 24, 10};
    l.from = {44, 26, 44, 11}, l.to = {44, 42, 44, 11};
    l.fromButton = {90, 25, 13, 13}, l.toButton = {90, 41, 13, 13};
    l.print = {124, 24, 62, 13}, l.printStep = 17;
    l.exit = {124, 58, 62, 13}, l.exitIcon = "XCrossXp.ico";
    l.buttonFont = {.face = "Arial Narrow"};
    l.oc = {16, 62, 100, 10};
    l.groupPrompt = {16, 95, 50, 10}, l.group = {70, 94, 60, 11};
    l.currencyPrompt = {16, 111, 50, 10}, l.currency = {70, 110, 22, 11}, l.currencyButton = {93, 109, 13, 13};
    l.currencyDesc = {110, 111, 80, 10}, l.status = {70, 126, 90, 10};
    return l;
}

}  // namespace

void Main() {
    fadepn::runSelectionWindow(dict::Program::Lumbrel, {"Print Fixed Asset Schedule By Branch",
                                                        "~PrintFAScheduleDepByBranch", common::RangeLookup::Branch,
                                                        layout()});
}

}  // namespace qm::lumbrel
