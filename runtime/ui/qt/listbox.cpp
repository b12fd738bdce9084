// The list control: a tree view over one page of rows, with its own scroll
// bar. The rows come from the model a page at a time; what lies beyond the
// page is the procedure's business, asked for through scroll events.
#include <QAbstractTableModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QWheelEvent>

#include <algorithm>
#include <map>

#include "qtimpl.h"

namespace qm::ui::qtb {

namespace {

constexpr int kSelectedFg = Qt::UserRole + 1;
constexpr int kSelectedBg = Qt::UserRole + 2;

Qt::Alignment alignOf(Align a) {
    switch (a) {
        case Align::Center: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Align::Right:
        case Align::Decimal: return Qt::AlignRight | Qt::AlignVCenter;
        case Align::Left: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

QVariant color(const Rgb& c) {
    if (!c) return {};
    return QColor(static_cast<int>((*c >> 16) & 0xff), static_cast<int>((*c >> 8) & 0xff), static_cast<int>(*c & 0xff));
}

class RowsModel : public QAbstractTableModel {
public:
    std::vector<ListColumn> cols;
    std::vector<ListRow> rows;
    Colors base;
    mutable std::map<QString, QIcon> icons;

    // Returns true when the rows were replaced (the header starts afresh).
    bool set(const Control& c) {
        bool sameCols = cols.size() == c.columns.size();
        for (std::size_t i = 0; sameCols && i < cols.size(); ++i)
            sameCols = cols[i].header == c.columns[i].header && cols[i].align == c.columns[i].align &&
                       cols[i].icon == c.columns[i].icon && cols[i].headerAlign == c.columns[i].headerAlign &&
                       cols[i].colors == c.columns[i].colors;
        if (sameCols && rows.size() == c.rows.size() && !rows.empty()) {
            // Another page of the same shape: the cells change in place.
            rows = c.rows;
            base = c.colors;
            Q_EMIT dataChanged(index(0, 0), index(int(rows.size()) - 1, columnCount({}) - 1));
            return false;
        }
        beginResetModel();
        cols = c.columns;
        rows = c.rows;
        base = c.colors;
        endResetModel();
        return true;
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : std::max<int>(1, int(cols.size()));
    }

    const Colors* cellColors(const QModelIndex& i) const {
        const ListRow& r = rows[std::size_t(i.row())];
        if (std::size_t(i.column()) < r.colors.size()) return &r.colors[std::size_t(i.column())];
        return nullptr;
    }

    QVariant data(const QModelIndex& i, int role) const override {
        if (!i.isValid() || i.row() >= int(rows.size())) return {};
        const ListRow& r = rows[std::size_t(i.row())];
        const std::size_t c = std::size_t(i.column());
        const ListColumn* col = c < cols.size() ? &cols[c] : nullptr;
        const QString text = c < r.cells.size() ? qs(r.cells[c]) : QString();
        const Colors* cc = cellColors(i);
        // A cell's own colour, else its column's, else the list's.
        auto pick = [&](Rgb Colors::*m) {
            if (cc && (cc->*m)) return color(cc->*m);
            if (col && (col->colors.*m)) return color(col->colors.*m);
            return color(base.*m);
        };
        switch (role) {
            case Qt::DisplayRole:
                if (col && col->icon) return {};
                return col && col->align != Align::Left ? text.trimmed() : text;
            case Qt::DecorationRole: {
                if (!col || !col->icon || text.trimmed().isEmpty()) return {};
                auto it = icons.find(text);
                if (it == icons.end()) it = icons.emplace(text, QIcon(findFile(ss(text.trimmed())))).first;
                return it->second;
            }
            case Qt::TextAlignmentRole: return QVariant::fromValue(alignOf(col ? col->align : Align::Left));
            case Qt::ForegroundRole: return pick(&Colors::fg);
            case Qt::BackgroundRole: return pick(&Colors::bg);
            case kSelectedFg: return pick(&Colors::selectedFg);
            case kSelectedBg: return pick(&Colors::selectedBg);
            default: return {};
        }
    }

    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || s < 0 || s >= int(cols.size())) return {};
        if (role == Qt::DisplayRole) return qs(cols[std::size_t(s)].header);
        if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignOf(cols[std::size_t(s)].headerAlign));
        return {};
    }
};

// Rows of one fixed height, cell indents, the cell's own highlight colours
// and the lines between columns.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int rowHeight = 14;
    std::vector<int> indent;  // pixels per column
    std::vector<bool> border;

    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QSize s = QStyledItemDelegate::sizeHint(o, i);
        s.setHeight(rowHeight);
        return s;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
        QStyledItemDelegate::initStyleOption(o, i);
        o->state &= ~QStyle::State_HasFocus;
        if (o->state & QStyle::State_Selected) {
            QVariant fg = i.data(kSelectedFg), bg = i.data(kSelectedBg);
            for (auto g : {QPalette::Active, QPalette::Inactive}) {
                if (bg.isValid()) o->palette.setColor(g, QPalette::Highlight, bg.value<QColor>());
                if (fg.isValid()) o->palette.setColor(g, QPalette::HighlightedText, fg.value<QColor>());
            }
        } else {
            // A list without focus keeps its highlight visible.
            o->palette.setColor(QPalette::Inactive, QPalette::Highlight, o->palette.color(QPalette::Active, QPalette::Highlight));
        }
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override {
        QStyleOptionViewItem o(opt);
        initStyleOption(&o, i);
        const int c = i.column();
        const int in = c < int(indent.size()) ? indent[std::size_t(c)] : 0;
        if (in > 0) {
            // The cell's background first, then its content moved in.
            QStyleOptionViewItem back(o);
            back.text.clear();
            back.icon = QIcon();
            back.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration);
            const QWidget* w = o.widget;
            w->style()->drawControl(QStyle::CE_ItemViewItem, &back, p, w);
            if (o.displayAlignment & Qt::AlignRight)
                o.rect.adjust(0, 0, -in, 0);
            else if (!(o.displayAlignment & Qt::AlignHCenter))
                o.rect.adjust(in, 0, 0, 0);
            o.backgroundBrush = Qt::NoBrush;
            w->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
        } else {
            o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        }
        if (c < int(border.size()) && border[std::size_t(c)]) {
            p->save();
            p->setPen(opt.palette.color(QPalette::Mid));
            p->drawLine(opt.rect.topRight(), opt.rect.bottomRight());
            p->restore();
        }
    }
};

