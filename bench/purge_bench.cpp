// The purge of 100,000 disposed assets, each with two months of depreciation
// and allowance records, a contract, a repair and its disposal record, against a bare SQLite program that reads the same assets and
// deletes the same records on the same files with the driver's own
// settings, committing the same batches of 500 assets (the purge window's
// batch). Each iteration starts from a fresh copy of the same data.
#include <benchmark/benchmark.h>

#include "qm/dep/purge.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "rundata.h"
#include "qm/dict/fields.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

// QM_BENCH_ASSETS and QM_BENCH_MONTHS change the register's size and how
// many months of records each asset has (100,000 and 2 unless set).
int setting(const char* name, int fallback) {
    // An empty variable counts as unset; otherwise atoi would turn it into 0 assets or months.
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}
// Both settings are read while the program's globals are set up, so they must be in the
// environment before it starts.
const int kAssets = setting("QM_BENCH_ASSETS", 100000);
const int kMonths = setting("QM_BENCH_MONTHS", 2);
constexpr int kBatch = 500;
const int32_t kLastYearEnd = dayNumber(2024, 1, 0);
const int32_t kDisposed = dayNumber(2024, 3, 15);
const int32_t kPurgeDate = dayNumber(2024, 6, 30);
// The files copied for every iteration; a table that either benchmark deletes from must be listed
// here.
const std::vector<std::string> kFiles = {"ASSET.TPS",    "DEPN.TPS",    "CAPALL.TPS",
                                         "CONTRACT.TPS", "REPAIRS.TPS", "DISPOSAL.TPS"};

// The master data set. Both benchmarks work on copies of it, so one build serves them both.
struct Template {
    fs::path dir = makeTemp();

    Template() {
        // The driver creates the tables and writes the assets; the related records follow once its
        // tables are closed.
        db::setDataFolder(dir.string());
        {
            std::vector<std::unique_ptr<db::Table>> tables;
            // The asset table must stay first, as tables[0] is taken as such below. The other five
            // are just opened here and get their rows later.
            for (std::string_view label : {ASS::Table, DEP::Table, CAP::Table, CON::Table, REP::Table, DIS::Table}) {
                tables.push_back(std::make_unique<db::Table>(dict::findTable(label)->def));
                if (!tables.back()->open()) std::abort();
            }
            db::Table& asset = *tables[0];
            db::Transaction tx;
            if (!tx.begin({&asset}, 2000)) std::abort();
            for (int i = 0; i < kAssets; ++i) {
                fillAsset(asset.rec(), i, kLastYearEnd);
                // Each asset is disposed of on 15 March 2024, before the purge date of 30 June, so
                // the purge has to take all of them.
                asset.rec()[ASS::Disposal] = "SO";
                asset.rec()[ASS::DispDate] = kDisposed;
                asset.rec()[ASS::Status] = "D";
                if (!asset.add()) std::abort();
            }
            // The end of this block destroys the transaction and then the tables, before the same
            // files are opened through SQLite.
            if (!tx.commit()) std::abort();
        }
        db::setDataFolder("");
        addHistory(dir, kAssets, kMonths);
        // The first name is reached as main in the SQL, the others under their own names.
        Bare b(dir, "CONTRACT", {"REPAIRS", "DISPOSAL"});
        // One transaction for all the inserts; without it SQLite would commit each row by itself.
        b.exec("BEGIN IMMEDIATE");
        sqlite3_stmt* con = b.prepare("INSERT INTO main.data (AssetNo, ContNo, VendNo, StartDd) VALUES (?, ?, ?, ?)");
        sqlite3_stmt* rep = b.prepare("INSERT INTO REPAIRS.data (AssetNo, Date, Type, VendNo) VALUES (?, ?, ?, ?)");
        sqlite3_stmt* dis = b.prepare("INSERT INTO DISPOSAL.data (AssetNo, Date, DISPOSAL, Price) VALUES (?, ?, ?, ?)");
        for (int i = 0; i < kAssets; ++i) {
            const std::string no = assetNo(i);
            Bare::text(con, 1, no);
            // Contract numbers are unique while 50 vendors are shared: asset 57 gets contract K57
            // and vendor V7.
            Bare::text(con, 2, "K" + std::to_string(i));
            Bare::text(con, 3, "V" + std::to_string(i % 50));
            sqlite3_bind_int64(con, 4, dayNumber(2022, 1, 1));
            Bare::run(con);
            Bare::text(rep, 1, no);
            sqlite3_bind_int64(rep, 2, dayNumber(2023, 1 + i % 12, 5));
            Bare::text(rep, 3, "Service");
            Bare::text(rep, 4, "V" + std::to_string(i % 50));
            Bare::run(rep);
            Bare::text(dis, 1, no);
            sqlite3_bind_int64(dis, 2, kDisposed);
            Bare::text(dis, 3, "SO");
            sqlite3_bind_int64(dis, 4, 10000 + i % 700);
            Bare::run(dis);
        }
        // Statements have to be finalized before their connection can close.
        for (auto* s : {con, rep, dis}) sqlite3_finalize(s);
        b.exec("COMMIT");
    }
    ~Template() { fs::remove_all(dir); }
};

