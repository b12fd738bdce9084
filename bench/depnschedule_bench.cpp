// The detailed depreciation schedule by asset number over 100,000 open
// assets, from the walk of the register to the PDF file written from the
// preview.
#include "qm/common/reportfamily.h"
#include "qm/depnschedule/schedule.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

void BM_DetailedDepreciationScheduleByAssetNoToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ReportData data(kAssets);
    depnschedule::ScheduleGlobals& g = depnschedule::globals();
    g.MainStartNo = "A";
    g.MainEndNo = "Z";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("3.7");
    g.GloClosingDate = dayNumber(2025, 3, 31);
    const depnschedule::ScheduleMember& m = *depnschedule::findSchedule("DetDepnScheAssetNoRpt");
    timeReportToPdf(st, data, dict::Program::Corvelle, kAssets, [&] { return depnschedule::runSchedule(m); });
}

}  // namespace

BENCHMARK(BM_DetailedDepreciationScheduleByAssetNoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
