/*
 * Draws laid-out report pages with Qt, working in thousandths of an inch and leaving the painter's
 * scale to turn them into device pixels. PagePainter::paint walks a page's items in order, so a
 * later item covers an earlier one, and hands text and box captions to text(), which gets its
 * fonts through the cache in rawFont(). pageImage() makes a picture of a whole page with a painter
 * of its own. pageViewImage() shows part of a page and borrows the caller's painter, so fonts
 * loaded for one view serve the next.
 */
#include "qm/report/qtrender.h"

#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <vector>

#include "qm/report/fonts.h"
#include "qm/report/textcodec.h"

namespace qm::report {

namespace {

QColor qcolor(Color c) { return QColor(c.r, c.g, c.b); }

QPen linePen(Color c, Thou width) {
    QPen pen(qcolor(c));
    pen.setWidthF(width);  // 0: the thinnest line the device draws
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Font size in points as thousandths of an inch.
double sizeInThou(int points) { return points * 1000.0 / 72.0; }

}  // namespace

PagePainter::PagePainter() = default;
PagePainter::~PagePainter() = default;

// Colour, underline and slant are not in the key: text() applies them while drawing, so uses that
// differ only in those share one font.
const QRawFont& PagePainter::rawFont(const FontUse& use) {
    const auto key = std::make_pair(use.face, use.font.size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    QRawFont raw = loadFace(*use.face);
    // A "pixel" here is one painter unit, a thousandth of an inch: 10 points give 138.9.
    raw.setPixelSize(sizeInThou(use.font.size));
    return fonts_.emplace(key, std::move(raw)).first->second;
}

// The font file as the font system knows it, so that a PDF printer embeds
// it and its text can be read back; when the font system gives another file
// for its names, the file's own data (drawn exactly, as outlines).
QRawFont PagePainter::loadFace(const FontFace& face) {
    const auto& data = face.data();
    const QByteArray bytes(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    // The size 100 is provisional; rawFont() sets the real one on whichever font comes back.
    QRawFont own(bytes, 100, QFont::PreferNoHinting);
    // Shared by all painters, so a file is registered once per process. A failed registration is
    // remembered as an empty list, which leads straight to the file's own data.
    static std::map<std::string, QStringList> registered;  // font file -> its families
    auto reg = registered.find(face.path());
    if (reg == registered.end()) {
        const int id = QFontDatabase::addApplicationFont(QString::fromStdString(face.path()));
        reg = registered.emplace(face.path(), id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id)).first;
    }
    for (const QString& family : reg->second) {
        QFont f(family);
        f.setStyleName(own.styleName());
        f.setPixelSize(100);
        f.setHintingPreference(QFont::PreferNoHinting);
        QRawFont sys = QRawFont::fromFont(f);
        // text() passes glyph indexes taken from the face, so the system's font may stand in only
        // if outlines, widths and character map match; otherwise the same index could draw another
        // letter.
        if (sys.isValid() && sys.fontTable("glyf") == own.fontTable("glyf") &&
            sys.fontTable("hmtx") == own.fontTable("hmtx") && sys.fontTable("cmap") == own.fontTable("cmap"))
            return sys;
    }
    return own;
}

void PagePainter::text(QPainter& p, const FontUse& use, double x, double top, std::string_view utf8) {
    const FontFace& face = *use.face;
    const QRawFont& raw = rawFont(use);
    // Font units to thousandths of an inch: at 10 points and 2048 units per em, 138.9 / 2048 =
    // 0.0678, so an advance of 1139 units moves the pen 77.2.
    const double perUnit = sizeInThou(use.font.size) / face.unitsPerEm();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    double pen = 0;
    codec::forEachCodepoint(utf8, [&](std::uint32_t cp) {
        std::uint8_t b = codec::toWinAnsi(cp);
        // A character without a WinAnsi code still takes up a place, as a question mark.
        if (!b) b = '?';
        glyphs.push_back(face.winAnsiGlyph(b));
        positions.push_back(QPointF(pen, 0));
        // Advances come from the face, not from Qt, and are not rounded, so the spacing is the
        // same at each resolution. The final pen is the text's width, which the underline uses.
        pen += face.winAnsiAdvance(b) * perUnit;
    });
    const double baseline = top + ascentOf(face, use.font.size);
    if (raw.isValid() && !glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.setPen(qcolor(use.font.color));
        if (FontLibrary::slanted(use.font)) {
            // A face without an italic of its own, slanted for it.
            p.save();
            p.translate(x, baseline);
            // y grows downwards, so the negative shear moves what lies above the baseline to the
            // right. The origin was moved onto the baseline first, which keeps the letters' feet
            // at x.
            p.shear(-FontLibrary::kSlant, 0);
            p.drawGlyphRun(QPointF(0, 0), run);
            p.restore();
        } else {
            p.drawGlyphRun(QPointF(x, baseline), run);
        }
    }
    if (use.font.underline) {
        const double thick = sizeInThou(use.font.size) * 0.05, y = baseline + sizeInThou(use.font.size) * 0.1;
        QPen u = linePen(use.font.color, 0);
        u.setWidthF(thick);
        p.setPen(u);
        p.drawLine(QPointF(x, y), QPointF(x + pen, y));
    }
}

// Expects a painter already scaled to thousandths of an inch. Items whose font or image index is
// out of range lose that part and do not stop the page.
void PagePainter::paint(QPainter& p, const Document& doc, const Page& page) {
    p.save();
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (!t->drawn) continue;
            if (t->background) p.fillRect(QRectF(t->boxX, t->y, t->boxWidth, t->height), qcolor(*t->background));
            if (t->textLength && t->font < doc.fonts.size())
                text(p, doc.fonts[t->font], t->x, t->y, page.textOf(*t));
        } else if (const auto* b = std::get_if<BoxItem>(&item)) {
            const bool caption = b->framed && b->font < doc.fonts.size();
            double top = b->y, lineH = 0;
            if (caption) {
                const FontUse& use = doc.fonts[b->font];
                lineH = lineHeight(*use.face, use.font.size);
                top += lineH / 2;  // the frame runs through the middle of the caption
            }
            // Only the top edge moves down; the bottom stays. With y 1000, height 600 and a
            // caption line of 160, the frame runs from 1080 to 1600.
            const QRectF r(b->x, top, b->width, b->y + b->height - top);
            if (b->fill) p.fillRect(r, qcolor(*b->fill));
            if (b->border) {
                p.setPen(linePen(*b->border, b->lineWidth));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r);
            }
            if (caption && b->captionLength) {
                const FontUse& use = doc.fonts[b->font];
                const std::string_view cap = page.captionOf(*b);
                // The text starts 100 in from the box's left edge, and its blank reaches 20
                // further on both sides: for a box at 500, text at 600 and blank from 580.
                const double capX = b->x + 100;
                const double capW = textWidth(*use.face, use.font.size, cap);
                // The caption stands on a blank over the frame line.
                p.fillRect(QRectF(capX - 20, b->y, capW + 40, lineH), qcolor(b->fill.value_or(colors::white)));
                text(p, use, capX, b->y, cap);
            }
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            p.setPen(linePen(l->color, l->width));
            p.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        } else if (const auto* im = std::get_if<ImageItem>(&item)) {
            if (im->image >= doc.images.size() || !doc.images[im->image]) continue;
            const RgbImage& src = *doc.images[im->image];
            // QImage reads the buffer without knowing its length, so too few pixels must be caught
            // here. The product is taken in size_t, as int could overflow.
            if (src.width <= 0 || src.height <= 0 ||
                src.pixels.size() < std::size_t(src.width) * std::size_t(src.height) * 3)
                continue;
            // The image borrows src's pixels, which must outlive the draw. Rows are packed, so the
            // stride is given: 5 pixels take 15 bytes, where QImage would assume 16.
            const QImage img(src.pixels.data(), src.width, src.height, src.width * 3, QImage::Format_RGB888);
            p.drawImage(QRectF(im->x, im->y, im->width, im->height), img);
        }
    }
    p.restore();
}

