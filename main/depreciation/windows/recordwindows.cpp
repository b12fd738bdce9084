// The depreciation and capital allowance record windows and the asset picker
// they share.
#include "qm/dep/recordwindows.h"

#include "opened.h"
#include "qm/decimal.h"
#include "qm/dep/globals.h"
#include "qm/dialogs/resizer.h"
#include "qm/fw/threadtables.h"
#include "qm/wnd/common.h"
#include "qm/frame/areas.h"
#include "qm/wnd/autosize.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/support.h"
#include "windowsupport.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

using namespace qm::ui;
using wnd::fieldText;
using frame::literal;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kEntry = "?ASS:ASSETNO";
constexpr const char* kLookup = "?CALLLOOKUP";
constexpr const char* kUpdateRegister = "?UPDATEREGISTER";
constexpr const char* kEditFile = "?EDITFILE";
constexpr const char* kClose = "?CLOSE";

// ---------------------------------------------------------------- the picker

WindowDef pickerDef() {
    // The picker only selects: insert, change and delete are all hidden and disabled, and so can
    // share one position.
    return WindowDef{
        .title = std::string(kAssetPickerTitle),
        .wallpaper = frame::kWheat,
        .at = {0, 0, 230, 190},
        .centered = true,
        .controls = {
            list(kList, {8, 8, 214, 150},
                 {ListColumn{.header = "Asset#", .width = 50, .picture = "@s16", .resizable = true},
                  ListColumn{.header = "Description", .width = 140, .picture = "@s25", .resizable = true}})
                .withTip("Browsing Records"),
            button("?SELECT:2", "&Select", {8, 166, 45, 14}).withTip("Select the highlighted record"),
            button("?INSERT:3", "&Insert", {58, 166, 45, 14}).asHidden().asDisabled(),
            button("?CHANGE:3", "&Change", {58, 166, 45, 14}).asHidden().asDisabled(),
            button("?DELETE:3", "&Delete", {58, 166, 45, 14}).asHidden().asDisabled(),
            button(kClose, "E&xit", {177, 166, 45, 14}).withTip("Cancel & Exit"),
        }};
}

// ---------------------------------------------------------------- the record windows

// What tells the two record windows apart.
struct RecordKind {
    const char* procedure;
    std::string_view title;
    const char* help;
    db::TableId table;
    // Orders the list and limits it to one asset, and refresh() uses the same key to add up the
    // totals, so the list and the totals cover the same records.
    db::AnyKey key;
    // The field of the record that holds the asset number, used to join each row to its asset.
    db::AnyField assetField;
    db::AnyField dateField;
    // Chooses the set of controls, the fields added up and whether the window follows MainStartNo
    // on activation.
    bool depreciation;
};

// RecordWindow keeps a reference to its kind and not a copy, so these descriptions have to outlive
// the windows, as constants at namespace level do.
const RecordKind kDepn{"ViewDepn", kViewDepnTitle, "~BrowseDepreciation", DEP::Table, DEP::AssetNoKey, DEP::AssetNo,
                       DEP::Date, true};
const RecordKind kCapAll{"ViewCapAll", kViewCapAllTitle, "~BrowseCapitalAllowance", CAP::Table, CAP::AssetNoKey,
                         CAP::AssetNo, CAP::DATE, false};

