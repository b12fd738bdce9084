// The sheet's tabs in one row, scrolled by arrows where they do not fit.
#include "sheet.h"

#include <QTabBar>

namespace qm::ui::qtb {

Sheet::Sheet(QWidget* parent) : QTabWidget(parent) {
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    tabBar()->setExpanding(false);
}

void Sheet::tabsChanged() { tabBar()->update(); }

QRect Sheet::tabArea(int index) const {
    if (!isTabVisible(index)) return {};
    const QRect r = tabBar()->tabRect(index).translated(tabBar()->pos());
    return r.intersected(tabBar()->geometry());
}

}  // namespace qm::ui::qtb
