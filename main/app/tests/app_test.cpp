// The program tarnwick driven by scripts: the start-up to the logon window,
// the frame that follows it with the rights of the logon, the commands that
// start procedures on new threads or outside programs, the splash window, the
// about box, the command shell and the logout at the close.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "framefixture.h"
#include "qm/frame/app.h"
#include "qm/frame/commands.h"
#include "qm/frame/logon.h"
#include "qm/frame/messages.h"
#include "qm/frame/procedures.h"
#include "qm/frame/rights.h"
#include "qm/ui/headless.h"
#include "qm/ui/services.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;

namespace {

const std::string kFrame(kFrameDesignTitle);
const std::string kLogon(kLogonTitle);
const std::string kSplash(kSplashTitle);
const std::string kCompanyName = "Tarnwick Holdings Ltd";
// The frame's title once it has opened: the company name as stored.
const std::string kFrameTitle = [] {
    std::string name = kCompanyName;
    name.resize(40, ' ');
    return "Quillmark - " + name;
}();

// The flags of level "1" in these tests.
const std::vector<std::string> kClerkFlags = {"PWL:EDITTYPE",     "PWL:FILEIMPORT",   "PWL:ICONADDVALUE",
                                              "PWL:ICONADDASSET", "PWL:ASSETINQUIRY", "PWL:DOSPROMPT",
                                              "PWL:DEPNPROJECTION"};

// ---- stand-ins for the procedures of other subsystems ----

struct StubRuns {
    std::vector<int> threads;  // the thread each run ran on
    int inserts = 0;           // Insert keys that reached its window
};
std::map<std::string, StubRuns>& stubRuns() {
    static std::map<std::string, StubRuns> runs;
    return runs;
}

// A procedure with a window "Stub <name>" that closes with its Close button
// or when the Insert key reaches it.
ProcedureFn stub(const std::string& name) {
    return [name] {
        StubRuns& runs = stubRuns()[name];
        runs.threads.push_back(threadNumber());
        Window w(WindowDef{.title = "Stub " + name,
                           .mdi = true,
                           .modal = false,
                           .alerts = {key::Insert},
                           .controls = {button("?CLOSE", "Close", {0, 0, 40, 14})}});
        w.open();
        for (;;) {
            Event e = w.waitEvent();
            if (e.is(EventKind::AlertKey) && e.key == key::Insert) {
                ++runs.inserts;
                break;
            }
            if (e.is(EventKind::Accepted, "?CLOSE") || e.is(EventKind::CloseWindow) || e.is(EventKind::CloseDown))
                break;
        }
    };
}

// ---- the installation settings file ----

// Points the installation settings at a file of the test's own and loads it;
// at the end an empty file is loaded in its place and the environment is put
// back.
class InstallSettings {
public:
    InstallSettings(const std::filesystem::path& base, const std::string& extra) : dir_(base / "config") {
        std::filesystem::create_directories(dir_ / "quillmark");
        if (const char* x = std::getenv("XDG_CONFIG_HOME")) old_ = x, had_ = true;
        ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
        write("[Security]\nOwnerPassword=abcdefgh\n" + extra);
        EXPECT_TRUE(db::loadInstallSettings());
    }
    ~InstallSettings() {
        write("[Security]\nOwnerPassword=abcdefgh\n");
        db::loadInstallSettings();
        if (had_)
            ::setenv("XDG_CONFIG_HOME", old_.c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }

private:
    void write(const std::string& text) {
        std::ofstream(dir_ / "quillmark/install.ini") << text;
        ::chmod((dir_ / "quillmark/install.ini").c_str(), 0600);
    }
    std::filesystem::path dir_;
    std::string old_;
    bool had_ = false;
};

// ---- scripts ----

// The frame opens, then the splash window, which the user clicks away.
Script& frameOpens(Script& s) { return s.window(kFrame).window(kSplash).press("?REGION1").closed(); }

// A successful logon up to the frame.
Script& logOn(Script& s, const std::string& user, const std::string& password) {
    s.window(kLogon)
        .type("?USERID", user)
        .type("?PWORD1", password)
        .press("?OKBUTTON")
        .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok);
    // The logon window has closed when the frame opens.
    return frameOpens(s);
}

std::function<void(Window&)> expectEnabled(const std::string& id, bool on) {
    return [id, on](Window& w) {
        EXPECT_EQ(w.enabledNow(id), on) << id;
        EXPECT_TRUE(w.visibleNow(id)) << id << " is never hidden";
    };
}

class AppTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", kClerkFlags);
        addLevel("", {}, true);  // a blank-coded level with every flag on is never granted
        addAccount("clerk", "1", "Secret1");
        stubRuns().clear();
        for (const char* p : {"ViewType", "ViewCategory", "ViewAddValue", "BrowseAssets"}) procedures().add(p, stub(p));
        procedures().add("AboutQMK", AboutQMK);
        procedures().add("DosShell", DosShell);
        messages();
    }

    // Runs the program as it starts, under the script. "" when the program
    // and the script agreed.
    std::string run(Script s) {
        HeadlessBackend be(std::move(s));
        try {
            exitCode = runTarnwick(be);
            return {};
        } catch (const std::exception& e) {
            std::string out = e.what();
            for (const auto& line : be.transcript()) out += "\n  " + line;
            return out;
        }
    }

    static void setCompany(const char* field, const std::string& value) {
        Direct com("Company");
        EXPECT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        com.rec()[field] = value;
        ASSERT_TRUE(com.t.put().ok());
    }

    int exitCode = -1;
};

}  // namespace

