#pragma once
// Internal: the calling thread's tables that one operation opens (closed again
// when it ends) and the field indexes of the schedule records.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/db/tabledef.h"
#include "qm/fw/openedtables.h"

namespace qm::reg::tbl {

using Opened = fw::OpenedTables;

struct DepnIdx {
    int assetNo, acctCode, acctAdep, costCtr, category, type, branch, date, amount;
    explicit DepnIdx(const db::TableDef& d)
        : assetNo(d.fieldIndex("DEP:AssetNo")),
          acctCode(d.fieldIndex("DEP:AcctCode")),
          acctAdep(d.fieldIndex("DEP:AcctAdep")),
          costCtr(d.fieldIndex("DEP:CostCtr")),
          category(d.fieldIndex("DEP:Category")),
          type(d.fieldIndex("DEP:Type")),
          branch(d.fieldIndex("DEP:Branch")),
          date(d.fieldIndex("DEP:Date")),
          amount(d.fieldIndex("DEP:Amount")) {}
};
inline const DepnIdx& depnIdx(const db::TableDef& d) {
    static const DepnIdx idx(d);
    return idx;
}

struct CapIdx {
    int assetNo, date, initial, annual;
    explicit CapIdx(const db::TableDef& d)
        : assetNo(d.fieldIndex("CAP:AssetNo")),
          date(d.fieldIndex("CAP:DATE")),
          initial(d.fieldIndex("CAP:INITIAL")),
          annual(d.fieldIndex("CAP:ANNUAL")) {}
};
inline const CapIdx& capIdx(const db::TableDef& d) {
    static const CapIdx idx(d);
    return idx;
}

}  // namespace qm::reg::tbl
