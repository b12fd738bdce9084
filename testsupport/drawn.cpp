// Where a list's texts are drawn, read from the list's own pixels. Each
// cell or heading is grabbed as the list paints it and compared with the
// same text painted by the style into a plain cell of the same size, with
// the same font, alignment and colours (row by row, as a highlight's
// gradient runs) but no indent: the shift of their text pixels is the
// indent as drawn, exact to the pixel whatever the glyphs' bearings and
// antialiasing. Centred text is read by its margins instead.
#include "qm/test/drawn.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QStyleOption>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTreeView>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace qm::test {

namespace {

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// How far one row's face may stand from the next in a gradient.
constexpr int kFaceStep = 60;

// The face behind the text, row by row inside `area` (a highlight may be
// a gradient from top to bottom): each row's commonest colour.
std::vector<QRgb> facesOf(const QImage& img, const QRect& area) {
    std::vector<QRgb> faces;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::map<QRgb, int> count;
        for (int x = area.left(); x <= area.right(); ++x) ++count[img.pixel(x, y)];
        QRgb best = 0;
        int most = -1;
        for (const auto& [c, n] : count)
            if (n > most) best = c, most = n;
        faces.push_back(best);
    }
    // A row or two that text covers for the most part (an underline across
    // a narrow heading) shows the text's colour most: such rows, set apart
    // from the face above and below them, take the face above.
    for (std::size_t i = 1; i < faces.size(); ++i) {
        if (distance(faces[i], faces[i - 1]) <= kFaceStep) continue;
        std::size_t j = i;
        while (j < faces.size() && j - i < 3 && distance(faces[j], faces[i - 1]) > kFaceStep) ++j;
        if (j < faces.size() && distance(faces[j], faces[i - 1]) <= kFaceStep)
            for (; i < j; ++i) faces[i] = faces[i - 1];
    }
    return faces;
}

// The colour inside `area` that stands furthest from its row's face: the
// text's.
QRgb inkOf(const QImage& img, const QRect& area, const std::vector<QRgb>& faces) {
    QRgb ink = faces.empty() ? 0 : faces.front();
    int far = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (const int d = distance(img.pixel(x, y), faces[std::size_t(y - area.top())]); d > far)
                far = d, ink = img.pixel(x, y);
    return ink;
}

// A picture of `drawn`'s size with its faces row by row and nothing on them.
QImage blankOf(const QImage& drawn, const QRect& area, const std::vector<QRgb>& faces) {
    QImage img(drawn.size(), QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        const int i = std::clamp(y - area.top(), 0, int(faces.size()) - 1);
        const QRgb c = faces[std::size_t(i)];
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, c);
    }
    return img;
}

// Which pixels inside `area` are text: those that stand from their row's
// face by more than half the strongest contrast there (so more than half
// covered by a glyph). An area whose strongest contrast is weak is plain.
struct InkMap {
    const QImage& img;
    QRect area;
    std::vector<QRgb> faces = facesOf(img, area);
    int strongest = 0;
    InkMap(const QImage& i, const QRect& a) : img(i), area(a) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) strongest = std::max(strongest, off(x, y));
    }
    int off(int x, int y) const { return distance(img.pixel(x, y), faces[std::size_t(y - area.top())]); }
    bool plain() const { return strongest < 60; }
    bool ink(int x, int y) const { return 2 * off(x, y) > strongest; }
};

// The first and last column inside `area` holding a text pixel; {-1, -1}
// when the area is plain.
std::pair<int, int> inkColumns(const QImage& img, const QRect& area) {
    const InkMap m(img, area);
    if (m.plain()) return {-1, -1};
    int first = -1, last = -1;
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (m.ink(x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}

// How many text pixels each pixel row inside `area` holds: where a text
// stands across does not change it, an underline adds a row.
std::vector<int> inkPerRow(const QImage& img, const QRect& area) {
    const InkMap m(img, area);
    std::vector<int> rows(std::size_t(area.height()), 0);
    if (m.plain()) return rows;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) rows[std::size_t(y - area.top())] += m.ink(x, y) ? 1 : 0;
    return rows;
}

int rowsApart(const std::vector<int>& a, const std::vector<int>& b) {
    int d = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) d += std::abs(a[i] - b[i]);
    return d;
}

