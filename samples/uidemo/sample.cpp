/*
 * Fills a table with sample locations and shows it through a frame, a browse list and an update
 * form. The frame launches the browse and the form through start, and each opens its own
 * db::Table, so they share stored rows but no record buffer. Inside the browse, one buffer serves
 * the list columns, the status text and the form, so a record is fetched before it is edited and
 * the list is refreshed afterwards. The form only edits the record it is given; its callers write
 * it.
 */
#include "sample.h"

#include <cstdio>
#include <ctime>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/fw/browselist.h"
#include "qm/fw/view.h"
#include "qm/ui/runtime.h"

namespace qm::ui::sample {

// Counts the timer events of all browse windows together; atomic, so browses on different threads
// can add to it.
std::atomic<int> browseTicks{0};

namespace {
// The sample has no error manager: a failed read or write is printed.
void shown(const db::Status& st) {
    if (!st) std::fprintf(stderr, "sample: %s\n", st.text.c_str());
}
}  // namespace

const fw::TableSpec& locationSpec() {
    // Built on the first call and kept until the program ends. C++ guards the initialization of a
    // static local, so windows starting together can both call this.
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Location";
        s.def.prefix = "LOC";
        // LOC:Code has to stay first, because the frame's form fills it by index 0. The length of
        // LOC:Notes is repeated as the divisor of the form's progress bar.
        s.def.fields = {db::String("LOC:Code", 6),   db::String("LOC:Description", 30), db::String("LOC:Branch", 1),
                        db::Dec("LOC:Rate", 7, 2),   db::Date("LOC:Since"),             db::String("LOC:Active", 1),
                        db::String("LOC:Kind", 1),   db::Dec("LOC:Floors", 3, 0),       db::String("LOC:Notes", 200)};
        s.def.keys = {db::Key("LOC:CodeKey", {"LOC:Code"}, db::Unique)};
        return s;
    }();
    return spec;
}

// Gives 1 as "L00001", exactly the six characters of LOC:Code. The zero padding makes text order
// the same as number order, which holds up to 99999; 100000 would need a seventh character.
std::string locationCode(int i) {
    char b[16];
    std::snprintf(b, sizeof b, "L%05d", i);
    return b;
}

// Adds rows 1 to n in a single transaction. Any failure throws before the commit is reached, so
// the caller must be ready to catch. All values are computed from the row number, so each run
// produces the same data.
void fillLocations(int n) {
    static const char* const places[] = {"Head office",      "Warehouse",       "Workshop",       "Show room",
                                         "Branch office",    "Depot",           "Yard",           "Store room",
                                         "Reception",        "Board room",      "Canteen",        "Garage"};
    static const char* const branches = "NSEW";
    static const char* const kinds = "BVO";
    db::Table t(locationSpec().def);
    if (!t.open()) throw std::runtime_error("cannot open the location table");
    db::Transaction tx;
    if (!tx.begin({&t}, 1000)) throw std::runtime_error("cannot begin a transaction");
    db::Record& r = t.rec();
    for (int i = 1; i <= n; ++i) {
        // The loop never sets LOC:Notes, so the clear is what keeps that field from carrying
        // anything over.
        r.clear();
        r.setText(r.field("LOC:Code"), locationCode(i));
        // The 12 must match the size of places. Row 1 is "Head office 1", row 12 "Garage 1" and
        // row 13 "Head office 2".
        r.setText(r.field("LOC:Description"),
                  std::string(places[(i - 1) % 12]) + " " + std::to_string((i - 1) / 12 + 1));
        r.setText(r.field("LOC:Branch"), std::string(1, branches[i % 4]));
        // Row 1 gives 137.11 and row 25 gives 125.35. Starting the decimals at 10 keeps them at
        // two digits, so no padding is needed.
        r.setDec(r.field("LOC:Rate"), Decimal::parse(std::to_string(100 + (i * 37) % 900) + "." +
                                                     std::to_string(10 + i % 90)));
        // Days stop at 28, so the date exists in every month, February included. Row 500 gets year
        // 2020, month 9, day 25.
        r.setNum(r.field("LOC:Since"), dayNumber(2000 + i % 24, 1 + i % 12, 1 + i % 28));
        r.setText(r.field("LOC:Active"), i % 5 ? "Y" : "N");
        r.setText(r.field("LOC:Kind"), std::string(1, kinds[i % 3]));
        r.setNum(r.field("LOC:Floors"), i % 6);
        if (!t.add()) throw std::runtime_error("cannot add a location");
    }
    if (!tx.commit()) throw std::runtime_error("cannot commit the locations");
}

