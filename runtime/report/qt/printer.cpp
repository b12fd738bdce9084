#include "qm/report/qtprinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "qm/report/qtrender.h"
#include "qm/ui/runtime.h"

namespace qm::report {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Paper of the page's size, turned when the page is wider than high.
QPageLayout layoutOf(const Page& page) {
    const bool landscape = page.width > page.height;
    const double across = (landscape ? page.height : page.width) / 1000.0;
    const double down = (landscape ? page.width : page.height) / 1000.0;
    const QPageSize size(QSizeF(across, down), QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Inch);
}

}  // namespace

bool QtPrinterOutput::fail(std::string why) {
    error_ = std::move(why);
    // On a window thread the user hears of it; elsewhere the caller reads lastError().
    if (ui::threadNumber() != 0) ui::Message(error_, "Print", Icon::Exclamation);
    return false;
}

bool QtPrinterOutput::print(const Document& doc) {
    error_.clear();
    if (doc.pages.empty()) return fail("The report has no pages to print.");
    QPrinter printer(QPrinter::HighResolution);
    if (!setup.pdfFile.empty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(setup.pdfFile.string()));
    } else {
        const QPrinterInfo info =
            setup.printer.empty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(qs(setup.printer));
        if (info.isNull())
            return fail(setup.printer.empty() ? "No printer is installed."
                                              : "The printer \"" + setup.printer + "\" is not installed.");
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(info.printerName());
    }
    printer.setDocName(qs(doc.info.producer.empty() ? doc.info.title : doc.info.producer));
    printer.setCreator(qs(doc.info.creator));
    printer.setFullPage(true);  // the page's origin is the paper's corner, as in the report
    printer.setPageLayout(layoutOf(doc.pages.front()));

    QPainter p;
    if (!p.begin(&printer))
        return fail(setup.pdfFile.empty() ? "The printer could not be started."
                                          : "The file " + setup.pdfFile.string() + " could not be written.");
    PagePainter painter;
    for (std::size_t i = 0; i < doc.pages.size(); ++i) {
        const Page& page = doc.pages[i];
        if (i > 0) {
            printer.setPageLayout(layoutOf(page));
            if (!printer.newPage()) {
                p.end();
                return fail("The printer stopped after page " + std::to_string(i) + ".");
            }
        }
        p.save();
        p.scale(printer.logicalDpiX() / 1000.0, printer.logicalDpiY() / 1000.0);
        painter.paint(p, doc, page);
        p.restore();
    }
    if (!p.end()) return fail("The printer could not finish the report.");
    if (printer.printerState() == QPrinter::Error) return fail("The printer reported an error.");
    return true;
}

}  // namespace qm::report
