// The widgets of the controls: one builder per control kind, found in a
// table by the control's kind. A builder makes the widget, connects its
// signals to the runtime and says which widget takes the focus.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <map>

#include "qtimpl.h"
#include "sheet.h"
#include "spinbox.h"

namespace qm::ui::qtb {

// What a builder works with: the view, the control and its item, the
// parent widget, and the input the control reports.
struct View::Build {
    View& v;
    int i;
    const Control& c;
    Item& it;
    QWidget* parent;
    int serialNo;
    std::function<void()> press;  // a click on a button-like control

    void mark(QWidget* widget) { v.mark(widget, i); }
    QToolBar* toolbarOf(const std::string& id) { return v.toolbarOf(id); }
    const Control& ctl(int j) const { return v.ctl(j); }
    // Reports the text typed into `e`, unless its window was left
    // (`windowLeft`): the clerk has not left the control by that.
    std::function<void()> typedReport(QLineEdit* e, std::function<bool()> windowLeft) {
        View& view = v;
        const int s = serialNo, n = i;
        return [&view, s, n, e, windowLeft = std::move(windowLeft)] {
            if (!e->isModified() || windowLeft()) return;
            view.be.input(s, n, [n, e](Window& win, View& v) {
                e->setModified(false);
                return v.be.rt->typed(win, win.controls()[std::size_t(n)].id, ss(e->text()));
            });
        };
    }
    // Text typed into `e` is reported when its edit is left, unless its
    // window was left.
    std::function<void()> leftReport(QLineEdit* e) {
        View& view = v;
        return typedReport(e, [&view, e] { return view.be.windowLeftEdit == e; });
    }
    void reportTyped(QLineEdit* e) { QObject::connect(e, &QLineEdit::editingFinished, e, leftReport(e)); }
    // A choice (1 = the first) reported as chosen; `leaves`: the choice
    // leaves the entry being typed into (a sheet's tab hides it), which
    // hands on what was typed into it first, as Tab does.
    std::function<void(int)> choose(bool leaves = false) {
        View& view = v;
        const int s = serialNo, n = i;
        return [&view, s, n, leaves](int k) {
            if (k < 0) return;
            view.be.input(s, n, [n, k, leaves](Window& win, View& v) {
                if (leaves) v.commitEdits();
                return v.be.rt->chosen(win, win.controls()[std::size_t(n)].id, k + 1);
            });
        };
    }
};

namespace {

using Build = View::Build;
using Builder = QWidget* (*)(Build&);

// An image control: the picture stretched over the control's area. One
// the keyboard works on shows the focus with the style's focus frame.
class ImageBox : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* e) override {
        QLabel::paintEvent(e);
        if (!hasFocus()) return;
        // A dotted frame inside the picture's edge, however the focus came.
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

// A region: an invisible area that reports clicks.
class RegionArea : public QWidget {
public:
    using QWidget::QWidget;
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (rect().contains(e->position().toPoint()) && clicked) clicked();
    }
};

QWidget* label(Build& b) {
    auto* l = new QLabel(b.parent);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(textAlignment(b.c));
    return l;
}

QWidget* entry(Build& b) {
    auto* e = new QLineEdit(b.parent);
    if (b.c.password) {
        e->setEchoMode(QLineEdit::Password);
        // No more characters can be typed than the picture holds.
        if (const Picture* p = b.c.pic(); p && p->kind() == PictureKind::String) e->setMaxLength(p->width());
    }
    b.reportTyped(e);
    b.it.focus = e;
    return e;
}

// A text box that holds a field of so many characters takes no more: what
// is typed or pasted past them is left out, as a line entry leaves it.
void limitText(QPlainTextEdit* t, int chars) {
    QTextDocument* doc = t->document();
    QObject::connect(doc, &QTextDocument::contentsChange, t, [t, doc, chars](int at, int, int added) {
        const QString all = doc->toPlainText();
        const int over = int(all.toStdU32String().size()) - chars;
        if (over <= 0 || added <= 0) return;
        // The characters over the limit, from the end of what came in, and
        // never half of a pair that makes one character.
        int end = std::min(at + added, int(all.size()));
        int from = end;
        for (int n = 0; n < over && from > at; ++n) {
            --from;
            if (from > at && all[from].isLowSurrogate() && all[from - 1].isHighSurrogate()) --from;
        }
        QTextCursor cut(doc);
        cut.setPosition(from);
        cut.setPosition(end, QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        t->setTextCursor([&] {
            QTextCursor c(doc);
            c.setPosition(from);
            return c;
        }());
    });
}

QWidget* text(Build& b) {
    auto* t = new QPlainTextEdit(b.parent);
    t->setTabChangesFocus(true);
    if (b.c.maxChars > 0) limitText(t, b.c.maxChars);
    b.it.focus = t;
    return t;
}

QWidget* check(Build& b) {
    auto* c = new QCheckBox(b.parent);
    QObject::connect(c, &QCheckBox::clicked, c, b.press);
    b.it.focus = c;
    return c;
}

QWidget* option(Build& b) {
    if (b.c.text.empty()) return new QWidget(b.parent);
    return new QGroupBox(b.parent);
}

// A radio button of an option group: a click on the one already chosen
// leaves it chosen (the model chooses; the toolkit's button on its own,
// not exclusive, would show it cleared).
class OptionRadio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void nextCheckState() override { setChecked(true); }
};

QWidget* radio(Build& b) {
    auto* r = new OptionRadio(b.parent);
    r->setAutoExclusive(false);
    QObject::connect(r, &QRadioButton::clicked, r, b.press);
    b.it.focus = r;
    return r;
}

QWidget* list(Build& b) {
    View& view = b.v;
    const int s = b.serialNo, n = b.i;
    ListBox::Callbacks cb;
    cb.chosen = [&view, s, n](int row) {
        view.be.input(s, n, [n, row](Window& win, View& v) {
            return v.be.rt->chosen(win, win.controls()[std::size_t(n)].id, row);
        });
    };
    cb.doubleClicked = [&view, s, n](int row, int column, int zone) {
        view.be.input(s, n, [n, row, column, zone](Window& win, View& v) {
            return v.be.rt->doubleClicked(win, win.controls()[std::size_t(n)].id, row, column, zone);
        });
    };
    cb.columnResized = [&view, s, n](int column, int width) {
        view.be.input(s, -1, [n, column, width](Window& win, View& v) {
            return v.be.rt->columnResized(win, win.controls()[std::size_t(n)].id, column, width);
        });
    };
    cb.scrolled = [&view, s, n](EventKind k, int thumb) {
        view.be.input(s, n, [n, k, thumb](Window& win, View& v) {
            return v.be.rt->scrolled(win, win.controls()[std::size_t(n)].id, k, thumb);
        });
    };
    auto* l = new ListBox(b.parent, std::move(cb));
    b.it.list = l;
    b.it.focus = l->view();
    b.mark(l->view());
    if (auto* vp = static_cast<QAbstractScrollArea*>(l->view())->viewport()) b.mark(vp);
    return l;
}

QWidget* combo(Build& b) {
    auto* cb = new QComboBox(b.parent);
    cb->setEditable(b.c.kind == ControlKind::Combo);
    cb->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(cb, &QComboBox::activated, cb, b.choose());
    if (QLineEdit* e = cb->lineEdit()) {
        b.mark(e);
        b.reportTyped(e);
    }
    b.it.focus = cb;
    return cb;
}

// A spin box: what is typed into it reaches the model when it is left, as
// an entry's text does; a step of its arrows at once.
QWidget* spin(Build& b) {
    auto* sp = new SpinBox(b.parent);
    sp->report = b.typedReport(sp->edit(), [] { return false; });
    QObject::connect(sp, &QAbstractSpinBox::editingFinished, sp, b.leftReport(sp->edit()));
    b.it.focus = sp;
    return sp;
}

QWidget* button(Build& b) {
    const bool inBar = !b.c.parent.empty() && b.toolbarOf(b.c.parent);
    QAbstractButton* btn = nullptr;
    if (inBar) {
        auto* tb = new QToolButton;
        tb->setAutoRaise(true);
        tb->setFocusPolicy(Qt::NoFocus);
        btn = tb;
    } else {
        auto* pb = new QPushButton(b.parent);
        pb->setAutoDefault(false);
        btn = pb;
        b.it.focus = pb;
    }
    QObject::connect(btn, &QAbstractButton::clicked, btn, b.press);
    return btn;
}

QWidget* sheet(Build& b) {
    auto* t = new Sheet(b.parent);
    // The tab strip is a Tab stop of its own; a click on a tab does not put the focus on it.
    t->setFocusPolicy(Qt::TabFocus);
    b.it.focus = t->tabBar();
    int n = 0;
    for (int j = 0; j < int(b.v.w.controls().size()); ++j) {
        const Control& x = b.ctl(j);
        if (x.kind != ControlKind::Tab || !sameId(x.parent, b.c.id)) continue;
        auto* page = new QWidget;
        page->setAutoFillBackground(false);
        // A tab with a picture shows it, tiled, behind its controls.
        if (const QString f = findFile(x.image); !f.isEmpty()) {
            QPixmap pm(f);
            if (!pm.isNull()) {
                QPalette pal = page->palette();
                pal.setBrush(QPalette::Window, QBrush(pm));
                page->setPalette(pal);
                page->setAutoFillBackground(true);
            }
        }
        t->addTab(page, caption(x.text));
        b.v.items[std::size_t(j)].tab = n++;
        b.v.items[std::size_t(j)].tabs = t;
    }
    QObject::connect(t, &QTabWidget::currentChanged, t, b.choose(true));
    b.it.tabs = t;
    b.mark(t->tabBar());
    return t;
}

QWidget* group(Build& b) {
    auto* g = new QGroupBox(b.parent);
    if (b.c.text.empty()) g->setFlat(true);
    return g;
}

QWidget* frame(Build& b, int style) {
    auto* f = new QFrame(b.parent);
    f->setFrameStyle(style);
    return f;
}
QWidget* panel(Build& b) { return frame(b, QFrame::Panel | QFrame::Raised); }
QWidget* box(Build& b) { return frame(b, QFrame::Box | QFrame::Plain); }

QWidget* image(Build& b) {
    auto* l = new ImageBox(b.parent);
    l->setScaledContents(true);
    if (b.c.focusable) {
        l->setFocusPolicy(Qt::StrongFocus);
        b.it.focus = l;
    }
    return l;
}

QWidget* region(Build& b) {
    auto* r = new RegionArea(b.parent);
    r->clicked = b.press;
    return r;
}

QWidget* progress(Build& b) {
    auto* p = new QProgressBar(b.parent);
    p->setTextVisible(false);
    return p;
}

// A scroll bar across or down by its shape; what the user moves it to
// reaches the model as its position.
QWidget* scrollBar(Build& b) {
    auto* sb = new QScrollBar(b.c.at.w > b.c.at.h ? Qt::Horizontal : Qt::Vertical, b.parent);
    sb->setFocusPolicy(Qt::NoFocus);
    sb->setContextMenuPolicy(Qt::NoContextMenu);  // its menu would run a nested loop
    View& view = b.v;
    const int s = b.serialNo, n = b.i;
    QObject::connect(sb, &QScrollBar::valueChanged, sb, [&view, s, n](int value) {
        view.be.input(s, n, [n, value](Window& win, View& v) {
            return v.be.rt->scrolled(win, win.controls()[std::size_t(n)].id, EventKind::ScrollDrag, value);
        });
    });
    return sb;
}

// A tab is a page of its sheet, and menus and toolbars are built with the
// window's bars: none has a builder.
const std::map<ControlKind, Builder>& builders() {
    static const std::map<ControlKind, Builder> table = {
        {ControlKind::Prompt, label}, {ControlKind::Display, label}, {ControlKind::Entry, entry},
        {ControlKind::Text, text},     {ControlKind::Check, check},     {ControlKind::Option, option},
        {ControlKind::Radio, radio},   {ControlKind::List, list},       {ControlKind::DropList, combo},
        {ControlKind::Combo, combo},   {ControlKind::Spin, spin},       {ControlKind::Button, button},
        {ControlKind::Sheet, sheet},   {ControlKind::Group, group},     {ControlKind::Panel, panel},
        {ControlKind::Box, box},       {ControlKind::Image, image},     {ControlKind::Region, region},
        {ControlKind::Progress, progress}, {ControlKind::ScrollBar, scrollBar},
    };
    return table;
}

}  // namespace

// The widget of one control.
QWidget* View::make(int i) {
    const Control& c = ctl(i);
    const auto found = builders().find(c.kind);
    if (found == builders().end()) return nullptr;
    Item& it = items[std::size_t(i)];
    const int serialNo = serial;
    auto press = [this, serialNo, i] {
        be.input(serialNo, i, [i](Window& win, View& v) {
            v.commitEdits();
            return v.be.rt->pressed(win, win.controls()[std::size_t(i)].id);
        });
    };
    Build b{*this, i, c, it, canvas, serialNo, press};
    QWidget* widget = found->second(b);
    it.widget = widget;
    mark(widget, i);
    if (it.focus && it.focus != widget) mark(it.focus, i);
    return widget;
}

}  // namespace qm::ui::qtb
