/*
 * Converts between Windows-1252 bytes, code points and UTF-8. Both string functions walk their
 * input with forEachCodepoint and append one converted code point at a time.
 */
#include "qm/report/textcodec.h"

#include <array>

namespace qm::report::codec {

namespace {
// 0x80..0x9F of Windows-1252; 0 marks the five codes it leaves undefined.
constexpr std::array<std::uint16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

// Only 0x80 to 0x9F need the table, since other bytes equal their code points. An undefined byte
// such as 0x81 becomes U+FFFD.
std::uint32_t fromWinAnsi(std::uint8_t b) {
    if (b < 0x80 || b >= 0xA0) return b;
    std::uint16_t u = kHigh[b - 0x80];
    return u ? u : 0xFFFD;
}

// Returns 0 for no match. Skipping the zero entries keeps code point 0 from matching an undefined
// slot.
std::uint8_t toWinAnsiHigh(std::uint32_t cp) {
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] != 0 && kHigh[i] == cp) return std::uint8_t(0x80 + i);
    return 0;
}

// The lead byte gives the sequence length and each later byte carries six bits: U+00E9 becomes C3
// A9.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

std::string toUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCodepoint(text, [&](std::uint32_t cp) { appendUtf8(out, cp); });
    return out;
}

std::string toWinAnsiText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    forEachCodepoint(text, [&](std::uint32_t cp) {
        // A result of 0 means no byte was found, so the output keeps one character per code point.
        std::uint8_t b = toWinAnsi(cp);
        out.push_back(b ? char(b) : '?');
    });
    return out;
}

}  // namespace qm::report::codec
