#pragma once
// Drawing the page metafile with QPainter, for the print preview and the
// printer.
//
// Text is drawn in the very font files that measured it (fonts.h): each
// character as the glyph the PDF output uses (Windows-1252; others as "?"),
// placed by the font's own advance widths from the item's left edge, on the
// baseline one ascent below the item's top, at the font's size. Boxes are
// filled and then framed with their line width; a group box's frame runs
// through the middle of its caption, which stands on a blank 0.1 inch in
// from the left edge; lines are drawn with flat ends; text backgrounds fill
// the control's cell; images are stretched over their place. This is the
// PDF output's drawing, so the preview, the printed page and the PDF file
// agree.
#include <QImage>
#include <QRawFont>
#include <QSize>

#include <cstddef>
#include <map>
#include <utility>

#include "qm/report/metafile.h"

class QPainter;

namespace qm::report {

// Draws pages. It keeps the fonts it has loaded, so one painter should draw
// all pages of a print run.
class PagePainter {
public:
    PagePainter();
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    // Draws `page` of `doc` in the painter's units, which are thousandths of
    // an inch from the page's top-left corner: the caller sets the transform
    // that maps them onto the device (a scale for its resolution, a
    // translation for a part of the page).
    void paint(QPainter& painter, const Document& doc, const Page& page);

private:
    const QRawFont& rawFont(const FontUse& use);
    static QRawFont loadFace(const FontFace& face);
    void text(QPainter& p, const FontUse& use, double x, double top, std::string_view utf8);

    std::map<std::pair<const FontFace*, int>, QRawFont> fonts_;  // by face and size in points
};

// A whole page as an image of `dpi` pixels per inch, on white.
QImage pageImage(const Document& doc, std::size_t page, double dpi);

// Part of a page, as the preview shows it: the page point (left, top), in
// thousandths of an inch, at the image's top-left corner, `scaleX` and
// `scaleY` pixels per thousandth, the image `size` pixels. The page is
// white with a thin frame on a grey ground.
QImage pageViewImage(PagePainter& painter, const Document& doc, std::size_t page, double left, double top,
                     double scaleX, double scaleY, QSize size);

}  // namespace qm::report
