/*
 * Fills a depreciation or capital allowance schedule record from the asset's record and one
 * posting's date and amounts. Both functions only set fields; adding the record to its table is
 * left to the caller.
 */
#include "qm/dep/schedule.h"

#include "qm/dict/fields.h"

namespace qm::dep {

using namespace qm::dict::fields;

void setDepnRecord(db::Record& depn, const db::Record& asset, int32_t date, const Decimal& amount) {
    depn.setText(DEP::AssetNo, asset.text(ASS::AssetNo));
    depn.setText(DEP::AcctCode, asset.text(ASS::ACCTDEPN));
    depn.setText(DEP::AcctAdep, asset.text(ASS::AcctAdep));  // cut to the field's 12 characters
    depn.setText(DEP::CostCtr, asset.text(ASS::CostCtr));
    depn.setText(DEP::Category, asset.text(ASS::Category));
    depn.setText(DEP::Type, asset.text(ASS::Type));
    depn.setText(DEP::Branch, asset.text(ASS::Branch));
    depn.setNum(DEP::Date, date);
    depn.setDec(DEP::Amount, amount);
}

// Only the asset number comes from the asset here. The two allowances stay in separate fields,
// whereas applyPosting adds them into one month figure.
void setCapAllRecord(db::Record& capAll, const db::Record& asset, int32_t date, const Decimal& initial,
                     const Decimal& annual) {
    capAll.setText(CAP::AssetNo, asset.text(ASS::AssetNo));
    capAll.setNum(CAP::DATE, date);
    capAll.setDec(CAP::INITIAL, initial);
    capAll.setDec(CAP::ANNUAL, annual);
}

}  // namespace qm::dep
