#pragma once
// Builds asset records for tests: the codes and accounts every test asset
// carries, then what the test gives.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/record.h"
#include "qm/dict/fields.h"
#include "qm/test/datafolder.h"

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

// The asset fields the period runs, the postings and the register's
// history read and write. Amounts are zero, dates blank and the disposal
// code blank unless given; the history is asked for (`compute` 1) and not
// yet done. Members are named in this order where a test gives them.
struct AssetSpec {
    std::string no;
    std::string depMtd = "S";
    const char* depRate = "0";
    int32_t depStart = 0;
    const char* purPrice = "0";
    const char* scrapVal = "0";
    std::string caMtd = "";
    const char* taxValue = "0";
    const char* initRate = "0";
    const char* caRate = "0";
    int32_t caStart = 0;
    const char* depMth = "0";
    const char* depYtd = "0";
    const char* depPrior = "0";
    const char* caMth = "0";
    const char* caYtd = "0";
    const char* caPrior = "0";
    std::string disposal = "";
    int32_t dispDate = 0;
    std::string status = "O";
    int32_t yearEnd = 0;
    int32_t lastUpdate = 0;  // the month the figures were last posted for
    int32_t updDate = 0;     // the date the history is computed up to
    int compute = 1;
    int update = 0;
    std::string acctAdep = "ACCUMDEPN";
    const char* addBook = "0";
    const char* addTax = "0";
};

// fillAssetDefaults, the receipt, cost and profit-and-loss accounts BANK,
// COST and PNL, then the spec's fields.
inline void fillAsset(db::Record& r, const AssetSpec& s) {
    using namespace qm::dict::fields;
    fillAssetDefaults(r, s.no);
    r[ASS::AcctRcpt] = "BANK";
    r[ASS::AcctCost] = "COST";
    r[ASS::AcctAdep] = s.acctAdep;
    r[ASS::AcctPnl] = "PNL";
    r[ASS::DepMtd] = s.depMtd;
    r[ASS::DepRate] = dec(s.depRate);
    r[ASS::DepStart] = s.depStart;
    r[ASS::PurPrice] = dec(s.purPrice);
    r[ASS::ScrapVal] = dec(s.scrapVal);
    r[ASS::CAMtd] = s.caMtd;
    r[ASS::TaxValue] = dec(s.taxValue);
    r[ASS::InitRate] = dec(s.initRate);
    r[ASS::CARate] = dec(s.caRate);
    r[ASS::CAStart] = s.caStart;
    r[ASS::DepMth] = dec(s.depMth);
    r[ASS::DepYtd] = dec(s.depYtd);
    r[ASS::DepPrior] = dec(s.depPrior);
    r[ASS::CAMTH] = dec(s.caMth);
    r[ASS::CAYtd] = dec(s.caYtd);
    r[ASS::CAPrior] = dec(s.caPrior);
    r[ASS::Disposal] = s.disposal;
    r[ASS::DispDate] = s.dispDate;
    r[ASS::Status] = s.status;
    r[ASS::YearEnd] = s.yearEnd;
    r[ASS::LASTUPDATE] = s.lastUpdate;
    r[ASS::UPDDATE] = s.updDate;
    r[ASS::COMPUTE] = s.compute;
    r[ASS::UPDATE] = s.update;
    r[ASS::ADDBOOKVALUE] = dec(s.addBook);
    r[ASS::ADDTAXVALUE] = dec(s.addTax);
}

// Adds assets directly to the table file, in one transaction.
inline void addAssets(const std::vector<AssetSpec>& specs) { addRecords("Asset", specs, fillAsset); }

// The stored record of one asset, read on a connection of its own.
inline db::Record assetRecord(const std::string& no) {
    for (auto& r : allRecords("Asset"))
        if (r.text(r.field(dict::fields::ASS::AssetNo)) == no) return r;
    throw std::runtime_error("no asset " + no);
}

}  // namespace qm::test