namespace {

// The control names here are the ones the event loop and show in browseLocations match on. The
// five list columns must keep the number and order of the addColumn calls there. Status zone 0
// takes the current location and zone 1 the clock. The Delete key is set as an alert on the list,
// so it arrives as AlertKey and not as Accepted.
WindowDef browseDef() {
    return WindowDef{
        .title = "Browse Locations",
        .help = "~BrowseLocations",
        .at = {6, 6, 300, 168},
        .mdi = true,
        .modal = false,
        .font = {"MS Sans Serif", 8},
        .timer = 25,
        .statusZones = {-1, 60},
        .controls = {
            menu("?RECORDMENU", "&Record"),
            item("?ITEMCHANGE", "&Change...", "?RECORDMENU").withMsg("Change the highlighted location"),
            item("?ITEMDELETE", "&Delete", "?RECORDMENU").withMsg("Delete the highlighted location"),
            separator("?RECORDMENU"),
            item("?ITEMCLOSE", "C&lose", "?RECORDMENU"),
            list("?BROWSE:1", {4, 4, 292, 136},
                 {{.header = "Code", .width = 36, .indent = 2},
                  {.header = "Description", .width = 120, .indent = 2},
                  {.header = "Branch", .width = 30, .align = Align::Center, .headerAlign = Align::Center},
                  {.header = "Rate", .width = 48, .align = Align::Right, .indent = 2, .headerAlign = Align::Right,
                   .picture = "@n10.2"},
                  {.header = "Since", .width = 44, .indent = 4, .picture = "@d06"}})
                .withMsg("Locations in code order")
                .withAlerts({key::Delete}),
            button("?CHANGE", "&Change", {154, 146, 45, 14}).asDefault().withTip("Change the highlighted location"),
            button("?DELETE", "&Delete", {202, 146, 45, 14}).withTip("Delete the highlighted location"),
            button("?CLOSE", "C&lose", {251, 146, 45, 14}),
        }};
}

// Uses localtime_r with a tm of its own, since the frame and the browses may ask for the time from
// different threads and localtime would share one static result.
std::string clockText() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char b[16];
    std::strftime(b, sizeof b, "%H:%M:%S", &tm);
    return b;
}

}  // namespace

