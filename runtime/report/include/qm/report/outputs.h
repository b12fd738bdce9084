#pragma once
// The outputs, each rendered from the page metafile.
//
// PDF: one file for all pages, each page of the size of its report page;
// content and image streams deflate-compressed; the fonts of the metafile
// embedded (as subsets, WinAnsi encoding) so that the text is extractable;
// the document information from Document::info, cut to its limits; no
// bookmarks.
//
// HTML: under the chosen file a frame page holding a navigation page and the
// page shown; the navigation page and one file per report page go into the
// "<base>_Files" folder, pictures into "<base>_Images", both beside the file.
//
// XML: one document; the declaration, the root element, and one element per
// printed control that carries an export tag, in print order, page after page.
//
// Text dump: a page as lines of text, for tests.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/metafile.h"
#include "qm/report/rules.h"

namespace qm::report {

class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` as the whole of the output file `file` (writeNamedFile: a
// new file with the tables' mode, renamed to the name once whole, so that a
// link at the name is replaced and not followed); anything at the name that
// is no regular file (a FIFO, a device, a folder) is left alone, and a name
// of the system's own files is refused (systemFileRefusal). OutputError
// naming the file when it cannot be written.
void writeOutputFile(const std::filesystem::path& file, std::string_view bytes);

// Why a report may not be saved as `file`: the name is one of the system's
// own files (a table "<LABEL>.TPS" or its journal, the data folder's lock or
// marks file, a settings file ".INI"), wherever it stands; empty when it
// may. Every output is refused such a name.
std::string systemFileRefusal(const std::filesystem::path& file);

// PDF bytes of the document. `level` is the zlib compression level: the
// fastest by default (a register of 50,000 pages comes out a tenth larger
// than at level 6, in well under half the time). The pages are laid out and
// compressed on `threads` threads (0: as many as the machine has, at most
// eight); the bytes are the same whatever their number.
inline constexpr int kPdfCompression = 1;
std::string renderPdf(const Document& doc, int level = kPdfCompression, int threads = 0);
void writePdf(const Document& doc, const std::filesystem::path& file);

struct HtmlOptions {
    std::string documentName = std::string(kHtmlDocumentName);
    HtmlNavigation navigation;
};
// Writes the frame page to `file` and the rest into the two folders beside
// it; returns the files written (frame page first).
std::vector<std::filesystem::path> writeHtml(const Document& doc, const std::filesystem::path& file,
                                             const HtmlOptions& options = {});

struct XmlOptions {
    std::string rootTag = std::string(kXmlRootTag);
    XmlBlanks blanks = XmlBlanks::Kept;  // the trailing blanks of each element's text
};
std::string renderXml(const Document& doc, const XmlOptions& options = {});
void writeXml(const Document& doc, const std::filesystem::path& file, const XmlOptions& options = {});

// Which texts of a page textDump reads as one line: those that share a top
// edge, or also those whose top edges lie less than half a line height
// below the top of the line (a text set a few thousandths lower than the
// others of its line).
enum class LineTops { Shared, WithinHalfALine };

// One page as lines of text: the items of a line (`tops`) set at column
// x / columnWidth (or one blank after the text before it, when that reaches
// further); lines in the order of their top edges, trailing blanks removed.
// Only drawn text (captions of group boxes included) appears.
std::vector<std::string> textDump(const Page& page, Thou columnWidth = 50, LineTops tops = LineTops::Shared);

}  // namespace qm::report
