// The selection window of the asset report programs, built from the
// program's list of tabs.
#include "qm/common/selectionwindow.h"
#include "qm/fixedstring.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

#include "qm/common/currency.h"
#include "qm/common/lookups.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/dialogs/calendar.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::common {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

// Control ids are built from names in this way, so a fromName of "abc" leads to the id "?ABC".
std::string upper(std::string_view s) {
    std::string u(s);
    // std::toupper is defined for values of unsigned char and for EOF, so a char that is negative
    // must be cast before the call.
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}
// Control numbers start at 1 while the lists start at 0: n(0) gives "1".
std::string n(std::size_t i) { return std::to_string(i + 1); }
// A tab's kind is told by its pointers alone. dateTab sets fromDate and leaves from null, codeTab
// does the reverse, and a tab with neither has nothing but its print buttons in the period form.
bool isDates(const SelectionTab& t) { return t.fromDate != nullptr; }
bool hasCodes(const SelectionTab& t) { return t.from != nullptr; }
// With one code, `to` is null, so this must be tested before *t.to is read or a TO control is
// built.
bool isOneCode(const SelectionTab& t) { return t.from != nullptr && t.to == nullptr; }
bool isPeriodForm(const SelectionWindowSpec& s) { return s.periodFrom != nullptr; }
// Guards the code that touches the currency controls or reads origCurrency. The period form has
// none of these controls, even where it shows the original-currency box.
bool hasCurrency(const SelectionWindowSpec& s) { return !isPeriodForm(s) && s.currencyControls; }
// The tab's own id wins; otherwise the first tab gets "?LOOKUPSTART:1". TakeAccepted calls this
// again to recognise the button, so the builder and the handler must go on sharing it.
std::string lookupStartId(const SelectionTab& t, std::size_t i) {
    return t.lookupStartId.empty() ? "?LOOKUPSTART:" + std::to_string(i + 1) : t.lookupStartId;
}
std::string lookupEndId(const SelectionTab& t, std::size_t i) {
    return t.lookupEndId.empty() ? "?LOOKUPEND:" + std::to_string(i + 1) : t.lookupEndId;
}
// Date ranges ignore fromName and get the fixed id "?STARTDATE", so two date ranges in one window
// have the same entry ids.
std::string fromId(const SelectionTab& t) { return "?" + upper(isDates(t) ? "StartDate" : t.fromName); }
std::string toId(const SelectionTab& t) { return "?" + upper(isDates(t) ? "EndDate" : t.toName); }
// Declared ahead because the overload below calls it before its definition.
std::string printId(const PrintButton& p, std::size_t tab);
// A tab's own name for its k-th print button, else the shared naming.
std::string printId(const SelectionTab& t, const PrintButton& p, std::size_t tab, std::size_t k) {
    // buttonIds may be shorter than the list of buttons: with one own id, button 0 uses it and
    // button 1 falls back to the shared naming.
    return k < t.buttonIds.size() ? t.buttonIds[k] : printId(p, tab);
}
// The number is the tab's index plus the button's first number: tab index 2 with firstNumber 1
// ends in ":3". The name is used as it stands, without upper-casing.
std::string printId(const PrintButton& p, std::size_t tab) {
    return "?" + p.name + ":" + std::to_string(int(tab) + p.firstNumber);
}
constexpr const char* kDateTip =
    "Enter date in format selected in\n'Edit Company / Set Preference ...'\nor click the right button to open\na "
    "calender.";
constexpr const char* kFormatTip = "Date Format:\n A = mm/dd/yyyy\n B = mm/dd/yy\n C = dd/mm/yyyy\n D = dd/mm/yy";

// The variables behind the currency controls. The controls are bound to these two strings, so the
// object must outlive the window built on it. The three blanks fill the "@s3" entry, and the code
// that tests VarForex trims it first so that blanks count as empty.
struct WindowVars {
    std::string VarForex = "   ";
    std::string StringCurrency;
};

// The options under the sheet: the original-currency box, the asset group
// under it and the currency on its line, at the layout's places.
void optionControls(std::vector<Control>& c, const SelectionWindowSpec& spec, WindowVars& v, const SelectionLayout& l) {
    // spec.oc is dereferenced without a test, so a program whose window gets these options must
    // supply it. "Y" and "N" are the values that currencyControls and Init work with.
    c.push_back(check("?GLO:OC", " Print in Original Currency", l.oc, Var(*spec.oc), "Y", "N")
                    .withTip("Original Currency Flag"));
    if (spec.assetGrp) {
        c.push_back(prompt("?ASSETGRP:PROMPT", "Asset Group :", l.groupPrompt));
        // Labels and codes are paired by position: " Normal" stores "N", " Minor Assets" stores
        // "M". An added group needs an entry at the same place in both lists. Init starts the
        // choice at "A".
        c.push_back(dropList("?ASSETGRP", l.group, Var(*spec.assetGrp),
                             {" All", " Normal", " Prepayment", " Investment Properties", " Minor Assets"},
                             {"A", "N", "P", "I", "M"})
                        .withTip("FRS Grouping of assets"));
    }
    c.push_back(prompt("?CURRENCY:PROMPT", "Currency :", l.currencyPrompt));
    c.push_back(entry("?VARFOREX", "@s3", l.currency, Var(v.VarForex)).asUpper());
    c.push_back(button("?LOOKUPFOREX", "", l.currencyButton).withImage("JOpenFolder32.ico").lookingUp("?VARFOREX"));
    // No variable is given here; Init binds this display to the description in the currency
    // table's record once the tables are open.
    c.push_back(display("?FRX:DESC", "@s20", l.currencyDesc));
}

