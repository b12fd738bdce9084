#pragma once
// The window model: a window declared as data (title, help topic, icon,
// wallpaper, place and size in dialog units, MDI child or not, modal to its
// thread or not) with its controls, and the live window a procedure opens
// from it.
//
// A procedure declares its window as a WindowDef, binds controls to its
// variables, opens it on its thread and takes its events. Every change a
// procedure makes goes through the Window, which tells the backend what to
// redraw; the backend only draws the model and reports what the user does.
//
// Controls are named by the identifiers the procedures use (`?OK`,
// `?BROWSE:1`, `?GLO:ORIGCURRENCY`); they compare without regard to case.
// Geometry is in dialog units: a quarter of the average character width
// across, an eighth of the character height down, of the window's font.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/picture.h"
#include "qm/ui/event.h"
#include "qm/ui/keys.h"
#include "qm/ui/var.h"

namespace qm::ui {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

struct Font {
    std::string face{};  // "" = the window's (or the system's) font
    int size = 0;      // points; 0 = default
    bool bold = false;
    bool italic = false;
    bool operator==(const Font&) const = default;
};

// A colour 0xRRGGBB; empty = the default colour.
using Rgb = std::optional<std::uint32_t>;
struct Colors {
    Rgb fg{}, bg{};                  // text and background
    Rgb selectedFg{}, selectedBg{};  // the highlighted list row
    bool operator==(const Colors&) const = default;
};

// The colours of an entry in error (Control::showsError): dark red text on
// a pale red background.
inline constexpr std::uint32_t kErrorFg = 0x800000;
inline constexpr std::uint32_t kErrorBg = 0xFFC8C8;

enum class ControlKind {
    Prompt,     // a label for the next control
    Entry,      // one line of input through a picture
    Text,       // multi-line text (memo)
    Display,    // a value or literal shown through a picture, not editable
    Check,      // check box: stores its true or false value
    Option,     // option group: stores the value of its chosen radio
    Radio,      // one choice of an option group (parent = the option)
    List,       // list with columns, fed one page of rows at a time
    DropList,   // choose one of a fixed list of entries
    Combo,      // entry with a drop-down list of entries
    Spin,       // number entry with up and down arrows
    Button,     // push button
    Sheet,      // tab sheet: its value is the chosen tab's number
    Tab,        // one tab of a sheet (parent = the sheet); holds controls
    Group,      // a frame with a caption around controls
    Panel,      // decorative panel behind controls
    Box,        // decorative box
    Image,      // picture from a file
    Region,     // invisible area that reports mouse keys
    Progress,   // progress bar between low and high
    ScrollBar,  // scroll bar from low to high showing `step` at once; its position is `progress`;
                // across when wider than high, else down; moving it reports ScrollDrag
    Menu,       // a menu of the window's menu bar (parent "" = the bar)
    Item,       // a menu item (parent = its menu)
    Separator,  // a line between menu items
    Toolbar,    // the window's toolbar; holds buttons and other controls
};

enum class Align { Left, Center, Right, Decimal };

// One list column: header, width in dialog units, alignment with an indent,
// and the picture its cells were formatted with.
struct ListColumn {
    std::string header{};
    int width = 0;
    Align align = Align::Left;
    int indent = 0;
    Align headerAlign = Align::Left;
    std::string picture{};
    bool resizable = false;
    bool rightBorder = true;
    int group = 0;      // columns with the same non-zero group share a group header
    bool icon = false;  // the cell holds an icon name
    int headerIndent = 0;  // dialog units the header's text stands in from its side
    Colors colors{};       // the column's cells' own colours, where they differ from the list's
    bool underlined = false;  // the heading's text is drawn underlined
};

// Where the last mouse press on a list fell (Control::mouseZone).
namespace zone {
inline constexpr int Cell = 0;         // a row's cell, or the header away from a border
inline constexpr int RightBorder = 1;  // the right-hand border of a column, where it is dragged wider
}  // namespace zone

// One row of a list: the cells' texts as shown and optional colours per cell.
struct ListRow {
    std::vector<std::string> cells{};
    std::vector<Colors> colors{};  // empty, or one per cell
    bool operator==(const ListRow&) const = default;
};

struct Control {
    // ---- declared ----
    std::string id{};
    ControlKind kind = ControlKind::Display;
    std::string parent{};  // tab, group, option, menu or toolbar holding it
    Rect at{};
    std::string text{};     // caption, prompt, button or menu text; literal of an unbound display
    std::string tip{};      // tool tip; "\n" separates its lines
    std::string msg{};      // status text while the control has the focus
    std::string help{};     // help topic; "" = the tab's, else the window's
    std::string picture{};  // display picture of the value
    std::string image{};    // icon of a button, check box or radio, file of an image control, background of a tab
    Font font{};
    Colors colors{};
    bool disabled = false;
    bool hidden = false;
    bool readOnly = false;
    bool isDefault = false;  // the button that Enter presses
    // A button that completes its window (stores what it holds) whatever its
    // caption: an "E&xit" that stores. It is no button that leaves the
    // window (leavesWindow): the entry it leaves is checked first, as for
    // any other button.
    bool completes = false;
    bool required = false;   // an entry that must not stay blank on completion
    bool upper = false;      // typed text is turned to upper case
    bool password = false;   // typed text is masked
    bool centred = false;    // a prompt's or display's text centred in its box
    // An image the keyboard works on (a report's page): a Tab stop that
    // takes the focus and shows it has it.
    bool focusable = false;
    std::vector<KeyCode> alerts{};  // keys that produce AlertKey with the focus here
    // A look-up or calendar button beside an entry names that entry: the
    // button stays on the mouse and on the look-up key (key::LookUp) pressed
    // in the entry, and is no Tab stop.
    std::string lookupFor{};

