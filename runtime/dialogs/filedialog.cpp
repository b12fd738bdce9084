/*
 * Lets the user choose a file to open, a file to save or a folder, and returns its path, or
 * nothing if the dialog is left without a choice. FileDialog holds the settings and Ask() runs a
 * FileWindow on them. There, fill() reads the current folder into entries and the list rows,
 * enter() moves to another folder and fills again, and take() or takeFolder() checks a choice,
 * stores it in chosen and ends the dialog. A refused choice gives a message and leaves the dialog
 * open. The functions at the end set up common cases, such as a save dialog that starts outside
 * the data folder.
 */
#include "qm/dialogs/filedialog.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "dialogwindow.h"
#include "pagedlist.h"
#include "qm/db/config.h"
#include "qm/report/outputs.h"
#include "qm/smallfile.h"

namespace fs = std::filesystem;

namespace qm::dialogs {

namespace {

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// The cast matters: std::tolower is undefined for negative values, which a plain char above 127
// can have.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// '*' any run of characters, '?' one character; letter case ignored.
bool glob(std::string_view p, std::string_view s) {
    // star is the place of the last '*' in the pattern and mark the end of the run it covers so
    // far. On a mismatch that run grows by one character and matching resumes behind the star. For
    // "*.tx?" and "a.b.txt" the first '.' fails at 'b', the run grows to "a.b", and the rest then
    // fits.
    std::size_t pi = 0, si = 0, star = std::string_view::npos, mark = 0;
    while (si < s.size()) {
        // A '*' in the pattern is kept out of this branch, so a file name that itself contains '*'
        // cannot use it up as an ordinary character.
        if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && lower(p[pi]) == lower(s[si])))) {
            ++pi;
            ++si;
        } else if (pi < p.size() && p[pi] == '*') {
            star = pi++;
            mark = si;
        } else if (star != std::string_view::npos) {
            pi = star + 1;
            si = ++mark;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // With the name used up, nothing but stars may be left: "a*" matches "a", "a?" does not.
    return pi == p.size();
}

bool lessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

// The variables behind the name entry and the type list. They sit in a base class listed before
// DialogWindow because define() takes references to them while that base is being built; as
// members of FileWindow they would not exist yet.
struct FileVars {
    std::string name, type;
};

class FileWindow : private FileVars, public detail::DialogWindow {
public:
    FileWindow(const FileDialog& d, FileMode mode)
        : DialogWindow("FileDialog", define(d, mode, name, type)),
          filters(d.filters()),
          mode(mode),
          extension(d.extension),
          list(window(), std::string(kFileList)) {
        cancelControl = std::string(kFileCancel);
        std::error_code ec;
        // Without a folder the dialog starts in the current directory. The path is made absolute,
        // so that ".." can be followed up to the root.
        folder = d.folder.empty() ? fs::current_path(ec) : fs::absolute(d.folder, ec);
        folder = folder.lexically_normal();
        name = d.fileName;
        // Keeps the index inside filters, since fill() uses it unchecked. type holds the same
        // position as text, counted from 1, to match the values define() gives the list.
        filterIndex = std::min(d.filterIndex, filters.empty() ? 0 : filters.size() - 1);
        type = std::to_string(filterIndex + 1);
    }

    std::optional<fs::path> chosen;

    Level TakeEvent() override {
        const ui::Event& e = event();
        // The list sees each event first. Selecting a file row copies its name into the entry; a
        // folder row leaves what was typed alone.
        if (list.take(e)) {
            if (e.kind == ui::EventKind::NewSelection) {
                const Entry* x = current();
                if (x && !x->dir) {
                    name = x->name;
                    window().display(kFileName);
                }
            }
            return Level::Benign;
        }
        return DialogWindow::TakeEvent();
    }

    Level TakeWindowEvent() override {
        if (event().kind == ui::EventKind::OpenWindow) {
            fill();
            // A name is typed at once: the entry has the focus, not the list
            // (where the keys would only look for a row, and Enter find none).
            window().select(kFileName);
        }
        return DialogWindow::TakeWindowEvent();
    }

