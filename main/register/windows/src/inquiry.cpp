// The asset inquiry: a chooser of six read-only browses of the register
// (by asset number, by abbreviation, and limited to one category, location,
// cost centre or branch), each with a panel of five tabs that shows
// everything the register holds about the highlighted asset. Nothing here
// writes a table.
#include <array>
#include <string>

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

constexpr const char* kList = "?BROWSE:1";
constexpr const char* kSheet = "?SHEET1";
// Names the picture control both where the panel creates it and where sync() loads the asset's
// photo into it.
constexpr const char* kImage = "?IMAGE1";
constexpr const char* kLookup = "?LOOKUP";
constexpr const char* kStripes = "StripesCream.gif";

// The wallpapers of the by-branch inquiry, by the company's browse code.
constexpr std::array<std::pair<const char*, const char*>, 25> kBranchWallpapers = {{
    {"A1", "ww04bgc.gif"},   {"A2", "wwpap2.gif"},    {"A3", "wwyelroc.gif"}, {"A4", "wwyelwea.gif"},
    {"A5", "ww120a.jpg"},    {"A6", "ww24bgc.jpg"},   {"A7", "ww397c3.jpg"},  {"A8", "wwacd1.jpg"},
    {"A9", "wwacd2.jpg"},    {"A0", "wwbg5.jpg"},     {"B1", "wwbluew1.jpg"}, {"B2", "wwbluew5.jpg"},
    {"B3", "wwco38.jpg"},    {"B4", "wwco40.jpg"},    {"B5", "wwco41.jpg"},   {"B6", "wwco53.jpg"},
    {"B7", "wwco56.jpg"},    {"B8", "wwpa04.jpg"},    {"B9", "wwpa1045.jpg"}, {"B0", "wwpa1049.jpg"},
    {"C1", "wwpa42.jpg"},    {"C2", "wwpi1.jpg"},     {"C3", "wwpi2.jpg"},    {"C4", "wwplasm.jpg"},
    {"C5", "wwzarean.jpg"},
}};

// What the code field of a ranged browse looks like.
struct CodeEntry {
    // Looked up by codeEntry(), so it must equal the procedure name of the ranged browse letter
    // for letter.
    const char* procedure;
    const char* id;
    // In characters, not dialog units. It sets the entry's picture, its width on the window and
    // the position of the lookup button beside it.
    int width;
    const char* tip;
    const char* msg;
};
// Appended to each of the tips in the table below, which is why it starts with a line break.
constexpr const char* kCodeTipTail = "\nor click the button on the right to display \na list for selection";
const std::array<CodeEntry, 4> kCodeEntries = {{
    {"InqAssetCat", "?CAT:CODE", 4, "Enter up to 4 alpha-numeric characters", "Asset Category Code"},
    {"InqAssetLoc", "?LOC:CODE", 6, "Enter up to 6 alpha-numeric characters", "Location Code"},
    {"InqAssetCost", "?COS:CODE", 5, "Enter up to 4 alpha-numeric characters", ""},
    {"InqAssetBra", "?BRA:CODE", 6, "Enter up to 6 alpha-numeric characters", ""},
}};

// Finds the code field of a ranged browse by its procedure name. A browse that is ranged but has
// no row in the table ends in an exception while its window is being defined; a new ranged inquiry
// therefore needs a row here as well.
const CodeEntry& codeEntry(std::string_view procedure) {
    for (const CodeEntry& e : kCodeEntries)
        if (procedure == e.procedure) return e;
    throw std::out_of_range("no code field for " + std::string(procedure));
}

// The locator entry of a whole-register browse.
std::string locatorId(const InquiryBrowse& b) {
    return b.locatorField == ASS::ABBREV ? "?ASS:ABBREV" : "?ASS:ASSETNO:2";
}

// The window's own values, made before the window that binds them.
struct PanelVars {
    // Texts and figures that sync() derives from the asset, its vendor and the company's formats.
    // The controls hold references to them, so a new value reaches the screen when sync() redraws
    // the window.
    std::string ldisposal, iqStatus, method;
    std::string datePur, dateDep, dateCA, dateDisp, dateYtd;
    std::string tel, fax, hp;
    std::string remarks;
    Decimal nbvDep, nbvCA;
};

// Width of the description column in the list. The by-name browse, which puts the description
// first, gets the narrowest one; the category and branch browses get the widest.
int descriptionWidth(std::string_view procedure) {
    if (procedure == "InqAssetCat" || procedure == "InqAssetBra") return 140;
    if (procedure == "InqAssetName") return 50;
    return 90;
}