// The text's place in `drawn` against its place in `plain`, both of one
// size, read inside `area`.
DrawnText compare(const QImage& drawn, const QImage& plain, const QRect& area, Qt::Alignment align, double unit) {
    DrawnText t;
    const auto [l, r] = inkColumns(drawn, area);
    const auto [pl, pr] = inkColumns(plain, area);
    if (l < 0 || pl < 0) return t;
    t.left = l;
    t.right = drawn.width() - 1 - r;
    t.span = r - l + 1;
    // Centred text: how far it stands off the cell's centre (half the
    // difference of its margins, so a pixel's rounding reads as none).
    if (align & Qt::AlignHCenter) t.indentPixels = (t.left - t.right) / 2;
    else t.indentPixels = (align & Qt::AlignRight) ? pr - r : l - pl;
    t.indent = unit > 0 ? int(std::lround(t.indentPixels / unit)) : 0;
    return t;
}

QImage imageOf(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

DrawnText Drawn::cellText(std::string_view id, int row, int column) const {
    auto* view = qobject_cast<QTreeView*>(widget(id));
    if (!view || !view->model()) return {};
    const QModelIndex i = view->model()->index(row, column);
    const QRect cell = view->visualRect(i);
    if (!i.isValid() || cell.isEmpty()) return {};
    const QImage drawn = imageOf(view->viewport()->grab(cell));

    // The same text as the style paints it in a plain cell: the cell's
    // face and text colours as drawn, so both antialias alike.
    QStyleOptionViewItem o;
    o.initFrom(view);
    o.rect = QRect(QPoint(0, 0), cell.size());
    o.widget = view;
    o.font = view->font();
    o.fontMetrics = QFontMetrics(o.font);
    o.text = i.data(Qt::DisplayRole).toString();
    o.features = QStyleOptionViewItem::HasDisplay;
    o.displayAlignment = Qt::Alignment(i.data(Qt::TextAlignmentRole).toInt());
    o.textElideMode = view->textElideMode();
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_MouseOver);
    // The cell but its edge pixels, where the lines between columns and
    // rows are drawn; the text keeps the style's margin from them.
    const QRect area = o.rect.adjusted(1, 0, -2, 0);
    if (area.isEmpty()) return {};
    const std::vector<QRgb> faces = facesOf(drawn, area);
    o.palette.setColor(QPalette::Text, QColor(inkOf(drawn, area, faces)));
    QImage plain = blankOf(drawn, area, faces);
    {
        QPainter p(&plain);
        view->style()->drawControl(QStyle::CE_ItemViewItem, &o, &p, view);
    }
    DrawnText t = compare(drawn, plain, area, o.displayAlignment, be_.unitWidth(w_));

    // The same cell painted by the list's own delegate, in its state and
    // colours, into a cell wide enough for any text: its text pixels against
    // the drawn ones. (Both start, or end, at a whole pixel from the side
    // the text is aligned to, so a whole text spans alike.)
    QStyleOptionViewItem roomy;
    roomy.initFrom(view);
    roomy.widget = view;
    roomy.font = view->font();
    roomy.fontMetrics = QFontMetrics(roomy.font);
    // A list that highlights whole rows highlights the whole cell.
    roomy.showDecorationSelected = view->selectionBehavior() == QAbstractItemView::SelectRows ||
                                   view->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, view);
    roomy.rect = QRect(0, 0, cell.width() + 4 * o.fontMetrics.horizontalAdvance(o.text) + 16, cell.height());
    roomy.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (view->selectionModel() && view->selectionModel()->isSelected(i)) roomy.state |= QStyle::State_Selected;
    QImage wide(roomy.rect.size(), QImage::Format_RGB32);
    wide.fill(view->viewport()->palette().color(view->viewport()->backgroundRole()));
    {
        QPainter p(&wide);
        view->itemDelegateForIndex(i)->paint(&p, roomy, i);
    }
    const auto [wl, wr] = inkColumns(wide, roomy.rect.adjusted(1, 0, -2, 0));
    t.wholeSpan = wl < 0 ? 0 : wr - wl + 1;
    return t;
}

namespace {

// The text pixels of a line edit's own face, inside its frame, drawn as it
// is but for its caret.
std::pair<int, int> lineInk(QLineEdit* e) {
    const bool readOnly = e->isReadOnly();
    e->setReadOnly(true);  // a read-only line draws no caret
    const QImage drawn = imageOf(e->grab());
    e->setReadOnly(readOnly);
    const int fw = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QRect area = drawn.rect().adjusted(fw, fw, -fw, -fw);
    return area.isEmpty() ? std::pair{-1, -1} : inkColumns(drawn, area);
}

}  // namespace