    Var use{};                       // the bound variable
    std::string trueValue = "1";   // check box values
    std::string falseValue = "0";
    std::string value{};                 // radio: what it stores in its option's variable
    std::vector<std::string> choices{};  // drop list or combo entries as shown
    std::vector<std::string> values{};   // what each entry stores; empty = the shown text
    int low = 0, high = 100, step = 1; // spin and progress range
    // A spin's low, high and step count units of the last of this many
    // decimal places (2: hundredths, so 0 to 9999 is 0.00 to 99.99).
    int rangePlaces = 0;
    int maxChars = 0;  // a text box: the characters it takes (0: no limit)

    std::vector<ListColumn> columns{};
    std::vector<ListRow> rows{};  // the page of rows on show
    int scroll = 0;             // thumb position of the list's scroll bar, 0..100
    // Where the last double click on the list fell: the column under the
    // mouse (1-based; 0 = none) and the zone (zone::Cell, zone::RightBorder).
    int mouseColumn = 0;
    int mouseZone = zone::Cell;
    std::vector<std::string> dragIds{}, dropIds{};

    // ---- what the screen shows (kept by the runtime) ----
    std::string screen{};    // text of an entry, text box, display, spin, combo
    bool on = false;       // check box ticked, radio chosen
    int choice = 0;        // list row, tab, drop-list entry (1-based; 0 = none)
    int64_t progress = 0;  // progress bar value
    bool rejected = false; // `screen` holds text the picture refused
    std::string rejectedWhy{};   // why the picture refused it
    std::string rejectedOver{};  // the variable's value, formatted, when it was refused
    // `screen` holds what the program put into the entry while its window
    // was open (a default, a value filled in from another field), not yet
    // typed over: the click that brings the focus selects it whole.
    bool filled = false;
    bool error = false;    // a check refused the value (Window::setError)

    // ---- declaration helpers ----
    Control& bind(Var v) { use = v; return *this; }
    Control& in(std::string p) { parent = std::move(p); return *this; }
    Control& withTip(std::string t) { tip = std::move(t); return *this; }
    Control& withMsg(std::string m) { msg = std::move(m); return *this; }
    Control& withHelp(std::string h) { help = std::move(h); return *this; }
    Control& withFont(Font f) { font = std::move(f); return *this; }
    Control& withColors(Colors c) { colors = c; return *this; }
    // A list whose every column's heading is underlined.
    Control& withUnderlinedHeadings() {
        for (ListColumn& c : columns) c.underlined = true;
        return *this;
    }
    Control& withImage(std::string i) { image = std::move(i); return *this; }
    Control& withAlerts(std::vector<KeyCode> k) { alerts = std::move(k); return *this; }
    Control& withDrag(std::vector<std::string> ids) { dragIds = std::move(ids); return *this; }
    Control& withDrop(std::vector<std::string> ids) { dropIds = std::move(ids); return *this; }
    Control& asDefault() { isDefault = true; return *this; }
    Control& asDisabled() { disabled = true; return *this; }
    Control& asHidden() { hidden = true; return *this; }
    Control& asReadOnly() { readOnly = true; return *this; }
    Control& asRequired() { required = true; return *this; }
    Control& asUpper() { upper = true; return *this; }
    Control& asPassword() { password = true; return *this; }
    Control& asCentred() { centred = true; return *this; }
    Control& asFocusable() { focusable = true; return *this; }
    Control& holding(int chars) { maxChars = chars; return *this; }
    Control& lookingUp(std::string entryId) { lookupFor = std::move(entryId); return *this; }