// Builds the window for the six browses from one entry of the inquiry table. b.ranged() decides
// between a code field above the list and a locator below it; the panel on the right is the same
// for the six, apart from the Exit button's tip. The references to v and to the record buffers
// must stay valid while the window lives.
WindowDef inquiryDef(const InquiryBrowse& b, PanelVars& v) {
    db::Record& a = detail::buffer(ASS::Table);
    WindowDef d{.title = std::string(b.title),
                .help = std::string(b.helpKey),
                .wallpaper = frame::kWheat,
                .at = {0, 0, 484, 250},
                .mdi = true};
    std::vector<Control>& c = d.controls;
    // A ranged browse needs room above the list: its code description ends at y 31, so the list
    // starts at 34. The height of 204 - listTop, 170 or 196, makes the list end at y 204 in both
    // cases.
    const int listTop = b.ranged() ? 34 : 8;

    if (b.ranged()) {
        const CodeEntry& ce = codeEntry(b.procedure);
        db::Record& code = detail::buffer(b.codeTable);
        // An entry for 4 characters is 4 + 24 = 28 wide and ends at x 36; the lookup button then
        // stands at 14 + 24 = 38. Both follow from the width, so a longer code pushes the button
        // along by itself.
        c.push_back(entry(ce.id, "@s" + std::to_string(ce.width), {8, 8, 4 + 6 * ce.width, 10},
                          Var(code, b.codeField))
                        .withTip(std::string(ce.tip) + kCodeTipTail)
                        .withMsg(ce.msg));
        c.push_back(button(kLookup, "...", {14 + 6 * ce.width, 7, 12, 12})
                        .withTip("Display a list for selection")
                        .lookingUp(ce.id));
        // Reads the same code record as the entry, so it shows the description belonging to
        // whatever record a fetch or a lookup has put in that buffer.
        c.push_back(display("?CODE:DESCRIPTION", "@s30", {8, 21, 150, 10}, Var(code, b.codeDesc)));
    }

    ListColumn number{.header = "Asset No", .width = 40, .indent = 2, .picture = "@s16", .resizable = true};
    ListColumn description{.header = "Description",
                           .width = descriptionWidth(b.procedure),
                           .indent = 2,
                           .picture = "@s20",
                           .resizable = true};
    // The column order must match the constructor's addColumn() calls: number and description,
    // swapped for the by-name browse, then model, serial, purchase date and quantity.
    std::vector<ListColumn> cols;
    if (b.procedure == "InqAssetName")
        cols = {description, number};
    else
        cols = {number, description};
    cols.push_back({.header = "Model", .width = 60, .indent = 2, .picture = "@s15", .resizable = true});
    cols.push_back({.header = "Serial", .width = 60, .indent = 2, .picture = "@s15", .resizable = true});
    cols.push_back({.header = "Pur Date", .width = 40, .indent = 2, .picture = "@d6", .resizable = true});
    cols.push_back({.header = "Quantity",
                    .width = 20,
                    .align = Align::Decimal,
                    .headerAlign = Align::Center,
                    .picture = "@n5.0",
                    .resizable = true});
    const char* listTip = b.ranged() ? "Asset listing matching the \nLocation selection above"
                                     : "Asset listing By Asset No";
    c.push_back(list(kList, {8, listTop, 206, 204 - listTop}, cols)
                    .withTip(listTip)
                    .withMsg("Browsing Records")
                    .withColors(detail::inquiryListColors())
                    .withUnderlinedHeadings());
    // A browse without a range has a locator under the list, at y 216. The entry writes to the
    // asset buffer, where TakeAccepted() picks the typed value up.
    if (!b.ranged()) {
        const bool byNumber = b.locatorField == ASS::AssetNo;
        c.push_back(button("?SEARCHICON", "", {8, 215, 12, 12}).withImage("Search.ico"));
        c.push_back(
            entry(locatorId(b), byNumber ? "@s16" : "@s5", {22, 216, byNumber ? 70 : 30, 10}, Var(a, b.locatorField))
                .withTip(byNumber ? "Asset Number:\nEnter up to 16 alpha-numeric characters\nand press Tab key"
                                  : "Abbreviation of Asset Description:\nEnter up to 5 alpha-numeric "
                                    "characters\nand press Tab key")
                .withMsg(byNumber ? "Asset Number" : "Abbreviation of asset description"));
    }

    // ---- the panel ----
    c.push_back(display("?ASS:DESCRIPTION", "@s100", {222, 8, 254, 10}, Var(a, ASS::Description)));
    c.push_back(display("?ASS:ASSETNO", "@s16", {222, 20, 80, 10}, Var(a, ASS::AssetNo)));
    c.push_back(sheet(kSheet, {220, 32, 258, 186}));
    const char* tabs[][2] = {{"?TAB:GENERAL", "General"},
                             {"?TAB:DEPRECIATION", "Depreciation"},
                             {"?TAB:REMARKS", "Remarks"},
                             {"?TAB:VENDOR", "Vendor"},
                             {"?TAB:PHOTO", "Photo Image"}};
    // The first four tabs stand on the striped picture.
    for (auto& t : tabs) {
        // The tabs are added in the order of the array, which is the order they appear in on the
        // sheet.
        c.push_back(tab(t[0], t[1], kSheet));
        // The test compares addresses to spot the fifth tab, the photo. It works because t is a
        // reference into the array; with a copy, the addresses would never be equal and the photo
        // tab would get the stripes too. A tab inserted before the photo changes the index.
        if (&t != &tabs[4]) c.back().image = kStripes;
    }
    // Row n starts at 50 + 13n: row 0 at 50, row 10 at 180, and row 11, the last one used, at 193,
    // still inside the sheet that ends at 218.
    auto y = [](int n) { return 50 + 13 * n; };
    // The default width of 56 takes a prompt from x 226 to 282, just short of the values at 284.
    auto label = [&](std::string id, std::string text, int x, int n, const char* parent, int w = 56) {
        c.push_back(prompt(std::move(id), std::move(text), {x, y(n), w, 10}).in(parent));
    };
    // Inside this lambda v is the binding passed in and hides the PanelVars of the same name.
    auto show = [&](std::string id, std::string pic, int x, int n, int w, Var v, const char* parent) {
        c.push_back(display(std::move(id), std::move(pic), {x, y(n), w, 10}, v).in(parent));
    };

    // General
    {
        const char* t = "?TAB:GENERAL";
        // One row of the General tab for a code held by the asset. The panel shows the description
        // from the code's own table and not the code itself.
        struct CodeRow {
            const char* prompt;
            std::string_view table;
            db::AnyField desc;
            const char* lookup;
        };
        const std::array<CodeRow, 5> codes = {{{"Type ", TYP::Table, TYP::Description, "?TYP"},
                                               {"Category ", CAT::Table, CAT::Description, "?CAT"},
                                               {"Branch", BRA::Table, BRA::Desc, "?BRA"},
                                               {"Location ", LOC::Table, LOC::Desctription, "?LOC"},
                                               {"Cost Center", COS::Table, COS::Description, "?COS"}}};
        // The index is also the row on the page, so the array order is the screen order, and rows
        // 5 onwards belong to the controls that follow. A sixth code would need the loop bound
        // raised and those rows moved down.
        for (int i = 0; i < 5; ++i) {
            label(std::string("?PROMPT:") + std::string(codes[i].table), codes[i].prompt, 226, i, t);
            // The description is read from the code table's buffer, which the joins set up in
            // AssetInquiry's constructor fill for the asset. A table shown here without a join
            // there would not follow the highlight. The control id is made from the field's name.
            show("?" + std::string(codes[i].desc.name), "@s25", 284, i, 120,
                 Var(detail::buffer(codes[i].table), codes[i].desc), t);
        }
        label("?PROMPT:INDEXCODE", "Index Code", 226, 5, t);
        show("?ASS:INDEXCODE", "@s9", 284, 5, 44, Var(a, ASS::IndexCode), t);
        label("?PROMPT:SUBOBJECT", "Sub Object", 340, 5, t, 50);
        show("?ASS:SUBOBJECT", "@s5", 392, 5, 30, Var(a, ASS::SubObject), t);
        label("?PROMPT:MODEL", "Model No ", 226, 6, t);
        show("?ASS:MODEL", "@s20", 284, 6, 100, Var(a, ASS::Model), t);
        label("?PROMPT:SERIAL", "Serial No ", 226, 7, t);
        show("?ASS:SERIAL", "@s20", 284, 7, 100, Var(a, ASS::Serial), t);
        label("?PROMPT:PURDATE", "Pur. Date ", 226, 8, t);
        show("?VARDATEPUR", "@s15", 284, 8, 50, Var(v.datePur), t);
        label("?PROMPT:QUANTITY", "Quantity ", 340, 8, t, 50);
        show("?ASS:QUANTITY", "@n5.0", 392, 8, 30, Var(a, ASS::Quantity), t);
        label("?PROMPT:PURPRICE", "Pur. Price ", 226, 9, t);
        // Rows 9 and 10 hold two amounts each. The left one runs from x 266 to 336, so that it
        // ends before the right-hand prompt at 340.
        show("?ASS:PURPRICE", "@n18.2", 266, 9, 70, Var(a, ASS::PurPrice), t);
        label("?PROMPT:INSVALUE", "Insured Value", 340, 9, t, 50);
        show("?ASS:INSVALUE", "@n18.2", 392, 9, 70, Var(a, ASS::InsValue), t);
        label("?PROMPT:SCRAPVAL", "Scrap Value ", 226, 10, t);
        show("?ASS:SCRAPVAL", "@n18.2", 266, 10, 70, Var(a, ASS::ScrapVal), t);
        label("?PROMPT:TAXVALUE", "Tax Value ", 340, 10, t, 50);
        show("?ASS:TAXVALUE", "@n18.2", 392, 10, 70, Var(a, ASS::TaxValue), t);
    }

    // Depreciation
    {
        const char* t = "?TAB:DEPRECIATION";
        c.push_back(literal("?HEAD:DEPRECIATION", "Depreciation", {320, y(0), 70, 10}).in(t));
        c.push_back(literal("?HEAD:ALLOWANCES", "Cap. Allowances", {400, y(0), 70, 10}).in(t));
        label("?PROMPT:VALUE", "Value", 226, 1, t, 90);
        // Depreciation starts from the purchase price and allowances from the tax value. sync()
        // subtracts from these same two fields, so the Value row and the Net Book Value row of a
        // column belong together.
        show("?DEP:VALUE", "@n18.2", 320, 1, 70, Var(a, ASS::PurPrice), t);
        show("?CA:VALUE", "@n18.2", 400, 1, 70, Var(a, ASS::TaxValue), t);
        label("?PROMPT:METHOD", "Method", 226, 2, t, 90);
        show("?METHOD", "@s20", 320, 2, 70, Var(v.method), t);
        // A fixed text: the method of the allowances is not read from the record, unlike that of
        // depreciation beside it.
        c.push_back(literal("?CA:METHOD", "Straight Line", {400, y(2), 70, 10}).in(t));
        label("?PROMPT:INITRATE", "Initial Allowance", 226, 3, t, 90);
        show("?ASS:INITRATE", "@N6.2", 400, 3, 30, Var(a, ASS::InitRate), t);
        c.push_back(literal("?PCT:INITRATE", "%", {432, y(3), 8, 10}).in(t));
        label("?PROMPT:RATES", "Annual Depn / Allowance", 226, 4, t, 90);
        show("?ASS:DEPRATE", "@N6.2", 320, 4, 30, Var(a, ASS::DepRate), t);
        c.push_back(literal("?PCT:DEPRATE", "%", {352, y(4), 8, 10}).in(t));
        show("?ASS:CARATE", "@N6.2", 400, 4, 30, Var(a, ASS::CARate), t);
        c.push_back(literal("?PCT:CARATE", "%", {432, y(4), 8, 10}).in(t));
        label("?PROMPT:COMMENCE", "Commence Date", 226, 5, t, 90);
        show("?VARDATEDEP", "@s15", 320, 5, 60, Var(v.dateDep), t);
        show("?VARDATECA", "@s15", 400, 5, 60, Var(v.dateCA), t);
        label("?PROMPT:CURRENT", "Current Mth to", 226, 6, t, 52);
        // The date completes the prompt, as in "Current Mth to" followed by a date. The prompt is
        // cut to 52 so that it ends at x 278, where the date starts, and the date ends at 318,
        // before the first amount.
        show("?VARDATEYTD", "@s15", 278, 6, 40, Var(v.dateYtd), t);
        show("?ASS:DEPMTH", "@n16.2", 320, 6, 70, Var(a, ASS::DepMth), t);
        show("?ASS:CAMTH", "@n16.2", 400, 6, 70, Var(a, ASS::CAMTH), t);
        label("?PROMPT:YTD", "Year To Date", 226, 7, t, 90);
        show("?ASS:DEPYTD", "@n18.2", 320, 7, 70, Var(a, ASS::DepYtd), t);
        show("?ASS:CAYTD", "@n18.2", 400, 7, 70, Var(a, ASS::CAYtd), t);
        label("?PROMPT:PRIOR", "Accum. Prior Years", 226, 8, t, 90);
        show("?ASS:DEPPRIOR", "@n18.2", 320, 8, 70, Var(a, ASS::DepPrior), t);
        show("?ASS:CAPRIOR", "@n18.2", 400, 8, 70, Var(a, ASS::CAPrior), t);
        label("?PROMPT:NBV", "Net Book Value", 226, 9, t, 90);
        // The two net book values have a place for a minus sign in their pictures, which the other
        // amounts on this page lack.
        show("?NBVDEP", "@n-18.2", 320, 9, 70, Var(v.nbvDep), t);
        show("?NBVCA", "@n-18.2", 400, 9, 70, Var(v.nbvCA), t);
    }

    // Remarks
    {
        const char* t = "?TAB:REMARKS";
        label("?PROMPT:LDISPOSAL", "Type of Disposal ", 226, 0, t, 64);
        show("?LDISPOSAL", "@s5", 292, 0, 30, Var(v.ldisposal), t);
        label("?PROMPT:IQSTATUS", "Status", 360, 0, t, 30);
        show("?IQSTATUS", "@s6", 392, 0, 40, Var(v.iqStatus), t);
        label("?PROMPT:DISPDATE", "Date of Disposal", 226, 1, t, 64);
        show("?VARDATEDISP", "@s15", 292, 1, 60, Var(v.dateDisp), t);
        label("?PROMPT:DISPAMT", "Disposal Amount", 226, 2, t, 64);
        show("?ASS:DISPAMT", "@n18.2", 292, 2, 70, Var(a, ASS::DispAmt), t);
        c.push_back(group("?GROUP:NUMBERS", "", {224, y(3) - 2, 248, 44}).in(t));
        // The four numbers name the group as their parent, not the tab; the group in turn stands
        // on the tab.
        const char* g = "?GROUP:NUMBERS";
        label("?PROMPT:PONO", "PO Number", 228, 3, g, 46);
        show("?ASS:PONO", "@s8", 276, 3, 50, Var(a, ASS::PONo), g);
        label("?PROMPT:PVNO", "PV Number", 340, 3, g, 46);
        show("?ASS:PVNO", "@s15", 388, 3, 70, Var(a, ASS::PVNo), g);
        label("?PROMPT:CERNO", "CER Number", 228, 4, g, 46);
        show("?ASS:CERNO", "@s15", 276, 4, 60, Var(a, ASS::CERNo), g);
        label("?PROMPT:POVP", "PO/VP", 340, 4, g, 46);
        show("?ASS:POVP", "@s9", 388, 4, 50, Var(a, ASS::POVP), g);
        // Bound to a string of the window's own, into which sync() copies the asset's memo.
        c.push_back(textBox("?ASS:REMARKS", {224, y(6), 248, 80}, Var(v.remarks)).in(t));
    }

    // Vendor
    {
        const char* t = "?TAB:VENDOR";
        db::Record& ven = detail::buffer(VEN::Table);
        label("?PROMPT:VENNAME", "Vendor's Name", 226, 0, t);
        show("?VEN:NAME", "@s35", 284, 0, 160, Var(ven, VEN::Name), t);
        label("?PROMPT:CONTACT", "Contact", 226, 1, t);
        show("?VEN:CONTACT", "@s35", 284, 1, 160, Var(ven, VEN::Contact), t);
        c.push_back(button("?ICON:MAIL", "", {230, y(2), 14, 14}).withImage("Mailbox.ico").in(t));
        // Address line i goes to row 1 + i, so the four lines fill rows 2 to 5 between the contact
        // and the e-mail address.
        for (int i = 1; i <= 4; ++i) {
            // The field is named by a string put together at run time, VEN:Addr1 to VEN:Addr4. The
            // compiler can't check it against the dictionary, so a renamed field would show up
            // only when the window is built.
            const std::string f = "VEN:Addr" + std::to_string(i);
            show("?" + f, "@s35", 284, 1 + i, 160, Var(ven, f), t);
        }
        c.push_back(button("?ICON:EMAIL", "", {230, y(6), 14, 14}).withImage("Email.ico").in(t));
        show("?VEN:EMAIL", "@s40", 284, 6, 170, Var(ven, VEN::Email), t);
        c.push_back(button("?ICON:TEL", "", {230, y(7) + 2, 14, 14}).withImage("Phone.ico").in(t));
        show("?VARTEL", "@s20", 250, 7, 80, Var(v.tel), t);
        c.push_back(button("?ICON:FAX", "", {340, y(7) + 2, 14, 14}).withImage("Fax.ico").in(t));
        show("?VARFAX", "@s20", 360, 7, 80, Var(v.fax), t);
        c.push_back(button("?ICON:HP", "", {230, y(9), 14, 14}).withImage("Mobile.ico").in(t));
        show("?VARHP", "@s20", 250, 9, 80, Var(v.hp), t);
    }

    // Photo Image
    {
        const char* t = "?TAB:PHOTO";
        // Created without a picture; sync() loads the asset's file into it. The image ends at y
        // 183, above the file name in row 11.
        c.push_back(image(kImage, "", {226, y(0), 192, 133}).in(t));
        show("?ASS:PICTUREFILE", "@s64", 226, 11, 240, Var(a, ASS::PICTUREFILE), t);
    }

    c.push_back(button("?INSERT:3", "&Insert", {364, 226, 50, 16}).asHidden());
    c.push_back(button("?CLOSE", "E&xit", {424, 226, 50, 16}).withTip(b.ranged() ? "Cancel & Exit" : "Exit"));
    return d;
}

