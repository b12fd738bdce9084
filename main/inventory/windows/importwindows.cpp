// The count import windows: the import type, the field assignment with its
// drag paths, the picture entry and the run with its progress window.
#include <optional>

#include "qm/dialogs/dragdrop.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dialogs/processwindow.h"
#include "qm/errors.h"
#include "qm/fixedstring.h"
#include "qm/picture.h"
#include "qm/inv/countimport.h"
#include "qm/inv/windows.h"
#include "qm/ui/windowmanager.h"
#include "qm/frame/areas.h"
#include "qm/dict/fields.h"

namespace qm::inv {

using namespace qm::dict::fields;

using namespace qm::ui;

namespace {

// Control names are the link between def(), which creates the controls, and the handlers, which
// test events against the same constants; a name changed in one place only would leave a button
// without its action. kExit serves both the type window and the assignment window.
constexpr const char* kFields = "?IMPORTLIST";
constexpr const char* kTargets = "?TARGETLIST";
constexpr const char* kNext = "?NEXT";
constexpr const char* kAssign = "?ASSIGN";
constexpr const char* kPicture = "?PICTURE";
constexpr const char* kAuto = "?AUTO";
constexpr const char* kUnassign = "?UNASSIGN";
constexpr const char* kStrip = "?STRIPHEADER";
constexpr const char* kRecordNo = "?RECORDNO";
constexpr const char* kOk = "?OK";
constexpr const char* kExit = "?EXIT";

using frame::literal;

// ---------------------------------------------------------------- ImportData

class ImportDataWindow : public WindowManager {
public:
    // Naming the exit button as the cancel control leaves its handling to WindowManager, which is
    // why TakeAccepted has no branch for it.
    ImportDataWindow() : WindowManager("ImportData", def()) { cancelControl = kExit; }

    Level Init() override {
        Level l = WindowManager::Init();
        if (l != Level::Benign) return l;
        // The option and its radio buttons share this one variable: choosing Overwrite puts "O" in
        // it and Append puts "A". It stays blank until a button is chosen.
        window().bind("?IMPORTTYPE", Var(type_));
        Open();
        return l;
    }

    Level TakeAccepted() override {
        if (event().on("?START")) {
            // Update brings the chosen button's value into type_ before it is tested.
            Update();
            // Neither type is preset, so an overwrite, which removes existing records, takes a
            // deliberate choice. After the blank test only "O" and "A" remain, and the last branch
            // is the append.
            if (isBlank(type_))
                showMessage("Fields Entry Error", "Please make your selection by checking. one of the boxes.",
                            Icon::Exclamation);
            else if (type_ == "O")
                ImportAssetsO();
            else
                ImportAssetsA();
            // The import ran in its own windows inside the call above, so this window is drawn
            // again once control is back. It stays open for another import.
            window().display();
            return Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }

private:
    static WindowDef def() {
        WindowDef d{.title = "Select Import Type",
                    .help = "~ImportDataFromBarcodeScanner",
                    .wallpaper = frame::kWheat,
                    .at = {0, 0, 260, 150},
                    .centered = true};
        auto& c = d.controls;
        c.push_back(option("?IMPORTTYPE", " Import Type ", {10, 6, 110, 44}, {}));
        c.push_back(radio("?OVERWRITE", "  Overwrite", {20, 18, 80, 12}, "O", "?IMPORTTYPE"));
        c.push_back(radio("?APPEND", "  Append", {20, 32, 80, 12}, "A", "?IMPORTTYPE"));
        c.push_back(button("?START", "&Start &Import", {140, 12, 70, 16}).asDefault());
        c.push_back(button(kExit, "E&xit", {140, 32, 70, 16}));
        c.push_back(group("?NOTE", " Important - Please Note ", {10, 58, 240, 84}));
        const char* lines[] = {"Overwrite option - All existing records will be removed and",
                               "                   replaced by the imported source",
                               "Append option     - Imported records are added to the existing",
                               "                   table but process can be halted by importing",
                               "                   a duplicate record of unique keyed field"};
        // Builds ?NOTE1 to ?NOTE5, 13 units apart: the tops run from 70 to 122, and the last line
        // ends at 132, inside the group box that ends at 142. Another line needs a higher box and
        // a new loop limit.
        for (int i = 0; i < 5; ++i)
            c.push_back(literal("?NOTE" + std::to_string(i + 1), lines[i], {16, 70 + 13 * i, 230, 10}));
        return d;
    }

    std::string type_;
};

// ---------------------------------------------------------------- EnterPicture

class EnterPictureWindow : public WindowManager {
public:
    // The caller's picture is copied into picture_, so typing changes nothing outside the window;
    // the outcome is handed back in result alone.
    explicit EnterPictureWindow(std::string picture)
        : WindowManager("EnterPicture", def()), picture_(std::move(picture)) {
        cancelControl = "?CANCEL";
    }
    std::string result;

