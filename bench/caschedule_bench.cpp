// The detailed capital allowance schedule by asset number over 100,000
// open assets, from the walk of the register to the PDF file written from
// the preview.
#include <benchmark/benchmark.h>

#include "must.h"
#include "qm/caschedule/schedule.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/report/headless.h"
#include "rundata.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

// The register all passes read. It is a static of the benchmark, so it is filled once outside the
// timed loop, and its folder, which also receives the PDF, is deleted at program exit.
struct Register {
    fs::path dir = makeTemp();
    Register() {
        db::setDataFolder(dir.string());
        db::TableDef comDef = dict::findTable(COM::Table)->def;
        // Set on a local copy, so the dictionary's own definition of the company table stays as it
        // is.
        comDef.createIfMissing = true;
        db::Table asset(dict::findTable(ASS::Table)->def), com(comDef);
        must(asset.open(), ASS::Table);
        must(com.open(), COM::Table);
        db::Transaction tx;
        must(tx.begin({&asset}, 2000), "begin");
        for (int i = 0; i < kAssets; ++i) {
            fillAsset(asset.rec(), i, dayNumber(2024, 12, 31));
            // Spreads the values over the assets: asset 1234 gets 234 here and, as 1234 % 12 is
            // 10, an expiry date of 15 November 2027.
            asset.rec()["ASS:CAYtd"] = Decimal(i % 500);
            asset.rec()["ASS:EXPDATE"] = dayNumber(2027, 1 + i % 12, 15);
            must(asset.add(), "asset");
        }
        must(tx.commit(), "commit");
        com.rec().clear();
        com.rec()["COM:Name"] = "Bench";
        com.rec()["COM:DateFormat"] = "C";
        must(com.add(), "company");
    }
    ~Register() { fs::remove_all(dir); }
};

void BM_DetailedScheduleByAssetNoToPdf(benchmark::State& st) {
    // Must come before the static below, whose constructor opens the encrypted company table.
    db::setOwnerPassword("benchmark");
    static Register reg;
    dict::setProgram(dict::Program::Quenlow);
    fw::ThreadTables tables;
    // The thread's current tables point at a local object, so the pointer is cleared at the end,
    // after the teardown that still needs it.
    fw::setCurrentTables(&tables);
    dict::DictionarySetup();
    caschedule::registerSchedules();
    caschedule::ScheduleGlobals& g = caschedule::globals();
    g.MainStartNo = "A";
    g.MainEndNo = "Z";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("3.7");
    g.GloClosingDate = dayNumber(2025, 3, 31);
    const fs::path pdf = reg.dir / "schedule.pdf";
    std::size_t pages = 0;
    for (auto _ : st) {
        report::RecordingProgress progress;
        using A = report::ScriptedPreviewer::Action;
        // The script replaces the user: it saves the preview as PDF, and the preset dialog answers
        // with the path. Only the page count is kept, for the check after the run.
        report::ScriptedPreviewer previewer({A{A::SaveAs, report::Generator::Pdf}}, report::ScriptedPreviewer::Keep::PageCount);
        report::PresetSaveDialog save({pdf});
        report::RecordingPrinter printer;
        report::RunServices s;
        s.progress = &progress;
        s.previewer = &previewer;
        s.saveDialog = &save;
        s.printer = &printer;
        // The services point at locals of this pass, so each pass installs its own set and the
        // last set is cleared after the loop.
        common::setReportServices(s);
        if (common::reportCatalog().run("DetCAAssetNoRpt") != report::Response::Completed) std::abort();
        pages = previewer.pageCount;
        if (!fs::exists(pdf) || pages == 0) std::abort();
        st.PauseTiming();
        // With the old file gone, the existence check in the next pass proves that this next pass
        // wrote its own PDF. The removal is not timed.
        fs::remove(pdf);
        st.ResumeTiming();
    }
    st.counters["pages"] = double(pages);
    common::setReportServices({});
    dict::DictionaryTeardown();
    fw::setCurrentTables(nullptr);
}
// Process CPU time counts the work of all threads, not just the one running the loop.
BENCHMARK(BM_DetailedScheduleByAssetNoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