// Control ids for a read-only browse: the ids of the select, insert, change and delete buttons are
// emptied, while the list and the close button keep the defaults.
wnd::BrowseControls inquiryControls() {
    wnd::BrowseControls c;
    c.select.clear();
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    return c;
}

// Runs one of the six browses. The inherited browse lists the assets, its joins bring the code
// descriptions and the vendor into their buffers, and sync() turns these into the panel's texts.
// TakeAccepted() deals with what moves the list by typing: a code for a ranged browse, a locator
// for the others.
class AssetInquiry : private PanelVars, public detail::RegisterBrowse {
public:
    // PanelVars is the first base and so is constructed before inquiryDef() binds controls to its
    // members. The order of the two bases must stay as it is.
    explicit AssetInquiry(const InquiryBrowse& b)
        : RegisterBrowse(std::string(b.procedure), inquiryDef(b, static_cast<PanelVars&>(*this)), ASS::Table,
                         inquiryControls()),
          b_(b),
          asset_(detail::buffer(ASS::Table)) {
        db::Record& a = asset_;
        if (b.procedure == "InqAssetName") {
            browse.addColumn(a, ASS::Description, "@s20");
            browse.addColumn(a, ASS::AssetNo, "@s16");
        } else {
            browse.addColumn(a, ASS::AssetNo, "@s16");
            browse.addColumn(a, ASS::Description, "@s20");
        }
        browse.addColumn(a, ASS::Model, "@s15");
        browse.addColumn(a, ASS::Serial, "@s15");
        browse.addColumn(a, ASS::PurDate, "@d6");  // day/month/year whatever the company's format
        browse.addColumn(a, ASS::Quantity, "@n5.0");

        // The descriptions and the vendor of each asset.
        const std::pair<db::TableId, std::pair<db::AnyKey, db::AnyField>> joins[] = {
            {BRA::Table, {BRA::CodeKey, ASS::Branch}},    {VEN::Table, {VEN::VendorNoKey, ASS::VendNo}},
            {COS::Table, {COS::CodeKey, ASS::CostCtr}},  {LOC::Table, {LOC::CodeKey, ASS::Location}},
            {CAT::Table, {CAT::CodeKey, ASS::Category}}, {TYP::Table, {TYP::CodeKey, ASS::Type}}};
        // Each join finds the record whose key matches the code in the given asset field. None of
        // the joined tables gets a column in the list; the panel reads them straight from their
        // buffers.
        for (const auto& [table, j] : joins) {
            detail::buffer(table);
            view.addJoin(fw::Access(table).table(), j.first, std::vector<int>{j.second});
        }

        // A ranged browse takes its limiting value from the code table's buffer, the one the code
        // field edits. Changing the code there and moving to the top is therefore enough to list
        // another code's assets. Without a range the asset record stands in.
        const db::Record& code = b.ranged() ? detail::buffer(b.codeTable) : a;
        applyTo(view, b, code);
        // view.range() is read here, so applyTo() has to run first.
        browse.addSort({fw::ViewOrder::byKey(b.orderKey), view.range(),
                        b.entryLocator ? fw::Locator::Entry : fw::Locator::Step});
    }

