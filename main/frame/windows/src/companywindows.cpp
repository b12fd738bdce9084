// The company record's windows: the browse, the form with the company's
// details, formats and wallpaper codes, and the two wallpaper pickers.
#include <algorithm>
#include <optional>
#include <string>

#include "internal.h"
#include "qm/dialogs/resizer.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/frame/windows.h"
#include "qm/wnd/form.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// ---------------------------------------------------------------- the browse

WindowDef companyBrowseDef() {
    db::Record& com = fw::Access(COM::Table).rec();
    auto shown = [&](const char* id, db::FieldId<CompanyTable> field, Rect at) {
        return display(id, "@s40", at, Var(com, field));
    };
    WindowDef d{.title = "Edit Company/Set Preference....",
                .help = "~BrowseCompany",
                .at = {0, 0, 300, 250},
                .mdi = true};
    d.controls = {
        list("?BROWSE:1", {8, 8, 284, 60}, {ListColumn{.header = "Name", .width = 160, .picture = "@s40", .resizable = true}})
            .withTip("Browsing Records"),
        prompt("?PROMPT:SUBCO", "Sub Co :", {8, 74, 50, 10}),
        shown("?COM:SUBCO", COM::SubCo, {60, 74, 160, 10}),
        prompt("?PROMPT:ADDR", "Address :", {8, 86, 50, 10}),
        shown("?COM:ADDR1", COM::ADDR1, {60, 86, 160, 10}),
        shown("?COM:ADDR2", COM::ADDR2, {60, 96, 160, 10}),
        shown("?COM:ADDR3", COM::ADDR3, {60, 106, 160, 10}),
        shown("?COM:ADDR4", COM::ADDR4, {60, 116, 160, 10}),
        prompt("?PROMPT:TEL", "Tel No :", {8, 128, 50, 10}),
        display("?COM:TELEPHONE", "@s20", {60, 128, 90, 10}, Var(com, COM::TELEPHONE)),
        prompt("?PROMPT:FAX", "Fax No:", {8, 140, 50, 10}),
        display("?COM:FAX", "@s20", {60, 140, 90, 10}, Var(com, COM::FAX)),
        option("?COM:TELFORMAT", " Telephone Format ", {8, 148, 136, 56}, Var(com, COM::TelFormat)).asReadOnly(),
        radio("?TELFORMAT:I", "  International", {14, 164, 120, 10}, "I", "?COM:TELFORMAT"),
        radio("?TELFORMAT:L", "  Local", {14, 176, 120, 10}, "L", "?COM:TELFORMAT"),
        radio("?TELFORMAT:F", "  Free Form", {14, 188, 120, 10}, "F", "?COM:TELFORMAT"),
        option("?COM:DATEFORMAT", " Date Format ", {152, 148, 140, 66}, Var(com, COM::DateFormat)).asReadOnly(),
        radio("?DATEFORMAT:A", "  mm/dd/yyyy", {158, 164, 120, 10}, "A", "?COM:DATEFORMAT"),
        radio("?DATEFORMAT:B", "  mm/dd/yy", {158, 176, 120, 10}, "B", "?COM:DATEFORMAT"),
        radio("?DATEFORMAT:C", "  dd/mm/yyyy", {158, 188, 120, 10}, "C", "?COM:DATEFORMAT"),
        radio("?DATEFORMAT:D", "  dd/mm/yy", {158, 200, 120, 10}, "D", "?COM:DATEFORMAT"),
        button("?SELECT:2", "&Select", {8, 226, 50, 16}),
        button("?INSERT:3", "&Add", {64, 226, 50, 16}),
        button("?CHANGE:3", "&Change", {120, 226, 50, 16}),
        button("?DELETE:3", "&Delete", {176, 226, 50, 16}),
        button("?CLOSE", "E&xit", {240, 226, 50, 16}),
    };
    return d;
}

class CompanyBrowse : public wnd::AutoSizedBrowse {
public:
    CompanyBrowse() : AutoSizedBrowse("BrowseCompany", companyBrowseDef(), COM::Table) {
        tables = {COM::Table, COL::Table};
    }

