// The Qt backend drawing a list window and a form window on a real (virtual)
// display: the list is fed a page at a time from a table, keys, clicks and a
// message box go through the real widgets, and the results are read back
// through the window model. Then the error colour, list columns and the wait
// cursor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QStyleOptionTab>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <cstdlib>
#include <functional>
#include <map>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/test/tempdir.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qm/ui/services.h"
#include "qm/ui/windowmanager.h"
#include "sample.h"
#include "qtimpl.h"
#include "questionform.h"
#include "sheet.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"

using namespace qm;
using namespace qm::ui;

namespace {

constexpr int kLocations = 300;
const char* const kNewName = "Renamed by the test";

// The right edge of a widget in its window's coordinates.
int rightEdge(QWidget* w) { return w->mapTo(w->window(), QPoint(w->width(), 0)).x(); }

// Saves what a widget shows when QM_UI_SHOTS names a folder (for looking at
// the windows while working on the backend).
void shot(QWidget* w, const char* name) {
    if (const char* dir = std::getenv("QM_UI_SHOTS"); dir && *dir)
        w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
}

using qm::test::Driver;
using qm::test::drive;
using qm::test::onScreen;
using qm::test::openWindow;
using qm::test::Step;
using qm::test::visibleBox;

}  // namespace

TEST(QtBackend, AListAndAFormWorkThroughTheRealWidgets) {
    test::TempDataDir dir;
    sample::fillLocations(kLocations);
    QtBackend be;

    Window* browse = nullptr;
    Window* form = nullptr;
    QTreeView* list = nullptr;
    std::string chosenCode;
    auto cell = [&](int row, int col) { return list->model()->index(row, col).data().toString().toStdString(); };
    auto modelRows = [&] { return browse->control("?BROWSE:1").rows; };

    std::vector<Step> steps = {
        {"the browse opens with its first page",
         [&] {
             browse = openWindow("Browse Locations");
             list = browse ? qobject_cast<QTreeView*>(be.widget(*browse, "?BROWSE:1")) : nullptr;
             return onScreen(list) && list->model()->rowCount() > 0;
         },
         [&] {
             shot(be.frame(), "browse");
             const auto rows = modelRows();
             const int page = browse->visibleRows("?BROWSE:1");
             // One page of the table, as many rows as the list shows, all of them visible.
             EXPECT_GE(page, 8);
             EXPECT_LT(page, kLocations);
             EXPECT_EQ(int(rows.size()), page);
             ASSERT_EQ(list->model()->rowCount(), page);
             EXPECT_LE(list->visualRect(list->model()->index(page - 1, 0)).bottom(), list->viewport()->height());
             EXPECT_EQ(cell(0, 0), "L00001");
             EXPECT_EQ(cell(0, 1), rows[0].cells[1]);
             EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Code");
             EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString(), "Rate");
             EXPECT_FALSE(list->isHeaderHidden());
             // Column widths and places come from dialog units: the list and
             // the Close button both end at 296 units.
             QWidget* closeButton = be.widget(*browse, "?CLOSE");
             QWidget* listBox = list->parentWidget()->parentWidget();
             EXPECT_NEAR(rightEdge(listBox), rightEdge(closeButton), 1);
             EXPECT_GT(list->header()->sectionSize(1), 2 * list->header()->sectionSize(0));
             QTest::keyClick(list, Qt::Key_PageDown);
         }},
        {"the list shows the next page",
         [&] { return cell(0, 0) != "L00001"; },
         [&] {
             const auto rows = modelRows();
             ASSERT_EQ(list->model()->rowCount(), int(rows.size()));
             EXPECT_EQ(cell(0, 0), rows[0].cells[0]);
             EXPECT_GT(cell(0, 0), "L00001");
             const QRect r = list->visualRect(list->model()->index(2, 0));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
         }},
        {"the click chooses the third row",
         [&] { return browse->control("?BROWSE:1").choice == 3; },
         [&] {
             chosenCode = modelRows()[2].cells[0];
             EXPECT_EQ(list->currentIndex().row(), 2);
             QTest::keyClick(list, Qt::Key_Delete);  // alerted: the browse asks first
         }},
        {"the delete question appears", [&] { return visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->windowTitle().toStdString(), "Delete Location");
             EXPECT_EQ(mb->text().toStdString(), "Delete location " + chosenCode + "?");
             EXPECT_FALSE(currentRuntime()->acceptsInput(*browse));
             ASSERT_NE(mb->button(QMessageBox::No), nullptr);
             QTest::mouseClick(mb->button(QMessageBox::No), Qt::LeftButton);
         }},
        {"the answer reaches the browse",
         [&] { return !visibleBox() && currentRuntime()->acceptsInput(*browse); },
         [&] {
             EXPECT_EQ(modelRows()[2].cells[0], chosenCode);  // nothing was deleted
             QTest::mouseClick(be.widget(*browse, "?CHANGE"), Qt::LeftButton);
         }},
        {"the form opens on the chosen location",
         [&] {
             form = openWindow("Update Location");
             return form && onScreen(be.widget(*form, "?LOC:DESCRIPTION"));
         },
         [&] {
             shot(be.windowWidget(*form), "form");
             auto* code = qobject_cast<QLineEdit*>(be.widget(*form, "?LOC:CODE"));
             auto* name = qobject_cast<QLineEdit*>(be.widget(*form, "?LOC:DESCRIPTION"));
             auto* rate = qobject_cast<QLineEdit*>(be.widget(*form, "?LOC:RATE"));
             ASSERT_TRUE(code && name && rate);
             EXPECT_EQ(code->text().toStdString(), chosenCode);
             EXPECT_TRUE(code->isReadOnly());
             EXPECT_EQ(name->text().toStdString(), form->text("?LOC:DESCRIPTION"));
             // A number shows right-aligned, without the picture's padding.
             EXPECT_EQ(rate->text(), QString::fromStdString(form->text("?LOC:RATE")).trimmed());
             EXPECT_TRUE(rate->alignment() & Qt::AlignRight);
             // The form is modal to its thread: the browse takes no input.
             EXPECT_FALSE(currentRuntime()->acceptsInput(*browse));
             // A prompt sits level with its entry.
             QWidget* prompt = be.widget(*form, "?LOC:DESCRIPTION:PROMPT");
             EXPECT_EQ(prompt->geometry().top(), name->geometry().top());
             name->selectAll();
             QTest::keyClicks(name, kNewName);
             // Clicked before the entry was left: the edit still counts.
             QTest::mouseClick(be.widget(*form, "?OK"), Qt::LeftButton);
         }},
        {"the form closes and the list shows the change",
         [&] {
             return !openWindow("Update Location") && modelRows()[2].cells[1] == kNewName &&
                    sample::browseTicks.load() > 0;
         },
         [&] {
             EXPECT_EQ(cell(2, 1), kNewName);
             EXPECT_EQ(browse->control("?BROWSE:1").choice, 3);
             EXPECT_TRUE(currentRuntime()->acceptsInput(*browse));
             // The timer's clock shows in the second zone of the status bar.
             QStatusBar* sb = be.windowWidget(*browse)->findChild<QStatusBar*>();
             ASSERT_NE(sb, nullptr);
             const auto zones = sb->findChildren<QLabel*>();
             bool clockShown = false;
             for (QLabel* z : zones) clockShown = clockShown || (!browse->status(1).empty() && z->text().toStdString() == browse->status(1));
             EXPECT_TRUE(clockShown);
             QTest::mouseClick(be.widget(*browse, "?CLOSE"), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), sample::browseLocations);

    // The change reached the table.
    db::Table t(sample::locationSpec().def);
    ASSERT_TRUE(t.open().ok());
    t.rec().setText(0, chosenCode);
    ASSERT_TRUE(t.get("LOC:CodeKey").ok());
    EXPECT_EQ(t.rec().text(t.rec().field("LOC:Description")), kNewName);
}

