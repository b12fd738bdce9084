// The software browse, from which software records are added, changed and
// deleted through the software form (under the software flag of the user's
// level) in four orders; and the asset picker of the form.
#include <array>
#include <string>

#include "qm/codetables/codetables.h"
#include "qm/dialogs/resizer.h"
#include "qm/wnd/autosize.h"
#include "qm/software/software.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::software {

using namespace qm::dict::fields;

using namespace qm::ui;
using detail::column;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kTabs = "?CURRENTTAB";

// The tabs of the software browse: order, and the entry locator on the tab.
struct SoftwareTab {
    const char* tab;
    db::KeyId<SoftwareTable> key;
    const char* entry;
    const char* prompt;
    const char* picture;
    const char* tip;
};
constexpr std::array<SoftwareTab, 4> kTabsOfBrowse = {{
    {"Software Title", SOF::TitleKey, "?SOF:TITLE", "Title", "@s50",
     "Enter up to 50 alpha-numeric\ncharacters and press Tab key"},
    {"Category", SOF::CategoryKey, "?SOF:CATEGORY", "Category", "@s4",
     "Enter up to 4 alpha-numeric\ncharacters and press Tab key"},
    {"Vendor/Supplier", SOF::VendorKey, "?SOF:VENDORNO", "VendorNo", "@s9",
     "Enter up to 9 alpha-numeric\ncharacters and press Tab key"},
    {"Asset No", SOF::AssetNoKey, "?SOF:ASSETNO", "AssetNo", "@s16",
     "Enter up to  16 alpha-numeric\ncharacters and press Tab key"},
}};

WindowDef browseDef() {
    WindowDef d{.title = "Browse Software",
                .help = "~BrowseSoftware",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 440, 232},
                .mdi = true,
                .modal = false,
                .resizable = true};
    auto& c = d.controls;
    c.push_back(sheet(kTabs, {4, 4, 432, 198}));
    for (std::size_t i = 0; i < kTabsOfBrowse.size(); ++i) {
        const SoftwareTab& t = kTabsOfBrowse[i];
        const std::string tabId = "?TAB" + std::to_string(i + 1);
        c.push_back(tab(tabId, t.tab, kTabs));
        c.push_back(prompt(std::string(t.entry) + ":PROMPT", t.prompt, {10, 22, 40, 10}).in(tabId));
        const int width = std::min(200, 4 + 4 * std::stoi(std::string(t.picture).substr(2)));
        c.push_back(entry(t.entry, t.picture, {52, 22, width, 10}).withTip(t.tip).withMsg(t.tip).in(tabId));
    }
    c.push_back(list(kList, {10, 38, 420, 158},
                     {column("Software Title", 150, "@s50", 2), column("Version No", 50, "@s20", 1, Align::Center),
                      column("Cat", 21, "@s4"), column("Asset#", 50, "@s16"),
                      column("Software Co", 43, "@s9", 3, Align::Center),
                      column("Vendor#", 40, "@s9", 2, Align::Center), column("Media", 60, "@s15"),
                      column("Op. System", 60, "@s15"), column("Serial No", 100, "@s50"),
                      column("Reg No", 100, "@s50"), column("CD Key", 100, "@s50")})
                    .withMsg("Browsing Records"));
    struct Btn {
        const char* id;
        const char* text;
        const char* tip;
    };
    const Btn buttons[] = {{"?SELECT:2", "&Select", "Select the highlighted record"},
                           {"?INSERT:3", "&Add", "Add a record"},
                           {"?CHANGE:3", "&Change", "Change the highlighted record"},
                           {"?DELETE:3", "&Delete", "Delete the highlighted record"},
                           {"?CLOSE", "E&xit", "Cancel and exit"}};
    int x = 180;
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