DrawnText Drawn::entryText(std::string_view id) const {
    QWidget* w = widget(id);
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e && w) e = w->findChild<QLineEdit*>();
    if (!e) return {};
    DrawnText t;
    const auto [l, r] = lineInk(e);
    if (l < 0) return t;
    t.left = l;
    t.right = e->width() - 1 - r;
    t.span = r - l + 1;
    QLineEdit roomy;
    roomy.setFrame(e->hasFrame());
    roomy.setFont(e->font());
    roomy.setPalette(e->palette());
    roomy.setAlignment(e->alignment());
    roomy.setText(e->text());
    roomy.resize(e->width() + 4 * e->fontMetrics().horizontalAdvance(e->text()) + 16, e->height());
    const auto [wl, wr] = lineInk(&roomy);
    t.wholeSpan = wl < 0 ? 0 : wr - wl + 1;
    return t;
}

DrawnText Drawn::headingText(std::string_view id, int column) const {
    auto* view = qobject_cast<QTreeView*>(widget(id));
    if (!view || !view->model()) return {};
    QHeaderView* h = view->header();
    if (column < 0 || column >= h->count() || h->isSectionHidden(column)) return {};
    const QRect section(h->sectionViewportPosition(column), 0, h->sectionSize(column), h->height());
    const QImage drawn = imageOf(h->grab(section));

    // The heading as the style paints a plain section of the same size.
    QStyleOptionHeader o;
    o.initFrom(h);
    o.rect = QRect(QPoint(0, 0), section.size());
    o.section = column;
    o.orientation = Qt::Horizontal;
    o.position = QStyleOptionHeader::Middle;
    o.state |= QStyle::State_Raised | QStyle::State_Horizontal;
    o.text = view->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    const QVariant a = view->model()->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole);
    o.textAlignment = a.isValid() ? Qt::Alignment(a.toInt()) : h->defaultAlignment();
    const QRect area = h->style()->subElementRect(QStyle::SE_HeaderLabel, &o, h).intersected(o.rect);
    if (area.isEmpty()) return {};
    const std::vector<QRgb> faces = facesOf(drawn, area);
    o.palette.setColor(QPalette::ButtonText, QColor(inkOf(drawn, area, faces)));
    // The same heading painted plain and underlined: the drawn one is the
    // one whose rows of text pixels it matches, and its place is read
    // against that one.
    auto painted = [&](bool underline) {
        QImage img = blankOf(drawn, area, faces);
        {
            QPainter p(&img);
            QFont f = h->font();
            f.setUnderline(underline);
            p.setFont(f);
            h->style()->drawControl(QStyle::CE_Header, &o, &p, h);
        }
        return img;
    };
    const QImage plain = painted(false), lined = painted(true);
    const std::vector<int> rows = inkPerRow(drawn, area);
    const bool underlined = rowsApart(rows, inkPerRow(lined, area)) < rowsApart(rows, inkPerRow(plain, area));
    DrawnText t = compare(drawn, underlined ? lined : plain, area, o.textAlignment, be_.unitWidth(w_));
    t.underlined = underlined && t.found();
    return t;
}

namespace {

// The text a prompt, display, check box or radio button shows.
QString captionOf(QWidget* c) {
    if (auto* l = qobject_cast<QLabel*>(c)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c); b && b->isCheckable()) return b->text();
    return {};
}

}  // namespace

DrawnText Drawn::caption(std::string_view id) const {
    QWidget* c = widget(id);
    const QString text = captionOf(c);
    if (!c || text.trimmed().isEmpty() || !c->isVisible()) return {};
    QWidget* top = c->window();
    if (!top->windowHandle() || !top->windowHandle()->isExposed()) return {};
    const QPoint at = c->mapTo(top, QPoint(0, 0));
    const QImage drawn =
        imageOf(top->screen()->grabWindow(top->winId(), at.x(), at.y(), c->width(), c->height()));
    if (drawn.size() != c->size()) return {};
    const QRect area = drawn.rect();
    const std::vector<QRgb> faces = facesOf(drawn, area);

    // The control itself, given room for any text for a moment, painted on
    // the faces it was drawn on.
    const QRect was = c->geometry();
    const int room = c->width() + 4 * c->fontMetrics().horizontalAdvance(text) + 16;
    c->setGeometry(QRect(was.topLeft(), QSize(room, was.height())));
    QImage wide(room, was.height(), QImage::Format_RGB32);
    for (int y = 0; y < wide.height(); ++y)
        for (int x = 0; x < wide.width(); ++x) wide.setPixel(x, y, faces[std::size_t(y)]);
    c->render(&wide, QPoint(), QRegion(),
              c->autoFillBackground() ? QWidget::DrawWindowBackground | QWidget::DrawChildren : QWidget::DrawChildren);
    c->setGeometry(was);

    DrawnText t;
    const auto [l, r] = inkColumns(drawn, area);
    const auto [wl, wr] = inkColumns(wide, wide.rect());
    if (l < 0 || wl < 0) return t;
    t.left = l;
    t.right = drawn.width() - 1 - r;
    t.span = r - l + 1;
    t.wholeSpan = wr - wl + 1;
    return t;
}

