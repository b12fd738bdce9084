// Clicks into the number and date entries of the program's forms, as a
// clerk makes them: a click at the left, the middle or the right of the text
// an entry shows, then the value typed, and Save. Each value is stored as
// typed, whatever the entry showed before and wherever the click fell. And
// leaving a form by Esc or Exit just after typing into a code entry: where
// Exit stores, a code no record carries is looked up first.
//
// The clicks reach the window through the display's input path at the
// point under the text; the keys are typed into the entry with the focus.
// The look-up on the location transfer form is worked through the X server.
//
// With QM_CLICKS_SHOTS naming a folder, the test saves what the screen shows
// there before each Save.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "framefixture.h"
#include "qm/picture.h"
#include "qtframe.h"
#include "qtsteps.h"
#include "formsqt.h"
#include "qm/test/windowrows.h"
#include "qm/test/xinput.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using qm::test::At;
using qm::test::Key;
using qm::test::XInput;

namespace {

// Where a click falls in an entry's text.
using Where = qm::test::At;

// A left click at `at` (the widget's coordinates), handed to the widget's
// window as the display hands it a click: the toolkit finds the widget under
// the point and moves the focus as for a real click.
void clickAt(QWidget* w, QPoint at) {
    QWindow* win = w->window()->windowHandle();
    ASSERT_NE(win, nullptr);
    QTest::mouseClick(win, Qt::LeftButton, {}, win->mapFromGlobal(w->mapToGlobal(at)));
}

QPoint inText(QLineEdit* e, Where where) { return qm::test::textPoint(e, where); }

class ClicksQtTest : public FormsQtTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ClicksQtTest, AValueTypedAfterAClickIntoItsEntryIsStoredAsTyped) {
    const FormCase& fc = GetParam();
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    auto line = [&](const char* id) -> QLineEdit* {
        Window* w = theForm();
        auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
        return onScreen(e) && e->isEnabled() ? e : nullptr;
    };
    // Every number and date entry the clerk can type into, for the check
    // that the cases reach them all.
    auto open = std::make_shared<std::vector<std::string>>();
    auto clicked = std::make_shared<std::vector<std::string>>();
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), fc.menu)->trigger(); }});
    const Where places[] = {Where::Left, Where::Middle, Where::Right};
    for (std::size_t r = 0; r < fc.records.size(); ++r) {
        const Where where = places[r % 3];
        steps.push_back({std::string("the browse for record ") + std::to_string(r + 1),
                         [&] { return !theForm() && readyControl(be, fc.browse, "?INSERT:3"); },
                         [&] { clickControl(be, fc.browse, "?INSERT:3"); }});
        for (const Field& f : fc.records[r]) {
            const std::string what = std::string(f.id) + " (" + nameOf(where) + ")";
            if (f.tab > 0)
                steps.push_back({"the tab of " + what,
                                 [&] {
                                     Window* w = theForm();
                                     return w && qobject_cast<QTabWidget*>(be.widget(*w, "?SHEET1"));
                                 },
                                 [&, f] {
                                     auto* sheet = qobject_cast<QTabWidget*>(be.widget(*theForm(), "?SHEET1"));
                                     QTabBar* bar = sheet->tabBar();
                                     ASSERT_TRUE(bar->isVisible());
                                     clickAt(bar, bar->tabRect(f.tab - 1).center());
                                 }});
            if (f.how == How::Keys) {
                steps.push_back({what, [&, f] { return line(f.id) != nullptr; },
                                 [&, f] { enterText(be, theForm()->title(), f.id, f.typed); }});
                continue;
            }
            if (f.how == How::Press) {
                steps.push_back({what, [&, f] { return theForm() && readyControl(be, theForm()->title(), f.id); },
                                 [&, f] {
                                     QWidget* c = readyControl(be, theForm()->title(), f.id);
                                     clickAt(c, QPoint(8, c->height() / 2));
                                 }});
                continue;
            }
            steps.push_back({"a click into " + what, [&, f] { return line(f.id) != nullptr; },
                             [&, f, where, clicked] {
                                 QLineEdit* e = line(f.id);
                                 clicked->push_back(f.id);
                                 clickAt(e, inText(e, where));
                             }});
            steps.push_back({"the focus in " + what,
                             [&, f] { return line(f.id) && line(f.id)->hasFocus() && theForm()->focus() == f.id; },
                             [&, f] { QTest::keyClicks(line(f.id), f.typed); }});
        }
        // The form's controls, for reading the stored record through their
        // pictures once the form has closed.
        auto controls = std::make_shared<std::vector<Control>>();
        steps.push_back({std::string("Save for record ") + std::to_string(r + 1),
                         [&] { return theForm() && readyControl(be, theForm()->title(), "?OK"); },
                         [&, r, open, controls] {
                             Window* w = theForm();
                             open->clear();
                             for (const Control& c : w->controls()) {
                                 controls->push_back(c);
                                 if (numberOrDate(c) && !c.readOnly && w->enabledNow(c.id)) open->push_back(c.id);
                             }
                             std::string name = std::string(GetParam().name) + "-" + std::to_string(r + 1);
                             std::replace(name.begin(), name.end(), ' ', '-');
                             shot(name.c_str(), "QM_CLICKS_SHOTS");
                             QWidget* save = be.widget(*w, "?OK");
                             clickAt(save, save->rect().center());
                         }});
        // Where Exit stores and Save asks first (the transaction forms), the
        // answer is Yes.
        steps.push_back({std::string("Save done or asking for record ") + std::to_string(r + 1),
                         [] { return theForm() == nullptr || visibleBox() != nullptr; },
                         [] {
                             if (QMessageBox* box = visibleBox()) {
                                 EXPECT_EQ(box->text().toStdString(), "Do you want to save the changes to this record?");
                                 QAbstractButton* yes = box->button(QMessageBox::Yes);
                                 ASSERT_NE(yes, nullptr);
                                 clickAt(yes, yes->rect().center());
                             }
                         }});
        steps.push_back({std::string("record ") + std::to_string(r + 1) + " stored", [] { return theForm() == nullptr; },
                         [&, r, where, open, controls, clicked] {
                             const std::vector<Field>& fields = fc.records[r];
                             db::Table t(dict::findTable(fc.table)->def);
                             ASSERT_TRUE(t.open().ok());
                             const Control* key = nullptr;
                             for (const Control& c : *controls)
                                 if (c.id == fields[0].id) key = &c;
                             ASSERT_NE(key, nullptr);
                             const db::Record* found = nullptr;
                             std::vector<db::Record> all;
                             ASSERT_TRUE(t.setPhysical().ok());
                             while (t.next()) all.push_back(t.rec());
                             for (const db::Record& rec : all)
                                 if (storedAs(rec, *key) == typedAs(*key, fields[0].typed)) found = &rec;
                             ASSERT_NE(found, nullptr) << "no record for " << fields[0].typed;
                             for (const Field& f : fields)
                                 for (const Control& c : *controls) {
                                     if (c.id != f.id || f.how == How::Press) continue;
                                     EXPECT_EQ(storedAs(*found, c), typedAs(c, f.typed))
                                         << fc.name << " " << f.id << " after a click at the " << nameOf(where);
                                 }
                             // Every number and date entry open to the clerk was clicked into.
                             for (const std::string& id : *open)
                                 EXPECT_TRUE(std::find(clicked->begin(), clicked->end(), id) != clicked->end())
                                     << fc.name << ": no click into " << id;
                         }});
    }
    steps.push_back({"the browse closes",
                     [&] { return readyControl(be, fc.browse, "?CLOSE"); },
                     [&] { clickControl(be, fc.browse, "?CLOSE"); }});
    steps.push_back({"the frame alone", [&] { return openWindow(fc.browse) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }});
    runThrough(be, std::move(steps));
}

