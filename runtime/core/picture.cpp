/*
 * Turns a picture string into a description of its options once, then uses that description both
 * to show values as text and to read text back. Control starts in the parser, which hands out a
 * picture only after every check for its kind has passed, so the other methods rely on its width,
 * places and pattern without testing them again. Reading a number formats the rounded result to
 * learn whether it fits, so showing and reading share one width rule. Unusable text comes back as
 * a failed Result, while a picture of the wrong kind throws.
 */
#include "qm/picture.h"

#include <algorithm>
#include <vector>

#include "qm/datetime.h"
#include "qm/fixedstring.h"
#include "qm/textcheck.h"

namespace qm {

namespace {

// Folds ASCII only and ignores the locale, so the bytes of UTF-8 characters pass through
// unchanged.
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }
// A plain range test: std::isdigit is undefined for negative char values, which UTF-8 bytes can
// have.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Input reaches the error texts through this helper, which keeps only the first 40 characters and
// writes control characters out.
std::string quoted(std::string_view t) { return quoteText(t); }

// Strips tabs as well as blanks, unlike rightTrim and isBlank. The result is a view into the
// caller's text and lives no longer than that text.
std::string_view trim(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

// Reads a run of digits at the front of `t` into `out`; false when there is none
// or it is implausibly long.
bool readNumber(std::string_view& t, int& out) {
    size_t n = 0;
    while (n < t.size() && isDigit(t[n])) ++n;
    // With at most four digits the value stays within 9999, so the sum below cannot overflow an
    // int. On failure neither `t` nor `out` has been changed.
    if (n == 0 || n > 4) return false;
    out = 0;
    for (size_t i = 0; i < n; ++i) out = out * 10 + (t[i] - '0');
    t.remove_prefix(n);
    return true;
}

// Whether every "," of a number's text (digits, "," and "." after an
// optional sign, with no "," past the point) stands between groups of three
// digits: "1,234,567.5" and "1234" are, "1,2345", "12,34,567" and ",123" are
// not.
bool separatorsInPlace(std::string_view t) {
    // Expects text already trimmed and accepted as a number; on its own this checks only where the
    // commas stand, not what the other characters are.
    if (!t.empty() && (t.front() == '-' || t.front() == '+')) t.remove_prefix(1);
    const std::string_view whole = t.substr(0, t.find('.'));
    const size_t first = whole.find(',');
    if (first == std::string_view::npos) return true;
    if (first == 0 || first > 3) return false;
    // Steps from one expected comma to the next, four places on. "1,2345" fails at its second
    // step, where "5" stands in place of a comma; "12,34,567" fails at its first, because the
    // three characters after the comma are "34,".
    for (size_t at = first; at < whole.size(); at += 4)
        if (whole[at] != ',' || whole.size() - at < 4 || whole.substr(at + 1, 3).find(',') != std::string_view::npos)
            return false;
    return true;
}

// Has to run before the width or format number is read, since those readers expect nothing but
// digits up to the end of the text.
bool takeBlankSuffix(std::string_view& t) {
    if (!t.empty() && lower(t.back()) == 'b') {
        t.remove_suffix(1);
        return true;
    }
    return false;
}

}  // namespace

Result<Picture> Picture::parse(std::string_view text) {
    // Quotes the whole picture as given, not `t`, which shrinks as its parts are consumed.
    auto bad = [&](const std::string& why) {
        return Result<Picture>::failure("Invalid picture " + quoted(text) + ": " + why);
    };
    Picture p;
    p.text_ = std::string(text);
    std::string_view t = text;
    if (!t.empty() && t.front() == '@') t.remove_prefix(1);
    if (t.empty()) return bad("no picture type");
    char type = lower(t.front());
    t.remove_prefix(1);

    switch (type) {
        case 's': {
            p.kind_ = PictureKind::String;
            // Each kind must use up its text entirely, so leftovers such as the "x" in "@s10x"
            // make the picture invalid instead of being dropped.
            if (!readNumber(t, p.width_) || p.width_ < 1 || !t.empty()) return bad("expected @s and a length");
            return p;
        }
        case 'n': {
            p.kind_ = PictureKind::Number;
            p.blank_ = takeBlankSuffix(t);
            // `sign` serves only to catch a "-" given twice and is not kept in the picture. The
            // two options may come in either order.
            bool sign = false, noGroup = false;
            while (!t.empty() && (t.front() == '-' || t.front() == '_')) {
                bool& flag = t.front() == '-' ? sign : noGroup;
                if (flag) return bad("option given twice");
                flag = true;
                t.remove_prefix(1);
            }
            // A zero counts as the fill option only when another digit follows: "n04" is width 4
            // with zero fill, while "n0" is width 0 and is refused below.
            if (t.size() > 1 && t.front() == '0' && isDigit(t[1])) {
                p.zeroFill_ = true;
                t.remove_prefix(1);
            }
            p.grouped_ = !noGroup && !p.zeroFill_;
            if (!readNumber(t, p.width_) || p.width_ < 1) return bad("expected a width");
            if (!t.empty() && t.front() == '.') {
                t.remove_prefix(1);
                if (!readNumber(t, p.places_)) return bad("expected decimal places after the point");
            }
            if (!t.empty()) return bad("unexpected " + quoted(t));
            if (p.places_ > Decimal::kMaxScale) return bad("too many decimal places");
            // Room is needed for one whole digit, the point and the places, so two places need a
            // width of at least 4, as in "9.99".
            if (p.places_ > 0 && p.width_ < p.places_ + 2) return bad("the width leaves no room for the places");
            return p;
        }
        case 'd': {
            p.kind_ = PictureKind::Date;
            p.blank_ = takeBlankSuffix(t);
            // Same rule as for numbers: in "01" the zero is a flag and 1 the format, while a lone
            // "0" is read as format 0 and refused.
            p.padFirst_ = t.size() > 1 && t.front() == '0';
            if (p.padFirst_) t.remove_prefix(1);
            if (!readNumber(t, p.dateForm_) || !t.empty()) return bad("expected @d and a format number");
            switch (p.dateForm_) {
                case 1: case 5: p.width_ = 8; break;
                case 2: case 6: p.width_ = 10; break;
                case 4: p.width_ = 18; break;  // "September 30, 2024"
                default: return bad("unknown date format " + std::to_string(p.dateForm_));
            }
            return p;
        }
        case 't': {
            p.kind_ = PictureKind::Time;
            p.blank_ = takeBlankSuffix(t);
            p.padFirst_ = t.size() > 1 && t.front() == '0';
            if (p.padFirst_) t.remove_prefix(1);
            int form = 0;
            if (!readNumber(t, form) || !t.empty()) return bad("expected @t and a format number");
            if (form != 4) return bad("unknown time format " + std::to_string(form));
            p.width_ = 8;
            return p;
        }
        case 'p': {
            p.kind_ = PictureKind::Pattern;
            // Only the closing letter is folded for the comparison; the pattern body keeps its
            // literals in the case they were written.
            if (t.empty() || lower(t.back()) != 'p') return bad("a pattern must end with P");
            t.remove_suffix(1);
            p.pattern_ = std::string(t);
            for (char c : t)
                if (c == '#' || c == '<') ++p.digitPositions_;
            if (p.digitPositions_ == 0) return bad("a pattern needs a digit position (# or <)");
            // The pattern's width is its length in bytes, the unit in which patterns are walked
            // when formatting and reading back.
            p.width_ = int(t.size());
            return p;
        }
        default:
            return bad("unknown picture type");
    }
}

// For pictures fixed in the program: a bad one throws here, where parse() would return the reason
// to the caller.
Picture::Picture(std::string_view text) {
    auto r = parse(text);
    if (!r) throw PictureError(r.error());
    *this = *r;
}

// Guards against a caller's mistake rather than bad input, hence an exception and not a failed
// Result.
void Picture::require(PictureKind k, const char* what) const {
    if (kind_ != k) throw PictureError("picture " + quoted(text_) + " is not a " + what + " picture");
}

std::string Picture::formatNumber(const Decimal& value) const {
    require(PictureKind::Number, "number");
    const size_t w = size_t(width_);
    // Rounding comes first, so the zero test, the sign and the width all judge the figure as
    // shown: 0.004 with two places counts as zero and goes blank under "B".
    Decimal r = value.round(places_);
    if (blank_ && r.isZero()) return std::string(w, ' ');
    const std::string plain = r.abs().toString();  // digits with exactly places_ places
    // Index of the decimal point in `plain`, which is also the number of whole digits: "1234.50"
    // with two places gives 7 - 2 - 1 = 4. Without places there is no point, and the index is the
    // end of the text.
    const size_t point = places_ > 0 ? plain.size() - size_t(places_) - 1 : plain.size();
    const bool neg = r.isNegative();
    // The figure: sign, zero fill, the whole part (grouped), the places.
    const size_t commas = grouped_ && point > 0 ? (point - 1) / 3 : 0;
    // Counts the positions needed before anything is written. For -1234.5 under @n10.2 that is 4
    // digits, 1 comma, 3 for ".50" and 1 for the sign, so 9, leaving one blank in front; under
    // @n8.2 the same value shows as eight "#".
    size_t figure = point + commas + (plain.size() - point) + (neg ? 1 : 0);
    const size_t fill = zeroFill_ && figure < w ? w - figure : 0;
    figure += fill;
    // Too wide for the picture: show the overflow mark instead of a cut figure.
    if (figure > w) return std::string(w, '#');
    std::string out;
    out.reserve(w);
    out.append(w - figure, ' ');
    // The sign goes before the fill zeros, so -7 under @n04 becomes "-007".
    if (neg) out.push_back('-');
    out.append(fill, '0');
    for (size_t i = 0; i < point; ++i) {
        // Places a comma wherever a multiple of three whole digits remains: in "1234" that is
        // before the "2". The count must agree with `commas` above, or the result would not be `w`
        // long.
        if (grouped_ && i > 0 && (point - i) % 3 == 0) out.push_back(',');
        out.push_back(plain[i]);
    }
    out.append(plain, point, std::string::npos);
    return out;
}

std::string Picture::formatDate(int32_t day) const {
    require(PictureKind::Date, "date");
    if (day == kNoDate) return {};
    if (dateForm_ == 4) return formatLongDate(day);
    DateLayout l;
    // Form 4 has already returned, so only the day-first forms 5 and 6 are left at or above 5.
    l.dayFirst = dateForm_ >= 5;
    l.fourDigitYear = dateForm_ == 2 || dateForm_ == 6;
    l.padFirst = padFirst_;
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return qm::formatDate(day, l);
}

std::string Picture::formatTime(int32_t time) const {
    require(PictureKind::Time, "time");
    return qm::formatTime(time, padFirst_);
}

std::string Picture::formatText(std::string_view value) const {
    if (kind_ == PictureKind::String) return cutToWidth(value, size_t(width_));
    require(PictureKind::Pattern, "text or pattern");
    // The value read as a number: its digits without leading zeros.
    std::string digits;
    for (char c : value)
        if (isDigit(c) && !(digits.empty() && c == '0')) digits.push_back(c);
    // Looks at `value` and not at `digits`, which has lost its leading zeros: "000" leaves
    // `digits` empty but is still a value of zero and must be shown.
    bool anyDigit = false;
    for (char c : value) anyDigit = anyDigit || isDigit(c);
    if (!anyDigit) return {};
    const size_t positions = size_t(digitPositions_);
    if (digits.size() > positions) return std::string(pattern_.size(), '#');
    // Filled to one digit per position, so the walk below can take the next digit at each position
    // without running past the end.
    digits.insert(0, positions - digits.size(), '0');
    std::string out;
    size_t next = 0;
    bool leading = true;
    for (char c : pattern_) {
        if (c != '#' && c != '<') {
            out.push_back(c);
            continue;
        }
        char d = digits[next++];
        if (d != '0') leading = false;
        // A zero is blanked only at "<" and only before the first other digit. Under "<#-##",
        // "105" shows as " 1-05" and "5" as " 0-05", since "#" prints its zero.
        out.push_back(c == '<' && leading && d == '0' ? ' ' : d);
    }
    return out;
}

Result<Decimal> Picture::deformatNumber(std::string_view text, Fit fit) const {
    require(PictureKind::Number, "number");
    std::string_view t = trim(text);
    // The zero for blank text carries the picture's own number of places.
    if (t.empty()) return Decimal::fromScaled(0, places_);
    auto d = Decimal::tryParse(t);
    if (!d) {
        // Digits with a second point ("1.01.1850000000") are a number with
        // a point out of place, said as a "," out of place is.
        const bool numberLike = std::all_of(t.begin(), t.end(), [](char c) {
            return isDigit(c) || c == '.' || c == ',' || c == '-' || c == '+' || c == ' ';
        });
        if (numberLike && std::count(t.begin(), t.end(), '.') > 1)
            return Result<Decimal>::failure("The number " + quoted(t) +
                                            " has a \".\" out of place: only one \".\" fits, between the whole "
                                            "number and its decimals");
        return Result<Decimal>::failure("Invalid number " + quoted(text));
    }
    // A "," typed where no thousands separator stands ("30003,600.00", text
    // typed in front of a shown amount) makes a number other than the one
    // the entry shows to the eye: it is refused, not read past.
    if (fit == Fit::Exact && !separatorsInPlace(t))
        return Result<Decimal>::failure("The number " + quoted(t) +
                                        " has a \",\" out of place: \",\" fits only between groups of three digits "
                                        "left of the point");
    Decimal r = d->round(places_);
    // Compares values before and after rounding: under Exact with two places "1.255" is refused,
    // while Trim goes on with the rounded number.
    if (fit == Fit::Exact && r != *d) {
        const std::string fits = places_ == 0   ? "only whole numbers fit"
                                 : places_ == 1 ? "at most 1 decimal fits"
                                                : "at most " + std::to_string(places_) + " decimals fit";
        return Result<Decimal>::failure("The number " + quoted(t) + " has too many decimals: " + fits);
    }
    // A "#" in front can only be the overflow mark, and the text is never empty because the width
    // is at least 1. The rounded value is tested, so under @n6.2 "999.996" becomes 1000.00 and is
    // refused as too large.
    if (formatNumber(r).front() == '#')
        return Result<Decimal>::failure("The number " + quoted(trim(text)) + " is too large: the largest that fits is " +
                                        std::string(trim(formatNumber(largest()))));
    return r;
}

Decimal Picture::largest() const {
    require(PictureKind::Number, "number");
    // All nines, with as many whole digits as the width leaves room for.
    for (int whole = std::min(width_, 30); whole >= 0; --whole) {
        const Decimal d = Decimal::parse(std::string(std::size_t(std::max(whole, 1)), whole > 0 ? '9' : '0') +
                                         (places_ > 0 ? "." + std::string(std::size_t(places_), '9') : ""));
        if (formatNumber(d).front() != '#') return d;
    }
    return Decimal::fromScaled(0, places_);
}

Result<int32_t> Picture::deformatDate(std::string_view text, int referenceYear) const {
    require(PictureKind::Date, "date");
    if (dateForm_ == 4) return parseLongDate(text, referenceYear);
    DateLayout l;
    l.dayFirst = dateForm_ >= 5;
    l.fourDigitYear = dateForm_ == 2 || dateForm_ == 6;
    l.padFirst = padFirst_;
    return parseDate(text, l, referenceYear);
}

Result<int32_t> Picture::deformatTime(std::string_view text) const {
    require(PictureKind::Time, "time");
    return parseTime(text);
}

// For the pattern "##-##/##" this gives: digits, blanks, "-" and "/". Repeated literals are listed
// once, and a blank literal is already covered by the word "blanks".
std::string Picture::whatFits() const {
    std::vector<std::string> parts = {"digits", "blanks"};
    for (char c : pattern_)
        if (c != '#' && c != '<' && c != ' ') {
            const std::string q = quoted(std::string_view(&c, 1));
            if (std::find(parts.begin(), parts.end(), q) == parts.end()) parts.push_back(q);
        }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += i + 1 == parts.size() ? " and " : ", ";
        out += parts[i];
    }
    return out;
}

