#include "qm/smallfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace qm {

namespace {

FileKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISLNK(mode)) return FileKind::Link;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode)) return FileKind::Device;
    if (S_ISDIR(mode)) return FileKind::Folder;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

// What a name a user gave leads to: the entry itself, or what a link at it
// points to (Missing when that is nothing).
struct Named {
    FileKind kind = FileKind::Missing;
    bool link = false;
};

Named namedAt(const std::string& path) {
    struct stat sb {};
    if (::lstat(path.c_str(), &sb) != 0) return {};
    if (!S_ISLNK(sb.st_mode)) return {kindOf(sb.st_mode), false};
    return {::stat(path.c_str(), &sb) == 0 ? kindOf(sb.st_mode) : FileKind::Missing, true};
}

std::string notRegularText(const std::string& path, Named n) {
    if (n.kind == FileKind::Missing)
        return n.link ? "The file " + path + " is a symbolic link to nothing." : "The file " + path + " does not exist.";
    return "The file " + path + " is " + (n.link ? "a symbolic link to " : "") + std::string(describe(n.kind)) +
           ", not a regular file.";
}

// The descriptor `fd` open at `path` is a regular file; closed otherwise.
bool keepIfRegular(int& fd, const std::string& path, std::string& why) {
    struct stat sb {};
    if (::fstat(fd, &sb) == 0 && S_ISREG(sb.st_mode)) {
        (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return true;
    }
    why = notRegularText(path, {kindOf(sb.st_mode), false});  // replaced since it was looked at
    ::close(fd);
    fd = -1;
    errno = EINVAL;
    return false;
}

}  // namespace

FileKind fileKindAt(const std::string& path) {
    struct stat sb {};
    return ::lstat(path.c_str(), &sb) == 0 ? kindOf(sb.st_mode) : FileKind::Missing;
}

std::string_view describe(FileKind kind) {
    switch (kind) {
        case FileKind::Missing: return "missing";
        case FileKind::Regular: return "a regular file";
        case FileKind::Link: return "a symbolic link";
        case FileKind::Fifo: return "a FIFO";
        case FileKind::Device: return "a device";
        case FileKind::Folder: return "a folder";
        case FileKind::Socket: return "a socket";
        case FileKind::Other: break;
    }
    return "no regular file";
}

int openRegularFile(const std::string& path, FileKind& kind, int flags) {
    // Looked at before it is opened: a device is never opened (opening one
    // may act on it), a FIFO never waited on.
    kind = fileKindAt(path);
    if (kind != FileKind::Regular) return -1;
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        kind = fileKindAt(path);  // replaced meanwhile, or only not to be opened
        errno = e;
        return -1;
    }
    struct stat sb {};
    const bool looked = ::fstat(fd, &sb) == 0;
    if (!looked || !S_ISREG(sb.st_mode)) {
        kind = looked ? kindOf(sb.st_mode) : FileKind::Other;
        ::close(fd);
        return -1;
    }
    // A regular file ignores O_NONBLOCK for its reads; cleared all the same.
    (void)::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool readAtMost(int fd, std::size_t limit, std::string& text, bool& tooLarge) {
    text.clear();
    tooLarge = false;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (text.size() + std::size_t(n) > limit) {
            tooLarge = true;
            return false;
        }
        text.append(buffer, std::size_t(n));
    }
}

SmallFileText readSmallFile(const std::string& path, std::size_t limit) {
    SmallFileText out;
    const int fd = openRegularFile(path, out.kind);
    if (fd < 0) {
        out.result = out.kind == FileKind::Missing   ? SmallFileText::Missing
                     : out.kind == FileKind::Regular ? SmallFileText::Unreadable
                                                     : SmallFileText::NotRegular;
        return out;
    }
    struct stat sb {};
    if (::fstat(fd, &sb) == 0) out.device = sb.st_dev, out.inode = sb.st_ino;
    bool tooLarge = false;
    const bool read = readAtMost(fd, limit, out.text, tooLarge);
    ::close(fd);
    out.result = read ? SmallFileText::Read : tooLarge ? SmallFileText::TooLarge : SmallFileText::Unreadable;
    if (!read) out.text.clear();
    return out;
}

std::string notARegularFile(const std::string& path, bool mayBeMissing) {
    const Named n = namedAt(path);
    if (n.kind == FileKind::Regular || (mayBeMissing && n.kind == FileKind::Missing)) return {};
    return notRegularText(path, n);
}

int openNamedFile(const std::string& path, std::string& why) {
    // Looked at first: a device is never opened, a FIFO never waited on.
    if (why = notARegularFile(path, false); !why.empty()) {
        errno = namedAt(path).kind == FileKind::Missing ? ENOENT : EINVAL;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        why = "The file " + path + " cannot be opened: " + std::strerror(e) + ".";
        errno = e;
        return -1;
    }
    return keepIfRegular(fd, path, why) ? fd : -1;
}

std::string writeNamedFile(const std::string& path, std::string_view bytes) {
    if (std::string why = notARegularFile(path, true); !why.empty()) return why;
    // Written under a name of its own beside the file, made here and now
    // (never a link or a file someone put there), and only then renamed to
    // the name: a link at the name is replaced, never followed, and the
    // file at the name is whole or as it was.
    const std::filesystem::path at(path);
    const std::filesystem::path dir = at.has_parent_path() ? at.parent_path() : std::filesystem::path(".");
    static std::atomic<unsigned> serial{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        char tag[40];
        std::snprintf(tag, sizeof tag, ".qm-%ld-%u-%lx.tmp", long(::getpid()), serial.fetch_add(1),
                      static_cast<unsigned long>(std::random_device{}()));
        temp = (dir / tag).string();
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, kNamedFileMode);
        if (fd < 0 && errno != EEXIST) break;
    }
    auto failed = [&](const char* what) {
        const std::string why = "The file " + path + " cannot be " + what + ": " + std::strerror(errno) + ".";
        if (fd >= 0) ::close(fd);
        if (fd != -2) ::unlink(temp.c_str());
        return why;
    };
    if (fd < 0) {
        fd = -2;  // nothing of ours to remove
        return failed("written");
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return failed("written");
        done += std::size_t(n);
    }
    if (::fsync(fd) != 0) return failed("written");
    if (::close(fd) != 0) {
        fd = -1;
        return failed("written");
    }
    fd = -1;
    if (::rename(temp.c_str(), path.c_str()) != 0) return failed("written");
    return {};
}

}  // namespace qm
