// The sheet's tabs in one row or, when they do not fit, in several.
#include "sheet.h"

#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>
#include <QToolTip>

#include <algorithm>
#include <climits>

namespace qm::ui::qtb {

// The rows of tabs drawn by the style, each tab as the toolkit's bar draws
// one; a click chooses the tab under it.
class Sheet::Strip : public QWidget {
public:
    explicit Strip(Sheet* sheet) : QWidget(sheet), sheet_(sheet) { setMouseTracking(true); }

    int tabAt(const QPoint& p) const {
        for (const auto& row : sheet_->rows_)
            for (const Placed& t : row)
                if (t.rect.contains(p)) return t.index;
        return -1;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int current = sheet_->currentIndex();
        const Placed* chosen = nullptr;
        for (const auto& row : sheet_->rows_)
            for (std::size_t k = 0; k < row.size(); ++k) {
                if (row[k].index == current) {
                    chosen = &row[k];
                    continue;  // drawn last, over its neighbours
                }
                draw(p, row, k);
            }
        if (chosen)
            for (const auto& row : sheet_->rows_)
                for (std::size_t k = 0; k < row.size(); ++k)
                    if (&row[k] == chosen) draw(p, row, k);
    }
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        const int i = tabAt(e->position().toPoint());
        if (i >= 0 && sheet_->isTabEnabled(i)) sheet_->setCurrentIndex(i);
    }
    void mouseMoveEvent(QMouseEvent* e) override { hover(tabAt(e->position().toPoint())); }
    void leaveEvent(QEvent*) override { hover(-1); }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* he = static_cast<QHelpEvent*>(e);
            const int i = tabAt(he->pos());
            const QString tip = i >= 0 ? sheet_->tabToolTip(i) : QString();
            if (tip.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(he->globalPos(), tip, this);
            return true;
        }
        return QWidget::event(e);
    }

private:
    void hover(int i) {
        if (i == hovered_) return;
        hovered_ = i;
        update();
    }
    void draw(QPainter& p, const std::vector<Placed>& row, std::size_t k) const {
        const int i = row[k].index, current = sheet_->currentIndex();
        QStyleOptionTab opt;
        opt.initFrom(this);
        opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        opt.rect = row[k].rect;
        opt.text = sheet_->tabText(i);
        opt.shape = QTabBar::RoundedNorth;
        opt.tabIndex = i;
        if (!sheet_->isTabEnabled(i)) {
            opt.state &= ~QStyle::State_Enabled;
            opt.palette.setCurrentColorGroup(QPalette::Disabled);
        } else if (i == hovered_) {
            opt.state |= QStyle::State_MouseOver;
        }
        if (i == current) opt.state |= QStyle::State_Selected;
        const bool first = k == 0, last = k + 1 == row.size();
        opt.position = first && last ? QStyleOptionTab::OnlyOneTab
                       : first       ? QStyleOptionTab::Beginning
                       : last        ? QStyleOptionTab::End
                                     : QStyleOptionTab::Middle;
        if (!first && row[k - 1].index == current)
            opt.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (!last && row[k + 1].index == current)
            opt.selectedPosition = QStyleOptionTab::NextIsSelected;
        style()->drawControl(QStyle::CE_TabBarTab, &opt, &p, this);
    }

    Sheet* sheet_;
    int hovered_ = -1;
};

Sheet::Sheet(QWidget* parent) : QTabWidget(parent), strip_(new Strip(this)) {
    strip_->hide();
    // The chosen tab's row moves next to the page.
    QObject::connect(this, &QTabWidget::currentChanged, this, [this](int) { relayout(); });
}

void Sheet::setPageTop(int px) {
    pageTop_ = px;
    relayout();
}

void Sheet::tabsChanged() { relayout(); }

QRect Sheet::tabArea(int index) const {
    if (rows_.empty()) {
        if (!isTabVisible(index)) return {};
        const QRect r = tabBar()->tabRect(index);
        return r.translated(tabBar()->pos());
    }
    for (const auto& row : rows_)
        for (const Placed& t : row)
            if (t.index == index) return t.rect.translated(strip_->pos());
    return {};
}

void Sheet::initStyleOption(QStyleOptionTabWidgetFrame* option) const {
    QTabWidget::initStyleOption(option);
    if (rows_.empty()) return;
    // The page begins under the rows.
    option->tabBarSize = QSize(width(), stripHeight_);
    option->tabBarRect = QRect(0, 0, width(), stripHeight_);
    option->selectedTabRect = tabArea(currentIndex());
}

void Sheet::resizeEvent(QResizeEvent* e) {
    QTabWidget::resizeEvent(e);
    relayout();
}

void Sheet::changeEvent(QEvent* e) {
    QTabWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) relayout();
}

void Sheet::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    relayout();
}

void Sheet::tabRemoved(int index) {
    QTabWidget::tabRemoved(index);
    relayout();
}

