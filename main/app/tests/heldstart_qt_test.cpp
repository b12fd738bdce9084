// Every program of the system started beside a table of its first window
// that another process holds whole, as the user meets it: the real program
// started as a process on a display of its own, the table held by a process
// of its own (in a transaction taken alone, with the owner password for an
// encrypted table), and everything watched and typed through the X server.
// What the program must do: find the table in use, wait the lock-recovery
// time once, say "Access Denied", try read-only, say "File Access Error"
// with its end line, and end with exit code 1 when that is answered; never
// crash, never leave a window unpainted, and end on SIGTERM whatever it
// shows, at once while it waits for the table; started with a lock-recovery
// time it does not take, say so in a box before its first window. And the
// main program's logon beside a live session whose lock file and marks file
// went, typed there as the user types it: it stays out, and the live
// session keeps its record and logs out.
//
// The installation settings shorten the lock-recovery time, so that the
// cases (one per program and table, and the SIGTERM cases) run side by side
// in seconds. The cases' table and what each showed are printed at the end.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QWindow>

#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

#include "otherdisplay.h"
#include "qm/frame/app.h"
#include "qm/frame/messages.h"
#include "qm/test/lockfilename.h"
#include "qm/test/otherprocess.h"
#include "qm/test/tablelock.h"
#include "qm/ui/qt.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qm::frame::test::OtherDisplay;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kOwnerPassword = "heldtabl";
// The lock-recovery time of the cases' installation: each wait for the held
// table is this long.
constexpr const char* kLockRecovery = "0.1";
// The lock-recovery time of the cases that end the program while it waits
// or at "Access Denied": long enough that it surely waits when SIGTERM
// comes, and that what the program takes to start and to end, however
// loaded the machine, is far shorter.
constexpr int kLongLockRecoverySeconds = 10;
constexpr auto kLongLockRecovery = std::chrono::seconds(kLongLockRecoverySeconds);
// How long a case may take before it counts as hung: far beyond what one
// takes (about a second), for a loaded machine.
constexpr auto kHung = 45s;

// Each program's first window, and the tables it opens (with the tables
// related to them), by label; a table's file is its label in capitals with
// ".TPS".
struct Program {
    const char* name;
    const char* firstWindow;  // its title, or how the title begins
    std::vector<const char*> tables;
    // Those it opens once it shows (the logon shows first and then opens
    // its tables); the others it opens before it shows.
    std::vector<const char*> openedOnceShown;
    // The title its first window has from the moment it is on the screen
    // until it has opened and takes its own (fenwold's menu names the
    // company once it has read it); none when it has its own from the start.
    const char* openingTitle = nullptr;

    bool showsBefore(const std::string& table) const {
        return std::find(openedOnceShown.begin(), openedOnceShown.end(), table) != openedOnceShown.end();
    }
};

const std::vector<const char*> kLogonTables = {"Activity", "Company", "HistAct", "Password", "Pwlevel"};
// Asset and what its relation manager opens with it, and the code tables of
// the selection windows.
const std::vector<const char*> kSelectionTables = {"Asset",   "Branch",   "CapAll",   "Category", "Company",
                                                   "Contract", "CostCtr", "Depn",     "Disposal", "Forex",
                                                   "Location", "Period",  "Repairs",  "Transfer", "Type",
                                                   "Value"};

std::vector<const char*> with(std::vector<const char*> more, std::vector<const char*> less = {}) {
    std::vector<const char*> tables = kSelectionTables;
    for (const char* t : more) tables.push_back(t);
    for (const char* t : less) tables.erase(std::find(tables.begin(), tables.end(), std::string_view(t)));
    std::sort(tables.begin(), tables.end(), [](const char* a, const char* b) { return std::string_view(a) < b; });
    return tables;
}

const std::vector<Program>& programs() {
    static const std::vector<Program> all = {
        {"tarnwick", "Verifying Password", kLogonTables, kLogonTables},
        {"nevadrin", "Verifying Password", kLogonTables, kLogonTables},
        {"fenwold", "Standard Reports Menu - ", {"Company", "Period"}, {"Period"}, "Print Report Menu"},
        {"pelmora", "Print Asset Listing Report", kSelectionTables, {}},
        {"quenlow", "Print Capital Allowance Schedule", with({"TaxCat"}), {}},
        {"brisdane", "Print Asset Register Report", with({"Vendor"}), {}},
        {"corvelle", "Print Depreciatin Schedule", with({"TaxCat"}), {}},
        {"dunmarra", "Print Deferred Taxation Schedule", with({"TaxCat"}), {}},
        {"elsquith", "Print Depreciation Projection Report", with({"TaxCat", "Forecast"}), {}},
        {"gastrel", "Print Insurance Report", with({}, {"Period"}), {}},
        {"hollicott", "Print Software Listing Report", with({"Software", "Vendor"}, {"Period"}), {}},
        {"ivremont", "Print Acquired Assets Report", with({"AcqMtd"}, {"Period"}), {}},
        {"jorvale", "Print FA Schedule (Capital Allowance) By Branch", with({"TaxCat", "AssetCA"}), {}},
        {"kestrin", "Print Fixed Asset Schedule (Capital Allowance)", with({"TaxCat", "AssetCA"}), {}},
        {"lumbrel", "Print Fixed Asset Schedule By Branch", kSelectionTables, {}},
        {"moltrake", "Print Fixed Asset Schedule", kSelectionTables, {}},
    };
    return all;
}