Drawn::Texts Drawn::texts() const {
    Texts out;
    QWidget* top = be_.windowWidget(w_);
    if (!top) return out;
    const QList<QTabWidget*> sheets = top->findChildren<QTabWidget*>();
    std::vector<int> shown;
    for (QTabWidget* s : sheets) shown.push_back(s->currentIndex());
    for (bool more = true; more;) {
        top->repaint();
        for (const ui::Control& c : w_.def().controls) {
            if (c.kind != ui::ControlKind::Prompt && c.kind != ui::ControlKind::Display &&
                c.kind != ui::ControlKind::Check && c.kind != ui::ControlKind::Radio)
                continue;
            const DrawnText t = caption(c.id);
            if (!t.found()) continue;
            ++out.read;
            if (!t.whole())
                out.cut.push_back(c.id + " \"" + captionOf(widget(c.id)).toStdString() + "\" shows " + std::to_string(t.span) + " of its " +
                                  std::to_string(t.wholeSpan) + " pixels");
        }
        // The next tab of each sheet that has one.
        more = false;
        for (QTabWidget* s : sheets)
            if (s->currentIndex() + 1 < s->count()) {
                s->setCurrentIndex(s->currentIndex() + 1);
                more = true;
            }
    }
    for (qsizetype i = 0; i < sheets.size(); ++i) sheets[i]->setCurrentIndex(shown[std::size_t(i)]);
    return out;
}

namespace {

xcb_connection_t* xcb() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct XGeometry {
    int x = 0, y = 0, w = 0, h = 0;
};

XGeometry geometryOf(xcb_connection_t* c, xcb_window_t w) {
    XGeometry g;
    if (xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr)) {
        g = {r->x, r->y, r->width, r->height};
        std::free(r);
    }
    return g;
}

// A window's children, bottom to top, and its parent and root.
struct XTree {
    xcb_window_t parent = XCB_WINDOW_NONE, root = XCB_WINDOW_NONE;
    std::vector<xcb_window_t> children;
};

XTree treeOf(xcb_connection_t* c, xcb_window_t w) {
    XTree t;
    if (xcb_query_tree_reply_t* r = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)) {
        t.parent = r->parent;
        t.root = r->root;
        const xcb_window_t* k = xcb_query_tree_children(r);
        t.children.assign(k, k + xcb_query_tree_children_length(r));
        std::free(r);
    }
    return t;
}

bool viewable(xcb_connection_t* c, xcb_window_t w) {
    bool shown = false;
    if (auto* r = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr)) {
        shown = r->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(r);
    }
    return shown;
}

// The label of the manager's frame round a client window: the frame is the
// client's ancestor that the root holds; its title bar the child at its top
// that holds windows of its own, the label the widest of those (beside it
// stand the icon and the buttons).
xcb_window_t labelOf(xcb_connection_t* c, xcb_window_t client) {
    xcb_window_t frame = client;
    for (;;) {
        const XTree t = treeOf(c, frame);
        if (t.parent == XCB_WINDOW_NONE) return XCB_WINDOW_NONE;
        if (t.parent == t.root) break;
        frame = t.parent;
    }
    if (frame == client) return XCB_WINDOW_NONE;  // no manager's frame
    xcb_window_t label = XCB_WINDOW_NONE;
    int widest = 0;
    for (xcb_window_t bar : treeOf(c, frame).children) {
        const XGeometry b = geometryOf(c, bar);
        if (b.y > 4 || b.h < 10 || !viewable(c, bar)) continue;
        for (xcb_window_t k : treeOf(c, bar).children) {
            const XGeometry g = geometryOf(c, k);
            if (g.h >= 10 && g.w > widest && viewable(c, k)) label = k, widest = g.w;
        }
    }
    return label;
}

QImage imageOfWindow(xcb_connection_t* c, xcb_window_t w) {
    const XGeometry g = geometryOf(c, w);
    if (g.w <= 0 || g.h <= 0) return {};
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, std::uint16_t(g.w), std::uint16_t(g.h), ~0u), nullptr);
    if (!r) return {};
    QImage img;
    if (r->depth == 24 && xcb_get_image_data_length(r) == g.w * g.h * 4)
        img = QImage(xcb_get_image_data(r), g.w, g.h, g.w * 4, QImage::Format_RGB32).copy();
    std::free(r);
    return img;
}

