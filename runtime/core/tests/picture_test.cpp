/*
 * Checks how a picture string is parsed into a kind, a width and a few flags, and how values of
 * that kind are turned into shown text and read back. Most tests walk a table of rows and put the
 * row's picture and text into the failure message, so a new case is usually just a new row.
 * Reading text gives a Result that holds either a value or a message, while a malformed picture
 * passed to the constructor, or a value of the wrong kind, throws PictureError. Several tests feed
 * the output of a format method into its deformat counterpart and expect the same value again. The
 * Fit argument decides whether text that doesn't fit is refused (Exact) or, for plain numbers and
 * strings, rounded or cut (Trim).
 */
#include "qm/picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "qm/datetime.h"
#include "qm/fixedstring.h"

namespace qm {
namespace {

// Values come from text, so a boundary case such as 0.005 is not first bent by a binary
// floating-point literal.
Decimal D(const char* text) { return Decimal::parse(text); }

// `shown` right-aligned in the picture's width (numbers fill their width).
std::string rjust(const std::string& shown, int width) {
    // The size is compared first because the subtraction is unsigned: a text longer than the width
    // would wrap round to a huge count of blanks. With width 15, "0.01" gets 11 blanks in front;
    // "####" with width 4 comes back unchanged.
    return shown.size() >= size_t(width) ? shown : std::string(width - shown.size(), ' ') + shown;
}

// The expected width is the number written in string and number pictures, but follows from the
// layout in the others. "@D4" has 18, the length of a date like "September 30, 2004", "@d6" has 10
// although its first part may show a single digit, and a pattern counts the characters between its
// two P's, so "###-<#######" has 12.
TEST(Picture, ParsesThePicturesInUse) {
    struct Case {
        const char* text;
        PictureKind kind;
        int width;
    };
    const std::vector<Case> cases = {
        {"@s20", PictureKind::String, 20},       {"S1000", PictureKind::String, 1000},
        {"@n-19.2", PictureKind::Number, 19},    {"N18.2B", PictureKind::Number, 18},
        {"n_12.2", PictureKind::Number, 12},     {"@N04", PictureKind::Number, 4},
        {"n04", PictureKind::Number, 4},         {"@N3", PictureKind::Number, 3},
        {"n1", PictureKind::Number, 1},          {"@n2", PictureKind::Number, 2},
        {"n-6", PictureKind::Number, 6},         {"n-8.0", PictureKind::Number, 8},
        {"@N30.9", PictureKind::Number, 30},     {"N18.10", PictureKind::Number, 18},
        {"n5.0", PictureKind::Number, 5},        {"@N6B", PictureKind::Number, 6},
        {"@d02B", PictureKind::Date, 10},        {"@d01", PictureKind::Date, 8},
        {"@d6", PictureKind::Date, 10},          {"D6B", PictureKind::Date, 10},
        {"@D4", PictureKind::Date, 18},          {"@T04", PictureKind::Time, 8},
        {"@T4", PictureKind::Time, 8},           {"@P###-###-####P", PictureKind::Pattern, 12},
        {"P###-###-#####P", PictureKind::Pattern, 13}, {"@P###-<#######P", PictureKind::Pattern, 12},
    };
    for (const auto& c : cases) {
        auto p = Picture::parse(c.text);
        // Stops the test at the first picture that fails to parse, since the lines below read the
        // parsed value.
        ASSERT_TRUE(p) << c.text << ": " << p.error();
        EXPECT_EQ(p->kind(), c.kind) << c.text;
        EXPECT_EQ(p->width(), c.width) << c.text;
        // The text is kept as given, with or without "@" and in its own letter case.
        EXPECT_EQ(p->text(), c.text);
    }
    // One flag at a time: a trailing "B" blanks a zero, "_" or a leading "0" in the width turns
    // the thousands separators off, and a "-" in front of the width leaves them on.
    EXPECT_TRUE(Picture("N18.2B").blankWhenZero());
    EXPECT_FALSE(Picture("n_12.2").grouped());
    EXPECT_FALSE(Picture("N04").grouped());
    EXPECT_TRUE(Picture("N04").zeroFilled());
    EXPECT_TRUE(Picture("n-19.2").grouped());
    EXPECT_EQ(Picture("N18.10").places(), 10);
}

TEST(Picture, RefusesInvalidPictures) {
    // The rows cover a missing or unknown letter, a missing or zero width, leftovers after a
    // complete picture, date and time numbers that are not supported, and patterns without a
    // closing "P" or without a digit position. "@n2.2" fails because two decimals already fill the
    // width and leave no room for the point.
    for (const char* bad : {"", "@", "@x5", "@s", "@s0", "@sx", "@s5x", "@n", "@n5.", "@n5.2.1", "@n2.2", "@n--5",
                            "@n5.2Bx", "@n40.31", "@d", "@d3", "@d7", "@d02x", "@t1", "@t", "@P###", "@PabcP", "@P"}) {
        // Each bad picture goes through both ways in: parse reports it as a failed Result, the
        // constructor throws.
        auto p = Picture::parse(bad);
        EXPECT_FALSE(p) << bad;
        EXPECT_NE(p.error().find("Invalid picture"), std::string::npos) << p.error();
        EXPECT_THROW(Picture{bad}, PictureError) << bad;
    }
}

TEST(Picture, FormatsNumbers) {
    struct Case {
        const char* picture;
        const char* value;
        const char* shown;  // before right-alignment in the picture's width
    };
    // Rounding comes before the other decisions: 0.004 in "@N18.2B" becomes zero and is then
    // blanked, 0.005 becomes 0.01 and shows, and -0.004 loses its sign. Halves round away from
    // zero. The sign and the separators count towards the width, so -1234 in "@n5.0" needs the six
    // characters of "-1,234" and gives five "#". In "@N04" the sign takes the place of one zero:
    // -7 shows as "-007".
    const std::vector<Case> cases = {
        {"@n15.2", "1234567.891", "1,234,567.89"},
        {"@n15.2", "-1234.5", "-1,234.50"},
        {"@n15.2", "0.005", "0.01"},
        {"@n15.2", "-0.004", "0.00"},
        {"@n-19.2", "-1234567.5", "-1,234,567.50"},
        {"@n-19.2", "999999999999.99", "999,999,999,999.99"},
        {"@N18.2", "0", "0.00"},
        {"@N18.2", "100", "100.00"},
        {"@N18.2B", "0", ""},
        {"@N18.2B", "0.004", ""},
        {"@N18.2B", "0.005", "0.01"},
        {"@N6B", "0", ""},
        {"@N6", "0", "0"},
        {"@n_12.2", "1234567.8", "1234567.80"},
        {"@n_13.2", "-5", "-5.00"},
        {"@N04", "7", "0007"},
        {"@N04", "1234", "1234"},
        {"@N04", "-7", "-007"},
        {"@N04", "12345", "####"},
        {"@n5.0", "12345", "#####"},  // grouped, "12,345" is too wide
        {"@n5.0", "9999", "9,999"},
        {"@n5.0", "1234.5", "1,235"},
        {"@n5.0", "-1234", "#####"},
        {"@N5", "9999", "9,999"},
        {"@N3", "45", "45"},
        {"@n2", "5", "5"},
        {"@n2", "9.5", "10"},
        {"@n2", "-5", "-5"},
        {"@n1", "-1", "#"},
        {"@n-6", "-12345", "######"},
        {"@N18.10", "1.2345678901", "1.2345678901"},
        {"@N18.10", "1.23456789015", "1.2345678902"},
        {"@N18.10", "1234567.1234567891", "##################"},
        {"@N30.9", "-1234.5", "-1,234.500000000"},
        {"@n14.2", "99999999999.99", "##############"},
        {"@n-19.2", "-9999999999999.99", "###################"},
    };
    for (const auto& c : cases) {
        Picture p(c.picture);
        // The result fills the whole width even when nothing shows: a blanked zero in "@N18.2B" is
        // 18 blanks, not an empty string.
        EXPECT_EQ(p.formatNumber(D(c.value)), rjust(c.shown, p.width())) << c.picture << " " << c.value;
    }
}

TEST(Picture, DeformatsNumbers) {
    struct Case {
        const char* picture;
        const char* text;
        const char* value;  // nullptr: an error
    };
    // No Fit is passed here, and extra decimals are rounded: 1234.565 gives 1234.57 and the
    // negative mirrors it. Empty or blank text is zero, carrying the picture's decimals. Whether a
    // number fits is judged by how it would show, not by the length typed: "99999999999.99" is 14
    // characters, but with separators it needs 17 and "@n14.2" refuses it.
    const std::vector<Case> cases = {
        {"@n15.2", "1,234,567.89", "1234567.89"},
        {"@n15.2", " -1,234.50 ", "-1234.50"},
        {"@n15.2", "+5", "5.00"},
        {"@n15.2", "1234.565", "1234.57"},
        {"@n15.2", "-1234.565", "-1234.57"},
        {"@n15.2", "", "0.00"},
        {"@N18.2B", "   ", "0.00"},
        {"@N04", "0007", "7"},
        {"@n_12.2", "1234567.80", "1234567.80"},
        {"@n5.0", "9999", "9999"},
        {"@n5.0", "12345", nullptr},  // would show as "#####"
        {"@n15.2", "abc", nullptr},
        {"@n15.2", "1.2.3", nullptr},
        {"@n15.2", "12-", nullptr},
        {"@n15.2", "1 234", nullptr},
        {"@n15.2", "-", nullptr},
        {"@n5.0", "123456", nullptr},
        {"@N04", "12345", nullptr},
        {"@n14.2", "99999999999.99", nullptr},
    };
    for (const auto& c : cases) {
        auto r = Picture(c.picture).deformatNumber(c.text);
        if (c.value) {
            ASSERT_TRUE(r) << c.picture << " " << c.text << ": " << r.error();
            EXPECT_EQ(r->toString(), c.value) << c.picture << " " << c.text;
        } else {
            EXPECT_FALSE(r) << c.picture << " " << c.text;
            // The message must quote the text it refuses.
            EXPECT_NE(r.error().find(c.text), std::string::npos) << r.error();
        }
    }
    // What a picture shows reads back as the value it showed.
    for (const char* pic : {"@n15.2", "@n-19.2", "@N18.2B", "@n_12.2", "@N04", "@N18.10", "@n5.0"}) {
        Picture p(pic);
        for (const char* v : {"0", "7", "-7", "1234.5", "-999.994", "0.125"}) {
            std::string shown = p.formatNumber(D(v));
            // An overflow display holds no value to read back. It occurs here for -999.994, which
            // rounds to -1000 and needs six characters in "@n5.0" and five in "@N04".
            if (shown.find('#') != std::string::npos) continue;
            auto back = p.deformatNumber(shown);
            ASSERT_TRUE(back) << pic << " " << shown << ": " << back.error();
            // What returns is the value as rounded for display, not the original: 0.125 comes back
            // as 0.13 with two places and as 0 in "@N04".
            EXPECT_EQ(*back, D(v).round(p.places())) << pic << " " << v;
        }
    }
}

// A number too large for its picture is refused with what fits: the
// largest value the picture shows.
TEST(Picture, ANumberTooLargeIsRefusedWithTheLargestThatFits) {
    struct Case {
        const char* picture;
        const char* typed;
        const char* largest;
    };
    // The largest value follows from the width, the decimals and the separators, and is quoted in
    // the picture's own style. Width 6 with two decimals leaves three digits before the point,
    // hence 999.99, and "2,205.00" would need eight. "@n5.0" spends one of its five characters on
    // the separator and ends at 9,999, while "@N04" has none and reaches 9999.
    const Case cases[] = {
        {"@N6.2", "2205.00", "999.99"},
        {"@N18.2", "1000000000000", "999,999,999,999.99"},
        {"@n5.0", "12345", "9,999"},
        {"@N04", "12345", "9999"},
        {"@n_12.2", "1234567890", "999999999.99"},
    };
    for (const Case& c : cases) {
        const Picture p(c.picture);
        auto r = p.deformatNumber(c.typed);
        ASSERT_FALSE(r) << c.picture;
        EXPECT_EQ(r.error(), std::string("The number \"") + c.typed + "\" is too large: the largest that fits is " +
                                 c.largest)
            << c.picture;
    }
}

// Text typed into an entry is taken exactly as it shows or refused with
// what fits: a digit past the picture's places, or a character past its
// width, is never rounded or cut away, and a "," that stands where no
// thousands separator does (text typed in front of or into a shown amount)
// is not read past. Zeros past the places and trailing blanks change nothing
// and are taken; read from a file (Fit::Trim) the same text is rounded, cut
// or read past the "," as before.
TEST(Picture, TypedTextIsTakenAsItShowsOrRefusedWithWhatFits) {
    struct Case {
        const char* picture;
        const char* typed;
        const char* taken;    // the value stored; nullptr: refused
        std::string refusal;  // the message when refused
        const char* trimmed;  // what Fit::Trim makes of it
    };
    // Builds the expected message from the text without its outer blanks, since that is how the
    // message quotes it: " -1234,5 " appears as "-1234,5".
    auto misplaced = [](const std::string& shown) {
        return "The number \"" + shown +
               "\" has a \",\" out of place: \",\" fits only between groups of three digits left of the point";
    };
    // A "," is accepted only with one to three digits before the first and exactly three after
    // each, so "1,2345", "12,34,567.00" and the empty groups in "1,,234" and "1,234," are refused.
    // Separators are optional, and may be typed even into "@n_12.2", which shows none. Decimals
    // are counted by what they change: "386.00000" is taken with two places, "386.00250" is not.
    const Case cases[] = {
        {"@N18.2", "30003,600.00", nullptr, misplaced("30003,600.00"), "30003600.00"},
        {"@N18.2", "1,2345", nullptr, misplaced("1,2345"), "12345.00"},
        {"@N18.2", "12,34,567.00", nullptr, misplaced("12,34,567.00"), "1234567.00"},
        {"@N18.2", " -1234,5 ", nullptr, misplaced("-1234,5"), "-12345.00"},
        {"@N18.2", ",123", nullptr, misplaced(",123"), "123.00"},
        {"@N18.2", "1,234,", nullptr, misplaced("1,234,"), "1234.00"},
        {"@N18.2", "1,,234", nullptr, misplaced("1,,234"), "1234.00"},
        {"@N18.2", "30,003,600.00", "30003600.00", {}, "30003600.00"},
        {"@N18.2", "3,000.00", "3000.00", {}, "3000.00"},
        {"@N18.2", "1,234.5", "1234.50", {}, "1234.50"},
        {"@N18.2", "3000", "3000.00", {}, "3000.00"},
        {"@n-19.2", "-123,456", "-123456.00", {}, "-123456.00"},
        {"@n_12.2", "1,234.5", "1234.50", {}, "1234.50"},
        {"@n5.0", "9,999", "9999", {}, "9999"},
        {"@n-15.2", "386.00250", nullptr, "The number \"386.00250\" has too many decimals: at most 2 decimals fit",
         "386.00"},
        {"@n-15.2", "0.00842", nullptr, "The number \"0.00842\" has too many decimals: at most 2 decimals fit", "0.01"},
        {"@N6.1", "2.55", nullptr, "The number \"2.55\" has too many decimals: at most 1 decimal fits", "2.6"},
        {"@n5.0", " 12.5 ", nullptr, "The number \"12.5\" has too many decimals: only whole numbers fit", "13"},
        {"@n-15.2", "386.00000", "386.00", {}, "386.00"},
        {"@n-15.2", "386.2", "386.20", {}, "386.20"},
        {"@s2", "SS11", nullptr, "The text \"SS11\" is too long: at most 2 characters fit", "SS"},
        {"@s1", "AB", nullptr, "The text \"AB\" is too long: at most 1 character fits", "A"},
        {"@s2", "S1   ", "S1", {}, "S1"},
        {"@s2", "S1", "S1", {}, "S1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " \"" + c.typed + "\"");
        const Picture p(c.picture);
        // Brings both kinds to one Result of text so that a single loop can compare them. A number
        // is written with the picture's decimals, which is why a typed "3000" is expected as
        // "3000.00" in "@N18.2".
        auto read = [&](Fit fit) -> Result<std::string> {
            if (p.kind() != PictureKind::Number) return p.deformatText(c.typed, fit);
            auto r = p.deformatNumber(c.typed, fit);
            if (!r) return Result<std::string>::failure(r.error());
            return r->toString(p.places());
        };
        const auto exact = read(Fit::Exact);
        if (c.taken) {
            ASSERT_TRUE(exact) << exact.error();
            // Trailing blanks are dropped before comparing, so the check does not depend on
            // whether the result keeps those of "S1   ".
            EXPECT_EQ(rightTrim(*exact), c.taken);
        } else {
            ASSERT_FALSE(exact);
            EXPECT_EQ(exact.error(), c.refusal);
        }
        const auto trimmed = read(Fit::Trim);
        // Fit::Trim must accept each row, including those that Fit::Exact has just refused.
        ASSERT_TRUE(trimmed) << trimmed.error();
        EXPECT_EQ(rightTrim(*trimmed), c.trimmed);
    }
}

// Digits with a second point are refused, typed or read, naming the point
// out of place; text that is no number at all is only invalid.
TEST(Picture, ASecondPointIsAPointOutOfPlace) {
    const Picture rate("@n-14.7");
    // Both fits give the same refusal, because there is no sensible way to round or cut a text
    // with two points. The message quotes it without the outer blanks.
    for (Fit fit : {Fit::Exact, Fit::Trim}) {
        const auto r = rate.deformatNumber(" 1.01.1850000000 ", fit);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), "The number \"1.01.1850000000\" has a \".\" out of place: only one \".\" fits, between "
                             "the whole number and its decimals");
    }
    // Two points here as well, but the letter decides: the text is not made of digits and points
    // alone, so the message about a misplaced point is not used.
    const auto words = rate.deformatNumber("1.a.2", Fit::Exact);
    ASSERT_FALSE(words);
    EXPECT_EQ(words.error(), "Invalid number \"1.a.2\"");
}

