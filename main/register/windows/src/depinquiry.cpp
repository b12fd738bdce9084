// The depreciation inquiry: a chooser of two read-only browses of the
// register (by asset number, by abbreviation) that show, for the
// highlighted asset, its depreciation records and its capital-allowance
// records side by side, with their totals and the net book values that
// follow from them. The figures come from the records alone, never from the
// balances kept on the asset record.
#include <algorithm>
#include <string>

#include "qm/dialogs/resizer.h"
#include "qm/reg/inquiry.h"
#include "qm/reg/windows.h"
#include "qm/wnd/common.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;

using namespace qm::ui;
using detail::literal;

namespace {

// The constructor and TakeAccepted() address the main list by this same id, so the window
// definition and the class stay in step through the constant.
constexpr const char* kList = "?BROWSE:1";
constexpr const char* kDepnListId = "?BROWSE:2";
constexpr const char* kCapAllListId = "?BROWSE:3";
constexpr const char* kSheet = "?SHEET1";

// The values the window shows that are not fields of the asset record. depInquiryDef() binds
// controls to them by reference, totals() and sync() write them, and sync() then redraws the
// window. They form a base class of DepInquiry so that they exist before the window definition is
// built and for as long as the window can read them.
struct DepVars {
    Decimal totalDep, totIA, totAA, accumCA, nbvDep, nbvCA;
    std::string method, datePur;
};

// Used both where the entry control is created and where TakeAccepted() tests for it, so the two
// can't drift apart.
std::string locatorId(const InquiryBrowse& b) {
    return b.locatorField == ASS::ABBREV ? "?ASS:ABBREV" : "?ASS:ASSETNO:3";
}

// Builds the whole window as data. Controls bound with Var(a, ...) read the asset record's shared
// buffer, which follows the highlighted row; those bound to v show what sync() has worked out.
// Both a and v must outlive the window.
WindowDef depInquiryDef(const InquiryBrowse& b, DepVars& v) {
    db::Record& a = detail::buffer(ASS::Table);
    // The layout is chosen by procedure name here, while locatorId() chooses by locator field. The
    // two must agree for a browse: the by-name procedure needs ASS::ABBREV as its locator field,
    // or the entry gets the other browse's id and picture.
    const bool byName = b.procedure == "InqDepName";
    WindowDef d{.title = std::string(b.title),
                .help = std::string(b.helpKey),
                .wallpaper = frame::kWheat,
                .at = {0, 0, 524, 250},
                .mdi = true};
    std::vector<Control>& c = d.controls;

    // Every heading is underlined, but the by-name list's "Cost Centre".
    auto col = [byName](const char* header, int width, const char* picture) {
        return ListColumn{.header = header,
                          .width = width,
                          .indent = 2,
                          .picture = picture,
                          .resizable = true,
                          .underlined = !(byName && std::string_view(header) == "Cost Centre")};
    };
    // The columns stand in the order of the constructor's addColumn() calls: the two leading ones,
    // then category, location, cost centre, type, model and serial. A column added or moved here
    // has to be added or moved there too.
    std::vector<ListColumn> cols;
    if (byName)
        cols = {col("Description", 50, "@s20"), col("Asset No", 40, "@s16")};
    else
        cols = {col("Asset No", 40, "@s16"), col("Description", 86, "@s20")};
    for (auto [h, w] : {std::pair{"Category", 67}, {"Location", 68}, {"Cost Centre", 69}, {"Type", 67},
                        {"Model", 60}, {"Serial", 60}})
        cols.push_back(col(h, w, "@s15"));
    c.push_back(list(kList, {8, 8, 206, 196}, cols)
                    .withTip(byName ? "Asset listing by Asset Name" : "Asset listing by Asset No")
                    .withMsg("Browsing Records")
                    .withColors(detail::inquiryListColors()));
    const bool byNumber = !byName;
    c.push_back(button("?SEARCHICON", "", {8, 215, 12, 12}).withImage("Search.ico"));
    // The entry edits the locator field in the asset buffer itself, and that is where
    // TakeAccepted() reads the typed value from.
    c.push_back(entry(locatorId(b), byNumber ? "@s16" : "@s5", {22, 216, byNumber ? 70 : 30, 10},
                      Var(a, b.locatorField))
                    .withTip(byNumber ? "Asset Number:\nEnter up to 16 alpha-numeric characters\nand press Tab key"
                                      : "Abbreviation of Asset Description:\nEnter up to 5 alpha-numeric "
                                        "characters\nand press Tab key")
                    .withMsg(byNumber ? "Asset Number" : "Abbreviation of asset description"));

    c.push_back(display("?ASS:DESCRIPTION", "@s100", {222, 8, 294, 10}, Var(a, ASS::Description)));
    c.push_back(display("?ASS:ASSETNO", "@s16", {222, 20, 80, 10}, Var(a, ASS::AssetNo)));
    // The sheet spans x 220 to 518 and y 32 to 218. Both record lists, at y 48 to 212, and the ten
    // rows of figures fit inside it.
    c.push_back(sheet(kSheet, {220, 32, 298, 186}));
    // The sheet's pages stand on the striped picture.
    c.push_back(tab("?TAB:DEPRECIATION", "Depreciation", kSheet).withImage("StripesCream.gif"));
    c.push_back(tab("?TAB:ALLOWANCES", "Capital Allowances", kSheet).withImage("StripesCream.gif"));

    const Colors detailColors{.fg = 0x000080, .bg = 0xFFFFD9, .selectedFg = 0xFFFF00, .selectedBg = 0x408080};
    // Row n of a page starts at 50 + 12n, so row 0 is at 50 and row 9, the net book value, at 158.
    auto y = [](int n) { return 50 + 12 * n; };
    auto label = [&](std::string id, std::string text, int n, const char* parent) {
        c.push_back(prompt(std::move(id), std::move(text), {226, y(n), 70, 10}).in(parent));
    };
    // Widths are capped at 64 because the record list starts at x 368. A figure asked for at 70
    // wide ends at 298 + 64 = 362, leaving a gap of 6; uncapped, it would touch the list.
    auto show = [&](std::string id, std::string pic, int n, int w, Var var, const char* parent) {
        c.push_back(display(std::move(id), std::move(pic), {298, y(n), std::min(w, 64), 10}, var).in(parent));
    };

    {
        // The parent id has to match the tab's id above exactly, as it is what places the controls
        // on that page.
        const char* t = "?TAB:DEPRECIATION";
        label("?PROMPT:QUANTITY", "Quantity ", 0, t);
        show("?ASS:QUANTITY", "@n5.0", 0, 30, Var(a, ASS::Quantity), t);
        label("?PROMPT:PURDATE", "Purchase Date", 1, t);
        show("?VARDATEPUR", "@s15", 1, 60, Var(v.datePur), t);
        label("?PROMPT:DEPRATE", "Rate of Depn", 2, t);
        show("?ASS:DEPRATE", "@n5.2", 2, 30, Var(a, ASS::DepRate), t);
        // The rate field is 30 wide and ends at 328, so the sign at 330 stands just after it.
        c.push_back(literal("?PCT:DEPRATE", "%", {330, y(2), 8, 10}).in(t));
        label("?PROMPT:METHOD", "Method ", 3, t);
        show("?METHOD", "@s17", 3, 70, Var(v.method), t);
        label("?PROMPT:PURPRICE", "Purchase Price", 4, t);
        show("?ASS:PURPRICE", "@n18.2", 4, 70, Var(a, ASS::PurPrice), t);
        label("?PROMPT:INSVALUE", "Insured Value", 5, t);
        show("?ASS:INSVALUE", "@n18.2", 5, 70, Var(a, ASS::InsValue), t);
        label("?PROMPT:TAXVALUE", "Tax Value ", 6, t);
        show("?ASS:TAXVALUE", "@n18.2", 6, 70, Var(a, ASS::TaxValue), t);
        label("?PROMPT:SCRAPVAL", "Scrap Value ", 7, t);
        show("?ASS:SCRAPVAL", "@n18.2", 7, 70, Var(a, ASS::ScrapVal), t);
        label("?PROMPT:TOTALDEP", "Accum. Depn", 8, t);
        show("?TOTALDEP", "@n18.2", 8, 70, Var(v.totalDep), t);
        label("?PROMPT:NBVDEP", "Net Book Value", 9, t);
        // Unlike the other amounts, the net book value has a picture with a place for a minus
        // sign, since records that add up to more than the price take it below zero.
        show("?NBVDEP", "@N-18.2", 9, 70, Var(v.nbvDep), t);
        c.push_back(list(kDepnListId, {368, 48, 144, 164},
                         {ListColumn{.header = "Date",
                                     .width = 56,
                                     .indent = 2,
                                     .headerAlign = Align::Center,
                                     .picture = "@s15",
                                     .resizable = true},
                          ListColumn{.header = "Amount",
                                     .width = 64,
                                     .align = Align::Right,
                                     .indent = 1,
                                     .headerAlign = Align::Center,
                                     .picture = "@n10.2",
                                     .resizable = true}})
                        .withMsg("Browsing Records")
                        .withColors(detailColors)
                        .in(t));
    }
    {
        const char* t = "?TAB:ALLOWANCES";
        // Quantity, purchase date, price and tax value appear on both pages. The second copies
        // bind to the same data but carry ids starting with ?CA:, because a control is addressed
        // by its id and two can't share one.
        label("?PROMPT:CA:QUANTITY", "Quantity", 0, t);
        show("?CA:QUANTITY", "@n5.0", 0, 30, Var(a, ASS::Quantity), t);
        label("?PROMPT:CA:PURDATE", "Purchase Date", 1, t);
        show("?CA:VARDATEPUR", "@s15", 1, 60, Var(v.datePur), t);
        label("?PROMPT:INITRATE", "Initial Rate", 2, t);
        show("?ASS:INITRATE", "@n6.2", 2, 30, Var(a, ASS::InitRate), t);
        c.push_back(literal("?PCT:INITRATE", "%", {330, y(2), 8, 10}).in(t));
        label("?PROMPT:CARATE", "Annual Rate", 3, t);
        show("?ASS:CARATE", "@n6.2", 3, 30, Var(a, ASS::CARate), t);
        c.push_back(literal("?PCT:CARATE", "%", {330, y(3), 8, 10}).in(t));
        label("?PROMPT:CA:PURPRICE", "Purchase Price", 4, t);
        show("?CA:PURPRICE", "@n18.2", 4, 70, Var(a, ASS::PurPrice), t);
        label("?PROMPT:CA:TAXVALUE", "Tax Value", 5, t);
        show("?CA:TAXVALUE", "@n18.2", 5, 70, Var(a, ASS::TaxValue), t);
        label("?PROMPT:TOTIA", "Initial Allowance", 6, t);
        show("?TOTIA", "@n18.2", 6, 70, Var(v.totIA), t);
        label("?PROMPT:TOTAA", "Capital Allowances", 7, t);
        show("?TOTAA", "@n18.2", 7, 70, Var(v.totAA), t);
        label("?PROMPT:ACCUMCA", "Accum. Cap. All.", 8, t);
        show("?ACCUMCA", "@n18.2", 8, 70, Var(v.accumCA), t);
        label("?PROMPT:NBVCA", "Net Book Value", 9, t);
        show("?NBVCA", "@n-18.2", 9, 70, Var(v.nbvCA), t);
        // The date column is given 30 units; the list widens it to what a
        // whole date of the company's format needs once a row shows one.
        c.push_back(list(kCapAllListId, {368, 48, 144, 164},
                         {ListColumn{.header = "Date",
                                     .width = 30,
                                     .indent = 2,
                                     .headerAlign = Align::Center,
                                     .picture = "@s15",
                                     .resizable = true},
                          ListColumn{.header = "Annual All.",
                                     .width = 40,
                                     .align = Align::Right,
                                     .indent = 1,
                                     .headerAlign = Align::Center,
                                     .picture = "@n_12.2",
                                     .resizable = true},
                          // Its highlighted cell white on the row's grey.
                          ListColumn{.header = "Initial All.",
                                     .width = 40,
                                     .align = Align::Right,
                                     .indent = 1,
                                     .headerAlign = Align::Center,
                                     .picture = "@n_12.2",
                                     .resizable = true,
                                     .colors = {.selectedFg = 0xFFFFFF}}})
                        .withMsg("Browsing Records")
                        .withColors({.fg = 0x000080, .bg = 0xFFFFD9, .selectedFg = 0xFFFF00, .selectedBg = 0x808080})
                        .in(t));
    }
    c.push_back(button("?CLOSE", "E&xit", {464, 226, 50, 16}).withTip("Exit"));
    return d;
}

// Control ids for a browse with no select, insert, change or delete button, which is what keeps
// these browses read-only. The main list keeps the default close button; the two record lists give
// it up, so that one browse alone answers to it.
wnd::BrowseControls onlyList(const char* list) {
    wnd::BrowseControls c;
    c.list = list;
    c.select.clear();
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    // Converting to string_view makes this compare the text of the ids and not the addresses of
    // the two literals.
    if (list != std::string_view(kList)) c.close.clear();
    return c;
}

// The buffer call comes first and its result is dropped, so it is made for its effect on the table
// and not for the record.
db::Table& tableOf(std::string_view label) {
    detail::buffer(label);
    return fw::Access(label).table();
}

// One window with three browses: the inherited one lists the assets, while depn_ and capAll_ list
// the records of the highlighted asset. sync() ties them together after Init() and after each
// event that leaves the window open.
class DepInquiry : private DepVars, public detail::RegisterBrowse {
public:
    // Bases are built in the order they are declared, so DepVars is complete before
    // depInquiryDef() takes references to its members. Putting RegisterBrowse first would bind the
    // controls to objects not yet constructed.
    explicit DepInquiry(const InquiryBrowse& b)
        : RegisterBrowse(std::string(b.procedure), depInquiryDef(b, static_cast<DepVars&>(*this)), ASS::Table,
                         onlyList(kList)),
          b_(b),
          asset_(detail::buffer(ASS::Table)),
          depnView_(tableOf(DEP::Table)),
          capAllView_(tableOf(CAP::Table)),
          depn_(*this, depnView_, onlyList(kDepnListId)),
          capAll_(*this, capAllView_, onlyList(kCapAllListId)) {
        db::Record& a = asset_;
        if (b.procedure == "InqDepName") {
            browse.addColumn(a, ASS::Description, "@s20");
            browse.addColumn(a, ASS::AssetNo, "@s16");
        } else {
            browse.addColumn(a, ASS::AssetNo, "@s16");
            browse.addColumn(a, ASS::Description, "@s20");
        }
        // One lookup table of the register: the key to find its record by, the asset field that
        // holds the code, and the description to show in place of that code.
        struct Join {
            std::string_view table;
            db::AnyKey key;
            db::FieldId<AssetTable> code;
            db::AnyField desc;
        };
        const Join joins[] = {{CAT::Table, CAT::CodeKey, ASS::Category, CAT::Description},
                              {LOC::Table, LOC::CodeKey, ASS::Location, LOC::Desctription},
                              {COS::Table, COS::CodeKey, ASS::CostCtr, COS::Description},
                              {TYP::Table, TYP::CodeKey, ASS::Type, TYP::Description}};
        // The array order is the column order, so it must stay category, location, cost centre,
        // type to match the headings. Each pass joins the table to the view and adds its
        // description as a column.
        for (const Join& j : joins) {
            db::Record& r = detail::buffer(j.table);
            view.addJoin(fw::Access(j.table).table(), j.key, std::vector<int>{j.code});
            browse.addColumn(r, r.field(j.desc), "@s15");
        }
        browse.addColumn(a, ASS::Model, "@s15");
        browse.addColumn(a, ASS::Serial, "@s15");
        applyTo(view, b, a);
        browse.addSort({fw::ViewOrder::byKey(b.orderKey), {}, fw::Locator::Entry});

        // The selected asset's records, oldest first.
        db::Record& dep = detail::buffer(DEP::Table);
        depn_.addColumn(wnd::companyDateColumn(dep, DEP::Date));
        depn_.addColumn(dep, DEP::Amount, "@n10.2");
        // The asset buffer supplies the number that limits this view, so the list follows that
        // buffer: once another asset is in it, moving to the top shows that asset's records.
        applyTo(depnView_, kDepnList, a);
        db::Record& cap = detail::buffer(CAP::Table);
        capAll_.addColumn(wnd::companyDateColumn(cap, CAP::DATE));
        // Annual comes before initial here, as in the headings. totals() asks for its sums in the
        // opposite order, so the positions must not be carried over from one to the other.
        capAll_.addColumn(cap, CAP::ANNUAL, "@n_12.2");
        capAll_.addColumn(cap, CAP::INITIAL, "@n_12.2");
        applyTo(capAllView_, kCapAllList, a);
        depn_.popupMenu = capAll_.popupMenu = false;
        autoSizeLists = {kDepnListId, kCapAllListId};
    }