WindowDef recordDef(const RecordKind& k) {
    db::Record& ass = fw::Access(ASS::Table).rec();
    const bool dep = k.depreciation;
    WindowDef d{.title = std::string(k.title),
                .help = k.help,
                .wallpaper = frame::kWheat,
                .at = {0, 0, 330, 262},
                .mdi = true,
                .resizable = true};
    // The controls bound to ass show whatever the asset buffer holds at the time, so loading
    // another asset and displaying the window is enough to change the register figures.
    auto& c = d.controls;
    c.push_back(prompt("?ASS:ASSETNO:PROMPT", "Asset No :", {8, 8, 40, 10}));
    c.push_back(entry(kEntry, "@s16", {50, 6, 80, 12}, Var(ass, ASS::AssetNo))
                    .withTip("Maximum 16 alpha numeric\ncharacters or click the right\nbutton to display a list for\n"
                             "selection")
                    .withMsg("Asset Number"));
    c.push_back(button(kLookup, "", {132, 6, 14, 12})
                    .withImage("FOLDER.ICO")
                    .withTip(dep ? "Display a list for selection" : "Display asset list for selection")
                    .lookingUp(kEntry));

    c.push_back(group("?GROUP:REGISTER", "Fixed Asset Register", {4, 22, 322, 100}));
    c.push_back(display("?ASS:ASSETNO:2", "@s16", {10, 34, 70, 10}, Var(ass, ASS::AssetNo)));
    c.push_back(display("?ASS:DESCRIPTION", "@s50", {84, 34, 236, 10}, Var(ass, ASS::Description)));
    c.push_back(display("?ASS:QUANTITY", "@n5.0", {10, 46, 30, 10}, Var(ass, ASS::Quantity)));
    c.push_back(literal("?UNITS", "units", {42, 46, 30, 10}));
    c.push_back(display("?ASS:PURPRICE", "@n18.2", {84, 46, 80, 10}, Var(ass, ASS::PurPrice)));
    // The two kinds show the same three register balances from different fields. The control names
    // below are built from the field names, so they differ between the two windows as well.
    const db::FieldId<AssetTable> month = dep ? ASS::DepMth : ASS::CAMTH;
    const db::FieldId<AssetTable> ytd = dep ? ASS::DepYtd : ASS::CAYtd;
    const db::FieldId<AssetTable> prior = dep ? ASS::DepPrior : ASS::CAPrior;
    c.push_back(prompt("?MONTH:PROMPT", "Current Month :", {10, 60, 70, 10}));
    c.push_back(display("?" + std::string(month.name()), "@N18.2", {84, 60, 80, 10}, Var(ass, month)));
    c.push_back(prompt("?YTD:PROMPT", dep ? "Year-to-date :" : "Year-To-Date :", {10, 72, 70, 10}));
    c.push_back(display("?" + std::string(ytd.name()), "@N18.2", {84, 72, 80, 10}, Var(ass, ytd)));
    c.push_back(prompt("?PRIOR:PROMPT", "Prior Years :", {10, 84, 70, 10}));
    c.push_back(display("?" + std::string(prior.name()), "@N18.2", {84, 84, 80, 10}, Var(ass, prior)));
    c.push_back(prompt("?ACCUM:PROMPT", dep ? "Accum. Depn :" : "Accum. CA :", {10, 98, 70, 10}));
    // This display and the totals further down have no variable here, because their values are
    // members of the window. RecordWindow::Init binds them by these names, so a name changed here
    // has to change there.
    c.push_back(display(dep ? "?FAACCDEP" : "?FAACCUMCA", dep ? "@N-19.2" : "@N18.2", {84, 98, 84, 10}));
    c.push_back(button(kUpdateRegister, "Update Register Balance", {220, 96, 100, 16})
                    .withTip(dep ? "Edit the Depreciation balances\nof the Asset Register"
                                 : "Edit Capital Allowance balances\nof Asset Register"));

    c.push_back(group("?GROUP:FILE", dep ? "Depreciation File" : "Capital Allowance File", {4, 126, 322, 112}));
    if (dep) {
        c.push_back(list(kList, {10, 136, 200, 80},
                         {ListColumn{.header = "Date", .width = 47, .indent = 2, .headerAlign = Align::Center,
                                     .picture = "@s10", .resizable = true},
                          ListColumn{.header = "Amount", .width = 60, .align = Align::Right, .indent = 2,
                                     .headerAlign = Align::Center, .picture = "@N18.2", .resizable = true},
                          ListColumn{.header = "Asset No", .width = 28, .indent = 2, .headerAlign = Align::Left,
                                     .picture = "@s16", .resizable = true, .headerIndent = 7}}));
        c.push_back(prompt("?TOTDEPN:PROMPT", "Total Depreciation", {10, 222, 70, 10}));
        c.push_back(display("?TOTDEPN", "@N-19.2", {84, 222, 84, 10}));
    } else {
        c.push_back(list(kList, {10, 136, 200, 80},
                         {ListColumn{.header = "Date", .width = 50, .indent = 1, .headerAlign = Align::Center,
                                     .picture = "@s15", .resizable = true},
                          ListColumn{.header = "Initial All", .width = 50, .align = Align::Right, .indent = 1,
                                     .headerAlign = Align::Center, .picture = "@N18.2", .resizable = true},
                          ListColumn{.header = "Annual All", .width = 50, .align = Align::Right, .indent = 1,
                                     .headerAlign = Align::Left, .picture = "@n18.2", .resizable = true,
                                     .headerIndent = 2}}));
        c.push_back(literal("?SUBTOTAL:PROMPT", "Sub-Total", {10, 218, 40, 10}));
        c.push_back(display("?TOTALIA", "@N18.2", {54, 218, 76, 10}));
        c.push_back(display("?TOTALAA", "@N18.2", {134, 218, 76, 10}));
        c.push_back(prompt("?TOTALCA:PROMPT", "Accum. CA :", {54, 228, 76, 10}));
        c.push_back(display("?TOTALCA", "@N18.2", {134, 228, 76, 10}));
    }
    c.push_back(button(kEditFile, dep ? "Edit Depreciation File" : "Edit Cap. Allow. File", {220, 200, 100, 16}));
    // Hidden and disabled, so records are not deleted from this window; the button below the
    // list's side opens the file's own edit window.
    c.push_back(button("?DELETE:3", "&Delete", {220, 140, 45, 14})
                    .withTip("Delete the highlighted\nDepreciation record")
                    .asHidden()
                    .asDisabled());
    c.push_back(button(kClose, dep ? "&Exit" : "E&xit", {270, 242, 50, 16}).withTip("Cancel & Exit"));
    return d;
}

