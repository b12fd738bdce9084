// Opening a browse window on a table of 1,000,000 records under the headless
// backend: from the start of the window's thread until the window shows its
// first page (target: under 50 ms). The window does all a browse window does
// when it opens (its tables, the company record, its position, the list over
// its first page), and the list reads only the rows it shows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/handdown.h"
#include "qm/dict/tables.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/ui/headless.h"
#include "qm/wnd/browse.h"
#include "qm/dict/fields.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::ui;

namespace {

constexpr int kRows = 1000000;
constexpr int kPage = 20;  // rows the list shows
using Clock = std::chrono::steady_clock;

const fw::TableSpec& benchSpec() {
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Bench";
        s.def.prefix = "BEN";
        s.def.fields = {db::String("BEN:AssetNo", 16), db::String("BEN:Description", 100), db::String("BEN:Type", 4),
                        db::Date("BEN:PurDate"), db::Dec("BEN:PurPrice", 15, 2)};
        s.def.keys = {db::Key("BEN:AssetNoKey", {"BEN:AssetNo"}, db::Unique),
                      db::Key("BEN:TypeKey", {"BEN:Type", "BEN:AssetNo"}, db::Dup)};
        return s;
    }();
    return spec;
}

const fw::TableSpec& companySpec() { return *dict::findTable(COM::Table); }

// The data folder with the company record and the filled table, made once
// per run in a temporary folder and removed at exit.
struct Data {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir;
    Data() {
        std::string t = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
        dir = mkdtemp(t.data());
        std::filesystem::current_path(dir);
        db::setDataFolder("");
        db::setOwnerPassword("benchkey");  // a throw-away data folder's own key
        AppIni().init(dir / "bench.INI");
        {
            db::TableDef def = companySpec().def;
            def.createIfMissing = true;
            db::Table com(def);
            if (!com.open()) std::abort();
            com.rec().clear();
            com.rec()[COM::Name] = "Bench Company";
            com.rec()[COM::DateFormat] = "C";
            if (!com.add()) std::abort();
        }
        db::Table tab(benchSpec().def);
        if (!tab.open()) std::abort();
        db::Transaction tx;
        if (!tx.begin({&tab}, 2000)) std::abort();
        char b[32];
        for (int i = 0; i < kRows; ++i) {
            db::Record& r = tab.rec();
            r.clear();
            std::snprintf(b, sizeof b, "A%07d", i);
            r.setText(0, b);
            r.setText(1, std::string("Asset number ") + b);
            std::snprintf(b, sizeof b, "T%d", i % 10);
            r.setText(2, b);
            r.setNum(3, 73000 + i % 5000);
            r.setDec(4, Decimal::fromScaled(int64_t(i) * 100 + 99, 2));
            if (!tab.add()) std::abort();
        }
        if (!tx.commit()) std::abort();
        wnd::setCompanyTable(dict::companyTable());
        setThreadHooks(
            [](int) {
                fw::currentTables()->declare(companySpec());
                fw::currentTables()->declare(benchSpec());
                fw::currentTables()->setupAll();
            },
            [](int) { fw::currentTables()->teardownAll(); });
    }
    ~Data() {
        setThreadHooks({}, {});
        std::filesystem::current_path(old);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

Data& data() {
    static Data d;
    return d;
}

// The browse window, as the register's browse declares its list.
void ViewBench() {
    fw::FileManager& fm = fw::Access("Bench");
    fm.UseFile(fw::UseRequest::Initialise);
    wnd::BrowseWindow w("ViewBench",
                        WindowDef{.title = "Browse Bench",
                                  .at = {0, 0, 400, 10 + 10 * kPage + 30},
                                  .mdi = true,
                                  .controls = {list("?BROWSE:1", {0, 0, 400, 10 + 10 * kPage},
                                                    {ListColumn{.header = "Asset No", .width = 64},
                                                     ListColumn{.header = "Description", .width = 140},
                                                     ListColumn{.header = "Type", .width = 20},
                                                     ListColumn{.header = "Purchased", .width = 44},
                                                     ListColumn{.header = "Price", .width = 60, .align = Align::Right}}),
                                               button("?INSERT:3", "&Add", {}), button("?CHANGE:3", "&Change", {}),
                                               button("?DELETE:3", "&Delete", {}), button("?CLOSE", "E&xit", {})}},
                        "Bench");
    db::Record& r = fm.rec();
    w.browse.addColumn(r, "BEN:AssetNo", "@s16");
    w.browse.addColumn(r, "BEN:Description", "@s35");
    w.browse.addColumn(r, "BEN:Type", "@s4");
    w.browse.addColumn(r, "BEN:PurDate", "@d6");
    w.browse.addColumn(r, "BEN:PurPrice", "@n14.2");
    w.browse.addSort({fw::ViewOrder::byKey("BEN:AssetNoKey"), {}, fw::Locator::Step});
    w.browse.addSort({fw::ViewOrder::byKey("BEN:TypeKey"), {}, fw::Locator::Step});
    w.Run();
}

void BM_BrowseWindowOpen_FirstPage(benchmark::State& st) {
    data();
    for (auto _ : st) {
        Clock::time_point shown{};
        bool full = false;
        Script s;
        s.window("Browse Bench")
            .check([&](Window& w) {
                shown = Clock::now();
                full = w.control("?BROWSE:1").rows.size() == std::size_t(kPage);
            })
            .press("?CLOSE")
            .closed();
        const Clock::time_point start = Clock::now();
        const std::string why = runScript(s, ViewBench);
        if (!why.empty() || !full) {
            st.SkipWithError(why.empty() ? "the first page is not full" : why.c_str());
            break;
        }
        st.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    }
}

// For comparison: opening the encrypted Company table alone, which every
// window does when it opens (the owner password's key is derived on open).
void BM_CompanyTableOpen(benchmark::State& st) {
    data();
    for (auto _ : st) {
        db::Table t(companySpec().def);
        if (!t.open()) std::abort();
    }
}

}  // namespace

BENCHMARK(BM_BrowseWindowOpen_FirstPage)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompanyTableOpen)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
