// Correcting an asset's depreciation and capital allowances: the balances on
// the asset record, and the per-month records of `Depn` and `CapAll`. Both
// edit the rows of their lists in place.
#include <vector>

#include "qm/wnd/editinplace.h"
#include "qm/decimal.h"
#include "qm/dep/globals.h"
#include "qm/dep/recordwindows.h"
#include "qm/fw/threadtables.h"
#include "qm/frame/areas.h"
#include "qm/wnd/autosize.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/support.h"
#include "windowsupport.h"
#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

using namespace qm::ui;
using wnd::EditInPlace;

namespace {

constexpr const char* kList = "?BROWSE:1";

// Amounts are aligned right while their headings are aligned left, which is why the heading has an
// indent of its own.
ListColumn amountColumn(std::string header, int width, std::string picture, int headerIndent = 0) {
    return ListColumn{.header = std::move(header),
                      .width = width,
                      .align = Align::Right,
                      .indent = 2,
                      .headerAlign = Align::Left,
                      .picture = std::move(picture),
                      .resizable = true,
                      .headerIndent = headerIndent};
}

// ---------------------------------------------------------------- register balances

struct BalanceKind {
    const char* procedure;
    std::string_view title;
    const char* help;
    // The order is relied on: showAccumulated adds the second and third fields and leaves out the
    // first.
    db::FieldId<AssetTable> fields[3];  // month, year to date, prior years
    const char* headers[3];
    // One entry more than the amounts have: the fourth width, like the fourth heading indent,
    // belongs to the asset number column.
    int widths[4];
    int headerIndents[4];  // each heading's indent from its left
    const char* pictures[3];
    const char* accumLabel;
};

// The two kinds live at namespace scope because BalanceWindow keeps a reference to the one it is
// given, not a copy.
const BalanceKind kDepBalances{"browseFADep",
                               kDepBalanceTitle,
                               "~UpdateRegisterBalance",
                               {ASS::DepMth, ASS::DepYtd, ASS::DepPrior},
                               {"Dep Mth", "Dep Ytd", "Dep Prior"},
                               {50, 50, 56, 34},
                               {7, 5, 5, 5},
                               {"@n12.2", "@n12.2", "@n13.2"},
                               "Accumulated Depreciation :"};
const BalanceKind kCABalances{"BrowseFACA",
                              kCABalanceTitle,
                              "~UpdateRegisterBalance2",
                              {ASS::CAMTH, ASS::CAYtd, ASS::CAPrior},
                              {"CurrMth CA", "Ytd CA", "PriorYrs CA"},
                              {52, 52, 52, 32},
                              {6, 12, 6, 3},
                              {"@n12.2", "@n13.2", "@n12.2"},
                              "Accumulated Capital Allowance :"};

// Builds the window for either kind. The list gets three amount columns and then the asset number,
// an order that the constructor of BalanceWindow repeats for its browse columns and edit cells.
WindowDef balanceDef(const BalanceKind& k) {
    WindowDef d{.title = std::string(k.title),
                .help = k.help,
                .wallpaper = frame::kWheat,
                .at = {0, 0, 240, 120},
                .centered = true};
    std::vector<ListColumn> columns;
    for (int i = 0; i < 3; ++i)
        columns.push_back(amountColumn(k.headers[i], k.widths[i], k.pictures[i], k.headerIndents[i]));
    columns.push_back(ListColumn{.header = "Asset#",
                                 .width = k.widths[3],
                                 .indent = 2,
                                 .picture = "@s16",
                                 .resizable = true,
                                 .headerIndent = k.headerIndents[3]});
    auto& c = d.controls;
    c.push_back(list(kList, {8, 8, 224, 40}, std::move(columns)).withTip("Browsing Records"));
    // Four cells, one for each list column.
    for (auto& cell : wnd::editCells(4)) c.push_back(std::move(cell));
    c.push_back(prompt("?ACCUM:PROMPT", k.accumLabel, {8, 56, 120, 10}));
    c.push_back(display("?ACCUM", "@n-15.2", {130, 56, 70, 10}));
    // Select, Insert and Delete are hidden and disabled and share one position, so Change and Exit
    // are the buttons the user sees. Balances can be altered here, but a row cannot be added or
    // removed with a button.
    c.push_back(button("?SELECT:2", "&Select", {8, 96, 45, 14}).asHidden().asDisabled());
    c.push_back(button("?INSERT:3", "&Insert", {8, 96, 45, 14}).asHidden().asDisabled());
    c.push_back(button("?CHANGE:3", "&Change", {130, 96, 45, 14}).withTip("Change the highlighted record"));
    c.push_back(button("?DELETE:3", "&Delete", {8, 96, 45, 14}).asHidden().asDisabled());
    c.push_back(button("?CLOSE", "E&xit", {184, 96, 45, 14}).withTip("Cancel & exit"));
    return d;
}

// One asset's balances, changed in place. `assetNo` is the variable the
// list's range takes its asset number from whenever it is filled.
class BalanceWindow : public wnd::AutoSizedBrowse {
public:
    // The string behind `assetNo` must outlive the window, since the range reads it again at each
    // filling. The cells are numbered from 1 in the order of the list's columns.
    BalanceWindow(const BalanceKind& k, const std::string& assetNo)
        : AutoSizedBrowse(k.procedure, balanceDef(k), ASS::Table, controls()),
          k_(k),
          ass_(fw::Access(ASS::Table).rec()),
          cells_(*this, ASS::Table,
                 {{k.fields[0], k.pictures[0], 1},
                  {k.fields[1], k.pictures[1], 2},
                  {k.fields[2], k.pictures[2], 3},
                  {ASS::AssetNo, "@s16", 4}}) {
        tables = {ASS::Table, COM::Table};
        // Added in the same order as the design's columns and the cell numbers above; changing one
        // of the three means changing the others.
        for (int i = 0; i < 3; ++i) browse.addColumn(ass_, k.fields[i], k.pictures[i]);
        browse.addColumn(ass_, ASS::AssetNo, "@s16");
        // A range of one value on the asset number key limits the list to that asset.
        browse.addSort({fw::ViewOrder::byKey(ASS::AssetNoKey), fw::ViewRange({fw::RangeValue::bind(assetNo)}),
                        fw::Locator::Step});
        browse.popupMenu = false;
        cells_.attach();
    }

