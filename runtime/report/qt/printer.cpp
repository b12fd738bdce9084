/*
 * Carries a print setup from the dialog to paper. One half copies settings between PrinterSetup,
 * QPrinter and the set-up dialog; the other turns a setup and a document into a PrintJob and hands
 * it to a sink. QtPrinterOutput::print() settles the destination and the page list before the sink
 * sees anything, so the system sink can rely on a job with at least one valid page and one copy.
 * Failures come back as text, which QtPrinterOutput keeps until the next print.
 */
#include "qm/report/qtprinter.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPageLayout>
#include <QLineEdit>
#include <QPageRanges>
#include <QRadioButton>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>

#include "qm/report/qtrender.h"
#include "qm/ui/runtime.h"

namespace qm::report {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Paper of the page's size, turned when the page is wider than high.
QPageLayout layoutOf(const Page& page) {
    // The paper size is always given upright and the orientation turns it. A page 11000 wide and
    // 8500 high becomes 8.5 by 11 inch paper in landscape; passing the wide size together with
    // Landscape would turn it twice.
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
    // The odd or even choice is not read here and stays All; printSetupOf() adds it from the
    // dialog.
    PrinterSetup s;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        s.pdfFile = printer.outputFileName().toStdString();
    else
        s.printer = printer.printerName().toStdString();
    s.copies = std::max(1, printer.copyCount());
    s.collate = printer.collateCopies();
    // Ranges count only while the printer is set to a page range. Otherwise the list stays empty,
    // which stands for the whole report. A range that starts at 0 is dropped, and an end below its
    // start is raised to the start.
    if (printer.printRange() == QPrinter::PageRange)
        for (const QPageRanges::Range& r : printer.pageRanges().toRangeList())
            if (r.from > 0) s.pages.push_back({r.from, std::max(r.from, r.to)});
    s.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    switch (printer.duplex()) {
        case QPrinter::DuplexLongSide:
        // Automatic duplex has no value of its own in Duplex, so it comes back as long side if the
        // setup is applied again.
        case QPrinter::DuplexAuto: s.duplex = Duplex::LongSide; break;
        case QPrinter::DuplexShortSide: s.duplex = Duplex::ShortSide; break;
        case QPrinter::DuplexNone: s.duplex = Duplex::None; break;
    }
    s.grayScale = printer.colorMode() == QPrinter::GrayScale;
    return s;
}

namespace {

QPrinter::DuplexMode duplexOf(Duplex d) {
    switch (d) {
        case Duplex::LongSide: return QPrinter::DuplexLongSide;
        case Duplex::ShortSide: return QPrinter::DuplexShortSide;
        case Duplex::None: break;
    }
    return QPrinter::DuplexNone;
}

}  // namespace

void applyPrinterSetup(QPrinter& printer, const PrinterSetup& setup) {
    // An empty name leaves the printer that the QPrinter already has.
    if (!setup.printer.empty()) printer.setPrinterName(qs(setup.printer));
    printer.setCopyCount(std::max(1, setup.copies));
    printer.setCollateCopies(setup.collate);
    QPageRanges ranges;
    for (const PageRange& r : setup.pages) ranges.addRange(r.first, r.last);
    printer.setPageRanges(ranges);
    // The print range must agree with the list: printerSetupOf() ignores the ranges unless
    // PageRange is set, and an empty list has to read back as all pages.
    printer.setPrintRange(ranges.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
    printer.setPageOrder(setup.reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    printer.setDuplex(duplexOf(setup.duplex));
    printer.setColorMode(setup.grayScale ? QPrinter::GrayScale : QPrinter::Color);
}

namespace {

// The dialog's "Page Set" list: "All Pages", "Odd Pages", "Even Pages".
QComboBox* pageSetBox(const QPrintDialog& dialog) {
    // The list is found by the object name the toolkit gives it inside its own dialog. The result
    // is null where the dialog has no such child, so callers test it.
    return dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
}

// Puts a page list into the dialog's "Pages" as the dialog is shown.
class PageListOnShow : public QObject {
public:
    // The dialog is passed as parent and so deletes this filter along with itself.
    PageListOnShow(QObject* parent, QString list) : QObject(parent), list_(std::move(list)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            auto* pages = o->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
            auto* list = o->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
            if (pages && list) {
                list->setText(list_);
                pages->setChecked(true);
            }
        }
        // The event is passed on in every case, so the dialog still does its own work on being
        // shown.
        return false;
    }

private:
    QString list_;
};

}  // namespace

PageSet pageSetOf(const QPrintDialog& dialog) {
    const QComboBox* box = pageSetBox(dialog);
    // The choice is read by position, so it is trusted only when the list has exactly the three
    // expected entries. A disabled list counts as no choice.
    if (!box || !box->isEnabled() || box->count() != 3) return PageSet::All;
    switch (box->currentIndex()) {
        case 1: return PageSet::Odd;
        case 2: return PageSet::Even;
        default: return PageSet::All;
    }
}

void choosePageSet(QPrintDialog& dialog, PageSet set) {
    if (QComboBox* box = pageSetBox(dialog); box && box->count() == 3)
        box->setCurrentIndex(set == PageSet::Odd ? 1 : set == PageSet::Even ? 2 : 0);
}

QPrintDialog* printSetupDialog(QPrinter& printer, const PrinterSetup& setup, QWidget* parent) {
    // The printer is filled in before the dialog is built on it. The dialog keeps the pointer, and
    // printSetupOf() reads the accepted values through it, so the printer must outlive the dialog.
    // Without a parent, the caller has to delete the dialog.
    applyPrinterSetup(printer, setup);
    auto* d = new QPrintDialog(&printer, parent);
    d->setWindowTitle(QStringLiteral("Print Setup"));
    d->setOption(QAbstractPrintDialog::PrintToFile, true);
    d->setOption(QAbstractPrintDialog::PrintPageRange, true);
    d->setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    d->setOption(QAbstractPrintDialog::PrintSelection, false);
    d->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    // The page limits. The toolkit's dialog takes a typed page list only
    // while it has a first and a last page, which are none (0) until given;
    // a setup with pages of its own has them already and keeps them.
    d->setMinMax(1, kLastPrintPage);
    if (setup.pages.empty()) d->setFromTo(1, kLastPrintPage);
    if (auto* box = d->findChild<QDialogButtonBox*>())
        if (QPushButton* ok = box->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
    choosePageSet(*d, setup.pageSet);
    // The toolkit's dialog shows a printer's page ranges as one span ("Pages
    // from 2 to 4"), which OK then takes: the list chosen before (2,4) is
    // offered again as the page list it was.
    // The dialog sets its page choice from the printer each time it is
    // shown, so the list goes in as it shows.
    if (!setup.pages.empty()) d->installEventFilter(new PageListOnShow(d, printer.pageRanges().toString()));
    return d;
}

PrinterSetup printSetupOf(const QPrintDialog& dialog) {
    PrinterSetup s = printerSetupOf(*dialog.printer());
    s.pageSet = pageSetOf(dialog);
    return s;
}

// ---------------------------------------------------------------- the sinks

namespace {

// Prints each job on a QPrinter of its own, so no setting carries over from one job to the next.
class SystemSink : public PrintSink {
public:
    std::string defaultPrinter() const override { return QPrinterInfo::defaultPrinterName().toStdString(); }
    std::vector<std::string> printers() const override {
        std::vector<std::string> names;
        for (const QString& n : QPrinterInfo::availablePrinterNames()) names.push_back(n.toStdString());
        return names;
    }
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
        printer.setDuplex(duplexOf(job.duplex));
        printer.setColorMode(job.grayScale ? QPrinter::GrayScale : QPrinter::Color);
        // A printer that makes the copies itself gets the pages once; a file
        // gets them as often as the copies ask, in the job's order.
        std::vector<std::size_t> order;
        // With two copies of pages 1 and 2 and a printer that cannot repeat them, collated order
        // is 1, 2, 1, 2 and uncollated order is 1, 1, 2, 2. Where the printer does the repeating,
        // one pass is enough; more would multiply the copies.
        const int passes = printer.supportsMultipleCopies() ? 1 : job.copies;
        if (job.collate) {
            for (int c = 0; c < passes; ++c) order.insert(order.end(), job.pages.begin(), job.pages.end());
        } else {
            for (std::size_t page : job.pages) order.insert(order.end(), std::size_t(passes), page);
        }
        // The first page's layout has to be in place before painting begins, since begin() opens
        // the first sheet. Later pages set theirs just before newPage(). front() needs a job with
        // at least one page.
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
                    // The number counts sheets' worth of pages already drawn in this job, repeats
                    // included, and not the report's own page numbers. If pages 5 and 6 are
                    // printed and the second fails to start, the text says page 1.
                    error = "The printer stopped after page " + std::to_string(i) + ".";
                    return false;
                }
            }
            p.save();
            // The page painter draws in thousandths of an inch. At 1200 dots per inch the scale is
            // 1.2, so a width of 8500 covers 10200 dots. The save and restore around it keep one
            // page's scale from multiplying into the next.
            p.scale(printer.logicalDpiX() / 1000.0, printer.logicalDpiY() / 1000.0);
            painter.paint(p, doc, page);
            p.restore();
        }
        if (!p.end()) {
            error = "The printer could not finish the report.";
            return false;
        }
        // The state is asked after end(), when the whole job has been handed over.
        if (printer.printerState() == QPrinter::Error) {
            error = "The printer reported an error.";
            return false;
        }
        return true;
    }
};

}  // namespace

