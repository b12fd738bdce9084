#pragma once
// File dialogs: choosing a file to open, a file to select or a file to save
// to. The dialog is a window of the calling thread like any other: the
// thread waits for its events and every other window stays live; a backend
// draws it from the window model and the headless backend scripts it with
// the usual steps (type a name into ?FILE:NAME, press ?FILE:OK).
//
// It lists the folder it opens in (the current folder unless told another)
// with its subfolders first ("name/", and "../" for the parent), then the
// files that match the chosen filter. Choosing a file puts its name into the
// name entry; double-clicking a folder (or typing its name and pressing OK)
// goes into it; double-clicking a file, or OK with a name, takes that file.
// The dialog never changes the program's current folder, so the tables are
// still found by name after it.
//
// Filter lists are written as pairs "description|patterns|description|
// patterns", for example "Import Files|*.CSV|All Files|*.*"; several
// patterns are separated by ';'. Patterns match names without regard to
// letter case, and "*.*" matches every name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qm/report/run.h"

namespace qm::dialogs {

inline constexpr std::string_view kFileFolder = "?FILE:FOLDER";  // the folder shown
inline constexpr std::string_view kFileList = "?FILE:LIST";
inline constexpr std::string_view kFileName = "?FILE:NAME";
inline constexpr std::string_view kFileType = "?FILE:TYPE";  // drop list of the filters
inline constexpr std::string_view kFileOk = "?FILE:OK";
inline constexpr std::string_view kFileCancel = "?FILE:CANCEL";

struct FileFilter {
    std::string description;
    std::vector<std::string> patterns;
};

// Parses a filter list; a description without patterns gets "*.*".
std::vector<FileFilter> parseFilters(std::string_view list);
// Whether a file name matches one of the filter's patterns.
bool matches(const FileFilter& filter, std::string_view fileName);

enum class FileMode {
    Open,    // an existing file
    Save,    // a file to write; a new name is allowed
    Folder,  // an existing folder: the one shown when no name is typed; only folders are listed
};

class FileDialog {
public:
    FileDialog(std::string title, std::string_view filters, FileMode mode = FileMode::Open);

    std::filesystem::path folder;  // where it opens; empty = the current folder
    std::string fileName;          // the name it offers at first
    std::size_t filterIndex = 0;   // the filter chosen at first
    // Save mode: added to a name given without one ("report" + ".PDF")
    // before the name is checked. A name of the system's own files
    // (report::systemFileRefusal) is refused, and a file that stands at the
    // name is replaced only when the user says so.
    std::string extension;

    // Shows the dialog on the calling thread and waits until it closes. The
    // absolute path of the file taken, or nothing when the user cancelled.
    std::optional<std::filesystem::path> Ask();

    const std::string& title() const { return title_; }
    const std::vector<FileFilter>& filters() const { return filters_; }

private:
    std::string title_;
    std::vector<FileFilter> filters_;
    FileMode mode_;
};

// The file-open dialog with a title and a filter list.
std::optional<std::filesystem::path> askOpenFile(std::string title, std::string_view filters);
// The file-selection dialog with the single filter "All Files" "*.*".
std::optional<std::filesystem::path> askSelectFile(std::string title);
// The same dialog as a folder picker, with no file-type list: OK with no
// name takes the folder it shows, with a name the folder named; the
// absolute path of the folder. It opens in `startIn` when that is a folder
// (a relative one under the current folder), else in the current folder.
std::optional<std::filesystem::path> askSelectFolder(std::string title, const std::filesystem::path& startIn = {});

// The folder the save dialog of a report opens in: never the data folder or
// one inside it. The user's home folder, or, when that lies in the data
// folder (or there is none), the data folder's parent.
std::filesystem::path reportFolder();

// The report run's save dialog ("Save PDF File", ...) over a FileDialog in
// save mode, with the target's title, filter and extension, opening in
// reportFolder().
class SaveFileDialog : public report::SaveDialog {
public:
    std::optional<std::filesystem::path> askSaveFile(const report::GeneratorInfo& target) override;
};

}  // namespace qm::dialogs
