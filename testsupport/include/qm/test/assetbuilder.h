#pragma once
// Builds asset records for tests: the codes and accounts every test asset
// carries, then what the test gives.
#include <string>
#include <string_view>

#include "qm/db/record.h"
#include "qm/dict/fields.h"

namespace qm::test {

// Blank record, then: the number, "Asset <no>" as the description, type TY,
// category CAT, branch BR1, cost centre CC1, depreciation account DEPEXP,
// FRS group N, budget Y, status O.
inline void fillAssetDefaults(db::Record& r, std::string_view no) {
    using namespace qm::dict::fields;
    r.clear();
    r[ASS::AssetNo] = no;
    r[ASS::Description] = "Asset " + std::string(no);
    r[ASS::Type] = "TY";
    r[ASS::Category] = "CAT";
    r[ASS::Branch] = "BR1";
    r[ASS::CostCtr] = "CC1";
    r[ASS::ACCTDEPN] = "DEPEXP";
    r[ASS::FRSGroup] = "N";
    r[ASS::BUDGET] = "Y";
    r[ASS::Status] = "O";
}

}  // namespace qm::test
