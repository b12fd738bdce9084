/*
 * Checks the handling of fixed-width text: cutting, padding, trimming, comparing and changing to
 * upper case. Widths are counted in characters of UTF-8 text, while charPrefix and charBoundary
 * answer in bytes. Trailing blanks carry no meaning in the comparisons, with or without regard to
 * case.
 */
#include "qm/fixedstring.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// The comparisons are held only to the sign of their result, so its size is free.
int sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

TEST(FixedString, CutPadTrim) {
    EXPECT_EQ(cutToWidth("ABCDEF", 3), "ABC");
    EXPECT_EQ(cutToWidth("AB", 3), "AB");
    EXPECT_EQ(padToWidth("AB", 5), "AB   ");
    EXPECT_EQ(padToWidth("ABCDEF", 4), "ABCD");
    EXPECT_EQ(padToWidth("", 2), "  ");
    EXPECT_EQ(rightTrim("A B  "), "A B");
    EXPECT_EQ(rightTrim("  A"), "  A");
    EXPECT_EQ(rightTrim("    "), "");
    EXPECT_TRUE(isBlank(""));
    EXPECT_TRUE(isBlank("   "));
    EXPECT_FALSE(isBlank("  x "));
}

// Widths count UTF-8 characters, and a cut never splits one: "é" is two
// bytes, "€" three, "𝄞" four.
TEST(FixedString, WidthsAreCharactersAndCutsKeepThemWhole) {
    struct Case {
        const char* text;
        size_t width;
        const char* cut;
        const char* padded;
    };
    // Width 2 leaves ab of ab€ and drops the third character whole. The single é gets two blanks
    // at width 3, as it counts as one character although it has two bytes.
    const Case cases[] = {
        {"Café", 4, "Café", "Café"},          {"Crème brûlée", 5, "Crème", "Crème"},
        {"Chaise longue é", 15, "Chaise longue é", "Chaise longue é"},
        {"ab€cd", 3, "ab€", "ab€"},           {"ab€", 2, "ab", "ab"},
        {"é", 3, "é", "é  "},                 {"𝄞x", 1, "𝄞", "𝄞"},
        {"", 2, "", "  "},                    {"plain", 3, "pla", "pla"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cutToWidth(c.text, c.width), c.cut) << c.text << " at " << c.width;
        EXPECT_EQ(padToWidth(c.text, c.width), c.padded) << c.text << " at " << c.width;
    }
    EXPECT_EQ(charCount("Crème brûlée"), 12u);
    EXPECT_EQ(charCount("𝄞€é a"), 5u);
    EXPECT_EQ(charPrefix("€uro", 1), 3u);
    // A count past the end gives the whole length, 3 + 3 bytes.
    EXPECT_EQ(charPrefix("€uro", 9), 6u);
    // The place of a cut moves back to the start of the character it falls in.
    EXPECT_EQ(charBoundary("a€b", 2), 1u);
    // € fills bytes 1 to 3, so 4 is already a start; 9 is brought back to the length, 5.
    EXPECT_EQ(charBoundary("a€b", 4), 4u);
    EXPECT_EQ(charBoundary("a€b", 9), 5u);
}

TEST(FixedString, Comparisons) {
    struct Case {
        const char *a, *b;
        int fixed, noCase;
    };
    // Trailing blanks are ignored rather than matched by padding: ab with a tab sorts after ab,
    // though a tab is lower than a blank. Bytes compare as unsigned, which puts \xE9 after z.
    const std::vector<Case> cases = {
        {"ABC", "ABC   ", 0, 0},  {"ABC", "abc", -1, 0},   {"abc  ", "ABC", 1, 0},   {"AB", "ABC", -1, -1},
        {"AB ", "AB", 0, 0},      {"", "   ", 0, 0},       {"A B", "A", 1, 1},       {"B", "a", -1, 1},
        // Folding is to lower case, as the case-insensitive keys do: "_" sorts before letters.
        {"_", "a", -1, -1},       {"_", "A", 1, -1},       {"\xE9", "z", 1, 1},      {"P99", "P01", 1, 1},
        {"ab\t", "ab", 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(compareFixed(c.a, c.b)), c.fixed) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(compareFixed(c.b, c.a)), -c.fixed) << c.b << " vs " << c.a;
        EXPECT_EQ(sign(compareNoCase(c.a, c.b)), c.noCase) << c.a << " vs " << c.b;
        EXPECT_EQ(equalFixed(c.a, c.b), c.fixed == 0) << c.a << " vs " << c.b;
        EXPECT_EQ(equalNoCase(c.a, c.b), c.noCase == 0) << c.a << " vs " << c.b;
    }
}

TEST(FixedString, UpperCase) {
    // The byte \xE9 stays as it is, unlike the ASCII letters around it.
    EXPECT_EQ(toUpper("asset-No 12 z\xE9"), "ASSET-NO 12 Z\xE9");
    EXPECT_EQ(toUpper(""), "");
}

}  // namespace
}  // namespace qm
