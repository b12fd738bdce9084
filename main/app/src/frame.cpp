// The application frame `Main`: the window with the menu bar, the toolbar and
// the status bar from which every command of the main program is reached.
#include <algorithm>
#include <set>
#include <string>

#include "art.h"
#include "internal.h"
#include "qm/db/table.h"
#include "qm/frame/app.h"
#include "qm/frame/commands.h"
#include "qm/frame/globals.h"
#include "qm/frame/messages.h"
#include "qm/frame/procedures.h"
#include "qm/frame/rights.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"
#include "qm/dict/fields.h"

namespace qm::frame {

using namespace qm::dict::fields;

namespace {

using namespace qm::ui;

// The Window and Help menus have no use name of their own.
constexpr const char* kWindowMenu = "?WINDOWMENU";
constexpr const char* kHelpMenu = "?HELPMENU";
constexpr const char* kToolbar = "?TOOLBAR";
// The zone of the status bar that shows the date.
constexpr int kDateZone = 2;
// The wallpaper a blank company code selects once the frame has regained the focus.
constexpr const char* kBlankCodeWallpaper = "wwmain00.jpg";

constexpr std::string_view kNoPrintSetup =
    "There is no printer set-up in this program: printers are chosen in the printer settings of the desktop.";

std::string controlId(const Command& c) {
    if (!c.useName.empty()) return std::string(c.useName);
    if (c.action == Action::Menu) return c.text == "&Window" ? kWindowMenu : kHelpMenu;
    return {};
}

std::string tipText(std::string_view tip) {
    std::string s(tip);
    for (char& ch : s)
        if (ch == '|') ch = '\n';
    return s;
}

WindowDef frameDef() {
    WindowDef d;
    d.title = std::string(kFrameDesignTitle);
    d.help = std::string(kFrameHelpKey);
    d.icon = std::string(kProgramIcon);
    d.wallpaper = std::string(kFrameDesignWallpaper);
    d.at = {0, 0, 640, 400};
    d.modal = false;
    d.resizable = true;
    d.timer = 100;  // the status bar's date, once a second
    d.statusZones = {-1, 60, 120};

    for (const Command& c : menuCommands()) {
        const Command* p = parentMenu(c);
        const std::string parent = p ? controlId(*p) : std::string();
        switch (c.action) {
            case Action::Menu:
                d.controls.push_back(ui::menu(controlId(c), std::string(c.text), parent)
                                         .withMsg(std::string(c.message))
                                         .withHelp(std::string(c.helpKey)));
                break;
            case Action::Separator: d.controls.push_back(ui::separator(parent)); break;
            default:
                d.controls.push_back(ui::item(controlId(c), std::string(c.text), parent)
                                         .withMsg(std::string(c.message))
                                         .withHelp(std::string(c.helpKey)));
                break;
        }
    }
    d.controls.push_back(ui::toolbar(kToolbar, {0, 0, 0, 16}));
    // The toolbar's groups, each after a line: adding records, looking up,
    // printing, the utilities, the desk tools, and the logged-on user.
    constexpr std::string_view kGroupStarts[] = {"?BUTTON6", "?BUTTON3", "?BUTTON5", "?BUTTON18", "?BUTTON2"};
    for (const Command& b : toolbarCommands()) {
        if (std::find(std::begin(kGroupStarts), std::end(kGroupStarts), b.useName) != std::end(kGroupStarts))
            d.controls.push_back(ui::separator(kToolbar));
        d.controls.push_back(ui::button(std::string(b.useName), "", {})
                                 .in(kToolbar)
                                 .withTip(tipText(b.message))
                                 .withImage(std::string(art::toolbarIcon(b.useName))));
    }
    d.controls.push_back(ui::separator(kToolbar));
    // The logged-on user, at the end of the toolbar.
    d.controls.push_back(ui::display("?USERID", "@s15", {0, 0, 70, 10}, Var(globals().USERID))
                             .in(kToolbar)
                             .withFont({"Arial", 8}));
    for (Control& c : d.controls) {
        const Command* cmd = c.id.empty() ? nullptr : findCommand(c.id);
        if (cmd && cmd->designDisabled) c.disabled = true;
    }
    return d;
}

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// The company record into the thread's buffer, positioned at the name the
// buffer holds; a blank buffer when none can be read (the frame goes on).
db::Record& readCompanyQuietly() {
    fw::FileManager& com = fw::Access(COM::Table);
    db::Status st = com.table().set(COM::CompanyKey);
    if (st) st = com.table().next();
    if (!st) com.rec().clear();
    return com.rec();
}

class FrameWindow : public WindowManager {
public:
    FrameWindow() : WindowManager("Main", frameDef()) {}

    Level Init() override {
        WindowManager::Init();
        VerifyPassword();
        {
            // Without its tables the frame cannot run: the program ends after
            // the file manager's message, which says so.
            fw::FatalFileErrorScope ends(fw::FatalFileError::EndsProgram);
            if (!tables_.open({ACT::Table, COM::Table, FRX::Table, HIS::Table, PAS::Table, PWL::Table}))
                throw wnd::ProgramStopped("the frame's tables cannot be opened");
        }
        Open();
        db::Record& com = readCompanyQuietly();
        const std::string file = frameWallpaperFile(com.padded(COM::WALLAPPN));
        if (!file.empty()) window().setWallpaper(file, true);
        return Level::Benign;
    }

