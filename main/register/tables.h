#pragma once
// Internal: the calling thread's tables that one operation opens (closed again
// when it ends) and the field indexes of the schedule records.
#include <initializer_list>
#include <string_view>
#include <vector>

#include "qm/db/tabledef.h"
#include "qm/fw/threadtables.h"

namespace qm::reg::tbl {

class Opened {
public:
    Opened() = default;
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    ~Opened() { close(); }

    // Opens each table through its file manager (which reports a failure);
    // on a failure the tables opened so far are closed again.
    bool open(std::initializer_list<std::string_view> labels) {
        close();
        for (auto label : labels) {
            fw::FileManager& fm = fw::Access(label);
            if (fm.Open() != Level::Benign) {
                close();
                return false;
            }
            opened_.push_back(&fm);
        }
        return true;
    }
    void close() {
        for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) (*it)->Close();
        opened_.clear();
    }

private:
    std::vector<fw::FileManager*> opened_;
};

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
