#pragma once
// What the Qt backend has drawn for a window, read back from the widgets and
// the X server, in the window's own dialog units: a control's place and
// size on the window's client area, a text's alignment, a list's column
// widths, and the title the window manager is given. Link the target
// `qm_testsupport_drawn`.
//
//   qm::test::Drawn d(be, *window);
//   EXPECT_EQ(d.geometry("?LIST"), (ui::Rect{8, 10, 169, 131}));
//   EXPECT_EQ(d.columnWidths("?LIST"), (std::vector<int>{22, 80, 27, 20}));
//   EXPECT_TRUE(d.alignment("?ACTIONMESSAGE") & Qt::AlignHCenter);
//   EXPECT_EQ(d.cellText("?LIST", 1, 0).indent, 4);    // as painted
//   EXPECT_EQ(d.headingText("?LIST", 0).indent, 1);
//   EXPECT_TRUE(d.entryText("?YEAR").whole());          // no part of it cut off
//   EXPECT_TRUE(d.headingText("?LIST", 0).underlined);
//   EXPECT_EQ(d.title(), "");
//   EXPECT_TRUE(d.caption("?DESC:VendNo").whole());    // as the X server holds it
//   EXPECT_EQ(d.texts().cut, std::vector<std::string>{});    // every tab
//
//   qm::test::TitleBar bar("Select an Output");    // before the program runs
//   ready: bar.drawn(be.windowWidget(*window)), then EXPECT_TRUE(bar.whole()) << bar.describe();
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTreeView>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "qm/test/qtdriver.h"
#include "qm/ui/qt.h"
#include "qm/ui/window.h"

namespace qm::test {

// Where a text stands in a list cell or heading, read from the pixels the
// list paints: its first and last text pixel against the cell's (the
// header section's) edges, and how far it stands in from the side it is
// aligned to beyond where the style puts the same text with no indent,
// which is the indent as drawn.
struct DrawnText {
    int left = -1;         // pixels from the cell's left edge to the first text pixel
    int right = -1;        // pixels from the last text pixel to the cell's right edge
    int indentPixels = 0;  // the indent as drawn, in pixels (centred text: how far off the cell's centre)
    int indent = 0;        // the same in dialog units, rounded
    // A cell's text from its first to its last text pixel, as drawn and as
    // the list paints the same cell given room for any text: a text the
    // list shortens to fit its column, or shows only in part, spans
    // otherwise. (A heading's wholeSpan is 0.)
    int span = 0;
    int wholeSpan = 0;
    // A heading drawn underlined: its rows of text pixels are those of the
    // same heading painted underlined rather than plain.
    bool underlined = false;
    bool found() const { return left >= 0; }
    bool whole() const { return found() && span == wholeSpan; }
};

// A window's title as the window manager draws it in the window's title
// bar, read from the X server: the window the manager writes the title in
// (the widest window of the bar the manager frames the window with) and
// where the text's pixels stand in it. Not found() without a window
// manager, or before it has framed the window.
struct DrawnTitle {
    int room = -1;              // the width the title has, in pixels
    int left = -1, right = -1;  // its first and last text pixel column
    QImage label;               // what the manager drew there
    bool found() const { return left >= 0; }
    int span() const { return found() ? right - left + 1 : 0; }
    QImage text() const { return found() ? label.copy(left, 0, span(), label.height()) : QImage(); }
};
DrawnTitle drawnTitle(QWidget* top);

// What the X server shows over a widget: the pixels of its box in its
// top-level window, as the screen has them now (null where the window is
// not on the display).
QImage shownPixels(QWidget* w);
// The screen shows the widget as it draws itself now: what the toolkit has
// still to paint (a part a closed window uncovered, a change not yet drawn)
// has reached the X server. Its inside is compared, two pixels in from its
// edges, where a neighbour that touches it may draw over it. For a step's
// condition, before shownPixels().
bool screenShows(QWidget* w);
// Whether the X server shows a caret in a line edit now: what the screen
// shows of its inside differs from the line drawn with no caret (a
// read-only line draws none) only in a run of at most three columns.
bool showsCaret(QLineEdit* e);

// Whether a window's title bar shows its whole title: the text the window
// manager writes there is the text it writes for the same title with room
// to spare (a window of its own, far wider), as the active window. Make
// one before the program runs, for each title, and ask it in a step's
// condition until drawn() (the manager has drawn the window's bar as the
// active window's, and it stands unchanged since the last question); then
// whole() says whether the bar shows the title whole.
class TitleBar {
public:
    explicit TitleBar(const QString& title);
    // A window manager draws title bars on this display.
    bool managed() const { return whole_.found(); }
    bool drawn(QWidget* top);
    bool whole() const;
    // What the bar shows against what the title needs, for a failure's message.
    std::string describe() const;
    const DrawnTitle& shown() const { return shown_; }
    const DrawnTitle& wholeTitle() const { return whole_; }

private:
    QString title_;
    DrawnTitle whole_, shown_;
};

// For a step's condition: the manager has drawn the window's title bar
// (TitleBar::drawn); at once where no window manager runs.
bool titleBarDrawn(TitleBar& bar, QWidget* top);
// The bar shows the whole title. Where no window manager runs there is no
// bar to look at: the test's run under one (its `_wm` twin) checks it.
inline void expectWholeTitle(const TitleBar& bar) {
    if (bar.managed()) {
        EXPECT_TRUE(bar.whole()) << bar.describe();
    }
}

// Whether the title bar the toolkit draws on a window in the program's
// frame shows the whole title: the room its style gives the bar's label
// against the title's width in the bar's font (the bar shortens a title
// with "..." where it has less). `why` says what the bar has and needs.
bool subWindowTitleWhole(const QMdiSubWindow* sub, std::string* why = nullptr);

// A message box's text as the screen shows it, read from the X server:
// where the box and the window manager's frame round it stand against the
// screen, and the lines of text drawn in the box, each read from its
// pixels as the run of whole words of the box's text that, painted in the
// label's face and colours, gives the same pixels. A line cut at the box's
// edge, a word broken, a line left out or a line of the text that never
// shows is a fault.
struct DrawnBoxText {
    std::vector<std::string> lines;  // the lines drawn, top to bottom, without their trailing blanks
    std::vector<int> given;          // for each line drawn, which given line ("\n" apart) it shows part of
    std::vector<std::pair<int, int>> spans;  // and where in that line its part starts and ends
    int room = 0;                    // the width the text has across the box as it shows, in pixels
    int width = 0;                   // the box's width on the screen, its frame left out
    int frame = 0;                   // how much wider its frame is (0 where no window manager frames it)
    std::string fault;               // "" when the whole text shows, on the screen
};
DrawnBoxText drawnBoxText(const QMessageBox* box);

// The widest a message box may be on its screen, its frame left out: 800
// pixels on a screen 1280 wide, the whole width but the frame on one 1024
// wide; 0 on a screen of another width, which no test here knows.
int widestBox(const QMessageBox* box);

// "" when a message box's text stands as it should, as drawn: each given
// line that fits the room a box may have on the screen (widestBox) stands
// whole on a line of its own; a longer one wraps at a word in a box that
// wide, each of its lines as full as the room lets it be as the label lays
// its words out (the ink of a line's last letter inside the room); nothing
// is cut off, and the box stands on the screen. Else what is wrong.
std::string boxTextFault(const QMessageBox* box);

class Drawn {
public:
    Drawn(ui::QtBackend& be, const ui::Window& w) : be_(be), w_(w) {}