// The error colour of an entry, the columns of a list (a double click on a
// column's border or in a cell, a width the user drags, a width the
// procedure sets) and the wait cursor, through the real widgets.
TEST(QtBackend, ErrorColourColumnsAndTheWaitCursor) {
    test::TempDataDir dir;
    QtBackend be;
    long long qty = 0;
    std::vector<std::string> clicks;  // "zone:column" of each double click the window took
    auto procedure = [&] {
        Window w(WindowDef{
            .title = "Columns",
            .at = {0, 0, 260, 140},
            .mdi = true,
            .controls = {entry("?QTY", "@n3", {10, 10, 40, 12}, Var(qty)),
                         list("?LIST", {10, 30, 240, 80},
                              {ListColumn{.header = "Code", .width = 30, .resizable = true},
                               ListColumn{.header = "Description", .width = 60, .resizable = true},
                               ListColumn{.header = "Rate", .width = 40}}),
                         button("?WAIT", "&Wait", {10, 118, 40, 14}), button("?CLOSE", "&Close", {200, 118, 40, 14})}});
        w.open();
        w.setRows("?LIST", {ListRow{{"A1", "First", "1"}}, ListRow{{"B2", "Second", "2"}}});
        w.setChoice("?LIST", 1);
        w.modify("?LIST", Change::State, [](Control& c) { c.alerts.push_back(key::MouseLeft2); });
        bool waiting = false;
        for (;;) {
            Event e = w.waitEvent();
            if (e.is(EventKind::AlertKey, "?LIST") && e.key == key::MouseLeft2) {
                const Control& l = w.control("?LIST");
                clicks.push_back(std::to_string(l.mouseZone) + ":" + std::to_string(l.mouseColumn));
                if (l.mouseZone == zone::RightBorder) w.setColumnWidth("?LIST", l.mouseColumn, 50);
            }
            if (e.is(EventKind::Accepted, "?WAIT")) showWaitCursor(waiting = !waiting);
            if (e.is(EventKind::Accepted, "?CLOSE") || e.kind == EventKind::CloseDown) break;
        }
    };

    Window* win = nullptr;
    QLineEdit* qtyEdit = nullptr;
    QTreeView* list = nullptr;
    int descWidth = 0;
    const QColor errorBg(int((kErrorBg >> 16) & 0xff), int((kErrorBg >> 8) & 0xff), int(kErrorBg & 0xff));
    auto base = [&] { return qtyEdit->palette().color(QPalette::Base); };
    auto typeQty = [&](const char* text) {
        qtyEdit->setFocus();
        qtyEdit->selectAll();
        QTest::keyClicks(qtyEdit, text);
        QTest::keyClick(qtyEdit, Qt::Key_Return);  // the edit is reported before the key
    };
    std::vector<Step> steps = {
        {"the window opens",
         [&] {
             win = openWindow("Columns");
             qtyEdit = win ? qobject_cast<QLineEdit*>(be.widget(*win, "?QTY")) : nullptr;
             list = win ? qobject_cast<QTreeView*>(be.widget(*win, "?LIST")) : nullptr;
             return onScreen(qtyEdit) && onScreen(list) && list->model()->rowCount() == 2;
         },
         [&] {
             EXPECT_NE(base(), errorBg);
             typeQty("abc");
         }},
        {"the refused text shows the error colour", [&] { return win->control("?QTY").showsError(); },
         [&] {
             EXPECT_EQ(base(), errorBg);
             typeQty("12");
         }},
        {"corrected text takes the colour off", [&] { return !win->control("?QTY").showsError() && qty == 12; },
         [&] {
             EXPECT_NE(base(), errorBg);
             QHeaderView* h = list->header();
             const QPoint border(h->sectionViewportPosition(0) + h->sectionSize(0) - 1, h->height() / 2);
             QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, border);
         }},
        {"the border's double click reaches the window", [&] { return clicks.size() == 1; },
         [&] {
             EXPECT_EQ(clicks[0], "1:1");
             EXPECT_EQ(win->control("?LIST").choice, 1) << "no row is chosen on the header";
             EXPECT_EQ(win->column("?LIST", 1).width, 50);
             // The widget shows the procedure's width (50 units against the
             // description's 60), not one fitted to the page by the toolkit.
             QHeaderView* h = list->header();
             EXPECT_NEAR(h->sectionSize(0) * 60.0 / h->sectionSize(1), 50.0, 1.5);
             const QRect cell = list->visualRect(list->model()->index(1, 1));
             // A widget's double click, as the window system sends it: press, release, double click.
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"a cell's double click reaches the window", [&] { return clicks.size() == 2; },
         [&] {
             EXPECT_EQ(clicks[1], "0:2");
             EXPECT_EQ(win->control("?LIST").choice, 2);
             // The user drags the description wider.
             descWidth = list->header()->sectionSize(1);
             list->header()->resizeSection(1, descWidth + 30);
         }},
        {"the dragged width reaches the model", [&] { return win->column("?LIST", 2).width > 60; },
         [&] {
             EXPECT_EQ(list->header()->sectionSize(1), descWidth + 30);
             EXPECT_EQ(QApplication::overrideCursor(), nullptr);
             QTest::mouseClick(be.widget(*win, "?WAIT"), Qt::LeftButton);
         }},
        {"the wait cursor shows", [&] { return QApplication::overrideCursor() != nullptr; },
         [&] {
             EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
             QTest::mouseClick(be.widget(*win, "?WAIT"), Qt::LeftButton);
         }},
        {"the wait cursor goes", [&] { return QApplication::overrideCursor() == nullptr; },
         [&] { QTest::mouseClick(be.widget(*win, "?CLOSE"), Qt::LeftButton); }},
    };
    drive(be, std::move(steps), procedure);
}

TEST(QtBackend, WindowOrderMnemonicsAndStatusTextAsTheUserMeetsThem) {
    // A logon-like window first (the frame is not shown yet), then a frame
    // with a menu bar and two browses on threads of their own. Alt+A in a
    // browse presses its "&Add", not the frame's "&Assets" menu; the form's
    // message stands in the frame's status bar; saving the form brings its
    // browse back to the front. A child window called from a look-up window
    // opens in front of it, as a window of its own.
    test::TempDataDir dir;
    QtBackend be;
    std::string code;
    auto form = [&] {
        Window f(WindowDef{.title = "Update Type", .at = {20, 20, 160, 60}, .mdi = true,
                           .controls = {prompt("?PROMPT", "&Code", {4, 4, 30, 10}),
                                        entry("?CODE", "@s4", {40, 4, 30, 10}, Var(code)).withMsg("Type Code"),
                                        button("?OK", "&Save", {40, 30, 40, 14})}});
        f.open();
        for (Event e = f.waitEvent(); !e.is(EventKind::Accepted, "?OK") && e.kind != EventKind::CloseDown;
             e = f.waitEvent()) {
        }
    };
    auto lookup = [&] {
        Window l(WindowDef{.title = "Select Chart", .at = {40, 40, 160, 60},
                           .controls = {button("?INSERT", "&Add", {4, 30, 40, 14}),
                                        button("?SELECT", "&Select", {50, 30, 40, 14})}});
        l.open();
        for (Event e = l.waitEvent(); !e.is(EventKind::Accepted, "?SELECT") && e.kind != EventKind::CloseDown;
             e = l.waitEvent())
            if (e.is(EventKind::Accepted, "?INSERT")) form();
    };
    auto browse = [&](const char* title, int x) {
        Window b(WindowDef{.title = title, .at = {x, 0, 160, 80}, .mdi = true,
                           .controls = {button("?INSERT", "&Add", {4, 50, 40, 14}),
                                        button("?LOOKUP", "&Look up", {50, 50, 40, 14}),
                                        button("?CLOSE", "Close", {100, 50, 40, 14})}});
        b.open();
        for (Event e = b.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = b.waitEvent()) {
            if (e.is(EventKind::Accepted, "?INSERT")) form();
            if (e.is(EventKind::Accepted, "?LOOKUP")) lookup();
        }
    };
    std::vector<std::string> menuChosen;
    auto procedure = [&] {
        {
            Window logon(WindowDef{.title = "Logon", .at = {0, 0, 120, 40}, .centered = true,
                                   .controls = {button("?OK", "OK", {40, 10, 40, 14})}});
            logon.open();
            for (Event e = logon.waitEvent(); !e.is(EventKind::Accepted, "?OK"); e = logon.waitEvent()) {
            }
        }
        Window frame(WindowDef{.title = "Frame", .modal = false, .statusZones = {-1, 60},
                               .controls = {menu("?ASSETS", "&Assets"),
                                            item("?ADDASSET", "Add &Asset", "?ASSETS").withMsg("Add an asset"),
                                            item("?EXIT", "E&xit", "?ASSETS")}});
        frame.open();
        for (Event e = frame.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
             e = frame.waitEvent()) {
            if (e.kind == EventKind::OpenWindow) {
                start([&] { browse("Browse Type", 0); });
                start([&] { browse("Browse Location", 200); });
            }
            if (e.kind == EventKind::Accepted) menuChosen.push_back(e.control);
        }
    };

    QMdiArea* mdi = nullptr;
    auto sub = [&](const char* title) -> QWidget* {
        Window* w = openWindow(title);
        return w ? be.windowWidget(*w) : nullptr;
    };
    auto widgetOf = [&](const char* title, const char* id) -> QWidget* {
        Window* w = openWindow(title);
        return w ? be.widget(*w, id) : nullptr;
    };
    auto zone0 = [&] {
        const auto zones = be.frame()->statusBar()->findChildren<QLabel*>();
        return zones.isEmpty() ? std::string() : zones.front()->text().toStdString();
    };
    std::vector<Step> steps = {
        {"the logon window, alone", [&] { return onScreen(sub("Logon")); },
         [&] {
             EXPECT_FALSE(be.frame()->isVisible()) << "no empty frame behind the logon";
             shot(sub("Logon"), "logon-alone");
             QTest::mouseClick(widgetOf("Logon", "?OK"), Qt::LeftButton);
         }},
        {"the frame and both browses",
         [&] { return be.frame()->isVisible() && onScreen(sub("Browse Type")) && onScreen(sub("Browse Location")); },
         [&] {
             mdi = qobject_cast<QMdiArea*>(be.frame()->centralWidget());
             ASSERT_NE(mdi, nullptr);
             be.frame()->activateWindow();
             mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(sub("Browse Type")));
         }},
        {"the type browse in front",
         [&] {
             return QApplication::activeWindow() == be.frame() && mdi->activeSubWindow() == sub("Browse Type") &&
                    QApplication::focusWidget();
         },
         [&] {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
         }},
        {"Alt+A adds through the browse's form", [&] { return onScreen(widgetOf("Update Type", "?CODE")); },
         [&] {
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu did not open";
             EXPECT_TRUE(menuChosen.empty());
             EXPECT_EQ(mdi->activeSubWindow(), sub("Update Type"));
             // Alt+C moves to the code; its message shows in the frame's status bar.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
         }},
        {"the code's message", [&] { return zone0() == "Type Code"; },
         [&] {
             shot(be.frame(), "form-status");
             QTest::keyClicks(widgetOf("Update Type", "?CODE"), "COMP");
             QTest::mouseClick(widgetOf("Update Type", "?OK"), Qt::LeftButton);
         }},
        {"the form closes", [&] { return openWindow("Update Type") == nullptr; },
         [&] {
             EXPECT_EQ(code, "COMP");
             EXPECT_EQ(mdi->activeSubWindow(), sub("Browse Type")) << "the browse that called is in front";
             EXPECT_EQ(currentRuntime()->activeWindow(), openWindow("Browse Type"));
             // A menu item's message while it is highlighted.
             QMenuBar* bar = be.frame()->menuBar();
             QAction* add = nullptr;
             for (QAction* a : bar->actions())
                 if (a->menu())
                     for (QAction* x : a->menu()->actions())
                         if (x->text() == "Add &Asset") add = x;
             ASSERT_NE(add, nullptr);
             add->showStatusText(bar);
             EXPECT_EQ(zone0(), "Add an asset");
             QTest::mouseClick(widgetOf("Browse Type", "?LOOKUP"), Qt::LeftButton);
         }},
        {"the look-up", [&] { return onScreen(widgetOf("Select Chart", "?INSERT")); },
         [&] { QTest::mouseClick(widgetOf("Select Chart", "?INSERT"), Qt::LeftButton); }},
        {"the form in front of the look-up", [&] { return onScreen(widgetOf("Update Type", "?OK")); },
         [&] {
             QWidget* f = sub("Update Type");
             EXPECT_NE(qobject_cast<QDialog*>(f), nullptr) << "a window of its own, not a child behind the look-up";
             shot(f, "form-over-lookup");
             QTest::mouseClick(widgetOf("Update Type", "?OK"), Qt::LeftButton);
         }},
        {"back at the look-up", [&] { return openWindow("Update Type") == nullptr; },
         [&] {
             EXPECT_EQ(currentRuntime()->activeWindow(), openWindow("Select Chart"));
             QTest::mouseClick(widgetOf("Select Chart", "?SELECT"), Qt::LeftButton);
         }},
        {"back at the browse", [&] { return openWindow("Select Chart") == nullptr; },
         [&] {
             EXPECT_EQ(mdi->activeSubWindow(), sub("Browse Type"));
             be.quit();
         }},
    };
    drive(be, std::move(steps), procedure);
}

