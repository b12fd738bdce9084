// Fonts, dialog units, file look-up and key codes of the Qt backend.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QRawFont>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

#include "qtimpl.h"

namespace qm::ui {

namespace {

std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
}

// Without the application the font database cannot be asked: the usual
// faces are taken to be there.
bool installed(const QString& family) {
    if (!QCoreApplication::instance()) return true;
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

}  // namespace

std::string mappedFontFamily(std::string_view face) {
    const std::string f = lower(face);
    const char* family = "Liberation Sans";  // Arial's metrics; MS Sans Serif and the rest
    if (f == "tahoma")
        family = "DejaVu Sans Condensed";
    else if (f == "verdana")
        family = "DejaVu Sans";
    else if (f == "times new roman" || f == "times" || f == "ms serif")
        family = "Liberation Serif";
    else if (f == "courier new" || f == "courier" || f == "fixedsys" || f == "terminal" || f == "lucida console")
        family = "Liberation Mono";
    else if (f == "arial narrow")
        family = "Liberation Sans Narrow";
    else if (!f.empty() && f != "arial" && f != "ms sans serif" && f != "microsoft sans serif" &&
             installed(qtb::qs(face)))
        return std::string(face);  // an installed face is used as it is
    if (installed(family)) return family;
    // Without the usual fonts, let the font system choose.
    return face.empty() ? std::string("Sans Serif") : std::string(face);
}

namespace qtb {

namespace {
constexpr int kDefaultPoints = 8;
}

QFont windowFont(const Font& f) {
    QFont q(qs(mappedFontFamily(f.face.empty() ? "MS Sans Serif" : f.face)));
    q.setPointSize(f.size > 0 ? f.size : kDefaultPoints);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    return q;
}

QFont controlFont(const QFont& base, const Font& f) {
    QFont q(base);
    if (!f.face.empty()) q.setFamily(qs(mappedFontFamily(f.face)));
    if (f.size > 0) q.setPointSize(f.size);
    if (f.bold) q.setBold(true);
    if (f.italic) q.setItalic(true);
    return q;
}

int Units::toX(int v) const { return static_cast<int>(std::lround(v * x)); }
int Units::toY(int v) const { return static_cast<int>(std::lround(v * y)); }
int Units::fromX(int px) const { return static_cast<int>(std::lround(px / x)); }
int Units::fromY(int px) const { return static_cast<int>(std::lround(px / y)); }

Units unitsOf(const QFont& f) {
    QFontMetrics fm(f);
    QFontMetricsF fmf(f);
    static const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // The windows were laid out for fonts that the ones standing in for them
    // here are wider than: a dialog unit across is a quarter of this font's
    // real average character width, unrounded, so that every text the
    // layout was sized for fits (rounding it as dialog templates do would
    // take up to a twelfth off every width).
    const double avg = std::max(1.0, fmf.horizontalAdvance(letters) / 52.0);
    Units u;
    u.x = avg / 4.0;
    u.y = std::max(1, fm.height()) / 8.0;
    return u;
}

namespace {

// One path component matched without regard to case inside `dir`.
QString matchEntry(const QDir& dir, const QString& name) {
    if (dir.exists(name)) return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return {};
}

QString resolveIn(const QDir& base, const QStringList& parts) {
    QString at = base.absolutePath();
    for (const QString& p : parts) {
        if (p.isEmpty() || p == ".") continue;
        QString next = matchEntry(QDir(at), p);
        if (next.isEmpty()) return {};
        at = next;
    }
    return QFileInfo(at).isFile() ? at : QString();
}

// The X server's atom of a name (made when no client has made it yet).
xcb_atom_t atomOf(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

}  // namespace

QString caption(std::string_view text) {
    // The toolkit's own form of the caption: its key marked by one "&",
    // every "&" shown doubled.
    const CaptionMark m = captionMark(text);
    std::string out;
    out.reserve(m.shown.size() + 4);
    for (std::size_t i = 0; i < m.shown.size(); ++i) {
        if (i == m.key) out += '&';
        out += m.shown[i];
        if (m.shown[i] == '&') out += '&';
    }
    return qs(out);
}

namespace {
// A caption as it shows, and the letter its "&" marks (null: none).
std::pair<QString, QChar> shownCaption(const QString& text) {
    const CaptionMark m = captionMark(text.toStdString());
    const QString shown = QString::fromStdString(m.shown);
    if (m.key == std::string::npos || m.key >= m.shown.size()) return {shown, QChar()};
    return {shown, shown.at(QString::fromStdString(m.shown.substr(0, m.key)).size())};
}

// Draws a caption in `area` of `p` by `draw` (true: with its mark, as the
// style draws it), and under a letter `c` that reaches down to where the
// style draws the mark (g, j, p, q, y: nothing there marks the letter) the
// mark one clear row below it instead. Where the style draws the mark is
// seen by drawing the caption off the screen with it and without it.
void drawMarked(QPainter* p, const QRect& area, QChar c, const std::function<void(QPainter*, bool)>& draw) {
    const QFontMetrics fm(p->font());
    const int bottom = c.isNull() ? 0 : fm.boundingRect(c).bottom();
    if (c.isNull() || bottom < fm.underlinePos()) {
        draw(p, true);
        return;
    }
    const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    auto drawn = [&](bool marked) {
        QImage img((QSizeF(area.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::transparent);
        QPainter ip(&img);
        ip.setFont(p->font());
        ip.setPen(p->pen());
        ip.translate(-area.topLeft());
        draw(&ip, marked);
        return img;
    };
    const QImage with = drawn(true), without = drawn(false);
    int left = with.width(), right = -1, top = with.height();
    QRgb ink = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                if (qAlpha(with.pixel(x, y)) > qAlpha(ink)) ink = with.pixel(x, y);
                top = std::min(top, y);
            }
    if (right < 0) {  // the style draws no mark
        draw(p, true);
        return;
    }
    draw(p, false);
    const int thick = std::max(1, fm.lineWidth());
    const int baseline = area.top() + int(top / ratio) - fm.underlinePos();
    // Within what is painted on (no room below: the mark at its last row).
    const int y = std::min(baseline + bottom + 2, p->window().bottom() + 1 - thick);
    p->fillRect(QRect(area.left() + int(left / ratio), y, int((right - left) / ratio) + 1, thick),
                QColor::fromRgba(ink).toRgb());
}
}  // namespace

void drawCaption(const QStyle& style, QPainter* p, const QRect& r, int flags, const QPalette& pal, bool enabled,
                 const QString& text, QPalette::ColorRole role) {
    const bool marks = (flags & Qt::TextShowMnemonic) && !(flags & Qt::TextHideMnemonic);
    // The letters' tails reach below the box of a tight caption.
    drawMarked(p, r.adjusted(0, 0, 0, p->fontMetrics().height()), marks ? shownCaption(text).second : QChar(),
               [&](QPainter* to, bool marked) {
                   style.drawItemText(to, r, marked ? flags : flags | Qt::TextHideMnemonic, pal, enabled, text, role);
               });
}

void drawMenuItem(const QStyle& style, const QStyleOptionMenuItem& item, QPainter* p, const QWidget* w) {
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    const auto [shown, c] = shownCaption(tab < 0 ? item.text : item.text.left(tab));
    QStyleOptionMenuItem plain = item;
    plain.text = QString(shown).replace(QLatin1Char('&'), QStringLiteral("&&")) + (tab < 0 ? QString() : item.text.mid(tab));
    const bool marks = style.styleHint(QStyle::SH_UnderlineShortcut, &item, w);
    p->save();
    p->setFont(item.font);
    drawMarked(p, item.rect, marks ? c : QChar(), [&](QPainter* to, bool marked) {
        style.drawControl(QStyle::CE_MenuItem, marked ? &item : &plain, to, w);
    });
    p->restore();
}

void setTitle(QWidget* top, const QString& title) {
    if (!top) return;
    top->setWindowTitle(title);
    if (!title.isEmpty()) return;
    // The toolkit gives the window manager the program's name for an empty
    // title; an empty caption is to stay empty. Once the window has its
    // native window, its name properties are emptied (a window not yet
    // shown has them emptied when it is).
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !top->windowHandle() || !top->testAttribute(Qt::WA_WState_Created)) return;
    xcb_connection_t* c = x11->connection();
    const auto win = static_cast<xcb_window_t>(top->windowHandle()->winId());
    auto atom = [c](const char* name) { return atomOf(c, name); };
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    for (const xcb_atom_t name : {atom("_NET_WM_NAME"), atom("_NET_WM_VISIBLE_NAME")})
        if (name != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, name, utf8, 8, 0, nullptr);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c);
}

bool windowManagerRuns() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return false;
    xcb_connection_t* c = x11->connection();
    // The name's atom is asked for once (made if no manager has named it
    // yet: one that starts later finds it made).
    static const xcb_atom_t check = [c] {
        const char* const name = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(a);
        return atom;
    }();
    if (check == XCB_ATOM_NONE) return false;
    // The root names the manager's own window, and that window names itself:
    // a name left behind by a manager that has gone names no window.
    auto named = [c](xcb_window_t w) {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t v = XCB_WINDOW_NONE;
        if (r && r->type == XCB_ATOM_WINDOW && r->format == 32 && xcb_get_property_value_length(r) >= 4)
            v = *static_cast<xcb_window_t*>(xcb_get_property_value(r));
        std::free(r);
        return v;
    };
    const xcb_window_t wm = named(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root);
    return wm != XCB_WINDOW_NONE && named(wm) == wm;
}

FocusOwner focusOwner() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return FocusOwner::None;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t pidAtom = atomOf(c, "_NET_WM_PID");
    xcb_get_input_focus_reply_t* f = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    xcb_window_t w = f ? f->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(f);
    // The program's window that has the focus names its process, as the
    // toolkit names every top-level window; a window manager's frame, the
    // root and "the window under the pointer" (PointerRoot) name none, and
    // nor do the windows above them.
    for (int up = 0; w != XCB_WINDOW_NONE && w != XCB_INPUT_FOCUS_POINTER_ROOT && up < 16; ++up) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool named = p && p->type == XCB_ATOM_CARDINAL && p->format == 32 && xcb_get_property_value_length(p) >= 4;
        const std::uint32_t pid = named ? *static_cast<std::uint32_t*>(xcb_get_property_value(p)) : 0;
        std::free(p);
        if (named) return pid == std::uint32_t(QCoreApplication::applicationPid()) ? FocusOwner::ThisProgram
                                                                                   : FocusOwner::AnotherProgram;
        xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        const xcb_window_t parent = t && t->parent != t->root ? t->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(t);
        w = parent;
    }
    return FocusOwner::None;
}

