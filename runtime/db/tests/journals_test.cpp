// A program killed (SIGKILL) in the middle of a commit over two tables, and
// what the next program's start makes of the files it left in the folder.
#include "qm/db/journals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "itemdef.h"
#include "qm/db/datafolder.h"
#include "qm/db/table.h"
#include "qm/test/tempdir.h"

namespace fs = std::filesystem;
using namespace qm;
using namespace qm::db;

namespace {

TableDef otherDef() {
    TableDef d = itemDef();
    d.label = "Other";
    return d;
}

void addRows(const TableDef& def) {
    Table t(def);
    ASSERT_TRUE(t.open());
    for (int i = 1; i <= 2; ++i) {
        t.rec().clear();
        t.rec()["ITM:Code"] = "OLD" + std::to_string(i);
        t.rec()["ITM:No"] = i;
        ASSERT_TRUE(t.add());
    }
}

// The codes of a table's rows, read through the driver (which rolls a hot
// journal back first), and whether the file passes SQLite's own check.
std::string rowsOf(const TableDef& def) {
    Table t(def);
    if (Status st = t.open(); !st) return "cannot open: " + st.text;
    if (Status st = t.setOrder(t.keyIndex("ITM:CodeKey")); !st) return "cannot read: " + st.text;
    std::string out;
    while (t.next()) out += std::string(t.rec().text(0)) + " ";
    sqlite3* db = nullptr;
    std::string check = "not checked";
    if (sqlite3_open_v2(def.fileName().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out + check;
}

std::vector<std::string> namesContaining(const std::string& part) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator("."))
        if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace

// At each step of the commit where the files differ: every file the program
// made in the folder has the tables' mode (0640 masked by the umask); while
// it lives, the next program's start leaves its super-journal alone; once it
// is killed, the start removes the super-journal where no hot journal names
// it (no table was written yet), and keeps it where one does, for SQLite to
// remove as it rolls that table back. Either way both tables end whole, as
// they were before the commit, and no super-journal is left.
TEST(SuperJournalTest, ACommitKilledMidwayLeavesWholeTablesAndNoSuperJournal) {
    const struct {
        const char* step;
        mode_t umask;
        bool named;  // a hot journal names the super-journal when the program dies
    } cases[] = {{"super", 022, false}, {"journal", 022, true}, {"table", 077, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const mode_t oldMask = ::umask(c.umask);
        {
            test::TempDataDir dir;
            const TableDef item = itemDef(), other = otherDef();
            addRows(item);
            addRows(other);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::execl(QM_COMMIT_CHILD, QM_COMMIT_CHILD, c.step, (char*)nullptr);
                _exit(127);
            }
            ASSERT_GT(pid, 0);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
            ASSERT_TRUE(WIFSTOPPED(status)) << "the program ended with " << status;

            const std::vector<std::string> supers = namesContaining("-mj");
            ASSERT_EQ(supers.size(), 1u);
            EXPECT_EQ(namesContaining("-journal").size(), 2u);
            const fs::perms tables = fs::perms(0640 & ~c.umask);
            for (const auto& e : fs::directory_iterator(".")) {
                const std::string name = e.path().filename().string();
                // the lock file and the marks file have their own rule
                if (name == kFolderLockFile || name == kPresenceFile) continue;
                EXPECT_EQ(fs::symlink_status(e.path()).permissions(), tables) << name;
            }

            ASSERT_TRUE(openDataFolder(""));
            releaseDataFolder();
            EXPECT_TRUE(fs::exists(supers[0])) << "removed while its commit runs";

            ::kill(pid, SIGKILL);
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ASSERT_TRUE(openDataFolder(""));
            releaseDataFolder();
            EXPECT_EQ(fs::exists(supers[0]), c.named);

            EXPECT_EQ(rowsOf(item), "OLD1 OLD2 ok");
            EXPECT_EQ(rowsOf(other), "OLD1 OLD2 ok");
            EXPECT_EQ(namesContaining("-mj"), std::vector<std::string>{});
        }
        ::umask(oldMask);
    }
}
