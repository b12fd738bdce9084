#pragma once
// Text encodings inside the report engine. Report text is UTF-8; a byte that
// does not start a valid UTF-8 sequence is read as a Windows-1252 character,
// so that text from older files still prints. The PDF output draws text in
// Windows-1252 (WinAnsiEncoding); characters outside it print as "?".
#include <cstdint>
#include <string>
#include <string_view>

namespace qm::report::codec {

// Unicode code point of a Windows-1252 byte (undefined codes give U+FFFD).
std::uint32_t fromWinAnsi(std::uint8_t b);
// Windows-1252 byte of a code point outside ASCII and 0xA0..0xFF; 0 when there is none.
std::uint8_t toWinAnsiHigh(std::uint32_t cp);
// Windows-1252 byte of a code point; 0 when there is none. Inline, as text
// is measured and drawn character by character.
inline std::uint8_t toWinAnsi(std::uint32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return std::uint8_t(cp);
    return toWinAnsiHigh(cp);
}

// Calls f(codepoint) for each character of `text`.
template <class F>
void forEachCodepoint(std::string_view text, F&& f) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c < 0x80) {
            f(std::uint32_t(c));
            ++i;
            continue;
        }
        int len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        if (c > 0xF4) len = 0;
        std::uint32_t cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + std::size_t(len) <= n;
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = s[i + std::size_t(k)];
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if (ok && ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                   (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (ok) {
            f(cp);
            i += std::size_t(len);
        } else {
            f(fromWinAnsi(c));
            ++i;
        }
    }
}

// `text` as valid UTF-8 (invalid bytes read as Windows-1252).
std::string toUtf8(std::string_view text);
// `text` in Windows-1252; characters it lacks become "?".
std::string toWinAnsiText(std::string_view text);
void appendUtf8(std::string& out, std::uint32_t cp);

}  // namespace qm::report::codec