std::string upper(std::string s) {
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string fileOf(const std::string& table) { return upper(table) + ".TPS"; }
bool encrypted(const std::string& table) { return table == "Company" || table == "Password" || table == "Pwlevel"; }

// ---------------------------------------------------------------- boxes

struct Box {
    std::string title, text;
    qm::Icon icon;
};
Box accessDenied(const std::string& table) {
    return {"Access Denied", "Could not get write access to " + table + " so trying read-only.", qm::Icon::Exclamation};
}
// What a program says of a lock-recovery time it does not take.
Box settingRefused(const fs::path& file) {
    return {"Installation Settings",
            "The lock-recovery time \"1e9\" (LockRecoverySeconds in section [Tables] of " + file.string() +
                ") is not a number of seconds from 0 to 3600.\nThis program waits 10 seconds for a table that "
                "another program holds.",
            qm::Icon::Exclamation};
}
Box fileAccessError(const std::string& table) {
    return {"File Access Error",
            "File " + table + " could not be opened.  Error: File Is Locked.  Press OK to end this application",
            qm::Icon::Stop};
}

// A box as the Qt backend draws it, drawn here by that backend on this
// process's display: its size, and its text and icon with where they stand.
struct DrawnBox {
    QImage image;
    QRect text, icon;
};

class BoxPainter {
public:
    const DrawnBox& drawn(const Box& b) {
        const std::string key = b.title + "\n" + b.text;
        auto it = drawn_.find(key);
        if (it != drawn_.end()) return it->second;
        qm::ui::MessageBox box;
        box.id = ++shown_;
        box.title = b.title;
        box.text = b.text;
        box.icon = b.icon;
        backend_.showMessage(box);
        QMessageBox* shown = nullptr;
        const auto until = Clock::now() + 10s;
        while (Clock::now() < until) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* mb = qobject_cast<QMessageBox*>(w);
                    mb && mb->isVisible() && mb->windowTitle().toStdString() == b.title && mb->text().toStdString() == b.text)
                    shown = mb;
            if (shown && shown->windowHandle() && shown->windowHandle()->isExposed()) break;
        }
        if (!shown) throw std::runtime_error("the box \"" + b.title + "\" was not shown here");
        DrawnBox d;
        d.image = shown->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (auto* l = shown->findChild<QLabel*>("qt_msgbox_label")) d.text = l->geometry();
        if (auto* l = shown->findChild<QLabel*>("qt_msgboxex_icon_label")) d.icon = l->geometry();
        delete shown;
        return drawn_.emplace(key, std::move(d)).first->second;
    }

private:
    qm::ui::QtBackend backend_;
    std::map<std::string, DrawnBox> drawn_;
    int shown_ = 0;
};

// Whether a window's picture is that box, drawn: its size, its text and its
// icon as the backend draws them (the buttons are left out: the focus frame
// follows the window system's focus).
bool showsBox(const QImage& seen, const DrawnBox& d) {
    if (seen.size() != d.image.size()) return false;
    for (const QRect& r : {d.text, d.icon})
        if (!r.isEmpty() && seen.copy(r) != d.image.copy(r)) return false;
    return !d.text.isEmpty();
}

// Whether a window has been painted at all: a window the program never
// paints shows one colour.
bool painted(const QImage& seen) {
    if (seen.isNull()) return false;
    const QRgb first = seen.pixel(0, 0);
    for (int y = 0; y < seen.height(); ++y)
        for (int x = 0; x < seen.width(); ++x)
            if (seen.pixel(x, y) != first) return true;
    return false;
}

// A message text as the box shows it: "|" starts a line.
std::string asShown(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
}

// ---------------------------------------------------------------- tables

