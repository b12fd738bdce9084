// The browses of the transaction and custody tables, built from their
// variants: a sheet of tabs choosing the sort order, each tab's locator, the
// list with its columns (the asset's description and other looked-up texts
// joined in), and the buttons that call the variant's update form.
#include <algorithm>
#include <memory>

#include "qm/dialogs/resizer.h"
#include "qm/wnd/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/picture.h"
#include "qm/wnd/common.h"
#include "support.h"
#include "windows.h"

namespace qm::trans::detail {

using namespace qm::ui;

namespace {

// This id ties the list in browseDef to the resizer, the alert-key test and the focus calls, so it
// must change in all of them together.
constexpr const char* kList = "?BROWSE:1";
constexpr const char* kTabs = "?CURRENTTAB";

// Tab indexes count from 0 and control ids from 1: tab 0 has "?LOCATOR:1". browseDef, Init and
// takeLocator all derive the id here, which keeps them on the same control.
std::string locatorId(std::size_t tab) { return "?LOCATOR:" + std::to_string(tab + 1); }

WindowDef browseDef(const BrowseVariant& v) {
    const int w = v.width;
    WindowDef d{.title = v.title,
                .help = v.help,
                .wallpaper = frame::kWheat,
                .at = {0, 0, w, 232},
                .mdi = true,
                .modal = false,
                .resizable = true};
    auto& c = d.controls;
    c.push_back(sheet(kTabs, {4, 4, w - 8, 198}));
    for (std::size_t i = 0; i < v.tabs.size(); ++i) {
        const TabSpec& t = v.tabs[i];
        const std::string tabId = "?TAB" + std::to_string(i + 1);
        c.push_back(tab(tabId, t.text, kTabs));
        // A step tab without a field has nothing to show, so it gets no locator controls. Init
        // skips tabs by the same test; the two must agree, or Init would address a control that
        // was never made.
        if (t.locator != fw::Locator::Entry && t.field < 0) continue;
        const std::string id = locatorId(i);
        c.push_back(prompt(id + ":PROMPT", t.prompt, {10, 22, 56, 10}).in(tabId));
        // Four units a character plus 8, capped at 200: a picture 20 wide gives 88, and from 48
        // characters on the cap holds. Dates take a fixed 50, as Init replaces their picture
        // later.
        const int width = t.picture.rfind("@d", 0) == 0 ? 50 : std::min(200, Picture(t.picture).width() * 4 + 8);
        Control e = entry(id, t.picture, {68, 22, width, 10}).withTip(t.tip).withMsg(t.msg.empty() ? t.tip : t.msg).in(tabId);
        if (t.picture.rfind("@s", 0) == 0 && !t.keepsCase) e.upper = true;
        // A step tab's entry shows the highlighted record's field.
        if (t.locator != fw::Locator::Entry) e.use = Var(buffer(v.table), t.field);
        c.push_back(std::move(e));
    }
    std::vector<ListColumn> cols;
    for (const ColumnSpec& col : v.columns) {
        cols.push_back(column(col.header, col.width, col.picture, col.align, col.indent, col.headerAlign));
        cols.back().headerIndent = col.headerIndent;
    }
    Control listBox = list(kList, {10, 38, w - 20, 158}, std::move(cols)).withMsg("Browsing Records");
    if (v.underlined) listBox.withUnderlinedHeadings();
    c.push_back(std::move(listBox));
    struct Btn {
        const char* id;
        const char* text;
        std::string tip;
    };
    const Btn buttons[] = {{"?SELECT:2", v.selectText.c_str(), v.selectTip},
                           {"?INSERT:3", "&Add", v.addTip},
                           {"?CHANGE:3", "&Change", "Change the highlighted record"},
                           {"?DELETE:3", "&Delete", "Delete the highlighted record"},
                           {"?CLOSE", "E&xit", v.exitTip}};
    // Five buttons of 48 at a pitch of 52 end 8 units from the right edge: with a width of 300
    // they start at 36 and the last ends at 292.
    int x = w - 5 * 52 - 4;
    for (const Btn& b : buttons) {
        c.push_back(button(b.id, b.text, {x, 208, 48, 16}).withTip(b.tip).withMsg(b.tip));
        x += 52;
    }
    return d;
}

wnd::BrowseControls browseControls() {
    wnd::BrowseControls c;
    c.sheet = kTabs;
    return c;
}

// Keeps a reference to its variant, which must outlive the window. The variant's tabs, the sort
// orders and the typed_ entries share one index, so the current sort number finds all three.
class TransBrowse : public wnd::AutoSizedBrowse {
public:
    explicit TransBrowse(const BrowseVariant& v)
        : AutoSizedBrowse(v.procedure, browseDef(v), v.table, browseControls()), v_(v), typed_(v.tabs.size()) {
        tables = v.tables;
        db::Record& own = buffer(v.table);
        for (const JoinSpec& j : v.joins) view.addJoin(fw::Access(j.table).table(), j.key, {j.field});
        // Columns are added in the order of v.columns, the same order in which browseDef lays out
        // the headings; a column skipped here would shift the values after it under the wrong
        // headings.
        for (const ColumnSpec& col : v.columns) {
            db::Record& r = buffer(col.table);
            if (col.tel)
                browse.addColumn(wnd::companyTelColumn(r, r.def().fields.at(std::size_t(col.field)).name));
            else
                browse.addColumn(cell(r, col.field, col.picture));
        }
        for (const TabSpec& t : v.tabs) browse.addSort({fw::ViewOrder::byKey(t.key), {}, t.locator});
        // Tabs that list only open assignments: a date assigned and none returned.
        if (std::any_of(v.tabs.begin(), v.tabs.end(), [](const TabSpec& t) { return t.openOnly; })) {
            const int start = v.openFrom, end = v.openUntil;
            // The filter asks for the current sort on each call, so one filter serves all tabs: on
            // a tab without openOnly each record passes. On an open-only tab a record with a start
            // date and an end of 0 is listed, one with both dates or neither is not.
            browse.moved(browse.list().setFilter([this, &own, start, end] {
                if (!v_.tabs[std::size_t(browse.list().sort())].openOnly) return true;
                return own.num(start) != 0 && own.num(end) == 0;
            }));
        }
        browse.updateProcedure = v.form;
        resizer_.Init(*this);
        resizer_.SetStrategy(kList, dialogs::ResizeStrategy::Scale);
    }

