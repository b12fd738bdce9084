// The by-branch launch windows of the posting journal and the disposal
// posting journal, and the asset-number lookups of the FROM and TO entries
// of an asset range.
#include "qm/common/reportfamily.h"
#include "qm/dep/globals.h"
#include "qm/dep/launchwindows.h"
#include "qm/dict/fields.h"
#include "qm/wnd/autosize.h"
#include "qm/frame/areas.h"
#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/jrn/journals.h"
#include "qm/wnd/support.h"

namespace qm::jrn {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

// Both launch windows use the same label and heading for their branch box; only the rectangle
// differs, {8, 42, 204, 30} in one and {8, 56, 224, 30} in the other.
Control branchGroup(Rect at) { return group("?GROUP:BRANCH", " Select Branch ", at); }

// Built by a function, and kPostJournalBr keeps the function rather than its result, because the
// date and branch entries are tied to fields of the shared DepGlobals. What the user types lands
// there, and MainMonthEndDate is also what the depreciation reports read as their month. Each icon
// button names the entry it fills through lookingUp, so renaming an entry means renaming it there
// and in the launch kind as well.
WindowDef postJournalBrDef() {
    dep::DepGlobals& g = dep::depGlobals();
    return WindowDef{
        .title = std::string(kPostJournalBrTitle),
        .help = "~PostingJournal",
        .icon = "WPrintera32.ico",
        .wallpaper = frame::kWheat,
        .at = {0, 0, 220, 140},
        .mdi = true,
        .controls = {
            panel("?PANEL1", {4, 2, 212, 134}),
            group("?GROUP:DATE", " Select Month End Date ", {8, 6, 204, 32}),
            prompt("?MAINMONTHENDDATE:PROMPT", "Date :", {16, 20, 30, 10}),
            dep::launchDateEntry("?MAINMONTHENDDATE", g.MainMonthEndDate, "@d2", {50, 18, 60, 12},
                                 frame::kDateTip),
            dep::launchIconButton("?CALLLOOKUP", "JOpenFolder32.ico", {112, 18, 14, 12}).lookingUp("?MAINMONTHENDDATE"),
            branchGroup({8, 42, 204, 30}),
            prompt("?START6:PROMPT", "Br :", {16, 56, 30, 10}),
            entry(dep::kBranch, "@s6", {50, 54, 60, 12}, Var(g.Start6)),
            dep::launchIconButton(dep::kBranchLookup, "JOpenFolder32.ico", {112, 54, 14, 12}).lookingUp(dep::kBranch),
            dep::launchOcBox({16, 80, 120, 10}),
            dep::launchPrintButton("?BUTTON3", "&Detailed Rpt", {8, 116, 56, 16}),
            dep::launchPrintButton("?BUTTON3:2", "&Summary Rpt", {70, 116, 56, 16}),
            dep::launchExitButton({156, 116, 56, 16}),
        }};
}

// Works as the window above does, but with a from and a to date and a single print button. The
// branch entry edits the same Start6 as the posting journal's window, so the two windows share one
// branch value.
WindowDef disposalJournalBrDef() {
    dep::DepGlobals& g = dep::depGlobals();
    return WindowDef{
        .title = std::string(kDisposalJournalBrTitle),
        .help = "~AssetDisposalPostingJournal",
        .icon = "WPrintera32.ico",
        .wallpaper = frame::kWheat,
        .at = {0, 0, 240, 150},
        .mdi = true,
        .controls = {
            group("?GROUP:DATES", " Select Duration ", {8, 6, 224, 46}),
            prompt("?STARTDATE:PROMPT", "From :", {16, 20, 30, 10}),
            dep::launchDateEntry("?STARTDATE", g.StartDate, "@d2", {50, 18, 60, 12}, frame::kDateTip),
            dep::launchIconButton("?CALENDAR", "CalenderXpFinal.ico", {112, 18, 14, 12}).lookingUp("?STARTDATE"),
            prompt("?ENDDATE:PROMPT", "To :", {16, 36, 30, 10}),
            dep::launchDateEntry("?ENDDATE", g.EndDate, "@d2", {50, 34, 60, 12}, frame::kDateTip),
            dep::launchIconButton("?CALENDAR:2", "CalenderXpFinal.ico", {112, 34, 14, 12}).lookingUp("?ENDDATE"),
            branchGroup({8, 56, 224, 30}),
            prompt("?START6:PROMPT", "Branch :", {16, 70, 30, 10}),
            entry(dep::kBranch, "@s6", {50, 68, 60, 12}, Var(g.Start6)),
            dep::launchIconButton(dep::kBranchLookup, "JOpenFolder32.ico", {112, 68, 14, 12}).lookingUp(dep::kBranch),
            dep::launchOcBox({16, 94, 120, 10}),
            dep::launchPrintButton("?BUTTON3", "&Print", {8, 126, 56, 16}),
            dep::launchExitButton({176, 126, 56, 16}),
        }};
}

// Each row ties a window and one of its buttons to a pair of report names, the OC one before the
// plain one. Both launch kinds point to this one list, so the first column must equal the kind's
// name and the second a button label in that window. For example, ?BUTTON3:2 on PrnPostJournalBr
// leads to SumJournalRptOCBr or SumJournalRptBr. The report names must match members of the report
// families exactly.
const std::vector<dep::ReportChoice> kBranchChoices{
    {"PrnPostJournalBr", "?BUTTON3", "", "DetJournalRptOCBr", "DetJournalRptBr"},
    {"PrnPostJournalBr", "?BUTTON3:2", "", "SumJournalRptOCBr", "SumJournalRptBr"},
    {"PrnDisposalJournalBr", "?BUTTON3", "", "DisposalPostingJournalBrOCRpt", "DisposalPostingJournalBrRpt"},
};

// The date label must be the one used in postJournalBrDef. This kind lists PER::Table besides the
// branch and company tables; the disposal kind does not.
const dep::LaunchKind kPostJournalBr{"PrnPostJournalBr", postJournalBrDef, {BRA::Table, COM::Table, PER::Table},
                                     {"?MAINMONTHENDDATE"}, true, false, true, false, true, &kBranchChoices};
// Two date labels are listed here, matching the two date entries of disposalJournalBrDef.
const dep::LaunchKind kDisposalJournalBr{"PrnDisposalJournalBr", disposalJournalBrDef, {BRA::Table, COM::Table},
                                         {"?STARTDATE", "?ENDDATE"}, false, false, true, true, true,
                                         &kBranchChoices};

// "Browse Records": the register in asset-number order, to choose one end of
// an asset range. It changes nothing.
WindowDef assetLookupDef(bool end) {
    // The TO window sits one unit higher inside its frame: its panel starts at 6 instead of 7 and
    // its list at 8 instead of 9. The buttons stay at 120 in both.
    const int dy = end ? -1 : 0;
    // The Insert, Change and Delete buttons are part of the definition but hidden and disabled,
    // which leaves Select and Exit as the buttons to use.
    return WindowDef{
        .title = std::string(kAssetLookupTitle),
        .at = {0, 0, end ? 152 : 153, end ? 143 : 141},
        .centered = true,
        .sizeGiven = true,
        .controls = {
            panel("?PANEL1", {6, 7 + dy, 140, 105}),
            list("?BROWSE:1", {8, 9 + dy, 135, 100},
                 {ListColumn{.header = "Asset#", .width = 50, .indent = 1, .picture = "@s16", .resizable = true,
                             .headerIndent = 1},
                  ListColumn{.header = "Description", .width = 140, .indent = 1, .picture = "@s25", .resizable = true,
                             .headerIndent = 1}})
                .withMsg("Browsing Records")
                .withUnderlinedHeadings(),
            button("?SELECT:2", "&Select", {end ? 34 : 35, 120, 50, 12}).withTip("Select the highlighted record"),
            button("?INSERT:3", "&Insert", {35, 120, 45, 12}).asHidden().asDisabled(),
            button("?CHANGE:3", "&Change", {35, 120, 45, 12}).asHidden().asDisabled(),
            button("?DELETE:3", "&Delete", {35, 120, 45, 12}).asHidden().asDisabled(),
            button("?CLOSE", "E&xit", {93, 120, 50, 12}).withTip("Cancel & exit"),
        }};
}

// The list opens on the first asset, or on the last for the TO end,
// whatever the caller put into the record buffer.
class AssetLookup : public wnd::AutoSizedBrowse {
public:
    // The window name follows the end being chosen and equals the procedure name under which
    // registerJournals adds the lookup.
    AssetLookup(bool end, wnd::BrowseControls controls)
        : AutoSizedBrowse(end ? "ViewAssetNoEnd" : "ViewAssetNoStart", assetLookupDef(end), ASS::Table, controls),
          end_(end) {}
    // The scroll event is posted only when the base class reports Benign. With any other level
    // nothing is posted, and the level goes back to the caller unchanged either way.
    Level Init() override {
        const Level l = AutoSizedBrowse::Init();
        // As the Home or End key would, once the window is open.
        if (l == Level::Benign) window().post(end_ ? EventKind::ScrollBottom : EventKind::ScrollTop, "?BROWSE:1");
        return l;
    }

private:
    // True for the TO end of the range; it decides between scrolling to the bottom and to the top.
    bool end_;
};

// Both lookups run through here and differ only in the flag. Columns and sort order must be in
// place before Run.
void runAssetLookup(bool end) {
    fw::FileManager& ass = fw::Access(ASS::Table);
    wnd::BrowseControls controls = wnd::listOnlyControls();
    // Must equal the label of the Select button in assetLookupDef.
    controls.select = "?SELECT:2";
    AssetLookup w(end, controls);
    // The columns are added in the order of the list's headings and with the same pictures, @s16
    // and then @s25; a change to one side has to be made on the other.
    w.browse.addColumn(ass.rec(), ASS::AssetNo, "@s16");
    w.browse.addColumn(ass.rec(), ASS::Description, "@s25");
    // The key order gives first and last their meaning: the posted scroll lands on the lowest or
    // the highest asset number.
    w.browse.addSort({fw::ViewOrder::byKey(ASS::AssetNoKey), {}, fw::Locator::Step});
    w.Run();
}

}  // namespace

