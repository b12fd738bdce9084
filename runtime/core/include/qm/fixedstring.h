#pragma once
// Fixed-width, blank-padded text as STRING(n) fields hold it.
//
// A STRING(n) value is n characters, padded on the right with blanks; the
// trailing blanks carry no meaning. Comparisons therefore ignore them: both
// sides are right-trimmed and then compared byte by byte (unsigned), which is
// the order the tables keep (text is stored right-trimmed). Case-insensitive
// comparison folds ASCII letters to lower case, the same folding as the
// tables' case-insensitive keys. Only ASCII letters change case.
#include <string>
#include <string_view>

namespace qm {

// Text is UTF-8. Widths count characters, not bytes, and a cut never splits
// a character: a byte that continues a character (10xxxxxx) stays with the
// character it continues.

// The number of characters of `s`.
size_t charCount(std::string_view s);
// The length in bytes of the first `chars` characters of `s` (all of `s`
// when it is shorter).
size_t charPrefix(std::string_view s, size_t chars);
// The start of the character that holds byte `at` (`s.size()` for an `at`
// at or past the end): the last place at or before `at` where a cut keeps
// every character whole.
size_t charBoundary(std::string_view s, size_t at);

// The first `width` characters of `s` (all of it when shorter).
std::string cutToWidth(std::string_view s, size_t width);
// `s` cut to `width` and padded with blanks to exactly `width` characters.
std::string padToWidth(std::string_view s, size_t width);
// `s` without trailing blanks.
std::string_view rightTrim(std::string_view s);
// `s` without blanks before and after it.
std::string_view trimBlanks(std::string_view s);
// True when `s` is empty or only blanks.
bool isBlank(std::string_view s);
// `s` as a message may show it: each control character and each byte that
// is no part of a UTF-8 character written as \xNN (a NUL as \x00), the
// rest as it is.
std::string printable(std::string_view s);

// <0, 0, >0 as a < b, ignoring trailing blanks.
int compareFixed(std::string_view a, std::string_view b);
bool equalFixed(std::string_view a, std::string_view b);
// The same with ASCII letters folded to lower case (keys that ignore case).
int compareNoCase(std::string_view a, std::string_view b);
bool equalNoCase(std::string_view a, std::string_view b);

// ASCII upper case.
std::string toUpper(std::string_view s);

}  // namespace qm
