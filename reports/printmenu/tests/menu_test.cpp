// The report menu: every command reaches its program or window, a program
// that cannot start is reported, and the values the menu fixes as it opens.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "qm/common/test/reportfixture.h"
#include "qm/db/config.h"
#include "qm/dict/tables.h"
#include "qm/printmenu/menu.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"

namespace qm::printmenu::test {
namespace {

using namespace qm::ui;
namespace fs = std::filesystem;

// These thirteen programs are expected in the programs folder and the four of kOutside at
// configured paths. Together they are the 17 different files that the start test counts, so a
// program added to the menu must be added to one of the two lists.
constexpr const char* kOwn[] = {"pelmora", "brisdane", "ivremont", "moltrake", "lumbrel", "kestrin", "jorvale",
                                "corvelle", "quenlow",  "dunmarra", "gastrel",  "hollicott", "elsquith"};
constexpr const char* kOutside[] = {"ostrevin", "pellacor", "quistral", "saldomere"};

// The installation settings of the test: the outside tools' absolute paths.
struct InstallFile {
    // Copied before the constructor body changes the variable, as a pointer from getenv need not
    // survive setenv. An unset variable and an empty one both give "", and the destructor then
    // removes the variable.
    std::string old = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    InstallFile(const fs::path& dir, const std::string& text) {
        fs::create_directories(dir / "quillmark");
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the settings are loaded from it. The variable must also be set before that load,
        // or the settings would come from the folder in use before.
        std::ofstream(dir / "quillmark/install.ini") << text;
        setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        db::loadInstallSettings();
    }
    ~InstallFile() {
        if (old.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", old.c_str(), 1);
        // Loading again after the variable is restored keeps the test's tool paths from staying in
        // force for later tests.
        db::loadInstallSettings();
    }
};

// Writes a small script and marks it executable. The stream is closed before chmod runs. The
// content does not matter here, because the fixture's starter takes the place of a real start.
void executable(const fs::path& p) {
    std::ofstream(p) << "#!/bin/sh\n";
    chmod(p.c_str(), 0755);
}

// Gives the menu a folder of dummy programs, a second folder with the outside tools and a starter
// that notes each start instead of running anything. Tests drive the menu with a script and then
// compare what was noted. The folders, hooks and settings are set for the whole process, so
// TearDown has to take them back.
class MenuTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        tablesPerThread();
        // The programs folder holds the system's programs; the outside
        // tools live elsewhere and are configured by absolute path.
        programs = fs::current_path() / "bin";
        // A separate folder makes a wrong lookup visible: an outside tool searched for in the
        // programs folder would not be found there.
        tools = fs::current_path() / "tools";
        fs::create_directories(programs);
        fs::create_directories(tools);
        for (const char* p : kOwn) executable(programs / p);
        std::string ini = "[Programs]\n";
        for (const char* t : kOutside) {
            executable(tools / t);
            // Gives one line for each tool: its name, "=" and its absolute path under the tools
            // folder.
            ini += std::string(t) + "=" + (tools / t).string() + "\n";
        }
        install.emplace(fs::current_path() / "cfg", ini);
        setProgramFolder(programs.string());
        setOwnPrograms(dict::programNames());  // as the program's start-up hands them down
        setProgramStarter([this](const ProgramStart& s) {
            // The start is noted before the answer is chosen, so a refused start counts in started
            // too.
            started.push_back(s);
            return refuse.empty() ? Result<bool>(true) : Result<bool>::failure(refuse);
        });
    }
    void TearDown() override {
        // The starter holds a pointer to this fixture, so it must be taken out before the fixture
        // goes away.
        setProgramStarter({});
        setProgramFolder("");
        setOwnPrograms({});
        install.reset();
        ReportTest::TearDown();
    }

    fs::path programs, tools;
    std::optional<InstallFile> install;
    std::vector<ProgramStart> started;
    // Read at the moment of each start, so a script step can make later starts fail while earlier
    // ones succeed.
    std::string refuse;  // the starter's failure, when set
};

// The program file a command string names.
fs::path expectedFile(const MenuTest& t, std::string_view command) {
    // Cuts the command at ".exe": "pelmora.exe" gives "pelmora" and so bin/pelmora under the
    // current folder. Without ".exe" in it the whole string is the name, since find then returns
    // npos.
    std::string name(command.substr(0, command.find(".exe")));
    for (const char* o : kOutside)
        if (name == o) return (fs::current_path() / "tools" / name);
    (void)t;
    return fs::current_path() / "bin" / name;
}

TEST_F(MenuTest, EveryProgramCommandStartsItsProgramFromTheProgramFolderInTheDataFolder) {
    // The pointers lead into the two command lists themselves. The script presses the commands in
    // this order, so started[i] must belong to runs[i].
    std::vector<const Command*> runs;
    for (const auto* list : {&menuCommands(), &panelCommands()})
        for (const Command& c : *list)
            if (c.does == Does::Run) runs.push_back(&c);
    ASSERT_EQ(runs.size(), 34u);  // 17 programs, each from the menu bar and from the panel
    Script s;
    s.window("Print Report Menu");
    for (const Command* c : runs) s.press(std::string(c->useName));
    s.press("?EXIT2").closed();
    EXPECT_EQ(runScript(s, Main), "");
    ASSERT_EQ(started.size(), runs.size());
    std::set<std::string> files;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(std::string(runs[i]->useName));
        const fs::path want = expectedFile(*this, runs[i]->target);
        EXPECT_EQ(started[i].path, want.string());
        EXPECT_EQ(started[i].argv, std::vector<std::string>{want.string()});
        EXPECT_EQ(started[i].folder, fs::current_path().string());
        files.insert(started[i].path);
    }
    // Starting 34 times must touch only 17 different files, as the menu item and the panel button
    // of a program lead to the same one.
    EXPECT_EQ(files.size(), 17u);
}

