#pragma once
// Internal: the file layer under every connection of the driver. It hands
// every call to the layer that was SQLite's default when it was first used
// (the system's own) and adds two things:
//
// - A super-journal (the file "<table file>-mj..." a commit over several
//   table files writes beside the first of them, naming each one's journal)
//   is made with the mode, owner and group of that table file, as SQLite
//   makes each table file's own journal. Left to itself SQLite makes it with
//   its default mode, readable by everyone the umask lets.
// - Each table file and journal notes when a lock on it is refused or a
//   read or write of it fails, so that a transaction over several files can
//   tell which file stopped it.
#include <sqlite3.h>

namespace qm::db {

// The name every connection of the driver opens its files with; made known
// to SQLite at the first call.
const char* storageVfs();

// Forgets what the table file of `schema` ("main" or an attached name) on
// `db`, and its journal, noted.
void clearFileFaults(sqlite3* db, const char* schema);
// Whether a lock on the table file of `schema`, or a read or write of it or
// of its journal, failed since the last clearFileFaults().
bool fileFaulted(sqlite3* db, const char* schema);

// Whether any connection, of this process or another, holds a write lock
// (reserved or more) on the table file at `path`: it is in the middle of a
// write transaction. Also true when the file is there but cannot be looked
// at; false when it is missing.
bool tableFileReserved(const char* path);

// For tests that stop a program at a step of a commit: called after each
// step below, with the file's name.
enum class CommitStep {
    SuperJournalSynced,  // the super-journal holds every journal's name
    JournalSynced,       // a table file's journal was synced
    TableWritten,        // a page was written into a table file
};
using CommitStepHook = void (*)(CommitStep step, const char* file);
void setCommitStepHook(CommitStepHook hook);

}  // namespace qm::db