TEST(Picture, PlainNumbers) {
    struct Case {
        const char* text;
        const char* value;  // nullptr: an error
    };
    // Without a picture there is no width to exceed and no fixed count of decimals: "12.5" keeps
    // its one decimal and "1,234.50" its two. A "$" and the separators are passed over, and empty
    // or blank text is zero, but a sign must stand in front and needs digits after it.
    const std::vector<Case> cases = {
        {"$1,234.50", "1234.50"}, {" 12 ", "12"}, {"-5", "-5"}, {"", "0"}, {"  ", "0"},
        {"12.5", "12.5"},         {"abc", nullptr}, {"1.2.3", nullptr}, {"5-", nullptr}, {"-", nullptr},
    };
    for (const auto& c : cases) {
        auto r = deformatPlainNumber(c.text);
        // A failure turns into -999, which no row expects, so it shows up as a mismatch instead of
        // reading a value that is not there.
        if (c.value)
            EXPECT_EQ(r.valueOr(D("-999")).toString(), c.value) << c.text << ": " << r.error();
        else
            EXPECT_FALSE(r) << c.text;
    }
}

TEST(Picture, Text) {
    // Text longer than its picture is cut, where a number would show "#". Shorter text is not
    // padded to the width.
    EXPECT_EQ(Picture("@s3").formatText("ABCDEF"), "ABC");
    EXPECT_EQ(Picture("@s10").formatText("AB"), "AB");
    EXPECT_EQ(Picture("@s3").deformatText("ABCDEF").valueOr("?"), "ABC");
    EXPECT_EQ(Picture("@S1000").deformatText("a, \"b\"").valueOr("?"), "a, \"b\"");
    // Widths are characters: "é" is one, and never cut in half.
    EXPECT_EQ(Picture("@s4").formatText("Café crème"), "Café");
    // In UTF-8 the "ë" takes two bytes, so a cut after three bytes would split it. Three
    // characters make four bytes here.
    EXPECT_EQ(Picture("@s3").deformatText("Noël").valueOr("?"), "Noë");
}

