// The transaction and custody windows as data: each browse and form is one
// variant of the two procedures in browse.cpp and form.cpp.
#include <string>

#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/trans/posting.h"
#include "qm/trans/transactions.h"
#include "support.h"
#include "windows.h"

namespace qm::trans {

using namespace qm::dict::fields;
using detail::BrowseVariant;
using detail::ColumnSpec;
using detail::FieldKind;
using detail::FieldSpec;
using detail::FormAccess;
using detail::FormVariant;
using detail::JoinSpec;
using detail::Lookup;
using detail::TabSpec;
using ui::Align;

namespace {

using frame::kDateTip;
constexpr const char* kAssetTip =
    "Maximum 16 alpha-numeric\ncharacters or click the right \nbutton to display a list for \nselection";
constexpr const char* kAssetLocatorTip = "Enter up to 16 alpha-numeric \ncharacters and press Tab key";
constexpr const char* kDateLocatorTip = "Enter date in mm/dd/yyyy\nformat and press Tab key";

// Fields of the forms, short.
// `msg` is the entry's own status-bar text; without one the tip stands there.
FieldSpec entryOf(std::string prompt, int field, std::string picture, std::string tip = {}, std::string msg = {}) {
    // No kind is named here, so the entry gets FieldSpec's default kind, and members left out keep
    // their defaults too. The helpers below start from this spec and then set the extra members
    // they need.
    return FieldSpec{.prompt = std::move(prompt), .field = field, .picture = std::move(picture), .tip = std::move(tip),
                     .msg = std::move(msg)};
}
// An entry for a code that belongs to a record of another table. It is entryOf plus the lookup
// that finds the code and the upper flag. Fields that are typed freely go through entryOf
// directly, which leaves both at their defaults.
FieldSpec lookupOf(std::string prompt, int field, std::string picture, Lookup l, std::string tip,
                   std::string msg = {}) {
    FieldSpec f = entryOf(std::move(prompt), field, std::move(picture), std::move(tip), std::move(msg));
    f.lookup = l;
    f.upper = true;
    return f;
}
// Picture and tip are fixed, so a caller gives just the status-bar text. The entry uses "@d02"
// whatever the company's format is, whereas list cells made by cell() in support.cpp show dates in
// the company's picture.
FieldSpec dateOf(std::string prompt, int field, std::string msg = {}) {
    FieldSpec f = entryOf(std::move(prompt), field, "@d02", kDateTip, std::move(msg));
    f.calendar = true;
    return f;
}
// A heading has no record field, so its identifier travels in value, the member that figure() uses
// for the name of a computed amount. The kind tells the two uses apart.
FieldSpec heading(std::string text, std::string id) {
    return FieldSpec{.kind = FieldKind::Heading, .prompt = std::move(text), .value = std::move(id)};
}
// A display of a record field that the user cannot type into. An empty table name goes with a
// field of the form's own record, as with DIS::Cost in disposalForm; otherwise the field is read
// from the named table's buffer. With beside set, the display joins the row of the field listed
// before it, so its place in the list matters.
FieldSpec shown(std::string prompt, std::string table, int field, std::string picture, bool beside = false) {
    return FieldSpec{.kind = FieldKind::Display, .prompt = std::move(prompt), .table = std::move(table),
                     .field = field, .picture = std::move(picture), .beside = beside};
}
// A display of a computed amount that no record field holds. The value text is the name under
// which the form's refreshed function stores the amount through FormAccess::value, so both
// spellings have to agree: "NBV" here goes with f.value("NBV") in disposalFigures.
FieldSpec figure(std::string prompt, std::string value, bool beside = false) {
    return FieldSpec{.kind = FieldKind::Display, .prompt = std::move(prompt), .picture = "@N-19.2",
                     .beside = beside, .value = std::move(value)};
}
FieldSpec messageLine() { return FieldSpec{.kind = FieldKind::Message}; }
// The asset entry of a form that shows the asset's description on a row of
// its own below it (`described`).
FieldSpec assetOf(std::string prompt, int field, std::string tip, std::string msg = {}) {
    // The description beside the entry is turned off because the form lists a described() row for
    // it; with both, the same text would stand on the form twice.
    FieldSpec f = lookupOf(std::move(prompt), field, "@s16", Lookup::Asset, std::move(tip), std::move(msg));
    f.describe = false;
    return f;
}
FieldSpec described(std::string picture = "@s35") {
    // Reads the Asset buffer, so the row shows whichever asset was last read there. The location
    // form passes "@s50" for a longer text than the default of 35 characters.
    return shown("", ASS::Table, ASS::Description, std::move(picture));
}
FieldSpec postedBox(int field, std::string tip = "Posted flag") {
    // The forms that post give the same field a second time as postedField; the box shows the
    // flag, and the posting functions set it to 1 in the transaction record as their last step.
    return FieldSpec{.kind = FieldKind::Check, .prompt = "Posted", .field = field, .tip = std::move(tip)};
}

ColumnSpec col(std::string header, std::string table, int field, std::string picture, int width,
               Align align = Align::Left, Align headerAlign = Align::Left, int indent = 1, int headerIndent = 0) {
    // ColumnSpec is filled by position, and its order differs from the parameters: indent comes
    // before headerAlign in the struct but after it in the call. headerIndent is therefore set by
    // name afterwards. For example, the trailing "Align::Left, Align::Left, 5, 1" of the Vendor#
    // column in repairBrowse gives the cells an indent of 5 and the header an indent of 1.
    ColumnSpec c{std::move(header), std::move(table), field, std::move(picture), width, align, indent, headerAlign};
    c.headerIndent = headerIndent;
    return c;
}
TabSpec entryTab(std::string text, int key, int field, std::string prompt, std::string picture, std::string tip,
                 std::string msg = {}) {
    // TabSpec is filled by position, so a member inserted ahead of msg would shift the values here
    // and in stepTabWith. The key sets the order of the list, and field is the part of that key
    // the user types into the locator.
    return TabSpec{std::move(text), key,     fw::Locator::Entry, field, std::move(prompt), std::move(picture),
                   std::move(tip),  false,   std::move(msg)};
}
// A step tab that shows the highlighted record's key field in an entry of its own.
TabSpec stepTabWith(std::string text, int key, int field, std::string prompt, std::string picture,
                    std::string tip = {}, std::string msg = {}) {
    // Same layout as entryTab, with the Step locator in place of Entry. Tip and status text may be
    // left out, as transferBrowse does.
    return TabSpec{std::move(text), key,   fw::Locator::Step, field, std::move(prompt), std::move(picture),
                   std::move(tip),  false, std::move(msg)};
}
// A tab whose locator entry takes letters as typed.
TabSpec keepingCase(TabSpec t) {
    // The tab comes in by value and a changed copy goes back, so the call can wrap entryTab inside
    // a tab list. The repair type needs it: its form entry is made by entryOf, which does not set
    // upper, so stored types may hold small letters that the locator has to be able to match.
    t.keepsCase = true;
    return t;
}
// Fixes prompt and picture for the date orders of the add value and disposal lists. The "@d02"
// matches the entries made by dateOf, so a date is typed the same way in the form and in the
// locator.
TabSpec stepTabWithDate(std::string text, int key, int field, std::string tip, std::string msg) {
    return stepTabWith(std::move(text), key, field, "Date", "@d02", std::move(tip), std::move(msg));
}

// ------------------------------------------------------------------ add value

const FormVariant& valueForm() {
    // A tax value at 0 takes the book value when its entry gets the focus,
    // so it follows the book value as it stands then.
    static FieldSpec tax = [] {
        // The spec is built in a lambda because the reached function has to be attached after
        // entryOf has returned. The finished spec is copied into the field list of the variant
        // below, so changing tax later would not alter the form.
        FieldSpec f = entryOf("&Tax Value", AVD::TaxValue, "@N-19.2",
                              "Enter the value to be added.  \nRange 0.00 - 999,999,999,999.99", "Addition to tax value");
        // With a book value of 500.00 and a tax value of 0, reaching the entry writes 500.00 into
        // the tax value. If the book value is then changed to 800.00, the tax value stays at
        // 500.00, because it is no longer zero. A typed 0 is replaced again the next time the
        // entry is reached.
        f.reached = [](FormAccess& form) {
            db::Record& r = form.own();
            if (r.dec(AVD::TaxValue).isZero()) r.setDec(AVD::TaxValue, r.dec(AVD::BookVal));
        };
        return f;
    }();
    // The variant is built on the first call and lives until the program ends, so the returned
    // reference stays valid while runForm works with it. The other variant functions rely on the
    // same rule. Posting goes through postAddValue, whose stored argument tells whether the record
    // is rewritten or added in the same commit that changes the asset.
    static const FormVariant v{
        .procedure = "UpdValue",
        .title = "Update Asset Add Value Records",
        .help = "~AddanAddValuerecord",
        .table = AVD::Table,
        .tables = {ASS::Table, COM::Table, AVD::Table},
        .fields = {messageLine(), assetOf("&Asset No", AVD::AssetNo, kAssetTip, "Asset No"),
                   postedBox(AVD::POSTED), described(), dateOf("&Date", AVD::AddValDate, "Date of adding value"),
                   entryOf("&Book Value", AVD::BookVal, "@N-19.2",
                           "Enter the value to be added.  \nRange 0.00 - 999,999,999,999.99", "Addition to  book value"),
                   shown("Cost", ASS::Table, ASS::PurPrice, "@N18.2", true),
                   tax,
                   shown("Tax Value", ASS::Table, ASS::TaxValue, "@N18.2", true),
                   entryOf("&Reference", AVD::Reference, "@s20", "Up to 20 alpha-numeric characters",
                           "Reference for add value"),
                   entryOf("Re&marks", AVD::Remarks, "@s40", "40 alpha-numeric characters")},
        .post = [](bool stored) { return postAddValue(stored); },
        .postedField = AVD::POSTED,
        .width = 380,
    };
    return v;
}

const BrowseVariant& valueBrowse() {
    // The join reads the asset by the number in the add value record, which is what fills the
    // Description column; the other columns come from the add value record itself. A column of
    // another table needs such a join, or it would show whatever that table's buffer happens to
    // hold. The form member names the procedure that edits a record of this list.
    static const BrowseVariant v{
        .procedure = "ViewAddValue",
        .title = "Browse Add Value Records",
        .help = "~BrowseAddValue",
        .table = AVD::Table,
        .tables = {ASS::Table, COM::Table, AVD::Table},
        .joins = {{ASS::Table, ASS::AssetNoKey, AVD::AssetNo}},
        .tabs = {entryTab("By Asset No", AVD::AssetNoKey, AVD::AssetNo, "Asset No:", "@s16", kAssetLocatorTip),
                 stepTabWithDate("By Date", AVD::DateKey, AVD::AddValDate,
                                 "Enter date in mm/mm/yyyy format\nand press Tab  key", "Date of adding value")},
        .columns = {col("Asset No", AVD::Table, AVD::AssetNo, "@s16", 60),
                    col("Description", ASS::Table, ASS::Description, "@s25", 105, Align::Left, Align::Center, 2),
                    col("Date", AVD::Table, AVD::AddValDate, "@s15", 42, Align::Left, Align::Center),
                    col("Book Value", AVD::Table, AVD::BookVal, "@N-19.2", 58, Align::Right, Align::Center),
                    col("Tax Value", AVD::Table, AVD::TaxValue, "@N-19.2", 58, Align::Right, Align::Center),
                    col("Posted", AVD::Table, AVD::POSTED, "@n1", 28, Align::Center, Align::Center),
                    col("Reference", AVD::Table, AVD::Reference, "@s20", 80, Align::Left, Align::Left, 2),
                    col("Remarks", AVD::Table, AVD::Remarks, "@s40", 160)},
        .form = UpdValue,
        .exitTip = "Cancel & Exit",
        .addTip = "Add a new record",
        .underlined = true,
    };
    return v;
}

// ------------------------------------------------------------------ disposal

// The disposal's figures from the asset as last read and the price typed.
void disposalFigures(FormAccess& f) {
    // Works from the shared Asset buffer and does not read the table, so the asset has to be in
    // that buffer already. For example, a cost of 1,000.00 with depreciation of 100.00 this year
    // and 300.00 earlier gives NBV 600.00. A tax value of 900.00 less prior allowances of 400.00
    // gives NBVTAX 500.00. At a price of 650.00, PROFIT is 50.00 and BALCHG is 150.00.
    const db::Record& a = detail::buffer(ASS::Table);
    db::Record& d = f.own();
    const Decimal nbv = a.dec(ASS::PurPrice) - a.dec(ASS::DepYtd) - a.dec(ASS::DepPrior);
    const Decimal nbvTax = a.dec(ASS::TaxValue) - a.dec(ASS::CAPrior);
    // These four names are the ones given to figure() in disposalForm. They are kept by the form
    // and not in the disposal record, so they have to be computed afresh for each record shown.
    f.value("NBV") = nbv;
    f.value("NBVTAX") = nbvTax;
    // Negative when the price is below the book value, which is a loss; the "@N-19.2" picture of
    // figure() leaves room for the sign. The tax side below works the same way against the
    // written-down tax value.
    f.value("PROFIT") = d.dec(DIS::Price) - nbv;
    f.value("BALCHG") = d.dec(DIS::Price) - nbvTax;
    // The return comes after the four computed values, so those are filled for a posted disposal
    // as well. Moving it to the top would leave them unset for such a record.
    if (d.num(DIS::POSTED) == 1) return;  // a posted disposal keeps the figures it was posted with
    // The same four amounts are written again by postDisposal, from the asset as read inside its
    // transaction. What is set here is for the display and for a disposal stored without posting.
    // A change to one of the formulas belongs in both places.
    d.setDec(DIS::Cost, a.dec(ASS::PurPrice));
    d.setDec(DIS::TaxValue, a.dec(ASS::TaxValue));
    d.setDec(DIS::AccDepn, a.dec(ASS::DepYtd) + a.dec(ASS::DepPrior));
    d.setDec(DIS::AccCA, a.dec(ASS::CAPrior));
}

// The form has an accounting part and a tax part, each opened by a heading. Amounts kept in the
// disposal record are displays with an empty table name, and amounts derived from them are
// figure() entries filled by disposalFigures. The post function hands over to postDisposal, which
// makes its own checks of the date, price, type and asset, so the form does not have to repeat
// them.
const FormVariant& disposalForm() {
    // A type that is blank or not in the table opens the type browse.
    static FieldSpec dispType = [] {
        FieldSpec f = lookupOf("Disposal Type", DIS::DISPOSAL, "@s2", Lookup::DispType,
                               "Maximum 2 alpha numeric\ncharacters or click the right \nbutton to display a list "
                               "for \nselection",
                               "Type of disposal");
        // A blank type could not be posted: postDisposal refuses one before it opens its
        // transaction, and then looks the code up in the disposal type table through requireCode.
        f.lookupBlank = true;
        return f;
    }();
    // Field order carries meaning here. A display marked beside follows the field it belongs to,
    // so the NBV figure comes right after the date and PROFIT right after the price. Moving an
    // entry without its companion would attach the figure to another row.
    static const FormVariant v{
        .procedure = "UpdDisposal",
        .title = "Update Disposal Records",
        .help = "~AddanAssetDisposalrecord",
        .table = DIS::Table,
        .tables = {ASS::Table, COM::Table, DPT::Table, PER::Table, CAP::Table, DIS::Table},
        .fields = {messageLine(),
                   lookupOf("&Asset No", DIS::AssetNo, "@s16", Lookup::AssetDisp,
                            "Maximum 16 alpha numeric\ncharacters or click the right \nbutton to display a list for "
                            "\nselection",
                            "Asset Number"),
                   heading("For Accounting", "HEADING:ACCOUNTING"),
                   shown("Cost :", "", DIS::Cost, "@N-19.2"),
                   shown("Accum. Depn :", "", DIS::AccDepn, "@N-19.2", true), dateOf("&Date", DIS::Date, "Date of disposal"),
                   figure("Net Book Value  :", "NBV", true),
                   entryOf("&Price", DIS::Price, "@N18.2", "Selling price in the range or\n0.00 - 999,999,999,999.99",
                           "Selling Price"),
                   figure("P/L On Disposal :", "PROFIT", true),
                   entryOf("&Reference", DIS::Reference, "@s20", "Up to 20 characters, could be\nreceipt# or invoice#",
                           "Reference"),
                   heading("For Taxation", "HEADING:TAXATION"),
                   dispType,
                   shown("Tax Value :", "", DIS::TaxValue, "@N-19.2"),
                   shown("Accum. CA :", "", DIS::AccCA, "@N-19.2", true),
                   entryOf("Re&marks", DIS::REMARKS, "@s40", "40 alpha-numeric characters"),
                   figure("W. D. Value  :", "NBVTAX"), figure("Bal Chg / (All.) :", "BALCHG", true),
                   FieldSpec{.kind = FieldKind::Check, .prompt = "Posted", .field = DIS::POSTED,
                             .tip = "Posted flag"}},
        .post = [](bool stored) { return postDisposal(stored); },
        .postedField = DIS::POSTED,
        .postTip = "Proceed to post the transaction",
        .width = 420,
        .refreshed = disposalFigures,
    };
    return v;
}

const BrowseVariant& disposalBrowse() {
    // Price, type and posted flag come from the disposal record, and the description comes through
    // the join on its asset number. The disposal type is shown as its bare code, so its table is
    // not among those listed.
    static const BrowseVariant v{
        .procedure = "ViewDisposal",
        .title = "Browse Asset Disposal Records",
        .help = "~BrowseDisposalRecords",
        .table = DIS::Table,
        .tables = {ASS::Table, COM::Table, DIS::Table},
        .joins = {{ASS::Table, ASS::AssetNoKey, DIS::AssetNo}},
        .tabs = {entryTab("By Asset No", DIS::AssetNoKey, DIS::AssetNo, "AssetNo", "@s16", kAssetLocatorTip,
                          "Asset Number"),
                 stepTabWithDate("By Date", DIS::DateKey, DIS::Date, kDateLocatorTip, "Date of disposal")},
        .columns = {col("Asset No", DIS::Table, DIS::AssetNo, "@s16", 60),
                    col("Description", ASS::Table, ASS::Description, "@s25", 102),
                    col("Date", DIS::Table, DIS::Date, "@s15", 46, Align::Left, Align::Center, 2),
                    col("Price", DIS::Table, DIS::Price, "@N18.2", 65, Align::Right, Align::Center),
                    col("Type", DIS::Table, DIS::DISPOSAL, "@s2", 25, Align::Center, Align::Center),
                    col("Posted", DIS::Table, DIS::POSTED, "@n1", 28, Align::Center, Align::Center),
                    col("Reference", DIS::Table, DIS::Reference, "@s20", 80, Align::Left, Align::Left, 2),
                    col("Remarks", DIS::Table, DIS::REMARKS, "@s40", 160)},
        .form = UpdDisposal,
        .selectTip = "Selected the highlighted record",
        .underlined = true,
    };
    return v;
}

// ------------------------------------------------------------------ unit transfer

const FormVariant& transferForm() {
    // The new asset number is a plain entry and not a lookup, because it must not exist yet:
    // postUnitTransfer declines the posting when it finds an asset with that number. The old
    // number is a lookup, since that asset supplies the quantity and the amounts to be split. The
    // same posting checks the units and refuses a blank new number, so the form carries no hooks
    // of its own.
    static const FormVariant v{
        .procedure = "UpdTransfer",
        .title = "Update Asset Transfer Records",
        .help = "~AddTransfer",
        .table = TRA::Table,
        .tables = {ASS::Table, COM::Table, DEP::Table, CAP::Table, TRA::Table},
        .fields = {messageLine(),
                   assetOf("&From Asset No", TRA::OldAssetNo, kAssetTip, "Old Asset No"),
                   postedBox(TRA::Posted), described(),
                   entryOf("&To Asset No", TRA::NewAssetNo, "@s16", "Maximum 16 alpha-numeric characters"),
                   dateOf("&Date", TRA::Date, "Date of transfer"),
                   entryOf("&Units Transferred", TRA::Unit, "@N6", "0 - 9,999", "No of units"),
                   [] {
                       // Shows the old asset's quantity on the row of the units, so that the row
                       // reads like "Units Transferred 3 Of 10 Units". The quantity is also the
                       // upper limit in postUnitTransfer: with 10 held, 1 to 10 units are
                       // accepted, and 0 or 11 are refused. The lambda is there because shown()
                       // has no parameter for the suffix.
                       FieldSpec of = shown("Of", ASS::Table, ASS::Quantity, "@n5.0", true);
                       of.suffix = "Units";
                       return of;
                   }(),
                   entryOf("&Reference", TRA::Reference, "@s20", "Up to 20 alpha-numeric characters", "Reference"),
                   entryOf("Re&marks", TRA::Remarks, "@s40", "40 alpha-numeric characters")},
        .post = [](bool stored) { return postUnitTransfer(stored); },
        .postedField = TRA::Posted,
        .width = 400,
    };
    return v;
}

const BrowseVariant& transferBrowse() {
    // The join follows the old asset number, so Description belongs to the asset the units came
    // from; the new number is shown as a bare code. Both numbers have a key of their own, which
    // lets a transfer be found from either side. These tabs step through the records and carry no
    // tip or status text.
    static const BrowseVariant v{
        .procedure = "ViewTransfer",
        .title = "Browse Asset Transfer Records",
        .help = "~BrowseTransfer",
        .table = TRA::Table,
        .tables = {ASS::Table, COM::Table, TRA::Table},
        .joins = {{ASS::Table, ASS::AssetNoKey, TRA::OldAssetNo}},
        .tabs = {stepTabWith("Original Asset#", TRA::OldAssetNoKey, TRA::OldAssetNo, "OldAssetNo", "@s16"),
                 stepTabWith("New Asset#", TRA::NewAssetNoKey, TRA::NewAssetNo, "NewAssetNo", "@s16"),
                 stepTabWith("Date", TRA::DateKey, TRA::Date, "Date", "@d02")},
        .columns = {col("From  Asset#", TRA::Table, TRA::OldAssetNo, "@s16", 50),
                    col("Description", ASS::Table, ASS::Description, "@s25", 105),
                    col("To Asset#", TRA::Table, TRA::NewAssetNo, "@s16", 50),
                    col("Units", TRA::Table, TRA::Unit, "@n5.0", 32, Align::Center, Align::Center),
                    col("Date", TRA::Table, TRA::Date, "@s15", 45, Align::Left, Align::Center),
                    col("Posted", TRA::Table, TRA::Posted, "@n1", 28, Align::Center, Align::Center),
                    col("Reference", TRA::Table, TRA::Reference, "@s20", 80),
                    col("Remarks", TRA::Table, TRA::Remarks, "@s40", 160)},
        .form = UpdTransfer,
    };
    return v;
}

// ------------------------------------------------------------------ location transfer

// The asset or the destination chosen: the origin is where the asset is
// now; a lookup of the destination cancelled clears it.
void takeOrigin(FormAccess& f, bool ok) {
    // Used in two ways: directly as the after function of the destination entry, where ok is false
    // if the lookup was cancelled, and from the asset entry, which calls it with true. The result
    // goes into the transfer record itself, so the origin is still known after
    // postLocationTransfer has overwritten the asset's location.
    db::Record& t = f.own();
    // Returns before the asset is touched, so a cancelled destination clears the origin but leaves
    // the Asset buffer, and the rows displayed from it, as they were.
    if (!ok) {
        t.setText(TFL::FromLoc, "");
        return;
    }
    fw::FileManager& a = fw::Access(ASS::Table);
    // The key field has to be filled before the fetch, which searches by what the buffer holds.
    // Since this is the shared Asset buffer, the fetch also brings the description and present
    // location rows up to date.
    a.rec()[ASS::AssetNo] = t.text(TFL::AssetNo);
    (void)a.FetchOrClear(ASS::AssetNoKey);  // no asset: no origin
    // When the fetch found nothing the record has been cleared, so this writes an empty origin.
    // For an asset standing at location "STORE", it writes "STORE".
    t.setText(TFL::FromLoc, a.rec().text(ASS::Location));
}

// The description of the location where the asset is now.
void presentLocation(FormAccess&) {
    fw::FileManager& loc = fw::Access(LOC::Table);
    // Takes the code from the Asset buffer, so the asset must be read before this runs. The
    // location buffer is shared with the destination lookup, which can leave the chosen
    // destination in it; fetching again puts the present location back for the display that reads
    // LOC::Desctription.
    loc.rec()[LOC::Code] = detail::buffer(ASS::Table).text(ASS::Location);
    (void)loc.FetchOrClear(LOC::CodeKey);  // no such location: no description
}

const FormVariant& locationForm() {
    // Built in a lambda because three of the field specs need members changed after their helper
    // has returned, and the finished variant is const.
    static const FormVariant v = [] {
        FieldSpec to = lookupOf("&Transferred To", TFL::ToLoc, "@s6", Lookup::Location,
                                "Maximum 6 alpha-numeric characters \nor click the right button to display a list "
                                "for \nselection");
        // The destination entry passes its outcome straight on, so a successful choice refreshes
        // the origin and a cancelled one clears it.
        to.after = takeOrigin;
        to.recheck = false;  // the origin stays what it was when the destination was chosen
        to.describe = false;  // the text beside the present location is the present location's
        FieldSpec asset = assetOf("&Asset No", TFL::AssetNo, kAssetTip);
        // Checking the asset again would run the after function below and take the origin anew.
        // Once a transfer from "STORE" to "SHOP" is posted, the asset itself stands at "SHOP", so
        // a second reading would replace the recorded origin with the destination.
        asset.recheck = false;
        // The asset chosen shows where it comes from; choosing the
        // destination takes the origin again.
        asset.after = [](FormAccess& f, bool ok) {
            // A failed asset lookup is passed over, so the origin keeps its earlier value;
            // clearing is left to the destination entry.
            if (ok) takeOrigin(f, true);
        };
        // Made as an entry on the transfer's own field but closed to typing, because the value is
        // supplied by takeOrigin. It is a different thing from the Present Location row, which is
        // read from the asset and moves with it.
        FieldSpec from = entryOf("Transferred From", TFL::FromLoc, "@s6");
        from.readOnly = true;
        // presentLocation is the refreshed function because the location's description is not
        // reached from the transfer record but through the asset's current location. Posting goes
        // to postLocationTransfer, which checks the destination code again inside its transaction.
        return FormVariant{
            .procedure = "UpdTransferLoc",
            .title = "Update Asset Location Transfer Records",
            .help = "~AddAssetLocationTransfer",
            .table = TFL::Table,
            .tables = {ASS::Table, COM::Table, LOC::Table, TFL::Table},
            .fields = {messageLine(), asset, postedBox(TFL::Posted), described("@s50"),
                       shown("Present Location", ASS::Table, ASS::Location, "@s6"),
                       shown("", LOC::Table, LOC::Desctription, "@s20", true), from,
                       dateOf("&Date", TFL::Date, "Date of transfer"), to,
                       entryOf("&Reference", TFL::Reference, "@s20", "Enter up to 20 alpha-numeric characters",
                               "Reference"),
                       entryOf("Re&marks", TFL::Remarks, "@s40", "40 alpha-numeric characters")},
            .post = [](bool stored) { return postLocationTransfer(stored); },
            .postedField = TFL::Posted,
            .width = 400,
            .refreshed = presentLocation,
        };
    }();
    return v;
}

const BrowseVariant& locationBrowse() {
    // From and To are both codes stored in the transfer record, so the list needs no location
    // table and keeps showing the move as it was recorded. The Location tab searches by
    // destination, not by origin.
    static const BrowseVariant v{
        .procedure = "ViewTransferLocation",
        .title = "Browse Asset Location Transfer Records",
        .help = "~BrowseAssetLocationTransfer",
        .table = TFL::Table,
        .tables = {ASS::Table, COM::Table, TFL::Table},
        .joins = {{ASS::Table, ASS::AssetNoKey, TFL::AssetNo}},
        .tabs = {entryTab("Asset#", TFL::AssetNoKey, TFL::AssetNo, "Asset#", "@s16", kAssetLocatorTip),
                 entryTab("Transfer Date", TFL::DateKey, TFL::Date, "Date", "@d02", kDateLocatorTip),
                 entryTab("Location", TFL::LocationKey, TFL::ToLoc, "Location", "@s6",
                          "Enter up to 6 alpha-numeric\ncharacters and press Tab key")},
        .columns = {col("Asset#", TFL::Table, TFL::AssetNo, "@s16", 50),
                    col("Description", ASS::Table, ASS::Description, "@s50", 95),
                    col("Date", TFL::Table, TFL::Date, "@s15", 45, Align::Left, Align::Center),
                    col("From", TFL::Table, TFL::FromLoc, "@s6", 32, Align::Left, Align::Center),
                    col("To", TFL::Table, TFL::ToLoc, "@s6", 32, Align::Left, Align::Center),
                    col("Reference", TFL::Table, TFL::Reference, "@s20", 80),
                    col("Remarks", TFL::Table, TFL::Remarks, "@s40", 160)},
        .form = UpdTransferLoc,
    };
    return v;
}

// ------------------------------------------------------------------ contracts and repairs

const FormVariant& contractForm() {
    // A contract changes no figures of the asset, so this variant has no post function, no posted
    // field and no message line; the record is just stored. The asset and vendor entries are
    // lookups, so the vendor table is listed beside the asset table. The entries keep describe at
    // its default, unlike those made by assetOf, and so no described() row is listed.
    static const FormVariant v{
        .procedure = "UpdContract",
        .title = "Update Maintenance Contract Records",
        .help = "~AddaMaintenanceContractrecord",
        .table = CON::Table,
        .tables = {ASS::Table, COM::Table, VEN::Table, CON::Table},
        .fields = {lookupOf("A&sset No", CON::AssetNo, "@s16", Lookup::Asset,
                            "Maximum 16 characters or\nclick the right button to \ndisplay a list for selection\n",
                            "Asset Number"),
                   lookupOf("&Vendor No", CON::VendNo, "@s9", Lookup::Vendor,
                            "Maximum 9 characters or \nclick the right button to\ndisplay a list for selection",
                            "Vendor Number"),
                   entryOf("&Contract No", CON::ContNo, "@s20", "Up to 20 alpha-numeric characters", "Contract Number"),
                   dateOf("Co&mm. Date", CON::StartDd, "Commencing Date"), dateOf("&Expiry Date", CON::ENDDD, "Expiry Date"),
                   entryOf("&Amount", CON::Amount, "@N18.2", "Range 0.00 - 999,999,999,999.99", "Contract Amount"),
                   entryOf("Remar&ks", CON::Remarks, "@s35", "35 alpha-numeric characters")},
        .width = 380,
    };
    return v;
}

const BrowseVariant& contractBrowse() {
    // Each of the five tabs pairs a key of the contract table with the field typed into its
    // locator; a new order needs both to agree. Only the asset is joined, so the vendor appears as
    // its number and a vendor name column would need a join of its own.
    static const BrowseVariant v{
        .procedure = "ViewMaintenance",
        .title = "Browse the Maintenance Contract Records",
        .help = "~BrowseMaintenanceContract",
        .table = CON::Table,
        .tables = {ASS::Table, COM::Table, VEN::Table, CON::Table},
        .joins = {{ASS::Table, ASS::AssetNoKey, CON::AssetNo}},
        .tabs = {entryTab("Asset No", CON::AssetNoKey, CON::AssetNo, "AssetNo", "@s16",
                          "Maximum 16 alpha-numeric\ncharacters and press Tab key", "Asset Number"),
                 entryTab("Contract No", CON::ContractNoKey, CON::ContNo, "ContNo", "@s15",
                          "Enter up to 15 alpha-numeric \ncharacters press Tab key", "Contract Number"),
                 entryTab("Start Date", CON::StartDateKey, CON::StartDd, "StartDd", "@d02", kDateLocatorTip,
                          "Commencing Date"),
                 entryTab("Expiry Date", CON::EndDateKey, CON::ENDDD, "EndDd", "@d02", kDateLocatorTip, "Expiry Date"),
                 entryTab("Vendor No", CON::VendorNoKey, CON::VendNo, "VendNo", "@s9",
                          "Enter up to 9 alpha-numeric\ncharacters and press Tab key", "Vendor Number")},
        .columns = {col("Asset No", CON::Table, CON::AssetNo, "@s16", 55),
                    col("Description", ASS::Table, ASS::Description, "@s20", 83, Align::Left, Align::Left, 2),
                    col("Contract No", CON::Table, CON::ContNo, "@s15", 64, Align::Left, Align::Left, 2),
                    col("Vendor#", CON::Table, CON::VendNo, "@s9", 41, Align::Left, Align::Center, 2),
                    col("Start Date", CON::Table, CON::StartDd, "@s15", 42, Align::Left, Align::Center, 2),
                    col("End Date", CON::Table, CON::ENDDD, "@s15", 42, Align::Left, Align::Center, 2),
                    col("Amount", CON::Table, CON::Amount, "@n18.2", 60, Align::Right, Align::Center),
                    col("Remarks", CON::Table, CON::Remarks, "@s35", 140)},
        .form = UpdContract,
        .underlined = true,
    };
    return v;
}

const FormVariant& repairForm() {
    // Built like contractForm: two lookups, plain entries and no posting, so storing a repair does
    // not touch the asset's cost or depreciation. The type is free text and not a code from a
    // table, which is why it is an entryOf field without the upper flag.
    static const FormVariant v{
        .procedure = "UpdRepairs",
        .title = "Update Asset Repair Records",
        .help = "~AddaRepairrecord",
        .table = REP::Table,
        .tables = {ASS::Table, COM::Table, VEN::Table, REP::Table},
        .fields = {lookupOf("&Asset No", REP::AssetNo, "@s16", Lookup::Asset, kAssetTip, "Asset number"),
                   lookupOf("&Vendor No", REP::VendNo, "@s9", Lookup::Vendor,
                            "Enter up to 9 alpha-numeric\ncharacters or click the right\nbutton to open a list for "
                            "selection",
                            "Vendor Number"),
                   entryOf("&Type", REP::Type, "@s15", "Enter up to 15 characters", "Type of repairs"),
                   dateOf("&Date", REP::Date, "Repair Date"),
                   entryOf("&Reference", REP::Reference, "@s20", "Enter up to 20 alpha-numeric\ncharacters",
                           "Repair description"),
                   entryOf("A&mount", REP::Amount, "@N18.2", "0.00 - 999,999,999,999.99", "Repair amount"),
                   entryOf("Re&marks", REP::Remarks, "@s35", "35 alpha-numeric characters")},
        .width = 380,
    };
    return v;
}

const BrowseVariant& repairBrowse() {
    // The Repair Type tab is wrapped in keepingCase because its entries are typed freely in the
    // form. The Asset No and Vendor No tabs are not wrapped, as the form takes those codes through
    // lookups that set the upper flag.
    static const BrowseVariant v{
        .procedure = "ViewRepairs",
        .title = "Browse Asset Repair Records",
        .help = "~BrowseRepairsAndMaintenance",
        .table = REP::Table,
        .tables = {ASS::Table, COM::Table, VEN::Table, REP::Table},
        .joins = {{ASS::Table, ASS::AssetNoKey, REP::AssetNo}},
        .tabs = {entryTab("Asset No", REP::AssetNoKey, REP::AssetNo, "AssetNo", "@s16",
                          "Maximum 16 alpha-numeric\ncharacters and press Tab key", "Asset number"),
                 entryTab("Vendor No", REP::VendorNoKey, REP::VendNo, "VendNo", "@s9",
                          "Enter up to 9 alpha-numeric \ncharacters and press Tab key", "Vendor Number"),
                 entryTab("Date", REP::DateKey, REP::Date, "Date", "@d02", kDateLocatorTip, "Repair Date"),
                 keepingCase(entryTab("Repair Type", REP::TypeKey, REP::Type, "Type", "@s15",
                                      "Enter up to 15 alpha-numeric\ncharacters and press Tab key",
                                      "Type of repairs"))},
        .columns = {col("Asset No", REP::Table, REP::AssetNo, "@s16", 55),
                    col("Description", ASS::Table, ASS::Description, "@s25", 106),
                    col("Date", REP::Table, REP::Date, "@s15", 45), col("Type", REP::Table, REP::Type, "@s15", 60),
                    col("Reference", REP::Table, REP::Reference, "@s20", 87),
                    col("Vendor#", REP::Table, REP::VendNo, "@s4", 32, Align::Left, Align::Left, 5, 1),
                    col("Amount", REP::Table, REP::Amount, "@N18.2", 65, Align::Right, Align::Center),
                    col("Remarks", REP::Table, REP::Remarks, "@s35", 140)},
        .form = UpdRepairs,
        .underlined = true,
    };
    return v;
}

// ------------------------------------------------------------------ custodians and assignments

const FormVariant& custodianForm() {
    static const FormVariant v = [] {
        // The name is held in a variable so that the function below can be attached to it before
        // the field list is put together.
        FieldSpec name = entryOf("&Name", CUS::NAME, "@s35", "35 alpha-numeric characters");
        // The abbreviation is always the first five characters of the name.
        name.after = [](FormAccess& f, bool) {
            // "Margaret" gives "Marga"; a shorter name is taken whole and an empty one gives an
            // empty abbreviation, as substr from position 0 is valid for any length. The Custodian
            // Name tab of custodianBrowse locates by this field, and assignmentForm copies it into
            // assignments, so it has to follow each change of the name.
            f.own().setText(CUS::ABBREV, f.own().text(CUS::NAME).substr(0, 5));
        };
        // A display and not an entry, since the name decides the text. It stands beside the
        // custodian ID in the field list below, although the name it comes from is entered after
        // it.
        FieldSpec abbrev = shown("", "", CUS::ABBREV, "@s5", true);
        // The numbers take the company's telephone picture when the form opens.
        auto phone = [](std::string prompt, int field) {
            // Telephone, mobile and fax share this helper so that the three entries carry the same
            // tel flag; an entry made by entryOf alone would show the number through "@s15" as it
            // stands.
            FieldSpec f = entryOf(std::move(prompt), field, "@s15", "Up to 15 Alpha-numeric characters");
            f.tel = true;
            return f;
        };
        // Unlike the other forms here, this one turns off exitStores and captionAsTitle, and it
        // begins with a caption field. The type is offered as two options but stored as one
        // letter, "E" or "O", which is what the Type column of custodianBrowse displays through
        // "@s1". Three address lines have an empty prompt because they continue the one labelled
        // Address.
        return FormVariant{
            .procedure = "UpdCustodian",
            .title = "Update Custodian",
            .help = "~AddVendor",
            .table = CUS::Table,
            .tables = {COM::Table, CUS::Table},
            .fields = {FieldSpec{.kind = FieldKind::Caption},
                       entryOf("&Custodian ID", CUS::CUSTODIANID, "@s9", "Up to 9 Alpha-numeric characters"), abbrev,
                       name, entryOf("&Designation", CUS::DESIGNATION, "@s35", "35 alpha-numeric characters"),
                       entryOf("Com&pany", CUS::Company, "@s35"),
                       entryOf("&Address", CUS::ADDR1, "@s35", "35 alpha-numeric characters"),
                       entryOf("", CUS::ADDR2, "@s35", "35 alpha-numeric characters"),
                       entryOf("", CUS::ADDR3, "@s35", "35 alpha-numeric characters"),
                       entryOf("", CUS::ADDR4, "@s35", "35 alpha-numeric characters"),
                       phone("&Telephone", CUS::TEL), phone("&Hd Phone", CUS::HDPHONE), phone("&Fax", CUS::FAX),
                       FieldSpec{.kind = FieldKind::Options, .prompt = " Type ", .field = CUS::Type,
                                 .choices = {{"Employee", "E"}, {"Other Users", "O"}}},
                       entryOf("&Email", CUS::EMAIL, "@s40", "Up to 40 Alpha-numeric characters")},
            .exitStores = false,
            .captionAsTitle = false,
            .width = 320,
        };
    }();
    return v;
}

const BrowseVariant& custodianBrowse() {
    // The columns all belong to the custodian record, so there are no joins. The three telephone
    // columns are written out as ColumnSpec values because they set the last member to true, for
    // which col() has no parameter. The name tab searches by the five-character abbreviation, so
    // typing more than the first five letters would not narrow the search.
    static const BrowseVariant v{
        .procedure = "ViewCustodian",
        .title = "Browse Custodian",
        .help = "~BrowseVendor",
        .table = CUS::Table,
        .tables = {COM::Table, CUS::Table},
        .tabs = {entryTab("Custodian ID", CUS::CustodianIDKey, CUS::CUSTODIANID, "Custodian ID:", "@s9",
                          "Enter up to 9 alpha-numeric\ncharacters and press Tab key"),
                 entryTab("Custodian Name", CUS::CustodianNameKey, CUS::ABBREV, "Abbrev:", "@s5",
                          "Enter up to 5 alpha-numeric\ncharacters and press Tab key")},
        .columns = {col("CustodianID", CUS::Table, CUS::CUSTODIANID, "@s9", 44),
                    col("Name", CUS::Table, CUS::NAME, "@s35", 100), col("Type", CUS::Table, CUS::Type, "@s1", 22),
                    ColumnSpec{"Telephone", CUS::Table, CUS::TEL, "@s20", 60, Align::Left, 1, Align::Left, true},
                    ColumnSpec{"Fax", CUS::Table, CUS::FAX, "@s20", 60, Align::Left, 1, Align::Left, true},
                    ColumnSpec{"Mobile Phone", CUS::Table, CUS::HDPHONE, "@s20", 60, Align::Left, 1, Align::Left, true},
                    col("Company", CUS::Table, CUS::Company, "@s35", 100),
                    col("Email", CUS::Table, CUS::EMAIL, "@s40", 120)},
        .form = UpdCustodian,
        .exitTip = "Cancel or Exit",
        .selectText = "Select",
    };
    return v;
}

constexpr std::string_view kNotAvailable =
    "Invalid entry. This equipment is not available for assignment.  Please try again. ";

// A new assignment of an asset that another one holds open is refused.
bool assetAvailable(FormAccess& f) {
    // Attached as the before function of the asset entry in assignmentForm. It walks through the
    // asset's earlier assignments and looks for one that has been started and not returned; the
    // result tells the form whether the number typed may stand.
    db::Record& m = f.own();
    // An existing assignment is let through without a search. While it is still open, the search
    // would find the record itself and refuse its own asset. A blank number is let through too, as
    // there is nothing to look for.
    if (!f.inserting() || m.text(ASM::AssetNo).empty()) return true;
    db::Table t(m.def());  // its own handle: the form's buffer stays as typed
    bool open = false;
    if (db::Status st = t.open(db::OpenMode::ReadOnly); st) {
        t.rec()[ASM::AssetNo] = m.text(ASM::AssetNo);
        // Places the handle at the start of this asset's records in key order; nothing has been
        // read until next() is called in the loop. The key field must therefore be set on the line
        // before.
        st = t.set(ASM::AssetNoKey);
        while (st && (st = t.next())) {
            // Records of one asset stand together in this key order, so the first different number
            // ends the search. Without this test the loop would run on and take another asset's
            // open assignment for this one's.
            if (t.rec().text(ASM::AssetNo) != m.text(ASM::AssetNo)) break;
            // Open means assigned and not yet returned. A start date with end date 0 counts, a
            // record with both dates set has been returned, and a record without a start date has
            // not begun, so neither of these blocks the asset. One open record is enough to stop
            // the loop.
            if (t.rec().num(ASM::StartDate) != 0 && t.rec().num(ASM::EndDate) == 0) {
                open = true;
                break;
            }
        }
    }
    if (!open) {
        // A new assignment starts without a return date. One left in the buffer would make the
        // record count as returned, and the next search for this asset would not find it open.
        m.setNum(ASM::EndDate, 0);
        return true;
    }
    showMessage("", kNotAvailable);
    // The refused number is removed together with both dates, so nothing of the attempt remains to
    // be stored. The blank number also passes the test at the top of this function, so the message
    // does not come back until another number is entered.
    m.setText(ASM::AssetNo, "");
    m.setNum(ASM::StartDate, 0);
    m.setNum(ASM::EndDate, 0);
    return false;
}

void assignmentFigures(FormAccess& f) {
    // Same book value as in disposalFigures: cost less this year's and earlier depreciation, so
    // 1,000.00 less 100.00 and 300.00 gives 600.00. It is for display and is not kept in the
    // assignment. The name has to match the figure() entry in assignmentForm.
    const db::Record& a = detail::buffer(ASS::Table);
    f.value("NetBookValue") = a.dec(ASS::PurPrice) - a.dec(ASS::DepYtd) - a.dec(ASS::DepPrior);
}

const FormVariant& assignmentForm() {
    static const FormVariant v = [] {
        FieldSpec custodian = lookupOf("&Custodian ID", ASM::CustodianID, "@s9", Lookup::Custodian,
                                       "Up to 9 alpha-numeric characters or\nclick the button for a list");
        // Copies the name and abbreviation out of the Custodian buffer, which the lookup has to
        // have filled by then. If the lookup fails both copies are blanked, so the assignment
        // cannot keep the name of the custodian chosen before. The abbreviation is needed in the
        // record because the Custodian Name tab of assignmentBrowse searches by it.
        custodian.after = [](FormAccess& f, bool ok) {
            const db::Record& c = detail::buffer(CUS::Table);
            f.own().setText(ASM::Name, ok ? c.text(CUS::NAME) : "");
            f.own().setText(ASM::ABBREV, ok ? c.text(CUS::ABBREV) : "");
        };
        FieldSpec asset = assetOf("&Asset No", ASM::AssetNo, kAssetTip);
        // The availability test and the copying below are separate hooks: before judges the number
        // typed, and after works on the asset the lookup has read.
        asset.before = assetAvailable;
        // Type and category are copied from the Asset buffer into the assignment, and blanked when
        // no asset was taken. They are not among the fields listed below, so the user does not see
        // this happen.
        asset.after = [](FormAccess& f, bool ok) {
            const db::Record& a = detail::buffer(ASS::Table);
            f.own().setText(ASM::Type, ok ? a.text(ASS::Type) : "");
            f.own().setText(ASM::Category, ok ? a.text(ASS::Category) : "");
        };
        // There is no posting: the two dates alone carry the state of the assignment. Entering
        // Date Returned closes it, after which assetAvailable lets the same asset be assigned
        // again. The price and book value rows are for information and come from the asset.
        return FormVariant{
            .procedure = "UpdAssignment",
            .title = "Update Equipment Assignment Records",
            .help = "~AddanEquipmentAssignmentre",
            .table = ASM::Table,
            .tables = {ASS::Table, COM::Table, CUS::Table, ASM::Table},
            .fields = {custodian, asset, described(), shown("Purchase Price:", ASS::Table, ASS::PurPrice, "@N18.2"),
                       figure("Net Book Value:", "NetBookValue", true), dateOf("Date A&ssigned", ASM::StartDate),
                       dateOf("Date &Returned", ASM::EndDate),
                       entryOf("Re&marks", ASM::REMARKS, "@s50", "50 alpha-numeric characters")},
            .width = 400,
            .refreshed = assignmentFigures,
        };
    }();
    return v;
}

const BrowseVariant& assignmentBrowse() {
    static const BrowseVariant v = [] {
        // Held in a variable that is not const, because the tabs are marked after the variant has
        // been built. openFrom and openUntil name the two dates that tell an open assignment from
        // a returned one, the same pair that assetAvailable tests. The Name column comes from the
        // joined custodian record, whereas the Custodian Name tab searches by the abbreviation
        // stored in the assignment.
        BrowseVariant b{
            .procedure = "ViewAssignment",
            .title = "Browse Equipment On Assignment",
            .help = "~BrowseEquipmentAssignment",
            .table = ASM::Table,
            .tables = {ASS::Table, COM::Table, CUS::Table, ASM::Table},
            .joins = {{ASS::Table, ASS::AssetNoKey, ASM::AssetNo}, {CUS::Table, CUS::CustodianIDKey, ASM::CustodianID}},
            .tabs = {entryTab("Asset No", ASM::AssetNoKey, ASM::AssetNo, "AssetNo", "@s16", kAssetLocatorTip),
                     entryTab("Custodian ID", ASM::CustodianIDKey, ASM::CustodianID, "Custodian ID:", "@s9",
                              "Enter up to 9 alpha-numeric\ncharacters and press Tab key"),
                     entryTab("Custodian Name", ASM::NameKey, ASM::ABBREV, "Abbrev:", "@s10",
                              "Enter up to 5 alpha-numeric\ncharacters and press Tab key"),
                     entryTab("Date Assigned", ASM::StartDateDescendKey, ASM::StartDate, "StartDate:", "@d02",
                              kDateLocatorTip),
                     entryTab("Assignment History", ASM::AssetNoKey, ASM::AssetNo, "AssetNo:", "@s16",
                              kAssetLocatorTip)},
            .columns = {col("AssetNo", ASM::Table, ASM::AssetNo, "@s16", 55),
                        col("Description", ASS::Table, ASS::Description, "@s20", 80),
                        col("Date Assigned", ASM::Table, ASM::StartDate, "@s15", 50),
                        col("Custodian ID", ASM::Table, ASM::CustodianID, "@s9", 48),
                        col("Name", CUS::Table, CUS::NAME, "@s35", 100),
                        col("Date Returned", ASM::Table, ASM::EndDate, "@s15", 50),
                        col("Remarks", ASM::Table, ASM::REMARKS, "@s50", 160)},
            .form = UpdAssignment,
            .openFrom = ASM::StartDate,
            .openUntil = ASM::EndDate,
        };
        // Marks every tab except the last. With the five tabs above, i runs from 0 to 3, so
        // Assignment History also lists returned assignments although it shares its key with the
        // Asset No tab. A new tab for open assignments has to be placed before the history tab.
        // Writing i + 1 < size() keeps the unsigned count from wrapping round if the list were
        // empty.
        for (std::size_t i = 0; i + 1 < b.tabs.size(); ++i) b.tabs[i].openOnly = true;
        return b;
    }();
    return v;
}

}  // namespace

// The functions from here on are what registerTransactions enters by name. A View function hands
// its list description to runBrowse and an Upd function its form description to runForm. The lists
// refer to the Upd functions by address in their form member, so a form can be reached both from
// its list and by its registered name.
void ViewAddValue() { detail::runBrowse(valueBrowse()); }
void UpdValue() { detail::runForm(valueForm()); }
void ViewDisposal() { detail::runBrowse(disposalBrowse()); }
void UpdDisposal() { detail::runForm(disposalForm()); }
void ViewTransfer() { detail::runBrowse(transferBrowse()); }
void UpdTransfer() { detail::runForm(transferForm()); }
void ViewTransferLocation() { detail::runBrowse(locationBrowse()); }
void UpdTransferLoc() { detail::runForm(locationForm()); }
void ViewMaintenance() { detail::runBrowse(contractBrowse()); }
void UpdContract() { detail::runForm(contractForm()); }
void ViewRepairs() { detail::runBrowse(repairBrowse()); }
void UpdRepairs() { detail::runForm(repairForm()); }
void ViewCustodian() { detail::runBrowse(custodianBrowse()); }
void UpdCustodian() { detail::runForm(custodianForm()); }
void ViewAssignment() { detail::runBrowse(assignmentBrowse()); }
void UpdAssignment() { detail::runForm(assignmentForm()); }

}  // namespace qm::trans
