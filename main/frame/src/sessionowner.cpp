#include "qm/frame/sessionowner.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "qm/db/config.h"
#include "qm/fixedstring.h"

namespace qm::frame {

namespace {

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

// The file this program holds: its descriptor (with the lock) and its path.
struct Held {
    int fd = -1;
    std::string path;
} g_held;

bool sameFile(int fd, const std::string& path) {
    struct stat open {}, named {};
    return ::fstat(fd, &open) == 0 && ::stat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

void release() {
    if (g_held.fd >= 0) ::close(g_held.fd);  // the lock ends with it
    g_held = {};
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

bool recordSessionOwner(std::string_view userId, int32_t date, int32_t time) {
    release();
    const std::string path = sessionOwnerPath(userId), temp = path + "." + std::to_string(getpid());
    // Made aside, held, written, then given its name in one step: the name
    // never stands for a file that nobody holds while this program runs.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0640);
    const std::string text = hostName() + "\n" + std::to_string(getpid()) + " " + startTime() + " " +
                             std::to_string(date) + " " + std::to_string(time) + "\n";
    const bool made = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                      ::write(fd, text.data(), text.size()) == ssize_t(text.size()) &&
                      ::rename(temp.c_str(), path.c_str()) == 0;
    if (!made) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        ::unlink(path.c_str());  // an earlier file would make this logon look left behind
        return false;
    }
    g_held = {fd, path};
    return true;
}

void forgetSessionOwner(std::string_view userId) {
    // Only this program's own file: another logon's stays.
    const std::string path = sessionOwnerPath(userId);
    if (g_held.fd >= 0 && g_held.path == path && sameFile(g_held.fd, path)) ::unlink(path.c_str());
    if (g_held.path == path) release();
}

bool sessionOwnerGone(std::string_view userId) {
    const std::string path = sessionOwnerPath(userId);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    // Taken, and still the file of that name: nobody holds it.
    const bool gone = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, path);
    ::close(fd);
    return gone;
}

}  // namespace qm::frame