TEST_F(AppTest, LogonOpensTheFrameWithTheRightsOfTheLevelAndTheCloseStampsTheLogout) {
    Script s;
    logOn(s, "clerk", "Secret1")
        .check([](Window& w) {
            EXPECT_EQ(w.title(), kFrameTitle);
            EXPECT_EQ(w.text("?USERID"), "clerk");
            EXPECT_EQ(w.status(2), statusBarDate(kToday));
            EXPECT_EQ(w.def().wallpaper, std::string(kFrameDesignWallpaper));
        })
        // Guarded commands follow the level's flags; a command without a
        // guard is always there; the report writer never is.
        .check(expectEnabled("?FILEEDITTABLESTYPE", true))
        .check(expectEnabled("?FILEEDITTABLESCATEGORY", false))
        .check(expectEnabled("?BUTTON17", true))
        .check(expectEnabled("?BUTTON11", false))
        .check(expectEnabled("?PRINTSETUP", true))
        .check(expectEnabled("?HELPABOUTQUILLMARK", true))
        .check(expectEnabled("?REPORTREPORTGENERATOR", false))
        .check(expectEnabled("?BUTTON8", false))
        .press("?EXIT")
        .closed();
    ASSERT_EQ(run(std::move(s)), "");
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(globals().GLO_OrigCurrency, "GBP");

    // The logout was stamped on the logon's history record and the
    // active-user record is gone.
    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].text(his[0].field("HIS:UserID")), "clerk");
    EXPECT_EQ(his[0].num(his[0].field("HIS:LogonDate")), kToday);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), kToday);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LogoutTime")), kNow);
}