TEST(Picture, Dates) {
    const int32_t day = dayNumber(2004, 3, 5);
    struct Case {
        const char* picture;
        const char* shown;
    };
    // One day in each layout: 1, 2 and 4 put the month first, 5 and 6 the day. The leading "0" in
    // the picture pads only the first part; the second keeps two digits either way, as in
    // "3/05/2004". 1 and 5 show two digits of the year.
    const std::vector<Case> cases = {
        {"@d02", "03/05/2004"}, {"@d2", "3/05/2004"},  {"@d02B", "03/05/2004"}, {"@d06", "05/03/2004"},
        {"@d6", "5/03/2004"},   {"D6B", "5/03/2004"},  {"@d01", "03/05/04"},    {"@d1", "3/05/04"},
        {"@d05", "05/03/04"},   {"@d5", "5/03/04"},    {"@D4", "March 5, 2004"}, {"@d05B", "05/03/04"},
    };
    for (const auto& c : cases) {
        Picture p(c.picture);
        EXPECT_EQ(p.formatDate(day), c.shown) << c.picture;
        // No date shows as an empty string, not as blanks of the picture's width.
        EXPECT_EQ(p.formatDate(kNoDate), "") << c.picture;
        // With 2025 as the second argument, the "04" of a two-digit year must come back as 2004.
        auto back = p.deformatDate(c.shown, 2025);
        ASSERT_TRUE(back) << c.picture << ": " << back.error();
        EXPECT_EQ(*back, day) << c.picture;
        // Empty text is a success that means no date; a refusal would show as -1.
        EXPECT_EQ(p.deformatDate("", 2025).valueOr(-1), kNoDate) << c.picture;
    }
    // Every day of a leap-year span reads back through every numeric picture.
    for (const char* pic : {"@d01", "@d02", "@d05", "@d06", "@d1", "@d2", "@d5", "@d6", "@D4"}) {
        Picture p(pic);
        // The 122 days cross a year's end and include 29 February, with one- and two-digit days
        // and months. The first day that does not read back ends the test.
        for (int32_t d = dayNumber(2023, 12, 1); d <= dayNumber(2024, 3, 31); ++d)
            ASSERT_EQ(p.deformatDate(p.formatDate(d), 2025).valueOr(-1), d) << pic << " " << p.formatDate(d);
    }
    // The form is right but the day does not exist, so it must be refused rather than carried over
    // into March.
    auto bad = Picture("@d06").deformatDate("31/02/2024");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error().find("31/02/2024"), std::string::npos);
    EXPECT_FALSE(Picture("@d02B").deformatDate("garbage"));
    // "@D4" expects the month's name and does not fall back to a numeric date.
    EXPECT_FALSE(Picture("@D4").deformatDate("05/03/2004"));
}