// These four take no arguments, so that they can be added to the procedure table as they are.
void PrnPostJournalBr() { dep::runLaunchWindow(kPostJournalBr); }
void PrnDisposalJournalBr() { dep::runLaunchWindow(kDisposalJournalBr); }
void ViewAssetNoStart() { runAssetLookup(false); }
void ViewAssetNoEnd() { runAssetLookup(true); }

// The families go into the catalogue first, because the loop below reads the names back from it.
void registerJournals() {
    common::ReportCatalog& c = common::reportCatalog();
    common::addFamily(c, postingJournals(), runPostingJournal);
    common::addFamily(c, disposalJournals(), runDisposalJournal);
    common::addFamily(c, disposalReports(), runDisposalReport);
    frame::Procedures& p = frame::procedures();
    // The names come from the whole catalogue, which can also hold reports added elsewhere, so a
    // name that already has a procedure is passed over. The lambda keeps its own copy of the name
    // and looks the report up when it is called.
    for (const std::string& name : c.names())
        if (!p.has(name)) p.add(name, [name] { common::reportCatalog().run(name); });
    p.add("PrnPostJournalBr", PrnPostJournalBr);
    p.add("PrnDisposalJournalBr", PrnDisposalJournalBr);
    p.add("ViewAssetNoStart", ViewAssetNoStart);
    p.add("ViewAssetNoEnd", ViewAssetNoEnd);
}

}  // namespace qm::jrn
