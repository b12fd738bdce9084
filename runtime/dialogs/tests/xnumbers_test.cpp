// A number typed into each kind of control that takes one, through the X
// server (qm/test/xinput.h) as a clerk types it: Tab into the control, the
// text, Tab out. An entry, a spin box over decimals and one over whole
// numbers (defined as the deferred-tax rate and the backup's compression
// level are), a combo box with a number picture, the query form's value and
// the print preview's zoom each take exactly what an entry with the same
// picture takes and refuse the rest with the same message naming the field
// (the zoom takes whole percentages): a "," out of its place is
// never read past, a digit past the picture's places never rounded, no key
// dropped. A number outside a spin box's range is taken as the entry takes
// it (the program checks it where it uses it). A value the query form's
// picture refuses keeps its OK from running, as a refused entry keeps the
// buttons of its window: OK says why again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyleHints>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../dialogwindow.h"
#include "fixture.h"
#include "previewrun.h"
#include "qm/dialogs/queryform.h"
#include "qm/fw/qbe.h"
#include "qm/picture.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"

namespace {

using namespace dlgtest;
using namespace qm::dialogs;
using namespace qm::test;
using namespace std::chrono_literals;

enum class Kind { Entry, Spin, WholeSpin, Combo, Query, Zoom };

struct Typed {
    const char* text;
    const char* taken;   // the number stored; nullptr: refused
    std::string refusal;  // the message, after the field's name
};

struct Field {
    Kind kind;
    const char* what;
    const char* name;  // as its prompt names it
    std::vector<Typed> typed;
};

std::string misplaced(const char* shown) {
    return std::string("The number \"") + shown +
           "\" has a \",\" out of place: \",\" fits only between groups of three digits left of the point";
}

// Two places ("@n-6.2", the tax rate's picture).
const std::vector<Typed> kRate = {
    {"2,5", nullptr, misplaced("2,5")},
    {"1,2345", nullptr, misplaced("1,2345")},
    {"2.555", nullptr, "The number \"2.555\" has too many decimals: at most 2 decimals fit"},
    {"2.5", "2.50", {}},
    {"150", "150.00", {}},  // above the spin box's 99.99
};

const std::vector<Field> kFields = {
    {Kind::Entry, "an entry", "Tax Rate", kRate},
    {Kind::Spin, "a spin box over decimals", "Tax Rate", kRate},
    {Kind::Combo, "a combo box", "Tax Rate", kRate},
    {Kind::WholeSpin,
     "a spin box over whole numbers",
     "Compression Level",
     {{"2,5", nullptr, misplaced("2,5")},
      {"2.5", nullptr, "The number \"2.5\" has too many decimals: only whole numbers fit"},
      {"7", "7", {}},
      {"12", "12", {}}}},  // above the spin box's 9
    {Kind::Query,
     "the query form's value",
     "Price",
     {{"2,5", nullptr, misplaced("2,5")},
      {"1,2345", nullptr, misplaced("1,2345")},
      {"2.555", nullptr, "The number \"2.555\" has too many decimals: at most 2 decimals fit"},
      {"1,500", "1500.00", {}}}},
    {Kind::Zoom,
     "the preview's zoom",
     "Zoom",
     {{"1,50", nullptr, misplaced("1,50")},
      {"1.5", nullptr, "The number \"1.5\" has too many decimals: only whole numbers fit"},
      {"150", "150% Zoom", {}}}},
};

constexpr const char* kTitle = "Typed Numbers";

// A window with the field between two entries, as the programs place theirs.
class NumberWindow : public detail::DialogWindow {
public:
    NumberWindow(const Field& f, std::string& value)
        : DialogWindow("TypedNumbers", define(f, value)) {
        cancelControl = "?CANCEL";
    }

private:
    static ui::WindowDef define(const Field& f, std::string& value) {
        ui::WindowDef d;
        d.title = kTitle;
        d.centered = true;
        d.at = {0, 0, 200, 84};
        const Rect at{70, 24, 60, 12};
        ui::Control field;
        switch (f.kind) {
            case Kind::Entry: field = entry("?FIELD", "@n-6.2", at, value); break;
            case Kind::Spin: field = spin("?FIELD", "@n-6.2", at, value, 0, 9999, 100, 2); break;
            case Kind::WholeSpin: field = spin("?FIELD", "@n3", at, value, 0, 9); break;
            case Kind::Combo: field = combo("?FIELD", "@n-6.2", at, value, {"10.00", "20.00"}); break;
            case Kind::Query:
            case Kind::Zoom: break;
        }
        static std::string before, after;
        d.controls = {prompt("?BEFORE:PROMPT", "&Code :", {6, 8, 60, 10}),
                      entry("?BEFORE", "@s10", {70, 6, 60, 12}, before),
                      prompt("?FIELD:PROMPT", std::string(f.name) + " :", {6, 26, 60, 10}),
                      field,
                      prompt("?AFTER:PROMPT", "&Note :", {6, 44, 60, 10}),
                      entry("?AFTER", "@s10", {70, 42, 60, 12}, after),
                      button("?CANCEL", "Cancel", {140, 62, 50, 14})};
        return d;
    }
};

// The message boxes as they show: title and text.
struct Shown : QObject {
    std::vector<std::pair<std::string, std::string>> boxes;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* b = qobject_cast<QMessageBox*>(o))
                boxes.emplace_back(b->windowTitle().toStdString(), b->text().toStdString());
        return QObject::eventFilter(o, e);
    }
};