// Gives "S1" for the first shared range, which keeps its "?LOOKUPSTART:S1" apart from the first
// tab's "?LOOKUPSTART:1". TakeAccepted rebuilds the same suffix to find the range.
std::string sharedSuffix(std::size_t i) { return "S" + n(i); }

// The FROM and TO entries of a range with their lookup or calendar buttons
// in the wide window; `suffix` tells the lookup buttons of one range from
// another's.
void rangeControls(std::vector<Control>& c, const SelectionTab& o, const std::string& suffix, Rect from, Rect to,
                   Rect fromButton, Rect toButton, const std::string& in) {
    // An empty `in` puts the control on the window itself, as the shared ranges need; otherwise it
    // belongs to the named tab.
    auto put = [&](Control x) { c.push_back(in.empty() ? x : x.in(in)); };
    if (!isDates(o)) {
        const std::string pic = "@s" + std::to_string(o.width);
        // The range's own tip comes first, then the general text if entryTips asks for it, and
        // failing both an empty tip.
        const std::string tip = !o.tip.empty() ? o.tip
                                : o.entryTips ? "Enter up to a maximum of " + std::to_string(o.width) +
                                                    " alpha-numeric\ncharacters or click the right button to "
                                                    "open\na list for selection"
                                              : "";
        put(entry(fromId(o), pic, from, Var(*o.from)).withTip(tip));
        put(entry(toId(o), pic, to, Var(*o.to)).withTip(tip));
        put(button("?LOOKUPSTART:" + suffix, "", fromButton).withImage("JOpenFolder32.ico").lookingUp(fromId(o)));
        put(button("?LOOKUPEND:" + suffix, "", toButton).withImage("JOpenFolder32.ico").lookingUp(toId(o)));
    } else {
        const std::string tip = o.tip.empty() ? kDateTip : o.tip;
        put(entry(fromId(o), "@d6", from, Var::date(*o.fromDate)).withTip(tip));
        put(entry(toId(o), "@d6", to, Var::date(*o.toDate)).withTip(tip));
        // The calendar ids are fixed and take no suffix; TakeAccepted looks for exactly these two.
        put(button("?CALENDAR", "", fromButton).withImage("CalenderXpFinal.ico").lookingUp(fromId(o)));
        put(button("?CALENDAR:2", "", toButton).withImage("CalenderXpFinal.ico").lookingUp(toId(o)));
    }
}

// The wide window of a program with shared ranges: the sheet across the
// top holds, left of each tab's range, a panel per shared range (a range
// of dates on two rows, a range of codes on one row under it); the tab's
// print button and "E&xit" stand at the right; the options below.
WindowDef wideDef(const SelectionWindowSpec& spec, WindowVars& v) {
    const int dy = spec.taxRate ? 15 : 0;
    // Without the asset group the currency lines move up 12 units. With no tax rate either, cy is
    // -12, so the currency entry goes from 148 to 136 and the window's height from 192 to 180.
    const int cy = dy - (spec.assetGrp ? 0 : 12);
    WindowDef d{.title = spec.title, .help = spec.help, .at = {0, 0, 287, 192 + cy}, .sizeGiven = spec.sizeGiven};
    d.icon = spec.icon;
    d.wallpaper = spec.wallpaper;
    auto& c = d.controls;
    // Shows the text that refresh() puts into StringCurrency.
    c.push_back(display("?STRINGCURRENCY", "@s20", {69, 160 + cy, 90, 10}, Var(v.StringCurrency)));
    c.push_back(sheet("?SHEET1", {7, 7, 273, 108}));
    for (std::size_t i = 0; i < spec.tabs.size(); ++i) {
        const SelectionTab& o = spec.tabs[i];
        const std::string t = "?TAB" + n(i);
        c.push_back(tab(t, o.caption, "?SHEET1"));
        // The tab's heading a bold text of its own over its rows, as the
        // shared ranges' headings are.
        c.push_back(prompt("?GROUP" + n(i), o.heading, {113, 30, 90, 10}).in(t).withFont(Font{.bold = true}));
        rangeControls(c, o, n(i), {139, 44, 33, 10}, {139, 62, 33, 10}, {173, 44, 11, 10}, {173, 62, 11, 10}, t);
        for (std::size_t k = 0; k < spec.buttons.size(); ++k) {
            const PrintButton& p = spec.buttons[k];
            Control b = button(printId(p, i), p.caption, {207, 32 + 18 * int(k), 58, 13}).withImage(p.image);
            if (!p.tip.empty()) b.withTip(p.tip);
            c.push_back(b.in(t));
        }
    }
    // These two prompts are not placed in a tab, so one pair serves the ranges of all tabs, which
    // share the same rows.
    c.push_back(prompt("?FROMPROMPT", "From :", {113, 45, 24, 10}));
    c.push_back(prompt("?TOPROMPT", "To :", {113, 63, 24, 10}));
    // Each shared range in a panel of its own, its heading a bold text of
    // its own just above the panel; the next panel leaves room for its
    // heading under the one before.
    int panelY = 32;
    for (std::size_t i = 0; i < spec.sharedRanges.size(); ++i) {
        const SelectionTab& o = spec.sharedRanges[i];
        // FROM over TO (dates) or beside it (codes).
        struct Panel {
            // fromY and toY count from the panel's top, while toPromptX and toX are places in the
            // window. A panel can therefore move down the sheet by panelY alone.
            int width, height, fromY, toPromptX, toX, toY, entryW;
        };
        // Dates put TO 18 units under FROM (30 against 12) in the same column, 47. Codes put both
        // on row 7, with TO at 139, so their panel needs a height of 24 instead of 46.
        const Panel p = isDates(o) ? Panel{86, 46, 12, 23, 47, 30, 44} : Panel{170, 24, 7, 113, 139, 7, 33};
        c.push_back(panel("?SHAREDPANEL:" + n(i), {19, panelY, p.width, p.height}));
        c.push_back(prompt("?SHAREDGROUP:" + n(i), o.heading, {23, panelY - 10, p.width - 8, 10})
                        .withFont(Font{.bold = true}));
        c.push_back(prompt("?SHAREDFROM:" + n(i), "From :", {23, panelY + p.fromY + 1, 24, 10}));
        c.push_back(prompt("?SHAREDTO:" + n(i), "To :", {p.toPromptX, panelY + p.toY + 1, 24, 10}));
        // Each button starts one unit after its entry: a date entry from 47 with width 44 ends at
        // 91 and its button stands at 92.
        rangeControls(c, o, sharedSuffix(i), {47, panelY + p.fromY, p.entryW, 10},
                      {p.toX, panelY + p.toY, p.entryW, 10}, {48 + p.entryW, panelY + p.fromY, 11, 10},
                      {p.toX + p.entryW + 1, panelY + p.toY, 11, 10}, "");
        // The 12 units hold the next heading, which is drawn 10 above its panel. A date range
        // first and a code range second gives tops of 32 and 32 + 46 + 12 = 90; the second panel
        // ends at 114, just inside the sheet's end at 115. A further range would not fit.
        panelY += p.height + 12;
    }
    // Filled just as far as optionControls reads it; the other places keep their defaults and are
    // not used in the wide window.
    SelectionLayout options;
    options.oc = {19, 118 + dy, 120, 10};
    options.groupPrompt = {19, 132 + dy, 50, 10};
    options.group = {69, 131 + dy, 80, 11};
    options.currencyPrompt = {19, 149 + cy, 50, 10};
    options.currency = {69, 148 + cy, 26, 9};
    options.currencyButton = {96, 148 + cy, 11, 10};
    options.currencyDesc = {112, 149 + cy, 70, 10};
    optionControls(c, spec, v, options);
    // The first print button ends at 45, above this one at 54. A second print button would start
    // at 50 in the same column and overlap it.
    if (spec.exitButton) c.push_back(button(spec.exitId, "E&xit", {207, 54, 58, 13}).withTip("Cancel & Exit"));
    return d;
}