// The text's first and last pixel columns: those with a pixel off the
// face of its row, which the label's first column shows.
DrawnTitle readTitle(QImage label) {
    DrawnTitle t;
    if (label.isNull()) return t;
    t.room = label.width();
    for (int x = 1; x < label.width(); ++x)
        for (int y = 0; y < label.height(); ++y)
            if (label.pixel(x, y) != label.pixel(0, y)) {
                if (t.left < 0) t.left = x;
                t.right = x;
                break;
            }
    t.label = std::move(label);
    return t;
}

bool sameColumn(const QImage& a, int ax, const QImage& b, int bx) {
    if (a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        if (a.pixel(ax, y) != b.pixel(bx, y)) return false;
    return true;
}

// A window manager runs on the display: the root names its window.
bool managerRuns(xcb_connection_t* c) {
    const char* name = "_NET_SUPPORTING_WM_CHECK";
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::uint16_t(std::string_view(name).size()), name), nullptr);
    if (!a) return false;
    const xcb_atom_t atom = a->atom;
    std::free(a);
    if (atom == XCB_ATOM_NONE) return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (!r) return false;
    const bool has = xcb_get_property_value_length(r) == 4;
    std::free(r);
    return has;
}

}  // namespace

QImage shownPixels(QWidget* w) {
    xcb_connection_t* c = xcb();
    if (!c || !w || !w->window()->windowHandle()) return {};
    QWidget* top = w->window();
    const QPoint at = w->mapTo(top, QPoint(0, 0));
    const qreal ratio = top->devicePixelRatioF();
    const int x = int(at.x() * ratio), y = int(at.y() * ratio);
    const int width = int(w->width() * ratio), height = int(w->height() * ratio);
    if (width <= 0 || height <= 0) return {};
    xcb_flush(c);
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(top->windowHandle()->winId()),
                      std::int16_t(x), std::int16_t(y), std::uint16_t(width), std::uint16_t(height), ~0u),
        nullptr);
    if (!r) return {};
    QImage img;
    if (r->depth == 24 && xcb_get_image_data_length(r) == width * height * 4)
        img = QImage(xcb_get_image_data(r), width, height, width * 4, QImage::Format_RGB32).copy();
    std::free(r);
    return img;
}

bool screenShows(QWidget* w) {
    const QImage shown = shownPixels(w);
    const QImage own = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.isNull() || shown.size() != own.size()) return false;
    const QRect inside = shown.rect().adjusted(2, 2, -2, -2);
    return shown.copy(inside) == own.copy(inside);
}

bool showsCaret(QLineEdit* e) {
    const QImage shown = shownPixels(e);
    const bool readOnly = e->isReadOnly();
    e->setReadOnly(true);
    const QImage plain = imageOf(e->grab());
    e->setReadOnly(readOnly);
    if (shown.isNull() || shown.size() != plain.size()) return false;
    const int fw = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
    const QRect inside = shown.rect().adjusted(fw, fw, -fw, -fw);
    int first = -1, last = -1;
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (shown.pixel(x, y) != plain.pixel(x, y)) {
                if (first < 0) first = x;
                last = x;
                break;
            }
    return first >= 0 && last - first < 3;
}

DrawnTitle drawnTitle(QWidget* top) {
    xcb_connection_t* c = xcb();
    if (!c || !top || !top->windowHandle()) return {};
    const xcb_window_t label = labelOf(c, static_cast<xcb_window_t>(top->windowHandle()->winId()));
    return label == XCB_WINDOW_NONE ? DrawnTitle{} : readTitle(imageOfWindow(c, label));
}

TitleBar::TitleBar(const QString& title) : title_(title) {
    xcb_connection_t* c = xcb();
    if (!c || !managerRuns(c)) return;
    // A plain window of its own, far wider than any title, until the
    // manager has drawn its bar as the active window's twice alike.
    QWidget wide;
    wide.setWindowTitle(title);
    wide.resize(1200, 40);
    wide.show();
    QElapsedTimer clock;
    clock.start();
    QImage last;
    while (clock.elapsed() < 10000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        if (!wide.isActiveWindow()) continue;
        const DrawnTitle now = drawnTitle(&wide);
        if (now.found() && now.label == last) {
            whole_ = now;
            break;
        }
        last = now.label;
    }
    wide.hide();
}

