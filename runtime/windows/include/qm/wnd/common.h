#pragma once
// The common window set-up: what every window of the main program does when
// it opens, beside its own work.
//
//   * The company record is read (the single record of the company table
//     the program named, through the calling thread's table objects). When
//     it cannot be read the program stops: the stop message shows the error
//     text and the run ends.
//   * The window takes the company's wallpaper for its kind: forms, browses
//     and other windows each have a wallpaper code field. A code "F01" ...
//     "F35" selects "wformf01.jpg" ... "wformf35.jpg", tiled; any other value
//     leaves the window's own wallpaper.
//   * Date entries take the picture of the company's date format (A, B, C, D
//     give @d02, @d01, @d06, @d05, with "B" when blank-when-zero); another
//     format leaves their designed picture. Telephone entries take the
//     pattern of its telephone format (I, L) or "@s15" (free form).
//   * The window's place and size are kept under its procedure name; the
//     window manager does that when it opens and closes the window.
//
// CommonSetup does these steps for one window; BrowseWindow and UpdateForm
// use it, and any other window manager adds one and calls Apply() after its
// window has opened.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/errors.h"
#include "qm/ui/windowmanager.h"

namespace qm::wnd {

// The program was stopped after a failure that leaves it nothing sensible to
// do (the company record cannot be read). Let it pass: it ends the thread
// and, through the window runtime, the program.
using ProgramStopped = qm::ProgramStopped;

// Title of the stop message.
inline constexpr std::string_view kStopTitle = "Error";

// Shows the stop message (the error text, then that OK ends the program) and
// throws ProgramStopped.
[[noreturn]] void stopProgram(const std::string& errorText);

// Which company wallpaper code a window uses.
enum class WindowKind {
    Browse,  // CompanyTable::wallBrowse
    Form,    // CompanyTable::wallForm
    Other,   // CompanyTable::wallWindow
    None,    // takes no company wallpaper
};

// The table that holds the company's record and the fields of it that the
// windows follow. The window classes know no table of the system: the
// program names its company table at its start, before its first window
// opens (and a test before its windows).
struct CompanyTable {
    std::string table;       // the label the thread's table objects know
    std::string key;         // the key the record is read in
    std::string dateFormat;  // A to D, or another code for the designed pictures
    std::string telFormat;   // I, L, or another code for free form
    std::string wallBrowse;  // wallpaper codes by window kind
    std::string wallForm;
    std::string wallWindow;
};
void setCompanyTable(CompanyTable table);
// The company table named; std::logic_error when none has been.
const CompanyTable& companyTable();

// "wformf07.jpg" for "F07"; "" for anything that is not "F01" ... "F35"
// exactly (all three characters).
std::string wallpaperFile(std::string_view code);

// A picture named by a table (a wallpaper's image file) as a window may
// show it: a bare file name, looked for among the program's pictures; a
// name that holds a folder separator or ".." names no picture ("").
std::string pictureFileName(std::string_view stored);

// The date picture of a company date format code: "@d02", "@d01", "@d06", "@d05"
// for A, B, C, D (with "B" appended when `blankWhenZero`); "" for any other.
std::string datePicture(std::string_view format, bool blankWhenZero = false);

// The telephone entry picture of a company telephone format code: "@P###-###-####P"
// for I, "@P###-<#######P" for L, "@s15" for any other.
std::string telPicture(std::string_view format);

// A stored telephone number as a list shows it: through the pattern of I
// or L, unchanged for any other format.
std::string telText(std::string_view format, std::string_view stored);

// Reads the company record into the calling thread's buffer: positioned in
// the company key's order at what the buffer holds, the next record (the
// first one while the buffer is blank). Stops the program when no record
// can be read. The company table is opened for the read when the window
// has not opened it.
db::Record& readCompany();

// The date picture of the company's date format (datePicture); "" when the
// format is not A to D.
std::string companyDatePicture(bool blankWhenZero = false);

// List columns that follow the company's formats, read for every row (so a
// change of the formats shows as soon as the rows are loaded again). A date
// column keeps its previous text when the date format is not A to D.
std::function<std::string()> companyDateColumn(const db::Record& rec, int field);
std::function<std::string()> companyTelColumn(const db::Record& rec, int field);
inline std::function<std::string()> companyDateColumn(const db::Record& rec, std::string_view field) {
    return companyDateColumn(rec, rec.field(field));
}
inline std::function<std::string()> companyTelColumn(const db::Record& rec, std::string_view field) {
    return companyTelColumn(rec, rec.field(field));
}
template <class T>
std::function<std::string()> companyDateColumn(const db::Record& rec, db::FieldId<T> field) {
    return companyDateColumn(rec, rec.field(field));
}
template <class T>
std::function<std::string()> companyTelColumn(const db::Record& rec, db::FieldId<T> field) {
    return companyTelColumn(rec, rec.field(field));
}

// The common steps for one window.
class CommonSetup : public ui::WindowComponent {
public:
    CommonSetup(ui::WindowManager& wm, WindowKind kind) : kind(kind), wm_(wm) {}

    WindowKind kind;
    // Entries that take the company's date picture, and whether with "B".
    std::vector<std::string> dateEntries;
    bool blankDates = true;
    // Entries that take the company's telephone picture.
    std::vector<std::string> telEntries;

    // Company read, wallpaper, pictures. Call it once the window is open.
    void Apply();
    bool applied() const { return applied_; }

private:
    ui::WindowManager& wm_;
    bool applied_ = false;
};

}  // namespace qm::wnd
