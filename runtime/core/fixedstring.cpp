#include "qm/fixedstring.h"

#include <algorithm>

namespace qm {

namespace {

unsigned char lower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

template <class Fold>
int compareTrimmed(std::string_view a, std::string_view b, Fold fold) {
    a = rightTrim(a);
    b = rightTrim(b);
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = fold(static_cast<unsigned char>(a[i]));
        unsigned char y = fold(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

size_t charCount(std::string_view s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (i == 0 || !isContinuation(s[i])) ++n;
    return n;
}

size_t charPrefix(std::string_view s, size_t chars) {
    if (chars == 0) return 0;
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i == 0 || !isContinuation(s[i])) {
            if (seen == chars) return i;
            ++seen;
        }
    }
    return s.size();
}

size_t charBoundary(std::string_view s, size_t at) {
    if (at >= s.size()) return s.size();
    while (at > 0 && isContinuation(s[at])) --at;
    return at;
}

std::string cutToWidth(std::string_view s, size_t width) { return std::string(s.substr(0, charPrefix(s, width))); }

std::string padToWidth(std::string_view s, size_t width) {
    std::string out = cutToWidth(s, width);
    out.append(width - charCount(out), ' ');
    return out;
}

std::string_view rightTrim(std::string_view s) {
    size_t n = s.find_last_not_of(' ');
    return n == std::string_view::npos ? std::string_view() : s.substr(0, n + 1);
}

bool isBlank(std::string_view s) { return rightTrim(s).empty(); }

std::string printable(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(s.size());
    auto escape = [&](unsigned char c) { out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]}; };
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            escape(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += char(c);
            ++i;
            continue;
        }
        // A UTF-8 character of 2 to 4 bytes, shortest form, no surrogate,
        // at most U+10FFFF, and no C1 control character.
        const size_t len = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        bool whole = len > 0 && i + len <= s.size();
        for (size_t k = 1; whole && k < len; ++k) whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
        if (whole) {
            const auto c1 = static_cast<unsigned char>(s[i + 1]);
            whole = !(c == 0xE0 && c1 < 0xA0) && !(c == 0xED && c1 >= 0xA0) && !(c == 0xF0 && c1 < 0x90) &&
                    !(c == 0xF4 && c1 >= 0x90) && !(c == 0xC2 && c1 < 0xA0);
        }
        if (!whole) {
            escape(c);
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

int compareFixed(std::string_view a, std::string_view b) {
    return compareTrimmed(a, b, [](unsigned char c) { return c; });
}

bool equalFixed(std::string_view a, std::string_view b) { return rightTrim(a) == rightTrim(b); }

int compareNoCase(std::string_view a, std::string_view b) { return compareTrimmed(a, b, lower); }

bool equalNoCase(std::string_view a, std::string_view b) { return compareNoCase(a, b) == 0; }

std::string toUpper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

}  // namespace qm
