// The windows of the backup program: the frame with its warning and its
// commands, the Backup Manager, the Restore Manager, and the status window
// under which the archiver runs.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "qm/backup/archiver.h"
#include "qm/backup/backup.h"
#include "qm/backup/tables.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/dialogs/filedialog.h"
#include "qm/dict/fields.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/frame/app.h"
#include "qm/frame/globals.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/smallfile.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::backup {

using namespace qm::ui;
namespace fs = std::filesystem;

namespace {

BackupGlobals g_globals;

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
bool blank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

std::string currentFolder() {
    std::error_code ec;
    return fs::current_path(ec).string();
}

void warn(const std::string& text) { Message(text, "Warning", Icon::Exclamation); }

// The user's backup and restore rights are those of the data folder the
// program runs in, where the user logged on: why `folder` may not be acted
// on ("" when it is that folder).
std::string notLoggedOnIn(const std::string& folder, const char* right, const char* nothing) {
    std::error_code ec;
    if (fs::equivalent(folder, currentFolder(), ec)) return {};
    return "Your " + std::string(right) + " right holds for the data folder you logged on in, " + currentFolder() +
           ", not for " + folder + ".|" + nothing;
}

// ---------------------------------------------------------------- status

// What goes on under a status window: polled on the window's timer until it
// has ended; Esc (or the window's close box) stops it.
class StatusWork {
public:
    virtual ~StatusWork() = default;
    // Once the window is open: starts the work; false when it is over
    // already (refused, or not started, which has been said over the
    // window). It may change what the window says.
    virtual bool start(Window& w) = 0;
    // True once the work has ended. It may change what the window says.
    virtual bool poll(Window& w) = 0;
    virtual bool running() const = 0;
    virtual void stop() = 0;
};

// The archiver could not be started: the critical error, naming the
// command.
void sayNotStarted(const fs::path& program, const std::vector<ArchiverStep>& steps) {
    std::string command = program.string();
    if (!steps.empty())
        for (const auto& a : steps.front().args) command += " " + a;
    Message("EXE, Batch File or PIF File Not Found:" + command + "|Please notify technical support immediately!",
            "Critical Error Message", Icon::Exclamation);
}

// One archiver run: started once its status window is open.
class ArchiverWork : public StatusWork {
public:
    ArchiverWork(ArchiverRun& run, std::vector<ArchiverStep> steps) : run_(run), steps_(std::move(steps)) {}
    bool start(Window&) override {
        if (run_.startSteps(archiverPath(), steps_)) return true;
        sayNotStarted(archiverPath(), steps_);
        notStarted_ = true;
        return false;
    }
    bool poll(Window&) override { return run_.poll(); }
    bool running() const override { return run_.running(); }
    void stop() override { run_.stop(); }
    bool notStarted() const { return notStarted_; }

private:
    ArchiverRun& run_;
    std::vector<ArchiverStep> steps_;
    bool notStarted_ = false;
};

// The status window of a run: it starts the work once it is open, polls it
// on its timer and ends when the work has ended; Esc (or its close box)
// stops the work. What came of it (`outcome`, told whether the user
// stopped it) is said while the window still stands, which closes after.
class StatusWindow : public WindowManager {
public:
    using Outcome = std::function<void(bool stopped)>;
    StatusWindow(std::string procedure, const char* title, const char* line, const char* wallpaper, StatusWork& work,
                 Outcome outcome)
        : WindowManager(std::move(procedure), def(title, line, wallpaper)), work_(work), outcome_(std::move(outcome)) {}

    Level Init() override {
        WindowManager::Init();
        Open();
        if (!work_.start(window())) return end();
        return Level::Benign;
    }

    Level TakeWindowEvent() override {
        if (event_.kind == EventKind::Timer && !ended_ && work_.poll(window())) return end();
        return WindowManager::TakeWindowEvent();
    }

    Level TakeEvent() override {
        if (event_.kind == EventKind::AlertKey && event_.key == key::Esc && !ended_) return stop();
        return WindowManager::TakeEvent();
    }

    Level TakeCloseEvent() override {
        if (!ended_) {
            if (work_.running()) {
                work_.stop();
                stopped_ = true;
            }
            end();
        }
        return WindowManager::TakeCloseEvent();
    }