// The header: each section's text stands in from its side by the column's
// header indent, underlined where the column says so.
class IndentedHeader : public QHeaderView {
public:
    explicit IndentedHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    std::vector<int> indent;        // pixels per column
    std::vector<bool> underlined;   // per column

protected:
    void paintSection(QPainter* p, const QRect& rect, int logical) const override {
        const bool known = logical >= 0 && logical < int(indent.size());
        const int in = known ? indent[std::size_t(logical)] : 0;
        p->save();
        if (known && underlined[std::size_t(logical)]) {
            QFont f = p->font();
            f.setUnderline(true);
            p->setFont(f);
        }
        if (in <= 0) {
            QHeaderView::paintSection(p, rect, logical);
            p->restore();
            return;
        }
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logical);
        opt.rect = rect;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, p, this);
        // The label's room as the style gives it, then moved in.
        opt.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &opt, this);
        // A centred heading's indent is its offset: the text moves right.
        if (opt.textAlignment & Qt::AlignRight)
            opt.rect.adjust(0, 0, -in, 0);
        else if (opt.textAlignment & Qt::AlignHCenter)
            opt.rect.translate(in, 0);
        else
            opt.rect.adjust(in, 0, 0, 0);
        style()->drawControl(QStyle::CE_HeaderLabel, &opt, p, this);
        p->restore();
    }
};

// The page's rows: moving beyond them asks the procedure to scroll.
class PageView : public QTreeView {
public:
    explicit PageView(QWidget* parent) : QTreeView(parent) {}
    std::function<void(EventKind)> scroll;

    bool quiet = false;  // the view moves its own current row: not the user's choice

