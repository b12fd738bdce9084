// The month-end run over 100,000 assets against a bare SQLite program that
// does the same writes on the same files: it inserts the same Depn and CapAll
// rows, updates the same Asset rows and closes the period, in one
// transaction, with every amount worked out beforehand (so it measures only
// the writes). Each iteration starts from a fresh copy of the same data.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dep/monthend.h"
#include "qm/dep/rules.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"

using namespace qm;
namespace fs = std::filesystem;

namespace {

constexpr int kAssets = 100000;
const int32_t kMonthEnd = dayNumber(2024, 2, 0);  // 31 January 2024
const int32_t kLastYearEnd = dayNumber(2024, 1, 0);
const char* kFiles[] = {"ASSET.TPS", "DEPN.TPS", "CAPALL.TPS", "PERIOD.TPS"};

fs::path makeTemp() {
    std::string t = (fs::temp_directory_path() / "qmbench-XXXXXX").string();
    return mkdtemp(t.data());
}

// A register with both depreciation methods, the four allowance methods,
// first-year and later-year assets; every asset takes part.
void fillAsset(db::Record& r, int i) {
    static const char* kCa[] = {"S1", "S2", "R1", "R2"};
    char no[17];
    snprintf(no, sizeof no, "A%07d", i);
    r.clear();
    r["ASS:AssetNo"] = no;
    r["ASS:Description"] = std::string("Asset number ") + no;
    r["ASS:Type"] = "T" + std::to_string(i % 10);
    r["ASS:Category"] = "C" + std::to_string(i % 20);
    r["ASS:Branch"] = "BR" + std::to_string(i % 5);
    r["ASS:CostCtr"] = "CC" + std::to_string(i % 7);
    r["ASS:ACCTDEPN"] = "6100-" + std::to_string(i % 20);
    r["ASS:AcctAdep"] = "1500-" + std::to_string(i % 20);
    r["ASS:DepMtd"] = (i % 2) ? "S" : "R";
    r["ASS:DepRate"] = Decimal(10 + i % 15);
    const bool firstYear = i % 3 == 0;
    r["ASS:DepStart"] = firstYear ? dayNumber(2024, 1, 10) : dayNumber(2019, 3, 1);
    r["ASS:CAStart"] = firstYear ? dayNumber(2024, 1, 10) : dayNumber(2019, 3, 1);
    r["ASS:PurPrice"] = Decimal::fromScaled(100000 + 731 * (i % 1000), 2) * Decimal(10);
    r["ASS:DepPrior"] = firstYear ? Decimal(0) : Decimal(100 + i % 50);
    r["ASS:CAMtd"] = kCa[i % 4];
    r["ASS:TaxValue"] = Decimal(5000 + i % 3000);
    r["ASS:InitRate"] = Decimal(20);
    r["ASS:CARate"] = Decimal(10 + i % 5);
    r["ASS:CAPrior"] = firstYear ? Decimal(0) : Decimal(300 + i % 40);
    r["ASS:Status"] = "O";
    r["ASS:FRSGroup"] = "N";
    r["ASS:BUDGET"] = "Y";
    r["ASS:YearEnd"] = kLastYearEnd;
}

// What the month end writes for one asset, worked out beforehand for the
// bare program.
struct Posting {
    int64_t rowid;
    std::string assetNo, acctCode, acctAdep, costCtr, category, type, branch;
    bool dep = false, ca = false;
    int64_t amount = 0, initial = 0, annual = 0;
    int64_t depMth = 0, depYtd = 0, caMth = 0, caYtd = 0;
};

struct Template {
    fs::path dir = makeTemp();
    std::vector<Posting> postings;
    int64_t depnRows = 0, capAllRows = 0;

    Template() {
        db::setDataFolder(dir.string());
        db::Table asset(dict::findTable("Asset")->def);
        db::Table period(dict::findTable("Period")->def);
        db::Table dep(dict::findTable("Depn")->def);
        db::Table cap(dict::findTable("CapAll")->def);
        if (!asset.open() || !period.open() || !dep.open() || !cap.open()) std::abort();
        {
            db::Transaction tx;
            if (!tx.begin({&asset}, 2000)) std::abort();
            for (int i = 0; i < kAssets; ++i) {
                fillAsset(asset.rec(), i);
                if (!asset.add()) std::abort();
            }
            if (!tx.commit()) std::abort();
        }
        for (int m = 1; m <= 12; ++m) {
            period.rec().clear();
            period.rec()["PER:MONTH"] = dayNumber(2024, m + 1, 0);
            period.rec()["PER:PERIOD"] = m;
            period.rec()["PER:STATUS"] = "O";
            if (!period.add()) std::abort();
        }
        // The postings, by the same rules the run applies.
        asset.setPhysical();
        auto& r = asset.rec();
        auto t = [&](const char* f) { return std::string(r.text(r.field(f))); };
        auto cents = [](const Decimal& d) { return int64_t(d.scaledTo(2)); };
        while (asset.next()) {
            dep::AssetValues v = dep::assetValues(r);
            if (!dep::assetQualifies(v, kMonthEnd)) continue;
            auto d = dep::monthDepreciation(v, kMonthEnd, kLastYearEnd);
            if (d.kind == dep::DepreciationResult::Skip) continue;
            auto a = dep::monthAllowance(v, kMonthEnd, kLastYearEnd);
            Posting p{asset.position(), t("ASS:AssetNo"), t("ASS:ACCTDEPN"), t("ASS:AcctAdep").substr(0, 12),
                      t("ASS:CostCtr"), t("ASS:Category"), t("ASS:Type"), t("ASS:Branch")};
            p.dep = d.kind == dep::DepreciationResult::Post;
            p.ca = a.post;
            p.amount = cents(d.amount);
            p.initial = cents(a.initial);
            p.annual = cents(a.annual);
            p.depMth = p.dep ? p.amount : cents(v.depMth);
            p.depYtd = cents(v.depYtd) + (p.dep ? p.amount : 0);
            p.caMth = p.ca ? p.initial + p.annual : int64_t(r.dec(r.field("ASS:CAMTH")).scaledTo(2));
            p.caYtd = cents(v.caYtd) + (p.ca ? p.initial + p.annual : 0);
            depnRows += p.dep;
            capAllRows += p.ca;
            postings.push_back(std::move(p));
        }
        db::setDataFolder("");
    }
    ~Template() { fs::remove_all(dir); }

