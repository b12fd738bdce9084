#pragma once
// The rules every report output shares, kept in one place: the fixed texts
// of the outputs, the output targets with their captions and save dialogs,
// the XML element-name rule and content escaping, and the choices made
// where the reports' descriptions disagree.
#include <array>
#include <string>
#include <string_view>

namespace qm::report {

// ---------------------------------------------------------------- fixed texts

// The PDF document title, the title of the HTML pages and the XML root
// element: one text each, the same in every report.
inline constexpr std::string_view kEngineName = "Quillmark Report Engine";
inline constexpr std::string_view kHtmlDocumentName = "Quillmark Report";
inline constexpr std::string_view kXmlRootTag = "QuillmarkReport";

// Document information limits of the PDF output.
inline constexpr std::size_t kPdfShortInfoMax = 50;   // Title, Creator, Producer
inline constexpr std::size_t kPdfLongInfoMax = 200;   // Subject, Author, Keywords

// ---------------------------------------------------------------- targets

enum class Generator { Xml, Pdf, Html };

struct GeneratorInfo {
    Generator generator;
    std::string_view caption;    // in "Select an Output"
    std::string_view icon;
    std::string_view saveTitle;  // the save dialog
    std::string_view saveFilter;
    std::string_view extension;  // added to a name given without one
};

const GeneratorInfo& generatorInfo(Generator g);

inline constexpr std::string_view kChooserTitle = "Select an Output";
inline constexpr std::string_view kPrintCaption = "Print";
inline constexpr std::string_view kPrintIcon = "~EXP_PRI.ICO";
inline constexpr std::string_view kPreviewTitle = "Report Preview";

// The HTML navigation texts (each at most 15 characters).
struct HtmlNavigation {
    std::string_view first = "First", last = "Last", next = "Next", prior = "Prior";
    std::string_view selectPage = "Select Page", pagePrefix = "Page_", loadPage = "Load Page";
};
inline constexpr std::string_view kHtmlImagesSuffix = "_Images";
inline constexpr std::string_view kHtmlFilesSuffix = "_Files";

// ---------------------------------------------------------------- XML rules

// Element names. Every character with a code of 32 to 44, 46, 47, 59 to 64,
// 91 to 94, 96 or 123 to 126 becomes "_"; namespaces being off, so does
// every colon; a name that begins with a digit gets a "_" in front. Letters,
// digits, "-", "_" and characters above code 126 stay. So that every
// document is well formed whatever a caption holds, three more cases become
// "_" too: control characters, characters above 126 that XML does not allow
// in names, and a "-" or "." at the start (which gets a "_" in front); an
// empty name is "_".
std::string xmlElementName(std::string_view name);

// What an element keeps of the blanks at the end of a printed text: all of
// them (a caption such as "to " or " @ " keeps both ends), or none (each
// line of the text loses its trailing blanks: "to " gives "to", " @ " gives
// " @", and a text of blanks only gives an empty element). Each program's
// reports choose one.
enum class XmlBlanks { Kept, TrailingRemoved };

// Element content: the printed text (a value comes printed without
// trailing blanks), its trailing blanks as `blanks` says, with & < > ' "
// written as &amp; &lt; &gt; &apos; &quot;. Every "&" is escaped,
// also one that looks like the start of an entity, so that the document
// gives back exactly the printed text. Characters XML cannot carry
// (control characters other than tab, line feed and carriage return) are
// written as blanks; bytes that are not UTF-8 are read as Windows-1252.
std::string xmlContent(std::string_view printed, XmlBlanks blanks = XmlBlanks::Kept);

// Element content as one CDATA section: each printed line followed by CR LF,
// nothing escaped, but characters XML cannot carry written as blanks and a
// "]]>" inside the text split over two sections, so that the document stays
// well formed and gives back the printed text. Empty for an empty text.
std::string xmlCData(std::string_view printed);

// The same escaping for HTML text and attribute values (no trimming).
std::string htmlEscape(std::string_view text);

// Parent elements are found by name without regard to letter case and
// trailing blanks, both names taken through the element-name rule (so that
// the caption "Grand Total" finds the element Grand_Total).
bool sameElementName(std::string_view a, std::string_view b);
// The key under which such names compare equal.
std::string elementNameKey(std::string_view name);

// ---------------------------------------------------------------- choices

// Where the reports' descriptions disagree, the engine does this:
namespace choice {
// A colon in a tag name becomes "_" (namespace support off), as most
// reports say; none keeps the colon.
inline constexpr bool kColonToUnderscore = true;
// An empty selection shows "No Records" and gives no preview and no file.
inline constexpr bool kNoRecordsMessage = true;
// The run names the procedure's own section to its preview, which keeps its
// settings there unless the program names one section for every report's
// preview (ui::PlacementFormat::previewSection).
std::string previewSettingsSection(std::string_view procedureName);
// A memo text box keeps its size: text beyond its height is cut.
inline constexpr bool kMemoGrows = false;
// Amounts are grouped by thousands with "," and halves round away from
// zero (the pictures and decimals of the core do both).
// When a band outside the group structure (the grand total) prints while
// groups are open, their footers print first: the last sub-total comes
// before the grand total.
inline constexpr bool kCloseGroupsBeforeGrandTotal = true;
// Group headers do not repeat on a new page; a band that does not fit in
// the rest of the detail area goes whole to the next page.
inline constexpr bool kRepeatGroupHeaders = false;
}  // namespace choice

}  // namespace qm::report
