#pragma once
// Setting up and reading the security tables directly in tests: a table file
// opened without the table objects, and short ways to add levels, accounts,
// active users and logon history.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "qm/db/table.h"
#include "qm/dict/tables.h"
#include "qm/frame/password.h"

namespace qm::frame::test {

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
        EXPECT_TRUE(t.setPhysical().ok());
        while (t.next()) out.push_back(t.rec());
        return out;
    }
};

// A level with the given flags on (every other flag off).
inline void addLevel(const std::string& code, const std::vector<std::string>& on = {}, bool allOn = false) {
    Direct pwl("Pwlevel");
    db::Record& r = pwl.rec();
    r.clear();
    r["PWL:LevelCode"] = code;
    r["PWL:DESCRIPTION"] = "Level " + code;
    for (int f = r.field("PWL:EDITTYPE"); f < r.fieldCount(); ++f) r.setNum(f, allOn ? 1 : 0);
    for (const auto& flag : on) r[flag] = 1;
    ASSERT_TRUE(pwl.t.add().ok());
}
inline void addAccount(const std::string& user, const std::string& level, const std::string& password) {
    Direct pas("Password");
    pas.rec().clear();
    pas.rec()["PAS:USERID"] = user;
    pas.rec()["PAS:Level"] = level;
    pas.rec()["PAS:PASSWORD"] = hashPassword(password);
    ASSERT_TRUE(pas.t.add().ok());
}
inline void addActivity(const std::string& user, const std::string& level, int32_t date, int32_t time) {
    Direct act("Activity");
    act.rec().clear();
    act.rec()["ACT:USERID"] = user;
    act.rec()["ACT:LEVEL"] = level;
    act.rec()["ACT:DATE"] = date;
    act.rec()["ACT:TIME"] = time;
    ASSERT_TRUE(act.t.add().ok());
}
inline void addHistory(const std::string& user, const std::string& level, int32_t logonDate, int32_t logonTime,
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

}  // namespace qm::frame::test
