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
#include "qm/test/tempdir.h"

namespace qm::reg::test {

inline int32_t ymd(int y, int m, int d) { return dayNumber(y, m, d); }
inline int32_t monthEnd(int y, int m) { return dayNumber(y, m + 1, 0); }
inline Decimal dec(const char* s) { return Decimal::parse(s); }

// A message text as the presenter gets it: "|" starts a new line.
inline std::string lines(std::string_view text) {
    std::string s(text);
    std::replace(s.begin(), s.end(), '|', '\n');
    return s;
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
    r.clear();
    r["ASS:AssetNo"] = s.no;
    r["ASS:Description"] = "Asset " + s.no;
    r["ASS:Type"] = "TY";
    r["ASS:Category"] = "CAT";
    r["ASS:Branch"] = "BR1";
    r["ASS:CostCtr"] = "CC1";
    r["ASS:AcctRcpt"] = "BANK";
    r["ASS:AcctCost"] = "COST";
    r["ASS:ACCTDEPN"] = "DEPEXP";
    r["ASS:AcctAdep"] = s.acctAdep;
    r["ASS:AcctPnl"] = "PNL";
    r["ASS:DepMtd"] = s.depMtd;
    r["ASS:DepRate"] = dec(s.depRate);
    r["ASS:DepStart"] = s.depStart;
    r["ASS:PurPrice"] = dec(s.purPrice);
    r["ASS:ScrapVal"] = dec(s.scrapVal);
    r["ASS:CAMtd"] = s.caMtd;
    r["ASS:TaxValue"] = dec(s.taxValue);
    r["ASS:InitRate"] = dec(s.initRate);
    r["ASS:CARate"] = dec(s.caRate);
    r["ASS:CAStart"] = s.caStart;
    r["ASS:YearEnd"] = s.yearEnd;
    r["ASS:UPDDATE"] = s.updDate;
    r["ASS:COMPUTE"] = s.compute;
    r["ASS:UPDATE"] = s.update;
    r["ASS:DepMth"] = dec(s.depMth);
    r["ASS:DepYtd"] = dec(s.depYtd);
    r["ASS:DepPrior"] = dec(s.depPrior);
    r["ASS:CAMTH"] = dec(s.caMth);
    r["ASS:CAYtd"] = dec(s.caYtd);
    r["ASS:CAPrior"] = dec(s.caPrior);
    r["ASS:Status"] = "O";
    r["ASS:FRSGroup"] = "N";
    r["ASS:BUDGET"] = "Y";
}

// Every record of a table, read in file order on a connection of its own.
inline std::vector<db::Record> allRecords(const char* label) {
    db::Table t(dict::findTable(label)->def);
    std::vector<db::Record> out;
    if (!t.open() || !t.setPhysical()) throw std::runtime_error(std::string("cannot read ") + label);
    while (t.next()) out.push_back(t.rec());
    return out;
}

inline db::Record assetRecord(const std::string& no) {
    for (auto& r : allRecords("Asset"))
        if (r.text(r.field("ASS:AssetNo")) == no) return r;
    throw std::runtime_error("no asset " + no);
}

// Adds one record to a table; fields by name, values as text.
inline void addRecord(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    db::Table t(dict::findTable(label)->def);
    if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    t.rec().clear();
    for (const auto& [f, v] : fields) t.rec().fromText(t.rec().field(f), v);
    if (db::Status st = t.add(); !st) throw std::runtime_error(std::string("cannot add to ") + label + ": " + st.text);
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

class RegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppErrors().clearHistory();
        AppErrors().setPresenter([this](const MessagePrompt& p) {
            shown.push_back(p);
            return p.defaultButton;
        });
        previous = fw::currentTables();
        tables.emplace();
        fw::setCurrentTables(&*tables);
        dict::DictionarySetup();
        ASSERT_EQ(fw::Access("Asset").Open(), Level::Benign);
    }
    void TearDown() override {
        fw::Access("Asset").Close();
        dict::DictionaryTeardown();
        fw::setCurrentTables(previous);
        tables.reset();
        AppErrors().setPresenter({});
    }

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

    qm::test::TempDataDir dir;
    fw::ThreadTables* previous = nullptr;
    std::optional<fw::ThreadTables> tables;
    std::vector<MessagePrompt> shown;
};

}  // namespace qm::reg::test