TEST_F(AppTest, ALogonThatFailsOrIsRefusedOpensTheFrameWithNothingGuardedEnabled) {
    struct Case {
        const char* name;
        bool userInUse;  // an active-user record of "clerk" from another station
        std::function<void(Script&)> logon;
    } cases[] = {
        {"three wrong passwords", false,
         [](Script& s) {
             s.window(kLogon).type("?USERID", "clerk");
             for (int i = 0; i < 2; ++i)
                 s.type("?PWORD1", "secret1")  // letter case counts
                     .press("?OKBUTTON")
                     .message("", std::string("     Incorrect User ID or password, try again!"), Button::Ok)
                     .check([](Window& w) { EXPECT_EQ(w.text("?PWORD1"), ""); });
             s.type("?PWORD1", "Wrong")
                 .press("?OKBUTTON")
                 .message("", std::string("Invalid User ID or password, system shutting down ..."), Button::Ok);
         }},
        {"the Exit button", false,
         [](Script& s) {
             s.window(kLogon)
                 .type("?USERID", "clerk")
                 .press("?CANCELBUTTON")
                 .message("", std::string("Incorrect User ID or Password, Program Disabled! "), Button::Ok);
         }},
        {"the close box", false,
         [](Script& s) {
             s.window(kLogon).close().message("", std::string("Incorrect User ID or Password, Program Disabled! "),
                                              Button::Ok);
         }},
        {"a user ID in use", true,
         [](Script& s) {
             s.window(kLogon)
                 .type("?USERID", "clerk")
                 .type("?PWORD1", "Secret1")
                 .press("?OKBUTTON")
                 .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok)
                 .message(
                     std::string("Warning"),
                     std::string("    Login failure.  Your User ID is currently in use !!||    A user with similar "
                                 "UserID is currently logged on to the system or the|    activity log file may be "
                                 "corrupted.||    Follow the procedure below to get back to the system:|    1. Make "
                                 "sure everyone is out of the system|    2. Go to Start -> All Programs -> Quillmark "
                                 "2006 -> Activity Log Reset|    3. Re-start the quillmark program.|"),
                     Button::Ok);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        std::optional<OtherStation> elsewhere;
        if (c.userInUse) {
            elsewhere.emplace(dir.path().string(), true);
            ASSERT_TRUE(elsewhere->held());
            addActivity("clerk", "1", kToday - 1, kNow);
        }
        Script s;
        c.logon(s);
        frameOpens(s)
            .check([](Window& w) {
                for (const auto* list : {&menuCommands(), &toolbarCommands()})
                    for (const Command& cmd : *list)
                        if (!cmd.guard.empty()) {
                            EXPECT_FALSE(w.enabledNow(cmd.useName)) << cmd.useName;
                        }
                for (const char* menu : {"?FILEMENU", "?ASSETS", "?INQUIRY", "?PERIODICPROCESSING", "?UTILITIES", "?REPORT"})
                    EXPECT_FALSE(w.enabledNow(menu)) << menu;
                for (const Command& b : toolbarCommands()) {
                    const bool kept = b.useName == "?BUTTON1" || b.useName == "?BUTTON2" || b.useName == "?BUTTON10";
                    EXPECT_EQ(w.enabledNow(b.useName), kept) << b.useName;
                }
                for (const char* id : {"?TILE", "?CASCADE", "?ARRANGE", "?HELPINDEX", "?HELPABOUTQUILLMARK"})
                    EXPECT_TRUE(w.enabledNow(id)) << id;
            })
            .press("?BUTTON1")
            .closed();
        ASSERT_EQ(run(std::move(s)), "");
        // Nothing was written, and the other station's record is untouched.
        EXPECT_EQ(Direct("HistAct").count(), 0);
        auto act = Direct("Activity").all();
        ASSERT_EQ(act.size(), c.userInUse ? 1u : 0u);
        if (c.userInUse) {
            EXPECT_EQ(act[0].num(act[0].field("ACT:DATE")), kToday - 1);
        }
        if (c.userInUse) {
            Direct a("Activity");
            EXPECT_TRUE(a.t.setPhysical().ok());
            ASSERT_TRUE(a.t.next().ok());
            ASSERT_TRUE(a.t.erase().ok());
        }
    }
}

TEST_F(AppTest, TheLogonWindowFillsInTheDefaultsOfTheInstallation) {
    InstallSettings settings(dir.path(), "[Logon]\nDefaultUserID=clerk\nDefaultPassword=Secret1\n");
    Script s;
    s.window(kLogon)
        // The cursor starts in the empty user-ID entry: the default fills it.
        .check([](Window& w) { EXPECT_EQ(w.text("?USERID"), "clerk"); })
        // A user ID without an account is refused and the entry gets the
        // default again.
        .type("?USERID", "nobody")
        .message("", std::string("Invalid User ID, please try again."), Button::Ok)
        .check([](Window& w) {
            EXPECT_EQ(w.text("?USERID"), "clerk");
            EXPECT_EQ(w.focus(), "?USERID");
        })
        // Entering the empty password entry fills in the default password.
        .focus("?PWORD1")
        .press("?OKBUTTON")
        .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok);
    frameOpens(s).press("?EXIT").closed();
    ASSERT_EQ(run(std::move(s)), "");
    EXPECT_EQ(globals().USERID, "clerk");
    EXPECT_EQ(globals().UserLevel, "1");
}

