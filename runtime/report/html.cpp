// The HTML output. For the file "report.htm":
//   report.htm                      frame page: the navigation frame over the page frame
//   report_Files/navigation.htm     [First] [Prior] [Next] [Last], the page list, "Load Page"
//   report_Files/Page_01.htm ...    one file per report page
//   report_Images/image1.png ...    the pictures of the pages
// Every file is well-formed XHTML. Items are placed absolutely, in inches,
// as the metafile places them.
#include <sys/stat.h>
#include <zlib.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/report/fonts.h"
#include "qm/report/outputs.h"
#include "qm/smallfile.h"

namespace qm::report {

// A report's files are made as the tables are.
static_assert(kNamedFileMode == db::kTableFileMode);

namespace {

// Takes thousandths of an inch: 1250 becomes "1.250in".
std::string inchesText(double thou) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3fin", thou / 1000.0);
    return buf;
}

// The buffer holds exactly the seven characters of "#rrggbb" and the closing zero.
std::string cssColor(Color c) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// The first `max` characters (code points) of a text.
std::string limit(std::string_view s, std::size_t max) {
    std::size_t chars = 0, i = 0;
    while (i < s.size() && chars < max) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The first byte of a UTF-8 sequence tells its length; a stray continuation byte counts as
        // one character. With max 3, "Größe" gives the 4 bytes of "Grö".
        std::size_t len = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off at the end of the text would otherwise move i past it.
        i = std::min(s.size(), i + len);
        ++chars;
    }
    return std::string(s.substr(0, i));
}

