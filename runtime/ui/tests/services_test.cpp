#include "qm/ui/services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "qm/db/config.h"
#include "qm/errors.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/window.h"

using namespace qm;

namespace {

// Points the installation settings at a file of the test's own.
struct InstallFile {
    std::string old = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    explicit InstallFile(const std::filesystem::path& dir, const std::string& text) {
        std::filesystem::create_directories(dir / "quillmark");
        std::ofstream(dir / "quillmark/install.ini") << text;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        db::loadInstallSettings();
    }
    ~InstallFile() {
        if (old.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", old.c_str(), 1);
    }
};

}  // namespace

TEST(Services, ProgramsResolveOnlyFromOwnFolderOrConfiguredPaths) {
    test::TempDataDir dir;
    std::ofstream("calc") << "#!/bin/sh\ntouch started\n";
    chmod("calc", 0755);
    std::string tool = (dir.path() / "tool.sh").string();
    std::ofstream(tool) << "#!/bin/sh\ntouch \"$PWD/started\"\n";
    chmod(tool.c_str(), 0755);
    InstallFile conf(dir.path() / "cfg", "[Programs]\nyarrowfen=" + tool + "\nthornwell=relative/path\n");

    // A program of the same name in the data folder is never taken.
    auto calc = ui::resolveProgram("Calc.exe ");
    EXPECT_FALSE(calc.ok());
    EXPECT_NE(calc.error().find("calc"), std::string::npos);
    EXPECT_FALSE(ui::resolveProgram("thornwell.exe ").ok());  // not absolute
    EXPECT_FALSE(ui::resolveProgram("../x").ok());
    ASSERT_EQ(ui::resolveProgram("YARROWFEN.EXE ").valueOr(""), tool);

    // The programs' own names, as a program hands them down, come from the
    // programs' folder and nowhere else.
    const std::filesystem::path own = dir.path() / "bin";
    std::filesystem::create_directories(own);
    std::ofstream(own / "wrenmoor") << "#!/bin/sh\n";
    chmod((own / "wrenmoor").c_str(), 0755);
    ui::setProgramFolder(own.string());
    EXPECT_FALSE(ui::resolveProgram("wrenmoor.exe ").ok());  // not handed down: not one of the system's
    ui::setOwnPrograms({"Wrenmoor.exe", "brackenby"});
    EXPECT_EQ(ui::resolveProgram("WRENMOOR.EXE ").valueOr(""), (own / "wrenmoor").string());
    EXPECT_FALSE(ui::resolveProgram("brackenby.exe ").ok());  // not in the programs' folder
    ui::setOwnPrograms({});
    ui::setProgramFolder("");

    // It starts in the current (data) folder without waiting.
    ASSERT_TRUE(ui::runProgram("yarrowfen.exe ").ok());
    for (int i = 0; i < 200 && !std::filesystem::exists("started"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists("started"));
}

// A lock-recovery time of the installation that the program does not take
// is said once, as the program's first message (through the error manager,
// which every program's messages go through), and the 10 seconds are used.
// One it takes, or none, says nothing.
TEST(Services, ALockRecoveryTimeNotTakenIsSaidOnceAndTheTenSecondsUsed) {
    test::TempDataDir dir;
    const std::string ini = (dir.path() / "cfg/quillmark/install.ini").string();
    const struct {
        const char* line;  // of section [Tables]; "" for none
        int ms;            // none given: the time the program has (1 second here) stands
        const char* said;  // the value as the message quotes it; nullptr: nothing said
    } cases[] = {
        {"LockRecoverySeconds=-1", 10000, "-1"},  {"LockRecoverySeconds=abc", 10000, "abc"},
        {"LockRecoverySeconds=1e9", 10000, "1e9"}, {"LockRecoverySeconds=", 10000, ""},
        {"LockRecoverySeconds=2.5", 2500, nullptr}, {"", 1000, nullptr},
    };
    auto opensItsWindow = [] {
        ui::Window w(ui::WindowDef{.title = "First Window", .controls = {ui::button("?OK", "&OK", {4, 4, 40, 14})}});
        w.open();
        while (!w.waitEvent().is(ui::EventKind::Accepted, "?OK")) {
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(*c.line ? c.line : "no lock-recovery time");
        db::setLockWaitMs(1000);
        InstallFile conf(dir.path() / "cfg", std::string("[Tables]\n") + c.line + "\n");
        EXPECT_EQ(db::lockWaitMs(), c.ms);
        AppErrors().clearHistory();
        // Two runs of the window runtime after one reading of the settings:
        // the first says it, before the program's first window.
        for (const bool first : {true, false}) {
            ui::Script s;
            if (c.said && first) {
                s.message("Installation Settings",
                          std::string("The lock-recovery time \"") + c.said +
                              "\" (LockRecoverySeconds in section [Tables] of " + ini +
                              ") is not a number of seconds from 0 to 3600.|This program waits 10 seconds for a "
                              "table that another program holds.",
                          Button::Ok);
            }
            s.window("First Window").press("?OK").closed();
            EXPECT_EQ(ui::runScript(s, opensItsWindow), "");
        }
        const auto said = AppErrors().history();
        ASSERT_EQ(said.size(), c.said ? 1u : 0u);
        if (c.said) {
            EXPECT_EQ(said[0].title, "Installation Settings");
        }
    }
    db::setLockWaitMs(10000);
}

TEST(Services, HelpPagesComeFromTheHelpFolder) {
    test::TempDataDir dir;
    std::filesystem::create_directories("help");
    std::ofstream("help/MainMenu.html") << "<html></html>";
    InstallFile conf(dir.path() / "cfg", "[Help]\nFolder=" + (dir.path() / "help").string() + "\n");
    EXPECT_EQ(ui::helpPage("~MainMenu").value_or(""), (dir.path() / "help/MainMenu.html").string());
    EXPECT_FALSE(ui::helpPage("~Missing").has_value());
    EXPECT_FALSE(ui::helpPage("../../etc/passwd").has_value());
    EXPECT_EQ(ui::noHelpText("~Missing"), "No help is installed for \"~Missing\".");
}