    Level TakeEvent() override {
        const bool onList = event_.isFieldEvent() && event_.on(browse.controls().list);
        Level l = AutoSizedBrowse::TakeEvent();
        if (dead || !window().isOpen()) return l;
        // The record can never be deleted: the button stays off, also after
        // the form returns and the list is read again.
        if (!window().control(browse.controls().remove).disabled) window().setEnabled(browse.controls().remove, false);
        if (onList) window().display();  // the highlighted record's details
        return l;
    }
};

// ---------------------------------------------------------------- the form

// The rows of "Set Background": the code's entry and field, the lookup
// button, and the description field ("" for the frame wallpaper, whose
// description is the wallpaper buffer's).
struct WallpaperRow {
    const char* entry;
    db::FieldId<CompanyTable> field;
    const char* button;
    db::AnyField descField;
};
const WallpaperRow kWallRows[] = {
    {"?COM:WALLAPPN", COM::WALLAPPN, "?LOOKUP:WALLAPPN", {}},
    {"?COM:WALLFORM", COM::WALLFORM, "?LOOKUP:WALLFORM", COM::WALLFORMDESC},
    {"?COM:WALLBROWSE", COM::WALLBROWSE, "?LOOKUP:WALLBROWSE", COM::WALLBROWSEDESC},
    {"?COM:WALLWINDOW", COM::WALLWINDOW, "?LOOKUP:WALLWINDOW", COM::WALLWINDOWDESC},
};

// Calls a lookup of the company form. Every window that opens reads the
// company record into the thread's buffer, which is the record the form is
// editing: the form's entries are kept around the call.
template <class F>
Response callKeepingCompany(F&& lookup) {
    db::Table& com = fw::Access(COM::Table).table();
    auto editing = com.save();
    Response r = wnd::callWith(Request::Select, std::forward<F>(lookup));
    com.restore(*editing);
    return r;
}

// The first 20 characters of the wallpaper buffer's description.
std::string shortDescription() {
    std::string d = wnd::fieldText(fw::Access(COL::Table).rec(), COL::DESC);
    return d.substr(0, std::min<std::size_t>(d.size(), 20));
}

class CompanyForm : public wnd::UpdateForm {
public:
    CompanyForm() : wnd::UpdateForm("UpdateCompany", def(), COM::Table) {
        tables = {COL::Table, COM::Table, FRX::Table};
        insertAllowed = false;
        deleteAllowed = false;
        captionAsTitle = true;
        exitStores("?CANCEL", "?OK");
        for (auto f : {COM::Name, COM::SubCo, COM::ADDR1, COM::ADDR2, COM::ADDR3, COM::ADDR4,
                              COM::TELEPHONE, COM::FAX, COM::ORIGCURRENCY, COM::DateFormat, COM::TelFormat,
                              COM::WALLAPPN, COM::WALLFORM, COM::WALLBROWSE, COM::WALLWINDOW, COM::WALLFORMDESC,
                              COM::WALLBROWSEDESC, COM::WALLWINDOWDESC}) {
            std::string id = "?" + std::string(f.name());
            addRecall(id, f);
        }
        resizer.Init(*this);
    }

    std::string Caption() override {
        if (request == Request::Change)
            return "Record Will Be Changed  (" + std::string(rec().padded(COM::Name)) + ")";
        return wnd::UpdateForm::Caption();
    }

    Level TakeAccepted() override {
        Window& w = window();
        if (event_.on("?OK")) {
            // "&Save": the home currency of the run follows the entry, then
            // the form closes through the save question.
            Update();
            globals().GLO_OrigCurrency = wnd::fieldText(rec(), COM::ORIGCURRENCY);
            return Leave();
        }
        if (event_.on("?COM:ORIGCURRENCY")) {
            w.update(event_.control);
            checkCurrency();
            w.display();
            return Level::Benign;
        }
        if (event_.on("?LOOKUP:CURRENCY")) {
            Update();
            if (auto code = lookUpCurrency()) rec()[COM::ORIGCURRENCY] = *code;
            w.display();
            return Level::Benign;
        }
        for (const WallpaperRow& row : kWallRows) {
            if (event_.on(row.entry)) {
                w.update(event_.control);
                checkWallpaper(row);
                w.display();
                return Level::Benign;
            }
            if (event_.on(row.button)) {
                Update();
                if (pick(row, wnd::fieldText(rec(), row.field))) {
                    rec()[row.field] = wnd::fieldText(fw::Access(COL::Table).rec(), COL::Code);
                    if (!row.descField.empty()) rec()[row.descField] = shortDescription();
                }
                w.display();
                return Level::Benign;
            }
        }
        return wnd::UpdateForm::TakeAccepted();
    }

