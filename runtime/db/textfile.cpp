#include "qm/db/textfile.h"

#include "qm/smallfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qm::db {

namespace {

constexpr std::size_t kQuickBlock = 64 * 1024;  // read-ahead block with QUICKSCAN=on
constexpr std::size_t kSmallRead = 512;         // read size otherwise

Status fromErrno(int err) {
    switch (err) {
        case ENOENT:
        case ENOTDIR:
            return fail(Err::FileNotFound);
        case EACCES:
        case EPERM:
        case EISDIR:
        case EROFS:
            return fail(Err::AccessDenied);
        case EWOULDBLOCK:
            return fail(Err::Locked);
        default:
            return fail(Err::Io, std::strerror(err));
    }
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto l = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
               return l(x) == l(y);
           });
}

}  // namespace

TextFile::TextFile() : line_(kMaxLine + 1) {}

TextFile::~TextFile() { close(); }

bool TextFile::open(const std::string& path) {
    close();
    path_ = path;
    // Only a regular file (a link to one included): a FIFO, a device or a
    // folder is refused by name, never waited on or read.
    std::string why;
    int fd = openNamedFile(path, why);
    if (fd < 0) {
        status_ = errno == EINVAL ? fail(Err::AccessDenied, why) : fromErrno(errno);
        return false;
    }
    // Others may read but not write while the file is open (advisory).
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        status_ = fromErrno(EWOULDBLOCK);
        return false;
    }
    fd_ = fd;
    status_ = Status::good();
    rewind();
    return true;
}

void TextFile::close() {
    if (fd_ >= 0) ::close(fd_);  // also releases the lock
    fd_ = -1;
    pos_ = end_ = 0;
    fileOff_ = 0;
    eof_ = false;
    cut_ = false;
    lineLen_ = 0;
}

std::int64_t TextFile::size() const {
    if (fd_ < 0) return 0;
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_size);
}

std::string TextFile::head(std::size_t bytes) const {
    std::string out(bytes, '\0');
    std::size_t got = 0;
    while (fd_ >= 0 && got < bytes) {
        const ssize_t n = ::pread(fd_, out.data() + got, bytes - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {};
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

void TextFile::rewind() {
    pos_ = end_ = 0;
    fileOff_ = 0;
    eof_ = false;
    cut_ = false;
    lineLen_ = 0;
    if (fd_ >= 0) status_ = Status::good();
}

bool TextFile::send(std::string_view option) {
    const auto eq = option.find('=');
    if (eq == std::string_view::npos) return false;
    if (!equalsNoCase(trimmed(option.substr(0, eq)), "QUICKSCAN")) return false;
    const std::string_view value = trimmed(option.substr(eq + 1));
    bool on;
    if (equalsNoCase(value, "on"))
        on = true;
    else if (equalsNoCase(value, "off"))
        on = false;
    else
        return false;
    if (on != quickScan_) {
        dropBuffer();
        quickScan_ = on;
    }
    return true;
}

void TextFile::dropBuffer() {
    // Forget what was read ahead; the next read starts at the current line.
    fileOff_ -= static_cast<std::int64_t>(end_ - pos_);
    pos_ = end_ = 0;
}

bool TextFile::fill() {
    const std::size_t want = quickScan_ ? kQuickBlock : kSmallRead;
    if (buf_.size() < want) buf_.resize(want);
    for (;;) {
        ssize_t n = ::pread(fd_, buf_.data(), want, static_cast<off_t>(fileOff_));
        if (n < 0) {
            if (errno == EINTR) continue;
            status_ = fromErrno(errno);
            return false;
        }
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
        fileOff_ += n;
        return n > 0;
    }
}

std::size_t TextFile::next() {
    cut_ = false;
    lineLen_ = 0;
    if (fd_ < 0) {
        status_ = fail(Err::NotOpen);
        return 0;
    }
    status_ = Status::good();
    if (eof_) return 0;

    std::size_t consumed = 0;  // bytes of the file taken by this line
    std::size_t raw = 0;       // bytes before the line end
    for (;;) {
        if (pos_ == end_ && !fill()) {
            if (!status_.ok()) return 0;  // read error
            if (consumed == 0) {
                eof_ = true;
                return 0;
            }
            break;  // last line without a line end
        }
        const char* start = buf_.data() + pos_;
        const std::size_t avail = end_ - pos_;
        const char* stop = std::find_if(start, start + avail, [](char c) { return c == '\n' || c == '\r'; });
        const std::size_t take = static_cast<std::size_t>(stop - start);

        // Keep one byte beyond kMaxLine: it tells that the line was cut.
        const std::size_t stored = std::min(raw, kMaxLine + 1);
        const std::size_t copy = std::min(take, kMaxLine + 1 - stored);
        std::memcpy(line_.data() + stored, start, copy);
        raw += take;
        consumed += take;
        pos_ += take;
        if (take < avail) {
            const bool cr = buf_[pos_] == '\r';
            ++pos_;
            ++consumed;
            // A CR followed by an LF is one line end; the LF may begin the
            // next block.
            if (cr && (pos_ < end_ || fill()) && buf_[pos_] == '\n') {
                ++pos_;
                ++consumed;
            }
            if (!status_.ok()) return 0;  // read error
            break;
        }
    }
    lineLen_ = std::min(raw, kMaxLine);
    cut_ = raw > kMaxLine;
    if (!quickScan_) dropBuffer();
    return consumed;
}

}  // namespace qm::db
