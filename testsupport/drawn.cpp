// Where a list's texts are drawn, read from the list's own pixels. Each
// cell or heading is grabbed as the list paints it and compared with the
// same text painted by the style into a plain cell of the same size, with
// the same font, alignment and colours (row by row, as a highlight's
// gradient runs) but no indent: the shift of their text pixels is the
// indent as drawn, exact to the pixel whatever the glyphs' bearings and
// antialiasing. Centred text is read by its margins instead.
#include "qm/test/drawn.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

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