// Runs the form on rec and returns true only for OK with a description filled in; Cancel, closing
// the window and a close-down all return false. Nothing is written or restored here. After false,
// rec may still hold edits, so the caller must read it again or drop it, as the browse and the
// frame's form do.
bool updateLocation(db::Record& rec) {
    long long copies = 1;
    Window f(WindowDef{
        .title = "Update Location",
        .help = "~UpdateLocation",
        .at = {0, 0, 236, 168},
        .centered = true,
        .font = {"MS Sans Serif", 8},
        .controls = {
            sheet("?SHEET1", {4, 4, 228, 140}),
            tab("?TAB:GENERAL", "&General", "?SHEET1"),
            prompt("?LOC:CODE:PROMPT", "&Code:", {12, 24, 50, 10}).in("?TAB:GENERAL"),
            entry("?LOC:CODE", "@s6", {66, 24, 40, 10}, Var(rec, "LOC:Code")).in("?TAB:GENERAL").asReadOnly(),
            prompt("?LOC:DESCRIPTION:PROMPT", "&Description:", {12, 38, 50, 10}).in("?TAB:GENERAL"),
            entry("?LOC:DESCRIPTION", "@s30", {66, 38, 158, 10}, Var(rec, "LOC:Description"))
                .in("?TAB:GENERAL")
                .asRequired()
                .withMsg("What the location is called"),
            prompt("?LOC:RATE:PROMPT", "&Rate:", {12, 52, 50, 10}).in("?TAB:GENERAL"),
            entry("?LOC:RATE", "@n10.2", {66, 52, 50, 10}, Var(rec, "LOC:Rate")).in("?TAB:GENERAL"),
            prompt("?LOC:SINCE:PROMPT", "&Since:", {12, 66, 50, 10}).in("?TAB:GENERAL"),
            entry("?LOC:SINCE", "@d06", {66, 66, 50, 10}, Var(rec, "LOC:Since")).in("?TAB:GENERAL"),
            prompt("?LOC:BRANCH:PROMPT", "&Branch:", {12, 80, 50, 10}).in("?TAB:GENERAL"),
            dropList("?LOC:BRANCH", {66, 80, 60, 12}, Var(rec, "LOC:Branch"), {"North", "South", "East", "West"},
                     {"N", "S", "E", "W"})
                .in("?TAB:GENERAL"),
            prompt("?LOC:FLOORS:PROMPT", "&Floors:", {12, 96, 50, 10}).in("?TAB:GENERAL"),
            spin("?LOC:FLOORS", "@n3", {66, 96, 36, 12}, Var(rec, "LOC:Floors"), 0, 50).in("?TAB:GENERAL"),
            check("?LOC:ACTIVE", "&Active", {66, 114, 60, 10}, Var(rec, "LOC:Active"), "Y", "N").in("?TAB:GENERAL"),
            option("?LOC:KIND", "Kind", {150, 52, 74, 52}, Var(rec, "LOC:Kind")).in("?TAB:GENERAL"),
            radio("?LOC:KIND:B", "B&uilding", {158, 64, 60, 10}, "B", "?LOC:KIND"),
            radio("?LOC:KIND:V", "&Vehicle", {158, 76, 60, 10}, "V", "?LOC:KIND"),
            radio("?LOC:KIND:O", "&Other", {158, 88, 60, 10}, "O", "?LOC:KIND"),
            tab("?TAB:NOTES", "&Notes", "?SHEET1"),
            textBox("?LOC:NOTES", {12, 24, 212, 80}, Var(rec, "LOC:Notes")).in("?TAB:NOTES"),
            prompt("?COPIES:PROMPT", "Label copies:", {12, 110, 50, 10}).in("?TAB:NOTES"),
            spin("?COPIES", "@n2", {66, 110, 30, 12}, Var(copies), 1, 9).in("?TAB:NOTES"),
            progress("?FILLED", {12, 126, 212, 8}).in("?TAB:NOTES").withTip("How much of the notes is used"),
            button("?OK", "&OK", {92, 150, 45, 14}).asDefault(),
            button("?CANCEL", "Cancel", {140, 150, 45, 14}),
            button("?HELP", "&Help", {188, 150, 45, 14}),
        }});
    f.open();
    auto filled = [&] {
        const std::string notes(rec.text(rec.field("LOC:Notes")));
        // Multiplies before dividing, as integer division the other way round would give 0 until
        // the field is full. 50 characters give 25, and 199 give 99.
        f.setProgress("?FILLED", static_cast<int64_t>(notes.size() * 100 / 200));
    };
    // Sets the bar once for the notes the record already has, before any event arrives.
    filled();
    for (;;) {
        Event e = f.waitEvent();
        if (e.is(EventKind::Accepted, "?LOC:NOTES")) filled();
        if (e.is(EventKind::Accepted, "?OK")) {
            f.update();
            // Finding no character other than a blank covers both an empty text and one of spaces
            // only. The continue then keeps the form open with the description selected.
            if (f.text("?LOC:DESCRIPTION").find_first_not_of(' ') == std::string::npos) {
                Message("A location needs a description.", "Update Location", Icon::Exclamation);
                f.select("?LOC:DESCRIPTION");
                continue;
            }
            return true;
        }
        if (e.is(EventKind::Accepted, "?HELP") || e.is(EventKind::Help)) showHelp(f.def().help);
        if (e.is(EventKind::Accepted, "?CANCEL") || e.is(EventKind::CloseWindow) || e.is(EventKind::CloseDown))
            return false;
    }
}

