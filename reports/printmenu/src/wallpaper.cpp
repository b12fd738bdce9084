// The print-menu wallpaper: the current code, the form that changes it and
// the list of the print-menu pictures to choose from.
#include "qm/printmenu/wallpaper.h"

#include <string>

#include "qm/dict/fields.h"
#include "qm/fw/threadtables.h"
#include "qm/printmenu/menu.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/autosize.h"
#include "qm/wnd/common.h"
#include "qm/wnd/form.h"
#include "qm/wnd/support.h"

namespace qm::printmenu {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

// Three modal windows work on the thread's shared buffers of the company table and the wallpaper
// table. The outer browse shows the company record's code and description, and its change button
// runs the form. The form edits that code in the company buffer and opens the picture list on
// lookup or when a typed code is not found. The list passes its choice back through the wallpaper
// table's buffer, which the form reads once the request reports Completed. Because the buffers are
// shared, the form saves and restores the company record around the list.
std::string trimmed(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return std::string(v);
}

// ---- "Browse Color Scheme" ----

class SchemeList : public wnd::AutoSizedBrowse {
public:
    SchemeList() : AutoSizedBrowse("ViewColorScheme", def(), COL::Table, controls()) {
        tables = {COM::Table, COL::Table};
        db::Record& rec = fw::Access(COL::Table).rec();
        browse.addColumn(rec, "COL:Code", "@s3");
        browse.addColumn(rec, "COL:DESC", "@s35");
        browse.addColumn(rec, "COL:IMAGEFILE", "@s20");
        browse.addSort({fw::ViewOrder::byKey(COL::CodeKey), {}, fw::Locator::None});
        // The filter reads the thread's wallpaper buffer through a reference, so it judges
        // whichever row is loaded there when it is called.
        browse.moved(browse.list().setFilter([&rec] { return isPrintMenuCode(rec.text(COL::Code)); }));
    }

    Level Init() override {
        const Level l = AutoSizedBrowse::Init();
        if (l == Level::Benign) preview();
        return l;
    }
    // The base handles the event first, since that may move the highlight or close the window; the
    // picture is touched only while the window is still open.
    Level TakeEvent() override {
        const Level l = AutoSizedBrowse::TakeEvent();
        if (!dead && window().isOpen()) preview();
        return l;
    }

private:
    // The highlighted row's picture, by its bare file name only.
    void preview() {
        // Stays empty for an empty list, so the last picture is cleared instead of one being taken
        // from whatever the buffer still holds.
        std::string file;
        if (!browse.list().empty()) file = wnd::pictureFileName(fw::Access(COL::Table).rec().text(COL::IMAGEFILE));
        // This runs after every event, so the image is set only when the file name differs from
        // the one shown.
        if (window().control("?IMAGE").image != file) window().setImage("?IMAGE", file);
    }

    // The list is for choosing only: the three editing buttons are unnamed here and absent from
    // the window below.
    static wnd::BrowseControls controls() {
        wnd::BrowseControls c;
        c.insert.clear(), c.change.clear(), c.remove.clear();
        return c;
    }
    static WindowDef def() {
        return WindowDef{
            .title = "Browse Color Scheme",
            .help = "~UpdateWallpaper",
            .at = {0, 0, 340, 170},
            .modal = true,
            .controls = {
                list("?BROWSE:1", {8, 8, 208, 130},
                     {ListColumn{.header = "Code", .width = 23, .indent = 4, .picture = "@s3", .resizable = true, .headerIndent = 1},
                      ListColumn{.header = "Description", .width = 101, .indent = 1, .picture = "@s35", .resizable = true},
                      ListColumn{.header = "Image File", .width = 80, .indent = 1, .picture = "@s20", .resizable = true}})
                    .withTip("Browsing Records")
                    .withUnderlinedHeadings(),
                image("?IMAGE", "", {222, 8, 110, 130}),
                button("?SELECT:2", "&Select", {8, 148, 56, 16})
                    .withTip("Select the highlighted record")
                    .withMsg("Select the highlighted record"),
                button("?CLOSE", "E&xit", {276, 148, 56, 16}).withTip("Cancel or Exit").withMsg("Cancel or Exit"),
            }};
    }
};

// ---- "Update Print Menu Wallpaper" ----

class WallpaperForm : public wnd::UpdateForm {
public:
    WallpaperForm() : wnd::UpdateForm("UpdCompanyPrint", def(), COM::Table) {
        tables = {COM::Table, COL::Table};
        insertAllowed = false;
        deleteAllowed = false;
        common.kind = wnd::WindowKind::Browse;
        addRecall("?COM:WALLPRINT", "COM:WALLPRINT");
    }