class SoftwareBrowse : public wnd::AutoSizedBrowse {
public:
    SoftwareBrowse() : AutoSizedBrowse("ViewSoftware", browseDef(), SOF::Table, browseControls()) {
        tables = {ASS::Table, COM::Table, SOF::Table};
        db::Record& s = detail::buffer(SOF::Table);
        for (auto f : {SOF::Title, SOF::VersionNo, SOF::CATEGORY, SOF::AssetNo}) browse.addColumn(s, f);
        browse.addColumn(s, SOF::SoftCo, "@s9");  // the first 9 of its 50 characters
        for (auto f : {SOF::VendorNo, SOF::Media, SOF::OS, SOF::SerialNo, SOF::RegNo, SOF::CDKey})
            browse.addColumn(s, f);
        for (const SoftwareTab& t : kTabsOfBrowse)
            browse.addSort({fw::ViewOrder::byKey(t.key), {}, fw::Locator::Entry});
        browse.updateProcedure = UpdSoftware;
        // The flag is read once, when the list opens; each action asks the
        // same answer, on every path (buttons, keys, mouse, popup, toolbar).
        // Opened to select (the inquiry browses' look-up), the browse only
        // picks, whoever is logged on.
        auto allowed = [this] {
            if (request == Request::Select) return false;
            if (!levelRead_) {
                levelOn_ = codetables::levelFlagOn(kSoftwareFlag);
                levelRead_ = true;
            }
            return levelOn_;
        };
        browse.guard(wnd::BrowseAction::Insert, allowed, std::string(codetables::kNoAddRight));
        browse.guard(wnd::BrowseAction::Change, allowed);
        browse.guard(wnd::BrowseAction::Delete, allowed, std::string(codetables::kNoDeleteRight));
        resizer_.Init(*this);
        resizer_.SetStrategy(kList, dialogs::ResizeStrategy::Scale);
    }

    ~SoftwareBrowse() override {
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        for (std::size_t i = 0; i < kTabsOfBrowse.size(); ++i) window().bind(kTabsOfBrowse[i].entry, Var(typed_[i]));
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
    // record at or after the text, letter case ignored.
    bool takeLocator() {
        Window& w = window();
        const std::size_t sort = std::size_t(browse.list().sort());
        const char* id = kTabsOfBrowse[sort].entry;
        if (event_.is(EventKind::AlertKey, kList)) return wnd::startLocatorEntry(w, event_.key, id, typed_[sort]);
        if (event_.is(EventKind::Accepted, id)) {
            w.update(id);
            browse.moved(browse.list().locate(typed_[sort]));
            browse.Show();
            w.select(kList);
            return true;
        }
        return false;
    }

    std::array<std::string, 4> typed_;
    dialogs::WindowResizer resizer_;
    bool levelRead_ = false;
    bool levelOn_ = false;
};

WindowDef pickerDef() {
    WindowDef d{.title = "Browse Asset Records",
                .help = "SelectAsset",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 216, 196},
                .centered = true,
                .resizable = true};
    d.controls = {
        list(kList, {6, 6, 204, 150},
             {column("Cat", 19, "@s4"), column("Description", 80, "@s35"), column("Asset No", 50, "@s16"),
              column("Type", 22, "@s4", 4, ui::Align::Left, 1)})
            .withMsg("Browsing Records"),
        prompt("?ASS:CATEGORY:PROMPT", "Asset Category", {6, 162, 52, 10}),
        entry("?ASS:CATEGORY", "@s4", {60, 162, 24, 10})
            .withTip("Asset Category:\nEnter up to 4 alpha-numeric characters\nand press Tab key"),
        button("?SELECT:2", "&Select", {110, 176, 48, 16}).withTip("Select the highlighted record"),
        button("?CLOSE", "E&xit", {162, 176, 48, 16}).withTip("Cancel & Exit"),
    };
    return d;
}

}  // namespace

void ViewSoftware() {
    detail::buffer(ASS::Table);
    SoftwareBrowse w;
    w.Run();
}

void SelectAssetComputer() {
    db::Record& a = detail::buffer(ASS::Table);
    wnd::BrowseControls c = wnd::listOnlyControls();
    c.select = "?SELECT:2";
    c.locator = "?ASS:CATEGORY";
    dialogs::WindowResizer resizer;  // outlives the window it is part of
    wnd::AutoSizedBrowse w("SelectAssetComputer", pickerDef(), ASS::Table, c);
    w.tables = {ASS::Table, COM::Table};
    resizer.Init(w);
    resizer.SetStrategy(kList, dialogs::ResizeStrategy::Scale);
    w.browse.addColumn(a, ASS::Category, "@s4");
    w.browse.addColumn(a, ASS::Description, "@s35");
    w.browse.addColumn(a, ASS::AssetNo, "@s16");
    w.browse.addColumn(a, ASS::Type, "@s4");
    // Every asset, whatever its type, category or status, by category; the
    // list opens on the first, whatever asset the form holds.
    w.browse.addSort({.order = fw::ViewOrder::byKey(ASS::CategoryKey),
                      .range = {},
                      .locator = fw::Locator::Entry,
                      .opening = fw::SelectOpening::Top});
    w.Run();
}

}  // namespace qm::software
