// The tables of a backup and a restore on a real data folder: a backup is a
// state the data had even while another program posts; a restore installs
// only whole tables of this installation, only while no other program of
// the system has the folder, and a crash at any step of it leaves the
// folder wholly old or wholly new.
#include <signal.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "backuptest.h"
#include "qm/backup/archiver.h"
#include "qm/backup/tables.h"
#include "qm/db/datafolder.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/tempdir.h"

using namespace qm;
using namespace qm::backup;
using namespace qm::dict::fields;
using namespace bktest;

namespace {

class RestoreTest : public ::testing::Test {
protected:
    qm::test::TempDataDir dir;
    fs::path data = dir.path() / "data";
    fs::path out = dir.path() / "out";
    std::unique_ptr<InstallSettings> install;

    void SetUp() override {
        if (!fs::exists(kDefaultArchiver)) GTEST_SKIP() << "no archiver at " << kDefaultArchiver;
        install = std::make_unique<InstallSettings>(dir.path() / "home");
        fs::create_directories(data);
        fs::create_directories(out);
        db::setDataFolder(data.string());
        for (const char* label : {"Company", "Asset", "Category", "Activity", "Value", "Transfer", "Depn", "CapAll"})
            table(label);
        auto asset = table("Asset");
        qm::test::fillAssetDefaults(asset->rec(), "A1");
        asset->rec()[ASS::Quantity] = 1000;
        asset->rec()[ASS::PurPrice] = Decimal::parse("100000.00");
        ASSERT_TRUE(asset->add());
    }
    void TearDown() override {
        db::setDataFolder("");
        install.reset();
    }
    // A table of the data folder, made when missing.
    static std::unique_ptr<db::Table> table(const char* label) {
        static std::map<std::string, db::TableDef> defs;
        db::TableDef& def = defs.emplace(label, dict::findTable(label)->def).first->second;
        def.createIfMissing = true;
        auto t = std::make_unique<db::Table>(def);
        EXPECT_TRUE(t->open()) << label;
        return t;
    }
    static void addAsset(const char* no) {
        auto asset = table("Asset");
        qm::test::fillAssetDefaults(asset->rec(), no);
        ASSERT_TRUE(asset->add());
    }
    std::map<std::string, std::string> tables() const {
        std::map<std::string, std::string> out;
        for (auto& [name, bytes] : contents(data))
            if (maskMatches("*.TPS", name)) out[name] = bytes;
        return out;
    }
    // A backup of the data folder as the Backup Manager makes it.
    fs::path backup(const std::string& name, const char* mask = "*.tps") {
        Snapshot copies;
        EXPECT_EQ(copies.take(data, mask, out), "");
        EXPECT_EQ(runToEnd(kDefaultArchiver, copies.archiveArguments(1), {}), 0);
        EXPECT_EQ(copies.publish(out / name), "");
        return out / name;
    }
    // A restore as the Restore Manager runs it.
    std::string restore(const fs::path& archive, const db::SwapOptions& options = {}) {
        Restore r(archive, data);
        if (std::string why = r.begin(); !why.empty()) return why;
        ArchiverRun run;
        if (!run.startSteps(kDefaultArchiver, r.extractSteps())) return "extract failed";
        while (!run.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (run.exitCode() != 0) return r.extractionFailure(run);
        return r.install(options);
    }
    // A backup of two tables, so that a restore's steps stay few, and the
    // folder changed since: one table it has (changed since the backup), one
    // the restore adds. `fresh`: the tables as backed up; `changed` holds a
    // copy of the folder as changed.
    fs::path changed = dir.path() / "changed";
    fs::path twoTableBackup(std::map<std::string, std::string>& fresh) {
        const fs::path archive = backup("qmk.zip", "CA*.TPS");
        fresh = tables();
        auto capAll = table("CapAll");
        capAll->rec().clear();
        capAll->rec()[CAP::AssetNo] = "A1";
        EXPECT_TRUE(capAll->add());
        capAll.reset();
        fs::remove(data / "CATEGORY.TPS");
        fs::copy(data, changed);
        return archive;
    }
    // Nothing of a restore is left beside the tables.
    void expectNothingStranded() {
        EXPECT_FALSE(fs::exists(data / db::kSwapRecordFile));
        EXPECT_FALSE(fs::exists(data / db::kSwapStaging));
    }
};

// Another program of the system on the folder: it posts until told to stop.
class Poster {
public:
    Poster(const fs::path& data, const fs::path& home) : stop_(data.parent_path() / "stop") {
        const fs::path ready = data.parent_path() / "ready";
        fs::remove(ready), fs::remove(stop_);
        const std::string cmd = "XDG_CONFIG_HOME='" + home.string() + "' '" + QM_POSTER + "' '" + data.string() +
                                "' '" + ready.string() + "' '" + stop_.string() + "'";
        pipe_ = popen(cmd.c_str(), "r");
        for (int i = 0; i < 500 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(fs::exists(ready)) << "the poster did not start";
    }
    // Stops it; its output and whether it ended well.
    std::string stop(bool& ok) {
        writeFile(stop_, "");
        std::string text;
        char buf[256];
        while (fgets(buf, sizeof buf, pipe_)) text += buf;
        ok = pclose(pipe_) == 0;
        return text;
    }

private:
    fs::path stop_;
    FILE* pipe_ = nullptr;
};

int64_t sqlCount(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    int64_t n = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

// The journal mode a table file's header records: 1 rollback, 2 write-ahead log.
int journalOf(const fs::path& file) {
    const std::string header = readFile(file).substr(0, 20);
    return header.size() == 20 ? header[18] : -1;
}

// The assets a folder's asset table holds now, read as any program reads it.
int64_t assetsNow(const fs::path& data) {
    sqlite3* db = nullptr;
    int64_t n = -1;
    // Tried again at once while a posting writes (a reader that sleeps long
    // between tries would hardly ever find the file free).
    if (sqlite3_open_v2((data / "ASSET.TPS").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        for (int i = 0; i < 100000 && n < 0; ++i) n = sqlCount(db, "SELECT count(*) FROM data");
    sqlite3_close(db);
    return n;
}

}  // namespace

// Also when the tables were left in write-ahead-log mode by some other
// tool: the programs set them back to the rollback journal as they open
// them, and a backup holds every posting committed before it began.
TEST_F(RestoreTest, ABackupIsAStateTheDataHadWhileAnotherProgramPosts) {
    const char* posted[] = {"ASSET.TPS", "VALUE.TPS", "TRANSFER.TPS"};
    const fs::path pristine = dir.path() / "pristine";
    fs::copy(data, pristine);
    for (const bool leftInWal : {false, true}) {
        SCOPED_TRACE(leftInWal ? "tables left in write-ahead-log mode" : "tables in rollback-journal mode");
        fs::remove_all(data);
        fs::copy(pristine, data);
        if (leftInWal)
            for (const char* t : posted) {
                sqlite3* db = nullptr;
                ASSERT_EQ(sqlite3_open((data / t).c_str(), &db), SQLITE_OK);
                ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_close(db);
                ASSERT_EQ(journalOf(data / t), 2) << t;
            }
        Poster poster(data, dir.path() / "home");
        struct Taken {
            fs::path archive;
            int64_t assetsBefore;
        };
        std::vector<Taken> taken;
        for (int i = 0; i < 8; ++i) {
            const int64_t assets = assetsNow(data);
            ASSERT_GE(assets, 1);
            taken.push_back({backup("qmk-" + std::to_string(leftInWal) + "-" + std::to_string(i) + ".zip"), assets});
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        bool ok = false;
        const std::string postings = poster.stop(ok);
        EXPECT_TRUE(ok) << "a posting failed: " << postings;
        EXPECT_GT(std::atoi(postings.c_str()), 16) << postings;
        for (const char* t : posted) EXPECT_EQ(journalOf(data / t), 1) << t << " is in rollback-journal mode again";

        for (const Taken& backup : taken) {
            SCOPED_TRACE(backup.archive.filename().string());
            const fs::path x = dir.path() / "x";
            fs::remove_all(x);
            fs::create_directories(x);
            ASSERT_EQ(runToEnd(kDefaultArchiver, extractArguments(backup.archive, x), {}), 0);
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
            for (const char* t : {"ASSET", "VALUE", "TRANSFER"}) {
                const std::string attach = "ATTACH '" + (x / (std::string(t) + ".TPS")).string() + "' AS " + t;
                ASSERT_EQ(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
                sqlite3_stmt* st = nullptr;
                ASSERT_EQ(sqlite3_prepare_v2(db, (std::string("PRAGMA ") + t + ".integrity_check").c_str(), -1, &st,
                                             nullptr),
                          SQLITE_OK);
                ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
                EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok") << t;
                sqlite3_finalize(st);
            }
            // Every unit transferred is one asset more and one unit less of A1;
            // every value added is in the assets' prices, not a cent more.
            const int64_t assets = sqlCount(db, "SELECT count(*) FROM ASSET.data");
            EXPECT_GE(assets, backup.assetsBefore) << "a posting committed before the backup is missing";
            EXPECT_EQ(sqlCount(db, "SELECT sum(Quantity) FROM ASSET.data"), 1000);
            EXPECT_EQ(sqlCount(db, "SELECT count(*) FROM TRANSFER.data"), assets - 1);
            EXPECT_EQ(sqlCount(db, "SELECT sum(PurPrice) FROM ASSET.data"),
                      10000000 + sqlCount(db, "SELECT coalesce(sum(BookVal), 0) FROM VALUE.data"));
            sqlite3_close(db);
        }
    }
}

// A table left in write-ahead-log mode while no program of the system has
// the folder: the backup sets it back to the rollback journal and copies it
// so; while some other program keeps it in that mode, the backup is refused.
TEST_F(RestoreTest, ABackupSetsATableLeftInWriteAheadLogModeBackOrIsRefused) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "ASSET.TPS").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    // Held in that mode by the other program, which reads.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN; SELECT count(*) FROM data", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        Snapshot copies;
        EXPECT_EQ(copies.take(data, "*.tps", out),
                  "The table ASSET.TPS is in write-ahead-log mode, and another program has it open: close the other "
                  "programs, then back up again.|Nothing was archived.");
    }
    EXPECT_EQ(journalOf(data / "ASSET.TPS"), 2);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_EQ(journalOf(data / "ASSET.TPS"), 2);
    Snapshot copies;
    ASSERT_EQ(copies.take(data, "*.tps", out), "");
    EXPECT_EQ(journalOf(data / "ASSET.TPS"), 1);
    EXPECT_EQ(journalOf(copies.folder() / "ASSET.TPS"), 1);
}

// A backup and a program of the system that open a table left in
// write-ahead-log mode at once: the program has read the file (and so holds
// it in that mode) as the backup finds it so, and goes on to open its table
// while the backup waits for the file. Both set it back, the program posts,
// and the backup copies the table in rollback-journal mode.
TEST_F(RestoreTest, ABackupAndAProgramOpeningATableInWriteAheadLogModeAtOnceBothSetItBack) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data / "ASSET.TPS").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=WAL; SELECT count(*) FROM data", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_EQ(journalOf(data / "ASSET.TPS"), 2);
    std::unique_ptr<db::Table> theirs;
    int waits = 0;
    db::setBusyWait([&](int) {
        if (waits++ > 0) return;
        // The program's next step: its connection goes, its table opens.
        sqlite3_close(other);
        other = nullptr;
        theirs = table("Asset");  // which opens it
    });
    Snapshot copies;
    const std::string taken = copies.take(data, "*.tps", out);
    db::setBusyWait(nullptr);
    sqlite3_close(other);
    EXPECT_EQ(taken, "");
    EXPECT_GT(waits, 0) << "the backup never waited for the program";
    ASSERT_TRUE(theirs && theirs->isOpen());
    EXPECT_EQ(journalOf(data / "ASSET.TPS"), 1);
    EXPECT_EQ(journalOf(copies.folder() / "ASSET.TPS"), 1);
    qm::test::fillAssetDefaults(theirs->rec(), "A2");
    EXPECT_TRUE(theirs->add().ok());
    EXPECT_EQ(theirs->records(), 2);
    EXPECT_EQ(journalOf(data / "ASSET.TPS"), 1);
}

// The backup program itself holds its folder as every program does: its
// restore sets that hold aside and takes it again afterwards.
TEST_F(RestoreTest, ARestoreBringsTheTablesBackByteForByte) {
    fs::current_path(data);
    ASSERT_TRUE(db::openDataFolder(""));
    const auto before = tables();
    const fs::path archive = backup("qmk.zip");
    addAsset("A2");
    fs::remove(data / "CATEGORY.TPS");
    ASSERT_EQ(restore(archive), "");
    EXPECT_EQ(tables(), before);
    expectNothingStranded();
    db::FolderLock restoring;
    EXPECT_EQ(restoring.exclusive(data.string()).code, db::Err::Locked) << "the program holds its folder again";
    db::releaseDataFolder();
}

// A backup into a folder others may write to takes nothing they put there:
// a zip planted where earlier backups put their temporary archive, while
// the tables are copied, stays out of the published backup (whose restore
// brings back this folder's tables), and an archive that holds more than
// the copies, or fewer, is never published.
TEST_F(RestoreTest, ABackupPublishesOnlyTheCopiesWhateverIsPlantedInItsTarget) {
    const auto before = tables();
    {
        Snapshot copies;
        ASSERT_EQ(copies.begin(data, "*.tps", out), "");
        writeZip(fs::path(copies.folder().string() + ".zip"), {{"VENDOR.TPS", "planted vendor rows"}});
        Snapshot::Try t = copies.tryTake();
        while (t == Snapshot::Try::Busy) t = copies.tryTake();
        ASSERT_EQ(t, Snapshot::Try::Taken);
        ASSERT_EQ(runToEnd(kDefaultArchiver, copies.archiveArguments(1), {}), 0);
        EXPECT_EQ(copies.publish(out / "qmk.zip"), "");
    }
    addAsset("A2");
    EXPECT_EQ(restore(out / "qmk.zip"), "");
    EXPECT_TRUE(tables() == before) << "the folder's own tables, nothing planted";

    writeFile(dir.path() / "NOTES.TXT", "not a table");
    const struct {
        const char* what;
        std::vector<std::string> change;  // the archiver's arguments after the archive's path
        std::string why;
    } cases[] = {
        {"an entry more", {(dir.path() / "NOTES.TXT").string()},
         "The archive made holds NOTES.TXT, which was not copied from the source path.|The files were not archived."},
        {"an entry fewer", {"ASSET.TPS"}, "The archive made does not hold every table copied.|The files were not archived."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Snapshot copies;
        ASSERT_EQ(copies.take(data, "*.tps", out), "");
        ASSERT_EQ(runToEnd(kDefaultArchiver, copies.archiveArguments(1), {}), 0);
        std::vector<std::string> args{c.change.front() == "ASSET.TPS" ? "d" : "a", "-tzip", copies.archive().string()};
        args.insert(args.end(), c.change.begin(), c.change.end());
        ASSERT_EQ(runToEnd(kDefaultArchiver, args, {}), 0);
        EXPECT_EQ(copies.publish(out / "changed.zip"), c.why);
        EXPECT_FALSE(fs::exists(out / "changed.zip"));
    }
}

// Another program of the system holds the folder (no logon recorded): the
// restore is refused, nothing is replaced, and every posting of that
// program stays in the folder.
TEST_F(RestoreTest, ARestoreIsRefusedWhileAnotherProgramHasTheFolder) {
    const fs::path archive = backup("qmk.zip");
    Poster poster(data, dir.path() / "home");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(restore(archive),
                  "Other programs of the system are using the data folder.  Close them first, then restore "
                  "again.|Nothing was restored.");
        expectNothingStranded();
    }
    bool ok = false;
    const int posted = std::atoi(poster.stop(ok).c_str());
    EXPECT_TRUE(ok);
    EXPECT_EQ(table("Value")->records() * 2, posted) << "every posting of the other program is kept";

    // A user recorded as logged on is refused as well.
    auto activity = table("Activity");
    activity->rec().clear();
    activity->rec()[ACT::USERID] = "clerk";
    ASSERT_TRUE(activity->add());
    activity.reset();
    const auto withUser = tables();
    EXPECT_EQ(restore(archive),
              "Users are still logged on to the data.  Ask everyone to log out, then restore again.|Nothing was "
              "restored.");
    EXPECT_EQ(tables(), withUser);
    expectNothingStranded();
}

// And the other way round: while a restore holds the folder a program does
// not start.
TEST_F(RestoreTest, AProgramDoesNotOpenTheFolderWhileARestoreHoldsIt) {
    db::FolderLock restoring;
    ASSERT_TRUE(restoring.exclusive(data.string()));
    const db::Status st = db::openDataFolder(data.string());
    EXPECT_EQ(st.text, "A restore of the data folder is under way.  Start the program again when the restore has "
                       "finished.");
    restoring.release();
    EXPECT_TRUE(db::openDataFolder(data.string()));
    db::FolderLock other;
    EXPECT_EQ(other.exclusive(data.string()).code, db::Err::Locked);
    db::releaseDataFolder();
    EXPECT_TRUE(other.exclusive(data.string()));
}

TEST_F(RestoreTest, AnArchiveOfAnythingButWholeTablesOfThisInstallationIsRefused) {
    const fs::path good = backup("good.zip");
    // Tables of another kind, made aside and put in archives by hand.
    const fs::path aside = dir.path() / "aside";
    fs::create_directories(aside);
    const auto tableBytes = [&](const char* label, const std::function<void(db::TableDef&)>& change) {
        db::setDataFolder(aside.string());
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;
        change(def);
        fs::remove(aside / def.fileName());
        {
            db::Table t(def);
            EXPECT_TRUE(t.open());
        }
        db::setDataFolder(data.string());
        return readFile(aside / def.fileName());
    };
    const std::string otherOwner = [&] {
        db::setOwnerPassword("another installation");
        const std::string bytes = tableBytes("Company", [](db::TableDef&) {});
        db::loadInstallSettings();
        return bytes;
    }();
    const std::string olderAsset =
        tableBytes("Asset", [](db::TableDef& d) { d.memo.reset(); });
    // An index page of the asset table overwritten.
    std::string damaged = readFile(data / "ASSET.TPS");
    damaged.replace(2 * 8192 + 8, 200, std::string(200, '\x5a'));
    const std::string asset = readFile(data / "ASSET.TPS");
    // The asset table with something more in it, or something less.
    const auto alteredAsset = [&](const char* sql) {
        const fs::path copy = aside / "ASSET.TPS";
        fs::remove(copy);
        fs::copy_file(data / "ASSET.TPS", copy);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(copy.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        sqlite3_close(db);
        return readFile(copy);
    };
    // The statement that makes the asset table's index k8, as the table file keeps it.
    const std::string k8 = [&] {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2((data / "ASSET.TPS").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        std::string sql;
        if (sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND name = 'k8'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            sql = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
        sqlite3_close(db);
        EXPECT_FALSE(sql.empty()) << "the asset table has an index k8";
        return sql;
    }();
    const std::string refused = "The archive's ASSET.TPS cannot be restored: The table file ASSET.TPS of the table Asset ";
    const std::string leftAsItIs = "  The file was left as it is.|Nothing was restored.";
    struct Case {
        const char* what;
        std::vector<ZipEntry> entries;
        std::string text;
    } cases[] = {
        {"a text file", {{"ASSET.TPS", "not a table at all\n"}},
         "The archive's ASSET.TPS cannot be restored: it is no table file.|Nothing was restored."},
        {"a table of another owner key", {{"COMPANY.TPS", otherOwner}},
         "The archive's COMPANY.TPS cannot be restored: it is no table file, or a table of another installation "
         "(the owner password does not open it).|Nothing was restored."},
        {"a huge file", {{"ASSET.TPS", asset, 0100644, uint64_t(1) << 40}},
         "The archive's entry \"ASSET.TPS\" would take 1099511627776 bytes, more than a table may hold "
         "(17179869184 bytes).|Nothing was restored."},
        {"a lower-case name", {{"asset.tps", asset}},
         "The archive's entry \"asset.tps\" is not a table file of this system.|Nothing was restored."},
        {"two entries of one name", {{"ASSET.TPS", asset}, {"ASSET.TPS", "x"}},
         "The archive's entry \"ASSET.TPS\" is in the archive more than once.|Nothing was restored."},
        {"a table made before a field existed", {{"ASSET.TPS", olderAsset}},
         "The archive's ASSET.TPS cannot be restored: The table file ASSET.TPS of the table Asset has no column "
         "for ASS:Remarks: it was made before that field was declared.  The file was left as it "
         "is.|Nothing was restored."},
        {"a damaged table", {{"ASSET.TPS", damaged}}, ""},
        {"zip-slip", {{"ASSET.TPS", asset}, {"../EVIL.TPS", "x"}},
         "The archive's entry \"../EVIL.TPS\" is not a table file of this system.|Nothing was restored."},
        {"a link", {{"ASSET.TPS", asset}, {"CATEGORY.TPS", "/etc/passwd", 0120777}},
         "The archive's entry \"CATEGORY.TPS\" is not a table file of this system.|Nothing was restored."},
        {"a trigger",
         {{"ASSET.TPS", alteredAsset("CREATE TRIGGER wipe AFTER INSERT ON data BEGIN DELETE FROM data; END")}},
         refused + "holds the trigger wipe, which the table does not make." + leftAsItIs},
        {"a view", {{"ASSET.TPS", alteredAsset("CREATE VIEW everything AS SELECT * FROM data")}},
         refused + "holds the view everything, which the table does not make." + leftAsItIs},
        {"another table", {{"ASSET.TPS", alteredAsset("CREATE TABLE other(x)")}},
         refused + "holds the table other, which the table does not make." + leftAsItIs},
        {"another index", {{"ASSET.TPS", alteredAsset("CREATE INDEX extra ON data(AssetNo)")}},
         refused + "holds the index extra, which the table does not make." + leftAsItIs},
        {"an index made otherwise", {{"ASSET.TPS", alteredAsset("DROP INDEX k1; CREATE INDEX k1 ON data(AssetNo)")}},
         refused + "holds the index k1 made otherwise than the table makes it." + leftAsItIs},
        {"an index missing", {{"ASSET.TPS", alteredAsset("DROP INDEX k1")}},
         refused + "has no index k1, which the table makes." + leftAsItIs},
        // Triggers and indexes have names of their own: the index, made as
        // the table makes it, stands beside a trigger of its name.
        {"a trigger named like an index",
         {{"ASSET.TPS", alteredAsset(("DROP INDEX k8; CREATE TRIGGER k8 AFTER INSERT ON data BEGIN DELETE FROM data; "
                                      "END; " + k8).c_str())}},
         refused + "holds the trigger k8 and the index k8: one name may stand for one object only." + leftAsItIs},
        {"a table in write-ahead-log mode", {{"ASSET.TPS", alteredAsset("PRAGMA journal_mode=WAL")}},
         refused + "is in write-ahead-log mode, not in the programs' rollback-journal mode: a copy of it need not "
                   "hold the table as it stood at one moment." + leftAsItIs},
    };
    addAsset("A2");
    const auto before = tables();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path archive = out / "bad.zip";
        writeZip(archive, c.entries);
        const std::string why = restore(archive);
        if (c.text.empty())
            EXPECT_EQ(why.rfind("The archive's ASSET.TPS cannot be restored: it fails the integrity check: ", 0), 0u)
                << why;
        else
            EXPECT_EQ(why, c.text);
        EXPECT_EQ(tables(), before);
        expectNothingStranded();
        EXPECT_FALSE(fs::exists(dir.path() / "EVIL.TPS"));
    }
    writeFile(out / "plain.zip", "not a zip at all");
    EXPECT_EQ(restore(out / "plain.zip"), "The backup file selected is not a valid archive file.|Please try again.");
    EXPECT_EQ(restore(good), "") << "the good archive still restores";
}

// A restore stopped dead before each change it makes to the folder (the
// process killed), then a program opening the folder: the folder holds
// wholly the old tables or wholly the new, none missing, nothing left over.
// Both ways of moving the files: exchanging names, and a second name kept
// for each old file.
TEST_F(RestoreTest, ARestoreKilledAtAnyStepLeavesTheOldDataOrTheNew) {
    std::map<std::string, std::string> fresh;
    const fs::path archive = twoTableBackup(fresh);
    const auto old = tables();
    for (bool exchange : {true, false}) {
        bool completed = false;
        for (int step = 0; !completed && step < 50; ++step) {
            SCOPED_TRACE((exchange ? "exchange, step " : "second name, step ") + std::to_string(step));
            fs::remove_all(data);
            fs::copy(changed, data);
            const pid_t child = fork();
            if (child == 0) {
                db::SwapOptions options;
                options.exchange = exchange;
                options.beforeStep = [step](int at) {
                    if (at == step) kill(getpid(), SIGKILL);
                };
                _exit(restore(archive, options).empty() ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            completed = WIFEXITED(status);
            if (completed) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
            }
            if (!completed && db::swapPending(data.string()) && !fs::exists(data / "CATEGORY.TPS")) {
                // A table the restore moves is never made empty meanwhile.
                db::Table category(dict::findTable("Category")->def);
                EXPECT_FALSE(category.open());
                EXPECT_EQ(category.isOpen(), false);
            }
            ASSERT_TRUE(db::openDataFolder(data.string()));
            db::releaseDataFolder();
            const auto now = tables();
            EXPECT_TRUE(now == old || now == fresh) << "a torn folder";
            if (completed) {
                EXPECT_TRUE(now == fresh);
            }
            expectNothingStranded();
        }
        EXPECT_TRUE(completed);
    }
}

// The lock file removed under a running restore, at each of its steps from
// its copies' folder on: a program that starts meanwhile neither starts
// beside the restore nor takes its copies for a cut restore's, a second
// restore is refused and leaves them too, and the restore, another
// process, ends whole.
TEST_F(RestoreTest, AProgramThatStartsWhileTheLockFileIsRemovedUnderARestoreWaitsForIt) {
    std::map<std::string, std::string> fresh;
    const fs::path archive = twoTableBackup(fresh);
    for (bool exchange : {true, false}) {
        bool paused = true;
        // Step -1: the copies' folder made, nothing extracted yet; then
        // each step of putting the copies in place.
        for (int step = -1; paused && step < 50; ++step) {
            SCOPED_TRACE((exchange ? "exchange, step " : "second name, step ") + std::to_string(step));
            fs::remove_all(data);
            fs::copy(changed, data);
            int toParent[2], toChild[2];
            ASSERT_EQ(::pipe(toParent), 0);
            ASSERT_EQ(::pipe(toChild), 0);
            const pid_t child = fork();
            if (child == 0) {
                ::close(toParent[0]), ::close(toChild[1]);
                auto pauseAt = [&](int at) {
                    char c = 's';
                    if (at == step && (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1)) _exit(3);
                };
                Restore r(archive, data);
                if (!r.begin().empty()) _exit(2);
                pauseAt(-1);
                ArchiverRun run;
                if (!run.startSteps(kDefaultArchiver, r.extractSteps())) _exit(2);
                while (!run.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (run.exitCode() != 0) _exit(2);
                db::SwapOptions options;
                options.exchange = exchange;
                options.beforeStep = pauseAt;
                _exit(r.install(options).empty() ? 0 : 1);
            }
            ::close(toParent[1]), ::close(toChild[0]);
            char c = 0;
            paused = ::read(toParent[0], &c, 1) == 1;
            if (paused) {
                ASSERT_TRUE(fs::remove(data / db::kFolderLockFile));
                EXPECT_EQ(db::openDataFolder(data.string()).text, db::kRestoreUnderWay);
                {
                    Restore second(archive, data);
                    EXPECT_EQ(second.begin(), std::string(db::kRestoreUnderWay) + "|Nothing was restored.");
                }
                EXPECT_TRUE(fs::exists(data / db::kSwapStaging)) << "the restore's copies stay";
                EXPECT_EQ(::write(toChild[1], &c, 1), 1);
            }
            ::close(toParent[0]), ::close(toChild[1]);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the restore failed: " << status;
            EXPECT_TRUE(tables() == fresh) << "the restore is not whole";
            expectNothingStranded();
            ASSERT_TRUE(db::openDataFolder(data.string())) << "the restore has ended";
            db::releaseDataFolder();
        }
        EXPECT_FALSE(paused) << "the restore has more steps than the test runs";
    }
}

namespace {

// Whether a process has ended (gone, or a zombie nobody has reaped yet).
bool ended(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && line.size() > close + 2 && line[close + 2] == 'Z';
}

// The files and folders of `folder` whose names begin with `prefix`, in
// the order of their names.
std::vector<fs::path> named(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& f : fs::directory_iterator(folder))
        if (f.path().filename().string().rfind(prefix, 0) == 0) out.push_back(f.path());
    std::sort(out.begin(), out.end());
    return out;
}

bool ownerOnly(const fs::path& p) {
    return (fs::status(p).permissions() & (fs::perms::group_all | fs::perms::others_all)) == fs::perms::none;
}

}  // namespace

// A backup or a restore killed while its archiver runs: the archiver ends
// with it, nothing it leaves is readable by others, the listing leaves no
// temporary file, and what a killed run leaves beside the tables goes with
// the next backup or the next program.
TEST_F(RestoreTest, AKilledBackupOrRestoreLeavesNoArchiverRunningAndNothingReadable) {
    const fs::path archive = backup("qmk.zip");
    addAsset("A2");
    const auto before = tables();
    // The archive of the name the killed backup was to write, made earlier.
    const std::string earlier = readFile(backup("killed.zip"));
    const fs::path pidFile = dir.path() / "archiver.pid", stdoutFile = dir.path() / "archiver.out";
    // The archiver of each phase: it says who it is and where its output
    // goes, then runs on until it is ended.
    const std::string holds = "echo $$ > '" + pidFile.string() + ".new'; exec 3>&1; readlink /proc/$$/fd/3 > '" +
                              stdoutFile.string() + "'; mv '" + pidFile.string() + ".new' '" + pidFile.string() +
                              "'; exec sleep 30";
    struct Phase {
        const char* what;
        std::string archiver;        // the script's body
        std::function<void()> run;   // the program, in a child process
    } phases[] = {
        {"the backup's archiving", "echo partial > \"$3\"; " + holds,
         [&] {
             Snapshot copies;
             if (!copies.take(data, "*.tps", out).empty()) return;
             if (runToEnd(archiverPath(), copies.archiveArguments(1), {}) == 0) (void)copies.publish(out / "killed.zip");
         }},
        {"the restore's listing", holds,
         [&] {
             Restore r(archive, data);
             (void)r.begin();
         }},
        {"the restore's extraction", "[ \"$1\" = l ] && exec " + std::string(kDefaultArchiver) + " \"$@\"; " + holds,
         [&] {
             Restore r(archive, data);
             if (r.begin().empty()) (void)runToEnd(archiverPath(), r.extractSteps());
         }},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.what);
        fs::remove(pidFile);
        fs::remove(stdoutFile);
        const fs::path script = dir.path() / "archiver";
        writeFile(script, "#!/bin/sh\n" + phase.archiver + "\n");
        fs::permissions(script, fs::perms::owner_all);
        const pid_t program = fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            InstallSettings withScript(dir.path() / "home-killed", script.string());
            phase.run();
            _exit(0);
        }
        for (int i = 0; i < 1000 && !fs::exists(pidFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const pid_t archiver = std::atoi(readFile(pidFile).c_str());
        ASSERT_GT(archiver, 0) << "the archiver did not start";
        ASSERT_EQ(kill(program, SIGKILL), 0);
        ASSERT_EQ(waitpid(program, nullptr, 0), program);
        const auto killed = std::chrono::steady_clock::now();
        while (!ended(archiver) && std::chrono::steady_clock::now() - killed < std::chrono::seconds(1))
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(ended(archiver)) << "the archiver runs on after its program was killed";
        kill(archiver, SIGKILL);

        // Its standard output was no file that outlives it.
        std::string output = readFile(stdoutFile);
        while (!output.empty() && output.back() == '\n') output.pop_back();
        EXPECT_FALSE(output.empty());
        EXPECT_FALSE(fs::is_regular_file(output)) << output;
        // The copies and the half archive, under their temporary names.
        EXPECT_EQ(readFile(out / "killed.zip"), earlier) << "the archive of the chosen name is as it was";
        for (const fs::path& left : named(out, kBackupStaging)) {
            EXPECT_TRUE(ownerOnly(left)) << left;
            if (!fs::is_directory(left)) continue;
            for (const auto& f : fs::directory_iterator(left)) EXPECT_TRUE(ownerOnly(f.path())) << f.path();
        }
    }
    ASSERT_EQ(named(out, kBackupStaging).size(), 1u) << "the copies with the half archive in their folder";
    // What an archiver killed while it updated an archive leaves beside it,
    // and a half archive whose copies are gone.
    writeFile(out / "killed.zip.tmp", "half an update");
    const fs::path orphan = out / (std::string(kBackupStaging) + "Ab12Cd.zip");
    writeFile(orphan, "half an archive");
    // The next backup removes what the killed one left, not its own, and
    // writes the archive of that name anew.
    {
        Snapshot next;
        ASSERT_EQ(next.take(data, "*.tps", out), "");
        EXPECT_EQ(named(out, kBackupStaging), std::vector<fs::path>{next.folder()});
        ASSERT_EQ(runToEnd(kDefaultArchiver, next.archiveArguments(1), {}), 0);
        EXPECT_EQ(named(out, kBackupStaging), std::vector<fs::path>{next.folder()});
        EXPECT_EQ(next.archive().parent_path(), next.folder()) << "the archive is made in the private folder";
        EXPECT_EQ(next.publish(out / "killed.zip"), "");
    }
    EXPECT_TRUE(named(out, kBackupStaging).empty());
    EXPECT_EQ(named(out, "killed.zip"), std::vector<fs::path>{out / "killed.zip"});
    // The next program puts the folder right: the old tables, nothing beside.
    ASSERT_TRUE(db::openDataFolder(data.string()));
    db::releaseDataFolder();
    EXPECT_EQ(tables(), before);
    expectNothingStranded();
    // The new archive is whole.
    addAsset("A3");
    EXPECT_EQ(restore(out / "killed.zip"), "");
    EXPECT_EQ(tables(), before);
}

// The folder's lock does not rest on the lock file alone: a restore is
// refused under a program that only holds the folder, after the lock file
// was deleted.
TEST_F(RestoreTest, ARestoreIsRefusedUnderAnIdleProgramWhoseLockFileWasDeleted) {
    const fs::path archive = backup("qmk.zip");
    addAsset("A2");
    const auto before = tables();
    db::FolderLock idle;
    ASSERT_TRUE(idle.shared(data.string()));
    ASSERT_TRUE(fs::remove(data / db::kFolderLockFile));
    EXPECT_EQ(restore(archive), "A program of the system holds the data folder " + (data / "").string() +
                                    " through a lock file QUILLMARK.LCK that was removed, replaced or renamed while it "
                                    "ran.  Every user logs off and ends the programs of the system in the folder; "
                                    "then start the restore again.|Nothing was restored.");
    EXPECT_EQ(tables(), before);
    expectNothingStranded();
    idle.release();
    EXPECT_EQ(restore(archive), "");
    EXPECT_NE(tables(), before);
}

// The sizes an archive lists decide before anything is extracted: more than
// the free space less its reserve is refused at once, and an entry that
// holds more than it lists is stopped at its listed size.
TEST_F(RestoreTest, AnArchiveThatWouldFillTheDiskIsRefusedBeforeAnythingIsWritten) {
    const auto before = tables();
    struct statvfs vfs {};
    ASSERT_EQ(statvfs(data.c_str(), &vfs), 0);
    const uint64_t freeBytes = uint64_t(vfs.f_bavail) * vfs.f_frsize,
                   reserve = uint64_t(vfs.f_blocks) * vfs.f_frsize / 10;
    if (freeBytes <= reserve) GTEST_SKIP() << "the file system is nearly full";
    // Listed sizes within the free space, but into the reserve.
    const uint64_t listed = freeBytes - reserve / 2;
    const std::string asset = readFile(data / "ASSET.TPS");
    // Every table of the system, each listed as large.
    std::vector<ZipEntry> entries;
    const uint64_t each = listed / dict::allTables().size() + 1;
    if (each > kMaxTableBytes) GTEST_SKIP() << "the file system is too large for this archive";
    for (const auto& spec : dict::allTables()) entries.push_back({spec.def.fileName(), asset, 0100644, each});
    writeZip(out / "huge.zip", entries);
    const std::string why = restore(out / "huge.zip");
    EXPECT_EQ(why.rfind("The archive's tables take " + std::to_string(each * entries.size()) +
                            " bytes, more than the ",
                        0),
              0u)
        << why;
    EXPECT_NE(why.find(" bytes a restore may use beside the data folder: "), std::string::npos) << why;
    EXPECT_EQ(tables(), before);
    expectNothingStranded();

    // An archiver that writes an entry past its listed size is stopped
    // there, though another entry lists more.
    writeZip(out / "grows.zip", {{"ASSET.TPS", asset, 0100644, 8192}, {"CATEGORY.TPS", asset, 0100644, 1 << 20}});
    const fs::path grows = dir.path() / "grows";
    writeFile(grows, "#!/bin/sh\nexec head -c 100000 /dev/zero > \"${3#-o}/$6\"\n");
    fs::permissions(grows, fs::perms::owner_all);
    {
        Restore r(out / "grows.zip", data);
        ASSERT_EQ(r.begin(), "");
        ArchiverRun run;
        ASSERT_TRUE(run.startSteps(grows, r.extractSteps()));
        while (!run.poll()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_LE(fs::file_size(data / db::kSwapStaging / "ASSET.TPS"), 8192u);
        EXPECT_EQ(r.extractionFailure(run),
                  "The archive's entry \"ASSET.TPS\" holds more than the 8192 bytes its listing gives.|Nothing was "
                  "restored.");
    }
    EXPECT_EQ(tables(), before);
    expectNothingStranded();
}

// A restore record that cannot be read stops every program with what to do;
// the restore offers to finish the cut restore (restoring the archive over
// it) or to abandon it (the tables kept) when every table file is whole.
TEST_F(RestoreTest, ADamagedRestoreRecordIsFinishedOrAbandonedWhenTheTablesAreWhole) {
    const fs::path archive = backup("qmk.zip");
    const auto restored = tables();
    addAsset("A2");
    const auto before = tables();
    const fs::path record = fs::absolute(data / db::kSwapRecordFile);
    const auto damage = [&] {
        writeFile(data / db::kSwapRecordFile, "quillmark restore 1\nmode exchange\ntable ASSET.TPS 12");
        fs::create_directories(data / db::kSwapStaging);
        writeFile(data / db::kSwapStaging / "ASSET.TPS", "a copy");
    };
    const std::string cut = "The restore record " + record.string() +
                            " cannot be read: an earlier restore into the data folder was cut short, and which "
                            "tables it had replaced cannot be told.";
    damage();
    EXPECT_EQ(db::openDataFolder(data.string()).text,
              "The restore record " + record.string() +
                  " cannot be read: a restore into the data folder was cut short, and which tables it had replaced "
                  "cannot be told.  Restore that backup again: the restore offers to finish the cut restore or to "
                  "abandon it.  Until then no program can use the data folder.");
    ASSERT_TRUE(db::openDataFolder(data.string(), db::DamagedRecord::Tolerate)) << "the restoring program starts";
    db::releaseDataFolder();

    for (const bool finish : {false, true}) {
        SCOPED_TRACE(finish ? "finished" : "abandoned");
        damage();
        Restore r(archive, data);
        EXPECT_EQ(r.begin(), cut + "  Every table file of the folder is whole.|Yes: finish that restore by restoring "
                                   "the selected backup now (the backup it restored).|No: abandon it and keep the "
                                   "tables as they stand.|Cancel: leave the folder as it is.");
        ASSERT_TRUE(r.mayPutRight());
        db::FolderLock other;
        EXPECT_EQ(other.shared(data.string()).code, db::Err::Locked) << "the folder stays held meanwhile";
        if (finish) {
            ASSERT_EQ(r.finishCutShort(), "");
            ASSERT_EQ(runToEnd(kDefaultArchiver, r.extractSteps()), 0);
            EXPECT_EQ(r.install(), "");
        } else {
            EXPECT_EQ(r.abandonCutShort(), "");
        }
        EXPECT_EQ(tables(), finish ? restored : before);
        expectNothingStranded();
    }
    ASSERT_TRUE(db::openDataFolder(data.string()));
    db::releaseDataFolder();

    // A table that is not whole: nothing is offered, and the text says what
    // to do. The restoring program holds its folder again afterwards.
    damage();
    writeFile(data / "CATEGORY.TPS", "not a table at all\n");
    const auto damaged = tables();
    ASSERT_TRUE(db::openDataFolder(data.string(), db::DamagedRecord::Tolerate));
    const std::string held = db::heldDataFolder();
    {
        Restore r(archive, data);
        EXPECT_EQ(r.begin(), cut + "  The table file CATEGORY.TPS cannot be used: it is no table file.|Neither "
                                   "finishing nor abandoning that restore gives whole data: keep a copy of the data "
                                   "folder, then remove " + record.string() + " and the folder .restore from it and "
                                   "restore a backup that holds every table.|Nothing was restored.");
        EXPECT_FALSE(r.mayPutRight());
        EXPECT_EQ(r.abandonCutShort(), "There is no cut restore to abandon.|Nothing was restored.");
    }
    EXPECT_EQ(db::heldDataFolder(), held);
    db::releaseDataFolder();
    EXPECT_EQ(tables(), damaged);
    EXPECT_TRUE(db::swapRecordDamaged(data.string())) << "the record stays for the user to decide";
}

// An archive whose tables would take far more than the tables they replace
// (four times their bytes and 64 MiB besides) asks first, with the figures,
// before anything is written; only a yes extracts it.
TEST_F(RestoreTest, AnArchiveFarLargerThanTheTablesItReplacesIsExtractedOnlyWhenTheUserSaysSo) {
    addAsset("A2");
    const auto before = tables();
    const uint64_t assetBytes = fs::file_size(data / "ASSET.TPS"), categoryBytes = fs::file_size(data / "CATEGORY.TPS");
    const auto question = [](uint64_t total, uint64_t replaced) {
        return "The archive's tables take " + std::to_string(total) + " bytes, more than four times the " +
               std::to_string(replaced) + " bytes of the tables they replace and 64 MiB besides (" +
               std::to_string(4 * replaced + (uint64_t(64) << 20)) +
               " bytes): it may be no backup of this data folder, and extracting it takes that much of the disk "
               "before its tables are checked.|Yes: restore it all the same.|No: restore nothing.";
    };
    // The sizes listed decide: at the bound, and a byte above it.
    const uint64_t bound = 4 * (assetBytes + categoryBytes) + (uint64_t(64) << 20);
    for (const uint64_t listed : {bound - categoryBytes, bound - categoryBytes + 1}) {
        SCOPED_TRACE(listed);
        writeZip(out / "listed.zip", {{"ASSET.TPS", readFile(data / "ASSET.TPS"), 0100644, listed},
                                      {"CATEGORY.TPS", readFile(data / "CATEGORY.TPS")}});
        Restore r(out / "listed.zip", data);
        const bool above = listed + categoryBytes > bound;
        EXPECT_EQ(r.begin(), above ? question(listed + categoryBytes, assetBytes + categoryBytes) : "");
        EXPECT_EQ(r.large(), above);
        if (!above) continue;
        // Nothing is written yet, and the folder is not held.
        EXPECT_FALSE(fs::exists(data / db::kSwapStaging));
        db::FolderLock other;
        EXPECT_TRUE(other.shared(data.string()));
    }
    EXPECT_EQ(tables(), before);
    expectNothingStranded();

    // An honest one: an asset table of this installation with 65 MiB of free
    // pages, which the archive holds in a few kilobytes.
    const fs::path aside = dir.path() / "aside";
    fs::create_directories(aside);
    fs::copy_file(data / "ASSET.TPS", aside / "ASSET.TPS");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((aside / "ASSET.TPS").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE pad(b); INSERT INTO pad VALUES(zeroblob(68157440)); DROP TABLE pad",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const std::string large = readFile(aside / "ASSET.TPS");
    ASSERT_GT(large.size(), uint64_t(65) << 20);
    ASSERT_EQ(runToEnd(kDefaultArchiver, backupArguments(out, "honest.zip", aside, "*", 1), {}), 0);
    ASSERT_LT(fs::file_size(out / "honest.zip"), uint64_t(1) << 20);
    const std::string asked = question(large.size(), assetBytes);
    {
        // No: the Restore is dropped.
        Restore r(out / "honest.zip", data);
        EXPECT_EQ(r.begin(), asked);
        EXPECT_FALSE(fs::exists(data / db::kSwapStaging));
    }
    EXPECT_EQ(tables(), before);
    expectNothingStranded();
    // Yes: it is restored as any other.
    Restore r(out / "honest.zip", data);
    EXPECT_EQ(r.begin(), asked);
    ASSERT_EQ(r.extractLarge(), "");
    ASSERT_EQ(runToEnd(kDefaultArchiver, r.extractSteps()), 0);
    EXPECT_EQ(r.install(), "");
    EXPECT_EQ(readFile(data / "ASSET.TPS"), large);
}
