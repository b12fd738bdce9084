/*
 * Lets the user build a query by example in a window: the list shows one row per query item, and
 * the operator and value controls below it edit the condition of the highlighted row. Edits go
 * straight into the caller's query as controls are accepted, so OK has nothing to copy, while
 * another ending puts back the conditions saved at construction. The operator, query name and
 * saved name travel through strings bound to the controls; the value is read from and written to
 * the window itself. Saved queries come from an optional ini file, loaded either in the window or
 * from a popup entry.
 */
#include "qm/dialogs/queryform.h"

#include <algorithm>

#include "dialogwindow.h"
#include "pagedlist.h"

namespace qm::dialogs {

// The order here is the order of the operator drop list. currentOp() walks the same vector to turn
// a shown name back into its operator, so an operator added here appears in both.
const std::vector<fw::QbeOp>& qbeOperators() {
    static const std::vector<fw::QbeOp> ops = {fw::QbeOp::Equal,    fw::QbeOp::NotEqual,  fw::QbeOp::Less,
                                               fw::QbeOp::Greater,  fw::QbeOp::LessEqual, fw::QbeOp::GreaterEqual,
                                               fw::QbeOp::Contains, fw::QbeOp::BeginsWith};
    return ops;
}

namespace {

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

std::string trimmed(std::string s) {
    s = trimRight(std::move(s));
    // For a string of blanks only, find_first_not_of gives npos, and substr(npos) would throw; the
    // min turns it into the string's length, which yields an empty result. "  12 " becomes "  12"
    // and then "12".
    return s.substr(std::min(s.find_first_not_of(" \t"), s.size()));
}

// Null means the item has no condition. The pointer refers to an element of the query's own
// conditions, so use it before the query is changed and do not keep it.
const fw::QbeCondition* conditionOf(const fw::QueryByExample& q, int item) {
    for (const auto& c : q.conditions())
        if (c.item == item) return &c;
    return nullptr;
}

// What the value entry takes for an item: its own picture, so that a
// number, date or time is read, shown and refused as an entry with that
// picture does it (a click that brings the focus selects it whole); for
// Contains and Begins With on an item that is no text, a text of the
// picture's width, matched against the item as its picture shows it.
std::string entryPicture(const fw::QbeItem& it, fw::QbeOp op) {
    const bool matchesText = op == fw::QbeOp::Contains || op == fw::QbeOp::BeginsWith;
    if (it.picture.kind() == PictureKind::String || !matchesText) return it.picture.text();
    // Ten characters are the least the text entry offers: a picture of width 4 gives "@s10", one
    // of width 12 gives "@s12".
    return "@s" + std::to_string(std::max(it.picture.width(), 10));
}

// Loads a saved query and tells the user which of its conditions were left
// out: without them the query would quietly find more records.
bool loadTelling(fw::QueryByExample& q, const IniFile& ini, std::string_view name) {
    std::vector<fw::QbeDropped> dropped;
    // A failed load returns false without a message; the warning below is only for a query that
    // loaded with some conditions dropped.
    if (!q.loadQuery(ini, name, &dropped)) return false;
    if (!dropped.empty()) {
        std::string text = "The query " + std::string(name) +
                           " was loaded without these conditions, which no longer read as values of their fields,"
                           " so it may find more records than intended:";
        for (const auto& d : dropped)
            text += "|" + d.item + " " + d.op + " " + d.value + " (" + d.why + ")";
        ui::Message(text, kQueryTitle, Icon::Exclamation);
    }
    return true;
}

// The variables the controls show, made before the window that binds them.
struct QueryVars {
    std::string opText, name, savedName;
};

// The order of the bases matters: the QueryVars strings must exist before DialogWindow's
// constructor receives the definition bound to them. As members of this class they would be built
// too late.
class QueryWindow : private QueryVars, public detail::DialogWindow {
public:
    QueryWindow(fw::QueryByExample& q, IniFile* ini)
        : DialogWindow("QueryByExample", define(opText, name, savedName)),
          q(q),
          ini(ini),
          original(q.conditions()),
          list(window(), std::string(kQbeList)) {
        okControl = std::string(kQbeOk);
        cancelControl = std::string(kQbeCancel);
    }

    // The list gets each event first, and what it takes does not reach the base class. A new
    // selection then reloads the operator and value controls for the new row.
    Level TakeEvent() override {
        const ui::Event& e = event();
        if (list.take(e)) {
            if (e.kind == ui::EventKind::NewSelection) showCurrent();
            return Level::Benign;
        }
        return DialogWindow::TakeEvent();
    }

