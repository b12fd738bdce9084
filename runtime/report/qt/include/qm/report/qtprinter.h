#pragma once
// The report run's printer output through Qt: every page of the metafile
// drawn by the page painter (qtrender.h) onto a QPrinter, each on paper of
// its own size and orientation, from the paper's top-left corner.
//
// No dialog is shown: the pages go to the system's default printer, to a
// printer named in the setup, or (for a print to file and for tests) into a
// PDF file, with the setup's copies, collation and page range. Printing
// runs to its end without an event loop of its own. When it fails,
// lastError() says why, and on a window thread the user is told in a
// message box titled "Print".
//
// The job goes to a print sink: the system's printers through QPrinter, or,
// for tests, a RecordingPrintSink that keeps every job it is given.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/run.h"

class QPrinter;
class QPrintDialog;
class QWidget;

namespace qm::report {

// Which pages of those chosen print: all of them, or the odd or the even
// ones (by their numbers in the report).
enum class PageSet { All, Odd, Even };

// Printing on both sides: not, turned on the long or on the short side.
enum class Duplex { None, LongSide, ShortSide };

struct PageRange {
    int first = 1, last = 1;  // from 1, both included
    friend bool operator==(const PageRange&, const PageRange&) = default;
};

struct PrinterSetup {
    std::string printer;             // a printer's name; "" = the system's default printer
    std::filesystem::path pdfFile;   // set: the pages go into this PDF file instead
    int copies = 1;
    bool collate = true;             // copies printed whole, one after the other
    std::vector<PageRange> pages{};  // the pages to print ("2,4" is two ranges); none = all of them
    bool reverse = false;            // the last page first
    PageSet pageSet = PageSet::All;
    Duplex duplex = Duplex::None;    // both sides of the paper
    bool grayScale = false;          // printed in grey, not in colour
};

// What the print set-up dialog left in `printer`: its printer or file, its
// copies, collation, pages and their order, both sides and colour.
PrinterSetup printerSetupOf(const QPrinter& printer);
// Puts a setup into `printer`, for the print set-up dialog to open on it.
void applyPrinterSetup(QPrinter& printer, const PrinterSetup& setup);
// The "Page Set" the print set-up dialog offers, as chosen there; All
// where it does not offer one (a PDF file).
PageSet pageSetOf(const QPrintDialog& dialog);
// Opens the dialog's "Page Set" on a choice made before.
void choosePageSet(QPrintDialog& dialog, PageSet set);

// The most pages the print set-up dialog's page numbers go to.
inline constexpr int kLastPrintPage = 9999;
// The print set-up dialog (File > Print Setup), not yet shown: it sets
// `printer` up, opened on `setup`, over `parent`. It sets up and prints
// nothing itself (its OK reads "OK"); it offers the printers and a PDF file,
// the copies and their collation, all pages, "Pages from ... to" and a typed
// page list ("2,4", "2-4"), their order and "Page Set". It knows the pages
// run from 1 to kLastPrintPage: without its page limits the toolkit's dialog
// refuses every typed list as not following the syntax.
QPrintDialog* printSetupDialog(QPrinter& printer, const PrinterSetup& setup, QWidget* parent = nullptr);
// What the user accepted in that dialog.
PrinterSetup printSetupOf(const QPrintDialog& dialog);

// One print job: where it goes and which pages of the document it prints.
struct PrintJob {
    std::string printer;            // the printer's name; "" when it goes to a file
    std::filesystem::path pdfFile;
    int copies = 1;
    bool collate = true;
    std::vector<std::size_t> pages;  // indices into the document's pages, in order, once each
    Duplex duplex = Duplex::None;
    bool grayScale = false;
};

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // The system's default printer; "" when none is installed or none is
    // the default.
    virtual std::string defaultPrinter() const = 0;
    // The printers installed.
    virtual std::vector<std::string> printers() const = 0;
    virtual bool installed(const std::string& name) const = 0;
    // Prints the job; false with `error` set when it failed.
    virtual bool print(const PrintJob& job, const Document& doc, std::string& error) = 0;
};

// The system's printers (and PDF files) through QPrinter. A printer that
// makes its copies itself is handed the count and the collation; otherwise
// (a file) the pages are repeated in the job's order.
PrintSink& systemPrintSink();

// A print sink for tests: printers of the given names, the first the
// default unless told there is none; every job is kept.
class RecordingPrintSink : public PrintSink {
public:
    explicit RecordingPrintSink(std::vector<std::string> printers, bool firstIsDefault = true)
        : printers_(std::move(printers)), firstIsDefault_(firstIsDefault) {}
    std::string defaultPrinter() const override {
        return printers_.empty() || !firstIsDefault_ ? std::string() : printers_.front();
    }
    std::vector<std::string> printers() const override { return printers_; }
    bool installed(const std::string& name) const override;
    bool print(const PrintJob& job, const Document& doc, std::string& error) override;
    std::vector<PrintJob> jobs;

private:
    std::vector<std::string> printers_;
    bool firstIsDefault_;
};

// The commands a refusal to print gives as examples, each on a line of its
// own so that it stands whole: installing a printer, and making one the
// system's default.
inline constexpr std::string_view kInstallPrinterCommand = "lpadmin -p <printer> -E -v <device URI> -m everywhere";
inline constexpr std::string_view kDefaultPrinterCommand = "lpoptions -d <printer>";

class QtPrinterOutput : public PrinterOutput {
public:
    explicit QtPrinterOutput(PrinterSetup setup = {}, PrintSink& sink = systemPrintSink())
        : setup(std::move(setup)), sink_(&sink) {}

    // True when every page went to the printer (or the file).
    bool print(const Document& doc) override;
    // Where print() sends the pages, in words: the printer chosen in the
    // print set-up, or the system's default printer, or the file.
    std::string destination() const override;
    const std::string& lastError() const { return error_; }

    PrinterSetup setup;
    // The program has File > Print Setup, where a printer can be chosen.
    bool printSetupMenu = false;

private:
    bool fail(std::string why);
    PrintSink* sink_;
    std::string error_;
};

}  // namespace qm::report