// Esc on the asset form just after a code was typed into an entry (one
// the code table does not hold) leaves without looking the code up: it
// asks whether to save, at once. So does a click on Exit.
TEST_F(FormsQtTest, LeavingAfterAnUnknownCodeAsksToSaveWithoutLookingItUp) {
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    const char* kBrowse = "Browse Asset Records";
    struct Leave {
        const char* how;
        std::function<void(QtBackend&)> act;
    };
    const Leave leaves[] = {
        {"Esc", [](QtBackend& be) { QTest::keyClick(be.frame()->windowHandle(), Qt::Key_Escape); }},
        {"a click on Exit",
         [](QtBackend& be) {
             QWidget* exit = be.widget(*theForm(), "?CANCEL");
             clickAt(exit, exit->rect().center());
         }},
    };
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] { findAction(be.frame()->menuBar(), "&Update Asset")->trigger(); }});
    for (const Leave& leave : leaves) {
        const std::string how = leave.how;
        steps.insert(steps.end(), {
            {"the asset browse before " + how, [&] { return !theForm() && readyControl(be, kBrowse, "?INSERT:3"); },
             [&] { clickControl(be, kBrowse, "?INSERT:3"); }},
            {"the form with the focus before " + how,
             [&] {
                 Window* w = theForm();
                 QWidget* e = w ? be.widget(*w, "?ASS:AssetNo") : nullptr;
                 return onScreen(e) && e->hasFocus();
             },
             [&, leave] {
                 // Typed quickly, through the window as the display hands keys on.
                 QWindow* win = be.frame()->windowHandle();
                 QTest::keyClick(win, Qt::Key_J, Qt::AltModifier);
                 QTest::keyClick(win, Qt::Key_J);
                 QTest::keyClick(win, Qt::Key_1);
                 QTest::keyClick(win, Qt::Key_Q, Qt::AltModifier);
                 QTest::keyClick(win, Qt::Key_Q);
                 leave.act(be);
             }},
            {"the question after " + how,
             [&] { return visibleBox() != nullptr || openWindow("Browse Acquisition") != nullptr; },
             [&, how] {
                 EXPECT_EQ(openWindow("Browse Acquisition"), nullptr) << "the code was looked up on " << how;
                 ASSERT_NE(visibleBox(), nullptr);
                 EXPECT_EQ(visibleBox()->text().toStdString(), "Do you want to save the changes to this record?");
                 EXPECT_EQ(theForm()->text("?ASS:SubObject"), "j1");
                 EXPECT_EQ(theForm()->text("?ASS:AcqMtd"), "q");
                 QTest::mouseClick(visibleBox()->button(QMessageBox::No), Qt::LeftButton);
             }},
        });
    }
    steps.insert(steps.end(), {
        {"back at the browse", [&] { return !theForm() && readyControl(be, kBrowse, "?CLOSE"); },
         [&] {
             EXPECT_EQ(openWindow("Browse Acquisition"), nullptr);
             clickControl(be, kBrowse, "?CLOSE");
         }},
        {"the browse closes", [&] { return openWindow(kBrowse) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
    EXPECT_EQ(Direct("Asset").count(), 3);
}

// On the location transfer form, where Exit stores: a destination no
// location carries, typed and left at once by Exit (a click on it, or its
// letter), opens the location look-up first, and Exit does nothing besides.
// Cancelled, the look-up leaves the form showing the origin cleared and
// nothing stored; a destination that exists, typed and left by Exit the
// same way, is taken with its origin and stored unposted, the asset where
// it was. The keys and clicks go through the X server.
struct ExitBy {
    const char* name;
    std::function<void(XInput&, QtBackend&)> press;
    friend void PrintTo(const ExitBy& e, std::ostream* os) { *os << e.name; }
};

class ExitStoresQtTest : public FormsQtTest, public ::testing::WithParamInterface<ExitBy> {};

TEST_P(ExitStoresQtTest, ExitLeavingADestinationNoLocationCarriesLooksItUpBeforeItStores) {
    add("Location", {{"LOC:Code", "A1"}, {"LOC:Desctription", "Stores"}});
    add("Location", {{"LOC:Code", "B2"}, {"LOC:Desctription", "Head office"}});
    add("Asset", {{"ASS:AssetNo", "PC-9"}, {"ASS:Description", "Laptop"}, {"ASS:Quantity", "1"},
                  {"ASS:Location", "A1"}, {"ASS:Status", "O"}});
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    const char* kBrowse = "Browse Asset Location Transfer Records";
    const char* kLookup = "Browse Location";
    auto settled = [&] { return xp && xp->settled(); };
    auto line = [&](const char* id) -> QLineEdit* {
        Window* w = theForm();
        auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
        return onScreen(e) && e->isEnabled() ? e : nullptr;
    };
    auto shows = [&](const char* id) {
        Window* w = theForm();
        auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
        return e ? e->text().toStdString() : std::string("(no entry)");
    };
    // The destination typed (over the whole text, which the entry shows
    // selected) and left at once by Exit.
    auto typedAndExit = [&](const char* code) {
        xp->type(code, pace());
        GetParam().press(*xp, be);
    };
    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&] {
             xp = std::make_unique<XInput>(&be);
             QAction* transfer = findAction(be.frame()->menuBar(), "&Transfer");
             ASSERT_NE(transfer, nullptr);
             for (QAction* a : transfer->menu()->actions())
                 if (a->text() == "&Location") a->trigger();
         }},
        {"the browse", [&] { return settled() && !theForm() && readyControl(be, kBrowse, "?INSERT:3"); },
         [&] { xp->click(readyControl(be, kBrowse, "?INSERT:3"), At::Middle); }},
        {"the new form", [&] { return settled() && line("?TFL:ASSETNO") && line("?TFL:ASSETNO")->hasFocus(); },
         [&] {
             xp->type("PC-9", pace());
             xp->key(Key::Tab);
         }},
        {"the asset with its origin", [&] { return settled() && shows("?TFL:FROMLOC") == "A1"; },
         [&] {
             xp->clickText(line("?TFL:TOLOC"), At::Middle);
             typedAndExit("ZZ");
         }},
        {"the look-up or the form closed",
         [&] { return settled() && (openWindow(kLookup) || !theForm()); },
         [&] {
             ASSERT_NE(openWindow(kLookup), nullptr) << "Exit stored ZZ without looking it up";
             EXPECT_EQ(Direct("TransLoc").count(), 0);
             xp->click(readyControl(be, kLookup, "?CLOSE"), At::Middle);
         }},
        {"back in the form", [&] { return settled() && !openWindow(kLookup) && theForm(); },
         [&] {
             EXPECT_EQ(Direct("TransLoc").count(), 0) << "Exit acted after the look-up";
             EXPECT_EQ(theForm()->focus(), "?TFL:TOLOC");
             EXPECT_EQ(shows("?TFL:TOLOC"), "ZZ");
             EXPECT_EQ(shows("?TFL:FROMLOC"), "") << "the origin the cancelled look-up cleared";
             typedAndExit("B2");
         }},
        {"stored", [&] { return settled() && !theForm(); },
         [&] {
             EXPECT_EQ(openWindow(kLookup), nullptr);
             xp->click(readyControl(be, kBrowse, "?CLOSE"), At::Middle);
         }},
        {"the frame alone", [&] { return settled() && !openWindow(kBrowse); },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
    using qm::test::Lines;
    EXPECT_EQ(qm::test::stored("TransLoc", {"TFL:AssetNo", "TFL:FromLoc", "TFL:ToLoc", "TFL:Posted"}),
              (Lines{"PC-9|A1|B2|0"}));
    EXPECT_EQ(qm::test::stored("Asset", {"ASS:AssetNo", "ASS:Location"}),
              (Lines{"PC-1|", "PC-2|", "PC-3|", "PC-9|A1"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, ClicksQtTest, ::testing::ValuesIn(kForms), formCaseName<FormCase>);
const ExitBy kExitBy[] = {
    {"AClick", [](XInput& x, QtBackend& be) { x.click(be.widget(*theForm(), "?CANCEL"), At::Middle); }},
    {"ItsLetter", [](XInput& x, QtBackend&) { x.alt('x'); }},
};
INSTANTIATE_TEST_SUITE_P(Exit, ExitStoresQtTest, ::testing::ValuesIn(kExitBy), formCaseName<ExitBy>);

}  // namespace