QImage pageImage(const Document& doc, std::size_t page, double dpi) {
    if (page >= doc.pages.size() || dpi <= 0) return {};
    const Page& pg = doc.pages[page];
    const double s = dpi / 1000.0;
    // Rounded up so that the page's edge is not cut off: 8268 at 150 dpi is 1240.2, giving 1241
    // pixels.
    QImage img(std::max(1, int(std::ceil(pg.width * s))), std::max(1, int(std::ceil(pg.height * s))),
               QImage::Format_RGB32);
    img.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(s, s);
    PagePainter painter;
    painter.paint(p, doc, pg);
    return img;
}

// left and top are the page point shown at the image's top left corner; the scales are pixels per
// thousandth of an inch. With left 1000 and scaleX 0.15, page x 1500 lands on pixel 75. An empty
// size or a scale not above zero gives a null image, a page out of range just the grey surround.
QImage pageViewImage(PagePainter& painter, const Document& doc, std::size_t page, double left, double top,
                     double scaleX, double scaleY, QSize size) {
    if (size.isEmpty() || scaleX <= 0 || scaleY <= 0) return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(112, 112, 112));
    if (page >= doc.pages.size()) return img;
    const Page& pg = doc.pages[page];
    QPainter p(&img);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.scale(scaleX, scaleY);
    // Comes after the scale, so the offset counts in page units, not pixels.
    p.translate(-left, -top);
    const QRectF paper(0, 0, pg.width, pg.height);
    p.fillRect(paper, Qt::white);
    p.save();
    QPen frame(QColor(48, 48, 48));
    // Keeps the frame one pixel wide at any zoom.
    frame.setCosmetic(true);
    p.setPen(frame);
    p.drawRect(paper);
    p.restore();
    // Set after the frame is drawn, since the line straddles the paper's edge and would lose its
    // outer part; items running off the page are cut here.
    p.setClipRect(paper);
    painter.paint(p, doc, pg);
    return img;
}

}  // namespace qm::report
