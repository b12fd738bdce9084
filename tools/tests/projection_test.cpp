// The projection program as the main program starts it: the logon, then
// its progress window and the outcome in a message; Cancel keeps the
// previous table, and a level without the projection right projects nothing.
#include <gtest/gtest.h>

#include "qm/db/config.h"
#include "qm/dep/projection.h"
#include "qm/dict/fields.h"
#include "qm/frame/install.h"
#include "qm/frame/password.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/datafolder.h"
#include "qm/test/tempdir.h"
#include "qm/tools/projection.h"
#include "qm/ui/headless.h"

using namespace qm;
using namespace qm::test;
using namespace qm::dict::fields;
using ui::Script;

namespace {

// Each test starts from one company, the twelve periods of 2024, two assets, a single forecast row
// and two users. gtest builds a new fixture object per test, so no test sees rows another one
// projected.
class ProjectionProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the first table is opened. It is held outside the fixture, so TearDown has to
        // set it again.
        db::setOwnerPassword("abcdefgh");
        db::TableDef def = dict::findTable("Company")->def;
        // def is a copy, so createIfMissing applies to this table object and leaves the
        // dictionary's own entry unchanged.
        def.createIfMissing = true;
        db::Table com(def);
        ASSERT_TRUE(com.open());
        com.rec().clear();
        com.rec()[COM::Name] = "Test Company";
        ASSERT_TRUE(com.add());
        std::vector<int> months = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        addRecords("Period", months, [](db::Record& r, int m) {
            r[PER::MONTH] = monthEnd(2024, m);
            r[PER::PERIOD] = m;
            r[PER::STATUS] = "O";
        });
        std::vector<const char*> nos = {"A1", "A2"};
        addRecords("Asset", nos, [](db::Record& r, const char* no) {
            fillAssetDefaults(r, no);
            r[ASS::DepMtd] = "S";
            r[ASS::DepRate] = dec("10");
            r[ASS::DepStart] = ymd(2020, 1, 1);
            r[ASS::PurPrice] = dec("1200");
        });
        // A marker for the previous projection: it must be gone after a completed run and still
        // there after a cancelled or refused one.
        addRecord("Forecast", {{"FOR:AssetNo", "OLD"}});
        // The master, whose level has every right, and a clerk on a level
        // without the projection's.
        ASSERT_EQ(frame::ensureMasterAccount("Boss", "Secret1").error, "");
        addRecord("Pwlevel", {{"PWL:LevelCode", "5"}, {"PWL:DESCRIPTION", "Clerk"}});
        // Uses the master's password, because logOn types the same one for either user. The record
        // holds its hash, not the typed text.
        addRecord("Password", {{"PAS:USERID", "clerk"}, {"PAS:Level", "5"}, {"PAS:PASSWORD", frame::hashPassword("Secret1")}});
    }
    // Returns the script it was given, so a test can chain the windows that follow the logon.
    static Script& logOn(Script& s, const char* user) {
        return s.window("Verifying Password")
            .type("?USERID", user)
            .type("?PWORD1", "Secret1")
            .press("?OKBUTTON")
            .message("", "Password confirmed, press OK to proceed", Button::Ok);
    }
    void TearDown() override {
        dict::setProgram(dict::Program::Tarnwick);
        db::setOwnerPassword("");
    }
    // Reads the table back as "asset amount" strings. The tests compare whole vectors, so row
    // order and count matter too.
    static std::vector<std::string> projected() {
        std::vector<std::string> out;
        for (auto& r : allRecords("Forecast"))
            out.push_back(std::string(r.text(FOR::AssetNo)) + " " + r.toText(FOR::DEPFORECAST));
        return out;
    }
    // As a member it exists before SetUp opens any table and outlasts TearDown.
    TempDataDir dir;
};

TEST_F(ProjectionProgramTest, ProjectsUnderItsProgressWindowAndSaysSo) {
    Script s;
    logOn(s, "Boss")
        .window("Progress...")
        .message("Depreciation Projection",
                 "The depreciation of the next financial year has been projected for 2 assets.", Button::Ok);
    ui::HeadlessBackend backend(s);
    EXPECT_EQ(tools::runProjection(backend), 0);
    // 1200 at a rate of 10 gives 120.00 for each asset. OLD is absent, so the run replaces the
    // rows instead of adding to them.
    EXPECT_EQ(projected(), (std::vector<std::string>{"A1 120.00", "A2 120.00"}));
}

TEST_F(ProjectionProgramTest, CancelKeepsThePreviousProjection) {
    Script s;
    logOn(s, "Boss")
        .window("Progress...")
        .press("?PROGRESS:CANCEL")
        .message("Depreciation Projection",
                 "The projection was cancelled. The previous projection has been kept.", Button::Ok);
    ui::HeadlessBackend backend(s);
    EXPECT_EQ(tools::runProjection(backend), 1);
    // The amount reads 0.00 because SetUp filled in only the asset number.
    EXPECT_EQ(projected(), (std::vector<std::string>{"OLD 0.00"}));
}

TEST_F(ProjectionProgramTest, ALevelWithoutTheProjectionRightProjectsNothing) {
    Script s;
    // The logon itself succeeds and the refusal comes next, with no progress window in between.
    logOn(s, "clerk").message("Depreciation Projection",
                              "Your level may not run the depreciation projection: nothing has been projected.",
                              Button::Ok);
    ui::HeadlessBackend backend(s);
    // Cancelling also returns 1, so only the message tells the two outcomes apart.
    EXPECT_EQ(tools::runProjection(backend), 1);
    EXPECT_EQ(projected(), (std::vector<std::string>{"OLD 0.00"}));
}

}  // namespace
