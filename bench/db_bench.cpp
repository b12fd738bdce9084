// The table driver against bare SQLite statements doing the same work on the
// same file layout: insert 100,000 assets in one transaction, walk them in
// asset-number order, read 10,000 of them by key.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/tables.h"
#include "must.h"
#include "qm/dict/fields.h"

using namespace qm::dict::fields;

using namespace qm;
using namespace qm::db;

namespace {

constexpr int kRows = 100000;
constexpr int kReads = 10000;

const TableDef& assetDef() { return dict::findTable(ASS::Table)->def; }

// Zero padding makes text order equal number order: 42 gives A0000042, which sorts before
// A0000100. The buffer holds 16 characters and the terminator.
std::string assetNo(int i) {
    char b[17];
    snprintf(b, sizeof b, "A%07d", i);
    return b;
}

// A fresh folder per benchmark, current while it runs.
struct Folder {
    // Read before the constructor body changes the current folder; the destructor needs it to go
    // back.
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path dir;
    Folder() {
        std::string t = (std::filesystem::temp_directory_path() / "qmbench-XXXXXX").string();
        // mkdtemp replaces the X characters in place and creates the folder, so it needs the
        // writable buffer of t.
        dir = mkdtemp(t.data());
        std::filesystem::current_path(dir);
    }
    ~Folder() {
        // The folder is left before it is deleted. Users declare Folder ahead of their Table or
        // Bare, so the database handles are destroyed first.
        std::filesystem::current_path(old);
        std::filesystem::remove_all(dir);
    }
};

// Gives both sides the same data. Fields are addressed by their position in the asset definition,
// so a change to the field order there must be followed here. The price is scaled by two places:
// asset 12 gives 1299, which is 12.99.
void fillRecord(Record& r, int i) {
    r.clear();
    r.setText(0, assetNo(i));
    r.setText(1, "Asset number " + std::to_string(i));
    r.setText(3, "T" + std::to_string(i % 10));
    r.setText(4, "C" + std::to_string(i % 20));
    r.setText(5, "BR" + std::to_string(i % 5));
    r.setNum(14, 80000 + i % 3000);
    r.setDec(21, Decimal::fromScaled(i * 100 + 99, 2));
}

// All rows share one transaction, as in bareInsert, so both sides pay for a single commit.
void driverInsert(Table& t) {
    Transaction tx;
    must(tx.begin({&t}, 2000), "tx.begin");
    for (int i = 0; i < kRows; ++i) {
        fillRecord(t.rec(), i);
        if (!t.add()) std::abort();
    }
    must(tx.commit(), "tx.commit");
}

// ---- bare SQLite on the driver's file layout ----

struct Bare {
    sqlite3* db = nullptr;
    std::vector<std::string> cols;
    std::vector<bool> text;
    Bare() {
        sqlite3_open("ASSET.TPS", &db);
        sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);  // as the driver sets it
        for (const auto& f : assetDef().fields) {
            // Drops the prefix and quotes the rest: ASS:AssetNo becomes "AssetNo". Without a
            // colon, find returns npos, adding 1 wraps to 0 and the whole name is kept.
            cols.push_back("\"" + f.name.substr(f.name.find(':') + 1) + "\"");
            text.push_back(f.isText());
        }
    }
    ~Bare() { sqlite3_close(db); }
    // The rowid takes result column 0, so field i is column i + 1 and the memo comes last, at
    // cols.size() + 1. readRow relies on this order.
    std::string selectAll() const {
        std::string s = "SELECT rowid";
        for (const auto& c : cols) s += ", " + c;
        return s + ", \"_memo\" FROM data";
    }
    // Reads the current row into plain vectors, as a hand-written program would.
    void readRow(sqlite3_stmt* s, std::vector<std::string>& txt, std::vector<int64_t>& num) const {
        for (size_t i = 0; i < cols.size(); ++i) {
            if (text[i])
                txt[i].assign(reinterpret_cast<const char*>(sqlite3_column_text(s, int(i + 1))),
                              sqlite3_column_bytes(s, int(i + 1)));
            else
                num[i] = sqlite3_column_int64(s, int(i + 1));
        }
        txt.back().assign(reinterpret_cast<const char*>(sqlite3_column_text(s, int(cols.size() + 1))));
    }
};