PrintSink& systemPrintSink() {
    // One sink serves the whole program and is built on first use. QtPrinterOutput keeps its
    // address, so it has to be static.
    static SystemSink sink;
    return sink;
}

bool RecordingPrintSink::installed(const std::string& name) const {
    return std::find(printers_.begin(), printers_.end(), name) != printers_.end();
}

bool RecordingPrintSink::print(const PrintJob& job, const Document&, std::string&) {
    // The job is kept as a copy, and the document is neither drawn nor stored.
    jobs.push_back(job);
    return true;
}

// ---------------------------------------------------------------- QtPrinterOutput

bool QtPrinterOutput::fail(std::string why) {
    // The reason is stored before the message box opens and stays until the next print(). The
    // result is always false, so that callers can return it directly.
    error_ = std::move(why);
    // On a window thread the user hears of it; elsewhere the caller reads lastError().
    if (ui::threadNumber() != 0) ui::Message(error_, "Print", Icon::Exclamation);
    return false;
}

namespace {

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// "the pages 5 to 6", "the pages 2, 4", "the odd pages of 2", "the even pages".
std::string describePages(const PrinterSetup& setup) {
    // A range of one page is written as a single number. With PageSet::All the list must not be
    // empty, or the text would end after "the pages"; print() keeps to this, as a setup without
    // ranges or page set always finds pages.
    std::string ranges;
    for (const PageRange& r : setup.pages)
        ranges += (ranges.empty() ? "" : ", ") + std::to_string(r.first) +
                  (r.last > r.first ? " to " + std::to_string(r.last) : std::string());
    if (setup.pageSet == PageSet::All) return "the pages " + ranges;
    const std::string set = setup.pageSet == PageSet::Odd ? "the odd pages" : "the even pages";
    return ranges.empty() ? set : set + " of " + ranges;
}

}  // namespace