// Text a date entry refuses, typed and then followed by a click on a button:
// the entry keeps the text in the error colour, a message box says why, and
// the button does not run until the date is corrected.
TEST(QtBackend, ARefusedDateKeepsItsTextAndStopsTheButton) {
    test::TempDataDir dir;
    QtBackend be;
    int32_t since = 0;
    std::vector<int32_t> computed;
    auto procedure = [&] {
        struct ThisWindow : WindowManager {
            int32_t& since;
            std::vector<int32_t>& computed;
            ThisWindow(int32_t& s, std::vector<int32_t>& c)
                : WindowManager("Compute", WindowDef{.title = "Compute",
                                                     .at = {0, 0, 200, 60},
                                                     .mdi = true,
                                                     .controls = {entry("?SINCE", "@d06", {10, 10, 60, 12}, Var::date(s)),
                                                                  button("?COMPUTE", "&Compute", {80, 10, 50, 14}),
                                                                  button("?CANCEL", "E&xit", {140, 10, 50, 14})}}),
                  since(s), computed(c) {
                cancelControl = "?CANCEL";
            }
            Level TakeAccepted() override {
                if (event_.on("?COMPUTE")) computed.push_back(since);
                return WindowManager::TakeAccepted();
            }
        } w(since, computed);
        w.Run();
    };
    Window* win = nullptr;
    QLineEdit* edit = nullptr;
    auto typeAndCompute = [&](const char* text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::mouseClick(be.widget(*win, "?COMPUTE"), Qt::LeftButton);
    };
    const QString why = "Invalid date \"31/02/2025\": February 2025 has no day 31";
    std::vector<Step> steps = {
        {"the window opens",
         [&] {
             win = openWindow("Compute");
             edit = win ? qobject_cast<QLineEdit*>(be.widget(*win, "?SINCE")) : nullptr;
             return onScreen(edit);
         },
         [&] { typeAndCompute("31/02/2025"); }},
        {"the message says why", [&] { return visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = visibleBox();
             EXPECT_EQ(mb->text(), why);
             EXPECT_EQ(edit->text(), "31/02/2025");
             EXPECT_TRUE(win->control("?SINCE").showsError());
             EXPECT_TRUE(computed.empty());
             shot(mb, "refused-date-message");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the message goes, the text stays", [&] { return visibleBox() == nullptr; },
         [&] {
             EXPECT_EQ(edit->text(), "31/02/2025");
             EXPECT_TRUE(computed.empty());
             shot(edit->window(), "refused-date-window");
             typeAndCompute("28/02/2025");
         }},
        {"the corrected date computes", [&] { return computed.size() == 1; },
         [&] {
             EXPECT_EQ(computed[0], qm::dayNumber(2025, 2, 28));
             EXPECT_FALSE(win->control("?SINCE").showsError());
             QTest::mouseClick(be.widget(*win, "?CANCEL"), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), procedure);
    EXPECT_EQ(computed.size(), 1u);
}

// A number too large for its picture, typed and left with Tab while the
// clerk types on: the message names the field by its prompt and says what
// fits; once it is answered the entry has the focus back with its text
// selected, and the keys typed before the message showed reach it then,
// replacing the refused text.
TEST(QtBackend, ANumberThatDoesNotFitNamesItsFieldAndGetsTheFocusBack) {
    test::TempDataDir dir;
    QtBackend be;
    Decimal rate;
    int32_t start = 0;
    auto procedure = [&] {
        struct ThisWindow : WindowManager {
            ThisWindow(Decimal& r, int32_t& s)
                : WindowManager("Rates", WindowDef{.title = "Rates",
                                                   .at = {0, 0, 220, 70},
                                                   .mdi = true,
                                                   .controls = {prompt("?PROMPT:RATE", "&Depreciation Rate ", {4, 10, 80, 10}),
                                                                entry("?RATE", "@N6.2", {90, 10, 40, 12}, Var(r)),
                                                                prompt("?PROMPT:START", "&Commencement Date :", {4, 26, 80, 10}),
                                                                entry("?START", "@d06", {90, 26, 60, 12}, Var::date(s)),
                                                                button("?CANCEL", "E&xit", {160, 46, 50, 14})}}) {
                cancelControl = "?CANCEL";
            }
        } w(rate, start);
        w.Run();
    };
    Window* win = nullptr;
    auto edit = [&](const char* id) { return qobject_cast<QLineEdit*>(be.widget(*win, id)); };
    std::vector<Step> steps = {
        {"the window",
         [&] {
             win = openWindow("Rates");
             return win && onScreen(edit("?RATE"));
         },
         [&] { be.frame()->activateWindow(); }},
        {"the focus in the rate", [&] { return edit("?RATE")->hasFocus(); },
         [&] {
             QTest::keyClicks(edit("?RATE"), "2205");
             QTest::keyClick(edit("?RATE"), Qt::Key_Tab);
             QTest::keyClicks(QApplication::focusWidget(), "17");
         }},
        {"the message", [&] { return visibleBox() != nullptr; },
         [&] {
             EXPECT_EQ(visibleBox()->text().toStdString(),
                       "Depreciation Rate: The number \"2205\" is too large: the largest that fits is 999.99");
             // The keys typed on wait for the message to be answered.
             EXPECT_EQ(edit("?START")->text(), "");
             QTest::mouseClick(visibleBox()->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the rate with the focus again, the keys typed on in it",
         [&] { return !visibleBox() && win->focus() == "?RATE" && edit("?RATE")->text() == "17"; },
         [&] {
             EXPECT_EQ(edit("?START")->text(), "");
             QTest::mouseClick(be.widget(*win, "?CANCEL"), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), procedure);
    EXPECT_EQ(rate.toString(2), "17.00");
}

// Tabs that need more than the sheet's width at the style's room around
// their captions take less room; those that still do not fit stay in the
// toolkit's one row and scroll by its arrows: every caption whole (none is
// shortened), and the sheet, its page's controls, what lies below them and
// the window keep the places and sizes the window gives them.
TEST(QtBackend, TabsThatDoNotFitScrollInOneRowAndKeepTheDesign) {
    test::TempDataDir dir;
    QtBackend be;
    const std::vector<std::string> captions = {"Asset No", "Type",          "Category",   "Branch",    "Location",
                                               "Cost Center", "Purchase Date", "Index Code", "Sub Object"};
    // The month-end depreciation reports' six tabs in their sheet 244 units wide.
    const std::vector<std::string> monthEnd = {"Asset No", "Account Code", "Type", "Category", "Cost Center", "Branch"};
    auto sheetWindow = [&](const char* title, int width, std::size_t tabs) {
        const std::vector<std::string>& names = tabs == monthEnd.size() ? monthEnd : captions;
        WindowDef d{.title = title, .at = {0, 0, width + 20, 110}, .mdi = true};
        d.controls.push_back(sheet("?SHEET1", {7, 7, width, 70}));
        for (std::size_t i = 0; i < tabs; ++i) {
            const std::string t = "?TAB" + std::to_string(i + 1);
            d.controls.push_back(tab(t, names[i], "?SHEET1"));
            d.controls.push_back(group("?GROUP" + std::to_string(i + 1), " Select " + names[i], {14, 28, width - 14, 40}).in(t));
        }
        d.controls.push_back(button("?CLOSE", "Close", {7, 85, 40, 14}));
        return d;
    };
    auto procedure = [&] {
        Window wide(sheetWindow("Wide Sheet", 400, 4));
        wide.open();
        Window six(sheetWindow("Six Tabs", 244, monthEnd.size()));
        six.open();
        Window narrow(sheetWindow("Narrow Sheet", 171, captions.size()));
        narrow.open();
        for (Event e = narrow.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = narrow.waitEvent()) {
        }
    };
    Window* win = nullptr;
    qtb::Sheet* tabs = nullptr;
    // The design's places, in pixels of the window's units.
    auto designed = [](Window& w, qtb::Sheet* sheet) {
        const qtb::Units du = qtb::unitsOf(sheet->font());
        EXPECT_EQ(sheet->geometry(), QRect(du.toX(7), du.toY(7), du.toX(w.def().at.w - 20), du.toY(70)));
        EXPECT_EQ(sheet->parentWidget()->size(), QSize(du.toX(w.def().at.w), du.toY(110))) << "the window keeps its size";
        EXPECT_EQ(sheet->tabBar()->geometry().top(), 0);
    };
    // A caption is never shortened.
    auto captionsWhole = [](qtb::Sheet* sheet) {
        for (int i = 0; i < sheet->count(); ++i) {
            SCOPED_TRACE(sheet->tabText(i).toStdString());
            QStyleOptionTab opt;
            opt.initFrom(sheet->tabBar());
            opt.shape = QTabBar::RoundedNorth;
            opt.text = sheet->tabText(i);
            opt.rect = sheet->tabBar()->tabRect(i);
            const QRect text = sheet->tabBar()->style()->subElementRect(QStyle::SE_TabBarTabText, &opt, sheet->tabBar());
            EXPECT_GE(text.width(), sheet->fontMetrics().horizontalAdvance(opt.text));
        }
    };
    auto arrows = [](qtb::Sheet* sheet) {
        int shown = 0;
        for (QToolButton* b : sheet->tabBar()->findChildren<QToolButton*>()) shown += b->isVisible() ? 1 : 0;
        return shown;
    };
    std::vector<Step> steps = {
        {"both windows are on the display",
         [&] {
             win = openWindow("Narrow Sheet");
             tabs = win ? dynamic_cast<qtb::Sheet*>(be.widget(*win, "?SHEET1")) : nullptr;
             Window* wide = openWindow("Wide Sheet");
             Window* six = openWindow("Six Tabs");
             return tabs && onScreen(tabs) && wide && onScreen(be.widget(*wide, "?SHEET1")) && six &&
                    onScreen(be.widget(*six, "?SHEET1"));
         },
         [&] {
             // Four tabs in a wide sheet: no arrows.
             Window* wideWin = openWindow("Wide Sheet");
             auto* wide = dynamic_cast<qtb::Sheet*>(be.widget(*wideWin, "?SHEET1"));
             ASSERT_NE(wide, nullptr);
             EXPECT_EQ(arrows(wide), 0);
             designed(*wideWin, wide);
             const qtb::Units du = qtb::unitsOf(wide->font());
             EXPECT_EQ(be.widget(*wideWin, "?GROUP1")->y(), du.toY(28));
             EXPECT_EQ(be.widget(*wideWin, "?CLOSE")->y(), du.toY(85));

             // Six in the month-end reports' sheet: each tab whole on the strip, no arrows.
             Window* sixWin = openWindow("Six Tabs");
             auto* six = dynamic_cast<qtb::Sheet*>(be.widget(*sixWin, "?SHEET1"));
             ASSERT_NE(six, nullptr);
             shot(six->window(), "sheet-six-tabs");
             EXPECT_EQ(arrows(six), 0);
             designed(*sixWin, six);
             captionsWhole(six);
             for (int i = 0; i < six->count(); ++i)
                 EXPECT_EQ(six->tabArea(i).width(), six->tabBar()->tabRect(i).width()) << six->tabText(i).toStdString();

             // Nine in a narrow one: one row with its arrows, nothing moved.
             shot(tabs->window(), "sheet-arrows");
             EXPECT_EQ(arrows(tabs), 2);
             EXPECT_TRUE(tabs->tabBar()->isVisible());
             designed(*win, tabs);
             captionsWhole(tabs);
             captionsWhole(wide);
             EXPECT_EQ(be.widget(*win, "?GROUP1")->y(), du.toY(28));
             EXPECT_EQ(be.widget(*win, "?CLOSE")->y(), du.toY(85)) << "what lies below the page stays";
             EXPECT_LT(tabs->tabBar()->geometry().bottom(), be.widget(*win, "?GROUP1")->y()) << "the row ends above the page";
             // "Sub Object" lies beyond the sheet's edge until the row scrolls.
             EXPECT_TRUE(tabs->tabArea(8).isEmpty() || tabs->tabArea(8).width() < tabs->tabBar()->tabRect(8).width());
             tabs->setCurrentIndex(8);  // as the right arrow and a click on the tab would
         }},
        {"the chosen tab scrolls into sight", [&] { return win->control("?SHEET1").choice == 9; },
         [&] {
             EXPECT_EQ(tabs->tabArea(8).width(), tabs->tabBar()->tabRect(8).width()) << "the chosen tab shows whole";
             EXPECT_TRUE(be.widget(*win, "?GROUP9")->isVisible());
             EXPECT_FALSE(be.widget(*win, "?GROUP1")->isVisible());
             designed(*win, tabs);
             shot(tabs->window(), "sheet-arrows-chosen");
             QTest::mouseClick(be.widget(*win, "?CLOSE"), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), procedure);
}

// An entry reached by Tab or Enter has its whole text selected, whether its
// default was there before the focus came or is put in as it comes: what
// the user types replaces it. A click that brings the focus into a number
// selects it whole too; a second click there, and a click into text, place
// the caret where they fall.
TEST(QtBackend, TypingOverAnEntryReachedByTheKeyboardReplacesItsDefault) {
    test::TempDataDir dir;
    QtBackend be;
    std::string first;
    Decimal tax, insured = Decimal::parse("1700"), price = Decimal::parse("25");
    auto procedure = [&] {
        Window w(WindowDef{.title = "Add Value", .at = {0, 0, 160, 90}, .mdi = true,
                           .controls = {entry("?FIRST", "@s10", {40, 4, 60, 10}, Var(first)),
                                        entry("?TAX", "@n12.2", {40, 18, 60, 10}, Var(tax)),
                                        entry("?INSURED", "@n12.2", {40, 32, 60, 10}, Var(insured)),
                                        entry("?PRICE", "@n12.2", {40, 46, 60, 10}, Var(price)),
                                        button("?CLOSE", "Close", {40, 66, 40, 14})}});
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = w.waitEvent())
            if (e.is(EventKind::Selected, "?TAX") && tax.isZero()) tax = Decimal::parse("1000");  // the default on arrival
    };
    Window* win = nullptr;
    auto edit = [&](const char* id) { return qobject_cast<QLineEdit*>(be.widget(*win, id)); };
    std::vector<Step> steps = {
        {"the form",
         [&] {
             win = openWindow("Add Value");
             return win && onScreen(edit("?FIRST"));
         },
         [&] { be.frame()->activateWindow(); }},
        {"its first entry with the focus", [&] { return edit("?FIRST")->hasFocus(); },
         [&] {
             QTest::keyClicks(edit("?FIRST"), "Harrow");
             QTest::keyClick(edit("?FIRST"), Qt::Key_Tab);
         }},
        {"Tab reaches the tax value, which takes its default",
         [&] { return edit("?TAX")->hasFocus() && edit("?TAX")->text() == "1,000.00"; },
         [&] {
             EXPECT_EQ(edit("?TAX")->selectedText(), "1,000.00");
             QTest::keyClicks(edit("?TAX"), "800");
             QTest::keyClick(edit("?TAX"), Qt::Key_Enter);
         }},
        {"Enter reaches the insured value", [&] { return edit("?INSURED")->hasFocus() && win->focus() == "?INSURED"; },
         [&] {
             EXPECT_EQ(tax.toString(2), "800.00");
             EXPECT_EQ(edit("?INSURED")->selectedText(), "1,700.00");
             QTest::keyClicks(edit("?INSURED"), "1800");
             QTest::keyClick(edit("?INSURED"), Qt::Key_Tab);
         }},
        {"Tab reaches the price", [&] { return edit("?PRICE")->hasFocus(); },
         [&] {
             EXPECT_EQ(insured.toString(2), "1800.00");
             EXPECT_EQ(edit("?PRICE")->selectedText(), "25.00");
             QLineEdit* tx = edit("?TAX");
             QTest::mouseClick(tx, Qt::LeftButton, {}, QPoint(tx->width() - 4, tx->height() / 2));
         }},
        {"a click into the tax value selects it whole",
         [&] { return edit("?TAX")->hasFocus() && win->focus() == "?TAX"; },
         [&] {
             EXPECT_EQ(edit("?TAX")->selectedText(), "800.00");
             // A second click puts the caret where it falls and selects nothing.
             QLineEdit* tx = edit("?TAX");
             QTest::mouseClick(tx, Qt::LeftButton, {}, QPoint(tx->width() - 4, tx->height() / 2));
             EXPECT_FALSE(tx->hasSelectedText());
             EXPECT_EQ(tx->cursorPosition(), tx->text().size());
             QLineEdit* first = edit("?FIRST");
             QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 4, first->height() / 2));
         }},
        {"a click into the text", [&] { return edit("?FIRST")->hasFocus() && win->focus() == "?FIRST"; },
         [&] {
             EXPECT_FALSE(edit("?FIRST")->hasSelectedText());
             EXPECT_EQ(edit("?FIRST")->cursorPosition(), edit("?FIRST")->text().size());
             QTest::mouseClick(be.widget(*win, "?CLOSE"), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), procedure);
    EXPECT_EQ(tax.toString(2), "800.00");
    EXPECT_EQ(insured.toString(2), "1800.00");
}

// A form a browse called stays in front of the browse while it is open: a
// click on the browse (its list, its title bar) brings the form back to the
// front with the focus, and the keys that follow reach the form.
TEST(QtBackend, AFormStaysInFrontOfTheBrowseThatCalledIt) {
    test::TempDataDir dir;
    QtBackend be;
    std::string code;
    auto procedure = [&] {
        Window b(WindowDef{.title = "Browse Type", .at = {0, 0, 300, 200}, .mdi = true, .resizable = true,
                           .controls = {list("?BROWSE:1", {4, 4, 290, 160}, {ListColumn{.header = "Code", .width = 60}}),
                                        button("?INSERT", "&Insert", {4, 170, 40, 14}),
                                        button("?CLOSE", "Close", {100, 170, 40, 14})}});
        b.open();
        b.setRows("?BROWSE:1", {ListRow{{"COMP"}}, ListRow{{"FURN"}}});
        for (Event e = b.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = b.waitEvent()) {
            if (!e.is(EventKind::Accepted, "?INSERT")) continue;
            Window f(WindowDef{.title = "Update Type", .at = {20, 20, 120, 50}, .mdi = true,
                               .controls = {entry("?CODE", "@s4", {40, 4, 30, 10}, Var(code)),
                                            button("?OK", "&Save", {40, 30, 40, 14})}});
            f.open();
            for (Event g = f.waitEvent(); !g.is(EventKind::Accepted, "?OK") && g.kind != EventKind::CloseDown;
                 g = f.waitEvent()) {
            }
        }
    };
    QMdiArea* mdi = nullptr;
    auto sub = [&](const char* title) -> QMdiSubWindow* {
        Window* w = openWindow(title);
        return w ? qobject_cast<QMdiSubWindow*>(be.windowWidget(*w)) : nullptr;
    };
    auto formInFront = [&] {
        QMdiSubWindow* f = sub("Update Type");
        return f && mdi->activeSubWindow() == f && mdi->subWindowList(QMdiArea::StackingOrder).last() == f &&
               currentRuntime()->activeWindow() == openWindow("Update Type");
    };
    std::vector<Step> steps = {
        {"the browse", [&] { return onScreen(sub("Browse Type")); },
         [&] {
             mdi = qobject_cast<QMdiArea*>(be.frame()->centralWidget());
             be.frame()->activateWindow();
             QTest::mouseClick(be.widget(*openWindow("Browse Type"), "?INSERT"), Qt::LeftButton);
         }},
        {"its form", [&] { return onScreen(sub("Update Type")) && formInFront(); },
         [&] {
             QWidget* rows = be.widget(*openWindow("Browse Type"), "?BROWSE:1");
             QTest::mouseClick(qobject_cast<QTreeView*>(rows)->viewport(), Qt::LeftButton, {}, QPoint(20, 30));
         }},
        {"a click on the browse's list leaves the form in front", [&] { QTest::qWait(100); return true; },
         [&] {
             EXPECT_TRUE(formInFront());
             QTest::mouseClick(sub("Browse Type"), Qt::LeftButton, {}, QPoint(sub("Browse Type")->width() / 2, 8));
         }},
        {"a click on the browse's title bar", [&] { QTest::qWait(100); return formInFront(); },
         [&] {
             shot(be.frame(), "form-over-browse");
             QTest::keyClicks(QApplication::focusWidget(), "COMP");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
         }},
        {"the keys reached the form", [&] { return openWindow("Update Type") == nullptr; },
         [&] {
             EXPECT_EQ(code, "COMP");
             QTest::mouseClick(be.widget(*openWindow("Browse Type"), "?CLOSE"), Qt::LeftButton);
         }},
    };
    drive(be, std::move(steps), procedure);
}

// Keys as the toolkit gives them: a letter two items of a menu share moves
// between them and chooses neither, a letter one item has chooses it at
// once; a caption with two "&" underlines only its key; a message box is
// wide enough for its title.
TEST(QtBackend, SharedMenuLettersMoveOneKeyACaptionAndBoxesWideEnoughForTheirTitles) {
    test::TempDataDir dir;
    QtBackend be;
    std::vector<std::string> chosen;
    const std::string longTitle = "Importing Physical Inventory Count Records";
    auto procedure = [&] {
        Window frame(WindowDef{.title = "Frame", .modal = false,
                               .controls = {menu("?UTILITIES", "&Utilities"),
                                            item("?REPAIR", "&Data Repair", "?UTILITIES"),
                                            item("?CHECK", "Data &Integrity Check", "?UTILITIES"),
                                            item("?DOS", "Dos &Prompt", "?UTILITIES"),
                                            menu("?PASSWORDS", "&Password Maintenance", "?UTILITIES"),
                                            item("?LEVELS", "Set &Level Attribute", "?PASSWORDS"),
                                            item("?EXIT", "E&xit", "?UTILITIES")}});
        frame.open();
        for (Event e = frame.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
             e = frame.waitEvent()) {
            if (e.kind == EventKind::OpenWindow)
                start([&] {
                    Window w(WindowDef{.title = "Select Import Type", .at = {10, 10, 160, 60}, .mdi = true,
                                       .controls = {button("?START", "&Start &Import", {10, 10, 70, 16})}});
                    w.open();
                    for (Event x = w.waitEvent(); x.kind != EventKind::CloseDown; x = w.waitEvent())
                        if (x.is(EventKind::Accepted, "?START")) ui::Message("Done.", longTitle, Icon::Information);
                });
            if (e.kind == EventKind::Accepted) chosen.push_back(e.control);
        }
    };
    auto startButton = [&]() -> QWidget* {
        Window* w = openWindow("Select Import Type");
        return w ? be.widget(*w, "?START") : nullptr;
    };
    QMenu* utilities = nullptr;
    auto active = [&] { return utilities && utilities->activeAction() ? utilities->activeAction()->text() : QString(); };
    std::vector<Step> steps = {
        {"the frame and the import window", [&] { return onScreen(startButton()); },
         [&] {
             auto* start = qobject_cast<QPushButton*>(startButton());
             ASSERT_NE(start, nullptr);
             EXPECT_EQ(start->text(), "&Start Import") << "one key, one underlined letter";
             QTest::mouseClick(start, Qt::LeftButton);
         }},
        {"the message box", [&] { return visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = visibleBox();
             QFont bold = QApplication::font();
             bold.setBold(true);
             const int buttons = 3 * QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
             EXPECT_GE(mb->width(), QFontMetrics(bold).horizontalAdvance(QString::fromStdString(longTitle)) + buttons)
                 << "the title shows whole";
             shot(mb, "long-title-box");
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"the box goes", [&] { return visibleBox() == nullptr; }, [&] { be.frame()->activateWindow(); }},
        {"the frame active", [&] { return QApplication::activeWindow() == be.frame(); },
         [&] { QTest::keyClick(be.frame(), Qt::Key_U, Qt::AltModifier); }},
        {"Alt+U opens Utilities at its first item",
         [&] {
             utilities = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             return utilities != nullptr && active() == "&Data Repair";
         },
         [&] { QTest::keyClick(utilities, Qt::Key_P); }},
        {"P moves to Dos Prompt", [&] { return active() == "Dos &Prompt"; },
         [&] {
             EXPECT_TRUE(chosen.empty()) << "nothing chosen";
             QTest::keyClick(utilities, Qt::Key_P);
         }},
        {"P again moves to Password Maintenance", [&] { return active() == "&Password Maintenance"; },
         [&] {
             EXPECT_TRUE(chosen.empty());
             QTest::keyClick(utilities, Qt::Key_P);
         }},
        {"and back to Dos Prompt", [&] { return active() == "Dos &Prompt"; },
         [&] {
             shot(utilities, "utilities-menu");
             QTest::keyClick(utilities, Qt::Key_I);  // one item has I: chosen at once
         }},
        {"I chooses the integrity check", [&] { return !chosen.empty(); },
         [&] {
             EXPECT_EQ(chosen, std::vector<std::string>{"?CHECK"});
             be.quit();
         }},
    };
    drive(be, std::move(steps), procedure);
}

// Whether the lowest text pixels of `shown` (ground its commonest colour,
// text as dark as `ink` or darker than halfway to it) are one line as wide
// as the marked letter's advance, to a pixel, with a clear row above it
// over its columns and the letter above that: the letter's mark, apart from
// any letter. Empty when so; else what is drawn there, "#" a text pixel.
static std::string markFault(const QImage& shown, QRgb ink, int advance) {
    std::map<QRgb, int> count;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) ++count[shown.pixel(x, y)];
    if (count.empty()) return "nothing shown";
    const QRgb ground = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    const int half = (qGray(ground) + qGray(ink)) / 2;
    auto dark = [&](int x, int y) { return qGray(shown.pixel(x, y)) < half; };
    auto rows = [&] {
        std::string r;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) r += dark(x, y) ? '#' : '.';
            r += '\n';
        }
        return r;
    };
    int lowest = shown.height() - 1;
    auto inRow = [&](int y, int from, int to) {
        int n = 0;
        for (int x = from; x <= to; ++x) n += dark(x, y);
        return n;
    };
    while (lowest >= 0 && inRow(lowest, 0, shown.width() - 1) == 0) --lowest;
    if (lowest < 0) return "no text\n" + rows();
    int first = 0, last = shown.width() - 1;
    while (!dark(first, lowest)) ++first;
    while (!dark(last, lowest)) --last;
    if (inRow(lowest, first, last) != last - first + 1 || std::abs(last - first + 1 - advance) > 1)
        return "the lowest text is no line as wide as the letter (" + std::to_string(advance) + " pixels)\n" + rows();
    if (inRow(lowest - 1, first, last) != 0) return "the line touches the letter\n" + rows();
    for (int y = lowest - 2; y >= 0; --y)
        if (inRow(y, first, last) != 0) return {};
    return "no letter above the line\n" + rows();
}

// Every caption shows the mark under its letter where the eye finds it, as
// the X server shows it: under a letter that reaches below the line (g, j,
// p, y) a line of its own below it, on a prompt, a button, a radio, a check
// box and the items of a menu.
TEST(QtBackend, EveryCaptionShowsItsMarkApartFromALetterWithATail) {
    test::TempDataDir dir;
    QtBackend be;
    std::string method = "P", shown = "0";
    Window* form = nullptr;
    auto procedure = [&] {
        Window frame(WindowDef{.title = "Frame", .modal = false,
                               .controls = {menu("?REPORTS", "&Reports"), item("?OPEN", "&Open", "?REPORTS"),
                                            item("?ANALYSIS", "Anal&ysis Report", "?REPORTS"),
                                            item("?DEPN", "Edit De&preciation", "?REPORTS"),
                                            item("?EXIT", "E&xit", "?REPORTS")}});
        frame.open();
        start([&] {
            Window w(WindowDef{.title = "Marks", .at = {10, 10, 200, 80}, .mdi = true,
                               .controls = {prompt("?PROMPT", "Sub Ob&ject :", {4, 4, 60, 10}),
                                            entry("?OBJECT", "@s5", {70, 4, 40, 10}),
                                            button("?CATEGORY", "Cate&gory", {4, 20, 60, 16}),
                                            option("?METHOD", "", {70, 20, 80, 24}, Var(method)),
                                            radio("?METHOD:1", "Pa&ges", {74, 28, 60, 10}, "P", "?METHOD"),
                                            check("?SHOWN", "Cop&y", {4, 50, 60, 10}, Var(shown))}});
            form = &w;
            w.open();
            for (Event x = w.waitEvent(); x.kind != EventKind::CloseDown; x = w.waitEvent()) {
            }
            form = nullptr;
        });
        for (Event e = frame.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
             e = frame.waitEvent()) {
        }
    };
    struct Mark {
        const char* id;
        int letter;  // where the marked letter stands in the caption as shown
    };
    const std::vector<Mark> controls = {{"?PROMPT", 6}, {"?CATEGORY", 4}, {"?METHOD:1", 2}, {"?SHOWN", 3}};
    const std::vector<Mark> items = {{"Anal&ysis Report", 4}, {"Edit De&preciation", 7}};
    auto reports = [&]() -> QMenu* {
        for (QAction* a : be.frame()->menuBar()->actions())
            if (a->text() == "&Reports") return a->menu();
        return nullptr;
    };
    // The box a control draws its caption in.
    auto captionBox = [](QWidget* w) {
        QStyleOptionButton o;
        o.initFrom(w);
        const QStyle::SubElement e = qobject_cast<QRadioButton*>(w)   ? QStyle::SE_RadioButtonContents
                                     : qobject_cast<QCheckBox*>(w)    ? QStyle::SE_CheckBoxContents
                                     : qobject_cast<QPushButton*>(w) ? QStyle::SE_PushButtonContents
                                                                     : QStyle::SE_FrameContents;
        return e == QStyle::SE_FrameContents ? w->rect() : w->style()->subElementRect(e, &o, w);
    };
    auto advanceOf = [](const QFontMetrics& fm, const std::string& caption, int letter) {
        return fm.horizontalAdvance(QString::fromStdString(ui::captionMark(caption).shown).at(letter));
    };
    std::vector<Step> steps = {
        {"the form drawn",
         [&] {
             return form && std::all_of(controls.begin(), controls.end(), [&](const Mark& m) {
                        QWidget* w = be.widget(*form, m.id);
                        return w && test::onScreen(w) && test::screenShows(w);
                    });
         },
         [&] {
             for (const Mark& m : controls) {
                 QWidget* w = be.widget(*form, m.id);
                 const QImage shown = test::shownPixels(w).copy(captionBox(w));
                 const QRgb ink = w->palette().color(w->foregroundRole()).rgb();
                 EXPECT_EQ(markFault(shown, ink, advanceOf(w->fontMetrics(), form->control(m.id).text, m.letter)),
                           "")
                     << form->control(m.id).text;
             }
             for (QAction* a : be.frame()->menuBar()->actions())
                 if (a->menu() == reports()) be.frame()->menuBar()->setActiveAction(a);
         }},
        {"the menu drawn",
         [&] {
             QMenu* m = reports();
             return m && test::onScreen(m) && test::screenShows(m);
         },
         [&] {
             QMenu* m = reports();
             for (const Mark& it : items)
                 for (QAction* a : m->actions())
                     if (a->text() == it.id) {
                         const QImage shown = test::shownPixels(m).copy(m->actionGeometry(a));
                         const QRgb ink = m->palette().color(QPalette::Text).rgb();
                         EXPECT_EQ(markFault(shown, ink, advanceOf(m->fontMetrics(), it.id, it.letter)), "") << it.id;
                     }
             m->close();
             be.quit();
         }},
    };
    drive(be, std::move(steps), procedure);
}

// A message box is as wide as its longest given line where the screen has
// room for it, as drawn: each line that fits stands whole on a line of its
// own, a line that nearly fills half the screen beside the icon as well as
// one far wider, with or without a caption; a line longer than the room
// wraps at its words in a box as wide as it may be, and nothing is cut
// off. In the windows' face as this display has it and in a wider one, as
// another desktop may give that face. The count file's refusal wraps before
// the "a" of "save a spreadsheet" in the box 800 pixels wide, with less than
// a pixel to spare by the advances of its letters: the ink of the "a"
// reaches a pixel past its advance, and would be cut at the label's edge.
TEST(QtBackend, MessageBoxesAreAsWideAsTheirLongestLine) {
    test::TempDataDir dir;
    QtBackend be;
    struct Box {
        std::string title, text;
    };
    const std::vector<Box> boxes = {
        {"Warning",
         "All current data will be replaced by the selected backup set| Please ensure you have already made a backup "
         "copy of your existing data| Do you wish to continue?"},
        {"", "The asset register could not be written: another program holds the table, and nothing was written."},
        {"Record Update Error", "Nothing was written.|Try again."},
        {"Warning",
         "    The data folder cannot be used: another process holds a read lock on its lock file "
         "/srv/accounts/quillmark/data/QUILLMARK.LCK (byte 0 and every byte after it, held by process 4194303), "
         "which no program of the system takes.  End that process, then try again.||    Nothing was written."},
        {"Import Count",
         "The count file counts/WEST 1/SCANNER.XLSX is not a text file: import the comma-separated text (CSV) that the "
         "scanner's software writes, or save a spreadsheet as CSV (comma delimited) first."},
    };
    const QFont face = QApplication::font();
    const std::vector<int> wider = {0, 2};  // points added to the face
    auto procedure = [&] {
        for (int points : wider) {
            QFont f = face;
            f.setPointSize(face.pointSize() + points);
            QApplication::setFont(f);
            for (const Box& b : boxes) ui::Message(b.text, b.title, Icon::Exclamation, Button::Yes | Button::No);
        }
        QApplication::setFont(face);
    };
    std::vector<Step> steps;
    for (int points : wider)
        for (const Box& b : boxes) {
            QString text = QString::fromStdString(b.text).replace('|', '\n');
            auto shown = [text] {
                QMessageBox* mb = visibleBox();
                return mb && mb->text() == text ? mb : nullptr;
            };
            steps.push_back({"the box \"" + b.text.substr(0, 20) + "\", " + std::to_string(points) + " points wider",
                             // On the screen as the box's text draws itself at the face it has.
                             [shown] {
                                 QMessageBox* mb = shown();
                                 auto* text = mb ? mb->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
                                 return text && test::screenShows(text);
                             },
                             [shown, points] {
                                 EXPECT_EQ(test::boxTextFault(shown()), "") << points << " points wider";
                                 QTest::mouseClick(shown()->button(QMessageBox::Yes), Qt::LeftButton);
                             }});
        }
    drive(be, std::move(steps), procedure);
    QApplication::setFont(face);
}

// Keys typed quickly while a window opens reach the window they were typed
// for, in order: Alt+A opens the Assets menu, D chooses Disposal there at
// once, and Alt+A, typed before the disposal browse is up, is the browse's
// "&Add", not the menu bar's Assets again; no "d" lands in the form.
TEST(QtBackend, KeysTypedWhileAWindowOpensReachItInOrder) {
    test::TempDataDir dir;
    QtBackend be;
    std::string assetNo;
    std::vector<std::string> chosen;
    auto form = [&] {
        Window f(WindowDef{.title = "Update Disposal", .at = {20, 20, 160, 60}, .mdi = true,
                           .controls = {prompt("?ASSETNO:PROMPT", "Asset &No:", {4, 4, 40, 10}),
                                        entry("?ASSETNO", "@s16", {50, 4, 80, 10}, Var(assetNo)),
                                        button("?OK", "&Save", {40, 30, 40, 14})}});
        f.open();
        for (Event e = f.waitEvent(); !e.is(EventKind::Accepted, "?OK") && e.kind != EventKind::CloseDown;
             e = f.waitEvent()) {
        }
    };
    auto browse = [&] {
        Window b(WindowDef{.title = "Browse Disposals", .at = {0, 0, 200, 80}, .mdi = true,
                           .controls = {ui::list("?LIST", {4, 4, 190, 40}, {ListColumn{.header = "Asset", .width = 80}}),
                                        button("?INSERT", "&Add", {4, 50, 40, 14})}});
        b.open();
        for (Event e = b.waitEvent(); e.kind != EventKind::CloseDown; e = b.waitEvent())
            if (e.is(EventKind::Accepted, "?INSERT")) form();
    };
    auto procedure = [&] {
        Window frame(WindowDef{.title = "Frame", .modal = false,
                               .controls = {menu("?ASSETS", "&Assets"), item("?UPDATE", "&Update Asset", "?ASSETS"),
                                            item("?DISPOSAL", "&Disposal", "?ASSETS")}});
        frame.open();
        for (Event e = frame.waitEvent(); e.kind != EventKind::CloseDown; e = frame.waitEvent())
            if (e.kind == EventKind::Accepted) {
                chosen.push_back(e.control);
                if (e.on("?DISPOSAL")) start(browse);
            }
    };
    // A key as the window system gives it, to the window that has the
    // keyboard (the menu while it is open), without waiting in between.
    auto type = [&](Qt::Key k, Qt::KeyboardModifiers mods, const char* text) {
        QWidget* popup = QApplication::activePopupWidget();
        QWindow* to = popup ? popup->windowHandle() : be.frame()->windowHandle();
        qt_handleKeyEvent(to, QEvent::KeyPress, k, mods, QString::fromLatin1(text));
        qt_handleKeyEvent(to, QEvent::KeyRelease, k, mods, QString::fromLatin1(text));
    };
    std::vector<Step> steps = {
        {"the frame", [&] { return be.frame()->isVisible(); }, [&] { be.frame()->activateWindow(); }},
        {"the frame active", [&] { return QApplication::activeWindow() == be.frame(); },
         [&] { type(Qt::Key_A, Qt::AltModifier, "a"); }},
        {"Alt+A opens Assets", [&] { return QApplication::activePopupWidget() != nullptr; },
         [&] {
             type(Qt::Key_D, Qt::NoModifier, "d");
             type(Qt::Key_A, Qt::AltModifier, "a");
         }},
        {"the browse's Add opens the form",
         [&] {
             Window* f = openWindow("Update Disposal");
             return f && onScreen(be.widget(*f, "?ASSETNO"));
         },
         [&] {
             EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the Assets menu is not open again";
             EXPECT_EQ(chosen, std::vector<std::string>{"?DISPOSAL"});
             auto* no = qobject_cast<QLineEdit*>(be.widget(*openWindow("Update Disposal"), "?ASSETNO"));
             ASSERT_NE(no, nullptr);
             EXPECT_EQ(no->text(), "") << "no key of the menu lands in the form";
             be.quit();
         }},
    };
    drive(be, std::move(steps), procedure);
}

// A click on the window right after the answer to its message box (before
// the thread that asked has run again) is the user's next input: it counts,
// in its turn after the answer, whether the box was answered by a click or
// by a key.
TEST(QtBackend, AClickRightAfterAnAnswerCounts) {
    test::TempDataDir dir;
    QtBackend be;
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "answered by Enter" : "answered by a click");
        std::vector<std::string> seen;
        Window* win = nullptr;
        std::vector<Step> steps = {
            {"the window",
             [&] {
                 win = openWindow("Count");
                 return win && onScreen(be.widget(*win, "?ASK"));
             },
             [&] { QTest::mouseClick(be.widget(*win, "?ASK"), Qt::LeftButton); }},
            {"the question", [&] { return visibleBox() != nullptr; },
             [&] {
                 QMessageBox* mb = visibleBox();
                 if (byKey)
                     QTest::keyClick(mb, Qt::Key_Return);
                 else
                     QTest::mouseClick(mb->button(QMessageBox::Yes), Qt::LeftButton);
                 QTest::mouseClick(be.widget(*win, "?COUNT"), Qt::LeftButton);
             }},
            {"the count after the answer", [&] { return seen.size() == 2; },
             [&] { QTest::mouseClick(be.widget(*win, "?EXIT"), Qt::LeftButton); }},
        };
        drive(be, std::move(steps), [&] {
            Window w(WindowDef{.title = "Count",
                               .at = {0, 0, 200, 40},
                               .controls = {button("?ASK", "&Ask", {10, 10, 50, 14}),
                                            button("?COUNT", "&Count", {70, 10, 50, 14}),
                                            button("?EXIT", "E&xit", {130, 10, 50, 14})}});
            w.open();
            for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
                 e = w.waitEvent()) {
                if (e.is(EventKind::Accepted, "?ASK"))
                    seen.push_back(Message("Count on?", "Question", Icon::Question, Button::Yes | Button::No) ==
                                           Button::Yes
                                       ? "yes"
                                       : "no");
                if (e.is(EventKind::Accepted, "?COUNT")) seen.push_back("count");
            }
        });
        EXPECT_EQ(seen, (std::vector<std::string>{"yes", "count"}));
    }
}

// A click on a button of a window the window system has not activated yet
// (another program's window is active): the toolkit gives the button the
// focus at once but tells of it only with the activation, which comes after
// the click. The focus the click gave is the window's before the press acts,
// not a move of its own after it (which took a row opened for editing
// away from its entries as it opened).
TEST(QtBackend, AClickInAWindowNotYetActiveGivesTheFocusBeforeThePressActs) {
    test::TempDataDir dir;
    QtBackend be;
    std::vector<std::string> seen;
    Window* win = nullptr;
    QWidget other;
    other.setWindowTitle("Another program");
    other.resize(100, 60);
    std::vector<Step> steps = {
        {"the window",
         [&] {
             win = openWindow("Rows");
             return win && onScreen(be.widget(*win, "?CHANGE")) && be.widget(*win, "?CHANGE")->isActiveWindow();
         },
         [&] {
             other.show();
             other.activateWindow();
         }},
        {"another window active", [&] { return other.isActiveWindow() && be.waitsForUser(); },
         [&] {
             QWidget* change = be.widget(*win, "?CHANGE");
             QTest::mouseClick(change, Qt::LeftButton);
             // The window system activates the window clicked into after the click.
             QApplication::setActiveWindow(change->window());
         }},
        {"the entry the press opened", [&] { return be.waitsForUser() && win->focus() == "?EDIT"; },
         [&] { QTest::mouseClick(be.widget(*win, "?EXIT"), Qt::LeftButton); }},
    };
    drive(be, std::move(steps), [&] {
        Window w(WindowDef{.title = "Rows",
                           .at = {0, 0, 200, 50},
                           .controls = {entry("?FIND", "@s10", {10, 26, 50, 10}),
                                        entry("?EDIT", "@s10", {10, 10, 50, 10}).asHidden(),
                                        button("?CHANGE", "&Change", {70, 10, 50, 14}),
                                        button("?EXIT", "E&xit", {130, 10, 50, 14})}});
        w.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
             e = w.waitEvent()) {
            if (e.on("?CHANGE")) seen.push_back(eventName(e.kind));
            if (e.is(EventKind::Accepted, "?CHANGE")) {
                w.setHidden("?EDIT", false);
                w.select("?EDIT");
            }
        }
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"Selected", "Accepted"}));
}

namespace {

// Buttons and keys as the window system delivers them, one after the other,
// without the event loop running in between (as they come on a loaded
// machine, before the program has handled the first of them). Server times
// go on from one event to the next.
int serverTime = 1000000;

void deliverButton(QWidget* w, QEvent::Type type) {
    QWindow* top = w->window()->windowHandle();
    const QPointF at = top->mapFromGlobal(w->mapToGlobal(w->rect().center()));
    qt_handleMouseEvent(top, at, top->mapToGlobal(at), type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                        Qt::LeftButton, type, Qt::NoModifier, ++serverTime);
}

void deliverClick(QWidget* w) {
    deliverButton(w, QEvent::MouseButtonPress);
    deliverButton(w, QEvent::MouseButtonRelease);
}

// A key pressed and let go; with Alt, the Alt key around it.
void deliverKey(QWindow* w, int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    if (mods & Qt::AltModifier) qt_handleKeyEvent(w, QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    qt_handleKeyEvent(w, QEvent::KeyPress, key, mods, text);
    qt_handleKeyEvent(w, QEvent::KeyRelease, key, mods, text);
    if (mods & Qt::AltModifier) qt_handleKeyEvent(w, QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
}

void deliverText(QWindow* w, const QString& text) {
    for (QChar c : text)
        deliverKey(w, c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
}

}  // namespace

// The press on Save hands the refused rate to the program, which refuses it
// while the focus is on Save; the box is answered by a click, and the clerk
// types the rate again and clicks Save at once: all of it reaches the
// program before it has handled the answer (as on a loaded machine). The
// keys were typed for the refused entry, which the answer gives the focus
// back, not for the button the press left it on; the second Save saves them.
TEST(QtBackend, KeysTypedAfterAnAnsweredRefusalAndASaveAtOnceGoToTheRefusedEntry) {
    test::TempDataDir dir;
    QtBackend be;
    Decimal rate;
    Window* win = nullptr;
    auto rateEdit = [&] { return qobject_cast<QLineEdit*>(be.widget(*win, "?RATE")); };
    std::vector<Step> steps = {
        {"the window",
         [&] {
             win = openWindow("Rates");
             return win && onScreen(rateEdit()) && rateEdit()->hasFocus() && be.waitsForUser();
         },
         [&] {
             deliverText(rateEdit()->window()->windowHandle(), "12345");
             deliverButton(be.widget(*win, "?OK"), QEvent::MouseButtonPress);
         }},
        {"the refusal", [&] { return visibleBox() && be.tookInput(); },
         [&] {
             EXPECT_EQ(visibleBox()->text().toStdString(),
                       "Depreciation Rate: The number \"12345\" is too large: the largest that fits is 999.99");
             QMessageBox* box = visibleBox();
             deliverButton(be.widget(*win, "?OK"), QEvent::MouseButtonRelease);
             deliverClick(box->button(QMessageBox::Ok));
             deliverText(box->windowHandle(), "20");
             deliverClick(be.widget(*win, "?OK"));
         }},
    };
    drive(be, std::move(steps), [&] {
        WindowManager w("Rates", WindowDef{.title = "Rates",
                                           .at = {0, 0, 200, 50},
                                           .controls = {prompt("?PROMPT:RATE", "&Depreciation Rate ", {4, 6, 80, 10}),
                                                        entry("?RATE", "@N6.2", {90, 6, 40, 12}, Var(rate)),
                                                        button("?OK", "&Save", {40, 30, 50, 14}),
                                                        button("?CANCEL", "E&xit", {100, 30, 50, 14})}});
        w.okControl = "?OK";
        w.cancelControl = "?CANCEL";
        w.Run();
    });
    EXPECT_EQ(rate.toString(2), "20.00");
}

// Esc on a form with typing asks whether to save; Alt+N, typed at once,
// reaches the program before the question shows (a loaded machine): it is
// the question's No all the same, as it is when it comes a moment later, and
// the form closes without saving.
TEST(QtBackend, AnAnswerTypedBeforeTheQuestionShowsAnswersIt) {
    test::TempDataDir dir;
    QtBackend be;
    std::string asset;
    Button answer = Button::None;
    Window* win = nullptr;
    auto assetEdit = [&] { return qobject_cast<QLineEdit*>(be.widget(*win, "?ASSET")); };
    std::vector<Step> steps = {
        {"the form",
         [&] {
             win = openWindow("Update Disposal");
             return win && onScreen(assetEdit()) && assetEdit()->hasFocus() && be.waitsForUser();
         },
         [&] {
             QWindow* w = assetEdit()->window()->windowHandle();
             deliverText(w, "ZZ");
             deliverKey(w, Qt::Key_Escape, QString());
             deliverKey(w, Qt::Key_N, "n", Qt::AltModifier);
         }},
        // The question answered, the window after the form.
        {"the form closed", [&] { return openWindow("Done") && onScreen(be.widget(*openWindow("Done"), "?EXIT")); },
         [&] { QTest::mouseClick(be.widget(*openWindow("Done"), "?EXIT"), Qt::LeftButton); }},
    };
    drive(be, std::move(steps), [&] {
        typing::SaveQuestionForm f(false);
        EXPECT_NE(f.Run(), Response::Completed);
        asset = f.asset;
        answer = f.answer;
        Window done(WindowDef{
            .title = "Done", .at = {0, 0, 100, 30}, .controls = {button("?EXIT", "E&xit", {10, 8, 50, 14})}});
        done.open();
        for (Event e = done.waitEvent(); !e.is(EventKind::Accepted, "?EXIT") && e.kind != EventKind::CloseDown;
             e = done.waitEvent()) {
        }
    });
    EXPECT_EQ(answer, Button::No);
    EXPECT_EQ(asset, "ZZ");
}
