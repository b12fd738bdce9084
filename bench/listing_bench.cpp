// The detailed asset listing by asset number over 100,000 assets, written to
// PDF: the walk with its joins, the three converted amounts per asset, the
// pages and the PDF file.
#include "qm/listing/listing.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

void BM_DetailedListingByAssetNoToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ReportData data(kAssets);
    listing::ListingGlobals& g = listing::globals();
    g.MainStartNo = assetNo(0);
    g.MainEndNo = assetNo(kAssets - 1);
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    const listing::ListingMember& m = *listing::findListing("DetAssetListingAssetNoRpt");
    timeReportToPdf(st, data, dict::Program::Pelmora, kAssets, [&] { return listing::runListing(m); });
}

}  // namespace

BENCHMARK(BM_DetailedListingByAssetNoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