bool handFocusOn(QWidget* from, QWidget* to) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !from || !to || from == to || !from->isVisible() || !to->isVisible()) return false;
    if (!from->testAttribute(Qt::WA_WState_Created) || !to->testAttribute(Qt::WA_WState_Created)) return false;
    if (!from->windowHandle() || !to->windowHandle()) return false;
    xcb_connection_t* c = x11->connection();
    const auto src = static_cast<xcb_window_t>(from->windowHandle()->winId());
    const auto dst = static_cast<xcb_window_t>(to->windowHandle()->winId());
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t now = r ? r->focus : xcb_window_t(XCB_WINDOW_NONE);
    std::free(r);
    // Focus elsewhere (already behind, or another program's window) is left.
    if (now != src) return false;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, dst, XCB_CURRENT_TIME);
    xcb_flush(c);
    return true;
}

namespace {

// The resolution the X server's font library sizes text at: its Xft.dpi
// resource, else the screen's own (its height in pixels over its height in
// millimetres). The toolkit's resolution where there is no X server.
double fontLibraryDpi() {
    QScreen* screen = QGuiApplication::primaryScreen();
    const double toolkit = screen ? screen->logicalDotsPerInchY() : 96.0;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return toolkit;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!s) return toolkit;
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, s->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16), nullptr);
    QString resources;
    if (r && r->type == XCB_ATOM_STRING)
        resources = QString::fromLatin1(static_cast<const char*>(xcb_get_property_value(r)),
                                        xcb_get_property_value_length(r));
    std::free(r);
    for (const QString& line : resources.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Xft.dpi:"))) continue;
        bool ok = false;
        const double dpi = line.mid(8).trimmed().toDouble(&ok);
        if (ok && dpi > 0) return dpi;
    }
    if (s->height_in_millimeters > 0) return s->height_in_pixels * 25.4 / s->height_in_millimeters;
    return toolkit;
}

}  // namespace

