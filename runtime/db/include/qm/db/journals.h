#pragma once
// What a commit over several table files can leave in the data folder.
//
// Such a commit first writes a super-journal beside its first table file
// ("<table file>-mj" and nine hexadecimal digits) naming every table file's
// journal, then writes the super-journal's name into each journal, then the
// tables, and removes the super-journal: the moment it is gone the commit
// has happened. A program that ends in the middle (a crash, a kill) leaves
// the journals and the super-journal behind. Where a hot journal (one SQLite
// rolls its table back from) names the super-journal, SQLite rolls that
// table back the next time it is read and removes the super-journal with
// the last journal that names it. Where none does (the program ended before
// any journal naming it was complete), each table is rolled back from its
// own journal, or needs no rollback, and nothing would ever remove the
// super-journal.
#include <string>

namespace qm::db {

// Removes the super-journals in `folder` that no hot journal names and that
// no running commit can still name: only when none of the table files the
// super-journal lists (nor the one it is named after) is held for writing
// by any program. Anything at such a name that is no regular file, or is
// larger than a super-journal can be, is left alone. A failure to remove
// one is no error: the next program tries again.
void removeStaleSuperJournals(const std::string& folder);

}  // namespace qm::db
