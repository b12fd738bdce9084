// The sheet's tabs in one row. Where they do not fit the sheet's width at
// the style's room around each caption, that room narrows so that every
// caption shows whole; only where they still do not fit does the row
// scroll by its arrows.
#include "sheet.h"

#include <QCoreApplication>
#include <QProxyStyle>
#include <QStyleOptionTab>
#include <QTabBar>

namespace qm::ui::qtb {

namespace {

// The room left and right of a caption on a tab, in pixels, when the tabs
// are narrowed.
constexpr int kNarrowRoom = 10;

// The style of a tab strip: the application's, with the narrow room around
// each caption while the strip asks for it.
class TabStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    bool narrow = false;
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        const int own = QProxyStyle::pixelMetric(m, o, w);
        return m == PM_TabBarTabHSpace && narrow ? std::min(own, kNarrowRoom) : own;
    }
};

}  // namespace

Sheet::Sheet(QWidget* parent) : QTabWidget(parent) {
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    tabBar()->setExpanding(false);
    auto* style = new TabStyle;
    style->setParent(tabBar());
    tabBar()->setStyle(style);
}

void Sheet::tabsChanged() {
    fitTabs();
    tabBar()->update();
}

void Sheet::resizeEvent(QResizeEvent* e) {
    QTabWidget::resizeEvent(e);
    fitTabs();
}

void Sheet::tabInserted(int index) {
    QTabWidget::tabInserted(index);
    fitTabs();
}

void Sheet::fitTabs() {
    auto* style = static_cast<TabStyle*>(tabBar()->style());
    QStyleOptionTab opt;
    opt.initFrom(tabBar());
    const int room = style->baseStyle()->pixelMetric(QStyle::PM_TabBarTabHSpace, &opt, tabBar());
    const QFontMetrics fm(tabBar()->font());
    int needs = 0;
    for (int i = 0; i < count(); ++i)
        if (isTabVisible(i)) needs += fm.horizontalAdvance(QString(tabText(i)).remove('&')) + room;
    const bool narrow = needs > width();
    if (narrow == style->narrow) return;
    style->narrow = narrow;
    // The strip measures its tabs again.
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(tabBar(), &changed);
}

QRect Sheet::tabArea(int index) const {
    if (!isTabVisible(index)) return {};
    const QRect r = tabBar()->tabRect(index).translated(tabBar()->pos());
    return r.intersected(tabBar()->geometry());
}

}  // namespace qm::ui::qtb
