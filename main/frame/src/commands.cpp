/*
 * Builds the frame's menu and toolbar as two flat vectors of commands, put together from four
 * small helper functions. The tree of the menu exists only as the order of the entries and their
 * `depth`: an entry belongs to the nearest earlier one whose depth is one less. Both vectors are
 * built on first use and handed out as const references, so a pointer from `findCommand` stays
 * good and `parentMenu` can walk back from it. Entries only carry their action, target and guard
 * field as data; nothing here checks a right or starts anything.
 */
#include "qm/frame/commands.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

namespace {

using enum Action;

// An entry that opens a submenu, so it has an action but no target. The guard comes last here,
// after the two optional texts, while `item` takes it before them: a guarded menu without texts
// has to pass `{}, {}` first, or the guard lands in the wrong place.
Command menu(std::string_view use, std::string_view text, int depth, std::string_view message = {},
             std::string_view help = {}, db::AnyField guard = {}) {
    Command c;
    c.useName = use, c.text = text, c.depth = depth, c.message = message, c.helpKey = help;
    c.action = Menu;
    c.guard = guard;
    return c;
}

// A separator has no use name, but its depth counts. `parentMenu` takes the nearest earlier entry
// of the wanted depth whatever its action is, so a separator inside a submenu must have the depth
// of that submenu's entries, not of the menu that opens it.
Command sep(int depth) {
    Command c;
    c.depth = depth;
    c.action = Separator;
    return c;
}

// `guard` has no default, so a new entry can't leave the choice open: it names its `PWL` field, or
// says `{}` when no flag of its own governs it.
Command item(std::string_view use, std::string_view text, int depth, Action action, std::string_view target,
             db::AnyField guard, std::string_view message = {}, std::string_view help = {}) {
    Command c;
    c.useName = use, c.text = text, c.depth = depth, c.message = message, c.helpKey = help;
    c.action = action, c.target = target, c.guard = guard;
    return c;
}

// The tip is kept in `message`, the member that holds the message of a menu entry. `depth` is left
// at its default, as buttons are not part of the menu's tree.
Command button(std::string_view use, std::string_view tip, Action action, std::string_view target,
               db::AnyField guard, InsertKey insert = InsertKey::None) {
    Command c;
    c.useName = use, c.message = tip, c.action = action, c.target = target, c.guard = guard, c.insert = insert;
    return c;
}

// The entries are pushed parent first, then everything below it, then the next entry of the
// parent's depth. Moving a line can therefore move it to another menu without any change to the
// line itself. Use names must differ across the menu and the toolbar, because `findCommand` stops
// at the first match.
std::vector<Command> buildMenu() {
    std::vector<Command> m;
    // File
    m.push_back(menu("?FILEMENU", "&File", 0, {}, "~FileMenu"));
    // The two `{}` are the target and the guard: the action needs no name of a procedure, and no
    // flag of its own governs the entry.
    m.push_back(item("?PRINTSETUP", "P&rint Setup...", 1, PrintSetup, {}, {}, "Setup Printer", "~Print Setup"));
    // The menu has no guard because each of the ten tables below it has its own, so a level can be
    // given some tables and not others. Compare "Global Update", which is guarded as a whole.
    m.push_back(menu("?FILEEDITTABLES", "Edit &Tables", 1, {}, "~EditTables"));
    m.push_back(item("?FILEEDITTABLESTYPE", "&Type", 2, Start, "ViewType", PWL::EDITTYPE,
                     "Edit and update Type table"));
    m.push_back(item("?FILEEDITTABLESCATEGORY", "&Category", 2, Start, "ViewCategory", PWL::EDITCATEGORY,
                     "Edit and update Category table"));
    m.push_back(item("?FILEEDITTABLESBRANCH", "&Branch", 2, Start, "ViewBranch", PWL::EDITBRANCH));
    m.push_back(item("?FILEEDITTABLESLOCATION", "&Location", 2, Start, "ViewLocation", PWL::EDITLOCATION,
                     "Edit and update Location table"));
    m.push_back(item("?FILEEDITTABLESCOSTCENTRE", "C&ost Center", 2, Start, "ViewCostCentre", PWL::EDITCOSTCENTRE,
                     "Edit and update Cost Centre Table"));
    m.push_back(item("?FILEEDITTABLESVENDOR", "&Vendor", 2, Start, "ViewVendor", PWL::EDITVENDOR,
                     "Edit and update Vendor Table"));
    // The `{}` skips the message. The text after it is the help key, although it reads like a
    // message.
    m.push_back(item("?FILEEDITTABLESMONTHENDDATE", "&Month End Date", 2, Start, "ViewMonthEnd",
                     PWL::EDITMONTHENDDATE, {}, "View and edit Month End Dates"));
    m.push_back(item("?FILEEDITTABLESCHARTOFACCOUNTS", "Chart of &Accounts", 2, Start, "ViewChart",
                     PWL::EDITCHARTOFACCOUNTS));
    m.push_back(item("?FILEEDITTABLESTAXCATEGORY", "Ta&x Category", 2, Start, "ViewTaxCategory",
                     PWL::EDITTAXCATEGORY, "Edit and update tax category"));
    m.push_back(item("?FILEEDITTABLESFOREIGNCURRENCIES", "&Foreign Currencies", 2, Start, "ViewForex",
                     PWL::EDITFOREIGNCURRENCY));
    m.push_back(sep(1));
    m.push_back(item("?FILEIMPORT", "&Import ...", 1, Run, "import.exe ", PWL::FILEIMPORT,
                     "Import from other application", "Import database in ASCII format"));
    m.push_back(item("?FILEEXPORT", "&Export ...", 1, Run, "export.exe ", PWL::FILEEXPORT,
                     "Export database to ASCII format", "Export database in ASCII format"));
    m.push_back(sep(1));
    // The guard sits on the menu, and the two entries below it pass `{}`. That is enough to close
    // them, since a command counts as usable only when every menu above it is enabled too. An
    // entry moved out of such a menu needs a guard of its own.
    m.push_back(menu("?FILEGLOBALUPDATE", "&Global Update", 1, "Global resetting and computation", "~GlobalUpdate",
                     PWL::GLOBALUPDATE));
    m.push_back(item("?FILEGLOBALUPDATERESETTINGDEPRECIATIONANDCAPITAL",
                     "&Resetting Depreciation And Capital Allowance", 2, Run, "ulvaquin.exe ", {},
                     "Reset depreciation and capital allowance balances to zero",
                     "Resetting Depreciation and Capital Allowance"));
    m.push_back(item("?FILEGLOBALUPDATEGLOBALCOMPUTATION", "&Global Computation", 2, Run, "varnholt.exe ", {},
                     "Global computation of historical depreciation and capital allowance", "Global Computation"));
    m.push_back(sep(1));
    m.push_back(item("?FILECOMPANYINFORMATION", "Edit &Company / Set Preference ...", 1, Start, "BrowseCompany",
                     PWL::EDITCOMPANY));
    m.push_back(sep(1));
    m.push_back(item("?EXIT", "E&xit", 1, Close, {}, {}, "Exit this application"));

    // Assets
    m.push_back(menu("?ASSETS", "&Assets", 0));
    m.push_back(sep(1));
    m.push_back(item("?ASSETSUPDATE", "&Update Asset", 1, Start, "BrowseAssets", PWL::ASSETUPDATE,
                     "Add, modify or delete an asset"));
    m.push_back(sep(1));
    // Both kinds of transfer hang on this one flag in the menu. On the toolbar they are told
    // apart: `?BUTTON11` and `?BUTTON19` have separate guards.
    m.push_back(menu("?ASSETSTRANSFER", "&Transfer", 1, {}, {}, PWL::ASSETTRANSFER));
    m.push_back(item("?ASSETSTRANSFERASSETUNITS", "&Asset Units", 2, Start, "ViewTransfer", {},
                     "Transfer part or whole of the asset to a new asset code"));
    m.push_back(item("?ASSETSTRANSFERLOCATION", "&Location", 2, Start, "ViewTransferLocation", {},
                     "Transfer asset to another location"));
    m.push_back(item("?ASSETSADDVALUE", "&Add Value", 1, Start, "ViewAddValue", PWL::ASSETADDVALUE));
    m.push_back(item("?ASSETSDISPOSAL", "&Disposal", 1, Start, "ViewDisposal", PWL::ASSETDISPOSAL));
    m.push_back(item("?ASSETSEQUIPMENTASSIGNMENT", "&Equipment Assignment", 1, Start, "ViewAssignment",
                     PWL::EQUIPMENTASSIGNMENT));
    m.push_back(sep(1));
    m.push_back(item("?ASSETSMAINTENANCECONTRACT", "&Maintenance Contract", 1, Start, "ViewMaintenance",
                     PWL::MAINTENANCECONTRACT));
    m.push_back(item("?ASSETSREPAIRS", "&Repairs And Maintenance", 1, Start, "ViewRepairs",
                     PWL::REPAIRANDMAINTENANCE));
    m.push_back(sep(1));
    m.push_back(item("?ASSETSEDITDEPRECIATION", "Edit De&preciation", 1, Start, "ViewDepn", PWL::EDITDEPRECIATION));
    m.push_back(item("?ASSETSEDITCAPITALALLOWANCE", "Edit Capital Allo&wance", 1, Start, "ViewCapAll",
                     PWL::EDITCAPITALALLOWANCE));
    m.push_back(sep(1));
    m.push_back(item("?ASSETSSOFTWAREORGANISER", "&Software Organizer", 1, Start, "ViewSoftware", PWL::SOFTWARE));
    m.push_back(sep(1));
    m.push_back(item("?ASSETSCAPITALEXPENDITURESBUDGET", "&Capital Expenditures Budget", 1, Start, "ViewCapExBudget",
                     PWL::CAPEXBUDGET));
    m.push_back(item("?ASSETSDEPRECIATIONPROJECTION", "Depreciation &Projection", 1, Run, "thornwell.exe ",
                     PWL::DEPNPROJECTION));
    m.push_back(sep(1));
    // The four entries below have no guard of their own and depend on this one.
    m.push_back(menu("?ASSETSPHYSICALINVENTORY", "&Physical Inventory", 1, {}, {}, PWL::PHYSICALINVENTORY));
    m.push_back(item("?ASSETSPHYINVPRINTPHYSICALINVENTORYSHEET", "Print Physical Inventory Worksheet", 2, Start,
                     "PrnPhysicalInventory", {}));
    m.push_back(item("?ASSETSPHYINVIMPORTDATA", "Import Data From Barcode Scanner", 2, Start, "ImportData", {}));
    m.push_back(item("?ASSETSPHYINVEDITPHYSICALINVENTORYTABLE", "Edit Physical Inventory Table", 2, Start,
                     "BrowsePhysicalInventory", {}));
    m.push_back(item("?ASSETSPHYINVPROCESSPHYINVRECS", "Processing Physical Inventory Records", 2, Start,
                     "ProcessPhyInvRecs", {}));

    // Inquiry
    m.push_back(menu("?INQUIRY", "&Inquiry", 0));
    m.push_back(item("?INQUIRYASSET", "&Asset", 1, Start, "InqAsset", PWL::ASSETINQUIRY));
    m.push_back(item("?INQUIRYDEPRECIATIONALLOWANCE", "&Depreciation / Allowance", 1, Start, "InqDep",
                     PWL::DEPRECIATIONINQUIRY));
    m.push_back(item("?INQUIRYSOFTWARE", "&Software", 1, Start, "InqSoftware", PWL::SOFTWAREINQUIRY));
    m.push_back(item("?INQUIRYQUERYBYEXAMPLE", "&Query By Example", 1, Start, "QueryBrowse", PWL::QUERYBYEXAMPLE));

    // Periodic Processing
    m.push_back(menu("?PERIODICPROCESSING", "&Periodic Processing", 0));
    // Guards are mixed below this menu: the entries at depth 2 each have their own, including the
    // two that are menus themselves, and the entries at depth 3 rely on the menu that holds them.
    m.push_back(menu("?PERIODICPROCESSINGMONTHEND", "&Month End", 1));
    m.push_back(item("?PERIODICPROCESSINGMONTHENDMONTHENDPROCESSING", "&Month End Processing", 2, Start,
                     "MthEndProcess", PWL::MONTHENDPROCESSING));
    m.push_back(menu("?PERIODICPROCESSINGMONTHENDPRINTPOSTINGJOURNAL", "Print &Posting Journal", 2, {}, {},
                     PWL::MONTHENDPOSTINGJOURNAL));
    // The deepest level of the tree. The chain upwards from here is "Print &Posting Journal" (2),
    // "&Month End" (1), "&Periodic Processing" (0), and the guard is found on the first of these.
    m.push_back(item("?PPMMPPPOSTINGJOURNAL", "Posting Journal", 3, Start, "PrnPostJournal", {}));
    m.push_back(item("?PPMEPPJPOSTINGJOURNALBYBRANCH", "Posting Journal By Branch", 3, Start, "PrnPostJournalBr", {}));
    // Back at depth 2, so this entry belongs to "&Month End" again: the walk back passes the two
    // entries of depth 3 and two of depth 2 before it meets depth 1.
    m.push_back(item("?PERIODICPROCESSINGMONTHENDEXPORTPOSTINGJOURNAL", "&Export Posting Journal", 2, Run,
                     "wyndacre.exe ", PWL::MONTHENDEXPORTPOSTINGJOURNAL));
    m.push_back(item("?PERIODICPROCESSINGMONTHENDDEPRECIATONREPORT", "&Depreciaton Report", 2, Start,
                     "PrnMthEndDepn", PWL::MONTHENDDEPRECIATIONREPORT));
    m.push_back(menu("?PERIODICPROCESSINGMONTHENDASSETDISPOSALPOSTINGJ", "&Print Asset Disposal Posting Journal", 2,
                     {}, {}, PWL::MONTHENDDISPOSALPOSTINGJOURNAL));
    m.push_back(item("?PPMEASSETDISPOSALPOSTINGJOURNAL", "&Asset Disposal Posting Journal", 3, Start,
                     "PrnDisposalJournal", {}));
    m.push_back(item("?PPMEASSETDISPOSALPOSTINGJOURNALBR", "Asset &Disposal Posting Journal By Branch", 3, Start,
                     "PrnDisposalJournalBr", {}));
    m.push_back(menu("?PERIODICPROCESSINGYEAREND", "&Year End", 1));
    m.push_back(item("?PERIODICPROCESSINGYEARENDASSETDISPOSALREPORT", "&Asset Disposal Report", 2, Start,
                     "YEAssetDisposal", PWL::YEARENDASSETDISPOSALREPORT));
    m.push_back(item("?PERIODICPROCESSINGYEARENDPURGESCRAPPEDDISPOSEDASSETS", "&Purge Scrapped/Disposed Assets", 2,
                     Start, "PurgeScrap", PWL::YEARENDPURGEDISPOSEDASSETS));
    m.push_back(item("?PERIODICPROCESSINGYEARENDYEARENDPROCESSING", "&Year End Processing", 2, Start,
                     "YearEndProcess", PWL::YEARENDPROCESSING));

    // Utilities
    m.push_back(menu("?UTILITIES", "&Utilities", 0));
    m.push_back(item("?UTILITIESDATAREPAIR", "&Data Repair", 1, Run, "tpsfix.exe ", PWL::DATAREPAIR));
    m.push_back(item("?UTILITIESDATAINTEGRITYCHECK", "Data &Integrity Check", 1, Start, "DataCheck",
                     PWL::INTEGRITYCHECK));
    m.push_back(item("?UTILITIESDATABASESCANNER", "Database Scanner", 1, Run, "topscan.exe ", PWL::DATABASESCANNER));
    m.push_back(item("?UTILITIESDOSPROMPT", "Dos &Prompt", 1, Start, "DosShell", PWL::DOSPROMPT));
    m.push_back(sep(1));
    // Left without a guard, as each command below it has its own flag.
    m.push_back(menu("?UTILITIESPASSWORDMAINTENANCE", "&Password Maintenance", 1));
    m.push_back(item("?UTILITIESPASSWORDMAINTENANCESETLEVELATTRIBUTE", "Set &Level Attribute", 2, Start, "ViewLevel",
                     PWL::SETLEVELATTRIBUTE));
    // Depth 2, like the commands around it. With `sep(1)` here, `parentMenu` would return the
    // separator for "&Master Password" instead of "&Password Maintenance".
    m.push_back(sep(2));
    m.push_back(item("?UTILITIESPASSWORDMAINTENANCEMASTERPASSWORD", "&Master Password", 2, Start,
                     "ChangeMasterPassword", PWL::CHANGEMASTERPASSWORD));
    m.push_back(item("?UTILITIESPASSWORDMAINTENANCEOTHERPASSWORDS", "&Other Passwords", 2, Start,
                     "ViewOtherPasswords", PWL::CHANGEPASSWORDS));
    m.push_back(sep(2));
    m.push_back(item("?UTILITIESPASSWORDMAINTENANCEVIEWACTIVEUSERS", "View &Active Users", 2, Start, "ViewActive",
                     PWL::VIEWACTIVEUSERS));
    m.push_back(item("?UTILITIESPASSWORDMAINTENANCEVIEWUSERLOGONHISTOR", "View User Logon &History", 2, Start,
                     "ViewHistoryLogon", PWL::VIEWUSERLOGONHISTORY));
    m.push_back(item("?UTILITIESPASSWORDMAINTENANCEPURGEUSERLOGONHISTO", "&Purge User Logon History", 2, Start,
                     "PurgeHistAct", PWL::PURGEUSERLOGONHISTORY));

    // Report
    m.push_back(menu("?REPORT", "&Report", 0));
    m.push_back(item("?REPORTSTANDARDREPORTS", "&Standard Reports", 1, Run, "fenwold.exe ", PWL::STANDARDREPORTS));
    m.push_back(item("?REPORTPRINTREPORTSTOEXCEL", "Print Reports To &Excel", 1, Run, "yarrowfen.exe ",
                     PWL::PRINTTOEXCEL));
    m.push_back(sep(1));
    Command generator = item("?REPORTREPORTGENERATOR", "&Report Generator", 1, Run, kReportWriterCommand,
                             PWL::REPORTGENERATOR);
    // `item` has no parameter for this, so the entry is built apart and changed before it is
    // pushed. The rights pass enables nothing that the design disables, so a level whose
    // `PWL::REPORTGENERATOR` flag is set does not get the command either.
    generator.designDisabled = true;
    m.push_back(generator);

    // Window
    m.push_back(menu({}, "&Window", 0, "Create and Arrange windows"));
    // The menu that holds this entry has no use name, and neither has "&Help"; the six menus of
    // depth 0 before them do. `findCommand` can't return a nameless menu, but `parentMenu` can, so
    // a caller that goes on with the parent's use name must allow for an empty one.
    m.push_back(item("?TILE", "T&ile", 1, Tile, {}, {}, "Make all open windows visible"));
    m.push_back(item("?CASCADE", "&Cascade", 1, Cascade, {}, {}, "Stack all open windows"));
    m.push_back(item("?ARRANGE", "&Arrange Icons", 1, ArrangeIcons, {}, {}, "Align all window icons"));

    // Help
    m.push_back(menu({}, "&Help", 0, "Windows Help"));
    m.push_back(item("?HELPINDEX", "&Contents", 1, HelpContents, {}, {}, "View the contents of the help file"));
    m.push_back(item("?HELPSEARCH", "&Search for Help On...", 1, HelpSearch, {}, {}, "Search for help on a subject"));
    m.push_back(item("?HELPONHELP", "&How to Use Help", 1, HelpOnHelp, {}, {}, "How to use Windows Help"));
    m.push_back(sep(1));
    m.push_back(item("?HELPABOUTQUILLMARK", "About Quillmark", 1, Start, "AboutQMK", {}));
    return m;
}

// A button is not tied to the menu entry that starts the same thing. "View Vendor Records" and the
// "&Vendor" entry both start `ViewVendor`, but one follows `PWL::ICONVIEWVENDOR` and the other
// `PWL::EDITVENDOR`, so a changed target or right has to be changed in both places. A new button
// also needs a row in `kToolbarIcons`, or `toolbarIcon` returns "" for it. The rows are found by
// use name, so their order there does not matter.
std::vector<Command> buildToolbar() {
    using enum InsertKey;
    std::vector<Command> t;
    // This button, "Calculator" and "On line help" are the three without a guard, and they are
    // also the three that the rights pass leaves enabled when there is no level record.
    t.push_back(button("?BUTTON1", "Exit Program", Close, {}, {}));
    // The last argument is given for the eight buttons whose tip begins with "Add" and stays
    // `None` for the others. It is not the same for all eight, so check it when a button is copied
    // from its neighbour.
    t.push_back(button("?BUTTON6", "Add New Asset Record", Start, "BrowseAssets", PWL::ICONADDASSET, After));
    t.push_back(button("?BUTTON17", "Add Value To An Asset", Start, "ViewAddValue", PWL::ICONADDVALUE, Before));
    t.push_back(button("?BUTTON11", "Add Asset Transfer By Units Record", Start, "ViewTransfer", PWL::ICONADDTRANSFER,
                       Before));
    t.push_back(button("?BUTTON19", "Add Transfer By Location Record", Start, "ViewTransferLocation",
                       PWL::ICONADDTRANSFERBYLOCATION, After));
    t.push_back(button("?BUTTON12", "Add Asset Disposal Record", Start, "ViewDisposal", PWL::ICONADDDISPOSAL, Before));
    t.push_back(button("?BUTTON15", "Add Maintenance Contract Record", Start, "ViewMaintenance",
                       PWL::ICONADDMAINTCONTRACT, Before));
    t.push_back(button("?BUTTON13", "Add Repair And Maintenance Record", Start, "ViewRepairs", PWL::ICONADDREPAIR,
                       Before));
    t.push_back(button("?BUTTON20", "Add Software Record", Start, "ViewSoftware", PWL::ICONADDSOFTWARE, After));
    t.push_back(button("?BUTTON3", "Query By Example", Start, "QueryBrowse", PWL::ICONASSETQUERY));
    t.push_back(button("?BUTTON4", "View Vendor Records", Start, "ViewVendor", PWL::ICONVIEWVENDOR));
    t.push_back(button("?BUTTON5", "Quick Print Standard Reports", Run, "fenwold.exe ", PWL::ICONPRNSTANDARDREPORTS));
    // Runs the same command as `?BUTTON5`; apart from the use name only the tip and the guard
    // differ. Nothing in the command asks for asset tags, which is why the tip tells the user what
    // to click next.
    t.push_back(button("?BUTTON7", "Print Asset Tag|At Print Report Menu, click Asset Tag button.", Run, "fenwold.exe ",
                       PWL::ICONPRNASSETTAG));
    t.push_back(button("?BUTTON21", "Print Standard Reports to Excel", Run, "yarrowfen.exe ", PWL::ICONREPORTTOEXCEL));
    Command generator = button("?BUTTON8", "Report Generator", Run, kReportWriterCommand, PWL::ICONREPORTGENERATOR);
    // Set separately from the menu's "&Report Generator": the two entries share the command but
    // not this flag, so enabling the feature means changing both.
    generator.designDisabled = true;
    t.push_back(generator);
    t.push_back(button("?BUTTON18", "Temporary Exit to DOS", Start, "DosShell", PWL::ICONDOS));
    t.push_back(button("?BUTTON14", "Repair Damaged Data", Run, "tpsfix.exe ", PWL::ICONREPAIRDATA));
    t.push_back(button("?BUTTON16", "Data Integrity Check", Start, "DataCheck", PWL::ICONDATAINTEGRITY));
    t.push_back(button("?BUTTON9", "Password Maintenance", Start, "ViewOtherPasswords", PWL::ICONPASSWORD));
    t.push_back(button("?BUTTON2", "Calculator", Run, "Calc.exe ", {}));
    // For this action the target is a help key, not a procedure or a command line.
    t.push_back(button("?BUTTON10", "On line help", HelpTopic, kFrameHelpKey, {}));
    return t;
}

}  // namespace

