#pragma once
// Internal: the widget of a sheet. Its tabs stand in one row while they fit
// the sheet's width; when they do not, they wrap into as many rows as needed,
// each row stretched over the width and the row of the chosen tab nearest the
// page, so that every caption shows whole and no scroll arrows appear.
#include <QTabWidget>

#include <vector>

namespace qm::ui::qtb {

class Sheet : public QTabWidget {
public:
    explicit Sheet(QWidget* parent);

    // The page's controls lie on the window, not on the sheet: the first of
    // them stands `px` pixels below the sheet's top (0 = none). Rows of tabs
    // are made low enough to end above it where they can; where they cannot,
    // the page moves down by overflowAt() of the sheet's width.
    void setPageTop(int px);
    int overflowAt(int width) const;
    // After a tab's caption, visibility or state changed.
    void tabsChanged();

    // The tabs as drawn: one row (the toolkit's own bar) or several.
    int rowCount() const { return rows_.empty() ? 1 : int(rows_.size()); }
    // Where a tab stands in the sheet (empty when hidden).
    QRect tabArea(int index) const;

    class Strip;  // the rows drawn when they are more than one

protected:
    void initStyleOption(QStyleOptionTabWidgetFrame* option) const override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    struct Placed {
        int index;
        QRect rect;  // in the strip
    };
    struct Layout {
        std::vector<std::vector<Placed>> rows;  // top row first; empty: the toolkit's one row
        int height = 0;
    };
    Layout layoutAt(int width) const;
    int room() const;
    void relayout();
    int naturalWidth(int index, bool compact) const;

    Strip* strip_ = nullptr;
    int pageTop_ = 0;
    int stripHeight_ = 0;
    std::vector<std::vector<Placed>> rows_;  // as shown, top row first; empty: one row
    bool laying_ = false;
    friend class Strip;
};

}  // namespace qm::ui::qtb
