// Opening a browse list on a table of 1,000,000 records: the first page must
// show at once (target: under 50 ms), because the list reads only the rows it
// shows and never the whole table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/fw/browselist.h"

using namespace qm;
using namespace qm::db;
using namespace qm::fw;

namespace {

constexpr int kRows = 1000000;
constexpr int kPage = 20;

// An asset-like table with the sort keys of a browse.
const TableDef& def() {
    static const TableDef d = [] {
        TableDef t;
        t.label = "Bench";
        t.prefix = "BEN";
        t.fields = {String("BEN:AssetNo", 16), String("BEN:Description", 100), String("BEN:ABBREV", 5),
                    String("BEN:Type", 4),     Date("BEN:PurDate"),            Dec("BEN:PurPrice", 15, 2)};
        t.keys = {Key("BEN:AssetNoKey", {"BEN:AssetNo"}, Unique),
                  Key("BEN:AssetNameKey", {"BEN:ABBREV", "BEN:AssetNo"}, Dup),
                  Key("BEN:TypeKey", {"BEN:Type", "BEN:AssetNo"}, Dup)};
        return t;
    }();
    return d;
}

// The data folder with the filled table, made once per run and removed at exit.
struct Data {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir;
    Data() {
        std::string t = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
        dir = mkdtemp(t.data());
        std::filesystem::current_path(dir);
        setDataFolder("");
        Table tab(def());
        if (!tab.open()) std::abort();
        Transaction tx;
        if (!tx.begin({&tab}, 2000)) std::abort();
        char b[32];
        for (int i = 0; i < kRows; ++i) {
            Record& r = tab.rec();
            r.clear();
            snprintf(b, sizeof b, "A%07d", i);
            r.setText(0, b);
            r.setText(1, std::string("Asset number ") + b);
            snprintf(b, sizeof b, "N%04d", int((int64_t(i) * 7919) % 10000));
            r.setText(2, b);
            snprintf(b, sizeof b, "T%d", i % 10);
            r.setText(3, b);
            r.setNum(4, 73000 + i % 5000);
            r.setDec(5, Decimal::fromScaled(i * 100 + 99, 2));
            if (!tab.add()) std::abort();
        }
        if (!tx.commit()) std::abort();
    }
    ~Data() {
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
};

Data& data() {
    static Data d;
    return d;
}

// Opens the table and a browse list over it in one sort order and shows the
// first page, as a browse window does when it opens.
void openAndShow(benchmark::State& st, const char* key) {
    data();
    for (auto _ : st) {
        Table t(def());
        if (!t.open()) std::abort();
        View v(t);
        BrowseList list(v, kPage);
        list.addColumn(t.rec(), "BEN:AssetNo", "@s16");
        list.addColumn(t.rec(), "BEN:Description", "@s35");
        list.addColumn(t.rec(), "BEN:Type", "@s4");
        list.addColumn(t.rec(), "BEN:PurDate", "@d6");
        list.addColumn(t.rec(), "BEN:PurPrice", "@n14.2");
        list.addSort({ViewOrder::byKey(key), {}, Locator::Step});
        if (!list.open() || list.rows().size() != kPage) std::abort();
        benchmark::DoNotOptimize(list.rows().data());
    }
}

void BM_BrowseOpen_FirstPage(benchmark::State& st) { openAndShow(st, "BEN:AssetNoKey"); }
void BM_BrowseOpen_FirstPage_NameOrder(benchmark::State& st) { openAndShow(st, "BEN:AssetNameKey"); }

// Select mode: the list opens on a code in the middle of the table.
void BM_BrowseOpen_SelectInTheMiddle(benchmark::State& st) {
    data();
    for (auto _ : st) {
        Table t(def());
        if (!t.open()) std::abort();
        View v(t);
        BrowseList list(v, kPage);
        list.addColumn(t.rec(), "BEN:AssetNo");
        list.addSort({ViewOrder::byKey("BEN:AssetNoKey"), {}, Locator::None});
        t.rec().setText(0, "A0500000");
        if (!list.openSelect() || list.rows().size() != kPage) std::abort();
        list.cancelSelect();
    }
}

}  // namespace

BENCHMARK(BM_BrowseOpen_FirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseOpen_FirstPage_NameOrder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BrowseOpen_SelectInTheMiddle)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