    // Runs the window with the wait cursor over the program's windows.
    void RunBusy() {
        struct Busy {
            Busy() { showWaitCursor(true); }
            ~Busy() { showWaitCursor(false); }
        } busy;
        Run();
        if (work_.running()) work_.stop();  // the window went some other way
    }

private:
    static WindowDef def(const char* title, const char* line, const char* wallpaper) {
        WindowDef d{.title = title, .wallpaper = wallpaper, .at = {0, 0, 165, 52}, .centered = true, .sizeGiven = true};
        d.timer = 1;
        d.alerts = {key::Esc};
        d.controls = {display("?STRING1", "", {2, 20, 160, 10}), display("?STRING2", "", {2, 42, 160, 10})};
        d.controls[0].text = line;
        d.controls[1].text = "Press Esc-Key to abort";
        return d;
    }
    Level stop() {
        work_.stop();
        stopped_ = true;
        return end();
    }
    // The work is over: what came of it is said, with the normal pointer,
    // and the window closes.
    Level end() {
        ended_ = true;
        showWaitCursor(false);
        outcome_(stopped_);
        return Level::Fatal;
    }

    StatusWork& work_;
    Outcome outcome_;
    bool stopped_ = false, ended_ = false;
};

const char* const kArchiving = "Archiving in process, please Wait...";

// A backup under its status window: the tables as they stand at one moment
// are copied (the window says which table it waits for while another
// program keeps one busy), then the archiver archives the copies.
class BackupWork : public StatusWork {
public:
    BackupWork(Snapshot& copies, ArchiverRun& run, int level) : copies_(copies), run_(run), level_(level) {}

    // The first try, once the window is open: false when the backup is over
    // already (refused, or the archiver not started, which has been said).
    bool start(Window& w) override {
        const bool goesOn = advance(copies_.tryTake());
        w.setText("?STRING1", line_);
        return goesOn;
    }

    bool poll(Window& w) override {
        if (!copied_ && !advance(copies_.tryTake())) return true;
        if (w.text("?STRING1") != line_) w.setText("?STRING1", line_);
        return copied_ && run_.poll();
    }
    // Waiting for the tables, or archiving them.
    bool running() const override { return !copied_ ? refusal_.empty() : run_.running(); }
    void stop() override {
        if (run_.running()) run_.stop();
    }

    const std::string& refusal() const { return refusal_; }
    bool notStarted() const { return notStarted_; }

private:
    // Goes on from a try; false when the backup is over.
    bool advance(Snapshot::Try t) {
        switch (t) {
            case Snapshot::Try::Busy: line_ = "Waiting for the table " + copies_.busyTable() + "..."; return true;
            case Snapshot::Try::Refused: refusal_ = copies_.refusal(); return false;
            case Snapshot::Try::Taken: break;
        }
        copied_ = true;
        line_ = kArchiving;
        const std::vector<ArchiverStep> steps = {ArchiverStep{copies_.archiveArguments(level_), {}, -1, 0}};
        if (run_.startSteps(archiverPath(), steps)) return true;
        sayNotStarted(archiverPath(), steps);
        notStarted_ = true;
        return false;
    }

