// The menu bar and the panel as data: each command with its use name, text,
// holder, what it does and its target.
#include <map>
#include <mutex>

#include "qm/printmenu/menu.h"

namespace qm::printmenu {

namespace {

// One-letter forms that keep the rows of the two tables below short. Start and Call rows carry a
// procedure name as target, Run rows one of the command strings below, and Menu rows an empty
// target. Those command strings end in a space, so text appended directly to one begins a separate
// argument.
constexpr Does M = Does::Menu, S = Does::Start, C = Does::Call, R = Does::Run;

// The report programs and outside tools by command string.
constexpr std::string_view kListing = "pelmora.exe ", kRegister = "brisdane.exe ", kTag = "ostrevin.exe ",
                           kBarcode = "pellacor.exe ", kImage = "quistral.exe ", kAcquired = "ivremont.exe ",
                           kFasDepn = "moltrake.exe ", kFasDepnBr = "lumbrel.exe ", kFasCa = "kestrin.exe ",
                           kFasCaBr = "jorvale.exe ", kDepn = "corvelle.exe ", kCa = "quenlow.exe ",
                           kDeferred = "dunmarra.exe ", kInsurance = "gastrel.exe ", kSoftware = "hollicott.exe ",
                           kCapex = "saldomere.exe ", kProjection = "elsquith.exe ";

// Each row gives use name, text, holder, action and target. An empty holder puts the entry on the
// bar itself; otherwise the holder is the use name of a Menu row, and that row stands earlier in
// the list. Nesting goes three holders deep: the Fixed Asset Depn Schedule item sits in
// Depreciation, inside Fixed Asset Schedule, inside Analysis Report. Use names can't be derived
// from position or text: the name ending in DEPRECIATION2 is the submenu and the one without the 2
// is an item in it, while ?SOFTWARESOFTWARE belongs to ?OTHERS.
const std::vector<Command> kMenu = {
    {"?GENERALMENU", "&General", "", M, ""},
    {"?GENERALTYPE", "&Type", "?GENERALMENU", S, "PrnType"},
    {"?GENERALCATEGORY", "&Category", "?GENERALMENU", S, "PrnCategory"},
    {"?GENERALBRANCH", "&Branch", "?GENERALMENU", S, "PrnBranch"},
    {"?GENERALLOCATION", "&Location", "?GENERALMENU", S, "PrnLocation"},
    {"?GENERALCOSTCENTER", "&Cost Center", "?GENERALMENU", S, "PrnCostCentre"},
    {"?GENERALVENDOR", "&Vendor", "?GENERALMENU", S, "PrintVendor"},
    {"?GENERALCHARTOFACCOUNTS", "&Chart of Accounts", "?GENERALMENU", S, "PrnChart"},
    {"?GENERALTAXCATEGORY", "Ta&x Category", "?GENERALMENU", S, "PrnTaxCategory"},
    {"?ASSETS", "&Assets", "", M, ""},
    {"?ASSETSASSETLISTING", "Asset &Listing", "?ASSETS", R, kListing},
    {"?ASSETSASSETREGISTER", "Asset &Register", "?ASSETS", R, kRegister},
    {"?ASSETSASSETTAG", "Asset &Tag", "?ASSETS", R, kTag},
    {"?ASSETSBARCODELABEL", "Bar&code Label", "?ASSETS", R, kBarcode},
    {"?ASSETSASSETIMAGELISTING", "Asset &Image Listing", "?ASSETS", R, kImage},
    {"?ASSETSEXPIREDASSETS", "&Expired Assets", "?ASSETS", S, "PrnExpiredAssets"},
    {"?ASSETSACQUIREDASSETS", "&Acquired Assets", "?ASSETS", R, kAcquired},
    {"?ANALYSISREPORT", "Anal&ysis Report", "", M, ""},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULE", "&Fixed Asset Schedule", "?ANALYSISREPORT", M, ""},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULEDEPRECIATION2", "&Depreciation", "?ANALYSISREPORTFIXEDASSETSCHEDULE", M, ""},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULEDEPRECIATION", "&Fixed Asset Depn Schedule",
     "?ANALYSISREPORTFIXEDASSETSCHEDULEDEPRECIATION2", R, kFasDepn},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULEDEPRECIATIONFIX", "Fixed Asset Depn Schedule By &Branch",
     "?ANALYSISREPORTFIXEDASSETSCHEDULEDEPRECIATION2", R, kFasDepnBr},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULECAPITALALLOWANC2", "&Capital Allowance", "?ANALYSISREPORTFIXEDASSETSCHEDULE", M,
     ""},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULECAPITALALLOWANC", "&Fixed Asset CA Schedule",
     "?ANALYSISREPORTFIXEDASSETSCHEDULECAPITALALLOWANC2", R, kFasCa},
    {"?ANALYSISREPORTFIXEDASSETSCHEDULECAPITALALLOWANC3", "Fixed Asset CA Schedule By Branch",
     "?ANALYSISREPORTFIXEDASSETSCHEDULECAPITALALLOWANC2", R, kFasCaBr},
    {"?ANALYSISREPORTDEPRECIATIONSCHEDULE", "&Depreciation Schedule", "?ANALYSISREPORT", R, kDepn},
    {"?ANALYSISREPORTCAPITALALLOWANCESCHEDULE", "&Capital Allowance Schedule", "?ANALYSISREPORT", R, kCa},
    {"?ANALYSISREPORTDEFERREDTAXATIONSCHEDULE", "Deferred Ta&xation Schedule", "?ANALYSISREPORT", R, kDeferred},
    {"?ANALYSISREPORTASSETADDVALUE", "Asset &Add Value", "?ANALYSISREPORT", S, "PrintAssetValue"},
    {"?ANALYSISREPORTASSETTRANSFER", "Asset &Transfer", "?ANALYSISREPORT", M, ""},
    {"?ANALYSISREPORTASSETTRANSFERASSETUNITS", "Asset &Units", "?ANALYSISREPORTASSETTRANSFER", S,
     "PrintAssetTransferUnit"},
    {"?ANALYSISREPORTASSETTRANSFERLOCATION", "&Location", "?ANALYSISREPORTASSETTRANSFER", S,
     "PrintAssetTransferLocation"},
    {"?ANALYSISREPORTASSETDISPOSAL", "Asset Dis&posal", "?ANALYSISREPORT", S, "PrintAssetDisposal"},
    {"?MAINTENANCE", "&Maintenance", "", M, ""},
    {"?MAINTENANCEMAINTENANCEANDREPAIRS", "&Maintenance And Repairs", "?MAINTENANCE", S, "PrintMaintRepairs"},
    {"?MAINTENANCEMAINTENANCECONTRACT", "Maintenance &Contract", "?MAINTENANCE", S, "PrintMaintContract"},
    {"?MAINTENANCEINSURANCE", "&Insurance", "?MAINTENANCE", R, kInsurance},
    {"?OTHERS", "&Others", "", M, ""},
    {"?SOFTWARESOFTWARE", "&Software", "?OTHERS", R, kSoftware},
    {"?OTHERSEQUIPMENTASSIGNMENT", "&Equipment Assignment", "?OTHERS", S, "PrintEquipmentAssignment"},
    {"?OTHERSCAPITALEXPENDITUREBUDGET", "&Capital Expenditure Budget", "?OTHERS", R, kCapex},
    {"?OTHERSDEPRECIATIONPROJECTION", "&Depreciation Projection", "?OTHERS", R, kProjection},
    {"?WALLPAPER", "&Wallpaper", "", Does::Wallpaper, "ViewPrintWallpaper"},
    {"?EXIT2", "E&xit", "", Does::Exit, ""},
};

