#include "qm/backup/archiver.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "qm/db/config.h"
#include "qm/dict/tables.h"

extern char** environ;

namespace qm::backup {

namespace fs = std::filesystem;

namespace {

bool hasSeparatorOrDots(std::string_view s) {
    return s.find('/') != std::string_view::npos || s.find('\\') != std::string_view::npos ||
           s.find("..") != std::string_view::npos;
}

bool endsWithNoCase(std::string_view s, std::string_view tail) {
    if (s.size() < tail.size()) return false;
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) !=
            std::tolower(static_cast<unsigned char>(tail[i])))
            return false;
    return true;
}

}  // namespace

fs::path archiverPath() {
    const fs::path configured = db::installSetting("Programs", kArchiverSetting);
    return configured.is_absolute() ? configured : fs::path(kDefaultArchiver);
}

std::string checkPrefix(std::string_view prefix) {
    if (hasSeparatorOrDots(prefix) || (!prefix.empty() && prefix.front() == '-'))
        return "The prefix may not contain \"/\", \"\\\" or \"..\" and may not begin with \"-\".";
    return {};
}

std::string checkArchiveName(std::string_view name) {
    if (hasSeparatorOrDots(name) || (!name.empty() && name.front() == '-'))
        return "The file name may not contain \"/\", \"\\\" or \"..\" and may not begin with \"-\".";
    if (!endsWithNoCase(name, ".zip") || name.size() == 4) return "The file name must end in \".zip\".";
    return {};
}

std::string checkMask(std::string_view mask) {
    if (hasSeparatorOrDots(mask) || (!mask.empty() && mask.front() == '-') ||
        mask.find_first_of("@\"'`$;|&<>") != std::string_view::npos)
        return "The file mask must be a plain file pattern such as *.tps, without a folder.";
    return {};
}

std::string checkLevel(int level) {
    if (level < 0 || level > 9) return "The compression level must be between 0 and 9.";
    return {};
}

bool maskMatches(std::string_view mask, std::string_view name) {
    return fnmatch(std::string(mask).c_str(), std::string(name).c_str(), FNM_CASEFOLD | FNM_PERIOD) == 0;
}

std::vector<std::string> backupArguments(const fs::path& target, std::string_view name, const fs::path& source,
                                         std::string_view mask, int level) {
    // Absolute folders: no argument can begin with "-". The mask matches
    // without regard to letter case, as the table files are named in
    // capitals.
    return {"a",
            "-tzip",
            (fs::absolute(target) / std::string(name)).string(),
            (fs::absolute(source) / std::string(mask)).string(),
            "-mx" + std::to_string(level),
            "-ssc-"};
}

std::vector<std::string> listArguments(const fs::path& archive) {
    return {"l", "-slt", "-ba", "-tzip", fs::absolute(archive).string()};
}

std::vector<std::string> extractArguments(const fs::path& archive, const fs::path& folder) {
    return {"e", fs::absolute(archive).string(), "-o" + fs::absolute(folder).string(), "-y", "-tzip"};
}

// ---------------------------------------------------------------- running

ArchiverRun::~ArchiverRun() { stop(); }

bool ArchiverRun::start(const fs::path& program, const std::vector<std::string>& args, const fs::path& output) {
    error_.clear();
    exit_ = -1;
    if (!program.is_absolute() || access(program.c_str(), X_OK) != 0) {
        error_ = program.string() + ": " + std::strerror(errno ? errno : ENOENT);
        return false;
    }
    std::vector<std::string> argv{program.filename().string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = output.empty() ? std::string("/dev/null") : output.string();
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own process group, so that stopping it reaches what it started.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attr, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, &attr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        error_ = program.string() + ": " + std::strerror(rc);
        return false;
    }
    pid_ = pid;
    return true;
}

bool ArchiverRun::poll() {
    if (pid_ <= 0) return true;
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == 0) return false;
    pid_ = -1;
    exit_ = (r > 0 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    return true;
}