bool TitleBar::drawn(QWidget* top) {
    if (!whole_.found() || !top || !top->isActiveWindow()) return false;
    const DrawnTitle now = drawnTitle(top);
    // Drawn as the active window's: the face beside the text is the one
    // the wide window's bar had.
    const bool active = now.found() && sameColumn(now.label, 0, whole_.label, 0);
    const bool settled = active && now.label == shown_.label;
    shown_ = now;
    return settled;
}

bool titleBarDrawn(TitleBar& bar, QWidget* top) { return !bar.managed() || bar.drawn(top); }

bool TitleBar::whole() const { return shown_.found() && shown_.text() == whole_.text(); }

std::string TitleBar::describe() const {
    std::ostringstream s;
    s << "\"" << title_.toStdString() << "\" needs " << whole_.span() << " pixels of the bar; it has " << shown_.room
      << " and shows " << shown_.span() << " pixels of text";
    return s.str();
}

bool subWindowTitleWhole(const QMdiSubWindow* sub, std::string* why) {
    if (!sub) return false;
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.text = sub->windowTitle();
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = int(sub->windowState());
    bar.subControls = QStyle::SC_All;
    bar.icon = sub->windowIcon();
    const QFont font = QApplication::font("QMdiSubWindowTitleBar");
    bar.fontMetrics = QFontMetrics(font);
    const int height = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, sub);
    bar.rect = QRect(0, 0, sub->width(), height);
    const int room = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, sub).width();
    const int needs = bar.fontMetrics.horizontalAdvance(bar.text);
    if (why)
        *why = "\"" + bar.text.toStdString() + "\" needs " + std::to_string(needs) + " pixels of the bar; it has " +
               std::to_string(room);
    return needs <= room;
}

namespace {

// The smallest part of `img` inside `area` that holds every pixel off the
// face; a null image when there is none.
QImage inkIn(const QImage& img, const QRect& area, QRgb face) {
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (img.pixel(x, y) != face) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    return right < 0 ? QImage() : img.copy(left, top, right - left + 1, bottom - top + 1);
}

// A piece of text as a label paints it on its face: its pixels off the face.
QImage painted(const QString& piece, const QFont& font, QRgb ink, QRgb face) {
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(piece) + 4 * fm.height(), 3 * fm.height(), QImage::Format_RGB32);
    img.fill(face);
    {
        QPainter p(&img);
        p.setFont(font);
        p.setPen(QColor(ink));
        p.drawText(QPoint(fm.height(), fm.height() + fm.ascent()), piece);
    }
    return inkIn(img, img.rect(), face);
}

QString withoutTrailingBlanks(QString s) {
    while (!s.isEmpty() && s.back().isSpace()) s.chop(1);
    return s;
}

// Where a line of text may be broken: after each blank run, and wherever
// else the rules of line breaking allow (after a hyphen, a slash).
std::vector<int> breaksOf(const QString& line) {
    std::vector<int> at;
    QTextBoundaryFinder f(QTextBoundaryFinder::Line, line);
    for (int i = int(f.toNextBoundary()); i > 0; i = int(f.toNextBoundary())) at.push_back(i);
    if (at.empty() || at.back() != line.size()) at.push_back(int(line.size()));
    return at;
}

// How wide a piece of text stands on a line as a label lays it out: the
// advances of its letters, and the ink of the last one where it reaches past
// its advance (an "a" in the windows' face reaches a pixel further). The
// label breaks a line before a word that would pass its edge so.
double laidOutWidth(const QString& piece, const QFont& font) {
    QTextLayout layout(piece, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1 << 20);
    layout.endLayout();
    return line.isValid() ? line.naturalTextWidth() : 0;
}

std::string quoted(const QString& s, int most = 60) {
    const QString t = s.size() > most ? s.left(most) + QStringLiteral("...") : s;
    return "\"" + t.toStdString() + "\"";
}

struct XRect {
    int x = 0, y = 0, w = 0, h = 0;
    QRect rect() const { return {x, y, w, h}; }
};

// The box's client window on the root, and the manager's frame round it
// (the client's ancestor that the root holds), borders included.
std::pair<XRect, XRect> placeOf(xcb_connection_t* c, xcb_window_t client) {
    XRect inner, outer;
    const XTree t = treeOf(c, client);
    if (auto* r = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, client, t.root, 0, 0), nullptr)) {
        const XGeometry g = geometryOf(c, client);
        inner = {r->dst_x, r->dst_y, g.w, g.h};
        std::free(r);
    }
    outer = inner;
    for (xcb_window_t w = client;;) {
        const XTree up = treeOf(c, w);
        if (up.parent == XCB_WINDOW_NONE) break;
        if (up.parent == up.root) {
            if (w == client) break;
            if (xcb_get_geometry_reply_t* r = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr)) {
                outer = {r->x, r->y, r->width + 2 * r->border_width, r->height + 2 * r->border_width};
                std::free(r);
            }
            break;
        }
        w = up.parent;
    }
    return {inner, outer};
}

