#include "qm/db/table.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>

#include "qm/db/config.h"
#include "itemdef.h"
#include "qm/test/tablelock.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::db;

namespace {

void addItem(Table& t, const char* code, const char* group, int date, const char* amount, int no) {
    t.rec().clear();
    t.rec()["ITM:Code"] = code;
    t.rec()["ITM:Group"] = group;
    t.rec()["ITM:Date"] = date;
    t.rec()["ITM:Amount"] = Decimal::parse(amount);
    t.rec()["ITM:No"] = no;
    ASSERT_TRUE(t.add().ok()) << code;
}

std::vector<std::string> walkCodes(Table& t, bool forward = true) {
    std::vector<std::string> out;
    while ((forward ? t.next() : t.previous()).ok()) out.emplace_back(t.rec().text(0));
    return out;
}

class TableTest : public ::testing::Test {
protected:
    test::TempDataDir dir;
    TableDef def = itemDef();

    // The item table encrypted, under the owner password "qwertyui".
    TableDef secretDef() {
        TableDef secret = def;
        secret.label = "Pwlevel";
        secret.encrypted = true;
        setOwnerPassword("qwertyui");
        return secret;
    }
};

}  // namespace

TEST_F(TableTest, CreatesMissingFileAndRefusesWhenCreateIsOff) {
    Table t(def);
    EXPECT_FALSE(t.fileExists());
    ASSERT_TRUE(t.open().ok());
    EXPECT_TRUE(std::filesystem::exists("ITEM.TPS"));
    EXPECT_EQ(t.records(), 0);

    TableDef mustExist = def;
    mustExist.label = "Company";
    mustExist.createIfMissing = false;
    Table c(mustExist);
    Status st = c.open();
    EXPECT_EQ(st.code, Err::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists("COMPANY.TPS"));
}

// New table files and data folders are for the owner and the group only,
// whatever the umask lets through; an existing folder keeps its mode.
TEST_F(TableTest, NewFilesAndFoldersAreForTheOwnerAndGroupOnly) {
    namespace fs = std::filesystem;
    const mode_t before = ::umask(022);
    std::string error;
    for (const char* folder : {"books/2025", "ledger"}) {  // with a parent to make, and a single new name
        ASSERT_TRUE(createDataFolder(folder, error)) << folder << ": " << error;
        EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0750)) << folder;
    }
    fs::create_directory("open");
    fs::permissions("open", fs::perms(0755));
    EXPECT_TRUE(createDataFolder("open", error));
    EXPECT_EQ(fs::status("open").permissions(), fs::perms(0755));
    fs::create_directory("blocked");
    fs::permissions("blocked", fs::perms(0500));
    if (::geteuid() != 0) {
        EXPECT_FALSE(createDataFolder("blocked/inner", error));
        EXPECT_NE(error.find("cannot create blocked/inner"), std::string::npos) << error;
    }
    fs::permissions("blocked", fs::perms(0700));

    setDataFolder("books/2025");
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "A1", "G", 5, "1", 1);
    setDataFolder("");
    EXPECT_EQ(fs::status("books/2025/ITEM.TPS").permissions(), fs::perms(0640));
    ::umask(before);
}

TEST_F(TableTest, KeyOrderHonoursCaseDescendingAndPosition) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "b2", "g1", 100, "1.00", 1);
    addItem(t, "A1", "G1", 300, "2.00", 2);
    addItem(t, "a3", "g2", 200, "3.00", 3);
    addItem(t, "C4", "G1", 300, "4.00", 4);  // same group and date as A1: ordered by position
    addItem(t, "B5", "G1", 200, "5.00", 5);

    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:CodeKey")).ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"A1", "a3", "b2", "B5", "C4"}));

    // Group ascending (letter case ignored), date descending, then position.
    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:GroupDateKey")).ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"A1", "C4", "B5", "b2", "a3"}));
    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:GroupDateKey")).ok());
    EXPECT_EQ(walkCodes(t, false), (std::vector<std::string>{"a3", "b2", "B5", "C4", "A1"}));

    // The case-sensitive key puts upper case before lower case.
    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:CasedKey")).ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"A1", "B5", "C4", "b2", "a3"}));
}