Result<std::string> Picture::deformatText(std::string_view text, Fit fit) const {
    if (kind_ == PictureKind::String) {
        // Trailing blanks do not count toward the length, so text padded beyond the width still
        // passes and is cut below.
        if (fit == Fit::Exact && charCount(rightTrim(text)) > size_t(width_))
            return Result<std::string>::failure("The text " + quoted(rightTrim(text)) + " is too long: at most " +
                                                std::to_string(width_) +
                                                (width_ == 1 ? " character fits" : " characters fit"));
        return cutToWidth(text, size_t(width_));
    }
    // `fit` plays no part from here on: patterns are read the same way under Trim and Exact.
    require(PictureKind::Pattern, "text or pattern");
    if (isBlank(text)) return std::string();

    // Laid out as the pattern: literals in place, digits (or blanks in "<"
    // positions, which are leading zeros) in the digit positions.
    std::string_view t = rightTrim(text);
    if (t.size() <= pattern_.size()) {
        std::string digits;
        bool fits = true;
        for (size_t i = 0; i < pattern_.size() && fits; ++i) {
            // Places past the end of the text read as blanks, so a blank literal at the end of the
            // pattern still matches after the right trim removed it.
            char p = pattern_[i], c = i < t.size() ? t[i] : ' ';
            if (p == '#' || p == '<') {
                fits = isDigit(c) || (p == '<' && c == ' ');
                digits.push_back(c == ' ' ? '0' : c);
            } else {
                fits = c == p;
            }
        }
        // This reading returns one digit per position, zeros included: " 1-05" under "<#-##" gives
        // "0105". The looser reading below returns digits as typed, so "105" stays "105";
        // formatText shows both alike.
        if (fits) return digits;
    }

    // Otherwise digits with blanks and the pattern's own literal characters.
    // A refusal says what fits, in the words of the number entries.
    std::string digits;
    for (char c : text) {
        if (isDigit(c))
            digits.push_back(c);
        else if (c != ' ' && (c == '#' || c == '<' || pattern_.find(c) == std::string::npos))
            return Result<std::string>::failure("The number " + quoted(trim(text)) +
                                                " holds a character that does not fit: only " + whatFits() +
                                                " fit");
    }
    if (digits.size() > size_t(digitPositions_))
        return Result<std::string>::failure("The number " + quoted(trim(text)) + " has too many digits: at most " +
                                            std::to_string(digitPositions_) +
                                            (digitPositions_ == 1 ? " digit fits" : " digits fit"));
    return digits;
}

// Keeps digits, points and minus signs in their order and lets the number parser judge the rest:
// "$ 1,234.50" is read as "1234.50". A "+" is dropped like other characters.
Result<Decimal> deformatPlainNumber(std::string_view text) {
    std::string kept;
    bool anyDigit = false;
    for (char c : text) {
        if (isDigit(c) || c == '.' || c == '-') kept.push_back(c);
        anyDigit = anyDigit || isDigit(c);
    }
    // Blank text has to be settled before the digit test, which would otherwise report it as an
    // error.
    if (isBlank(text)) return Decimal();
    if (!anyDigit) return Result<Decimal>::failure("Invalid number " + quoted(text) + ": no digits");
    auto d = Decimal::tryParse(kept);
    if (!d) return Result<Decimal>::failure("Invalid number " + quoted(text));
    return *d;
}

}  // namespace qm