TEST_F(MenuTest, AProgramThatIsMissingOrFailsToStartIsReportedAndTheMenuGoesOn) {
    fs::remove(programs / "pelmora");
    // A file of the same name in the data folder is never taken.
    executable(fs::current_path() / "pelmora");
    Script s;
    s.window("Print Report Menu")
        .press("?BUTTON1:8")
        .message("Print Report Menu",
                 "The program pelmora is not installed beside this one (" + (programs / "pelmora").string() + ").",
                 Button::Ok)
        .check([this](Window&) { refuse = "Could not start the program: Permission denied"; })
        .press("?MAINTENANCEINSURANCE")
        .message("Print Report Menu", "Could not start the program: Permission denied", Button::Ok)
        .press("?EXIT2")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].path, (programs / "gastrel").string());
}

TEST_F(MenuTest, MenuItemsStartTheirWindowsOnNewThreadsAndMostButtonsCallThemOnTheMenusThread) {
    // Each window records the thread it ran on.
    std::map<std::string, std::vector<int>> ranOn;
    std::set<std::string> targets;
    for (const auto* list : {&menuCommands(), &panelCommands()})
        for (const Command& c : *list)
            if (c.does == Does::Start || c.does == Does::Call) targets.insert(std::string(c.target));
    EXPECT_EQ(targets.size(), 16u);
    for (const std::string& t : targets) registerWindow(t, [t, &ranOn] { ranOn[t].push_back(threadNumber()); });

    struct Case {
        const char* useName;
        const char* target;
        bool ownThread;
    } cases[] = {
        {"?GENERALTYPE", "PrnType", true},
        {"?BUTTON1", "PrnType", false},
        {"?GENERALVENDOR", "PrintVendor", true},
        {"?BUTTON1:6", "PrintVendor", false},
        {"?BUTTON1:24", "PrnTaxCategory", true},  // Tax Category and Eq. Assignment start theirs
        {"?BUTTON1:27", "PrintEquipmentAssignment", true},
        {"?ASSETSEXPIREDASSETS", "PrnExpiredAssets", true},
        {"?BUTTON1:19", "PrintAssetDisposal", false},
        {"?MAINTENANCEMAINTENANCECONTRACT", "PrintMaintContract", true},
        {"?BUTTON1:21", "PrintMaintContract", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useName);
        ranOn.clear();
        Script s;
        // The pause gives a window on a thread of its own time to note its number before the menu
        // closes. Thread 1 is the menu's.
        s.window("Print Report Menu").press(c.useName).wait(50).press("?EXIT2").closed();
        EXPECT_EQ(runScript(s, Main), "");
        ASSERT_EQ(ranOn[c.target].size(), 1u);
        if (c.ownThread)
            EXPECT_NE(ranOn[c.target][0], 1);
        else
            EXPECT_EQ(ranOn[c.target][0], 1);
    }
    for (const std::string& t : targets) registerWindow(t, {});
}

TEST_F(MenuTest, ACommandWhoseWindowIsNotPartOfTheProgramCannotBeChosen) {
    // Registering an empty function removes the window. Both commands that lead to it must be
    // disabled, while a command that starts a program stays available.
    registerWindow("PrnType", {});
    Script s;
    s.window("Print Report Menu")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?GENERALTYPE").disabled);
            EXPECT_TRUE(w.control("?BUTTON1").disabled);
            EXPECT_FALSE(w.control("?BUTTON1:8").disabled);
        })
        .press("?EXIT2")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
}