// The default password comes into the password box as it is reached, by
// Tab or by a click: a password typed there replaces it, hidden as it is.
TEST_F(AppTest, APasswordTypedOverTheDefaultPasswordIsThePasswordTaken) {
    InstallSettings settings(dir.path(), "[Logon]\nDefaultUserID=clerk\nDefaultPassword=Other99\n");
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "by a click" : "by Tab");
        Script s;
        s.window(kLogon);
        if (byClick)
            s.click("?PWORD1");
        else
            s.key(key::Tab);
        s.check([](Window& w) { EXPECT_EQ(w.focus(), "?PWORD1"); })
            .keys("Secret1")
            .press("?OKBUTTON")
            .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok);
        frameOpens(s).press("?EXIT").closed();
        ASSERT_EQ(run(std::move(s)), "");
        EXPECT_EQ(globals().USERID, "clerk");
    }
}

TEST_F(AppTest, AMenuCommandStartsItsProcedureOnANewThreadEachTime) {
    // A command whose procedure is not part of this build stays disabled,
    // whatever the level allows.
    ASSERT_FALSE(procedures().has("InqAsset"));
    Script s;
    logOn(s, "clerk", "Secret1")
        .check(expectEnabled("?INQUIRYASSET", false))
        .press("?FILEEDITTABLESTYPE")
        .window("Stub ViewType")
        .in(kFrameTitle)
        .press("?FILEEDITTABLESTYPE")
        .window("Stub ViewType")
        .press("?CLOSE")
        .closed()
        .in("Stub ViewType")
        .press("?CLOSE")
        .closed()
        .in(kFrameTitle)
        .press("?EXIT")
        .closed();
    ASSERT_EQ(run(std::move(s)), "");
    const auto& threads = stubRuns()["ViewType"].threads;
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], 1);
    EXPECT_NE(threads[1], 1);
    EXPECT_NE(threads[0], threads[1]);
}

TEST_F(AppTest, TheAddButtonsPressInsertForTheBrowseTheyStart) {
    // One button presses the key before the start, the other after it.
    for (const auto& [button, procedure] : {std::pair{"?BUTTON17", "ViewAddValue"}, {"?BUTTON6", "BrowseAssets"}}) {
        SCOPED_TRACE(button);
        resetGlobals();
        Script s;
        logOn(s, "clerk", "Secret1")
            .press(button)
            .window(std::string("Stub ") + procedure)
            .closed()  // the Insert key reached it
            .press("?EXIT")
            .closed();
        ASSERT_EQ(run(std::move(s)), "");
        EXPECT_EQ(stubRuns()[procedure].inserts, 1);
    }
}