    Snapshot& copies_;
    ArchiverRun& run_;
    int level_;
    bool copied_ = false, notStarted_ = false;
    std::string line_ = kArchiving, refusal_;
};

// ---------------------------------------------------------------- managers

Control labelText(std::string id, std::string text, Rect at) {
    Control c = display(std::move(id), "", at);
    c.text = std::move(text);
    return c;
}

// What the two managers have in common: the panels, the two path fields
// with their buttons, OK and Exit.
WindowDef managerDef(const char* title, const char* help, const char* icon, const char* sourceCaption,
                     const char* sourceTip, std::string& target, const char* targetTip) {
    BackupGlobals& g = globals();
    WindowDef d{.title = title,
                .help = help,
                .icon = icon,
                .wallpaper = "OldiesWheat.jpg",
                .at = {0, 0, 417, 252},
                .centered = true,
                .sizeGiven = true};
    auto& c = d.controls;
    c.push_back(image("?IMAGE1", "data_disk.ico", {21, 9, 24, 24}));
    c.push_back(panel("?PANEL1", {21, 41, 374, 30}));
    c.push_back(labelText("?STRING1", sourceCaption, {32, 35, 140, 10}));
    c.push_back(entry("?SOURCEPATH", "@s255", {32, 51, 334, 11}, Var(g.SOURCEPATH)).withTip(sourceTip));
    c.push_back(button("?LOOKUPFILE", "", {373, 51, 13, 12}).withImage("JOpenFolder32.ico").lookingUp("?SOURCEPATH"));
    c.push_back(panel("?PANEL1:2", {21, 82, 374, 30}));
    c.push_back(labelText("?STRING1:2", " Target Path ", {32, 77, 80, 10}));
    c.push_back(entry("?TARGETPATH", "@s255", {32, 93, 334, 11}, Var(target)).withTip(targetTip));
    c.push_back(button("?LOOKUPFILE:2", "", {373, 93, 13, 12}).withImage("JOpenFolder32.ico").lookingUp("?TARGETPATH"));
    c.push_back(panel("?PANEL3", {21, 123, 374, 93}));
    c.push_back(button("?OKBUTTON", "&OK", {219, 227, 75, 15}).withImage("XTickXP.ico"));
    c.push_back(button("?CANCELBUTTON", "E&xit", {321, 227, 75, 15}).withImage("XCrossXp.ico"));
    return d;
}

// A box at each entry and spin box, in the order they stand, named as
// `ids` gives them, over the field's own area; each box comes before its
// field and the field's prompt, which stays the control before the field
// (the field is named by it).
void boxFields(WindowDef& d, std::initializer_list<const char*> ids) {
    auto name = ids.begin();
    for (std::size_t i = 0; i < d.controls.size() && name != ids.end(); ++i) {
        const Control& field = d.controls[i];
        if (field.kind != ControlKind::Entry && field.kind != ControlKind::Spin) continue;
        const std::size_t at = i > 0 && d.controls[i - 1].kind == ControlKind::Prompt ? i - 1 : i;
        d.controls.insert(d.controls.begin() + std::ptrdiff_t(at), box(*name++, field.at));
        ++i;
    }
}

// The folder picked in the folder picker, which opens in the folder the
// entry holds; nothing when cancelled.
std::optional<fs::path> pickFolder(const std::string& entry) {
    return dialogs::askSelectFolder("Select a Folder", entry);
}

class Manager : public WindowManager {
public:
    using WindowManager::WindowManager;

protected:
    Level Init() override {
        WindowManager::Init();
        Open();
        return Level::Benign;
    }
    // A blank field: the message and the focus in it. True when all filled.
    bool filled(std::initializer_list<std::pair<const char*, std::string*>> fields) {
        for (const auto& [id, value] : fields) {
            if (!blank(*value)) continue;
            Message(kAllFields);
            window().select(id);
            return false;
        }
        return true;
    }
    // The two path buttons, OK and Exit, which both managers have.
    Level TakeAccepted() override {
        BackupGlobals& g = globals();
        if (event_.on("?LOOKUPFILE")) {
            pickInto("?SOURCEPATH", g.SOURCEPATH, sourceIsFolder);
        } else if (event_.on("?LOOKUPFILE:2")) {
            pickTarget();
        } else if (event_.on("?OKBUTTON")) {
            Update();
            Ok();
            Update();
            window().display();
        } else if (event_.on("?CANCELBUTTON")) {
            Update();
            return Level::Fatal;
        } else {
            return WindowManager::TakeAccepted();
        }
        return Level::Benign;
    }
    // The OK button, once the screen is in the variables.
    virtual void Ok() = 0;
    virtual void pickTarget() { pickInto("?TARGETPATH", globals().TARGETPATH, true); }
    bool sourceIsFolder = true;