    Level TakeWindowEvent() override {
        switch (event_.kind) {
            case EventKind::OpenWindow: opened(); return Level::Benign;
            case EventKind::Timer: tick(); return Level::Benign;
            default: return WindowManager::TakeWindowEvent();
        }
    }

    Level TakeAccepted() override {
        const Command* c = findCommand(event_.control);
        return c ? perform(*c) : Level::Benign;
    }

    Level TakeCloseEvent() override {
        if (event_.kind == EventKind::CloseWindow) closeOthers();
        logout();
        return WindowManager::TakeCloseEvent();
    }

    void CloseFiles() override { tables_.close(); }

private:
    // The window has opened: the rights of the logon, the title, the
    // currency values, the splash window and the date.
    void opened() {
        const FrameOpening o = openFrame();
        for (const auto* list : {&menuCommands(), &toolbarCommands()})
            for (const Command& c : *list) {
                if (c.useName.empty()) continue;
                // A procedure that is not part of this build: the command
                // stays visible but cannot be chosen.
                const bool missing = c.action == Action::Start && !procedures().has(c.target);
                if (missing || !o.rights.ownEnabled(c.useName)) window().setEnabled(c.useName, false);
            }
        window().setTitle(o.title);
        start(SplashWindow1);
        // The splash window takes the focus as soon as it opens.
        wasActive_ = false;
        showDate();
    }

    void showDate() { window().setStatus(kDateZone, statusBarDate(clockDate())); }

    void tick() {
        showDate();
        // Each time the frame becomes the active window again it takes the
        // company's wallpaper anew, so that one chosen in the company form
        // shows as soon as the user returns to the frame.
        Runtime* rt = currentRuntime();
        const bool active = rt && rt->activeWindow() == &window();
        if (active && !wasActive_) regainWallpaper();
        wasActive_ = active;
    }

    void regainWallpaper() {
        db::Record& com = readCompanyQuietly();
        const std::string code = com.padded(COM::WALLAPPN);
        std::string file = frameWallpaperFile(code);
        if (file.empty() && blank(code)) file = kBlankCodeWallpaper;
        if (!file.empty()) window().setWallpaper(file, true);
        window().display();
    }

    // What the system's outside tools are, for the message when one cannot
    // be started.
    static std::string toolHint(std::string_view target) {
        if (target.starts_with("thornwell"))
            return "||The depreciation projection is the program qm-projection: thornwell=/path/to/qm-projection.";
        return {};
    }

    Level perform(const Command& c) {
        const FrameServices& fs = frameServices();
        switch (c.action) {
            case Action::Start: {
                ProcedureFn fn = procedures().get(c.target);
                if (!fn) return Level::Benign;
                // The browse takes the Insert key as its own and opens its
                // form for a new record.
                if (c.insert == InsertKey::Before) pressKey(key::Insert);
                start(std::move(fn));
                if (c.insert == InsertKey::After) pressKey(key::Insert);
                return Level::Benign;
            }
            case Action::Run: {
                Result<bool> started = runProgram(c.target);
                if (!started) showMessage("", started.error() + toolHint(c.target));
                window().display();
                return Level::Benign;
            }
            case Action::Close:
                closeOthers();
                logout();
                return Level::Fatal;
            case Action::PrintSetup:
                if (fs.printSetup)
                    fs.printSetup();
                else
                    showMessage("", kNoPrintSetup);
                return Level::Benign;
            case Action::Tile:
                if (fs.tile) fs.tile();
                return Level::Benign;
            case Action::Cascade:
                if (fs.cascade) fs.cascade();
                return Level::Benign;
            case Action::ArrangeIcons:
                if (fs.arrangeIcons) fs.arrangeIcons();
                return Level::Benign;
            case Action::HelpContents:
            case Action::HelpSearch: showHelp("index"); return Level::Benign;
            case Action::HelpOnHelp: showHelp("~HowToUseHelp"); return Level::Benign;
            case Action::HelpTopic: showHelp(std::string(c.target)); return Level::Benign;
            case Action::Menu:
            case Action::Separator: return Level::Benign;
        }
        return Level::Benign;
    }

    // The program ends with the frame: every other window is told to close,
    // and the frame waits until they have.
    void closeOthers() {
        Runtime* rt = currentRuntime();
        if (!rt) return;
        std::set<int> told;
        for (;;) {
            bool others = false;
            for (Window* w : rt->windows()) {
                if (w == &window()) continue;
                others = true;
                if (told.insert(w->serial()).second) w->post(EventKind::CloseDown);
            }
            if (!others) return;
            sleepFor(20);
        }
    }

    app::WindowTables tables_;
    bool wasActive_ = true;
};

}  // namespace

void Main() {
    // The logout is written however the frame ends, also when the program is
    // ended under it; it does nothing after a failed or refused logon and
    // nothing the second time.
    struct LogoutAtEnd {
        ~LogoutAtEnd() {
            try {
                logout();
            } catch (...) {
            }
        }
    } logoutAtEnd;
    FrameWindow frame;
    frame.Run();
}

}  // namespace qm::frame