// PNG file of 8-bit RGB pixels (no filtering, one IDAT chunk).
std::string png(const RgbImage& img) {
    // The row copies below trust this: each reads width * 3 bytes at an offset computed from the
    // size alone.
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() != std::size_t(img.width) * img.height * 3)
        throw OutputError("image data does not match its size");
    std::string out = "\x89PNG\r\n\x1a\n";
    auto be32 = [](std::string& s, std::uint32_t v) {
        s.push_back(char(v >> 24)), s.push_back(char(v >> 16)), s.push_back(char(v >> 8)), s.push_back(char(v));
    };
    // A chunk is length, type, data and CRC. The length counts the data alone, while the CRC
    // covers type and data, hence the joined body.
    auto chunk = [&](const char* type, const std::string& data) {
        be32(out, std::uint32_t(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string ihdr;
    be32(ihdr, std::uint32_t(img.width));
    be32(ihdr, std::uint32_t(img.height));
    // The length is given explicitly because the zero bytes would otherwise end the string early.
    ihdr += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
    chunk("IHDR", ihdr);
    std::string raw;
    const std::size_t row = std::size_t(img.width) * 3;
    for (int y = 0; y < img.height; ++y) {
        // Each row starts with a byte naming its filter, 0 for none. A picture of 2 by 2 pixels
        // thus gives 2 * (1 + 6) = 14 bytes to compress.
        raw.push_back('\0');
        raw.append(reinterpret_cast<const char*>(img.pixels.data()) + std::size_t(y) * row, row);
    }
    // compressBound() gives the largest size the packed data can have. compress2() then puts the
    // real size into len, and the buffer is cut to it.
    uLongf len = compressBound(uLong(raw.size()));
    std::string packed(len, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &len, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 6) != Z_OK)
        throw OutputError("zlib compress2 failed");
    packed.resize(len);
    chunk("IDAT", packed);
    chunk("IEND", "");
    return out;
}

// For the pages and the navigation page. The frame page holds a frameset, which this document type
// does not allow, so writeHtml() writes another one there.
const char* kDoctype =
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n";

// Leaves the head element open: the caller adds its style or script and closes it. The title is
// escaped here and must be passed in plain.
std::string head(const std::string& title) {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + kDoctype +
           "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n<title>" +
           htmlEscape(title) + "</title>\n";
}

// The family that FontLibrary chooses for the face stands first, then the face as the report names
// it, then any sans-serif font. The result goes into a style attribute, which is why the face name
// is escaped.
std::string fontCss(const Font& f) {
    std::string css = "font-family:'" + FontLibrary::familyFor(f.face) + "','" + htmlEscape(f.face) + "',sans-serif;";
    css += "font-size:" + std::to_string(f.size) + "pt;";
    if (f.bold()) css += "font-weight:bold;";
    if (f.italic) css += "font-style:italic;";
    if (f.underline) css += "text-decoration:underline;";
    css += "color:" + cssColor(f.color) + ";";
    return css;
}

// Writes the items in the order of the page, and since all are placed absolutely, a later one
// covers an earlier one. imageRefs must hold one link per picture of the document, in the same
// order, because image items refer to them by index.
std::string pageHtml(const Document& doc, const Page& page, const std::string& title,
                     const std::vector<std::string>& imageRefs) {
    std::string h = head(title);
    h += "<style type=\"text/css\">div.i{position:absolute;white-space:pre;margin:0;padding:0;}</style>\n";
    h += "</head>\n<body style=\"margin:0;background:#ffffff\">\n";
    h += "<div style=\"position:relative;width:" + inchesText(page.width) + ";height:" + inchesText(page.height) +
         ";background:#ffffff\">\n";
    for (const auto& item : page.items) {
        if (const auto* t = std::get_if<TextItem>(&item)) {
            if (!t->drawn) continue;
            const Font& f = doc.fonts[t->font].font;
            // Left-aligned text stands where it was measured; right-aligned and
            // centred text keeps its cell, so that the browser's own font
            // metrics cannot move its edge.
            // A value cut to its box on the page keeps its whole text
            // here, clipped at the box.
            std::string pos;
            // Tested before the alignment, so a cut value starts at the left edge of its box
            // whatever its alignment.
            if (t->wholeLength)
                pos = "left:" + inchesText(t->boxX) + ";width:" + inchesText(t->boxWidth) + ";overflow:hidden;";
            else if (t->align == Align::Left || t->align == Align::Decimal)
                pos = "left:" + inchesText(t->x) + ";";
            else
                pos = "left:" + inchesText(t->boxX) + ";width:" + inchesText(t->boxWidth) +
                      (t->align == Align::Right ? ";text-align:right;" : ";text-align:center;");
            if (t->background) pos += "background:" + cssColor(*t->background) + ";";
            // A line height equal to the item's height makes the browser centre the text
            // vertically in it.
            h += "<div class=\"i\" style=\"" + pos + "top:" + inchesText(t->y) + ";line-height:" +
                 inchesText(t->height) + ";" + fontCss(f) + "\">" +
                 htmlEscape(page.wholeTextOf(*t)) + "</div>\n";
        } else if (const auto* b = std::get_if<BoxItem>(&item)) {
            double top = b->y;
            double lineH = 0;
            if (b->framed) {
                lineH = lineHeight(*doc.fonts[b->font].face, doc.fonts[b->font].font.size);
                // The upper edge of a framed box runs through the middle of its caption line, so
                // it moves down by half a line.
                top += lineH / 2;
            }
            // The height is taken from the moved top, which leaves the lower edge in place: y
            // 1000, height 500 and a line of 160 give top 1080 and height 420, still ending at
            // 1500. With border-box the border lies inside these measures.
            std::string css = "position:absolute;left:" + inchesText(b->x) + ";top:" + inchesText(top) +
                              ";width:" + inchesText(b->width) + ";height:" + inchesText(b->y + b->height - top) +
                              ";box-sizing:border-box;";
            if (b->border) css += "border:" + inchesText(b->lineWidth) + " solid " + cssColor(*b->border) + ";";
            if (b->fill) css += "background:" + cssColor(*b->fill) + ";";
            h += "<div style=\"" + css + "\"></div>\n";
            // Written after the box so that its background, the box's fill or else white, hides
            // the border behind the caption. It starts 0.08 inch in from the left edge.
            if (b->framed && b->captionLength) {
                const Font& f = doc.fonts[b->font].font;
                h += "<div class=\"i\" style=\"left:" + inchesText(b->x + 80) + ";top:" + inchesText(b->y) +
                     ";padding:0 0.02in;background:" + cssColor(b->fill.value_or(colors::white)) + ";" + fontCss(f) +
                     "\">" + htmlEscape(page.captionOf(*b)) + "</div>\n";
            }
        } else if (const auto* l = std::get_if<LineItem>(&item)) {
            // A line becomes a thin filled rectangle, laid out level from the first point and then
            // turned about it. From (0,0) to (300,400) the length is 500 and the angle 53.130
            // degrees. Positive angles turn clockwise in CSS, which fits a y axis that points
            // down.
            const double dx = l->x2 - l->x1, dy = l->y2 - l->y1;
            const double length = std::hypot(dx, dy);
            const double angle = std::atan2(dy, dx) * 180.0 / M_PI;
            char rot[48];
            std::snprintf(rot, sizeof rot, "%.3f", angle);
            // Half the width is taken off the top so that the middle of the rectangle, about which
            // it turns, lies on the first point.
            h += "<div style=\"position:absolute;left:" + inchesText(l->x1) + ";top:" +
                 inchesText(l->y1 - l->width / 2.0) + ";width:" + inchesText(length) + ";height:" +
                 inchesText(l->width) + ";background:" + cssColor(l->color) +
                 ";transform-origin:0 50%;transform:rotate(" + rot + "deg)\"></div>\n";
        } else if (const auto* im = std::get_if<ImageItem>(&item)) {
            h += "<img alt=\"\" src=\"" + htmlEscape(imageRefs[im->image]) +
                 "\" style=\"position:absolute;left:" + inchesText(im->x) + ";top:" + inchesText(im->y) +
                 ";width:" + inchesText(im->width) + ";height:" + inchesText(im->height) + "\" />\n";
        }
    }
    h += "</div>\n</body>\n</html>\n";
    return h;
}

// A relative link to a file: every byte of its path but the unreserved
// characters and "/" is percent-encoded, so that a file name holding "#",
// "%", "?", a blank or a quote names the file rather than a fragment, a
// query or an escape (the result also needs no escaping in HTML or in a
// quoted script string).
std::string urlPath(std::string_view path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        // As a plain char, a byte from 0x80 up could be negative, which isalnum() does not accept
        // and which would give a wrong index into kHex. The bytes of a UTF-8 character are encoded
        // one by one: "ä" becomes %C3%A4.
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A folder of the pages or pictures beside the frame page, made (with its
// missing parents) with the data folder's mode; one that stands there is
// used, anything else at its name (a symbolic link among them) is never
// written into.
void makeOutputFolder(const std::filesystem::path& folder) {
    const FileKind kind = fileKindAt(folder.string());
    if (kind == FileKind::Folder) return;
    if (kind != FileKind::Missing)
        throw OutputError("The folder " + folder.string() + " cannot be made: " + std::string(describe(kind)) +
                          " stands at its name.");
    // Works upwards until a parent exists, then makes the folders on the way back: for a/b/c with
    // only a present, a/b comes first. The comparison of parent and folder ends the recursion at
    // the root, which is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder &&
        fileKindAt(folder.parent_path().string()) == FileKind::Missing)
        makeOutputFolder(folder.parent_path());
    // EEXIST is accepted because another process may make the folder between the check above and
    // this call.
    if (::mkdir(folder.c_str(), db::kDataFolderMode) != 0 && errno != EEXIST)
        throw OutputError("cannot create " + folder.string() + ": " + std::strerror(errno));
}

}  // namespace

// Writes pictures, pages, navigation and frame page in that order, since each needs the names made
// before it. Returns the paths of all the files, the frame page first.
std::vector<std::filesystem::path> writeHtml(const Document& doc, const std::filesystem::path& file,
                                             const HtmlOptions& options) {
    namespace fs = std::filesystem;
    const std::string title = limit(options.documentName, 254);
    const HtmlNavigation& nav = options.navigation;
    // The text is cut before it is escaped; the other way round, the cut could fall inside an
    // entity such as "&amp;".
    auto navText = [](std::string_view s) { return htmlEscape(limit(s, 15)); };

    // A bare file name has no parent path, so the current folder is named outright.
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // Just the last extension goes: "sales.may.htm" gives the base "sales.may".
    const std::string base = file.stem().string();
    const std::string filesName = base + std::string(kHtmlFilesSuffix);
    const std::string imagesName = base + std::string(kHtmlImagesSuffix);
    // Asked before any folder is made, so a refused name leaves nothing on the disk.
    if (const std::string why = systemFileRefusal(file); !why.empty()) throw OutputError(why);
    makeOutputFolder(dir / filesName);
    makeOutputFolder(dir / imagesName);

    std::vector<fs::path> written{file};

    // Pictures, referred to from the page files.
    std::vector<std::string> imageRefs;
    for (std::size_t i = 0; i < doc.images.size(); ++i) {
        std::string name = "image" + std::to_string(i + 1) + ".png";
        fs::path p = dir / imagesName / name;
        writeOutputFile(p, png(*doc.images[i]));
        written.push_back(p);
        // The page files lie in the folder beside the pictures, so the link first goes up one
        // level.
        imageRefs.push_back(urlPath("../" + imagesName + "/" + name));
    }

    // Page numbers zero-padded to the digits of the page count.
    const std::size_t count = doc.pages.size();
    // A report without pages counts as one here. With 12 pages the numbers run from 01 to 12, so
    // the files also sort in page order by name.
    const std::size_t digits = std::to_string(std::max<std::size_t>(count, 1)).size();
    auto padded = [&](std::size_t n) {
        std::string s = std::to_string(n);
        // The smaller of the two is subtracted because the sizes are unsigned and a negative
        // result would wrap to a huge count.
        return std::string(digits - std::min(digits, s.size()), '0') + s;
    };
    std::vector<std::string> pageFiles;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = std::string(nav.pagePrefix) + padded(i + 1) + ".htm";
        pageFiles.push_back(name);
        fs::path p = dir / filesName / name;
        writeOutputFile(p, pageHtml(doc, doc.pages[i], title, imageRefs));
        written.push_back(p);
    }

    // Navigation page. The script holds no "<" or "&", so that the page
    // stays well-formed XML without a CDATA section.
    std::string n = head(title);
    n += "<script type=\"text/javascript\">\n";
    n += "var pages = [";
    // Bare file names will do, as the navigation page lies in the same folder as the pages.
    // urlPath() encodes quotes, so a name cannot end the script string.
    for (std::size_t i = 0; i < count; ++i) n += (i ? ",'" : "'") + urlPath(pageFiles[i]) + "'";
    n += "];\nvar current = 0;\n";
    // The index is held within the list, so Prior on the first page and Next on the last stay
    // where they are. Returning false keeps the browser from following the "#" link.
    n += "function show(i) { if (pages.length == 0) return false; i = Math.max(0, Math.min(pages.length - 1, i)); "
         "current = i; parent.frames['page'].location.href = pages[i]; return false; }\n";
    // Entry 0 of the list is the prompt, not a page, so entry 1 stands for pages[0].
    n += "function loadChosen() { var s = document.getElementById('pagelist'); "
         "return s.selectedIndex == 0 ? false : show(s.selectedIndex - 1); }\n";
    n += "</script>\n</head>\n<body>\n<p>\n";
    n += "[<a href=\"#\" onclick=\"return show(0)\">" + navText(nav.first) + "</a>]\n";
    n += "[<a href=\"#\" onclick=\"return show(current - 1)\">" + navText(nav.prior) + "</a>]\n";
    n += "[<a href=\"#\" onclick=\"return show(current + 1)\">" + navText(nav.next) + "</a>]\n";
    // Without pages this passes -1, but show() returns before it uses the index.
    n += "[<a href=\"#\" onclick=\"return show(pages.length - 1)\">" + navText(nav.last) + "</a>]\n";
    n += "<select id=\"pagelist\">\n<option value=\"\">" + navText(nav.selectPage) + "</option>\n";
    // The script goes by the position of an entry and not by its value, so these must stay in the
    // order of the pages array.
    for (std::size_t i = 0; i < count; ++i)
        n += "<option value=\"" + urlPath(pageFiles[i]) + "\">" + navText(nav.pagePrefix) + padded(i + 1) +
             "</option>\n";
    n += "</select>\n";
    n += "<a href=\"#\" onclick=\"return loadChosen()\">" + navText(nav.loadPage) + "</a>\n";
    n += "</p>\n</body>\n</html>\n";
    fs::path navPath = dir / filesName / "navigation.htm";
    writeOutputFile(navPath, n);
    written.push_back(navPath);

    // Frame page.
    std::string f = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") +
                    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Frameset//EN\" "
                    "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-frameset.dtd\">\n"
                    "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n<title>" +
                    htmlEscape(title) + "</title>\n</head>\n";
    f += "<frameset rows=\"48,*\">\n";
    // The frame page lies one level above, so its links carry the folder name.
    f += "<frame name=\"navigation\" src=\"" + urlPath(filesName + "/navigation.htm") + "\" />\n";
    // A report without pages shows the navigation page in this frame too, so that the link leads
    // to a file that exists.
    f += "<frame name=\"page\" src=\"" + urlPath(filesName + "/" + (count ? pageFiles[0] : std::string("navigation.htm"))) +
         "\" />\n";
    f += "</frameset>\n</html>\n";
    // Written last, when the files it leads to are already there.
    writeOutputFile(file, f);
    return written;
}

