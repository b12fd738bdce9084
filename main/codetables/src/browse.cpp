// The browse of the code tables: one list over the variant's table in the
// order of the chosen tab, the Select, Add, Change, Delete and Exit buttons,
// the level guard, the column auto-size helper, per-tab entry locators and,
// for the type browse, the list as a drag source.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "qm/codetables/codetables.h"
#include "qm/dialogs/resizer.h"
#include "qm/wnd/autosize.h"
#include "qm/frame/globals.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"
#include "variants.h"
#include "qm/dict/fields.h"

namespace qm::codetables {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// The function object lives in a local static, so it is built on first use and is empty until a
// check is installed. An empty one tests false, which the browse constructor relies on.
std::function<bool(std::string_view)>& updateCheck() {
    static std::function<bool(std::string_view)> check;
    return check;
}

constexpr int kMargin = 8;
constexpr int kListHeight = 130;
constexpr int kButtonW = 40, kButtonH = 14, kButtonGap = 4;
constexpr int kMaxListWidth = 560;  // wider lists cut their last columns until widened

// The first order decides for the whole browse: if its tab text is empty, the sheet and its
// locator entries are left out, whatever the later orders hold.
bool hasTabs(const BrowseSpec& b) { return !b.orders.empty() && !b.orders.front().tab.empty(); }

bool hasLocatorEntries(const BrowseSpec& b) {
    return std::any_of(b.orders.begin(), b.orders.end(), [](const OrderSpec& o) { return !o.locatorId.empty(); });
}

// Tab ids count from 1, so order 0 stands on "?TAB1". The locator entries name their parent tab
// through this function too.
std::string tabId(std::size_t n) { return "?TAB" + std::to_string(n + 1); }

// Works from the inside out: the list's width first, then the sheet around it, then the window.
// With columns totalling 160 the list would be 188 wide and is raised to 216, the width of the
// button row. Without tabs or picture the window is then 8 + 216 + 8 = 232 wide and 168 high.
WindowDef browseDef(const BrowseSpec& b, bool lookup) {
    int listWidth = 12 + 16;  // the scroll bar, and room for the last column's header
    for (const auto& c : b.columns) listWidth += c.width;
    listWidth = std::min(std::max(listWidth, 5 * kButtonW + 4 * kButtonGap), kMaxListWidth);

    const bool tabs = hasTabs(b);
    const bool locators = hasLocatorEntries(b);
    const int pictureW = b.picture.empty() ? 0 : 40;
    int listX = kMargin, listY = kMargin;
    if (tabs) {
        listX = kMargin + 6;
        // The tab headers take 18 units; the locator entries need 16 more between headers and
        // list. All locators share that strip, since each belongs to its own tab.
        listY = kMargin + 18 + (locators ? 16 : 0);
    }
    // The sheet reaches 6 units past the list on both sides: the list starts at 14 and the sheet
    // at 8.
    const int sheetW = listWidth + 12;
    int width = (tabs ? kMargin + sheetW : listX + listWidth) + kMargin + pictureW;
    const int sheetH = listY + kListHeight + 6 - kMargin;
    // With tabs but no locators the list starts at 26, the sheet is 154 high and the buttons stand
    // at 170.
    const int buttonsY = (tabs ? kMargin + sheetH : listY + kListHeight) + 8;
    const int height = buttonsY + kButtonH + kMargin;

    // A lookup opens as a modal window and a plain browse as an MDI one, never both.
    WindowDef d{.title = b.title,
                .help = b.help,
                .at = {0, 0, width, height},
                .mdi = !lookup,
                .modal = lookup,
                .resizable = b.resizable};
    auto& c = d.controls;
    if (b.panel) c.push_back(panel("?PANEL1", {4, 4, width - 8, height - 8}));
    if (tabs) {
        c.push_back(sheet("?CURRENTTAB", {kMargin, kMargin, sheetW, sheetH}));
        for (std::size_t i = 0; i < b.orders.size(); ++i) {
            const OrderSpec& o = b.orders[i];
            c.push_back(tab(tabId(i), o.tab, "?CURRENTTAB"));
            if (!o.locatorId.empty()) {
                // A picture 5 characters wide gives 26 units; anything of 4 or fewer gets the
                // minimum of 24.
                const int w = std::max(24, Picture(o.locatorPicture).width() * 4 + 6);
                c.push_back(entry(o.locatorId, o.locatorPicture, {listX, kMargin + 18, w, 10})
                                .withMsg(o.locatorMsg)
                                .withTip(o.locatorTip)
                                .in(tabId(i)));
            }
        }
    }
    if (!b.picture.empty()) c.push_back(image("?IMAGE1", b.picture, {width - kMargin - 32, kMargin + 4, 32, 32}));

    std::vector<ListColumn> columns;
    for (const auto& col : b.columns)
        columns.push_back(ListColumn{.header = col.header,
                                     .width = col.width,
                                     .align = col.align,
                                     .headerAlign = col.headerAlign,
                                     .picture = col.picture,
                                     .resizable = true});
    Control lst = list("?BROWSE:1", {listX, listY, listWidth, kListHeight}, std::move(columns))
                      .withMsg("Browsing Records")
                      .withTip(b.listTip);
    // TakeEvent compares a drag event's text with this same id, so the two must stay equal.
    if (!b.dragId.empty()) lst.withDrag({b.dragId});
    c.push_back(std::move(lst));

    struct Btn {
        const char* id;
        std::string text, tip;
    };
    const Btn buttons[] = {{"?SELECT:2", "&Select", "Select the highlighted record"},
                           {"?INSERT:3", "&Add", "Add a record"},
                           {"?CHANGE:3", "&Change", "Change the highlighted record"},
                           {"?DELETE:3", "&Delete", "Delete the highlighted record"},
                           {"?CLOSE", b.exitText, b.exitTip}};
    // The row is set from the right edge, so Exit ends one margin before it, also when a picture
    // widens the window.
    int x = width - kMargin - 5 * kButtonW - 4 * kButtonGap;
    for (const Btn& btn : buttons) {
        c.push_back(button(btn.id, btn.text, {x, buttonsY, kButtonW, kButtonH}).withMsg(btn.tip).withTip(btn.tip));
        x += kButtonW + kButtonGap;
    }
    return d;
}

// The sheet is named just when browseDef creates one; the remaining control names keep their
// defaults.
wnd::BrowseControls browseControls(const BrowseSpec& b) {
    wnd::BrowseControls c;
    if (hasTabs(b)) c.sheet = "?CURRENTTAB";
    return c;
}

class CodeBrowse : public wnd::BrowseWindow {
public:
    // The base is built before the members, so its arguments come from v and not from v_. The
    // locator texts get their full size here, one per order, and the vector must not be resized
    // once Init has bound its elements to the window.
    CodeBrowse(const Variant& v, bool lookup)
        : wnd::BrowseWindow(v.browse.name, browseDef(v.browse, lookup), v.table, browseControls(v.browse)),
          v_(v),
          locatorText_(v.browse.orders.size()) {
        tables = v.browse.tables;
        if (v.browse.resizable) resizer_.Init(*this);
        db::Record& rec = fw::Access(v.table).rec();
        for (const auto& col : v.browse.columns) {
            if (col.tel)
                browse.addColumn(wnd::companyTelColumn(rec, col.field));
            else
                browse.addColumn(rec, col.field, col.picture);
        }
        // The sorts are added in the sequence of the orders. That makes the list's sort number a
        // valid index into orders and locatorText_, as takeLocatorEntry assumes.
        for (const auto& o : v.browse.orders) browse.addSort({fw::ViewOrder::byKey(o.key), {}, o.locator});
        browse.updateProcedure = v.formProc;
        // Three cases: with a flag and an installed check, the form procedure is wrapped; with a
        // flag alone, the actions are guarded by the user's level; without a flag, neither
        // applies. The choice is made once, at construction, so a check installed later does not
        // reach a browse already built.
        if (!v.browse.levelFlag.empty() && updateCheck()) {
            // Each action asks who is acting before the form opens.
            browse.updateProcedure = [formProc = v.formProc, flag = v.browse.levelFlag] {
                // The check's own window takes the request: the form gets it back.
                const Request request = WindowRequest();
                if (!updateCheck()(flag.name)) {
                    // A refusal reports a cancelled form, so the caller sees an ordinary cancel
                    // and no record is touched here.
                    WindowResponse() = Response::Cancelled;
                    return;
                }
                WindowRequest() = request;
                formProc();
            };
        } else if (!v.browse.levelFlag.empty()) {
            // The flag is read once, after the company record, when the list
            // opens; each action asks the same answer.
            auto allowed = [this] {
                if (!levelRead_) {
                    levelOn_ = levelFlagOn(v_.browse.levelFlag.name);
                    levelRead_ = true;
                }
                return levelOn_;
            };
            // Adding and deleting pass a refusal text to the guard; changing passes none.
            browse.guard(wnd::BrowseAction::Insert, allowed, std::string(kNoAddRight));
            browse.guard(wnd::BrowseAction::Change, allowed);
            browse.guard(wnd::BrowseAction::Delete, allowed, std::string(kNoDeleteRight));
        }
    }