// A tab's width as the toolkit's bar gives it, or with the least room
// around its caption that still shows it whole.
int Sheet::naturalWidth(int index, bool compact) const {
    QStyleOptionTab opt;
    opt.initFrom(strip_);
    opt.shape = QTabBar::RoundedNorth;
    opt.text = tabText(index);
    const QFontMetrics fm = strip_->fontMetrics();
    const int textWidth = fm.size(Qt::TextShowMnemonic, opt.text).width();
    const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, tabBar());
    // The style keeps half its spacing clear on either side of the caption.
    if (compact) return textWidth + hframe + 2;
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, tabBar());
    return style()
        ->sizeFromContents(QStyle::CT_TabBarTab, &opt, QSize(textWidth + hframe, fm.height() + vframe), tabBar())
        .width();
}

// Where the page's first control stands, less a little air under the
// page's edge; no limit when the page has no controls.
int Sheet::room() const { return pageTop_ > 0 ? pageTop_ - strip_->fontMetrics().height() / 2 : INT_MAX; }

int Sheet::overflowAt(int width) const {
    const Layout l = layoutAt(width);
    return l.rows.empty() || room() == INT_MAX ? 0 : std::max(0, l.height - room());
}

Sheet::Layout Sheet::layoutAt(int full) const {
    Layout l;
    if (full <= 0) return l;
    std::vector<int> shown;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) shown.push_back(i);

    // Rows filled in order, a new one begun where the next tab does not fit.
    auto wrap = [&](bool compact) {
        std::vector<std::vector<Placed>> rows;
        int x = 0;
        for (int i : shown) {
            const int w = std::min(naturalWidth(i, compact), full);
            if (rows.empty() || x + w > full) {
                rows.emplace_back();
                x = 0;
            }
            rows.back().push_back({i, QRect(x, 0, w, 0)});
            x += w;
        }
        return rows;
    };
    std::vector<std::vector<Placed>> rows = wrap(false);
    if (rows.size() <= 1) return l;  // one row: the toolkit's own bar
    if (auto tight = wrap(true); tight.size() < rows.size()) rows = std::move(tight);

    QStyleOptionTab opt;
    opt.initFrom(strip_);
    opt.shape = QTabBar::RoundedNorth;
    const QFontMetrics fm = strip_->fontMetrics();
    const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &opt, tabBar());
    const int natural =
        style()->sizeFromContents(QStyle::CT_TabBarTab, &opt, QSize(fm.height(), fm.height() + vframe), tabBar()).height();
    const int least = fm.height() + 4;
    const int n = int(rows.size());
    // Lower rows where that keeps them above the page; where even the
    // lowest do not fit, the page moves down under rows of full height.
    int rowHeight = natural;
    if (n * natural > room() && n * least <= room()) rowHeight = room() / n;

    // The row of the chosen tab is the one nearest the page; the rows keep
    // their order around it, as on a card index.
    const int current = currentIndex();
    const auto chosenRow = std::find_if(rows.begin(), rows.end(), [current](const std::vector<Placed>& row) {
        return std::any_of(row.begin(), row.end(), [current](const Placed& t) { return t.index == current; });
    });
    if (chosenRow != rows.end()) std::rotate(rows.begin(), chosenRow + 1, rows.end());

    // Each row stretched over the width.
    for (int r = 0; r < n; ++r) {
        auto& row = rows[std::size_t(r)];
        int used = 0;
        for (const Placed& t : row) used += t.rect.width();
        const int k = int(row.size()), extra = std::max(0, full - used);
        int x = 0;
        for (int j = 0; j < k; ++j) {
            const int w = row[std::size_t(j)].rect.width() + extra / k + (j < extra % k ? 1 : 0);
            row[std::size_t(j)].rect = QRect(x, r * rowHeight, w, rowHeight);
            x += w;
        }
    }
    l.rows = std::move(rows);
    l.height = n * rowHeight;
    return l;
}

void Sheet::relayout() {
    // Until the sheet has its place it has no width of its own to fill.
    if (laying_ || !testAttribute(Qt::WA_Resized)) return;
    laying_ = true;
    Layout l = layoutAt(width());
    if (l.rows.empty()) {
        const bool wasRows = !rows_.empty();
        rows_.clear();
        stripHeight_ = 0;
        strip_->hide();
        tabBar()->show();
        if (wasRows) {
            QEvent e(QEvent::LayoutRequest);
            QTabWidget::event(&e);
            update();
        }
        laying_ = false;
        return;
    }
    const auto same = [](const std::vector<Placed>& a, const std::vector<Placed>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const Placed& x, const Placed& y) { return x.index == y.index && x.rect == y.rect; });
    };
    const bool unchanged = std::equal(l.rows.begin(), l.rows.end(), rows_.begin(), rows_.end(), same);
    rows_ = std::move(l.rows);
    stripHeight_ = l.height;
    if (unchanged && strip_->isVisibleTo(this)) {
        strip_->update();
        laying_ = false;
        return;
    }
    tabBar()->hide();
    strip_->setGeometry(0, 0, width(), stripHeight_);
    strip_->show();
    strip_->raise();
    strip_->update();
    QEvent e(QEvent::LayoutRequest);
    QTabWidget::event(&e);
    update();
    laying_ = false;
}

}  // namespace qm::ui::qtb