    Level TakeAccepted() override {
        const ui::Event& e = event();
        if (e.on(kFileType)) {
            // atoi gives 0 for text that is no number, which fails the range check and keeps the
            // filter as it was.
            const int n = std::atoi(type.c_str());
            if (n >= 1 && n <= static_cast<int>(filters.size())) filterIndex = static_cast<std::size_t>(n - 1);
            fill();
            return Level::Benign;
        }
        if (e.on(kFileList)) {
            // A double click on a row.
            if (const Entry* x = current()) return x->dir ? enter(folder / x->name) : take(folder / x->name);
            return Level::Benign;
        }
        if (e.on(kFileOk)) {
            const std::string typed = trim(name);
            if (mode == FileMode::Folder) return takeFolder(typed);
            // With no name typed, OK goes into the selected folder row, if there is one, or else
            // puts the focus back on the name.
            if (typed.empty()) {
                const Entry* x = current();
                if (x && x->dir) return enter(folder / x->name);
                window().select(kFileName);
                return Level::Benign;
            }
            fs::path p(typed);
            // A relative name counts from the folder on show, not from the current directory of
            // the process.
            if (p.is_relative()) p = folder / p;
            std::error_code ec;
            // A typed folder is entered rather than taken, in Save mode too. The name is cleared,
            // or the next OK would look for it again inside that folder.
            if (fs::is_directory(p, ec)) {
                name.clear();
                window().display(kFileName);
                return enter(p);
            }
            return take(p);
        }
        return DialogWindow::TakeAccepted();
    }

private:
    struct Entry {
        std::string name;  // ".." for the parent
        bool dir;
    };

    // A reference into the FileDialog, which must outlive the window; in Ask() it does.
    const std::vector<FileFilter>& filters;
    FileMode mode;
    std::string extension;
    fs::path folder;
    std::size_t filterIndex = 0;
    // Runs parallel to the list rows: entry i is row i, counted from 0. fill() replaces both
    // together.
    std::vector<Entry> entries;
    detail::PagedList list;

    // Static because it runs before the FileWindow members exist: what it needs comes in as
    // arguments.
    static ui::WindowDef define(const FileDialog& d, FileMode mode, std::string& name, std::string& type) {
        using namespace ui;
        WindowDef w;
        w.title = d.title();
        w.centered = true;
        w.at = {0, 0, 260, 214};
        std::vector<std::string> shown, values;
        for (std::size_t i = 0; i < d.filters().size(); ++i) {
            shown.push_back(d.filters()[i].description);
            values.push_back(std::to_string(i + 1));
        }
        w.controls = {
            prompt("?FILE:FOLDER:PROMPT", "Look in:", {6, 6, 36, 10}),
            display(std::string(kFileFolder), "", {44, 6, 210, 10}),
            ui::list(std::string(kFileList), {6, 20, 248, 130},
                     {ListColumn{.header = "Name", .width = 240, .indent = 2}}),
            prompt("?FILE:NAME:PROMPT", "File &name:", {6, 158, 44, 10}),
            entry(std::string(kFileName), "@s255", {54, 156, 140, 12}, name),
            button(std::string(kFileOk), okCaption(mode), {200, 156, 54, 14}).asDefault(),
            button(std::string(kFileCancel), "Cancel", {200, 174, 54, 14}),
        };
        // A folder picker lists no files, so it has no file types to choose.
        if (mode != FileMode::Folder) {
            // Two from the end is just before the OK button, so the type controls come between the
            // name entry and the buttons.
            const auto at = w.controls.end() - 2;
            w.controls.insert(at, {prompt("?FILE:TYPE:PROMPT", "Files of &type:", {6, 176, 46, 10}),
                                   dropList(std::string(kFileType), {54, 174, 140, 12}, type, shown, values)});
        }
        return w;
    }

    static const char* okCaption(FileMode mode) {
        switch (mode) {
            case FileMode::Save: return "&Save";
            case FileMode::Folder: return "&Select";
            case FileMode::Open: break;
        }
        return "&Open";
    }

    // A folder picker takes the folder it shows when no name is typed, and
    // the folder a typed name names; a row double-clicked goes into it.
    Level takeFolder(const std::string& typed) {
        fs::path p = typed.empty() ? folder : fs::path(typed);
        if (p.is_relative()) p = folder / p;
        p = p.lexically_normal();
        // Normalizing "/home/x/.." leaves "/home/", whose file name is empty; its parent_path() is
        // "/home". The root has no relative part and stays as it is.
        if (p.has_relative_path() && !p.has_filename()) p = p.parent_path();
        std::error_code ec;
        if (!fs::is_directory(p, ec)) {
            ui::Message("The folder " + p.string() + " does not exist.", window().title(), Icon::Exclamation);
            window().select(kFileName);
            return Level::Benign;
        }
        chosen = p;
        response = ui::Response::Completed;
        return Level::Fatal;
    }

