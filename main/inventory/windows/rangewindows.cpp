// The two range windows of the physical inventory: the worksheet window and
// the discrepancy report window. Each has an asset-number tab and a location
// tab with a FROM and a TO entry, a lookup beside each, and a print button
// that calls the tab's report by name from the program's procedures; the
// discrepancy window also chooses the kind of discrepancy.
#include <optional>

#include "qm/common/lookups.h"
#include "qm/dep/globals.h"
#include "qm/dep/launchwindows.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/frame/areas.h"
#include "qm/frame/procedures.h"
#include "qm/fw/openedtables.h"
#include "qm/fw/threadtables.h"
#include "qm/inv/globals.h"
#include "qm/inv/windows.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"

namespace qm::inv {

using namespace qm::ui;
using namespace qm::dict::fields;

namespace {

// The ids of the four entries also act as keys: value(), isLocation() and isFrom() tell the
// entries apart by them. A new entry has to be added to those functions and to the loop in
// TakeAccepted().
constexpr const char* kStartNo = "?MAINSTARTNO";
constexpr const char* kEndNo = "?MAINENDNO";
constexpr const char* kStartLoc = "?MAINSTARTLOC";
constexpr const char* kEndLoc = "?MAINENDLOC";
constexpr const char* kPrintNo = "?PRINTASSETNO";
constexpr const char* kPrintLoc = "?PRINTLOCATION";
constexpr const char* kFilter = "?RPTTYPE";
constexpr const char* kExit = "?EXIT";

// The lookup button beside an entry.
std::string lookupOf(std::string_view entry) { return std::string(entry) + ":LOOKUP"; }

// The width is the same number that sets the entry's picture, so the tip and the real limit agree:
// 16 for asset numbers, 6 for locations.
std::string tip(int width) {
    return "Enter up to a maximum of " + std::to_string(width) +
           " alpha-numeric\ncharacters or click the right button to open\na list for selection";
}

// What tells the two windows apart.
struct RangeKind {
    const char* procedure;
    const char* title;
    const char* help;
    bool filter;  // the kind of discrepancy is chosen
    // The report of a tab (true: the location tab) for the kind chosen.
    std::string (*report)(bool location, std::string_view rptType);
};

// The kind of discrepancy has no meaning here; the parameter exists so that both functions fit
// RangeKind::report.
std::string worksheetReport(bool location, std::string_view) {
    return location ? "PhyInvByLocRpt" : "PhyInvByAssetNoRpt";
}

// Builds the procedure name from tab and kind: the location tab with "Q" gives
// "DiscrepancyByLocRptQ", and "A" gives the name without a letter. Anything else, blank included,
// ends in "R". The results must match registered names exactly.
std::string discrepancyReport(bool location, std::string_view rptType) {
    const std::string base = location ? "DiscrepancyByLocRpt" : "DiscrepancyByAssetNoRpt";
    const std::string_view t = rightTrim(rptType);
    if (t == "A") return base;
    if (t == "L" || t == "Q" || t == "M") return base + std::string(t);
    return base + "R";
}

// RangeWindow keeps a reference to its kind, so both kinds are constants that live as long as the
// program.
const RangeKind kWorksheet{"PrnPhysicalInventory", "Print Physical Inventory Worksheet",
                           "~PrintPhysicalInventoryWorksheet", false, worksheetReport};
const RangeKind kDiscrepancy{"PrnDiscrepancyReport", "Print Discrepancy Report", "~PrintDiscrepancyReport", true,
                             discrepancyReport};

// The entries are bound to the global range variables and not to members of the window, so a
// called report can read them without arguments and the range outlasts the window.
WindowDef rangeDef(const RangeKind& k) {
    dep::DepGlobals& g = dep::depGlobals();
    InvGlobals& ig = invGlobals();
    WindowDef d{.title = k.title,
                .help = k.help,
                .icon = "WPrintera32.ico",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 250, k.filter ? 170 : 150},
                .mdi = true};
    auto& c = d.controls;
    c.push_back(sheet("?SHEET1", {8, 6, 170, 112}));
    // One row for each tab; the loop below builds both tabs from it with the same layout, so a
    // change of position applies to both.
    struct Tab {
        const char* id;
        const char* text;
        const char* group;
        const char* from;
        const char* to;
        std::string* fromVar;
        std::string* toVar;
        int width;
        const char* print;
    } tabs[] = {{"?TAB1", "Asset No", " Select Asset No ", kStartNo, kEndNo, &g.MainStartNo, &g.MainEndNo, 16, kPrintNo},
                {"?TAB2", "Location", " Select Location ", kStartLoc, kEndLoc, &ig.MainStartLoc, &ig.MainEndLoc, 6,
                 kPrintLoc}};
    for (const Tab& t : tabs) {
        // Gives "@s16" for the asset tab and "@s6" for the location tab.
        const std::string pic = "@s" + std::to_string(t.width);
        c.push_back(tab(t.id, t.text, "?SHEET1"));
        c.push_back(group(std::string(t.id) + ":GROUP", t.group, {16, 24, 154, 50}).in(t.id));
        c.push_back(prompt(std::string(t.from) + ":PROMPT", "From :", {22, 38, 28, 10}).in(t.id));
        c.push_back(entry(t.from, pic, {52, 36, 80, 12}, Var(*t.fromVar)).withTip(tip(t.width)).in(t.id));
        c.push_back(
            button(lookupOf(t.from), "", {134, 36, 14, 12}).withImage("JOpenFolder32.ico").in(t.id).lookingUp(t.from));
        c.push_back(prompt(std::string(t.to) + ":PROMPT", "To :", {22, 54, 28, 10}).in(t.id));
        c.push_back(entry(t.to, pic, {52, 52, 80, 12}, Var(*t.toVar)).withTip(tip(t.width)).in(t.id));
        c.push_back(
            button(lookupOf(t.to), "", {134, 52, 14, 12}).withImage("JOpenFolder32.ico").in(t.id).lookingUp(t.to));
        c.push_back(button(t.print, "&Print Report", {50, 90, 80, 16}).withImage("XPrinter7.ico").in(t.id));
    }
    if (k.filter) {
        c.push_back(prompt("?RPTTYPE:PROMPT", "Report Filter :", {12, 128, 56, 10}));
        // The two lists belong together by position: "Quantity" stores "Q". The letters are the
        // ones discrepancyReport() tests, so a new kind needs a change in both places.
        c.push_back(dropList(kFilter, {70, 126, 100, 12}, Var(ig.RptType),
                             {"All", "Location", "Quantity", "Missing items", "Records omitted"},
                             {"A", "L", "Q", "M", "R"}));
    }
    c.push_back(button(kExit, "E&xit", {186, 102, 56, 16}).withTip("Cancel & Exit").withImage("XCrossXp.ico"));
    return d;
}

class RangeWindow : public WindowManager {
public:
    explicit RangeWindow(const RangeKind& k) : WindowManager(k.procedure, rangeDef(k)), k_(k) {
        cancelControl = kExit;
    }

