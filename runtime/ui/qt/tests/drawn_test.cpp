// What the backend draws is what the window model says, read back from the
// widgets and the X server (on a virtual display and, as ui_qt_wm, under a
// window manager): a text the model centres stands centred, a list column
// is as wide as the window gives it with its header's indent, underlined
// where the column says so, a window keeps its size whatever its title, and
// an empty caption stays empty.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QMessageBox>
#include <QTest>
#include <QTreeView>

#include <cstdlib>

#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tempdir.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"

using namespace qm;
using namespace qm::ui;

namespace {

constexpr const char* kLongTitle = "Print Capital Allowance Fixed Asset Schedule by Tax Category";

// With QM_UI_SHOTS naming a folder, the screen is saved there.
void look(const char* name) {
    if (const char* dir = std::getenv("QM_UI_SHOTS"); dir && *dir)
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(dir) + "/" + name + ".png");
}

}  // namespace

TEST(QtBackend, WhatTheModelSaysIsWhatIsDrawn) {
    test::TempDataDir dir;
    QtBackend be;
    std::string caption = "Record will be Added", amount = "12.50";
    Button answer = Button::None;
    auto procedure = [&] {
        Window w(WindowDef{
            .title = kLongTitle,
            .at = {0, 0, 150, 110},
            .sizeGiven = true,
            .controls = {display("?CAPTION", "@s40", {4, 4, 142, 10}, Var(caption)).asCentred(),
                         display("?AMOUNT", "@n10.2", {4, 16, 60, 10}, Var(amount)),
                         display("?LEFT", "@s10", {70, 16, 60, 10}, Var(caption)),
                         list("?LIST", {4, 30, 142, 60},
                              {ListColumn{.header = "Code", .width = 30, .indent = 10, .picture = "@s3", .headerIndent = 1,
                                          .underlined = true},
                               ListColumn{.header = "Code", .width = 27, .align = Align::Center, .indent = 0,
                                          .picture = "@s2", .underlined = true},
                               ListColumn{.header = "Code", .width = 30, .picture = "@s20", .headerIndent = 4},
                               ListColumn{.header = "Code", .width = 20, .picture = "@s5"}}),
                         button("?BOX", "Box", {4, 94, 40, 14}),
                         button("?CLOSE", "Close", {50, 94, 40, 14})}});
        w.open();
        w.setRows("?LIST", {ListRow{.cells = {"IB", "01", "Industrial", "10.00"}},
                            ListRow{.cells = {"AM", "AM", "Plant", "25.00"}}});
        Window quiet(WindowDef{.title = "", .at = {0, 0, 80, 30}, .modal = false,
                               .controls = {button("?OK", "OK", {20, 8, 40, 14})}});
        quiet.open();
        for (Event e = w.waitEvent(); !e.is(EventKind::Accepted, "?CLOSE") && e.kind != EventKind::CloseDown;
             e = w.waitEvent())
            if (e.is(EventKind::Accepted, "?BOX")) answer = Message("The files were archived!", "", Icon::Information);
    };
    Window* w = nullptr;
    std::vector<test::Step> steps = {
        {"the windows", [&] {
             w = test::openWindow(kLongTitle);
             Window* q = test::openWindow("");
             return w && q && test::onScreen(be.windowWidget(*w)) && test::onScreen(be.windowWidget(*q));
         },
         [&] {
             look("drawn");
             test::Drawn d(be, *w);
             // Alignment as the model has it.
             EXPECT_EQ(d.alignment("?CAPTION"), Qt::AlignHCenter);
             EXPECT_EQ(d.alignment("?AMOUNT"), Qt::AlignRight);
             EXPECT_EQ(d.alignment("?LEFT"), Qt::AlignLeft);
             // The size its design gives whatever its title; the title whole for the window manager.
             EXPECT_EQ(d.client(), (Rect{0, 0, 150, 110}));
             EXPECT_EQ(d.title(), kLongTitle);
             EXPECT_EQ(d.geometry("?CLOSE"), (Rect{50, 94, 40, 14}));
             // Column widths as given: the codes fit beside their indents (the indent stands on one
             // side only).
             auto* view = qobject_cast<QTreeView*>(d.widget("?LIST"));
             ASSERT_NE(view, nullptr);
             const std::vector<int> widths = d.columnWidths("?LIST");
             ASSERT_EQ(widths.size(), 4u);
             EXPECT_EQ(widths[0], 30) << "codes of " << view->fontMetrics().horizontalAdvance("AM") << " pixels";
             EXPECT_EQ(widths[1], 27);
             EXPECT_EQ(widths[2], 30);
             // Indents as painted: the first column's cells 10 units in, its heading 1; the centred
             // column's codes mid-cell; the third column's heading 4 units in, its cells none.
             for (int row : {0, 1}) {
                 const test::DrawnText first = d.cellText("?LIST", row, 0), centred = d.cellText("?LIST", row, 1),
                                       third = d.cellText("?LIST", row, 2);
                 ASSERT_TRUE(first.found() && centred.found() && third.found()) << "row " << row;
                 EXPECT_EQ(first.indent, 10) << "row " << row;
                 EXPECT_EQ(centred.indent, 0) << "row " << row;
                 EXPECT_LE(std::abs(centred.left - centred.right), 2) << "row " << row;
                 EXPECT_EQ(third.indent, 0) << "row " << row;
             }
             EXPECT_EQ(d.headingText("?LIST", 0).indent, 1);
             EXPECT_EQ(d.headingText("?LIST", 2).indent, 4);
             EXPECT_EQ(d.headingText("?LIST", 3).indent, 0);
             // The first two headings underlined (one indented, one not), the others plain.
             for (int col = 0; col < 4; ++col)
                 EXPECT_EQ(d.headingText("?LIST", col).underlined, col < 2) << "heading " << col;
             // An empty title stays empty.
             EXPECT_EQ(test::Drawn(be, *test::openWindow("")).title(), "");
             QTest::mouseClick(d.widget("?BOX"), Qt::LeftButton);
         }},
        {"the box", [&] { return test::visibleBox() != nullptr; },
         [&] {
             QMessageBox* mb = test::visibleBox();
             look("drawn-box");
             EXPECT_EQ(test::Drawn::titleOf(mb), "") << "an empty caption, not the program's name";
             QTest::mouseClick(mb->button(QMessageBox::Ok), Qt::LeftButton);
         }},
        {"answered", [&] { return answer == Button::Ok; },
         [&] { QTest::mouseClick(be.widget(*w, "?CLOSE"), Qt::LeftButton); }},
    };
    test::drive(be, std::move(steps), procedure);
}