// The records of a table file that is not encrypted, in the order they were
// written, each field as text in the order the dictionary declares them.
std::vector<std::vector<std::string>> rowsOf(const fs::path& file) {
    std::vector<std::vector<std::string>> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "SELECT * FROM data ORDER BY rowid", -1, &s, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot read " << file << ": " << sqlite3_errmsg(db);
    while (s && sqlite3_step(s) == SQLITE_ROW) {
        auto& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const unsigned char* t = sqlite3_column_text(s, c);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

// A table of the folder held whole by another process (in a transaction
// taken alone, with the owner password for an encrypted table) until the
// process is killed.
std::unique_ptr<qm::test::OtherProcess> holdTable(const fs::path& folder, const std::string& table) {
    const fs::path file = folder / fileOf(table);
    const std::string key = encrypted(table) ? kOwnerPassword : "";
    return std::make_unique<qm::test::OtherProcess>([file, key] {
        try {
            new qm::test::TableLock(file, 50, key);  // held until the process is killed
            return true;
        } catch (const std::exception&) {
            return false;
        }
    });
}

// ---------------------------------------------------------------- processes

// Starts a program in `cwd` with this process's environment and `env` over
// it, its output going to `output`; in a process group of its own when asked.
pid_t spawn(const std::vector<std::string>& args, const fs::path& cwd, const std::vector<std::string>& env,
            const fs::path& output, bool ownGroup = false) {
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) {
        const std::string_view name = std::string_view(*e).substr(0, std::string_view(*e).find('=') + 1);
        if (std::none_of(env.begin(), env.end(), [&](const std::string& mine) { return mine.starts_with(name); }))
            all.emplace_back(*e);
    }
    std::vector<char*> argv, envp;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    for (const auto& e : all) envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addchdir_np(&files, cwd.c_str());
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    if (ownGroup) {
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
    }
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, &attr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

std::string slurp(const fs::path& f) {
    std::ifstream in(f);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string seconds(Clock::duration d) {
    std::ostringstream s;
    s.precision(1);
    s << std::fixed << std::chrono::duration<double>(d).count() << " s";
    return s.str();
}

std::string endedAs(int status) {
    if (WIFEXITED(status)) return "exit code " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("killed by ") + sigabbrev_np(WTERMSIG(status));
    return "ended";
}

// The files of the data folder the process has open.
std::set<std::string> openTables(pid_t pid) {
    std::set<std::string> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        const fs::path target = fs::read_symlink(e.path(), ec);
        if (!ec && target.extension() == ".TPS") out.insert(target.filename().string());
    }
    return out;
}

// A program a test started, killed should the test leave it running.
struct Started {
    pid_t pid = -1;
    ~Started() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // Ends it with SIGTERM, as the desktop's logout does; how it ended.
    std::string end() {
        int status = 0;
        if (pid <= 0) return "not started";
        kill(pid, SIGTERM);
        waitpid(pid, &status, 0);
        pid = -1;
        return endedAs(status);
    }
};

// A virtual display of the test's own (run-on-xvfb, with a window manager
// when this test's display has one), kept until the test ends.
struct Screen {
    pid_t runner = -1;
    fs::path folder;  // the data folder of its cases
    std::string display, xauthority;
    std::unique_ptr<OtherDisplay> x;
};

// ---------------------------------------------------------------- cases

enum class Term { None, Waiting, AccessDenied, FileAccessError, FirstWindow };

const char* termName(Term t) {
    switch (t) {
        case Term::None: return "";
        case Term::Waiting: return "while it waits for the table";
        case Term::AccessDenied: return "at \"Access Denied\"";
        case Term::FileAccessError: return "at \"File Access Error\"";
        case Term::FirstWindow: return "at its first window";
    }
    return "";
}

struct Case {
    const Program* program = nullptr;
    std::string table;  // empty: nothing held
    Term term = Term::None;
    // Started with a lock-recovery time it does not take: it says so first.
    bool settingRefused = false;

    // Ended while the program waits or at "Access Denied": with the long
    // lock-recovery time.
    bool waitsLong() const { return term == Term::Waiting || term == Term::AccessDenied; }

    std::string name() const {
        std::string n = std::string(program->name) + (table.empty() ? " with no table held" : ", " + table + " held");
        if (term != Term::None) n += std::string(", SIGTERM ") + termName(term);
        if (settingRefused) n += ", with a lock-recovery time it does not take";
        return n;
    }
};

// One case under way: its folder, the holder, the program, and where it is.
struct CaseRun {
    const Case* c = nullptr;
    Screen* screen = nullptr;
    fs::path folder, output;
    std::unique_ptr<qm::test::OtherProcess> holder;
    pid_t pid = -1;
    Clock::time_point began, termAt;
    std::vector<Box> expected;  // the boxes still to come, in order
    bool sawFirstWindow = false, termSent = false;
    std::string unlike;  // a box of the title expected, showing something else
    std::vector<std::string> shown;  // what the program showed, in order
    std::string failure;
    bool done = false;
};

class HeldStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "heldstart";
        static char* argv[] = {name, nullptr};
        // As the programs start: the application first, then the backend.
        app_ = new QApplication(argc, argv);
        painter_ = new BoxPainter;
    }
    static void TearDownTestSuite() {
        delete painter_;
        delete app_;
    }

    void SetUp() override {
        std::string t = (fs::temp_directory_path() / "qmheld-XXXXXX").string();
        dir_ = mkdtemp(t.data());
        fs::create_directories(dir_ / "config/quillmark");
        std::ofstream(dir_ / "config/quillmark/install.ini")
            << "[Security]\nOwnerPassword=" << kOwnerPassword << "\n[Tables]\nLockRecoverySeconds=" << kLockRecovery << "\n";
        env_ = {"QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + (dir_ / "runtime").string()};
        fs::create_directories(dir_ / "runtime");
        fs::permissions(dir_ / "runtime", fs::perms::owner_all);
        std::vector<std::string> env = env_;
        env.push_back("XDG_CONFIG_HOME=" + (dir_ / "config").string());
        const pid_t made = spawn({QM_NEWDATA, "--year-end", "2026-12-31", (dir_ / "data").string()}, dir_, env,
                                 dir_ / "newdata.out");
        int status = 0;
        waitpid(made, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << slurp(dir_ / "newdata.out");
        // The installations of the long lock-recovery time, and of one that
        // no program takes, are the cases' one (with the logon's defaults
        // that the folder was made with) but for that time.
        for (const auto& [config, seconds] : {std::pair<const char*, std::string>{"config-wait",
                                                                                   std::to_string(kLongLockRecoverySeconds)},
                                              {"config-refused", "1e9"}}) {
            fs::create_directories(dir_ / config / "quillmark");
            std::ifstream in(dir_ / "config/quillmark/install.ini");
            std::ofstream out(dir_ / config / "quillmark/install.ini");
            for (std::string line; std::getline(in, line);)
                out << (line.starts_with("LockRecoverySeconds=") ? "LockRecoverySeconds=" + seconds : line) << "\n";
        }
        const char* display = std::getenv("DISPLAY");
        ASSERT_NE(display, nullptr);
        const char* xauth = std::getenv("XAUTHORITY");
        withWindowManager_ = OtherDisplay(display, xauth ? xauth : "").hasWindowManager();
    }

    void TearDown() override {
        for (Screen& s : screens_) {
            s.x.reset();
            if (s.runner > 0) {
                kill(-s.runner, SIGTERM);
                waitpid(s.runner, nullptr, 0);
            }
        }
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    // Starts `count` displays side by side and waits for them.
    void startScreens(int count) {
        screens_.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const fs::path said = dir_ / ("display" + std::to_string(i));
            std::vector<std::string> args = {QM_RUN_ON_XVFB, "-s", "-screen 0 1280x1024x24"};
            if (withWindowManager_) args.push_back("-wm");
            for (const char* a : {"/bin/sh", "-c",
                                  "printf '%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" >\"$0.part\" && mv \"$0.part\" \"$0\" "
                                  "&& exec sleep 100000"})
                args.emplace_back(a);
            args.push_back(said.string());
            screens_[std::size_t(i)].folder = dir_ / ("folder" + std::to_string(i));
            screens_[std::size_t(i)].runner = spawn(args, dir_, {}, dir_ / ("display" + std::to_string(i) + ".out"), true);
        }
        const auto until = Clock::now() + 60s;
        for (int i = 0; i < count; ++i) {
            Screen& s = screens_[std::size_t(i)];
            const fs::path said = dir_ / ("display" + std::to_string(i));
            while (!fs::exists(said) && Clock::now() < until) std::this_thread::sleep_for(10ms);
            std::ifstream in(said);
            std::getline(in, s.display);
            std::getline(in, s.xauthority);
            ASSERT_FALSE(s.display.empty()) << "display " << i << " did not start: "
                                            << slurp(dir_ / ("display" + std::to_string(i) + ".out"));
            s.x = std::make_unique<OtherDisplay>(s.display, s.xauthority);
        }
    }

    void start(CaseRun& r) {
        const Case& c = *r.c;
        // The display's own data folder, as the folder was made: a case
        // changes no table (the programs end before they write), and what
        // else it left there (a settings file) goes.
        r.folder = r.screen->folder;
        std::error_code ec;
        if (!fs::exists(r.folder)) fs::copy(dir_ / "data", r.folder, fs::copy_options::recursive);
        for (const auto& e : fs::directory_iterator(r.folder))
            if (!fs::exists(dir_ / "data" / e.path().filename())) fs::remove_all(e.path(), ec);
        r.output = dir_ / ("case" + std::to_string(next_++) + ".out");
        if (!c.table.empty()) {
            r.holder = holdTable(r.folder, c.table);
            if (!r.holder->held()) return fail(r, "the other process could not hold " + fileOf(c.table));
            if (c.term != Term::Waiting) r.expected = {accessDenied(c.table), fileAccessError(c.table)};
            if (c.term == Term::AccessDenied) r.expected.resize(1);
        }
        if (c.settingRefused) r.expected = {settingRefused(dir_ / "config-refused/quillmark/install.ini")};
        r.began = Clock::now();
        r.pid = startProgram(c.program->name, *r.screen, r.folder, r.output,
                             c.settingRefused ? "config-refused" : c.waitsLong() ? "config-wait" : "config");
        if (r.pid <= 0) fail(r, std::string("cannot start ") + c.program->name);
    }

    // Starts the program `name` in `folder` on the screen's display, with
    // the installation settings of `config`.
    pid_t startProgram(const std::string& name, const Screen& screen, const fs::path& folder, const fs::path& output,
                       const char* config = "config") {
        std::vector<std::string> env = env_;
        env.push_back("XDG_CONFIG_HOME=" + (dir_ / config).string());
        env.push_back("DISPLAY=" + screen.display);
        env.push_back("XAUTHORITY=" + screen.xauthority);
        return spawn({std::string(QM_PROGRAMS) + "/" + name}, folder, env, output);
    }

    void fail(CaseRun& r, std::string why) {
        if (r.failure.empty()) r.failure = std::move(why);
        finish(r);
    }

    void finish(CaseRun& r) {
        if (r.pid > 0) {
            int status = 0;
            if (waitpid(r.pid, &status, WNOHANG) == 0) {
                kill(r.pid, SIGKILL);
                waitpid(r.pid, &status, 0);
            }
            r.pid = -1;
        }
        r.holder.reset();
        r.done = true;
    }

    void terminate(CaseRun& r) {
        kill(r.pid, SIGTERM);
        r.termAt = Clock::now();
        r.termSent = true;
        r.shown.push_back("SIGTERM");
    }

    // One look at a case under way; finishes it when it has ended.
    void step(CaseRun& r) {
        const Case& c = *r.c;
        int status = 0;
        if (waitpid(r.pid, &status, WNOHANG) == r.pid) {
            r.pid = -1;
            r.shown.push_back(endedAs(status));
            const bool byTerm = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM;
            if (r.termSent) {
                if (!WIFEXITED(status) && !byTerm) return fail(r, "the program ended on SIGTERM, but " + endedAs(status));
                // Before the program has anything to write, SIGTERM ends it
                // at once: never only once a wait for the table has run out.
                if (c.waitsLong() && Clock::now() - r.termAt >= kLongLockRecovery)
                    return fail(r, "SIGTERM ended the program only after " + seconds(Clock::now() - r.termAt) +
                                       ", not before the lock-recovery wait could have run out");
            } else if (!r.expected.empty()) {
                fail(r, "the program ended (" + endedAs(status) + ") before \"" + r.expected.front().title + "\"");
            } else if (c.term != Term::None) {
                fail(r, "the program ended (" + endedAs(status) + ") before SIGTERM");
            } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
                fail(r, "after the boxes the program ended with " + endedAs(status) + ", not exit code 1");
            }
            return finish(r);
        }
        if (Clock::now() - r.began > kHung) {
            std::string on;
            for (const auto& w : r.screen->x->windowsOf(r.pid)) on += " \"" + w.title + "\"";
            if (!r.unlike.empty()) return fail(r, r.unlike);
            return fail(r, (r.termSent ? "SIGTERM did not end the program" : "the program hangs") +
                               std::string(", showing") + (on.empty() ? " nothing" : on));
        }
        if (r.termSent) return;
        const std::vector<OtherDisplay::Shown> windows = r.screen->x->windowsOf(r.pid);
        // The first window shows with no table held, or over one it opens
        // once it shows.
        const bool firstShows = c.table.empty() || c.program->showsBefore(c.table);
        bool boxShown = false;
        for (const auto& w : windows) {
            if (w.title.empty() || w.title == "Quillmark") continue;  // the frame behind, when it shows
            const bool box =
                w.title == "Access Denied" || w.title == "File Access Error" || w.title == "Installation Settings";
            boxShown = boxShown || box;
            if (!r.expected.empty() && w.title == r.expected.front().title) {
                // The box, as the backend draws it, over the first window
                // drawn where that shows first, is answered with Return.
                if (!showsBox(r.screen->x->image(w.id), painter_->drawn(r.expected.front()))) {
                    r.unlike = "\"" + w.title + "\" shows something else than \"" + r.expected.front().text + "\"";
                    continue;  // or is not yet drawn
                }
                r.unlike.clear();
                if (firstShows && !r.sawFirstWindow && !c.settingRefused)
                    return fail(r, "\"" + w.title + "\" shows over a first window that is not drawn");
                const Box b = r.expected.front();
                // The first try finds the table in use at once; only the
                // second waits the lock-recovery time, once.
                if (c.waitsLong() && b.title == "Access Denied") {
                    const auto after = Clock::now() - r.began;
                    if (after < kLongLockRecovery)
                        return fail(r, "\"Access Denied\" came after " + seconds(after) + ", without the lock-recovery wait");
                    if (after >= 2 * kLongLockRecovery)
                        return fail(r, "\"Access Denied\" came after " + seconds(after) + ": after two lock-recovery waits");
                }
                r.expected.erase(r.expected.begin());
                r.shown.push_back("\"" + b.title + "\" / \"" + b.text + "\"");
                if ((c.term == Term::AccessDenied && b.title == "Access Denied") ||
                    (c.term == Term::FileAccessError && b.title == "File Access Error"))
                    return terminate(r);
                r.screen->x->typeReturn(w.id);
                return;
            }
            if (box) continue;  // answered, and going
            if (c.program->openingTitle && w.title == c.program->openingTitle) continue;  // still opening
            if (!w.title.starts_with(c.program->firstWindow) || !firstShows)
                return fail(r, "the program shows \"" + w.title + "\"");
            if (c.settingRefused && !r.expected.empty())
                return fail(r, "its first window shows before it says that it does not take the lock-recovery time");
            if (!r.sawFirstWindow) {
                if (!painted(r.screen->x->image(w.id))) continue;  // not yet drawn
                r.sawFirstWindow = true;
                r.shown.push_back("\"" + w.title + "\"");
            }
            if (c.term == Term::FirstWindow && r.expected.empty()) {
                // Once the window has opened its tables, they are the tables
                // of the program's cases.
                std::set<std::string> wanted;
                for (const char* t : c.program->tables) wanted.insert(fileOf(t));
                const std::set<std::string> open = openTables(r.pid);
                std::string other;
                for (const auto& f : open)
                    if (!wanted.count(f)) other += " " + f;
                if (!other.empty()) return fail(r, "its first window opens tables besides its cases':" + other);
                if (open == wanted) return terminate(r);
            }
        }
        if (c.term == Term::Waiting && !boxShown && (!firstShows || r.sawFirstWindow) &&
            openTables(r.pid).count(fileOf(c.table))) {
            r.shown.push_back("waiting for " + fileOf(c.table));
            terminate(r);
        }
    }

    // The first window of the program that is painted and for which
    // `wanted` holds; none when it shows none in time.
    std::optional<OtherDisplay::Shown> waitForWindow(const Screen& screen, pid_t pid,
                                                     const std::function<bool(const OtherDisplay::Shown&)>& wanted) {
        for (const auto until = Clock::now() + kHung; Clock::now() < until; std::this_thread::sleep_for(25ms))
            for (const auto& w : screen.x->windowsOf(pid))
                if (wanted(w) && painted(screen.x->image(w.id))) return w;
        return std::nullopt;
    }

    // The main program's logon window, drawn, once it has opened its tables
    // (it shows first, then opens them).
    std::optional<OtherDisplay::Shown> logonWindow(const Screen& screen, pid_t pid) {
        std::set<std::string> tables;
        for (const char* t : kLogonTables) tables.insert(fileOf(t));
        return waitForWindow(screen, pid, [&](const auto& w) {
            const std::set<std::string> open = openTables(pid);
            return w.title == "Verifying Password" &&
                   std::includes(open.begin(), open.end(), tables.begin(), tables.end());
        });
    }

    // The main program's logon of the installation's default user, as the
    // user types it: the user ID, Tab, the password and Return for OK. The
    // box that confirms the password, drawn; none when it does not show.
    std::optional<OtherDisplay::Shown> typeLogon(const Screen& screen, pid_t pid, const DrawnBox& confirmation) {
        const auto logon = logonWindow(screen, pid);
        if (!logon) return std::nullopt;
        std::vector<std::string> keys;
        for (const char c : installSetting("DefaultUserID")) keys.emplace_back(1, c);
        keys.emplace_back("Tab");
        for (const char c : installSetting("DefaultPassword")) keys.emplace_back(1, c);
        keys.emplace_back("Return");
        screen.x->typeKeys(logon->id, keys);
        return waitForWindow(screen, pid, [&](const auto& w) {
            return w.title.empty() && showsBox(screen.x->image(w.id), confirmation);
        });
    }

    // That logon, and Return for the confirmation. What follows: the frame,
    // titled with the company, or the box that refuses the logon; none when
    // neither shows.
    std::optional<OtherDisplay::Shown> logOn(const Screen& screen, pid_t pid, const DrawnBox& confirmation) {
        const auto confirmed = typeLogon(screen, pid, confirmation);
        if (!confirmed) return std::nullopt;
        screen.x->typeReturn(confirmed->id);
        return waitForWindow(screen, pid, [](const auto& w) {
            return w.title.starts_with("Quillmark - ") || w.title == qm::frame::msg::kInUseTitle;
        });
    }

    // Whether the window shows the box drawn, once the program has painted
    // it whole (a window is found by its title as soon as it is mapped).
    bool showsBoxDrawn(const Screen& screen, pid_t pid, const OtherDisplay::Shown& shown, const DrawnBox& d) {
        return waitForWindow(screen, pid, [&](const auto& w) {
                   return w.id == shown.id && showsBox(screen.x->image(w.id), d);
               }).has_value();
    }

    // The test's own display, where it has drawn the boxes it looks for,
    // with the folder of the programs it starts there.
    Screen ownScreen() const {
        const char* xauthority = std::getenv("XAUTHORITY");
        Screen screen{-1, dir_ / "folder", std::getenv("DISPLAY"), xauthority ? xauthority : "", nullptr};
        screen.x = std::make_unique<OtherDisplay>(screen.display, screen.xauthority);
        return screen;
    }

    // The folder as it was made, in place of whatever stands there.
    void freshFolder(const fs::path& folder) const {
        std::error_code ec;
        fs::remove_all(folder, ec);
        fs::copy(dir_ / "data", folder, fs::copy_options::recursive);
    }

    // The splash window the main program shows once its frame has opened,
    // drawn; none when it does not show.
    std::optional<OtherDisplay::Shown> splashOf(const Screen& screen, pid_t pid) {
        return waitForWindow(screen, pid,
                             [](const auto& w) { return w.title == qm::frame::kSplashTitle; });
    }

    // Whether the program shows no splash window (any more) before the wait
    // runs out.
    static bool splashGone(const Screen& screen, pid_t pid) {
        for (const auto until = Clock::now() + kHung; Clock::now() < until; std::this_thread::sleep_for(25ms)) {
            const auto shown = screen.x->windowsOf(pid);
            if (std::none_of(shown.begin(), shown.end(),
                             [](const auto& w) { return w.title == qm::frame::kSplashTitle; }))
                return true;
        }
        return false;
    }

    // The user clicks the program's splash window away, as soon as it shows,
    // and goes on once it is gone: the program's frame is its active window
    // then, and a program the user starts next opens in front of it.
    void clickSplashAway(const Screen& screen, pid_t pid, const fs::path& output) {
        const auto splash = splashOf(screen, pid);
        ASSERT_TRUE(splash) << "no splash window shows\n" << slurp(output);
        screen.x->click(splash->id);
        ASSERT_TRUE(splashGone(screen, pid)) << "the click leaves the splash window on the screen";
    }

    // A tarnwick started in the screen's folder with the default user logged
    // on, its splash window clicked away: its active-user record, in `live`.
    void startLiveSession(Started& program, const Screen& screen, const fs::path& output,
                          const DrawnBox& confirmation, std::vector<std::vector<std::string>>& live,
                          bool splashStays = false) {
        program.pid = startProgram("tarnwick", screen, screen.folder, output);
        const auto frame = logOn(screen, program.pid, confirmation);
        ASSERT_TRUE(frame && frame->title.starts_with("Quillmark - "))
            << "the first logon shows " << (frame ? "\"" + frame->title + "\"" : "nothing") << "\n" << slurp(output);
        live = rowsOf(screen.folder / "ACTIVITY.TPS");
        ASSERT_EQ(live.size(), 1u);
        if (!splashStays) {
            ASSERT_NO_FATAL_FAILURE(clickSplashAway(screen, program.pid, output));
        }
    }

    // That session's logout, on SIGTERM as File > Exit: it removes its
    // active-user record and stamps its history record, the only one in the
    // folder (the user ID, level, logon date and time of its active-user
    // record, then the logout's date and time).
    static void expectLoggedOut(Started& program, const fs::path& output, const fs::path& folder,
                                const std::vector<std::vector<std::string>>& live) {
        EXPECT_EQ(program.end(), "exit code 0") << slurp(output);
        EXPECT_TRUE(rowsOf(folder / "ACTIVITY.TPS").empty()) << "the logout removes its record";
        const auto logged = rowsOf(folder / "HISTACT.TPS");
        EXPECT_EQ(logged.size(), 1u) << "the refused logons wrote no history record";
        const auto own = std::find_if(logged.begin(), logged.end(), [&](const auto& row) {
            return row.size() == 6 && std::equal(live[0].begin(), live[0].end(), row.begin());
        });
        ASSERT_NE(own, logged.end()) << "the live session's logon has its history record";
        EXPECT_NE((*own)[4], "0") << "its logout is stamped";
    }

    // A value of the installation settings the programs run with.
    std::string installSetting(const std::string& key) const {
        std::ifstream in(dir_ / "config/quillmark/install.ini");
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
        return {};
    }

    // Runs the cases side by side, one a display at a time.
    std::vector<CaseRun> runAll(const std::vector<Case>& cases, int displays) {
        startScreens(displays);
        std::vector<CaseRun> runs(cases.size());
        std::deque<std::size_t> waiting;
        for (std::size_t i = 0; i < cases.size(); ++i) runs[i].c = &cases[i], waiting.push_back(i);
        std::vector<CaseRun*> on(screens_.size(), nullptr);
        while (!waiting.empty() || std::any_of(on.begin(), on.end(), [](CaseRun* r) { return r; })) {
            for (std::size_t s = 0; s < on.size(); ++s) {
                if (on[s] && on[s]->done) on[s] = nullptr;
                if (!on[s] && !waiting.empty()) {
                    CaseRun& r = runs[waiting.front()];
                    waiting.pop_front();
                    r.screen = &screens_[s];
                    on[s] = &r;
                    start(r);
                }
                if (on[s] && !on[s]->done) step(*on[s]);
            }
            std::this_thread::sleep_for(25ms);
        }
        return runs;
    }

    static QApplication* app_;
    static BoxPainter* painter_;
    fs::path dir_;
    std::vector<std::string> env_;
    bool withWindowManager_ = false;
    std::vector<Screen> screens_;
    int next_ = 0;
};

QApplication* HeldStartTest::app_ = nullptr;
BoxPainter* HeldStartTest::painter_ = nullptr;

}  // namespace