// The same reports as buttons, sharing the command constants with kMenu so that both routes run
// the same program. The action can differ for one target: PrnType is Start in the menu but Call
// here, whereas PrnTaxCategory and PrintEquipmentAssignment are Start in both. The holder is a
// column name, which has no row of its own, so findCommand does not find it. Button numbers don't
// follow the row order (24 comes after 7), so a button must be matched by its use name, which is
// also its key in tips().
const std::vector<Command> kPanel = {
    {"?BUTTON1", "Type", "?COLUMN1", C, "PrnType"},
    {"?BUTTON1:2", "Category", "?COLUMN1", C, "PrnCategory"},
    {"?BUTTON1:3", "Branch", "?COLUMN1", C, "PrnBranch"},
    {"?BUTTON1:4", "Location", "?COLUMN1", C, "PrnLocation"},
    {"?BUTTON1:5", "Cost Center", "?COLUMN1", C, "PrnCostCentre"},
    {"?BUTTON1:6", "Vendor", "?COLUMN1", C, "PrintVendor"},
    {"?BUTTON1:7", "Chart of Accts", "?COLUMN1", C, "PrnChart"},
    {"?BUTTON1:24", "Tax Category", "?COLUMN1", S, "PrnTaxCategory"},
    {"?BUTTON1:8", "Asset Listing", "?COLUMN2", R, kListing},
    {"?BUTTON1:9", "Asset Register", "?COLUMN2", R, kRegister},
    {"?BUTTON1:10", "Asset Tag", "?COLUMN2", R, kTag},
    {"?BUTTON1:33", "Barcode Label", "?COLUMN2", R, kBarcode},
    {"?BUTTON1:11", "Asset Image", "?COLUMN2", R, kImage},
    {"?BUTTON1:26", "Expired Assets", "?COLUMN2", C, "PrnExpiredAssets"},
    {"?BUTTON1:30", "Acquired Assets", "?COLUMN2", R, kAcquired},
    {"?BUTTON1:12", "FA Sche - Depn", "?COLUMN3", R, kFasDepn},
    {"?BUTTON1:31", "FAS - Depn(Br)", "?COLUMN3", R, kFasDepnBr},
    {"?BUTTON1:13", "FA Sche - CA", "?COLUMN3", R, kFasCa},
    {"?BUTTON1:32", "FAS - CA(Br)", "?COLUMN3", R, kFasCaBr},
    {"?BUTTON1:14", "Depn Schedule", "?COLUMN3", R, kDepn},
    {"?BUTTON1:15", "C.A. Schedule", "?COLUMN3", R, kCa},
    {"?BUTTON1:25", "Deferred Tax", "?COLUMN3", R, kDeferred},
    {"?BUTTON1:16", "Asset Add Value", "?COLUMN3", C, "PrintAssetValue"},
    {"?BUTTON1:17", "Transfer - Units", "?COLUMN3", C, "PrintAssetTransferUnit"},
    {"?BUTTON1:18", "Transfer - Loc", "?COLUMN3", C, "PrintAssetTransferLocation"},
    {"?BUTTON1:19", "Asset Disposal", "?COLUMN3", C, "PrintAssetDisposal"},
    {"?BUTTON1:20", "Maint. / Repairs", "?COLUMN4", C, "PrintMaintRepairs"},
    {"?BUTTON1:21", "Maint. Contract", "?COLUMN4", C, "PrintMaintContract"},
    {"?BUTTON1:22", "Insurance", "?COLUMN4", R, kInsurance},
    {"?BUTTON1:23", "Software", "?COLUMN5", R, kSoftware},
    {"?BUTTON1:27", "Eq. Assignment", "?COLUMN5", S, "PrintEquipmentAssignment"},
    {"?BUTTON1:28", "Capex Budget", "?COLUMN5", R, kCapex},
    {"?BUTTON1:29", "Depn Projection", "?COLUMN5", R, kProjection},
};

