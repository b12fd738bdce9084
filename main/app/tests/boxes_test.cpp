// The count import as the clerk meets it under the Qt backend, and the main
// program's message boxes as the display shows them.
//
// The import: from the menu through the import type, the file dialog typed
// into through the X server, the assignment window as drawn (its title, its
// own picture behind the controls whatever wallpaper the company names, each
// control's caption, tip and alignment, the lists' headings, widths and
// cells), the picture entry, and the progress window of the run (its title,
// its thermometer and its two lines) until the clerk cancels it.
//
// The boxes: each opened through the window that raises it, read as drawn:
// the caption the X server holds, the icon as painted, the buttons' texts,
// the default button and the text whole.
//
// With QM_BOXES_SHOTS naming a folder, the test saves what the screen shows
// there at each step.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <string>
#include <vector>

#include "framefixture.h"
#include "qm/frame/app.h"
#include "qm/frame/areas.h"
#include "qm/frame/procedures.h"
#include "qm/inv/windows.h"
#include "qm/dict/handdown.h"
#include "qm/picture.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/tablelock.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "qm/ui/runtime.h"
#include "qtframe.h"
#include "qtsteps.h"
#include "../src/reportservices.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using qm::test::At;
using qm::test::Drawn;
using qm::test::Key;
using qm::test::XInput;

