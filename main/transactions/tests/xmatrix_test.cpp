// Typing into every number, date and code entry of five forms through the
// X server (qm/test/xinput.h), as a clerk's keyboard and mouse do: each
// entry reached by Tab, by Shift+Tab, by a first click at the left, the
// middle or the right of its text, by Tab and then a click at the left, the
// middle or the right (the caret goes where the click falls), or by a second
// click; whatever it held then (empty, 0, a default, a value the form filled
// from another field, a value typed before); the value typed at the pace the
// test is run with, with Tab or Save straight after. Each entry must store
// what it showed when it was left, or a message must name the field; the
// stored record is read back from its table. An amount the typing left with
// a "," out of its place ("13001,200.00") shows no number a clerk can read,
// so a message must name the field.
//
// The entries of a record take the ways of reaching them in turn, shifted
// by one for each record, so that every entry is reached every way over
// the records; a second round revisits the entries typed in the first.
//
// QM_XMATRIX_PACE (milliseconds a key, default 5) sets the pace;
// QM_XMATRIX_RECORD (1, 2, 3) runs the cells of that record alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleHints>
#include <QTabBar>
#include <QTabWidget>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formsqt.h"
#include "qm/test/xinput.h"
#include "qtframe.h"

using namespace qm;
using namespace qm::frame;
using namespace qm::frame::test;
using namespace qm::ui;
using qm::test::At;
using qm::test::Key;
using qm::test::XInput;

namespace {

enum class Reach {
    Tab,
    ShiftTab,
    ClickLeft,
    ClickMiddle,
    ClickRight,
    TabClickLeft,
    TabClickMiddle,
    TabClickRight,
    SecondClick
};
constexpr int kReaches = 9;
const char* nameOf(Reach r) {
    static const char* names[] = {"Tab",
                                  "Shift+Tab",
                                  "a click at the left",
                                  "a click in the middle",
                                  "a click at the right",
                                  "Tab and a click at the left",
                                  "Tab and a click in the middle",
                                  "Tab and a click at the right",
                                  "a second click"};
    return names[int(r)];
}
// Tab, then a further click into the entry that has the focus.
bool afterTab(Reach r) { return r == Reach::TabClickLeft || r == Reach::TabClickMiddle || r == Reach::TabClickRight; }
// Where the click that places the caret falls: the first click of a click
// reach, the further click of Tab and a click, the second click.
At clickAt(Reach r) {
    switch (r) {
        case Reach::ClickLeft:
        case Reach::TabClickLeft: return At::Left;
        case Reach::ClickRight:
        case Reach::TabClickRight:
        case Reach::SecondClick: return At::Right;
        default: return At::Middle;
    }
}

// What one cell expects: the text the entry shows when it is left (from
// what it held, its selection and the keys), and whether a message told
// the clerk instead.
struct Cell {
    std::string id, typed, held, shown, how;
    bool told = false;
};

// What the entry will show after `typed` replaces its selection, or goes in
// at its caret.
std::string afterTyping(QLineEdit* e, const std::string& typed) {
    QString t = e->text();
    if (e->hasSelectedText())
        t.replace(e->selectionStart(), e->selectedText().size(), QString::fromStdString(typed));
    else
        t.insert(e->cursorPosition(), QString::fromStdString(typed));
    return t.toStdString();
}

// Whether the "," of an amount each stand three digits apart left of its
// point, so that it reads as the number it shows.
bool groupedAsShown(const std::string& shown) {
    static const std::regex grouped(R"( *[-+]?[0-9]{1,3}(,[0-9]{3})+(\.[0-9]*)? *)");
    return shown.find(',') == std::string::npos || std::regex_match(shown, grouped);
}

// What the typed text stands for through the entry's picture, taken as an
// entry takes it; "" when the picture cannot hold it.
std::string storableAs(const Control& c, const std::string& shown) {
    const Picture* p = c.pic();
    if (p && p->kind() == PictureKind::Number) {
        if (!groupedAsShown(shown)) return {};
        auto v = p->deformatNumber(shown, Fit::Exact);
        return v ? p->formatNumber(*v) : std::string();
    }
    if (p && p->kind() == PictureKind::Date) {
        auto v = p->deformatDate(shown);
        return v ? p->formatDate(*v) : std::string();
    }
    return shown;
}

class XMatrixTest : public FormsQtTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(XMatrixTest, EveryEntryStoresWhatItShowedOrNamesTheField) {
    const FormCase& fc = GetParam();
    QtBackend be;
    QtFrameServices services(be);
    std::unique_ptr<XInput> xp;
    Window* frame = nullptr;
    auto line = [&](const char* id) -> QLineEdit* {
        Window* w = theForm();
        auto* e = w ? qobject_cast<QLineEdit*>(be.widget(*w, id)) : nullptr;
        return onScreen(e) && e->isEnabled() ? e : nullptr;
    };
    std::string lastWait;  // what the input waited for when last asked
    auto settled = [&] {
        if (!xp) return false;
        lastWait = xp->waitingFor();
        return lastWait.empty();
    };
    auto focusIn = [&](const char* id) { return settled() && line(id) && theForm()->focus() == id; };
    const auto perKey = pace();
    int cells = 0, told = 0;
    std::map<std::string, int> byHeld;

