#pragma once
// Shared pieces of the window runtime's tests: a small table, thread hooks
// that give every thread its own table objects for it, and a fresh data
// folder with its settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"

namespace uitest {

using namespace qm;
using namespace qm::ui;

inline const fw::TableSpec& thingSpec() {
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Thing";
        s.def.prefix = "THG";
        s.def.fields = {db::String("THG:No", 6), db::String("THG:Name", 20), db::Dec("THG:Rate", 7, 2)};
        s.def.keys = {db::Key("THG:NoKey", {"THG:No"}, db::Unique)};
        return s;
    }();
    return spec;
}

// Every test gets a fresh folder (tables and settings file live there) and
// thread hooks that declare the test table for each thread, as the
// program's DictionarySetup and DictionaryTeardown do.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "uitest.INI");
        setThreadHooks(
            [this](int n) {
                started.push_back(n);
                fw::currentTables()->declare(thingSpec());
                fw::currentTables()->setupAll();
            },
            [this](int n) {
                ended.push_back(n);
                fw::currentTables()->teardownAll();
            });
    }
    void TearDown() override { setThreadHooks({}, {}); }

    test::TempDataDir dir;
    std::vector<int> started, ended;
};

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)            \
    do {                                          \
        std::string why_ = runScript(script, proc); \
        EXPECT_EQ(why_, "");                      \
    } while (0)

}  // namespace uitest