    Level Init() override {
        // The accumulated figure depends on the list and the record buffer, so it is worked out
        // only after the base class has set itself up without error.
        Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        window().bind("?ACCUM", accum_);
        showAccumulated();
        return l;
    }

    // An edit or a move in the list can change the record in the buffer, so the figure is worked
    // out again after each event that is not fatal. That costs one addition and no reading of the
    // table.
    Level TakeEvent() override {
        Level l = AutoSizedBrowse::TakeEvent();
        if (l != Level::Fatal) showAccumulated();
        return l;
    }

private:
    // Static because it is called for the base class's arguments, before this object exists. Of
    // the design's buttons it names only Change to the browse.
    static wnd::BrowseControls controls() {
        wnd::BrowseControls c = wnd::listOnlyControls();
        c.change = "?CHANGE:3";
        return c;
    }

    // Year to date plus prior years of the row on show (its record is in the
    // buffer); 0 when the list is empty.
    void showAccumulated() {
        // With 100.00 for the month, 1,200.00 year to date and 3,400.00 for prior years, the
        // figure is 4,600.00: the month's amount is not added. The empty test comes first because
        // without a row the buffer holds no record of this asset to add up.
        accum_ = browse.list().empty() ? Decimal()
                                       : ass_.dec(ass_.field(k_.fields[1])) + ass_.dec(ass_.field(k_.fields[2]));
        window().display("?ACCUM");
    }

