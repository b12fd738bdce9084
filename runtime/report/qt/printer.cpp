#include "qm/report/qtprinter.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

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

// ---------------------------------------------------------------- the set-up

PrinterSetup printerSetupOf(const QPrinter& printer) {
    PrinterSetup s;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        s.pdfFile = printer.outputFileName().toStdString();
    else
        s.printer = printer.printerName().toStdString();
    s.copies = std::max(1, printer.copyCount());
    s.collate = printer.collateCopies();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        s.fromPage = printer.fromPage();
        s.toPage = std::max(printer.fromPage(), printer.toPage());
    }
    return s;
}

void applyPrinterSetup(QPrinter& printer, const PrinterSetup& setup) {
    if (!setup.printer.empty()) printer.setPrinterName(qs(setup.printer));
    printer.setCopyCount(std::max(1, setup.copies));
    printer.setCollateCopies(setup.collate);
    if (setup.fromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(setup.fromPage, setup.toPage);
    } else {
        printer.setPrintRange(QPrinter::AllPages);
    }
}

// ---------------------------------------------------------------- the sinks

namespace {

class SystemSink : public PrintSink {
public:
    std::string defaultPrinter() const override { return QPrinterInfo::defaultPrinterName().toStdString(); }
    bool installed(const std::string& name) const override { return !QPrinterInfo::printerInfo(qs(name)).isNull(); }

    bool print(const PrintJob& job, const Document& doc, std::string& error) override {
        QPrinter printer(QPrinter::HighResolution);
        if (!job.pdfFile.empty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(job.pdfFile.string()));
        } else {
            printer.setOutputFormat(QPrinter::NativeFormat);
            printer.setPrinterName(qs(job.printer));
        }
        printer.setDocName(qs(doc.info.producer.empty() ? doc.info.title : doc.info.producer));
        printer.setCreator(qs(doc.info.creator));
        printer.setFullPage(true);  // the page's origin is the paper's corner, as in the report
        printer.setCopyCount(job.copies);
        printer.setCollateCopies(job.collate);
        // A printer that makes the copies itself gets the pages once; a file
        // gets them as often as the copies ask, in the job's order.
        std::vector<std::size_t> order;
        const int passes = printer.supportsMultipleCopies() ? 1 : job.copies;
        if (job.collate) {
            for (int c = 0; c < passes; ++c) order.insert(order.end(), job.pages.begin(), job.pages.end());
        } else {
            for (std::size_t page : job.pages) order.insert(order.end(), std::size_t(passes), page);
        }
        printer.setPageLayout(layoutOf(doc.pages[order.front()]));

        QPainter p;
        if (!p.begin(&printer)) {
            error = job.pdfFile.empty() ? "The printer could not be started."
                                        : "The file " + job.pdfFile.string() + " could not be written.";
            return false;
        }
        PagePainter painter;
        for (std::size_t i = 0; i < order.size(); ++i) {
            const Page& page = doc.pages[order[i]];
            if (i > 0) {
                printer.setPageLayout(layoutOf(page));
                if (!printer.newPage()) {
                    p.end();
                    error = "The printer stopped after page " + std::to_string(i) + ".";
                    return false;
                }
            }
            p.save();
            p.scale(printer.logicalDpiX() / 1000.0, printer.logicalDpiY() / 1000.0);
            painter.paint(p, doc, page);
            p.restore();
        }
        if (!p.end()) {
            error = "The printer could not finish the report.";
            return false;
        }
        if (printer.printerState() == QPrinter::Error) {
            error = "The printer reported an error.";
            return false;
        }
        return true;
    }
};

}  // namespace

PrintSink& systemPrintSink() {
    static SystemSink sink;
    return sink;
}

bool RecordingPrintSink::installed(const std::string& name) const {
    return std::find(printers_.begin(), printers_.end(), name) != printers_.end();
}

bool RecordingPrintSink::print(const PrintJob& job, const Document&, std::string&) {
    jobs.push_back(job);
    return true;
}

// ---------------------------------------------------------------- QtPrinterOutput

bool QtPrinterOutput::fail(std::string why) {
    error_ = std::move(why);
    // On a window thread the user hears of it; elsewhere the caller reads lastError().
    if (ui::threadNumber() != 0) ui::Message(error_, "Print", Icon::Exclamation);
    return false;
}

std::string QtPrinterOutput::destination() const {
    if (!setup.pdfFile.empty()) return "the file " + setup.pdfFile.string();
    if (!setup.printer.empty()) return setup.printer + " (the printer chosen in Print Setup)";
    const std::string def = sink_->defaultPrinter();
    return def.empty() ? std::string("no printer (none is installed)") : def + " (the system's default printer)";
}

bool QtPrinterOutput::print(const Document& doc) {
    error_.clear();
    if (doc.pages.empty()) return fail("The report has no pages to print.");
    PrintJob job;
    if (!setup.pdfFile.empty()) {
        job.pdfFile = setup.pdfFile;
    } else {
        job.printer = setup.printer.empty() ? sink_->defaultPrinter() : setup.printer;
        if (job.printer.empty() || !sink_->installed(job.printer))
            return fail(setup.printer.empty() ? "No printer is installed."
                                              : "The printer \"" + setup.printer + "\" is not installed.");
    }
    job.copies = std::max(1, setup.copies);
    job.collate = setup.collate;
    // The page range of the set-up, within the report's pages.
    const int count = int(doc.pages.size());
    const int from = setup.fromPage > 0 ? setup.fromPage : 1;
    const int to = setup.fromPage > 0 ? std::min(std::max(setup.toPage, from), count) : count;
    if (from > count)
        return fail("The report has " + std::to_string(count) + " pages: the pages " + std::to_string(from) + " to " +
                    std::to_string(setup.toPage) + " chosen in Print Setup are not in it.");
    for (int i = from; i <= to; ++i) job.pages.push_back(std::size_t(i - 1));
    std::string why;
    if (!sink_->print(job, doc, why)) return fail(why);
    return true;
}

}  // namespace qm::report