TEST_F(TableTest, SetPositionsByBufferValuesBothWays) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    for (int i = 1; i <= 9; ++i) addItem(t, ("K" + std::to_string(i)).c_str(), "G", i, "0", i);

    t.rec()["ITM:Code"] = "k5";
    ASSERT_TRUE(t.set("ITM:CodeKey").ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"K5", "K6", "K7", "K8", "K9"}));

    t.rec()["ITM:Code"] = "K45";  // between K4 and K5
    ASSERT_TRUE(t.set("ITM:CodeKey").ok());
    ASSERT_TRUE(t.previous().ok());
    EXPECT_EQ(t.rec().text(0), "K4");
    // Turning round walks back over the same record order.
    ASSERT_TRUE(t.next().ok());
    EXPECT_EQ(t.rec().text(0), "K5");
    ASSERT_TRUE(t.previous().ok());
    EXPECT_EQ(t.rec().text(0), "K4");

    // Mixed-direction key: group G, dates descending from 6.
    t.rec()["ITM:Group"] = "g";
    t.rec()["ITM:Date"] = 6;
    ASSERT_TRUE(t.set("ITM:GroupDateKey").ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"K6", "K5", "K4", "K3", "K2", "K1"}));
}

TEST_F(TableTest, WalksLongerThanAPageAndAcrossRangesAndFilters) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    ASSERT_TRUE(t.stream().ok());
    for (int i = 0; i < 3000; ++i) {
        char code[8];
        snprintf(code, sizeof code, "%05d", i);
        addItem(t, code, i % 3 == 0 ? "A" : "B", 1000 + i % 7, "1.25", i + 1);
    }
    ASSERT_TRUE(t.flush().ok());
    EXPECT_EQ(t.records(), 3000);

    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:CodeKey")).ok());
    auto all = walkCodes(t);
    ASSERT_EQ(all.size(), 3000u);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));

    // Range: group A, dates 1002..1004; filter: even numbers only.
    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:GroupDateKey")).ok());
    Range r;
    Slot g;
    g.text = "a";
    r.equal = {g};
    Slot lo, hi;
    lo.num = 1002;
    hi.num = 1004;
    r.lo = lo;
    r.hi = hi;
    t.setRange(r);
    t.setFilter([](const Record& rec) { return rec.num(4) % 2 == 0; });
    int n = 0;
    int lastDate = 99999;
    while (t.next().ok()) {
        EXPECT_EQ(t.rec().text(1), "A");
        int d = int(t.rec().num(2));
        EXPECT_GE(d, 1002);
        EXPECT_LE(d, 1004);
        EXPECT_LE(d, lastDate);
        EXPECT_EQ(t.rec().num(4) % 2, 0);
        lastDate = d;
        ++n;
    }
    int expected = 0;
    for (int i = 0; i < 3000; ++i)
        if (i % 3 == 0 && 1000 + i % 7 >= 1002 && 1000 + i % 7 <= 1004 && (i + 1) % 2 == 0) ++expected;
    EXPECT_EQ(n, expected);
}

TEST_F(TableTest, GetReadsByKeyAndKeepsValuesExact) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "X1", "G", 5, "9999999.99", 1);
    t.rec().setMemo("a note");
    ASSERT_TRUE(t.put().ok());
    t.rec().clear();
    t.rec()["ITM:Code"] = "x1";
    ASSERT_TRUE(t.get("ITM:CodeKey").ok());
    EXPECT_EQ(t.rec().dec(3), Decimal::parse("9999999.99"));
    EXPECT_EQ(t.rec().memo, "a note");
    t.rec()["ITM:Code"] = "nope";
    EXPECT_EQ(t.get("ITM:CodeKey").code, Err::NotFound);
    // A value beyond DECIMAL(9,2) is refused before it reaches the file.
    EXPECT_THROW(t.rec()["ITM:Amount"] = Decimal::parse("10000000.00"), DecimalError);
}

// A text field holds its width in characters: a code ending in a character
// of several bytes is kept whole, and a longer text is cut before a
// character, never inside one, in the buffer and in the file.
TEST_F(TableTest, TextIsCutToItsWidthInCharacters) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "Crème brûlée", "Noël", 5, "1", 1);
    addItem(t, "Café", "€€€€€", 5, "1", 2);
    EXPECT_EQ(t.rec().text(0), "Café");
    EXPECT_EQ(t.rec().padded(0), "Café  ");
    t.rec().setMemo(std::string(49, 'x') + "éé");
    EXPECT_EQ(t.rec().memo, std::string(49, 'x') + "é");
    Table again(def);
    ASSERT_TRUE(again.open().ok());
    ASSERT_TRUE(again.setPhysical().ok());
    std::vector<std::string> stored;
    while (again.next().ok()) stored.push_back(std::string(again.rec().text(0)) + "|" + std::string(again.rec().text(1)));
    EXPECT_EQ(stored, (std::vector<std::string>{"Crème|Noël", "Café|€€€€"}));
}

