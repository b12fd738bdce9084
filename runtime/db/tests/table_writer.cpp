// Test helper: a separate program that adds one record to ITEM.TPS in the
// current folder. Arguments: code, number, milliseconds to wait for the table.
// Exit code 0 added, 2 refused as busy, 1 any other failure.
#include <cstdlib>

#include "itemdef.h"
#include "qm/db/config.h"
#include "qm/db/table.h"

int main(int argc, char** argv) {
    using namespace qm::db;
    if (argc != 4) return 1;
    static const TableDef def = itemDef();
    Table t(def);
    if (!t.open()) return 1;
    setLockWaitMs(std::atoi(argv[3]));
    t.rec()["ITM:Code"] = argv[1];
    t.rec()["ITM:No"] = std::atoi(argv[2]);
    Status st = t.add();
    return st.ok() ? 0 : st.code == Err::Locked ? 2 : 1;
}
