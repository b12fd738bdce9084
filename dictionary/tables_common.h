#pragma once
// Shorthands shared by the table declaration files of the dictionary.
#include <vector>

#include "qm/db/tabledef.h"
#include "qm/fw/tabledecl.h"

namespace qm::dict::decl {

using namespace qm::db;
using namespace qm::fw;

// File attributes, spelt out in each declaration.
inline constexpr bool Plain = false;
inline constexpr bool Encrypted = true;
inline constexpr bool CreateIfMissing = true;
inline constexpr bool MustExist = false;
inline constexpr Rule None = Rule::None;
inline constexpr Rule Restrict = Rule::Restrict;

// The tables of each declaration file.
std::vector<TableSpec> registerTables();  // Asset and its history tables
std::vector<TableSpec> codeTables();      // lookup code tables
std::vector<TableSpec> settingTables();   // company, period, wallpaper, paths, security
std::vector<TableSpec> custodyTables();   // custody, software, inventory, variance
std::vector<TableSpec> reportTables();    // tables declared only by some report programs

}  // namespace qm::dict::decl
