#pragma once
// What can become of a data folder's lock file name under the programs that
// hold the file: the file deleted, replaced by a copy, renamed away (or
// hard-linked away), or renamed away with a folder, a FIFO or a link to it
// put in its place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qm::test {

struct LockFileNameCase {
    const char* name;
    std::function<void()> meddle;
    // What stands at the name where it is no regular file ("a folder"), as
    // the programs name it; nullptr where the name leads to none or to one.
    const char* notRegular;
    // The lock file waits at `away` to be renamed back.
    bool back;
};

inline std::vector<LockFileNameCase> lockFileNameCases(const std::filesystem::path& lockFile,
                                                       const std::filesystem::path& away) {
    namespace fs = std::filesystem;
    return {
        {"deleted", [=] { fs::remove(lockFile); }, nullptr, false},
        {"replaced by a copy",
         [=] {
             fs::copy_file(lockFile, away);
             fs::rename(away, lockFile);
         },
         nullptr, false},
        {"renamed away and back", [=] { fs::rename(lockFile, away); }, nullptr, true},
        {"a folder in its place",
         [=] {
             fs::rename(lockFile, away);
             fs::create_directory(lockFile);
         },
         "a folder", true},
        {"a FIFO in its place",
         [=] {
             fs::rename(lockFile, away);
             ::mkfifo(lockFile.c_str(), 0600);
         },
         "a FIFO", true},
        {"a link to it in its place",
         [=] {
             fs::rename(lockFile, away);
             fs::create_symlink(away, lockFile);
         },
         "a symbolic link", true},
    };
}

// The ways of taking the file from its name that leave a regular file or
// nothing there (the cases above but those of something else at the name),
// and one more: a second name made for the file elsewhere and the first
// removed (hard-linked away).
inline std::vector<LockFileNameCase> lostLockFileCases(const std::filesystem::path& lockFile,
                                                       const std::filesystem::path& away) {
    namespace fs = std::filesystem;
    std::vector<LockFileNameCase> lost;
    for (LockFileNameCase& c : lockFileNameCases(lockFile, away))
        if (!c.notRegular) lost.push_back(std::move(c));
    lost.push_back({"hard-linked away",
                    [=] {
                        fs::create_hard_link(lockFile, away);
                        fs::remove(lockFile);
                    },
                    nullptr, true});
    return lost;
}

// Where the first lock that another open file holds on the presence range
// of the folder's directory lies, as the programs name it ("byte 4294971407");
// "" when none is held there.
inline std::string directoryPresenceLock(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_start = off_t(1) << 32;
    l.l_len = off_t(1) << 32;
    const bool asked = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &l) == 0;
    if (fd >= 0) ::close(fd);
    return asked && l.l_type != F_UNLCK ? "byte " + std::to_string(l.l_start) : "";
}

// What a look at a user's claim says where the folder's directory is held
// at `place` by a process that holds nothing in its lock file, and the
// system does not say which process that is.
inline std::string heldWhereNoLockFileShows(const std::string& place) {
    return "Another process holds a read lock on the data folder's directory (" + place +
           ") and nothing in its lock file.";
}

// The same where the system names the process: its id and its program.
inline std::string heldWhereNoLockFileShows(long pid, const std::string& program) {
    return "Another process holds a read lock on the data folder's directory and nothing in its lock file: process " +
           std::to_string(pid) + " (" + program + ").";
}

}  // namespace qm::test