// An outside program that is not configured: the message names the settings
// file and the line to add there; the setting counts as soon as it is made,
// without starting the program again.
TEST_F(AppTest, AnOutsideProgramThatCannotStartIsReported) {
    InstallSettings settings(dir.path(), "");
    const std::string file = (dir.path() / "config/quillmark/install.ini").string();
    const std::string projection = (dir.path() / "qm-projection").string();
    std::vector<std::string> started;
    ui::setProgramStarter([&](const ui::ProgramStart& p) {
        started.push_back(p.path);
        return Result<bool>(true);
    });
    Script s;
    logOn(s, "clerk", "Secret1")
        .press("?FILEIMPORT")
        .message("", "No program is configured for \"import\": set import= to its absolute path in the section "
                     "[Programs] of the installation settings file " + file + ".",
                 Button::Ok)
        .press("?ASSETSDEPRECIATIONPROJECTION")
        .message("", "No program is configured for \"thornwell\": set thornwell= to its absolute path in the "
                     "section [Programs] of the installation settings file " + file + ".||The depreciation "
                     "projection is the program qm-projection: thornwell=/path/to/qm-projection.",
                 Button::Ok)
        .check([&](Window&) {
            std::ofstream(file) << "[Security]\nOwnerPassword=abcdefgh\n[Programs]\nthornwell=" << projection << "\n";
            std::ofstream(projection) << "#!/bin/sh\n";
            ::chmod(projection.c_str(), 0700);
        })
        .press("?ASSETSDEPRECIATIONPROJECTION")
        .press("?EXIT")
        .closed();
    ASSERT_EQ(run(std::move(s)), "");
    ui::setProgramStarter({});
    EXPECT_EQ(started, std::vector<std::string>{projection});
}

TEST_F(AppTest, TheFrameTakesTheCompanysWallpaperAtOpeningAndWhenItIsActiveAgain) {
    struct Case {
        const char* code;
        std::string atOpening;
        std::string afterwards;  // once the splash window has closed and the frame is active again
    } cases[] = {
        {"W07", "wwmain07.jpg", "wwmain07.jpg"},
        {"", std::string(kFrameDesignWallpaper), "wwmain00.jpg"},
        {"F01", std::string(kFrameDesignWallpaper), std::string(kFrameDesignWallpaper)},
        {"W21", std::string(kFrameDesignWallpaper), std::string(kFrameDesignWallpaper)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        resetGlobals();
        setCompany("COM:WALLAPPN", c.code);
        Script s;
        s.window(kLogon)
            .type("?USERID", "clerk")
            .type("?PWORD1", "Secret1")
            .press("?OKBUTTON")
            .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok)
            .window(kFrame)
            .window(kSplash)
            .in(kFrameTitle)
            .check([&](Window& w) { EXPECT_EQ(w.def().wallpaper, c.atOpening); })
            .in(kSplash)
            .press("?REGION1")
            .closed()
            .wait(1000)
            .check([&](Window& w) { EXPECT_EQ(w.def().wallpaper, c.afterwards); })
            .press("?EXIT")
            .closed();
        ASSERT_EQ(run(std::move(s)), "");
    }
}

TEST_F(AppTest, TheSplashWindowClosesAfterFiveSecondsOrWhenAnotherWindowBecomesActive) {
    setCompany("COM:WALLWINDOW", "F05");
    Script s;
    s.window(kLogon)
        .type("?USERID", "clerk")
        .type("?PWORD1", "Secret1")
        .press("?OKBUTTON")
        .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok)
        .window(kFrame)
        .window(kSplash)
        .wait(4900)
        .check([](Window& w) { EXPECT_TRUE(w.isOpen()); })
        .closed()  // by itself, five seconds after it opened
        .press("?HELPABOUTQUILLMARK")
        .window(std::string(kAboutTitle))
        .check([](Window& w) {
            EXPECT_EQ(w.def().wallpaper, "wformf05.jpg");
            EXPECT_EQ(w.text("?STRING2"), "Version 6.2 (Build 6202)");
        })
        .press("?CANCELBUTTON")
        .closed()
        .press("?EXIT")
        .closed();
    ASSERT_EQ(run(std::move(s)), "");

    // Opened again, the splash window gives way to the about box.
    resetGlobals();
    std::int64_t splashOpened = 0;
    Script t;
    t.window(kLogon)
        .type("?USERID", "clerk")
        .type("?PWORD1", "Secret1")
        .press("?OKBUTTON")
        .message("", std::string("Password confirmed, press OK to proceed"), Button::Ok)
        .window(kFrame)
        .window(kSplash)
        .check([&](Window&) { splashOpened = currentRuntime()->backend().nowMs(); })
        .in(kFrameTitle)
        .press("?HELPABOUTQUILLMARK")
        .window(std::string(kAboutTitle))
        .in(kSplash)
        .closed()
        .check([&](Window&) { EXPECT_LT(currentRuntime()->backend().nowMs() - splashOpened, 1000); })
        .in(std::string(kAboutTitle))
        .close()
        .closed()
        .in(kFrameTitle)
        .press("?EXIT")
        .closed();
    ASSERT_EQ(run(std::move(t)), "");
}