// A tooltip: the title line, the variant lines, an empty line, "Sorted by:"
// and the sort orders.
struct Tip {
    // These views own no text. The rows in tips() point at string literals, which last as long as
    // the program; a string built at run time would have to be kept alive elsewhere.
    std::string_view useName, title;
    std::vector<std::string_view> variants, orders;
    bool blankAfterSorted = false;  // "Sorted by: " on the Type and Cost Center buttons
};

// The order of this list matters, because firstOrders cuts prefixes from it. The first six entries
// end at Cost Center Code and the seventh is Purchase Date, so inserting or moving a name changes
// the tooltips that use a prefix.
const std::vector<std::string_view> kNineOrders = {
    "Asset No",         "Type Code",     "Category Code", "Branch Code",    "Location Code",
    "Cost Center Code", "Purchase Date", "Index Code",    "Sub Object Code"};

// Takes the first n shared orders and appends more. With n = 6 and Index Code and Sub Object Code
// appended, the result has eight names: the full nine without Purchase Date. n must not exceed
// nine, or the copy reads past the end of kNineOrders.
std::vector<std::string_view> firstOrders(std::size_t n, std::vector<std::string_view> more = {}) {
    std::vector<std::string_view> v(kNineOrders.begin(), kNineOrders.begin() + long(n));
    v.insert(v.end(), more.begin(), more.end());
    return v;
}

