// The detailed depreciation fixed-asset schedules over 100,000 open assets,
// by branch (lumbrel) and by type (moltrake), from the walk of the register
// to the PDF file written from the preview.
#include "qm/fadepn/schedules.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

// A third of the assets bought in the year, one in twenty disposed of in it.
const ReportData& data() {
    static ReportData d(kAssets, [](db::Record& r, int i) {
        r["ASS:DepYtd"] = Decimal(50 + i % 40);
        r["ASS:ADDBOOKVALUE"] = Decimal(i % 4 == 1 ? 200 : 0);
        r["ASS:PurDate"] = i % 3 == 0 ? dayNumber(2024, 1, 10) : dayNumber(2019, 3, 1);
        r["ASS:EXPDATE"] = dayNumber(2029, 3, 1);
        if (i % 20 == 7) r["ASS:DispDate"] = dayNumber(2024, 2, 15);
    });
    return d;
}

void run(benchmark::State& st, dict::Program program) {
    db::setOwnerPassword("benchmark");
    const ReportData& d = data();
    fadepn::ScheduleGlobals& g = fadepn::globals();
    g.MainStartBra = g.MainStartType = "A";
    g.MainEndBra = g.MainEndType = "ZZZZ";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("3.7");
    g.GloClosingDate = dayNumber(2024, 5, 31);
    g.VarYearStart = dayNumber(2024, 1, 1);
    const fadepn::ScheduleMember& m = *fadepn::findSchedule(program, "DetFAScheDepnRpt");
    timeReportToPdf(st, d, program, kAssets, [&] { return fadepn::runSchedule(m); });
}

void BM_DetailedFixedAssetScheduleByBranchToPdf(benchmark::State& st) { run(st, dict::Program::Lumbrel); }
void BM_DetailedFixedAssetScheduleByTypeToPdf(benchmark::State& st) { run(st, dict::Program::Moltrake); }

}  // namespace

BENCHMARK(BM_DetailedFixedAssetScheduleByBranchToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();
BENCHMARK(BM_DetailedFixedAssetScheduleByTypeToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