    // The first sync() fills the panel before any event arrives. It is left out unless the base
    // reports Benign, as it needs an open window and a loaded list.
    Level Init() override {
        Level l = RegisterBrowse::Init();
        if (l == Level::Benign) sync();
        return l;
    }

    // Whatever moved the list, the panel follows the highlighted asset.
    Level TakeEvent() override {
        Level l = RegisterBrowse::TakeEvent();
        if (l != Level::Fatal && !dead && window().isOpen()) sync();
        return l;
    }

    Level TakeAccepted() override {
        const Event& e = event_;
        if (b_.ranged()) {
            // Taken from the same table that named the control in inquiryDef(), so the two ids
            // agree.
            const std::string codeId = codeEntry(b_.procedure).id;
            if (e.on(codeId)) {
                codeAccepted(codeId);
                return Level::Benign;
            }
            if (e.on(kLookup)) {
                Update();
                // The response isn't looked at: the list is filled again for whatever code the
                // buffer holds once the lookup returns, even if nothing was chosen.
                detail::callProcedure(b_.lookup, Request::Select);
                refill();
                return Level::Benign;
            }
        } else if (e.on(locatorId(b_))) {
            // The list moves to the first asset at or after the typed value.
            const std::string typed = wnd::fieldText(asset_, b_.locatorField);
            browse.moved(browse.list().locate(typed));
            browse.Show();
            window().select(kList);
            return Level::Benign;
        }
        return RegisterBrowse::TakeAccepted();
    }

private:
    // The list from the first asset of the code now in the code field.
    void refill() {
        browse.moved(browse.list().toTop());
        browse.Show();
    }