    Level Init() override {
        Level l = WindowManager::Init();
        if (l != Level::Benign) return l;
        window().bind("?PICTURE", Var(picture_));
        Open();
        return l;
    }

    Level TakeAccepted() override {
        if (event().on("?PICTURE")) {
            Update();
            // Runs when the entry itself is accepted: "@s20" passes, while "s20" brings the
            // message and puts the focus back on the entry.
            if (!rightTrim(picture_).starts_with("@")) {
                showMessage("Invalid Picture!", "Pictures must begin with \"@\"", Icon::Information);
                window().select("?PICTURE");
            }
            return Level::Benign;
        }
        if (event().on("?OK")) {
            Update();
            // Written on OK only. After Cancel result is still empty, and changePicture() takes a
            // blank answer as "keep the old picture". Trailing blanks are dropped.
            result = std::string(rightTrim(picture_));
            // Fatal is the level that ends the window's loop; Benign keeps it open.
            return Level::Fatal;
        }
        return WindowManager::TakeAccepted();
    }

private:
    static WindowDef def() {
        return WindowDef{.title = "Enter Picture...",
                         .at = {0, 0, 150, 60},
                         .centered = true,
                         .controls = {prompt("?PICTURE:PROMPT", "Picture:", {8, 10, 34, 10}),
                                      entry("?PICTURE", "@s30", {44, 8, 98, 12}),
                                      button("?OK", "&OK", {44, 36, 45, 16}).asDefault(),
                                      button("?CANCEL", "&Cancel", {97, 36, 45, 16})}};
    }
    std::string picture_;
};

// ---------------------------------------------------------------- the import window

// One field of the file's first line.
struct ImportRow {
    // Names are numbered from 1 in file order, which makes them unique. TargetRow::source refers
    // to a field by this name.
    std::string field;    // "Field_1"
    std::string picture;  // the display picture used at import
    // For display and for matching header names only; the import reads its data through the
    // reader, so the cut to 100 characters does not shorten what is imported.
    std::string value;    // the field's text in the record shown (100 characters)
};

// One count field and the import field assigned to it.
struct TargetRow {
    std::string field;   // PHY::AssetNo
    // Several targets may hold the same name, as assigning one does not clear the others.
    std::string source;  // "Field_2"; "" when none
};

// Declared ahead because ImportPath holds a reference to the window, while the window holds two
// ImportPath objects.
class ImportWindow;

// A drag path between the two lists.
class ImportPath : public dialogs::DragDropManager {
public:
    ImportPath(ImportWindow& w, bool assign) : w_(w), assign_(assign) {}
    void TakeDrop() override;

private:
    ImportWindow& w_;
    bool assign_;
};

// Lets the user pair the fields of a count file with the count fields, then imports the file.
// prepare() must succeed before Run(), because it opens the reader and fills the two row vectors
// that Init() puts on the screen. The handlers change those vectors and redraw the lists from
// them; plan() turns them into the ImportPlan that run() hands to the import.
class ImportWindow : public WindowManager {
public:
    ImportWindow(const char* procedure, ImportMode mode)
        : WindowManager(procedure, def()), mode_(mode), procedure_(procedure) {
        cancelControl = kExit;
    }
    // Needed when prepare() fails after the file was opened: Run() is then not called, so Kill()
    // does not close it. After a normal run the reader is closed in run(), in Kill() and here, so
    // close() has to accept repeated calls.
    ~ImportWindow() override { reader_.close(); }

    // Records added per timer event of the run, and the timer.
    int recordsPerTick = 25;
    // In hundredths of a second. With 25 records a tick and one tick each hundredth, the run
    // handles at most 2500 records a second; between ticks the progress window can take a cancel.
    int tickHundredths = 1;