    // "E&xit" stores the record when it was changed; the response is
    // cancelled when there was nothing to store.
    Level Save() override {
        Update();
        if (request == Request::Change && !Changed()) {
            response = Response::Cancelled;
            return Level::Fatal;
        }
        return wnd::UpdateForm::Save();
    }

private:
    // The currency lookup; the chosen code, or nothing (also when the
    // currency browse is not part of this program yet).
    std::optional<std::string> lookUpCurrency() {
        ProcedureFn viewForex = procedures().get("ViewForex");
        if (!viewForex) return std::nullopt;
        fw::FileManager& frx = fw::Access(FRX::Table);
        frx[FRX::CODE] = wnd::fieldText(rec(), COM::ORIGCURRENCY);
        if (callKeepingCompany(viewForex) != Response::Completed) return std::nullopt;
        return wnd::fieldText(frx.rec(), FRX::CODE);
    }

    void checkCurrency() {
        const std::string code = wnd::fieldText(rec(), COM::ORIGCURRENCY);
        if (code.empty()) return;
        if (fw::Access(FRX::Table).FetchCode(FRX::CodeKey, rec()[COM::ORIGCURRENCY])) return;
        if (auto chosen = lookUpCurrency()) rec()[COM::ORIGCURRENCY] = *chosen;
        else window().select("?COM:ORIGCURRENCY");
    }

    // The picker of a row, opened on `code`; true when a row was chosen (it
    // is in the wallpaper buffer).
    bool pick(const WallpaperRow& row, const std::string& code) {
        fw::Access(COL::Table)[COL::Code] = code;
        const bool frame = row.descField.empty();
        return callKeepingCompany(frame ? SelectWallpaper : SelectBackground) == Response::Completed;
    }

    void checkWallpaper(const WallpaperRow& row) {
        const std::string code = wnd::fieldText(rec(), row.field);
        if (code.empty()) return;
        fw::FileManager& col = fw::Access(COL::Table);
        if (col.FetchCode(COL::CodeKey, rec()[row.field])) {
            if (!row.descField.empty()) rec()[row.descField] = shortDescription();
            return;
        }
        if (pick(row, code)) {
            rec()[row.field] = wnd::fieldText(col.rec(), COL::Code);
            if (!row.descField.empty()) rec()[row.descField] = shortDescription();
            return;
        }
        if (!row.descField.empty()) rec()[row.descField] = "";
        window().select(row.entry);
    }

