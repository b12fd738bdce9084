/*
 * Reads an INI-style settings file into a list of lines, answers lookups from that list, edits it
 * in place and writes it back whole. Lines that are neither a section header nor an entry keep
 * their text, so comments and blank lines come through a load and a save. init() sets the path and
 * loads; edits set modified_, and save() writes when that is set and the load did not fail. The
 * public methods that touch this state take mu_ (setInt() through setString()), and the private
 * helpers rely on the caller holding it.
 */
#include "qm/settings.h"

#include "qm/smallfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace qm {

namespace {

// The "not found" result of findSection(); callers compare with it before they use the result as
// an index.
constexpr std::size_t npos = static_cast<std::size_t>(-1);

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Returns a view into the caller's characters, so the result must not outlive them. A carriage
// return is not blank here; loadLocked() takes it off the line end itself.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only A to Z are folded, whatever the locale: "Main" matches "MAIN", but letters outside ASCII
// must be equal byte for byte.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Blanks around the raw text go first, then one pair of enclosing quotes, so blanks inside the
// quotes survive. A lone quote character is shorter than a pair and stays as it is.
std::string decodeValue(std::string_view raw) {
    std::string_view v = trim(raw);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return std::string(v);
}

// The inverse of decodeValue(): quotes are added just where reading back would otherwise change
// the value. A value ending in a blank would lose it, and a value already in quotes would lose
// those; the word "a" with its quotes is written as ""a"" and comes back with one pair.
std::string encodeValue(std::string_view v) {
    const bool quote = !v.empty() && (isBlank(v.front()) || isBlank(v.back()) ||
                                      (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
    if (!quote) return std::string(v);
    std::string out;
    out.reserve(v.size() + 2);
    out += '"';
    out += v;
    out += '"';
    return out;
}

bool hasLineBreak(std::string_view s) {
    // The length 3 is given because the NUL would otherwise end the literal; a NUL counts as a
    // break here like CR and LF.
    return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Refuses what loadLocked() would read back differently: blanks at the ends are trimmed there, and
// a name stops at the first ']'.
void checkSectionName(std::string_view section) {
    std::string_view t = trim(section);
    if (t.empty() || t.size() != section.size() || hasLineBreak(section) ||
        section.find(']') != std::string_view::npos)
        throw std::invalid_argument("settings: invalid section name");
}

// A key must come back as the same entry. With '=' inside it would be split too early, with ';' or
// '#' in front the line would be a comment, and a key like "[a]" would be taken for a section
// header.
void checkKeyName(std::string_view key) {
    std::string_view t = trim(key);
    if (t.empty() || t.size() != key.size() || hasLineBreak(key) ||
        key.find('=') != std::string_view::npos || key.front() == ';' || key.front() == '#' ||
        key.front() == '[')
        throw std::invalid_argument("settings: invalid key name");
}

// A settings file an earlier release made for everyone (0644, 0666) loses
// what it grants others as soon as it is read, not only at its next save:
// the file `fd` is open on, when its name `path` is no link (what a link
// leads to stays as it is; a save puts a file of its own at the name).
void keepFromOthers(const std::filesystem::path& path, int fd, const struct stat& opened) {
    // The low three mode bits are what others are granted: 0640 has none and needs no change,
    // while 0644 leaves 4 and goes on to become 0640.
    if ((opened.st_mode & 07) == 0) return;
    struct stat named {};
    if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode) || named.st_dev != opened.st_dev ||
        named.st_ino != opened.st_ino)
        return;
    (void)::fchmod(fd, opened.st_mode & 07770);  // not the owner: a save makes the file anew
}

std::string errnoText(const char* what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

}  // namespace

// The result of init() is dropped here; a failed load still shows in lastError() and makes save()
// refuse.
IniFile::IniFile(const std::filesystem::path& path, OthersAccess others) { init(path, others); }

bool IniFile::init(const std::filesystem::path& path, OthersAccess others) {
    std::lock_guard lock(mu_);
    std::error_code ec;
    auto abs = std::filesystem::absolute(path, ec);
    // An absolute path keeps later saves on the same file even if the working directory changes.
    // If it cannot be formed, the path is used as given.
    path_ = ec ? path : abs;
    return loadLocked(others);
}

std::filesystem::path IniFile::path() const {
    std::lock_guard lock(mu_);
    return path_;
}

// The result depends on the working directory at the time of the call: "demo" gives demo.INI in
// that directory.
std::filesystem::path IniFile::programFile(std::string_view program) {
    return std::filesystem::current_path() / (std::string(program) + ".INI");
}

bool IniFile::loadLocked(OthersAccess others) {
    lines_.clear();
    modified_ = false;
    readFailed_ = false;
    lastError_.clear();

    std::error_code ec;
    // A file that does not exist is an empty set of settings, not a failure, so a first save can
    // create it. An error while looking (ec set) goes on to the open below, which reports it.
    if (!std::filesystem::exists(path_, ec) && !ec) return true;

    // Only a regular file is read (a link may lead to one), never waited on
    // and never without end: a FIFO or a device at the name fails the load.
    struct stat sb {};
    if (::stat(path_.c_str(), &sb) == 0 && !S_ISREG(sb.st_mode)) {
        readFailed_ = true;
        lastError_ = "cannot read settings file: it is no regular file";
        return false;
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    std::string whole;
    bool tooLarge = false;
    const bool read = fd >= 0 && ::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode) &&
                      readAtMost(fd, kMaxSettingsBytes, whole, tooLarge);
    // Saved at once, since the chmod and the close below may overwrite errno before the message is
    // built.
    const int readErrno = errno;
    if (read && others == OthersAccess::Remove) keepFromOthers(path_, fd, sb);
    if (fd >= 0) ::close(fd);
    if (!read) {
        // Blocks save(): with no lines loaded, writing would replace a file whose contents were
        // not seen.
        readFailed_ = true;
        lastError_ = tooLarge ? "cannot read settings file: it holds more than " +
                                    std::to_string(kMaxSettingsBytes) + " bytes"
                              : errnoText("cannot read settings file", readErrno);
        return false;
    }
    std::istringstream in(whole, std::ios::binary);
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        Line line;
        std::string_view t = trim(text);
        // The name ends at the first ']', and what follows stays in the line's text: "[ Main ] ;
        // note" gives the name "Main". A line with '[' but no ']' can still be an entry if it has
        // a '='.
        if (!t.empty() && t.front() == '[' && t.find(']') != std::string_view::npos) {
            line.kind = Kind::Section;
            line.name = std::string(trim(t.substr(1, t.find(']') - 1)));
        } else if (!t.empty() && t.front() != ';' && t.front() != '#' &&
                   t.find('=') != std::string_view::npos && trim(t.substr(0, t.find('='))) != "") {
            line.kind = Kind::Entry;
            line.name = std::string(trim(t.substr(0, t.find('='))));
            line.value = decodeValue(t.substr(t.find('=') + 1));
        }
        // t is a view into text, so name and value had to be copied out before this move.
        line.text = std::move(text);
        lines_.push_back(std::move(line));
        text.clear();
    }
    return true;
}

std::size_t IniFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Kind::Section && sameName(lines_[i].name, section)) return i;
    return npos;
}

