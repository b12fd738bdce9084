#pragma once
// The reader of count files: comma-separated text as a barcode scanner's
// software writes it, one count per line.
//
// Each window that imports owns its reader, so imports on two threads never
// share a file or a position. The calling order is: open(), then per line
// nextLine() followed by nextField() once per field, in field order, with
// applyPicture() and number() on the field just cut; rewind() to read the
// file again from its first line; close() at the end.
//
// The format:
//   - lines end with LF, CR LF or a CR alone; a UTF-8 byte-order mark before the first
//     line is not part of it; a line holds at most 16000 characters;
//   - fields are separated by commas; a field that begins with a double
//     quote ends at the next double quote that is not doubled, a doubled
//     double quote inside standing for one; the character after the closing
//     quote is taken as the separator; any other field runs up to the next
//     comma, blanks and quotes included;
//   - trailing blanks carry nothing: when only blanks are left the line has
//     no further field, so "a,b," has two fields and "a,,b" three; a blank
//     line has none.
#include <cstdint>
#include <string>
#include <string_view>

#include "qm/db/textfile.h"

namespace qm::inv {

// What nextField() found.
enum class FieldKind { None = 0, Quoted = 1, Unquoted = 2 };

class CountReader {
public:
    static constexpr std::size_t kMaxField = 4000;

    // Opens the file for reading (others may read it but not write it);
    // false with errorCode()/errorText() when it cannot be opened.
    bool open(const std::string& path);
    void close() { file_.close(); }
    bool isOpen() const { return file_.isOpen(); }
    const std::string& path() const { return file_.path(); }
    int errorCode() const { return file_.errorCode(); }
    const std::string& errorText() const { return file_.errorText(); }
    // The file's size in bytes.
    std::int64_t size() const { return file_.size(); }
    // Why the open file, as its first block shows, is no text a count file
    // can be: a UTF-16 file (to be saved again as 8-bit text), or no text at
    // all (a spreadsheet's own file, a picture); empty for text. Set by
    // open(); the message names the file.
    const std::string& notText() const { return notText_; }

    // Back before the first line; with quick scan the file is read in large
    // blocks from then on.
    void rewind(bool quickScan);

    // Reads the next line: the bytes it took in the file (its line end
    // included), 0 at the end of the file or on a read error.
    std::size_t nextLine();
    // The line last read, without its line end.
    std::string_view line() const { return line_; }
    // Its number in the file, from 1; 0 before the first line.
    int64_t lineNo() const { return lineNo_; }
    // The line was longer than 16000 characters and has been cut.
    bool lineCut() const { return file_.lastLineCut(); }
    // The line holds nothing but blanks.
    bool blankLine() const { return line_.find_first_not_of(' ') == std::string_view::npos; }

    // Cuts the next field of the line into field().
    FieldKind nextField();
    const std::string& field() const { return field_; }
    // The field last cut began with a quote that was never closed.
    bool fieldUnclosed() const { return unclosed_; }
    // The field last cut was longer than kMaxField characters and has been cut.
    bool fieldCut() const { return fieldCut_; }

    // De-formats the field by a display picture, once per field: a date
    // picture turns a date written in its layout into its day number, a time
    // picture a time into its time number; text and number pictures leave
    // it. False, with the field unchanged, when the text is not a value of
    // the picture or the picture is not one.
    bool applyPicture(std::string_view picture);
    // The field as a number whose decimal separator may be a comma: ",5"
    // gives 0.5, "12," 12 and "12,5" 12.5 (only the first comma counts);
    // blank text gives "".
    std::string number() const;

private:
    db::TextFile file_;
    std::string notText_;
    std::string line_;
    int64_t lineNo_ = 0;
    std::size_t pos_ = 0;  // 0-based start of the next field; npos: no further field
    std::string field_;
    bool pictured_ = false;
    bool unclosed_ = false;
    bool fieldCut_ = false;
};

// Replaces every occurrence of `from` in `text` by `to`, left to right; the
// search goes on after the inserted text.
void replaceAll(std::string& text, std::string_view from, std::string_view to);

// De-formats a field's text by a display picture, as applyPicture() does;
// when it cannot, `why` (when given) receives the picture's refusal.
bool deformatField(std::string& field, std::string_view picture, std::string* why = nullptr);
// A field's text as a number whose decimal separator may be a comma, as
// number() reads it.
std::string decimalCommaNumber(std::string_view field);

// "Alpha-num" for a text picture, "Numeric" for a number picture, otherwise
// the picture itself.
std::string describePicture(std::string_view picture);

}  // namespace qm::inv
