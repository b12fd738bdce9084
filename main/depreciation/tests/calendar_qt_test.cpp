// The month-end dates form's calendar as the screen shows it, worked through
// the X server: the opening day's cell is drawn marked, and once a year or a
// month typed into its spin boxes has redrawn the month, no cell is drawn
// marked any more, also back in the opening month.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QImage>
#include <QMessageBox>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "qm/datetime.h"
#include "qm/dep/calendarwindow.h"
#include "qm/test/drawn.h"
#include "qm/test/qtdriver.h"
#include "qm/test/xinput.h"
#include "qm/ui/qt.h"
#include "windowtest.h"

using namespace qm;
using namespace qm::dep;
namespace qmt = qm::test;

namespace {

// The colour most of a cell's pixels have: its face.
QRgb faceOf(const QImage& img) {
    std::map<QRgb, int> count;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
    QRgb face = 0;
    int most = -1;
    for (auto [rgb, n] : count)
        if (n > most) face = rgb, most = n;
    return face;
}

class CalendarQtTest : public dep::test::WindowTest {};

}  // namespace

TEST_F(CalendarQtTest, TheOpeningDaysMarkIsGoneFromTheScreenAfterEveryRedraw) {
    ui::QtBackend be;
    qmt::XInput x(&be);
    ui::Window* w = nullptr;
    int32_t got = 0;
    const int32_t opening = dayNumber(2026, 1, 31);

    // The cells whose face the screen shows otherwise than most cells' ("" when
    // none is), as numbers and the text they hold. The cell with the focus
    // (the Tab that leaves a spin box reaches the first, blank in every month
    // shown here) is drawn with the focus's frame and not compared.
    auto marked = [&] {
        std::map<QRgb, int> faces;
        std::vector<std::optional<QRgb>> of;
        for (int cell = 1; cell <= kCalendarCells; ++cell) {
            QWidget* c = be.widget(*w, calendarCellId(cell));
            if (c->hasFocus()) {
                EXPECT_EQ(w->text(calendarCellId(cell)), "") << "the focus on a day's cell";
                of.emplace_back();
                continue;
            }
            const QImage img = qmt::shownPixels(c);
            of.emplace_back(img.isNull() ? 0 : faceOf(img));
            ++faces[*of.back()];
        }
        QRgb usual = 0;
        int most = -1;
        for (auto [rgb, n] : faces)
            if (n > most) usual = rgb, most = n;
        std::string out;
        for (int cell = 1; cell <= kCalendarCells; ++cell)
            if (const auto& face = of[std::size_t(cell - 1)]; face && *face != usual)
                out += (out.empty() ? "" : ", ") + std::to_string(cell) + " \"" + w->text(calendarCellId(cell)) + "\"";
        return out;
    };
    // The month on the screen: the caption, no box over the window, and every
    // cell on the screen as it draws itself now.
    auto shows = [&](const char* caption) {
        w = qmt::openWindow(caption);
        if (!w || !qmt::onScreen(be.windowWidget(*w)) || !x.settled() || qmt::visibleBox()) return false;
        for (int cell = 1; cell <= kCalendarCells; ++cell)
            if (!qmt::screenShows(be.widget(*w, calendarCellId(cell)))) return false;
        return true;
    };
    // Replaces what a spin box shows by `text` and leaves it by Tab.
    auto typeInto = [&](const char* id, const char* text) {
        x.click(be.widget(*w, id), qmt::At::Middle);
        x.key(qmt::Key::End);
        for (int i = 0; i < 8; ++i) x.key(qmt::Key::BackSpace);
        x.type(text);
        x.key(qmt::Key::Tab);
    };
    // The state of the screen after each redraw, read once the window is
    // drawn as the model has it (the caption, the cells' texts).
    std::vector<std::string> seen;
    auto look = [&](const char* what) { seen.push_back(std::string(what) + ": " + marked()); };

    // Each month shown, and what is typed next: into the year's spin box or
    // the month's, or Escape to leave.
    struct Next {
        const char* caption;
        const char* spin;  // nullptr: Escape
        const char* text;
    };
    const Next months[] = {{"January 2026", "?YEAR", "1800"},  // clamped to 1801, with the box
                           {"January 1801", "?MONTH", "13"},
                           {"January 1802", "?YEAR", "2099"},
                           {"January 2099", "?YEAR", "2026"},
                           {"January 2026", nullptr, nullptr}};
    std::vector<qmt::Step> steps;
    for (const Next& m : months) {
        steps.push_back({std::string("the calendar on ") + m.caption, [&shows, &m] { return shows(m.caption); },
                         [&, m] {
                             look(m.caption);
                             if (m.spin)
                                 typeInto(m.spin, m.text);
                             else
                                 x.key(qmt::Key::Escape);
                         }});
        if (&m == &months[0])
            steps.push_back({"the year's limit said", [&] { return x.settled() && qmt::visibleBox(); }, [&] {
                                 EXPECT_EQ(qmt::visibleBox()->windowTitle().toStdString(), "Date Out Of Range");
                                 x.key(qmt::Key::Return);
                             }});
    }
    qmt::drive(be, std::move(steps), [&] { got = CalendarWindow(opening); }, x.onItsWay());
    EXPECT_EQ(got, opening);
    // 1 January 2026 and 1 January 1801 are Thursdays: "31" stands in the 34th
    // cell of both.
    EXPECT_EQ(seen, (std::vector<std::string>{"January 2026: 34 \"31\"", "January 1801: ", "January 1802: ",
                                              "January 2099: ", "January 2026: "}));
}