TEST_F(MenuTest, TheProgramHasAWindowForEveryCommandThatOpensOne) {
    registerAll();
    Script s;
    s.window("Print Report Menu")
        .check([](Window& w) {
            // An enabled command is not enough: the ones that open a window, the wallpaper among
            // them, must also find it in the registry by their target name.
            for (const auto* list : {&menuCommands(), &panelCommands()})
                for (const Command& c : *list) {
                    EXPECT_FALSE(w.control(c.useName).disabled) << c.useName;
                    if (c.does == Does::Start || c.does == Does::Call || c.does == Does::Wallpaper) {
                        EXPECT_TRUE(findWindow(c.target)) << c.target;
                    }
                }
        })
        .press("?EXIT2")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
}

TEST_F(MenuTest, OpeningSetsTheTitleTheAsAtDateAndTheHomeCurrency) {
    keepBooksIn("MYR");
    // Day 0 of the next month is the last day of month p, and month 13 for p = 12 gives 31
    // December. Periods 1 to 3 are closed, so the first open one is April and the date expected
    // below is 31 March.
    for (int p = 1; p <= 12; ++p)
        common::test::Adder("Period").add({{"PER:PERIOD", std::to_string(p)},
                                           {"PER:MONTH", std::to_string(dayNumber(2025, p + 1, 0))},
                                           {"PER:STATUS", p <= 3 ? "C" : "O"}});
    // Cleared so that the date and the currency found afterwards can only come from opening the
    // menu.
    globals() = MenuGlobals{};
    Script s;
    s.window("Print Report Menu")
        .check([](Window& w) { EXPECT_EQ(w.title(), "Standard Reports Menu - Test Company" + std::string(28, ' ')); })
        .press("?EXIT2")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(globals().VarClosingDate, dayNumber(2025, 3, 31));
    EXPECT_EQ(globals().OrigCurrency, "MYR");
}

void clearPeriods() {
    // Starts again from the first record after each delete, so no position has to survive it, and
    // ends when no record is left. A failed assertion leaves this function only; the calling test
    // goes on.
    common::test::Adder per("Period");
    while (per.table().setPhysical() && per.table().next()) ASSERT_TRUE(per.table().erase());
}

TEST_F(MenuTest, TheAsAtDateIsTheEndOfTheMonthBeforeTheFirstOpenPeriod) {
    struct Case {
        // Periods from this one on are open. With 1 there is no earlier period in the calendar,
        // and the date falls back to the end of the year before.
        int firstOpen;  // 0: all twelve closed
        int32_t want;
    } cases[] = {
        {4, dayNumber(2025, 3, 31)},   // period 4 ends 30 April
        {0, dayNumber(2025, 12, 31)},  // period 12's own month end
        {12, dayNumber(2025, 11, 30)},
        {1, dayNumber(2024, 12, 31)},  // the end of the previous financial year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstOpen);
        clearPeriods();
        for (int p = 1; p <= 12; ++p)
            common::test::Adder("Period").add({{"PER:PERIOD", std::to_string(p)},
                                               {"PER:MONTH", std::to_string(dayNumber(2025, p + 1, 0))},
                                               {"PER:STATUS", c.firstOpen && p >= c.firstOpen ? "O" : "C"}});
        // The argument is the value to keep when the calendar offers none; 7 is far from any
        // expected date, so a result that was merely passed through would show.
        EXPECT_EQ(closingDate(7), c.want);
    }
    clearPeriods();
    EXPECT_EQ(closingDate(7), 7);  // an empty calendar keeps the value
}

TEST(PrintMenu, OnlyTheTwelvePrintMenuCodesSelectAPicture) {
    EXPECT_EQ(printMenuWallpaper("P07"), "wwprn07.jpg");
    EXPECT_EQ(printMenuWallpaper("P01"), "wwprn01.jpg");
    EXPECT_EQ(printMenuWallpaper("P12"), "wwprn12.jpg");
    // The code must be exactly three characters with a number from 01 to 12: too short, a blank at
    // the end, another letter and characters that are not digits all give no picture.
    for (const char* other : {"P13", "P00", "F01", "W01", "", "   ", "P7", "P07 ", "P/."})
        EXPECT_EQ(printMenuWallpaper(other), "") << other;
}

TEST(PrintMenu, ButtonTipsListTheVariantsAndTheSortOrders) {
    // Texts are compared whole, so the blank after "Sorted by:" counts here, while the two tips
    // below have none.
    EXPECT_EQ(buttonTip("?BUTTON1"), "Type listing report\n\nSorted by: \nType Code\n");
    EXPECT_EQ(buttonTip("?BUTTON1:6"),
              "Vendor listing report\n- Detailed report\n- Summary report\n\nSorted by:\nVendor Code\nVendor Name\n");
    EXPECT_EQ(buttonTip("?BUTTON1:11"),
              "Asset Image listing report\n\nSorted by:\nAsset No\nType Code\nCategory Code\nBranch Code\n"
              "Location Code\nCost Center Code\nPurchase Date\n");
    for (const Command& b : panelCommands()) EXPECT_FALSE(buttonTip(b.useName).empty()) << b.useName;
}

}  // namespace
}  // namespace qm::printmenu::test
