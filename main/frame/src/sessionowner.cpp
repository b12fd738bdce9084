#include "qm/frame/sessionowner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "qm/db/config.h"
#include "qm/db/datafolder.h"
#include "qm/fixedstring.h"
#include "qm/smallfile.h"

namespace qm::frame {

namespace {

// The most of an owner file that is read: what a program writes takes a
// few dozen bytes.
constexpr std::size_t kOwnerTextLimit = 4096;

std::string hostName() {
    char buf[256] = {};
    if (gethostname(buf, sizeof buf - 1) != 0) return {};
    return buf;
}

// The start time of this process, in clock ticks after boot (the 22nd field
// of its stat line); "-" when it cannot be read.
std::string startTime() {
    std::ifstream in("/proc/self/stat");
    std::string line;
    if (!std::getline(in, line)) return "-";
    // The command name, in parentheses, may hold blanks: count after it.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return "-";
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(rest >> field)) return "-";
    return field;
}

// The line of an owner file that names the file itself.
std::string fileLine(const struct stat& sb) {
    return "file " + std::to_string((unsigned long long)sb.st_dev) + " " +
           std::to_string((unsigned long long)sb.st_ino) + "\n";
}

// The file this program holds: its descriptor (with the lock) and its path.
struct Held {
    int fd = -1;
    std::string path;
} g_held;

// The name still stands for the open file, itself and not through a link.
bool sameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

void release() {
    if (g_held.fd >= 0) ::close(g_held.fd);  // the lock ends with it
    g_held = {};
}

// Clears the name for this logon's file: a rename puts a file in place of
// anything but a folder, so only an empty folder needs removing first.
bool clearName(const std::string& path) {
    return fileKindAt(path) != FileKind::Folder || ::rmdir(path.c_str()) == 0;
}

}  // namespace

std::string sessionOwnerPath(std::string_view userId) {
    // The user ID in hexadecimal: any character of it makes a plain file name.
    std::string name = "ACTIVITY-";
    char hex[3];
    for (const char ch : rightTrim(userId)) {
        std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(ch));
        name += hex;
    }
    return db::tablePath(name + ".OWN");
}

std::string recordSessionOwner(std::string_view userId, int32_t date, int32_t time) {
    release();
    const std::string path = sessionOwnerPath(userId), temp = path + "." + std::to_string(getpid());
    // Made aside, held, written, then given its name in one step: the name
    // never stands for a file that nobody holds while this program runs.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
    struct stat sb {};
    const bool made = fd >= 0 && ::fstat(fd, &sb) == 0;
    const std::string text = hostName() + "\n" + std::to_string(getpid()) + " " + startTime() + " " +
                             std::to_string(date) + " " + std::to_string(time) + "\n" + (made ? fileLine(sb) : "");
    const bool named = made && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                       ::write(fd, text.data(), text.size()) == ssize_t(text.size()) && clearName(path) &&
                       ::rename(temp.c_str(), path.c_str()) == 0;
    if (!named) {
        const std::string why = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        // An earlier file would make this logon look left behind.
        if (fileKindAt(path) != FileKind::Folder) ::unlink(path.c_str());
        return why;
    }
    g_held = {fd, path};
    return {};
}

void forgetSessionOwner(std::string_view userId) {
    // Only this program's own file: another logon's stays.
    const std::string path = sessionOwnerPath(userId);
    if (g_held.fd >= 0 && g_held.path == path && sameFile(g_held.fd, path)) ::unlink(path.c_str());
    if (g_held.path == path) release();
}

SessionOwner sessionOwner(std::string_view userId) {
    const std::string path = sessionOwnerPath(userId);
    FileKind kind = FileKind::Missing;
    const int fd = openRegularFile(path, kind);
    if (fd < 0)
        return kind == FileKind::Missing   ? SessionOwner::Missing
               : kind == FileKind::Regular ? SessionOwner::Running  // there, only not to be read
                                           : SessionOwner::NotRegular;
    // The file its program made names itself; a file put in its place does
    // not, whatever else it copies.
    struct stat sb {};
    std::string text;
    bool tooLarge = false;
    const bool made = ::fstat(fd, &sb) == 0 && readAtMost(fd, kOwnerTextLimit, text, tooLarge) &&
                      text.find("\n" + fileLine(sb)) != std::string::npos;
    // Taken, and still the file of that name: nobody holds it.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path);
    ::close(fd);
    return !free ? SessionOwner::Running : made ? SessionOwner::Gone : SessionOwner::Foreign;
}

bool sessionOwnerGone(std::string_view userId) {
    switch (sessionOwner(userId)) {
        case SessionOwner::Gone: return true;
        case SessionOwner::Running: return false;
        case SessionOwner::Foreign:
        case SessionOwner::Missing:
        case SessionOwner::NotRegular: break;
    }
    // Every program of the system holds the data folder while it runs: with
    // no other hold of it, no program that could own the record runs.
    return db::dataFolderAlone();
}

}  // namespace qm::frame