// The query form over the things' price, named `name`; `after` sees its
// answer and the query.
void askPriceQuery(const char* name, const std::function<void(Response, const fw::QueryByExample&)>& after) {
    auto& fm = fw::Access("Thing");
    ASSERT_EQ(fm.Open(), Level::Benign);
    fw::QueryByExample q("Things");
    q.addItem(fm.rec(), "THG:Price", name, "@n9.2");
    const Response r = QueryForm(q).Ask();
    after(r, q);
    fm.Close();
}

// The steps that wait for the window titled `title` (`leave` on show),
// activate it, Tab into `field` and type `text` and Tab there.
std::vector<Step> typedIntoField(ui::QtBackend& be, XInput& x, Window*& win, std::string title, std::string leave,
                                 std::string field, std::string text) {
    return {
        {"the window on the screen",
         [&be, &win, title, leave] {
             win = openWindow(title);
             return win && onScreen(be.widget(*win, leave));
         },
         [&be, &win, leave] { be.widget(*win, leave)->window()->activateWindow(); }},
        {"Tab into the field",
         [&be, &x, &win, leave, field] {
             if (!x.settled() || !win->focus().size() || !be.widget(*win, leave)->window()->isActiveWindow())
                 return false;
             if (win->focus() == field) return true;
             x.key(Key::Tab);
             return false;
         },
         [&x, text] {
             x.type(text, 5ms);
             x.key(Key::Tab);
         }},
    };
}

class XNumbersTest : public DialogTest {
protected:
    ui::QtBackend be;
    XInput x{&be};
};

TEST_F(XNumbersTest, EveryControlThatTakesANumberTakesWhatAnEntryTakesAndRefusesTheRest) {
    addThings(1, [](int, db::Record& r) { r["THG:Price"] = Decimal::parse("1500.00"); });
    Shown shown;
    qApp->installEventFilter(&shown);
    for (const Field& f : kFields) {
        for (const Typed& t : f.typed) {
            SCOPED_TRACE(std::string(f.what) + ": \"" + t.text + "\"");
            const bool query = f.kind == Kind::Query, zoom = f.kind == Kind::Zoom;
            const std::string title = query ? std::string(kQueryTitle) : zoom ? "Report Preview" : kTitle;
            const std::string field = query ? std::string(kQbeValue) : zoom ? std::string(kPreviewZoom) : "?FIELD";
            const std::string leave = query ? std::string(kQbeOk) : zoom ? std::string(kPreviewExit) : "?CANCEL";
            std::string value = "0";
            std::optional<std::string> stored;
            Window* win = nullptr;
            auto at = [&](const std::string& id) { return x.settled() && win && win->focus() == id; };
            auto procedure = [&] {
                if (zoom) {
                    PreviewRun()();
                    return;
                }
                if (!query) {
                    NumberWindow(f, value).Run();
                    if (value != "0") stored = value;
                    return;
                }
                askPriceQuery(f.name, [&](Response r, const fw::QueryByExample& q) {
                    EXPECT_EQ(r, t.taken ? Response::Completed : Response::Cancelled);
                    if (!q.conditions().empty())
                        stored = Picture("@n9.2").deformatNumber(q.conditions().front().value)->toString();
                });
            };
            shown.boxes.clear();
            std::vector<Step> steps = typedIntoField(be, x, win, title, leave, field, t.text);
            steps.insert(steps.end(), {
                // A message asked for counts once the display shows it.
                {"the field left or its text refused",
                 [&] {
                     const bool asked = !ui::currentRuntime()->pendingMessages().empty();
                     return x.settled() && (visibleBox() || (!asked && !at(field)));
                 },
                 [&] {
                     if (visibleBox()) x.key(Key::Return);
                 }},
                {"the window with no message", [&] { return x.settled() && !visibleBox(); },
                 [&] {
                     // A refused text stays on show, with the focus.
                     if (!t.taken) {
                         EXPECT_EQ(win->focus(), field);
                     }
                     // The zoom in force.
                     if (zoom && win->text(field) != "Tile pages") stored = win->text(field);
                     x.click(be.widget(*win, leave), At::Middle);
                 }},
            });
            // A value refused keeps the query's OK from running: it says why
            // again, and the form is left by Cancel.
            if (query && !t.taken)
                steps.insert(steps.end(),
                             {{"the refusal said again", [&] { return x.settled() && visibleBox(); },
                               [&] { x.key(Key::Return); }},
                              {"the form with no message", [&] { return x.settled() && !visibleBox(); },
                               [&] {
                                   EXPECT_EQ(win->focus(), field);
                                   x.click(be.widget(*win, std::string(kQbeCancel)), At::Middle);
                               }}});
            drive(be, std::move(steps), procedure, x.onItsWay());
            using Box = std::pair<std::string, std::string>;
            std::vector<Box> refused{{query ? std::string(kQueryTitle) : std::string(ui::kEntryRefusedTitle),
                                      std::string(f.name) + ": " + t.refusal}};
            if (query) refused.push_back(refused.front());
            EXPECT_EQ(shown.boxes, t.taken ? std::vector<Box>{} : refused);
            EXPECT_EQ(stored, t.taken ? std::optional<std::string>(t.taken) : std::nullopt);
        }
    }
    qApp->removeEventFilter(&shown);
}

}  // namespace

