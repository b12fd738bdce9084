#include "qm/ui/services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "qm/db/config.h"
#include "qm/test/tempdir.h"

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
