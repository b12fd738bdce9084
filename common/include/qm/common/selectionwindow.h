#pragma once
// The selection window of the asset report programs: a sheet of tabs, each
// with a FROM and TO range (codes with their lookups, or dates with the
// calendar) and its Detailed and Summary buttons; below them the
// original-currency box, the asset group and the currency. Every value the
// user types stays in the program's globals; a print button hands the tab,
// the button and the currency entry to the program, which checks them and
// runs its report. The window stays open until "E&xit" or its close box.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/sortorders.h"
#include "qm/dict/tables.h"
#include "qm/fw/filemanager.h"
#include "qm/ui/window.h"

namespace qm::common {

struct SelectionTab {
    std::string caption;  // "Asset No"
    std::string heading;  // " Select Asset No "
    // A range of codes: the globals, their names (the entries are named
    // "?" + the upper-case name) and the characters they hold.
    std::string* from = nullptr;
    std::string* to = nullptr;
    std::string fromName, toName;
    int width = 0;
    // What an entry is checked against, and its lookups.
    std::string_view table;
    db::AnyField field;
    db::AnyKey key;
    void (*lookupStart)() = nullptr;
    void (*lookupEnd)() = nullptr;
    // A range of dates instead ("?STARTDATE", "?ENDDATE", the calendar).
    int32_t* fromDate = nullptr;
    int32_t* toDate = nullptr;
    bool formatTip = false;  // the print buttons show the date formats
    // A tab of one code ("Br :") keeps `to` null and names its prompt; a tab
    // with neither codes nor dates has nothing to enter (" No Selection ").
    std::string onePrompt;
    // The lookup buttons' names; "?LOOKUPSTART:<n>" and "?LOOKUPEND:<n>"
    // when empty.
    std::string lookupStartId, lookupEndId;
    bool lookupFirst = false;  // the FROM lookup button comes before the FROM entry in the window's order
    // The print buttons' names, top to bottom; "?<name>:<tab number>" when empty.
    std::vector<std::string> buttonIds;
    bool entryTips = true;   // the code entries say how many characters they take
    std::string tip;         // the entries' tip, when not the usual one (the wide window)
};

// A tab over a range of codes: headed " Select <caption> ", its entries
// checked against the code's table and looked up in its lookups; the index
// code and sub object tabs' print buttons show the date formats.
SelectionTab codeTab(RangeLookup lookup, std::string caption, std::string* from, std::string* to,
                     std::string fromName, std::string toName, int width);

// A tab over a range of dates, headed " Select Duration ", with the calendar.
SelectionTab dateTab(std::string caption, int32_t* from, int32_t* to);

// The tab of one of the nine sort orders over the shared selection: its
// codes with their lookups, or the purchase dates with the calendar.
SelectionTab sortOrderTab(const SortOrder& order, SelectionGlobals& globals);

// A print button of every tab, named "?<name>:<tab number>", the tabs
// numbered from `firstNumber`.
struct PrintButton {
    std::string name;     // "DETAILED"
    std::string caption;  // "&Detailed Report"
    std::string image;    // "XPrinter7.ico"
    std::string tip;      // "" none; "\n" between its lines
    int firstNumber = 1;
    bool dateFormats = true;  // shows the date formats on the tabs that ask for them
};

// What a print button's press came to.
enum class PrintOutcome { Done, RangeRefused, CurrencyRefused, TaxRateRefused };

// The end of a print button's press once its range is accepted: the
// currency `currency` passes currencyToPrint (or is refused), its code and
// rate go into the globals `code` and `rate`, and the member `procedure` runs.
PrintOutcome printInCurrency(std::string_view currency, bool original, std::string& code, Decimal& rate,
                             const std::string& procedure);

// Where the window with the ranges on the left of each tab places its
// controls, in dialog units: a program whose window has sizes and places of
// its own gives them all; without them the window takes the usual ones,
// moved for the options the program has.
struct SelectionLayout {
    int width = 0, height = 0;
    ui::Rect sheet{};    // unused without a sheet
    ui::Rect heading{};  // the frame of the range with its caption
    // Where the window shows the range's caption as a text of its own at
    // its place, with no frame round the range; none (w 0): the caption is
    // the title of the frame `heading`.
    ui::Rect caption{};
    ui::Rect sheetPanel{};           // a panel behind the sheet (w 0: none)
    std::vector<ui::Rect> panels{};  // panels over the sheet, behind the controls of their areas
    bool entryBoxes = false;         // a box frames each range entry, a unit round it
    ui::Rect fromPrompt{}, toPrompt{};
    ui::Rect from{}, to{}, fromButton{}, toButton{};
    // Tabs (by caption) whose entries are wider, and where their lookup
    // buttons then stand.
    std::vector<std::string> wideTabs{};
    int wideWidth = 0, wideButtonX = 0;
    ui::Rect print{};    // the first print button; each next one stands `printStep` lower
    int printStep = 0;
    ui::Rect exit{};
    std::string exitIcon{};
    ui::Font buttonFont{};  // the print buttons' and "E&xit"'s font
    ui::Rect update{};
    ui::Rect taxPrompt{}, tax{}, taxPercent{};
    ui::Rect oc{}, groupPrompt{}, group{};
    ui::Rect currencyPrompt{}, currency{}, currencyButton{}, currencyDesc{}, status{};
};

// The places a program's window has of its own: pelmora's, quenlow's,
// corvelle's, dunmarra's, gastrel's, hollicott's and lumbrel's (which
// moltrake's window shares).
const SelectionLayout& selectionLayout(dict::Program program);

struct SelectionWindowSpec;

// The usual places for a window as `spec` describes it (its options moved
// as it has them): a start for a program that changes only a few.
SelectionLayout usualSelectionLayout(const SelectionWindowSpec& spec);

struct SelectionWindowSpec {
    // The procedure's name: for the error manager and the window's place in
    // the settings file. A program's first window is its `Main`.
    std::string procedure = "Main";
    std::string title;
    std::string help;
    std::string icon, wallpaper;  // the window's own; none unless given
    std::vector<SelectionTab> tabs;
    // Ranges that hold for every tab, each in a panel of its own beside the
    // tabs' ranges (the window is then wider): a range of dates on two rows
    // with the calendar, a range of codes on one row with its lookups.
    std::vector<SelectionTab> sharedRanges;
    // Without a sheet the window holds its one range in a group of its own.
    bool sheet = true;
    std::vector<std::string_view> tables;  // opened while the window is open
    // What a table that cannot be opened when the window opens does. A
    // program's first window ends the program (its file message says so); a
    // window opened later from a program's menu does not open and the
    // program goes on.
    fw::FatalFileError failedOpen = fw::FatalFileError::EndsProgram;
    std::string* oc = nullptr;        // GLO:OC, "Y" or "N"
    std::string* assetGrp = nullptr;  // A, N, P, I, M; without it the window offers no asset group
    std::string* origCurrency = nullptr;  // set from COM:ORIGCURRENCY when the window opens
    // With this set, a "Tax Rate :" entry under the sheet holds the rate as
    // typed; the program checks it at a print request.
    std::string* taxRate = nullptr;
    // The original-currency box is disabled while the company has no home
    // currency code, unless the program always offers it.
    bool ocAlwaysEnabled = false;
    // The currency lookup; the shared select-only list when not given.
    void (*forexLookup)() = nullptr;
    std::function<void()> opened;     // the program's own steps once the window has opened
    // The print buttons of each tab, top to bottom; each shows the date
    // formats on the tabs that ask for them, unless it says otherwise.
    std::vector<PrintButton> buttons = {{"DETAILED", "&Detailed Report", "XPrinter7.ico", ""},
                                        {"SUMMARY", "&Summary Report", "XPrinter2.ico", ""}};
    bool sizedLookups = false;  // the lookups' list columns fit their contents on a border double-click
    // Where a range's key has further components (the index code and the
    // sub object with the asset number, a vendor's abbreviation with its
    // number, a repair type with its vendor and date), a typed code counts
    // as found only with the whole key, the later components as the
    // table's record buffer then holds them: otherwise the lookup opens,
    // even for a code that exists. Without it the first record that
    // carries the code will do.
    bool wholeKeyCodes = false;
    bool exitButton = true;  // "E&xit"; without it the window closes by its close box
    std::string exitId = "?EXIT";
    // The period form: one pair of dates over the sheet (" Select Duration ",
    // "?STARTDATE" and "?ENDDATE" with their calendars) that every tab's
    // report reads, and no currency or asset-group controls; the
    // original-currency box only where `oc` is given.
    int32_t* periodFrom = nullptr;
    int32_t* periodTo = nullptr;
    // Without these the window shows its tabs and "E&xit" alone: no
    // original-currency box, asset group or currency.
    bool currencyControls = true;
    // With this set, an "&Update" button beside "E&xit" runs it (the window's
    // choices taken first) and the window is shown again afterwards.
    std::function<void()> update;
    std::string updateTip;
    // The program's own places of the controls (the window without shared
    // ranges or the period form).
    std::optional<SelectionLayout> layout;
    // The window's design fixes its size (ui::WindowDef::sizeGiven); any
    // other is as wide as its title bar needs to show the whole title.
    bool sizeGiven = false;
    // A print button: the tab's index, whether it is the first button (Detailed), the currency entry.
    std::function<PrintOutcome(int tab, bool detailed, const std::string& currency)> print;
};

// Opens the window (its place saved under `spec.procedure`) and returns when it closes.
void runSelectionWindow(const SelectionWindowSpec& spec);

}  // namespace qm::common
