#pragma once
// The data dictionary: every table of the system declared as data (record
// layout, keys, memo, file attributes, relation entries, field checks and
// defaults), and which tables each program declares.
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/tabledef.h"
#include "qm/fw/tabledecl.h"

namespace qm::dict {

// All 36 tables: the 34 of the main program in its set-up order, then
// `Forecast` and `AssetCA`.
//
// A table's relation list is the union of the lists the programs use: it
// also holds the entries towards `Forecast` and `AssetCA` at the places where
// the programs declaring those tables put them. A program keeps only the
// entries whose related table it declares (programTables), which gives each
// program its own list in the right order.
const std::vector<fw::TableSpec>& allTables();

// The table with this label (case-insensitive), or nullptr.
const fw::TableSpec* findTable(std::string_view label);

enum class Program {
    Tarnwick,
    Pelmora,
    Quenlow,
    Brisdane,
    Corvelle,
    Dunmarra,
    Elsquith,
    Fenwold,
    Gastrel,
    Hollicott,
    Ivremont,
    Jorvale,
    Kestrin,
    Lumbrel,
    Moltrake,
    Nevadrin,
};

// The file names of all the system's programs, one per Program, in lower
// case: what each program hands down at start-up as the programs it may start
// from its own folder (ui::setOwnPrograms).
std::vector<std::string> programNames();

// Labels of the tables a program declares, in set-up order: the main
// program's two groups, in that order, for tarnwick; the same relative order
// for the others, with `Forecast` or `AssetCA` last where declared; for
// nevadrin only the tables of its logon.
std::vector<std::string> programTables(Program p);

// Bytes of the fixed record: the sum of the field widths (the memo is kept
// beside the record and not counted).
int recordSize(const db::TableDef& def);

}  // namespace qm::dict