// Hundredths of a second between the depreciation window's looks at whether
// it has become the active window.
constexpr int kActivationCheck = 25;

// Shows one asset's register balances above its depreciation or allowance records. The shared ASS
// buffer holds the asset being worked on, and assetNo_ the one the list was last opened for.
// Actions change the buffer first and then call refresh(), which brings the list, the totals and
// the figures into line with it.
class RecordWindow : public wnd::AutoSizedBrowse {
public:
    explicit RecordWindow(const RecordKind& k)
        : AutoSizedBrowse(k.procedure, recordDef(k), k.table, browseControls()),
          k_(k),
          ass_(fw::Access(ASS::Table).rec()) {
        tables = {COM::Table, k.table};
        db::Record& rec = fw::Access(k.table).rec();
        // Each row's date in the company's date format, read for every row.
        browse.addColumn(wnd::companyDateColumn(rec, k.dateField));
        // The columns follow the order of the list columns in recordDef, which differ by kind:
        // date, amount and asset number for depreciation, or date, initial and annual allowance.
        if (k.depreciation) {
            browse.addColumn(rec, DEP::Amount, "@N18.2");
            browse.addColumn(rec, DEP::AssetNo, "@s16");
        } else {
            browse.addColumn(rec, CAP::INITIAL, "@N18.2");
            browse.addColumn(rec, CAP::ANNUAL, "@n18.2");
        }
        // The asset's records, by date, each read with its asset.
        // (The range takes the number the window last refreshed for: reading
        // a row brings its asset into the buffer, so the buffer is no steady
        // source.)
        browse.addSort({fw::ViewOrder::byKey(k.key), fw::ViewRange({fw::RangeValue::bind(assetNo_)}),
                        fw::Locator::Step});
        // The join matches the record's asset number to the asset key, which is why reading a row
        // also loads the ASS buffer that the register figures are shown from.
        view.addJoin(fw::Access(ASS::Table).table(), ASS::AssetNoKey, std::vector<int>{k.assetField});
        browse.popupMenu = false;
        resizer_.Init(*this);
    }

    Level Init() override {
        // The asset table the rows are read with, open for the window's
        // life on its own count: a window on this thread that opens and
        // closes the records' table with its related tables closes those
        // more often than it opened them.
        if (!asset_.open({ASS::Table})) return Level::Fatal;
        Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        Window& w = window();
        // The names bound are those recordDef created for the same kind. Depreciation has a single
        // total, while allowances have the initial, the annual and their sum.
        if (k_.depreciation) {
            w.bind("?FAACCDEP", accum_);
            w.bind("?TOTDEPN", total1_);
        } else {
            w.bind("?FAACCUMCA", accum_);
            w.bind("?TOTALIA", total1_);
            w.bind("?TOTALAA", total2_);
            w.bind("?TOTALCA", total3_);
        }
        if (k_.depreciation) {
            // Opening makes the window the active one: it takes the asset
            // chosen last, wherever that was.
            checkActivation();
            w.setTimer(kActivationCheck);
        }
        // Needed even after checkActivation(), which refreshes only if it finds the window active,
        // and which the allowance window does not call here.
        refresh();
        return l;
    }