void bareInsert(Bare& b) {
    std::string sql = "INSERT INTO data (", qs;
    // Builds the column list and the placeholders side by side. Two columns A and B give "A", "B"
    // and ?, ?, after which the memo adds one more of each.
    for (size_t i = 0; i < b.cols.size(); ++i) {
        sql += (i ? ", " : "") + b.cols[i];
        qs += i ? ", ?" : "?";
    }
    sql += ", \"_memo\") VALUES (" + qs + ", ?)";
    sqlite3_stmt* s;
    sqlite3_prepare_v2(b.db, sql.c_str(), -1, &s, nullptr);
    // Takes the write lock at once instead of at the first insert, and keeps all rows in one
    // transaction.
    sqlite3_exec(b.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    Record r(assetDef());
    for (int i = 0; i < kRows; ++i) {
        fillRecord(r, i);
        for (size_t c = 0; c < b.cols.size(); ++c) {
            // Parameters count from 1, hence c + 1. SQLITE_STATIC makes SQLite use the record's
            // text without copying it, so r must not change until the step is done; it is refilled
            // only after the reset.
            if (b.text[c])
                sqlite3_bind_text(s, int(c + 1), r.slots()[c].text.data(), int(r.slots()[c].text.size()), SQLITE_STATIC);
            else
                sqlite3_bind_int64(s, int(c + 1), r.slots()[c].num);
        }
        sqlite3_bind_text(s, int(b.cols.size() + 1), "", 0, SQLITE_STATIC);
        if (sqlite3_step(s) != SQLITE_DONE) std::abort();
        sqlite3_reset(s);
    }
    sqlite3_exec(b.db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(s);
}

// Lets the driver create the file with its own layout and indexes; the table goes out of scope
// before Bare opens that file.
void createEmpty() {
    Table t(assetDef());
    if (!t.open()) std::abort();
}

void createFull() {
    Table t(assetDef());
    if (!t.open()) std::abort();
    driverInsert(t);
}

// The fixed seed gives the driver and the bare benchmark the same keys in the same order. Both
// ends of the range are included, so every key exists; a key may occur more than once.
std::vector<std::string> readKeys() {
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> d(0, kRows - 1);
    std::vector<std::string> keys;
    for (int i = 0; i < kReads; ++i) keys.push_back(assetNo(d(rng)));
    return keys;
}

void BM_Insert_Driver(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        Folder f;
        Table t(assetDef());
        if (!t.open()) std::abort();
        st.ResumeTiming();
        driverInsert(t);
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_Insert_Bare(benchmark::State& st) {
    for (auto _ : st) {
        st.PauseTiming();
        Folder f;
        // The file must exist before Bare opens it. Creating and opening it stays outside the
        // timed part, as in the driver's benchmark.
        createEmpty();
        Bare b;
        st.ResumeTiming();
        bareInsert(b);
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_Walk_Driver(benchmark::State& st) {
    Folder f;
    createFull();
    Table t(assetDef());
    must(t.open(), "open");
    int key = ASS::AssetNoKey;
    for (auto _ : st) {
        // Setting the order again puts the table back before its first record, so each pass walks
        // all rows.
        must(t.setOrder(key), "setOrder");
        int n = 0;
        while (t.next()) ++n;
        if (n != kRows) std::abort();
    }
    st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_Walk_Bare(benchmark::State& st) {
    Folder f;
    createFull();
    Bare b;
    sqlite3_stmt* s;
    // Sorts without regard to case, with equal numbers in rowid order, to walk the rows as the
    // driver's asset-number key does.
    std::string sql = b.selectAll() + " ORDER BY \"AssetNo\" COLLATE NOCASE, rowid";
    sqlite3_prepare_v2(b.db, sql.c_str(), -1, &s, nullptr);
    std::vector<std::string> txt(b.cols.size() + 1);
    std::vector<int64_t> num(b.cols.size());
    for (auto _ : st) {
        int n = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            b.readRow(s, txt, num);
            ++n;
        }
        // Rewinds the prepared statement for the next pass, so preparing it is not part of the
        // measured time.
        sqlite3_reset(s);
        if (n != kRows) std::abort();
    }
    // Must come before b is destroyed: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(s);
    st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_ReadByKey_Driver(benchmark::State& st) {
    Folder f;
    createFull();
    Table t(assetDef());
    must(t.open(), "open");
    int key = ASS::AssetNoKey;
    auto keys = readKeys();
    for (auto _ : st) {
        for (const auto& k : keys) {
            // get takes the key value from the record buffer, so the number is placed in its field
            // first.
            t.rec().setText(0, k);
            if (!t.get(key)) std::abort();
        }
    }
    st.SetItemsProcessed(st.iterations() * kReads);
}

void BM_ReadByKey_Bare(benchmark::State& st) {
    Folder f;
    createFull();
    Bare b;
    sqlite3_stmt* s;
    // LIMIT 1 with the rowid order returns the first of any equal keys, one record per read like
    // the driver's get.
    std::string sql = b.selectAll() + " WHERE \"AssetNo\" COLLATE NOCASE = ? ORDER BY \"AssetNo\" COLLATE NOCASE, rowid LIMIT 1";
    sqlite3_prepare_v2(b.db, sql.c_str(), -1, &s, nullptr);
    std::vector<std::string> txt(b.cols.size() + 1);
    std::vector<int64_t> num(b.cols.size());
    auto keys = readKeys();
    for (auto _ : st) {
        for (const auto& k : keys) {
            sqlite3_bind_text(s, 1, k.data(), int(k.size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_ROW) std::abort();
            b.readRow(s, txt, num);
            // A statement that has returned a row must be reset before a new value can be bound;
            // without this the next bind fails.
            sqlite3_reset(s);
        }
    }
    sqlite3_finalize(s);
    st.SetItemsProcessed(st.iterations() * kReads);
}

}  // namespace

// Each insert pass builds a new database, so the count is fixed at three; for the walks and reads
// the library chooses the number of passes.
BENCHMARK(BM_Insert_Driver)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Insert_Bare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Walk_Driver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Walk_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByKey_Driver)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadByKey_Bare)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
