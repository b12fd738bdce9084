// The selection window as its window table declares it: the print buttons
// that show the date formats.
#include <gtest/gtest.h>

#include "qm/common/test/windowplaces.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "schedulefixture.h"

namespace qm::depnschedule::test {
namespace {

class SelectionTest : public DepnScheduleTest {
protected:
    void SetUp() override {
        DepnScheduleTest::SetUp();
        keepBooksIn("MYR");
        tablesPerThread();
    }
};

const char* kTitle = "Print Depreciatin Schedule";

// Both report buttons of the index code and sub object tabs show the date
// formats; no other button does.
TEST_F(SelectionTest, TheIndexCodeAndSubObjectButtonsShowTheDateFormats) {
    EXPECT_EQ(common::test::dateFormatTipped(kTitle, Main),
              (std::vector<std::string>{"?DETAILED:7", "?SUMMARY:7", "?DETAILED:8", "?SUMMARY:8"}));
}

}  // namespace
}  // namespace qm::depnschedule::test
