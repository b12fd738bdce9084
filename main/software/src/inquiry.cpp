// The software inquiry: a chooser of four read-only browses of the software
// records (limited to one asset, one category or one vendor, or all of them
// in title order), each with a panel of three tabs that shows everything the
// system holds about the highlighted record, its category and its vendor.
// Nothing here writes a table.
#include <array>
#include <string>
#include <tuple>

#include "qm/wnd/autosize.h"
#include "qm/fw/threadtables.h"
#include "qm/software/software.h"
#include "qm/wnd/chooser.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::software {

using namespace qm::dict::fields;

using namespace qm::ui;
using detail::column;

namespace {

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kCode = "?CODE";
constexpr const char* kCodeDesc = "?CODE:DESCRIPTION";
constexpr const char* kLookup = "?LOOKUP";
constexpr const char* kPanel = "?PANEL1";
constexpr const char* kSheet = "?SHEET1";

constexpr std::array<SoftwareInquiry, 4> kInquiries{{
    {"InqSoftAssetNo", "Browse Software By Asset No", "~ViewByAssetNo(General)", SOF::AssetNoKey, SOF::AssetNo,
     ASS::Table, ASS::AssetNo, ASS::Description},
    {"InqSoftCat", "Browse Software By Category", "~ViewByCategory(General)", SOF::CategoryKey, SOF::CATEGORY,
     CAT::Table, CAT::Code, CAT::Description},
    {"InqSoftVendor", "Browse Software By Vendor / Supplier", "~ViewByVendor(General)", SOF::VendorKey,
     SOF::VendorNo, VEN::Table, VEN::VendNo, VEN::Name},
    {"InqSoftTitle", "Browse Software By Software Title", "~ViewBySoftwareTitle(Genera", SOF::TitleKey, {}, "", {},
     {}},
}};

// How the selection field of each member looks.
struct SelectionLook {
    const char* picture;
    int width;
    const char* msg;
    const char* tip;
    const char* descPicture;
};
const SelectionLook& look(std::string_view procedure) {
    static const SelectionLook kAsset{"@s16", 70, "Asset Number",
                                      "Maximum 16 alpha numeric\ncharacters or click the right \nbutton to display a "
                                      "list for \nselection",
                                      "@s50"};
    static const SelectionLook kCat{"@s4", 24, "Asset Category Code",
                                    "Enter up to 4 alpha-numeric characters\nor click the button on the right to "
                                    "display \na list for selection",
                                    "@s20"};
    static const SelectionLook kVendor{"@s9", 44, "Vendor Code",
                                       "Enter up to 9 alpha-numeric characters\nor click the button on the right to "
                                       "display \na list for selection",
                                       "@s35"};
    static const SelectionLook kTitle{"@s50", 150, "Software Title",
                                      "Software Title:\nEnter up to 50 alpha-numeric\ncharacters and press Tab key", ""};
    if (procedure == "InqSoftAssetNo") return kAsset;
    if (procedure == "InqSoftCat") return kCat;
    if (procedure == "InqSoftVendor") return kVendor;
    return kTitle;
}

// The panel's texts made from the highlighted row.
struct PanelTexts {
    std::string dateVersion, datePur, dateInstal, dateExpiry;
    std::string tel, fax, hp;
};

WindowDef inquiryDef(const SoftwareInquiry& q, PanelTexts& t) {
    db::Record& s = detail::buffer(SOF::Table);
    db::Record& ven = detail::buffer(VEN::Table);
    WindowDef d{.title = std::string(q.title),
                .help = std::string(q.help),
                .icon = "VMagnify20.ico",
                .wallpaper = frame::kWheat,
                .at = {0, 0, 484, 250},
                .mdi = true};
    auto& c = d.controls;
    const SelectionLook& sel = look(q.procedure);

    // ---- left: the selection field in its panel, and the list ----
    // A range member's panel stands above the list and holds the field, its
    // lookup button and the description beside them; the title's stands
    // below the list and holds the title entry with its icon.
    std::vector<ListColumn> cols = {column("Software Title", 123, "@s50"),
                                    column("Version No", 51, "@s20")};
    if (q.ranged()) {
        db::Record& code = detail::buffer(q.codeTable);
        const int lookupX = 14 + sel.width, descX = lookupX + 16;
        c.push_back(panel(kPanel, {6, 4, 210, 20}));
        c.push_back(entry(kCode, sel.picture, {10, 9, sel.width, 10}, Var(code, q.codeField))
                        .withMsg(sel.msg)
                        .withTip(sel.tip));
        c.push_back(button(kLookup, "", {lookupX, 8, 12, 12})
                        .withImage("JOpenFolderC20.ico")
                        .withTip("Display a list for selection")
                        .lookingUp(kCode));
        c.push_back(display(kCodeDesc, sel.descPicture, {descX, 9, 212 - descX, 10}, Var(code, q.codeDesc)));
        c.push_back(list(kList, {8, 28, 206, 190}, cols));
    } else {
        cols[1].width = 41;
        cols.push_back(column("Asset No", 34, "@s7"));
        cols.push_back(column("Description", 200, "@s50"));
        c.push_back(list(kList, {8, 8, 206, 190}, cols));
        c.push_back(panel(kPanel, {6, 200, 210, 20}));
        c.push_back(image("?SEARCHICON", "XPeopleSearch.ico", {10, 204, 12, 12}));
        c.push_back(entry(kCode, sel.picture, {24, 205, 150, 10}).withMsg(sel.msg).withTip(sel.tip));
    }
    c.back().withMsg(sel.msg);
    for (Control& ctl : c)
        if (ctl.id == kList) ctl.withMsg("Browsing Records").withColors(
            Colors{.fg = 0x000080, .bg = 0xFFFFFF, .selectedFg = 0xFFFF00, .selectedBg = 0x000000});

    // ---- right: the highlighted record ----
    db::Record& a = detail::buffer(ASS::Table);
    c.push_back(image("?STRIPES", "StripesCream.gif", {218, 4, 262, 216}));
    c.push_back(display("?LINE:TITLE", "@s50", {222, 8, 254, 10}, Var(s, SOF::Title)));
    c.push_back(display("?LINE:DESCRIPTION", "@s100", {222, 20, 254, 10}, Var(a, ASS::Description)));
    c.push_back(display("?LINE:ASSETNO", "@s16", {222, 32, 80, 10}, Var(a, ASS::AssetNo)));
    c.push_back(sheet(kSheet, {220, 46, 258, 172}));
    c.push_back(tab("?TAB:GENERAL", "General", kSheet));
    c.push_back(tab("?TAB:REMARKS", "Remarks", kSheet));
    c.push_back(tab("?TAB:VENDOR", "Vendor", kSheet));
    auto y = [](int n) { return 64 + 13 * n; };
    auto label = [&](const char* parent, std::string id, std::string text, int x, int n, int w = 70) {
        c.push_back(prompt(std::move(id), std::move(text), {x, y(n), w, 10}).in(parent));
    };
    auto show = [&](const char* parent, std::string id, std::string pic, int x, int n, int w, Var v) {
        c.push_back(display(std::move(id), std::move(pic), {x, y(n), w, 10}, v).in(parent));
    };

    const char* g = "?TAB:GENERAL";
    label(g, "?PROMPT:CATEGORY", "Category ", 226, 0, 40);
    show(g, "?CAT:DESCRIPTION", "@s20", 268, 0, 90, Var(detail::buffer(CAT::Table), CAT::Description));
    label(g, "?PROMPT:RECNO", "Record #", 400, 0, 34);
    show(g, "?SOF:RECNO", "@n04", 436, 0, 30, Var(s, SOF::RecNo));
    label(g, "?PROMPT:VERSIONNO", "Version No", 226, 1);
    show(g, "?SOF:VERSIONNO", "@s20", 300, 1, 100, Var(s, SOF::VersionNo));
    const std::array<std::pair<const char*, std::string*>, 4> dates = {{{"Version Date", &t.dateVersion},
                                                                         {"Installation Date", &t.dateInstal},
                                                                         {"Expiry Date", &t.dateExpiry},
                                                                         {"Purchase Date", &t.datePur}}};
    const char* dateIds[] = {"?VARDATEVERSION", "?VARDATEINSTAL", "?VARDATEEXPIRY", "?VARDATEPUR"};
    for (int i = 0; i < 4; ++i) {
        label(g, std::string("?PROMPT:") + (dateIds[i] + 1), dates[i].first, 226, 2 + i);
        show(g, dateIds[i], "@s15", 300, 2 + i, 70, Var(*dates[i].second));
    }
    label(g, "?PROMPT:PRICE", "Price", 226, 6);
    show(g, "?SOF:PRICE", "@n18.2", 300, 6, 80, Var(s, SOF::Price));
    label(g, "?PROMPT:MEDIA", "Media", 226, 7);
    show(g, "?SOF:MEDIA", "@s15", 300, 7, 70, Var(s, SOF::Media));
    label(g, "?PROMPT:OS", "Operating System", 226, 8);
    show(g, "?SOF:OS", "@s15", 300, 8, 70, Var(s, SOF::OS));
    label(g, "?PROMPT:SOFTCO", "Software Producer", 226, 9);
    show(g, "?SOF:SOFTCO", "@s50", 300, 9, 170, Var(s, SOF::SoftCo));

    const char* r = "?TAB:REMARKS";
    c.push_back(group("?GROUP:REGISTRATION", "Registration Information", {224, 62, 250, 54}).in(r));
    const std::tuple<const char*, const char*, db::FieldId<SoftwareTable>> reg[] = {{"CDKey No", "?SOF:CDKEY", SOF::CDKey},
                            {"Serial No", "?SOF:SERIALNO", SOF::SerialNo},
                            {"Registration #", "?SOF:REGNO", SOF::RegNo}};
    for (int i = 0; i < 3; ++i) {
        const int row = 76 + 13 * i;  // under the group's caption
        const auto& [text, id, field] = reg[i];
        c.push_back(prompt(std::string("?PROMPT:") + (id + 1), text, {228, row, 56, 10}).in("?GROUP:REGISTRATION"));
        c.push_back(display(id, "@s50", {286, row, 184, 10}, Var(s, field)).in("?GROUP:REGISTRATION"));
    }
    c.push_back(group("?GROUP:REMARKS", "Remarks", {224, 120, 250, 94}).in(r));
    c.push_back(textBox("?SOF:REMARKS", {228, 134, 242, 76}, Var(s.memo)).asReadOnly().in("?GROUP:REMARKS"));

    const char* v = "?TAB:VENDOR";
    label(v, "?PROMPT:VENNAME", "Vendor's Name", 226, 0, 56);
    show(v, "?VEN:NAME", "@s35", 284, 0, 140, Var(ven, VEN::Name));
    show(v, "?VEN:VENDNO", "@s9", 428, 0, 44, Var(ven, VEN::VendNo));
    label(v, "?PROMPT:CONTACT", "Contact", 226, 1, 56);
    show(v, "?VEN:CONTACT", "@s35", 284, 1, 140, Var(ven, VEN::Contact));
    c.push_back(button("?ICON:MAIL", "", {230, y(2), 14, 14}).withImage("JMailBox.ico").in(v));
    for (int i = 1; i <= 4; ++i) {
        const std::string f = "VEN:Addr" + std::to_string(i);
        show(v, "?" + f, "@s35", 284, 1 + i, 140, Var(ven, f));
    }
    c.push_back(button("?ICON:EMAIL", "", {230, y(6), 14, 14}).withImage("JEmail.ico").in(v));
    show(v, "?VEN:EMAIL", "@s40", 284, 6, 170, Var(ven, VEN::Email));
    show(v, "?VEN:WEBSITE", "@s40", 284, 7, 170, Var(ven, VEN::WebSite));
    c.push_back(button("?ICON:TEL", "", {230, y(8) + 2, 14, 14}).withImage("JMobilePhone1.ico").in(v));
    show(v, "?VARTEL", "@s20", 250, 8, 80, Var(t.tel));
    c.push_back(button("?ICON:FAX", "", {340, y(8) + 2, 14, 14}).withImage("JFax.ico").in(v));
    show(v, "?VARFAX", "@s20", 360, 8, 80, Var(t.fax));
    c.push_back(button("?ICON:HP", "", {230, y(10), 14, 14}).withImage("JMobilePhone.ico").in(v));
    show(v, "?VARHP", "@s20", 250, 10, 80, Var(t.hp));

    c.push_back(button("?INSERT:3", "&Insert", {110, 226, 50, 16}).asHidden());
    c.push_back(button("?CLOSE", "E&xit", {164, 226, 50, 16}).withImage("XCrossXp.ico").withTip("Cancel & Exit"));
    return d;
}

wnd::BrowseControls inquiryControls(const SoftwareInquiry& q) {
    wnd::BrowseControls c = wnd::listOnlyControls();
    if (!q.ranged()) c.locator = kCode;  // the title entry is the entry locator's
    return c;
}

class SoftwareInquiryBrowse : private PanelTexts, public wnd::AutoSizedBrowse {
public:
    explicit SoftwareInquiryBrowse(const SoftwareInquiry& q)
        : AutoSizedBrowse(std::string(q.procedure), inquiryDef(q, static_cast<PanelTexts&>(*this)), SOF::Table,
                          inquiryControls(q)),
          q_(q),
          software_(detail::buffer(SOF::Table)) {
        tables = {COM::Table, SOF::Table};
        browse.addColumn(software_, SOF::Title, "@s50");
        browse.addColumn(software_, SOF::VersionNo, "@s20");
        // Every asset, category and vendor value shown comes through these
        // outer joins: a record without one shows it blank.
        const std::tuple<std::string_view, db::AnyKey, db::FieldId<SoftwareTable>> joins[] = {
            {VEN::Table, VEN::VendorNoKey, SOF::VendorNo},
            {CAT::Table, CAT::CodeKey, SOF::CATEGORY},
            {ASS::Table, ASS::AssetNoKey, SOF::AssetNo}};
        for (const auto& [table, key, field] : joins) {
            detail::buffer(table);
            view.addJoin(fw::Access(table).table(), key, std::vector<int>{field});
        }
        if (!q.ranged()) {
            browse.addColumn(software_, SOF::AssetNo, "@s7");
            browse.addColumn(detail::buffer(ASS::Table), ASS::Description, "@s50");
            browse.addSort({fw::ViewOrder::byKey(q.orderKey), {}, fw::Locator::Entry});
            return;
        }
        // The selection value lives in the code table's buffer of this
        // thread, so the next browse opened on it starts from it; the range
        // takes it only when the user confirms it.
        range_ = wnd::fieldText(detail::buffer(q.codeTable), q.codeField);
        // Each letter typed steps one row through the titles it begins.
        browse.addSort({.order = fw::ViewOrder::byKey(q.orderKey),
                        .range = fw::ViewRange({fw::RangeValue::bind(range_)}),
                        .locator = fw::Locator::Step,
                        .stepsThrough = true});
    }

