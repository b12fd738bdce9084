/*
 * Handles text in fixed-width, blank-padded fields, where trailing spaces carry no meaning and
 * widths count UTF-8 characters, not bytes. The width and comparison helpers only tell lead bytes
 * from continuation bytes, so they accept malformed text too. Checking and display go through one
 * strict decoder that reports a length of 0 for a bad byte; each caller then decides whether to
 * escape it, name it or reject the text. Letter case is changed for ASCII letters only.
 */
#include "qm/fixedstring.h"
#include "qm/textcheck.h"

#include <algorithm>
#include <initializer_list>

namespace qm {

namespace {

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Both sides lose their trailing spaces first, so "AB" and "AB  " compare equal. The fold is
// applied to one byte at a time and must return a byte.
template <class Fold>
int compareTrimmed(std::string_view a, std::string_view b, Fold fold) {
    a = rightTrim(a);
    b = rightTrim(b);
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // Bytes are compared unsigned; with a signed char, bytes from 0x80 up would sort before
        // ASCII.
        unsigned char x = fold(static_cast<unsigned char>(a[i]));
        unsigned char y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // When the shared part is equal the shorter text comes first: "AB" gives -1 against "ABC".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

// Counts the bytes that start a character. A continuation byte at position 0 counts too, and
// charPrefix uses the same rule, so the two agree on malformed text.
size_t charCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !isContinuation(s[i])) ++n;
    return n;
}

// Gives the byte length of the first `chars` characters, or the whole size when there are fewer.
size_t charPrefix(std::string_view s, size_t chars) {
    if (chars == 0) return 0;
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i == 0 || !isContinuation(s[i])) {
            // The test waits for the start of the next character, so the continuation bytes of the
            // last one are kept: for "é1" and 1 character the result is 2.
            if (seen == chars) return i;
            ++seen;
        }
    }
    return s.size();
}

// Moves a byte offset back to the start of the character it falls in: in "aéb" offset 2 becomes 1.
// An offset past the end becomes the size.
size_t charBoundary(std::string_view s, size_t at) {
    if (at >= s.size()) return s.size();
    while (at > 0 && isContinuation(s[at])) --at;
    return at;
}

std::string cutToWidth(std::string_view s, size_t width) { return std::string(s.substr(0, charPrefix(s, width))); }

// The result has exactly `width` characters but may have more bytes: "é" at width 3 takes 4 bytes.
// The subtraction cannot wrap below zero, because the cut text never counts more than `width`
// characters.
std::string padToWidth(std::string_view s, size_t width) {
    std::string out = cutToWidth(s, width);
    out.append(width - charCount(out), ' ');
    return out;
}