    // The base comes first because binding and selecting need its window. On any other level than
    // Benign nothing is bound and the level goes straight back.
    Level Init() override {
        Level l = wnd::BrowseWindow::Init();
        if (l != Level::Benign) return l;
        Window& w = window();
        for (std::size_t i = 0; i < v_.browse.orders.size(); ++i)
            if (const auto& id = v_.browse.orders[i].locatorId; !id.empty()) w.bind(id, Var(locatorText_[i]));
        autoSize_.Init(w);
        autoSize_.AddListBox(browse.controls().list);
        // The list has the focus, not the locator entry standing before it.
        if (hasLocatorEntries(v_.browse)) w.select(browse.controls().list);
        return l;
    }

    // Order matters: column helper, drag, locator entry, then the base. An event consumed by an
    // earlier step does not reach the later ones.
    Level TakeEvent() override {
        // The column helper has the first look at every event.
        if (autoSize_.TakeEvent(event_)) return Level::Benign;
        const std::string& list = browse.controls().list;
        if (!v_.browse.dragId.empty() && event_.is(EventKind::Drag, list) && event_.text == v_.browse.dragId) {
            takeDrag();
            return Level::Benign;
        }
        if (takeLocatorEntry()) return Level::Benign;
        return wnd::BrowseWindow::TakeEvent();
    }