    void pickInto(const char* id, std::string& value, bool folder) {
        Update();
        std::optional<fs::path> p = folder ? pickFolder(value) : dialogs::askSelectFile("Select the Backup File");
        value = p ? p->string() : std::string();
        // A cancelled dialog leaves the field empty: the focus put back in
        // it does not fill in its default.
        keepBlank = p ? std::string() : std::string(id);
        window().display();
        window().select(id);
    }
    // The field a cancelled dialog emptied, until the focus is next put.
    std::string keepBlank;
};

// ---- backup ----

WindowDef backupDef() {
    BackupGlobals& g = globals();
    WindowDef d = managerDef(kBackupTitle, "~BackupManager", "server_from_client.ico", " Source Path ",
                             "This is the path that contains your current data\nwhich you would like to backup.\n"
                             "Enter up to a maximum of 255 alpha-\nnumeric characters", g.TARGETPATH,
                             "This is the path where your archived data in zip\nformat is to be situated.\n"
                             "Enter up to a maximum of 255 alpha-\nnumeric characters");
    auto& c = d.controls;
    auto field = [&](const char* id, const char* text, int y, Control entryControl) {
        c.insert(c.end() - 2, prompt(std::string(id) + ":PROMPT:2", text, {32, y, 80, 10}));
        c.insert(c.end() - 2, std::move(entryControl));
    };
    field("?FILESELECT", "File Mask :", 135,
          entry("?FILESELECT", "@s20", {115, 135, 56, 11}, Var(g.FILESELECT))
              .withTip("Default is *.tps where .tps is the extension\nof data files.\nEnter up to a maximum of 20 "
                       "alpha-numeric\ncharacters."));
    field("?PREFIX", "Prefix :", 155,
          entry("?PREFIX", "@s10", {115, 155, 56, 11}, Var(g.PREFIX))
              .withTip("Prefix for file name.  Default is qmk.\nEnter up to a maximum of 10 alpha-numeric\n"
                       "characters."));
    field("?FILENAME", "File Name :", 175,
          entry("?FILENAME", "@s30", {115, 175, 193, 11}, Var(g.FILENAME))
              .withTip("The name of your backup file in zip format.\nIt is the combination of prefix and the "
                       "current\ndate in yyyymmdd format.  \nYou may change the default name if you wish.\nEnter "
                       "up to a maximum of 30 alpha-numeric \nincluding the extension .zip.\n"));
    field("?COMPRESSIONLEVEL", "Compression Level :", 195,
          spin("?COMPRESSIONLEVEL", "@n3", {115, 195, 33, 11}, Var(g.COMPRESSIONLEVEL), 0, 9)
              .withTip("Enter value between 0 and 9\n0 = No compression\n9 = Maximum compression method\nDefault "
                       "is set at 5\n"));
    c.insert(c.begin() + 1, image("?IMAGE1:2", "sort_ascending.ico", {374, 9, 24, 24}));
    boxFields(d, {"?BOX1:6", "?BOX1", "?BOX1:2", "?BOX1:3", "?BOX1:4", "?BOX1:5"});
    return d;
}

class BackupManager : public Manager {
public:
    BackupManager() : Manager("BackupData", backupDef()) {}

    Level Init() override {
        Level l = Manager::Init();
        window().select("?SOURCEPATH");
        return l;
    }

    // The defaults, each time a field is entered.
    Level TakeSelected() override {
        BackupGlobals& g = globals();
        const Event& e = event_;
        const bool keep = !keepBlank.empty() && e.on(keepBlank);
        keepBlank.clear();
        if (keep) return Manager::TakeSelected();
        if (e.on("?SOURCEPATH") && blank(g.SOURCEPATH))
            g.SOURCEPATH = currentFolder();
        else if (e.on("?TARGETPATH") && blank(g.TARGETPATH))
            g.TARGETPATH = currentFolder();
        else if (e.on("?FILESELECT"))
            g.FILESELECT = "*.tps";
        else if (e.on("?PREFIX")) {
            g.PREFIX = "qmk";
            const Ymd d = toYmd(frame::clockDate());
            char text[16];
            std::snprintf(text, sizeof text, "%04d%02d%02d", d.year, d.month, d.day);
            g.dateText = text;
        } else if (e.on("?FILENAME"))
            g.FILENAME = trimmed(g.PREFIX) + "-" + trimmed(g.dateText) + ".zip";
        else
            return Manager::TakeSelected();
        window().display(e.control);
        return Level::Benign;
    }