    void CloseFiles() override {
        AutoSizedBrowse::CloseFiles();
        // Closed after the base class has closed its own files, so the asset table stays open as
        // long as the joined rows may be read.
        asset_.close();
    }

    Level TakeEvent() override {
        // Looked at on every event, timer events included, so a change of active window is noticed
        // even when the user does nothing in this one.
        if (k_.depreciation) checkActivation();
        Level l = AutoSizedBrowse::TakeEvent();
        // A row read from the list brings its asset into the buffer.
        if (l != Level::Fatal && event_.isFieldEvent() && event_.on(kList)) showAsset();
        return l;
    }

    Level TakeAccepted() override {
        // By this point the typed number is expected in the ASS buffer, where assetEntered() looks
        // for it.
        if (event_.on(kEntry)) {
            assetEntered();
            return Level::Benign;
        }
        if (event_.on(kLookup)) {
            // Update() runs before another window is called, here and in the branches below, so
            // that the contents of the controls are in their variables first.
            Update();
            // The picker leaves the asset in the shared ASS buffer, and chosen() reads it from
            // there. It is recorded only on completion, but the refresh follows either way, since
            // browsing may have moved the buffer.
            if (wnd::callWith(Request::Select, ViewAssetNo) == Response::Completed) chosen();
            refresh();
            return Level::Benign;
        }
        if (event_.on(kUpdateRegister)) {
            Update();
            if (k_.depreciation) {
                browseFADep();
            } else {
                // The number is handed over in a global and has to be set before start(), because
                // BrowseFACA is started without arguments.
                depGlobals().RegisterAssetNo = fieldText(ass_, ASS::AssetNo);
                start(BrowseFACA);
            }
            refresh();
            return Level::Benign;
        }
        if (event_.on(kEditFile)) {
            Update();
            if (k_.depreciation) BrowseEditDepn();
            else BrowseEditCA();
            refresh();
            return Level::Benign;
        }
        return AutoSizedBrowse::TakeAccepted();
    }

private:
    // Static, as it is called while the base class is still being built.
    static wnd::BrowseControls browseControls() {
        wnd::BrowseControls c = wnd::listOnlyControls();
        c.close = kClose;
        return c;
    }

    // Takes the number from the buffer, so the asset must already be loaded. Both kinds of window
    // write MainStartNo, but only the depreciation window reads it back, in checkActivation().
    void chosen() { depGlobals().MainStartNo = fieldText(ass_, ASS::AssetNo); }

    // An asset number typed: its asset, or the picker when it has none.
    void assetEntered() {
        // A blank number skips the search and leaves MainStartNo as it was; the refresh then runs
        // for the blank number.
        if (!isBlank(ass_.text(ASS::AssetNo))) {
            // The fetch uses the number in the buffer and on success loads the rest of the asset,
            // so the figures belong to the number typed.
            if (fw::Access(ASS::Table).TryFetch(ASS::AssetNoKey)) {
                chosen();
            } else if (wnd::callWith(Request::Select, ViewAssetNo) == Response::Completed) {
                chosen();
            } else {
                // With the picker left without a choice, no asset counts as chosen and the cursor
                // returns to the entry. The refresh is skipped, so assetNo_ and the list stay with
                // the previous asset.
                depGlobals().MainStartNo.clear();
                window().select(kEntry);
                return;
            }
        }
        refresh();
    }

    // When the window has become the active one since it last looked, it
    // takes MainStartNo as its asset (the whole asset record, when the number
    // is another).
    void checkActivation() {
        Runtime* rt = currentRuntime();
        // Without a runtime the window counts as inactive.
        const bool active = rt && rt->activeWindow() == &window();
        // Acts only on the step from inactive to active. While the window stays active, later
        // looks do nothing, so an asset the user picks in it is not overwritten at each timer
        // tick.
        if (active && !active_) {
            const std::string& no = depGlobals().MainStartNo;
            // MainStartNo is trimmed on the right for the comparison, so "A100" followed by spaces
            // matches "A100" and the loaded record is kept.
            if (fieldText(ass_, ASS::AssetNo) != rightTrim(no)) {
                // Clearing first keeps the former asset's description and balances from standing
                // beside a new number that is not found.
                ass_.clear();
                ass_[ASS::AssetNo] = no;
                // An unknown number leaves the buffer holding just the number.
                if (!isBlank(no)) (void)fw::Access(ASS::Table).TryFetch(ASS::AssetNoKey);
            }
            // Set before refresh(), so the activation already counts as handled while the list is
            // being read.
            active_ = true;
            refresh();
        }
        // Falling back to false when another window is active is what lets the next return count
        // as an activation.
        active_ = active;
    }

