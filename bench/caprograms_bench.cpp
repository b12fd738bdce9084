// The two-row capital allowance fixed-asset schedule by branch over 100,000
// open assets (jorvale's largest schedule: two rows per asset under branch,
// type and category groups), from the walk of the register to the PDF file
// written from the preview.
#include "qm/ca/schedules.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

void BM_TwoRowAllowanceScheduleByBranchToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ReportData data(kAssets, [](db::Record& r, int i) {
        r["ASS:CAYtd"] = Decimal(i % 500);
        r["ASS:ADDTAXVALUE"] = Decimal(i % 7 == 0 ? 250 : 0);
        r["ASS:EXPDATE"] = dayNumber(2027, 1 + i % 12, 15);
        r["ASS:TaxCat"] = "TX" + std::to_string(i % 4);
    });
    ca::ScheduleGlobals& g = ca::globals();
    g.MainStartBra = "A";
    g.MainEndBra = "ZZZZZZ";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("3.7");
    g.GloClosingDate = dayNumber(2025, 3, 31);
    g.GloFYStart = dayNumber(2025, 1, 1);
    const ca::ScheduleMember& m = *ca::findSchedule(dict::Program::Jorvale, "TwoRowFAScheCARpt");
    timeReportToPdf(st, data, dict::Program::Jorvale, kAssets, [&] { return ca::runSchedule(m); });
}

}  // namespace

BENCHMARK(BM_TwoRowAllowanceScheduleByBranchToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