QImage imageOfPart(xcb_connection_t* c, xcb_window_t w, const QRect& part) {
    if (part.isEmpty()) return {};
    xcb_get_image_reply_t* r = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, std::int16_t(part.x()), std::int16_t(part.y()),
                      std::uint16_t(part.width()), std::uint16_t(part.height()), ~0u),
        nullptr);
    if (!r) return {};
    QImage img;
    if (r->depth == 24 && xcb_get_image_data_length(r) == part.width() * part.height() * 4)
        img = QImage(xcb_get_image_data(r), part.width(), part.height(), part.width() * 4, QImage::Format_RGB32)
                  .copy();
    std::free(r);
    return img;
}

}  // namespace

DrawnBoxText drawnBoxText(const QMessageBox* box) {
    DrawnBoxText d;
    const auto* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
    xcb_connection_t* c = xcb();
    if (!label || !c || !box->windowHandle() || !box->screen()) {
        d.fault = "no box on the display";
        return d;
    }
    const auto win = static_cast<xcb_window_t>(box->windowHandle()->winId());
    const auto [inner, outer] = placeOf(c, win);
    d.width = inner.w;
    d.frame = outer.w - inner.w;
    const QRect screen = box->screen()->availableGeometry();
    if (!screen.contains(outer.rect()) || !screen.contains(inner.rect())) {
        d.fault = "the box stands at " + std::to_string(outer.x) + "," + std::to_string(outer.y) + " (" +
                  std::to_string(outer.w) + " x " + std::to_string(outer.h) + " with its frame), off the screen's " +
                  std::to_string(screen.width()) + " x " + std::to_string(screen.height());
        return d;
    }
    // The label's text as far as the box shows it.
    const int m = label->margin();
    const QRect text = QRect(label->mapTo(box, QPoint(0, 0)), label->size())
                           .marginsRemoved(label->contentsMargins())
                           .adjusted(m, m, -m, -m)
                           .intersected(QRect(0, 0, inner.w, inner.h));
    const QImage shown = imageOfPart(c, win, text);
    if (shown.isNull()) {
        d.fault = "the box's text cannot be read from the screen";
        return d;
    }
    d.room = shown.width();
    // The face: the commonest colour there.
    std::map<QRgb, int> count;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) ++count[shown.pixel(x, y)];
    const QRgb face = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })
                          ->first;
    const QRgb ink = label->palette().color(label->foregroundRole()).rgb();
    // The lines drawn: runs of pixel rows with a pixel off the face.
    std::vector<QImage> drawn;
    std::vector<bool> atEdge;
    for (int y = 0; y < shown.height();) {
        int x = 0;
        while (x < shown.width() && shown.pixel(x, y) == face) ++x;
        if (x == shown.width()) {
            ++y;
            continue;
        }
        int end = y;
        for (bool inked = true; inked && end < shown.height();) {
            inked = false;
            for (int i = 0; i < shown.width() && !inked; ++i) inked = shown.pixel(i, end) != face;
            if (inked) ++end;
        }
        const QRect band(0, y, shown.width(), end - y);
        drawn.push_back(inkIn(shown, band, face));
        bool edge = false;
        for (int r = y; r < end && !edge; ++r) edge = shown.pixel(shown.width() - 1, r) != face;
        atEdge.push_back(edge);
        y = end;
    }
    // Each line drawn read as the longest run of whole words, from where the
    // line before ended, that paints the same.
    const QStringList given = box->text().split(QLatin1Char('\n'));
    std::size_t next = 0;
    for (int g = 0; g < int(given.size()); ++g) {
        const QString& line = given[g];
        if (line.trimmed().isEmpty()) continue;
        const std::vector<int> breaks = breaksOf(line);
        int start = 0;
        while (start < line.size()) {
            if (next == drawn.size()) {
                d.fault = "not shown: " + quoted(line.mid(start)) + (g + 1 < int(given.size()) ? " and after it" : "");
                return d;
            }
            int found = -1;
            for (auto b = breaks.rbegin(); b != breaks.rend() && found < 0; ++b) {
                if (*b <= start) break;
                const QString piece = withoutTrailingBlanks(line.mid(start, *b - start));
                if (!piece.trimmed().isEmpty() && painted(piece, label->font(), ink, face) == drawn[next]) found = *b;
            }
            if (found < 0) {
                d.fault = "line " + std::to_string(next + 1) + " drawn is no run of whole words of the text from " +
                          quoted(line.mid(start)) + " (" + std::to_string(drawn[next].width()) +
                          " pixels of text across " + std::to_string(d.room) +
                          (atEdge[next] ? ", cut at the box's edge)" : ")");
                return d;
            }
            d.lines.push_back(withoutTrailingBlanks(line.mid(start, found - start)).toStdString());
            d.given.push_back(g);
            d.spans.emplace_back(start, found);
            ++next;
            start = found;
        }
    }
    if (next < drawn.size()) d.fault = std::to_string(drawn.size() - next) + " line(s) drawn past the end of the text";
    return d;
}