    const BalanceKind& k_;
    db::Record& ass_;
    // Built from *this and the kind passed to the constructor; attach() is called only at the end
    // of the constructor body, when the columns and the sort are in place.
    EditInPlace cells_;
    Decimal accum_;
};

// ---------------------------------------------------------------- per-asset records

struct RecordsKind {
    const char* procedure;
    std::string_view title;
    db::TableId table;
    db::AnyKey key;
    db::AnyField assetField;
    db::AnyField dateField;
    std::vector<db::AnyField> amounts;  // the amount columns, added up into the total
    // One heading for each entry of `amounts`, in the same order. The design makes its columns
    // from the headings while the cells and browse columns come from the amounts, so lists of
    // different lengths would put cells under the wrong column.
    std::vector<const char*> headers;
    const char* totalLabel;
};

const RecordsKind kDepnRecords{"BrowseEditDepn", kEditDepnTitle, DEP::Table, DEP::AssetNoKey, DEP::AssetNo, DEP::Date,
                               {DEP::Amount}, {"Amount"}, "Total Depreciation"};
// Both amounts of a record, initial and annual, count towards the total.
const RecordsKind kCapAllRecords{"BrowseEditCA",        kEditCATitle,     CAP::Table,
                                 CAP::AssetNoKey,      CAP::AssetNo,    CAP::DATE,
                                 {CAP::INITIAL, CAP::ANNUAL}, {"Initial", "Annual"}, "Total Capital Allowance"};

// Dates show day/month/four-digit year whatever the company's format.
constexpr const char* kFixedDate = "@d06";
constexpr const char* kAmount = "@n18.2";

// Lays out the date, one column per heading and the asset number: three columns for `Depn` and
// four for `CapAll`.
WindowDef recordsDef(const RecordsKind& k) {
    WindowDef d{.title = std::string(k.title), .at = {0, 0, 260, 200}, .centered = true};
    std::vector<ListColumn> columns{
        ListColumn{.header = "Date", .width = 50, .indent = 2, .picture = kFixedDate, .resizable = true}};
    for (const char* h : k.headers) columns.push_back(amountColumn(h, 70, kAmount));
    columns.push_back(ListColumn{.header = "Asset No", .width = 64, .indent = 2, .picture = "@s16", .resizable = true});
    // Counted before the columns are moved into the list, since the vector's size cannot be relied
    // on after the move.
    const int cellCount = int(columns.size());
    auto& c = d.controls;
    c.push_back(list(kList, {8, 8, 244, 140}, std::move(columns)).withTip("Browsing Records"));
    for (auto& cell : wnd::editCells(cellCount)) c.push_back(std::move(cell));
    c.push_back(prompt("?TOTAL:PROMPT", k.totalLabel, {8, 154, 100, 10}));
    c.push_back(display("?TOTAL", "@n-17.2", {150, 154, 80, 10}));
    c.push_back(button("?SELECT:2", "&Select", {8, 176, 40, 14}).withTip("Select the highlighted record"));
    c.push_back(button("?INSERT:3", "&Add", {52, 176, 40, 14}));
    c.push_back(button("?CHANGE:3", "&Change", {96, 176, 40, 14}));
    c.push_back(button("?DELETE:3", "&Delete", {140, 176, 40, 14}));
    c.push_back(button("?CLOSE", "E&xit", {212, 176, 40, 14}).withTip("Cancel & Exit"));
    return d;
}

// Numbers the cells from 1 to match the list. For `CapAll` the date is 1, INITIAL 2, ANNUAL 3 and
// the asset number 4.
std::vector<EditInPlace::Cell> recordCells(const RecordsKind& k) {
    std::vector<EditInPlace::Cell> cells{{k.dateField, kFixedDate, 1}};
    int column = 2;
    for (db::AnyField a : k.amounts) cells.push_back({a, kAmount, column++});
    // The loop leaves `column` one past the last amount, which is the asset number's place.
    cells.push_back({k.assetField, "@s16", column});
    return cells;
}

class RecordsWindow : public wnd::AutoSizedBrowse {
public:
    explicit RecordsWindow(const RecordsKind& k)
        : AutoSizedBrowse(k.procedure, recordsDef(k), k.table), k_(k), cells_(*this, k.table, recordCells(k)) {
        tables = {COM::Table, k.table};
        db::Record& rec = fw::Access(k.table).rec();
        // Same order as recordsDef and recordCells: date, amounts, asset number.
        browse.addColumn(rec, k.dateField, kFixedDate);
        for (db::AnyField a : k.amounts) browse.addColumn(rec, a, kAmount);
        browse.addColumn(rec, k.assetField, "@s16");
        // The records of MainStartNo as it is whenever the list is filled.
        browse.addSort({fw::ViewOrder::byKey(k.key), fw::ViewRange({fw::RangeValue::bind(depGlobals().MainStartNo)})});
        // A new row starts blank: its asset number too.
        cells_.blankNewRow = true;
        cells_.attach();
    }

