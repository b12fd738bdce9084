// The fixed asset register by asset number over 100,000 assets, written to
// PDF from the preview: 50,000 pages of two blocks each. Each iteration runs
// the report from its start (tables opened, company read) to the file.
#include <benchmark/benchmark.h>

#include "must.h"
#include "qm/assetregister/register.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/report/headless.h"
#include "rundata.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

struct Template {
    fs::path dir = makeTemp();
    Template() {
        db::setDataFolder(dir.string());
        auto created = [](const char* label) {
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            return def;
        };
        // The tables keep a reference to their definitions.
        const db::TableDef assetDef = created("Asset"), comDef = created("Company"), vendorDef = created("Vendor"),
                           typeDef = created("Type");
        db::Table asset(assetDef), com(comDef), vendor(vendorDef), type(typeDef);
        must(asset.open(), "Asset");
        must(com.open(), "Company");
        must(vendor.open(), "Vendor");
        must(type.open(), "Type");
        db::Transaction tx;
        must(tx.begin({&asset}, 2000), "begin");
        for (int i = 0; i < kAssets; ++i) {
            fillAsset(asset.rec(), i, dayNumber(2024, 12, 31));
            asset.rec()["ASS:VendNo"] = "V" + std::to_string(i % 50);
            asset.rec()["ASS:EXPDATE"] = dayNumber(2030, 1 + i % 12, 1);
            asset.rec().setMemo("Kept in the store room, serviced every spring.\nTag renewed 2024.");
            must(asset.add(), "asset");
        }
        must(tx.commit(), "commit");
        for (int v = 0; v < 50; ++v) {
            vendor.rec().clear();
            vendor.rec()["VEN:VendNo"] = "V" + std::to_string(v);
            vendor.rec()["VEN:Name"] = "Vendor & Co " + std::to_string(v);
            vendor.rec()["VEN:Tel"] = "0312345678";
            must(vendor.add(), "vendor");
        }
        for (int k = 0; k < 10; ++k) {
            type.rec().clear();
            type.rec()["TYP:Code"] = "T" + std::to_string(k);
            type.rec()["TYP:Description"] = "Type " + std::to_string(k);
            must(type.add(), "type");
        }
        com.rec().clear();
        com.rec()["COM:Name"] = "Bench";
        com.rec()["COM:DateFormat"] = "C";
        com.rec()["COM:TelFormat"] = "L";
        must(com.add(), "company");
        db::setDataFolder("");
    }
    ~Template() { fs::remove_all(dir); }
};

void BM_RegisterByAssetNoToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static Template t;
    dict::setProgram(dict::Program::Brisdane);
    assetregister::registerReports();
    common::SelectionGlobals& g = assetregister::globals();
    g.MainStartNo = "A";
    g.MainEndNo = "Z";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("3.1234567890");
    g.GloClosingDate = dayNumber(2024, 12, 31);
    const fs::path pdf = t.dir / "register.pdf";
    std::size_t pages = 0;
    for (auto _ : st) {
        st.PauseTiming();
        db::setDataFolder(t.dir.string());
        {
            fw::ThreadTables tables;
            fw::setCurrentTables(&tables);
            dict::DictionarySetup();
            {
                using A = report::ScriptedPreviewer::Action;
                report::RecordingProgress progress;
                report::ScriptedPreviewer previewer({A{A::SaveAs, report::Generator::Pdf}});
                report::PresetSaveDialog save({pdf});
                report::RunServices s;
                s.progress = &progress;
                s.previewer = &previewer;
                s.saveDialog = &save;
                common::setReportServices(s);
                st.ResumeTiming();
                const auto r = common::reportCatalog().run("DetAssetRegisterAssetNoRpt");
                st.PauseTiming();
                if (r != report::Response::Completed || !previewer.pages || previewer.results != std::vector<bool>{true})
                    std::abort();
                pages = previewer.pages->pages.size();
                common::setReportServices({});
            }
            dict::DictionaryTeardown();
            fw::setCurrentTables(nullptr);
        }
        db::setDataFolder("");
        st.ResumeTiming();
    }
    st.counters["pages"] = double(pages);
    st.counters["MB"] = double(fs::file_size(pdf)) / 1e6;
}

}  // namespace

BENCHMARK(BM_RegisterByAssetNoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
