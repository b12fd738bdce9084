// The query-by-example browse: the whole register, read only, in six orders,
// narrowed by a query over eighteen asset fields. The user's values are kept
// as values and compared in the program; they never become statement text.
#include <array>
#include <string>

#include "qm/dialogs/queryform.h"
#include "qm/dialogs/resizer.h"
#include "qm/fw/qbe.h"
#include "qm/reg/windows.h"
#include "qm/wnd/common.h"
#include "qm/wnd/popup.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kTabs = "?CURRENTTAB";
constexpr const char* kQuery = "?QUERY";

struct QueryTab {
    const char* tab;
    db::KeyId<AssetTable> key;
    fw::Locator locator;
};
constexpr std::array<QueryTab, 6> kTabsOrders = {{
    {"Asset#", ASS::AssetNoKey, fw::Locator::None},
    {"Name", ASS::AssetNameKey, fw::Locator::Step},
    {"Type", ASS::TypeKey, fw::Locator::Step},
    {"Category", ASS::CategoryKey, fw::Locator::Step},
    {"Location", ASS::LocationKey, fw::Locator::Step},
    {"Cost Center", ASS::CostCentreKey, fw::Locator::Step},
}};

struct QueryItem {
    const char* expression;
    const char* title;
    const char* picture;
};
constexpr std::array<QueryItem, 18> kItems = {{
    {"UPPER(ASS:AssetNo)", "Asset No", "@s7"},
    {"UPPER(ASS:Description)", "Description", "@s35"},
    {"UPPER(ASS:Type)", "Type", "@s3"},
    {"UPPER(ASS:Category)", "Category", "@s3"},
    {"UPPER(ASS:Branch)", "Branch", "@s3"},
    {"UPPER(ASS:Location)", "Location", "@s3"},
    {"UPPER(ASS:CostCtr)", "Cost Centre", "@s3"},
    {"UPPER(ASS:VendNo)", "Vendor No", "@s4"},
    {"UPPER(ASS:Model)", "Model No", "@s15"},
    {"UPPER(ASS:Serial)", "Serial No", "@s15"},
    {"UPPER(ASS:PurDate)", "Purchase Date", "@d6"},
    {"UPPER(ASS:Quantity)", "Quantity", "@n5.0"},
    {"UPPER(ASS:PurPrice)", "Purchase Price", "@n14.2"},
    {"UPPER(ASS:DispDate)", "Disposal Date", "@d6"},
    {"UPPER(ASS:DispAmt)", "Disposal Amount", "@n14.2"},
    {"UPPER(ASS:PONo)", "P O Number", "@s8"},
    {"UPPER(ASS:CERNo)", "CER Number", "@s15"},
    {"UPPER(ASS:PVNo)", "P V Number", "@s15"},
}};

ListColumn column(std::string header, int width, Align align, int indent, std::string picture,
                  Align headerAlign = Align::Center) {
    return ListColumn{.header = std::move(header),
                      .width = width,
                      .align = align,
                      .indent = indent,
                      .headerAlign = headerAlign,
                      .picture = std::move(picture),
                      .resizable = true};
}

WindowDef queryDef() {
    WindowDef d{.title = "Browse Asset Records",
                .help = "~BrowseAssetswithQBE",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 389, 188},
                .mdi = true,
                .modal = false,
                .resizable = true,
                .sizeGiven = true};
    d.controls.push_back(
        list(kList, {8, 22, 373, 136},
             {column("Asset#", 60, Align::Left, 1, "@s16", Align::Left),
              column("Description", 85, Align::Left, 1, "@s35", Align::Left), column("Type", 20, Align::Left, 2, "@s4"),
              column("Cat", 20, Align::Left, 2, "@s4"), column("Branch", 29, Align::Left, 2, "@s6"),
              column("Location", 32, Align::Left, 3, "@s6"), column("CCtr", 23, Align::Left, 1, "@s5"),
              column("Vendor#", 40, Align::Left, 2, "@s9"), column("Pur Date", 40, Align::Center, 0, "@d01"),
              column("Qty", 23, Align::Decimal, 3, "@n5.0"), column("Price", 49, Align::Decimal, 12, "@n14.2"),
              column("Sale Date", 40, Align::Center, 0, "@d05"),
              column("Sale Amt", 49, Align::Decimal, 12, "@n14.2"),
              column("Abbrev", 28, Align::Left, 2, "@s5", Align::Left)})
            .withTip("Browsing Records")
            .withAlerts({key::MouseRight, key::Apps}));
    d.controls.push_back(sheet(kTabs, {4, 4, 381, 158}));
    for (std::size_t i = 0; i < kTabsOrders.size(); ++i)
        d.controls.push_back(tab("?TAB:" + std::to_string(i + 1), kTabsOrders[i].tab, kTabs));
    d.controls.push_back(button(kQuery, "&Query By Example", {8, 166, 80, 16}).withTip("Query By Example"));
    d.controls.push_back(button("?SELECT:2", "&Select", {180, 166, 48, 16}).asHidden());
    d.controls.push_back(button("?INSERT:3", "&Insert", {180, 166, 48, 16}).asHidden().asDisabled());
    d.controls.push_back(button("?CHANGE:3", "&Change", {232, 166, 48, 16}).asHidden().asDisabled());
    d.controls.push_back(button("?DELETE:3", "&Delete", {284, 166, 48, 16}).asHidden().asDisabled());
    d.controls.push_back(button("?CLOSE", "E&xit", {333, 166, 48, 16}).withTip("Cancel & Exit"));
    return d;
}