namespace {

// A text refused in a control, left by Tab and then by a click into the
// entry after it, the message answered each time: while the refused
// control has the focus back, the screen is sampled over three of the
// caret's blink periods. Only the control with the focus ever shows a
// caret; every other line of the window (the one the Tab or click aimed at
// among them) shows none, blinking or steady.
struct CaretCase {
    Kind kind;
    const char* what;
};

const CaretCase kCaretCases[] = {
    {Kind::Entry, "an entry"},
    {Kind::Spin, "a spin box"},
    {Kind::Combo, "a combo box"},
    {Kind::Query, "the query form's value"},
};

// The lines a window's controls are typed into, by control.
std::vector<std::pair<std::string, QLineEdit*>> linesOf(ui::QtBackend& be, const Window& w) {
    std::vector<std::pair<std::string, QLineEdit*>> out;
    for (const ui::Control& c : w.controls()) {
        QWidget* widget = c.id.empty() ? nullptr : be.widget(w, c.id);
        auto* line = qobject_cast<QLineEdit*>(widget);
        if (!line && widget) line = widget->findChild<QLineEdit*>();
        if (line) out.emplace_back(c.id, line);
    }
    return out;
}

}  // namespace

TEST_F(XNumbersTest, OnlyTheControlARefusalKeepsTheFocusInShowsACaret) {
    addThings(1, [](int, db::Record& r) { r["THG:Price"] = Decimal::parse("1500.00"); });
    const int blink = QGuiApplication::styleHints()->cursorFlashTime();
    ASSERT_GT(blink, 0) << "the caret blinks";
    for (const CaretCase& k : kCaretCases) {
        SCOPED_TRACE(k.what);
        const Field& f = *std::find_if(std::begin(kFields), std::end(kFields), [&](const Field& x) { return x.kind == k.kind; });
        const bool query = k.kind == Kind::Query;
        const std::string title = query ? std::string(kQueryTitle) : kTitle;
        const std::string field = query ? std::string(kQbeValue) : "?FIELD";
        const std::string clicked = query ? std::string(kQbeName) : "?AFTER";
        const std::string leave = query ? std::string(kQbeCancel) : "?CANCEL";
        std::string value = "0";
        Window* win = nullptr;
        auto procedure = [&] {
            if (!query) {
                NumberWindow(f, value).Run();
                return;
            }
            askPriceQuery(f.name, [](Response, const fw::QueryByExample&) {});
        };
        // What each line showed while sampled: how often a caret. The
        // screen is sampled for three blinks at least, and until every
        // eighth of the blink has been seen twice: a caret shown in any part
        // of it is met, however slowly the samples come.
        std::map<std::string, int> carets;
        int samples = 0;
        std::array<int, 8> phases{};
        QElapsedTimer since;
        auto sampled = [&] {
            if (samples == 0) since.start();
            ++samples;
            ++phases[std::size_t(since.elapsed() % blink * 8 / blink)];
            for (const auto& [id, line] : linesOf(be, *win))
                if (showsCaret(line)) ++carets[id];
            return since.elapsed() > 3 * blink && *std::min_element(phases.begin(), phases.end()) >= 2;
        };
        auto back = [&] { return x.settled() && win && !visibleBox() && win->focus() == field; };
        auto expectCaretOnlyInTheField = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_GT(carets[field], 0) << "the field with the focus shows its caret";
            for (const auto& [id, n] : carets) {
                if (id != field) {
                    EXPECT_EQ(n, 0) << id << " showed a caret in " << n << " of " << samples << " samples";
                }
            }
            carets.clear();
            samples = 0;
            phases = {};
        };
        std::vector<Step> steps = typedIntoField(be, x, win, title, leave, field, "2,5");
        // Refused as Tab leaves it, then as a click into the next line leaves
        // it; then the window is left.
        const std::pair<std::string, std::function<void()>> refusals[] = {
            {"Tab", [&] { x.click(be.widget(*win, clicked), At::Middle); }},
            {"the click", [&] { x.click(be.widget(*win, leave), At::Middle); }},
        };
        for (const auto& [by, next] : refusals) {
            steps.push_back({"refused on " + by, [&] { return x.settled() && visibleBox(); }, [&] { x.key(Key::Return); }});
            steps.push_back({"the field with the focus back after " + by, back, [] {}});
            steps.push_back({"the screen sampled after " + by, sampled, [&, by = by, next = next] {
                                 expectCaretOnlyInTheField(("after " + by).c_str());
                                 next();
                             }});
        }
        drive(be, std::move(steps), procedure, x.onItsWay());
    }
}