std::string QtPrinterOutput::destination() const {
    // The order matches print(): the file first, then the named printer, then the system's
    // default. A named printer is not checked here for being installed.
    if (!setup.pdfFile.empty()) return "the file " + setup.pdfFile.string();
    if (!setup.printer.empty()) return setup.printer + " (the printer chosen in Print Setup)";
    if (const std::string def = sink_->defaultPrinter(); !def.empty()) return def + " (the system's default printer)";
    if (sink_->printers().empty()) return "no printer (none is installed: save the report as a PDF file with Save As)";
    return printSetupMenu ? "no printer (no default printer is set: choose one in File > Print Setup)"
                          : "no printer (no default printer is set: make one the system's default)";
}

bool QtPrinterOutput::print(const Document& doc) {
    error_.clear();
    if (doc.pages.empty()) return fail("The report has no pages to print.");
    PrintJob job;
    if (!setup.pdfFile.empty()) {
        job.pdfFile = setup.pdfFile;
    } else if (setup.printer.empty() && sink_->defaultPrinter().empty()) {
        // Reached only with no file, no chosen printer and no default, so the message depends on
        // whether there are printers to pick from.
        const std::vector<std::string> installed = sink_->printers();
        if (installed.empty())
            return fail(
                "No printer is installed.|Save the report as a PDF file with Save As instead, or install a printer, "
                "for example with:|" + std::string(kInstallPrinterCommand));
        return fail("No default printer is set.|" +
                    std::string(printSetupMenu ? "Choose a printer in File > Print Setup, or make" : "Make") +
                    " one of the installed printers (" + joined(installed) +
                    ") the system's default printer, for example with:|" + std::string(kDefaultPrinterCommand));
    } else {
        job.printer = setup.printer.empty() ? sink_->defaultPrinter() : setup.printer;
        // A name kept in a setup may belong to a printer that has since been removed, so it is
        // checked before the job is built.
        if (!sink_->installed(job.printer)) return fail("The printer \"" + job.printer + "\" is not installed.");
    }
    job.copies = std::max(1, setup.copies);
    job.collate = setup.collate;
    job.duplex = setup.duplex;
    job.grayScale = setup.grayScale;
    // The pages of the set-up that the report has, each once, odd or even
    // ones only where the set-up says so, the last first when reversed.
    const int count = int(doc.pages.size());
    // No ranges means one range over the whole report. Each range is cut to the pages that exist:
    // 4 to 9 in a report of six pages gives 4 to 6.
    const std::vector<PageRange> ranges = setup.pages.empty() ? std::vector<PageRange>{{1, count}} : setup.pages;
    std::vector<bool> taken(std::size_t(count), false);
    for (const PageRange& r : ranges)
        for (int i = std::max(r.first, 1); i <= std::min(r.last, count); ++i) {
            // Odd and even go by the page's number in the report, not by its place in the
            // selection.
            if ((setup.pageSet == PageSet::Odd && i % 2 == 0) || (setup.pageSet == PageSet::Even && i % 2 == 1)) continue;
            // Ranges may overlap, and their order is kept. In a report of six pages, 3 to 5
            // followed by 1 to 4 prints 3, 4, 5, 1, 2, stored as indices 2, 3, 4, 0, 1.
            if (taken[std::size_t(i - 1)]) continue;
            taken[std::size_t(i - 1)] = true;
            job.pages.push_back(std::size_t(i - 1));
        }
    // Turning the finished list round, and not each range, gives 2, 1, 5, 4, 3 for that example.
    if (setup.reverse) std::reverse(job.pages.begin(), job.pages.end());
    // An empty selection, such as the even pages of a report with one page, must stop here because
    // the system sink reads the first entry unchecked.
    if (job.pages.empty())
        return fail("The report has " + std::to_string(count) + " pages: " + describePages(setup) +
                    " chosen in Print Setup are not in it.");
    std::string why;
    if (!sink_->print(job, doc, why)) return fail(why);
    return true;
}

}  // namespace qm::report
