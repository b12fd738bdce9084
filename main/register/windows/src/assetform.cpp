// The asset form "Update Asset": one asset entered, changed, viewed or
// deleted. Blank fields get their defaults as the user reaches them, codes
// are looked up in their tables (a category brings its depreciation
// settings, a tax category its allowance settings), rates above 100 are
// refused, the asset's added values are listed with their totals, and the
// Compute button builds the asset's past depreciation and allowance records.
//
// The computation never writes half a history: for an asset that is stored
// already it writes its records and the asset's new figures in one
// transaction when it completes; for a new asset the records wait until
// the asset itself is saved, and are added with it in one transaction, so
// leaving a new asset with Exit leaves nothing behind.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "qm/codetables/codetables.h"
#include "qm/datetime.h"
#include "qm/dep/messages.h"
#include "qm/dep/rules.h"
#include "qm/dialogs/calendar.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/processwindow.h"
#include "qm/frame/globals.h"
#include "qm/reg/assetform.h"
#include "qm/reg/history.h"
#include "qm/reg/inquiry.h"
#include "qm/reg/messages.h"
#include "qm/reg/windows.h"
#include "qm/wnd/form.h"
#include "qm/wnd/support.h"
#include "support.h"
#include "qm/dict/fields.h"

namespace qm::reg {

using namespace qm::dict::fields;

using namespace qm::ui;
using detail::literal;

namespace {

constexpr const char* kSheet = "?SHEET1";
constexpr const char* kCompute = "?BUTTON12";
constexpr const char* kLookupFile = "?LOOKUPFILE";
constexpr const char* kImage = "?IMAGE1";
constexpr const char* kValueListId = "?LIST";
constexpr const char* kToggle = "?ADDVALUETOGGLE";
constexpr const char* kMsg1 = "?MSG1";
constexpr const char* kMsg2 = "?MSG2";
constexpr const char* kMsg3 = "?MSG3";
constexpr int kValueTab = 5;

// Months the computation works out between two looks at the progress window.
constexpr int kMonthsPerTick = 12;

constexpr const char* kRecallTip = "Right click to display the last saved entry";
constexpr const char* kCompulsory = "Compulsory field. ";

std::string idOf(std::string_view field) { return "?" + std::string(field); }
std::string shortName(std::string_view field) { return std::string(field.substr(field.find(':') + 1)); }
std::string promptId(std::string_view field) { return "?PROMPT:" + shortName(field); }
std::string lookupId(std::string_view field) { return "?LOOKUP:" + shortName(field); }
std::string calendarId(std::string_view field) { return "?CALENDAR:" + shortName(field); }
std::string descId(std::string_view field) { return "?DESC:" + shortName(field); }
// The same controls named by the asset field they show.
using AssetField = db::FieldId<AssetTable>;
std::string idOf(AssetField f) { return idOf(f.name()); }
std::string promptId(AssetField f) { return promptId(f.name()); }
std::string lookupId(AssetField f) { return lookupId(f.name()); }
std::string calendarId(AssetField f) { return calendarId(f.name()); }
std::string descId(AssetField f) { return descId(f.name()); }

// The window's own values, made before the window that binds them.
struct AssetFormVars {
    std::string msg1, msg3;
    int32_t msg2 = 0;
    Decimal totBook, totTax;
    std::string editToggle = "0";
    // What the declaration of the controls says of the asset's fields, in
    // the order declared: the fields whose entries keep the field history
    // (the right mouse button puts back the value of the last asset saved
    // from this window; their tips say so) and the date fields with a
    // calendar button.
    std::vector<AssetField> recallFields, calendarFields;
};

// Adds the controls of one tab or group, each parented to it.
class Place {
public:
    Place(std::vector<Control>& out, std::string parent, AssetFormVars& v)
        : out_(out), parent_(std::move(parent)), v_(v) {}

