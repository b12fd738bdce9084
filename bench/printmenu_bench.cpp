// The disposal report by disposal date over 100,000 disposals, written to
// PDF: the walk in date order with the asset read beside each disposal, the
// two results per disposal, the pages and the PDF file.
#include "qm/dict/fields.h"
#include "qm/printmenu/menu.h"
#include "qm/printmenu/movements.h"
#include "reportbench.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::bench;

namespace {

constexpr int kDisposals = 100000;

// Every asset of the register disposed of once during 2024.
struct DisposalData : ReportData {
    DisposalData() : ReportData(kDisposals) {
        db::setDataFolder(dir.string());
        db::TableDef def = dict::findTable(DIS::Table)->def;
        def.createIfMissing = true;
        db::Table dis(def);
        must(dis.open(), DIS::Table);
        db::Transaction tx;
        must(tx.begin({&dis}, 2000), "begin");
        for (int i = 0; i < kDisposals; ++i) {
            db::Record& r = dis.rec();
            r.clear();
            r["DIS:AssetNo"] = assetNo(i);
            r["DIS:Date"] = dayNumber(2024, 1 + i % 12, 1 + i % 28);
            r["DIS:Price"] = Decimal(500 + i % 1000);
            r["DIS:Cost"] = Decimal(1000 + i % 100);
            r["DIS:TaxValue"] = Decimal(900 + i % 100);
            r["DIS:AccDepn"] = Decimal(i % 700);
            r["DIS:AccCA"] = Decimal(i % 600);
            must(dis.add(), "disposal");
        }
        must(tx.commit(), "commit");
        db::setDataFolder("");
    }
};

void BM_DisposalByDateToPdf(benchmark::State& st) {
    db::setOwnerPassword("benchmark");
    static DisposalData data;
    printmenu::MenuGlobals& g = printmenu::globals();
    g.StartDate = dayNumber(2024, 1, 1);
    g.EndDate = dayNumber(2024, 12, 31);
    const printmenu::MovementMember& m = *printmenu::findMovement(printmenu::Movement::Disposal,
                                                                  printmenu::Pick::Date, false);
    timeReportToPdf(st, data, dict::Program::Fenwold, kDisposals, [&] { return printmenu::runMovement(m); });
}

}  // namespace

BENCHMARK(BM_DisposalByDateToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

BENCHMARK_MAIN();