    void keyboardSearch(const QString&) override {}  // typed keys are the procedure's (locators)

protected:
    // Getting the focus highlights nothing by itself: the highlight is the
    // procedure's.
    void focusInEvent(QFocusEvent* e) override {
        const QPersistentModelIndex before = currentIndex();
        quiet = true;
        QTreeView::focusInEvent(e);
        if (currentIndex() != QModelIndex(before)) {
            if (before.isValid())
                selectionModel()->setCurrentIndex(before, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            else
                selectionModel()->clear();
        }
        quiet = false;
    }

    void keyPressEvent(QKeyEvent* e) override {
        if (e->modifiers() & (Qt::AltModifier)) return QTreeView::keyPressEvent(e);
        const int row = currentIndex().isValid() ? currentIndex().row() : -1;
        const int last = model() ? model()->rowCount() - 1 : -1;
        switch (e->key()) {
            case Qt::Key_Up:
                if (row <= 0) return scroll(EventKind::ScrollUp);
                break;
            case Qt::Key_Down:
                if (row >= last) return scroll(EventKind::ScrollDown);
                break;
            case Qt::Key_PageUp: return scroll(EventKind::PageUp);
            case Qt::Key_PageDown: return scroll(EventKind::PageDown);
            case Qt::Key_Home: return scroll(EventKind::ScrollTop);
            case Qt::Key_End: return scroll(EventKind::ScrollBottom);
            default: break;
        }
        QTreeView::keyPressEvent(e);
    }

    void wheelEvent(QWheelEvent* e) override {
        wheel_ += e->angleDelta().y();
        while (wheel_ >= 120) {
            wheel_ -= 120;
            for (int i = 0; i < 3; ++i) scroll(EventKind::ScrollUp);
        }
        while (wheel_ <= -120) {
            wheel_ += 120;
            for (int i = 0; i < 3; ++i) scroll(EventKind::ScrollDown);
        }
        e->accept();
    }

private:
    int wheel_ = 0;
};

}  // namespace

struct ListBox::Parts {
    Callbacks cb;
    QFrame* box = nullptr;
    PageView* view = nullptr;
    QScrollBar* bar = nullptr;
    RowsModel* model = nullptr;
    CellDelegate* delegate = nullptr;
    IndentedHeader* header = nullptr;
    int thumb = 0;
    std::vector<int> widths;  // dialog units, as last applied or dragged
    Units du;
    bool applying = false;    // the backend itself is changing the columns
};

ListBox::ListBox(QWidget* parent, Callbacks cb) : QWidget(parent), p_(std::make_unique<Parts>()) {
    Parts& p = *p_;
    p.cb = std::move(cb);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    p.box = new QFrame(this);
    p.box->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    p.box->setBackgroundRole(QPalette::Base);
    p.box->setAutoFillBackground(true);
    outer->addWidget(p.box);
    auto* inner = new QHBoxLayout(p.box);
    const int fw = p.box->frameWidth();
    inner->setContentsMargins(fw, fw, fw, fw);
    inner->setSpacing(0);

    p.view = new PageView(p.box);
    p.view->setFrameStyle(QFrame::NoFrame);
    p.view->setRootIsDecorated(false);
    p.view->setItemsExpandable(false);
    p.view->setUniformRowHeights(true);
    // The highlighted row shows where the list stands: no focus frame is
    // drawn over it, which would tint the row's own colours.
    p.view->setAllColumnsShowFocus(false);
    p.view->setSelectionMode(QAbstractItemView::SingleSelection);
    p.view->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // columns fit the list
    p.view->setTextElideMode(Qt::ElideNone);
    p.view->setIndentation(0);
    p.header = new IndentedHeader(p.view);
    p.view->setHeader(p.header);
    p.view->header()->setSectionsMovable(false);
    p.view->header()->setSectionsClickable(false);
    p.view->header()->setStretchLastSection(true);
    p.view->header()->setHighlightSections(false);
    p.model = new RowsModel;
    p.model->setParent(p.view);
    p.view->setModel(p.model);
    p.delegate = new CellDelegate(p.view);
    p.view->setItemDelegate(p.delegate);
    inner->addWidget(p.view);

    p.bar = new QScrollBar(Qt::Vertical, p.box);
    p.bar->setRange(0, 100);
    p.bar->setPageStep(10);
    p.bar->setSingleStep(1);
    inner->addWidget(p.bar);

    p.view->scroll = [this](EventKind k) { p_->cb.scrolled(k, 0); };
    QObject::connect(p.view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this](const QModelIndex& now, const QModelIndex&) {
                         if (now.isValid() && !p_->view->quiet) p_->cb.chosen(now.row() + 1);
                     });
    QObject::connect(p.view, &QTreeView::doubleClicked, this,
                     [this](const QModelIndex& i) {
                         // A list without declared columns shows one all the same: no column.
                         const int column = i.column() < int(p_->model->cols.size()) ? i.column() + 1 : 0;
                         p_->cb.doubleClicked(i.row() + 1, column, zone::Cell);
                     });
    // A double click on a column's right-hand border is the procedure's to
    // handle (it may fit the column to its contents from every row it
    // holds); the view does not fit the column to the page by itself.
    QHeaderView* header = p.view->header();
    QObject::disconnect(header, &QHeaderView::sectionHandleDoubleClicked, p.view, nullptr);
    QObject::connect(header, &QHeaderView::sectionHandleDoubleClicked, this,
                     [this](int logical) { p_->cb.doubleClicked(0, logical + 1, zone::RightBorder); });
    // A width the user drags goes into the model. The last column stretches
    // to the list's edge, which is no width of its own.
    QObject::connect(header, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        Parts& p = *p_;
        QHeaderView* h = p.view->header();
        if (p.applying || logical < 0 || logical >= int(p.widths.size()) || logical == h->count() - 1 ||
            h->sectionResizeMode(logical) != QHeaderView::Interactive)
            return;
        const int width = p.du.fromX(size);
        if (width == p.widths[std::size_t(logical)]) return;
        p.widths[std::size_t(logical)] = width;
        if (p.cb.columnResized) p.cb.columnResized(logical + 1, width);
    });
    QObject::connect(p.bar, &QScrollBar::actionTriggered, this, [this](int action) {
        Parts& p = *p_;
        EventKind k = EventKind::None;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: k = EventKind::ScrollDown; break;
            case QAbstractSlider::SliderSingleStepSub: k = EventKind::ScrollUp; break;
            case QAbstractSlider::SliderPageStepAdd: k = EventKind::PageDown; break;
            case QAbstractSlider::SliderPageStepSub: k = EventKind::PageUp; break;
            case QAbstractSlider::SliderToMinimum: k = EventKind::ScrollTop; break;
            case QAbstractSlider::SliderToMaximum: k = EventKind::ScrollBottom; break;
            default: return;  // dragging: reported when the thumb is let go
        }
        // The thumb shows where the procedure says the list is, not where
        // the click would have put it.
        p.bar->setSliderPosition(p.thumb);
        p.cb.scrolled(k, 0);
    });
    QObject::connect(p.bar, &QScrollBar::sliderReleased, this, [this] {
        const int at = p_->bar->sliderPosition();
        p_->cb.scrolled(EventKind::ScrollDrag, at);
    });
}