    // A fresh copy of the data, current while it lives.
    struct Copy {
        fs::path dir = makeTemp();
        explicit Copy(const Template& t) {
            for (const char* f : kFiles) fs::copy_file(t.dir / f, dir / f);
            db::setDataFolder(dir.string());
        }
        ~Copy() {
            db::setDataFolder("");
            fs::remove_all(dir);
        }
    };
};

Template& data() {
    static Template t;
    return t;
}

void BM_MonthEnd_Driver(benchmark::State& st) {
    Template& t = data();
    for (auto _ : st) {
        st.PauseTiming();
        {
            Template::Copy copy(t);
            fw::ThreadTables tables;
            fw::setCurrentTables(&tables);
            dict::DictionarySetup();
            dep::MonthEndRun run;
            st.ResumeTiming();
            if (!run.start(kMonthEnd, kLastYearEnd)) std::abort();
            while (run.step(1000)) {
            }
            if (!run.finish()) std::abort();
            st.PauseTiming();
            if (run.depnPosted() != t.depnRows || run.capAllPosted() != t.capAllRows) std::abort();
            dict::DictionaryTeardown();
            fw::setCurrentTables(nullptr);
        }
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
    st.counters["depn"] = double(t.depnRows);
    st.counters["capall"] = double(t.capAllRows);
}

void exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
    return s;
}

void text(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_STATIC);
}

void run(sqlite3_stmt* s) {
    if (sqlite3_step(s) != SQLITE_DONE) std::abort();
    sqlite3_reset(s);
}

void BM_MonthEnd_Bare(benchmark::State& st) {
    Template& t = data();
    for (auto _ : st) {
        st.PauseTiming();
        {
            Template::Copy copy(t);
            sqlite3* db = nullptr;
            const std::string asset = (copy.dir / "ASSET.TPS").string();
            if (sqlite3_open(asset.c_str(), &db) != SQLITE_OK) std::abort();
            sqlite3_stmt* attach = prepare(db, "ATTACH DATABASE ? AS ?");
            for (const std::string f : {"DEPN", "CAPALL", "PERIOD"}) {
                const std::string path = (copy.dir / (f + ".TPS")).string();
                text(attach, 1, path);
                text(attach, 2, f);
                run(attach);
            }
            sqlite3_finalize(attach);
            st.ResumeTiming();
            exec(db, "BEGIN IMMEDIATE");
            sqlite3_stmt* insDep = prepare(db,
                "INSERT INTO DEPN.data (AssetNo, AcctCode, AcctAdep, CostCtr, Category, Type, Branch, Date, Amount) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            sqlite3_stmt* insCap =
                prepare(db, "INSERT INTO CAPALL.data (AssetNo, DATE, INITIAL, ANNUAL) VALUES (?, ?, ?, ?)");
            sqlite3_stmt* upd = prepare(db,
                "UPDATE main.data SET DepMth = ?, DepYtd = ?, LASTUPDATE = ?, CAMTH = ?, CAYtd = ? WHERE rowid = ?");
            sqlite3_stmt* per = prepare(db, "UPDATE PERIOD.data SET STATUS = 'C' WHERE MONTH = ?");
            for (const Posting& p : t.postings) {
                if (p.dep) {
                    text(insDep, 1, p.assetNo);
                    text(insDep, 2, p.acctCode);
                    text(insDep, 3, p.acctAdep);
                    text(insDep, 4, p.costCtr);
                    text(insDep, 5, p.category);
                    text(insDep, 6, p.type);
                    text(insDep, 7, p.branch);
                    sqlite3_bind_int64(insDep, 8, kMonthEnd);
                    sqlite3_bind_int64(insDep, 9, p.amount);
                    run(insDep);
                }
                if (p.ca) {
                    text(insCap, 1, p.assetNo);
                    sqlite3_bind_int64(insCap, 2, kMonthEnd);
                    sqlite3_bind_int64(insCap, 3, p.initial);
                    sqlite3_bind_int64(insCap, 4, p.annual);
                    run(insCap);
                }
                sqlite3_bind_int64(upd, 1, p.depMth);
                sqlite3_bind_int64(upd, 2, p.depYtd);
                sqlite3_bind_int64(upd, 3, kMonthEnd);
                sqlite3_bind_int64(upd, 4, p.caMth);
                sqlite3_bind_int64(upd, 5, p.caYtd);
                sqlite3_bind_int64(upd, 6, p.rowid);
                run(upd);
            }
            sqlite3_bind_int64(per, 1, kMonthEnd);
            run(per);
            exec(db, "COMMIT");
            for (auto* s : {insDep, insCap, upd, per}) sqlite3_finalize(s);
            st.PauseTiming();
            sqlite3_close(db);
        }
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
}

}  // namespace

BENCHMARK(BM_MonthEnd_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthEnd_Driver)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
