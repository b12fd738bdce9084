// The range look-ups as the Qt backend draws them, on a virtual display and
// (as lookups_qt_wm) under a window manager: each column as wide as its
// program's window gives it, however its indent stands, its cells' and
// heading's texts at their indents as painted, underlined where the window
// says so, and aligned as given (ivremont's acquisition-method codes
// centred).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include <functional>

#include "qm/common/lookups.h"
#include "qm/common/test/qtreportrun.h"
#include "qm/common/test/reportfixture.h"
#include "qm/dict/handdown.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tablelock.h"
#include "qm/ui/runtime.h"

namespace qm::common::test {
namespace {

using namespace qm::ui;
using qm::test::Step;

class LookupFolder : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        for (const char* code : {"HQ0001", "BR0002"}) add("Branch", {{"BRA:Code", code}, {"BRA:Desc", "Branch"}});
        for (const char* code : {"IBA", "PMA"})
            add("TaxCat", {{"TAX:Code", code}, {"TAX:Desc", "Plant"}, {"TAX:InitRate", "20"}, {"TAX:AARate", "14"}});
        for (const char* code : {"HP", "LS"}) add("AcqMtd", {{"ACQ:CODE", code}, {"ACQ:DESC", "Hire purchase"}});
        add("Vendor", {{"VEN:VendNo", "V0001"}, {"VEN:Name", "Acme Supplies"}});
        add("Asset", {{"ASS:AssetNo", "A001"}, {"ASS:Description", "Desk"}, {"ASS:IndexCode", "IX300"},
                      {"ASS:SubObject", "SB01"}});
        add("Forex", {{"FRX:CODE", "USD"}, {"FRX:DESC", "US Dollar"}, {"FRX:RATE", "1.5"}, {"FRX:HOME", "Y"}});
        dict::handDownToRuntime();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        ReportTest::TearDown();
    }
};

// What the program runs: the look-up, asked to select a record.
std::function<void()> selecting(void (*lookup)()) {
    return [lookup] {
        WindowRequest() = Request::Select;
        lookup();
    };
}

// A column's indents in dialog units: its cells' and its heading's (kAny:
// not held here).
constexpr int kAny = -1;
struct Indents {
    int cells;
    int heading;
};

struct Case {
    dict::Program program;
    const char* name;
    void (*lookup)();
    const char* title;
    std::vector<int> widths;  // all but the last column, which stretches to the list's edge
    Qt::Alignment codeAlign;
    std::vector<Indents> indents;  // every column
    bool underlined;               // every heading is drawn underlined, else every one plain
};

// One program's look-up in a data folder of its own.
class LookupQtTest : public LookupFolder, public ::testing::WithParamInterface<Case> {};