    // The widget of a control (for a list its tree view, for a sheet its
    // tab widget); nullptr when there is none.
    QWidget* widget(std::string_view id) const { return be_.widget(w_, id); }

    // A control's box on the window's client area, in dialog units: the
    // widget the backend placed for it (a list's whole box, scroll bar and
    // frame included).
    ui::Rect geometry(std::string_view id) const {
        QWidget* client = be_.clientWidget(w_);
        QWidget* p = widget(id);
        while (p && p->parentWidget() && p->parentWidget() != client) p = p->parentWidget();
        if (!p || !client) return {};
        const QPoint at = p->mapTo(client, QPoint(0, 0));
        return {x(at.x()), y(at.y()), x(p->width()), y(p->height())};
    }

    // How far right of its declared place a control is drawn, in dialog
    // units: a window widened to show its whole title stands its controls
    // in the middle of the room it gained (0 for any other window).
    int shiftOf(std::string_view id) const { return geometry(id).x - w_.control(id).at.x; }

    // Where a control's caption begins on the client area, in dialog
    // units: the top left of a prompt's or display's box, or of a group
    // box's title as the style places it on the frame.
    QPoint captionAt(std::string_view id) const {
        QWidget* client = be_.clientWidget(w_);
        QWidget* c = widget(id);
        if (!c || !client) return {-1, -1};
        QRect r = c->rect();
        if (auto* g = qobject_cast<QGroupBox*>(c)) r = groupBoxPart(g, QStyle::SC_GroupBoxLabel);
        const QPoint at = c->mapTo(client, r.topLeft());
        return {x(at.x()), y(at.y())};
    }