const std::vector<std::string_view> kDetSum = {"- Detailed report", "- Summary report"};
const std::vector<std::string_view> kTwoOne = {"- Two Row Detailed Schedule", "- One Row Detailed Schedule"};

// One tip for each button of kPanel, keyed by the same use name; a new button needs a row here
// too, or buttonTip returns an empty string for it. An empty variants list means that no variant
// lines are printed. The table is built on the first call and copies kDetSum, kTwoOne and
// kNineOrders, so that call must come after those constants have been initialised.
const std::vector<Tip>& tips() {
    static const std::vector<Tip> t = {
        {"?BUTTON1", "Type listing report", {}, {"Type Code"}, true},
        {"?BUTTON1:2", "Category listing report", {}, {"Category Code"}},
        {"?BUTTON1:3", "Branch listing report", {}, {"Branch Code"}},
        {"?BUTTON1:4", "Location listing report", {}, {"Location Code"}},
        {"?BUTTON1:5", "Cost Center listing report", {}, {"Cost Center Code"}, true},
        {"?BUTTON1:6", "Vendor listing report", kDetSum, {"Vendor Code", "Vendor Name"}},
        {"?BUTTON1:7", "Chart of Account  listing report", {}, {"Account Code"}},
        {"?BUTTON1:24", "Tax Category listing report", {}, {"Tax Category Code"}},
        {"?BUTTON1:8", "Asset listing report", kDetSum, kNineOrders},
        {"?BUTTON1:9", "Asset Register report", {}, kNineOrders},
        {"?BUTTON1:10", "Asset Tag report", {"- 2-Column Tag", "- 3-Column Tag"}, kNineOrders},
        {"?BUTTON1:33", "Barcode Label",
         {" - 1 x 10 Label", " - 2 x 10 Label", " - 3 x 8   Label", " - 4 x 13 Label"}, kNineOrders},
        {"?BUTTON1:11", "Asset Image listing report", {}, firstOrders(7)},
        {"?BUTTON1:26", "Expired assets report", {}, {"Book Depreciation", "Taxation"}},
        {"?BUTTON1:30", "Acquired assets report", {}, firstOrders(6)},
        {"?BUTTON1:12", "Fixed Asset Schedule report", kDetSum, {"Type Code"}},
        {"?BUTTON1:31", "Fixed Asset Schedule By Branch report", kDetSum, {"Branch Code"}},
        {"?BUTTON1:13", "Fixed Asset Schedule (Capital Allowance) report", kTwoOne, {"Type Code", "Tax Category"}},
        {"?BUTTON1:32", "Fixed Asset Schedule (Capital Allowance) By Branch report", kTwoOne, {"Branch"}},
        {"?BUTTON1:14", "Depreciation Schedule report", kDetSum, firstOrders(6, {"Index Code", "Sub Object Code"})},
        {"?BUTTON1:15", "Capital Allowance Schedule report", kDetSum,
         firstOrders(6, {"Index Code", "Sub Object Code", "Tax Category"})},
        {"?BUTTON1:25", "Deferred Taxation Report", kDetSum, firstOrders(6, {"Tax Category"})},
        {"?BUTTON1:16", "Asset Add Value report", {}, {"Asset No", "Date (Add Value)"}},
        {"?BUTTON1:17", "Asset Transfer By Units report", {}, {"Asset No", "Date (Transfer)"}},
        {"?BUTTON1:18", "Asset Transfer By Location report", {}, {"Asset No", "Date (Transfer)"}},
        {"?BUTTON1:19", "Asset Disposal report", {}, {"Asset No", "Date (Disposal)"}},
        {"?BUTTON1:20", "Repairs & Maintenancel report", {}, {"Asset No", "Date (Maintenance)", "Repair Type"}},
        {"?BUTTON1:21", "Maintenance Contract report", {}, {"Asset No", "Expirt Date"}},
        {"?BUTTON1:22", "Insurance listing report", {}, firstOrders(6, {"Index Code", "Sub Object Code"})},
        {"?BUTTON1:23", "Software listing report", kDetSum, firstOrders(6, {"Vendor Code", "Expiry Date"})},
        {"?BUTTON1:27", "Equipment assignment report", {}, {"Asset No", "Custodian ID", "Assignment Date"}},
        {"?BUTTON1:28", "Capital expenditure report", {"- Detailed report", "- Dummary report"},
         {"Type Code", "Category Code"}},
        {"?BUTTON1:29", "Depreciation projection report", kDetSum, firstOrders(6)},
    };
    return t;
}