    // Null when no row is selected. The pointer goes into entries and is good only until the next
    // fill().
    const Entry* current() const {
        const int i = list.selected();
        return i >= 0 && i < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(i)] : nullptr;
    }

    // Lists the folder: its parent, its subfolders, then the matching files.
    void fill() {
        entries.clear();
        std::vector<std::string> dirs, files;
        std::error_code ec;
        // The error code forms are used so that an unreadable folder does not throw: the loop ends
        // and the list shows what was read up to then.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string n = it->path().filename().string();
            if (n.empty() || n[0] == '.') continue;  // hidden entries
            std::error_code ec2;
            // A failed check counts as not a folder, so a link that leads nowhere is listed among
            // the files if the filter lets it through.
            if (it->is_directory(ec2))
                dirs.push_back(n);
            else if (mode != FileMode::Folder && (filters.empty() || matches(filters[filterIndex], n)))
                files.push_back(n);
        }
        std::sort(dirs.begin(), dirs.end(), lessNoCase);
        std::sort(files.begin(), files.end(), lessNoCase);
        // The root has no parent to go to, so it gets no ".." row.
        if (folder.has_relative_path()) entries.push_back({"..", true});
        for (auto& d : dirs) entries.push_back({d, true});
        for (auto& f : files) entries.push_back({f, false});
        std::vector<ui::ListRow> rows;
        int select = -1;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& x = entries[i];
            // The slash marks folders on screen only; the entry keeps the bare name, from which
            // paths are built.
            rows.push_back(ui::ListRow{{x.dir ? x.name + "/" : x.name}});
            // Selects the file whose name stands in the entry, so a change of filter keeps it
            // selected while it is still listed.
            if (!x.dir && x.name == trim(name)) select = static_cast<int>(i);
        }
        list.setRows(std::move(rows), select);
        window().setText(kFileFolder, folder.string());
    }

    Level enter(const fs::path& p) {
        // The ".." row arrives here as "/home/x/.." and is reduced to "/home", as in takeFolder().
        folder = fs::path(p).lexically_normal();
        if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
        fill();
        return Level::Benign;
    }

    // The last check before a file is returned. When saving, a name without an extension gets the
    // preset one, appended as it stands, dot included: with ".txt", "report" becomes "report.txt",
    // while "report.v2" is kept. The question about replacing comes last, so that it is asked only
    // for a file that passed the other checks.
    Level take(const fs::path& p) {
        fs::path file = p.lexically_normal();
        // The name is checked as it is written: with its extension.
        if (mode == FileMode::Save && !extension.empty() && file.extension().empty()) file += extension;
        std::error_code ec;
        // Only a regular file (or a link to one) is taken, to read or to
        // write over: a FIFO, a device or a folder at the name is named.
        if (mode != FileMode::Folder) {
            if (const std::string why = notARegularFile(file.string(), mode == FileMode::Save); !why.empty()) {
                ui::Message(why, window().title(), Icon::Exclamation);
                window().select(kFileName);
                return Level::Benign;
            }
        }
        if (mode == FileMode::Save) {
            if (const std::string why = report::systemFileRefusal(file); !why.empty()) {
                ui::Message(why, window().title(), Icon::Exclamation);
                window().select(kFileName);
                return Level::Benign;
            }
            if (!fs::is_directory(file.parent_path(), ec)) {
                ui::Message("The folder " + file.parent_path().string() + " does not exist.", window().title(),
                            Icon::Exclamation);
                window().select(kFileName);
                return Level::Benign;
            }
            // Nothing is written over unasked.
            if (fileKindAt(file.string()) != FileKind::Missing &&
                ui::Message(file.string() + " already exists.|Do you want to replace it?", window().title(),
                            Icon::Question, Button::Yes | Button::No, Button::No) != Button::Yes) {
                window().select(kFileName);
                return Level::Benign;
            }
        }
        chosen = file;
        response = ui::Response::Completed;
        return Level::Fatal;
    }
};

}  // namespace

