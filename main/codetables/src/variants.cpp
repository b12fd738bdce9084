// The eleven code tables as data: each browse's title, help topic, tables,
// orders and columns and the level flag that guards it; each form's title,
// help topic, tables, recall key and fields; and the form class of the
// tables that do more than the pattern.
#include "variants.h"

#include <stdexcept>

#include "form.h"
#include "qm/codetables/codetables.h"
#include "qm/dict/setup.h"
#include "qm/frame/globals.h"
#include "qm/ui/runtime.h"
#include "qm/dict/fields.h"

namespace qm::codetables {

using namespace qm::dict::fields;

using ui::Align;

namespace {

// Fills the cell's alignment and the header's separately, both left unless given. A decimal column
// can so line up its cells on the point and still centre its header, as the currency rate does
// with Align::Decimal and Align::Center.
ColumnSpec column(std::string header, db::AnyField field, std::string picture, int width,
                  Align align = Align::Left, Align headerAlign = Align::Left) {
    // The values go in by position, so they must stay in the order ColumnSpec declares its
    // members: the two alignments have the same type, and swapping them would compile without a
    // word. The last value leaves tel off; telColumn() turns it on.
    return ColumnSpec{std::move(header), std::move(field), std::move(picture), width, align, headerAlign, false};
}

// A left-aligned column whose cells are telephone numbers. The caller gives no picture, as the
// flag asks for the company's telephone format.
ColumnSpec telColumn(std::string header, db::AnyField field, int width) {
    // The picture set here is the plain one of 20 characters; the flag set next marks the column
    // for the company's format.
    ColumnSpec c = column(std::move(header), std::move(field), "@s20", width);
    c.tel = true;
    return c;
}

// The one order of a list without tabs.
std::vector<OrderSpec> byKey(db::AnyKey key) { return {OrderSpec{.key = key}}; }

// An order that is one tab of a sheet. An entry locator also needs an id, a picture and its hint
// texts, which this helper doesn't take, so the vendor browse writes its OrderSpecs out in full.
OrderSpec tabOrder(std::string tab, db::AnyKey key, fw::Locator locator = fw::Locator::None) {
    // Designated initialisers must follow the order of declaration in OrderSpec. The locator texts
    // left out stay empty.
    return OrderSpec{.tab = std::move(tab), .key = key, .locator = locator};
}

// A value shown and not typed in. The field may be empty when the caller sets `var` afterwards, as
// the home currency does, or may belong to another table when the caller sets `table`, as the
// asset type's description does.
FieldSpec display(std::string id, std::string prompt, db::AnyField field, std::string picture) {
    FieldSpec f = entryField(std::move(id), std::move(prompt), std::move(field), std::move(picture));
    f.kind = FieldKind::Display;
    // The user can't enter this value, so the recall key must not put an earlier one into it.
    f.recall = false;
    return f;
}

// A literal text with neither field nor picture, so it starts from a bare FieldSpec and not from
// entryField(). The id is still given, so that the control has a name like the others.
FieldSpec text(std::string id, std::string text) {
    FieldSpec f;
    // A fresh FieldSpec is an Entry, so the kind must be set or the text would be taken for an
    // entry without a field.
    f.kind = FieldKind::Text;
    f.id = std::move(id);
    f.prompt = std::move(text);
    // Recall is on by default in a FieldSpec, and there is no field here to restore.
    f.recall = false;
    return f;
}

// A group of radios over one field. Each Choice pairs the text shown with the value stored:
// choosing "  Reducing Balance" in the category form stores "R" in CAT::DepnMtd. The values must
// therefore be those the rest of the program reads from the field, while the texts may be reworded
// freely.
FieldSpec options(std::string id, std::string caption, db::AnyField field, std::vector<Choice> choices) {
    FieldSpec f = entryField(std::move(id), std::move(caption), std::move(field), "");
    // entryField() makes an entry, so the kind is changed afterwards; the picture stays empty
    // because nothing is typed.
    f.kind = FieldKind::Options;
    f.choices = std::move(choices);
    return f;
}

// A check box that stores one of two given values. For the currency's home flag a ticked box
// stores "Y" and an empty one "N".
FieldSpec checkBox(std::string id, std::string text, db::AnyField field, std::string on, std::string off) {
    FieldSpec f = entryField(std::move(id), std::move(text), std::move(field), "");
    f.kind = FieldKind::Check;
    // The position gives the meaning: the first choice is the value when ticked, the second when
    // not. Their texts stay empty because the prompt is already the text beside the box. Swapping
    // the two would store the opposite of what the user sees.
    f.choices = {{"", std::move(on)}, {"", std::move(off)}};
    return f;
}

// An entry with a drop-down list, so unlike options() it keeps a picture for the entry itself. The
// stored values must fit that picture: the account type uses "@s1" and stores single letters, so
// "A-Assets" is shown in the list and "A" goes into the record.
FieldSpec comboBox(std::string id, std::string prompt, db::AnyField field, std::string picture,
                   std::vector<Choice> choices) {
    FieldSpec f = entryField(std::move(id), std::move(prompt), std::move(field), std::move(picture));
    f.kind = FieldKind::Combo;
    f.choices = std::move(choices);
    return f;
}

// Opens a frame around the fields that follow it in the form's list. Membership comes from
// position alone: moving a field across this element or its groupEnd() moves it into or out of the
// frame.
FieldSpec groupBegin(std::string id, std::string caption) {
    FieldSpec f;
    f.kind = FieldKind::Group;
    f.id = std::move(id);
    f.prompt = std::move(caption);
    // The frame holds no value; the fields inside it keep their own recall setting.
    f.recall = false;
    return f;
}

// Closes the frame opened by groupBegin(). It has no id or prompt, because it only marks a place
// in the list, and each groupBegin() needs one.
FieldSpec groupEnd() {
    FieldSpec f;
    f.kind = FieldKind::GroupEnd;
    f.recall = false;
    return f;
}

// A code and a description, the two fields of most tables.
std::vector<ColumnSpec> codeColumns(db::AnyField code, int codeChars, int codeWidth, db::AnyField desc,
                                    int descChars, int descWidth, Align codeHeader = Align::Left) {
    // The character counts become the pictures, and the widths are dialog units given apart from
    // them. For locations, 6 and 31 give the code "@s6" in a column 31 wide, and 20 and 80 give
    // the description "@s20" in one 80 wide. codeHeader moves the header only; the codes
    // themselves stay left-aligned.
    return {column("Code", code, "@s" + std::to_string(codeChars), codeWidth, Align::Left, codeHeader),
            column("Description", desc, "@s" + std::to_string(descChars), descWidth)};
}

// The 16 in the text repeats the "@s16" that account() uses, so the two have to change together.
// The line breaks are part of the tip and set where it wraps.
const char* const kAccountTip = "Maximum 16 alpha-numeric\ncharacters or click the\nright button to display a list\nfor selection";

// An entry for an account code with a lookup button. The five account fields of the category form
// share its picture and tip and differ in the id of their button. The chained calls return a
// reference to the temporary that entryField() made; returning by value copies it before that
// temporary goes, so the function must not be changed to return a reference.
FieldSpec account(std::string id, std::string prompt, db::AnyField field, std::string lookup) {
    return entryField(std::move(id), std::move(prompt), std::move(field), "@s16")
        .withTip(kAccountTip)
        .withLookup(std::move(lookup));
}

// ---- foreign currencies ----

// The texts of the currency form, which corvelle words its own way. The
// main program's form stores any number of home currencies, as its tip
// leaves to the user; corvelle's refuses a second one on an insert, and
// centres its mode caption. corvelle's list has no tip, and its browse
// opens the category browse's help topic.
struct ForexTexts {
    // The "&" marks the letter that is the prompt's shortcut key.
    const char* code;
    const char* description;
    // Either advice or a range, depending on the program; the tip itself checks nothing.
    const char* rateTip;
    const char* home;
    const char* homeTip;
    // Drives two things in forexVariant() at once: the centred mode caption and the choice of
    // makeForexForm.
    bool oneHome;
    // An empty text means that the list shows no tip. It must be given, since leaving it out of
    // the browse would bring in the default "Browsing Records".
    const char* listTip;
    const char* browseHelp;
};
// Filled by position, and most members are plain strings, so a text in the wrong place still
// compiles. The positions of the two rows matter as well: build() takes row 0 for the common list,
// and the public forexVariant() takes row 1.
constexpr ForexTexts kForexTexts[] = {
    {"&Code", "&Description", "Rate for home currency must always \nbe 1.0000000000", "Home Currency",
     "Only 1 currency can be designated as home currency", false, "Browsing Records", "~BrowseForeignCurrencies"},
    {"&Code :", "&Description :", "Range 0 to 999,999.9999999999", "Home Currency :", "", true, "", "~BrowseCategory"},
};

// The rate is the value of 1.00 of the currency in the home currency, and
// the rate row reads so: "1.00 =", the rate, then the home currency's code
// with "Home currency" under it.
Variant forexVariant(const ForexTexts& t) {
    // The field is empty because this value comes from a global and not from the currency record.
    // onRow() sets it to the right of the field before it in the list, so it has to follow the
    // rate there. "@s3" matches the three characters of a currency code.
    FieldSpec home = display("?GLO:HOMECURRENCY", "", {}, "@s3").onRow();
    // The variant is built once and kept, while the global may be set or changed later. The
    // function defers the access to GLO_HOMECURRENCY until a form asks for the variable.
    home.var = [] { return ui::Var(frame::globals().GLO_HOMECURRENCY); };
    // Both wordings share the table, keys, columns and procedures, so a change here reaches both
    // programs. In the form, "Home currency" finds its place by the id "?GLO:HOMECURRENCY", which
    // must stay the same as the id given to `home` above. When oneHome is false, `make` receives a
    // null pointer and becomes an empty std::function, just as for a table that names no form
    // class. The recall key is the right mouse button in place of the default.
    return Variant{
        .table = FRX::Table,
        .codeField = FRX::CODE,
        .browse = {.name = "ViewForex",
                   .title = "Browse Foreign Currencies",
                   .help = t.browseHelp,
                   .tables = {COM::Table, FRX::Table, PWL::Table},
                   .orders = {tabOrder("Code", FRX::CodeKey),
                              tabOrder("Description", FRX::DescKey, fw::Locator::Step)},
                   .columns = {column("Code", FRX::CODE, "@s3", 23, Align::Left, Align::Center),
                               column("Description", FRX::DESC, "@s20", 80),
                               column("Rate", FRX::RATE, "@n18.10", 72, Align::Decimal, Align::Center),
                               column("HomeFRX", FRX::HOME, "@s1", 26)},
                   .levelFlag = PWL::EDITFOREIGNCURRENCY,
                   .listTip = t.listTip},
        .form = {.name = "UpdForex",
                 .title = "Update Foreign Currencies",
                 .help = "~AddForeignCurrencies",
                 .tables = {COM::Table, FRX::Table},
                 .recallKey = ui::key::MouseRight,
                 .centredCaption = t.oneHome,
                 .fields = {entryField("?FRX:CODE", t.code, FRX::CODE, "@s3").withTip("3 alpha characters"),
                            entryField("?FRX:DESC", t.description, FRX::DESC, "@s20")
                                .withTip("20 alpha-numeric characters"),
                            entryField("?FRX:RATE", "&Rate 1.00 =   ", FRX::RATE, "@n18.10").withTip(t.rateTip),
                            home,
                            text("?RATE:HOME", "Home currency").underneath("?GLO:HOMECURRENCY"),
                            checkBox("?FRX:HOME", t.home, FRX::HOME, "Y", "N").withTip(t.homeTip)},
                 .make = t.oneHome ? makeForexForm : nullptr},
        .browseProc = ViewForex,
        .formProc = UpdForex};
}

// Appends the tables in the order that variants() promises, that of the frame's menu, so a new one
// belongs at its menu place. A browse with a levelFlag also lists PWL::Table among its tables, as
// the flag is a field of that table; the two unguarded browses have neither. Members left out keep
// the defaults of variants.h: no `make` means the pattern's own form, and no recallKey means Ctrl
// and apostrophe. The browse and form names are also those under which registerCodeTables()
// registers the procedures.
std::vector<Variant> build() {
    std::vector<Variant> v;

    // ---- locations ----
    v.push_back(Variant{
        .table = LOC::Table,
        .codeField = LOC::Code,
        .browse = {.name = "ViewLocation",
                   .title = "Browse Location",
                   .help = "~BrowseLocation",
                   .tables = {COM::Table, LOC::Table, PWL::Table},
                   .orders = byKey(LOC::CodeKey),
                   .columns = codeColumns(LOC::Code, 6, 31, LOC::Desctription, 20, 80),
                   .levelFlag = PWL::EDITLOCATION},
        .form = {.name = "UpdLocation",
                 .title = "Update Location",
                 .help = "~AddLocation",
                 .tables = {COM::Table, LOC::Table},
                 .fields = {entryField("?LOC:CODE", "&Code", LOC::Code, "@s6")
                                .withMsg("Location Code")
                                .withTip("Location Code\nMaximum 6 alpha-numeric characters"),
                            entryField("?LOC:DESCTRIPTION", "&Description", LOC::Desctription, "@s20")
                                .hint("20 alpha-numeric characters")}},
        .browseProc = ViewLocation,
        .formProc = UpdLocation});

    // ---- cost centres ----
    v.push_back(Variant{
        .table = COS::Table,
        .codeField = COS::Code,
        .browse = {.name = "ViewCostCentre",
                   .title = "Browse Cost Center",
                   .help = "~BrowseCostCentre",
                   .tables = {COM::Table, COS::Table, PWL::Table},
                   .orders = byKey(COS::CodeKey),
                   .columns = codeColumns(COS::Code, 5, 25, COS::Description, 20, 80, Align::Center),
                   .levelFlag = PWL::EDITCOSTCENTRE,
                   .panel = true},
        .form = {.name = "UpdCostCentre",
                 .title = "Update Cost Center",
                 .help = "~AddCostCentre",
                 .tables = {COM::Table, COS::Table},
                 .panel = true,
                 .fields = {entryField("?COS:CODE", "&Code", COS::Code, "@s5")
                                .withTip("Enter up to a maximum \n5 alpha-numeric characters"),
                            entryField("?COS:DESCRIPTION", "&Description", COS::Description, "@s20")
                                .hint("20 alpha-numeric characters")}},
        .browseProc = ViewCostCentre,
        .formProc = UpdCostCentre});

    // ---- vendors ----
    {
        // The name, the contact and the four address lines share this text, and all six take
        // "@s35"; a change of length has to be made in both. hint() takes its text by value, so
        // the fields keep copies of their own and this local may go at the end of the block.
        const std::string addr = "35 alpha-numeric characters";
        // Both tabs have an entry locator, and each locator's id and picture belong to the field
        // typed on that tab: nine characters of the vendor number by code, five of the
        // abbreviation by name. The abbreviation is thus what the name tab searches with, and the
        // form sets it beside the name without a prompt. The second to fourth address lines have
        // empty prompts, so they read as going on from "&Address". asTel() on the three numbers of
        // the form matches telColumn() in the list.
        v.push_back(Variant{
            .table = VEN::Table,
            .codeField = VEN::VendNo,
            .browse = {.name = "ViewVendor",
                       .title = "Browse Vendor",
                       .help = "~BrowseVendor",
                       .tables = {COM::Table, PWL::Table, VEN::Table},
                       .orders = {OrderSpec{.tab = "By Code ",
                                            .key = VEN::VendorNoKey,
                                            .locator = fw::Locator::Entry,
                                            .locatorId = "?VEN:VENDNO",
                                            .locatorPicture = "@s9",
                                            .locatorMsg = "Vendor Code",
                                            .locatorTip = "Enter up to 9 alpha-numeric\ncharacters press Tab key"},
                                  OrderSpec{.tab = "By Name",
                                            .key = VEN::VendorNameKey,
                                            .locator = fw::Locator::Entry,
                                            .locatorId = "?VEN:ABBREV",
                                            .locatorPicture = "@s5",
                                            .locatorMsg = "Abbreviation for Name",
                                            .locatorTip = "Enter first 5 characters of vendor's name\nand press Tab key"}},
                       .columns = {column("Vendor #", VEN::VendNo, "@s9", 43), column("Name", VEN::Name, "@s30", 127),
                                   telColumn("Telephone", VEN::Tel, 60), telColumn("Fax", VEN::Fax, 60),
                                   telColumn("Mobile Phone", VEN::HdPhone, 60),
                                   column("Web Site", VEN::WebSite, "@s40", 160),
                                   column("Email", VEN::Email, "@s40", 160)},
                       .levelFlag = PWL::EDITVENDOR,
                       .exitTip = "Cancel and exit",
                       .resizable = true,
                       .picture = "tbvendor.png"},
            .form = {.name = "UpdVendor",
                     .title = "Update Vendor",
                     .help = "~AddVendor",
                     .tables = {COM::Table, VEN::Table},
                     .fields = {entryField("?VEN:VENDNO", "&Vendor No", VEN::VendNo, "@s9")
                                    .withMsg("Vendor Code")
                                    .withTip("Enter up to 9 alpha-numeric characters\n"),
                                entryField("?VEN:NAME", "&Name", VEN::Name, "@s35").hint(addr),
                                entryField("?VEN:ABBREV", "", VEN::ABBREV, "@s5").hint("Abbreviation for Name").onRow(),
                                entryField("?VEN:CONTACT", "&Contact", VEN::Contact, "@s35").hint(addr),
                                entryField("?VEN:ADDR1", "&Address", VEN::Addr1, "@s35").hint(addr),
                                entryField("?VEN:ADDR2", "", VEN::Addr2, "@s35").hint(addr),
                                entryField("?VEN:ADDR3", "", VEN::Addr3, "@s35").hint(addr),
                                entryField("?VEN:ADDR4", "", VEN::Addr4, "@s35").hint(addr),
                                entryField("?VEN:TEL", "&Tel No", VEN::Tel, "@s15").hint("Telephone number").asTel(),
                                entryField("?VEN:FAX", "&Fax", VEN::Fax, "@s15").hint("Fax Number").asTel(),
                                entryField("?VEN:HDPHONE", "&Hd Phone", VEN::HdPhone, "@s15")
                                    .hint("Hand Phone Number")
                                    .asTel(),
                                entryField("?VEN:WEBSITE", "&Web Site", VEN::WebSite, "@s40"),
                                entryField("?VEN:EMAIL", "&Email", VEN::Email, "@s40")},
                     .make = makeVendorForm},
            .browseProc = ViewVendor,
            .formProc = UpdVendor});
    }

    // ---- asset types ----
    v.push_back(Variant{
        .table = TYP::Table,
        .codeField = TYP::Code,
        .browse = {.name = "ViewType",
                   .title = "Browse Asset Type",
                   .help = "~BrowseType",
                   .tables = {COM::Table, TYP::Table, PWL::Table},
                   .orders = byKey(TYP::CodeKey),
                   .columns = codeColumns(TYP::Code, 4, 24, TYP::Description, 25, 80),
                   .levelFlag = PWL::EDITTYPE,
                   .dragId = std::string(kDragCode)},
        .form = {.name = "UpdType",
                 .title = "Update Asset Type",
                 .help = "~AddType",
                 .tables = {COM::Table, TYP::Table},
                 .fields = {entryField("?TYP:CODE", "&Code", TYP::Code, "@s4")
                                .withMsg("Asset Type Code")
                                .withTip("Up to 4 alpha-numeric characters"),
                            entryField("?TYP:DESCRIPTION", "&Description", TYP::Description, "@s25")
                                .hint("25 alpha-numeric characters")}},
        .browseProc = ViewType,
        .formProc = UpdType});

    // ---- asset categories ----
    {
        // The order here is the order on the screen. The vector is moved into the browse below and
        // is left without its columns, so it can't be used again after that.
        std::vector<ColumnSpec> columns = {
            column("Code", CAT::Code, "@s4", 25),
            column("Description", CAT::Description, "@s20", 85),
            column("Type", CAT::Type, "@s4", 24),
            column("DepnRate(%)", CAT::DepRate, "@n6.2", 48),
            column("Method", CAT::DepnMtd, "@s1", 30),
            column("Receipt Acct", CAT::AcctRcpt, "@s16", 64),
            column("Depn Acct", CAT::AcctDepn, "@s16", 64),
            column("AccumDepn Acct", CAT::AcctADep, "@s16", 64),
            column("Cost Acct", CAT::AcctCost, "@s16", 64),
            column("PNL Acct", CAT::AcctPnl, "@s16", 64),
        };
        // Shows the description of the asset type beside its code. It has no prompt, because the
        // code's own prompt serves the whole row, and it must stay directly after "?CAT:TYPE" in
        // the list, since onRow() refers to the field before it.
        FieldSpec typeDesc = display("?TYP:DESCRIPTION", "", TYP::Description, "@s25").onRow();
        // Names the table that the field belongs to. Without it the description would be taken as
        // a field of the form's own table, the category.
        typeDesc.table = TYP::Table;
        // The lookup ids don't run in the order of the fields: the asset cost stands second among
        // the accounts but has "?CALLLOOKUP:5", and depreciation after it has "?CALLLOOKUP:3".
        // Moving a field must therefore carry its id along, without renumbering. The five accounts
        // lie between groupBegin() and groupEnd(), so a further account belongs before the latter.
        // The method is stored as "S" or "R", and the list shows that letter, not the text of the
        // radio.
        v.push_back(Variant{
            .table = CAT::Table,
            .codeField = CAT::Code,
            .browse = {.name = "ViewCategory",
                       .title = "Browse Asset Category",
                       .help = "~BrowseCategory",
                       .tables = {CAT::Table, COM::Table, PWL::Table},
                       .orders = {tabOrder("By Code ", CAT::CodeKey),
                                  tabOrder("By Description", CAT::DescKey, fw::Locator::Step),
                                  tabOrder("By Type", CAT::TypeKey, fw::Locator::Step)},
                       .columns = std::move(columns),
                       .levelFlag = PWL::EDITCATEGORY},
            .form = {.name = "UpdCategory",
                     .title = "Update Category",
                     .help = "~AddCategory",
                     .tables = {CAT::Table, CHA::Table},
                     .fields = {entryField("?CAT:CODE", "&Code", CAT::Code, "@s4")
                                    .withMsg("Asset Category Code")
                                    .withTip("Maximum 4 alpha-numeric characters"),
                                entryField("?CAT:DESCRIPTION", "&Description", CAT::Description, "@s25")
                                    .hint("25 alpha-numeric characters"),
                                entryField("?CAT:TYPE", "&Type", CAT::Type, "@s4")
                                    .withMsg("Asset Type")
                                    .withTip("Maximum 4 characters or\nclick the right button to \ndisplay a list for selection")
                                    .withLookup("?CALLLOOKUP"),
                                typeDesc,
                                entryField("?CAT:DEPRATE", "Depreciation &Rate", CAT::DepRate, "@n6.2")
                                    .hint("Range 0.00 to 100.00"),
                                options("?CAT:DEPNMTD", " Depreciation Method ", CAT::DepnMtd,
                                        {{"  Straight Line", "S"}, {"  Reducing Balance", "R"}}),
                                groupBegin("?GROUP:ACCOUNT", " Account Code "),
                                account("?CAT:ACCTRCPT", "Receipt/&Bank", CAT::AcctRcpt, "?CALLLOOKUP:2"),
                                account("?CAT:ACCTCOST", "Asset Co&st", CAT::AcctCost, "?CALLLOOKUP:5"),
                                account("?CAT:ACCTDEPN", "D&epreciation", CAT::AcctDepn, "?CALLLOOKUP:3"),
                                account("?CAT:ACCTADEP", "&Accumulated Depn", CAT::AcctADep, "?CALLLOOKUP:4"),
                                account("?CAT:ACCTPNL", "&P/L On Disposal", CAT::AcctPnl, "?CALLLOOKUP:6"),
                                groupEnd()},
                     .make = makeCategoryForm},
            .browseProc = ViewCategory,
            .formProc = UpdCategory});
    }

    // ---- chart of accounts ----
    v.push_back(Variant{
        .table = CHA::Table,
        .codeField = CHA::AcctCode,
        .browse = {.name = "ViewChart",
                   .title = "Browse Chart of Accounts",
                   .help = "~ChartofAccounts",
                   .tables = {CHA::Table, COM::Table, PWL::Table},
                   .orders = byKey(CHA::KeyAcctCode),
                   .columns = {column("Acct Code", CHA::AcctCode, "@s16", 69),
                               column("Description", CHA::Description, "@s20", 87),
                               column("Type", CHA::Type, "@s1", 4)},
                   .levelFlag = PWL::EDITCHARTOFACCOUNTS,
                   // The chart's list names itself in the status bar only.
                   .listTip = ""},
        .form = {.name = "UpdChart",
                 .title = "Update Chart of Accounts",
                 .help = "~AddChartofAccounts",
                 .tables = {CHA::Table, COM::Table},
                 .fields = {entryField("?CHA:ACCTCODE", "&Account Code", CHA::AcctCode, "@s16")
                                .withTip("Maximum 16 alpha- numeric\ncharacters"),
                            entryField("?CHA:DESCRIPTION", "&Description", CHA::Description, "@s20")
                                .hint("20 alpha-numeric characters"),
                            comboBox("?CHA:TYPE", "&Type", CHA::Type, "@s1",
                                     {{"A-Assets", "A"},
                                      {"L-Liabilities", "L"},
                                      {"P-Profit/Loss", "P"},
                                      {"B-Balance Sheet", "B"}})
                                .withMsg("Type of Account")
                                .withTip("1 alpha-numeric character")}},
        .browseProc = ViewChart,
        .formProc = UpdChart});

    // ---- branches ----
    v.push_back(Variant{
        .table = BRA::Table,
        .codeField = BRA::Code,
        .browse = {.name = "ViewBranch",
                   .title = "Browse Branch",
                   .help = "~BrowseBranch",
                   .tables = {COM::Table, BRA::Table, PWL::Table},
                   .orders = byKey(BRA::CodeKey),
                   .columns = codeColumns(BRA::Code, 6, 31, BRA::Desc, 20, 80),
                   .levelFlag = PWL::EDITBRANCH,
                   .panel = true,
                   .exitText = "&Exit"},
        .form = {.name = "UpdBranch",
                 .title = "Update Branch",
                 .help = "~AddBranch",
                 .tables = {COM::Table, BRA::Table},
                 .recallKey = ui::key::MouseRight,
                 .panel = true,
                 .fields = {entryField("?BRA:CODE", "&Code", BRA::Code, "@s6")
                                .withTip("Branch Code\nMaximum 6 alpha-numeric characters"),
                            entryField("?BRA:DESC", "&Description", BRA::Desc, "@s20")
                                .hint("20 alpha-numeric characters")}},
        .browseProc = ViewBranch,
        .formProc = UpdBranch});

    // ---- tax categories ----
    v.push_back(Variant{
        .table = TAX::Table,
        .codeField = TAX::Code,
        .browse = {.name = "ViewTaxCategory",
                   .title = "Browse Tax Category",
                   .help = "~BrowseTaxCategory",
                   .tables = {COM::Table, PWL::Table, TAX::Table},
                   .orders = byKey(TAX::TaxCodeKey),
                   .columns = {column("Code", TAX::Code, "@s3", 22), column("Description", TAX::Desc, "@s20", 80),
                               column("CA Mtd", TAX::CAMTD, "@s2", 30),
                               column("IA(%)", TAX::InitRate, "@n6.2", 28, Align::Decimal),
                               column("AA(%)", TAX::AARate, "@n6.2", 22, Align::Decimal)},
                   .levelFlag = PWL::EDITTAXCATEGORY},
        .form = {.name = "UpdTaxCategory",
                 .title = "Update Tax Category",
                 .help = "~AddTaxCategory",
                 .tables = {COM::Table, TAX::Table},
                 .fields = {entryField("?TAX:CODE", "&Code", TAX::Code, "@s3")
                                .withMsg("Tax Category Code")
                                .withTip("Enter up to 3 alpha-numeric characters"),
                            entryField("?TAX:DESC", "&Description", TAX::Desc, "@s20")
                                .hint("20 alpha-numeric characters"),
                            entryField("?TAX:INITRATE", "&Initial Allowance", TAX::InitRate, "@n6.2")
                                .withMsg("Initial Allowance Rate")
                                .withTip("Range: 0.00 - 100.00")
                                .withAfter("%"),
                            entryField("?TAX:AARATE", "&Annual Allowance", TAX::AARate, "@n6.2")
                                .withMsg("Annual Allowance Rate")
                                .withTip("Range 0.00 - 100.00")
                                .withAfter("%"),
                            options("?TAX:CAMTD", " Capital Allowance Method ", TAX::CAMTD,
                                    {{" Straight Line - Normal", "S1"},
                                     {" Straight Line - Net of Initial Allowance", "S2"},
                                     {" Reducing - Normal", "R1"},
                                     {" Reducing - Net of Initial Allowance", "R2"}})
                                .hint("Capital Allowance Method")},
                 .make = makeTaxCategoryForm},
        .browseProc = ViewTaxCategory,
        .formProc = UpdTaxCategory});

    // ---- acquisition methods (not guarded) ----
    v.push_back(Variant{
        .table = ACQ::Table,
        .codeField = ACQ::CODE,
        .browse = {.name = "ViewAcquisition",
                   .title = "Browse Acquisition",
                   .help = "~BrowseLocation",
                   .tables = {ACQ::Table, COM::Table},
                   .orders = byKey(ACQ::CodeKey),
                   .columns = codeColumns(ACQ::CODE, 2, 25, ACQ::DESC, 30, 120)},
        .form = {.name = "UpdAcquisition",
                 .title = "Update Acquisition",
                 .help = "~AddAcquisition",
                 .tables = {ACQ::Table, COM::Table},
                 .fields = {entryField("?ACQ:CODE", "&Code :", ACQ::CODE, "@s2").withTip("2 alpha-numeric characters"),
                            entryField("?ACQ:DESC", "&Description :", ACQ::DESC, "@s30")
                                .hint("30 alpha-numeric characters")}},
        .browseProc = ViewAcquisition,
        .formProc = UpdAcquisition});

    // ---- disposal types (not guarded) ----
    v.push_back(Variant{
        .table = DPT::Table,
        .codeField = DPT::CODE,
        .browse = {.name = "ViewDisposalType",
                   .title = "Browse Disposal Type",
                   .help = "~BrowseLocation",
                   .tables = {DPT::Table, COM::Table},
                   .orders = byKey(DPT::CodeKey),
                   .columns = codeColumns(DPT::CODE, 2, 25, DPT::Desc, 30, 120)},
        .form = {.name = "UpdDisposalType",
                 .title = "Update Disposal Type",
                 .help = "~AddLocation",
                 .tables = {DPT::Table, COM::Table},
                 .fields = {entryField("?DPT:CODE", "&Code", DPT::CODE, "@s2")
                                .withTip("Enter up to 2 alpha-numeric characters"),
                            entryField("?DPT:DESC", "&Description", DPT::Desc, "@s30")
                                .hint("30 alpha-numeric characters")}},
        .browseProc = ViewDisposalType,
        .formProc = UpdDisposalType});

    // The list always carries the wording of row 0, whichever program runs, so its length and
    // order don't depend on the program. This calls the overload that takes the texts. The public
    // forexVariant() must not be called from here, as it can lead back into variants() while the
    // list is still being built.
    v.push_back(forexVariant(kForexTexts[0]));
    return v;
}

}  // namespace

// The callers share one list that is never changed after it is built, so references to its
// elements stay good for as long as the program runs. runBrowse and runForm are handed such
// references and no copies.
const std::vector<Variant>& variants() {
    // Built at the first call and not while the program loads, so with a first call after start-up
    // the fields and keys defined in other source files are ready. The language makes this
    // initialisation happen once even when threads arrive together. If build() throws, nothing is
    // kept and the next call tries again.
    static const std::vector<Variant> v = build();
    return v;
}

// Both results outlive the call: one is a static of this function, the other an element of the
// shared list. Code that wants the currency table as the user sees it has to come through here,
// because variant(FRX::Table) gives the list's wording in either program.
const Variant& forexVariant() {
    // Built at the first call in either program, even where the list's entry is then returned. It
    // stands outside variants(), so a walk over the list meets the currency table once.
    static const Variant corvelle = forexVariant(kForexTexts[1]);
    // The program is asked at each call and the answer isn't kept, so the choice can't go stale.
    return dict::program() == dict::Program::Corvelle ? corvelle : variant(FRX::Table);
}

// A search from the front, which is enough for eleven entries. The label must match exactly, upper
// and lower case included. The result refers into the shared list and needs no freeing.
const Variant& variant(std::string_view table) {
    for (const Variant& v : variants())
        if (v.table == table) return v;
    // A wrong label ends in an exception that names it, so callers get a reference they can use
    // without a test. The view is turned into a std::string first because a string literal can't
    // be joined to a string_view with "+".
    throw std::out_of_range("no code table " + std::string(table));
}

}  // namespace qm::codetables