    void Ok() override {
        BackupGlobals& g = globals();
        if (filled({{"?SOURCEPATH", &g.SOURCEPATH},
                    {"?TARGETPATH", &g.TARGETPATH},
                    {"?FILESELECT", &g.FILESELECT},
                    {"?PREFIX", &g.PREFIX},
                    {"?FILENAME", &g.FILENAME}}) &&
            checked())
            BackupProcess();
    }

private:
    // The values that reach the archiver; the first one refused gets the
    // focus with the reason.
    bool checked() {
        BackupGlobals& g = globals();
        const std::pair<const char*, std::string> checks[] = {
            {"?PREFIX", checkPrefix(trimmed(g.PREFIX))},
            {"?FILENAME", checkArchiveName(trimmed(g.FILENAME))},
            {"?FILESELECT", checkMask(trimmed(g.FILESELECT))},
            {"?COMPRESSIONLEVEL", checkLevel(int(g.COMPRESSIONLEVEL))},
            {"?SOURCEPATH", fs::is_directory(trimmed(g.SOURCEPATH)) ? "" : "The source path is not a folder."},
            {"?TARGETPATH", fs::is_directory(trimmed(g.TARGETPATH)) ? "" : "The target path is not a folder."},
            {"?SOURCEPATH", notLoggedOnIn(trimmed(g.SOURCEPATH), "backup", "Nothing was archived.")},
            // An archive of that name is replaced; anything else there is left alone.
            {"?FILENAME", notARegularFile((fs::path(trimmed(g.TARGETPATH)) / trimmed(g.FILENAME)).string(), true)},
        };
        for (const auto& [id, why] : checks) {
            if (why.empty()) continue;
            warn(why);
            window().select(id);
            return false;
        }
        bool any = false;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(trimmed(g.SOURCEPATH), ec))
            any = any || (f.is_regular_file() && maskMatches(trimmed(g.FILESELECT), f.path().filename().string()));
        if (!any) {
            warn("No file of the source path matches the file mask " + trimmed(g.FILESELECT) +
                 ".|Nothing was archived.");
            window().select("?FILESELECT");
            return false;
        }
        return true;
    }
};

// ---- restore ----

WindowDef restoreDef() {
    BackupGlobals& g = globals();
    WindowDef d = managerDef(kRestoreTitle, "~RestoreManager", "server_to_client.ico",
                             " Path & Name of Backup File ",
                             "Enter up to a maximum of 255 alpha-\nnumeric characters or click the open folder icon "
                             "\non the right to pick your archived file.  The \narchived file must be in zip format "
                             "with file \nextension .zip.",
                             g.RESTOREPATH,
                             "Enter up to a maximum of 255 alpha-\nnumeric characters or click the open folder icon "
                             "\non the right to pick your archived file.  \nThis is the destination path where all "
                             "your archived\nfiles are to be restored.");
    auto& c = d.controls;
    for (Control& ctl : c) {
        if (ctl.id == "?STRING1") ctl.at.w = 140;
        if (ctl.id == "?TARGETPATH" || ctl.id == "?LOOKUPFILE:2") ctl.at.y = 91;
        // The data folder is shown, never typed: another one is picked.
        if (ctl.id == "?TARGETPATH") ctl.asReadOnly();
    }
    const auto at = c.end() - 2;
    c.insert(at, {image("?IMAGE3", "warning.ico", {32, 132, 24, 24}),
                  labelText("?STRING3", "Warning !!!", {71, 135, 80, 10}),
                  labelText("?STRING4", "All current data will be replaced by the backup set selected above.  Please",
                            {72, 155, 294, 12}),
                  labelText("?STRING4:2", "ensure you have already made a backup copy of your existing data before",
                            {72, 169, 294, 12}),
                  labelText("?STRING4:3", "proceed with this Restore function.", {72, 183, 294, 12})});
    c.insert(c.begin() + 1, image("?IMAGE1:2", "sort_descending.ico", {374, 9, 24, 24}));
    boxFields(d, {"?BOX1:6", "?BOX1"});
    return d;
}

bool isZipName(const std::string& path) {
    const std::string ext = fs::path(path).extension().string();
    if (ext.size() != 4) return false;
    std::string lower;
    for (char ch : ext) lower += char(std::tolower(static_cast<unsigned char>(ch)));
    return lower == ".zip";
}

class RestoreManager : public Manager {
public:
    RestoreManager() : Manager("RestoreData", restoreDef()) {
        sourceIsFolder = false;
        // The folder the program runs in, until another data folder is picked.
        BackupGlobals& g = globals();
        if (blank(g.RESTOREPATH)) g.RESTOREPATH = currentFolder();
    }

    void pickTarget() override {
        BackupGlobals& g = globals();
        Update();
        if (std::optional<fs::path> p = pickFolder(g.RESTOREPATH)) {
            if (isDataFolder(*p))
                g.RESTOREPATH = p->string();
            else
                warn(notADataFolder(p->string()));
        }
        window().display();
        window().select("?TARGETPATH");
    }

