// Clicks into the number and date entries of the program's forms, as a
// clerk makes them: a click at the left, the middle or the right of the text
// an entry shows, then the value typed, and Save. Each value is stored as
// typed, whatever the entry showed before and wherever the click fell. And
// leaving a form by Esc or Exit just after typing into a code entry.
//
// The clicks reach the window through the display's input path at the
// point under the text; the keys are typed into the entry with the focus.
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
#include <string>
#include <vector>

#include "framefixture.h"
#include "qm/picture.h"
#include "qtframe.h"
#include "qtsteps.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;

namespace {

enum class Where { Left, Middle, Right };
const char* nameOf(Where w) { return w == Where::Left ? "left" : w == Where::Middle ? "middle" : "right"; }

// A left click at `at` (the widget's coordinates), handed to the widget's
// window as the display hands it a click: the toolkit finds the widget under
// the point and moves the focus as for a real click.
void clickAt(QWidget* w, QPoint at) {
    QWindow* win = w->window()->windowHandle();
    ASSERT_NE(win, nullptr);
    QTest::mouseClick(win, Qt::LeftButton, {}, win->mapFromGlobal(w->mapToGlobal(at)));
}

// A point over the entry's text: in the left half of its first character
// (the caret would go before it), in the middle of the text, or just right
// of its last character. An empty entry: near its left edge, its middle,
// near its right edge.
QPoint inText(QLineEdit* e, Where where) {
    const int y = e->height() / 2;
    const int n = int(e->text().size());
    if (n == 0) return {where == Where::Left ? 4 : where == Where::Middle ? e->width() / 2 : e->width() - 4, y};
    // The first x at which the caret would stand at `k` or after.
    auto reaching = [&](int k) {
        for (int x = 0; x < e->width(); ++x)
            if (e->cursorPositionAt({x, y}) >= k) return x;
        return e->width() - 1;
    };
    const int left = std::max(0, reaching(1) - 1);
    const int right = std::min(e->width() - 1, reaching(n) + 1);
    return {where == Where::Left ? left : where == Where::Right ? right : (left + right) / 2, y};
}

// How the clerk fills a field: a click into the entry and the value typed;
// the value typed by the keyboard and Tab; a click on the control (a radio).
enum class How { Click, Keys, Press };

// One field of a form; `tab` is the sheet's tab it stands on (0 = none, or
// the one already shown).
struct Field {
    const char* id;
    const char* typed;
    How how = How::Click;
    int tab = 0;
};

// A form opened from a browse of the frame's menus for a new record: the
// fields in the order the clerk goes through them, in the table named.
struct FormCase {
    const char* name;
    const char* menu;
    const char* browse;
    const char* table;
    // The fields of each of the three records entered; the first field of a
    // record tells it from the others.
    std::vector<std::vector<Field>> records;
};

// The stored value of the field an entry holds (the entry's name without
// its "?"), as the entry's picture shows it.
std::string storedAs(const db::Record& r, const Control& c) {
    const int f = r.field(c.id.substr(1));
    const Picture* p = c.pic();
    if (p && p->kind() == PictureKind::Number) return p->formatNumber(r.dec(f));
    if (p && p->kind() == PictureKind::Date) return p->formatDate(int32_t(r.num(f)));
    return std::string(r.text(f));
}
// What the typed text stands for through the entry's picture.
std::string typedAs(const Control& c, const std::string& typed) {
    const Picture* p = c.pic();
    if (p && p->kind() == PictureKind::Number) return p->formatNumber(p->deformatNumber(typed).value());
    if (p && p->kind() == PictureKind::Date) return p->formatDate(p->deformatDate(typed).value());
    return typed;
}

bool numberOrDate(const Control& c) {
    const Picture* p = c.kind == ControlKind::Entry ? c.pic() : nullptr;
    return p && (p->kind() == PictureKind::Number || p->kind() == PictureKind::Date);
}

class FormsQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", {"PWL:ASSETUPDATE", "PWL:ASSETTRANSFER", "PWL:ASSETADDVALUE", "PWL:ASSETDISPOSAL",
                       "PWL:EDITTAXCATEGORY"});
        addAccount("clerk", "1", "Secret1");
        for (const char* no : {"PC-1", "PC-2", "PC-3"})
            add("Asset", {{"ASS:AssetNo", no}, {"ASS:Description", "Laptop"}, {"ASS:Quantity", "4"},
                          {"ASS:PurPrice", "1450.00"}, {"ASS:TaxValue", "1450.00"}, {"ASS:Category", "COMP"},
                          {"ASS:Type", "IT"}, {"ASS:Status", "O"}});
        add("Type", {{"TYP:Code", "IT"}, {"TYP:Description", "Computers"}});
        add("Category", {{"CAT:Code", "COMP"}, {"CAT:Description", "Computers"}, {"CAT:DepnMtd", "S"},
                         {"CAT:DepRate", "25.00"}});
        add("Forex", {{"FRX:CODE", "GBP"}, {"FRX:DESC", "Pound Sterling"}, {"FRX:RATE", "1"}});
        add("AcqMtd", {{"ACQ:CODE", "P"}, {"ACQ:DESC", "Purchase"}});
        add("DispType", {{"DPT:CODE", "SO"}, {"DPT:Desc", "Sold"}});
        for (int m = 1; m <= 12; ++m)
            add("Period", {{"PER:PERIOD", std::to_string(m)}, {"PER:MONTH", std::to_string(dayNumber(2026, m + 1, 0))},
                           {"PER:STATUS", "O"}});
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
    static void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
        Direct d(label);
        d.rec().clear();
        for (const auto& [name, value] : fields) d.rec().fromText(d.rec().field(name), value);
        ASSERT_TRUE(d.t.add().ok()) << label;
    }
};