// The result is a view into the caller's text and lives no longer than it. Only spaces are
// trimmed, not tabs; all-blank text gives an empty view.
std::string_view rightTrim(std::string_view s) {
    size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

std::string_view trimBlanks(std::string_view s) {
    s = rightTrim(s);
    const size_t n = s.find_first_not_of(' ');
    return n == std::string_view::npos ? std::string_view() : s.substr(n);
}

bool isBlank(std::string_view s) { return rightTrim(s).empty(); }

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The character that starts at byte `i` of `s`: its length in bytes, and
// its code in `cp`; 0 when the byte starts no UTF-8 character (a stray
// continuation, a form longer than needed, a surrogate, past U+10FFFF, or a
// sequence cut short).
size_t decode(std::string_view s, size_t i, char32_t& cp) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, and those above 0xF4 only codes
    // past U+10FFFF, so they get length 0.
    const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    // The lead byte gives its low bits and each later byte adds six: C3 A9 starts as 3 and becomes
    // 0xE9. On failure `cp` may hold a partial value, so callers must test the length first.
    cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
    for (size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Catches overlong forms the lead byte does not reveal, such as E0 80 80, which decodes to 0.
    const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

struct Range {
    char32_t from, to;
};

bool within(char32_t cp, std::initializer_list<Range> ranges) {
    for (const Range& r : ranges)
        if (cp >= r.from && cp <= r.to) return true;
    return false;
}

// Control characters, direction controls and separators: what no
// single-line text may hold.
bool entryRefuses(char32_t cp) {
    return within(cp, {{0x00, 0x1F}, {0x7F, 0x9F}, {0x061C, 0x061C}, {0x200E, 0x200F}, {0x2028, 0x202E},
                       {0x2066, 0x2069}});
}

// The other invisible format characters.
bool idRefuses(char32_t cp) {
    return entryRefuses(cp) ||
           within(cp, {{0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x08E2, 0x08E2},
                       {0x180E, 0x180E}, {0x200B, 0x200D}, {0x2060, 0x2064}, {0x206A, 0x206F}, {0xFEFF, 0xFEFF},
                       {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x1BCA0, 0x1BCA3},
                       {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F}});
}

// Letters written right to left: Hebrew, Arabic, Syriac, Thaana, N'Ko and
// their neighbours, with their presentation forms.
bool rightToLeft(char32_t cp) {
    return within(cp, {{0x0590, 0x08FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFE}, {0x10800, 0x10FFF}, {0x1E800, 0x1EFFF}});
}

std::string hex(char32_t cp, int digits) {
    std::string out;
    for (int d = digits - 1; d >= 0; --d) out += kHex[(cp >> (4 * d)) & 15];
    return out;
}

// Five digits are enough above 0xFFFF, since the highest code refused here is 0xE007F.
std::string codeName(char32_t cp) { return "U+" + hex(cp, cp > 0xFFFF ? 5 : 4); }

}  // namespace

std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t len = decode(s, i, cp);
        // A control character, C1 ones too, is written byte by byte.
        if (len == 0 || cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) {
            out += "\\x" + hex(static_cast<unsigned char>(s[i]), 2);
            // Stepping one byte splits a C1 character into two escapes: C2 85 writes \xC2, then 85
            // alone fails to decode and writes \x85.
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

// Returns the name of the first offending byte or character, or nothing when the whole text is
// accepted. The Id rule refuses everything the entry rule does, and more.
std::optional<std::string> refusedCharacter(std::string_view s, TextRule rule) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t len = decode(s, i, cp);
        if (len == 0) return "byte 0x" + hex(static_cast<unsigned char>(s[i]), 2);
        if (rule == TextRule::Id ? idRefuses(cp) : entryRefuses(cp)) return codeName(cp);
        i += len;
    }
    return std::nullopt;
}

std::string quoteText(std::string_view s, size_t chars) {
    // `keep` falls on the start of a character or at the end, so a decoded character never runs
    // past it.
    const size_t keep = charPrefix(s, chars);
    std::string out;
    bool rtl = false;
    for (size_t i = 0; i < keep;) {
        char32_t cp = 0;
        const size_t len = decode(s, i, cp);
        if (len == 0 || cp < 0x20 || cp == 0x7F) {
            out += "\\x" + hex(static_cast<unsigned char>(s[i]), 2);
            ++i;
            continue;
        }
        // Direction controls are escaped here, isolates included, so the text cannot close the
        // isolate pair put around it below.
        if (idRefuses(cp))
            out += cp > 0xFFFF ? "\\U" + hex(cp, 8) : "\\u" + hex(cp, 4);
        else
            out.append(s.substr(i, len));
        rtl = rtl || rightToLeft(cp);
        i += len;
    }
    if (keep < s.size()) out += "...";
    // First strong isolate ... pop directional isolate.
    if (rtl) out = "\u2068" + out + "\u2069";
    return "\"" + out + "\"";
}

bool isUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        char32_t cp = 0;
        const size_t len = decode(s, i, cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::optional<std::string> fromWindows1252(std::string_view s) {
    // 0x80 to 0x9F; 0 where the code page defines no character.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        char32_t cp = c;
        if (c >= 0x80 && c <= 0x9F) {
            // Bytes from 0xA0 up skip the table because their Windows-1252 value is already the
            // Unicode code.
            cp = kHigh[c - 0x80];
            if (cp == 0) return std::nullopt;
        }
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            // Three bytes are the longest form needed, as every code is below 0x10000: byte 0x80
            // maps to 0x20AC and is written E2 82 AC.
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

int compareFixed(std::string_view a, std::string_view b) {
    return compareTrimmed(a, b, [](unsigned char c) { return c; });
}

bool equalFixed(std::string_view a, std::string_view b) { return rightTrim(a) == rightTrim(b); }

int compareNoCase(std::string_view a, std::string_view b) { return compareTrimmed(a, b, lower); }

bool equalNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

// Bytes of non-ASCII characters stay as they are, so the length never changes and UTF-8 sequences
// stay whole.
std::string toUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

}  // namespace qm
