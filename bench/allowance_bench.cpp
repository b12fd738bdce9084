// The allowance-totals rebuild over 100,000 assets with 1,200,000 allowance
// records (twelve months each, the last three in the current financial
// year), the table holding the previous totals of every asset: emptied and
// refilled in one transaction. Each iteration starts from a fresh copy.
#include <benchmark/benchmark.h>

#include "must.h"
#include "qm/ca/totals.h"
#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "rundata.h"

using namespace qm;
using namespace qm::bench;
using namespace qm::dict::fields;

namespace {

constexpr int kAssets = 100000;
const int32_t kLastYearEnd = dayNumber(2024, 1, 0);
const int32_t kFYStart = dayNumber(2023, 10, 1);
const std::vector<std::string> kFiles = {"ASSET.TPS", "CAPALL.TPS", "ASSETCA.TPS"};

// Built once, through the static in the benchmark. The folder in dir is made before the
// constructor body runs, so it exists when the data folder is pointed at it, and it is deleted at
// program exit.
struct Template {
    fs::path dir = makeTemp();
    Template() {
        db::setDataFolder(dir.string());
        db::Table asset(dict::findTable(ASS::Table)->def), aca(dict::findTable(ACA::Table)->def);
        must(asset.open(), ASS::Table);
        must(aca.open(), ACA::Table);
        db::Transaction tx;
        must(tx.begin({&asset, &aca}, 2000), "begin");
        for (int i = 0; i < kAssets; ++i) {
            fillAsset(asset.rec(), i, dayNumber(2023, 9, 30));
            must(asset.add(), "asset");
            // One record buffer serves every add, so it is cleared first to keep the previous
            // asset's values out.
            aca.rec().clear();
            aca.rec()[ACA::ASSETNO] = assetNo(i);
            // A nonzero total for each asset gives the rebuild old rows to replace.
            aca.rec()[ACA::YTDIA] = Decimal(1);
            must(aca.add(), "totals");
        }
        must(tx.commit(), "commit");
        // Both tables are closed before addHistory and Bare work in the same folder.
        asset.close();
        aca.close();
        for (std::string_view label : {DEP::Table, CAP::Table}) {
            db::Table made(dict::findTable(label)->def);  // the files the history goes into
            must(made.open(), label);
        }
        // Twelve month ends to December 2023, with initial allowances.
        addHistory(dir, kAssets, 12);
        Bare b(dir, "CAPALL", {});
        // Amounts cycle from 100 to 1096 by row: rowid 1 gives 101, 997 gives 100 and 1000 gives
        // 103.
        b.exec("UPDATE main.data SET INITIAL = 100 + (rowid % 997)");
        db::setDataFolder("");
    }
    ~Template() { fs::remove_all(dir); }
};

void BM_AllowanceTotalsRebuild(benchmark::State& st) {
    static Template t;
    dict::setProgram(dict::Program::Kestrin);
    int64_t written = 0;
    for (auto _ : st) {
        st.PauseTiming();
        {
            RunFolder folder(t.dir, kFiles);
            {
                // The inner block destroys the run before the folder it works in; both go while
                // the timer is paused.
                ca::AllowanceTotalsRebuild run;
                st.ResumeTiming();
                if (!run.start(kFYStart)) {
                    std::fprintf(stderr, "%s\n", run.failure().value_or("").c_str());
                    std::abort();
                }
                // A false return only ends the loop; whether the run succeeded is decided by
                // finish below.
                while (run.step(5000)) {
                }
                if (!run.finish()) {
                    std::fprintf(stderr, "%s\n", run.failure().value_or("").c_str());
                    std::abort();
                }
                st.PauseTiming();
                // 100,000 assets times 12 months means 1,200,000 records must have been counted,
                // so a run that skips some cannot pass as a fast one.
                if (run.counter() != int64_t(kAssets) * 12) std::abort();
                written = run.written();
            }
        }
        // The timer must be running again when the loop takes its next pass or ends.
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
    st.counters["capall"] = double(kAssets) * 12;
    st.counters["written"] = double(written);
}

}  // namespace

BENCHMARK(BM_AllowanceTotalsRebuild)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