    static WindowDef def() {
        db::Record& com = fw::Access(COM::Table).rec();
        db::Record& frx = fw::Access(FRX::Table).rec();
        db::Record& col = fw::Access(COL::Table).rec();
        WindowDef d{.title = "Update Company Details",
                    .help = "~EditCompanySetPreference",
                    .at = {0, 0, 320, 220},
                    .mdi = true,
                    .resizable = true};
        auto& c = d.controls;
        auto field = [&](const char* label, db::FieldId<CompanyTable> field, const char* pic, Rect at) {
            std::string id = "?" + std::string(field.name());
            c.push_back(prompt("?PROMPT:" + std::string(field.name()), label, {at.x - 70, at.y, 66, 10}).in("?TAB:GENERAL"));
            c.push_back(entry(id, pic, at, Var(com, field)).in("?TAB:GENERAL"));
            return id;
        };
        c.push_back(sheet("?SHEET1", {4, 4, 312, 186}));
        c.push_back(tab("?TAB:GENERAL", "General", "?SHEET1").withHelp("~EditCompanySetPreference"));
        c.push_back(tab("?TAB:OPTION", "Set Option", "?SHEET1").withHelp("~SetOption"));
        c.push_back(tab("?TAB:COLOR", "Color / Background", "?SHEET1").withHelp("~ColorSetting"));

        field("Company", COM::Name, "@s40", {84, 24, 160, 10});
        field("Sub Company", COM::SubCo, "@s40", {84, 38, 160, 10});
        field("Address", COM::ADDR1, "@s40", {84, 52, 160, 10});
        for (int i = 2; i <= 4; ++i) {
            const std::string f = "COM:ADDR" + std::to_string(i);
            c.push_back(entry("?" + f, "@s40", {84, 52 + (i - 1) * 12, 160, 10}, Var(com, f)).in("?TAB:GENERAL"));
        }
        field("Telephone", COM::TELEPHONE, "@s20", {84, 102, 90, 10});
        c.back().tip = "In '123-12345678' format";
        field("Fax No", COM::FAX, "@s15", {84, 116, 90, 10});
        c.back().tip = "In '123-12345678' format";
        field("Original Currency", COM::ORIGCURRENCY, "@s3", {84, 130, 24, 10});
        c.push_back(button("?LOOKUP:CURRENCY", "...", {112, 129, 12, 12}).in("?TAB:GENERAL").lookingUp(c.back().id));
        c.push_back(display("?FRX:DESC", "@s20", {128, 130, 100, 10}, Var(frx, FRX::DESC)).in("?TAB:GENERAL"));

        c.push_back(option("?COM:DATEFORMAT", " Date Format ", {12, 20, 140, 68}, Var(com, COM::DateFormat))
                        .in("?TAB:OPTION"));
        const char* dates[][2] = {{"  mm/dd/yyyy", "A"}, {"  mm/dd/yy", "B"}, {"  dd/mm/yyyy", "C"}, {"  dd/mm/yy", "D"}};
        int y = 36;
        for (auto& dt : dates) {
            c.push_back(radio(std::string("?DATEFORMAT:") + dt[1], dt[0], {20, y, 120, 10}, dt[1], "?COM:DATEFORMAT"));
            y += 12;
        }
        c.push_back(option("?COM:TELFORMAT", " Telephone Format ", {160, 20, 148, 56}, Var(com, COM::TelFormat))
                        .in("?TAB:OPTION"));
        const char* tels[][2] = {{"  International (### - ### - ####)", "I"}, {"  Local (### - ########)", "L"},
                                 {"  Free Form ", "F"}};
        y = 36;
        for (auto& t : tels) {
            c.push_back(radio(std::string("?TELFORMAT:") + t[1], t[0], {168, y, 136, 10}, t[1], "?COM:TELFORMAT"));
            y += 12;
        }

        c.push_back(group("?GROUP:BACKGROUND", " Set Background ", {12, 24, 296, 70}).in("?TAB:COLOR"));
        const char* captions[] = {"Wallpaper ", " Forms", " Browse", " Windows "};
        y = 36;
        for (int i = 0; i < 4; ++i) {
            const WallpaperRow& row = kWallRows[i];
            c.push_back(prompt("?PROMPT:" + std::string(row.field.name()), captions[i], {20, y, 50, 10}).in("?TAB:COLOR"));
            c.push_back(entry(row.entry, "@s3", {74, y, 24, 10}, Var(com, row.field)).in("?TAB:COLOR"));
            c.push_back(button(row.button, "...", {102, y - 1, 12, 12}).in("?TAB:COLOR").lookingUp(row.entry));
            const std::string descId = !row.descField.empty() ? "?" + std::string(row.descField.name) : "?COL:DESC";
            Var desc = !row.descField.empty() ? Var(com, row.descField) : Var(col, COL::DESC);
            c.push_back(display(descId, "@s20", {118, y, 100, 10}, desc).in("?TAB:COLOR"));
            y += 14;
        }
        c.push_back(button("?OK", "&Save", {204, 196, 50, 16}).withTip("Save record"));
        c.push_back(button("?CANCEL", "E&xit", {260, 196, 50, 16}).withTip("Exit without saving"));
        return d;
    }

