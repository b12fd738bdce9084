#pragma once
// What can become of a data folder's lock file name under the programs that
// hold the file: the file deleted, replaced by a copy, renamed away, or
// renamed away with a folder, a FIFO or a link to it put in its place.
#include <sys/stat.h>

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

}  // namespace qm::test