    // The code entry and its lookup button are dealt with here and end with Benign; every other
    // control, the save button included, goes to the base form.
    Level TakeAccepted() override {
        Window& w = window();
        if (event_.on("?COM:WALLPRINT")) {
            // Brings the typed text into the record first, because check() reads the code from
            // there and not from the screen.
            w.update(event_.control);
            check();
            w.display();
            return Level::Benign;
        }
        if (event_.on("?LOOKUP")) {
            Update();
            // The lookup opens the list even when the typed code is valid. Leaving the list
            // without a choice keeps the code as typed.
            if (pick(trimmed(rec().text(COM::WALLPRINT)))) rec()[COM::WALLPRINT] = chosenCode();
            w.display();
            return Level::Benign;
        }
        return wnd::UpdateForm::TakeAccepted();
    }

private:
    // Meaningful only right after pick() returned true: pick() puts back the company record but
    // leaves the wallpaper buffer on the chosen row.
    static std::string chosenCode() { return trimmed(fw::Access(COL::Table).rec().text(COL::Code)); }

    // The lookup opened on `code`: true when a picture was chosen. Every
    // window reads the company record into this thread's buffer, which is
    // the record being edited: the form's values are kept around the call.
    bool pick(const std::string& code) {
        fw::Access(COL::Table)[COL::Code] = code;
        db::Table& com = fw::Access(COM::Table).table();
        auto editing = com.save();
        const Response r = wnd::callWith(Request::Select, ViewColorScheme);
        // Restored whether or not a picture was chosen. Callers must store the chosen code after
        // this, or the restore would bring the old one back.
        com.restore(*editing);
        return r == Response::Completed;
    }

    // A typed code that the wallpaper table holds stands, spelled as the
    // table spells it (also one the list does not offer); another opens the
    // list; blank is allowed.
    void check() {
        // Not const: the lookup below can respell it, and that spelling is what goes back into the
        // record.
        std::string code = trimmed(rec().text(COM::WALLPRINT));
        if (code.empty()) return;
        if (fw::Access(COL::Table).FetchCode(COL::CodeKey, code)) {
            rec()[COM::WALLPRINT] = code;
            return;
        }
        // Without a choice the unknown code stays in the record and the focus returns to the
        // entry.
        if (pick(code)) rec()[COM::WALLPRINT] = chosenCode();
        else window().select("?COM:WALLPRINT");
    }

    static WindowDef def() {
        // The entry is bound to the thread's company buffer, so the screen and the code in rec()
        // share one value.
        db::Record& com = fw::Access(COM::Table).rec();
        WindowDef d{.title = "Update Print Menu Wallpaper", .help = "~AddLocation", .at = {0, 0, 190, 70}, .modal = true};
        d.controls = {
            prompt("?PROMPT:WALLPRINT", "Code :", {12, 16, 30, 10}),
            entry("?COM:WALLPRINT", "@s3", {46, 15, 26, 11}, Var(com, "COM:WALLPRINT")),
            button("?LOOKUP", "", {74, 14, 13, 13}).withImage("JOpenFolder32.ico").lookingUp("?COM:WALLPRINT"),
            display("?ACTIONMESSAGE", "@s30", {12, 34, 160, 10}),
            button("?OK", "&Save", {70, 48, 54, 15}).withImage("XTickXP.ico").withTip("Save record"),
            button("?CANCEL", "E&xit", {128, 48, 54, 15}).withImage("XCrossXp.ico").withTip("Exit without saving"),
        };
        return d;
    }
};

// ---- "Current Wallpaper" ----

class CurrentWallpaper : public wnd::AutoSizedBrowse {
public:
    CurrentWallpaper() : AutoSizedBrowse("ViewPrintWallpaper", def(), COM::Table, controls()) {
        tables = {COM::Table, COL::Table};
        db::Record& com = fw::Access(COM::Table).rec();
        browse.addColumn(com, "COM:WALLPRINT", "@s3");
        browse.addSort({fw::ViewOrder::byKey(COM::CompanyKey), {}, fw::Locator::None});
        browse.updateProcedure = UpdCompanyPrint;
    }