// The usual places, moved for the options the program has: without the
// sheet's tabs the range moves up; a tax rate entry takes a line of its own
// under the range; without the asset group the currency moves up into its
// line; the update button takes a row of its own with "E&xit".
SelectionLayout usualLayout(const SelectionWindowSpec& spec) {
    // The range moves up 21 units when there are no tabs to leave room for, so the FROM entry goes
    // from 54 to 33.
    const int top = spec.sheet ? 0 : -21;
    // The shifts build on one another: dy carries top, and cy carries dy. With a sheet, a tax rate
    // and no asset group, dy is 15 and cy is 3, so the check box stands at 127 and the currency
    // entry at 140.
    const int dy = (spec.taxRate ? 15 : 0) + top;
    const int cy = dy - (spec.assetGrp ? 0 : 12);
    // The update button covers 88 to 136 across, which would run into the status text ending at
    // 115 on the same line. The extra 15 units put it and "E&xit" on a row below the status.
    const int by = spec.update ? 15 : 0;
    SelectionLayout l;
    l.width = 187;
    // Must grow with the same shifts as the controls. With cy 3 and by 15 the height is 184, and
    // "E&xit" runs from 168 to 181. Without currency controls the window ends soon after the
    // range.
    l.height = spec.currencyControls ? 166 + cy + by : 132 + top;
    l.sheet = {7, 7, 171, 101};
    l.heading = {14, 28 + top, 157, 74};
    l.fromPrompt = {20, 55 + top, 24, 10};
    l.toPrompt = {20, 71 + top, 24, 10};
    l.from = {46, 54 + top, 44, 11};
    l.to = {46, 70 + top, 44, 11};
    l.fromButton = {92, 53 + top, 13, 13};
    l.toButton = {92, 69 + top, 13, 13};
    l.print = {106, 41 + top, 64, 13};
    l.printStep = 18;
    if (spec.currencyControls) {
        l.exit = {140, 150 + cy + by, 40, 13};
        if (spec.update) l.exitIcon = "XCrossXp.ico";
    } else {
        l.exit = {130, 113 + top, 48, 14};
        l.exitIcon = "XCrossXp.ico";
    }
    l.update = {88, 150 + cy + by, 48, 13};
    // The tax line depends on top and not on dy: it takes the line where the check box would
    // stand, and dy moves the check box down by 15 to make room.
    l.taxPrompt = {25, 113 + top, 50, 10};
    l.tax = {78, 112 + top, 40, 11};  // " 99.99" beside the spin box's arrows
    l.taxPercent = {120, 113 + top, 15, 10};
    l.oc = {25, 112 + dy, 120, 10};
    l.groupPrompt = {25, 124 + dy, 50, 10};
    l.group = {78, 123 + dy, 60, 11};
    l.currencyPrompt = {25, 138 + cy, 50, 10};
    l.currency = {78, 137 + cy, 20, 11};
    l.currencyButton = {99, 136 + cy, 13, 13};
    l.currencyDesc = {114, 138 + cy, 70, 10};
    l.status = {25, 150 + cy, 90, 10};
    return l;
}