TEST_F(AppTest, ClosingTheFrameClosesTheOtherWindowsFirst) {
    Script s;
    logOn(s, "clerk", "Secret1").press("?FILEEDITTABLESTYPE").window("Stub ViewType").in(kFrameTitle).close().closed();
    ASSERT_EQ(run(std::move(s)), "");
    ASSERT_EQ(stubRuns()["ViewType"].threads.size(), 1u);
    EXPECT_EQ(Direct("Activity").count(), 0);
    auto his = Direct("HistAct").all();
    ASSERT_EQ(his.size(), 1u);
    EXPECT_EQ(his[0].num(his[0].field("HIS:LOGOUTDATE")), kToday);
}

namespace {

// Sets an environment variable for the life of the object ("" unsets it).
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(AppTest, TheCommandShellStartsTheConfiguredOrTheDesktopsTerminalWithTheLoginShell) {
    // A stand-in terminal that writes its name, its folder and its arguments down.
    const std::filesystem::path bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path out = dir.path() / "terminal.out";
    for (const char* name : {"fake-terminal", "x-terminal-emulator"}) {
        const std::filesystem::path term = bin / name;
        std::ofstream(term) << "#!/bin/sh\n{ echo " << name << "; pwd; for a in \"$@\"; do echo \"$a\"; done; } > \""
                            << out.string() << ".tmp\" && /bin/mv \"" << out.string() << ".tmp\" \"" << out.string()
                            << "\"\n";
        ::chmod(term.c_str(), 0700);
    }
    std::string shell;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_shell && pw->pw_shell[0] == '/' &&
                                               access(pw->pw_shell, X_OK) == 0)
        shell = std::string("-e\n") + pw->pw_shell + "\n";
    const std::string here = std::filesystem::current_path().string() + "\n";
    const std::string settingsFile = (dir.path() / "config/quillmark/install.ini").string();
    const std::string setTerminal = " Set terminal= in the section [Programs] of the installation settings file " +
                                    settingsFile + " to the absolute path of a terminal program.";
    // A terminal of the desktop's name placed in the data folder: never the
    // one started, whether the PATH names the folder as "." or by its path.
    const std::filesystem::path planted = std::filesystem::current_path() / "x-terminal-emulator";
    std::ofstream(planted) << "#!/bin/sh\necho planted > \"" << out.string() << "\"\n";
    ::chmod(planted.c_str(), 0700);
    // Marked runnable, but no program the system can start.
    const std::filesystem::path notProgram = bin / "not-a-program";
    std::ofstream(notProgram) << "no program\n";
    ::chmod(notProgram.c_str(), 0700);
    struct Case {
        const char* name;
        std::string settings, terminalVar, path;
        std::string started;  // the terminal's name; "" when none starts
        std::string message;
    } cases[] = {
        {"configured", "[Programs]\nterminal=" + (bin / "fake-terminal").string() + "\n", "", "/nowhere",
         "fake-terminal", ""},
        {"$TERMINAL", "", "fake-terminal", bin.string(), "fake-terminal", ""},
        {"x-terminal-emulator", "", "", bin.string(), "x-terminal-emulator", ""},
        {"the data folder first on the PATH as \".\"", "", "", ".:" + bin.string(), "x-terminal-emulator", ""},
        {"the data folder on the PATH by its path", "", "", std::filesystem::current_path().string() + ":" + bin.string(),
         "x-terminal-emulator", ""},
        {"a relative folder on the PATH", "", "", std::filesystem::relative(bin).string(), "",
         "The command shell cannot be opened. No terminal is configured (set terminal= to its absolute path in the "
         "section [Programs] of the installation settings file " + settingsFile +
             ") and the desktop has none: neither $TERMINAL nor x-terminal-emulator was found."},
        {"none at all", "", "", "/nowhere", "",
         "The command shell cannot be opened. No terminal is configured (set terminal= to its absolute path in the "
         "section [Programs] of the installation settings file " + settingsFile +
             ") and the desktop has none: neither $TERMINAL nor x-terminal-emulator was found."},
        // A terminal that is named but cannot be run: the refusal says
        // which setting names one that can.
        {"configured but not there", "[Programs]\nterminal=/nowhere/term\n", "fake-terminal", bin.string(), "",
         "The command shell cannot be opened. The program configured for \"terminal\" cannot be run: "
         "/nowhere/term." + setTerminal},
        {"configured without a folder", "[Programs]\nterminal=fake-terminal\n", "", bin.string(), "",
         "The command shell cannot be opened. The path configured for \"terminal\" in " + settingsFile +
             " is not an absolute path." + setTerminal},
        {"configured but no program", "[Programs]\nterminal=" + notProgram.string() + "\n", "", bin.string(), "",
         "The command shell cannot be opened. Could not start " + notProgram.string() + ": Exec format error." +
             setTerminal},
        {"$TERMINAL but no program", "", notProgram.string(), "/nowhere", "",
         "The command shell cannot be opened. Could not start " + notProgram.string() + ": Exec format error." +
             setTerminal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(out);
        InstallSettings settings(dir.path(), c.settings);
        EnvVar terminal("TERMINAL", c.terminalVar);
        EnvVar path("PATH", c.path);
        DosShell();
        const auto shown = messages();
        if (!c.message.empty()) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0], c.message);
            continue;
        }
        EXPECT_TRUE(shown.empty());
        // The terminal runs on its own; wait for what it wrote.
        for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(out));
        std::stringstream got;
        got << std::ifstream(out).rdbuf();
        EXPECT_EQ(got.str(), c.started + "\n" + here + shell);
    }
}