// Whichever benchmark runs first builds the data, ahead of its timed loop.
Template& data() {
    static Template t;
    return t;
}

void BM_Purge_Driver(benchmark::State& st) {
    Template& t = data();
    for (auto _ : st) {
        st.PauseTiming();
        {
            RunFolder folder(t.dir, kFiles);
            // Declared after the folder, so it is destroyed first; setting up and tearing down
            // both fall outside the timing.
            dep::PurgeRun run;
            st.ResumeTiming();
            if (!run.start(kPurgeDate)) std::abort();
            // Works through the purge in batches of 500 until step reports that nothing remains.
            while (run.step(kBatch)) {
            }
            if (!run.finish()) std::abort();
            st.PauseTiming();
            if (run.assetsPurged() != kAssets) std::abort();
        }
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
    st.counters["months"] = kMonths;
}

void BM_Purge_Bare(benchmark::State& st) {
    Template& t = data();
    for (auto _ : st) {
        st.PauseTiming();
        {
            Copy copy(t.dir, kFiles);
            Bare b(copy.dir, "ASSET", {"DEPN", "CAPALL", "CONTRACT", "REPAIRS", "DISPOSAL"});
            st.ResumeTiming();
            // Each batch starts after the last rowid handled, so no read cursor stays open across
            // the deletes and commits.
            sqlite3_stmt* walk = b.prepare("SELECT rowid, * FROM main.data WHERE rowid > ? ORDER BY rowid LIMIT ?");
            // The order matters: entry 0 takes a rowid, entries 1 to 5 an asset number. NOCASE
            // matches without regard to ASCII case, and an index can serve such a search only if
            // it has the same collation.
            sqlite3_stmt* del[] = {
                b.prepare("DELETE FROM main.data WHERE rowid = ?"),
                b.prepare("DELETE FROM DEPN.data WHERE AssetNo COLLATE NOCASE = ?"),
                b.prepare("DELETE FROM CAPALL.data WHERE AssetNo COLLATE NOCASE = ?"),
                b.prepare("DELETE FROM CONTRACT.data WHERE AssetNo COLLATE NOCASE = ?"),
                b.prepare("DELETE FROM REPAIRS.data WHERE AssetNo COLLATE NOCASE = ?"),
                b.prepare("DELETE FROM DISPOSAL.data WHERE AssetNo COLLATE NOCASE = ?"),
            };
            std::vector<std::string> row;
            std::vector<int64_t> nums;
            // Lies below the first row, since SQLite numbers rows from 1 by default.
            int64_t last = 0;
            int purged = 0;
            for (;;) {
                // One batch: its assets read whole, then each deleted with its records.
                b.exec("BEGIN IMMEDIATE");
                std::vector<std::pair<int64_t, std::string>> batch;
                sqlite3_bind_int64(walk, 1, last);
                sqlite3_bind_int64(walk, 2, kBatch);
                while (sqlite3_step(walk) == SQLITE_ROW) {
                    Bare::readRow(walk, row, nums);
                    // Column 0 is the rowid and column 1 the table's first field, used below as
                    // the asset number.
                    batch.emplace_back(nums[0], row[1]);
                }
                // Needed before the next batch, because SQLite refuses new bindings on a statement
                // that has been stepped and not reset.
                sqlite3_reset(walk);
                // 100,000 assets make 200 full batches; the 201st comes back empty, and its open
                // transaction still has to be ended.
                if (batch.empty()) {
                    b.exec("COMMIT");
                    break;
                }
                for (const auto& [rowid, no] : batch) {
                    sqlite3_bind_int64(del[0], 1, rowid);
                    Bare::run(del[0]);
                    for (int d = 1; d < 6; ++d) {
                        Bare::text(del[d], 1, no);
                        Bare::run(del[d]);
                    }
                    // Rows come in ascending order, so this ends as the batch's highest rowid.
                    // With rows 1 to 500 deleted, the next batch starts at 501.
                    last = rowid;
                    // Counts assets, not deleted rows, to match the check on the driver's run.
                    ++purged;
                }
                b.exec("COMMIT");
            }
            sqlite3_finalize(walk);
            for (auto* s : del) sqlite3_finalize(s);
            if (purged != kAssets) std::abort();
            // Stops the clock before the connection closes and the copy goes, in that order.
            st.PauseTiming();
        }
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
    st.counters["months"] = kMonths;
}

}  // namespace

// Benchmarks run in the order they are registered, so the bare program goes first and the data is
// built in its call.
BENCHMARK(BM_Purge_Bare)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Purge_Driver)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