    Level Init() override {
        Level l = WindowManager::Init();
        if (l != Level::Benign) return l;
        // The tables are needed by the checks and lookups of the entries. If they cannot be
        // opened, Init ends before the window is shown.
        if (!tables_.open({ASS::Table, COM::Table, LOC::Table})) return Level::Notify;
        Open();
        common_.Apply();
        if (k_.filter) {
            // Each opening starts with all discrepancies, whatever was chosen last time; the
            // ranges are not reset. The display call shows the value set after Open.
            invGlobals().RptType = "A";
            window().display(kFilter);
        }
        return l;
    }
    void CloseFiles() override { tables_.close(); }

    Level TakeAccepted() override {
        const Event& e = event();
        for (const char* id : {kStartNo, kEndNo, kStartLoc, kEndLoc}) {
            if (e.on(id)) {
                // entered() deals with the value and the focus itself, so the event is not passed
                // on to the base class.
                entered(id);
                return Level::Benign;
            }
            if (e.on(lookupOf(id))) {
                // Takes over what was typed before the button was pressed, so the lookup starts
                // from that value. Leaving the lookup keeps it.
                Update();
                if (std::optional<std::string> v = lookUp(id)) value(id) = *v;
                window().display();
                return Level::Benign;
            }
        }
        if (e.on(kPrintNo) || e.on(kPrintLoc)) {
            // The report gets no arguments, so the range and kind on the screen must be in the
            // globals before it is called.
            Update();
            const std::string name = k_.report(e.on(kPrintLoc), invGlobals().RptType);
            // A name without a registered procedure is passed over without a message; the window
            // only redraws.
            if (frame::ProcedureFn report = frame::procedures().get(name)) report();
            window().display();
            return Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }

private:
    static bool isLocation(std::string_view id) { return id == kStartLoc || id == kEndLoc; }
    static bool isFrom(std::string_view id) { return id == kStartNo || id == kStartLoc; }
    // Returns a reference, so assigning to the result changes the global behind the entry. Any id
    // that is not one of the first three ends at MainEndLoc; pass only the four entry ids.
    static std::string& value(std::string_view id) {
        if (id == kStartNo) return dep::depGlobals().MainStartNo;
        if (id == kEndNo) return dep::depGlobals().MainEndNo;
        return id == kStartLoc ? invGlobals().MainStartLoc : invGlobals().MainEndLoc;
    }

    // The lookup of an entry, opened with its value in the record buffer;
    // the value chosen, nothing when the user left it.
    static std::optional<std::string> lookUp(std::string_view id) {
        const bool from = isFrom(id);
        if (isLocation(id)) {
            fw::FileManager& loc = fw::Access(LOC::Table);
            // The record buffer carries the value both ways: the present value goes in before the
            // call, and the chosen record's code is read from it afterwards.
            loc[LOC::Code] = value(id);
            if (wnd::callWith(Request::Select, from ? common::ViewLocationStart : common::ViewLocationEnd) !=
                Response::Completed)
                return std::nullopt;
            return std::string(loc.rec().text(LOC::Code));
        }
        // The asset lists are reached by name through the registry, unlike the location lists,
        // which are called directly. A list that is not registered counts as a lookup the user
        // left.
        frame::ProcedureFn list = frame::procedures().get(from ? dep::kAssetListFrom : dep::kAssetListTo);
        if (!list) return std::nullopt;
        fw::FileManager& ass = fw::Access(ASS::Table);
        ass[ASS::AssetNo] = value(id);
        if (wnd::callWith(Request::Select, list) != Response::Completed) return std::nullopt;
        return std::string(ass.rec().text(ASS::AssetNo));
    }

    // A value typed takes its table's spelling of it; one its table does
    // not have opens the lookup, and leaving the lookup keeps the value and
    // the focus.
    void entered(const char* id) {
        // A reference to the global itself, so both the table's spelling and a chosen value take
        // effect at once.
        std::string& v = value(id);
        // A blank entry is accepted without a search, so either end of a range may be left empty.
        if (!isBlank(v)) {
            const bool found = isLocation(id) ? bool(fw::Access(LOC::Table).FetchCode(LOC::CodeKey, v))
                                              : bool(fw::Access(ASS::Table).FetchCode(ASS::AssetNoKey, v));
            if (!found) {
                std::optional<std::string> chosen = lookUp(id);
                if (!chosen) {
                    // Returns before the redraw, with the typed text unchanged, so the user can
                    // correct it.
                    window().select(id);
                    return;
                }
                v = *chosen;
            }
        }
        window().display();
    }

    const RangeKind& k_;
    wnd::CommonSetup common_{*this, wnd::WindowKind::Other};
    fw::OpenedTables tables_;
};

}  // namespace

void PrnPhysicalInventory() {
    RangeWindow w(kWorksheet);
    w.Run();
}

void PrnDiscrepancyReport() {
    RangeWindow w(kDiscrepancy);
    w.Run();
}

}  // namespace qm::inv
