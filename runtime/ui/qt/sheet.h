#pragma once
// Internal: the widget of a sheet. Its tabs stand in the toolkit's one row;
// when they do not fit the sheet's width, the room around each caption
// narrows, and when they still do not, the row scrolls by its arrows, so
// that the sheet, its page and the window keep the sizes and places the
// window gives them. A caption is never shortened.
#include <QTabWidget>

namespace qm::ui::qtb {

class Sheet : public QTabWidget {
public:
    explicit Sheet(QWidget* parent);

    // After a tab's caption, visibility or state changed.
    void tabsChanged();
    // Where a tab stands in the sheet (empty when hidden or scrolled out of sight).
    QRect tabArea(int index) const;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void tabInserted(int index) override;

private:
    void fitTabs();
};

}  // namespace qm::ui::qtb