// Shared ranges decide first, and a program with them gets the wide window whatever its
// spec.layout holds. Otherwise a layout in the spec replaces the usual places as a whole; the two
// are not merged.
WindowDef mainDef(const SelectionWindowSpec& spec, WindowVars& v) {
    if (!spec.sharedRanges.empty()) return wideDef(spec, v);
    const SelectionLayout l = spec.layout ? *spec.layout : usualLayout(spec);
    WindowDef d{.title = spec.title, .help = spec.help, .at = {0, 0, l.width, l.height}, .sizeGiven = spec.sizeGiven};
    d.icon = spec.icon;
    d.wallpaper = spec.wallpaper;
    auto& c = d.controls;
    // Panels in the order they stack: the sheet's behind it, the others over it.
    if (l.sheetPanel.w > 0) c.push_back(panel("?PANEL1", l.sheetPanel));
    if (spec.currencyControls) c.push_back(display("?STRINGCURRENCY", "@s20", l.status, Var(v.StringCurrency)));
    if (spec.sheet) c.push_back(sheet("?SHEET1", l.sheet));
    // Numbering goes on after the sheet's panel: if that one is "?PANEL1", the first of l.panels
    // becomes "?PANEL2"; without it the first is "?PANEL1".
    const std::size_t firstPanel = l.sheetPanel.w > 0 ? 1 : 0;
    for (std::size_t i = 0; i < l.panels.size(); ++i) c.push_back(panel("?PANEL" + n(firstPanel + i), l.panels[i]));
    for (std::size_t i = 0; i < spec.tabs.size(); ++i) {
        const SelectionTab& o = spec.tabs[i];
        // Without a sheet the name stays empty and `put` adds the controls straight to the window.
        const std::string t = spec.sheet ? "?TAB" + n(i) : "";
        if (spec.sheet) c.push_back(tab(t, o.caption, "?SHEET1"));
        auto put = [&](Control ctl) { c.push_back(spec.sheet ? ctl.in(t) : ctl); };
        Rect from = l.from, to = l.to, fromButton = l.fromButton, toButton = l.toButton;
        // Tabs are matched by their exact caption, so a caption changed in the program but not in
        // the layout's list silently loses the wide entries. The button has to move with the
        // width: an entry at 44 widened from 33 to 38 ends at 82, past a button at 81.
        if (std::find(l.wideTabs.begin(), l.wideTabs.end(), o.caption) != l.wideTabs.end()) {
            from.w = to.w = l.wideWidth;
            fromButton.x = toButton.x = l.wideButtonX;
        }
        // A layout with a caption place gets the heading as plain text, one without gets a group
        // frame round the rows. Both use the same "?GROUP" id.
        put((l.caption.w > 0 ? prompt("?GROUP" + n(i), o.heading, l.caption) : group("?GROUP" + n(i), o.heading, l.heading))
                .withFont(Font{.bold = true}));
        if (!isDates(o)) {
            const std::string pic = "@s" + std::to_string(o.width);
            const std::string tip = "Enter up to a maximum of " + std::to_string(o.width) +
                                    " alpha-numeric\ncharacters or click the right button to open\na list for selection";
            Control fromEntry = entry(fromId(o), pic, from, Var(*o.from));
            Control toEntry = entry(toId(o), pic, to, Var(*o.to));
            if (o.entryTips) fromEntry.withTip(tip), toEntry.withTip(tip);
            if (l.entryBoxes) {
                // Grows the entry by one unit on every side: {46, 54, 44, 11} becomes {45, 53, 46,
                // 13}.
                const auto round = [](Rect r) { return Rect{r.x - 1, r.y - 1, r.w + 2, r.h + 2}; };
                put(box("?FROMBOX:" + n(i), round(from)));
                put(box("?TOBOX:" + n(i), round(to)));
            }
            // Built once and added either before or after the two entries; lookupFirst changes its
            // position in the control list, not its place on the window.
            const Control fromLookup =
                button(lookupStartId(o, i), "", fromButton).withImage("JOpenFolder32.ico").lookingUp(fromId(o));
            if (o.lookupFirst) put(fromLookup);
            put(fromEntry);
            put(toEntry);
            if (!o.lookupFirst) put(fromLookup);
            put(button(lookupEndId(o, i), "", toButton).withImage("JOpenFolder32.ico").lookingUp(toId(o)));
        } else {
            put(entry(fromId(o), "@d6", from, Var::date(*o.fromDate)).withTip(kDateTip));
            put(entry(toId(o), "@d6", to, Var::date(*o.toDate)).withTip(kDateTip));
            put(button("?CALENDAR", "", fromButton).withImage("CalenderXpFinal.ico").lookingUp(fromId(o)));
            put(button("?CALENDAR:2", "", toButton).withImage("CalenderXpFinal.ico").lookingUp(toId(o)));
        }
        for (std::size_t k = 0; k < spec.buttons.size(); ++k) {
            const PrintButton& p = spec.buttons[k];
            Rect at = l.print;
            // With print at 41 and a step of 18 the second button stands at 59 and a third would
            // come to 77, where several layouts have "E&xit".
            at.y += l.printStep * int(k);
            Control b = button(printId(o, p, i, k), p.caption, at).withImage(p.image).withFont(l.buttonFont);
            // The date format tip takes precedence over the button's own. codeTab sets formatTip
            // for the index code and sub object ranges.
            if (o.formatTip && p.dateFormats) b.withTip(kFormatTip);
            else if (!p.tip.empty()) b.withTip(p.tip);
            put(b);
        }
    }
    c.push_back(prompt("?FROMPROMPT", "From :", l.fromPrompt));
    c.push_back(prompt("?TOPROMPT", "To :", l.toPrompt));
    if (spec.taxRate) {
        c.push_back(prompt("?TAXRATE:PROMPT", "Tax Rate :", l.taxPrompt));
        // 0.00 to 99.99 by steps of 1.00.
        c.push_back(spin("?TAXRATE", "@n-6.2", l.tax, Var(*spec.taxRate), 0, 9999, 100, 2)
                        .withTip("Tax rate in per cent, 0.00 to 99.99"));
        c.push_back(prompt("?TAXRATE:PERCENT", " % ", l.taxPercent));
    }
    // A lambda because "E&xit" is added from two points, before the early return and after the
    // other options, so that it comes last in the control list either way.
    auto exitButton = [&] {
        if (!spec.exitButton) return;
        Control x = button(spec.exitId, "E&xit", l.exit).withTip("Cancel & Exit").withFont(l.buttonFont);
        c.push_back(l.exitIcon.empty() ? x : x.withImage(l.exitIcon));
    };
    // Returning here keeps optionControls from dereferencing spec.oc, which a program without
    // currency controls may leave null.
    if (!spec.currencyControls) {
        exitButton();
        return d;
    }
    optionControls(c, spec, v, l);
    if (spec.update)
        c.push_back(button("?OKBUTTON", "&Update", l.update).withImage("JTools.ico").withTip(spec.updateTip));
    exitButton();
    return d;
}