    // Checks a typed code before the list follows it. A known code is fetched, which also brings
    // in its description; for an unknown one the lookup opens, and the list is refilled only if a
    // choice is completed there.
    void codeAccepted(const std::string& id) {
        const db::Record& code = detail::buffer(b_.codeTable);
        // An empty code is neither fetched nor looked up; it goes straight to the refill.
        if (!wnd::fieldText(code, b_.codeField).empty()) {
            fw::FileManager& fm = fw::Access(b_.codeTable);
            // The order of the two tests matters: the lookup opens only when the fetch has failed,
            // so a code that exists is accepted without a second window.
            if (!fm.TryFetch(b_.codeKey) && detail::callProcedure(b_.lookup, Request::Select) != Response::Completed) {
                // The typed code stays; the list is left as it was.
                window().select(id);
                return;
            }
        }
        refill();
    }

    // Brings the panel in line with the asset buffer. It runs after each event that leaves the
    // window open, so it is called far more often than the highlight moves, and the costly steps,
    // the photo and the wallpaper, first check whether anything has changed.
    void sync() {
        db::Record& a = asset_;
        // An empty list, such as a code without assets, leaves no row to fill the buffer. Clearing
        // the record and its memo keeps the panel from showing the asset seen before.
        if (browse.list().empty()) {
            a.clear();
            a.memo.clear();
        }
        const std::string disposal = wnd::fieldText(a, ASS::Disposal);
        // Any disposal code other than S or C, including none, leaves the field blank.
        ldisposal = disposal == "S" ? "Sale" : disposal == "C" ? "Scrap" : "";
        // Only O counts as open; a blank status reads as closed.
        iqStatus = wnd::fieldText(a, ASS::Status) == "O" ? "Open" : "Closed";
        method = wnd::fieldText(a, ASS::DepMtd) == "S" ? "Straight Line" : "Reducing Balance";
        // Worked out from the balances on the asset record: a price of 1000.00, 100.00 this year
        // and 300.00 from prior years leave 600.00. The current month's figure on the same page
        // takes no part.
        nbvDep = a[ASS::PurPrice].dec() - a[ASS::DepYtd].dec() - a[ASS::DepPrior].dec();
        nbvCA = a[ASS::TaxValue].dec() - a[ASS::CAYtd].dec() - a[ASS::CAPrior].dec();
        // The company's format applies to the panel's dates, so they can look different from the
        // purchase date in the list, which has a fixed picture.
        auto date = [&](db::FieldId<AssetTable> f) { return detail::companyDate(int32_t(a[f].num())); };
        datePur = date(ASS::PurDate);
        dateDep = date(ASS::DepStart);
        dateCA = date(ASS::CAStart);
        dateDisp = date(ASS::DispDate);
        dateYtd = date(ASS::LASTUPDATE);
        const db::Record& ven = detail::buffer(VEN::Table);
        tel = detail::companyPhone(ven.text(VEN::Tel), false);
        fax = detail::companyPhone(ven.text(VEN::Fax), false);
        hp = detail::companyPhone(ven.text(VEN::HdPhone), true);
        remarks = a.memo;
        Window& w = window();
        const std::string picture = wnd::fieldText(a, ASS::PICTUREFILE);
        // Setting the image only when the name differs avoids loading the same file again after
        // every event. An asset without a picture has an empty name, which replaces the previous
        // asset's photo.
        if (w.control(kImage).image != picture) w.setImage(kImage, picture);
        // The by-branch browse alone takes its background from the company record, and it does so
        // only while it lists at least one asset.
        if (b_.procedure == "InqAssetBra" && !browse.list().empty()) {
            const db::Record& com = wnd::readCompany();
            const std::string file = branchWallpaperFile(com.padded(COM::WALLBROWSE));
            // An unknown code gives an empty file name and leaves the present wallpaper in place.
            // The second test keeps the same file from being set again at each event.
            if (!file.empty() && w.def().wallpaper != file) w.setWallpaper(file, true);
        }
        w.display();
    }