// The insert, change and delete buttons are not tied to the list, so no key
// or click on it adds, changes or deletes anything.
wnd::BrowseControls queryControls() {
    wnd::BrowseControls c;
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    c.sheet = kTabs;
    return c;
}

class QueryWindow : public detail::RegisterBrowse {
public:
    QueryWindow() : RegisterBrowse("QueryBrowse", queryDef(), ASS::Table, queryControls()), qbe_("QueryBrowse") {
        tables = {COM::Table, ASS::Table, CAT::Table, COS::Table, LOC::Table, TYP::Table, VEN::Table};
        db::Record& a = detail::buffer(ASS::Table);
        browse.addColumn(a, ASS::AssetNo, "@s16");
        browse.addColumn(a, ASS::Description, "@s35");
        browse.addColumn(a, ASS::Type, "@s4");
        browse.addColumn(a, ASS::Category, "@s4");
        browse.addColumn(a, ASS::Branch, "@s6");
        browse.addColumn(a, ASS::Location, "@s6");
        browse.addColumn(a, ASS::CostCtr, "@s5");
        browse.addColumn(a, ASS::VendNo, "@s9");
        browse.addColumn(a, ASS::PurDate, "@d01");
        browse.addColumn(a, ASS::Quantity, "@n5.0");
        browse.addColumn(a, ASS::PurPrice, "@n14.2");
        browse.addColumn(a, ASS::DispDate, "@d05");
        browse.addColumn(a, ASS::DispAmt, "@n14.2");
        browse.addColumn(a, ASS::ABBREV, "@s5");
        for (const QueryTab& t : kTabsOrders) browse.addSort({fw::ViewOrder::byKey(t.key), {}, t.locator});
        browse.popupMenu = false;
        for (const QueryItem& it : kItems) qbe_.addItem(a, it.expression, it.title, it.picture);
    }

    // The window goes while the components this class adds still exist.
    ~QueryWindow() override {
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        resizer_.Init(*this);
        resizer_.SetStrategy(kList, dialogs::ResizeStrategy::Scale);
        resizer_.SetStrategy(kTabs, dialogs::ResizeStrategy::Scale);
        const Level opened = RegisterBrowse::Init();
        // Dates are typed into the query as every window of the company
        // shows them, as the selection windows take theirs.
        if (opened == Level::Benign)
            if (const std::string pic = wnd::companyDatePicture(true); !pic.empty())
                for (int i = 0; i < int(qbe_.items().size()); ++i)
                    if (qbe_.items()[std::size_t(i)].picture.kind() == PictureKind::Date) qbe_.setPicture(i, pic);
        return opened;
    }

    // The list's popup menu: "&Query" and the saved queries.
    Level TakeEvent() override {
        if (event_.is(EventKind::AlertKey, kList) && (event_.key == key::MouseRight || event_.key == key::Apps)) {
            dialogs::QueryForm form(qbe_);
            wnd::PopupMenu menu;
            const auto entries = form.popupEntries();
            for (const auto& e : entries) menu.add(e.text, true, e.icon);
            const int n = menu.ask();
            if (n >= 1 && form.takePopup(std::size_t(n - 1))) applyQuery();
            return Level::Benign;
        }
        return RegisterBrowse::TakeEvent();
    }

    Level TakeAccepted() override {
        if (event_.on(kQuery)) {
            if (dialogs::QueryForm(qbe_).Ask() == Response::Completed) applyQuery();
            return Level::Benign;
        }
        return RegisterBrowse::TakeAccepted();
    }

private:
    // The conditions, joined with AND, narrow the list in every order.
    void applyQuery() {
        browse.moved(browse.list().setQuery(qbe_.filter()));
        browse.Show();
    }

    fw::QueryByExample qbe_;
    dialogs::WindowResizer resizer_;
};

}  // namespace

void QueryBrowse() {
    detail::buffer(ASS::Table);
    QueryWindow w;
    w.Run();
}

}  // namespace qm::reg