    // The parsed picture; nullptr when the control has none. Throws
    // PictureError for an invalid one.
    const Picture* pic() const;
    bool takesText() const;      // entry, text box, spin, combo
    // The control shows the error colour (kErrorFg on kErrorBg): its picture
    // refused the typed text, or a check refused its value, and neither has
    // been corrected since.
    bool showsError() const { return rejected || error; }
    bool canFocus() const;       // kinds the user can move into
    bool alerted(KeyCode k) const;

private:
    mutable std::optional<Picture> pic_;
    mutable std::string picText_;
};

// Builders that keep window declarations short.
Control prompt(std::string id, std::string text, Rect at);
// A button that leaves its window: Exit, Cancel or Close by its name or
// its caption, unless it completes the window (Control::completes). It runs
// whatever the entries hold, and the entry it leaves is neither checked nor
// looked up.
bool leavesWindow(const Control& c);

Control entry(std::string id, std::string picture, Rect at, Var use = {});
Control textBox(std::string id, Rect at, Var use = {});
Control display(std::string id, std::string picture, Rect at, Var use = {});
Control check(std::string id, std::string text, Rect at, Var use, std::string trueValue = "1",
              std::string falseValue = "0");
Control option(std::string id, std::string text, Rect at, Var use);
Control radio(std::string id, std::string text, Rect at, std::string value, std::string option);
Control list(std::string id, Rect at, std::vector<ListColumn> columns);
Control dropList(std::string id, Rect at, Var use, std::vector<std::string> choices,
                 std::vector<std::string> values = {});
Control combo(std::string id, std::string picture, Rect at, Var use, std::vector<std::string> choices);
Control spin(std::string id, std::string picture, Rect at, Var use, int low, int high, int step = 1,
             int rangePlaces = 0);
Control button(std::string id, std::string text, Rect at);
Control sheet(std::string id, Rect at, Var use = {});
Control tab(std::string id, std::string text, std::string sheet);
Control group(std::string id, std::string text, Rect at);
Control panel(std::string id, Rect at);
Control box(std::string id, Rect at);
Control image(std::string id, std::string file, Rect at);
Control region(std::string id, Rect at);
Control progress(std::string id, Rect at, int low = 0, int high = 100);
Control scrollBar(std::string id, Rect at);
Control menu(std::string id, std::string text, std::string parent = {});
Control item(std::string id, std::string text, std::string menu);
Control separator(std::string menu);
Control toolbar(std::string id, Rect at);

struct WindowDef {
    std::string title{};
    std::string help{};       // help topic, "~BrowseLocation"
    std::string icon{};       // icon file
    std::string wallpaper{};  // background image file; "" = none
    bool tiled = false;     // the wallpaper is tiled rather than stretched
    Rect at{};                // place and size in dialog units
    bool centered = false;  // place it in the middle of its parent instead of at at.x, at.y
    // Centred on the middle of the screen, not on the window that opened it
    // nor on the frame.
    bool centeredOnScreen = false;
    bool mdi = false;       // a child of the program's frame
    bool modal = true;      // while open, the thread's earlier windows take no input
    // A window with a menu bar of its own that is not the program's frame:
    // it shows its controls below the bar (a menu with a panel of buttons).
    bool standalone = false;
    // Esc leaves the window as its close box does; a window that ends the
    // program leaves that to its Exit and close box.
    bool escCloses = true;
    // Shown as a popup menu at the pointer: each button is an entry (its
    // caption, letter and picture); a click outside or Esc closes it.
    bool popup = false;
    bool resizable = false;
    // The window's design fixes its size. Any other window of its own is at
    // least as wide as its title bar needs to show the whole title, its
    // controls in the middle of the room it gains.
    bool sizeGiven = false;
    Font font{};
    int timer = 0;  // hundredths of a second between Timer events; 0 = none
    std::vector<KeyCode> alerts{};  // keys that produce AlertKey wherever the focus is
    std::vector<int> statusZones{}; // widths of the status bar's zones; empty = no status bar; -1 = the rest
    std::vector<Control> controls{};  // in tab order
};

// A caption as it shows: "&&" shows one "&", the first single "&" marks
// the character after it as the caption's key (underlined) and shows
// nothing, as no later single "&" does.
struct CaptionMark {
    std::string shown;
    std::size_t key = std::string::npos;  // where the key stands in `shown`; npos when none
};
CaptionMark captionMark(std::string_view caption);

// The design alone: every control's variable let go, so that the window
// may be shown after the variables it was declared with are gone.
WindowDef unbound(WindowDef def);

// The name of a control as a message about it gives it: the caption of
// its own prompt, without its mnemonic mark and closing colon. Its own
// prompt is the one the design names after it ("?ID:PROMPT" or
// "?PROMPT:ID"), else the prompt that labels it on its row: the nearest
// one left of it that shows with it (on its tab, or on none), with no
// other control that takes text or a choice between the two. "" when it
// has none.
std::string promptOf(const WindowDef& d, std::string_view id);

// How a change the procedure made is to be redrawn.
enum class Change {
    Text,       // caption, prompt, tip, status text, help topic
    Value,      // screen text, tick, choice or progress
    State,      // enabled, hidden, read-only, default
    Style,      // font, colours, picture, image
    Rows,       // a list's rows, columns or scroll position
    Selection,  // a list's highlighted row, a sheet's tab
    Geometry,   // place or size
};

enum class WindowChange { Title, Wallpaper, Icon, Geometry, Status, Input };

// How the user moved the focus into a control.
enum class FocusBy {
    Keyboard,  // Tab, Enter, a mnemonic (and the program's own moves)
    Mouse,     // a click (see Window::focusSelected)
};

class Runtime;

class Window {
public:
    explicit Window(WindowDef def);
    ~Window();  // closes the window when it is still open
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window on the calling cooperative thread: every bound
    // control shows its variable, the backend draws it, the first control
    // that can take the focus gets it, and OpenWindow (then Selected for
    // that control) is queued. Throws std::logic_error outside a thread.
    void open();
    void close();
    bool isOpen() const { return open_; }
    // The runtime's number of this opening (unique in a run); 0 when closed.
    int serial() const { return serial_; }
    // The thread that opened it; 0 when closed.
    int thread() const { return thread_; }
    // The serial of the window that was active when this one opened (the
    // window that called it); 0 when there was none. When this window
    // closes, that window becomes the active one again.
    int opener() const { return opener_; }