TEST_F(TableTest, DuplicateKeyNamesTheFirstDuplicatedKey) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "A1", "G", 1, "0", 1);
    // Same code in other letter case and same number: the code key comes first.
    t.rec().clear();
    t.rec()["ITM:Code"] = "a1";
    t.rec()["ITM:No"] = 1;
    Status st = t.add();
    EXPECT_EQ(st.code, Err::DuplicateKey);
    EXPECT_EQ(st.key, "ITM:CodeKey");
    t.rec()["ITM:Code"] = "A2";
    st = t.add();
    EXPECT_EQ(st.key, "ITM:NoKey");
    EXPECT_EQ(t.records(), 1);
}

TEST_F(TableTest, EachHandleHasItsOwnBufferAndWatchRefusesStaleWrites) {
    Table one(def), two(def);
    ASSERT_TRUE(one.open().ok());
    ASSERT_TRUE(two.open().ok());
    addItem(one, "A1", "G", 1, "1.00", 1);

    two.rec()["ITM:Code"] = "A1";
    ASSERT_TRUE(two.get("ITM:CodeKey").ok());
    two.rec()["ITM:Amount"] = Decimal(7);
    EXPECT_EQ(one.rec().dec(3), Decimal(1));  // not shared

    one.rec()["ITM:Code"] = "A1";
    ASSERT_TRUE(one.get("ITM:CodeKey").ok());
    one.watch();
    ASSERT_TRUE(two.put().ok());  // another station changes it
    one.rec()["ITM:Amount"] = Decimal(3);
    EXPECT_EQ(one.put().code, Err::RecordChanged);
    ASSERT_TRUE(one.reget(one.position()).ok());
    EXPECT_EQ(one.rec().dec(3), Decimal(7));
    // Without a change in between the watched write goes through.
    one.watch();
    one.rec()["ITM:Amount"] = Decimal(3);
    EXPECT_TRUE(one.put().ok());
}

TEST_F(TableTest, TransactionSpansTablesAndRollsBackWhole) {
    TableDef other = def;
    other.label = "Other";
    Table a(def), b(other);
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(b.open().ok());
    {
        Transaction tx;
        ASSERT_TRUE(tx.begin({&a, &b}, 1000).ok());
        addItem(a, "A1", "G", 1, "1", 1);
        addItem(b, "B1", "G", 1, "1", 1);
        ASSERT_TRUE(tx.rollback().ok());
    }
    EXPECT_EQ(a.records(), 0);
    EXPECT_EQ(b.records(), 0);
    {
        Transaction tx;
        ASSERT_TRUE(tx.begin({&a, &b}, 1000).ok());
        addItem(a, "A1", "G", 1, "1", 1);
        addItem(b, "B1", "G", 1, "1", 1);
        ASSERT_TRUE(tx.commit().ok());
    }
    Table reader(other);
    ASSERT_TRUE(reader.open().ok());
    EXPECT_EQ(reader.records(), 1);
    EXPECT_EQ(a.records(), 1);
}

TEST_F(TableTest, BusyTableTimesOutCleanlyThenSucceedsAfterCommit) {
    Table a(def), b(def);
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(b.open().ok());
    Transaction tx;
    ASSERT_TRUE(tx.begin({&a}, 1000).ok());
    addItem(a, "A1", "G", 1, "1", 1);

    Transaction other;
    auto start = std::chrono::steady_clock::now();
    Status st = other.begin({&b}, 200);
    EXPECT_EQ(st.code, Err::Locked);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(150));
    EXPECT_FALSE(other.active());

    ASSERT_TRUE(tx.commit().ok());
    ASSERT_TRUE(other.begin({&b}, 200).ok());
    addItem(b, "B1", "G", 1, "1", 2);
    ASSERT_TRUE(other.commit().ok());
    EXPECT_EQ(a.records(), 2);
}

// Runs the writer program: another process that adds one record to ITEM.TPS
// in the current folder, waiting at most `waitMs` for the table.
pid_t startWriter(const char* code, int no, int waitMs) {
    pid_t pid = fork();
    if (pid == 0) {
        std::string n = std::to_string(no), w = std::to_string(waitMs);
        execl(QM_TABLE_WRITER, QM_TABLE_WRITER, code, n.c_str(), w.c_str(), (char*)nullptr);
        _exit(127);
    }
    return pid;
}

