// The projection of the next financial year: for a register of assets it
// must give, to the cent, what the month ends of that year then post; it
// leaves out what is disposed of or closed, keeps the previous projection
// when it fails, and sets the company's next-year dates.
#include <map>

#include "deptest.h"
#include "qm/dep/monthend.h"
#include "qm/dep/projection.h"
#include "qm/dict/fields.h"

using namespace qm;
using namespace qm::dep;
using namespace qm::dep::test;
using namespace qm::dict::fields;

namespace {

// The projection program has the projection program's tables; the month
// ends run on the same table objects.
class ProjectionTest : public PeriodRunTest {
protected:
    void prepareFolder() override {
        dict::setProgram(dict::Program::Elsquith);
        PeriodRunTest::prepareFolder();
    }
    void TearDown() override {
        PeriodRunTest::TearDown();
        dict::setProgram(dict::Program::Tarnwick);
    }
    const int32_t lastYearEnd = monthEnd(2023, 12);

    void monthEnds(int from, int to) {
        for (int m = from; m <= to; ++m) {
            MonthEndRun run;
            ASSERT_TRUE(run.start(monthEnd(2024, m), lastYearEnd)) << m;
            ASSERT_TRUE(run.finish()) << m;
        }
    }
    bool project() {
        ProjectionRun run;
        bool ok = run.start() && run.finish();
        showRefusal(run);
        return ok;
    }
    static std::map<std::string, db::Record> forecast() {
        std::map<std::string, db::Record> out;
        for (auto& r : allRecords("Forecast")) out.emplace(std::string(r.text(FOR::AssetNo)), r);
        return out;
    }
    static std::map<std::string, Decimal> amounts() {
        std::map<std::string, Decimal> out;
        for (auto& [no, r] : forecast()) out[no] = r.dec(FOR::DEPFORECAST);
        return out;
    }
};

std::vector<AssetSpec> registerOfAssets() {
    const int32_t y2020 = ymd(2020, 1, 1);
    return {
        // straight line, all year
        {.no = "SL", .depRate = "10", .depStart = y2020, .purPrice = "12345.67", .depMth = "102.88",
         .depPrior = "4000"},
        // reducing balance
        {.no = "RB", .depMtd = "R", .depRate = "25", .depStart = y2020, .purPrice = "9999.99", .depPrior = "3210.55"},
        // reaches its scrap value in the spring, then posts 0
        {.no = "SCRAP", .depRate = "20", .depStart = y2020, .purPrice = "6000", .scrapVal = "500",
         .depMth = "91.67", .depPrior = "5100"},
        // reducing balance stopped at its scrap value during the year
        {.no = "RBSCRAP", .depMtd = "R", .depRate = "40", .depStart = y2020, .purPrice = "2000", .scrapVal = "1500",
         .depPrior = "380"},
        // starts in the middle of the year, with allowances from then on
        {.no = "MIDYEAR", .depRate = "33.33", .depStart = ymd(2024, 6, 15), .purPrice = "4800", .caMtd = "R2",
         .taxValue = "4800", .initRate = "20", .caRate = "25", .caStart = ymd(2024, 6, 15)},
        {.no = "RBMID", .depMtd = "R", .depRate = "30", .depStart = ymd(2024, 9, 1), .purPrice = "1500"},
        // no rate: projected as 0
        {.no = "NORATE", .depStart = y2020, .purPrice = "700"},
        // left out: disposed of, closed
        {.no = "GONE", .depRate = "10", .depStart = y2020, .purPrice = "5000", .disposal = "SAL",
         .dispDate = ymd(2023, 11, 30)},
        {.no = "SHUT", .depRate = "10", .depStart = y2020, .purPrice = "5000", .status = "C"},
    };
}

TEST_F(ProjectionTest, EqualsTheYearsMonthEndsToTheCent) {
    addAssets(registerOfAssets());
    addPeriods(2024);
    // A stale projection of an asset no longer in the register goes.
    addRecord("Forecast", {{"FOR:AssetNo", "OLD"}, {"FOR:DEPFORECAST", "99.00"}});

    ASSERT_TRUE(project());
    const auto atYearStart = amounts();
    monthEnds(1, 3);
    // Projected again a quarter in: the closed months count as posted.
    ASSERT_TRUE(project());
    const auto afterAQuarter = amounts();
    monthEnds(4, 12);

    std::map<std::string, Decimal> posted;
    for (auto& a : allRecords("Asset")) {
        const std::string no(a.text(ASS::AssetNo));
        if (no != "GONE" && no != "SHUT") posted[no] = a.dec(ASS::DepYtd);
    }
    EXPECT_EQ(atYearStart, posted);
    EXPECT_EQ(afterAQuarter, posted);
    // The scrap cases did stop during the year, the mid-year ones did start.
    EXPECT_EQ(posted["SCRAP"], dec("400.00"));
    EXPECT_EQ(posted["RBSCRAP"], dec("120.00"));
    EXPECT_GT(posted["MIDYEAR"], Decimal());
    EXPECT_EQ(posted["NORATE"], Decimal());
}

TEST_F(ProjectionTest, CarriesTheAssetsCodesAndSetsTheNextYearsDates) {
    addAssets({{.no = "A1", .depRate = "12", .depStart = ymd(2020, 1, 1), .purPrice = "1200"}});
    {
        db::Table t(dict::findTable("Asset")->def);
        ASSERT_TRUE(t.open());
        ASSERT_TRUE(t.setPhysical());
        ASSERT_TRUE(t.next());
        t.rec()[ASS::Location] = "LOC9";
        ASSERT_TRUE(t.put());
    }
    // A financial year from April to March.
    db::Table per(dict::findTable("Period")->def);
    ASSERT_TRUE(per.open());
    for (int p = 1; p <= 12; ++p) {
        per.rec().clear();
        per.rec()[PER::MONTH] = monthEnd(2024, 3 + p);
        per.rec()[PER::PERIOD] = p;
        per.rec()[PER::STATUS] = "O";
        ASSERT_TRUE(per.add());
    }
    per.close();

    ASSERT_TRUE(project());
    const auto fc = forecast();
    ASSERT_EQ(fc.size(), 1u);
    const db::Record& r = fc.at("A1");
    EXPECT_EQ(r.text(FOR::Type), "TY");
    EXPECT_EQ(r.text(FOR::Category), "CAT");
    EXPECT_EQ(r.text(FOR::Branch), "BR1");
    EXPECT_EQ(r.text(FOR::Location), "LOC9");
    EXPECT_EQ(r.text(FOR::CostCtr), "CC1");
    EXPECT_EQ(r.dec(FOR::DEPFORECAST), dec("144.00"));
    const db::Record com = allRecords("Company").front();
    EXPECT_EQ(com.num(COM::NEXTFYSTART), ymd(2024, 4, 1));
    EXPECT_EQ(com.num(COM::NEXTFYEND), ymd(2025, 3, 31));
}

TEST_F(ProjectionTest, AFailureOrARefusalKeepsThePreviousProjection) {
    addAssets(registerOfAssets());
    addPeriods(2024);
    ASSERT_TRUE(project());
    const auto before = amounts();
    ASSERT_FALSE(before.empty());

    // Planted failure at the very end: the company record is gone.
    {
        db::Table com(dict::findTable("Company")->def);
        ASSERT_TRUE(com.open());
        ASSERT_TRUE(com.setPhysical());
        ASSERT_TRUE(com.next());
        ASSERT_TRUE(com.erase());
    }
    addAssets({{.no = "NEW", .depRate = "10", .depStart = ymd(2020, 1, 1), .purPrice = "100"}});
    EXPECT_FALSE(project());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Depreciation Projection");
    EXPECT_NE(shown[0].text.find("previous projection has been left"), std::string::npos) << shown[0].text;
    EXPECT_EQ(amounts(), before);

    // Every month closed: the year end comes first.
    resetPeriods(2024, 13);
    clearShown();
    EXPECT_FALSE(project());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find("Run the year end first"), std::string::npos) << shown[0].text;
    EXPECT_EQ(amounts(), before);
}

}  // namespace