    void Ok() override {
        BackupGlobals& g = globals();
        if (!filled({{"?SOURCEPATH", &g.SOURCEPATH}, {"?TARGETPATH", &g.RESTOREPATH}})) return;
        if (Message(kConfirm1, "Warning", Icon::Exclamation, Button::Yes | Button::No, Button::No) != Button::Yes)
            return;
        if (Message(kConfirm2, "Warning", Icon::Exclamation, Button::Yes | Button::Abort, Button::Abort) !=
            Button::Yes)
            return;
        // The archive named, checked on its actual path.
        const std::string archive = trimmed(g.SOURCEPATH);
        // A FIFO, a device or a folder is named as what it is, never read.
        const std::string special =
            fileKindAt(archive) == FileKind::Missing ? std::string() : notARegularFile(archive, false);
        if (!isZipName(archive) || !fs::is_regular_file(archive) || !special.empty()) {
            warn(special.empty() ? std::string(kNotAnArchive) : special);
            window().select("?SOURCEPATH");
            return;
        }
        if (!isDataFolder(trimmed(g.RESTOREPATH))) {
            warn(notADataFolder(trimmed(g.RESTOREPATH)));
            window().select("?TARGETPATH");
            return;
        }
        if (const std::string why = notLoggedOnIn(trimmed(g.RESTOREPATH), "restore", "Nothing was restored.");
            !why.empty()) {
            warn(why);
            window().select("?TARGETPATH");
            return;
        }
        RestoreProcess();
    }

private:
    static std::string notADataFolder(const std::string& folder) {
        return "The folder " + folder + " is not a data folder of the system: it holds no company table.|" +
               "The tables can only be restored into a data folder.";
    }
};

// ---------------------------------------------------------------- frame

WindowDef frameDef() {
    WindowDef d{.title = kFrameTitle,
                .help = "~BackupRestoreManager",
                .icon = "YWritePad32b.ico",
                .wallpaper = "NewBackground2blank.jpg",
                .at = {0, 0, 435, 281},
                .modal = false,
                .sizeGiven = true};
    d.controls = {item("?BACKUP", "&Backup", "").withMsg("Backup data"),
                  item("?RESTORE", "&Restore", "").withMsg("Restore Data"),
                  item("?EXIT", "E&xit", "").withMsg("Exit this application")};
    return d;
}

class Frame : public WindowManager {
public:
    Frame() : WindowManager("Main", frameDef()) {}

    Level Init() override {
        WindowManager::Init();
        Open();
        BackupGlobals& g = globals();
        window().setEnabled("?BACKUP", g.mayBackup);
        window().setEnabled("?RESTORE", g.mayRestore);
        if (Message(kExclusiveWarning, "Warning", Icon::Exclamation, Button::Yes | Button::No, Button::No) !=
            Button::Yes) {
            declined = true;
            return Level::Fatal;
        }
        return Level::Benign;
    }

    Level TakeAccepted() override {
        BackupGlobals& g = globals();
        if (event_.on("?BACKUP")) {
            if (g.mayBackup)
                BackupData();
            else
                Message(kNoBackupRight);
        } else if (event_.on("?RESTORE")) {
            if (g.mayRestore)
                RestoreData();
            else
                Message(kNoRestoreRight);
        } else if (event_.on("?EXIT")) {
            return Level::Fatal;
        } else {
            return WindowManager::TakeAccepted();
        }
        window().display();
        return Level::Benign;
    }

    bool declined = false;
};

bool g_declined = false;
bool g_checked = false;

// The two flags of the user's level; both off when the level has no record.
void readRights() {
    BackupGlobals& g = globals();
    g.mayBackup = g.mayRestore = false;
    using namespace qm::dict::fields;
    fw::FileManager& pwl = fw::Access(PWL::Table);
    if (pwl.Open() != Level::Benign) return;
    pwl.rec().clear();
    pwl[PWL::LevelCode] = frame::globals().UserLevel;
    if (pwl.TryFetch(PWL::LevelCodeKey)) {
        g.mayBackup = pwl[PWL::BACKUPDATA].num() != 0;
        g.mayRestore = pwl[PWL::RESTOREDATA].num() != 0;
    }
    pwl.Close();
}

}  // namespace

BackupGlobals& globals() { return g_globals; }
bool declined() { return g_declined; }
void resetGlobals() { g_globals = BackupGlobals{}; }

void BackupData() {
    BackupManager w;
    w.Run();
}