    // The size of the window's client area, in dialog units.
    ui::Rect client() const {
        QWidget* c = be_.clientWidget(w_);
        return c ? ui::Rect{0, 0, x(c->width()), y(c->height())} : ui::Rect{};
    }

    // How a prompt's, display's or entry's text stands across its box
    // (Qt::AlignLeft, Qt::AlignHCenter or Qt::AlignRight); 0 for others.
    Qt::Alignment alignment(std::string_view id) const {
        QWidget* c = widget(id);
        if (auto* l = qobject_cast<QLabel*>(c)) return l->alignment() & Qt::AlignHorizontal_Mask;
        if (auto* e = qobject_cast<QLineEdit*>(c)) return e->alignment() & Qt::AlignHorizontal_Mask;
        return {};
    }

    // The widths of a list's columns as its header draws them, in dialog
    // units, first to last (the last one stretches to the list's edge).
    std::vector<int> columnWidths(std::string_view id) const {
        std::vector<int> out;
        if (auto* t = qobject_cast<QTreeView*>(widget(id)))
            for (int i = 0; i < t->header()->count(); ++i) out.push_back(x(t->header()->sectionSize(i)));
        return out;
    }
    // The same in pixels, for checks finer than a unit.
    std::vector<int> columnPixels(std::string_view id) const {
        std::vector<int> out;
        if (auto* t = qobject_cast<QTreeView*>(widget(id)))
            for (int i = 0; i < t->header()->count(); ++i) out.push_back(t->header()->sectionSize(i));
        return out;
    }

    // Where the text of a list's cell (row on the page, column) is drawn,
    // and of a column's heading; not found() when the cell or heading
    // shows no text or the control is no list.
    DrawnText cellText(std::string_view id, int row, int column) const;
    DrawnText headingText(std::string_view id, int column) const;
    // Where a control's own text is drawn (a prompt's, a display's, a check
    // box's or a button's), read from its box as the X server holds it: its
    // first and last pixel against the same control painted with room to
    // spare, so that whole() says the box shows all of it. Not found() for
    // a control not on the screen or with no text.
    DrawnText caption(std::string_view id) const;
    // The captions of the window's prompts, displays, check boxes and radio
    // buttons, on every tab of its sheets (each shown in turn, the window
    // painted anew, then the tabs shown before): how many were read, and
    // those that show in part ("?ID \"text\" shows 80 of its 95 pixels").
    struct Texts {
        int read = 0;
        std::vector<std::string> cut;
    };
    Texts texts() const;
    // Where the text an entry, a spin box or a combo box shows is drawn in
    // the line it is typed into, against the same text in a line of the
    // same font given room for any text (wholeSpan): whole() when none of
    // it is cut off. Its caret is not drawn for the reading.
    DrawnText entryText(std::string_view id) const;
    // A list's cell (row on the page, column) ends in a divider line: its
    // last pixel column is one colour from top to bottom, neither the
    // cell's face nor its text's.
    bool dividedAfter(std::string_view id, int row, int column) const;

    // The window's title as the X server holds it for the window manager
    // (_NET_WM_NAME, else WM_NAME); "?" when the window has no native window.
    std::string title() const { return titleOf(be_.windowWidget(w_)); }

    // The same for any top-level widget (a message box).
    static std::string titleOf(QWidget* top) {
        auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!top || !x11 || !top->windowHandle()) return "?";
        xcb_connection_t* c = x11->connection();
        const auto win = static_cast<xcb_window_t>(top->windowHandle()->winId());
        for (const char* name : {"_NET_WM_NAME", "WM_NAME"}) {
            xcb_intern_atom_reply_t* a =
                xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::string_view(name).size()), name), nullptr);
            if (!a) continue;
            const xcb_atom_t atom = a->atom;
            std::free(a);
            if (atom == XCB_ATOM_NONE) continue;
            xcb_get_property_reply_t* r =
                xcb_get_property_reply(c, xcb_get_property(c, 0, win, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
            if (!r) continue;
            const bool has = r->type != XCB_ATOM_NONE;
            std::string v(static_cast<const char*>(xcb_get_property_value(r)),
                          std::size_t(xcb_get_property_value_length(r)));
            std::free(r);
            if (has) return v;
        }
        return "?";
    }

    // Pixels to dialog units of the window's font, rounded.
    int x(int px) const { return toUnits(px, be_.unitWidth(w_)); }
    int y(int px) const { return toUnits(px, be_.unitHeight(w_)); }

private:
    static int toUnits(int px, double unit) { return unit > 0 ? int(std::lround(px / unit)) : 0; }
    ui::QtBackend& be_;
    const ui::Window& w_;
};

}  // namespace qm::test