    // ---- window properties ----
    const WindowDef& def() const { return def_; }
    const std::string& title() const { return def_.title; }
    void setTitle(std::string title);
    void setWallpaper(std::string file, bool tiled);
    void setIcon(std::string file);
    Rect geometry() const { return def_.at; }
    // The place and size the window has on the screen now: its geometry,
    // or the frame's whole client area while it is maximised.
    Rect shown() const { return maximized_ && shown_.w > 0 && shown_.h > 0 ? shown_ : def_.at; }
    bool maximized() const { return maximized_; }
    bool minimized() const { return minimized_; }
    void setGeometry(Rect r);
    void setMaximized(bool on);
    // The place was kept from an earlier opening (the settings file): the
    // window opens there, even when its design centres it.
    void setPlaceKept(bool on) { placeKept_ = on; }
    bool placeKept() const { return placeKept_; }
    // Hundredths of a second between Timer events; 0 stops the timer.
    void setTimer(int hundredths);
    int timer() const { return def_.timer; }
    void setStatus(int zone, std::string text);
    std::string status(int zone) const;
    void alert(KeyCode k);  // a window-wide alert
    bool alerted(KeyCode k) const;

    // ---- controls ----
    bool has(std::string_view id) const { return find(id) != nullptr; }
    // Throws std::out_of_range for an identifier the window does not have.
    const Control& control(std::string_view id) const;
    const std::vector<Control>& controls() const { return def_.controls; }
    const Control* find(std::string_view id) const;