    ~SoftwareInquiryBrowse() override {
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        Level l = AutoSizedBrowse::Init();
        if (l == Level::Benign) sync();
        return l;
    }

    // Whatever moved the list, the panel follows the highlighted record. A
    // control taking the focus moves nothing, and leaves what is being typed
    // alone.
    Level TakeEvent() override {
        keepTyped_ = event_.kind == EventKind::Selected;
        Level l = AutoSizedBrowse::TakeEvent();
        if (l != Level::Fatal && !dead && window().isOpen() && !keepTyped_) sync();
        return l;
    }

    Level TakeAccepted() override {
        if (q_.ranged() && event_.on(kCode)) {
            selectionAccepted();
            return Level::Benign;
        }
        if (q_.ranged() && event_.on(kLookup)) {
            Update();
            chooseSoftware();
            applyRange(true);
            return Level::Benign;
        }
        return AutoSizedBrowse::TakeAccepted();
    }

private:
    db::Record& code() { return detail::buffer(q_.codeTable); }

    // The software browse for selection, opened on the selection value; a
    // chosen record's value becomes the selection value. Not called when
    // this browse was opened to view a record.
    bool chooseSoftware() {
        if (request == Request::View) return false;
        software_[q_.rangeField] = code()[q_.codeField].text();
        if (detail::callProcedure("ViewSoftware", Request::Select) != Response::Completed) return false;
        code()[q_.codeField] = software_[q_.rangeField].text();
        return true;
    }