    // Asks for the file and reads its first two lines; false when there is
    // nothing to assign (the window then does not open).
    bool prepare();

    Level Init() override {
        Level l = WindowManager::Init();
        if (l != Level::Benign) return l;
        window().bind(kStrip, Var(strip_));
        window().bind(kRecordNo, Var(recordNo_));
        Open();
        const std::string id(procedure_);
        // The first list is where a drag starts and the second where it ends, so the unassign path
        // names them the other way round. The procedure name and suffix give each path its own id,
        // such as "ImportAssetsA::Assign".
        assignPath_.Init(callbacks_, kFields, kTargets, id + "::Assign");
        assignPath_.SETSELECTED = true;
        unassignPath_.Init(callbacks_, kTargets, kFields, id + "::Unassign");
        // The rows come from prepare(); the first row of each list is chosen when nothing is
        // chosen yet, so the Assign button has a pair to work on from the start.
        showFields();
        showTargets();
        return l;
    }

    Level Kill() override {
        // The drag paths refer to this window and its lists, so they are shut down before the base
        // class takes the window away.
        assignPath_.Kill();
        unassignPath_.Kill();
        reader_.close();
        return WindowManager::Kill();
    }

    Level TakeAccepted() override {
        const Event& e = event();
        // The comma runs the handler and then returns Benign, which marks the event as dealt with
        // and keeps the window open.
        if (e.on(kAssign)) return assign(), Level::Benign;
        if (e.on(kUnassign)) return unassign(), Level::Benign;
        if (e.on(kAuto)) return autoAssign(), Level::Benign;
        if (e.on(kPicture)) return changePicture(), Level::Benign;
        if (e.on(kNext)) return nextRecord(), Level::Benign;
        if (e.on(kOk)) {
            // Brings the header check box into strip_ first, since plan() reads that variable and
            // not the control.
            Update();
            if (!plan().assigned()) {
                showMessage("No Fields Selected for Import!", "You must select one or more fields to import.",
                            Icon::Information);
                window().select(kFields);
                return Level::Benign;
            }
            // A file refused before anything was written keeps the window
            // and its assignments, so that a picture can be set.
            return run() ? Level::Fatal : Level::Benign;
        }
        return WindowManager::TakeAccepted();
    }

    Level TakeNewSelection() override {
        // The other list follows the row chosen.
        const Event& e = event();
        // Rows count from 1 and the vectors from 0, hence the minus one; row 0 means that no row
        // is chosen and would index before the first element.
        if (e.on(kFields) && e.row > 0) {
            const std::string& name = fields_[std::size_t(e.row - 1)].field;
            for (std::size_t t = 0; t < targets_.size(); ++t)
                if (targets_[t].source == name) {
                    // Stops at the first match: a field assigned to targets 1 and 3 moves the
                    // target list to row 1. A field without a target leaves that list where it
                    // was.
                    window().setChoice(kTargets, int(t + 1));
                    break;
                }
        } else if (e.on(kTargets) && e.row > 0) {
            const std::string& source = targets_[std::size_t(e.row - 1)].source;
            // The test for an empty source skips the search, so choosing an unassigned target does
            // not move the field list. Field names are unique, so one row at most can match.
            for (std::size_t f = 0; f < fields_.size() && !source.empty(); ++f)
                if (fields_[f].field == source) window().setChoice(kFields, int(f + 1));
        }
        return WindowManager::TakeNewSelection();
    }

