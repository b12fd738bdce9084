// The tables of a backup and a restore on a real data folder: a backup is a
// state the data had even while another program posts; a restore installs
// only whole tables of this installation, only while no other program of
// the system has the folder, and a crash at any step of it leaves the
// folder wholly old or wholly new.
#include <signal.h>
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
        EXPECT_EQ(runToEnd(kDefaultArchiver, backupArguments(out, name, copies.folder(), "*", 1), {}), 0);
        return out / name;
    }
    // A restore as the Restore Manager runs it.
    std::string restore(const fs::path& archive, const db::SwapOptions& options = {}) {
        Restore r(archive, data);
        if (std::string why = r.begin(); !why.empty()) return why;
        if (runToEnd(kDefaultArchiver, r.extractArguments(), {}, 60000, r.extractLimit()) != 0)
            return "extract failed";
        return r.install(options);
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

}  // namespace

TEST_F(RestoreTest, ABackupIsAStateTheDataHadWhileAnotherProgramPosts) {
    Poster poster(data, dir.path() / "home");
    std::vector<fs::path> archives;
    for (int i = 0; i < 8; ++i) {
        archives.push_back(backup("qmk-" + std::to_string(i) + ".zip"));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    bool ok = false;
    const std::string posted = poster.stop(ok);
    EXPECT_TRUE(ok) << "a posting failed: " << posted;
    EXPECT_GT(std::atoi(posted.c_str()), 16) << posted;

    for (const fs::path& archive : archives) {
        SCOPED_TRACE(archive.filename().string());
        const fs::path x = dir.path() / "x";
        fs::remove_all(x);
        fs::create_directories(x);
        ASSERT_EQ(runToEnd(kDefaultArchiver, extractArguments(archive, x), {}), 0);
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
        EXPECT_EQ(sqlCount(db, "SELECT sum(Quantity) FROM ASSET.data"), 1000);
        EXPECT_EQ(sqlCount(db, "SELECT count(*) FROM TRANSFER.data"), assets - 1);
        EXPECT_EQ(sqlCount(db, "SELECT sum(PurPrice) FROM ASSET.data"),
                  10000000 + sqlCount(db, "SELECT coalesce(sum(BookVal), 0) FROM VALUE.data"));
        sqlite3_close(db);
    }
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
    // Two tables, so that the steps stay few: one the folder has (changed
    // since the backup), one the restore adds.
    const fs::path archive = backup("qmk.zip", "CA*.TPS");
    const auto fresh = tables();
    auto capAll = table("CapAll");
    capAll->rec().clear();
    capAll->rec()[CAP::AssetNo] = "A1";
    ASSERT_TRUE(capAll->add());
    capAll.reset();
    fs::remove(data / "CATEGORY.TPS");
    const auto old = tables();
    const fs::path pristine = dir.path() / "pristine";
    fs::copy(data, pristine);
    for (bool exchange : {true, false}) {
        bool completed = false;
        for (int step = 0; !completed && step < 50; ++step) {
            SCOPED_TRACE((exchange ? "exchange, step " : "second name, step ") + std::to_string(step));
            fs::remove_all(data);
            fs::copy(pristine, data);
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
