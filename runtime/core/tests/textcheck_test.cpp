#include "qm/textcheck.h"

#include <gtest/gtest.h>

#include "qm/datetime.h"
#include "qm/picture.h"

namespace qm {
namespace {

TEST(TextCheck, ControlFormatAndDirectionCharactersAreNamed) {
    struct Case {
        const char* text;
        const char* entry;  // what a line entry refuses ("" = nothing)
        const char* id;     // what a user ID refuses
    };
    const Case cases[] = {
        {"Quoril", "", ""},
        {"Zoë Ångström", "", ""},
        {"\u202ElirouQ", "U+202E", "U+202E"},
        {"ab\tcd", "U+0009", "U+0009"},
        {"ab\ncd", "U+000A", "U+000A"},
        {"a\x7F", "U+007F", "U+007F"},
        {"a\xC2\x85", "U+0085", "U+0085"},              // C1: next line
        {"a\u2067b", "U+2067", "U+2067"},               // right-to-left isolate
        {"a\u200Fb", "U+200F", "U+200F"},               // right-to-left mark
        {"a\u2028b", "U+2028", "U+2028"},               // line separator
        {"Quo\u200Bril", "", "U+200B"},                 // zero-width space
        {"Quo\u00ADril", "", "U+00AD"},                 // soft hyphen
        {"\xEF\xBB\xBFQuoril", "", "U+FEFF"},           // byte-order mark
        {"ab\xFF", "byte 0xFF", "byte 0xFF"},
        {"\xED\xA0\x80", "byte 0xED", "byte 0xED"},     // a lone surrogate
        {"\xC3", "byte 0xC3", "byte 0xC3"},             // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(refusedCharacter(c.text, TextRule::Entry).value_or(""), c.entry);
        EXPECT_EQ(refusedCharacter(c.text, TextRule::Id).value_or(""), c.id);
    }
    EXPECT_EQ(refusedCharacter(std::string_view("ab\0cd", 5), TextRule::Entry).value_or(""), "U+0000");
}

TEST(TextCheck, AQuotedTextIsBoundedEscapedAndKeepsItsOwnDirection) {
    EXPECT_EQ(quoteText("Desk"), "\"Desk\"");
    // Pasted at length, it does not fill the message.
    const std::string quoted = quoteText(std::string(10000, 'x'));
    EXPECT_EQ(quoted, "\"" + std::string(kQuotedChars, 'x') + "...\"");
    // Characters, not bytes: ten accented letters stand whole.
    EXPECT_EQ(quoteText("éééééééééé", 10), "\"éééééééééé\"");
    EXPECT_EQ(quoteText("éééééééééé", 4), "\"éééé...\"");
    // Nothing that turns the message's words around, nothing invisible.
    EXPECT_EQ(quoteText("\u202ElirouQ"), "\"\\u202ElirouQ\"");
    EXPECT_EQ(quoteText("a\tb\x01"), "\"a\\x09b\\x01\"");
    EXPECT_EQ(quoteText("a\xFF"), "\"a\\xFF\"");
    EXPECT_EQ(quoteText("Quo\u200Bril"), "\"Quo\\u200Bril\"");
    // Right-to-left letters stand in an isolate of their own.
    EXPECT_EQ(quoteText("שלום"), "\"\u2068שלום\u2069\"");
}

TEST(TextCheck, ARefusalOfAPictureQuotesTheTextBoundedAndEscaped) {
    const Result<std::string> r = Picture("@s20").deformatText(std::string(10000, 'y'), Fit::Exact);
    ASSERT_FALSE(r);
    EXPECT_LT(r.error().size(), 120u) << r.error();
    const Result<int32_t> d = parseDate("\u202E12/31/2020", DateFormat::MmDdYyyy);
    ASSERT_FALSE(d);
    EXPECT_EQ(d.error().find("\u202E"), std::string::npos) << d.error();
    EXPECT_NE(d.error().find("\\u202E12/31/2020"), std::string::npos) << d.error();
}

TEST(TextCheck, Windows1252TextIsReadAsSuch) {
    EXPECT_TRUE(isUtf8("Café"));
    EXPECT_FALSE(isUtf8("Caf\xE9"));
    EXPECT_FALSE(isUtf8("\xED\xA0\x80"));
    EXPECT_EQ(fromWindows1252("Caf\xE9 \x80\x93\x9F").value_or("?"), "Café €“Ÿ");
    EXPECT_FALSE(fromWindows1252("a\x81"));
}

}  // namespace
}  // namespace qm
