#pragma once
// The fixture of the window runtime's tests (threads, windows, dialogs,
// window classes): a fresh data folder with its settings file, and thread
// hooks that declare the test's tables for every thread and set them up, as
// a program's DictionarySetup and DictionaryTeardown do.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::test {

class WindowTest : public ::testing::Test {
protected:
    // `iniName`: the settings file's name in the folder; `tables`: the
    // tables every thread declares (a test may add more before its first
    // thread starts).
    WindowTest(std::string iniName, std::vector<const fw::TableSpec*> tables)
        : tables(std::move(tables)), iniName_(std::move(iniName)) {}

    void SetUp() override {
        AppErrors().clearHistory();
        AppIni().init(dir.path() / iniName_);
        ui::setThreadHooks(
            [this](int n) {
                started.push_back(n);
                for (const fw::TableSpec* s : tables) fw::currentTables()->declare(*s);
                fw::currentTables()->setupAll();
            },
            [this](int n) {
                ended.push_back(n);
                fw::currentTables()->teardownAll();
            });
    }
    void TearDown() override { ui::setThreadHooks({}, {}); }

    TempDataDir dir;
    std::vector<const fw::TableSpec*> tables;
    std::vector<int> started, ended;  // the threads, by number, as they start and end

private:
    std::string iniName_;
};

}  // namespace qm::test

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)                        \
    do {                                                      \
        std::string why_ = ::qm::ui::runScript(script, proc); \
        EXPECT_EQ(why_, "");                                  \
    } while (0)
