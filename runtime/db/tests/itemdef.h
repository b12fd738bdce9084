#pragma once
#include "qm/db/tabledef.h"

namespace qm::db {

// A small table with a case-insensitive unique key, a duplicate key with a
// descending component and a case-sensitive key.
inline TableDef itemDef() {
    TableDef d;
    d.label = "Item";
    d.prefix = "ITM";
    d.fields = {String("ITM:Code", 6), String("ITM:Group", 4), Date("ITM:Date"), Dec("ITM:Amount", 9, 2),
                Long("ITM:No")};
    d.keys = {Key("ITM:CodeKey", {"ITM:Code"}, Unique),
              Key("ITM:GroupDateKey", {"ITM:Group", "-ITM:Date"}, Dup),
              Key("ITM:CasedKey", {"ITM:Group", "ITM:Code"}, Dup, Cased),
              Key("ITM:NoKey", {"ITM:No"}, Unique)};
    d.memo = MemoDef{"ITM:Note", 50};
    return d;
}

}  // namespace qm::db
