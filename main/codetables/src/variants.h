#pragma once
// Internal: the eleven code tables as data. One browse procedure and one form
// procedure build their windows from a Variant and run them; what a table does
// beyond the pattern is a small override (a form class of its own, chosen by
// the variant's `form` factory).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "qm/fw/browselist.h"
#include "qm/db/fieldid.h"
#include "qm/ui/keys.h"
#include "qm/ui/var.h"
#include "qm/ui/window.h"

namespace qm::codetables {

class CodeForm;
struct Variant;

// ---------------------------------------------------------------- browse

// One list column.
struct ColumnSpec {
    std::string header{};
    db::AnyField field{};   // a field of the browse's table
    std::string picture{};  // as the cells are formatted ("@s6", "@n6.2")
    int width = 0;        // dialog units
    ui::Align align = ui::Align::Left;
    ui::Align headerAlign = ui::Align::Left;
    bool tel = false;     // a telephone number in the company's format
};

// One order of the list: one tab of its sheet (or the only order).
struct OrderSpec {
    std::string tab{};  // the tab's text; "" for a list without tabs
    db::AnyKey key{};
    fw::Locator locator = fw::Locator::None;
    // An entry locator's entry on the tab, with its hint texts.
    std::string locatorId{}, locatorPicture{}, locatorMsg{}, locatorTip{};
};

struct BrowseSpec {
    std::string name{}, title{}, help{};
    std::vector<std::string> tables{};  // opened in this order
    std::vector<OrderSpec> orders{};
    std::vector<ColumnSpec> columns{};
    db::AnyField levelFlag{};  // the Pwlevel flag that guards Add, Change and Delete; empty = none
    bool panel = false;     // a decorative panel behind the controls
    std::string exitText = "E&xit";
    std::string exitTip = "Cancel or Exit";
    std::string dragId{};  // the list is a drag source with this identifier
    std::string listTip = "Browsing Records";  // the list's tip; "" none
    bool resizable = false;
    std::string picture{};  // a small picture beside the sheet
};

// ---------------------------------------------------------------- form

enum class FieldKind {
    Entry,    // an entry through its picture
    Display,  // a value shown only
    Text,     // a literal text (the prompt holds it)
    Options,  // an option group of radios (the prompt is its caption)
    Check,    // a check box (the prompt is its text; choices[0] on, choices[1] off)
    Combo,    // an entry with a drop-down list (choices: shown text, stored value)
    Group,    // a frame around the fields up to the matching GroupEnd (the prompt is its caption)
    GroupEnd,
};

struct Choice {
    std::string text{}, value{};
};

struct FieldSpec {
    FieldKind kind = FieldKind::Entry;
    std::string id{};       // "?LOC:CODE"
    std::string prompt{};   // "&Code"
    db::AnyField field{};   // LOC::Code
    std::string picture{};  // "@s6"
    std::string msg{};      // status text
    std::string tip{};      // tool tip ("\n" between lines)
    std::vector<Choice> choices{};
    std::string table{};   // the table of `field` when it is not the form's
    std::string lookup{};  // the lookup button beside the entry ("?CALLLOOKUP")
    std::string after{};   // a text after the control ("%")
    bool beside = false;  // on the row of the previous field, to its right
    bool below = false;   // under the previous control, or under the control `under` names
    std::string under{};
    bool recall = true;   // the form's recall key restores it
    bool tel = false;     // takes the company's telephone picture
    int width = 0;        // dialog units; 0 = from the picture
    std::function<ui::Var()> var{};  // a variable other than a record field

    // Chained adjustments, to keep the tables short.
    FieldSpec& withMsg(std::string m) { msg = std::move(m); return *this; }
    FieldSpec& withTip(std::string t) { tip = std::move(t); return *this; }
    FieldSpec& hint(std::string both) { msg = tip = std::move(both); return *this; }
    FieldSpec& withLookup(std::string id) { lookup = std::move(id); return *this; }
    FieldSpec& withAfter(std::string t) { after = std::move(t); return *this; }
    FieldSpec& onRow() { beside = true; return *this; }
    FieldSpec& underneath(std::string id = {}) { below = true; under = std::move(id); return *this; }
    FieldSpec& noRecall() { recall = false; return *this; }
    FieldSpec& asTel() { tel = true; return *this; }
    FieldSpec& wide(int w) { width = w; return *this; }
};

FieldSpec entryField(std::string id, std::string prompt, db::AnyField field, std::string picture);

struct FormSpec {
    std::string name{}, title{}, help{};
    std::vector<std::string> tables{};  // opened in this order
    ui::KeyCode recallKey = ui::key::CtrlApostrophe;
    bool panel = false;
    bool centredCaption = false;  // the mode caption centred across the form
    std::vector<FieldSpec> fields{};
    // The form's class: the pattern's own, or a table's override.
    std::function<std::unique_ptr<CodeForm>(const Variant&)> make{};
};

// ---------------------------------------------------------------- one table

struct Variant {
    std::string table{};      // "Location"
    db::AnyField codeField{};  // LOC::Code
    BrowseSpec browse{};
    FormSpec form{};
    void (*browseProc)() = nullptr;  // the procedures by their names
    void (*formProc)() = nullptr;
};

// The eleven, in the order of the frame's menu.
const std::vector<Variant>& variants();
// One of them by its table's label; throws std::out_of_range for another.
const Variant& variant(std::string_view table);
// The currency table's variant as the running program words its form.
const Variant& forexVariant();

// The pattern's two procedures over a variant.
void runBrowse(const Variant& v);
void runForm(const Variant& v);

// Remembers what a drag carried (see dropText()).
void setDropText(std::string_view dragId, std::string text);

// The messages of the level guard and of the table overrides.
inline constexpr std::string_view kCategoryRateTooHigh =
    "Invalid selection.  Depreciation Rate cannot be more than 100.00% ";
inline constexpr std::string_view kInitRateTooHigh = "Initial Allowance Rate cannot be more that 100.00%";
inline constexpr std::string_view kAnnualRateTooHigh = "Annual Allowance Rate cannot be more that 100.00%";
inline constexpr std::string_view kCategoryRateNegative =
    "Invalid selection.  Depreciation Rate cannot be less than 0.00% ";
inline constexpr std::string_view kInitRateNegative = "Initial Allowance Rate cannot be less than 0.00%";
inline constexpr std::string_view kAnnualRateNegative = "Annual Allowance Rate cannot be less than 0.00%";
inline constexpr std::string_view kOneHomeCurrency =
    "Only one currency can be designated as home currency.  Please ensure strict compliance. ";

}  // namespace qm::codetables
