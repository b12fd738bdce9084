/*
 * Cuts comma-separated count files into lines and fields. open() judges the first block and keeps
 * a refusal text for a file that is no text. nextLine() loads one line into line_, converted to
 * UTF-8 where that is possible, and nextField() walks along it by moving pos_ and copying each
 * piece into field_. applyPicture() and number() work on field_, so they must run before the next
 * cut. The free functions do the conversions and keep no state.
 */
#include "qm/inv/countreader.h"

#include "qm/fixedstring.h"
#include "qm/picture.h"
#include "qm/textcheck.h"

namespace qm::inv {

namespace {
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::size_t kNoField = std::string::npos;
constexpr std::size_t kSample = 64 * 1024;  // what the kind of a file is told from

// NUL counts as a control character; bytes from 0x80 up do not, so accented letters never weigh
// against a file.
bool isControl(unsigned char c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v' && c != 0x1A) || c == 0x7F;
}

// Why the first block of a file is no text a count file can be.
std::string notTextOf(std::string_view head, const std::string& path) {
    using namespace std::string_view_literals;
    const std::string file = "The file " + printable(path);
    const std::string utf16 =
        file + " is UTF-16 text: save it as CSV (comma delimited) in UTF-8 or ANSI text, then import that file.";
    const std::string binary = file +
                               " is not a text file: import the comma-separated text (CSV) that the scanner's "
                               "software writes, or save a spreadsheet as CSV (comma delimited) first.";
    // The little-endian UTF-32 mark begins with the UTF-16 one, so it has to be tested first. The
    // sv suffix keeps the NULs of the literal, where a plain C string would end.
    if (head.starts_with("\xFF\xFE\0\0"sv) || head.starts_with("\0\0\xFE\xFF"sv)) return binary;  // UTF-32
    if (head.starts_with("\xFF\xFE"sv) || head.starts_with("\xFE\xFF"sv)) return utf16;
    // UTF-16 without its mark: the text's Latin letters, digits and commas
    // each stand beside a NUL, on the same side.
    std::size_t nulEven = 0, nulOdd = 0, controls = 0;
    for (std::size_t i = 0; i < head.size(); ++i) {
        const auto c = static_cast<unsigned char>(head[i]);
        if (c == 0) ++(i % 2 ? nulOdd : nulEven);
        if (isControl(c)) ++controls;
    }
    const std::size_t pairs = head.size() / 2;
    // One side needs a NUL in at least three of four pairs and the other side none: "1,2\n" in
    // UTF-16 gives 4 pairs with 4 NULs on one side, and 16 >= 12.
    if (pairs >= 2 && ((nulOdd * 4 >= pairs * 3 && nulEven == 0) || (nulEven * 4 >= pairs * 3 && nulOdd == 0)))
        return utf16;
    // A stray control character is the line check's to name; where they
    // are common the file holds no text.
    if (controls > 1 && controls * 64 > head.size()) return binary;
    // Empty means text. An empty file ends here, as does one of 128 bytes with two control
    // characters, since 2 * 64 is not above 128.
    return {};
}

}  // namespace

bool CountReader::open(const std::string& path) {
    // Cleared before the attempt, so a failed open leaves no line or verdict of an earlier file
    // behind.
    lineNo_ = 0;
    line_.clear();
    pos_ = kNoField;
    notText_.clear();
    if (!file_.open(path)) return false;
    notText_ = notTextOf(file_.head(kSample), path);
    return true;
}

void CountReader::rewind(bool quickScan) {
    file_.rewind();
    if (quickScan) (void)file_.send("QUICKSCAN=on");
    // nextLine() drops a byte-order mark only while this is 0, so it must go back together with
    // the file.
    lineNo_ = 0;
    line_.clear();
    pos_ = kNoField;
}

std::size_t CountReader::nextLine() {
    const std::size_t bytes = file_.isOpen() ? file_.next() : 0;
    if (bytes == 0) {
        // An empty line makes nextField() answer None; lineNo_ keeps the number of the last line
        // read.
        line_.clear();
        pos_ = 0;
        return 0;
    }
    std::string_view l = file_.line();
    if (lineNo_ == 0 && l.starts_with(kBom)) l.remove_prefix(kBom.size());
    ++lineNo_;
    line_.assign(l);
    // A line that is not UTF-8 is Windows-1252 text, as the scanner's
    // software on a desktop writes it; one that is neither stays as it is,
    // and the import refuses it.
    if (!isUtf8(line_))
        if (std::optional<std::string> text = fromWindows1252(line_)) line_ = std::move(*text);
    pos_ = 0;
    return bytes;
}

FieldKind CountReader::nextField() {
    pictured_ = false;
    unclosed_ = fieldCut_ = false;
    field_.clear();
    // pos_ can lie beyond the end: in a line that is just "ab" with its quotes, the closing quote
    // at 3 sets it to 5 while the size is 4.
    if (pos_ == kNoField || pos_ >= line_.size() ||
        line_.find_first_not_of(' ', pos_) == std::string::npos) {
        pos_ = kNoField;
        return FieldKind::None;
    }
    auto take = [&](std::size_t from, std::size_t count) {
        std::string_view s = std::string_view(line_).substr(from, count);
        // The limit counts bytes before doubled quotes are merged. The callers set pos_ from the
        // full field, so the rest of a cut one is not read as the next field.
        if (s.size() > kMaxField) {
            s = s.substr(0, kMaxField);
            fieldCut_ = true;
        }
        field_.assign(s);
    };
    if (line_[pos_] == '"') {
        std::size_t q = pos_ + 1;
        // In "a""b",c the search stops at 2, sees the quote at 3 and goes on from 4; the quote at
        // 5 is followed by a comma and closes the field. pos_ becomes 7, the c.
        for (;;) {
            q = line_.find('"', q);
            if (q == std::string::npos || q + 1 >= line_.size() || line_[q + 1] != '"') break;
            q += 2;  // a doubled quote stands for one
        }
        if (q != std::string::npos) {
            take(pos_ + 1, q - pos_ - 1);
            pos_ = q + 2;  // the separator after the closing quote is skipped unseen
        } else {
            take(pos_ + 1, std::string::npos);
            pos_ = kNoField;
            unclosed_ = true;
        }
        replaceAll(field_, "\"\"", "\"");
        return FieldKind::Quoted;
    }
    const std::size_t c = line_.find(',', pos_);
    if (c != std::string::npos) {
        take(pos_, c - pos_);
        pos_ = c + 1;
    } else {
        take(pos_, std::string::npos);
        pos_ = kNoField;
    }
    return FieldKind::Unquoted;
}

bool CountReader::applyPicture(std::string_view picture) {
    if (pictured_) return true;
    // Set before the attempt, so only the first call converts or reports a refusal; nextField()
    // clears it. A second pass would read a day number as a date.
    pictured_ = true;
    return deformatField(field_, picture);
}

std::string CountReader::number() const { return decimalCommaNumber(field_); }

bool deformatField(std::string& field, std::string_view picture, std::string* why) {
    if (picture.size() < 2) return false;
    const char type = picture[1];
    // Text and number pictures return before parsing, so neither the picture nor the field is
    // checked, and the field keeps its blanks.
    if (type == 'S' || type == 's' || type == 'N' || type == 'n') return true;
    Result<Picture> pic = Picture::parse(picture);
    if (!pic) {
        if (why) *why = pic.error();
        return false;
    }
    std::string_view text = rightTrim(field);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    auto take = [&](auto r, auto shown) {
        // The field is written only on success; a refused one keeps its text, outer blanks
        // included.
        if (!r) {
            if (why) *why = r.error();
            return false;
        }
        field = shown(r.value());
        return true;
    };
    auto number = [](int32_t v) { return std::to_string(v); };
    switch (pic.value().kind()) {
        case PictureKind::Date: return take(pic.value().deformatDate(text), number);
        case PictureKind::Time: return take(pic.value().deformatTime(text), number);
        default: return take(pic.value().deformatText(text), [](const std::string& s) { return s; });
    }
}

// Only trailing blanks are trimmed, and nothing checks that the text is a number: "abc" comes back
// as it is, and "1,234,5" becomes "1.234,5".
std::string decimalCommaNumber(std::string_view field) {
    const std::string t(rightTrim(field));
    if (t.empty()) return {};
    const std::size_t c = t.find(',');
    if (c == std::string::npos) return t;
    if (c == 0) return "0." + t.substr(1);
    if (c == t.size() - 1) return t.substr(0, c);
    return t.substr(0, c) + "." + t.substr(c + 1);
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty search text is found at every position, so the loop would not end.
    if (from.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Skipping the inserted text turns four quotes into two; searching from the same place
        // would shrink them to one.
        at += to.size();
    }
}

// Judges by the second character alone, as deformatField() does: "@N30.9" gives "Numeric".
std::string describePicture(std::string_view picture) {
    if (picture.size() >= 2) {
        if (picture[1] == 'S' || picture[1] == 's') return "Alpha-num";
        if (picture[1] == 'N' || picture[1] == 'n') return "Numeric";
    }
    return std::string(picture);
}

}  // namespace qm::inv
