// tarnwick-art <folder>: draws the pictures the program's windows name (the
// toolbar icons, the logon pictures, the program icon, the splash and about
// pictures, the frame's background and the wallpapers of the company's
// codes, the print menu's among them) into the folder, beside the program,
// where the windows find them.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cctype>
#include <cstdio>
#include <map>
#include <vector>
#include <functional>

#include "../src/art.h"
#include "qm/frame/pictures.h"

namespace {

using qm::frame::art::kToolbarIcons;

// Set once by main() before the first picture; save() joins every file name to it.
QString g_folder;
// Counted by save(). A picture that fails does not stop the others; main() turns a count above
// zero into exit code 1.
int g_failures = 0;

// The size is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

// Only `s` is lowered, so `tail` must be given in lower case: "FOLDER.ICO" matches ".ico", but a
// tail of ".ICO" would match nothing.
bool endsWith(std::string_view s, std::string_view tail) {
    // Without this test the unsigned subtraction below would wrap round for a name shorter than
    // the tail.
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i]) return false;
    return true;
}

// Declared ahead because save() needs it before its definition further down.
bool saveGif(const QImage& img, const QString& path);

// The ending of the name alone picks the format: .jpg, .ico and .gif in either case, and PNG for
// anything else. A failure is reported and counted here, so the drawing functions return nothing.
void save(const QImage& img, std::string_view name) {
    const QString path = QDir(g_folder).filePath(qs(name));
    const bool jpeg = endsWith(name, ".jpg");
    const char* format = jpeg ? "JPG" : endsWith(name, ".ico") ? "ICO" : "PNG";
    // Qt reads GIF but has no writer for it, hence saveGif(). JPEG is written at quality 90; -1
    // leaves the other formats at their default.
    const bool ok = endsWith(name, ".gif") ? saveGif(img, path) : img.save(path, format, jpeg ? 90 : -1);
    if (!ok) {
        std::fprintf(stderr, "tarnwick-art: cannot write %s\n", path.toUtf8().constData());
        ++g_failures;
    }
}

// With `alpha` the picture starts fully transparent, as the icons need; without it, opaque white,
// which suits JPEG because that format holds no transparency.
QImage canvas(int w, int h, bool alpha) {
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    img.fill(alpha ? Qt::transparent : Qt::white);
    return img;
}

// The painter lives only for this call, so drawing has ended before the caller hands the image to
// save().
void paint(QImage& img, const std::function<void(QPainter&)>& f) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    f(p);
}

// The size is in pixels, not points, so the text keeps its place in the picture whatever the
// screen resolution. Qt substitutes another family if this one is not installed.
QFont font(int pixels, bool bold = true, const char* family = "DejaVu Sans") {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A rounded square in the colour with a short label in white.
void toolbarIcon(std::string_view file, std::string_view label, QRgb colour) {
    QImage img = canvas(32, 32, true);
    paint(img, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, 32);
        // QColor made from a plain number ignores the alpha byte and is opaque, so colours can be
        // written as 0xRRGGBB.
        g.setColorAt(0, QColor(colour).lighter(135));
        g.setColorAt(1, QColor(colour).darker(115));
        p.setPen(QPen(QColor(colour).darker(160), 1));
        p.setBrush(g);
        // The half-pixel inset puts the one-pixel outline exactly on pixel rows: it covers 1 to 2
        // on the left and 30 to 31 on the right, leaving one clear pixel at each side.
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        p.setPen(Qt::white);
        // A longer label gets the smaller letters to fit 32 pixels. size() counts UTF-8 bytes, so
        // a single letter outside ASCII also takes the smaller size.
        p.setFont(font(label.size() > 1 ? 13 : 17));
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, qs(label));
    });
    save(img, file);
}

