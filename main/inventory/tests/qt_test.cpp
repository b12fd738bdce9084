// The physical inventory in the running program under the Qt backend: a
// scanner's count file imported with its fields assigned by dragging, the
// check against the register, and the discrepancy report in the preview.
//
// With QM_INVENTORY_SHOTS naming a folder, the test saves what the screen
// shows there at each step.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QMainWindow>
#include <QTabWidget>
#include <QMouseEvent>

#include <fstream>

#include "../src/reportservices.h"
#include "framefixture.h"
#include "qtframe.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;

namespace {

// Keeps the name of the environment variable in one place, so the steps below pass only the name
// of the picture.
void look(const char* name) { shot(name, "QM_INVENTORY_SHOTS"); }

// The control's widget may be the item view itself or a container with the view somewhere inside
// it, so both are tried. The result is null when the control has no widget or holds no view, and
// the caller must check for that.
QAbstractItemView* listView(QtBackend& be, Window& w, const char* id) {
    QWidget* l = be.widget(w, id);
    if (auto* v = qobject_cast<QAbstractItemView*>(l)) return v;
    return l ? l->findChild<QAbstractItemView*>() : nullptr;
}

// The user drags row `from` of one list onto row `to` of another, with the
// left mouse button.
void dragRow(QtBackend& be, Window& w, const char* fromId, int from, const char* toId, int to) {
    QAbstractItemView* src = listView(be, w, fromId);
    QAbstractItemView* dst = listView(be, w, toId);
    // A failed assertion returns from this helper only, not from the test. The assignment is then
    // not made, and the step that waits for it is where the run stops making progress.
    ASSERT_TRUE(src && dst);
    // Callers count rows from 1 and the model from 0, so row 2 is index 1. The rectangle is in the
    // viewport's coordinates, which is why every event goes to the viewport and not to the view
    // around it.
    const QPoint p = src->visualRect(src->model()->index(from - 1, 0)).center();
    const QPoint g = src->viewport()->mapToGlobal(p);
    const QPoint tp = dst->visualRect(dst->model()->index(to - 1, 0)).center();
    const QPoint tg = dst->viewport()->mapToGlobal(tp);
    // Qt keeps the button that caused an event apart from the buttons held during it. The press
    // names the left button in both places, the moves name no cause but keep it held, and the
    // release names it as the cause with nothing held any more.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(g), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(src->viewport(), &press);
    // This first move stays with the source list and goes 40 pixels down, well beyond Qt's default
    // start distance of 10 for a drag, before the pointer turns up over the target.
    QMouseEvent move(QEvent::MouseMove, QPointF(p + QPoint(0, 40)), QPointF(g + QPoint(0, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(src->viewport(), &move);
    // Sending an event delivers it at once to the widget named, without the mouse grab that would
    // keep a real drag's events with the source. The move and the release therefore have to be
    // addressed to the target's viewport here.
    QMouseEvent over(QEvent::MouseMove, QPointF(tp), QPointF(tg), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(dst->viewport(), &over);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(tp), QPointF(tg), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(dst->viewport(), &release);
}

// Sets up a register of four assets in two locations and a count file that disagrees with it in
// four ways. The numbers expected at the end of the test follow from these rows, so a change to
// either side changes them too.
class InventoryQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // The level comes first because the account below is given level 1. The account's name and
        // password are the ones the test logs on with.
        addLevel("1", {"PWL:PHYSICALINVENTORY"});
        addAccount("clerk", "1", "Secret1");
        {
            Direct loc("Location");
            for (auto [code, name] : {std::pair{"ACC", "Accounts office"}, std::pair{"STORE", "Store room"}}) {
                // One record buffer serves all the rows, so it is cleared before each to keep
                // values of the row before from carrying over.
                loc.rec().clear();
                loc.rec()["LOC:Code"] = code;
                loc.rec()["LOC:Desctription"] = name;
                ASSERT_TRUE(loc.t.add().ok());
            }
        }
        Direct asset("Asset");
        struct A {
            const char* no;
            const char* description;
            const char* location;
            int quantity;
        } assets[] = {{"FA-1001", "Accounts office laptop", "ACC", 1},
                      {"FA-1002", "Oak desk", "ACC", 2},
                      {"FA-1003", "Filing cabinet", "STORE", 4},
                      {"FA-1004", "Projector", "STORE", 1}};
        for (const A& a : assets) {
            asset.rec().clear();
            asset.rec()["ASS:AssetNo"] = a.no;
            asset.rec()["ASS:Description"] = a.description;
            asset.rec()["ASS:Location"] = a.location;
            asset.rec()["ASS:Quantity"] = a.quantity;
            // A fatal failure during the set-up makes GoogleTest skip the test body, so the steps
            // never run on half a register.
            ASSERT_TRUE(asset.t.add().ok());
        }
        // The scanner's file: location, asset number, quantity with a
        // decimal comma; the desk was found in the store, one cabinet is
        // short, the projector was not found and a chair is not registered.
        std::ofstream(dir.path() / "SCAN0131.CSV", std::ios::binary)
            << "ACC,FA-1001,\"1,0\"\r\nSTORE,FA-1002,\"2,0\"\r\nSTORE,FA-1003,\"3,0\"\r\nACC,FA-9999,\"1,0\"\r\n";
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
};

}  // namespace

// Builds one list of steps, each with a name, a condition to wait for and an action, and runs it
// at the end. An action only starts something; its effect is awaited by the condition of the next
// step, so the order of the steps matters.
TEST_F(InventoryQtTest, AScannerFileIsImportedByDraggingCheckedAndItsDiscrepanciesPreviewed) {
    QtBackend be;
    QtFrameServices services(be);
    const auto reports = installReportServices(be);
    Window* frame = nullptr;
    auto ready = [&](const char* title, const char* id) { return readyControl(be, title, id); };
    auto click = [&](const char* title, const char* id) { clickControl(be, title, id); };
    const char* kType = "Select Import Type";
    const char* kAssign = "Assign fields for Import...";
    const char* kCheck = "Processing Physical Inventory Records";
    const char* kPrint = "Print Discrepancy Report";
    const char* kBrowse = "Browse Physical Inventory Sheet";
    const char* kSheet = "Print Physical Inventory Worksheet";
    // Gives one cell of every target row, with columns counted from 0, so 2 is the third cell. The
    // result is empty while the assignment window is not open.
    auto targets = [&](int column) {
        std::vector<std::string> out;
        if (Window* w = openWindow(kAssign))
            for (const ListRow& r : w->control("?TARGETLIST").rows) out.push_back(r.cells[std::size_t(column)]);
        return out;
    };

    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    // The lambdas capture the locals by reference, which holds because the steps are run before
    // this function returns.
    steps.insert(steps.end(), {
        {"the splash window closes", [&] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "Import Data From Barcode Scanner")->trigger(); }},
        {"the import type", [&] { return ready(kType, "?APPEND"); },
         [&] {
             click(kType, "?APPEND");
             look("import-type");
             click(kType, "?START");
         }},
        {"the file dialog", [&] { return ready("Import File", "?FILE:NAME"); },
         [&] {
             enterText(be, "Import File", "?FILE:NAME", "SCAN0131.CSV");
             click("Import File", "?FILE:OK");
         }},
        {"the assignment window", [&] { return ready(kAssign, "?OK") && !openWindow("Import File"); },
         [&] {
             look("assign-open");
             Window& w = *openWindow(kAssign);
             // The file has location, asset number and quantity, while the targets take the asset
             // number first, the location second and the quantity fourth. Hence the drags 2 to 1,
             // 1 to 2 and 3 to 4; the third target stays unassigned.
             dragRow(be, w, "?IMPORTLIST", 2, "?TARGETLIST", 1);
         }},
        {"the asset number assigned", [&] { return targets(2) == std::vector<std::string>{"Field_2", "", "", ""}; },
         [&] {
             Window& w = *openWindow(kAssign);
             dragRow(be, w, "?IMPORTLIST", 1, "?TARGETLIST", 2);
         }},
        {"the location assigned", [&] { return targets(2)[1] == "Field_1"; },
         [&] {
             Window& w = *openWindow(kAssign);
             dragRow(be, w, "?IMPORTLIST", 3, "?TARGETLIST", 4);
         }},
        {"the quantity assigned", [&] { return targets(2)[3] == "Field_3"; },
         [&] {
             look("assign-dragged");
             click(kAssign, "?OK");
         }},
        // The run closes the assignment window with no box of its own.
        {"back at the import type", [&] { return !visibleBox() && !openWindow(kAssign) && ready(kType, "?EXIT"); },
         [&] { click(kType, "?EXIT"); }},
        {"the import type closes", [&] { return !openWindow(kType); },
         [&] { findAction(be.frame()->menuBar(), "Processing Physical Inventory Records")->trigger(); }},
        {"the check window", [&] { return ready(kCheck, "?PROCEED"); }, [&] { click(kCheck, "?PROCEED"); }},
        {"the check's closing message", [] { return visibleBox() != nullptr; },
         [&] {
             look("check-done");
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->windowTitle().toStdString(), "Warning");
             // The message is a plain Qt box and not a window of the program, so its button is
             // clicked through QTest.
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the totals", [&] { return !visibleBox() && ready(kCheck, "?DISCREPANCYRPT"); },
         [&] {
             Window* w = openWindow(kCheck);
             // The four errors are the desk in another location, the cabinets counted as 3 against
             // 4, the projector without a count and the unregistered FA-9999. Four assets and four
             // count lines add up to the eight records.
             EXPECT_NE(w->text("?STATUS2").find("There are 4 errors out of 8 records"), std::string::npos)
                 << w->text("?STATUS2");
             look("check-totals");
             click(kCheck, "?DISCREPANCYRPT");
         }},
        {"the discrepancy report window", [&] { return ready(kPrint, "?PRINTASSETNO"); },
         [&] {
             // FA-9999 sorts after FA-1004, so the unregistered chair lies outside this range.
             enterText(be, kPrint, "?MAINSTARTNO", "FA-1001");
             enterText(be, kPrint, "?MAINENDNO", "FA-1004");
         }},
        {"the asset range", [&] { return openWindow(kPrint)->focus() != "?MAINENDNO"; },
         [&] {
             look("discrepancy-window");
             click(kPrint, "?PRINTASSETNO");
         }},
        {"the output question", [&] { return ready("Select an Output", "?OUTPUT:OK"); },
         [&] { click("Select an Output", "?OUTPUT:OK"); }},
        {"the preview", [&] { return openWindow("Report Preview") != nullptr && !openWindow("Select an Output"); },
         [&] {}},
        {"the preview drawn", [&] { return true; },
         [&] {
             // The condition of this step is true at once, so the wait is made here. It keeps
             // handling events for half a second, which lets the page be painted before the
             // picture is taken.
             QTest::qWait(500);
             look("discrepancy-preview");
             be.windowWidget(*openWindow("Report Preview"))->close();
         }},
        {"the preview closes", [&] { return !openWindow("Report Preview") && ready(kPrint, "?EXIT"); },
         [&] { click(kPrint, "?EXIT"); }},
        {"the report window closes", [&] { return !openWindow(kPrint) && ready(kCheck, "?EXIT"); },
         [&] { click(kCheck, "?EXIT"); }},
        {"the check window closes", [&] { return !openWindow(kCheck); },
         [&] { findAction(be.frame()->menuBar(), "Edit Physical Inventory Table")->trigger(); }},
        {"the count table", [&] { return ready(kBrowse, "?CLOSE") && openWindow(kBrowse)->control("?BROWSE:1").rows.size() == 4; },
         [&] {
             look("count-table");
             click(kBrowse, "?CLOSE");
         }},
        {"the count table closes", [&] { return !openWindow(kBrowse); },
         [&] { findAction(be.frame()->menuBar(), "Print Physical Inventory Worksheet")->trigger(); }},
        {"the worksheet window", [&] { return ready(kSheet, "?PRINTASSETNO"); },
         [&] {
             auto* tabs = qobject_cast<QTabWidget*>(be.widget(*openWindow(kSheet), "?SHEET1"));
             ASSERT_NE(tabs, nullptr);
             // Qt counts tabs from 0, so this is the second tab, the one with the location range.
             tabs->setCurrentIndex(1);
         }},
        {"the location tab", [&] { return ready(kSheet, "?MAINENDLOC:LOOKUP"); },
         [&] { click(kSheet, "?MAINENDLOC:LOOKUP"); }},
        {"the location lookup", [&] { return ready("Browse Location", "?SELECT:2"); },
         [&] {
             look("location-lookup");
             // The lookup for the end of the range opens on the last location. With ACC and STORE
             // in the table that is STORE, so it is selected without moving in the list.
             click("Browse Location", "?SELECT:2");
         }},
        {"the location chosen", [&] { return !openWindow("Browse Location") && ready(kSheet, "?EXIT"); },
         [&] {
             // Only the first five characters are compared, so blanks after the code would not
             // matter.
             EXPECT_EQ(openWindow(kSheet)->text("?MAINENDLOC").substr(0, 5), "STORE");
             look("worksheet-window");
             click(kSheet, "?EXIT");
         }},
        {"the worksheet window closes", [&] { return !openWindow(kSheet); },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
    // Read from the tables themselves after the run: all four lines of the file were imported,
    // FA-9999 included. FA-1001 agrees in location and quantity, which leaves the four
    // discrepancies listed above.
    EXPECT_EQ(Direct("PhyInven").count(), 4);
    EXPECT_EQ(Direct("InvDisc").count(), 4);
}
