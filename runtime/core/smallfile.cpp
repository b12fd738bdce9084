#include "qm/smallfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace qm