// The same strokes as Glyph::Tick, saved under the name from the art header; change both to keep
// the two ticks alike.
void tick() {
    QImage img = canvas(32, 32, true);
    paint(img, [](QPainter& p) {
        p.setPen(QPen(QColor(0x2e8b3a), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        path.moveTo(6, 17);
        path.lineTo(13, 24);
        path.lineTo(26, 8);
        p.drawPath(path);
    });
    save(img, qm::frame::art::kTickIcon);
}

// The same strokes as Glyph::Cross, to be kept in step with it.
void cross() {
    QImage img = canvas(32, 32, true);
    paint(img, [](QPainter& p) {
        p.setPen(QPen(QColor(0xc0392b), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(8, 8, 24, 24);
        p.drawLine(24, 8, 8, 24);
    });
    save(img, qm::frame::art::kCrossIcon);
}

// A key: a ring, a shaft and two teeth.
void key() {
    QImage img = canvas(64, 64, true);
    paint(img, [](QPainter& p) {
        const QColor gold(0xc9a227), edge(0x7a5c10);
        // The origin moves to the centre first, so the key turns about the middle of the picture.
        // The negative angle turns it anticlockwise, with the ring at the lower left.
        p.translate(32, 32);
        p.rotate(-35);
        p.setPen(QPen(edge, 2));
        p.setBrush(gold);
        QPainterPath shape;
        shape.addEllipse(QPointF(-16, 0), 11, 11);
        shape.addRect(-6, -3.5, 32, 7);
        shape.addRect(16, 3, 4, 8);
        shape.addRect(22, 3, 4, 6);
        // The ring, shaft and teeth overlap a little. Merging them into one outline removes the
        // inner edges and the gaps that the path's odd-even fill would leave in the overlaps.
        shape = shape.simplified();
        QPainterPath hole;
        hole.addEllipse(QPointF(-18, 0), 4, 4);
        // The hole is cut out of the path, not painted over it, so the background shows through
        // the ring.
        p.drawPath(shape.subtracted(hole));
    });
    save(img, qm::frame::art::kKeyPicture);
}

// The quill mark of the program: a feather over a ledger line.
void quill(QPainter& p, const QRectF& r, const QColor& ink) {
    // Paired with restore() at the end: callers go on drawing in their own coordinates, as
    // programIcon() does with its ledger line.
    p.save();
    p.translate(r.center());
    // The feather is designed in a 64-unit square about the origin and scaled by the shorter side
    // of `r`: a 48 by 48 box gives 0.75, a 160 by 160 box 2.5. The pen width scales with it.
    const double s = std::min(r.width(), r.height()) / 64.0;
    p.scale(s, s);
    p.rotate(35);
    QPainterPath feather;
    feather.moveTo(0, -28);
    feather.cubicTo(12, -18, 10, 8, 0, 24);
    feather.cubicTo(-10, 8, -12, -18, 0, -28);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPath(feather);
    p.setPen(QPen(ink.darker(150), 1.5));
    p.drawLine(QPointF(0, -24), QPointF(0, 30));
    p.restore();
}

void programIcon() {
    QImage img = canvas(64, 64, true);
    paint(img, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 64);
        g.setColorAt(0, QColor(0x3b78b5));
        g.setColorAt(1, QColor(0x1d3f66));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
        // The box is centred at (32, 30), slightly above the middle, to leave room for the line
        // below.
        quill(p, QRectF(8, 6, 48, 48), QColor(0xf4f1e8));
        p.setPen(QPen(QColor(0xf4f1e8), 2));
        p.drawLine(14, 54, 50, 54);
    });
    save(img, qm::frame::kProgramIcon);
}

// Fills the whole picture from `top` to `bottom`, then lets `extra` draw over it in picture
// coordinates. Pass {} for a plain gradient.
void gradientPicture(std::string_view file, int w, int h, QRgb top, QRgb bottom,
                     const std::function<void(QPainter&)>& extra) {
    QImage img = canvas(w, h, false);
    paint(img, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(top));
        g.setColorAt(1, QColor(bottom));
        p.fillRect(img.rect(), g);
        // Calling an empty std::function would throw, so {} has to be tested for.
        if (extra) extra(p);
    });
    save(img, file);
}