class ClicksQtTest : public FormsQtTest, public ::testing::WithParamInterface<FormCase> {};

// The form for a new record: the window of the run with a Save button.
Window* theForm() {
    return openWindow([](const Window& w) { return w.has("?OK") && w.has("?CANCEL") && !w.has("?INSERT:3"); });
}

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

// The three records of each form: what the clerk types by the keyboard
// first, then a click and typing in every number and date entry.
const FormCase kForms[] = {
    {"asset",
     "&Update Asset",
     "Browse Asset Records",
     "Asset",
     {{{"?ASS:AssetNo", "N-1", How::Keys}, {"?ASS:Description", "Oak desk", How::Keys},
       {"?ASS:Type", "IT", How::Keys}, {"?ASS:Category", "COMP", How::Keys}, {"?ASS:AcqMtd", "P", How::Keys},
       {"?ASS:PurDate", "15/03/2026"}, {"?ASS:Quantity", "3"}, {"?ASS:PurPriceOC", "1000"}, {"?ASS:EXRATE", "1.25"},
       {"?ASS:PurPrice", "1200"}, {"?ASS:TaxValue", "1100"}, {"?ASS:InsValue", "1300"}, {"?ASS:ScrapVal", "10"},
       {"?ASS:DepRate", "20", How::Click, 2}, {"?ASS:DepStart", "01/04/2026"}, {"?ASS:InitRate", "15"},
       {"?ASS:CARate", "12"}, {"?ASS:CAStart", "01/05/2026"}, {"?ASS:EXPDATE", "31/03/2031"},
       {"?ASS:YearEnd", "31/12/2025"}},
      {{"?ASS:AssetNo", "N-2", How::Keys}, {"?ASS:Description", "Filing cabinet", How::Keys},
       {"?ASS:Type", "IT", How::Keys}, {"?ASS:Category", "COMP", How::Keys}, {"?ASS:AcqMtd", "P", How::Keys},
       {"?ASS:PurDate", "1/6/2026"}, {"?ASS:Quantity", "12"}, {"?ASS:PurPriceOC", "250.5"}, {"?ASS:EXRATE", "2"},
       {"?ASS:PurPrice", "300"}, {"?ASS:TaxValue", "290"}, {"?ASS:InsValue", "310"}, {"?ASS:ScrapVal", "5"},
       {"?ASS:DepRate", "25", How::Click, 2}, {"?ASS:DepStart", "1/7/2026"}, {"?ASS:InitRate", "40"},
       {"?ASS:CARate", "7"}, {"?ASS:CAStart", "2/7/2026"}, {"?ASS:EXPDATE", "30/06/2030"},
       {"?ASS:YearEnd", "31/12/2025"}},
      {{"?ASS:AssetNo", "N-3", How::Keys}, {"?ASS:Description", "Copier", How::Keys},
       {"?ASS:Type", "IT", How::Keys}, {"?ASS:Category", "COMP", How::Keys}, {"?ASS:AcqMtd", "P", How::Keys},
       {"?ASS:PurDate", "20/02/2026"}, {"?ASS:Quantity", "1"}, {"?ASS:PurPriceOC", "5000"}, {"?ASS:EXRATE", "0.5"},
       {"?ASS:PurPrice", "5500"}, {"?ASS:TaxValue", "5400"}, {"?ASS:InsValue", "6000"}, {"?ASS:ScrapVal", "100"},
       {"?ASS:DepRate", "10", How::Click, 2}, {"?ASS:DepStart", "1/3/2026"}, {"?ASS:InitRate", "3"},
       {"?ASS:CARate", "9"}, {"?ASS:CAStart", "1/3/2026"}, {"?ASS:EXPDATE", "28/02/2036"},
       {"?ASS:YearEnd", "31/12/2025"}}}},
    {"tax category", "Ta&x Category", "Browse Tax Category", "TaxCat",
     {{{"?TAX:CODE", "T1", How::Keys}, {"?TAX:INITRATE", "20"}, {"?TAX:AARATE", "12.5"}, {"?TAX:CAMTD:1", "", How::Press}},
      {{"?TAX:CODE", "T2", How::Keys}, {"?TAX:INITRATE", "40"}, {"?TAX:AARATE", "7"}, {"?TAX:CAMTD:2", "", How::Press}},
      {{"?TAX:CODE", "T3", How::Keys}, {"?TAX:INITRATE", "3"}, {"?TAX:AARATE", "25"}, {"?TAX:CAMTD:3", "", How::Press}}}},
    {"add value", "&Add Value", "Browse Add Value Records", "Value",
     {{{"?AVD:ASSETNO", "PC-1", How::Keys}, {"?AVD:ADDVALDATE", "15/07/2026"}, {"?AVD:BOOKVAL", "500"},
       {"?AVD:TAXVALUE", "450"}},
      {{"?AVD:ASSETNO", "PC-2", How::Keys}, {"?AVD:ADDVALDATE", "1/8/2026"}, {"?AVD:BOOKVAL", "1000"},
       {"?AVD:TAXVALUE", "20"}},
      {{"?AVD:ASSETNO", "PC-3", How::Keys}, {"?AVD:ADDVALDATE", "30/09/2026"}, {"?AVD:BOOKVAL", "7"},
       {"?AVD:TAXVALUE", "3000"}}}},
    {"disposal", "&Disposal", "Browse Asset Disposal Records", "Disposal",
     {{{"?DIS:ASSETNO", "PC-1", How::Keys}, {"?DIS:DATE", "15/07/2026"}, {"?DIS:PRICE", "900"},
       {"?DIS:DISPOSAL", "SO", How::Keys}},
      {{"?DIS:ASSETNO", "PC-2", How::Keys}, {"?DIS:DATE", "2/8/2026"}, {"?DIS:PRICE", "1000"},
       {"?DIS:DISPOSAL", "SO", How::Keys}},
      {{"?DIS:ASSETNO", "PC-3", How::Keys}, {"?DIS:DATE", "30/09/2026"}, {"?DIS:PRICE", "12.5"},
       {"?DIS:DISPOSAL", "SO", How::Keys}}}},
    {"transfer", "&Asset Units", "Browse Asset Transfer Records", "Transfer",
     {{{"?TRA:NEWASSETNO", "PC-1A", How::Keys}, {"?TRA:OLDASSETNO", "PC-1", How::Keys}, {"?TRA:DATE", "01/08/2026"},
       {"?TRA:UNIT", "3"}},
      {{"?TRA:NEWASSETNO", "PC-2A", How::Keys}, {"?TRA:OLDASSETNO", "PC-2", How::Keys}, {"?TRA:DATE", "3/8/2026"},
       {"?TRA:UNIT", "2"}},
      {{"?TRA:NEWASSETNO", "PC-3A", How::Keys}, {"?TRA:OLDASSETNO", "PC-3", How::Keys}, {"?TRA:DATE", "31/08/2026"},
       {"?TRA:UNIT", "1"}}}},
};

INSTANTIATE_TEST_SUITE_P(Forms, ClicksQtTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& i) {
                             std::string n;
                             for (const char* p = i.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
                             return n;
                         });

}  // namespace