namespace {

void look(const std::string& name) { shot(name.c_str(), "QM_BOXES_SHOTS"); }

// A message box as its window's description gives it.
struct Box {
    std::string caption;  // "" for a box without one
    QMessageBox::Icon icon;
    std::string text;     // whole, one line per "|"
    std::vector<const char*> buttons = {"OK"};
    const char* byDefault = "OK";
};

// The box on the display, read as drawn: the caption the X server holds, the
// icon the box paints, its buttons left to right and the one Return presses.
void expectBox(QMessageBox* mb, const Box& want) {
    ASSERT_NE(mb, nullptr);
    EXPECT_EQ(Drawn::titleOf(mb), want.caption);
    EXPECT_EQ(mb->text().toStdString(), want.text);
    auto* icon = mb->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    ASSERT_NE(icon, nullptr);
    if (want.icon == QMessageBox::NoIcon) {
        EXPECT_TRUE(!icon->isVisible() || icon->pixmap().isNull()) << "the box paints an icon";
    } else {
        EXPECT_TRUE(icon->isVisible());
        const QStyle::StandardPixmap kind = want.icon == QMessageBox::Critical      ? QStyle::SP_MessageBoxCritical
                                            : want.icon == QMessageBox::Warning     ? QStyle::SP_MessageBoxWarning
                                            : want.icon == QMessageBox::Information ? QStyle::SP_MessageBoxInformation
                                                                                    : QStyle::SP_MessageBoxQuestion;
        const int size = mb->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, mb);
        const QPixmap standard = mb->style()->standardIcon(kind, nullptr, mb).pixmap(size, size);
        EXPECT_TRUE(icon->pixmap().toImage() == standard.toImage())
            << "the box does not paint the icon asked for (" << int(want.icon) << ")";
    }
    QList<QAbstractButton*> shown = mb->buttons();
    std::sort(shown.begin(), shown.end(), [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    std::vector<std::string> texts;
    std::string byDefault;
    for (QAbstractButton* b : shown) {
        const std::string t = b->text().remove('&').toStdString();
        texts.push_back(t);
        if (auto* p = qobject_cast<QPushButton*>(b); p && p->isDefault()) byDefault = t;
    }
    EXPECT_EQ(texts, std::vector<std::string>(want.buttons.begin(), want.buttons.end()));
    EXPECT_EQ(byDefault, want.byDefault);
    EXPECT_EQ(qm::test::boxTextFault(mb), "") << "the text as drawn";
}

// The button of a box with this text.
QAbstractButton* boxButton(QMessageBox* mb, const char* text) {
    for (QAbstractButton* b : mb->buttons())
        if (b->text().remove('&') == QString::fromUtf8(text)) return b;
    return nullptr;
}

// A picture of the data folder, where the windows find theirs.
QString picture(const char* name) {
    return QString::fromStdString((std::filesystem::current_path() / name).string());
}

// Whether the canvas behind a window's controls shows `file` scaled over it.
bool showsPicture(QtBackend& be, Window& w, const char* file) {
    QWidget* canvas = be.clientWidget(w);
    QImage drawn(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    canvas->render(&drawn, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    const QPixmap pic(picture(file));
    if (pic.isNull()) return false;
    QImage expected(canvas->size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.drawPixmap(expected.rect(), pic);
    painter.end();
    return drawn == expected;
}

// A list as drawn: its headings, their widths in dialog units of the list's
// font (the last runs to the list's edge), the headings drawn from their
// left with no indent, and the first row's cells as painted.
struct ListDrawn {
    const char* id;
    std::vector<const char*> headings;
    std::vector<int> widths;
    std::vector<const char*> firstRow;
};

void expectList(QtBackend& be, Window& w, const ListDrawn& l) {
    SCOPED_TRACE(l.id);
    auto* view = qobject_cast<QTreeView*>(be.widget(w, l.id));
    ASSERT_NE(view, nullptr);
    QHeaderView* h = view->header();
    ASSERT_EQ(h->count(), int(l.headings.size()));
    const double unit = QFontMetricsF(h->font())
                            .horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) /
                        52.0 / 4.0;
    const Drawn drawn(be, w);
    for (int i = 0; i < h->count(); ++i) {
        SCOPED_TRACE("column " + std::to_string(i + 1));
        const auto heading = view->model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString().toStdString();
        EXPECT_EQ(heading, l.headings[std::size_t(i)]);
        const int width = int(std::lround(l.widths[std::size_t(i)] * unit));
        if (i + 1 < h->count()) EXPECT_EQ(h->sectionSize(i), width);
        else EXPECT_GE(h->sectionSize(i), width);
        const qm::test::DrawnText ht = drawn.headingText(l.id, i);
        ASSERT_TRUE(ht.found()) << "no heading drawn";
        EXPECT_EQ(ht.indent, 0);
        const std::string cell = view->model()->index(0, i).data().toString().toStdString();
        EXPECT_EQ(cell, l.firstRow[std::size_t(i)]);
        EXPECT_EQ(drawn.cellText(l.id, 0, i).found(), !cell.empty()) << "the first row's cell as painted";
    }
}

class BoxesQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", {"PWL:PHYSICALINVENTORY"});
        addAccount("clerk", "1", "Secret1");
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
};

constexpr const char* kType = "Select Import Type";
constexpr const char* kAssign = "Assign fields for Import...";
constexpr const char* kPictureTitle = "Enter Picture...";
constexpr const char* kProgress = "Importing Records";
constexpr int kCounts = 4000;

// The control of an open window with this id, on the display in the active
// window; null while there is none. A window manager places a new window
// and gives it the focus a moment after it is shown: a click made before
// falls where the window no longer stands.
QWidget* shown(QtBackend& be, const char* title, const char* id) {
    QWidget* c = readyControl(be, title, id);
    return c && c->window()->isActiveWindow() ? c : nullptr;
}

}  // namespace

// The count import through the menu, with a file of the test's own whose
// first line names the count's fields: the assignment window and the
// progress window as drawn, against their window's description, and the
// boxes on the way.
TEST_F(BoxesQtTest, TheCountImportWindowsAsTheClerkMeetsThem) {
    {
        // The company names wallpapers for every kind of window; the import
        // windows keep their own picture.
        Direct com("Company");
        ASSERT_TRUE(com.t.setPhysical().ok());
        ASSERT_TRUE(com.t.next().ok());
        com.rec()["COM:WALLWINDOW"] = "F09";
        com.rec()["COM:WALLFORM"] = "F05";
        com.rec()["COM:WALLBROWSE"] = "F05";
        ASSERT_TRUE(com.t.put().ok());
    }
    {
        // Enough counts that the run lasts a while: the clerk cancels it.
        std::ofstream f(dir.path() / "COUNT.CSV", std::ios::binary);
        f << "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\r\n";
        for (int i = 1; i <= kCounts; ++i) f << "\"A" << 10000 + i << "\",\"L1\",80000,1\r\n";
    }
    QtBackend be;
    QtFrameServices services(be);
    XInput x(&be);
    Window* frame = nullptr;
    auto click = [&](const char* title, const char* id) {
        QWidget* c = shown(be, title, id);
        ASSERT_NE(c, nullptr) << id;
        x.click(c, At::Middle);
    };
    auto assign = [] { return openWindow(kAssign); };
    auto progressBar = [&]() -> QProgressBar* {
        Window* p = openWindow(kProgress);
        return p ? qobject_cast<QProgressBar*>(be.widget(*p, "?PROGRESS:THERMOMETER")) : nullptr;
    };
    int added = 0;

    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.insert(steps.end(), {
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "Import Data From Barcode Scanner")->trigger(); }},
        {"the import type", [&] { return shown(be, kType, "?APPEND") && shown(be, kType, "?START"); },
         [&] {
             Window& w = *openWindow(kType);
             EXPECT_TRUE(showsPicture(be, w, kWheat)) << "the import type does not show its own picture";
             click(kType, "?APPEND");
         }},
        // The clerk sees the choice taken before pressing Start. (Sent at
        // once, the two clicks lose the first under openbox: it holds the
        // pointer on each press to focus the window, and the release, let
        // go after the move to Start, falls off the radio button, which
        // Qt rightly takes for no click.)
        {"Append chosen",
         [&] {
             auto* append = qobject_cast<QAbstractButton*>(shown(be, kType, "?APPEND"));
             return x.settled() && append && append->isChecked();
         },
         [&] { click(kType, "?START"); }},
        {"the file dialog", [&] { return x.settled() && shown(be, "Import File", "?FILE:NAME"); },
         [&] {
             x.click(shown(be, "Import File", "?FILE:NAME"), At::Middle);
             x.type("COUNT.CSV");
             x.key(Key::Return);
         }},
        {"the assignment window", [&] { return x.settled() && !openWindow("Import File") && shown(be, kAssign, "?OK"); },
         [&] {
             Window& w = *assign();
             look("import-assign");
             const Drawn d(be, w);
             EXPECT_EQ(d.title(), kAssign);
             EXPECT_TRUE(showsPicture(be, w, kWheat)) << "the window does not show its own picture";
             struct Captioned {
                 const char* id;
                 const char* caption;
                 const char* tip;
             };
             const Captioned buttons[] = {{"?NEXT", "&Next", "Next record"},
                                          {"?ASSIGN", "&Assign", "Assign fields"},
                                          {"?PICTURE", "&Picture", "Change picture format of field"},
                                          {"?AUTO", "A&uto", "Assign fields automatically"},
                                          {"?UNASSIGN", "&Unassign", "Unassign fields"},
                                          {"?STRIPHEADER", " Strip &header record (field names)", ""},
                                          {"?OK", "&OK", ""},
                                          {"?EXIT", "E&xit", ""}};
             for (const Captioned& c : buttons) {
                 SCOPED_TRACE(c.id);
                 auto* b = qobject_cast<QAbstractButton*>(be.widget(w, c.id));
                 ASSERT_NE(b, nullptr);
                 EXPECT_TRUE(b->isVisible() && b->isEnabled());
                 EXPECT_EQ(b->text().toStdString(), c.caption);
                 EXPECT_EQ(b->toolTip().toStdString(), c.tip);
             }
             EXPECT_FALSE(qobject_cast<QCheckBox*>(be.widget(w, "?STRIPHEADER"))->isChecked());
             auto* prompt = qobject_cast<QLabel*>(be.widget(w, "?RECORDNO:PROMPT"));
             ASSERT_NE(prompt, nullptr);
             EXPECT_EQ(prompt->text().toStdString(), "Record # :");
             EXPECT_EQ(d.alignment("?RECORDNO:PROMPT"), Qt::AlignLeft);
             auto* number = qobject_cast<QLabel*>(be.widget(w, "?RECORDNO"));
             ASSERT_NE(number, nullptr);
             EXPECT_EQ(number->text().trimmed().toStdString(), "1");
             // The first line's names as the fields' values; the second
             // line's unquoted date and quantity make those fields numeric.
             expectList(be, w, {"?IMPORTLIST", {"Import Field", "Picture", "Value"}, {50, 40, 80},
                                {"Field_1", "Alpha-num", "PHY:AssetNo"}});
             expectList(be, w, {"?TARGETLIST", {"Target Field", "=", "Import Field"}, {64, 10, 90},
                                {"PHY:AssetNo", "", ""}});
             auto* fields = qobject_cast<QTreeView*>(be.widget(w, "?IMPORTLIST"));
             EXPECT_EQ(fields->model()->index(2, 1).data().toString().toStdString(), "Numeric");
             EXPECT_EQ(fields->model()->index(3, 1).data().toString().toStdString(), "Numeric");
             // The controls in their order: Tab goes through them so.
             std::vector<std::string> order;
             QWidget* first = be.widget(w, "?IMPORTLIST");
             for (QWidget* f = first;;) {
                 for (const Control& c : w.controls())
                     if (be.widget(w, c.id) == f && (f->focusPolicy() & Qt::TabFocus)) order.push_back(c.id);
                 f = f->nextInFocusChain();
                 if (!f || f == first) break;
             }
             EXPECT_EQ(order, (std::vector<std::string>{"?IMPORTLIST", "?TARGETLIST", "?NEXT", "?ASSIGN", "?PICTURE",
                                                        "?AUTO", "?UNASSIGN", "?STRIPHEADER", "?OK", "?EXIT"}));
             click(kAssign, "?OK");
         }},
        {"nothing assigned yet", [&] { return x.settled() && visibleBox(); },
         [&] {
             look("import-nothing-assigned");
             expectBox(visibleBox(), {"No Fields Selected for Import!", QMessageBox::Information,
                                      "You must select one or more fields to import."});
             x.click(boxButton(visibleBox(), "OK"), At::Middle);
         }},
        {"the picture entry", [&] { return x.settled() && !visibleBox() && shown(be, kAssign, "?PICTURE"); },
         [&] { click(kAssign, "?PICTURE"); }},
        {"a picture typed without its @", [&] { return x.settled() && shown(be, kPictureTitle, "?PICTURE"); },
         [&] {
             Window& p = *openWindow(kPictureTitle);
             look("import-picture");
             EXPECT_EQ(Drawn(be, p).title(), kPictureTitle);
             EXPECT_EQ(qobject_cast<QLabel*>(be.widget(p, "?PICTURE:PROMPT"))->text().toStdString(), "Picture:");
             EXPECT_EQ(qobject_cast<QLineEdit*>(be.widget(p, "?PICTURE"))->text().trimmed().toStdString(), "@S1000");
             EXPECT_EQ(qobject_cast<QAbstractButton*>(be.widget(p, "?OK"))->text().toStdString(), "&OK");
             EXPECT_EQ(qobject_cast<QAbstractButton*>(be.widget(p, "?CANCEL"))->text().toStdString(), "&Cancel");
             x.click(shown(be, kPictureTitle, "?PICTURE"), At::Middle);
             x.key(Key::End);
             for (int i = 0; i < 8; ++i) x.key(Key::BackSpace);
             x.type("d2");
             x.key(Key::Tab);
         }},
        {"the picture refused", [&] { return x.settled() && visibleBox(); },
         [&] {
             look("import-picture-refused");
             expectBox(visibleBox(), {"Invalid Picture!", QMessageBox::Information, "Pictures must begin with \"@\""});
             x.click(boxButton(visibleBox(), "OK"), At::Middle);
         }},
        {"the picture entry again", [&] { return x.settled() && !visibleBox() && shown(be, kPictureTitle, "?CANCEL"); },
         [&] { click(kPictureTitle, "?CANCEL"); }},
        {"the fields assigned by their names",
         [&] { return x.settled() && !openWindow(kPictureTitle) && shown(be, kAssign, "?AUTO"); },
         [&] {
             // Cancel left the picture as it was.
             EXPECT_EQ(assign()->control("?IMPORTLIST").rows.at(0).cells.at(1), "Alpha-num");
             click(kAssign, "?AUTO");
         }},
        {"every target assigned",
         [&] { return x.settled() && qobject_cast<QCheckBox*>(be.widget(*assign(), "?STRIPHEADER"))->isChecked(); },
         [&] {
             Window& w = *assign();
             look("import-auto");
             expectList(be, w, {"?TARGETLIST", {"Target Field", "=", "Import Field"}, {64, 10, 90},
                                {"PHY:AssetNo", "=", "Field_1"}});
             // The "=" stands in the middle of its column.
             const qm::test::DrawnText eq = Drawn(be, w).cellText("?TARGETLIST", 0, 1);
             EXPECT_LE(std::abs(eq.left - eq.right), 1);
             click(kAssign, "?OK");
         }},
        {"the run's progress window, a percentage shown",
         [&] {
             QProgressBar* bar = progressBar();
             return bar && onScreen(bar) && bar->value() > 0;
         },
         [&] {
             Window& p = *openWindow(kProgress);
             look("import-progress");
             const Drawn d(be, p);
             EXPECT_EQ(d.title(), kProgress);
             QProgressBar* bar = progressBar();
             EXPECT_EQ(bar->minimum(), 0);
             EXPECT_EQ(bar->maximum(), 100);
             EXPECT_FALSE(bar->isTextVisible() && bar->text().isEmpty());
             auto* line = qobject_cast<QLabel*>(be.widget(p, "?PROGRESS:USERSTRING"));
             auto* percent = qobject_cast<QLabel*>(be.widget(p, "?PROGRESS:PCTTEXT"));
             ASSERT_TRUE(line && percent);
             EXPECT_EQ(line->text().toStdString(), "");
             // The percentage in three places, as the bar stands.
             EXPECT_EQ(percent->text().toStdString(),
                       Picture("@N3").formatNumber(Decimal(bar->value())) + "% Completed");
             EXPECT_EQ(d.alignment("?PROGRESS:PCTTEXT"), Qt::AlignHCenter);
             auto* cancel = qobject_cast<QAbstractButton*>(be.widget(p, "?PROGRESS:CANCEL"));
             ASSERT_NE(cancel, nullptr);
             EXPECT_EQ(cancel->text().toStdString(), "Cancel");
             x.click(cancel, At::Middle);
         }},
        // Cancel closes the progress window, then the file and the
        // assignment window, with no box on the way.
        {"the run cancelled, back at the import type",
         [&] {
             return x.settled() && !openWindow(kProgress) && !openWindow(kAssign) && !visibleBox() &&
                    shown(be, kType, "?EXIT");
         },
         [&] {
             look("import-cancelled");
             added = int(Direct("PhyInven").count());
             EXPECT_GT(added, 0);
             EXPECT_LT(added, kCounts);
             click(kType, "?EXIT");
         }},
        {"the import type closes", [&] { return x.settled() && !openWindow(kType); },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
    // The records added before the cancel stay, the header line not among them.
    EXPECT_EQ(Direct("PhyInven").count(), added);
}

namespace {

// A box and the button the clerk answers it with.
struct Answered {
    Box box;
    const char* answer = "OK";
};

// A window of the program, what the clerk does in it, the boxes that come
// in their order, and how the clerk leaves the window after them.
struct Raised {
    const char* procedure;
    Request request;
    const char* title;  // of the window; nullptr for a procedure whose box comes before any window
    std::function<void(QtBackend&, Window&)> act;
    std::vector<Answered> boxes;
    const char* exit = nullptr;  // nullptr: the last answer closes the window
    std::vector<Answered> onExit = {};  // the boxes leaving the window brings
    std::function<void()> run = {};     // what starts it, when it is no procedure of the registry
};

auto press(const char* id) {
    return [id](QtBackend& be, Window& w) { QTest::mouseClick(be.widget(w, id), Qt::LeftButton); };
}
// Types into entries, each left with Tab, then presses `then` (none for "").
auto typeAndPress(std::vector<std::pair<const char*, const char*>> entries, const char* then = "") {
    return [entries, then](QtBackend& be, Window& w) {
        for (const auto& [id, text] : entries) {
            typeInto(be, w, id, text);
            QTest::keyClick(be.widget(w, id), Qt::Key_Tab);
        }
        if (*then) QTest::mouseClick(be.widget(w, then), Qt::LeftButton);
    };
}
// Empties an entry, leaves it with Tab, then presses `then`.
auto emptyAndPress(const char* id, const char* then) {
    return [id, then](QtBackend& be, Window& w) {
        typeInto(be, w, id, "");
        QTest::keyClick(be.widget(w, id), Qt::Key_Delete);
        QTest::keyClick(be.widget(w, id), Qt::Key_Tab);
        QTest::mouseClick(be.widget(w, then), Qt::LeftButton);
    };
}
auto keyInList(const char* id, Qt::Key key) {
    return [id, key](QtBackend& be, Window& w) {
        QWidget* list = be.widget(w, id);
        list->setFocus();
        QTest::keyClick(list, key);
    };
}

constexpr auto kNone = QMessageBox::NoIcon;
const Box kSaveRecord = {"Save Record", QMessageBox::Question, "Do you want to save the changes to this record?",
                         {"Yes", "No", "Cancel"}, "Cancel"};
const char* const kPurgeBlank = "Purge date cannot be blank.  Please enter a valid date or click cancel to exit ";

}  // namespace

// The boxes of the main program's own windows, each raised as the clerk
// raises it, as the display shows it.
TEST_F(BoxesQtTest, TheProgramsMessageBoxesShowTheirCaptionIconButtonsAndText) {
    dict::setProgram(dict::Program::Tarnwick);
    dict::handDownToRuntime();
    // A location; an asset bought for nothing (its book value is nil), out on
    // assignment; one whose register shows depreciation its schedule lacks;
    // an acquisition method; January closed, February open.
    const std::vector<std::pair<const char*, std::vector<std::pair<const char*, std::string>>>> records = {
        {"Location", {{"LOC:Code", "L1"}, {"LOC:Desctription", "Head office"}}},
        {"Asset", {{"ASS:AssetNo", "A1"}, {"ASS:Description", "Oak desk"}, {"ASS:Quantity", "1"}}},
        {"Asset", {{"ASS:AssetNo", "A2"}, {"ASS:Quantity", "1"}, {"ASS:DepYtd", "10.00"}}},
        {"Custody", {{"CUS:CUSTODIANID", "E1"}, {"CUS:NAME", "Maintenance Team"}}},
        {"Assignm", {{"ASM:AssetNo", "A1"}, {"ASM:CustodianID", "E1"},
                     {"ASM:StartDate", std::to_string(dayNumber(2024, 1, 2))}}},
        {"AcqMtd", {{"ACQ:CODE", "PU"}, {"ACQ:DESC", "Purchase"}}},
        {"Period", {{"PER:MONTH", std::to_string(dayNumber(2024, 1, 31))}, {"PER:PERIOD", "1"}, {"PER:STATUS", "C"}}},
        {"Period", {{"PER:MONTH", std::to_string(dayNumber(2024, 2, 29))}, {"PER:PERIOD", "2"}, {"PER:STATUS", "O"}}},
    };
    for (const auto& [table, fields] : records) {
        Direct t(table);
        t.rec().clear();
        for (const auto& [field, text] : fields) t.rec().fromText(t.rec().field(field), text);
        ASSERT_TRUE(t.t.add().ok()) << table;
    }
    const std::vector<Raised> cases = {
        // Code tables: the rate checks, the save question, a duplicate code,
        // an add without the right.
        {"UpdCategory", Request::Insert, "Update Category", typeAndPress({{"?CAT:DEPRATE", "100.01"}}),
         {{{"", kNone, "Invalid selection.  Depreciation Rate cannot be more than 100.00% "}}}, "?CANCEL"},
        {"UpdTaxCategory", Request::Insert, "Update Tax Category", typeAndPress({{"?TAX:AARATE", "100.01"}}),
         {{{"", kNone, "Annual Allowance Rate cannot be more that 100.00%"}}}, "?CANCEL"},
        {"UpdLocation", Request::Insert, "Update Location", typeAndPress({{"?LOC:CODE", "L9"}}, "?CANCEL"),
         {{kSaveRecord, "No"}}},
        {"UpdLocation", Request::Insert, "Update Location", typeAndPress({{"?LOC:CODE", "L1"}}, "?OK"),
         {{{"Duplicate Key Error", QMessageBox::Warning, "Adding this record creates a duplicate entry for the key: LOC:CodeKey"}}},
         "?CANCEL", {{kSaveRecord, "No"}}},
        {"ViewLocation", Request::None, "Browse Location", keyInList("?BROWSE:1", Qt::Key_Insert),
         {{{"", kNone, "You have no right to perform Add Record function."}}}, "?CLOSE"},
        {"ViewMonthEnd", Request::None, "Browse Month End Dates", keyInList("?BROWSE:1", Qt::Key_Delete),
         {{{"", kNone, "You have no right to perform Delete Record function."}}}, "?CLOSE"},
        {"ViewAcquisition", Request::None, "Browse Acquisition", press("?DELETE:3"),
         {{{"Confirm Delete", QMessageBox::Question, "Are you sure you want to delete the highlighted record?",
            {"Yes", "No"}, "No"},
           "No"}},
         "?CLOSE"},
        // A code table another user holds: the browse does not open and the
        // program goes on, so its box does not say that the program ends.
        {"ViewLocation-held", Request::None, nullptr, {},
         {{{"Access Denied", QMessageBox::Warning, "Could not get write access to Location so trying read-only."}},
          {{"File Access Error", QMessageBox::Critical, "File Location could not be opened.  Error: File Is Locked."}}},
         nullptr, {}, [] {
             qm::test::TableLock held(dict::findTable("Location")->def.fileName());
             procedures().get("ViewLocation")();
         }},
        // The company form takes no new record and deletes none.
        {"UpdateCompany", Request::Insert, nullptr, {},
         {{{"Invalid Request", QMessageBox::Warning, "This form cannot be used to insert a record"}}}},
        {"UpdateCompany", Request::Delete, nullptr, {},
         {{{"Invalid Request", QMessageBox::Warning, "This form cannot be used to delete a record"}}}},
        // A level code the system keeps: the form closes storing nothing.
        {"UpdLevelCode", Request::Insert, "Record will be Added", typeAndPress({{"?PWL:LEVELCODE", "xxx"}}),
         {{{"", kNone, "This code is reserved by system. Please use another code"}}}},

        // The periodic runs' refusals.
        {"MthEndProcess", Request::None, "Month End Processing",
         typeAndPress({{"?MONTHENDDATE", "31/01/2024"}, {"?LASTYEAREND", "31/12/2023"}}, "?OKBUTTON"),
         {{{"Entry Error Message", QMessageBox::Warning,
            shown("Month End Process for this period was performed and completed earlier. ||Please ensure you have "
                  "entered the correct month end date. ||You are only allowed to perform Month End Processing for open "
                  "periods |and it must be carried out sequentially i.e. after processing Period 1, |the period to "
                  "perform next should be Period 2 and so on... | ")}}},
         "?CANCEL"},
        {"MthEndProcess", Request::None, "Month End Processing", emptyAndPress("?MONTHENDDATE", "?OKBUTTON"),
         {{{"", kNone, "Month End Date field or Last Year End field  cannot be blank."}}}, "?CANCEL"},
        // No twelfth period: the date stays blank.
        {"YearEndProcess", Request::None, "Year End Processing", press("?OKBUTTON"),
         {{{"", kNone, "Year End Date field cannot be blank. "}}}, "?CANCEL"},
        {"PurgeScrap", Request::None, "Purge Scrapped & Disposed Assets", press("?OKBUTTON"),
         {{{"", kNone, kPurgeBlank}}}, "?CANCEL"},
        {"PurgeHistAct", Request::None, "Purge User Logon History", press("?OKBUTTON"), {{{"", kNone, kPurgeBlank}}},
         "?CANCEL"},
        {"ChangeMasterPassword", Request::None, "Change Master Password", typeAndPress({{"?PWORDA", "Bad1"}}),
         {{{"", kNone, "Invalid Password, please try again."}}}, "?CANCEL"},
        // A blank current password: its own refusal, then the save's.
        {"ChangeMasterPassword", Request::None, "Change Master Password", press("?SAVE"),
         {{{"", kNone, "Current Password field cannot be empty, please re-enter data"}},
          {{"", kNone, "Error processing, please re-enter data"}}},
         "?CANCEL"},
        // The company writes dates dd/mm/yyyy.
        {"PrnDisposalJournal", Request::None, "Print Asset Disposal Posting Journal",
         typeAndPress({{"?STARTDATE", "31/12/2006"}, {"?ENDDATE", "01/01/2006"}}, "?BUTTON3"),
         {{{"", kNone, "Invalid selection.  FROM: field cannot be greater than TO: field "}}}, "?CANCELBUTTON"},
        // An empty count file: the dialog again.
        {"ImportAssetsA", Request::None, "Import File", typeAndPress({{"?FILE:NAME", "EMPTY.CSV"}}, "?FILE:OK"),
         {{{"Attention!", QMessageBox::Information, "That file is empty!  Please pick another file."}}},
         "?FILE:CANCEL", {}, [] { inv::ImportAssetsA(); }},
        {"DataCheck", Request::None, "Data Integrity Check", press("?PROCEED"),
         {{{"Warning", QMessageBox::Warning,
            shown("There were errors detected during the integrity check. ||Please click the Report Button to print the "
                  "Variance Report. ||The next step is to manually edit the asset register balances |or detailed "
                  "depreciation/capital allowance schedules.  You can |do so via the Edit Depreciation or Edit Capital "
                  "Allowance |under the Assets pull-down menu.|")}}},
         "?EXIT"},
        // The transactions' posting refusals.
        {"UpdValue", Request::Insert, "Record will be Added", typeAndPress({{"?AVD:ASSETNO", "A1"}}, "?POST"),
         {{{"", kNone, "Asset already disposed or fully depreciated. Please select another asset."}}}, "?CANCEL"},
        {"UpdDisposal", Request::Insert, "Record will be Added", press("?POST"),
         {{{"", kNone, "Asset No field or Date field or Disposal Type field cannot be blank. "}}}, "?CANCEL"},
        {"UpdTransfer", Request::Insert, "Record will be Added",
         typeAndPress({{"?TRA:OLDASSETNO", "A1"}, {"?TRA:NEWASSETNO", "A2"}, {"?TRA:UNIT", "2"}}, "?POST"),
         {{{"", kNone,
            "Units transferred cannot be equal to 0 or more than the existing quantity.  Posting process aborted. "}}},
         "?CANCEL"},
        // An asset out on assignment is not free for another.
        {"UpdAssignment", Request::Insert, "Record will be Added", typeAndPress({{"?ASM:ASSETNO", "A1"}}),
         {{{"", kNone, "Invalid entry. This equipment is not available for assignment.  Please try again. "}}},
         "?CANCEL"},
    };
    std::ofstream(dir.path() / "EMPTY.CSV", std::ios::binary);
    for (const Raised& c : cases) {
        SCOPED_TRACE(c.procedure);
        const ProcedureFn fn = c.run ? ProcedureFn(c.run) : procedures().get(c.procedure);
        ASSERT_TRUE(fn) << "no procedure " << c.procedure;
        QtBackend be;
        std::vector<Step> steps;
        if (c.title)
            steps.push_back({"the window on the display",
                             [&] { return !visibleBox() && readyControl(be, c.title, c.exit ? c.exit : "?CANCEL"); },
                             [&] { c.act(be, *openWindow(c.title)); }});
        // Each box is a new one: the one answered before has gone.
        auto answered = std::make_shared<QPointer<QMessageBox>>();
        int n = 0;
        auto boxSteps = [&](const std::vector<Answered>& boxes) {
            for (const Answered& a : boxes) {
                const std::string name = std::string(c.procedure) + "-box" + std::to_string(++n);
                steps.push_back({name,
                                 [answered] {
                                     QMessageBox* mb = visibleBox();
                                     return mb && mb != answered->data();
                                 },
                                 [&a, name, answered] {
                                     QMessageBox* mb = visibleBox();
                                     look(name);
                                     expectBox(mb, a.box);
                                     QAbstractButton* b = boxButton(mb, a.answer);
                                     ASSERT_NE(b, nullptr) << a.answer;
                                     *answered = mb;
                                     QTest::mouseClick(b, Qt::LeftButton);
                                 }});
            }
        };
        boxSteps(c.boxes);
        if (c.exit)
            steps.push_back({"the window again", [&] { return !visibleBox() && readyControl(be, c.title, c.exit); },
                             [&] { clickControl(be, c.title, c.exit); }});
        boxSteps(c.onExit);
        qm::test::drive(be, std::move(steps), [&] {
            WindowRequest() = c.request;
            fn();
        });
    }
}

// The logon's boxes as the clerk meets them: a user ID without an account,
// a wrong password, and the confirmation; none has a caption or an icon.
TEST_F(BoxesQtTest, TheLogonsBoxesAsTheClerkMeetsThem) {
    QtBackend be;
    QtFrameServices services(be);
    Window* frame = nullptr;
    auto logon = [] { return openWindow(kLogonTitle); };
    auto logonReady = [&] { return !visibleBox() && logon() && onScreen(be.widget(*logon(), "?PWORD1")); };
    // What the clerk types (nullptr: leaves the entry as it is) and the box
    // that follows: a user ID alone is left with Tab, a password is sent
    // with OK.
    struct Attempt {
        const char* user;
        const char* password;
        const char* box;
    };
    const Attempt attempts[] = {
        {"nobody", nullptr, "Invalid User ID, please try again."},
        {"clerk", "Wrong1", "     Incorrect User ID or password, try again!"},
        {nullptr, "Secret1", "Password confirmed, press OK to proceed"},
    };
    std::vector<Step> steps;
    for (const Attempt& a : attempts) {
        steps.push_back({std::string("the logon window for ") + a.box, logonReady, [&be, &logon, a] {
                             Window& w = *logon();
                             if (a.user) typeInto(be, w, "?USERID", a.user);
                             if (a.password) {
                                 typeInto(be, w, "?PWORD1", a.password);
                                 QTest::mouseClick(be.widget(w, "?OKBUTTON"), Qt::LeftButton);
                             } else {
                                 QTest::keyClick(be.widget(w, "?USERID"), Qt::Key_Tab);
                             }
                         }});
        steps.push_back({a.box, [] { return visibleBox() != nullptr; }, [a] {
                             expectBox(visibleBox(), {"", QMessageBox::NoIcon, a.box});
                             QTest::mouseClick(boxButton(visibleBox(), "OK"), Qt::LeftButton);
                         }});
    }
    steps.insert(steps.end(), {
        {"the frame with its splash window",
         [&] {
             frame = openWindow([](const Window& w) { return w.title().rfind("Quillmark - ", 0) == 0; });
             Window* splash = openWindow(kSplashTitle);
             return !visibleBox() && frame && splash && onScreen(be.widget(*splash, "?REGION1"));
         },
         [&] { QTest::mouseClick(be.widget(*openWindow(kSplashTitle), "?REGION1"), Qt::LeftButton); }},
        {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
         [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
    });
    runThrough(be, std::move(steps));
}

// A logon beside another process that holds the logon's table for reading
// (a walk of ACTIVITY.TPS or HISTACT.TPS under way: no write of it can be
// committed) or whole (no read of it either), or a read lock on the lock
// file: after the confirmation one box says which table failed and how (a
// read or a change, never the driver's inner step), or what holds the lock
// file, and that nothing was written, its whole text on the screen as
// drawn; the logon window stays, the user ID kept and the cursor in the
// emptied password entry; once the hold ends the password typed again logs
// the clerk on. Typed and clicked through the X server. (Run on a screen
// 1280 pixels wide and on one 1024 wide.)
TEST_F(BoxesQtTest, ALogonBesideAHeldTableOrLockFileSaysWhyAndGoesThroughOnceTheHoldEnds) {
    using Hold = qm::test::TableLock::Hold;
    const int keptWait = db::lockWaitMs();
    db::setLockWaitMs(100);
    const std::filesystem::path lockFile =
        std::filesystem::absolute(dir.path() / db::kFolderLockFile).lexically_normal();
    const std::string confirmed = "Password confirmed, press OK to proceed";
    const auto notUpdated = [](const char* table) {
        return "    Login failure.  The logon cannot be recorded: An error (File Is Locked) was experienced when "
               "making changes to the " + std::string(table) +
               " file.||    Nothing was written.  Enter your password and press OK to try again.";
    };
    struct Case {
        const char* name;
        std::function<std::unique_ptr<qm::test::OtherProcess>()> hold;
        const char* caption;
        QMessageBox::Icon icon;
        std::function<std::string(pid_t)> text;  // of the holder's process
        bool whole = false;                      // a table held whole
    };
    constexpr auto kWarning = QMessageBox::Warning;
    const Case cases[] = {
        {"ACTIVITY.TPS held for reading", [] { return std::make_unique<TableHolder>("Activity", Hold::Reading); },
         "Record was not updated", kWarning, [&](pid_t) { return notUpdated("Activity"); }},
        {"HISTACT.TPS held for reading", [] { return std::make_unique<TableHolder>("HistAct", Hold::Reading); },
         "Record was not updated", kWarning, [&](pid_t) { return notUpdated("HistAct"); }},
        {"ACTIVITY.TPS held whole", [] { return std::make_unique<TableHolder>("Activity", Hold::Whole); },
         "File Access Error", QMessageBox::Critical,
         [&](pid_t) {
             return std::string("    Login failure.  The logon cannot be recorded: File Activity could not be opened.  "
                                "Error: File Is Locked.||    Nothing was written.  Enter your password and press OK to "
                                "try again.");
         },
         true},
        {"HISTACT.TPS held whole", [] { return std::make_unique<TableHolder>("HistAct", Hold::Whole); },
         "Record was not updated", kWarning, [&](pid_t) { return notUpdated("HistAct"); }, true},
        {"QUILLMARK.LCK read-locked", [&] { return std::make_unique<LockFileReader>(lockFile); }, "Warning", kWarning,
         [&](pid_t pid) {
             return "    Login failure.  The logon cannot be recorded: Another process holds a read lock on the lock "
                    "file " + lockFile.string() + " (byte 0 and every byte after it, held by process " +
                    std::to_string(pid) +
                    "), which no program of the system takes: a process that only reads the data folder keeps the "
                    "programs from it.  End that process, then try again.||    Nothing was written.";
         }},
    };
    {
        // The programs that ran in the folder before made its lock file.
        db::FolderLock before;
        ASSERT_TRUE(before.shared(dir.path().string()).ok());
    }
    // The files of a folder in use, which the holder opens.
    for (const char* table : {"Activity", "HistAct"}) Direct made(table);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetGlobals();
        AppErrors().clearHistory();
        // A hold of a whole table begins once the logon window has its
        // tables open (before, it would keep the window from opening).
        std::unique_ptr<qm::test::OtherProcess> holder;
        std::string text;
        const auto hold = [&] {
            holder = c.hold();
            ASSERT_TRUE(holder->held());
            text = c.text(holder->pid());
        };
        if (!c.whole) hold();
        ASSERT_TRUE(c.whole || holder->held());
        // The program holds the folder as its start does, beside the hold.
        db::FolderLock program;
        ASSERT_TRUE(program.shared(dir.path().string()).ok());
        QtBackend be;
        QtFrameServices services(be);
        XInput x(&be);
        Window* frame = nullptr;
        auto logon = [] { return openWindow(kLogonTitle); };
        // A control of the logon window, on the screen in the active window.
        auto control = [&](const char* id) -> QWidget* {
            Window* w = logon();
            QWidget* e = w ? be.widget(*w, id) : nullptr;
            return onScreen(e) && e->window()->isActiveWindow() ? e : nullptr;
        };
        auto entryText = [&](const char* id) { return qobject_cast<QLineEdit*>(control(id))->text().toStdString(); };
        auto box = [&](bool confirmation) {
            QMessageBox* mb = x.settled() ? visibleBox() : nullptr;
            return mb && (mb->text().toStdString() == confirmed) == confirmation ? mb : nullptr;
        };
        auto answer = [&] { x.click(boxButton(visibleBox(), "OK"), At::Middle); };
        auto typed = [&] { return x.settled() && control("?PWORD1") && entryText("?PWORD1") == "Secret1"; };
        auto pressOk = [&] { x.click(control("?OKBUTTON"), At::Middle); };
        std::vector<Step> steps = {
            // The cursor starts in the user-ID entry. OK is clicked once the
            // password shows: a window manager that holds a click back to
            // focus the window would let the keys overtake it.
            {"the logon window, the cursor in the user-ID entry",
             [&] { return x.settled() && !visibleBox() && control("?USERID") && control("?USERID")->hasFocus(); },
             [&] {
                 if (c.whole) hold();
                 x.type("clerk");
                 x.key(Key::Tab);
                 x.type("Secret1");
             }},
            {"the password typed", typed, pressOk},
            {"the confirmation", [&] { return box(true); }, answer},
            {"the box of the hold", [&] { return box(false); },
             [&] {
                 look(std::string("logon-held-") + c.name);
                 expectBox(visibleBox(), {c.caption, c.icon, qm::frame::test::shown(text)});
                 holder->kill();
                 EXPECT_EQ(Direct("Activity").count(), 0);
                 EXPECT_EQ(Direct("HistAct").count(), 0);
                 answer();
             }},
            {"the logon window again, the cursor in the password entry",
             [&] { return x.settled() && !visibleBox() && control("?PWORD1") && control("?PWORD1")->hasFocus(); },
             [&] {
                 EXPECT_EQ(entryText("?USERID"), "clerk");
                 EXPECT_EQ(entryText("?PWORD1"), "");
                 x.type("Secret1");
             }},
            {"the password typed again", typed, pressOk},
            {"the confirmation again", [&] { return box(true); }, answer},
            {"the frame with its splash window",
             [&] {
                 frame = openWindow([](const Window& w) { return w.title().rfind("Quillmark - ", 0) == 0; });
                 Window* splash = openWindow(kSplashTitle);
                 return x.settled() && !visibleBox() && frame && splash && onScreen(be.widget(*splash, "?REGION1"));
             },
             [&] { x.click(be.widget(*openWindow(kSplashTitle), "?REGION1"), At::Middle); }},
            {"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
             [&] { findAction(be.frame()->menuBar(), "E&xit")->trigger(); }},
        };
        runThrough(be, std::move(steps));
        std::vector<std::string> said;
        for (const ShownMessage& m : AppErrors().history()) said.push_back(m.text);
        EXPECT_EQ(said, (std::vector<std::string>{confirmed, qm::frame::test::shown(text), confirmed}));
        // The second try logged the clerk on, and the exit logged the clerk out.
        EXPECT_EQ(Direct("Activity").count(), 0);
        const auto his = Direct("HistAct").all();
        EXPECT_EQ(his.size(), 1u);
        for (const db::Record& h : his) EXPECT_EQ(h.num(h.field("HIS:LOGOUTDATE")), kToday);
        Direct gone("HistAct");
        ASSERT_TRUE(gone.t.setPhysical().ok());
        while (gone.t.next()) ASSERT_TRUE(gone.t.erase().ok());
    }
    db::setLockWaitMs(keptWait);
}

namespace {

// A count the table holds already, as the clerk's earlier import left it.
void holdCount(const char* assetNo) {
    Direct count("PhyInven");
    count.rec().clear();
    count.rec()["PHY:AssetNo"] = assetNo;
    count.rec()["PHY:Quantity"] = 1;
    ASSERT_TRUE(count.t.add().ok());
}

// The clerk's way from the file dialog to "&OK": the file typed in, every
// target assigned by "A&uto"; `beforeOk` runs just before OK is pressed.
std::vector<Step> assignEveryTargetFrom(QtBackend& be, const char* file, std::function<void()> beforeOk = {}) {
    return {
        {"the file dialog", [&be] { return readyControl(be, "Import File", "?FILE:OK") != nullptr; },
         [&be, file] {
             typeInto(be, *openWindow("Import File"), "?FILE:NAME", file);
             clickControl(be, "Import File", "?FILE:OK");
         }},
        {"the assignment window", [&be] { return !openWindow("Import File") && readyControl(be, kAssign, "?AUTO"); },
         [&be] { clickControl(be, kAssign, "?AUTO"); }},
        {"every target assigned",
         [&be] { return qobject_cast<QCheckBox*>(be.widget(*openWindow(kAssign), "?STRIPHEADER"))->isChecked(); },
         [&be, beforeOk] {
             if (beforeOk) beforeOk();
             clickControl(be, kAssign, "?OK");
         }},
    };
}

constexpr const char* kCountHeader = "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\r\n";

}  // namespace

// The count import's refusal of a run, as drawn: a line whose asset number
// the table counts already (Append). The assignment window closes after it.
TEST_F(BoxesQtTest, AnImportRefusedByTheTableShowsItsBox) {
    dict::setProgram(dict::Program::Tarnwick);
    dict::handDownToRuntime();
    holdCount("A1");
    std::ofstream(dir.path() / "AGAIN.CSV", std::ios::binary)
        << kCountHeader << "\"A2\",\"L1\",0,1\r\n\"A1\",\"L2\",0,1\r\n";
    QtBackend be;
    std::vector<Step> steps = assignEveryTargetFrom(be, "AGAIN.CSV");
    steps.push_back({"the refusal", [] { return visibleBox() != nullptr; }, [&] {
                         look("import-refused");
                         expectBox(visibleBox(), {"Error!", QMessageBox::Warning,
                                                  shown("Cannot add record!||(#40 - Creates Duplicate Key)")});
                         QTest::mouseClick(boxButton(visibleBox(), "OK"), Qt::LeftButton);
                     }});
    qm::test::drive(be, std::move(steps), inv::ImportAssetsA);
    // The line before the refused one stays beside the earlier count.
    EXPECT_EQ(Direct("PhyInven").count(), 2);
}

// Overwrite while another user holds the count table, from the import type
// on: the one box saying the lock was refused, with the driver's number and
// text for a held file; then the assignment window closes as after a run
// and the import type's window is back. The earlier count stays.
TEST_F(BoxesQtTest, AnOverwriteWhileAnotherUserHoldsTheTableIsRefusedWithOneBox) {
    dict::setProgram(dict::Program::Tarnwick);
    dict::handDownToRuntime();
    holdCount("OLD");
    std::ofstream(dir.path() / "NEW.CSV", std::ios::binary) << kCountHeader << "\"A1\",\"L1\",0,1\r\n";
    constexpr const char* kType = "Select Import Type";
    QtBackend be;
    std::optional<qm::test::TableLock> held;
    std::vector<Step> steps = {
        {"the import type", [&] { return readyControl(be, kType, "?OVERWRITE") != nullptr; },
         [&] { clickControl(be, kType, "?OVERWRITE"); }},
        {"Overwrite chosen",
         [&] { return qobject_cast<QAbstractButton*>(be.widget(*openWindow(kType), "?OVERWRITE"))->isChecked(); },
         [&] { clickControl(be, kType, "?START"); }},
    };
    for (Step& s : assignEveryTargetFrom(be, "NEW.CSV", [&] {
             held.emplace(dict::findTable("PhyInven")->def.fileName());
             AppErrors().clearHistory();
         }))
        steps.push_back(std::move(s));
    steps.push_back({"the refusal", [] { return visibleBox() != nullptr; }, [&] {
                         look("import-locked");
                         expectBox(visibleBox(),
                                   {"Cannot LOCK Target!", QMessageBox::Critical, "Error #32 - File Is Locked"});
                         QTest::mouseClick(boxButton(visibleBox(), "OK"), Qt::LeftButton);
                     }});
    steps.push_back({"the import type again",
                     [&] { return visibleBox() || (!openWindow(kAssign) && readyControl(be, kType, "?EXIT")); },
                     [&] {
                         ASSERT_EQ(visibleBox(), nullptr) << "a further box: " << Drawn::titleOf(visibleBox());
                         held.reset();
                         clickControl(be, kType, "?EXIT");
                     }});
    qm::test::drive(be, std::move(steps), inv::ImportData);
    held.reset();
    std::vector<std::string> titles;
    for (const ShownMessage& m : AppErrors().history()) titles.push_back(m.title);
    EXPECT_EQ(titles, std::vector<std::string>{"Cannot LOCK Target!"});
    std::vector<std::string> counts;
    for (const db::Record& r : Direct("PhyInven").all()) counts.push_back(std::string(r.text(r.field("PHY:AssetNo"))));
    EXPECT_EQ(counts, std::vector<std::string>{"OLD"});
}

// A report of the main program that reads the company record when the
// record is gone (the company table emptied while the window that starts
// the report stands open): the run shows the runtime's stop, OK ends the
// program in order (the logout written, exit code 1) and nothing was shown
// in a preview, printed or written to a file.
TEST_F(BoxesQtTest, AReportThatCannotReadTheCompanyStopsTheProgramInOrder) {
    addLevel("2", {"PWL:VIEWUSERLOGONHISTORY", "PWL:INTEGRITYCHECK"});
    addAccount("auditor", "2", "Secret2");
    addHistory("clerk", "1", dayNumber(2024, 3, 1), timeOf(8, 0), dayNumber(2024, 3, 1), timeOf(17, 0));
    constexpr const char* kHistory = "Browse User Logon History";
    constexpr const char* kSelection = "Print User Logon History";
    struct Case {
        const char* name;
        const char* menu;                 // the command that opens the first window
        std::vector<std::pair<const char*, const char*>> windows;  // title and button, clicked in turn
        std::vector<std::pair<const char*, const char*>> entries;  // typed into the last window
    };
    const Case cases[] = {
        {"LogonHistoryByUserIDRpt", "View User Logon &History",
         {{kHistory, "?BUTTON6"}, {kSelection, "?BUTTON3:2"}},
         {{"?MAINSTARTUSER", "auditor"}, {"?MAINENDUSER", "clerk"}, {"?MAINSTARTDATE", "01/03/2024"},
          {"?MAINENDDATE", "05/03/2024"}}},
        {"VarianceByAssetNoRpt", "Data &Integrity Check", {{"Data Integrity Check", "?REPORT"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The auditor's logons of an earlier case go (the clock stands still).
            Direct his("HistAct");
            ASSERT_TRUE(his.t.setPhysical().ok());
            while (his.t.next()) {
                if (his.rec().text(his.rec().field("HIS:UserID")) == "auditor") {
                    ASSERT_TRUE(his.t.erase().ok());
                }
            }
            Direct com("Company");
            if (com.count() == 0) {
                com.rec().clear();
                com.rec()["COM:Name"] = "Tarnwick Holdings Ltd";
                com.rec()["COM:DateFormat"] = "C";
                ASSERT_TRUE(com.t.add().ok());
            }
        }
        QtBackend be;
        QtFrameServices services(be);
        const auto reports = installReportServices(be);
        XInput x(&be);
        Window* frame = nullptr;
        std::vector<Step> steps = logOn(be, "auditor", "Secret2", frame);
        steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                         [&] { findAction(be.frame()->menuBar(), c.menu)->trigger(); }});
        for (std::size_t i = 0; i < c.windows.size(); ++i) {
            const auto [title, button] = c.windows[i];
            const bool last = i + 1 == c.windows.size();
            steps.push_back({title, [&be, title, button] { return shown(be, title, button) != nullptr; },
                             [&, title, button, last] {
                                 if (last) {
                                     for (const auto& [id, text] : c.entries) {
                                         typeInto(be, *openWindow(title), id, text);
                                         QTest::keyClick(be.widget(*openWindow(title), id), Qt::Key_Tab);
                                     }
                                     // The company table is emptied behind the window's back.
                                     Direct com("Company");
                                     ASSERT_TRUE(com.t.setPhysical().ok());
                                     while (com.t.next()) ASSERT_TRUE(com.t.erase().ok());
                                     ASSERT_EQ(com.count(), 0);
                                 }
                                 x.click(shown(be, title, button), At::Middle);
                             }});
        }
        steps.push_back({"the stop", [] { return visibleBox() != nullptr; }, [&] {
                             look(std::string("stop-") + c.name);
                             expectBox(visibleBox(), {"Error", QMessageBox::Critical,
                                                      "Company: No Further Record  Press OK to end this application"});
                             EXPECT_EQ(openWindow("Report Preview"), nullptr);
                             x.click(boxButton(visibleBox(), "OK"), At::Middle);
                         }});
        runThrough(be, std::move(steps), 1);
        // The frame's end ran: the auditor is logged out.
        EXPECT_EQ(Direct("Activity").count(), 0);
        for (const db::Record& his : Direct("HistAct").all()) {
            if (his.text(his.field("HIS:UserID")) == "auditor") {
                EXPECT_NE(his.num(his.field("HIS:LOGOUTDATE")), 0);
            }
        }
        // Nothing was written to a file.
        for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
            const std::string ext = f.path().extension().string();
            EXPECT_TRUE(ext != ".pdf" && ext != ".PDF" && ext != ".xml" && ext != ".htm" && ext != ".html")
                << f.path();
        }
    }
}
