#pragma once
// Shared by the tests of the frame's windows: a data folder with the company
// record and the wallpaper table, every thread of a scripted run with its
// table objects, cleared program-wide values, a fixed clock, a cheap hash
// cost, and short ways to add and read the security tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/password.h"
#include "qm/frame/windows.h"
#include "qm/report/run.h"
#include "qm/frame/historyreports.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "securitydata.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace fwtest {

using namespace qm;
using namespace qm::ui;
using namespace qm::frame;

inline constexpr int kCheapIterations = 1000;
inline const int32_t kToday = dayNumber(2024, 3, 5);
inline const int32_t kNow = timeOf(9, 30, 15);

using qm::frame::test::Direct;
using qm::frame::test::addAccount;
using qm::frame::test::addActivity;
using qm::frame::test::addHistory;
using qm::frame::test::addLevel;

inline std::string text(const db::Record& r, const char* field) { return std::string(r.text(r.field(field))); }

class FrameWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        setHashIterations(kCheapIterations);
        resetGlobals();
        setClock({[] { return kToday; }, [] { return kNow; }});
        setReportServices({});
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "tarnwick.INI");
        for (const char* label : {"ColorSch", "Company"}) {
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            ASSERT_TRUE(t.open().ok());
        }
        {
            Direct com("Company");
            com.rec().clear();
            com.rec()["COM:Name"] = "Tarnwick Holdings Ltd";
            com.rec()["COM:ORIGCURRENCY"] = "GBP";
            com.rec()["COM:DateFormat"] = "C";
            com.rec()["COM:TelFormat"] = "I";
            ASSERT_TRUE(com.t.add().ok());
        }
        dict::handDownToRuntime();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        setReportServices({});
        setClock({});
        resetGlobals();
        setHashIterations(kDefaultIterations);
        db::setOwnerPassword("");
    }

    static void addWallpaper(const std::string& code, const std::string& desc, const std::string& file) {
        Direct col("ColorSch");
        col.rec().clear();
        col.rec()["COL:Code"] = code;
        col.rec()["COL:DESC"] = desc;
        col.rec()["COL:IMAGEFILE"] = file;
        ASSERT_TRUE(col.t.add().ok());
    }
    // The logon of this run, as the logon window leaves it.
    static void loggedOnAs(const std::string& user, const std::string& level) {
        globals().USERID = user;
        globals().UserLevel = level;
        globals().logonSucceeded = true;
    }

    // One level record by its code; an empty record when there is none.
    static db::Record level(const std::string& code) {
        Direct pwl("Pwlevel");
        for (auto& r : pwl.all())
            if (text(r, "PWL:LevelCode") == code) return r;
        return db::Record(dict::findTable("Pwlevel")->def);
    }
    static std::vector<std::string> levelCodes() {
        std::vector<std::string> out;
        for (auto& r : Direct("Pwlevel").all()) out.push_back(text(r, "PWL:LevelCode"));
        return out;
    }
    static std::string storedPassword(const std::string& user) {
        for (auto& r : Direct("Password").all())
            if (text(r, "PAS:USERID") == user) return text(r, "PAS:PASSWORD");
        return {};
    }

    qm::test::TempDataDir dir;
};

// The first cells of a list's rows.
inline std::vector<std::string> firstCells(const Window& w, std::string_view id = "?BROWSE:1") {
    std::vector<std::string> out;
    for (const auto& r : w.control(id).rows) out.push_back(r.cells.empty() ? "" : r.cells[0]);
    return out;
}
// A list's rows as lines of their cells joined by "|".
inline std::vector<std::string> rowsOf(const Window& w, std::string_view id = "?BROWSE:1") {
    std::vector<std::string> out;
    for (const auto& r : w.control(id).rows) {
        std::string line;
        for (std::size_t i = 0; i < r.cells.size(); ++i) line += (i ? "|" : "") + r.cells[i];
        out.push_back(line);
    }
    return out;
}

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)                        \
    do {                                                      \
        std::string why_ = ::qm::ui::runScript(script, proc); \
        EXPECT_EQ(why_, "");                                  \
    } while (0)

using Lines = std::vector<std::string>;

}  // namespace fwtest