    // Kill runs here, while typed_ and resizer_ still exist, unless the window is already dead. An
    // exception leaving a destructor would end the program, so it is swallowed.
    ~TransBrowse() override {
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        const std::string datePic = companyDatePicture();
        for (std::size_t i = 0; i < v_.tabs.size(); ++i) {
            const TabSpec& t = v_.tabs[i];
            if (t.locator != fw::Locator::Entry && t.field < 0) continue;
            // Only typing locators are bound to typed_; a step tab's entry already uses the
            // record's field from browseDef. The bound strings must stay in place, so typed_ is
            // sized once in the constructor and not resized.
            if (t.locator == fw::Locator::Entry) window().bind(locatorId(i), Var(typed_[i]));
            if (t.picture.rfind("@d", 0) == 0) window().setPicture(locatorId(i), datePic);
        }
        window().select(kList);
        return l;
    }

    // The column sizing comes first in the base's TakeEvent; it takes no
    // event the locator takes.
    Level TakeEvent() override {
        if (takeLocator()) return Level::Benign;
        return AutoSizedBrowse::TakeEvent();
    }

private:
    // The entry locator of the current tab: a character typed on the list
    // starts its entry; accepting the entry moves the list to the first
    // record at or after the value, letter case ignored.
    bool takeLocator() {
        Window& w = window();
        const std::size_t sort = std::size_t(browse.list().sort());
        // The cast turns a negative sort number into a very large one, so this single comparison
        // rejects it along with numbers past the last tab.
        if (sort >= v_.tabs.size() || v_.tabs[sort].locator != fw::Locator::Entry) return false;
        const std::string id = locatorId(sort);
        if (event_.is(EventKind::AlertKey, kList)) return wnd::startLocatorEntry(w, event_.key, id, typed_[sort]);
        if (event_.is(EventKind::Accepted, id)) {
            // The entry's text must be brought into typed_ before it is read on the next line.
            w.update(id);
            std::string value = typed_[sort];
            if (v_.tabs[sort].picture.rfind("@d", 0) == 0) {
                // A date is located by its day number written as text, parsed with the same
                // company picture that Init gave the entry. Text that is no date becomes an empty
                // value.
                auto day = Picture(companyDatePicture()).deformatDate(value);
                value = day ? std::to_string(day.value()) : std::string();
            }
            browse.moved(browse.list().locate(value));
            browse.Show();
            w.select(kList);
            return true;
        }
        return false;
    }

    const BrowseVariant& v_;
    std::vector<std::string> typed_;
    dialogs::WindowResizer resizer_;
};

}  // namespace

void runBrowse(const BrowseVariant& v) {
    // The buffers are requested before the browse is built, because browseDef and the constructor
    // already refer to them.
    for (const std::string& t : v.tables) buffer(t);
    TransBrowse w(v);
    w.Run();
}

}  // namespace qm::trans::detail