    void add(Control c) {
        if (c.parent.empty()) c.parent = parent_;
        out_.push_back(std::move(c));
    }
    void label(AssetField field, std::string text, Rect at) { add(prompt(promptId(field), std::move(text), at)); }
    // A control of a field that keeps the field history: the recall tip
    // follows its own.
    void recalled(Control c, AssetField field, std::string tip = {}) {
        c.tip = tip.empty() ? std::string(kRecallTip) : tip + "\n" + kRecallTip;
        v_.recallFields.push_back(field);
        add(std::move(c));
    }
    // A prompt and an entry on a field of the asset record.
    void field(std::string text, AssetField field, std::string picture, Rect promptAt, Rect at,
               std::string tip = {}) {
        label(field, std::move(text), promptAt);
        db::Record& a = detail::buffer(ASS::Table);
        recalled(entry(idOf(field), std::move(picture), at, Var(a, field)), field, std::move(tip));
    }
    // A code field: its entry, the lookup button and the description beside it.
    void code(std::string text, AssetField field, std::string picture, Rect promptAt, Rect at, int descWidth,
              std::string tip = {}) {
        this->field(std::move(text), field, std::move(picture), promptAt, at, std::move(tip));
        add(button(lookupId(field), "...", {at.x + at.w + 2, at.y - 1, 12, 12})
                .withTip("Display a list for selection")
                .lookingUp(idOf(field)));
        const CodeField* f = codeField(field);
        if (f && !f->descField.empty() && descWidth > 0)
            add(display(descId(field), "@s30", {at.x + at.w + 16, at.y, descWidth, 10},
                        Var(detail::buffer(f->table), f->descField)));
    }
    // A date field with its calendar button.
    void date(std::string text, AssetField field, Rect promptAt, Rect at, std::string tip = {}) {
        this->field(std::move(text), field, "@d06B", promptAt, at, std::move(tip));
        add(button(calendarId(field), "", {at.x + at.w + 2, at.y - 1, 12, 12})
                .withImage("CALENDAR.ICO")
                .withTip("Select a Date")
                .lookingUp(idOf(field)));
        v_.calendarFields.push_back(field);
    }

private:
    std::vector<Control>& out_;
    std::string parent_;
    AssetFormVars& v_;
};

// Rows of the tabs, 14 dialog units apart.
int row(int n) { return 36 + 14 * n; }

WindowDef formDef(AssetFormVars& v) {
    db::Record& a = detail::buffer(ASS::Table);
    db::Record& com = detail::buffer(COM::Table);
    WindowDef d{.title = "Update Asset", .help = "~AddAnAssetRecordDetails", .at = {0, 0, 400, 266}, .mdi = true};
    std::vector<Control>& c = d.controls;
    c.push_back(display("?ACTIONMESSAGE", "@s40", {8, 4, 150, 10}));
    c.push_back(display(kMsg3, "@s50", {160, 4, 180, 10}, v.msg3));
    c.push_back(display(kMsg2, "@d6B", {344, 4, 48, 10}, Var::date(v.msg2)));
    c.push_back(sheet(kSheet, {4, 18, 392, 222}));
    c.push_back(tab("?TAB1", "Asset Details", kSheet).withHelp("~AddAnAssetRecordDetails"));
    c.push_back(tab("?TAB2", "Depreciation / Allowance", kSheet).withHelp("~AddAnAssetRecord(Depreciation"));
    c.push_back(tab("?TAB3", "Miscellaneous", kSheet).withHelp("~AddAnAssetRecord(Miscellaneous"));
    c.push_back(tab("?TAB4", "Photo Image", kSheet).withHelp("~AddAnAssetRecord(PhotoImage)"));
    c.push_back(tab("?TAB5", "Add Value History", kSheet).withHelp("~AddAnAssetRecord(AddValue"));

    // ---- Asset Details ----
    {
        Place p(c, "?TAB1", v);
        // The right column stands clear of the longest names the left one
        // looks up (a vendor's, as its picture shows it).
        auto left = [](int n) { return Rect{10, row(n), 56, 10}; };
        auto right = [](int n) { return Rect{230, row(n), 64, 10}; };
        p.field("&Asset No", ASS::AssetNo, "@s16", left(0), {68, row(0), 70, 10}, kCompulsory);
        p.field("De&scription :", ASS::Description, "@s100", left(1), {68, row(1), 250, 10});
        p.recalled(entry(idOf(ASS::ABBREV), "@s5", {322, row(1), 30, 10}, Var(a, ASS::ABBREV)), ASS::ABBREV,
                   "5 alpha-numeric characters. Compulsory field. Default at first 5 characters of "
                   "description field.");
        p.code("&Type :", ASS::Type, "@s4", left(2), {68, row(2), 24, 10}, 90, kCompulsory);
        // A type code can be dragged here out of the type browse.
        for (Control& ctl : c)
            if (ctl.id == idOf(ASS::Type)) ctl.withDrop({std::string(codetables::kDragCode)});
        p.code("&Location :", ASS::Location, "@s6", left(3), {68, row(3), 32, 10}, 82);
        p.code("&Category :", ASS::Category, "@s4", left(4), {68, row(4), 24, 10}, 90, kCompulsory);
        p.code("&Branch :", ASS::Branch, "@s6", left(5), {68, row(5), 32, 10}, 82);
        p.code("C&ost Center ", ASS::CostCtr, "@s5", left(6), {68, row(6), 28, 10}, 86);
        p.code("&Vendor # :", ASS::VendNo, "@s9", left(7), {68, row(7), 44, 10}, 70);
        p.field("PO/&VP No :", ASS::POVP, "@s9", left(8), {68, row(8), 44, 10});
        p.field("Inde&x Code :", ASS::IndexCode, "@s9", left(9), {68, row(9), 44, 10});
        p.field("Sub Ob&ject :", ASS::SubObject, "@s5", left(10), {68, row(10), 28, 10});
        p.field("&Model ", ASS::Model, "@s20", left(11), {68, row(11), 90, 10});
        p.field("&Serial No :", ASS::Serial, "@s20", left(12), {68, row(12), 90, 10});
        p.code("Ac&quisition ", ASS::AcqMtd, "@s2", left(13), {68, row(13), 16, 10}, 98, kCompulsory);

        p.label(ASS::BUDGET, "B&udget ", right(2));
        p.recalled(check(idOf(ASS::BUDGET), "", {296, row(2), 12, 10}, Var(a, ASS::BUDGET), "Y", "N"), ASS::BUDGET);
        p.label(ASS::FRSGroup, "Asset Group ", right(3));
        p.recalled(dropList(idOf(ASS::FRSGroup), {296, row(3), 92, 10}, Var(a, ASS::FRSGroup),
                            {"Normal", "Prepayment", "Investment Properties", "Minor Assets"}, {"N", "P", "I", "M"}),
                   ASS::FRSGroup);
        p.date("&Purchase Date :", ASS::PurDate, right(4), {296, row(4), 50, 10}, kCompulsory);
        p.field("&Quantity :", ASS::Quantity, "@N5", right(5), {296, row(5), 30, 10},
                "Enter value from 1 to 9,999. Compulsory field.");
        p.field("PurPrice In &OC ", ASS::PurPriceOC, "@n-19.2", right(6), {296, row(6), 70, 10});
        p.add(display("?COM:ORIGCURRENCY", "@s3", {370, row(6), 20, 10}, Var(com, COM::ORIGCURRENCY)));
        p.field("E&xchange Rate :", ASS::EXRATE, "@n18.10", right(7), {296, row(7), 70, 10});
        p.add(display("?GLO:HOMECURRENCY", "@s3", {370, row(7), 20, 10},
                      Var(frame::globals().GLO_HOMECURRENCY)));
        p.field("Purchase &Price ", ASS::PurPrice, "@N18.2", right(8), {296, row(8), 70, 10},
                "Calculated field: PurPrice  x  Exchange Rate");
        p.field("&Tax Value :", ASS::TaxValue, "@N18.2", right(9), {296, row(9), 70, 10});
        p.field("&Insured Value :", ASS::InsValue, "@N18.2", right(10), {296, row(10), 70, 10});
        p.field("&Scrap Value :", ASS::ScrapVal, "@N18.2", right(11), {296, row(11), 70, 10});
    }

    // ---- Depreciation / Allowance ----
    {
        Place p(c, "?TAB2", v);
        auto left = [](int n) { return Rect{10, row(n), 80, 10}; };
        auto right = [](int n) { return Rect{206, row(n), 80, 10}; };
        p.field("&Depreciation Rate ", ASS::DepRate, "@N6.2", left(0), {92, row(0), 30, 10});
        p.add(literal("?PCT:DepRate", "%", {124, row(0), 8, 10}));
        p.date("&Commencement Date ", ASS::DepStart, left(1), {92, row(1), 50, 10});
        p.label(ASS::DepMtd, " &Method ", left(2));
        p.recalled(option(idOf(ASS::DepMtd), "", {90, row(2), 110, 10}, Var(a, ASS::DepMtd)), ASS::DepMtd);
        p.add(radio("?DEPMTD:S", "Straight Line", {92, row(2), 56, 10}, "S", idOf(ASS::DepMtd)));
        p.add(radio("?DEPMTD:R", "Reducing", {150, row(2), 44, 10}, "R", idOf(ASS::DepMtd)));
        p.code("&Tax Category ", ASS::TaxCat, "@s3", left(3), {92, row(3), 20, 10}, 0);
        p.field("&Initial Allowance Rate", ASS::InitRate, "@N6.2", left(4), {92, row(4), 30, 10});
        p.add(literal("?PCT:InitRate", "%", {124, row(4), 8, 10}));
        p.field("&Annual Allowance Rate", ASS::CARate, "@N6.2", left(5), {92, row(5), 30, 10});
        p.add(literal("?PCT:CARate", "%", {124, row(5), 8, 10}));
        p.field("Cap. Allowance Method ", ASS::CAMtd, "@s2", left(6), {92, row(6), 16, 10},
                "S1 = Straight Line Normal\nS2 = Straight Line Net\nR1 = Reducing Balance Normal\nR2 = Reducing "
                "Balance Net");

        p.date("C&ommencement Date ", ASS::CAStart, right(0), {288, row(0), 50, 10});
        p.date("Expiry Date ", ASS::EXPDATE, right(1), {288, row(1), 50, 10});
        p.recalled(check(idOf(ASS::COMPUTE), " Compute &Historical Depreciation ?", {206, row(2), 150, 10},
                         Var(a, ASS::COMPUTE)),
                   ASS::COMPUTE);
        p.date("Compute &Up To ", ASS::UPDDATE, right(3), {288, row(3), 50, 10});
        p.date("Last &Year End ", ASS::YearEnd, right(4), {288, row(4), 50, 10});
        p.add(check(idOf(ASS::UPDATE), "  Update", {206, row(5), 60, 10}, Var(a, ASS::UPDATE)).asDisabled());
        p.add(button(kCompute, "Compute", {288, row(6) - 2, 50, 14})
                  .withTip("Compute the historical depreciation and capital allowances up to the date above"));

        p.add(literal("?HEAD:DEPN", "Depreciation Amount", {92, row(8), 80, 10}));
        p.add(literal("?HEAD:CA", "Capital Allowances", {182, row(8), 80, 10}));
        const char* names[] = {"This &Month ", "&YearTo Date ", "&Prior Years "};
        const AssetField depn[] = {ASS::DepMth, ASS::DepYtd, ASS::DepPrior};
        const AssetField ca[] = {ASS::CAMTH, ASS::CAYtd, ASS::CAPrior};
        for (int i = 0; i < 3; ++i) {
            p.label(depn[i], names[i], left(9 + i));
            p.add(display(idOf(depn[i]), "@N18.2", {92, row(9 + i), 80, 10}, Var(a, depn[i])));
            p.add(display(idOf(ca[i]), "@N18.2", {182, row(9 + i), 80, 10}, Var(a, ca[i])));
        }
        p.label(ASS::LASTUPDATE, "As of ", {270, row(9), 24, 10});
        p.add(display(idOf(ASS::LASTUPDATE), "@d06B", {296, row(9), 50, 10}, Var(a, ASS::LASTUPDATE)));
    }

    // ---- Miscellaneous ----
    {
        c.push_back(group("?GROUP:GL", " General Ledger ", {8, 32, 200, 94}).in("?TAB3"));
        Place g(c, "?GROUP:GL", v);
        g.add(literal("?HEAD:ACCOUNT", "Account Code", {86, 42, 70, 10}));
        const std::pair<const char*, AssetField> accounts[] = {{"&Receipt / Bank ", ASS::AcctRcpt},
                                                                {"Asset &Cost ", ASS::AcctCost},
                                                                {"&Depreciation P/L", ASS::ACCTDEPN},
                                                                {"&Accum. Depn", ASS::AcctAdep},
                                                                {"&P/L On Disposal", ASS::AcctPnl}};
        for (int i = 0; i < 5; ++i)
            g.code(accounts[i].first, accounts[i].second, "@s16", {14, 56 + 14 * i, 70, 10},
                   {86, 56 + 14 * i, 70, 10}, 0);

        c.push_back(group("?GROUP:DISPOSAL", " Disposal Status ", {214, 32, 176, 56}).in("?TAB3"));
        Place s(c, "?GROUP:DISPOSAL", v);
        s.label(ASS::Disposal, "Disposal Type", {220, 44, 56, 10});
        s.add(display(idOf(ASS::Disposal), "@s1", {278, 44, 10, 10}, Var(a, ASS::Disposal)));
        s.add(display("?DPT:DESC", "@s30", {290, 44, 96, 10}, Var(detail::buffer(DPT::Table), DPT::Desc)));
        s.label(ASS::DispDate, "&Disposal Date", {220, 58, 56, 10});
        s.add(display(idOf(ASS::DispDate), "@d06B", {278, 58, 50, 10}, Var(a, ASS::DispDate)));
        s.label(ASS::DispAmt, "&Amount", {220, 72, 56, 10});
        s.add(display(idOf(ASS::DispAmt), "@N14.2", {278, 72, 60, 10}, Var(a, ASS::DispAmt)));

        Place t(c, "?TAB3", v);
        t.recalled(option(idOf(ASS::Status), " Status ", {214, 92, 176, 28}, Var(a, ASS::Status)), ASS::Status);
        t.add(radio("?STATUS:O", "Open", {224, 106, 40, 10}, "O", idOf(ASS::Status)));
        t.add(radio("?STATUS:C", "Closed", {280, 106, 40, 10}, "C", idOf(ASS::Status)));
        t.field("&PO No", ASS::PONo, "@s8", {214, 124, 40, 10}, {258, 124, 40, 10});
        t.field("&CER No", ASS::CERNo, "@s15", {214, 138, 40, 10}, {258, 138, 70, 10});
        t.field("P&V No", ASS::PVNo, "@s15", {214, 152, 40, 10}, {258, 152, 70, 10});
        c.push_back(group("?GROUP:REMARKS", " Remarks ", {8, 164, 382, 70}).in("?TAB3"));
        c.push_back(textBox(idOf("ASS:Remarks"), {14, 178, 370, 52}, Var(a.memo))
                        .holding(a.def().memo->size)
                        .in("?GROUP:REMARKS"));
    }

    // ---- Photo Image ----
    {
        Place p(c, "?TAB4", v);
        p.field("&Photo Image File", ASS::PICTUREFILE, "@s64", {10, row(0), 60, 10}, {72, row(0), 260, 10});
        p.add(button(kLookupFile, "...", {336, row(0) - 1, 12, 12})
                  .withTip("Select the picture file")
                  .lookingUp(idOf(ASS::PICTUREFILE)));
        p.add(image(kImage, "", {10, row(1) + 4, 192, 133}));
        const char* kinds[] = {"Image Type :", "bmp ", "gif ", "pcx ", "jpg ", "wmf "};
        for (int i = 0; i < 6; ++i)
            p.add(literal("?TEXT:TYPE" + std::to_string(i), kinds[i], {220, row(1) + 4 + 10 * i, 60, 10}));
        const char* sizes[] = {"Recommended ", "image file size :", "Width : 288 pixels", "Height : 216 pixels"};
        for (int i = 0; i < 4; ++i)
            p.add(literal("?TEXT:SIZE" + std::to_string(i), sizes[i], {300, row(1) + 4 + 10 * i, 90, 10}));
    }

    // ---- Add Value History ----
    {
        Place p(c, "?TAB5", v);
        p.add(list(kValueListId, {8, 32, 382, 112},
                   {ListColumn{.header = "Date", .width = 50, .indent = 2, .picture = "@s15", .resizable = true},
                    ListColumn{.header = "Book Value",
                               .width = 60,
                               .align = Align::Right,
                               .indent = 2,
                               .headerAlign = Align::Center,
                               .picture = "@n-14.2",
                               .resizable = true},
                    ListColumn{.header = "Tax Value",
                               .width = 60,
                               .align = Align::Right,
                               .indent = 2,
                               .headerAlign = Align::Center,
                               .picture = "@n-14.2",
                               .resizable = true},
                    ListColumn{.header = "Reference", .width = 70, .indent = 2, .picture = "@s20", .resizable = true},
                    ListColumn{.header = "Remarks", .width = 90, .indent = 2, .picture = "@s40", .resizable = true},
                    ListColumn{.header = "Asset No", .width = 50, .indent = 2, .picture = "@s16", .resizable = true}})
                  .withTip("Added values of this asset"));
        c.push_back(group("?GROUP:REGISTER", " Asset Register ", {8, 146, 190, 46}).in("?TAB5"));
        Place g(c, "?GROUP:REGISTER", v);
        g.add(prompt("?PROMPT:TOTADDBKVALUE", "Total Book Value", {14, 160, 70, 10}));
        g.add(display("?TOTADDBKVALUE", "@n-18.2", {100, 160, 80, 10}, v.totBook));
        g.add(prompt("?PROMPT:TOTADDTAXVALUE", "Total Tax Value ", {14, 174, 70, 10}));
        g.add(display("?TOTADDTAXVALUE", "@n-18.2", {100, 174, 80, 10}, v.totTax));
        p.add(check(kToggle, "Edit", {210, 152, 40, 10}, Var(v.editToggle))
                  .withTip("Only to correct the year-to-date added values of older data; an added value is "
                           "recorded through Add Value"));
        p.field("Add Book Value (YTD)", ASS::ADDBOOKVALUE, "@N-19.2", {210, 166, 84, 10}, {296, 166, 80, 10});
        p.field("Add Tax Value (YTD)", ASS::ADDTAXVALUE, "@N-19.2", {210, 180, 84, 10}, {296, 180, 80, 10});
    }

    c.push_back(display(kMsg1, "@s8", {8, 246, 50, 10}, v.msg1));
    c.push_back(button("?OK", "&Save", {292, 244, 48, 16}).asDefault().withTip("Save record"));
    c.push_back(button("?CANCEL", "E&xit", {344, 244, 48, 16}).withTip("Exit without saving"));
    return d;
}

// The number of months a pass computes: from the month of `start` up to
// the last month that ends on or before `upTo`.
int passMonths(int32_t start, int32_t upTo) {
    if (start == 0 || upTo == 0) return 0;
    int n = 0;
    for (int32_t m = dep::monthEndAfter(start, 0); m <= upTo; m = dep::monthEndAfter(m, 1)) ++n;
    return n;
}

wnd::BrowseControls valueListControls() {
    wnd::BrowseControls c;
    c.list = kValueListId;
    c.select.clear();
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    c.close.clear();
    return c;
}

db::Table& valueTable() {
    fw::Access(AVD::Table).UseFile(fw::UseRequest::Initialise);
    return fw::Access(AVD::Table).table();
}

class AssetForm : private AssetFormVars, public wnd::UpdateForm {
public:
    AssetForm()
        : wnd::UpdateForm("UpdAsset", formDef(static_cast<AssetFormVars&>(*this)), ASS::Table),
          valueView_(valueTable()),
          values_(*this, valueView_, valueListControls()) {
        tables = {COM::Table, ASS::Table, FRX::Table, PER::Table, CHA::Table, DPT::Table};
        captionAsTitle = true;
        recallKey = key::MouseRight;
        for (AssetField f : recallFields) addRecall(idOf(f), f);
        common.dateEntries = {idOf(ASS::LASTUPDATE), idOf(ASS::DispDate)};
        for (AssetField f : calendarFields) common.dateEntries.push_back(idOf(f));

        // The added values of this asset, oldest first; the list only shows.
        db::Record& v = detail::buffer(AVD::Table);
        values_.addColumn(wnd::companyDateColumn(v, AVD::AddValDate));
        values_.addColumn(v, AVD::BookVal, "@n-14.2");
        values_.addColumn(v, AVD::TaxValue, "@n-14.2");
        values_.addColumn(v, AVD::Reference, "@s20");
        values_.addColumn(v, AVD::Remarks, "@s40");
        values_.addColumn(v, AVD::AssetNo, "@s16");
        applyTo(valueView_, kValueList, rec());
        values_.popupMenu = false;
    }