// Every program with each table of its first window held: the two boxes,
// each drawn, then the end with exit code 1. And for each program SIGTERM in
// every state it reaches: at its first window with no table held (which
// also shows that the cases' tables are all its first window opens), while
// it waits for a held table, and at each of the two boxes. With the long
// lock-recovery time, "Access Denied" comes after one wait and before a
// second could have run out, and SIGTERM while the program waits or at
// "Access Denied" ends it before the wait could have run out. And each
// program started with a lock-recovery time it does not take says so, in
// its box drawn before its first window, and goes on to that window.
TEST_F(HeldStartTest, EveryProgramBesideAHeldTableSaysSoAndEndsAndEndsOnSigterm) {
    std::vector<Case> cases;
    for (const Program& p : programs()) {
        for (const char* t : p.tables) cases.push_back({&p, t, Term::None});
        cases.push_back({&p, "", Term::FirstWindow});
        cases.push_back({&p, "", Term::FirstWindow, true});
        for (Term t : {Term::Waiting, Term::AccessDenied, Term::FileAccessError}) cases.push_back({&p, "Company", t});
    }
    // Side by side, as many as the machine has processors (most of a case
    // is waiting), at least four and at most twelve.
    const std::vector<CaseRun> runs = runAll(cases, int(std::clamp(std::thread::hardware_concurrency(), 4u, 12u)));
    std::cout << "program | table held | what is shown | ended\n";
    for (const CaseRun& r : runs) {
        EXPECT_EQ(r.failure, "") << r.c->name() << ", after:" << [&] {
            std::string s;
            for (const auto& x : r.shown) s += " " + x;
            return s + "\n" + slurp(r.output);
        }();
        std::string shown;
        for (std::size_t i = 0; i + 1 < r.shown.size(); ++i) shown += (i ? ", " : "") + r.shown[i];
        std::cout << r.c->program->name << " | " << (r.c->table.empty() ? "none" : r.c->table)
                  << (r.c->term != Term::None ? std::string(" (SIGTERM ") + termName(r.c->term) + ")" : "") << " | "
                  << shown << " | " << (r.shown.empty() ? "" : r.shown.back()) << "\n";
    }
}