void RestoreData() {
    RestoreManager w;
    w.Run();
}

void BackupProcess() {
    BackupGlobals& g = globals();
    const fs::path target = trimmed(g.TARGETPATH), source = trimmed(g.SOURCEPATH);
    const std::string name = trimmed(g.FILENAME);
    // The tables as they stand at one moment, copied beside the archive and
    // archived under a temporary name: the chosen name is touched only when
    // the archive is whole.
    Snapshot copies;
    if (const std::string why = copies.begin(source, trimmed(g.FILESELECT), target); !why.empty()) {
        warn(why);
        return;
    }
    ArchiverRun run;
    BackupWork work(copies, run, int(g.COMPRESSIONLEVEL));
    StatusWindow w("BackupProcess", kBackupStatusTitle, kArchiving, "gradient1.jpg", work, [&](bool stopped) {
        if (work.notStarted()) return;
        if (!stopped && !work.refusal().empty()) {
            warn(work.refusal());
            return;
        }
        if (!stopped && run.exitCode() == 0) {
            if (const std::string why = copies.publish(target / name); !why.empty()) {
                warn(why);
                return;
            }
            Message(kArchived, "", Icon::Exclamation);
            return;
        }
        warn(stopped ? "The backup was stopped before it completed.|The files were not archived."
                     : "The archiver ended with exit code " + std::to_string(run.exitCode()) +
                           ".|The files were not archived.");
    });
    w.RunBusy();
}

void RestoreProcess() {
    BackupGlobals& g = globals();
    // Checked, then extracted beside the tables, checked again, and put in
    // place all at once: any refusal replaces nothing.
    Restore restore(trimmed(g.SOURCEPATH), trimmed(g.RESTOREPATH));
    std::string why = restore.begin();
    // Far more than the tables it replaces: extracted only when the user says so.
    if (restore.large()) {
        if (Message(why, "Warning", Icon::Exclamation, Button::Yes | Button::No, Button::No) != Button::Yes) return;
        why = restore.extractLarge();
    }
    // An earlier restore cut short, its record unreadable: finished by this
    // one, abandoned, or left for later, as the user says.
    if (restore.mayPutRight()) {
        const Button answer = Message(why, "Warning", Icon::Exclamation, Button::Yes | Button::No | Button::Cancel,
                                      Button::Cancel);
        if (answer == Button::No) {
            const std::string failed = restore.abandonCutShort();
            if (failed.empty())
                Message(kCutShortAbandoned, "", Icon::Exclamation);
            else
                warn(failed);
        }
        if (answer != Button::Yes) return;
        why = restore.finishCutShort();
    }
    if (!why.empty()) {
        warn(why);
        return;
    }
    ArchiverRun run;
    ArchiverWork work(run, restore.extractSteps());
    StatusWindow w("RestoreProcess", kRestoreStatusTitle, "Restoring in process, please Wait...", "Gradient9.jpg",
                   work, [&](bool stopped) {
                       if (work.notStarted()) return;
                       if (stopped || run.exitCode() != 0) {
                           warn(stopped ? "The restore was stopped before it completed.|Nothing was restored."
                                        : restore.extractionFailure(run));
                           return;
                       }
                       if (const std::string why = restore.install(); !why.empty()) {
                           warn(why);
                           return;
                       }
                       Message(kRestored, "", Icon::Exclamation);
                   });
    w.RunBusy();
}

void Nevadrin() {
    // Who is using the program, by the main program's logon rules; nothing
    // is recorded.
    g_declined = false;
    g_checked = frame::CheckPassword();
    if (!g_checked) return;
    readRights();
    Main();
}

void Main() {
    Frame w;
    w.Run();
    g_declined = w.declined;
}

int runNevadrin(ui::Backend& backend) {
    dict::setProgram(dict::Program::Nevadrin);
    AppIni().init(IniFile::programFile("nevadrin"));
    dict::handDownToRuntime();
    g_declined = false;
    int rc = 0;
    try {
        ui::run(backend, [&] {
            Nevadrin();
            if (!g_checked) rc = 1;
        });
    } catch (const wnd::ProgramStopped&) {
        rc = 1;
    }
    // Declining the warning ends the program without saving anything.
    if (!declined() && rc == 0) AppIni().save();
    ui::setThreadHooks({}, {});
    return rc;
}

}  // namespace qm::backup