TEST(Picture, Times) {
    // The hour has one digit so that "@T04" and "@T4" differ; minutes and seconds keep their zero
    // in both.
    const int32_t t = timeOf(9, 5, 7);
    EXPECT_EQ(Picture("@T04").formatTime(t), "09:05:07");
    EXPECT_EQ(Picture("@T4").formatTime(t), "9:05:07");
    // Hours run on a 24-hour clock: two in the afternoon is 14, not 2.
    EXPECT_EQ(Picture("@T4").formatTime(timeOf(14, 0)), "14:00:00");
    EXPECT_EQ(Picture("@T04").formatTime(kNoTime), "");
    EXPECT_EQ(Picture("@T04").deformatTime("09:05:07").valueOr(-1), t);
    EXPECT_EQ(Picture("@T4").deformatTime("9:05:07").valueOr(-1), t);
    // As with dates, empty text means no time and is not an error.
    EXPECT_EQ(Picture("@T4").deformatTime("").valueOr(-1), kNoTime);
    EXPECT_FALSE(Picture("@T04").deformatTime("25:00:00"));
}

TEST(Picture, Patterns) {
    struct Case {
        const char* picture;
        const char* stored;
        const char* shown;
    };
    // Stored digits are placed from the right, and positions left over show "0" for "#" and a
    // blank for "<". So "5" in "<<<-###" gives three blanks, the "-" and "005", and "1005" puts
    // its 1 in the last "<". Blanks in the stored text are skipped. Eleven digits for ten
    // positions fill the whole width of 12 with "#", separators included, and text without digits
    // shows nothing at all.
    const std::vector<Case> cases = {
        {"@P###-###-####P", "1234567890", "123-456-7890"},
        {"@P###-###-####P", "0211234567", "021-123-4567"},
        {"@P###-###-####P", "5551234", "000-555-1234"},  // fills from the right
        {"@P###-###-####P", "555 1234", "000-555-1234"},
        {"@P###-###-####P", "12345678901", "############"},
        {"@P###-###-####P", "", ""},
        {"@P###-###-####P", "   ", ""},
        {"@P###-<#######P", "12345678", "000-12345678"},
        {"@P###-<#######P", "2345678", "000- 2345678"},  // "<" blank while a leading zero
        {"@P###-<#######P", "02112345678", "021-12345678"},
        {"@P<<<-###P", "5", "   -005"},
        {"@P<<<-###P", "1005", "  1-005"},
    };
    for (const auto& c : cases) {
        Picture p(c.picture);
        std::string shown = p.formatText(c.stored);
        EXPECT_EQ(shown, c.shown) << c.picture << " " << c.stored;
        // The overflow display cannot be read back: "#" is not among the characters a pattern
        // accepts.
        if (shown.find('#') != std::string::npos) continue;
        // De-formatting gives digits only, which show the same again.
        auto back = p.deformatText(shown);
        ASSERT_TRUE(back) << c.picture << " " << shown << ": " << back.error();
        EXPECT_EQ(back->find_first_not_of("0123456789"), std::string::npos) << *back;
        // The digits read back need not equal those stored, as the zeros filled in are now part of
        // them: "5551234" returns as "0005551234". Only the display must stay the same.
        EXPECT_EQ(p.formatText(*back), shown) << c.picture << " " << *back;
    }

    // What an entry stores of the text typed, or why it refuses it: what fits,
    // never the picture.
    struct Back {
        const char* picture;
        const char* text;
        const char* digits;  // nullptr: refused with `error`
        const char* error = "";
    };
    // The common ending of messages for pictures whose only separator is "-". The list of accepted
    // characters follows the picture, so the rows with parentheses or without separators spell out
    // their own.
    const char* const chars = " holds a character that does not fit: only digits, blanks and \"-\" fit";
    // Digits are stored as typed, without filling up: "555-1234" gives seven. A blank standing at
    // a "<" position counts as a zero, so "000- 2345678" gives eleven digits, while blanks used as
    // separators are dropped.
    const std::vector<Back> backs = {
        {"@P###-###-####P", "123-456-7890", "1234567890"},
        {"@P###-###-####P", "1234567890", "1234567890"},
        {"@P###-###-####P", "123 456 7890", "1234567890"},
        {"@P###-###-####P", "555-1234", "5551234"},
        {"@P###-###-####P", "", ""},
        {"@P###-<#######P", "000- 2345678", "00002345678"},
        {"@P###-<#######P", "0161 496 0101", "01614960101"},
        {"@P###-###-####P", "(123) 456-7890", nullptr, "The number \"(123) 456-7890\""},
        {"@P###-###-####P", "12a-456-7890", nullptr, "The number \"12a-456-7890\""},
        {"@P###-###-####P", "###-###-####", nullptr, "The number \"###-###-####\""},
        {"@P###-###-####P", "123-456-78901", nullptr,
         "The number \"123-456-78901\" has too many digits: at most 10 digits fit"},
        {"@P###-###-####P", " 0161 496 0101 ", nullptr,
         "The number \"0161 496 0101\" has too many digits: at most 10 digits fit"},
        {"@P###-<#######P", "0161 496 01012", nullptr,
         "The number \"0161 496 01012\" has too many digits: at most 11 digits fit"},
        {"@P#P", "12", nullptr, "The number \"12\" has too many digits: at most 1 digit fits"},
        {"@P(###) ###-####P", "(123) 456/7890", nullptr,
         "The number \"(123) 456/7890\" holds a character that does not fit: only digits, blanks, \"(\", \")\" "
         "and \"-\" fit"},
        {"@P####P", "12-34", nullptr,
         "The number \"12-34\" holds a character that does not fit: only digits and blanks fit"},
    };
    for (const auto& b : backs) {
        // Patterns do not differ by fit: even Fit::Trim refuses surplus digits or characters and
        // cuts nothing.
        for (const Fit fit : {Fit::Trim, Fit::Exact}) {
            auto r = Picture(b.picture).deformatText(b.text, fit);
            if (b.digits) {
                EXPECT_EQ(r.valueOr("?"), b.digits) << b.text << ": " << r.error();
                continue;
            }
            ASSERT_FALSE(r) << b.text;
            std::string expected = b.error;
            // A message that already says what fits contains " fit" and stays as it is; one that
            // ends after the quoted text gets the common ending.
            if (expected.find(" fit") == std::string::npos) expected += chars;
            EXPECT_EQ(r.error(), expected) << b.picture;
        }
    }
}

// Asking a picture for another kind of value throws, also from deformatNumber, which reports bad
// text through its Result. A caller therefore has to check the kind before choosing the method.
TEST(Picture, WrongKindOfValueIsAProgrammingError) {
    EXPECT_THROW(Picture("@n5").formatDate(4), PictureError);
    EXPECT_THROW(Picture("@d06").formatNumber(D("1")), PictureError);
    EXPECT_THROW(Picture("@s5").formatTime(1), PictureError);
    EXPECT_THROW(Picture("@T04").formatText("x"), PictureError);
    EXPECT_THROW(Picture("@s5").deformatNumber("1"), PictureError);
}

}  // namespace
}  // namespace qm
