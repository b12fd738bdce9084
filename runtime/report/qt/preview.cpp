#include "qm/report/qtpreview.h"

#include <QDir>
#include <QFile>
#include <QWidget>

#include "qm/ui/qt.h"

namespace qm::report {

QtPageRenderer::QtPageRenderer(ui::QtBackend& backend) : backend_(backend) {}

QtPageRenderer::~QtPageRenderer() {
    if (!last_.empty()) QFile::remove(QString::fromStdString(last_));
}

dialogs::ViewArea QtPageRenderer::measure(const ui::Window& window, const ui::Control& area) {
    if (QWidget* w = backend_.widget(window, area.id); w && w->width() > 0 && w->height() > 0)
        return {w->width(), w->height(), double(w->logicalDpiX()), double(w->logicalDpiY())};
    // Not on the screen (yet): two pixels a dialog unit at the usual 96 per inch.
    return {area.at.w * 2, area.at.h * 2, 96, 96};
}

std::string QtPageRenderer::render(const Document& doc, const dialogs::PageView& v) {
    if (!dir_.isValid()) return {};
    const QImage img = pageViewImage(painter_, doc, v.page, v.left, v.top, v.scaleX, v.scaleY, QSize(v.width, v.height));
    if (img.isNull()) return {};
    const QString file = dir_.filePath(QString("page-%1.png").arg(++serial_));
    // Light compression: a picture is written on every page turn and zoom.
    if (!img.save(file, "PNG", 80)) return {};
    if (!last_.empty()) QFile::remove(QString::fromStdString(last_));
    last_ = file.toStdString();
    return last_;
}

void QtPreviewer::show(PreviewActions& actions) {
    QtPageRenderer renderer(backend_);
    dialogs::PreviewWindow window(renderer);
    window.show(actions);
}

}  // namespace qm::report