    // Shared by the Assign button and the drop on the target list, and public for ImportPath.
    // Works on the rows chosen in both lists; a source the target already had is replaced.
    void assign() {
        const int f = window().control(kFields).choice, t = window().control(kTargets).choice;
        if (f > 0 && t > 0) {
            // Stores the name, not the row number; plan() looks up the position when it is needed.
            targets_[std::size_t(t - 1)].source = fields_[std::size_t(f - 1)].field;
            showTargets();
        }
        window().select(kTargets);
    }
    // Counterpart of assign() for the Unassign button and the drag back. Only the chosen target
    // loses its source; other targets fed by the same field keep theirs.
    void unassign() {
        const int t = window().control(kTargets).choice;
        if (t > 0) {
            targets_[std::size_t(t - 1)].source.clear();
            showTargets();
        }
        window().select(kTargets);
    }

private:
    static WindowDef def() {
        WindowDef d{.title = "Assign fields for Import...",
                    .help = "~FieldsAssignment",
                    .wallpaper = frame::kWheat,
                    .at = {0, 0, 380, 200},
                    .centered = true};
        auto& c = d.controls;
        // The columns stand in the order in which showFields() builds its cells; their widths 50,
        // 40 and 80 fill the list's 170 units.
        c.push_back(list(kFields, {8, 8, 170, 150},
                         {ListColumn{.header = "Import Field", .width = 50, .resizable = true},
                          ListColumn{.header = "Picture", .width = 40, .resizable = true},
                          ListColumn{.header = "Value", .width = 80, .resizable = true}})
                        .withTip("Drag a field onto a target field to assign it"));
        // Again three cells a row, as showTargets() builds them: the middle one shows "=" only for
        // an assigned target.
        c.push_back(list(kTargets, {202, 8, 170, 80},
                         {ListColumn{.header = "Target Field", .width = 64},
                          ListColumn{.header = "=", .width = 10, .align = Align::Center},
                          ListColumn{.header = "Import Field", .width = 90}})
                        .withTip("Drag a target field back to unassign it"));
        c.push_back(button(kNext, "&Next", {8, 164, 50, 14}).withTip("Next record"));
        c.push_back(button(kAssign, "&Assign", {202, 96, 50, 14}).withTip("Assign fields"));
        c.push_back(button(kPicture, "&Picture", {62, 164, 50, 14}).withTip("Change picture format of field"));
        c.push_back(button(kAuto, "A&uto", {262, 96, 50, 14}).withTip("Assign fields automatically"));
        c.push_back(button(kUnassign, "&Unassign", {322, 96, 50, 14}).withTip("Unassign fields"));
        c.push_back(check(kStrip, " Strip &header record (field names)", {202, 118, 170, 12}, {}));
        c.push_back(prompt("?RECORDNO:PROMPT", "Record # :", {118, 166, 40, 10}));
        c.push_back(display(kRecordNo, "@n_8", {158, 166, 30, 10}));
        c.push_back(button(kOk, "&OK", {262, 180, 50, 14}).asDefault());
        c.push_back(button(kExit, "E&xit", {322, 180, 50, 14}));
        return d;
    }

    // Built afresh from the rows at each call, so the plan cannot lag behind the lists. Pictures
    // are in file order, one for each field.
    ImportPlan plan() const {
        ImportPlan p;
        for (const ImportRow& r : fields_) p.pictures.push_back(r.picture);
        // Turns names into positions counted from 0: if the first target has "Field_3", source[0]
        // becomes 2. A target without a source keeps the value ImportPlan starts with. The index t
        // is the position in kTargetNames, so targets_ must not be sorted or shortened.
        for (std::size_t t = 0; t < targets_.size(); ++t)
            for (std::size_t f = 0; f < fields_.size(); ++f)
                if (!targets_[t].source.empty() && fields_[f].field == targets_[t].source) p.source[t] = int(f);
        p.stripHeader = strip_ != 0;
        p.datePicture = companyDatePicture();
        return p;
    }

    void showFields() {
        std::vector<ListRow> rows;
        for (const ImportRow& r : fields_) rows.push_back({{r.field, describePicture(r.picture), r.value}});
        // The choice is read before the rows are replaced and set again afterwards, so the user
        // stays on the same row; with no choice yet, row 1 is taken.
        const int choice = window().control(kFields).choice;
        window().setRows(kFields, std::move(rows));
        window().setChoice(kFields, choice > 0 ? choice : 1);
    }
    void showTargets() {
        std::vector<ListRow> rows;
        for (const TargetRow& t : targets_) rows.push_back({{t.field, t.source.empty() ? "" : "=", t.source}});
        const int choice = window().control(kTargets).choice;
        window().setRows(kTargets, std::move(rows));
        window().setChoice(kTargets, choice > 0 ? choice : 1);
    }