std::string codeTip(int width) {
    return "Enter up to a maximum of " + std::to_string(width) +
           " alpha-numeric\ncharacters or click the right button to open\na list for selection";
}

// The period form: the dates over the sheet, on each tab its codes (a range,
// one code or none) and its print buttons, the original-currency box where
// the program has one, and "E&xit".
WindowDef periodDef(const SelectionWindowSpec& spec) {
    // The check box needs a line under the sheet: with it the window is 111 high and "E&xit"
    // stands at 96, without it 101 and 86.
    const int dy = spec.oc ? 10 : 0;
    WindowDef d{.title = spec.title,
                .help = spec.help,
                .icon = "WPrintera32.ico",
                .wallpaper = "Gradient8.jpg",
                .at = {0, 0, 287, 101 + dy},
                .centered = true,
                .sizeGiven = spec.sizeGiven};
    auto& c = d.controls;
    c.push_back(group("?DURATION", " Select Duration ", {7, 4, 273, 28}).withFont(Font{.bold = true}));
    c.push_back(prompt("?STARTDATE:PROMPT", "From :", {16, 16, 22, 10}));
    // isPeriodForm tests periodFrom alone, but periodTo is dereferenced below as well, so a
    // program must set both.
    c.push_back(entry("?STARTDATE", "@d6", {40, 15, 50, 11}, Var::date(*spec.periodFrom)).withTip(kDateTip));
    c.push_back(button("?CALENDAR", "", {92, 14, 13, 13}).withImage("CalenderXpFinal.ico").lookingUp("?STARTDATE"));
    c.push_back(prompt("?ENDDATE:PROMPT", "To :", {132, 16, 18, 10}));
    c.push_back(entry("?ENDDATE", "@d6", {152, 15, 50, 11}, Var::date(*spec.periodTo)).withTip(kDateTip));
    c.push_back(button("?CALENDAR:2", "", {204, 14, 13, 13}).withImage("CalenderXpFinal.ico").lookingUp("?ENDDATE"));
    c.push_back(sheet("?SHEET1", {7, 36, 273, 50}));
    for (std::size_t i = 0; i < spec.tabs.size(); ++i) {
        const SelectionTab& o = spec.tabs[i];
        const std::string t = "?TAB" + n(i);
        c.push_back(tab(t, o.caption, "?SHEET1"));
        c.push_back(group("?GROUP" + n(i), o.heading, {12, 52, 206, 30}).in(t).withFont(Font{.bold = true}));
        if (hasCodes(o)) {
            const std::string pic = "@s" + std::to_string(o.width);
            // Two widths have to fit the columns. The wide FROM entry runs from 40 to 104 and its
            // button from 105 to 118, clear of the "To :" prompt at 122; the TO button ends at
            // 216, inside the frame's end at 218.
            const int w = o.width > 9 ? 64 : 36;
            c.push_back(prompt("?FROMPROMPT:" + n(i), isOneCode(o) ? o.onePrompt : "From :", {16, 64, 22, 10}).in(t));
            c.push_back(entry(fromId(o), pic, {40, 63, w, 11}, Var(*o.from)).withTip(codeTip(o.width)).in(t));
            c.push_back(button(lookupStartId(o, i), "", {41 + w, 62, 13, 13})
                            .withImage("JOpenFolder32.ico")
                            .in(t)
                            .lookingUp(fromId(o)));
            // A tab with one code has a null `to`, so nothing may be built for TO.
            if (!isOneCode(o)) {
                c.push_back(prompt("?TOPROMPT:" + n(i), "To :", {122, 64, 16, 10}).in(t));
                c.push_back(entry(toId(o), pic, {138, 63, w, 11}, Var(*o.to)).withTip(codeTip(o.width)).in(t));
                c.push_back(
                    button(lookupEndId(o, i), "", {139 + w, 62, 13, 13}).withImage("JOpenFolder32.ico").in(t).lookingUp(toId(o)));
            }
        }
        // A step of 16 lets two buttons fit: the second runs from 70 to 84, and the sheet ends at
        // 86.
        for (std::size_t k = 0; k < spec.buttons.size(); ++k) {
            const PrintButton& p = spec.buttons[k];
            c.push_back(
                button(printId(o, p, i, k), p.caption, {222, 54 + 16 * int(k), 54, 14}).withImage(p.image).in(t));
        }
    }
    if (spec.oc)
        c.push_back(check("?GLO:OC", " Print in Original Currency", {14, 91, 120, 10}, Var(*spec.oc), "Y", "N")
                        .withTip("Original Currency Flag"));
    c.push_back(button(spec.exitId, "E&xit", {226, 88 + dy - 2, 54, 14}).withImage("XCrossXp.ico").withTip("Cancel & Exit"));
    return d;
}

