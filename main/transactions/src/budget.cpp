// The capital-expenditure budget: the categories with their two budget
// figures, which alone are edited in place in the list, and the totals of
// both and their sum under it. The list offers no delete and no add: the
// categories themselves are kept under their own right in the code tables.
#include "qm/wnd/editinplace.h"
#include "qm/dialogs/resizer.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"
#include "qm/wnd/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/trans/transactions.h"
#include "qm/wnd/support.h"
#include "support.h"

namespace qm::trans {

using namespace qm::ui;
using namespace qm::dict::fields;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kTabs = "?CURRENTTAB";
constexpr const char* kAmount = "@n-19.2";

WindowDef budgetDef() {
    WindowDef d{.title = "Browse/Edit Capital Expenditure Budget",
                .help = "~BrowseEditCapex",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 380, 250},
                .mdi = true,
                .modal = false};
    auto& c = d.controls;
    c.push_back(sheet(kTabs, {4, 4, 372, 170}));
    c.push_back(tab("?TAB1", "Type Code", kTabs));
    c.push_back(tab("?TAB2", "Category Code", kTabs));
    c.push_back(tab("?TAB3", "Category Description", kTabs));
    c.push_back(list(kList, {10, 22, 360, 146},
                     {detail::column("Type", 24, "@s4"), detail::column("Code", 24, "@s4"),
                      detail::column("Description", 84, "@s20"),
                      detail::column("Budget b/f", 76, kAmount, Align::Right, 1, Align::Center),
                      detail::column("Current Budget", 76, kAmount, Align::Right, 1, Align::Center),
                      detail::column("Method", 30, "@s1", Align::Center, 1, Align::Center)})
                    .withMsg("Browsing Records"));
    for (auto& cell : wnd::editCells(2)) c.push_back(std::move(cell));
    const char* labels[] = {"Total Budget b/f :", "Total Current Budget :", "Total Budget :"};
    const char* ids[] = {"?TOTBUDETBF", "?TOTALCURRBUDGET", "?GRANDTOTBUDGET"};
    for (int i = 0; i < 3; ++i) {
        c.push_back(prompt(std::string(ids[i]) + ":PROMPT", labels[i], {160, 178 + 12 * i, 100, 10}));
        c.push_back(display(ids[i], kAmount, {262, 178 + 12 * i, 90, 10}));
    }
    c.push_back(button("?SELECT:2", "&Select", {10, 228, 48, 16}).withTip("Select the highlighted record").asHidden());
    c.push_back(button("?INSERT:3", "&Add", {62, 228, 48, 16}).withTip("Add a record").asDisabled());
    c.push_back(button("?CHANGE:3", "&Edit", {114, 228, 48, 16}).withTip("Change the highlighted record"));
    c.push_back(button("?CLOSE", "E&xit", {326, 228, 48, 16}).withTip("Cancel or Exit"));
    return d;
}

wnd::BrowseControls budgetControls() {
    wnd::BrowseControls c = wnd::listOnlyControls();
    c.change = "?CHANGE:3";
    c.sheet = kTabs;
    return c;
}


class BudgetBrowse : public wnd::AutoSizedBrowse {
public:
    BudgetBrowse()
        : AutoSizedBrowse("ViewCapExBudget", budgetDef(), CAT::Table, budgetControls()),
          cat_(detail::buffer(CAT::Table)),
          cells_(*this, CAT::Table,
                 {{CAT::BUDGETBF, kAmount, 4}, {CAT::BUDGETCURRYEAR, kAmount, 5}}) {
        tables = {COM::Table, TYP::Table, CAT::Table};
        view.addJoin(fw::Access(TYP::Table).table(), TYP::CodeKey, {CAT::Type});
        browse.addColumn(detail::cell(cat_, CAT::Type, "@s4"));
        browse.addColumn(detail::cell(cat_, CAT::Code, "@s4"));
        browse.addColumn(detail::cell(cat_, CAT::Description, "@s20"));
        browse.addColumn(detail::cell(cat_, CAT::BUDGETBF, kAmount));
        browse.addColumn(detail::cell(cat_, CAT::BUDGETCURRYEAR, kAmount));
        browse.addColumn(detail::cell(cat_, CAT::DepnMtd, "@s1"));
        browse.addSort({fw::ViewOrder::byKey(CAT::TypeKey), {}, fw::Locator::None});
        browse.addSort({fw::ViewOrder::byKey(CAT::CodeKey), {}, fw::Locator::Step});
        browse.addSort({fw::ViewOrder::byKey(CAT::DescKey), {}, fw::Locator::Step});
        browse.popupMenu = false;
        cells_.attach();
        // Each row stored in place, and every edit's end, is followed by the
        // totals of the table as now stored.
        cells_.stored = [this] { loadTotals(); };
        auto edit = browse.editInPlace;
        browse.editInPlace = [this, edit](Request r) {
            const Response resp = edit(r);
            loadTotals();
            return resp;
        };
    }

    ~BudgetBrowse() override {
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        window().bind("?TOTBUDETBF", Var(totalBf_));
        window().bind("?TOTALCURRBUDGET", Var(totalCurrent_));
        window().bind("?GRANDTOTBUDGET", Var(grand_));
        loadTotals();
        return l;
    }

    // Another tab lists the table as now stored, and the totals follow it.
    Level TakeEvent() override {
        const Level l = AutoSizedBrowse::TakeEvent();
        if (event_.is(EventKind::NewSelection, kTabs)) loadTotals();
        return l;
    }

private:
    // Both budget figures summed over every category, read on a handle of
    // its own so that the list's buffer and position stay as they are, with
    // the wait cursor showing.
    void loadTotals() {
        dialogs::WaitCursor busy;
        totalBf_ = totalCurrent_ = Decimal();
        db::Table t(cat_.def());
        db::Status st = t.open(db::OpenMode::ReadOnly);
        if (st) st = t.setPhysical();
        while (st && (st = t.next())) {
            totalBf_ += t.rec().dec(CAT::BUDGETBF);
            totalCurrent_ += t.rec().dec(CAT::BUDGETCURRYEAR);
        }
        if (st.code != db::Err::EndOfFile && !st.ok())
            showMessage("", "The budget totals could not be read: " + st.text, Icon::Exclamation);
        grand_ = totalBf_ + totalCurrent_;
        window().display();
    }

    db::Record& cat_;
    wnd::EditInPlace cells_;
    Decimal totalBf_, totalCurrent_, grand_;
};

}  // namespace

void ViewCapExBudget() {
    for (std::string_view t : {COM::Table, TYP::Table, CAT::Table}) detail::buffer(t);
    BudgetBrowse w;
    w.Run();
}

}  // namespace qm::trans