    // Refers to the entry handed to the constructor, which has to outlive the window.
    const InquiryBrowse& b_;
    db::Record& asset_;
};

// Uses the entry without testing it, so the procedure name must be one that inquiryBrowse() can
// find. The same name also selects the column order, the description width and the code field, so
// it must be spelt as in those comparisons.
void runInquiry(std::string_view procedure) {
    const InquiryBrowse* b = inquiryBrowse(procedure);
    detail::buffer(ASS::Table);
    AssetInquiry w(*b);
    w.Run();
}

}  // namespace

// Maps a browse code to its wallpaper, or to an empty string if there is none. Code and table keys
// are both brought to three characters, so "A1" and "A1 " find the same file, while "A12" and an
// empty code find nothing. It stands outside the unnamed namespace, so other sources can call it
// as well.
std::string branchWallpaperFile(std::string_view code) {
    // Cutting to three characters first means that trailing blanks of a longer field don't prevent
    // a match: "A1" followed by eight blanks still becomes "A1 ".
    std::string padded(code.substr(0, std::min<std::size_t>(code.size(), 3)));
    padded.resize(3, ' ');
    for (const auto& [c, file] : kBranchWallpapers) {
        std::string key(c);
        key.resize(3, ' ');
        if (key == padded) return file;
    }
    return {};
}

