/*
 * Turns printed text and control names into what the XML and HTML outputs can hold, and gives each
 * generator its caption, icon, file filter and extension. The text functions decode UTF-8 with
 * codec::forEachCodepoint, decide for one code point at a time and append to a string of their
 * own, so they share no state. Element content and CDATA can pass through the same line splitter,
 * which drops trailing blanks. Names are compared through a key built on the element name, so two
 * names are equal when they would give the same element apart from ASCII case.
 */
#include "qm/report/rules.h"

#include <algorithm>
#include <stdexcept>

#include "qm/report/textcodec.h"

namespace qm::report {

// The value of g is the row index, so the rows must stand in the order of the enumerators, and a
// new generator needs its row here.
const GeneratorInfo& generatorInfo(Generator g) {
    static const std::array<GeneratorInfo, 3> infos = {{
        {Generator::Xml, "XML", "~EXP_XML.ICO", "Save as XML File", "XML|*.XML|Text|*.TXT|All|*.*", ".XML"},
        {Generator::Pdf, "PDF", "~EXP_PDF.ICO", "Save PDF File", "PDF|*.PDF|All|*.*", ".PDF"},
        {Generator::Html, "HTML", "~EXP_HTM.ICO", "Save as HTML File", "HTM|*.HTM|HTML|*.HTML|All|*.*", ".HTM"},
    }};
    return infos[static_cast<std::size_t>(g)];
}

namespace {

// Of the ASCII punctuation, "-" and "_" are left alone here, and ":" (58) is left to the caller,
// which has its own switch for it.
bool punctuationToUnderscore(std::uint32_t c) {
    return (c >= 32 && c <= 44) || c == 46 || c == 47 || (c >= 59 && c <= 64) || (c >= 91 && c <= 94) ||
           c == 96 || (c >= 123 && c <= 126);
}

// XML 1.0 NameStartChar / NameChar beyond ASCII.
bool xmlNameStartAbove126(std::uint32_t c) {
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}
bool xmlNameCharAbove126(std::uint32_t c) {
    return xmlNameStartAbove126(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool xmlCharAllowed(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Replaces each character a name cannot hold with "_", one for one: "2nd Item" becomes
// "_2nd_Item", the first "_" being added and the second standing for the blank.
std::string xmlElementName(std::string_view name) {
    std::string out;
    bool first = true;
    codec::forEachCodepoint(name, [&](std::uint32_t c) {
        bool underscore = false;
        if (c == ':') underscore = choice::kColonToUnderscore;
        else if (c < 32 || c == 127) underscore = true;
        else if (c < 127) underscore = punctuationToUnderscore(c);
        else underscore = first ? !xmlNameStartAbove126(c) : !xmlNameCharAbove126(c);
        // A digit may stand inside a name but not begin it, so it is kept and a "_" goes before
        // it.
        if (first && !underscore && ((c >= '0' && c <= '9') || c == '-' || c == '.')) out.push_back('_');
        if (underscore) out.push_back('_');
        else codec::appendUtf8(out, c);
        first = false;
    });
    // An element must have a name, so an empty one becomes "_".
    if (out.empty()) out.push_back('_');
    return out;
}

namespace {
// Expects text not yet escaped: an ampersand that already begins an entity is escaped again.
void escapeInto(std::string& out, std::string_view text) {
    codec::forEachCodepoint(text, [&](std::uint32_t c) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '\'': out += "&apos;"; break;
            case '"': out += "&quot;"; break;
            default:
                // A character XML forbids becomes one blank, so its neighbours do not run
                // together.
                if (!xmlCharAllowed(c)) out.push_back(' ');
                else codec::appendUtf8(out, c);
        }
    });
}

// Calls `each(line, last)` for every line of `text` (split at line feeds),
// each without its trailing blanks; an empty text is one empty line.
template <class Each>
void forEachLineWithoutTrailingBlanks(std::string_view text, Each each) {
    for (std::size_t start = 0;;) {
        // Without a further line feed find gives npos, which min turns into the end of the text.
        // "a" followed by a line feed therefore gives two lines, "a" and an empty last one.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
        each(line, end == text.size());
        if (end == text.size()) return;
        start = end + 1;
    }
}
}  // namespace

std::string xmlContent(std::string_view printed, XmlBlanks blanks) {
    std::string out;
    out.reserve(printed.size());
    if (blanks == XmlBlanks::Kept) {
        escapeInto(out, printed);
        return out;
    }
    forEachLineWithoutTrailingBlanks(printed, [&](std::string_view line, bool last) {
        escapeInto(out, line);
        // No line feed follows the last line, so the text keeps as many as it came with.
        if (!last) out.push_back('\n');
    });
    return out;
}

std::string xmlCData(std::string_view printed) {
    if (printed.empty()) return {};
    // Cleaned in a pass of its own, because dropping a CR can bring "]]" and ">" together or leave
    // a blank at the end of a line; the second pass must see the result.
    std::string text;
    text.reserve(printed.size() + 2);
    codec::forEachCodepoint(printed, [&](std::uint32_t c) {
        if (c == '\r') return;  // a line ends in CR LF below, whatever the memo holds
        if (c != '\n' && !xmlCharAllowed(c)) text.push_back(' ');
        else codec::appendUtf8(text, c);
    });
    std::string out = "<![CDATA[";
    forEachLineWithoutTrailingBlanks(text, [&](std::string_view line, bool) {
        // "]]>" would end the section: the "]]" closes it, the ">" opens the next.
        for (std::size_t at; (at = line.find("]]>")) != line.npos; line.remove_prefix(at + 2))
            out.append(line.substr(0, at + 2)).append("]]><![CDATA[");
        // Every line gets its CR LF, the last one too, unlike in xmlContent.
        out.append(line).append("\r\n");
    });
    out += "]]>";
    return out;
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    escapeInto(out, text);
    return out;
}

// Trailing blanks go first, or they would turn into underscores. Different names can share a key:
// "A/B" and "A B " both give "a_b".
std::string elementNameKey(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    std::string n = xmlElementName(name);
    for (char& c : n)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return n;
}

bool sameElementName(std::string_view a, std::string_view b) { return elementNameKey(a) == elementNameKey(b); }

std::string choice::previewSettingsSection(std::string_view procedureName) { return std::string(procedureName); }

}  // namespace qm::report
