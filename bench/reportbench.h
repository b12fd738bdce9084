#pragma once
// What the report-program benchmarks share: a data folder holding a register
// of assets (with ten asset types and a company record), and one timed run
// of a report procedure to a PDF file through headless report services.
// The reports only read, so every iteration runs on the same data folder.
// The benchmarks measure the CPU time of the whole process, as the PDF
// writer works on several threads.
#include <benchmark/benchmark.h>

#include <functional>

#include "must.h"
#include "qm/common/reportsupport.h"
#include "qm/dict/fields.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/report/headless.h"
#include "rundata.h"

namespace qm::bench {

using namespace qm::dict::fields;

struct ReportData {
    fs::path dir = makeTemp();
    // `more` fills a program's own fields of each asset.
    explicit ReportData(int assets, const std::function<void(db::Record&, int)>& more = {}) {
        db::setDataFolder(dir.string());
        db::TableDef comDef = dict::findTable(COM::Table)->def;
        comDef.createIfMissing = true;
        db::Table asset(dict::findTable(ASS::Table)->def), type(dict::findTable(TYP::Table)->def), com(comDef);
        must(asset.open(), ASS::Table);
        must(type.open(), TYP::Table);
        must(com.open(), COM::Table);
        db::Transaction tx;
        must(tx.begin({&asset, &type}, 2000), "begin");
        for (int i = 0; i < assets; ++i) {
            fillAsset(asset.rec(), i, dayNumber(2024, 1, 0));
            asset.rec()["ASS:InsValue"] = Decimal(900 + i % 100);
            asset.rec()["ASS:ScrapVal"] = Decimal(i % 10);
            asset.rec()["ASS:LASTUPDATE"] = dayNumber(2024, 1, 1 + i % 28);
            if (more) more(asset.rec(), i);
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
    ~ReportData() {
        db::setDataFolder("");
        fs::remove_all(dir);
    }
};

// Times `run` (one report procedure, saved as PDF from the preview) once
// per iteration; the table objects are set up outside the timing.
inline void timeReportToPdf(benchmark::State& st, const ReportData& data, dict::Program program, int assets,
                            const std::function<report::Response()>& run) {
    db::setDataFolder(data.dir.string());
    dict::setProgram(program);
    const fs::path pdf = data.dir / "report.pdf";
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
            report::ScriptedPreviewer previewer({A{A::SaveAs, report::Generator::Pdf}}, report::ScriptedPreviewer::Keep::PageCount);
            report::PresetSaveDialog save({pdf});
            report::RunServices s;
            s.progress = &progress;
            s.previewer = &previewer;
            s.saveDialog = &save;
            common::setReportServices(s);
            st.ResumeTiming();
            if (run() != report::Response::Completed) std::abort();
            st.PauseTiming();
            if (!fs::exists(pdf) || previewer.pageCount == 0) std::abort();
            pages = static_cast<long long>(previewer.pageCount);
            common::setReportServices({});
        }
        dict::DictionaryTeardown();
        fw::setCurrentTables(nullptr);
        st.ResumeTiming();
    }
    st.counters["assets"] = assets;
    st.counters["pages"] = double(pages);
}

}  // namespace qm::bench
