// tarnwick-art <folder>: draws the pictures the program's windows name (the
// toolbar icons, the logon pictures, the program icon, the splash and about
// pictures, the frame's background and the wallpapers of the company's
// codes) into the folder, beside the program, where the windows find them.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

#include "../src/art.h"
#include "qm/frame/pictures.h"

namespace {

using qm::frame::art::kToolbarIcons;

// Shared by the whole run: main sets the folder once before the first picture, and save reads it
// each time.
QString g_folder;
// Counts pictures that could not be written; the run goes on after a failure, and main turns a
// count above 0 into exit code 1.
int g_failures = 0;

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

void save(const QImage& img, std::string_view name) {
    const QString path = QDir(g_folder).filePath(qs(name));
    // The length test comes first because size() - 4 is unsigned and would wrap round for a
    // shorter name. "tbexit.png" gives ".png"; a name of four characters or fewer gives an empty
    // ending and is written as PNG.
    const std::string_view ext = name.size() > 4 ? name.substr(name.size() - 4) : std::string_view();
    const bool jpeg = ext == ".jpg";
    // The format is named outright, with PNG for an ending that is neither .jpg nor .ico. Quality
    // 90 applies to JPEG; -1 leaves the others at Qt's default.
    if (!img.save(path, jpeg ? "JPG" : ext == ".ico" ? "ICO" : "PNG", jpeg ? 90 : -1)) {
        std::fprintf(stderr, "tarnwick-art: cannot write %s\n", path.toUtf8().constData());
        ++g_failures;
    }
}

QImage canvas(int w, int h, bool alpha) {
    QImage img(w, h, alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the fill is needed even where a picture later
    // covers its whole area. Pictures saved as JPEG use the canvas without alpha, as that format
    // has no transparency.
    img.fill(alpha ? Qt::transparent : Qt::white);
    return img;
}

void paint(QImage& img, const std::function<void(QPainter&)>& f) {
    // The painter lives only inside this call, so it has finished with the image before the caller
    // saves it.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    f(p);
}

QFont font(int pixels, bool bold = true, const char* family = "DejaVu Sans") {
    QFont f(family);
    // Sizes are in pixels, not points, so the texts keep their place in the fixed picture sizes
    // whatever resolution the platform reports.
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A rounded square in the colour with a short label in white.
void toolbarIcon(std::string_view file, std::string_view label, QRgb colour) {
    QImage img = canvas(32, 32, true);
    paint(img, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, 32);
        // QColor ignores the top byte of the number and makes the colour opaque, so the 0xRRGGBB
        // values of the tables work as they are.
        g.setColorAt(0, QColor(colour).lighter(135));
        g.setColorAt(1, QColor(colour).darker(115));
        p.setPen(QPen(QColor(colour).darker(160), 1));
        p.setBrush(g);
        // The half pixel puts the 1-pixel outline on whole pixels: centred on 1.5 it covers 1 to
        // 2, and on the far side, at 30.5, it covers 30 to 31.
        p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
        p.setPen(Qt::white);
        // Two or three characters such as "TU" or "..." need the smaller size to fit the 32-pixel
        // square; a single one such as "=" gets 17.
        p.setFont(font(label.size() > 1 ? 13 : 17));
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, qs(label));
    });
    save(img, file);
}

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
        // The shape is laid out around the origin, so the turn happens about the picture's middle;
        // the negative angle lifts the shaft's end to the upper right.
        p.translate(32, 32);
        p.rotate(-35);
        p.setPen(QPen(edge, 2));
        p.setBrush(gold);
        QPainterPath shape;
        shape.addEllipse(QPointF(-16, 0), 11, 11);
        // The parts overlap on purpose: the ring reaches x = -5 and the shaft starts at -6, while
        // the teeth start at y = 3 inside the shaft, which ends at 3.5.
        shape.addRect(-6, -3.5, 32, 7);
        shape.addRect(16, 3, 4, 8);
        shape.addRect(22, 3, 4, 6);
        // Merges the parts into one outline. Without it the pen would draw the edges inside the
        // key, and the path's odd-even fill would leave the overlaps empty.
        shape = shape.simplified();
        QPainterPath hole;
        hole.addEllipse(QPointF(-18, 0), 4, 4);
        p.drawPath(shape.subtracted(hole));
    });
    save(img, qm::frame::art::kKeyPicture);
}

// The quill mark of the program: a feather over a ledger line.
void quill(QPainter& p, const QRectF& r, const QColor& ink) {
    // The restore at the end gives the caller back its own coordinates, pen and brush; programIcon
    // relies on this for the line it draws afterwards. The caller's opacity still applies to the
    // mark.
    p.save();
    p.translate(r.center());
    // The feather is drawn in a square of 64 units around the origin. The shorter side sets the
    // scale, so it is never stretched: a 160-pixel square gives 2.5, a 48-pixel one 0.75.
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
        quill(p, QRectF(8, 6, 48, 48), QColor(0xf4f1e8));
        p.setPen(QPen(QColor(0xf4f1e8), 2));
        p.drawLine(14, 54, 50, 54);
    });
    save(img, qm::frame::kProgramIcon);
}