// The main program's logon beside a live session whose lock file and marks
// file both went while the programs ran (deleted, replaced by copies,
// renamed away): one tarnwick has the default user logged on, a second
// waits at its logon window when both files go, and the user logs on there
// too. The second logon stays out with the box of a user ID in use, the
// live session's active-user record stays, and that session's logout (on
// SIGTERM, as File > Exit) removes it and stamps its history record.
TEST_F(HeldStartTest, ALogonBesideALiveSessionWhoseLockFilesWentStaysOut) {
    // This test's own display, where it has drawn the boxes it looks for
    // before any program shows there.
    const DrawnBox& confirmation = painter_->drawn({"", "Password confirmed, press OK to proceed", qm::Icon::None});
    const DrawnBox& inUse = painter_->drawn(
        {std::string(qm::frame::msg::kInUseTitle), asShown(qm::frame::msg::kInUse), qm::Icon::Exclamation});
    const Screen screen = ownScreen();
    const fs::path folder = screen.folder, activity = folder / "ACTIVITY.TPS";
    const auto lockCases = qm::test::lockFileNameCases(folder / "QUILLMARK.LCK", folder / "away.LCK");
    const auto marksCases = qm::test::lockFileNameCases(folder / "QUILLMARK.RUN", folder / "away.RUN");
    for (std::size_t i = 0; i < lockCases.size(); ++i) {
        if (lockCases[i].notRegular) continue;  // anything but a file at the name stops every logon
        SCOPED_TRACE(lockCases[i].name);
        freshFolder(folder);
        const fs::path firstOut = dir_ / ("first" + std::to_string(i) + ".out"),
                       secondOut = dir_ / ("second" + std::to_string(i) + ".out");
        Started first;
        std::vector<std::vector<std::string>> live;
        ASSERT_NO_FATAL_FAILURE(startLiveSession(first, screen, firstOut, confirmation, live));

        Started second{startProgram("tarnwick", screen, folder, secondOut)};
        ASSERT_TRUE(logonWindow(screen, second.pid)) << slurp(secondOut);
        lockCases[i].meddle();
        marksCases[i].meddle();
        const auto refused = logOn(screen, second.pid, confirmation);
        ASSERT_TRUE(refused) << "the second logon shows nothing\n" << slurp(secondOut);
        EXPECT_EQ(refused->title, qm::frame::msg::kInUseTitle) << "the second logon went in";
        EXPECT_TRUE(showsBoxDrawn(screen, second.pid, *refused, inUse))
            << "\"" << refused->title << "\" shows another text";
        EXPECT_EQ(rowsOf(activity), live) << "the live session's record stays";
        screen.x->typeReturn(refused->id);
        second.end();
        if (lockCases[i].back) {
            fs::rename(folder / "away.LCK", folder / "QUILLMARK.LCK");
            fs::rename(folder / "away.RUN", folder / "QUILLMARK.RUN");
        }

        expectLoggedOut(first, firstOut, folder, live);
    }
}

