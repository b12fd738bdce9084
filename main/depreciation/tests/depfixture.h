#pragma once
// Shared by the depreciation tests and their helper program: a data folder
// with the files that must exist, the calling thread's table objects, and
// short ways to add and read assets, periods and schedule records.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/dep/run.h"
#include "qm/errors.h"

namespace qm::dep::test {

// Shows what refused or stopped a run, as its window does.
template <class Run>
void showRefusal(const Run& run) {
    if (run.refusal()) dep::show(*run.refusal());
}

inline constexpr const char* kOwnerPassword = "abcdefgh";

// Creates the two tables that are never created on opening (the company
// record is what a data folder gets when it is prepared).
inline void prepareDataFolder() {
    db::setOwnerPassword(kOwnerPassword);
    for (const char* label : {"ColorSch", "Company"}) {
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;
        db::Table t(def);
        if (!t.open()) throw std::runtime_error(std::string("cannot create ") + label);
        if (std::string(label) == "Company" && t.records() == 0) {
            t.rec().clear();
            t.rec()["COM:Name"] = "Test Company";
            t.rec()["COM:DateFormat"] = "C";
            if (!t.add()) throw std::runtime_error("cannot add the company record");
        }
    }
}

// One thread's table objects, current while the scope lives.
struct ThreadScope {
    fw::ThreadTables tables;
    fw::ThreadTables* previous = fw::currentTables();
    ThreadScope() {
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    ~ThreadScope() {
        fw::setCurrentTables(&tables);
        dict::DictionaryTeardown();
        fw::setCurrentTables(previous);
    }
};

inline int32_t ymd(int y, int m, int d) { return dayNumber(y, m, d); }
inline int32_t monthEnd(int y, int m) { return dayNumber(y, m + 1, 0); }
inline Decimal dec(const char* s) { return Decimal::parse(s); }

// The asset fields the period runs read and write; blank codes and zero
// amounts unless given.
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
    int32_t lastUpdate = 0;
    std::string acctAdep = "ADEP";
    const char* addBook = "0";
    const char* addTax = "0";
};

inline void fillAsset(db::Record& r, const AssetSpec& s) {
    r.clear();
    r["ASS:AssetNo"] = s.no;
    r["ASS:Description"] = "Asset " + s.no;
    r["ASS:Type"] = "TY";
    r["ASS:Category"] = "CAT";
    r["ASS:Branch"] = "BR1";
    r["ASS:CostCtr"] = "CC1";
    r["ASS:ACCTDEPN"] = "DEPEXP";
    r["ASS:AcctAdep"] = s.acctAdep;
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
    r["ASS:DepMth"] = dec(s.depMth);
    r["ASS:DepYtd"] = dec(s.depYtd);
    r["ASS:DepPrior"] = dec(s.depPrior);
    r["ASS:CAMTH"] = dec(s.caMth);
    r["ASS:CAYtd"] = dec(s.caYtd);
    r["ASS:CAPrior"] = dec(s.caPrior);
    r["ASS:Disposal"] = s.disposal;
    r["ASS:DispDate"] = s.dispDate;
    r["ASS:Status"] = s.status;
    r["ASS:YearEnd"] = s.yearEnd;
    r["ASS:LASTUPDATE"] = s.lastUpdate;
    r["ASS:ADDBOOKVALUE"] = dec(s.addBook);
    r["ASS:ADDTAXVALUE"] = dec(s.addTax);
    r["ASS:FRSGroup"] = "N";
    r["ASS:BUDGET"] = "Y";
}

// Adds assets directly to the table file, in one transaction.
inline void addAssets(const std::vector<AssetSpec>& specs) {
    db::Table t(dict::findTable("Asset")->def);
    if (!t.open()) throw std::runtime_error("cannot open Asset");
    db::Transaction tx;
    if (!tx.begin({&t}, 2000)) throw std::runtime_error("cannot begin");
    for (const auto& s : specs) {
        fillAsset(t.rec(), s);
        if (db::Status st = t.add(); !st) throw std::runtime_error("cannot add asset " + s.no + ": " + st.text);
    }
    if (!tx.commit()) throw std::runtime_error("cannot commit");
}

// Twelve periods, period n ending at the end of month n of `year`; periods
// before `firstOpen` closed.
inline void addPeriods(int year, int firstOpen = 1) {
    db::Table t(dict::findTable("Period")->def);
    if (!t.open()) throw std::runtime_error("cannot open Period");
    for (int m = 1; m <= 12; ++m) {
        t.rec().clear();
        t.rec()["PER:MONTH"] = monthEnd(year, m);
        t.rec()["PER:PERIOD"] = m;
        t.rec()["PER:STATUS"] = m < firstOpen ? "C" : "O";
        if (!t.add()) throw std::runtime_error("cannot add period");
    }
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

// The values of one field over every record of a table, in file order.
inline std::vector<std::string> column(const char* label, const char* field) {
    std::vector<std::string> out;
    for (auto& r : allRecords(label)) out.push_back(r.toText(r.field(field)));
    return out;
}

}  // namespace qm::dep::test
