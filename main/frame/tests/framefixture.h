#pragma once
// Shared by the frame tests: a data folder with the files that must exist,
// the calling thread's table objects, cleared program-wide values, a fixed
// clock, a cheap hash cost, and short ways to add and read the security
// tables.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/db/datafolder.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/password.h"
#include "qm/frame/sessionowner.h"
#include "qm/test/datafolder.h"
#include "qm/test/otherprocess.h"
#include "qm/test/tablelock.h"
#include "qm/test/tempdir.h"
#include "securitydata.h"

namespace qm::frame::test {

inline constexpr int kCheapIterations = 1000;
inline const int32_t kToday = dayNumber(2024, 3, 5);
inline const int32_t kNow = timeOf(9, 30, 15);

using qm::test::ThreadScope;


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

// Another program of the system, a process of its own: it holds the data
// folder and, when asked, the logon of a user, until it is killed.
class OtherStation : public qm::test::OtherProcess {
public:
    OtherStation(const std::string& folder, bool loggedOn, std::string_view user = "clerk")
        : OtherProcess([=] {
              static db::FolderLock hold;
              return hold.shared(folder).ok() && (!loggedOn || holdSession(user).ok());
          }) {}
};

// Another program that holds the table file of `label`, a process of its
// own: for all of it, or for reading (in the middle of a walk of the table,
// so that a write of the table cannot be committed), until it is killed.
class TableHolder : public qm::test::OtherProcess {
public:
    TableHolder(const char* label, qm::test::TableLock::Hold hold)
        : OtherProcess([def = dict::findTable(label)->def, hold] {
              try {
                  // The tests' owner password; held until the process is killed.
                  new qm::test::TableLock(def.fileName(), 50, def.encrypted ? "abcdefgh" : "", hold);
                  return true;
              } catch (const std::exception&) {
                  return false;
              }
          }) {}
};

// A process that only reads the data folder and holds a read lock on the
// whole of its lock file, until it is killed.
class LockFileReader : public qm::test::OtherProcess {
public:
    explicit LockFileReader(const std::filesystem::path& file)
        : OtherProcess([file] {
              const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
              struct flock l {};
              l.l_type = F_RDLCK;
              l.l_whence = SEEK_SET;
              return fd >= 0 && ::fcntl(fd, F_SETLK, &l) == 0;
          }) {}
};

}  // namespace qm::frame::test
