#pragma once
// Display pictures: how a value is shown as text, and how text typed or read
// back is turned into a value again (de-formatting).
//
// A picture is written "@" + a type letter + options; the "@" may be left
// out, and upper and lower case mean the same. Parse it once into a Picture
// and use that for every value.
//
//   @sN        text in N positions: the first N characters of the value.
//   @nW.D      number in W positions with D decimals (".D" may be left out
//              for whole numbers), right-aligned, digits grouped by
//              thousands with ",". Options between the letter and the width:
//                "-"  sign position: a negative value gets a leading "-".
//                     A negative value gets its minus in every number
//                     picture, so "-" changes nothing; it is accepted as the
//                     pictures are written.
//                "_"  no thousands separators (n_12.2).
//                "0"  leading zeros up to the width, no separators (N04).
//              A trailing "B" shows zero as blank (W blanks).
//              A value that does not fit in W positions shows as W "#"
//              characters, so a wrong figure is never printed.
//   @dN        date, N = 1 mm/dd/yy, 2 mm/dd/yyyy, 5 dd/mm/yy, 6 dd/mm/yyyy.
//              With a leading zero (@d01, @d02, @d05, @d06) the first field
//              keeps its leading zero; without it (@d1 ...) it does not. The
//              second field always has two digits.
//   @d4        long date "January 5, 2024".
//   @T04, @T4  time hh:mm:ss; @T4 drops the leading zero of the hour.
//              Dates and times take a trailing "B" as well. A zero date or
//              time (no date, no time) always shows blank: day 0 is no real
//              date, so the "B" changes nothing for these kinds.
//   @P...P     pattern: "#" a digit, "<" a digit shown blank while it is a
//              leading zero, every other character stands as written. The
//              value is text holding digits; its digits are read as a number
//              (other characters skipped) and fill the digit positions from
//              the right. A value without digits shows as "". More digits
//              than positions show as a run of "#" over the whole pattern.
//
// De-formatting returns a Result: the value, or an error text naming the
// input. Blank text de-formats to zero (numbers), no date / no time, or ""
// (text and patterns); anything that is not a value of the picture is an
// error, never a silent zero.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "qm/decimal.h"
#include "qm/result.h"

namespace qm {

// An invalid picture string given to Picture(text), or a value of the wrong
// kind given to a picture (a date to a number picture).
class PictureError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class PictureKind { String, Number, Date, Time, Pattern };

// How de-formatting takes text that holds more than the picture keeps:
// `Trim` rounds a number to the picture's places and cuts text to its width
// (text read from files and queries); `Exact` refuses it with what fits
// (text typed into an entry, where what is on show must be what is stored).
// `Exact` also refuses a number whose "," do not stand between groups of
// three digits left of the point ("30003,600.00"), which `Trim` reads past.
enum class Fit { Trim, Exact };

class Picture {
public:
    // Throws PictureError when `text` is not a valid picture.
    explicit Picture(std::string_view text);
    static Result<Picture> parse(std::string_view text);

    PictureKind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    // Positions the picture shows at most (string N, number W, the longest
    // date or time text, the pattern's length).
    int width() const { return width_; }
    bool blankWhenZero() const { return blank_; }
    // Number pictures.
    int places() const { return places_; }
    bool grouped() const { return grouped_; }
    bool zeroFilled() const { return zeroFill_; }

    // Number picture: the value right-aligned in width() positions.
    std::string formatNumber(const Decimal& value) const;
    // Date picture: the day number as text ("" for 0).
    std::string formatDate(int32_t day) const;
    // Time picture: the time number as text ("" for 0).
    std::string formatTime(int32_t time) const;
    // String picture: the first N characters. Pattern picture: the digits of
    // `value` laid into the pattern.
    std::string formatText(std::string_view value) const;

    // Number picture: the largest value it shows (all nines, "999.99" for
    // @N6.2).
    Decimal largest() const;
    // Number picture: text with optional sign, "," separators and point,
    // rounded half away from zero to the picture's places (Fit::Exact: a
    // digit other than 0 past them, or a "," out of its place, is an error).
    // Text that does not fit the picture's width is an error.
    Result<Decimal> deformatNumber(std::string_view text, Fit fit = Fit::Trim) const;
    // Date picture: the day number of a date written in the picture's layout
    // (see parseDate / parseLongDate in datetime.h; `referenceYear` 0 is the
    // current year, for two-digit years).
    Result<int32_t> deformatDate(std::string_view text, int referenceYear = 0) const;
    // Time picture: the time number of "h:mm" or "h:mm:ss".
    Result<int32_t> deformatTime(std::string_view text) const;
    // String picture: the text cut to N (Fit::Exact: text past N, other
    // than trailing blanks, is an error). Pattern picture: the digits only;
    // the text is either laid out as the pattern (literals in place, "<"
    // positions possibly blank) or digits with blanks and the pattern's
    // literal characters.
    Result<std::string> deformatText(std::string_view text, Fit fit = Fit::Trim) const;

private:
    Picture() = default;
    void require(PictureKind k, const char* what) const;
    // Pattern picture: what a refused text may hold, as the message says it:
    // "digits, blanks and" its literal characters, each quoted.
    std::string whatFits() const;

    std::string text_;
    PictureKind kind_ = PictureKind::String;
    int width_ = 0;
    bool blank_ = false;
    // number
    int places_ = 0;
    bool grouped_ = true;
    bool zeroFill_ = false;
    // date: 1, 2, 4, 5, 6; date and time: leading zero on the first field
    int dateForm_ = 0;
    bool padFirst_ = true;
    // pattern body between "P" and "P"
    std::string pattern_;
    int digitPositions_ = 0;
};

// A number written without a picture, as imported text carries it: only the
// digits, the decimal point and the sign count; every other character
// (blanks, separators, currency signs) is dropped. Blank text gives 0; text
// without any digit, or whose digits, point and sign do not make a number
// ("1.2.3", "5-"), is an error.
Result<Decimal> deformatPlainNumber(std::string_view text);

}  // namespace qm