// Colours a procedure gives a control and later clears, and an entry's error
// colour once its value is taken, are drawn as set and then not at all: a
// control whose colours were cleared (at a key typed through the X server)
// is drawn as its twin beside it, which was never given any, pixel for
// pixel as the screen shows them.
TEST(QtBackend, AControlWhoseColoursAreClearedIsDrawnInItsDefaultLookAgain) {
    test::TempDataDir dir;
    QtBackend be;
    test::XInput x(&be);
    struct Pair {
        const char* what;
        std::string id;  // the coloured control; its twin is id + "B"
        bool error = false;  // coloured by the error colour rather than its own
    };
    const std::vector<Pair> pairs = {{"a button", "?BTN"},      {"a prompt", "?PRM"},   {"a display", "?DSP"},
                                     {"an entry", "?ENT"},      {"a check box", "?CHK"}, {"a list", "?LST"},
                                     {"a spin box", "?SPN"},    {"a drop list", "?DRP"},
                                     {"an entry in error", "?ERR", true}};
    const Colors marked{.fg = 0xFFFFFF, .bg = 0x808080, .selectedFg = 0xFFFF00, .selectedBg = 0x000080};
    std::string text = "Thirty", code = "Jan";
    long long year = 2026, on = 1;
    bool cleared = false;
    auto procedure = [&] {
        std::vector<Control> controls = {entry("?FOCUS", "@s10", {4, 4, 60, 11}, Var(text))};
        int row = 0;
        auto both = [&](auto make) {
            const int y = 18 + 16 * row++;
            controls.push_back(make("", Rect{4, y, 80, 13}));
            controls.push_back(make("B", Rect{100, y, 80, 13}));
        };
        both([&](const std::string& b, Rect at) { return button("?BTN" + b, "31", at); });
        both([&](const std::string& b, Rect at) { return prompt("?PRM" + b, "&Month", at); });
        both([&](const std::string& b, Rect at) { return display("?DSP" + b, "@s10", at, Var(text)); });
        both([&](const std::string& b, Rect at) { return entry("?ENT" + b, "@s10", at, Var(text)); });
        both([&](const std::string& b, Rect at) { return check("?CHK" + b, "Closed", at, Var(on)); });
        both([&](const std::string& b, Rect at) {
            at.h = 30;
            row++;
            return list("?LST" + b, at, {ListColumn{.header = "Code", .width = 30, .picture = "@s3"}});
        });
        both([&](const std::string& b, Rect at) { return spin("?SPN" + b, "@n-6", at, Var(year), -99999, 999999); });
        both([&](const std::string& b, Rect at) { return dropList("?DRP" + b, at, Var(code), {"Jan", "Feb"}); });
        both([&](const std::string& b, Rect at) { return entry("?ERR" + b, "@s10", at, Var(text)); });
        Window w(WindowDef{.title = "Colours", .at = {0, 0, 190, 18 + 16 * row + 4}, .sizeGiven = true,
                           .alerts = {key::Down, key::Esc}, .controls = std::move(controls)});
        w.open();
        for (const char* l : {"?LST", "?LSTB"})
            w.setRows(l, {ListRow{.cells = {"Jan"}}, ListRow{.cells = {"Feb"}}});
        for (const Pair& p : pairs)
            p.error ? w.setError(p.id, true) : w.setColors(p.id, marked);
        for (Event e = w.waitEvent(); e.kind != EventKind::CloseDown; e = w.waitEvent()) {
            if (!e.is(EventKind::AlertKey)) continue;
            if (e.key == key::Esc) break;
            for (const Pair& p : pairs)
                p.error ? w.setError(p.id, false) : w.setColors(p.id, {});
            cleared = true;
        }
    };
    Window* w = nullptr;
    // The pairs whose two controls the screen shows alike (`alike`) or
    // apart; the others are named in `off`.
    std::string off;
    auto drawn = [&](bool alike) {
        off.clear();
        for (const Pair& p : pairs) {
            const QImage a = test::shownPixels(be.widget(*w, p.id)), b = test::shownPixels(be.widget(*w, p.id + "B"));
            if (a.isNull() || b.isNull() || (a == b) != alike) off += std::string(off.empty() ? "" : ", ") + p.what;
        }
        return off.empty();
    };
    std::vector<test::Step> steps = {
        {"the window", [&] {
             w = test::openWindow("Colours");
             return w && test::onScreen(be.windowWidget(*w)) && be.windowWidget(*w)->isActiveWindow();
         },
         [&] { x.moveTo(be.widget(*w, "?FOCUS"), QPoint(2, 2)); }},
        {"every coloured control drawn apart from its twin", [&] { return x.settled() && drawn(false); },
         [&] {
             look("colours-set");
             x.key(test::Key::Down);
         }},
        {"the colours cleared", [&] { return x.settled() && cleared; }, [] {}},
        {"every control drawn as its twin once its colours are cleared", [&] { return drawn(true); },
         [&] {
             look("colours-cleared");
             x.key(test::Key::Escape);
         }},
    };
    test::drive(be, std::move(steps), procedure, x.onItsWay());
    EXPECT_EQ(off, "") << "drawn otherwise than their twins";
}