    Level Kill() override {
        // Undone in the reverse order of Init: the helper lets go before the base ends the window.
        autoSize_.Kill();
        return wnd::BrowseWindow::Kill();
    }

private:
    // The row being dragged is the highlighted one: its code goes with the drag.
    void takeDrag() {
        fw::BrowseList& bl = browse.list();
        // With an empty list or a failed fetch the drop text keeps its previous value.
        if (bl.empty()) return;
        // The fetch loads the highlighted row into the table's record, from which the code is read
        // next; without it the record could still hold another row.
        if (!bl.view().fetch(bl.highlightedPosition())) return;
        setDropText(v_.browse.dragId, std::string(fw::Access(v_.table).rec()[v_.codeField].text()));
    }

    // The entry locator of the chosen tab: a character typed on the list
    // starts the tab's entry; accepting the entry moves the list to the first
    // record at or after it.
    bool takeLocatorEntry() {
        // False means the event was not for a locator and goes on to the base browse.
        if (!hasLocatorEntries(v_.browse)) return false;
        Window& w = window();
        const int sort = browse.list().sort();
        const OrderSpec& o = v_.browse.orders[static_cast<std::size_t>(sort)];
        std::string& text = locatorText_[static_cast<std::size_t>(sort)];
        // Other tabs may have an entry while the chosen one has none.
        if (o.locatorId.empty()) return false;
        if (event_.is(EventKind::AlertKey, browse.controls().list))
            return wnd::startLocatorEntry(w, event_.key, o.locatorId, text);
        if (event_.is(EventKind::Accepted, o.locatorId)) {
            // Brings the typed characters into the bound text first, since locate reads that text.
            w.update(o.locatorId);
            browse.moved(browse.list().locate(text));
            browse.Show();
            w.select(browse.controls().list);
            return true;
        }
        return false;
    }

    const Variant& v_;
    std::vector<std::string> locatorText_;
    wnd::AutoSizeListBoxClass autoSize_;
    dialogs::WindowResizer resizer_;
    // Tells a level not yet read apart from one read as off; both would leave levelOn_ false.
    bool levelRead_ = false;
    bool levelOn_ = false;
};

// The transparent comparison lets dropText search by string_view without building a string.
std::map<std::string, std::string, std::less<>>& dropTexts() {
    static std::map<std::string, std::string, std::less<>> texts;
    return texts;
}

}  // namespace

// Without a successful logon the answer is no, before the level table is read.
bool levelFlagOn(std::string_view flag) {
    const frame::Globals& g = frame::globals();
    if (!g.logonSucceeded) return false;
    return levelFlagOf(g.UserLevel, flag);
}

// An unknown level counts as having no right. The lookup writes to and fetches into the level
// table's own record, so that record afterwards no longer holds what it held before.
bool levelFlagOf(std::string_view level, std::string_view flag) {
    fw::FileManager& pwl = fw::Access(PWL::Table);
    pwl.UseFile(fw::UseRequest::Initialise);
    pwl[PWL::LevelCode] = std::string(level);
    if (!pwl.TryFetch(PWL::LevelCodeKey)) return false;
    return pwl[flag].num() != 0;
}

// Passing an empty function removes the check; browses opened after that fall back to the level
// guards.
void checkEachUpdate(std::function<bool(std::string_view flag)> check) { updateCheck() = std::move(check); }

// Trailing blanks are cut, so "AB   " is kept as "AB". A later drag under the same id replaces the
// text.
void setDropText(std::string_view dragId, std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    dropTexts()[std::string(dragId)] = std::move(text);
}

// Reading does not clear the text. An id without a drag gives an empty string, the same as a blank
// code.
std::string dropText(std::string_view dragId) {
    auto it = dropTexts().find(dragId);
    return it == dropTexts().end() ? std::string() : it->second;
}

// The table is put in use before the window is built, because the constructor takes columns from
// its record. The request is read at the same moment and decides between lookup and plain browse.
void runBrowse(const Variant& v) {
    fw::Access(v.table).UseFile(fw::UseRequest::Initialise);
    CodeBrowse w(v, WindowRequest() == Request::Select);
    w.Run();
}

}  // namespace qm::codetables
