// The insurance report by type over 100,000 assets, written to PDF: the walk
// in type order with its joins, the two converted amounts per asset, a
// sub-total per type, the latest update, the pages and the PDF file.
#include "qm/insurance/insurance.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

void BM_InsuranceByTypeToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ReportData data(kAssets);
    common::SelectionGlobals& g = insurance::globals();
    g.MainStartType = "T0";
    g.MainEndType = "T9";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    const insurance::InsuranceMember& m = *insurance::findInsurance("InsuranceByTypeRpt");
    timeReportToPdf(st, data, dict::Program::Gastrel, kAssets, [&] { return insurance::runInsurance(m); });
}

}  // namespace

BENCHMARK(BM_InsuranceByTypeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
