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

// Files a user names in a window (a count file to import, a report or an
// archive to write): a link at the name is followed to read, as the user
// chose it, but only a regular file is read or written over; a FIFO is never
// waited on and a device never opened.

// Why `path` cannot be taken as a file the user named: empty when it is a
// regular file (or a link to one), and, with `mayBeMissing` (a file about
// to be written), when nothing stands there yet. Otherwise "The file PATH
// is a FIFO, not a regular file." (a folder, a device, a symbolic link to
// a device, ...), or that it does not exist.
std::string notARegularFile(const std::string& path, bool mayBeMissing);

// Opens the regular file a user named for reading, without waiting: -1,
// with errno set (EINVAL when it is no regular file) and the reason in
// `why`, when it cannot be. The descriptor is closed on exec.
int openNamedFile(const std::string& path, std::string& why);

// The mode of a file written for a user (a report's file): the table
// files' own, readable by the owner's group and nobody else.
inline constexpr unsigned kNamedFileMode = 0640;

// Writes `bytes` as the whole content of the file a user named: into a new
// file of its own beside it (kNamedFileMode, less what the umask takes),
// renamed to the name once whole, so that a symbolic link at the name is
// replaced, never written through, and a failure leaves the file as it
// was. The reason it cannot be written, empty when it has been.
std::string writeNamedFile(const std::string& path, std::string_view bytes);

}  // namespace qm
