#pragma once
// The report run's printer output through Qt: every page of the metafile
// drawn by the page painter (qtrender.h) onto a QPrinter, each on paper of
// its own size and orientation, from the paper's top-left corner.
//
// No dialog is shown: the pages go to the system's default printer, to a
// printer named in the setup, or (for a print to file and for tests) into a
// PDF file. Printing runs to its end without an event loop of its own.
// When it fails, lastError() says why, and on a window thread the user is
// told in a message box titled "Print".
#include <filesystem>
#include <string>

#include "qm/report/run.h"

namespace qm::report {

struct PrinterSetup {
    std::string printer;             // a printer's name; "" = the system's default printer
    std::filesystem::path pdfFile;   // set: the pages go into this PDF file instead
};

class QtPrinterOutput : public PrinterOutput {
public:
    explicit QtPrinterOutput(PrinterSetup setup = {}) : setup(std::move(setup)) {}

    // True when every page went to the printer (or the file).
    bool print(const Document& doc) override;
    const std::string& lastError() const { return error_; }

    PrinterSetup setup;

private:
    bool fail(std::string why);
    std::string error_;
};

}  // namespace qm::report
