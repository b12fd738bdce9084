// The report engine on 100,000 assets: a three-line block per asset, a group
// header line and a sub-total block per sub-object code (groups of 25), a
// grand total, page header and footer, written to PDF. Layout (the engine
// producing the page metafile) and writing (the PDF writer, with zlib) are
// measured apart, and together with the file written to disk.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "qm/report/outputs.h"
#include "sample_layout.h"

using namespace qm::report;

namespace {

constexpr int kRecords = 100000;
constexpr int kGroupSize = 25;

Document layoutAll() { return sample::print(kRecords, kGroupSize, true); }

void BM_Layout(benchmark::State& state) {
    std::size_t pages = 0;
    for (auto _ : state) {
        Document doc = layoutAll();
        pages = doc.pages.size();
        benchmark::DoNotOptimize(doc);
    }
    state.counters["pages"] = double(pages);
    state.counters["records"] = kRecords;
}

void BM_WritePdf(benchmark::State& state) {
    Document doc = layoutAll();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string pdf = renderPdf(doc);
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf);
    }
    state.counters["MB"] = double(bytes) / 1e6;
}

void BM_LayoutAndPdfFile(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() / ("qm-report-bench-" + std::to_string(getpid()) + ".pdf");
    for (auto _ : state) {
        Document doc = layoutAll();
        writePdf(doc, file);
    }
    state.counters["MB"] = double(std::filesystem::file_size(file)) / 1e6;
    std::filesystem::remove(file);
}

}  // namespace

BENCHMARK(BM_Layout)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(BM_LayoutAndPdfFile)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