void ArchiverRun::stop() {
    if (pid_ <= 0) return;
    kill(-pid_, SIGTERM);
    for (int i = 0; i < 50 && !poll(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (pid_ > 0) {
        kill(-pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }
    exit_ = -1;
}

int runToEnd(const fs::path& program, const std::vector<std::string>& args, const fs::path& output, int timeoutMs) {
    ArchiverRun run;
    if (!run.start(program, args, output)) return -1;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!run.poll()) {
        if (std::chrono::steady_clock::now() > until) {
            run.stop();
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return run.exitCode();
}

// ---------------------------------------------------------------- restoring

std::vector<ArchiveEntry> parseListing(std::string_view listing) {
    std::vector<ArchiveEntry> out;
    std::size_t pos = 0;
    while (pos < listing.size()) {
        std::size_t end = listing.find('\n', pos);
        if (end == std::string_view::npos) end = listing.size();
        std::string_view line = listing.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t eq = line.find(" = ");
        if (eq == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, eq), value = line.substr(eq + 3);
        if (key == "Path") {
            out.push_back({std::string(value)});
        } else if (!out.empty() && key == "Folder") {
            out.back().folder = value == "+";
        } else if (!out.empty() && key == "Attributes") {
            // The Unix mode comes last ("-rw-r--r--", "lrwxrwxrwx", "drwx...",
            // or with a digit before it); a DOS "D" marks a folder.
            const std::size_t sp = value.find_last_of(' ');
            std::string_view mode = sp == std::string_view::npos ? value : value.substr(sp + 1);
            if (mode.size() == 11 && std::isdigit(static_cast<unsigned char>(mode.front()))) mode.remove_prefix(1);
            if (mode.size() == 10 && (mode.front() == 'l' || mode.front() == 's' || mode.front() == 'c' ||
                                      mode.front() == 'b' || mode.front() == 'p'))
                out.back().link = true;
            if (mode.size() == 10 && mode.front() == 'd') out.back().folder = true;
            if (value.substr(0, sp == std::string_view::npos ? value.size() : sp).find('D') != std::string_view::npos)
                out.back().folder = true;
        }
    }
    return out;
}

std::string checkEntries(const std::vector<ArchiveEntry>& entries) {
    if (entries.empty()) return "The archive holds no table.";
    for (const ArchiveEntry& e : entries) {
        bool plain = !e.folder && !e.link && endsWithNoCase(e.path, ".tps") && e.path.size() > 4;
        for (std::size_t i = 0; plain && i + 4 < e.path.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(e.path[i]);
            plain = std::isalnum(c) || c == '_' || c == '-';
        }
        if (plain && e.path.front() == '-') plain = false;
        if (!plain)
            return "The archive holds \"" + e.path +
                   "\", which is not a table file of a data folder.|Nothing was restored.";
    }
    return {};
}

namespace {

// A table file held for exclusive use while it is replaced.
struct Held {
    sqlite3* db = nullptr;
    ~Held() { release(); }
    void release() {
        if (!db) return;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        db = nullptr;
    }
};

// Users recorded as logged on in the folder's Activity table; -1 when it
// cannot be read.
int64_t activeUsers(const fs::path& folder) {
    const auto* spec = dict::findTable("Activity");
    const fs::path file = folder / spec->def.fileName();
    if (!fs::exists(file)) return 0;
    sqlite3* db = nullptr;
    int64_t n = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM data", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// Empties the folder's Activity table; false when it cannot.
bool clearActiveUsers(const fs::path& folder) {
    const auto* spec = dict::findTable("Activity");
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2((folder / spec->def.fileName()).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
              SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 2000);
        ok = sqlite3_exec(db, "DELETE FROM data", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

}  // namespace

std::string replaceTables(const fs::path& extracted, const fs::path& folder, const std::vector<std::string>& tables) {
    const int64_t users = activeUsers(folder);
    if (users != 0)
        return users < 0 ? "The list of logged-on users of the data folder cannot be read.|Nothing was restored."
                         : "Users are still logged on to the data.  Ask everyone to log out, then restore "
                           "again.|Nothing was restored.";

    // Every table that is replaced is locked for exclusive use first, and
    // stays locked until the files have moved.
    std::vector<Held> held(tables.size());
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const fs::path file = folder / tables[i];
        if (!fs::exists(file)) continue;
        sqlite3*& db = held[i].db;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        const auto* spec = dict::findTable(file.stem().string());
        if (rc == SQLITE_OK && spec && spec->def.encrypted) {
            const std::string& key = db::ownerPassword();
            sqlite3_key(db, key.data(), int(key.size()));
        }
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            return "The table " + tables[i] + " is in use by another program.  Close every program of the " +
                   "system, then restore again.|Nothing was restored.";
        // A file that is no table any program could open (a damaged one)
        // is held by none.
        if (rc != SQLITE_OK) held[i].release();
    }

    // Each old file goes aside before the new one takes its place, so that a
    // failure can put everything back.
    const fs::path aside = extracted / ".replaced";
    std::error_code ec;
    fs::create_directory(aside, ec);
    struct Done {
        std::string name;
        bool hadOld;
    };
    std::vector<Done> done;
    std::string failure;
    for (const std::string& name : tables) {
        const fs::path file = folder / name;
        const bool hadOld = fs::exists(file);
        if (hadOld) fs::rename(file, aside / name, ec);
        if (!ec) {
            // A journal left beside the old file belongs to it alone.
            fs::path journal = file;
            journal += "-journal";
            if (fs::exists(journal)) fs::rename(journal, aside / (name + "-journal"), ec);
        }
        if (!ec) fs::rename(extracted / name, file, ec);
        if (ec) {
            failure = "The table " + name + " could not be replaced: " + ec.message() +
                      ".|Every table was left as it was.";
            if (hadOld && !fs::exists(file)) fs::rename(aside / name, file, ec);
            break;
        }
        done.push_back({name, hadOld});
    }
    if (!failure.empty()) {
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const fs::path file = folder / it->name;
            fs::remove(file, ec);
            if (it->hadOld) fs::rename(aside / it->name, file, ec);
            fs::path journal = aside / (it->name + "-journal");
            if (fs::exists(journal)) fs::rename(journal, folder / (it->name + "-journal"), ec);
        }
        return failure;
    }
    for (Held& h : held) h.release();
    fs::remove_all(aside, ec);
    // Nobody is logged on now (checked above): sessions recorded in a restored
    // logged-on list belong to the time of the backup and would lock those
    // users out, so the list starts empty.
    if (activeUsers(folder) != 0 && !clearActiveUsers(folder))
        return "The tables were restored, but the list of logged-on users could not be emptied.  Users it "
               "names may be refused at logon.";
    return {};
}

}  // namespace qm::backup