void InqAssetNo() { runInquiry("InqAssetNo"); }
void InqAssetName() { runInquiry("InqAssetName"); }
void InqAssetCat() { runInquiry("InqAssetCat"); }
void InqAssetLoc() { runInquiry("InqAssetLoc"); }
void InqAssetCost() { runInquiry("InqAssetCost"); }
void InqAssetBra() { runInquiry("InqAssetBra"); }

// Button i stands at 6 + 38i with a width of 36, so the sixth ends at 232 in a window 236 wide; a
// seventh would need a wider window and a higher loop bound. The map below ties buttons to
// procedures by id, so its order is free but its ids must match the table's.
void InqAsset() {
    WindowDef d{.title = "View Asset Records",
                .help = "~ViewAssets",
                .wallpaper = "wformf32.jpg",
                .at = {0, 0, 236, 36},
                .mdi = true,
                .modal = false};
    const char* buttons[][3] = {{"?BUTTON:ASSET", "&Asset", "View Asset By Asset No"},
                                {"?BUTTON:DESC", "&Desc", "View Asset By Asset Name"},
                                {"?BUTTON:BRANCH", "&Branch", "View Asset By Branch"},
                                {"?BUTTON:CATEGORY", "Cate&gory", "View Asset By Category"},
                                {"?BUTTON:LOCATION", "&Location", "View Asset By Location"},
                                {"?BUTTON:COST", "&Cost", "View Asset By Cost Center"}};
    for (int i = 0; i < 6; ++i)
        d.controls.push_back(button(buttons[i][0], buttons[i][1], {6 + 38 * i, 10, 36, 16}).withTip(buttons[i][2]));
    detail::Chooser w("InqAsset", std::move(d),
                      {{"?BUTTON:ASSET", InqAssetNo},
                       {"?BUTTON:DESC", InqAssetName},
                       {"?BUTTON:BRANCH", InqAssetBra},
                       {"?BUTTON:CATEGORY", InqAssetCat},
                       {"?BUTTON:LOCATION", InqAssetLoc},
                       {"?BUTTON:COST", InqAssetCost}});
    w.Run();
}

}  // namespace qm::reg