    Level TakeWindowEvent() override {
        if (event().kind == ui::EventKind::OpenWindow) {
            fillSaved();
            std::vector<ui::ListRow> rows;
            for (int i = 0; i < static_cast<int>(q.items().size()); ++i) rows.push_back(rowOf(i));
            // The rows go in before showCurrent(), which reads the list's selection: the first
            // row, or -1 for a query without items, which disables the editing controls.
            list.setRows(std::move(rows), q.items().empty() ? -1 : 0);
            showCurrent();
        }
        return DialogWindow::TakeWindowEvent();
    }

    Level TakeAccepted() override {
        const ui::Event& e = event();
        if (e.on(kQbeValue)) apply();
        // A new operator changes the entry's picture at once, but rewrites the condition only if
        // the item already has one. Otherwise the choice waits in opText until a value is
        // accepted.
        if (e.on(kQbeOperator) && list.selected() >= 0) {
            showPicture();
            if (conditionOf(q, list.selected())) apply();
        }
        if (e.on(kQbeRemove) && list.selected() >= 0) {
            q.clearCondition(list.selected());
            refreshRow(list.selected());
            // With the condition gone, this resets the operator to Equal and blanks the value.
            showCurrent();
        }
        if (e.on(kQbeSave)) save();
        if (e.on(kQbeLoad) && !trimRight(savedName).empty()) {
            if (ini && loadTelling(q, *ini, savedName)) {
                // A loaded query can change the condition of any item, so all rows are rebuilt,
                // not just the highlighted one.
                for (int i = 0; i < list.size(); ++i) refreshRow(i);
                showCurrent();
            }
        }
        return DialogWindow::TakeAccepted();
    }

    // A value the entry's picture refused: the message names the item.
    Level TakeRejected() override {
        if (event().on(kQbeValue) && list.selected() >= 0) {
            sayRefused(q.items()[static_cast<std::size_t>(list.selected())].title, kQueryTitle);
            return Level::Benign;
        }
        return DialogWindow::TakeRejected();
    }

    Level Kill() override {
        // Loads, removals and edits made in the form are undone here. Queries already written to
        // the ini file by Save stay there.
        if (response != ui::Response::Completed) {
            // Cancelled: the conditions the form opened with.
            q.clear();
            for (const auto& c : original) q.setCondition(c.item, c.op, c.value);
        }
        return DialogWindow::Kill();
    }

private:
    fw::QueryByExample& q;
    IniFile* ini;
    std::vector<fw::QbeCondition> original;
    detail::PagedList list;

    // Static because it runs while the base class is still being constructed, before this class's
    // own members exist. The value entry is given no variable, and the saved list starts empty
    // until fillSaved() runs on opening.
    static ui::WindowDef define(std::string& opText, std::string& name, std::string& savedName) {
        using namespace ui;
        WindowDef d;
        d.title = std::string(kQueryTitle);
        d.centered = true;
        d.at = {0, 0, 248, 250};
        std::vector<std::string> ops;
        for (fw::QbeOp op : qbeOperators()) ops.emplace_back(fw::qbeOpName(op));
        d.controls = {
            ui::list(std::string(kQbeList), {6, 6, 236, 130},
                     {ListColumn{.header = "Field", .width = 80, .indent = 2},
                      ListColumn{.header = "Operator", .width = 64, .indent = 2},
                      ListColumn{.header = "Value", .width = 88, .indent = 2}}),
            prompt("?QBE:OPERATOR:PROMPT", "&Operator:", {6, 144, 40, 10}),
            dropList(std::string(kQbeOperator), {50, 142, 80, 12}, opText, ops),
            prompt("?QBE:VALUE:PROMPT", "&Value:", {6, 160, 40, 10}),
            entry(std::string(kQbeValue), "@s30", {50, 158, 130, 12}),
            button(std::string(kQbeRemove), "&Remove", {186, 158, 56, 14}),
            prompt("?QBE:NAME:PROMPT", "Query &name:", {6, 182, 44, 10}),
            entry(std::string(kQbeName), "@s40", {50, 180, 130, 12}, name),
            button(std::string(kQbeSave), "&Save", {186, 180, 56, 14}),
            prompt("?QBE:SAVED:PROMPT", "Save&d:", {6, 200, 44, 10}),
            dropList(std::string(kQbeSaved), {50, 198, 130, 12}, savedName, {}),
            button(std::string(kQbeLoad), "&Load", {186, 198, 56, 14}),
            button(std::string(kQbeOk), "OK", {130, 226, 54, 16}).asDefault(),
            button(std::string(kQbeCancel), "Cancel", {188, 226, 54, 16}),
        };
        return d;
    }

