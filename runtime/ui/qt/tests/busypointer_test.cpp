// The pointer over the program's windows while a window's thread waits for a
// table that another program holds, as the X server shows it: busy from the
// moment the wait begins, and normal again as soon as the wait ends,
// whatever ends it (the table let go, the lock-recovery time run out, waits
// given up as the program is asked to end). The program's own wait cursor
// stays on through a wait that ends.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTest>

#include <filesystem>
#include <memory>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/test/pointer.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tablelock.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "sample.h"

using namespace qm;
using namespace qm::ui;
using namespace qm::test;

namespace {

const char* kInUse = "The location table is in use.";

enum class End { LetGo, TimeRunsOut, GivenUp };

}  // namespace

TEST(QtBackend, ThePointerShowsBusyWhileAWindowWaitsForAHeldTableAndNoLonger) {
    TempDataDir dir;
    sample::fillLocations(3);
    const db::TableDef& def = sample::locationSpec().def;
    QtBackend be;
    busyPointer();

    const struct Case {
        const char* what;
        End end;
        bool ownCursor;  // the procedure shows its own wait cursor around the read
    } cases[] = {
        {"the table let go", End::LetGo, false},
        {"the lock-recovery time runs out", End::TimeRunsOut, false},
        {"waits given up", End::GivenUp, false},
        {"the table let go, under the program's own wait cursor", End::LetGo, true},
    };
    const Case* now = nullptr;
    // Presses of "?READ": open the table (which waits while it is held) and
    // say how that went; "?DONE" takes the procedure's own wait cursor off.
    auto procedure = [&] {
        Window w(WindowDef{.title = "Held Table",
                           .at = {0, 0, 200, 60},
                           .controls = {button("?READ", "&Read", {10, 10, 50, 14}),
                                        button("?DONE", "&Done", {70, 10, 50, 14}),
                                        button("?CLOSE", "&Close", {140, 10, 50, 14}),
                                        display("?RESULT", "", {10, 36, 180, 10})}});
        w.open();
        for (;;) {
            const Event e = w.waitEvent();
            if (e.is(EventKind::Accepted, "?READ")) {
                w.setText("?RESULT", "");
                if (now->ownCursor) showWaitCursor(true);
                db::Table t(def);
                if (t.open())
                    w.setText("?RESULT", "opened");
                else
                    Message(kInUse, "Held Table");
            }
            if (e.is(EventKind::Accepted, "?DONE")) showWaitCursor(false);
            if (e.is(EventKind::Accepted, "?CLOSE") || e.kind == EventKind::CloseDown) break;
        }
    };

    Window* win = nullptr;
    QWidget* result = nullptr;
    PointerLook normal;
    std::unique_ptr<TableLock> held;
    auto click = [&](const char* id) { QTest::mouseClick(be.widget(*win, id), Qt::LeftButton); };
    std::vector<Step> steps = {
        {"the window on the screen",
         [&] {
             win = openWindow("Held Table");
             result = win ? be.widget(*win, "?RESULT") : nullptr;
             return onScreen(result) && !pointerOver(result).empty();
         },
         [&] {
             normal = pointerOver(result);
             EXPECT_FALSE(showsBusy(normal)) << "the pointer shows busy before any wait";
         }},
    };
    for (const Case& c : cases) {
        steps.push_back({std::string(c.what) + ": the read begins", [] { return true; },
                         [&, c = &c] {
                             now = c;
                             // Held for longer than any test runs: only the case ends the wait.
                             held = std::make_unique<TableLock>(dir.path() / def.fileName(), 600000);
                             click("?READ");
                         }});
        steps.push_back({std::string(c.what) + ": the pointer shows busy while the window waits",
                         [&] { return showsBusy(pointerOver(result)); },
                         [&, c = &c] {
                             EXPECT_EQ(win->text("?RESULT"), "") << "the table was read while it is held";
                             switch (c->end) {
                                 case End::LetGo: held.reset(); break;
                                 case End::TimeRunsOut: db::setLockWaitMs(0); break;
                                 case End::GivenUp: db::setWaitsGivenUp(true); break;
                             }
                         }});
        if (c.end == End::LetGo) {
            steps.push_back({std::string(c.what) + ": the table is read",
                             [&] { return win->text("?RESULT") == "opened"; },
                             [&, c = &c] {
                                 if (!c->ownCursor) return;
                                 EXPECT_TRUE(showsBusy(pointerOver(result))) << "the program's own wait cursor went";
                                 click("?DONE");
                             }});
        } else {
            steps.push_back({std::string(c.what) + ": the box says the table is in use",
                             [&] {
                                 QMessageBox* mb = visibleBox();
                                 return mb && mb->text().toStdString() == kInUse && !showsBusy(pointerOver(mb));
                             },
                             [&] {
                                 EXPECT_FALSE(showsBusy(pointerOver(result))) << "the pointer over the window is busy";
                                 db::setWaitsGivenUp(false);
                                 held.reset();
                                 QTest::mouseClick(visibleBox()->button(QMessageBox::Ok), Qt::LeftButton);
                             }});
        }
        steps.push_back({std::string(c.what) + ": the pointer is normal again",
                         [&] { return !visibleBox() && pointerOver(result) == normal; }, [] {}});
    }
    steps.push_back({"done", [] { return true; }, [&] { click("?CLOSE"); }});
    drive(be, std::move(steps), procedure);
    db::setWaitsGivenUp(false);
}