    // The window goes while the components this class adds still exist.
    ~AssetForm() override {
        if (dead) return;
        try {
            Kill();
        } catch (...) {
        }
    }

    Level Init() override {
        Level l = wnd::UpdateForm::Init();
        if (l != Level::Benign) return l;
        AddItem(values_);
        values_.Init();
        autoSize_.Init(window());
        autoSize_.AddListBox(kValueListId);
        openingState();
        reloadValues();
        showPicture();
        refresh();
        return l;
    }

    Level Kill() override {
        autoSize_.Kill();
        return wnd::UpdateForm::Kill();
    }

    Level TakeEvent() override {
        if (autoSize_.TakeEvent(event_)) return Level::Benign;
        return wnd::UpdateForm::TakeEvent();
    }

    // Defaults of the fields as they are reached.
    Level TakeSelected() override {
        if (request != Request::View && takeDefault()) window().display(event_.control);
        return wnd::UpdateForm::TakeSelected();
    }

    Level TakeNewSelection() override {
        if (event_.on(kSheet)) {
            if (event_.row == kValueTab) reloadValues();
            refresh();
        }
        return wnd::UpdateForm::TakeNewSelection();
    }

    Level TakeAccepted() override {
        const Event& e = event_;
        for (const CodeField& f : codeFields()) {
            if (e.on(idOf(f.assetField))) {
                checkCode(f);
                return Level::Benign;
            }
            if (e.on(lookupId(f.assetField))) {
                lookupButton(f);
                return Level::Benign;
            }
        }
        for (AssetField f : calendarFields) {
            if (e.on(calendarId(f))) {
                pickDate(f);
                return Level::Benign;
            }
        }
        if (e.on(idOf(ASS::DepRate))) {
            // Refused: the rate is 0 and the focus moves on.
            if (const Refused r = checkRate(RateField::Depreciation, rec())) {
                fw::show(*r);
                refresh();
            }
            return Level::Benign;
        }
        if (e.on(idOf(ASS::InitRate)) || e.on(idOf(ASS::CARate))) {
            const bool initial = e.on(idOf(ASS::InitRate));
            if (const Refused r = checkRate(initial ? RateField::Initial : RateField::Annual, rec())) {
                fw::show(*r);
                refresh();
                window().select(e.control);
            }
            return Level::Benign;
        }
        if (e.on(idOf(ASS::COMPUTE))) {
            computeBoxState();
            return Level::Benign;
        }
        if (e.on(kToggle)) {
            editToggleState();
            refresh();
            return Level::Benign;
        }
        if (e.on(kLookupFile)) {
            pickPicture();
            return Level::Benign;
        }
        if (e.on(idOf(ASS::PICTUREFILE))) {
            showPicture();
            return Level::Benign;
        }
        if (e.on(kCompute)) {
            compute();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeAccepted();
    }

    // A type code dropped on the type entry is taken as if it had been typed.
    Level TakeFieldEvent() override {
        if (event_.is(EventKind::Drop, idOf(ASS::Type))) {
            if (request != Request::View) dropTypeCode();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeFieldEvent();
    }

    // A new asset with a computed history is added together with its
    // records, in one transaction.
    Level Save() override {
        if (request != Request::View && !completeOnSave()) return Level::Benign;
        if (request != Request::Insert || run_.pending().empty()) return wnd::UpdateForm::Save();
        Update();
        TakeRecallCopy();
        if (!CompletionPass()) return Level::Benign;
        const std::optional<fw::Refusal> refused = insertAssetWithHistory(run_.pending());
        if (!refused) {
            run_.clearPending();
            response = Response::Completed;
            return Level::Fatal;
        }
        if (refused->fileMessage || !refused->text.empty()) fw::show(*refused);
        window().display();
        if (std::string first = FirstEntry(); !first.empty()) window().select(first);
        return Level::Benign;
    }

    // After a computation has stored the asset, leaving without any further
    // change asks nothing: the record as shown is the one stored.
    Level Leave() override {
        if (request == Request::Change && storedByCompute_) {
            Update();
            if (rec().slots() == afterCompute_ && rec().memo == afterComputeMemo_) {
                response = Response::Completed;
                return Level::Fatal;
            }
        }
        return wnd::UpdateForm::Leave();
    }

private:
    bool takeDefault() {
        db::Record& a = rec();
        const Event& e = event_;
        Refused refused;
        if (e.on(idOf(ASS::ABBREV)))
            defaultAbbrev(a);
        else if (e.on(idOf(ASS::DepStart)))
            defaultDepStart(a);
        else if (e.on(idOf(ASS::CAStart)))
            defaultCAStart(a);
        else if (e.on(idOf(ASS::EXRATE)))
            refused = defaultExchangeRate(a, frame::globals().GLO_OrigCurrency);
        else if (e.on(idOf(ASS::PurPrice)))
            refused = defaultPurPrice(a);
        else if (e.on(idOf(ASS::TaxValue)))
            defaultTaxValue(a);
        else if (e.on(idOf(ASS::InsValue)))
            defaultInsValue(a);
        else if (e.on(idOf(ASS::EXPDATE)))
            defaultExpiryDate(a);
        else if (e.on(idOf(ASS::YearEnd)))
            refused = defaultYearEnd(a);
        else
            return false;
        if (refused) tell(*refused);
        return true;
    }

    // A refusal with something to say (a table that could not be opened has
    // been reported by its file manager already).
    static void tell(const fw::Refusal& r) {
        if (r.fileMessage || !r.text.empty()) fw::show(r);
    }

    // Saving a new asset gives the defaults of the fields the clerk did not
    // reach (a changed asset is stored as the clerk left it). A default that
    // cannot be given stores nothing: its field is shown and reached again,
    // where its message says why it stays empty. A compulsory field left
    // blank refuses the save with a message that names it, and its entry
    // gets the error colour and the focus.
    bool completeOnSave() {
        Update();
        if (request == Request::Insert && !defaultsGiven()) return false;
        const CompulsoryField* blank = firstBlankCompulsory(rec());
        if (!blank) return true;
        dep::showMessage("", msg::compulsoryBlank(blank->name));
        showRefused(idOf(blank->field));
        return false;
    }

    // The defaults a new asset is saved with; false, with the field that
    // refused its default shown and reached, when one cannot be given.
    bool defaultsGiven() {
        const std::optional<RefusedDefault> refused = applyDefaultsOnSave(rec(), frame::globals().GLO_OrigCurrency);
        refresh();
        if (!refused) return true;
        showRefused(idOf(refused->field));
        return false;
    }

    // A field that refuses the save: its tab shown, the error colour, the focus.
    void showRefused(const std::string& id) {
        Window& w = window();
        std::string tab = w.control(id).parent;
        while (!tab.empty() && w.control(tab).kind != ControlKind::Tab) tab = w.control(tab).parent;
        if (!tab.empty()) w.setChoice(kSheet, tab.back() - '0');  // "?TAB1" to "?TAB5"
        refresh();
        w.setError(id, true);
        w.select(id);
    }

    // The descriptions beside the codes are read again, and every field shown.
    void refresh() {
        readDescriptions(rec());
        window().display();
    }

    void openingState() {
        Window& w = window();
        const std::string depMtd = wnd::fieldText(rec(), ASS::DepMtd);
        if (depMtd == "S" || depMtd == "R")
            for (const char* id : {"?ASS:DepMtd", "?DEPMTD:S", "?DEPMTD:R"}) w.setEnabled(id, false);
        if (dep::allowanceMethod(wnd::fieldText(rec(), ASS::CAMtd)) != dep::AllowanceMethod::None)
            w.setEnabled(idOf(ASS::CAMtd), false);
        const bool currency = frame::globals().GLO_OrigCurrency.find_first_not_of(' ') != std::string::npos;
        for (const char* id :
             {"?PROMPT:PurPriceOC", "?ASS:PurPriceOC", "?COM:ORIGCURRENCY", "?PROMPT:EXRATE", "?ASS:EXRATE"})
            w.setEnabled(id, currency);
        w.setHidden("?GLO:HOMECURRENCY", !currency);
        computeBoxState();
        editToggleState();
        // Viewing writes nothing, the computation included.
        if (request == Request::View) w.setEnabled(kCompute, false);
    }

    void computeBoxState() {
        const bool on = rec()[ASS::COMPUTE].num() == 1;
        for (const std::string& id : {promptId(ASS::UPDDATE), idOf(ASS::UPDDATE), calendarId(ASS::UPDDATE)})
            window().setEnabled(id, on);
    }

    void editToggleState() {
        const bool on = editToggle == "1";
        for (auto f : {ASS::ADDBOOKVALUE, ASS::ADDTAXVALUE}) {
            window().setEnabled(promptId(f), on);
            window().setEnabled(idOf(f), on);
        }
    }

    // The added-value list from its first record, with its totals.
    void reloadValues() {
        values_.moved(values_.list().toTop());
        values_.Show();
        AddValueTotals t;
        values_.moved(addValueTotals(wnd::fieldText(rec(), ASS::AssetNo), t));
        totBook = t.book;
        totTax = t.tax;
    }

    // The code table's browse with the select request, opened at `code`;
    // true when the user chose a record (it is in the table's buffer).
    bool lookUp(const CodeField& f, std::string_view code) {
        db::Record& r = detail::buffer(f.table);
        r.setText(r.field(f.codeField), code);
        return detail::callProcedure(f.browse, Request::Select) == Response::Completed;
    }

    // A code accepted on its own: a code without a record opens the lookup;
    // leaving it without a choice puts the focus back into the field.
    void checkCode(const CodeField& f) {
        db::Record& a = rec();
        if (acceptCode(f, a) == CodeCheck::NotFound) {
            if (lookUp(f, wnd::fieldText(a, f.assetField))) {
                lookupCompleted(f, a);
            } else {
                lookupCancelled(f, a, true);
                refresh();
                window().select(idOf(f.assetField));
                return;
            }
        }
        refresh();
    }

    void dropTypeCode() {
        Update();
        rec()[ASS::Type] = codetables::dropText(event_.text);
        checkCode(*codeField(ASS::Type));
    }

    void lookupButton(const CodeField& f) {
        Update();
        if (lookUp(f, wnd::fieldText(rec(), f.assetField))) lookupCompleted(f, rec());
        refresh();
    }

    void pickDate(AssetField field) {
        Update();
        bool chosen = false;
        const int32_t d = dialogs::selectDate(int32_t(rec()[field].num()), &chosen);
        if (chosen) rec()[field] = d;
        window().display(idOf(field));
    }

    // The picture file: kept relative to the data folder when it lies in it.
    // A name longer than the field would name another file once cut, so it
    // is refused.
    void pickPicture() {
        Update();
        std::optional<std::filesystem::path> chosen = dialogs::askSelectFile("Photo Image File");
        if (chosen) {
            namespace fs = std::filesystem;
            std::error_code ec;
            std::string name = chosen->string();
            const fs::path rel = chosen->lexically_relative(fs::current_path(ec));
            if (!ec && !rel.empty() && *rel.begin() != "..") name = rel.string();
            const int width = rec().def().fields[ASS::PICTUREFILE].size;
            if (int(name.size()) > width) {
                Message("The name of the picture file is longer than " + std::to_string(width) +
                        " characters and cannot be kept with the asset.  Choose a file whose name and folder are "
                        "shorter.");
            } else {
                rec()[ASS::PICTUREFILE] = name;
                window().display(idOf(ASS::PICTUREFILE));
            }
        }
        showPicture();
    }

    // The image control shows the file; it is only ever read as an image.
    void showPicture() { window().setImage(kImage, wnd::fieldText(rec(), ASS::PICTUREFILE)); }

    void showProgress() {
        const HistoryProgress& p = run_.progress();
        msg1 = p.assetNo;
        msg2 = p.monthDate;
        msg3 = p.status;
        for (const char* id : {kMsg1, kMsg2, kMsg3}) window().display(id);
    }

    // The Compute button: the asset's history up to the compute date, with
    // a progress window that can cancel it (nothing is written then).
    void compute() {
        Update();
        // A new asset's history is stored with it at Save, which gives the
        // defaults not reached yet: the computation works on the asset as
        // it will be stored. (A stored asset is computed as stored.)
        if (request == Request::Insert && !defaultsGiven()) return;
        msg1.clear();
        msg2 = 0;
        msg3.clear();
        const HistoryMode mode = request == Request::Insert ? HistoryMode::Insert : HistoryMode::Change;
        const HistoryStart started = run_.start(mode);
        if (started != HistoryStart::Started) {
            if (run_.refusal()) fw::show(*run_.refusal());
            if (started == HistoryStart::AlreadyDone) msg3 = run_.progress().status;
            refresh();
            return;
        }
        db::Record& a = rec();
        const int32_t upTo = int32_t(a[ASS::UPDDATE].num());
        const std::string depMtd = wnd::fieldText(a, ASS::DepMtd);
        int total = 0;
        if (depMtd == "S" || depMtd == "R") total += passMonths(int32_t(a[ASS::DepStart].num()), upTo);
        if (dep::allowanceMethod(wnd::fieldText(a, ASS::CAMtd)) != dep::AllowanceMethod::None)
            total += passMonths(int32_t(a[ASS::CAStart].num()), upTo);
        refresh();
        showProgress();

        dialogs::ProcessWindow progress("UpdAssetCompute");
        if (progress.Init() == Level::Benign) {
            int done = 0;
            progress.SetUserText(msg3);
            progress.SetPercent(0);
            std::function<bool()> tick = [&] {
                const bool more = run_.step(kMonthsPerTick);
                done = more ? std::min(total, done + kMonthsPerTick) : total;
                showProgress();
                progress.SetUserText(msg3);
                progress.SetPercent(total > 0 ? done * 100 / total : 100);
                return more;
            };
            std::function<void()> cancel = [&] { run_.cancel(); };
            progress.Drive(tick, cancel);
        } else {
            run_.cancel();
        }
        progress.Kill();

        if (run_.state() == dep::RunState::Running) run_.finish();
        if (run_.state() == dep::RunState::Failed && run_.refusal()) fw::show(*run_.refusal());
        msg1.clear();
        msg2 = 0;
        msg3 = run_.state() == dep::RunState::Done ? run_.progress().status : std::string();
        if (run_.state() == dep::RunState::Done && mode == HistoryMode::Change) {
            storedByCompute_ = true;
            afterCompute_ = rec().slots();
            afterComputeMemo_ = rec().memo;
        }
        refresh();
    }

    fw::View valueView_;
    wnd::BrowseClass values_;
    wnd::AutoSizeListBoxClass autoSize_;
    HistoryRun run_;
    bool storedByCompute_ = false;
    std::vector<db::Slot> afterCompute_;
    std::string afterComputeMemo_;
};

}  // namespace

void UpdAsset() {
    detail::buffer(ASS::Table);
    AssetForm form;
    form.Run();
}

}  // namespace qm::reg
