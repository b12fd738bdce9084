#pragma once
// Small files that other users of a folder can put in place (records,
// owner files): read without following a link at their name, without
// waiting on a FIFO, only when they are regular files, and only up to a
// limit, so that whatever stands at the name can neither hang nor exhaust
// the program that reads it.
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace qm {

// What stands at a name.
enum class FileKind { Missing, Regular, Link, Fifo, Device, Folder, Socket, Other };

// The kind of the entry `path` names, the entry itself and not what a link
// at it points to; Missing also when it cannot be looked at.
FileKind fileKindAt(const std::string& path);
// "a symbolic link", "a FIFO", ... for a message.
std::string_view describe(FileKind kind);

// Opens the regular file `path` for reading (with `flags` added, e.g.
// O_RDWR in place of reading alone) without following a link at its name
// and without waiting; -1 when it is missing, is no regular file (`kind`
// says what it is) or cannot be opened (`kind` Regular, errno set). The
// descriptor is closed on exec.
int openRegularFile(const std::string& path, FileKind& kind, int flags = 0);

// Reads from `fd` to its end, at most `limit` bytes: false when there is
// more (then `tooLarge`) or a read fails.
bool readAtMost(int fd, std::size_t limit, std::string& text, bool& tooLarge);

// The whole text of the small regular file `path`.
struct SmallFileText {
    enum Result { Read, Missing, NotRegular, TooLarge, Unreadable } result = Missing;
    FileKind kind = FileKind::Missing;  // what stands at the name
    std::string text;
    dev_t device = 0;  // of the file read
    ino_t inode = 0;
};
SmallFileText readSmallFile(const std::string& path, std::size_t limit);

}  // namespace qm
