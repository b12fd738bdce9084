// The fixed asset register by asset number over 100,000 assets, written to
// PDF from the preview: 50,000 pages of two blocks each, every asset with
// its vendor and two lines of remarks.
#include "qm/assetregister/register.h"
#include "qm/common/reportfamily.h"
#include "qm/dict/fields.h"
#include "reportbench.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kAssets = 100000;

// The register of the shared report data, each asset with a vendor, an
// expiry date and remarks; the company prints local telephone numbers.
struct RegisterData : ReportData {
    RegisterData() : ReportData(kAssets) {
        db::setDataFolder(dir.string());
        db::TableDef vendorDef = dict::findTable(VEN::Table)->def;
        vendorDef.createIfMissing = true;
        db::Table asset(dict::findTable(ASS::Table)->def), vendor(vendorDef), com(dict::findTable(COM::Table)->def);
        must(asset.open(), ASS::Table);
        must(vendor.open(), VEN::Table);
        must(com.open(), COM::Table);
        db::Transaction tx;
        must(tx.begin({&asset, &vendor}, 2000), "begin");
        must(asset.setPhysical(), "walk");
        for (int i = 0; asset.next(); ++i) {
            asset.rec()["ASS:VendNo"] = "V" + std::to_string(i % 50);
            asset.rec()["ASS:EXPDATE"] = dayNumber(2030, 1 + i % 12, 1);
            asset.rec().setMemo("Kept in the store room, serviced every spring.\nTag renewed 2024.");
            must(asset.put(), "asset");
        }
        for (int v = 0; v < 50; ++v) {
            vendor.rec().clear();
            vendor.rec()["VEN:VendNo"] = "V" + std::to_string(v);
            vendor.rec()["VEN:Name"] = "Vendor & Co " + std::to_string(v);
            vendor.rec()["VEN:Tel"] = "03112345678";
            must(vendor.add(), "vendor");
        }
        must(tx.commit(), "commit");
        must(com.setPhysical(), "company");
        must(com.next(), "company");
        com.rec()["COM:TelFormat"] = "L";
        must(com.put(), "company");
        db::setDataFolder("");
    }
};

void BM_RegisterByAssetNoToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static RegisterData data;
    assetregister::registerReports();
    common::SelectionGlobals& g = assetregister::globals();
    g.MainStartNo = "A";
    g.MainEndNo = "Z";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("3.1234567890");
    g.GloClosingDate = dayNumber(2024, 12, 31);
    timeReportToPdf(st, data, dict::Program::Brisdane, kAssets,
                    [] { return common::reportCatalog().run("DetAssetRegisterAssetNoRpt"); });
}

}  // namespace

BENCHMARK(BM_RegisterByAssetNoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