int writerResult(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A second program writes the same table while this one holds a transaction:
// it waits, then gets through once the transaction commits; nothing is lost.
TEST_F(TableTest, SecondProcessWaitsForOpenTransaction) {
    Table a(def);
    ASSERT_TRUE(a.open().ok());
    Transaction tx;
    ASSERT_TRUE(tx.begin({&a}, 1000).ok());
    addItem(a, "P1", "G", 1, "1", 1);
    pid_t pid = startWriter("P2", 2, 5000);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    addItem(a, "P3", "G", 1, "1", 3);
    ASSERT_TRUE(tx.commit().ok());
    EXPECT_EQ(writerResult(pid), 0);
    EXPECT_EQ(a.records(), 3);
    ASSERT_TRUE(a.setOrder(a.keyIndex("ITM:CodeKey")).ok());
    EXPECT_EQ(walkCodes(a), (std::vector<std::string>{"P1", "P2", "P3"}));
}

TEST_F(TableTest, SecondProcessGivesUpCleanlyAfterItsTimeOut) {
    Table a(def);
    ASSERT_TRUE(a.open().ok());
    Transaction tx;
    ASSERT_TRUE(tx.begin({&a}, 1000).ok());
    addItem(a, "P1", "G", 1, "1", 1);
    EXPECT_EQ(writerResult(startWriter("P2", 2, 200)), 2);  // 2: refused as busy
    ASSERT_TRUE(tx.commit().ok());
    EXPECT_EQ(a.records(), 1);
    // The file is sound afterwards.
    sqlite3* raw;
    ASSERT_EQ(sqlite3_open("ITEM.TPS", &raw), SQLITE_OK);
    sqlite3_stmt* s;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(raw);
}

TEST_F(TableTest, EncryptedTableNeedsTheOwnerPassword) {
    TableDef secret = def;
    secret.label = "Pwlevel";
    secret.encrypted = true;
    setOwnerPassword("");
    {
        Table t(secret);
        EXPECT_EQ(t.open().code, Err::BadFile);  // no password configured
    }
    setOwnerPassword("qwertyui");
    {
        Table t(secret);
        ASSERT_TRUE(t.open().ok());
        addItem(t, "S1", "G", 1, "1", 1);
    }
    // A plain handle cannot read it.
    sqlite3* raw;
    ASSERT_EQ(sqlite3_open("PWLEVEL.TPS", &raw), SQLITE_OK);
    EXPECT_NE(sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(raw);
    // Nor the driver with another password.
    setOwnerPassword("asdfghjk");
    {
        Table t(secret);
        EXPECT_EQ(t.open().code, Err::BadFile);
    }
    setOwnerPassword("qwertyui");
    {
        Table t(secret), plain(def);
        ASSERT_TRUE(t.open().ok());
        t.rec()["ITM:Code"] = "S1";
        ASSERT_TRUE(t.get("ITM:CodeKey").ok());
        // An encrypted and a plain table in one transaction.
        ASSERT_TRUE(plain.open().ok());
        Transaction tx;
        ASSERT_TRUE(tx.begin({&plain, &t}, 500).ok());
        addItem(t, "S2", "G", 1, "1", 2);
        addItem(plain, "P1", "G", 1, "1", 1);
        ASSERT_TRUE(tx.commit().ok());
        EXPECT_EQ(t.records(), 2);
    }
    setOwnerPassword("");
}

TEST_F(TableTest, LockEmptyExclusiveAndHighest) {
    Table a(def), b(def);
    ASSERT_TRUE(a.open().ok());
    ASSERT_TRUE(b.open().ok());
    for (int i = 1; i <= 3; ++i) addItem(a, ("L" + std::to_string(i)).c_str(), "G", 1, "0", i * 10);
    int64_t top = 0;
    ASSERT_TRUE(a.highest(a.keyIndex("ITM:NoKey"), 4, top).ok());
    EXPECT_EQ(top, 30);

    EXPECT_EQ(a.empty().code, Err::AccessDenied);  // shared open: not allowed
    ASSERT_TRUE(a.lock().ok());
    EXPECT_FALSE(b.lock().ok());  // no waiting for a lock
    ASSERT_TRUE(a.empty().ok());
    ASSERT_TRUE(a.unlock().ok());
    EXPECT_EQ(b.records(), 0);
    ASSERT_TRUE(a.highest(a.keyIndex("ITM:NoKey"), 4, top).ok());
    EXPECT_EQ(top, 0);

    b.close();
    Table ex(def);
    ASSERT_TRUE(ex.open(OpenMode::Exclusive).ok());
    addItem(ex, "E1", "G", 1, "0", 1);
    setLockWaitMs(100);
    EXPECT_EQ(a.records(), 0);  // cannot read while it is held exclusively
    a.rec()["ITM:Code"] = "E2";
    EXPECT_EQ(a.add().code, Err::Locked);
    setLockWaitMs(10000);
    ex.close();
    EXPECT_EQ(a.records(), 1);
}

TEST_F(TableTest, EraseRangeRemovesExactlyTheRange) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "A", "G1", 10, "1", 1);
    addItem(t, "B", "g1", 20, "1", 2);  // the key ignores case
    addItem(t, "C", "G1", 30, "1", 3);
    addItem(t, "D", "G2", 20, "1", 4);
    addItem(t, "E", "G10", 20, "1", 5);
    const int key = t.keyIndex("ITM:GroupDateKey");
    Slot g1, from, to;
    g1.text = "G1";
    from.num = 15;
    to.num = 30;
    int64_t erased = 0;
    ASSERT_TRUE(t.eraseRange(key, Range{{g1}, from, to}, &erased).ok());
    EXPECT_EQ(erased, 2);
    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:CodeKey")).ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"A", "D", "E"}));
    ASSERT_TRUE(t.eraseRange(key, Range{{g1}, {}, {}}, &erased).ok());
    EXPECT_EQ(erased, 1);
    ASSERT_TRUE(t.eraseRange(key, Range{{g1}, {}, {}}, &erased).ok());
    EXPECT_EQ(erased, 0);
    EXPECT_EQ(t.records(), 2);
}

