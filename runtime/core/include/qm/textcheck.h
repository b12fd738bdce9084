#pragma once
// What a text typed or read from outside may hold, and how a message
// quotes a text it refuses.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// The characters a text may not hold.
enum class TextRule {
    // A single-line entry's: control characters (C0, DEL, C1), the marks,
    // embeddings, overrides and isolates of writing direction, the line and
    // paragraph separators, and bytes of no UTF-8 character.
    Entry,
    // A user ID's: those, and every other invisible format character
    // (zero-width spaces and joiners, word joiner, soft hyphen, byte-order
    // mark, tag characters), which would let two IDs look alike.
    Id,
};
// The first character of `s` that `rule` refuses, named as a message names
// it ("U+202E", "byte 0xFF"); nothing when `s` holds none.
std::optional<std::string> refusedCharacter(std::string_view s, TextRule rule);

// How many characters of a text a message quotes.
inline constexpr size_t kQuotedChars = 40;
// `s` as a refusal quotes it: in double quotes, its first `chars`
// characters (then "..."), each character a user ID may not hold and each
// byte of no character written out (\x09, \u202E), and set apart in a
// direction of its own when it holds right-to-left letters, so that it can
// neither fill the message nor turn the message's own words around.
std::string quoteText(std::string_view s, size_t chars = kQuotedChars);

// Whether `s` is UTF-8 throughout (shortest forms, no surrogates).
bool isUtf8(std::string_view s);
// Windows-1252 text in UTF-8; nothing when `s` holds a byte that code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
std::optional<std::string> fromWindows1252(std::string_view s);

}  // namespace qm
