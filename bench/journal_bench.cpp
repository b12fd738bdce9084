// The detailed posting journal over 100,000 postings of one month, from the
// walk to the PDF file: the view over Depn with its asset and chart
// lookups, the bands and totals, the pages, and the PDF written from the
// preview. Target: under 3 s.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "must.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/dep/globals.h"
#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/jrn/journals.h"
#include "qm/report/headless.h"
#include "rundata.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kPostings = 100000;
// The postings carry this date and the report is asked for the same month, so the two must stay
// equal.
const int32_t kMonth = dayNumber(2024, 3, 31);

struct Data {
    fs::path dir = makeTemp();
    Data() {
        db::setOwnerPassword("abcdefgh");
        db::setDataFolder(dir.string());
        for (std::string_view label : {COM::Table, ASS::Table, CHA::Table, DEP::Table}) {
            // A copy of the definition is changed, so that this first pass can create the files;
            // the tables opened below use the dictionary's own definition.
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            must(t.open(), label);
        }
        db::Table com(dict::findTable(COM::Table)->def), asset(dict::findTable(ASS::Table)->def),
            chart(dict::findTable(CHA::Table)->def), depn(dict::findTable(DEP::Table)->def);
        must(com.open(), COM::Table);
        must(asset.open(), ASS::Table);
        must(chart.open(), CHA::Table);
        must(depn.open(), DEP::Table);
        // The company row is added before the transaction begins, as its table is not among those
        // the transaction takes.
        com.rec().clear();
        com.rec()["COM:Name"] = "Benchmark Holdings";
        com.rec()["COM:DateFormat"] = "C";
        must(com.add(), "company");
        db::Transaction tx;
        must(tx.begin({&asset, &chart, &depn}, 2000), "begin");
        // The accounts 6100-0 to 6100-19 match the i % 20 of the postings, so each posting's
        // AcctCode has a chart row.
        for (int a = 0; a < 20; ++a) {
            chart.rec().clear();
            chart.rec()["CHA:AcctCode"] = "6100-" + std::to_string(a);
            chart.rec()["CHA:Description"] = "Depreciation " + std::to_string(a);
            chart.rec()["CHA:Type"] = "E";
            must(chart.add(), "chart");
        }
        for (int i = 0; i < kPostings; ++i) {
            fillAsset(asset.rec(), i, dayNumber(2023, 12, 31));
            must(asset.add(), "asset");
            db::Record& d = depn.rec();
            d.clear();
            d["DEP:AssetNo"] = assetNo(i);
            d["DEP:AcctCode"] = "6100-" + std::to_string(i % 20);
            d["DEP:AcctAdep"] = "1500-" + std::to_string(i % 3);
            d["DEP:CostCtr"] = "CC" + std::to_string(i % 7);
            d["DEP:Branch"] = "BR" + std::to_string(i % 5);
            d["DEP:Date"] = kMonth;
            // Amounts are in hundredths and repeat after 5000 postings: i = 45 gives 1000 + 37 *
            // 45 = 2665, which is 26.65, and the largest is 1859.63.
            d["DEP:Amount"] = Decimal::fromScaled(1000 + 37 * (i % 5000), 2);
            must(depn.add(), "depn");
        }
        must(tx.commit(), "commit");
    }
    ~Data() {
        std::error_code ec;
        // The error code form does not throw for a file that cannot be removed, which matters in a
        // destructor.
        fs::remove_all(dir, ec);
    }
};

void BM_DetailedJournalToPdf(benchmark::State& state) {
    static Data data;
    // The static data sets the folder only when it is built, so a later call of this function has
    // to set it again.
    db::setDataFolder(data.dir.string());
    fw::ThreadTables tables;
    fw::setCurrentTables(&tables);
    dict::DictionarySetup();
    jrn::registerJournals();
    dep::depGlobals().MainMonthEndDate = kMonth;
    const fs::path pdf = data.dir / "journal.pdf";
    long long pages = 0;
    for (auto _ : state) {
        // The script holds a single action, save as PDF, so each iteration gets a new previewer
        // and dialog. The services take pointers to these locals, which must therefore live until
        // the report has run.
        report::RecordingProgress progress;
        report::ScriptedPreviewer preview({{report::ScriptedPreviewer::Action::SaveAs, report::Generator::Pdf}});
        report::PresetSaveDialog dialog({pdf});
        report::RunServices s;
        s.progress = &progress;
        s.previewer = &preview;
        s.saveDialog = &dialog;
        common::setReportServices(s);
        if (common::reportCatalog().run("DetJournalRpt") != report::Response::Completed) std::abort();
        // Exactly one result is expected, and it must be true: a report that completes without its
        // PDF saved once ends the benchmark.
        if (preview.results != std::vector<bool>{true}) std::abort();
        pages = preview.pages ? static_cast<long long>(preview.pages->pages.size()) : 0;
    }
    state.counters["pages"] = double(pages);
    // Every iteration writes to the same path, so this is the size of the last PDF. It is read
    // after the loop, outside the timing.
    state.counters["pdf_MB"] = double(fs::file_size(pdf)) / 1e6;
    dict::DictionaryTeardown();
    fw::setCurrentTables(nullptr);
}
// The CPU time is that of the whole process, so work done on other threads counts too.
BENCHMARK(BM_DetailedJournalToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

}  // namespace

BENCHMARK_MAIN();