// The main program started after the lock file and the marks file of a
// live session's program both went (deleted, replaced by copies, renamed
// away, hard-linked away): one tarnwick has the default user logged on, both
// files go, then a second tarnwick starts and the user logs on there, and
// then in a third beside it. Each logon stays out with the box of a user ID
// that may be in use, saying what holds the folder and what to do; the live
// session's active-user record stays, and that session's logout (on
// SIGTERM, as File > Exit) removes it and stamps its history record.
TEST_F(HeldStartTest, ALogonInAProgramStartedAfterALiveSessionsLockFilesWentStaysOut) {
    const DrawnBox& confirmation = painter_->drawn({"", "Password confirmed, press OK to proceed", qm::Icon::None});
    const Screen screen = ownScreen();
    const fs::path folder = screen.folder, activity = folder / "ACTIVITY.TPS";
    const auto lockCases = qm::test::lostLockFileCases(folder / "QUILLMARK.LCK", folder / "away.LCK");
    const auto marksCases = qm::test::lostLockFileCases(folder / "QUILLMARK.RUN", folder / "away.RUN");
    for (std::size_t i = 0; i < lockCases.size(); ++i) {
        SCOPED_TRACE(lockCases[i].name);
        freshFolder(folder);
        const std::string out = (dir_ / ("started-after" + std::to_string(i))).string();
        Started first;
        std::vector<std::vector<std::string>> live;
        ASSERT_NO_FATAL_FAILURE(startLiveSession(first, screen, out + "-first.out", confirmation, live));
        lockCases[i].meddle();
        marksCases[i].meddle();
        // The first program's byte of the folder's directory, where the
        // programs started now find it.
        EXPECT_NE(qm::test::directoryPresenceLock(folder), "")
            << "the first program holds no byte of the folder's directory";
        const DrawnBox& mayBeInUse = painter_->drawn(
            {std::string(qm::frame::msg::kInUseTitle),
             asShown("    Login failure.  Your User ID may be in use !!||    " +
                     qm::test::heldWhereNoLockFileShows(first.pid, "tarnwick") +
                     "|    That process is a program of the system whose lock files QUILLMARK.LCK and "
                     "QUILLMARK.RUN|    were removed or replaced while it ran, or a process that only reads the "
                     "data folder:|    who is logged on in such a program cannot be told.||    Follow the "
                     "procedure below to get back to the system:|    1. Make sure every user logs off and every "
                     "program of the system in the folder has ended|       (and end that process, should it only "
                     "read the folder)|    2. Re-start the quillmark program: the programs then share the lock "
                     "files at their names again.||    Nothing was written."),
             qm::Icon::Exclamation});
        EXPECT_TRUE(QRect(QPoint(), mayBeInUse.image.size()).contains(mayBeInUse.text))
            << "the box cuts its text";
        std::vector<std::unique_ptr<Started>> after;
        for (const char* which : {"second", "third"}) {
            SCOPED_TRACE(which);
            const fs::path output = out + "-" + which + ".out";
            after.push_back(std::make_unique<Started>());
            after.back()->pid = startProgram("tarnwick", screen, folder, output);
            const auto refused = logOn(screen, after.back()->pid, confirmation);
            ASSERT_TRUE(refused) << "the logon shows nothing\n" << slurp(output);
            EXPECT_EQ(refused->title, qm::frame::msg::kInUseTitle) << "the logon went in";
            EXPECT_TRUE(showsBoxDrawn(screen, after.back()->pid, *refused, mayBeInUse))
                << "\"" << refused->title << "\" shows another text\n" << slurp(output);
            EXPECT_EQ(rowsOf(activity), live) << "the live session's record stays";
            screen.x->typeReturn(refused->id);
            // The refused program goes on to its frame, with the menus off,
            // and its splash window.
            ASSERT_NO_FATAL_FAILURE(clickSplashAway(screen, after.back()->pid, output));
        }
        for (auto& program : after) EXPECT_EQ(program->end(), "exit code 0");
        expectLoggedOut(first, out + "-first.out", folder, live);
    }
}