    Level Init() override {
        Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        window().bind("?TOTAL", total_);
        addUp();
        return l;
    }

    // The total needs a pass over all the asset's records, so unlike the balance window this one
    // adds up again only after field events.
    Level TakeEvent() override {
        Level l = AutoSizedBrowse::TakeEvent();
        // Adds, changes and deletes come through the list and the buttons.
        if (l != Level::Fatal && event_.isFieldEvent()) addUp();
        return l;
    }

private:
    // The total over every record of the asset, exact to the cent; it keeps
    // its value when the reading stops on an error.
    void addUp() {
        // Summed into a local so that a reading that breaks off cannot leave half a total in
        // total_.
        Decimal sum;
        // Two `CapAll` records of 200.00 initial with 100.00 annual, and 0.00 initial with 100.00
        // annual, give 400.00. An asset without records gives 0, provided the reading itself
        // succeeds. The asset number is taken from the selection at each call, as it is for the
        // list's range.
        const bool read = detail::forEachOfAsset(k_.table, k_.key, depGlobals().MainStartNo, [&](const db::Record& r) {
            for (db::AnyField a : k_.amounts) sum += r.dec(r.field(a));
        });
        if (read) total_ = sum;
        window().display("?TOTAL");
    }

    const RecordsKind& k_;
    EditInPlace cells_;
    Decimal total_;
};

}  // namespace

// Hands over the program-wide MainStartNo itself, so a change to it while the window is open takes
// effect the next time the list is filled. BrowseFACA passes a copy instead.
void browseFADep() {
    fw::Access(ASS::Table).UseFile(fw::UseRequest::Initialise);
    fw::Access(DEP::Table).UseFile(fw::UseRequest::Initialise);
    BalanceWindow w(kDepBalances, depGlobals().MainStartNo);
    w.Run();
}

void BrowseFACA() {
    fw::Access(ASS::Table).UseFile(fw::UseRequest::Initialise);
    fw::Access(DEP::Table).UseFile(fw::UseRequest::Initialise);
    fw::Access(CAP::Table).UseFile(fw::UseRequest::Initialise);
    // The asset is fixed when the window opens: a later hand-over to another
    // editor does not change this one.
    const std::string assetNo = depGlobals().RegisterAssetNo;
    // The copy is declared before the window and so is destroyed after it, which the range's
    // reference to it requires.
    BalanceWindow w(kCABalances, assetNo);
    w.Run();
}

// The asset is not a parameter: the caller sets MainStartNo first, and both the list and the total
// follow it. BrowseEditCA works in the same way.
void BrowseEditDepn() {
    fw::Access(DEP::Table).UseFile(fw::UseRequest::Initialise);
    RecordsWindow w(kDepnRecords);
    w.Run();
}

void BrowseEditCA() {
    fw::Access(CAP::Table).UseFile(fw::UseRequest::Initialise);
    RecordsWindow w(kCapAllRecords);
    w.Run();
}

}  // namespace qm::dep