// Index one past the section's last line: the next header, or lines_.size() for the last section.
std::size_t IniFile::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && lines_[i].kind != Kind::Section) ++i;
    return i;
}

// Sections that share a name act as one, and the first matching entry in file order wins. Entries
// above the first header belong to no section and are not found. The pointer leads into lines_, so
// it holds only while the lock is kept and the lines stay unchanged.
const std::string* IniFile::findValue(std::string_view section, std::string_view key) const {
    bool inSection = false;
    for (const Line& l : lines_) {
        if (l.kind == Kind::Section)
            inSection = sameName(l.name, section);
        else if (inSection && l.kind == Kind::Entry && sameName(l.name, key))
            return &l.value;
    }
    return nullptr;
}

bool IniFile::has(std::string_view section, std::string_view key) const {
    std::lock_guard lock(mu_);
    return findValue(section, key) != nullptr;
}

bool IniFile::hasSection(std::string_view section) const {
    std::lock_guard lock(mu_);
    return findSection(section) != npos;
}

std::string IniFile::getString(std::string_view section, std::string_view key,
                               std::string_view def) const {
    std::lock_guard lock(mu_);
    const std::string* v = findValue(section, key);
    return v ? *v : std::string(def);
}

long long IniFile::getInt(std::string_view section, std::string_view key, long long def) const {
    std::lock_guard lock(mu_);
    const std::string* v = findValue(section, key);
    if (!v) return def;
    std::string_view s = *v;
    // from_chars takes no leading '+', so it is removed by hand; the check after it keeps "+-5"
    // from being read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return def;
    }
    long long out = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole value must be a number that fits: "12abc", an empty value and an overflow all give
    // the default.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return def;
    return out;
}

