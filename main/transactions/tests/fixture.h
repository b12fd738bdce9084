#pragma once
// Shared by the transaction windows' tests: a data folder with the company
// record, every thread of a scripted run with its table objects, the
// program's procedures registered (the transaction windows and the pickers
// and code-table browses they call), and short ways to add and read records.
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
#include "qm/reg/windows.h"
#include "qm/trans/posting.h"
#include "qm/trans/transactions.h"
#include "qm/test/tempdir.h"
#include "qm/test/datafolder.h"
#include "qm/test/windowrows.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace trtest {

using namespace qm;
using namespace qm::ui;
using namespace qm::test;

class TransactionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame::resetGlobals();
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "tarnwick.INI");
        prepareCompanyFolder();
        dict::handDownToRuntime();
        codetables::registerCodeTables();
        reg::registerRegisterWindows();
        trans::registerTransactions();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        frame::resetGlobals();
        db::setOwnerPassword("");
    }

    qm::test::TempDataDir dir;
};

}  // namespace trtest