int frameAcross(QWidget* top) {
    if (!top) return 0;
    auto framed = [](const QWidget* w) { return w->frameGeometry().width() - w->width(); };
    if (const int known = framed(top); known > 0) return known;
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !top->windowHandle() || !windowManagerRuns()) return 0;
    // The manager frames the program's windows alike.
    for (QWidget* other : QApplication::topLevelWidgets())
        if (other != top && other->isVisible() && framed(other) > 0) return framed(other);
    xcb_connection_t* c = x11->connection();
    const auto win = static_cast<xcb_window_t>(top->windowHandle()->winId());
    auto atom = [c](const char* name) { return atomOf(c, name); };
    static const xcb_atom_t extents = atom("_NET_FRAME_EXTENTS"), request = atom("_NET_REQUEST_FRAME_EXTENTS"),
                            supported = atom("_NET_SUPPORTED");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // A manager that answers the question says so on the root window.
    bool answers = false;
    if (auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        answers = r->format == 32 && std::find(a, a + xcb_get_property_value_length(r) / 4, request) !=
                                         a + xcb_get_property_value_length(r) / 4;
        std::free(r);
    }
    if (!answers) return 0;
    // Left, right, top and bottom, once the manager has set them.
    auto across = [&]() -> int {
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, win, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        int v = -1;
        if (r && r->format == 32 && xcb_get_property_value_length(r) >= 16) {
            const auto* e = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
            v = int(e[0] + e[1]);
        }
        std::free(r);
        return v;
    };
    // Asked of the manager, which sets them on the window before it maps
    // it; each look is a round trip to the server.
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = win;
    ask.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
    QElapsedTimer waited;
    waited.start();
    do {
        if (const int set = across(); set >= 0) return set;
    } while (waited.elapsed() < 200);
    return 0;
}

