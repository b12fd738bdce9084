/*
 * Turns rows of Item data into report controls and builds the page frame that the listings share.
 * place() makes one control from one row, and placeAll(), placeAs() and reportPage() all go
 * through it, so a change of look there reaches every caller. reportPage() takes the common frame,
 * adds the selection line and column headings to its header, then adjusts widths and places for
 * the shape asked for. It touches only the bands present at that moment, so bands a caller adds
 * afterwards keep their own measures.
 */
#include "reportitems.h"

#include <string>

#include "qm/common/reportsupport.h"
#include "qm/datetime.h"
#include "qm/report/engine.h"
#include "qm/report/layoutkit.h"

namespace qm::printmenu {

using namespace qm::report;

Control place(const Item& i) {
    const LayoutKit kit{167};
    const Align a = i.look == Look::Right ? Align::Right : Align::Left;
    Control c = i.picture ? kit.field(i.label, i.source, i.picture, i.x, i.y, i.w, a)
                          : kit.text(i.label, i.source, i.x, i.y, i.w, a);
    // Plain and Right set no font here and keep what the kit gave; Right differs only in its
    // alignment.
    switch (i.look) {
        case Look::Heading: c.font = font("Tahoma", 8, colors::white); break;
        case Look::Sans: c.font = font("MS Sans Serif", 8); break;
        case Look::SansBold: c.font = boldFont("MS Sans Serif", 8); break;
        case Look::Bold: c.font = boldFont("Tahoma", 8); break;
        case Look::Plain:
        case Look::Right: break;
    }
    return c;
}

// Captions with a label use up no number. With `next` at 5, the labels "", "A", "" become String5,
// A, String6 and `next` ends at 7, ready for the following list.
Items numberCaptions(Items items, int& next) {
    for (Item& i : items)
        if (i.label.empty()) i.label = "String" + std::to_string(next++);
    return items;
}

Control placeAs(std::string label, const Item& i) {
    Control c = place(i);
    c.label = std::move(label);
    return c;
}

void placeAll(Band& band, const Items& items) {
    for (const Item& i : items) band.controls.push_back(place(i));
}

Band groupHeader(const char* group, Thou height) {
    return common::groupBand(BandKind::GroupHeader, group, height, boldFont("Tahoma", 8));
}

Band groupFooter(const char* group, Thou height) { return common::groupBand(BandKind::GroupFooter, group, height); }

// The result points into the caller's text and lives no longer than it; a text of blanks alone
// gives an empty view.
std::string_view rtrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

Layout reportPage(std::string_view procedure, std::string_view title, const PageShape& shape, const Items& line,
                  const Items& headings) {
    common::PageFrame frame;
    frame.title = std::string(title);
    frame.titleY = shape.titleY;
    frame.headerHeight = shape.headerHeight;
    frame.boxY = shape.boxY, frame.boxHeight = shape.boxHeight;
    frame.headerY = shape.headerY;
    frame.footerY = 11000, frame.pageX = shape.pageX, frame.pageY = shape.pageY;
    frame.bodyTop = shape.bodyTop;
    Layout l = common::pageFrameLayout(std::string(procedure), frame);
    Band& header = common::pageHeaderOf(l);
    header.controls[0].font = boldFont("MS Sans Serif", 12, colors::teal);
    for (const Item& i : line) header.controls.push_back(place(i));
    for (const Item& i : headings) {
        Control c = place(i);
        // Set after place(), so the look given in a heading's row has no effect on its font.
        c.font = font("Tahoma", 8, colors::white);
        header.controls.push_back(std::move(c));
    }
    for (Band& b : l.bands)
        if (b.kind == BandKind::PageFooter) b.controls.back().label = "ReportPageNumber";
    // The default 500 and 7500 leave the frame's own places alone.
    if (!shape.landscape && (shape.x != 500 || shape.width != 7500)) {
        l.detail.x = shape.x, l.detail.width = shape.width;
        for (Band& b : l.bands) b.x = shape.x, b.width = shape.width;
        for (Control& c : header.controls)
            if (c.label == "VarCoName" || c.label == "String4" || c.label == "Box1") c.width = shape.width;
    }
    if (shape.landscape) {
        l.paper = Paper::a4Landscape();
        // The footer moves up from 11000 to 7800 and the detail area ends there: a body starting
        // at 1500 gets a height of 6300. The page number lands at 10750 - 450 = 10300.
        const Thou wide = 10750, footerY = 7800;
        l.detail.width = wide;
        // The lines end above the page footer, on the short side of the sheet.
        l.detail.height = footerY - l.detail.y;
        for (Band& b : l.bands) {
            b.width = wide;
            if (b.kind == BandKind::PageFooter) b.y = footerY, b.controls.back().x = wide - 450;
        }
        // Full-width controls are known by their portrait widths; one of another width keeps it.
        for (Control& c : header.controls)
            if (c.width == 7479 || c.width == 7480 || c.width == 7500) c.width = wide;
    }
    return l;
}

}  // namespace qm::printmenu