// A tile that repeats without seams: a ground colour with one of four
// patterns in a lighter shade.
void tile(std::string_view file, int size, const QColor& ground, int pattern) {
    QImage img = canvas(size, size, false);
    paint(img, [&](QPainter& p) {
        p.fillRect(img.rect(), ground);
        // The line must show on either kind of ground: the window tiles at lightness 226 get a
        // slightly darker line, the frame tiles at 70 a lighter one.
        const QColor line = ground.lightness() > 160 ? ground.darker(108) : ground.lighter(118);
        p.setPen(QPen(line, 1));
        p.setBrush(line);
        // Eight steps to a side: 16 pixels for a tile of 128, 32 for 256. The size should be a
        // multiple of 8 for the pattern to meet at the edges, and below 8 the step would be 0 and
        // the loops would not end.
        const int step = size / 8;
        // Callers pass a running number, so neighbours in a series differ: 4 gives the grid again,
        // 5 the diagonals.
        switch (pattern % 4) {
            case 0:  // grid
                // No line is drawn at `size` itself; the next tile's line at 0 stands there.
                for (int i = 0; i < size; i += step) {
                    p.drawLine(i, 0, i, size);
                    p.drawLine(0, i, size, i);
                }
                break;
            case 1:  // diagonals
                // Starting at -size covers the lower left half. The line from i leaves the right
                // edge at height size - i, just where the line from i - size enters at the left,
                // so the diagonals run on across tiles.
                for (int i = -size; i < 2 * size; i += step) p.drawLine(i, 0, i + size, size);
                break;
            case 2:  // dots
                // Half a step in from the edge keeps the dots whole and the spacing even over the
                // seam: with a step of 16 they sit at 8, 24 and so on to 120.
                for (int y = step / 2; y < size; y += step)
                    for (int x = step / 2; x < size; x += step) p.drawEllipse(QPointF(x, y), 1.5, 1.5);
                break;
            default:  // weave
                // Flat and upright bars alternate like a chessboard. Eight cells to a side is an
                // even number, so the alternation carries on into the next tile.
                for (int y = 0; y < size; y += step)
                    for (int x = 0; x < size; x += step)
                        if (((x + y) / step) % 2 == 0) p.drawRect(x + 1, y + 1, step - 2, step / 2 - 1);
                        else p.drawRect(x + 1, y + 1, step / 2 - 1, step - 2);
                break;
        }
    });
    save(img, file);
}

// A GIF of at most 256 colours, written with the shortest LZW that every
// reader takes: each pixel its own code, a clear code before the table
// would need wider codes.
bool saveGif(const QImage& source, const QString& path) {
    // One byte per pixel, an index into the colour table. The flags ask for the nearest colour
    // without dithering, so flat areas stay flat.
    const QImage img = source.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    QByteArray out("GIF89a");
    // GIF stores its 16-bit numbers low byte first.
    auto u16 = [&](int v) {
        out.append(char(v & 0xff));
        out.append(char((v >> 8) & 0xff));
    };
    const int w = img.width(), h = img.height();
    u16(w);
    u16(h);
    out.append(char(0xf7));  // a global table of 256 colours
    out.append(char(0));
    out.append(char(0));
    const QList<QRgb> table = img.colorTable();
    // The header promises 256 entries, so a shorter table is filled up with black; otherwise the
    // reader would take image data for colours.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The image block: placed at 0, 0, as large as the whole picture, with no colour table of its
    // own and no interlacing.
    out.append(',');
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    out.append(char(0));
    out.append(char(8));  // minimum code size
    // Codes of 9 bits: 256 = clear, 257 = end; a clear after every 254 pixels
    // keeps the reader's table from growing past 9 bits.
    QByteArray data;
    // Codes wait here until a full byte is ready, lowest bits first. At most 7 bits are left over,
    // so with a new code no more than 16 are in use.
    std::uint32_t bits = 0;
    int nbits = 0;
    // Example: the opening 256 puts out the byte 0x00 and leaves one set bit; a pixel of index 5
    // then makes 5 * 2 + 1 = 11, put out as 0x0B, with two zero bits left.
    auto put = [&](int code) {
        bits |= std::uint32_t(code) << nbits;
        nbits += 9;
        while (nbits >= 8) {
            data.append(char(bits & 0xff));
            bits >>= 8;
            nbits -= 8;
        }
    };
    int run = 0;
    put(256);
    for (int y = 0; y < h; ++y) {
        // Fetched row by row because QImage pads its rows to a multiple of four bytes.
        const uchar* line = img.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            // The reader adds an entry for each code after the first, so 254 pixels fill 258 to
            // 510. Its codes would widen only once 511 was filled too.
            if (run == 254) {
                put(256);
                run = 0;
            }
            put(line[x]);
            ++run;
        }
    }
    put(257);
    // The last code may leave up to 7 bits; they go out in a byte filled up with zeros.
    if (nbits > 0) data.append(char(bits & 0xff));
    // GIF data travels in blocks of at most 255 bytes, each led by its length. A 64 by 64 picture
    // takes 4114 codes, or 4629 bytes: 18 full blocks and one of 39.
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - at);
        out.append(char(n));
        out.append(data.mid(at, n));
    }
    // A block of length zero ends the data, and the semicolon ends the file.
    out.append(char(0));
    out.append(';');
    QFile f(path);
    // False when the file cannot be opened, as in a missing folder, or when fewer bytes are taken
    // than were given.
    return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

