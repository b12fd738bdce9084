// The month-end run over 100,000 assets against a bare SQLite program that
// does the same reads and writes on the same files with the driver's own
// settings: it reads every asset once, inserts the same Depn and CapAll
// rows, updates the same Asset rows and closes the period, in one
// transaction, with every amount worked out beforehand (so it measures only
// the table work). Each runs on a Depn and CapAll that are empty (argument
// 0) or already hold twelve months of history (argument 12, 1.2 million
// rows each). Each iteration starts from a fresh copy of the same data.
//
// The copies are made where TMPDIR says: a memory file system there
// (TMPDIR=/dev/shm/...) keeps the disk's own delays out of the figures.
// BM_MonthEnd_DriverOverBare runs the two in turn in one process, for a
// ratio that a busy machine moves less than it moves either time.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <map>
#include <memory>

#include "qm/dep/monthend.h"
#include "qm/dep/rules.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "must.h"
#include "qm/errors.h"
#include "rundata.h"
#include "qm/dict/fields.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;
const int32_t kMonthEnd = dayNumber(2024, 2, 0);  // 31 January 2024
const int32_t kLastYearEnd = dayNumber(2024, 1, 0);
const std::vector<std::string> kFiles = {"ASSET.TPS", "DEPN.TPS", "CAPALL.TPS", "PERIOD.TPS"};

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

    explicit Template(int historyMonths) {
        db::setDataFolder(dir.string());
        db::Table asset(dict::findTable(ASS::Table)->def);
        db::Table period(dict::findTable(PER::Table)->def);
        db::Table dep(dict::findTable(DEP::Table)->def);
        db::Table cap(dict::findTable(CAP::Table)->def);
        if (!asset.open() || !period.open() || !dep.open() || !cap.open()) std::abort();
        {
            db::Transaction tx;
            if (!tx.begin({&asset}, 2000)) std::abort();
            for (int i = 0; i < kAssets; ++i) {
                fillAsset(asset.rec(), i, kLastYearEnd);
                if (!asset.add()) std::abort();
            }
            if (!tx.commit()) std::abort();
        }
        for (int m = 1; m <= 12; ++m) {
            period.rec().clear();
            period.rec()[PER::MONTH] = dayNumber(2024, m + 1, 0);
            period.rec()[PER::PERIOD] = m;
            period.rec()[PER::STATUS] = "O";
            if (!period.add()) std::abort();
        }
        dep.close();
        cap.close();
        if (historyMonths > 0) addHistory(dir, kAssets, historyMonths);
        // The postings, by the same rules the run applies.
        must(asset.setPhysical(), "setPhysical");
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
            p.caMth = p.ca ? p.initial + p.annual : int64_t(r.dec(ASS::CAMTH).scaledTo(2));
            p.caYtd = cents(v.caYtd) + (p.ca ? p.initial + p.annual : 0);
            depnRows += p.dep;
            capAllRows += p.ca;
            postings.push_back(std::move(p));
        }
        db::setDataFolder("");
    }
    ~Template() { fs::remove_all(dir); }
};

Template& data(int historyMonths) {
    static std::map<int, std::unique_ptr<Template>> made;
    auto& t = made[historyMonths];
    if (!t) t = std::make_unique<Template>(historyMonths);
    return *t;
}

enum class Variant { Driver, Bare, BareSharedDateKeys };