// The period form takes no WindowVars because it has no currency controls to bind.
WindowDef windowDef(const SelectionWindowSpec& spec, WindowVars& v) {
    return isPeriodForm(spec) ? periodDef(spec) : mainDef(spec, v);
}

// The order of the bases matters. C++ constructs them as declared, so WindowVars exists by the
// time windowDef binds controls to its strings in the WindowManager initialiser. Init prepares
// tables and defaults, TakeAccepted answers the controls, and refresh redraws after a change.
class SelectionWindow : private WindowVars, public WindowManager {
public:
    // The spec is kept by reference, and the controls point at the program's own variables, so
    // both must live until the window is done.
    explicit SelectionWindow(const SelectionWindowSpec& spec)
        : WindowManager(spec.procedure, windowDef(spec, *this)), spec_(spec), common_(*this, wnd::WindowKind::Other) {
        // A later date range overwrites an earlier one here without harm, since fromId and toId
        // give the same two ids for all of them.
        for (const auto* list : {&spec.tabs, &spec.sharedRanges})
            for (const SelectionTab& t : *list)
                if (isDates(t)) common_.dateEntries = {fromId(t), toId(t)};
        if (isPeriodForm(spec)) common_.dateEntries = {"?STARTDATE", "?ENDDATE"};
    }

    // The steps depend on each other: tables open before the window does, and the currency
    // defaults are set before currencyControls reads them.
    Level Init() override {
        WindowManager::Init();
        {
            // The braces end this scope after the loop, so the program's choice for failed opens
            // covers these tables and not the steps after them.
            fw::FatalFileErrorScope rule(spec_.failedOpen);
            for (std::string_view t : spec_.tables) {
                if (fw::Relate(t).Open() != Level::Benign) return Level::Fatal;
                // A table is noted after it has opened, so when a later one fails CloseFiles
                // closes just those that were opened.
                opened_.emplace_back(t);
            }
        }
        Open();
        common_.Apply();
        Window& w = window();
        const db::Record& com = wnd::readCompany();
        if (!hasCurrency(spec_)) {
            if (spec_.opened) spec_.opened();
            // Without currency controls the check box is optional, hence the test before it is
            // reset.
            if (spec_.oc) *spec_.oc = "N";
            w.display();
            return Level::Benign;
        }
        w.bind("?FRX:DESC", Var(fw::Access(FRX::Table).rec(), FRX::DESC));
        // Runs before the defaults below, so anything the callback puts into the asset group, the
        // original currency or the check box is overwritten.
        if (spec_.opened) spec_.opened();
        // If there is no home currency, VarForex keeps its three blanks and the entry starts
        // empty.
        if (std::optional<std::string> home = homeCurrency()) VarForex = *home;
        if (spec_.assetGrp) *spec_.assetGrp = "A";
        *spec_.origCurrency = std::string(rightTrim(com.text(COM::ORIGCURRENCY)));
        *spec_.oc = "N";
        // The box can be ticked if the company has an original currency; ocAlwaysEnabled lifts
        // that condition.
        w.setEnabled("?GLO:OC", spec_.ocAlwaysEnabled || !spec_.origCurrency->empty());
        currencyControls();
        w.display();
        return Level::Benign;
    }

    void CloseFiles() override {
        for (const auto& t : opened_) fw::Relate(t).Close();
        // Emptying the list makes a second call do nothing, so no table is closed twice.
        opened_.clear();
    }