    // Changes a control and has it redrawn.
    void setText(std::string_view id, std::string text);
    void setEnabled(std::string_view id, bool on);
    void setHidden(std::string_view id, bool on);
    void setReadOnly(std::string_view id, bool on);
    void setDefault(std::string_view id);  // makes it the only default button
    void setPicture(std::string_view id, std::string picture);
    void setColors(std::string_view id, Colors c);
    void setImage(std::string_view id, std::string file);
    void setProgress(std::string_view id, int64_t value);
    // A scroll bar's range (low to high, the positions it can take), the
    // part shown at once and its position; low == high: nothing to scroll.
    void setScrollBar(std::string_view id, int low, int high, int page, int64_t at);
    void setRows(std::string_view id, std::vector<ListRow> rows);
    void setColumns(std::string_view id, std::vector<ListColumn> columns);
    void setChoice(std::string_view id, int choice);  // list row, tab, entry (1-based)
    void setScroll(std::string_view id, int thumb);
    void setChoices(std::string_view id, std::vector<std::string> choices, std::vector<std::string> values = {});
    void bind(std::string_view id, Var v);
    // The error colour of a control whose value a check refused; it stays
    // until the caller takes it off. (A value the picture refuses shows the
    // colour by itself until text the picture takes is typed.)
    void setError(std::string_view id, bool on);

    // ---- list columns (numbered from 1) ----
    // Throw std::out_of_range for a column the list does not have.
    const ListColumn& column(std::string_view id, int n) const;
    int columnCount(std::string_view id) const { return static_cast<int>(control(id).columns.size()); }
    // Width in dialog units; the user may have dragged it since it was declared.
    void setColumnWidth(std::string_view id, int n, int width);
    void setColumnResizable(std::string_view id, int n, bool on);
    // Any other change: `edit` changes the control, `how` says what to redraw.
    template <class F>
    void modify(std::string_view id, Change how, F edit) {
        edit(mutableControl(id));
        changed(id, how);
    }

    // Shown text of a control (entries, displays); the caption for others.
    std::string text(std::string_view id) const;
    // The control and every container around it are enabled / visible
    // (a control on a tab that is not chosen is not visible).
    bool enabledNow(std::string_view id) const;
    bool visibleNow(std::string_view id) const;
    // Not visible now only because a tab around it is not the one chosen.
    bool behindTab(std::string_view id) const;
    // The number (from 1) of a tab in its sheet.
    int tabNumber(const Control& tab) const;

    // Shows the bound variables again (all controls, or one).
    void display();
    void display(std::string_view id);
    // Takes what the screen shows into the bound variables.
    void update();
    void update(std::string_view id);

    // How many rows a list shows at once, as the backend has laid it out
    // (one page of a browse); at least 1.
    int visibleRows(std::string_view id) const;
    // The width of a text in a font, in this window's dialog units.
    int textWidth(const Font& font, std::string_view text) const;
    // The width of a text in a control's font (a list's columns use the
    // list's), in this window's dialog units.
    int textWidthIn(std::string_view id, std::string_view text) const { return textWidth(control(id).font, text); }
    // The width column `column` (from 1) of a list needs to show a text
    // whole, in one of its cells or as its heading, as the backend draws
    // them, in this window's dialog units.
    int columnWidthFor(std::string_view id, int column, std::string_view text, bool heading) const;
    // The same for a text `textWidth` units wide where no backend measures:
    // a heading needs 2 more, a cell its column's indent on both sides and 1.
    static int columnWidthFor(const Control& list, int column, int textWidth, bool heading);

    // The control whose mnemonic ("&Add": A) is the key Alt+letter: a
    // button, check box, radio, prompt or tab that can be used now (enabled
    // and shown), the first in declaration order; when none shown has it,
    // such a control on a tab not chosen (the key brings its tab forward);
    // nullptr when none has it. Such a key is the window's and not the menu
    // bar's. A caption's key is the letter after its first single "&".
    const Control* mnemonic(KeyCode k) const;
    // Every such control, in declaration order: where two share the letter,
    // the key moves the focus to the next of them after the focus, in turn,
    // and acts on none.
    std::vector<const Control*> mnemonics(KeyCode k) const;