// The small icons the windows' buttons name, each drawn from a glyph.
enum class Glyph { Magnifier, Mailbox, Email, Phone, Fax, Mobile, Folder, Calendar, Printer, Cross, Tick, Query, Load,
                   Pdf, Html, Xml, Tools };

// Draws in a 32 by 32 square and leaves pen and brush changed, so each icon needs a fresh painter.
// The tick relies on the brush still being unset, or its open path would be filled.
void glyph(QPainter& p, Glyph g) {
    const QColor ink(0x2b3a55);
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (g) {
        case Glyph::Magnifier:
            p.setBrush(QColor(0xd6ecff));
            p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
            p.setPen(QPen(QColor(0x6b4a2b), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(20, 20), QPointF(28, 28));
            break;
        case Glyph::Mailbox:
            p.setBrush(QColor(0x3d7fc1));
            p.drawRoundedRect(QRectF(4, 10, 20, 14), 6, 6);
            p.setBrush(QColor(0xf0f0f0));
            p.drawRect(QRectF(14, 24, 4, 6));
            p.setBrush(QColor(0xd23b2f));
            p.drawRect(QRectF(23, 6, 6, 5));
            p.drawLine(QPointF(23, 6), QPointF(23, 16));
            break;
        case Glyph::Email:
            p.setBrush(QColor(0xfff4d6));
            p.drawRect(QRectF(3, 8, 26, 17));
            p.drawLine(QPointF(3, 8), QPointF(16, 18));
            p.drawLine(QPointF(29, 8), QPointF(16, 18));
            break;
        case Glyph::Phone: {
            p.setBrush(QColor(0x2e7d32));
            QPainterPath h;
            h.moveTo(6, 6);
            h.lineTo(12, 5);
            h.lineTo(14, 11);
            h.lineTo(11, 13);
            h.cubicTo(13, 18, 15, 20, 19, 21);
            h.lineTo(21, 18);
            h.lineTo(27, 20);
            h.lineTo(26, 26);
            h.cubicTo(14, 27, 5, 18, 6, 6);
            p.drawPath(h);
            break;
        }
        // The order gives the depth: the sheet reaches down to 15 and the body, starting at 13,
        // covers its foot.
        case Glyph::Fax:
            p.setBrush(QColor(0xf7f7f7));
            p.drawRect(QRectF(9, 3, 14, 12));
            p.setBrush(QColor(0x7f8c9a));
            p.drawRoundedRect(QRectF(3, 13, 26, 15), 3, 3);
            p.setPen(QPen(Qt::white, 2));
            for (int x = 9; x <= 21; x += 6) p.drawPoint(QPointF(x, 22));
            break;
        case Glyph::Mobile:
            p.setBrush(QColor(0x37474f));
            p.drawRoundedRect(QRectF(9, 2, 14, 28), 3, 3);
            p.setBrush(QColor(0x9fd3ff));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(11, 6, 10, 15));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 25.5), 1.8, 1.8);
            break;
        case Glyph::Folder:
            p.setBrush(QColor(0xe8b84a));
            p.drawRect(QRectF(3, 9, 24, 17));
            p.drawRect(QRectF(3, 6, 10, 4));
            p.setBrush(QColor(0xf6d27a));
            p.drawPolygon(QPolygonF({QPointF(7, 14), QPointF(30, 14), QPointF(27, 26), QPointF(3, 26)}));
            break;
        case Glyph::Calendar:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4, 6, 24, 22));
            p.setBrush(QColor(0xc62828));
            p.drawRect(QRectF(4, 6, 24, 6));
            p.setPen(QPen(ink, 1));
            for (int x = 10; x < 28; x += 6) p.drawLine(QPointF(x, 12), QPointF(x, 28));
            for (int y = 17; y < 28; y += 5) p.drawLine(QPointF(4, y), QPointF(28, y));
            p.setPen(QPen(ink, 2));
            p.drawLine(QPointF(10, 3), QPointF(10, 8));
            p.drawLine(QPointF(22, 3), QPointF(22, 8));
            break;
        // Painted from back to front: the sheet going in, the body over its foot, then the printed
        // sheet over the body.
        case Glyph::Printer:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(QColor(0x78909c));
            p.drawRoundedRect(QRectF(3, 11, 26, 12), 3, 3);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(9, 19, 14, 10));
            p.setPen(QPen(ink, 1));
            p.drawLine(QPointF(11, 23), QPointF(21, 23));
            p.drawLine(QPointF(11, 26), QPointF(19, 26));
            break;
        case Glyph::Cross:
            p.setPen(QPen(QColor(0xc0392b), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(8, 8, 24, 24);
            p.drawLine(24, 8, 8, 24);
            break;
        case Glyph::Tick: {
            p.setPen(QPen(QColor(0x2e8b3a), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            QPainterPath t;
            t.moveTo(6, 17);
            t.lineTo(13, 24);
            t.lineTo(26, 8);
            p.drawPath(t);
            break;
        }
        // Both share the page with its lines; only the mark differs, a blue lens for Query and a
        // green downward arrow for Load.
        case Glyph::Query:
        case Glyph::Load:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5, 3, 18, 25));
            p.setPen(QPen(ink, 1));
            for (int y = 9; y < 24; y += 4) p.drawLine(QPointF(8, y), QPointF(20, y));
            p.setPen(QPen(g == Glyph::Query ? QColor(0x1565c0) : QColor(0x2e7d32), 3, Qt::SolidLine, Qt::RoundCap));
            if (g == Glyph::Query) {
                // Without this the white brush of the page would fill the lens and hide the lines
                // under it.
                p.setBrush(Qt::NoBrush);
                p.drawEllipse(QPointF(21, 20), 5, 5);
                p.drawLine(QPointF(25, 24), QPointF(29, 28));
            } else {
                p.drawLine(QPointF(22, 14), QPointF(22, 28));
                p.drawLine(QPointF(17, 23), QPointF(22, 28));
                p.drawLine(QPointF(27, 23), QPointF(22, 28));
            }
            break;
        case Glyph::Tools: {
            // A spanner across a screwdriver.
            p.setPen(QPen(QColor(0x8d6e63), 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(24, 8), QPointF(8, 24));
            p.setPen(QPen(QColor(0x607d8b), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(9, 9), QPointF(23, 23));
            p.setPen(QPen(ink, 2));
            p.setBrush(QColor(0xb0bec5));
            p.drawEllipse(QPointF(7, 7), 5, 5);
            break;
        }
        // One page with a coloured band, three pixels wider than the page on each side; the glyph
        // chooses the band's colour and its letters.
        case Glyph::Pdf:
        case Glyph::Html:
        case Glyph::Xml: {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(5, 3, 22, 26));
            const QColor band = g == Glyph::Pdf ? QColor(0xc62828) : g == Glyph::Html ? QColor(0xe65100) : QColor(0x2e7d32);
            p.setPen(Qt::NoPen);
            p.setBrush(band);
            p.drawRect(QRectF(2, 15, 28, 10));
            // The band was drawn without a pen, and text is drawn with the pen, so one has to be
            // set again.
            p.setPen(Qt::white);
            p.setFont(font(8));
            p.drawText(QRectF(2, 15, 28, 10), Qt::AlignCenter,
                       g == Glyph::Pdf ? "PDF" : g == Glyph::Html ? "HTM" : "XML");
            break;
        }
    }
}

struct GlyphIcon {
    const char* file;
    Glyph glyph;
};

// Every icon file the windows name (the look-ups, calendars, contact marks,
// printers and the output chooser).
constexpr GlyphIcon kIcons[] = {
    {"Search.ico", Glyph::Magnifier},       {"VMagnify20.ico", Glyph::Magnifier},
    {"VMagnify20b.ico", Glyph::Magnifier},  {"XPeopleSearch.ico", Glyph::Magnifier},
    {"Mailbox.ico", Glyph::Mailbox},        {"JMailBox.ico", Glyph::Mailbox},
    {"Email.ico", Glyph::Email},            {"JEmail.ico", Glyph::Email},
    {"Phone.ico", Glyph::Phone},            {"JMobilePhone1.ico", Glyph::Phone},
    {"Fax.ico", Glyph::Fax},                {"JFax.ico", Glyph::Fax},
    {"Mobile.ico", Glyph::Mobile},          {"JMobilePhone.ico", Glyph::Mobile},
    {"FOLDER.ICO", Glyph::Folder},          {"JOpenFolder32.ico", Glyph::Folder},
    {"JOpenFolderC20.ico", Glyph::Folder},  {"CALENDAR.ICO", Glyph::Calendar},
    {"CalenderXpFinal.ico", Glyph::Calendar}, {"XPrinter2.ico", Glyph::Printer},
    {"XPrinter5.ico", Glyph::Printer},      {"XPrinter7.ico", Glyph::Printer},
    {"XPrinter8.ico", Glyph::Printer},      {"WPrintera32.ico", Glyph::Printer},
    {"~EXP_PRI.ICO", Glyph::Printer},       {"~EXP_PDF.ICO", Glyph::Pdf},
    {"~EXP_HTM.ICO", Glyph::Html},          {"~EXP_XML.ICO", Glyph::Xml},
    {"XCrossXp.ico", Glyph::Cross},         {"XCross.ico", Glyph::Cross},
    {"XCrossSmall.ico", Glyph::Cross},      {"XExitSmall.ico", Glyph::Cross},
    {"XExitXP.ico", Glyph::Cross},          {"XTickXP.ico", Glyph::Tick},
    {"XTickSmall.ico", Glyph::Tick},        {"QkQBE.ico", Glyph::Query},
    {"QkLoad.ico", Glyph::Load},
    {"JTools.ico", Glyph::Tools},           {"JTool128.ico", Glyph::Tools},
};

// Each icon is 32 by 32 whatever number its name carries, "JTool128.ico" included. Names that
// share a glyph get identical pictures.
void glyphIcon(const GlyphIcon& i) {
    QImage img = canvas(32, 32, true);
    paint(img, [&](QPainter& p) { glyph(p, i.glyph); });
    save(img, i.file);
}

// A cream ground with fine stripes: the inquiry sheets' background.
void stripes(std::string_view file) {
    QImage img = canvas(64, 64, false);
    paint(img, [](QPainter& p) {
        // paint() has switched smoothing on, which would smear a one-pixel line at a whole
        // coordinate over two rows in a paler colour.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRect(0, 0, 64, 64), QColor(0xfbf6e4));
        p.setPen(QColor(0xf0e6c4));
        // 64 is a multiple of 4, so the last stripe at 60 is followed by the next tile's at 0 and
        // the spacing holds.
        for (int y = 0; y < 64; y += 4) p.drawLine(0, y, 63, y);
    });
    save(img, file);
}

// Pads with a zero to two digits, as the wallpaper names need: 7 becomes "07".
QString two(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

// Returns 0 when every picture was written, 1 when at least one failed, and 2 for a wrong call.
int main(int argc, char** argv) {
    // Must come before the application object, which reads it when it is made. It lets the tool
    // run where there is no display, as in a build.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object is made, because Qt takes its own options out of argc
    // and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick-art <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    // Makes the parent folders too and accepts one that exists. If it cannot be made, the saves
    // that follow fail and are counted.
    QDir().mkpath(g_folder);

    for (const auto& i : kToolbarIcons) toolbarIcon(i.file, i.label, i.colour);
    for (const auto& i : qm::frame::art::kWindowIcons) toolbarIcon(i.file, i.label, i.colour);
    for (const auto& i : kIcons) glyphIcon(i);
    stripes("StripesCream.gif");
    tick();
    cross();
    key();
    programIcon();

    // The frame's own background.
    gradientPicture(qm::frame::kFrameDesignWallpaper, 1280, 800, 0x2b4f7a, 0x10243d, [](QPainter& p) {
        p.setPen(QColor(255, 255, 255, 40));
        p.setFont(font(120, true, "DejaVu Serif"));
        // The box ends at 1240 and 760, which keeps the name 40 pixels from the right and bottom
        // edges.
        p.drawText(QRect(0, 420, 1240, 340), Qt::AlignRight | Qt::AlignBottom, "Quillmark");
        // Applies to everything drawn afterwards, so the name has to come first; the feather is
        // left as a faint mark.
        p.setOpacity(0.08);
        quill(p, QRectF(80, 80, 360, 360), Qt::white);
    });
    // The splash and about pictures, and the logon window's background.
    gradientPicture(qm::frame::kSplashPicture, 480, 304, 0x3b78b5, 0x16324f, [](QPainter& p) {
        quill(p, QRectF(16, 50, 160, 160), QColor(0xf4f1e8));
        p.setPen(QColor(0xf4f1e8));
        p.setFont(font(44, true, "DejaVu Serif"));
        p.drawText(QRect(176, 80, 296, 64), Qt::AlignLeft | Qt::AlignVCenter, "Quillmark");
        p.setFont(font(17, false));
        p.drawText(QRect(180, 146, 290, 30), Qt::AlignLeft | Qt::AlignVCenter, "Fixed asset register");
        p.setFont(font(13, false));
        // Fixed text inside the picture: a new version number means changing it here and drawing
        // the pictures again.
        p.drawText(QRect(180, 250, 290, 30), Qt::AlignLeft | Qt::AlignVCenter, "Version 6.2 (Build 6202)");
    });
    gradientPicture(qm::frame::art::kAboutPicture, 112, 112, 0x3b78b5, 0x16324f,
                    [](QPainter& p) { quill(p, QRectF(8, 8, 96, 96), QColor(0xf4f1e8)); });
    // No drawing on top, so the logon window's texts stand on a plain, light gradient.
    gradientPicture(qm::frame::art::kLogonBackground, 432, 208, 0xeef2f7, 0xc9d6e6, {});

    // The frame's wallpapers of the codes "W01" to "W20", and "wwmain00.jpg"
    // for a blank code; the windows' wallpapers of "F01" to "F35", light
    // enough for the texts on them.
    for (int n = 0; n <= 20; ++n)
        tile(("wwmain" + two(n) + ".jpg").toStdString(), 256, QColor::fromHsl((n * 37 + 200) % 360, 90, 70), n);
    // 29 shares no factor with 360, so the 35 hues all differ: 13 gives 377, which wraps to 17.
    // The number also picks the pattern, here 13 % 4 = 1, diagonals.
    for (int n = 1; n <= 35; ++n)
        tile(("wformf" + two(n) + ".jpg").toStdString(), 128, QColor::fromHsl((n * 29) % 360, 70, 226), n);
    // The print menu's pictures of the codes "P01" to "P12": each its own
    // colour, dark at the foot, with a faint printer's rule across it.
    for (int n = 1; n <= 12; ++n) {
        // Twelve steps of 30 go once round the colour circle, from 220 for "P01" to 190 for "P12";
        // a thirteenth would repeat the first.
        const int hue = (n * 30 + 190) % 360;
        gradientPicture(("wwprn" + two(n) + ".jpg").toStdString(), 640, 480, QColor::fromHsl(hue, 80, 170).rgb(),
                        QColor::fromHsl(hue, 90, 60).rgb(), [](QPainter& p) {
                            p.setPen(QPen(QColor(255, 255, 255, 36), 2));
                            for (int y = 24; y < 480; y += 48) p.drawLine(0, y, 640, y);
                        });
    }
    // The windows' own pictures, shown until a wallpaper code replaces them,
    // and the asset inquiry's wallpapers by code.
    tile("OldiesWheat.jpg", 128, QColor(0xefe3c0), 1);
    gradientPicture("Gradient8.jpg", 640, 480, 0xf3f6fb, 0xc9d6e8, {});
    gradientPicture("gradient1.jpg", 640, 480, 0xf4f7f2, 0xcfdcc8, {});
    gradientPicture("Gradient9.jpg", 640, 480, 0xf6f3ea, 0xd8cfb8, {});
    gradientPicture("NewBackground2blank.jpg", 800, 600, 0xf2f4f7, 0xd3d9e2, {});
    // Hue and pattern come from a name's place in the list, so a name put in the middle would
    // change every picture after it; add new ones at the end.
    int k = 0;
    for (const char* f : {"ww04bgc.gif", "wwpap2.gif", "wwyelroc.gif", "wwyelwea.gif", "ww120a.jpg", "ww24bgc.jpg",
                          "ww397c3.jpg", "wwacd1.jpg", "wwacd2.jpg", "wwbg5.jpg", "wwbluew1.jpg", "wwbluew5.jpg",
                          "wwco38.jpg", "wwco40.jpg", "wwco41.jpg", "wwco53.jpg", "wwco56.jpg", "wwpa04.jpg",
                          "wwpa1045.jpg", "wwpa1049.jpg", "wwpa42.jpg", "wwpi1.jpg", "wwpi2.jpg", "wwplasm.jpg",
                          "wwzarean.jpg"}) {
        // Raised before use, so the first name gets 1: hue 61 and the diagonal pattern.
        ++k;
        tile(f, 128, QColor::fromHsl((k * 41 + 20) % 360, 60, 222), k);
    }
    return g_failures == 0 ? 0 : 1;
}