    // Handles one control per call by its id and leaves the rest to the base class. Most branches
    // follow one pattern: take the entries over with update(), act on the variables, then redraw
    // with refresh().
    Level TakeAccepted() override {
        Window& w = window();
        const std::string& id = event_.control;
        if (id == spec_.exitId) return Level::Fatal;
        if (id == "?OKBUTTON" && spec_.update) {
            // The entries must reach the variables before the callback reads them.
            w.update();
            spec_.update();
            refresh();
            return Level::Benign;
        }
        if (id == "?GLO:OC") {
            w.update("?GLO:OC");
            if (hasCurrency(spec_)) currencyControls();
            return Level::Benign;
        }
        // Comes before the general calendar branch, which has the same button ids but looks for
        // the dates in the tabs rather than in periodFrom and periodTo.
        if (isPeriodForm(spec_) && (id == "?CALENDAR" || id == "?CALENDAR:2")) {
            w.update();
            int32_t& day = id == "?CALENDAR" ? *spec_.periodFrom : *spec_.periodTo;
            bool chosen = false;
            const int32_t picked = dialogs::selectDate(day, &chosen);
            // A calendar left without a choice keeps the old date.
            if (chosen) day = picked;
            w.display();
            return Level::Benign;
        }
        if (id == "?CALENDAR" || id == "?CALENDAR:2") {
            w.update();
            for (const auto* list : {&spec_.tabs, &spec_.sharedRanges})
                for (const SelectionTab& o : *list)
                    if (isDates(o)) {
                        int32_t& day = id == "?CALENDAR" ? *o.fromDate : *o.toDate;
                        bool chosen = false;
                        const int32_t picked = dialogs::selectDate(day, &chosen);
                        if (chosen) day = picked;
                    }
            refresh();
            return Level::Benign;
        }
        if (id == "?LOOKUPFOREX") {
            w.update();
            lookupCurrency();
            refresh();
            return Level::Benign;
        }
        if (id == "?VARFOREX") {
            w.update(id);
            // The tests run in order and stop early: an empty code is accepted, a known one takes
            // the record's spelling, and an unknown one opens the list. The entry is selected
            // again if nothing is picked there.
            if (!rightTrim(VarForex).empty() && !fetch(FRX::Table, FRX::CodeKey, VarForex) &&
                !lookupCurrency())
                w.select(id);
            refresh();
            return Level::Benign;
        }
        for (const auto* list : {&spec_.tabs, &spec_.sharedRanges})
            for (std::size_t i = 0; i < list->size(); ++i) {
                const SelectionTab& o = (*list)[i];
                // Date ranges have null code pointers and were answered above, so they must be
                // skipped before *o.from is read.
                if (!hasCodes(o)) continue;
                const bool shared = list == &spec_.sharedRanges;
                // Must give the same ids as rangeControls did; shared ranges use the "S" suffix
                // and do not take an id of their own.
                const std::string startId = shared ? "?LOOKUPSTART:" + sharedSuffix(i) : lookupStartId(o, i);
                const std::string endId = shared ? "?LOOKUPEND:" + sharedSuffix(i) : lookupEndId(o, i);
                // The test for one code keeps *o.to from being read when it is null.
                const bool start = id == startId, end = !isOneCode(o) && id == endId;
                if (start || end) {
                    w.update();
                    lookup(o, start, start ? *o.from : *o.to);
                    refresh();
                    return Level::Benign;
                }
                if (id == fromId(o) || (!isOneCode(o) && id == toId(o))) {
                    w.update(id);
                    const bool isFrom = id == fromId(o);
                    std::string& value = isFrom ? *o.from : *o.to;
                    // Same rule as for the currency: empty passes, a known code is kept, an
                    // unknown one opens the lookup, and the entry is selected again if that brings
                    // no pick.
                    if (!rightTrim(value).empty() && !fetch(o.table, o.key, value, codeMatch()) &&
                        !lookup(o, isFrom, value))
                        w.select(id);
                    refresh();
                    return Level::Benign;
                }
            }
        for (std::size_t i = 0; i < spec_.tabs.size(); ++i)
            for (std::size_t k = 0; k < spec_.buttons.size(); ++k) {
                // The tab and the button are found by rebuilding the ids, so the print button ids
                // must differ across all tabs.
                if (id != printId(spec_.tabs[i], spec_.buttons[k], i, k)) continue;
                w.update();
                // The callback gets the tab's index from 0, whether the first button was pressed,
                // and the currency. A refusal keeps the window open: a refused currency or tax
                // rate selects its entry, a refused range just redraws.
                switch (spec_.print(int(i), k == 0, VarForex)) {
                    case PrintOutcome::Done: window().display(); break;
                    case PrintOutcome::CurrencyRefused: w.select("?VARFOREX"); refresh(); break;
                    case PrintOutcome::TaxRateRefused: w.select("?TAXRATE"); [[fallthrough]];
                    case PrintOutcome::RangeRefused: refresh(); break;
                }
                return Level::Benign;
            }
        return WindowManager::TakeAccepted();
    }

private:
    // The currency controls follow the original-currency box.
    void currencyControls() {
        Window& w = window();
        // With the box ticked the currency's status and description are hidden and its prompt,
        // entry and lookup are disabled; unticking reverses both. Callers check hasCurrency first,
        // since these controls and spec_.oc may be absent.
        const bool oc = rightTrim(*spec_.oc) == "Y";
        w.setHidden("?STRINGCURRENCY", oc);
        w.setHidden("?FRX:DESC", oc);
        for (const char* id : {"?CURRENCY:PROMPT", "?VARFOREX", "?LOOKUPFOREX"}) w.setEnabled(id, !oc);
        refresh();
    }

    void refresh() {
        if (!hasCurrency(spec_)) {
            window().display();
            return;
        }
        // Judged by the currency table's current record, not by VarForex, so a fetch or lookup has
        // to come before the refresh. A value other than "Y" gives "Non Home Currency".
        StringCurrency =
            rightTrim(fw::Access(FRX::Table).rec().text(FRX::HOME)) == "Y" ? "Home Currency" : "Non Home Currency";
        window().display();
    }

    // Looks the value up quietly: true when a record carries it, and the
    // value then takes the record's spelling of it.
    static bool fetch(std::string_view table, db::AnyKey key, std::string& value,
                      fw::FileManager::CodeMatch match = fw::FileManager::CodeMatch::FirstPart) {
        // Works on a trimmed copy so that a failed search leaves what the user typed untouched.
        std::string code(rightTrim(value));
        if (!fw::Access(table).FetchCode(key, code, match)) return false;
        value = code;
        return true;
    }

    fw::FileManager::CodeMatch codeMatch() const {
        return spec_.wholeKeyCodes ? fw::FileManager::CodeMatch::WholeKey : fw::FileManager::CodeMatch::FirstPart;
    }

    // Calls a lookup to select; on a pick its field replaces the value.
    static bool lookup(const SelectionTab& o, bool start, std::string& value) {
        fw::FileManager& fm = fw::Access(o.table);
        // The order matters: the field is set to the typed value first, then the request is set
        // right before the call, and the response is read right after it. On anything but
        // Completed the value stays as it was.
        fm[o.field] = std::string(rightTrim(value));
        WindowRequest() = Request::Select;
        (start ? o.lookupStart : o.lookupEnd)();
        if (WindowResponse() != Response::Completed) return false;
        value = std::string(fm[o.field].text());
        return true;
    }

