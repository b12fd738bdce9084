// The detailed deferred taxation schedule by type over 100,000 assets,
// written to PDF: the walk in type and category order with its joins, the
// seven converted amounts and the deferred tax per asset, the two group
// levels, the pages and the PDF file. The schedule only reads, so every
// iteration runs on the same data folder.
#include <benchmark/benchmark.h>

#include "must.h"
#include "qm/common/reportsupport.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/report/headless.h"
#include "rundata.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

struct Data {
    fs::path dir = makeTemp();
    Data() {
        db::setDataFolder(dir.string());
        db::TableDef comDef = dict::findTable("Company")->def;
        comDef.createIfMissing = true;
        db::Table asset(dict::findTable("Asset")->def), type(dict::findTable("Type")->def), com(comDef);
        must(asset.open(), "Asset");
        must(type.open(), "Type");
        must(com.open(), "Company");
        db::Transaction tx;
        must(tx.begin({&asset, &type}, 2000), "begin");
        for (int i = 0; i < kAssets; ++i) {
            fillAsset(asset.rec(), i, dayNumber(2024, 1, 0));
            asset.rec()["ASS:CAMTH"] = Decimal::fromScaled(1000 + i % 97, 2);
            asset.rec()["ASS:CAYtd"] = Decimal::fromScaled(9000 + i % 311, 2);
            asset.rec()["ASS:DepMth"] = Decimal::fromScaled(800 + i % 89, 2);
            asset.rec()["ASS:DepYtd"] = Decimal::fromScaled(7000 + i % 271, 2);
            asset.rec()["ASS:EXPDATE"] = dayNumber(2030, 1 + i % 12, 1);
            must(asset.add(), "asset");
        }
        for (int t = 0; t < 10; ++t) {
            type.rec().clear();
            type.rec()["TYP:Code"] = "T" + std::to_string(t);
            type.rec()["TYP:Description"] = "Asset type " + std::to_string(t);
            must(type.add(), "type");
        }
        must(tx.commit(), "commit");
        com.rec().clear();
        com.rec()["COM:Name"] = "Bench Holdings";
        com.rec()["COM:DateFormat"] = "C";
        must(com.add(), "company");
    }
    ~Data() {
        db::setDataFolder("");
        fs::remove_all(dir);
    }
};

void BM_DetailedDeferredTaxByTypeToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static Data data;
    db::setDataFolder(data.dir.string());
    dict::setProgram(dict::Program::Dunmarra);
    deferredtax::DeferredTaxGlobals& g = deferredtax::globals();
    g.MainStartType = "T0";
    g.MainEndType = "T9";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    g.TaxRate = Decimal::parse("28.00");
    g.GloClosingDate = dayNumber(2024, 3, 31);
    const deferredtax::ScheduleMember& m = *deferredtax::findSchedule("DetDTScheTypeRpt");
    const fs::path pdf = data.dir / "deferredtax.pdf";
    long long pages = 0;
    for (auto _ : st) {
        st.PauseTiming();
        fs::remove(pdf);
        fw::ThreadTables tables;
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
        {
            report::RecordingProgress progress;
            using A = report::ScriptedPreviewer::Action;
            report::ScriptedPreviewer previewer({A{A::SaveAs, report::Generator::Pdf}});
            report::PresetSaveDialog save({pdf});
            report::RunServices s;
            s.progress = &progress;
            s.previewer = &previewer;
            s.saveDialog = &save;
            common::setReportServices(s);
            st.ResumeTiming();
            if (deferredtax::runSchedule(m) != report::Response::Completed) std::abort();
            st.PauseTiming();
            if (!fs::exists(pdf) || !previewer.pages) std::abort();
            pages = static_cast<long long>(previewer.pages->pages.size());
            common::setReportServices({});
        }
        dict::DictionaryTeardown();
        fw::setCurrentTables(nullptr);
        st.ResumeTiming();
    }
    st.counters["assets"] = kAssets;
    st.counters["pages"] = double(pages);
}

}  // namespace

BENCHMARK(BM_DetailedDeferredTaxByTypeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