int widestBox(const QMessageBox* box) {
    xcb_connection_t* c = xcb();
    if (!box || !box->screen() || !box->windowHandle() || !c) return 0;
    const auto [inner, outer] = placeOf(c, static_cast<xcb_window_t>(box->windowHandle()->winId()));
    const int across = box->screen()->availableGeometry().width();
    return across == 1280 ? 800 : across == 1024 ? across - (outer.w - inner.w) : 0;
}

std::string boxTextFault(const QMessageBox* box) {
    const DrawnBoxText d = drawnBoxText(box);
    if (!d.fault.empty()) return d.fault;
    const int widest = widestBox(box);
    if (widest <= 0) return "no widest box is known for a screen " + std::to_string(box->screen()->size().width()) +
                             " pixels wide";
    if (d.width > widest)
        return "the box is " + std::to_string(d.width) + " pixels wide, where it may be " + std::to_string(widest);
    // The room the text has in the widest box: all but what stands beside it.
    const int room = widest - (d.width - d.room);
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    // As the label lays its lines out: to a fraction of a pixel.
    const QFont font = label->font();
    const QStringList given = box->text().split(QLatin1Char('\n'));
    for (std::size_t i = 0; i < d.lines.size();) {
        const int g = d.given[i];
        std::size_t n = i;
        while (n < d.lines.size() && d.given[n] == g) ++n;
        const QString line = withoutTrailingBlanks(given[g]);
        if (n - i > 1) {
            const double needs = laidOutWidth(line, font);
            if (needs <= room)
                return quoted(line) + " (" + std::to_string(int(std::ceil(needs))) + " pixels) fits the room of " +
                       std::to_string(room) + " but is drawn on " + std::to_string(n - i) + " lines";
            if (d.width != widest)
                return quoted(line) + " wraps in a box " + std::to_string(d.width) + " pixels wide, where it may be " +
                       std::to_string(widest);
            // Each of its lines but the last is as full as the room lets it:
            // the next word would not fit beside it.
            const std::vector<int> breaks = breaksOf(given[g]);
            for (std::size_t k = i; k + 1 < n; ++k) {
                const auto [from, to] = d.spans[k];
                const int further = *std::upper_bound(breaks.begin(), breaks.end(), to);
                const QString longer = withoutTrailingBlanks(given[g].mid(from, further - from));
                if (const double with = laidOutWidth(longer, font); with <= d.room)
                    return "the line " + quoted(QString::fromStdString(d.lines[k])) + " leaves room for " +
                           quoted(given[g].mid(to, further - to)) + " (" + std::to_string(int(std::ceil(with))) +
                           " pixels with it, of " + std::to_string(d.room) + ")";
            }
        }
        i = n;
    }
    return "";
}

bool Drawn::dividedAfter(std::string_view id, int row, int column) const {
    auto* view = qobject_cast<QTreeView*>(widget(id));
    if (!view || !view->model()) return false;
    const QModelIndex i = view->model()->index(row, column);
    const QRect cell = view->visualRect(i);
    if (!i.isValid() || cell.width() < 3) return false;
    const QImage drawn = imageOf(view->viewport()->grab(cell));
    // The face and the text inside the line.
    const QRect inside(0, 0, drawn.width() - 1, drawn.height());
    const std::vector<QRgb> faces = facesOf(drawn, inside);
    const QRgb ink = inkOf(drawn, inside, faces);
    const int last = drawn.width() - 1;
    const QRgb line = drawn.pixel(last, 0);
    bool divided = true;
    for (int y = 0; y < drawn.height(); ++y)
        divided = divided && drawn.pixel(last, y) == line && line != faces[std::size_t(y)] && line != ink;
    return divided;
}

}  // namespace qm::test