    // Row i of the list is item i of the query, both counted from 0; the other methods rely on
    // this when they use the selection as an item number.
    ui::ListRow rowOf(int i) const {
        const fw::QbeCondition* c = conditionOf(q, i);
        return ui::ListRow{
            {q.items()[static_cast<std::size_t>(i)].title, c ? fw::qbeOpName(c->op) : "", c ? c->value : ""}};
    }
    void refreshRow(int i) { list.setRow(i, rowOf(i)); }

    fw::QbeOp currentOp() const {
        for (fw::QbeOp op : qbeOperators())
            if (opText == fw::qbeOpName(op)) return op;
        // Reached when the shown text is no operator's name.
        return fw::QbeOp::Equal;
    }

    // The highlighted item's condition into the operator and value controls.
    void showCurrent() {
        ui::Window& w = window();
        const int i = list.selected();
        const bool any = i >= 0;
        w.setEnabled(kQbeOperator, any);
        w.setEnabled(kQbeValue, any);
        w.setEnabled(kQbeRemove, any);
        if (!any) return;
        const fw::QbeCondition* c = conditionOf(q, i);
        // Set before showPicture(), which finds the operator by reading opText back through
        // currentOp().
        opText = fw::qbeOpName(c ? c->op : fw::QbeOp::Equal);
        w.display(kQbeOperator);
        showPicture();
        const std::string value = c ? c->value : std::string();
        // Written after the picture is in place. Clearing the rejected mark keeps a refusal on the
        // former row from sticking to the new one.
        w.modify(kQbeValue, ui::Change::Value, [&](ui::Control& ctl) {
            ctl.screen = value;
            ctl.rejected = false;
        });
    }

    // The value entry takes the highlighted item's picture for the operator
    // shown; what it shows stays.
    void showPicture() {
        // Needs a highlighted row: -1 cast to an unsigned index would reach far outside the items.
        // Both callers check the selection first.
        const int i = list.selected();
        window().setPicture(kQbeValue, entryPicture(q.items()[static_cast<std::size_t>(i)], currentOp()));
    }

    // The operator and value shown become the highlighted item's condition;
    // a blank value removes it. A value the item's picture refuses is
    // refused as an entry with that picture refuses it, naming the item.
    void apply() {
        const int i = list.selected();
        if (i < 0) return;
        ui::Window& w = window();
        const std::string value = trimmed(w.text(kQbeValue));
        if (value.empty()) {
            // setCondition() returns an error text, empty on success. On an error the focus goes
            // back to the entry and the list row is left as it was.
            q.clearCondition(i);
        } else if (std::string err = q.setCondition(i, currentOp(), value, Fit::Exact); !err.empty()) {
            ui::Message(q.items()[static_cast<std::size_t>(i)].title + ": " + err, kQueryTitle, Icon::Exclamation);
            w.select(kQbeValue);
            return;
        }
        refreshRow(i);
    }

    void fillSaved() {
        std::vector<std::string> names;
        // Without an ini file the names stay empty, which also clears the drop list.
        if (ini) names = q.savedQueries(*ini);
        window().setChoices(kQbeSaved, std::move(names));
    }

    void save() {
        ui::Window& w = window();
        const std::string n = trimRight(name);
        if (n.empty()) {
            // A blank name is answered by moving to the name entry, with no message.
            w.select(kQbeName);
            return;
        }
        if (!ini || !q.saveQuery(*ini, n)) {
            std::string why = ini ? ini->lastError() : std::string();
            ui::Message("The query could not be saved." + (why.empty() ? std::string() : "|" + why), kQueryTitle,
                        Icon::Exclamation);
            return;
        }
        // The new name is put in the bound string, then the choices are read again so that they
        // include it, and only then is the control redrawn.
        savedName = n;
        fillSaved();
        w.display(kQbeSaved);
    }
};

}  // namespace

ui::Response QueryForm::Ask() {
    QueryWindow w(qbe_, ini_);
    return w.Run();
}

std::vector<QueryPopupEntry> QueryForm::popupEntries() const {
    // The first entry is the form itself, so saved queries start at index 1. They are offered only
    // when quickQuery is on and there is an ini file.
    std::vector<QueryPopupEntry> out{{"&Query", queryIcon}};
    if (quickQuery && ini_)
        for (auto& n : qbe_.savedQueries(*ini_)) out.push_back({n, loadIcon});
    return out;
}

bool QueryForm::takePopup(std::size_t index) {
    if (index == 0) return Ask() == ui::Response::Completed;
    // The entries are built afresh, so the index must come from a popup made from the same saved
    // queries: index 2 loads the second one. An index past the end returns false.
    const auto entries = popupEntries();
    if (index >= entries.size() || !ini_) return false;
    return loadTelling(qbe_, *ini_, entries[index].text);
}

}  // namespace qm::dialogs
