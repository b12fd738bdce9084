#pragma once
// The line-oriented text-file driver: a file read one line at a time, each line
// being one record of up to kMaxLine characters.
//
// - Lines end with LF, CR LF or a CR alone (as some spreadsheet programs still
//   write them); the line end is not part of the line. A last line without a line end is
//   still a line; an empty file, or a file ending right after a line end, has no
//   further line. Bytes are passed through as they are (no character-set
//   translation).
// - A line longer than kMaxLine characters is cut: the line holds its first
//   kMaxLine characters, the rest of it up to the line end is skipped, and the
//   next read starts with the following line. lastLineCut() tells when that
//   happened.
// - next() returns the number of bytes the line took in the file, its line end
//   included (so the counts of all lines add up to size()); it returns 0 only at
//   the end of the file or on a read error, never for an empty line.
// - Opening is for reading only and takes a shared advisory lock (flock): a
//   program that takes an exclusive lock to write the file waits or fails
//   while the file is open here, and an exclusive lock already held makes the
//   open fail with Err::Locked. Linux has no mandatory share modes, so a writer
//   that takes no lock is not stopped. Only a regular file opens (a link to
//   one included): anything else at the name (a FIFO, a device, a folder) is
//   refused with Err::AccessDenied and a text naming the path and what
//   stands there, without being waited on or read.
// - The option "QUICKSCAN=on" reads the file in large blocks and serves the
//   lines from memory; "QUICKSCAN=off" (the default) reads only as far as the
//   current line needs. The lines returned are the same either way.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/status.h"

namespace qm::db {

class TextFile {
public:
    static constexpr std::size_t kMaxLine = 16000;

    TextFile();
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens the file for reading, positioned before its first line. A file
    // already open is closed first. On failure status() holds the error.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    const std::string& path() const { return path_; }

    // Size of the open file in bytes; 0 when not open.
    std::int64_t size() const;
    // Its first `bytes` bytes (fewer in a shorter file), read without
    // moving the position; empty when not open or on a read error.
    std::string head(std::size_t bytes) const;

    // Positions the file before its first line again.
    void rewind();

    // Driver options: "QUICKSCAN=on" / "QUICKSCAN=off" (case-insensitive,
    // blanks allowed around '='). Returns false for anything else. The option
    // may change at any time without moving the position.
    bool send(std::string_view option);
    bool quickScan() const { return quickScan_; }

    // Reads the next line; see above for the result.
    std::size_t next();
    // The line last read (without its line end) and its length.
    std::string_view line() const { return {line_.data(), lineLen_}; }
    std::size_t lineLength() const { return lineLen_; }
    bool lastLineCut() const { return cut_; }
    bool eof() const { return eof_; }

    // Error of the last failed operation: number and text.
    const Status& status() const { return status_; }
    int errorCode() const { return static_cast<int>(status_.code); }
    const std::string& errorText() const { return status_.text; }

private:
    // Makes at least one unread byte available in the buffer; false at the end
    // of the file or on a read error (status_ says which).
    bool fill();
    void dropBuffer();

    int fd_ = -1;
    std::string path_;
    bool quickScan_ = false;
    bool eof_ = false;
    bool cut_ = false;
    Status status_;

    std::vector<char> buf_;
    std::size_t pos_ = 0;       // next unread byte in buf_
    std::size_t end_ = 0;       // end of valid bytes in buf_
    std::int64_t fileOff_ = 0;  // file offset of buf_[end_]

    std::vector<char> line_;
    std::size_t lineLen_ = 0;
};

}  // namespace qm::db