// A window of one program that ends on its own while the user works in
// another program's window: the splash window of a tarnwick that has logged
// on runs its time out while the user types the user ID into the logon of a
// second one. The logon stays in front with the keyboard focus, and the rest
// of what the user types there (Tab, the password, Return) logs on in it.
TEST_F(HeldStartTest, AWindowThatEndsOnItsOwnLeavesTheUserInAnotherProgramsWindow) {
    const DrawnBox& confirmation = painter_->drawn({"", std::string(qm::frame::msg::kPasswordConfirmed), qm::Icon::None});
    const Screen screen = ownScreen();
    freshFolder(screen.folder);
    const fs::path firstOut = dir_ / "ends-first.out", secondOut = dir_ / "ends-second.out";
    Started first;
    std::vector<std::vector<std::string>> live;
    ASSERT_NO_FATAL_FAILURE(startLiveSession(first, screen, firstOut, confirmation, live, /*splashStays=*/true));
    ASSERT_TRUE(splashOf(screen, first.pid)) << "the first program shows no splash window\n" << slurp(firstOut);

    Started second{startProgram("tarnwick", screen, screen.folder, secondOut)};
    const auto logon = logonWindow(screen, second.pid);
    ASSERT_TRUE(logon) << slurp(secondOut);
    std::vector<std::string> userId;
    for (const char c : installSetting("DefaultUserID")) userId.emplace_back(1, c);
    screen.x->typeKeys(logon->id, userId);

    ASSERT_TRUE(splashGone(screen, first.pid)) << "the splash window stays";
    ASSERT_TRUE(screen.x->settled()) << "the window manager does not answer";
    EXPECT_EQ(screen.x->focus(), logon->id) << "the keyboard focus left the logon";
    const auto shown = screen.x->windows();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back().shown.id, logon->id) << "\"" << shown.back().shown.title << "\" of process "
                                                << shown.back().pid << " stands in front of the logon";

    std::vector<std::string> rest = {"Tab"};
    for (const char c : installSetting("DefaultPassword")) rest.emplace_back(1, c);
    rest.emplace_back("Return");
    screen.x->typeOn(rest);
    EXPECT_TRUE(waitForWindow(screen, second.pid, [&](const auto& w) {
        return w.title.empty() && showsBox(screen.x->image(w.id), confirmation);
    })) << "the keys typed on did not log on in the second program\n"
        << slurp(secondOut);
    EXPECT_EQ(second.end(), "exit code 0") << slurp(secondOut);
    EXPECT_EQ(first.end(), "exit code 0") << slurp(firstOut);
}