// One month end by `variant` on a fresh copy of the data; `mark(true)` is
// called as the run itself begins and `mark(false)` as it ends, so that the
// copying and the removal of the copy stay outside what is measured. The
// bare program with shared date keys keeps one index of Depn for its seven
// keys that begin with the date (the others dropped), which shows what
// serving them from one index at most could save.
template <class Mark>
void monthEnd(Template& t, Variant variant, Mark&& mark) {
    if (variant == Variant::Driver) {
        RunFolder folder(t.dir, kFiles);
        dep::MonthEndRun run;
        mark(true);
        if (!run.start(kMonthEnd, kLastYearEnd)) std::abort();
        while (run.step(1000)) {
        }
        if (!run.finish()) std::abort();
        mark(false);
        if (run.depnPosted() != t.depnRows || run.capAllPosted() != t.capAllRows) std::abort();
        return;
    }
    Copy copy(t.dir, kFiles);
    Bare b(copy.dir, "ASSET", {"DEPN", "CAPALL", "PERIOD"});
    if (variant == Variant::BareSharedDateKeys)
        for (int k = 1; k <= 6; ++k) b.exec(("DROP INDEX DEPN.k" + std::to_string(k)).c_str());
    mark(true);
    b.exec("BEGIN IMMEDIATE");
    sqlite3_stmt* walk = b.prepare("SELECT * FROM main.data ORDER BY rowid");
    sqlite3_stmt* insDep = b.prepare(
        "INSERT INTO DEPN.data (AssetNo, AcctCode, AcctAdep, CostCtr, Category, Type, Branch, Date, Amount) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* insCap = b.prepare("INSERT INTO CAPALL.data (AssetNo, DATE, INITIAL, ANNUAL) VALUES (?, ?, ?, ?)");
    sqlite3_stmt* upd = b.prepare(
        "UPDATE main.data SET DepMth = ?, DepYtd = ?, LASTUPDATE = ?, CAMTH = ?, CAYtd = ? WHERE rowid = ?");
    sqlite3_stmt* per = b.prepare("UPDATE PERIOD.data SET STATUS = 'C' WHERE MONTH = ?");
    // Each asset is read whole once, as a hand-written program would.
    std::vector<std::string> row;
    std::vector<int64_t> nums;
    size_t next = 0;
    while (sqlite3_step(walk) == SQLITE_ROW) {
        Bare::readRow(walk, row, nums);
        if (next == t.postings.size()) continue;
        const Posting& p = t.postings[next];
        if (p.assetNo != row[0]) continue;
        ++next;
        if (p.dep) {
            Bare::text(insDep, 1, p.assetNo);
            Bare::text(insDep, 2, p.acctCode);
            Bare::text(insDep, 3, p.acctAdep);
            Bare::text(insDep, 4, p.costCtr);
            Bare::text(insDep, 5, p.category);
            Bare::text(insDep, 6, p.type);
            Bare::text(insDep, 7, p.branch);
            sqlite3_bind_int64(insDep, 8, kMonthEnd);
            sqlite3_bind_int64(insDep, 9, p.amount);
            Bare::run(insDep);
        }
        if (p.ca) {
            Bare::text(insCap, 1, p.assetNo);
            sqlite3_bind_int64(insCap, 2, kMonthEnd);
            sqlite3_bind_int64(insCap, 3, p.initial);
            sqlite3_bind_int64(insCap, 4, p.annual);
            Bare::run(insCap);
        }
        sqlite3_bind_int64(upd, 1, p.depMth);
        sqlite3_bind_int64(upd, 2, p.depYtd);
        sqlite3_bind_int64(upd, 3, kMonthEnd);
        sqlite3_bind_int64(upd, 4, p.caMth);
        sqlite3_bind_int64(upd, 5, p.caYtd);
        sqlite3_bind_int64(upd, 6, p.rowid);
        Bare::run(upd);
    }
    if (next != t.postings.size()) std::abort();
    sqlite3_bind_int64(per, 1, kMonthEnd);
    Bare::run(per);
    for (auto* s : {walk, insDep, insCap, upd, per}) sqlite3_finalize(s);
    b.exec("COMMIT");
    mark(false);
}

void measure(benchmark::State& st, Variant variant) {
    Template& t = data(int(st.range(0)));
    for (auto _ : st) {
        st.PauseTiming();
        monthEnd(t, variant, [&](bool begins) { begins ? st.ResumeTiming() : st.PauseTiming(); });
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
    if (variant == Variant::Driver) {
        st.counters["depn"] = double(t.depnRows);
        st.counters["capall"] = double(t.capAllRows);
    }
}

void BM_MonthEnd_Driver(benchmark::State& st) { measure(st, Variant::Driver); }
void BM_MonthEnd_Bare(benchmark::State& st) { measure(st, Variant::Bare); }
void BM_MonthEnd_BareSharedDateKeys(benchmark::State& st) { measure(st, Variant::BareSharedDateKeys); }

double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double wallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The driver against the bare program, each run right after the other in
// every iteration, which of them goes first changing from one iteration to
// the next: a load on the machine that comes and goes then weighs on both
// alike, and their ratio holds steady where their times do not. Counters:
// each one's time a run (CPU of the process, and wall clock) and the ratio
// Driver over Bare of the sums. Run with --benchmark_repetitions for the
// spread of the ratio (its median and minimum are reported).
void BM_MonthEnd_DriverOverBare(benchmark::State& st) {
    Template& t = data(int(st.range(0)));
    double cpu[2] = {0, 0}, wall[2] = {0, 0};
    bool driverFirst = true;
    for (auto _ : st) {
        st.PauseTiming();
        for (const bool driver : {driverFirst, !driverFirst}) {
            double cpu0 = 0, wall0 = 0;
            monthEnd(t, driver ? Variant::Driver : Variant::Bare, [&](bool begins) {
                if (begins) {
                    st.ResumeTiming();
                    cpu0 = processCpuSeconds();
                    wall0 = wallSeconds();
                } else {
                    cpu[driver] += processCpuSeconds() - cpu0;
                    wall[driver] += wallSeconds() - wall0;
                    st.PauseTiming();
                }
            });
        }
        driverFirst = !driverFirst;
        st.ResumeTiming();
    }
    const double runs = double(st.iterations());
    st.counters["driver_cpu_ms"] = cpu[1] * 1000 / runs;
    st.counters["bare_cpu_ms"] = cpu[0] * 1000 / runs;
    st.counters["driver_wall_ms"] = wall[1] * 1000 / runs;
    st.counters["bare_wall_ms"] = wall[0] * 1000 / runs;
    st.counters["ratio_cpu"] = cpu[1] / cpu[0];
    st.counters["ratio_wall"] = wall[1] / wall[0];
}

double minimum(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

}  // namespace

BENCHMARK(BM_MonthEnd_Bare)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthEnd_BareSharedDateKeys)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_MonthEnd_Driver)->Arg(0)->Arg(12)->Unit(benchmark::kMillisecond)->Iterations(3);
// Two iterations: each of the two goes first once.
BENCHMARK(BM_MonthEnd_DriverOverBare)
    ->Arg(0)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->ComputeStatistics("min", minimum);

BENCHMARK_MAIN();
