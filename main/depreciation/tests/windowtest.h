#pragma once
// The fixture of the window tests: the period runs' data folder with a
// settings file, and thread hooks that give every thread of the window
// runtime its own table objects. Windows are driven by headless scripts.
#include <string>

#include "deptest.h"
#include "qm/dict/handdown.h"
#include "qm/settings.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::dep::test {

class WindowTest : public PeriodRunTest {
protected:
    void SetUp() override {
        PeriodRunTest::SetUp();
        AppIni().init(dir.path() / "deptest.INI");
        dict::handDownToRuntime();
    }
    void TearDown() override {
        ui::setThreadHooks({}, {});
        PeriodRunTest::TearDown();
    }

    // A date as the company's format (dd/mm/yyyy) writes it.
    static std::string dmy(int32_t day) { return formatDate(day, DateFormat::DdMmYyyy); }
    // The shown text of a control without its leading and trailing blanks.
    static std::string shownText(ui::Window& w, std::string_view id) {
        std::string s = w.text(id);
        const auto b = s.find_first_not_of(' ');
        if (b == std::string::npos) return {};
        return s.substr(b, s.find_last_not_of(' ') - b + 1);
    }
};

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)                   \
    do {                                                 \
        std::string why_ = qm::ui::runScript(script, proc); \
        EXPECT_EQ(why_, "");                             \
    } while (0)

}  // namespace qm::dep::test
