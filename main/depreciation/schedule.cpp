#include "qm/dep/schedule.h"

namespace qm::dep {

DepnIdx::DepnIdx(const db::TableDef& d)
    : assetNo(d.fieldIndex("DEP:AssetNo")),
      acctCode(d.fieldIndex("DEP:AcctCode")),
      acctAdep(d.fieldIndex("DEP:AcctAdep")),
      costCtr(d.fieldIndex("DEP:CostCtr")),
      category(d.fieldIndex("DEP:Category")),
      type(d.fieldIndex("DEP:Type")),
      branch(d.fieldIndex("DEP:Branch")),
      date(d.fieldIndex("DEP:Date")),
      amount(d.fieldIndex("DEP:Amount")) {}

const DepnIdx& depnIdx(const db::TableDef& d) {
    static const DepnIdx idx(d);
    return idx;
}

CapIdx::CapIdx(const db::TableDef& d)
    : assetNo(d.fieldIndex("CAP:AssetNo")),
      date(d.fieldIndex("CAP:DATE")),
      initial(d.fieldIndex("CAP:INITIAL")),
      annual(d.fieldIndex("CAP:ANNUAL")) {}

const CapIdx& capIdx(const db::TableDef& d) {
    static const CapIdx idx(d);
    return idx;
}

namespace {

// The asset fields a schedule record takes.
struct AssetIdx {
    int assetNo, acctDepn, acctAdep, costCtr, category, type, branch;
    explicit AssetIdx(const db::TableDef& d)
        : assetNo(d.fieldIndex("ASS:AssetNo")),
          acctDepn(d.fieldIndex("ASS:ACCTDEPN")),
          acctAdep(d.fieldIndex("ASS:AcctAdep")),
          costCtr(d.fieldIndex("ASS:CostCtr")),
          category(d.fieldIndex("ASS:Category")),
          type(d.fieldIndex("ASS:Type")),
          branch(d.fieldIndex("ASS:Branch")) {}
};

const AssetIdx& assetIdx(const db::TableDef& d) {
    static const AssetIdx idx(d);
    return idx;
}

}  // namespace

void setDepnRecord(db::Record& depn, const db::Record& asset, int32_t date, const Decimal& amount) {
    const AssetIdx& a = assetIdx(asset.def());
    const DepnIdx& p = depnIdx(depn.def());
    depn.setText(p.assetNo, asset.text(a.assetNo));
    depn.setText(p.acctCode, asset.text(a.acctDepn));
    depn.setText(p.acctAdep, asset.text(a.acctAdep));  // cut to the field's 12 characters
    depn.setText(p.costCtr, asset.text(a.costCtr));
    depn.setText(p.category, asset.text(a.category));
    depn.setText(p.type, asset.text(a.type));
    depn.setText(p.branch, asset.text(a.branch));
    depn.setNum(p.date, date);
    depn.setDec(p.amount, amount);
}

void setCapAllRecord(db::Record& capAll, const db::Record& asset, int32_t date, const Decimal& initial,
                     const Decimal& annual) {
    const CapIdx& c = capIdx(capAll.def());
    capAll.setText(c.assetNo, asset.text(assetIdx(asset.def()).assetNo));
    capAll.setNum(c.date, date);
    capAll.setDec(c.initial, initial);
    capAll.setDec(c.annual, annual);
}

}  // namespace qm::dep