// Reads pairs of description and patterns: "Text|*.txt;*.csv|All|*.*" gives two filters, the first
// with two patterns.
std::vector<FileFilter> parseFilters(std::string_view list) {
    std::vector<FileFilter> out;
    std::vector<std::string> parts;
    std::size_t b = 0;
    // <= rather than < makes a final '|' yield one more, empty part; an empty list yields a single
    // empty part.
    while (b <= list.size()) {
        std::size_t e = list.find('|', b);
        if (e == std::string_view::npos) e = list.size();
        parts.push_back(trim(list.substr(b, e - b)));
        b = e + 1;
    }
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        // Skips a pair with neither description nor patterns, such as the one a '|' after the last
        // pair leaves behind.
        if (parts[i].empty() && (i + 1 >= parts.size() || parts[i + 1].empty())) continue;
        FileFilter f;
        f.description = parts[i];
        if (i + 1 < parts.size()) {
            std::string_view ps = parts[i + 1];
            std::size_t pb = 0;
            while (pb <= ps.size()) {
                std::size_t pe = ps.find(';', pb);
                if (pe == std::string_view::npos) pe = ps.size();
                if (std::string p = trim(ps.substr(pb, pe - pb)); !p.empty()) f.patterns.push_back(p);
                pb = pe + 1;
            }
        }
        // A description without patterns shows all files.
        if (f.patterns.empty()) f.patterns.push_back("*.*");
        out.push_back(std::move(f));
    }
    return out;
}

// "*.*" is tested apart from glob(), which would insist on a dot and so leave out a name like
// "README".
bool matches(const FileFilter& filter, std::string_view fileName) {
    for (const auto& p : filter.patterns)
        if (p == "*.*" || p == "*" || glob(p, fileName)) return true;
    return false;
}

FileDialog::FileDialog(std::string title, std::string_view filters, FileMode mode)
    : title_(std::move(title)), filters_(parseFilters(filters)), mode_(mode) {
    // An empty filter text still gives one filter, so the type list has something to show.
    if (filters_.empty()) filters_.push_back({"All Files", {"*.*"}});
}

// chosen is set only when a choice has passed its checks, so it stays empty if the dialog is
// cancelled.
std::optional<fs::path> FileDialog::Ask() {
    FileWindow w(*this, mode_);
    w.Run();
    return w.chosen;
}

std::optional<fs::path> askOpenFile(std::string title, std::string_view filters) {
    return FileDialog(std::move(title), filters, FileMode::Open).Ask();
}

std::optional<fs::path> askSelectFile(std::string title) {
    return FileDialog(std::move(title), "All Files|*.*", FileMode::Open).Ask();
}

std::optional<fs::path> askSelectFolder(std::string title, const fs::path& startIn) {
    FileDialog d(std::move(title), "All Files|*.*", FileMode::Folder);
    std::error_code ec;
    // A start folder that does not exist is passed over without a message.
    if (!startIn.empty() && fs::is_directory(startIn, ec)) d.folder = startIn;
    return d.Ask();
}

// Picks the folder where saved reports start: the home folder if it lies outside the data folder,
// otherwise the parent of the data folder.
fs::path reportFolder() {
    std::error_code ec;
    // Both paths have their links resolved first, since inData() compares them by name alone.
    const fs::path data = fs::weakly_canonical(fs::absolute(db::dataFolder().empty() ? "." : db::dataFolder(), ec), ec);
    auto inData = [&](const fs::path& p) {
        const fs::path rel = p.lexically_relative(data);
        // For data "/srv/app/data", the path "/srv/app/data/u" gives "u" and the data folder
        // itself gives ".", both inside; "/srv/app" gives "..", outside.
        return !rel.empty() && *rel.begin() != "..";
    };
    if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute()) {
        const fs::path h = fs::weakly_canonical(home, ec);
        if (!ec && fs::is_directory(h, ec) && !inData(h)) return h;
    }
    // If the data folder is the root there is no parent, and the root itself is returned.
    return data.has_relative_path() ? data.parent_path() : data;
}

std::optional<fs::path> SaveFileDialog::askSaveFile(const report::GeneratorInfo& target) {
    FileDialog d(std::string(target.saveTitle), target.saveFilter, FileMode::Save);
    d.folder = reportFolder();
    d.extension = std::string(target.extension);
    return d.Ask();
}

}  // namespace qm::dialogs