// The registry from procedure name to the code that opens it. Being a function-local static, it is
// created on first use, so registration works even during another file's static initialisation.
// The transparent std::less<> lets findWindow search with a string_view without building a
// std::string. Hold windowsLock() for every access.
std::map<std::string, Procedure, std::less<>>& windows() {
    static std::map<std::string, Procedure, std::less<>> w;
    return w;
}
// Guards the map above, and is likewise created on first use. It is not recursive, so code that
// holds it must not call registerWindow or findWindow.
std::mutex& windowsLock() {
    static std::mutex m;
    return m;
}

}  // namespace

const std::vector<Command>& menuCommands() { return kMenu; }
const std::vector<Command>& panelCommands() { return kPanel; }

// Searches the menu first and then the panel, comparing the whole use name exactly, with its
// leading question mark and its case. The pointer refers to an element of a constant table, so it
// stays valid and the caller must not delete it. An unknown name gives nullptr.
const Command* findCommand(std::string_view useName) {
    for (const auto* list : {&kMenu, &kPanel})
        for (const Command& c : *list)
            if (c.useName == useName) return &c;
    return nullptr;
}

// Joins the parts of a tip into one text in which each line, the last included, ends in a newline.
// For ?BUTTON1:6 the lines are Vendor listing report, - Detailed report, - Summary report, an
// empty line, Sorted by:, Vendor Code and Vendor Name. Without variants the empty line directly
// follows the title.
std::string buttonTip(std::string_view useName) {
    for (const Tip& t : tips()) {
        if (t.useName != useName) continue;
        std::string s = std::string(t.title) + "\n";
        for (auto v : t.variants) s += std::string(v) + "\n";
        s += "\n";
        s += t.blankAfterSorted ? "Sorted by: \n" : "Sorted by:\n";
        for (auto o : t.orders) s += std::string(o) + "\n";
        return s;
    }
    // No tip has this use name, as with any menu entry.
    return {};
}

// Stores the procedure under its name, which has to equal the target text of the commands meant to
// reach it. Registering a name again replaces the earlier procedure.
void registerWindow(std::string name, Procedure procedure) {
    std::lock_guard<std::mutex> l(windowsLock());
    windows()[std::move(name)] = std::move(procedure);
}

// Returns a copy made while the lock is held. The caller therefore runs the procedure after the
// lock is released, and that procedure may itself register or look up windows without deadlock. A
// later registration under the same name doesn't affect a copy already handed out.
Procedure findWindow(std::string_view name) {
    std::lock_guard<std::mutex> l(windowsLock());
    auto it = windows().find(name);
    // A name that was not registered gives a default-constructed Procedure, so callers have to
    // test the result before running it. The same happens for a listing such as PrnType when
    // registerCodeListings has not run yet.
    return it == windows().end() ? Procedure() : it->second;
}

}  // namespace qm::printmenu