    dialogs::WindowResizer resizer;
};

// ---------------------------------------------------------------- the pickers

class WallpaperPicker : public wnd::AutoSizedBrowse {
public:
    WallpaperPicker(const char* procedure, const char* title)
        : AutoSizedBrowse(procedure, def(title), COL::Table, detail::lookupControls()) {
        tables = {COL::Table, COM::Table};
    }

    Level Init() override {
        Level l = AutoSizedBrowse::Init();
        if (l == Level::Benign) showImage();
        return l;
    }
    Level TakeEvent() override {
        const bool onList = event_.isFieldEvent() && event_.on(browse.controls().list);
        Level l = AutoSizedBrowse::TakeEvent();
        if (onList && !dead && window().isOpen()) showImage();
        return l;
    }

private:
    // The picture of the highlighted row.
    void showImage() {
        std::string file;
        if (!browse.list().empty()) {
            db::Record& col = fw::Access(COL::Table).rec();
            file = wnd::pictureFileName(col.text(COL::IMAGEFILE));
        }
        if (window().control("?IMAGE").image != file) window().setImage("?IMAGE", file);
    }

    static WindowDef def(const char* title) {
        return WindowDef{
            .title = title,
            .help = "~UpdateWallpaper",
            .at = {0, 0, 340, 170},
            .controls = {
                list("?BROWSE:1", {8, 8, 200, 130},
                     {ListColumn{.header = "Code", .width = 24, .picture = "@s3", .resizable = true},
                      ListColumn{.header = "Description", .width = 100, .picture = "@s35", .resizable = true},
                      ListColumn{.header = "Image File", .width = 70, .picture = "@s20", .resizable = true}})
                    .withTip("Browsing Records"),
                image("?IMAGE", "", {216, 8, 116, 130}),
                button("?SELECT:2", "&Select", {8, 148, 50, 16}),
                button(detail::kInertInsert, "&Add", {64, 148, 50, 16}),
                button(detail::kInertChange, "&Change", {120, 148, 50, 16}),
                button(detail::kInertDelete, "&Delete", {176, 148, 50, 16}),
                button("?CLOSE", "E&xit", {282, 148, 50, 16}),
            }};
    }
};

void runPicker(const char* procedure, const char* title, bool frame) {
    fw::FileManager& col = fw::Access(COL::Table);
    col.UseFile(fw::UseRequest::Initialise);
    WallpaperPicker w(procedure, title);
    db::Record& rec = col.rec();
    w.browse.addColumn(rec, COL::Code, "@s3");
    w.browse.addColumn(rec, COL::DESC, "@s35");
    w.browse.addColumn(rec, COL::IMAGEFILE, "@s20");
    w.browse.addSort({fw::ViewOrder::byKey(COL::CodeKey), {}, fw::Locator::None});
    const int code = COL::Code;
    // Frame wallpapers sort after "P99", the others before "P01".
    if (frame)
        w.browse.moved(w.browse.list().setFilter([&rec, code] { return rightTrim(rec.text(code)) > "P99"; }));
    else
        w.browse.moved(w.browse.list().setFilter([&rec, code] { return rightTrim(rec.text(code)) < "P01"; }));
    w.Run();
}

}  // namespace

void BrowseCompany() {
    fw::FileManager& com = fw::Access(COM::Table);
    com.UseFile(fw::UseRequest::Initialise);
    CompanyBrowse w;
    w.browse.addColumn(com.rec(), COM::Name, "@s40");
    w.browse.addSort({fw::ViewOrder::byKey(COM::CompanyKey), {}, fw::Locator::Step});
    w.browse.updateProcedure = UpdateCompany;
    w.Run();
}

void UpdateCompany() {
    for (std::string_view t : {COM::Table, FRX::Table, COL::Table}) fw::Access(t).UseFile(fw::UseRequest::Initialise);
    CompanyForm form;
    form.Run();
}

void SelectWallpaper() { runPicker("SelectWallpaper", "Browse Wallpapers", true); }
void SelectBackground() { runPicker("SelectBackground", "Select Background", false); }

}  // namespace qm::frame