// SIGTERM while "Password confirmed, press OK to proceed" is up, as the
// desktop's logout sends it: the program ends with exit code 0 and records
// nothing, neither the logon nor a logout.
TEST_F(HeldStartTest, SigtermWhileThePasswordIsConfirmedRecordsNoLogon) {
    const DrawnBox& confirmation = painter_->drawn({"", "Password confirmed, press OK to proceed", qm::Icon::None});
    const Screen screen = ownScreen();
    freshFolder(screen.folder);
    const fs::path out = dir_ / "confirmed.out";
    Started program{startProgram("tarnwick", screen, screen.folder, out)};
    ASSERT_TRUE(typeLogon(screen, program.pid, confirmation)) << "the password is not confirmed\n" << slurp(out);
    EXPECT_EQ(program.end(), "exit code 0") << slurp(out);
    EXPECT_TRUE(rowsOf(screen.folder / "ACTIVITY.TPS").empty());
    EXPECT_TRUE(rowsOf(screen.folder / "HISTACT.TPS").empty()) << "a logon and its logout were recorded";
}

// The main program's logon with Tab and Return typed as the logon window's
// first keys, at moments of its start: as soon as the window is mapped,
// while it waits for a table of its own that another process holds (the
// first it opens and the last; let go once the keys are typed), and once its
// tables are open. The keys are taken in turn: the User ID entry takes its
// default as the window opens, the Tab leaves it for the password box,
// which takes its default as it is reached, and Return presses OK, so the
// logon goes in with the defaults.
TEST_F(HeldStartTest, TabAndReturnTypedAsTheLogonOpensLogOnWithTheDefaults) {
    const DrawnBox& confirmation = painter_->drawn({"", std::string(qm::frame::msg::kPasswordConfirmed), qm::Icon::None});
    const DrawnBox& refused =
        painter_->drawn({"", std::string(qm::frame::msg::kIncorrectUserIdOrPassword), qm::Icon::None});
    const Screen screen = ownScreen();
    enum class When { Mapped, TableHeld, TablesOpen };
    struct Moment {
        const char* name;
        When when;
        std::string table;  // held by another process until the keys are typed
    };
    const std::vector<Moment> moments = {
        {"as soon as the window is mapped", When::Mapped, ""},
        {"while Activity is held", When::TableHeld, "Activity"},
        {"while Pwlevel is held", When::TableHeld, "Pwlevel"},
        {"once its tables are open", When::TablesOpen, ""},
    };
    for (std::size_t i = 0; i < moments.size(); ++i) {
        const Moment& m = moments[i];
        SCOPED_TRACE(m.name);
        freshFolder(screen.folder);
        std::unique_ptr<qm::test::OtherProcess> holder;
        if (!m.table.empty()) {
            holder = holdTable(screen.folder, m.table);
            ASSERT_TRUE(holder->held()) << "the other process could not hold " << fileOf(m.table);
        }
        // With the long lock-recovery time: the held table is let go long
        // before the wait for it runs out.
        const fs::path out = dir_ / ("typed" + std::to_string(i) + ".out");
        Started program{startProgram("tarnwick", screen, screen.folder, out, "config-wait")};
        std::optional<OtherDisplay::Shown> logon;
        switch (m.when) {
            case When::Mapped:
                for (const auto until = Clock::now() + kHung; !logon && Clock::now() < until;
                     std::this_thread::sleep_for(1ms))
                    for (const auto& w : screen.x->windowsOf(program.pid))
                        if (w.title == "Verifying Password") logon = w;
                break;
            case When::TableHeld:
                logon = waitForWindow(screen, program.pid, [&](const auto& w) {
                    return w.title == "Verifying Password" && openTables(program.pid).count(fileOf(m.table));
                });
                break;
            case When::TablesOpen: logon = logonWindow(screen, program.pid); break;
        }
        ASSERT_TRUE(logon) << "the logon window did not show\n" << slurp(out);
        screen.x->typeKeys(logon->id, {"Tab", "Return"});
        holder.reset();
        const auto answer = waitForWindow(screen, program.pid, [&](const auto& w) {
            if (!w.title.empty()) return false;
            const QImage seen = screen.x->image(w.id);
            return showsBox(seen, confirmation) || showsBox(seen, refused);
        });
        ASSERT_TRUE(answer) << "the logon answered nothing\n" << slurp(out);
        if (!showsBox(screen.x->image(answer->id), confirmation)) {
            ADD_FAILURE() << "the logon was refused: \"" << qm::frame::msg::kIncorrectUserIdOrPassword << "\"\n"
                          << slurp(out);
            continue;
        }
        screen.x->typeReturn(answer->id);
        const auto frame =
            waitForWindow(screen, program.pid, [](const auto& w) { return w.title.starts_with("Quillmark - "); });
        EXPECT_TRUE(frame) << "the frame did not show after the logon\n" << slurp(out);
        EXPECT_EQ(program.end(), "exit code 0") << slurp(out);
    }
}