    Level Init() override {
        const Level l = AutoSizedBrowse::Init();
        if (l != Level::Benign) return l;
        // The definition gives this control a picture but no variable. It is bound before
        // describe(), whose display() then shows the description.
        window().bind("?COL:DESC", Var(fw::Access(COL::Table).rec(), "COL:DESC"));
        // The table holds one record: the highlight rests on it.
        browse.moved(browse.list().toBottom());
        browse.Show();
        describe();
        return l;
    }
    // Describing again after each event lets a code changed in the form show its new description
    // on return.
    Level TakeEvent() override {
        const Level l = AutoSizedBrowse::TakeEvent();
        if (!dead && window().isOpen()) describe();
        return l;
    }

private:
    // The description of the highlighted row's picture; empty when the
    // wallpaper table has no such code.
    void describe() {
        fw::FileManager& col = fw::Access(COL::Table);
        const std::string code = trimmed(fw::Access(COM::Table).rec().text(COM::WALLPRINT));
        col[COL::Code] = code;
        // A blank code skips the fetch. Clearing the record keeps the description of an earlier
        // code from staying on screen.
        if (code.empty() || !col.TryFetch(COL::CodeKey)) col.rec().clear();
        window().display();
    }

    static wnd::BrowseControls controls() {
        wnd::BrowseControls c;
        c.insert.clear(), c.remove.clear(), c.select.clear();
        c.change = "?CHANGE";
        return c;
    }
    static WindowDef def() {
        return WindowDef{.title = "Current Wallpaper",
                         .help = "~CurrentWallpaper",
                         .at = {0, 0, 160, 110},
                         .modal = true,
                         .controls = {
                             list("?BROWSE:1", {8, 8, 80, 60},
                                  {ListColumn{.header = "Code", .width = 12, .indent = 5, .picture = "@s3", .resizable = true, .headerIndent = 2}})
                                 .withTip("Browsing Records"),
                             display("?COL:DESC", "@s35", {8, 74, 144, 10}),
                             button("?CHANGE", "", {100, 20, 24, 20})
                                 .withImage("YWritePad32b.ico")
                                 .withTip("Change wallpaper")
                                 .withMsg("Change the highlighted record"),
                             button("?CLOSE", "E&xit", {100, 88, 52, 15}).withImage("XCrossXp.ico"),
                         }};
    }
};

}  // namespace

// Compares as text with both bounds excluded: "F99" and "W00" fail, "G00" and "V99" pass. Length
// counts too: "F99A" passes because it sorts after "F99", and "W" passes because it sorts before
// "W00". Blank fails, and so does "g01", as small letters sort after capitals.
bool isPrintMenuCode(std::string_view code) {
    const std::string c = trimmed(code);
    return c > "F99" && c < "W00";
}

void ViewColorScheme() { SchemeList().Run(); }

void UpdCompanyPrint() { WallpaperForm().Run(); }

void ViewPrintWallpaper() { CurrentWallpaper().Run(); }

// Only the outer browse is registered by name; it reaches the form, and the form the list, through
// the functions above.
void registerWallpaperWindows() { registerWindow("ViewPrintWallpaper", ViewPrintWallpaper); }

}  // namespace qm::printmenu
