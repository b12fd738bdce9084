#pragma once
// Shared pieces of the dialog tests: a fresh data folder with its settings
// file, and thread hooks that give every thread its own objects for the
// test table "Thing".
#include <gtest/gtest.h>

#include <string>

#include "qm/db/table.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"

namespace dlgtest {

using namespace qm;
using namespace qm::ui;

inline const fw::TableSpec& thingSpec() {
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Thing";
        s.def.prefix = "THG";
        s.def.fields = {db::String("THG:No", 8), db::String("THG:Name", 30), db::Dec("THG:Price", 9, 2),
                        db::Date("THG:Bought")};
        s.def.keys = {db::Key("THG:NoKey", {"THG:No"}, db::Unique)};
        return s;
    }();
    return spec;
}

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "dlgtest.INI");
        setThreadHooks(
            [](int) {
                fw::currentTables()->declare(thingSpec());
                fw::currentTables()->setupAll();
            },
            [](int) { fw::currentTables()->teardownAll(); });
    }
    void TearDown() override { setThreadHooks({}, {}); }

    // Adds `n` records THG:No "T00001", ... with names and prices from `fill`.
    template <class F>
    void addThings(int n, F fill) {
        db::Table t(thingSpec().def);
        ASSERT_TRUE(t.open().ok());
        db::Transaction tx;
        ASSERT_TRUE(tx.begin({&t}, 1000).ok());
        for (int i = 1; i <= n; ++i) {
            t.rec().clear();
            char no[16];
            snprintf(no, sizeof no, "T%05d", i);
            t.rec()["THG:No"] = no;
            fill(i, t.rec());
            ASSERT_TRUE(t.add().ok());
        }
        ASSERT_TRUE(tx.commit().ok());
    }

    test::TempDataDir dir;
};

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)              \
    do {                                            \
        std::string why_ = runScript(script, proc); \
        EXPECT_EQ(why_, "");                        \
    } while (0)

}  // namespace dlgtest
