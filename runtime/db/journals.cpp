#include "qm/db/journals.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include "qm/smallfile.h"
#include "vfs.h"

namespace qm::db {

namespace {

namespace fs = std::filesystem;

// A super-journal lists one journal name per table of its commit.
constexpr std::size_t kSuperJournalLimit = 64 * 1024;
constexpr std::size_t kLongestName = 4096;
constexpr std::string_view kJournalSuffix = "-journal";

// Whether `name` is one SQLite gives a super-journal; `table` then gets the
// name of the table file it was made beside.
bool superJournalName(const std::string& name, std::string& table) {
    const std::size_t at = name.rfind("-mj");
    if (at == std::string::npos || at == 0 || name.size() != at + 3 + 9) return false;
    for (std::size_t i = at + 3; i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    table = name.substr(0, at);
    return true;
}

// The super-journal a hot journal names. A journal is hot (SQLite rolls its
// table back from it) when its first byte is not zero: SQLite writes its
// header only once the journal holds every page it must put back, just
// before it writes the table. It names a super-journal at its end: the
// name, its length and checksum (four bytes each, most significant first)
// and eight fixed bytes. Empty when the journal is not hot, names none or
// cannot be read.
std::string superJournalOfHot(const std::string& journal) {
    static constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    FileKind kind;
    const int fd = openRegularFile(journal, kind);
    if (fd < 0) return {};
    std::string name;
    struct stat sb {};
    unsigned char first = 0, tail[16];
    if (::fstat(fd, &sb) == 0 && sb.st_size >= 16 && ::pread(fd, &first, 1, 0) == 1 && first != 0 &&
        ::pread(fd, tail, 16, sb.st_size - 16) == 16 && std::memcmp(tail + 8, kMagic, 8) == 0) {
        const std::uint32_t length = std::uint32_t(tail[0]) << 24 | std::uint32_t(tail[1]) << 16 |
                                     std::uint32_t(tail[2]) << 8 | std::uint32_t(tail[3]);
        if (length > 0 && length <= kLongestName && off_t(length) + 16 <= sb.st_size) {
            name.resize(length);
            if (::pread(fd, name.data(), length, sb.st_size - 16 - off_t(length)) != ssize_t(length)) name.clear();
        }
    }
    ::close(fd);
    return name;
}

}  // namespace

void removeStaleSuperJournals(const std::string& folder) {
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    std::vector<std::pair<std::string, std::string>> supers;  // each with the table it was made beside
    std::vector<std::string> journals;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string table;
        if (superJournalName(name, table))
            supers.emplace_back(name, table);
        else if (name.ends_with(kJournalSuffix))
            journals.push_back(it->path().string());
    }
    for (const auto& [name, table] : supers) {
        const fs::path file = dir / name;
        const SmallFileText read = readSmallFile(file.string(), kSuperJournalLimit);
        if (read.result != SmallFileText::Read) continue;
        // The table files of the commit: the one the super-journal is named
        // after and each whose journal it lists.
        std::vector<std::string> tables{(dir / table).string()}, listed;
        for (std::size_t at = 0; at < read.text.size();) {
            std::size_t end = read.text.find('\0', at);
            if (end == std::string::npos) end = read.text.size();
            if (end > at) listed.push_back(read.text.substr(at, end - at));
            at = end + 1;
        }
        for (const std::string& journal : listed)
            if (journal.ends_with(kJournalSuffix)) tables.push_back(journal.substr(0, journal.size() - kJournalSuffix.size()));
        // A commit that still runs holds each of its table files for
        // writing from before it made the super-journal until after it
        // removed it, and only it writes the super-journal's name into a
        // journal. Looked at first: once none of its files is held, a
        // journal that does not name the super-journal now never will.
        bool held = false;
        for (const std::string& t : tables) held = held || tableFileReserved(t.c_str());
        if (held) continue;
        // A hot journal that names it rolls its table back from it, and
        // SQLite then removes the super-journal with the last such journal.
        // (A journal that is not hot is never played back: what it names
        // counts for nothing.)
        bool named = false;
        std::vector<std::string> candidates = journals;
        candidates.insert(candidates.end(), listed.begin(), listed.end());
        for (const std::string& journal : candidates) {
            const std::string names = superJournalOfHot(journal);
            named = named || (!names.empty() && (names == file.string() || fs::path(names).filename() == name));
        }
        if (!named) ::unlink(file.c_str());
    }
}

}  // namespace qm::db
