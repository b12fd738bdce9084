#pragma once
#include <string>
#include <string_view>

namespace qm::db {

// Outcome of a driver operation. `text` is the driver's error text, shown in
// place of %ErrorText; `key` names the key of a duplicate-key refusal;
// `table` the table (its label) whose file stopped a transaction's begin or
// commit, when that is known.
enum class Err {
    None = 0,
    FileNotFound = 2,
    AccessDenied = 5,
    Locked = 32,          // busy in another program or thread past the time-out
    EndOfFile = 33,       // no further record in the walk
    NotFound = 35,        // no record with that key or position
    NotOpen = 37,
    BadFile = 47,         // not a table file, or the owner password does not open it
    DuplicateKey = 40,
    RecordChanged = 89,   // changed by another station since it was read (watch)
    InvalidValue = 90,    // a value does not fit its field
    NoTransaction = 91,
    Io = 99,              // any other storage failure; see text
};

struct [[nodiscard]] Status {
    Err code = Err::None;
    std::string text;
    std::string key;
    std::string table;

    bool ok() const { return code == Err::None; }
    // The table to name for this failure: `table` when known, else `other`.
    std::string_view tableOr(std::string_view other) const { return table.empty() ? other : std::string_view(table); }
    explicit operator bool() const { return ok(); }
    static Status good() { return {}; }
};

// Default texts for the codes.
const char* errText(Err e);
inline Status fail(Err e, std::string text = {}) { return {e, text.empty() ? errText(e) : std::move(text), {}, {}}; }

}  // namespace qm::db