TEST(FrameWallpaper, CodesW01ToW20SelectTheFramesPictures) {
    struct Case {
        const char* code;
        const char* file;
    } cases[] = {{"W01", "wwmain01.jpg"}, {"W07", "wwmain07.jpg"}, {"W20", "wwmain20.jpg"}, {"W21", ""},
                 {"W00", ""},             {"F01", ""},             {"w07", ""},             {"W7 ", ""},
                 {"", ""},                {"W071", ""}};
    for (const auto& c : cases) EXPECT_EQ(frameWallpaperFile(c.code), c.file) << "'" << c.code << "'";
}

TEST_F(AppTest, MenuItemsThatShareALetterEachKeepIt) {
    // The Assets menu has P three times and the Utilities menu twice: every
    // item keeps its own letter (the key then moves between them).
    Script s;
    logOn(s, "clerk", "Secret1")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?ASSETSEDITDEPRECIATION").text, "Edit De&preciation");
            EXPECT_EQ(w.control("?ASSETSDEPRECIATIONPROJECTION").text, "Depreciation &Projection");
            EXPECT_EQ(w.control("?ASSETSPHYSICALINVENTORY").text, "&Physical Inventory");
            EXPECT_EQ(w.control("?ASSETSREPAIRS").text, "&Repairs And Maintenance");
            EXPECT_EQ(w.control("?UTILITIESDOSPROMPT").text, "Dos &Prompt");
            EXPECT_EQ(w.control("?UTILITIESPASSWORDMAINTENANCE").text, "&Password Maintenance");
        })
        .press("?EXIT")
        .closed();
    ASSERT_EQ(run(std::move(s)), "");
}