int titleBarWidth(const QString& title) {
    // Window managers write titles in bold Sans at 8 points, through the X
    // server's font library: at its resolution, each glyph standing on a
    // whole pixel. (The toolkit would size the face at a resolution of its
    // own and to a whole pixel.)
    QFont sans(QStringLiteral("Sans"));
    sans.setBold(true);
    QRawFont face = QRawFont::fromFont(sans);
    if (!face.isValid()) return QFontMetrics(sans).horizontalAdvance(title) + 9 * QFontMetrics(sans).height();
    static const double pixels = 8.0 * fontLibraryDpi() / 72.0;
    face.setPixelSize(pixels);
    int text = 0;
    for (const QPointF& a : face.advancesForGlyphIndexes(face.glyphIndexesForString(title)))
        text += static_cast<int>(std::lround(a.x()));
    // The bar keeps the title in its middle, with the window's icon on one
    // side and its three buttons on the other: on each side three buttons
    // as wide as a line of the face and the gaps round them, nine lines of
    // the face in all.
    const double line = face.ascent() + face.descent();
    return text + static_cast<int>(std::ceil(9 * line));
}

QString findFile(std::string_view name) {
    QString n = qs(name).trimmed();
    if (n.isEmpty()) return {};
    n.replace('\\', '/');
    if (n.size() >= 2 && n[1] == ':') n = n.mid(2);  // a drive letter means nothing here
    if (QFileInfo(n).isFile()) return QFileInfo(n).absoluteFilePath();
    const QStringList parts = n.split('/', Qt::SkipEmptyParts);
    QList<QDir> bases;
    if (n.startsWith('/')) bases.push_back(QDir("/"));
    bases.push_back(QDir::current());
    if (QCoreApplication::instance()) bases.push_back(QDir(QCoreApplication::applicationDirPath()));
    for (const QDir& b : bases)
        if (QString f = resolveIn(b, parts); !f.isEmpty()) return f;
    // Only the file's name, in the current folder or beside the program.
    if (parts.size() > 1)
        for (const QDir& b : bases)
            if (QString f = resolveIn(b, {parts.back()}); !f.isEmpty()) return f;
    return {};
}

KeyCode keyCode(const QKeyEvent* e) {
    const int k = e->key();
    KeyCode base = 0;
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: base = key::Enter; break;
        case Qt::Key_Escape: base = key::Esc; break;
        case Qt::Key_Tab: base = key::Tab; break;
        case Qt::Key_Backtab: base = key::ShiftTab; break;
        case Qt::Key_Backspace: base = key::Backspace; break;
        case Qt::Key_Space: base = key::Space; break;
        case Qt::Key_PageUp: base = key::PgUp; break;
        case Qt::Key_PageDown: base = key::PgDn; break;
        case Qt::Key_End: base = key::End; break;
        case Qt::Key_Home: base = key::Home; break;
        case Qt::Key_Left: base = key::Left; break;
        case Qt::Key_Up: base = key::Up; break;
        case Qt::Key_Right: base = key::Right; break;
        case Qt::Key_Down: base = key::Down; break;
        case Qt::Key_Insert: base = key::Insert; break;
        case Qt::Key_Delete: base = key::Delete; break;
        case Qt::Key_Menu: base = key::Apps; break;
        case Qt::Key_Apostrophe: base = key::Apostrophe; break;
        default:
            if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
                base = key::F1 + (k - Qt::Key_F1);
            else if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
                base = k;  // the same codes as upper-case ASCII
            break;
    }
    if (!base) return 0;
    const Qt::KeyboardModifiers m = e->modifiers();
    if (m & Qt::ShiftModifier) base |= key::Shift;
    if (m & Qt::ControlModifier) base |= key::Ctrl;
    if (m & Qt::AltModifier) base |= key::Alt;
    return base;
}

}  // namespace qtb
}  // namespace qm::ui
