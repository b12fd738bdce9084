#include "qm/frame/sessionowner.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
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

// The start time of a process, in clock ticks after boot (the 22nd field of
// its stat line); "" when it cannot be read (no such process).
std::string startTimeOf(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return {};
    // The command name, in parentheses, may hold blanks: count after it.
    const auto close = line.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(rest >> field)) return {};
    return field;
}

struct Owner {
    std::string host;
    long pid = 0;
    std::string started;
    int32_t date = 0, time = 0;
};

bool readOwner(const std::string& path, Owner& o) {
    std::ifstream in(path);
    return static_cast<bool>(std::getline(in, o.host) && in >> o.pid >> o.started >> o.date >> o.time);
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
    const long pid = static_cast<long>(getpid());
    const std::string path = sessionOwnerPath(userId), temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        const std::string started = startTimeOf(pid);
        out << hostName() << "\n"
            << pid << " " << (started.empty() ? "-" : started) << " " << date << " " << time << "\n";
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

void forgetSessionOwner(std::string_view userId) { std::remove(sessionOwnerPath(userId).c_str()); }

bool sessionOwnerGone(std::string_view userId, int32_t date, int32_t time) {
    Owner o;
    if (!readOwner(sessionOwnerPath(userId), o)) return false;
    // Another logon's file, or another host's program: nothing can be told.
    if (o.date != date || o.time != time || o.pid <= 0 || o.host.empty() || o.host != hostName()) return false;
    if (kill(static_cast<pid_t>(o.pid), 0) != 0) return errno == ESRCH;
    // A process of that number runs: the program itself, unless the number
    // has since gone to a process started at another time.
    const std::string started = startTimeOf(o.pid);
    return o.started != "-" && !started.empty() && started != o.started;
}

}  // namespace qm::frame