    bool lookupCurrency() {
        fw::FileManager& frx = fw::Access(FRX::Table);
        frx[FRX::CODE] = std::string(rightTrim(VarForex));
        WindowRequest() = Request::Select;
        // A program's own lookup may stand in for ViewForex, but it must leave its pick in the
        // currency table's record, because the code is read from there.
        if (spec_.forexLookup) spec_.forexLookup();
        else ViewForex();
        if (WindowResponse() != Response::Completed) return false;
        VarForex = std::string(frx.rec().text(FRX::CODE));
        return true;
    }

    const SelectionWindowSpec& spec_;
    wnd::CommonSetup common_;
    std::vector<std::string> opened_;
};

}  // namespace

// Returns a copy of the computed places. If a caller changes some and hands the result back
// through spec.layout, mainDef uses it whole.
SelectionLayout usualSelectionLayout(const SelectionWindowSpec& spec) { return usualLayout(spec); }

// Joins the program's variables to the table, key and lookups of one kind of range. The tab stores
// the pointers, so the strings must outlive it; a null `to` makes a tab with one code.
SelectionTab codeTab(RangeLookup lookup, std::string caption, std::string* from, std::string* to,
                     std::string fromName, std::string toName, int width) {
    struct Lookup {
        std::string_view table;
        db::AnyField field;
        db::AnyKey key;
        void (*start)();
        void (*end)();
    };
    // Rows are found by the enumerator's number, so their order must match RangeLookup exactly,
    // and a new enumerator needs its row at the same position. One table may appear several times
    // with different keys.
    static const Lookup kLookups[] = {
        {ASS::Table, ASS::AssetNo, ASS::AssetNoKey, ViewAssetNoStart, ViewAssetNoEnd},
        {TYP::Table, TYP::Code, TYP::CodeKey, ViewTypeStart, ViewTypeEnd},
        {CAT::Table, CAT::Code, CAT::CodeKey, ViewCategoryStart, ViewCategoryEnd},
        {BRA::Table, BRA::Code, BRA::CodeKey, ViewBranchStart, ViewBranchEnd},
        {LOC::Table, LOC::Code, LOC::CodeKey, ViewLocationStart, ViewLocationEnd},
        {COS::Table, COS::Code, COS::CodeKey, ViewCostCenterStart, ViewCostCenterEnd},
        {ASS::Table, ASS::IndexCode, ASS::IndexCodeKey, ViewStartIndexCode, ViewEndIndexCode},
        {ASS::Table, ASS::SubObject, ASS::SubObjectKey, ViewStartSubObject, ViewEndSubObject},
        {TAX::Table, TAX::Code, TAX::TaxCodeKey, ViewTaxCatStart, ViewTaxCatEnd},
        {VEN::Table, VEN::VendNo, VEN::VendorNoKey, ViewVendorNoStart, ViewVendorNoEnd},
        {ACQ::Table, ACQ::CODE, ACQ::CodeKey, ViewAcqMtdStart, ViewAcqMtdEnd},
        {REP::Table, REP::Type, REP::TypeKey, ViewRepairTypeStart, ViewRepairTypeEnd},
        {CUS::Table, CUS::CUSTODIANID, CUS::CustodianIDKey, ViewCustodianIDStart, ViewCustodianIDEnd},
        {VEN::Table, VEN::ABBREV, VEN::VendorNameKey, ViewVendorNameStart, ViewVendorNameEnd},
    };
    const Lookup& l = kLookups[static_cast<std::size_t>(lookup)];
    SelectionTab t;
    // The heading must be built first, because the next line moves the caption away. "Vendor"
    // gives " Select Vendor ".
    t.heading = " Select " + caption + " ";
    t.caption = std::move(caption);
    t.from = from, t.to = to;
    t.fromName = std::move(fromName), t.toName = std::move(toName), t.width = width;
    t.table = l.table, t.field = l.field, t.key = l.key, t.lookupStart = l.start, t.lookupEnd = l.end;
    t.formatTip = lookup == RangeLookup::IndexCode || lookup == RangeLookup::SubObject;
    return t;
}

void runSelectionWindow(const SelectionWindowSpec& spec) {
    // Declared before the window so that it is in place while the window is built and run, and is
    // destroyed after it.
    const LookupColumnSizing sizing(spec.sizedLookups);
    SelectionWindow w(spec);
    w.Run();
}

// Leaves the code pointers, the table and the lookups unset; this is what makes isDates true and
// hasCodes false for the tab.
SelectionTab dateTab(std::string caption, int32_t* from, int32_t* to) {
    SelectionTab t;
    t.caption = std::move(caption), t.heading = " Select Duration ";
    t.fromDate = from, t.toDate = to;
    return t;
}

SelectionTab sortOrderTab(const SortOrder& o, SelectionGlobals& g) {
    if (o.isDate()) return dateTab(std::string(o.caption), &g.StartDate, &g.EndDate);
    // o.from and o.to are pointers to members, so g.*o.from picks the string inside g. The tab
    // keeps its address, and g must therefore outlive the tab.
    return codeTab(o.lookup, std::string(o.caption), &(g.*o.from), &(g.*o.to), std::string(o.fromName),
                   std::string(o.toName), o.width);
}

PrintOutcome printInCurrency(std::string_view currency, bool original, std::string& code, Decimal& rate,
                             const std::string& procedure) {
    const std::optional<ChosenCurrency> c = currencyToPrint(currency, original);
    // A refusal returns before code and rate are touched, and no report is run.
    if (!c) return PrintOutcome::CurrencyRefused;
    // Code and rate are set before the run so that the report can find them. Done then says that
    // the report was run; no result of the run is looked at.
    code = c->code;
    rate = c->rate;
    reportCatalog().run(procedure);
    return PrintOutcome::Done;
}

}  // namespace qm::common
