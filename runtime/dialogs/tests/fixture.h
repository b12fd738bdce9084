#pragma once
// Shared pieces of the dialog tests: a fresh data folder with its settings
// file, and thread hooks that give every thread its own objects for the
// test table "Thing".
#include <gtest/gtest.h>

#include <string>

#include "qm/db/table.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/report/layout.h"
#include "qm/settings.h"
#include "qm/test/windowtest.h"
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

// The test reports' layout: a line a record with the variable "Name", 50
// lines a page.
inline report::Layout listing() {
    report::Layout l;
    l.name = "Things";
    l.paper = report::Paper::a4Portrait();
    l.detail = {500, 500, 7000, 10000};
    report::Control name;
    name.label = "THG:Name";
    name.variable = "Name";
    name.width = 3000;
    name.height = 180;
    report::Band detail;
    detail.height = 200;
    detail.controls = {name};
    l.bands = {detail};
    return l;
}

class DialogTest : public test::WindowTest {
protected:
    DialogTest() : WindowTest("dlgtest.INI", {&thingSpec()}) {}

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
};

}  // namespace dlgtest
