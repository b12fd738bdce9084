// The detailed software listing by branch over 100,000 assets with one
// software item each, written to PDF: the walk over the assets with the
// items of each, the joins, the converted price, the remarks, the pages and
// the PDF file.
#include "qm/dict/fields.h"
#include "qm/softlist/softlist.h"
#include "reportbench.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

// The register of the report benchmarks with one item on every asset.
struct SoftwareData : ReportData {
    SoftwareData() : ReportData(kAssets) {
        db::setDataFolder(dir.string());
        db::Table software(dict::findTable(SOF::Table)->def);
        must(software.open(), SOF::Table);
        db::Transaction tx;
        must(tx.begin({&software}, 2000), "begin");
        for (int i = 0; i < kAssets; ++i) {
            db::Record& r = software.rec();
            r.clear();
            r["SOF:RecNo"] = Decimal(i % 10000);
            r["SOF:Title"] = "Office suite " + std::to_string(i % 50);
            r["SOF:AssetNo"] = assetNo(i);
            r["SOF:Price"] = Decimal::fromScaled(10000 + 37 * (i % 1000), 2);
            r["SOF:ExpiryDate"] = dayNumber(2026, 1, 1 + i % 28);
            r["SOF:OS"] = "Linux";
            r.memo = "Site licence, renewed yearly";
            must(software.add(), "software");
        }
        must(tx.commit(), "commit");
        db::setDataFolder("");
    }
};

void BM_DetailedSoftwareByBranchToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static SoftwareData data;
    softlist::SoftwareGlobals& g = softlist::globals();
    g.MainStartBra = "BR0";
    g.MainEndBra = "BR9";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    const softlist::SoftwareMember& m = *softlist::findListing("DetSoftwareAssetBranchRpt");
    timeReportToPdf(st, data, dict::Program::Hollicott, kAssets, [&] { return softlist::runListing(m); });
}

}  // namespace

BENCHMARK(BM_DetailedSoftwareByBranchToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
