#pragma once
// Internal: the transaction windows as data. One browse procedure and one
// form procedure build their windows from a variant and run them.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "qm/db/record.h"
#include "qm/decimal.h"
#include "qm/fw/browselist.h"
#include "qm/trans/posting.h"
#include "qm/ui/window.h"

namespace qm::trans::detail {

// ------------------------------------------------------------------ browse

struct TabSpec {
    std::string text;
    int key;
    fw::Locator locator = fw::Locator::Entry;
    int field = -1;  // the entry locator's field (of the browse's table)
    std::string prompt{}, picture{}, tip{};
    bool openOnly = false;  // lists only the open records (see BrowseVariant::openFrom)
    std::string msg{};      // the entry's status-bar text; the tip when blank
    bool keepsCase = false;  // a text entry takes letters as typed, not in upper case
};
// A step tab with a field shows an entry on that field of the browse's
// record; it is not the tab's locator, and typing into it moves nothing.

struct ColumnSpec {
    std::string header;
    std::string table;  // the browse's table or a joined one
    int field;
    std::string picture;
    int width;
    ui::Align align = ui::Align::Left;
    int indent = 1;
    ui::Align headerAlign = ui::Align::Left;
    bool tel = false;  // a telephone number in the company's format
    int headerIndent = 0;
};

struct JoinSpec {
    std::string table;
    int key;
    int field;  // of the browse's table
};

struct BrowseVariant {
    std::string procedure{}, title{}, help{}, table{};
    std::vector<std::string> tables{};  // opened, in this order
    std::vector<JoinSpec> joins{};
    std::vector<TabSpec> tabs{};
    std::vector<ColumnSpec> columns{};
    std::function<void()> form{};  // the update procedure
    std::string exitTip = "Cancel and exit";
    std::string addTip = "Add a record";
    std::string selectText = "&Select";
    std::string selectTip = "Select the highlighted record";
    int width = 440;
    // The date fields that make a record open (the first set, the second
    // not), for the tabs that list only open records.
    int openFrom = -1, openUntil = -1;
    bool underlined = false;  // every heading of the list is underlined
};

void runBrowse(const BrowseVariant& v);

// ------------------------------------------------------------------ form

enum class Lookup { None, Asset, AssetDisp, Vendor, Location, DispType, Custodian };

// Message: the line of the posting's messages; Caption: the line of the
// form's mode ("Record will be Added").
enum class FieldKind { Entry, Display, Check, Message, Caption, Options, Heading };

struct FieldSpec;

// What a variant's hooks may do with the running form.
class FormAccess {
public:
    virtual ~FormAccess() = default;
    virtual db::Record& own() = 0;                        // the form's record
    virtual Decimal& value(const std::string& name) = 0;  // a value of the form ("NBV")
    virtual bool inserting() const = 0;
    virtual void show() = 0;                              // redisplays the window
};

struct FieldSpec {
    FieldKind kind = FieldKind::Entry;
    std::string prompt{};
    std::string table{};  // "" = the form's
    int field = -1;       // -1: a value of the form (`value` names it)
    std::string picture{};
    std::string tip{};
    Lookup lookup = Lookup::None;
    bool calendar = false;
    bool beside = false;     // on the previous row, to its right
    bool readOnly = false;
    bool upper = false;
    std::string value{};  // a value of the form: "NBV", "PROFIT", ...
    std::vector<std::pair<std::string, std::string>> choices{};  // Options: text, stored value
    // Run when the entry is accepted, before its lookup; false refuses the
    // value (the entry keeps the focus).
    std::function<bool(FormAccess&)> before{};
    // Run once the entry's value stands (a lookup found or picked the record
    // when `ok`; the user cancelled the lookup when not).
    std::function<void(FormAccess&, bool ok)> after{};
    // The completion pass runs the check and lookup again.
    bool recheck = true;
    bool lookupBlank = false;  // a blank code opens the lookup too
    bool tel = false;          // the entry takes the company's telephone picture
    std::string msg{};         // the entry's status-bar text; the tip when blank
    // Run when the entry receives the focus (its default on reaching it).
    std::function<void(FormAccess&)> reached{};
    bool describe = true;      // a lookup shows the looked-up record's text beside the entry
                               // (false: the variant shows it in a field of its own)
    std::string suffix{};      // a text after a displayed value ("Units")
};

struct FormVariant {
    std::string procedure{}, title{}, help{}, table{};
    std::vector<std::string> tables{};
    std::vector<FieldSpec> fields{};
    // The posting of the form's "&Post" button; none for the record-only forms.
    std::function<Outcome(bool stored)> post{};
    int postedField = -1;
    bool exitStores = true;  // "E&xit" stores; "&Save" asks (all but the custodian form)
    bool captionAsTitle = true;  // the mode caption replaces the title (all but the custodian form)
    std::string postTip = "Post this transaction";
    int width = 360;
    // Run after every refresh has read the looked-up records (the form's
    // computed figures).
    std::function<void(FormAccess&)> refreshed{};
};

void runForm(const FormVariant& v);

}  // namespace qm::trans::detail
