// The physical inventory's two long runs on 100,000 records each: importing
// a count file of 100,000 lines (read, checked and written with Overwrite),
// and the count-versus-register check of 100,000 counts against 100,000
// assets, one in twenty of them different. Each iteration starts from a
// fresh copy of the same files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>

#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/inv/countimport.h"
#include "qm/inv/invcheck.h"
#include "rundata.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

// An unset or empty environment variable gives the fallback; anything else goes through atoi, so
// text that is not a number gives 0.
int setting(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}
const int kRecords = setting("QM_BENCH_ASSETS", 100000);
const std::vector<std::string> kFiles = {"ASSET.TPS", "PHYINVEN.TPS", "INVDISC.TPS"};

// The source folder that the timed runs copy from, so its contents must stay as built. dir stands
// before csv because csv is made from it.
struct Template {
    fs::path dir = makeTemp();
    fs::path csv = dir / "COUNT.CSV";

    Template() {
        db::setDataFolder(dir.string());
        {
            db::Table asset(dict::findTable(ASS::Table)->def), phy(dict::findTable(PHY::Table)->def),
                disc(dict::findTable(IDC::Table)->def);
            if (!asset.open() || !phy.open() || !disc.open()) std::abort();
            db::Transaction tx;
            if (!tx.begin({&asset, &phy}, 2000)) std::abort();
            for (int i = 0; i < kRecords; ++i) {
                // One record buffer serves every row, so it is cleared first, or values of the row
                // before could remain.
                db::Record& a = asset.rec();
                a.clear();
                a["ASS:AssetNo"] = assetNo(i);
                a["ASS:Location"] = "L" + std::to_string(i % 40);
                a["ASS:Quantity"] = 1 + i % 3;
                if (!asset.add()) std::abort();
                // One count in twenty differs; the last asset is not counted,
                // and one count is not in the register.
                if (i == kRecords - 1) continue;
                // Counts with i % 20 == 7 get location L99, which no asset has (theirs run from L0
                // to L39), and those with i % 20 == 11 get one more in quantity: for i = 31 the
                // register has 1 + 31 % 3 = 2 and the count 3. Asset 0 has no count under its own
                // number, since its count carries X0000000.
                db::Record& c = phy.rec();
                c.clear();
                c["PHY:AssetNo"] = i == 0 ? std::string("X0000000") : assetNo(i);
                c["PHY:Location"] = "L" + std::to_string(i % 20 == 7 ? 99 : i % 40);
                c["PHY:Quantity"] = 1 + i % 3 + (i % 20 == 11 ? 1 : 0);
                c["PHY:Date"] = dayNumber(2026, 10, 31);
                if (!phy.add()) std::abort();
            }
            if (!tx.commit()) std::abort();
        }
        // The block above has ended, so the tables and the transaction are gone before the folder
        // changes.
        db::setDataFolder("");
        std::ofstream out(csv, std::ios::binary);
        out << "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\r\n";
        // The quantity is quoted because it has a comma in it: for i = 5 the line ends in
        // L5,10/31/2026,"3,0". Location and quantity follow the register's formulas, without the
        // differences put into the counts.
        for (int i = 0; i < kRecords; ++i)
            out << assetNo(i) << ",L" << i % 40 << ",10/31/2026,\"" << 1 + i % 3 << ",0\"\r\n";
    }
    ~Template() { fs::remove_all(dir); }
};

Template& data() {
    static Template t;
    return t;
}