    // Moves the focus (bringing forward the tab of a control on one not
    // chosen); queues Selected for the control.
    void select(std::string_view id);
    // Shows the entry's variable and moves the focus to it to go on with
    // what the user is typing (a character typed on a list goes on into
    // the list's locator entry): the text stands whole with the caret after
    // it, nothing selected, so the next key adds to it. Queues Selected.
    void continueTyping(std::string_view id);
    // The focus came by continueTyping and the user has not acted since:
    // the entry shows its caret after its text, whenever it takes the focus.
    bool caretAtEnd() const { return caretAtEnd_; }
    const std::string& focus() const { return focus_; }
    // The text of the control with the focus is selected whole, so that
    // what is typed replaces it. The keyboard (Tab, Enter, a mnemonic), the
    // program and a window's first focus reach a control with its text
    // selected, and so does a click that brings the focus into a number,
    // date or time entry or into an entry showing only its empty value;
    // a click into other text, or into the control that has the focus,
    // places the caret in the text that was there. Text
    // the program puts into the control while it takes the focus (a default
    // given on arrival) is selected whole however the focus came, until the
    // user types into the control or clicks in it again.
    bool focusSelected() const { return focusSelected_; }
    // The text of the control with the focus stands selected whole again,
    // as when the keyboard reached it (a refused value, after its message).
    void selectFocusText();
    // The text every entry shows now is the program's (an insert form's
    // defaults): the click that brings the focus selects it whole, as it
    // does a value the program puts in later.
    void markFilled();
    // Tab and Enter stop at the control: it can take the focus now, and it
    // is where typing lands or a button acts. A read-only entry, a look-up
    // button (Control::lookupFor) and every radio of an option group but
    // its chosen one (the first usable one when none is chosen; the arrow
    // keys move within the group) are left out.
    bool tabStop(std::string_view id) const;

    // ---- events ----
    void post(Event e);
    void post(EventKind k, std::string control = {}) { post(Event{k, std::move(control)}); }
    bool hasEvents() const { return !queue_.empty(); }
    // Whether the thread has yet to take a Selected: the focus moved (the
    // window opened with it, a Tab or the procedure moved it) and the
    // control it went to has not been reached yet, nor taken its default.
    bool reachPending() const;
    // The next event; the calling thread (the owner) waits while there is
    // none. After the thread has been told to end it returns CloseDown. A
    // Selected for a control the focus has left by then (the entry before it
    // was refused and has the focus back) is dropped: that control was not
    // reached.
    Event waitEvent();

private:
    friend class Runtime;
    Control& mutableControl(std::string_view id);
    Control* findMutable(std::string_view id);
    void changed(std::string_view id, Change how);
    void showValue(Control& c);
    // The runtime takes typed text, presses and choices through these.
    std::string acceptText(Control& c, std::string_view text);
    void setFocusQuiet(std::string_view id);
    std::string firstFocus() const;
    // The user typed into the focus or clicked in it: the caret is theirs.
    void caretPlaced() { focusSelected_ = arriving_ = pageFocus_ = caretAtEnd_ = false; }
    bool usableNow(const Control& c) const { return c.canFocus() && enabledNow(c.id) && visibleNow(c.id); }
    bool shows(const Control* c, bool anyTab) const;
    // Makes the tab the one its sheet shows, and queues NewSelection for the
    // sheet; false when it was already.
    bool showTab(const Control& tab);

    WindowDef def_;
    bool open_ = false;
    int serial_ = 0;
    int thread_ = 0;
    int opener_ = 0;
    Rect shown_{};
    bool maximized_ = false;
    bool minimized_ = false;
    bool placeKept_ = false;
    std::string focus_;
    bool focusSelected_ = false;
    bool arriving_ = false;  // the focus came and the user has not acted in it since
    // The focus came on with a tab the user chose, off the page it hid, and
    // the user has not acted in it since: the first click into it is taken
    // as the click that brings the focus.
    bool pageFocus_ = false;
    bool caretAtEnd_ = false;
    std::vector<std::string> status_;
    std::deque<Event> queue_;
    int64_t timerDue_ = 0;
};

}  // namespace qm::ui