    // The totals over the asset's records, the list again for the asset in
    // the buffer, and the register figures.
    void refresh() {
        // A copy, taken before any reading, because reading rows can replace the asset in the
        // buffer.
        const std::string no = fieldText(ass_, ASS::AssetNo);
        Decimal a, b;
        const bool dep = k_.depreciation;
        const bool read = detail::forEachOfAsset(k_.table, k_.key, no, [&](const db::Record& r) {
            if (dep) {
                a += r.dec(DEP::Amount);
            } else {
                a += r.dec(CAP::INITIAL);
                b += r.dec(CAP::ANNUAL);
            }
        });
        // The totals change only after a complete read, so a failed one does not leave partial
        // sums on show. For allowances with initials of 100.00 and 400.00 and annuals of 50.00 and
        // 25.00, they become 500.00, 75.00 and 575.00. For depreciation b stays zero and only the
        // first total is displayed.
        if (read) {
            total1_ = a;
            total2_ = b;
            total3_ = a + b;
        }
        // Another asset's list starts at its first record.
        fw::BrowseList& list = browse.list();
        if (no != assetNo_) {
            // The list's range is bound to assetNo_, so the new number has to be stored before
            // open() reads by it.
            assetNo_ = no;
            browse.moved(list.open());
        } else {
            // For the same asset the list is read again without being opened anew, which picks up
            // records edited in another window.
            browse.moved(list.refresh());
        }
        browse.Show();
        showAsset();
    }

    void showAsset() {
        // The accumulated figure is year-to-date plus prior years: 1,200.00 and 3,000.00 give
        // 4,200.00. The current month's balance is displayed but not added.
        accum_ = k_.depreciation ? ass_.dec(ASS::DepYtd) + ass_.dec(ASS::DepPrior)
                                 : ass_.dec(ASS::CAYtd) + ass_.dec(ASS::CAPrior);
        window().display();
    }

    const RecordKind& k_;
    db::Record& ass_;
    std::string assetNo_;  // the asset the list shows
    OpenedTables asset_;
    dialogs::WindowResizer resizer_;
    Decimal accum_, total1_, total2_, total3_;
    // Starts false so that the first look at an active window counts as an activation and takes up
    // MainStartNo.
    bool active_ = false;
};

void runRecordWindow(const RecordKind& k) {
    // Both files are put in use before the window is built, because its constructor already binds
    // controls and columns to their records.
    fw::Access(ASS::Table).UseFile(fw::UseRequest::Initialise);
    fw::Access(k.table).UseFile(fw::UseRequest::Initialise);
    RecordWindow w(k);
    w.Run();
}

}  // namespace

void ViewDepn() { runRecordWindow(kDepn); }
void ViewCapAll() { runRecordWindow(kCapAll); }

void ViewAssetNo() {
    fw::FileManager& ass = fw::Access(ASS::Table);
    ass.UseFile(fw::UseRequest::Initialise);
    wnd::BrowseControls controls = wnd::listOnlyControls();
    // The select button is added to the list-only controls, as this window exists to return a
    // choice. The chosen asset reaches the caller through the ASS record buffer and not through a
    // return value.
    controls.select = "?SELECT:2";
    wnd::AutoSizedBrowse w("ViewAssetNo", pickerDef(), ASS::Table, controls);
    w.browse.addColumn(ass.rec(), ASS::AssetNo, "@s16");
    w.browse.addColumn(ass.rec(), ASS::Description, "@s25");
    // No range is given, so every asset is offered, in order of asset number.
    w.browse.addSort({fw::ViewOrder::byKey(ASS::AssetNoKey), {}, fw::Locator::Step});
    w.Run();
}

}  // namespace qm::dep
