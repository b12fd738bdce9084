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
#include "qm/test/windowtest.h"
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
// the test table declared for each thread.
class UiTest : public test::WindowTest {
protected:
    UiTest() : WindowTest("uitest.INI", {&thingSpec()}) {}
};

}  // namespace uitest
