#pragma once
// Data and bare SQLite helpers shared by the period-run benchmarks: a
// register of assets, its history of depreciation and allowance records,
// fresh copies of the table files per iteration, and a bare connection that
// opens the files with the driver's own settings.
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/setup.h"
#include "qm/fw/threadtables.h"

namespace qm::bench {

namespace fs = std::filesystem;

inline fs::path makeTemp() {
    std::string t = (fs::temp_directory_path() / "qmbench-XXXXXX").string();
    return mkdtemp(t.data());
}

inline std::string assetNo(int i) {
    char no[17];
    snprintf(no, sizeof no, "A%07d", i);
    return no;
}

// A register with both depreciation methods, the four allowance methods,
// first-year and later-year assets; every asset takes part in a month end.
inline void fillAsset(db::Record& r, int i, int32_t lastYearEnd) {
    static const char* kCa[] = {"S1", "S2", "R1", "R2"};
    const std::string no = assetNo(i);
    r.clear();
    r["ASS:AssetNo"] = no;
    r["ASS:Description"] = std::string("Asset number ") + no;
    r["ASS:Type"] = "T" + std::to_string(i % 10);
    r["ASS:Category"] = "C" + std::to_string(i % 20);
    r["ASS:Branch"] = "BR" + std::to_string(i % 5);
    r["ASS:CostCtr"] = "CC" + std::to_string(i % 7);
    r["ASS:ACCTDEPN"] = "6100-" + std::to_string(i % 20);
    r["ASS:AcctAdep"] = "1500-" + std::to_string(i % 20);
    r["ASS:DepMtd"] = (i % 2) ? "S" : "R";
    r["ASS:DepRate"] = Decimal(10 + i % 15);
    const bool firstYear = i % 3 == 0;
    r["ASS:DepStart"] = firstYear ? dayNumber(2024, 1, 10) : dayNumber(2019, 3, 1);
    r["ASS:CAStart"] = firstYear ? dayNumber(2024, 1, 10) : dayNumber(2019, 3, 1);
    r["ASS:PurPrice"] = Decimal::fromScaled(100000 + 731 * (i % 1000), 2) * Decimal(10);
    r["ASS:DepPrior"] = firstYear ? Decimal(0) : Decimal(100 + i % 50);
    r["ASS:CAMtd"] = kCa[i % 4];
    r["ASS:TaxValue"] = Decimal(5000 + i % 3000);
    r["ASS:InitRate"] = Decimal(20);
    r["ASS:CARate"] = Decimal(10 + i % 5);
    r["ASS:CAPrior"] = firstYear ? Decimal(0) : Decimal(300 + i % 40);
    r["ASS:Status"] = "O";
    r["ASS:FRSGroup"] = "N";
    r["ASS:BUDGET"] = "Y";
    r["ASS:YearEnd"] = lastYearEnd;
}

// A bare SQLite connection on `main` with the other files attached under
// their labels, opened and set up as the driver opens its files.
struct Bare {
    sqlite3* db = nullptr;
    Bare(const fs::path& dir, const std::string& main, const std::vector<std::string>& attached) {
        const std::string path = (dir / (main + ".TPS")).string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | db::storageOpenFlags(), nullptr) != SQLITE_OK)
            std::abort();
        for (const std::string& sql : db::storageSettings("main")) exec(sql.c_str());
        sqlite3_stmt* attach = prepare("ATTACH DATABASE ? AS ?");
        for (const std::string& f : attached) {
            const std::string p = (dir / (f + ".TPS")).string();
            text(attach, 1, p);
            text(attach, 2, f);
            run(attach);
            for (const std::string& sql : db::storageSettings(f)) exec(sql.c_str());
        }
        sqlite3_finalize(attach);
    }
    ~Bare() { sqlite3_close(db); }
    void exec(const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) std::abort();
        return s;
    }
    static void text(sqlite3_stmt* s, int i, const std::string& v) {
        sqlite3_bind_text(s, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
    }
    // Reads the current row of `s` into plain values, as a hand-written
    // program would: integers as integers, text as text.
    static void readRow(sqlite3_stmt* s, std::vector<std::string>& text, std::vector<int64_t>& num) {
        const int n = sqlite3_column_count(s);
        text.resize(n);
        num.resize(n);
        for (int c = 0; c < n; ++c) {
            if (sqlite3_column_type(s, c) == SQLITE_INTEGER) {
                num[c] = sqlite3_column_int64(s, c);
            } else {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                text[c].assign(v ? v : "", sqlite3_column_bytes(s, c));
            }
        }
    }
    static void run(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) std::abort();
        sqlite3_reset(s);
    }
};

// The depreciation and allowance records of `months` month ends before
// January 2024 for each of `assets` assets, written month by month as the
// month ends write them, in one transaction.
inline void addHistory(const fs::path& dir, int assets, int months) {
    Bare b(dir, "DEPN", {"CAPALL"});
    b.exec("BEGIN IMMEDIATE");
    sqlite3_stmt* dep = b.prepare(
        "INSERT INTO main.data (AssetNo, AcctCode, AcctAdep, CostCtr, Category, Type, Branch, Date, Amount) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* cap = b.prepare("INSERT INTO CAPALL.data (AssetNo, DATE, INITIAL, ANNUAL) VALUES (?, ?, ?, ?)");
    for (int m = 12 - months + 1; m <= 12; ++m) {
        const int32_t date = dayNumber(2023, m + 1, 0);
        for (int i = 0; i < assets; ++i) {
            Bare::text(dep, 1, assetNo(i));
            Bare::text(dep, 2, "6100-" + std::to_string(i % 20));
            Bare::text(dep, 3, "1500-" + std::to_string(i % 20));
            Bare::text(dep, 4, "CC" + std::to_string(i % 7));
            Bare::text(dep, 5, "C" + std::to_string(i % 20));
            Bare::text(dep, 6, "T" + std::to_string(i % 10));
            Bare::text(dep, 7, "BR" + std::to_string(i % 5));
            sqlite3_bind_int64(dep, 8, date);
            sqlite3_bind_int64(dep, 9, 1000 + i % 5000);
            Bare::run(dep);
            Bare::text(cap, 1, assetNo(i));
            sqlite3_bind_int64(cap, 2, date);
            sqlite3_bind_int64(cap, 3, 0);
            sqlite3_bind_int64(cap, 4, 500 + i % 3000);
            Bare::run(cap);
        }
    }
    sqlite3_finalize(dep);
    sqlite3_finalize(cap);
    b.exec("COMMIT");
}

// A fresh copy of a set of table files, the data folder while it lives.
struct Copy {
    fs::path dir = makeTemp();
    Copy(const fs::path& from, const std::vector<std::string>& files) {
        for (const std::string& f : files) fs::copy_file(from / f, dir / f);
        db::setDataFolder(dir.string());
    }
    ~Copy() {
        db::setDataFolder("");
        fs::remove_all(dir);
    }
};

// A fresh copy of a set of table files with this thread's table objects on
// it, for one iteration of a run: declare the run after it, so that the run
// ends before the table objects go.
struct RunFolder {
    Copy copy;
    fw::ThreadTables tables;
    RunFolder(const fs::path& from, const std::vector<std::string>& files) : copy(from, files) {
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    ~RunFolder() {
        dict::DictionaryTeardown();
        fw::setCurrentTables(nullptr);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
};

}  // namespace qm::bench
