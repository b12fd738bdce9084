#pragma once
// The test fixture of the asset register: a fresh data folder, this thread's
// table objects with `Asset` open (as the asset form holds it), the messages
// shown, and short ways to add and read records.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/fw/runstate.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/datafolder.h"

namespace qm::reg::test {

using qm::test::addRecord;
using qm::test::allRecords;
using qm::test::dec;
using qm::test::lines;
using qm::test::monthEnd;
using qm::test::ymd;

// Shows what refused or stopped a run, as the form does.
template <class Run>
void showRefusal(const Run& run) {
    if (run.refusal()) fw::show(*run.refusal());
}

// The asset fields the register's functions read; the five account codes
// and the other codes are filled, amounts zero and dates blank unless given.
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
    int32_t yearEnd = 0;
    int32_t updDate = 0;
    int compute = 1;
    int update = 0;
    const char* depMth = "0";
    const char* depYtd = "0";
    const char* depPrior = "0";
    const char* caMth = "0";
    const char* caYtd = "0";
    const char* caPrior = "0";
    std::string acctAdep = "ACCUMDEPN";
};

inline void fillAsset(db::Record& r, const AssetSpec& s) {
    using namespace qm::dict::fields;
    qm::test::fillAssetDefaults(r, s.no);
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
    r[ASS::YearEnd] = s.yearEnd;
    r[ASS::UPDDATE] = s.updDate;
    r[ASS::COMPUTE] = s.compute;
    r[ASS::UPDATE] = s.update;
    r[ASS::DepMth] = dec(s.depMth);
    r[ASS::DepYtd] = dec(s.depYtd);
    r[ASS::DepPrior] = dec(s.depPrior);
    r[ASS::CAMTH] = dec(s.caMth);
    r[ASS::CAYtd] = dec(s.caYtd);
    r[ASS::CAPrior] = dec(s.caPrior);
}

inline db::Record assetRecord(const std::string& no) {
    for (auto& r : allRecords("Asset"))
        if (r.text(r.field("ASS:AssetNo")) == no) return r;
    throw std::runtime_error("no asset " + no);
}

inline void addAssets(const std::vector<AssetSpec>& specs) {
    db::Table t(dict::findTable("Asset")->def);
    if (!t.open()) throw std::runtime_error("cannot open Asset");
    for (const auto& s : specs) {
        fillAsset(t.rec(), s);
        if (db::Status st = t.add(); !st) throw std::runtime_error("cannot add asset " + s.no + ": " + st.text);
    }
}

// The records of one asset in a schedule table, oldest first.
inline std::vector<db::Record> assetRows(const char* label, const char* assetField, const char* dateField,
                                         const std::string& no) {
    std::vector<db::Record> out;
    for (auto& r : allRecords(label))
        if (r.text(r.field(assetField)) == no) out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [&](const db::Record& a, const db::Record& b) {
        return a.num(a.field(dateField)) < b.num(b.field(dateField));
    });
    return out;
}
inline std::vector<db::Record> depnRows(const std::string& no) {
    return assetRows("Depn", "DEP:AssetNo", "DEP:Date", no);
}
inline std::vector<db::Record> capAllRows(const std::string& no) {
    return assetRows("CapAll", "CAP:AssetNo", "CAP:DATE", no);
}

class RegisterTest : public qm::test::DataFolderTest {
protected:
    void threadStarted() override { ASSERT_EQ(fw::Access("Asset").Open(), Level::Benign); }
    void threadEnding() override { fw::Access("Asset").Close(); }

    // The thread's asset buffer, as the form edits it.
    static db::Record& buffer() { return fw::Access("Asset").rec(); }
    // Reads a stored asset into the buffer, as the register browse hands it
    // to the form.
    static void load(const std::string& no) {
        fw::FileManager& fm = fw::Access("Asset");
        fm.rec().clear();
        fm["ASS:AssetNo"] = no;
        ASSERT_TRUE(fm.TryFetch("ASS:AssetNoKey")) << no;
    }
    static Decimal field(const db::Record& r, const char* f) { return r.dec(r.field(f)); }
    static int64_t num(const db::Record& r, const char* f) { return r.num(r.field(f)); }
};

}  // namespace qm::reg::test