TEST_P(LookupQtTest, ColumnsAreDrawnAsWideAsTheWindowGivesThem) {
    const Case& c = GetParam();
    QtReportRun qt(QM_PICTURES, dir.path(), c.program, c.name);
    std::vector<Step> steps = {
        {"the look-up", [&] { return qt.screen.ready(c.title, "?CLOSE") != nullptr; },
         [&] {
             QTest::qWait(100);
             qt.on.look(c.name);
             qm::test::Drawn d(qt.be, *openWindow(c.title));
             std::vector<int> widths = d.columnWidths("?BROWSE:1");
             ASSERT_GT(widths.size(), c.widths.size());
             widths.resize(c.widths.size());
             EXPECT_EQ(widths, c.widths);
             auto* view = qobject_cast<QTreeView*>(d.widget("?BROWSE:1"));
             ASSERT_NE(view, nullptr);
             ASSERT_GT(view->model()->rowCount(), 0);
             const auto align = Qt::Alignment(view->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt());
             EXPECT_EQ(align & Qt::AlignHorizontal_Mask, c.codeAlign);
             ASSERT_EQ(view->model()->columnCount(), int(c.indents.size()));
             for (int col = 0; col < int(c.indents.size()); ++col) {
                 SCOPED_TRACE("column " + std::to_string(col + 1));
                 const qm::test::DrawnText cell = d.cellText("?BROWSE:1", 0, col), heading = d.headingText("?BROWSE:1", col);
                 ASSERT_TRUE(cell.found() && heading.found());
                 if (c.indents[std::size_t(col)].cells != kAny) {
                     EXPECT_EQ(cell.indent, c.indents[std::size_t(col)].cells);
                 }
                 EXPECT_EQ(heading.indent, c.indents[std::size_t(col)].heading);
                 EXPECT_EQ(heading.underlined, c.underlined) << "the heading as drawn, underlined or plain";
             }
             qt.screen.click(c.title, "?CLOSE");
         }},
    };
    qt.run(steps, selecting(c.lookup));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LookupQtTest,
    ::testing::Values(
        Case{dict::Program::Kestrin, "kestrin", ViewTaxCatStart, "Browse Tax Category", {22, 80, 27}, Qt::AlignLeft,
             {{4, 1}, {1, 0}, {1, 3}, {1, 3}}, true},
        Case{dict::Program::Fenwold, "fenwold", ViewBranch, "Browse Branch", {31}, Qt::AlignLeft, {{2, 3}, {1, 0}},
             true},
        Case{dict::Program::Ivremont, "ivremont", ViewAcqMtdStart, "Browse Acquisition Method", {27},
             Qt::AlignHCenter, {{0, 0}, {2, 0}}, true},
        // Over the assets every heading stands in 1.
        Case{dict::Program::Pelmora, "pelmora", ViewAssetNoStart, "Browse Records", {50}, Qt::AlignLeft,
             {{1, 1}, {1, 1}}, true},
        Case{dict::Program::Gastrel, "gastrel", ViewStartIndexCode, "Browse Index Code", {39, 50}, Qt::AlignLeft,
             {{1, 1}, {1, 1}, {1, 1}}, true},
        Case{dict::Program::Quenlow, "quenlow", ViewEndSubObject, "Browse Sub Object", {35, 50}, Qt::AlignLeft,
             {{6, 1}, {1, 1}, {1, 1}}, true},
        // The code's heading centred, the rate's centred with an offset of
        // 1; the rates stand on their decimal point.
        Case{dict::Program::Dunmarra, "dunmarra", ViewForex, "Browse Foreign Currencies", {23, 80, 72},
             Qt::AlignLeft, {{5, 0}, {1, 0}, {kAny, 1}, {10, 1}}, true},
        // The vendor look-ups' headings are plain.
        Case{dict::Program::Hollicott, "hollicott", ViewVendorNoStart, "Browse Vendor", {43}, Qt::AlignLeft,
             {{0, 0}, {0, 0}}, false}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// The list's tip and the browse's editing buttons as the Qt backend shows
// them: the repair types' and the currencies' of the register carried
// hidden, with their texts and tips.
struct TipCase {
    dict::Program program;
    const char* name;
    void (*lookup)();
    const char* title;
    const char* listTip;
    const char* insertText;  // "": the window carries no editing button
};

class LookupTipQtTest : public LookupFolder, public ::testing::WithParamInterface<TipCase> {};

TEST_P(LookupTipQtTest, TheListTipAndTheHiddenEditingButtonsAreAsShown) {
    const TipCase& c = GetParam();
    QtReportRun qt(QM_PICTURES, dir.path(), c.program, c.name);
    std::vector<Step> steps = {
        {"the look-up", [&] { return qt.screen.ready(c.title, "?CLOSE") != nullptr; },
         [&] {
             qt.on.look(c.name);
             qm::test::Drawn d(qt.be, *openWindow(c.title));
             QWidget* list = d.widget("?BROWSE:1");
             ASSERT_NE(list, nullptr);
             EXPECT_EQ(list->toolTip().toStdString(), c.listTip);
             const struct {
                 const char *id, *text, *tip;
             } edits[] = {{"?INSERT:3", c.insertText, "Add a record"},
                          {"?CHANGE:3", "&Change", "Change the highlighted record"},
                          {"?DELETE:3", "&Delete", "Delete the highlighted record"}};
             for (const auto& e : edits) {
                 SCOPED_TRACE(e.id);
                 auto* button = qobject_cast<QAbstractButton*>(d.widget(e.id));
                 if (!*c.insertText) {
                     EXPECT_EQ(button, nullptr);
                     continue;
                 }
                 ASSERT_NE(button, nullptr);
                 EXPECT_FALSE(button->isVisible());
                 EXPECT_EQ(button->text().toStdString(), e.text);
                 EXPECT_EQ(button->toolTip().toStdString(), e.tip);
             }
             qt.screen.click(c.title, "?CLOSE");
         }},
    };
    qt.run(steps, selecting(c.lookup));
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LookupTipQtTest,
    ::testing::Values(TipCase{dict::Program::Kestrin, "kestrin", ViewTaxCatEnd, "Browse Tax Category",
                              "Browsing Records", ""},
                      // The capital allowance schedules' tax categories name the list in
                      // the status bar only.
                      TipCase{dict::Program::Quenlow, "quenlow", ViewTaxCatStart, "Browse Tax Category", "", ""},
                      TipCase{dict::Program::Fenwold, "fenwold", ViewRepairTypeStart, "Browse Repair Type",
                              "Browsing Records", "&Insert"},
                      TipCase{dict::Program::Brisdane, "brisdane", ViewForex, "Browse Foreign Currencies", "",
                              "&Add"}),
    [](const ::testing::TestParamInfo<TipCase>& i) { return std::string(i.param.name); });

// A look-up over the asset records and a currency look-up whose table
// another program holds, as the user meets them: the error manager's two
// boxes, then the window with its list empty, Select disabled, and the End
// key reading nothing, so that no further box comes before Exit.
struct HeldCase {
    dict::Program program;
    const char* name;
    void (*lookup)();
    const char* held;
    const char* title;
};

class LookupHeldQtTest : public LookupFolder, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(LookupHeldQtTest, TheWindowOpensEmptyAfterTheTwoBoxes) {
    const HeldCase& c = GetParam();
    QtReportRun qt(QM_PICTURES, dir.path(), c.program, c.name);
    const std::string held = c.held;
    auto box = [](const char* title) -> QMessageBox* {
        QMessageBox* mb = qm::test::visibleBox();
        return mb && mb->windowTitle().toStdString() == title ? mb : nullptr;
    };
    auto answer = [&](const char* title, std::string text) {
        return Step{title, [=] { return box(title) != nullptr; }, [=] {
                        QMessageBox* mb = box(title);
                        EXPECT_EQ(mb->text().toStdString(), text);
                        QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
                    }};
    };
    std::vector<Step> steps = {
        answer("Access Denied", "Could not get write access to " + held + " so trying read-only."),
        answer("File Access Error", "File " + held + " could not be opened.  Error: File Is Locked."),
        {"the look-up", [&] { return !qm::test::visibleBox() && qt.screen.ready(c.title, "?CLOSE") != nullptr; },
         [&] {
             QTest::qWait(100);
             qt.on.look((std::string(c.name) + "-held").c_str());
             qm::test::Drawn d(qt.be, *openWindow(c.title));
             auto* view = qobject_cast<QTreeView*>(d.widget("?BROWSE:1"));
             ASSERT_NE(view, nullptr);
             EXPECT_EQ(view->model()->rowCount(), 0);
             EXPECT_FALSE(d.widget("?SELECT:2")->isEnabled());
             view->setFocus();
             QTest::keyClick(view, Qt::Key_End);
             QTest::keyClick(view, Qt::Key_PageDown);
         }},
        {"no box, and Exit", [&] { return qt.screen.ready(c.title, "?CLOSE") != nullptr; },
         [&] {
             QTest::qWait(200);
             EXPECT_EQ(qm::test::visibleBox(), nullptr) << "a read of the held table";
             qt.screen.click(c.title, "?CLOSE");
         }},
    };
    const db::TableDef& def = dict::findTable(c.held)->def;
    qm::test::TableLock lock(def.fileName(), 50, def.encrypted ? db::ownerPassword() : std::string());
    Response r = Response::None;
    qt.run(steps, [&] {
        selecting(c.lookup)();
        r = WindowResponse();
    });
    EXPECT_EQ(r, Response::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(
    Programs, LookupHeldQtTest,
    ::testing::Values(HeldCase{dict::Program::Pelmora, "pelmora", ViewAssetNoEnd, "Asset", "Browse Records"},
                      HeldCase{dict::Program::Quenlow, "quenlow", ViewForex, "Forex", "Browse Foreign Currencies"}),
    [](const ::testing::TestParamInfo<HeldCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qm::common::test