    // Whether some software record carries the value in the member's
    // order; the table's walk and buffer are left as they were.
    bool carried(const std::string& value) {
        db::Table& t = fw::Access(SOF::Table).table();
        auto saved = t.save();
        bool found = false;
        if (t.setOrder(q_.orderKey)) {
            db::Range r;
            r.equal.push_back(db::Slot{value, 0});
            t.setRange(r);
            found = bool(t.next());
        }
        t.restore(*saved);
        return found;
    }

    void selectionAccepted() {
        const std::string typed = wnd::fieldText(code(), q_.codeField);
        if (!typed.empty() && !carried(typed) && !chooseSoftware()) {
            // The typed value stays until the list is next refreshed.
            keepTyped_ = true;
            window().select(kCode);
            return;
        }
        applyRange(false);
    }

    // The range takes the selection value; the list is filled again when
    // the value changed (or always, when forced).
    void applyRange(bool force) {
        const std::string value = wnd::fieldText(code(), q_.codeField);
        if (!force && value == range_) return;
        range_ = value;
        browse.moved(browse.list().toTop());
        browse.Show();
    }

    void sync() {
        const bool empty = browse.list().empty();
        if (empty) {
            // Every row field blank, the selection field among them.
            software_.clear();
            software_.memo.clear();
            for (std::string_view t : {ASS::Table, CAT::Table, VEN::Table}) detail::buffer(t).clear();
        } else if (q_.ranged()) {
            code()[q_.codeField] = software_[q_.rangeField].text();
        }
        auto date = [&](db::FieldId<SoftwareTable> f) { return detail::companyDate(int32_t(software_[f].num())); };
        dateVersion = date(SOF::VERSIONDATE);
        datePur = date(SOF::PURDATE);
        dateInstal = date(SOF::INSTALDATE);
        dateExpiry = date(SOF::ExpiryDate);
        const db::Record& ven = detail::buffer(VEN::Table);
        tel = detail::companyPhone(ven.text(VEN::Tel), false);
        fax = detail::companyPhone(ven.text(VEN::Fax), false);
        hp = detail::companyPhone(ven.text(VEN::HdPhone), true);
        window().display();
    }