// Each file of the output passes through here, so pictures and pages are also tested against the
// system's names. writeNamedFile() answers with the reason for a failure, or with an empty text on
// success.
void writeOutputFile(const std::filesystem::path& file, std::string_view bytes) {
    if (std::string why = systemFileRefusal(file); !why.empty()) throw OutputError(why);
    if (const std::string why = writeNamedFile(file.string(), bytes); !why.empty()) throw OutputError(why);
}

// Returns the reason why a report must not take this name, or an empty text if it may. Only the
// last part of the path is judged.
std::string systemFileRefusal(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::string upper;
    // The comparisons ignore case this way, so "orders.tps" is refused like "ORDERS.TPS". The lock
    // file names compared below must therefore be constants in capitals.
    for (const char ch : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    auto endsWith = [&](std::string_view end) {
        // The size test comes first because the subtraction would wrap for a name shorter than the
        // ending.
        return upper.size() >= end.size() && upper.compare(upper.size() - end.size(), end.size(), end) == 0;
    };
    const char* what = nullptr;
    // The second test looks anywhere in the name, since a journal's name goes on after the
    // table's: "orders.tps-journal" is caught by it.
    if (endsWith(".TPS") || upper.find(".TPS-") != std::string::npos)
        what = "a table of the system (or a table's journal)";
    else if (upper == db::kFolderLockFile || upper == db::kPresenceFile)
        what = "a lock file of the system";
    else if (endsWith(".INI"))
        what = "a settings file";
    if (!what) return {};
    return "A report cannot be saved as " + file.string() + ": that name is " + what +
           ", which a report never replaces.|Choose another name.";
}

}  // namespace qm::report
