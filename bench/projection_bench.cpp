// The depreciation projection over 100,000 assets: twelve months of each
// asset by the month end's rules, the projection table refilled (it holds
// the previous projection of every asset) and the company's dates set, in
// one transaction. Each iteration starts from a fresh copy of the same data.
#include <benchmark/benchmark.h>

#include "must.h"
#include "qm/dep/projection.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "rundata.h"
#include "qm/dict/fields.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;
// Day 0 of January counts back to the last day of the month before, 31 December 2023.
const int32_t kLastYearEnd = dayNumber(2024, 1, 0);
const std::vector<std::string> kFiles = {"ASSET.TPS", "PERIOD.TPS", "FORECAST.TPS", "COMPANY.TPS"};

struct Template {
    fs::path dir = makeTemp();
    Template() {
        db::setDataFolder(dir.string());
        // A local copy of the definition, so that createIfMissing is switched on for this table
        // object alone.
        db::TableDef comDef = dict::findTable(COM::Table)->def;
        comDef.createIfMissing = true;
        db::Table asset(dict::findTable(ASS::Table)->def), period(dict::findTable(PER::Table)->def),
            fc(dict::findTable(FOR::Table)->def), com(comDef);
        must(asset.open(), ASS::Table);
        must(period.open(), PER::Table);
        must(fc.open(), FOR::Table);
        must(com.open(), COM::Table);
        db::Transaction tx;
        // The transaction covers the two large tables; the periods and the company are added after
        // its commit.
        must(tx.begin({&asset, &fc}, 2000), "begin");
        for (int i = 0; i < kAssets; ++i) {
            fillAsset(asset.rec(), i, kLastYearEnd);
            must(asset.add(), "asset");
            fc.rec().clear();
            fc.rec()[FOR::AssetNo] = assetNo(i);
            // Every asset gets an earlier forecast row, so the run has existing rows to replace.
            fc.rec()[FOR::DEPFORECAST] = Decimal(1);
            must(fc.add(), "forecast");
        }
        must(tx.commit(), "commit");
        for (int m = 1; m <= 12; ++m) {
            period.rec().clear();
            // Month ends through day 0 of the following month: m = 1 gives 31 January 2024, m = 12
            // asks for month 13 and gives 31 December.
            period.rec()[PER::MONTH] = dayNumber(2024, m + 1, 0);
            period.rec()[PER::PERIOD] = m;
            period.rec()[PER::STATUS] = "O";
            must(period.add(), "period");
        }
        com.rec().clear();
        com.rec()[COM::Name] = "Bench";
        must(com.add(), "company");
        db::setDataFolder("");
    }
    ~Template() { fs::remove_all(dir); }
};

void BM_Projection(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    // Built on the first call, before the timed loop, and after the owner password is set because
    // the constructor opens tables.
    static Template t;
    dict::setProgram(dict::Program::Elsquith);
    for (auto _ : st) {
        st.PauseTiming();
        {
            RunFolder folder(t.dir, kFiles);
            {
                // The inner block destroys the run before the folder it works in, with the clock
                // stopped.
                dep::ProjectionRun run;
                st.ResumeTiming();
                if (!run.start()) std::abort();
                // The work happens in step itself, which returns false once nothing is left.
                while (run.step(2000)) {
                }
                if (!run.finish()) std::abort();
                st.PauseTiming();
                // Guards against a good time from a run that left assets out.
                if (run.written() != kAssets) std::abort();
            }
        }
        // The clock must be running when the loop comes round, as the next pass begins by pausing
        // it.
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
}

}  // namespace

BENCHMARK(BM_Projection)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
