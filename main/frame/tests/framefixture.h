#pragma once
// Shared by the frame tests: a data folder with the files that must exist,
// the calling thread's table objects, cleared program-wide values, a fixed
// clock, a cheap hash cost, and short ways to add and read the security
// tables.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/password.h"
#include "qm/test/tempdir.h"

namespace qm::frame::test {

inline constexpr int kCheapIterations = 1000;
inline const int32_t kToday = dayNumber(2024, 3, 5);
inline const int32_t kNow = timeOf(9, 30, 15);

// One thread's table objects, current while the scope lives.
struct ThreadScope {
    fw::ThreadTables tables;
    fw::ThreadTables* previous = fw::currentTables();
    ThreadScope() {
        fw::setCurrentTables(&tables);
        dict::DictionarySetup();
    }
    ~ThreadScope() {
        fw::setCurrentTables(&tables);
        dict::DictionaryTeardown();
        fw::setCurrentTables(previous);
    }
};

// A table file opened directly, for setting up and checking.
struct Direct {
    db::Table t;
    explicit Direct(const char* label) : t(dict::findTable(label)->def) {
        if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    }
    db::Record& rec() { return t.rec(); }
    int64_t count() { return t.records(); }
    // Every record, in record order.
    std::vector<db::Record> all() {
        std::vector<db::Record> out;
        t.setPhysical();
        while (t.next()) out.push_back(t.rec());
        return out;
    }
};

class FrameTest : public ::testing::Test {
protected:
    qm::test::TempDataDir dir;
    ThreadScope* scope = nullptr;

    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        setHashIterations(kCheapIterations);
        resetGlobals();
        setClock({[] { return kToday; }, [] { return kNow; }});
        AppErrors().clearHistory();
        for (const char* label : {"ColorSch", "Company"}) {
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            ASSERT_TRUE(t.open().ok());
            if (std::string(label) == "Company") {
                t.rec().clear();
                t.rec()["COM:Name"] = "Tarnwick Holdings Ltd";
                t.rec()["COM:ORIGCURRENCY"] = "GBP";
                t.rec()["COM:DateFormat"] = "C";
                ASSERT_TRUE(t.add().ok());
            }
        }
        scope = new ThreadScope;
    }
    void TearDown() override {
        delete scope;
        setClock({});
        resetGlobals();
        setHashIterations(kDefaultIterations);
    }

    // A level with the given flags on (every other flag off).
    static void addLevel(const std::string& code, const std::vector<std::string>& on = {}, bool allOn = false) {
        Direct pwl("Pwlevel");
        db::Record& r = pwl.rec();
        r.clear();
        r["PWL:LevelCode"] = code;
        r["PWL:DESCRIPTION"] = "Level " + code;
        for (int f = r.field("PWL:EDITTYPE"); f < r.fieldCount(); ++f) r.setNum(f, allOn ? 1 : 0);
        for (const auto& flag : on) r[flag] = 1;
        ASSERT_TRUE(pwl.t.add().ok());
    }
    static void addAccount(const std::string& user, const std::string& level, const std::string& password) {
        Direct pas("Password");
        pas.rec().clear();
        pas.rec()["PAS:USERID"] = user;
        pas.rec()["PAS:Level"] = level;
        pas.rec()["PAS:PASSWORD"] = hashPassword(password);
        ASSERT_TRUE(pas.t.add().ok());
    }
    static void addActivity(const std::string& user, const std::string& level, int32_t date, int32_t time) {
        Direct act("Activity");
        act.rec().clear();
        act.rec()["ACT:USERID"] = user;
        act.rec()["ACT:LEVEL"] = level;
        act.rec()["ACT:DATE"] = date;
        act.rec()["ACT:TIME"] = time;
        ASSERT_TRUE(act.t.add().ok());
    }
    static void addHistory(const std::string& user, const std::string& level, int32_t logonDate, int32_t logonTime,
                           int32_t logoutDate = 0, int32_t logoutTime = 0) {
        Direct his("HistAct");
        db::Record& r = his.rec();
        r.clear();
        r["HIS:UserID"] = user;
        r["HIS:Level"] = level;
        r["HIS:LogonDate"] = logonDate;
        r["HIS:LogonTime"] = logonTime;
        r["HIS:LOGOUTDATE"] = logoutDate;
        r["HIS:LogoutTime"] = logoutTime;
        ASSERT_TRUE(his.t.add().ok());
    }
    // The texts of the messages shown since the last call.
    static std::vector<std::string> messages() {
        std::vector<std::string> out;
        for (const auto& m : AppErrors().history()) out.push_back(m.text);
        AppErrors().clearHistory();
        return out;
    }
};

// Makes every INSERT, UPDATE or DELETE (`event`) of a table file fail from
// now on, as a write refused by the storage would.
inline void refuseWrites(const char* label, const char* event) {
    const auto& def = dict::findTable(label)->def;
    { Direct make(label); }  // the file exists
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(def.fileName().c_str(), &db), SQLITE_OK);
    if (def.encrypted) {
        ASSERT_EQ(sqlite3_key(db, "abcdefgh", 8), SQLITE_OK);
    }
    const std::string sql = std::string("CREATE TRIGGER refuse_") + event + " BEFORE " + event +
                            " ON data BEGIN SELECT RAISE(ABORT, 'refused for the test'); END;";
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    const std::string text = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// A message text as shown ("|" becomes a line break).
inline std::string shown(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '|') c = '\n';
    return s;
}

}  // namespace qm::frame::test