// Runs one browse window until it is closed. The table, view and list are locals declared in the
// order they depend on each other, so they are destroyed in reverse. Several browses can be open
// at once, each with its own position.
void browseLocations() {
    db::Table t(locationSpec().def);
    if (!t.open()) {
        Message("The location table cannot be opened.", "Browse Locations", Icon::Stop);
        return;
    }
    fw::View view(t);
    fw::BrowseList bl(view);
    // A reference to the table's buffer, not a copy: the columns, the status line and the form all
    // see whichever record was read last.
    db::Record& rec = t.rec();
    bl.addColumn(rec, "LOC:Code");
    bl.addColumn(rec, "LOC:Description");
    // Turns the stored letter into the word the form's drop list shows; any other value gives an
    // empty cell.
    bl.addColumn([&rec] {
        const std::string b(rec.text(rec.field("LOC:Branch")));
        return b == "N" ? "North" : b == "S" ? "South" : b == "E" ? "East" : b == "W" ? "West" : "";
    });
    bl.addColumn(rec, "LOC:Rate", "@n10.2");
    bl.addColumn(rec, "LOC:Since", "@d06");
    bl.addSort({fw::ViewOrder::byKey("LOC:CodeKey"), {}, fw::Locator::None});

    Window w(browseDef());
    w.open();
    // The number of rows comes from the list control once its window is open, and is set before
    // bl.open so that the list knows its page size from the start.
    shown(bl.setPageSize(w.visibleRows("?BROWSE:1")));
    shown(bl.open());
    // Copies the state of the list into the window: rows, highlight, scroll thumb, enabled
    // commands and status text. It has to run after anything that moves or reloads the list, or
    // the window keeps showing the old page.
    auto show = [&] {
        std::vector<ListRow> rows;
        for (const auto& r : bl.rows()) rows.push_back(ListRow{r.cells, {}});
        w.setRows("?BROWSE:1", std::move(rows));
        // The list counts rows from 0 and the control from 1, so highlighted row 0 becomes choice
        // 1.
        w.setChoice("?BROWSE:1", bl.highlighted() + 1);
        w.setScroll("?BROWSE:1", bl.thumbPercent());
        for (const char* id : {"?CHANGE", "?DELETE", "?ITEMCHANGE", "?ITEMDELETE"}) w.setEnabled(id, !bl.empty());
        // The code is read from the buffer, not from the rows, so the buffer must hold the
        // highlighted record by now.
        w.setStatus(0, bl.empty() ? "No locations" : "Location " + std::string(rec.text(rec.field("LOC:Code"))));
    };
    show();
    w.setStatus(1, clockText());

    auto change = [&] {
        // Needed although show disables the buttons, because an Accepted event from the list
        // control itself also leads here.
        if (bl.empty()) return;
        // If the record cannot be fetched, no form opens and the window is just redrawn.
        if (!bl.fetchForUpdate()) {
            show();
            return;
        }
        // Taken before the form runs, so the list can return to this record after the save.
        const int64_t at = bl.highlightedPosition();
        if (updateLocation(rec)) {
            // A failed put is reported, and the list is then reloaded at the same place just as
            // after a successful one.
            if (db::Status st = t.put(); !st) Message("The location was not saved: " + st.text, "Update Location",
                                                       Icon::Exclamation);
            shown(bl.refreshTo(at));
        } else {
            shown(bl.refresh());  // the buffer shows the record again as it is stored
        }
        show();
    };
    auto remove = [&] {
        // The Delete key reaches this without going through the disabled buttons, so an empty list
        // has to be caught here.
        if (bl.empty()) return;
        const std::string code(rec.text(rec.field("LOC:Code")));
        // No is the default button, so deleting takes a deliberate Yes.
        if (Message("Delete location " + code + "?", "Delete Location", Icon::Question, Button::Yes | Button::No,
                    Button::No) != Button::Yes)
            return;
        // When the fetch fails nothing is erased, but the refresh below still brings the list up
        // to date with the table.
        if (bl.fetchForUpdate()) shown(t.erase());
        shown(bl.refresh());
        show();
    };

    // Inside the switch, break leads to the show at the bottom while continue skips it. A new case
    // that moves the list must therefore break or call show itself.
    for (;;) {
        Event e = w.waitEvent();
        switch (e.kind) {
            case EventKind::Timer:
                ++browseTicks;
                w.setStatus(1, clockText());
                continue;
            case EventKind::NewSelection:
                if (e.on("?BROWSE:1")) {
                    // Event rows count from 1, so a click on the first row highlights row 0.
                    shown(bl.highlight(e.row - 1));
                    show();
                }
                continue;
            case EventKind::ScrollUp: shown(bl.lineUp()); break;
            case EventKind::ScrollDown: shown(bl.lineDown()); break;
            case EventKind::PageUp: shown(bl.pageUp()); break;
            case EventKind::PageDown: shown(bl.pageDown()); break;
            case EventKind::ScrollTop: shown(bl.toTop()); break;
            case EventKind::ScrollBottom: shown(bl.toBottom()); break;
            // Here e.row is passed on as the thumb position, without the minus one used for a
            // selection.
            case EventKind::ScrollDrag: shown(bl.thumbTo(e.row)); break;
            case EventKind::AlertKey:
                if (e.key == key::Delete) remove();
                continue;
            case EventKind::Accepted:
                // The form runs inside this call, so the loop handles no further browse events
                // until it closes.
                if (e.on("?CHANGE") || e.on("?ITEMCHANGE") || e.on("?BROWSE:1")) change();
                if (e.on("?DELETE") || e.on("?ITEMDELETE")) remove();
                if (e.on("?CLOSE") || e.on("?ITEMCLOSE")) return;
                continue;
            case EventKind::Help: showHelp(e.text); continue;
            case EventKind::CloseWindow:
            case EventKind::CloseDown: return;
            default: continue;
        }
        show();  // after a scroll
    }
}