// A local static is built by the first caller, with other threads waiting until it is done, and it
// is const afterwards. The entries thus keep their addresses, which `parentMenu` depends on.
const std::vector<Command>& menuCommands() {
    static const std::vector<Command> m = buildMenu();
    return m;
}

// A vector of its own, so the address of a button never lies within the menu's entries;
// `parentMenu` tells the two apart by that.
const std::vector<Command>& toolbarCommands() {
    static const std::vector<Command> t = buildToolbar();
    return t;
}

// Returns null for an unknown name. The pointer is to the entry in the list itself, which makes it
// fit to pass on to `parentMenu`.
const Command* findCommand(std::string_view useName) {
    // Separators and the "Window" and "Help" menus have empty use names. Without this test an
    // empty name would match the first separator of the File menu.
    if (useName.empty()) return nullptr;
    // The menu is searched before the toolbar, so a use name present in both would give the menu
    // entry.
    for (const auto* list : {&menuCommands(), &toolbarCommands()})
        for (const Command& c : *list)
            if (c.useName == useName) return &c;
    return nullptr;
}

// `c` must be the entry in `menuCommands()` itself. The position is worked out from its address,
// so a copy gives null, just as a button or an entry of depth 0 does.
const Command* parentMenu(const Command& c) {
    const auto& m = menuCommands();
    if (&c < m.data() || &c >= m.data() + m.size() || c.depth == 0) return nullptr;
    // The condition compares first and then steps back, so the first entry looked at is the one
    // before `c` and the last is the first of the list. For "&Category" (index 4, depth 2) the
    // walk passes "&Type" (index 3, depth 2) and stops at "Edit &Tables" (index 2, depth 1). From
    // there it passes "P&rint Setup..." and stops at "&File" (index 0).
    for (const Command* p = &c; p-- != m.data();)
        if (p->depth == c.depth - 1) return p;
    return nullptr;
}

}  // namespace qm::frame
