// The detailed depreciation projection by asset number over 100,000 assets,
// written to PDF: the walk over the projection table in asset-number order
// with each record's asset, the remaining life and the three converted
// amounts per asset, the two-row blocks, the pages and the PDF file.
#include "qm/dict/fields.h"
#include "qm/projection/projection.h"
#include "reportbench.h"

using namespace qm;
using namespace qm::bench;
using namespace qm::dict::fields;

namespace {

constexpr int kAssets = 100000;

void projectionFigures(db::Record& r, int i) {
    r["ASS:Location"] = "L" + std::to_string(i % 9);
    r["ASS:EXPDATE"] = dayNumber(2030, 1 + i % 12, 1);
    r["ASS:PurPriceOC"] = Decimal::fromScaled(50000 + i % 997, 2);
    r["ASS:EXRATE"] = Decimal(1 + i % 4);
}

// One projection per asset, with the asset's codes, as the projection
// writes them.
struct ProjectionData : ReportData {
    ProjectionData() : ReportData(kAssets, projectionFigures) {
        db::setDataFolder(dir.string());
        db::Table asset(dict::findTable(ASS::Table)->def), fc(dict::findTable(FOR::Table)->def);
        must(asset.open(), ASS::Table);
        must(fc.open(), FOR::Table);
        db::Transaction tx;
        must(tx.begin({&asset, &fc}, 2000), "begin");
        must(asset.setPhysical(), "asset order");
        while (asset.next()) {
            const db::Record& a = asset.rec();
            fc.rec().clear();
            fc.rec()[FOR::AssetNo] = std::string(a.text(ASS::AssetNo));
            fc.rec()[FOR::Type] = std::string(a.text(ASS::Type));
            fc.rec()[FOR::Category] = std::string(a.text(ASS::Category));
            fc.rec()[FOR::Branch] = std::string(a.text(ASS::Branch));
            fc.rec()[FOR::Location] = std::string(a.text(ASS::Location));
            fc.rec()[FOR::CostCtr] = std::string(a.text(ASS::CostCtr));
            fc.rec()[FOR::DEPFORECAST] = (a.dec(ASS::PurPrice) * a.dec(ASS::DepRate) / Decimal(100)).round(2);
            must(fc.add(), "forecast");
        }
        must(tx.commit(), "commit");
        db::setDataFolder("");
    }
};

void BM_DetailedProjectionByAssetNoToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static ProjectionData data;
    common::SelectionGlobals& g = projection::globals();
    g.MainStartNo = "A0000000";
    g.MainEndNo = "A9999999";
    g.AssetGrp = "A";
    g.GloForexCode = "USD";
    g.GloForexRate = Decimal::parse("4.2500000000");
    g.GloClosingDate = dayNumber(2024, 3, 31);
    const projection::ProjectionMember& m = *projection::findReport("DetThornwellAssetNoRpt");
    timeReportToPdf(st, data, dict::Program::Elsquith, kAssets, [&] { return projection::runProjectionReport(m); });
}

}  // namespace

BENCHMARK(BM_DetailedProjectionByAssetNoToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