    // The window goes while the components this class adds still exist.
    ~DepInquiry() override {
        // Nothing is left to do once the window is already dead. Otherwise Kill() runs here, and
        // anything it throws is swallowed, because an exception leaving a destructor ends the
        // program.
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    // The base opens the window first, and any result but Benign stops before the record lists are
    // touched. Each list is added to the window and then initialised, and sync() comes last
    // because it fills both of them.
    Level Init() override {
        Level l = RegisterBrowse::Init();
        if (l != Level::Benign) return l;
        AddItem(depn_);
        depn_.Init();
        AddItem(capAll_);
        capAll_.Init();
        sync();
        return l;
    }

    Level TakeEvent() override {
        Level l = RegisterBrowse::TakeEvent();
        // sync() reads the list and redraws the window, so it is left out after a fatal result,
        // once the window is dead, or when the event has closed it.
        if (l != Level::Fatal && !dead && window().isOpen()) sync();
        return l;
    }

    Level TakeAccepted() override {
        // Accepting the locator moves the list to the place found for the typed value, redraws it
        // and puts the focus on it. The typed text has to be read from the asset buffer before the
        // list moves, since the entry shares that buffer with the rows.
        if (event_.on(locatorId(b_))) {
            browse.moved(browse.list().locate(wnd::fieldText(asset_, b_.locatorField)));
            browse.Show();
            window().select(kList);
            return Level::Benign;
        }
        return RegisterBrowse::TakeAccepted();
    }

private:
    // The figures follow the highlighted asset: a new asset refills both
    // record lists from their first record and adds up their totals again.
    void sync() {
        db::Record& a = asset_;
        // With no row to show, the buffer could still hold an earlier asset or typed text.
        // Clearing it blanks the panel and makes the asset number empty, so the record lists are
        // filled again for no asset.
        if (browse.list().empty()) {
            a.clear();
            a.memo.clear();
        }
        const std::string no = wnd::fieldText(a, ASS::AssetNo);
        // Most events leave the highlight where it is, and then neither the lists nor the totals
        // are read again. filled_ covers the first call: an empty register gives an empty number,
        // which equals the initial filledFor_, and without the flag the lists would never be
        // filled.
        if (!filled_ || no != filledFor_) {
            filled_ = true;
            filledFor_ = no;
            for (wnd::BrowseClass* l : {&depn_, &capAll_}) {
                l->moved(l->list().toTop());
                l->Show();
            }
            totals(no);
        }
        // Any method code but S reads as reducing, a blank one included.
        method = wnd::fieldText(a, ASS::DepMtd) == "S" ? "Straight Line" : "Reducing";
        datePur = detail::companyDate(int32_t(a[ASS::PurDate].num()));
        const Decimal price = a[ASS::PurPrice].dec();
        accumCA = totIA + totAA;
        // A price of 1000.00 with depreciation records of 200.00 and 100.00 gives a total of
        // 300.00 and a net book value of 700.00.
        nbvDep = price - totalDep;
        nbvCA = price - totIA - totAA;
        window().display();
    }

    // Every record of the asset, not only the rows on show. A failed read
    // keeps the totals the window had.
    void totals(const std::string& no) {
        dialogs::WaitCursor busy;
        std::vector<Decimal> dep, cap;
        // The sums run over the same key as the list on show, so the total and the rows cover the
        // same records.
        if (detail::sumRange(DEP::Table, kDepnList.key, no, {DEP::Amount}, dep)) totalDep = dep[0];
        // The sums come back in the order the fields are named: initial first into totIA, annual
        // second into totAA. Swapping the names without the two lines below would exchange the
        // figures.
        if (detail::sumRange(CAP::Table, kCapAllList.key, no, {CAP::INITIAL, CAP::ANNUAL}, cap)) {
            totIA = cap[0];
            totAA = cap[1];
        }
    }

    // Held by reference, so the table entry must outlive the window.
    const InquiryBrowse& b_;
    db::Record& asset_;
    // The views are declared before the browses that work on them, so they are built first and
    // destroyed last.
    fw::View depnView_, capAllView_;
    wnd::BrowseClass depn_, capAll_;
    bool filled_ = false;
    std::string filledFor_;
};

// The entry is used at once without a test, so the name passed must be one that inquiryBrowse()
// knows.
void runDepInquiry(std::string_view procedure) {
    const InquiryBrowse* b = inquiryBrowse(procedure);
    detail::buffer(ASS::Table);
    DepInquiry w(*b);
    w.Run();
}

}  // namespace

void InqDepAssetNo() { runDepInquiry("InqDepAssetNo"); }
void InqDepName() { runDepInquiry("InqDepName"); }

// The chooser links buttons to procedures by id, so each id in the control list must appear
// unchanged in the map below. The buttons are 36 wide at x 6 and 46, which leaves 4 between them.
void InqDep() {
    WindowDef d{.title = "View Depreciation Records",
                .help = "~ViewDepreciationAllowance",
                .wallpaper = "wformf32.jpg",
                .at = {0, 0, 150, 36},
                .mdi = true,
                .modal = false};
    d.controls = {button("?BUTTON:ASSET", "&Asset", {6, 10, 36, 16}).withTip("View Depreciation By Asset No"),
                  button("?BUTTON:DESC", "&Desc", {46, 10, 36, 16}).withTip("View Depreciation By Asset Name")};
    detail::Chooser w("InqDep", std::move(d), {{"?BUTTON:ASSET", InqDepAssetNo}, {"?BUTTON:DESC", InqDepName}});
    w.Run();
}

}  // namespace qm::reg
