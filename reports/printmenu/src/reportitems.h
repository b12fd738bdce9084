#pragma once
// The layouts of fenwold's own reports as data: each caption and value with
// its label, place and look, and the page they share (the company name and
// the title centred, the selection line, the grey box of column headings,
// the page number at the foot).
#include <string>
#include <string_view>
#include <vector>

#include "qm/common/reportsupport.h"
#include "qm/report/layout.h"

namespace qm::printmenu {

enum class Look { Plain, Heading, Sans, SansBold, Right, Bold };

// A caption (no picture) or a bound value, at its place in its band.
struct Item {
    std::string label;    // "" for a caption numbered by numberCaptions()
    const char* source;   // the caption, or the variable or field shown
    const char* picture;  // null for a caption
    report::Thou x, y, w = 0;
    Look look = Look::Plain;
};
using Items = std::vector<Item>;

report::Control place(const Item& i);
// Names the unnamed captions "String<n>", counting on from `next`.
Items numberCaptions(Items items, int& next);
// The same under a label made at run time ("String21", "ASS:DepYtd:2").
report::Control placeAs(std::string label, const Item& i);
// Each item placed in `band`, in order.
void placeAll(report::Band& band, const Items& items);

// The header of the group `group`, in bold, and its footer in the report's
// font; the caller adds their controls.
report::Band groupHeader(const char* group, report::Thou height);
report::Band groupFooter(const char* group, report::Thou height);

// A stored text without its trailing blanks.
std::string_view rtrim(std::string_view s);

struct PageShape {
    report::Thou headerHeight, boxY, boxHeight, titleY, bodyTop;
    bool landscape = false;
    // The heading band's y on the paper; the page number's place in the
    // footer.
    report::Thou headerY = 700, pageX = 7052, pageY = 21;
    // Where a portrait page's bands and report area start on the paper and
    // how wide they are; the company name, the title and the box of the
    // column headings take the same width.
    report::Thou x = 500, width = 7500;
};
// The page: the company name and the title over the heading line `line`,
// then the box with the column headings (white on grey), the page number
// `ReportPageNumber` in the footer.
report::Layout reportPage(std::string_view procedure, std::string_view title, const PageShape& shape,
                          const Items& line, const Items& headings);

// fenwold's reports start as every report does (common::ReportStart),
// name fenwold as the PDF's creator and ask the output question.
inline constexpr common::ReportProgram kFenwold{"fenwold", true};

}  // namespace qm::printmenu