void gradientPicture(std::string_view file, int w, int h, QRgb top, QRgb bottom,
                     const std::function<void(QPainter&)>& extra) {
    QImage img = canvas(w, h, false);
    paint(img, [&](QPainter& p) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(top));
        g.setColorAt(1, QColor(bottom));
        p.fillRect(img.rect(), g);
        // An empty function is allowed and means the plain gradient, as for the logon background;
        // calling it unchecked would throw.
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
        // The pattern stays close to the ground colour: a light ground, such as the lightness 226
        // of the "wformf" tiles, gets a slightly darker line, and the 70 of the "wwmain" tiles a
        // lighter one.
        const QColor line = ground.lightness() > 160 ? ground.darker(108) : ground.lighter(118);
        p.setPen(QPen(line, 1));
        p.setBrush(line);
        // Eight steps to a side, so 32 pixels for a tile of 256 and 16 for one of 128. The size
        // has to be at least 8, or the step is 0 and the loops below never end.
        const int step = size / 8;
        switch (pattern % 4) {
            case 0:  // grid
                for (int i = 0; i < size; i += step) {
                    p.drawLine(i, 0, i, size);
                    p.drawLine(0, i, size, i);
                }
                break;
            case 1:  // diagonals
                // Starts a full tile to the left, since a line that begins at x = -size + step
                // still crosses the tile's lower left corner.
                for (int i = -size; i < 2 * size; i += step) p.drawLine(i, 0, i + size, size);
                break;
            case 2:  // dots
                for (int y = step / 2; y < size; y += step)
                    for (int x = step / 2; x < size; x += step) p.drawEllipse(QPointF(x, y), 1.5, 1.5);
                break;
            default:  // weave
                for (int y = 0; y < size; y += step)
                    for (int x = 0; x < size; x += step)
                        if (((x + y) / step) % 2 == 0) p.drawRect(x + 1, y + 1, step - 2, step / 2 - 1);
                        else p.drawRect(x + 1, y + 1, step / 2 - 1, step - 2);
                break;
        }
    });
    save(img, file);
}

// Pads with a zero to match the file names: 7 becomes "07", 20 stays "20".
QString two(int n) { return QString("%1").arg(n, 2, 10, QChar('0')); }

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which picks its platform plugin when it is built;
    // with "offscreen" the program runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application is built, because Qt takes the options it knows out of argc
    // and argv.
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick-art <folder>\n");
        return 2;
    }
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);

    for (const auto& i : kToolbarIcons) toolbarIcon(i.file, i.label, i.colour);
    for (const auto& i : qm::frame::art::kWindowIcons) toolbarIcon(i.file, i.label, i.colour);
    tick();
    cross();
    key();
    programIcon();

    // The frame's own background.
    gradientPicture(qm::frame::kFrameDesignWallpaper, 1280, 800, 0x2b4f7a, 0x10243d, [](QPainter& p) {
        p.setPen(QColor(255, 255, 255, 40));
        p.setFont(font(120, true, "DejaVu Serif"));
        p.drawText(QRect(0, 420, 1240, 340), Qt::AlignRight | Qt::AlignBottom, "Quillmark");
        // Set after the text, so the name keeps its own alpha of 40 out of 255 and only the large
        // quill is drawn at 8 percent.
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
        p.drawText(QRect(180, 250, 290, 30), Qt::AlignLeft | Qt::AlignVCenter, "Version 6.2 (Build 6202)");
    });
    gradientPicture(qm::frame::art::kAboutPicture, 112, 112, 0x3b78b5, 0x16324f,
                    [](QPainter& p) { quill(p, QRectF(8, 8, 96, 96), QColor(0xf4f1e8)); });
    gradientPicture(qm::frame::art::kLogonBackground, 432, 208, 0xeef2f7, 0xc9d6e6, {});

    // The frame's wallpapers of the codes "W01" to "W20", and "wwmain00.jpg"
    // for a blank code; the windows' wallpapers of "F01" to "F35", light
    // enough for the texts on them.
    for (int n = 0; n <= 20; ++n)
        tile(("wwmain" + two(n) + ".jpg").toStdString(), 256, QColor::fromHsl((n * 37 + 200) % 360, 90, 70), n);
    // Steps of 29 degrees keep neighbouring hues apart, and n also picks the pattern: n = 13 gives
    // hue 377 % 360 = 17 and pattern 1, the diagonals.
    for (int n = 1; n <= 35; ++n)
        tile(("wformf" + two(n) + ".jpg").toStdString(), 128, QColor::fromHsl((n * 29) % 360, 70, 226), n);
    return g_failures == 0 ? 0 : 1;
}