ListBox::~ListBox() = default;

QWidget* ListBox::view() const { return p_->view; }

void ListBox::setData(const Control& c, const QFont& font, const Units& du) {
    Parts& p = *p_;
    struct Applying {
        bool& flag;
        bool was;
        explicit Applying(bool& f) : flag(f), was(f) { flag = true; }
        ~Applying() { flag = was; }
    } applying(p.applying);
    p.du = du;
    p.view->setFont(font);
    p.view->header()->setFont(font);
    QFontMetrics fm(font);
    p.delegate->rowHeight = fm.height() + 2;
    p.delegate->indent.clear();
    p.delegate->border.clear();
    p.header->indent.clear();
    p.header->underlined.clear();
    for (const auto& col : c.columns) {
        p.delegate->indent.push_back(du.toX(col.indent));
        p.delegate->border.push_back(col.rightBorder);
        p.header->indent.push_back(du.toX(col.headerIndent));
        p.header->underlined.push_back(col.underlined);
    }
    p.header->viewport()->update();
    const bool fresh = p.model->set(c);
    bool anyHeader = false;
    for (const auto& col : c.columns) anyHeader = anyHeader || !col.header.empty();
    p.view->setHeaderHidden(!anyHeader);
    // Column widths and modes as the model holds them (a width the user
    // drags goes into the model first, so it is not set again here).
    std::vector<int> widths;
    std::vector<bool> resizable;
    for (const auto& col : c.columns) {
        widths.push_back(col.width);
        resizable.push_back(col.resizable);
    }
    QHeaderView* h = p.view->header();
    bool modesChanged = false;
    // (The last column stretches to the list's edge whatever its mode.)
    for (int i = 0; i < int(c.columns.size()) && i < h->count() - 1 && !modesChanged; ++i)
        modesChanged = (h->sectionResizeMode(i) == QHeaderView::Interactive) != resizable[std::size_t(i)];
    if (fresh || widths != p.widths || modesChanged) {
        for (int i = 0; i < int(c.columns.size()); ++i) {
            const ListColumn& col = c.columns[std::size_t(i)];
            h->setSectionResizeMode(i, col.resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
            if (col.width > 0) h->resizeSection(i, du.toX(col.width));
        }
        p.widths = widths;
    }
    fitCodes(c);
    // Colours of the list as a whole, built afresh: colours cleared leave the
    // list in its default look again.
    QPalette pal;
    if (c.colors.fg) pal.setColor(QPalette::Text, color(c.colors.fg).value<QColor>());
    if (c.colors.bg) pal.setColor(QPalette::Base, color(c.colors.bg).value<QColor>());
    for (auto g : {QPalette::Active, QPalette::Inactive}) {
        if (c.colors.selectedBg) pal.setColor(g, QPalette::Highlight, color(c.colors.selectedBg).value<QColor>());
        if (c.colors.selectedFg) pal.setColor(g, QPalette::HighlightedText, color(c.colors.selectedFg).value<QColor>());
    }
    p.view->setPalette(pal);
    setChoice(c.choice);
    setThumb(c.scroll);
}

namespace {
// A code column: a short text (a picture of at most 16 characters).
bool isCode(const ListColumn& col) {
    try {
        const Picture pic(col.picture);
        return pic.kind() == PictureKind::String && pic.width() > 0 && pic.width() <= 16;
    } catch (...) {
        return false;
    }
}
}  // namespace

void ListBox::fitCodes(const Control& c) {
    // A code column keeps the width the window gives it while its widest
    // value on the page fits there beside its indent; only a code that
    // would be cut short (it would read as another code) widens it, to what
    // that code needs. It does not narrow again while the columns keep
    // their widths. The last column stretches to the list's edge anyway.
    Parts& p = *p_;
    QHeaderView* h = p.view->header();
    for (int i = 0; i + 1 < int(c.columns.size()) && i + 1 < h->count(); ++i) {
        const ListColumn& col = c.columns[std::size_t(i)];
        if (col.width <= 0 || !isCode(col)) continue;
        int need = 0;
        for (const ListRow& r : c.rows)
            if (std::size_t(i) < r.cells.size() && !qs(r.cells[std::size_t(i)]).trimmed().isEmpty())
                need = std::max(need, widthFor(col, qs(r.cells[std::size_t(i)]), false));
        if (need > 0 && h->sectionSize(i) < need) h->resizeSection(i, need);
    }
}

int ListBox::widthFor(const ListColumn& col, const QString& text, bool heading) const {
    const Parts& p = *p_;
    const QString shown = text.trimmed();
    if (heading) {
        // The style's label room inside the section, then the heading's indent.
        const int margin = p.header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, p.header);
        const int in = col.headerAlign == Align::Center ? 0 : p.du.toX(col.headerIndent);
        return QFontMetrics(p.header->font()).horizontalAdvance(shown) + in + 2 * margin;
    }
    // The indent stands on one side only (the side the text is aligned to;
    // none for a centred column); the item view's own margin on both.
    const int margin = p.view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p.view) + 1;
    const int in = col.align == Align::Center ? 0 : p.du.toX(col.indent);
    return QFontMetrics(p.view->font()).horizontalAdvance(shown) + in + 2 * margin;
}

void ListBox::setChoice(int row) {
    Parts& p = *p_;
    if (row >= 1 && row <= p.model->rowCount({})) {
        const QModelIndex i = p.model->index(row - 1, 0);
        p.view->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        p.view->selectionModel()->clear();
    }
}

void ListBox::setThumb(int thumb) {
    p_->thumb = std::clamp(thumb, 0, 100);
    if (!p_->bar->isSliderDown()) p_->bar->setValue(p_->thumb);
}

int ListBox::visibleRows() const {
    const Parts& p = *p_;
    // Measured from the list's own height, so that the answer holds before
    // the window has been laid out and shown.
    int h = height() - 2 * p.box->frameWidth();
    if (!p.view->isHeaderHidden()) h -= p.view->header()->sizeHint().height();
    return std::max(1, h / std::max(1, p.delegate->rowHeight));
}

int ListBox::rowAt(const QPoint& globalPos) const {
    const QModelIndex i = p_->view->indexAt(p_->view->viewport()->mapFromGlobal(globalPos));
    return i.isValid() ? i.row() + 1 : 0;
}

QString ListBox::cell(int row, int column) const {
    return p_->model->index(row - 1, column).data(Qt::DisplayRole).toString();
}

}  // namespace qm::ui::qtb
