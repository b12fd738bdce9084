// moltrake's selection window: the type range with its tips and checks, and
// the schedule by type each print button runs by the original-currency box
// and the asset group.
#include <gtest/gtest.h>

#include "fadepnfixture.h"
#include "qm/moltrake/moltrake.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace qm::moltrake::test {
namespace {

using namespace qm::ui;
using fadepn::globals;

class SelectionTest : public fadepn::test::SelectionWindowTest {
protected:
    SelectionTest() : SelectionWindowTest(dict::Program::Moltrake) {}
    void SetUp() override {
        SelectionWindowTest::SetUp();
        keepBooksIn("MYR");
    }
};

const char* kMain = "Print Fixed Asset Schedule";

// lumbrel's window, control for control: its size, "E&xit" with its icon
// under the print buttons, every control at lumbrel's place.
TEST_F(SelectionTest, TheWindowIsLumbrelsWithTheTypeRange) {
    common::test::expectWindowPlaces(kMain, Main, fadepn::test::selectionWindowPlaces("?MAINSTARTTYPE", "?MAINENDTYPE"));
}

TEST_F(SelectionTest, TheTypeRangeIsCheckedAndPrintsItsTypesAlone) {
    Script s;
    s.window(kMain)
        .check([](Window& w) {
            EXPECT_EQ(w.control("?MAINSTARTTYPE").tip,
                      "Enter up to a maximum of 4 alpha-numeric\ncharacters or click the right button to open\na list "
                      "for selection");
        })
        .type("?MAINSTARTTYPE", "VE")
        .type("?MAINENDTYPE", "TY")
        .press("?DETAILED:1")
        .message("", "Invalid selection.  FROM: field cannot be greater than TO: field ", Button::Ok)
        .type("?MAINSTARTTYPE", "TY")
        .press("?DETAILED:1")
        .press("?EXIT")
        .closed();
    EXPECT_EQ(runScript(s, Main), "");
    EXPECT_EQ(shownReport(), "DetFAScheDepnRpt");
    const auto lines = allLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Detailed Fixed Asset Schedule");
    // Type TY alone, at the home currency: A001, A002 and A004.
    EXPECT_TRUE(hasLine(lines, "Grand Total : 3 records 10,000.00 6,000.00 0.00 16,000.00 3,200.00 2,100.00 0.00 "
                               "5,300.00 10,700.00"));
}

TEST_F(SelectionTest, TheButtonTheBoxAndTheGroupRunTheirSchedule) {
    pressEachPrintButton(kMain, Main, {"?MAINSTARTTYPE", "TY"}, {"?MAINENDTYPE", "VE"},
                         {
                             {false, false, 1, "SumFAScheDepnRpt"},     {true, false, 2, "DetFAScheDepnRptGrp"},
                             {false, true, 1, "SumFAScheDepnOCRpt"},    {false, true, 3, "SumFAScheDepnOCRptGrp"},
                         },
                         {}, [&](const fadepn::test::PrintCase& c) {
                             ASSERT_GE(allLines().size(), 2u);
                             EXPECT_EQ(allLines()[1], std::string(c.detailed ? "Detailed" : "Summary") +
                                                          " Fixed Asset Schedule");
                         });
}

}  // namespace
}  // namespace qm::moltrake::test