    // Pairs by header text: when the shown value of a field is exactly a target's name, apart from
    // trailing blanks, that field becomes its source. Upper and lower case count as different.
    // This works on the first record, where the header stands, so nextRecord() disables the
    // button.
    void autoAssign() {
        for (TargetRow& t : targets_) {
            // Assignments already made by hand are kept; only open targets are filled.
            if (!t.source.empty()) continue;
            for (const ImportRow& r : fields_)
                if (rightTrim(r.value) == t.field) {
                    t.source = r.field;
                    break;
                }
        }
        // Names matched in the first line make that line a header and not a count, so the check
        // box is set for the user, who can still clear it. The display call is needed because the
        // variable was changed by the program.
        strip_ = 1;
        window().display(kStrip);
        showTargets();
    }

    void changePicture() {
        const int f = window().control(kFields).choice;
        if (f > 0) {
            // Opens the entry window with the field's present picture and waits for it. A blank
            // answer, as Cancel gives, leaves the picture unchanged.
            const std::string picked = EnterPicture(fields_[std::size_t(f - 1)].picture);
            if (!isBlank(picked)) {
                fields_[std::size_t(f - 1)].picture = picked;
                showFields();
            }
        }
        window().select(kFields);
    }

    void nextRecord() {
        // Zero means there is no further line. The button goes off, and the last record and its
        // number stay on the screen.
        if (reader_.nextLine() == 0) {
            window().setEnabled(kNext, false);
            return;
        }
        ++recordNo_;
        // The rows were fixed by the first line, so further fields on a longer line are not shown.
        for (ImportRow& r : fields_) {
            if (reader_.nextField() == FieldKind::None) break;
            r.value = reader_.field().substr(0, 100);
        }
        // The values now come from a later line, where autoAssign() would compare data with field
        // names.
        window().setEnabled(kAuto, false);
        window().display(kRecordNo);
        showFields();
        window().select(kFields);
    }

    // Imports the file; false when it was refused before anything was
    // written.
    bool run();
    // Back to the record the window shows.
    void reread();