void IniFile::setString(std::string_view section, std::string_view key, std::string_view value) {
    // The arguments are checked before anything is touched, so a throw leaves the lines as they
    // were.
    checkSectionName(section);
    checkKeyName(key);
    if (hasLineBreak(value)) throw std::invalid_argument("settings: value holds a line break");

    std::lock_guard lock(mu_);
    // An existing entry in any section of that name.
    bool inSection = false;
    for (Line& l : lines_) {
        if (l.kind == Kind::Section) {
            inSection = sameName(l.name, section);
        } else if (inSection && l.kind == Kind::Entry && sameName(l.name, key)) {
            // An equal value does not set modified_, so a later save() has nothing to write.
            if (l.value == value) return;
            // Keep the key as it was spelt and anything before the '='.
            l.text = l.text.substr(0, l.text.find('=') + 1) + encodeValue(value);
            l.value = std::string(value);
            modified_ = true;
            return;
        }
    }

    Line entry;
    entry.kind = Kind::Entry;
    entry.name = std::string(key);
    entry.value = std::string(value);
    entry.text = entry.name + "=" + encodeValue(value);

    std::size_t header = findSection(section);
    if (header == npos) {
        // A blank line sets the new section apart, unless the list is empty or already ends with a
        // blank line.
        if (!lines_.empty() && !trim(lines_.back().text).empty()) lines_.push_back(Line{});
        Line head;
        head.kind = Kind::Section;
        head.name = std::string(section);
        head.text = "[" + head.name + "]";
        lines_.push_back(std::move(head));
        lines_.push_back(std::move(entry));
    } else {
        // After the section's last entry (or right after its header), so that
        // comments and blank lines that end the section stay at its end.
        std::size_t end = sectionEnd(header);
        // With header 0, entry 1, comment 2, entry 3 and blank 4, the last entry moves this to 4,
        // and the new line goes in before the blank.
        std::size_t at = header + 1;
        for (std::size_t i = header + 1; i < end; ++i)
            if (lines_[i].kind == Kind::Entry) at = i + 1;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    }
    modified_ = true;
}

void IniFile::setInt(std::string_view section, std::string_view key, long long value) {
    setString(section, key, std::to_string(value));
}

bool IniFile::deleteKey(std::string_view section, std::string_view key) {
    std::lock_guard lock(mu_);
    return removeInSectionLocked(
        section, [&](const Line& l) { return l.kind == Kind::Entry && sameName(l.name, key); });
}

bool IniFile::deleteSection(std::string_view section) {
    std::lock_guard lock(mu_);
    return removeInSectionLocked(section, [](const Line&) { return true; });
}

// Works on all sections of the given name and drops each line that `which` accepts. The header
// itself is offered too: deleteSection() accepts it with the rest, while deleteKey() turns down
// whatever is not an entry, so an emptied section keeps its header.
bool IniFile::removeInSectionLocked(std::string_view section, const std::function<bool(const Line&)>& which) {
    bool inSection = false;
    bool removed = false;
    std::vector<Line> kept;
    kept.reserve(lines_.size());
    for (Line& l : lines_) {
        if (l.kind == Kind::Section) inSection = sameName(l.name, section);
        if (inSection && which(l)) {
            removed = true;
            continue;
        }
        kept.push_back(std::move(l));
    }
    lines_ = std::move(kept);
    if (removed) modified_ = true;
    return removed;
}

// Each line ends in a single '\n', so a changed file that had CRLF line ends is saved without the
// CR.
std::string IniFile::contentsLocked() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.text;
        out += '\n';
    }
    return out;
}

bool IniFile::modified() const {
    std::lock_guard lock(mu_);
    return modified_;
}

std::string IniFile::lastError() const {
    std::lock_guard lock(mu_);
    return lastError_;
}

bool IniFile::save() {
    std::lock_guard lock(mu_);
    if (path_.empty()) {
        lastError_ = "settings file has no name";
        return false;
    }
    if (readFailed_) {
        lastError_ = "settings file could not be read, so it is not overwritten";
        return false;
    }
    if (!modified_) return true;

    const std::string data = contentsLocked();

    // The temporary file lies beside the target, so that the rename stays on
    // one file system and replaces the target in one step.
    static std::atomic<unsigned> counter{0};
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        // Process id and counter keep names apart between processes and between IniFile objects in
        // one process. O_EXCL makes open fail on a name already taken, and the loop then tries the
        // next number.
        tmp = path_.string() + ".tmp." + std::to_string(::getpid()) + "." +
              std::to_string(counter.fetch_add(1));
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kSettingsFileMode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        lastError_ = errnoText("cannot create temporary settings file", errno);
        return false;
    }

    // Shared way out once the temporary file exists: it is closed if still open and removed.
    // modified_ stays set, so save() can be tried again.
    auto fail = [&](const char* what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        lastError_ = errnoText(what, err);
        return false;
    };

    // Keep the old file's permissions, but for what they grant others: a
    // file an earlier release made readable for all is kept from them too.
    struct stat st {};
    if (::stat(path_.c_str(), &st) == 0) ::fchmod(fd, st.st_mode & 07770);

    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail("cannot write settings file", errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (::fsync(fd) != 0) return fail("cannot flush settings file", errno);
    int rc = ::close(fd);
    // Cleared before rc is looked at, so that fail() does not close the descriptor a second time.
    fd = -1;
    if (rc != 0) return fail("cannot close settings file", errno);
    if (::rename(tmp.c_str(), path_.c_str()) != 0) return fail("cannot replace settings file", errno);

    // Make the rename itself durable; failure here leaves a complete file.
    std::string dir = path_.parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    modified_ = false;
    lastError_.clear();
    return true;
}

// Built on the first call; C++ makes other threads wait until that is done. The same object is
// returned to all callers.
IniFile& AppIni() {
    static IniFile instance;
    return instance;
}

}  // namespace qm
