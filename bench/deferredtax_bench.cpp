// The detailed deferred taxation schedule by type over 100,000 assets,
// written to PDF: the walk in type and category order with its joins, the
// seven converted amounts and the deferred tax per asset, the two group
// levels, the pages and the PDF file.
#include "qm/deferredtax/deferredtax.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

// The allowance and depreciation figures and the expiry date of each asset.
void deferredTaxFigures(db::Record& r, int i) {
    r["ASS:CAMTH"] = Decimal::fromScaled(1000 + i % 97, 2);
    r["ASS:CAYtd"] = Decimal::fromScaled(9000 + i % 311, 2);
    r["ASS:DepMth"] = Decimal::fromScaled(800 + i % 89, 2);
    r["ASS:DepYtd"] = Decimal::fromScaled(7000 + i % 271, 2);
    r["ASS:EXPDATE"] = dayNumber(2030, 1 + i % 12, 1);
}

void BM_DetailedDeferredTaxByTypeToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ReportData data(kAssets, deferredTaxFigures);
    deferredtax::DeferredTaxGlobals& g = deferredtax::globals();
    g.MainStartType = "T0";
    g.MainEndType = "T9";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    g.TaxRate = Decimal::parse("28.00");
    g.GloClosingDate = dayNumber(2024, 3, 31);
    const deferredtax::ScheduleMember& m = *deferredtax::findSchedule("DetDTScheTypeRpt");
    timeReportToPdf(st, data, dict::Program::Dunmarra, kAssets, [&] { return deferredtax::runSchedule(m); });
}

}  // namespace

BENCHMARK(BM_DetailedDeferredTaxByTypeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