    std::vector<Step> steps = logOn(be, "clerk", "Secret1", frame);
    steps.push_back({"the splash window closes", [] { return openWindow(kSplashTitle) == nullptr; },
                     [&] {
                         xp = std::make_unique<XInput>(&be);
                         findAction(be.frame()->menuBar(), fc.menu)->trigger();
                     }});
    // Two rounds over the records: the first on new records, the second
    // shifted by one more way of reaching.
    const char* only = std::getenv("QM_XMATRIX_RECORD");
    const std::size_t records = fc.records.size();
    for (std::size_t r = 0; r < records; ++r) {
        if (only && *only && std::size_t(std::atoi(only)) != r + 1) continue;
        auto expect = std::make_shared<std::vector<Cell>>();
        auto controls = std::make_shared<std::vector<Control>>();
        steps.push_back({"the browse for record " + std::to_string(r + 1),
                         [&] { return !theForm() && readyControl(be, fc.browse, "?INSERT:3") && settled(); },
                         [&] { xp->click(readyControl(be, fc.browse, "?INSERT:3"), At::Middle); }});
        steps.push_back({"the new form of record " + std::to_string(r + 1),
                         [&] { return theForm() && settled() && !theForm()->focus().empty(); },
                         [&, controls] {
                             // Its controls, for reading the stored record through their
                             // pictures once it has closed.
                             for (const Control& c : theForm()->controls()) controls->push_back(c);
                         }});
        const std::vector<Field>& fields = fc.records[r];
        std::vector<const Field*> order;
        for (const Field& f : fields)
            if (f.how != How::Press) order.push_back(&f);
        // The choices the record needs (a radio) are clicked first.
        for (const Field& f : fields)
            if (f.how == How::Press)
                steps.push_back({std::string("a click on ") + f.id,
                                 [&, f] { return settled() && theForm() && readyControl(be, theForm()->title(), f.id); },
                                 [&, f] {
                                     QWidget* c = readyControl(be, theForm()->title(), f.id);
                                     xp->clickAt(c, QPoint(8, c->height() / 2));
                                 }});
        // The second round ends with Save on the last entry it types into.
        std::size_t lastTyped = 0;
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i]->how != How::Keys) lastTyped = i;
        for (std::size_t round = 0; round < 2; ++round)
            for (std::size_t i = 0; i < order.size(); ++i) {
                const Field& f = *order[i];
                if (round == 1 && f.how == How::Keys) continue;  // codes once: a second pass would look them up
                const Reach reach = Reach((i + r * 3 + round * 4) % kReaches);
                const bool last = round == 1 && i == lastTyped;
                const std::string what = std::string(f.id) + " by " + nameOf(reach);
                // An entry on a tab not shown: a click on its tab first.
                steps.push_back({"the tab of " + what, [&] { return settled() && theForm(); },
                                 [&, f] {
                                     const int tab = tabOf(*theForm(), f.id);
                                     if (tab < 0 || line(f.id)) return;
                                     auto* sheet = qobject_cast<QTabWidget*>(be.widget(*theForm(), "?SHEET1"));
                                     QTabBar* bar = sheet->tabBar();
                                     xp->clickAt(bar, bar->tabRect(tab).center());
                                 }});
                // Reaching the entry.
                const bool tabbed = reach == Reach::Tab || reach == Reach::ShiftTab || afterTab(reach);
                const bool byKeys = tabbed && i > 0 && f.tab == 0;
                if (byKeys) {
                    // Tab from where the focus is until the entry has it (the
                    // asset form has up to fifteen stops between two of them),
                    // then for Shift+Tab one on and back.
                    steps.push_back(repeatUntil(
                        "Tab towards " + what, [&] { return settled() && theForm(); },
                        [&, f] { return theForm()->focus() == f.id; }, [&] { xp->key(Key::Tab); }));
                    steps.push_back({"Tab into " + what, [&, f] { return focusIn(f.id); },
                                     [&, reach] {
                                         if (reach == Reach::ShiftTab) {
                                             xp->key(Key::Tab);
                                             xp->key(Key::BackTab);
                                         }
                                     }});
                } else {
                    // Where Tab cannot reach the entry (the first of the form, one
                    // on a tab of the sheet), a click in its middle and Tab on and
                    // back bring it the focus for the further click.
                    const bool further = afterTab(reach) || reach == Reach::SecondClick;
                    const At at = further ? At::Middle : clickAt(reach);
                    // A first click brings the focus: an entry the last Tab
                    // brought it to gives it up to the control before it.
                    steps.push_back({"the focus away from " + what, [&, f] { return settled() && line(f.id); },
                                     [&, f] {
                                         if (theForm()->focus() == f.id) xp->key(Key::BackTab);
                                     }});
                    steps.push_back({"a click into " + what,
                                     [&, f] { return settled() && line(f.id) && theForm()->focus() != f.id; },
                                     [&, f, at, reach] {
                                         xp->clickText(line(f.id), at);
                                         if (afterTab(reach)) {
                                             xp->key(Key::Tab);
                                             xp->key(Key::BackTab);
                                         }
                                     }});
                }
                if (afterTab(reach) || reach == Reach::SecondClick)
                    steps.push_back({"the further click into " + what, [&, f] { return focusIn(f.id); },
                                     [&, f, reach] {
                                         // A click of its own, not the second of a double click
                                         // (which selects a word): the toolkit's time for a double
                                         // click has gone by since any click before.
                                         xp->pause(std::chrono::milliseconds(
                                             QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50));
                                         xp->clickText(line(f.id), clickAt(reach));
                                     }});
                // Typing, and Tab or Save straight after.
                steps.push_back({"the focus in " + what, [&, f] { return focusIn(f.id); },
                                 [&, f, what, last, expect, perKey, round, byKeys, reach] {
                                     QLineEdit* e = line(f.id);
                                     Cell c{f.id, f.typed, e->text().toStdString(), afterTyping(e, f.typed), what};
                                     // The click that brings the focus into a number or a date
                                     // selects it whole; a further click places the caret.
                                     const bool further = afterTab(reach) || reach == Reach::SecondClick;
                                     if (!byKeys && !further && numberOrDate(*theForm()->find(f.id))) {
                                         EXPECT_EQ(e->selectedText(), e->text()) << what << " left it not selected whole";
                                     }
                                     if (further) {
                                         EXPECT_FALSE(e->hasSelectedText()) << what << " left \"" << c.held
                                                                            << "\" selected";
                                     }
                                     std::string held = c.held.empty() ? "empty"
                                                        : round == 1   ? "a typed value"
                                                        : storableAs(*theForm()->find(f.id), c.held) ==
                                                                storableAs(*theForm()->find(f.id), "0")
                                                            ? "0"
                                                            : "a default or filled value";
                                     ++byHeld[held];
                                     expect->push_back(c);
                                     xp->type(f.typed, perKey);
                                     if (last)
                                         xp->click(be.widget(*theForm(), "?OK"), At::Middle);
                                     else
                                         xp->key(Key::Tab);
                                 }});
                // A refusal names the field: it is answered, and the value
                // typed again over the selected text.
                steps.push_back({"after " + what, [&] {
                                     // A message the program shows is on the screen first.
                                     return settled() && (currentRuntime()->pendingMessages().empty() || visibleBox());
                                 },
                                 [&, f, what, last, expect] {
                                     QMessageBox* box = visibleBox();
                                     ++cells;
                                     if (!box || !theForm()) return;
                                     const std::string text = box->text().toStdString();
                                     if (text == "Do you want to save the changes to this record?") return;
                                     ++told;
                                     expect->back().told = true;
                                     // The field's name as the window's prompt rule gives it.
                                     const std::string prompt = ui::promptOf(theForm()->def(), f.id);
                                     EXPECT_FALSE(prompt.empty()) << what << ": the field has no prompt";
                                     EXPECT_NE(text.find(prompt), std::string::npos)
                                         << what << ": the message does not name \"" << prompt << "\": " << text;
                                     xp->click(box->button(QMessageBox::Ok), At::Middle);
                                     xp->type(f.typed, std::chrono::milliseconds(5));
                                     // The refusal stopped the Save of the last entry: Save again.
                                     if (last)
                                         xp->click(be.widget(*theForm(), "?OK"), At::Middle);
                                     else
                                         xp->key(Key::Tab);
                                 }});
            }
        steps.push_back({"the record saved or asking, " + std::to_string(r + 1),
                         [&] { return settled() && (theForm() == nullptr || visibleBox() != nullptr); },
                         [&] {
                             if (QMessageBox* box = visibleBox()) {
                                 EXPECT_EQ(box->text().toStdString(), "Do you want to save the changes to this record?");
                                 xp->click(box->button(QMessageBox::Yes), At::Middle);
                             }
                         }});
        steps.push_back({"record " + std::to_string(r + 1) + " stored",
                         [&] { return settled() && theForm() == nullptr; },
                         [&, r, expect, controls] {
                             const std::vector<Field>& fields = fc.records[r];
                             db::Table t(dict::findTable(fc.table)->def);
                             ASSERT_TRUE(t.open().ok());
                             ASSERT_TRUE(t.setPhysical().ok());
                             std::vector<db::Record> all;
                             while (t.next()) all.push_back(t.rec());
                             const Control* key = nullptr;
                             for (const Control& c : *controls)
                                 if (c.id == fields[0].id) key = &c;
                             ASSERT_NE(key, nullptr) << "the form's controls were not read";
                             const db::Record* found = nullptr;
                             for (const db::Record& rec : all)
                                 if (storedAs(rec, *key) == typedAs(*key, fields[0].typed)) found = &rec;
                             ASSERT_NE(found, nullptr) << "no record for " << fields[0].typed;
                             // The last cell of each entry counts.
                             std::map<std::string, const Cell*> final;
                             for (const Cell& c : *expect) final[c.id] = &c;
                             for (const auto& [id, c] : final) {
                                 const Control* ctl = nullptr;
                                 for (const Control& x : *controls)
                                     if (x.id == id) ctl = &x;
                                 ASSERT_NE(ctl, nullptr);
                                 const std::string stored = storedAs(*found, *ctl);
                                 if (c->told) {
                                     // Typed again over the text the refusal left selected.
                                     EXPECT_EQ(stored, storableAs(*ctl, c->typed)) << c->how << " after the message";
                                     continue;
                                 }
                                 const std::string want = storableAs(*ctl, c->shown);
                                 EXPECT_NE(want, "") << c->how << ": the entry showed \"" << c->shown
                                                     << "\", which its picture cannot hold, and no message named it";
                                 if (!want.empty()) {
                                     EXPECT_EQ(stored, want) << c->how << " (held \"" << c->held << "\")";
                                 }
                             }
                         }});
    }
    steps.push_back({"the browse closes", [&] { return settled() && readyControl(be, fc.browse, "?CLOSE"); },
                     [&] { xp->click(readyControl(be, fc.browse, "?CLOSE"), At::Middle); }});
    steps.push_back({"the frame alone", [&] { return settled() && openWindow(fc.browse) == nullptr; },
                     [&] {
                         std::string held;
                         for (const auto& [k, n] : byHeld) held += " " + k + ": " + std::to_string(n) + ";";
                         std::printf("[ MATRIX   ] %s%s%s at %d ms a key: %d cells, %d told by a message;%s\n",
                                     fc.name, only && *only ? ", record " : "", only && *only ? only : "",
                                     int(perKey.count()), cells, told, held.c_str());
                         findAction(be.frame()->menuBar(), "E&xit")->trigger();
                     }});
    sayWhatTheScreenShowsWhenStuck(be, steps, [&] { return xp ? xp->waitingFor() : std::string(); });
    runThrough(be, std::move(steps));
    if (!lastWait.empty()) ADD_FAILURE() << "the input last waited for " << lastWait;
}

INSTANTIATE_TEST_SUITE_P(Forms, XMatrixTest, ::testing::ValuesIn(kForms), formCaseName<FormCase>);

}  // namespace
