// The acquired-asset report by location over 100,000 assets, written to
// PDF: the walk in location order with its joins and the purchase-date and
// method tests, each location's assets given in type, category and
// asset-number order, the three amounts per asset, three levels of
// sub-totals, the pages and the PDF file.
#include "qm/acquired/acquired.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

void BM_AcquiredByLocationToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ReportData data(kAssets, [](db::Record& r, int i) {
        r["ASS:Location"] = "L" + std::to_string(i % 6);
        r["ASS:PurDate"] = dayNumber(2024, 1 + i % 12, 1 + i % 28);
        r["ASS:AcqMtd"] = (i % 3) ? "PU" : "HP";
        r["ASS:DepYtd"] = Decimal(40 + i % 60);
    });
    acquired::AcquiredGlobals& g = acquired::globals();
    g.MainStartLoc = "L0";
    g.MainEndLoc = "L9";
    g.StartDate = dayNumber(2024, 1, 1);
    g.EndDate = dayNumber(2024, 12, 31);
    g.MainStartAcq = "HP";
    g.MainEndAcq = "PU";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    const acquired::AcquiredMember& m = *acquired::findAcquired("AssetPurchaseLocRpt");
    timeReportToPdf(st, data, dict::Program::Ivremont, kAssets, [&] { return acquired::runAcquired(m); });
}

}  // namespace

BENCHMARK(BM_AcquiredByLocationToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