// The indexes of the item file as SQLite holds them, by name.
std::map<std::string, std::string> itemIndexes() {
    sqlite3* db = nullptr;
    std::map<std::string, std::string> out;
    if (sqlite3_open_v2("ITEM.TPS", &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT name, sql FROM sqlite_master WHERE type='index' AND sql IS NOT NULL", -1, &s,
                           nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            out[reinterpret_cast<const char*>(sqlite3_column_text(s, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

// A whole table refilled inside a transaction: everything erased at once,
// the secondary indexes built again at the end, the unique keys checked
// throughout; a rollback leaves records and indexes as they were.
TEST_F(TableTest, RefillInsideATransactionKeepsKeysAndIndexes) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    addItem(t, "A", "G1", 10, "1", 1);
    addItem(t, "B", "G2", 20, "1", 2);
    addItem(t, "C", "G1", 30, "1", 3);
    const auto indexes = itemIndexes();
    ASSERT_EQ(indexes.size(), 4u);
    EXPECT_EQ(t.beginRefill().code, Err::NoTransaction);

    for (bool commit : {false, true}) {
        Transaction tx;
        ASSERT_TRUE(tx.begin({&t}, 1000).ok());
        int64_t erased = 0;
        ASSERT_TRUE(t.eraseRange(0, Range{}, &erased).ok());
        EXPECT_EQ(erased, 3);
        ASSERT_TRUE(t.beginRefill().ok());
        addItem(t, "X", "G2", 5, "1", 7);
        addItem(t, "Y", "G2", 9, "1", 8);
        addItem(t, "Z", "G1", 1, "1", 9);
        t.rec().clear();
        t.rec()["ITM:Code"] = "x";  // the unique key ignores case
        t.rec()["ITM:No"] = 10;
        EXPECT_EQ(t.add().code, Err::DuplicateKey);
        ASSERT_TRUE(t.endRefill().ok());
        ASSERT_TRUE((commit ? tx.commit() : tx.rollback()).ok());
        EXPECT_EQ(itemIndexes(), indexes) << commit;
    }
    ASSERT_TRUE(t.setOrder(t.keyIndex("ITM:GroupDateKey")).ok());
    EXPECT_EQ(walkCodes(t), (std::vector<std::string>{"Z", "Y", "X"}));
}

// Rewriting records during a walk in record order visits each record once
// and reads what was written, also for a record the walk had read ahead.
TEST_F(TableTest, RewritesDuringARecordOrderWalk) {
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    constexpr int kRows = 150;  // several read-ahead pages
    for (int i = 0; i < kRows; ++i) addItem(t, ("C" + std::to_string(i)).c_str(), "G", i, "1", i);
    Table other(def);
    ASSERT_TRUE(other.open().ok());
    ASSERT_TRUE(t.setPhysical().ok());
    int seen = 0;
    while (t.next().ok()) {
        const int64_t no = t.rec().num(4);
        EXPECT_EQ(no, seen);
        EXPECT_EQ(t.rec().dec(3), no == 80 ? Decimal(7) : Decimal(1)) << no;
        t.rec().setDec(3, Decimal(2));
        ASSERT_TRUE(t.put().ok());
        if (no == 40) {
            // A record ahead of the walk, rewritten through the same
            // handle; the walk goes on from where it stood.
            t.rec()["ITM:Code"] = "C80";
            ASSERT_TRUE(t.get(t.keyIndex("ITM:CodeKey")).ok());
            t.rec().setDec(3, Decimal(7));
            ASSERT_TRUE(t.put().ok());
        }
        ++seen;
    }
    EXPECT_EQ(seen, kRows);
    ASSERT_TRUE(other.setPhysical().ok());
    while (other.next().ok()) EXPECT_EQ(other.rec().dec(3), Decimal(2));
}

// A table opened ahead on another thread is handed to the next open of the
// same file with the same password; any other open goes its own way.
TEST_F(TableTest, OpenAheadHandsItsConnectionToTheNextOpen) {
    const TableDef secret = secretDef();
    {
        Table t(secret);
        ASSERT_TRUE(t.open().ok());
        addItem(t, "S1", "G", 1, "1", 1);
    }
    openAhead(secret);
    {
        Table t(secret);
        ASSERT_TRUE(t.open().ok());
        t.rec()["ITM:Code"] = "S1";
        EXPECT_TRUE(t.get("ITM:CodeKey").ok());
    }
    setOwnerPassword("asdfghjk");
    openAhead(secret);  // fails on its thread
    {
        Table t(secret);
        EXPECT_EQ(t.open().code, Err::BadFile);
    }
    openAhead(secret);
    setOwnerPassword("qwertyui");
    {
        Table t(secret);
        ASSERT_TRUE(t.open().ok());
        EXPECT_EQ(t.records(), 1);
    }
    TableDef missing = def;
    missing.label = "Missing";
    openAhead(missing);  // no file: nothing to open
    EXPECT_FALSE(std::filesystem::exists("MISSING.TPS"));
    setOwnerPassword("");
}

// The lock-recovery time is the installation's: a number of seconds from
// 0 to an hour in [Tables] LockRecoverySeconds; anything else there gives
// the 10 seconds and a note for the program to say, once.
TEST_F(TableTest, TheLockRecoveryTimeComesFromTheInstallationSettings) {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string oldXdg = xdg ? xdg : "";
    const std::filesystem::path config = dir.path() / "config";
    std::filesystem::create_directories(config / "quillmark");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const struct {
        const char* value;  // nullptr: no such line
        // The lock-recovery time; -1: 10 seconds, with a note (none given: the
        // time set before, the program's 10 seconds, stands).
        int ms;
    } cases[] = {{nullptr, 1000}, {"0.5", 500},  {"2", 2000},      {"0", 0},        {"3600", 3600000},
                 {"", -1},         {"ten", -1},   {"-1", -1},       {"3601", -1},    {"1e3", -1},
                 {"1e9", -1},      {"0.5s", -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        std::ofstream(config / "quillmark/install.ini")
            << "[Security]\nOwnerPassword=abcdefgh\n"
            << (c.value ? std::string("[Tables]\nLockRecoverySeconds=") + c.value + "\n" : std::string());
        setLockWaitMs(1000);
        EXPECT_TRUE(loadInstallSettings());
        EXPECT_EQ(lockWaitMs(), c.ms < 0 ? 10000 : c.ms);
        const std::vector<std::string> notes = takeInstallSettingsNotes();
        if (c.ms < 0) {
            ASSERT_EQ(notes.size(), 1u);
            EXPECT_EQ(notes[0], std::string("The lock-recovery time \"") + c.value +
                                    "\" (LockRecoverySeconds in section [Tables] of " +
                                    (config / "quillmark/install.ini").string() +
                                    ") is not a number of seconds from 0 to 3600.|This program waits 10 seconds for "
                                    "a table that another program holds.");
        } else {
            EXPECT_TRUE(notes.empty());
        }
        EXPECT_TRUE(takeInstallSettingsNotes().empty()) << "a note is said once";
    }
    setLockWaitMs(10000);
    if (xdg)
        ::setenv("XDG_CONFIG_HOME", oldXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    loadInstallSettings();
    setOwnerPassword("");
}

// An encrypted table held by another program while it is being opened
// ahead: the thread that opens it ahead gives up at once (waiting is for
// the table's own open, on the thread that opens it, which may be a
// window's), and the table's own open waits the lock-recovery time and then
// fails as for any table.
TEST_F(TableTest, ATableHeldElsewhereIsWaitedForOnlyByItsOwnOpen) {
    const TableDef secret = secretDef();
    ASSERT_TRUE(Table(secret).open().ok());
    const std::thread::id here = std::this_thread::get_id();
    std::atomic<int> waitsHere{0}, waitsElsewhere{0};
    setBusyWait([&](int) {
        ++(std::this_thread::get_id() == here ? waitsHere : waitsElsewhere);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    {
        test::TableLock held(dir.path() / "PWLEVEL.TPS", 50, "qwertyui");
        openAhead(secret);
        Table t(secret);
        EXPECT_EQ(t.open().code, Err::Locked);
    }
    setBusyWait(nullptr);
    EXPECT_EQ(waitsElsewhere.load(), 0) << "the open ahead waited for the held table on its own thread";
    EXPECT_GT(waitsHere.load(), 0) << "the table's own open did not wait for the held table";
    Table t(secret);
    EXPECT_TRUE(t.open().ok());
    setOwnerPassword("");
}

// An open waits for a table held elsewhere as long as it is told (0: not at
// all) before it finds the table in use. Once waits are given up, a wait
// under way ends at its next retry and no later one begins, until waits are
// taken up again.
TEST_F(TableTest, AnOpenWaitsForAHeldTableAsLongAsToldAndNoLongerOnceWaitsAreGivenUp) {
    ASSERT_TRUE(Table(def).open().ok());
    int waits = 0, giveUpAt = 0;
    setBusyWait([&](int) {
        if (++waits == giveUpAt) setWaitsGivenUp(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    {
        test::TableLock held(dir.path() / "ITEM.TPS", 5000);
        Table t(def);
        const struct {
            const char* what;
            OpenMode mode;
            int waitMs;
            int giveUpAt;  // the wait during which waits are given up; 0: none
            int waits;     // how many waits the open makes
        } cases[] = {
            {"told not to wait", OpenMode::Shared, 0, 0, 0},
            {"given up during the third wait", OpenMode::Shared, -1, 3, 3},
            {"given up before, read-write", OpenMode::Shared, -1, 0, 0},
            {"given up before, read-only", OpenMode::ReadOnly, -1, 0, 0},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            waits = 0;
            giveUpAt = c.giveUpAt;
            EXPECT_EQ(t.open(c.mode, c.waitMs).code, Err::Locked);
            EXPECT_EQ(waits, c.waits);
        }
        setWaitsGivenUp(false);
        setLockWaitMs(50);
        waits = giveUpAt = 0;
        EXPECT_EQ(t.open().code, Err::Locked);
        EXPECT_GT(waits, 3) << "the waits were not taken up again";
    }
    setBusyWait(nullptr);
    Table t(def);
    EXPECT_TRUE(t.open().ok());
}

// A data folder made by an earlier build: its file lacks a field declared
// since, or keeps one stored another way, or has one no longer declared.
// Every read names the declared columns, so the file is refused on open
// with the table, the file and the column named, and left byte for byte.
TEST_F(TableTest, AFileWhoseColumnsDifferFromTheDeclarationIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* what;
        std::function<void(TableDef&)> before;  // the declaration the file was made with
        std::string text;
    } cases[] = {
        {"made before a field existed", [](TableDef& d) { d.fields.pop_back(), d.keys.pop_back(); },
         "The table file ITEM.TPS of the table Item has no column for ITM:No: it was made before that field was "
         "declared.  The file was left as it is."},
        {"made before the memo existed", [](TableDef& d) { d.memo.reset(); },
         "The table file ITEM.TPS of the table Item has no column for ITM:Note: it was made before that field "
         "was declared.  The file was left as it is."},
        {"a field since dropped", [](TableDef& d) { d.fields.push_back(Long("ITM:Gone")); },
         "The table file ITEM.TPS of the table Item has a column Gone that the table does not declare.  The file "
         "was left as it is."},
        {"a field stored another way", [](TableDef& d) { d.fields[4] = String("ITM:No", 4); },
         "The table file ITEM.TPS of the table Item keeps ITM:No as TEXT where the table declares INTEGER.  The "
         "file was left as it is."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("ITEM.TPS");
        TableDef old = def;
        c.before(old);
        {
            Table t(old);
            ASSERT_TRUE(t.open().ok());
            t.rec().clear();
            t.rec()["ITM:Code"] = "A1";
            ASSERT_TRUE(t.add().ok());
        }
        std::ifstream in("ITEM.TPS", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        for (OpenMode mode : {OpenMode::Shared, OpenMode::ReadOnly, OpenMode::Exclusive}) {
            Table t(def);
            Status st = t.open(mode);
            EXPECT_EQ(st.code, Err::BadFile);
            EXPECT_EQ(st.text, c.text);
            EXPECT_FALSE(t.isOpen());
        }
        std::ifstream again("ITEM.TPS", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), bytes) << "the file is not changed";
    }
    // The file as declared opens.
    std::filesystem::remove("ITEM.TPS");
    Table fresh(def);
    EXPECT_TRUE(fresh.open().ok());
}

namespace {
// The journal mode a table file's header records: 1 rollback, 2 write-ahead log.
int journalOf(const char* file) {
    std::ifstream in(file, std::ios::binary);
    char header[20] = {};
    in.read(header, sizeof header);
    return in ? header[18] : -1;
}

// The table's file with one item, put in write-ahead-log mode by another
// program, whose connection `other` is left open (it holds the file in that
// mode once it reads it again).
void putInWriteAheadLogMode(const TableDef& def, sqlite3*& other) {
    {
        Table t(def);
        ASSERT_TRUE(t.open().ok());
        addItem(t, "A1", "G", 1, "1", 1);
    }
    ASSERT_EQ(sqlite3_open("ITEM.TPS", &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_EQ(journalOf("ITEM.TPS"), 2);
}
}  // namespace

// A table file that some other tool left in write-ahead-log mode is set back
// to the rollback journal as the table opens (also on a connection kept
// from before); while another program keeps it in that mode, the open fails
// and says why.
TEST_F(TableTest, AFileLeftInWriteAheadLogModeIsSetBackAsItOpens) {
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(putInWriteAheadLogMode(def, other));
    // Held in that mode by the other program, which reads.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM data", nullptr, nullptr, nullptr), SQLITE_OK);
    setLockWaitMs(50);
    {
        Table t(def);
        const Status st = t.open();
        EXPECT_EQ(st.code, Err::Locked);
        EXPECT_EQ(st.text, "the table file keeps a write-ahead log, which cannot be ended while another program has "
                           "the file open: close the other programs, then start again");
        EXPECT_FALSE(t.isOpen());
    }
    setLockWaitMs(10000);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(journalOf("ITEM.TPS"), 2);
    Table t(def);
    ASSERT_TRUE(t.open().ok());
    EXPECT_EQ(journalOf("ITEM.TPS"), 1);
    EXPECT_EQ(t.records(), 1);
}

// A connection this program keeps idle, which read the file in
// write-ahead-log mode (a read-only table's), holds the file in that mode
// too: it is closed before the file is set back, so the open goes through.
TEST_F(TableTest, AKeptConnectionInWriteAheadLogModeDoesNotHoldOffSettingItBack) {
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(putInWriteAheadLogMode(def, other));
    sqlite3_close(other);
    {
        Table reader(def);
        ASSERT_TRUE(reader.open(OpenMode::ReadOnly).ok());
        EXPECT_EQ(reader.records(), 1);
    }
    ASSERT_EQ(journalOf("ITEM.TPS"), 2);
    setLockWaitMs(50);
    Table t(def);
    const Status st = t.open();
    setLockWaitMs(10000);
    ASSERT_TRUE(st.ok()) << st.text;
    EXPECT_EQ(journalOf("ITEM.TPS"), 1);
    addItem(t, "A2", "G", 2, "2", 2);
    EXPECT_EQ(t.records(), 2);
}

// Two programs opening one file left in write-ahead-log mode at once: the
// other one has read it (and so holds it in that mode) as this one opens
// it, and goes on to open its table while this one waits for the file.
// Both set it back to the rollback journal, and both write.
TEST_F(TableTest, TwoProgramsOpeningAFileInWriteAheadLogModeAtOnceBothSetItBack) {
    sqlite3* other = nullptr;
    ASSERT_NO_FATAL_FAILURE(putInWriteAheadLogMode(def, other));
    // Its first read opens the log: from then on it holds the file in that mode.
    ASSERT_EQ(sqlite3_exec(other, "SELECT count(*) FROM data", nullptr, nullptr, nullptr), SQLITE_OK);
    std::optional<Table> theirs;
    Status theirOpen = fail(Err::NotOpen);
    int waits = 0;
    setBusyWait([&](int) {
        if (waits++ > 0) return;
        // The other program's next step: its connection goes, its table opens.
        sqlite3_close(other);
        other = nullptr;
        theirs.emplace(def);
        theirOpen = theirs->open();
    });
    Table mine(def);
    const Status st = mine.open();
    setBusyWait(nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(st.ok()) << st.text;
    EXPECT_GT(waits, 0) << "the open never waited for the other program";
    ASSERT_TRUE(theirOpen.ok()) << theirOpen.text;
    EXPECT_EQ(journalOf("ITEM.TPS"), 1);
    EXPECT_FALSE(std::filesystem::exists("ITEM.TPS-wal"));
    EXPECT_FALSE(std::filesystem::exists("ITEM.TPS-shm"));
    addItem(mine, "A2", "G", 2, "2", 2);
    addItem(*theirs, "A3", "G", 3, "3", 3);
    EXPECT_EQ(mine.records(), 3);
    EXPECT_EQ(theirs->records(), 3);
    EXPECT_EQ(journalOf("ITEM.TPS"), 1);
}