    ImportMode mode_;
    // Not copied: the text must outlive the window, which holds for the string literals passed
    // through runImport().
    const char* procedure_;
    CountReader reader_;
    std::vector<ImportRow> fields_;
    std::vector<TargetRow> targets_;
    long long strip_ = 0;
    // Counts lines from 1 and must agree with the reader's position, because reread() uses it to
    // find the way back.
    long long recordNo_ = 0;
    dialogs::WindowCallbacks callbacks_{*this};
    // Built while the window itself is still under construction; that works because the ImportPath
    // constructor only stores the reference. The lists are first used in Init().
    ImportPath assignPath_{*this, true};
    ImportPath unassignPath_{*this, false};
};

// Defined here because the calls need the complete ImportWindow. The drop passes no rows: assign()
// and unassign() work on the choices of the lists, just as for the buttons.
void ImportPath::TakeDrop() {
    if (assign_)
        w_.assign();
    else
        w_.unassign();
}

// Asks for a count file until one that is not empty is open; false when
// the user cancelled or the file cannot be opened (the message is shown).
bool askFile(CountReader& reader) {
    for (;;) {
        std::optional<std::filesystem::path> path = dialogs::askOpenFile("Import File", kImportFilter);
        // Leaving the file dialog is the only way out of the loop without a message.
        if (!path) return false;
        // The full path is kept: a long one is never cut.
        if (!reader.open(path->string())) {
            showMessage("Cannot OPEN " + printable(rightTrim(path->string())),
                        "Error #" + std::to_string(reader.errorCode()) + " - " +
                            std::string(rightTrim(reader.errorText())),
                        Icon::Stop);
            return false;
        }
        if (reader.size() == 0) {
            showMessage("Attention!", "That file is empty!  Please pick another file.", Icon::Information);
        } else if (!reader.notText().empty()) {
            // Like an empty file: no count file, so another is asked for.
            showMessage(std::string(msg::kBadLineTitle), reader.notText(), Icon::Exclamation);
        } else {
            // The reader is left open for the caller, who has to close it.
            return true;
        }
        // Closes the rejected file before the loop opens the next one with the same reader.
        reader.close();
    }
}

bool ImportWindow::prepare() {
    if (!askFile(reader_)) return false;
    // One row for each name, in the order of kTargetNames, which plan() relies on.
    for (std::string_view t : kTargetNames) targets_.push_back({std::string(t), {}});
    if (reader_.nextLine() == 0) return false;
    // The first line decides how many fields there are. Three fields give Field_1 to Field_3, all
    // with the text picture for now.
    for (int i = 1; reader_.nextField() != FieldKind::None; ++i)
        fields_.push_back({"Field_" + std::to_string(i), std::string(kTextPicture), reader_.field().substr(0, 100)});
    if (fields_.empty()) return false;
    // The second line is used because the first may be a header, whose names would make each
    // column look like text. A file of one line keeps the text pictures.
    if (reader_.nextLine() > 0) {
        // The second line sets each field's kind: unquoted is numeric.
        for (ImportRow& r : fields_) {
            const FieldKind k = reader_.nextField();
            // A second line shorter than the first leaves the remaining fields as text.
            if (k == FieldKind::None) break;
            if (k == FieldKind::Unquoted) r.picture = std::string(kNumberPicture);
        }
        reader_.rewind(true);
        (void)reader_.nextLine();
    }
    recordNo_ = 1;
    return true;
}

void ImportWindow::reread() {
    reader_.rewind(true);
    for (long long i = 0; i < recordNo_; ++i) (void)reader_.nextLine();
}

bool ImportWindow::run() {
    Message bad;
    // One plan serves both the check and the import, so the lines are imported under the same
    // assignments and pictures they were checked with.
    const ImportPlan chosen = plan();
    // Checks the lines before CountImport is started. The count it returns goes to start(); no
    // count means a refusal, explained in bad.
    const std::optional<int64_t> lines = checkCountLines(reader_, chosen, bad);
    if (!lines) {
        show(bad);
        // The check used the same reader as the window, so its position has to be restored before
        // the user goes on with Next.
        reread();
        window().select(kFields);
        return false;
    }
    CountImport import;
    if (!import.start(reader_, chosen, *lines, mode_)) {
        show(*import.failure());
        // True closes the assignment window, although nothing was imported; only a refusal by the
        // check keeps it open.
        return true;
    }
    report::ProgressWindowLayout layout;
    layout.title = "Importing Records";
    layout.percentSuffix = "% Completed";
    layout.timerHundredths = tickHundredths;
    dialogs::ProcessWindow progress(procedure_, layout);
    if (progress.Init() != Level::Benign) {
        import.cancel();
        return true;
    }
    progress.SetPercent(0);
    int shown = 0;
    // Called for each timer event with one portion of records; the result tells Drive whether to
    // go on. Both functions capture locals by reference, which is sound because Drive returns
    // before those locals end.
    std::function<bool()> tick = [&] {
        const bool more = import.step(recordsPerTick);
        // The text is redrawn only when the whole percentage changes, and not after the step that
        // ended or broke off the import.
        if (import.percent() != shown && import.running()) {
            // The percentage in three places: "  7% Completed".
            shown = import.percent();
            progress.SetProgress(shown, Picture("@N3").formatNumber(Decimal(shown)) + "% Completed");
        }
        return more;
    };
    std::function<void()> cancel = [&] { import.cancel(); };
    if (progress.Drive(tick, cancel)) {
        // An import that failed within a step is no longer running and must not be finished.
        if (import.running()) import.finish();
        progress.SetProgress(100, "Process Completed");
    }
    // The progress window closes, then the file; a run that ended or was
    // cancelled says nothing more, one that failed says why.
    progress.Kill();
    reader_.close();
    if (import.failure()) show(*import.failure());
    return true;
}

// Both import types use the same window and differ in the mode and in the procedure name, which
// also labels the drag paths and the progress window. When prepare() fails the window is not
// opened.
void runImport(const char* procedure, ImportMode mode) {
    ImportWindow w(procedure, mode);
    if (!w.prepare()) return;
    w.Run();
}

}  // namespace

void ImportData() {
    ImportDataWindow w;
    w.Run();
}

void ImportAssetsA() { runImport("ImportAssetsA", ImportMode::Append); }
void ImportAssetsO() { runImport("ImportAssetsO", ImportMode::Overwrite); }

// Returns the picture confirmed with OK, or an empty string after Cancel; callers have to test for
// blank before they use it.
std::string EnterPicture(const std::string& picture) {
    EnterPictureWindow w(picture);
    w.Run();
    return w.result;
}

}  // namespace qm::inv
