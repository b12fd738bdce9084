#pragma once
// Shared by the software organiser's tests: a data folder with the company
// record, every thread of a scripted run with its table objects, the
// program's procedures registered (the software windows and the code-table
// browses they call), a logged-on user whose level has the flags a test
// gives it, and short ways to add and read records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/codetables/codetables.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/settings.h"
#include "qm/software/software.h"
#include "qm/test/tempdir.h"
#include "qm/test/windowrows.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace swtest {

using namespace qm;
using namespace qm::ui;
using namespace qm::software;
using namespace qm::test;

// Adds one record; fields by name, values as text.
inline void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    db::Table t(dict::findTable(label)->def);
    if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    t.rec().clear();
    for (const auto& [f, v] : fields) t.rec().fromText(t.rec().field(f), v);
    if (db::Status st = t.add(); !st) throw std::runtime_error(std::string("cannot add to ") + label + ": " + st.text);
}

class SoftwareTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame::resetGlobals();
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "tarnwick.INI");
        prepareCompanyFolder();
        dict::handDownToRuntime();
        codetables::registerCodeTables();
        registerSoftware();
        loggedOnWith({std::string(kSoftwareFlag), "PWL:SOFTWAREINQUIRY"});
    }
    void TearDown() override {
        setThreadHooks({}, {});
        frame::resetGlobals();
        db::setOwnerPassword("");
    }

    // The logged-on user "clerk" on level "5", whose level record has these
    // flags on and every other off.
    void loggedOnWith(const std::vector<std::string>& on) {
        db::Table pwl(dict::findTable("Pwlevel")->def);
        ASSERT_TRUE(pwl.open().ok());
        EXPECT_TRUE(pwl.setPhysical().ok());
        while (pwl.next()) ASSERT_TRUE(pwl.erase().ok());
        db::Record& r = pwl.rec();
        r.clear();
        r["PWL:LevelCode"] = "5";
        for (int f = r.field("PWL:EDITTYPE"); f < r.fieldCount(); ++f) r.setNum(f, 0);
        for (const auto& flag : on) r[flag] = 1;
        ASSERT_TRUE(pwl.add().ok());
        frame::globals().USERID = "clerk";
        frame::globals().UserLevel = "5";
        frame::globals().logonSucceeded = true;
    }

    static void software(const char* title, const char* asset, const char* cat, const char* vendor,
                         std::initializer_list<std::pair<const char*, std::string>> more = {}) {
        db::Table t(dict::findTable("Software")->def);
        ASSERT_TRUE(t.open().ok());
        t.rec().clear();
        t.rec()["SOF:Title"] = title;
        t.rec()["SOF:AssetNo"] = asset;
        t.rec()["SOF:CATEGORY"] = cat;
        t.rec()["SOF:VendorNo"] = vendor;
        for (const auto& [f, v] : more) t.rec().fromText(t.rec().field(f), v);
        ASSERT_TRUE(t.add().ok());
    }

    qm::test::TempDataDir dir;
};

}  // namespace swtest