// The current tables must be set before the dictionary is set up, and the teardown goes the other
// way round: the pointer is cleared before the member it points to is destroyed.
struct Tables {
    fw::ThreadTables tables;
    Tables() {
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    ~Tables() {
        dict::DictionaryTeardown();
        fw::setCurrentTables(nullptr);
    }
};

void BM_ImportCountFile(benchmark::State& st) {
    Template& t = data();
    for (auto _ : st) {
        // The clock stands still while the copy and the tables are made, and again before the
        // block ends, so that their removal is not measured. The tables are declared after the
        // copy and so are destroyed first.
        st.PauseTiming();
        {
            Copy copy(t.dir, kFiles);
            Tables tables;
            st.ResumeTiming();
            inv::CountReader reader;
            if (!reader.open(t.csv.string())) std::abort();
            inv::ImportPlan plan;
            plan.pictures = {"@S1000", "@S1000", "@d02", "@S1000"};
            plan.source = {0, 1, 2, 3};
            plan.stripHeader = true;
            inv::Message bad;
            auto lines = inv::checkCountLines(reader, plan, bad);
            // The header line is stripped and not counted, so exactly kRecords lines are expected
            // from a file of kRecords + 1.
            if (!lines || *lines != kRecords) std::abort();
            inv::CountImport import;
            if (!import.start(reader, plan, *lines, inv::ImportMode::Overwrite)) std::abort();
            while (import.step(1000)) {
            }
            // The end of the loop does not by itself mean success, so failure() is asked before
            // finish() is called.
            if (import.failure() || !import.finish()) std::abort();
            st.PauseTiming();
            if (import.added() != kRecords) std::abort();
        }
        st.ResumeTiming();
    }
    st.counters["lines"] = kRecords;
}

void BM_CheckCountsAgainstRegister(benchmark::State& st) {
    Template& t = data();
    int64_t errors = 0;
    for (auto _ : st) {
        st.PauseTiming();
        {
            Copy copy(t.dir, kFiles);
            Tables tables;
            st.ResumeTiming();
            inv::InventoryCheck check;
            if (!check.start()) std::abort();
            while (check.step(1000)) {
            }
            if (!check.finish()) std::abort();
            st.PauseTiming();
            // Set anew in each iteration rather than summed, so the counter shows the errors of
            // the last run only.
            errors = check.progress().errors;
        }
        st.ResumeTiming();
    }
    st.counters["assets"] = kRecords;
    st.counters["errors"] = double(errors);
}

// The most this process has held in memory (its peak resident set, in
// bytes) since the last resetPeak().
void resetPeak() {
    // Writing 5 to clear_refs makes Linux set the peak back to the present resident size. If the
    // file cannot be opened, the old peak stays.
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}
// The label is six characters long and the figure is in kB: "VmHWM: 2048 kB" gives 2048 * 1024 =
// 2097152 bytes. Without such a line the result is 0.
double peakBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) * 1024;
    return 0;
}
double residentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) * 1024;
    return 0;
}

// A count file of about 100 MB (4.4 million lines) checked and imported with
// Overwrite: what the check and the import each take in memory beyond what
// the process held before (peak resident set, MB), beside the file's size.
void BM_ImportLargeCountFile(benchmark::State& st) {
    const int lines = setting("QM_BENCH_COUNT_LINES", 4'400'000);
    const fs::path dir = makeTemp();
    const fs::path csv = dir / "LARGE.CSV";
    {
        std::ofstream out(csv, std::ios::binary);
        out << "\"PHY:AssetNo\",\"PHY:Location\",\"PHY:Date\",\"PHY:Quantity\"\r\n";
        char line[64];
        for (int i = 0; i < lines; ++i) {
            // Each line is 26 bytes for numbers up to seven digits, so 4,400,000 lines make about
            // 114 MB.
            std::snprintf(line, sizeof line, "ASSET-%07d,LOC001,0,1\r\n", i);
            out << line;
        }
    }
    double check = 0, import = 0;
    for (auto _ : st) {
        db::setDataFolder(dir.string());
        {
            Tables tables;
            inv::CountReader reader;
            if (!reader.open(csv.string())) std::abort();
            inv::ImportPlan plan;
            plan.pictures = {"@S1000", "@S1000", "@S1000", "@S1000"};
            plan.source = {0, 1, 2, 3};
            plan.stripHeader = true;
            inv::Message bad;
            // The baseline is taken with the reader already open, and the peak is reset just after
            // it, so that only the growth during the check is counted.
            double before = residentBytes();
            resetPeak();
            auto counted = inv::checkCountLines(reader, plan, bad);
            check = peakBytes() - before;
            if (!counted || *counted != lines) std::abort();
            // A second baseline keeps what the check still holds out of the import's figure.
            before = residentBytes();
            resetPeak();
            inv::CountImport run;
            if (!run.start(reader, plan, *counted, inv::ImportMode::Overwrite)) std::abort();
            while (run.step(10'000)) {
            }
            if (run.failure() || !run.finish()) std::abort();
            import = peakBytes() - before;
            if (run.added() != lines) std::abort();
        }
        db::setDataFolder("");
    }
    st.counters["fileMB"] = double(fs::file_size(csv)) / 1e6;
    st.counters["checkMB"] = check / 1e6;
    st.counters["importMB"] = import / 1e6;
    fs::remove_all(dir);
}

}  // namespace

// Benchmarks run in the order they are registered, so the memory figures are taken before the
// other two have used the heap. One iteration only, since this run's folder is not made afresh
// between iterations.
BENCHMARK(BM_ImportLargeCountFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportCountFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CheckCountsAgainstRegister)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