    const SoftwareInquiry& q_;
    db::Record& software_;
    std::string range_;
    bool keepTyped_ = false;
};

void runInquiry(std::string_view procedure) {
    for (const SoftwareInquiry& q : kInquiries) {
        if (q.procedure != procedure) continue;
        SoftwareInquiryBrowse w(q);
        w.Run();
        return;
    }
}

}  // namespace

std::span<const SoftwareInquiry> softwareInquiries() { return kInquiries; }

void InqSoftAssetNo() { runInquiry("InqSoftAssetNo"); }
void InqSoftCat() { runInquiry("InqSoftCat"); }
void InqSoftVendor() { runInquiry("InqSoftVendor"); }
void InqSoftTitle() { runInquiry("InqSoftTitle"); }

void InqSoftware() {
    WindowDef d{.title = "View Software Records",
                .help = "~ViewSoftware",
                .wallpaper = "wformf32.jpg",
                .at = {0, 0, 164, 36},
                .mdi = true,
                .modal = false};
    const char* buttons[][3] = {{"?BUTTON1", "&Asset", "View Software By Asset No"},
                                {"?BUTTON2", "Cate&gory", "View Software By Asset Category"},
                                {"?BUTTON5:2", "&Vendor", "View Software By Vendor Code"},
                                {"?BUTTON3", "&Title", "View Software By Software Title"}};
    for (int i = 0; i < 4; ++i)
        d.controls.push_back(button(buttons[i][0], buttons[i][1], {6 + 38 * i, 10, 36, 16}).withTip(buttons[i][2]));
    wnd::Chooser w("InqSoftware", std::move(d),
                   {{"?BUTTON1", InqSoftAssetNo},
                    {"?BUTTON2", InqSoftCat},
                    {"?BUTTON5:2", InqSoftVendor},
                    {"?BUTTON3", InqSoftTitle}});
    WindowRequest() = Request::None;
    WindowResponse() = Response::None;
    w.Run();
}

}  // namespace qm::software
