#pragma once
// Shared by the code tables' tests: a data folder with the company record,
// every thread of a scripted run with its table objects, cleared
// program-wide values, a logged-on user whose level has the flags a test
// gives it, and short ways to put records into the tables and read them.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "qm/codetables/codetables.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/popup.h"

namespace cttest {

using namespace qm;
using namespace qm::ui;
using namespace qm::codetables;

// Every code-table flag of the level record.
inline const std::vector<std::string> kAllFlags = {
    "PWL:EDITTYPE",           "PWL:EDITCATEGORY",        "PWL:EDITBRANCH",      "PWL:EDITLOCATION",
    "PWL:EDITCOSTCENTRE",     "PWL:EDITVENDOR",          "PWL:EDITCHARTOFACCOUNTS",
    "PWL:EDITTAXCATEGORY",    "PWL:EDITFOREIGNCURRENCY",
};

// A table file opened directly, for setting up and checking.
struct Direct {
    db::Table t;
    explicit Direct(const std::string& label) : t(dict::findTable(label)->def) {
        if (!t.open()) throw std::runtime_error("cannot open " + label);
    }
    db::Record& rec() { return t.rec(); }
    // Adds one record with these fields (text or numbers written as text).
    void add(const std::map<std::string, std::string>& fields) {
        t.rec().clear();
        for (const auto& [f, value] : fields) {
            if (t.rec().def().fields[t.rec().field(f)].type == db::FieldType::Decimal)
                t.rec()[f] = Decimal::parse(value);
            else
                t.rec()[f] = value;
        }
        if (!t.add()) throw std::runtime_error("cannot add to " + t.def().label);
    }
    // One field of every record, in record order.
    std::vector<std::string> column(const std::string& field) {
        std::vector<std::string> out;
        EXPECT_TRUE(t.setPhysical().ok());
        while (t.next()) {
            const int f = t.rec().field(field);
            const db::FieldDef& d = t.rec().def().fields[f];
            if (d.type == db::FieldType::Decimal)
                out.push_back(t.rec().dec(f).toString(d.places));
            else
                out.push_back(std::string(t.rec().text(f)));
        }
        return out;
    }
    // Rows of chosen fields joined by "|", in record order.
    std::vector<std::string> rows(const std::vector<std::string>& fields) {
        std::vector<std::string> out;
        EXPECT_TRUE(t.setPhysical().ok());
        while (t.next()) {
            std::string line;
            for (std::size_t i = 0; i < fields.size(); ++i) {
                const int f = t.rec().field(fields[i]);
                line += i ? "|" : "";
                const db::FieldDef& d = t.rec().def().fields[f];
                if (d.type == db::FieldType::Decimal)
                    line += t.rec().dec(f).toString(d.places);
                else
                    line += std::string(t.rec().text(f));
            }
            out.push_back(line);
        }
        return out;
    }
};

class CodeTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        frame::resetGlobals();
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "tarnwick.INI");
        for (const char* label : {"ColorSch", "Company"}) {
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            ASSERT_TRUE(t.open().ok());
        }
        Direct("Company").add({{"COM:Name", "Tarnwick Holdings Ltd"},
                               {"COM:DateFormat", "C"},
                               {"COM:TelFormat", "I"},
                               {"COM:WALLBROWSE", "F03"},
                               {"COM:WALLFORM", "F07"}});
        dict::handDownToRuntime();
        loggedOnWith(kAllFlags);
    }
    void TearDown() override {
        setThreadHooks({}, {});
        frame::resetGlobals();
        db::setOwnerPassword("");
    }

    // The logged-on user "clerk" on level "5", whose level record has these
    // flags on and every other off.
    void loggedOnWith(const std::vector<std::string>& on) {
        Direct pwl("Pwlevel");
        EXPECT_TRUE(pwl.t.setPhysical().ok());
        while (pwl.t.next()) ASSERT_TRUE(pwl.t.erase().ok());
        db::Record& r = pwl.rec();
        r.clear();
        r["PWL:LevelCode"] = "5";
        r["PWL:DESCRIPTION"] = "Clerks";
        for (int f = r.field("PWL:EDITTYPE"); f < r.fieldCount(); ++f) r.setNum(f, 0);
        for (const auto& flag : on) r[flag] = 1;
        ASSERT_TRUE(pwl.t.add().ok());
        frame::globals().USERID = "clerk";
        frame::globals().UserLevel = "5";
        frame::globals().logonSucceeded = true;
    }

    qm::test::TempDataDir dir;
};

// The cells of a list's rows joined by "|".
inline std::vector<std::string> rowsOf(const Window& w, std::string_view id = "?BROWSE:1") {
    std::vector<std::string> out;
    for (const auto& r : w.control(id).rows) {
        std::string line;
        for (std::size_t i = 0; i < r.cells.size(); ++i) line += (i ? "|" : "") + r.cells[i];
        out.push_back(line);
    }
    return out;
}

// The highlighted row's first cell.
inline std::string highlighted(const Window& w, std::string_view id = "?BROWSE:1") {
    const Control& c = w.control(id);
    if (c.choice < 1 || c.choice > int(c.rows.size())) return "";
    return c.rows[c.choice - 1].cells.at(0);
}

// Calls a procedure of this thread as a lookup and returns its response.
template <class F>
Response lookUp(F&& browse) {
    WindowRequest() = Request::Select;
    browse();
    return WindowResponse();
}

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)                        \
    do {                                                      \
        std::string why_ = ::qm::ui::runScript(script, proc); \
        EXPECT_EQ(why_, "");                                  \
    } while (0)

using Lines = std::vector<std::string>;

}  // namespace cttest