// Opens the main window, starts one browse and one form straight away, then starts more on
// request. Menu items and toolbar buttons are paired in the loop, so a new command needs both
// names there.
void frame() {
    Window w(WindowDef{
        .title = "Quillmark - Fixed Assets",
        .at = {0, 0, 600, 400},
        .modal = false,
        .statusZones = {-1, 80, 60},
        .controls = {
            menu("?FILEMENU", "&File"),
            item("?LOCATIONS", "&Locations", "?FILEMENU").withMsg("Browse the locations"),
            item("?FORM", "&Update a location", "?FILEMENU").withMsg("Change the first location"),
            separator("?FILEMENU"),
            item("?EXIT", "E&xit", "?FILEMENU").withMsg("Leave the program"),
            toolbar("?TOOLBAR", {0, 0, 600, 16}),
            button("?TBLOCATIONS", "Locations", {}).in("?TOOLBAR").withTip("Browse the locations"),
            button("?TBFORM", "Update", {}).in("?TOOLBAR").withTip("Change the first location"),
            button("?TBEXIT", "Exit", {}).in("?TOOLBAR").withTip("Leave the program"),
        }});
    w.open();
    w.setStatus(1, "Demo data");
    w.setStatus(2, clockText());
    auto form = [] {
        // The inner function captures nothing, so it does not depend on the frame's locals once
        // started. If the table does not open or the first location has been deleted, it ends
        // without a window.
        start([] {
            db::Table t(locationSpec().def);
            if (!t.open()) return;
            // The key field has to be filled before get, which looks up the record by LOC:CodeKey.
            t.rec().setText(0, locationCode(1));
            if (!t.get("LOC:CodeKey")) return;
            // On Cancel the edited buffer simply goes away with the table, so no refresh is needed
            // here.
            if (updateLocation(t.rec())) shown(t.put());
        });
    };
    start(browseLocations);
    form();
    for (;;) {
        Event e = w.waitEvent();
        if (e.is(EventKind::Accepted, "?LOCATIONS") || e.is(EventKind::Accepted, "?TBLOCATIONS")) start(browseLocations);
        if (e.is(EventKind::Accepted, "?FORM") || e.is(EventKind::Accepted, "?TBFORM")) form();
        if (e.is(EventKind::Accepted, "?EXIT") || e.is(EventKind::Accepted, "?TBEXIT") ||
            e.is(EventKind::CloseWindow) || e.is(EventKind::CloseDown))
            break;
    }
}

}  // namespace qm::ui::sample
