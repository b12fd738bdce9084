#pragma once
// Another program holding a table file locked: while it does, every read of
// the table waits the (shortened) lock-recovery time and then fails. An
// encrypted table is held with the owner password (`key`).
//
// Held for `Reading`, the other program is in the middle of a walk of the
// table: reads go on, and every write (or the commit of a transaction that
// wrote) waits the lock-recovery time and then fails. Held for `Writing`, it
// is in the middle of a write of its own: reads go on, and a transaction
// that would write the table cannot begin.
#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "qm/db/config.h"

namespace qm::test {

class TableLock {
public:
    enum class Hold { Whole, Reading, Writing };

    explicit TableLock(const std::filesystem::path& file, int waitMs = 50, const std::string& key = {},
                       Hold hold = Hold::Whole)
        : keptWait_(db::lockWaitMs()) {
        std::string keying = "PRAGMA key = '";
        for (char c : key) keying += c == '\'' ? std::string("''") : std::string(1, c);
        keying += "'";
        if (sqlite3_open(file.c_str(), &other_) != SQLITE_OK ||
            (!key.empty() && sqlite3_exec(other_, keying.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ||
            sqlite3_exec(other_,
                         hold == Hold::Whole     ? "BEGIN EXCLUSIVE"
                         : hold == Hold::Writing ? "BEGIN IMMEDIATE"
                                                 : "BEGIN; SELECT count(*) FROM sqlite_master",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(other_);
            throw std::runtime_error("cannot lock " + file.string());
        }
        db::setLockWaitMs(waitMs);
    }
    ~TableLock() {
        db::setLockWaitMs(keptWait_);
        sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other_);
    }
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

private:
    sqlite3* other_ = nullptr;
    int keptWait_;
};

}  // namespace qm::test
