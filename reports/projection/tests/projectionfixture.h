#pragma once
// The register the projection report tests run on: a small register whose
// projection the projection run itself writes, then changed the way a
// register changes after its projection (an asset moved to another branch,
// one disposed of, one deleted).
#include <set>
#include <algorithm>
#include <cstdint>

#include "qm/common/reportfamily.h"
#include "qm/common/test/reportfixture.h"
#include "qm/common/test/schedulefixture.h"
#include "qm/datetime.h"
#include "qm/dep/projection.h"
#include "qm/dict/fields.h"
#include "qm/projection/projection.h"

namespace qm::projection::test {

inline Decimal d(const char* s) { return Decimal::parse(s); }

class ProjectionReportTest : public common::test::ReportTest {
protected:
    void SetUp() override {
        dict::setProgram(dict::Program::Elsquith);
        ReportTest::SetUp();
        // The framed grand total sets its projection's caption a little
        // above the sum: one line.
        lineTops = report::LineTops::WithinHalfALine;
        common::test::addScheduleCodes("Chairs", "TY");
        // L9 has no record of its own.
        common::test::addPlaces();
        add("Location", {{"LOC:Code", "L2"}, {"LOC:Desctription", "Floor Two"}});
        add("CostCtr", {{"COS:Code", "CC123"}, {"COS:Description", "Sales"}});
        common::test::addCurrencies("2");
        //     no      type  cat   branch loc   cost     grp  price      rate  scrap   priceOC    exrate
        asset("A001", "TY", "C1", "BR1", "L1", "CC1", "N", "12000.00", "10", "400.00", "3000.00", "4");
        asset("A002", "TY", "C2", "BR1", "L2", "CC123", "N", "6000.00", "20", "0", "6000.00", "0");
        asset("A003", "VE", "C1", "BR2", "L9", "CC1", "P", "2400.00", "25", "100.00", "1200.00", "2");
        asset("A004", "VE", "C2", "BR2", "L1", "CC123", "N", "3000.00", "10", "0", "3000.00", "1");
        asset("A005", "TY", "C1", "BR1", "L1", "CC1", "N", "1000.00", "10", "0", "1000.00", "1");
        asset("A006", "TY", "C1", "BR1", "L1", "CC1", "N", "500.00", "10", "0", "500.00", "1");
        common::test::addPeriods(2024, 0);
        project();
        // Since the projection: A004 moved to the head office, A005 was
        // disposed of and A006 deleted.
        change("A004", "ASS:Branch", "BR1");
        change("A005", "ASS:Disposal", "SAL");
        erase("A006");

        common::SelectionGlobals& g = globals();
        g = common::SelectionGlobals{};
        for (const ProjectionOrder& o : orders())
            g.*o.from = "A", g.*o.to = std::string(std::size_t(std::min(o.width, 4)), 'Z');
        g.GloForexCode = "USD";
        g.GloForexRate = d("2");
        g.OrigCurrency = "MYR";
        g.GloClosingDate = dayNumber(2023, 12, 31);
        registerReports();
    }
    void TearDown() override {
        ReportTest::TearDown();
        dict::setProgram(dict::Program::Tarnwick);
    }
    // Each member, on all groups or (its name ending "Grp") one, writes the
    // elements of its list, compared as a set, or in the list's order for
    // the members `ordered` names.
    void expectEachWritesItsElements(const std::vector<std::pair<std::string, common::test::ElementList>>& cases,
                                     const std::set<std::string>& ordered = {}) {
        for (const auto& [procedure, list] : cases) {
            SCOPED_TRACE(procedure);
            globals().AssetGrp = std::string_view(procedure).ends_with("Grp") ? "N" : "A";
            const std::filesystem::path xml = savedAsXml(procedure);
            ASSERT_FALSE(xml.empty());
            EXPECT_EQ(common::test::elementListMismatches(xml, list, ordered.count(procedure) > 0),
                      std::vector<std::string>{});
        }
    }

    static void asset(const char* no, const char* type, const char* cat, const char* branch, const char* loc,
                      const char* cost, const char* group, const char* price, const char* rate, const char* scrap,
                      const char* priceOC, const char* exrate) {
        add("Asset", {{"ASS:AssetNo", no},
                      {"ASS:Description", std::string("Asset ") + no + " with a description longer than 32"},
                      {"ASS:Type", type},
                      {"ASS:Category", cat},
                      {"ASS:Branch", branch},
                      {"ASS:Location", loc},
                      {"ASS:CostCtr", cost},
                      {"ASS:FRSGroup", group},
                      {"ASS:DepMtd", "S"},
                      {"ASS:DepRate", rate},
                      {"ASS:DepStart", std::to_string(dayNumber(2020, 1, 1))},
                      {"ASS:PurDate", std::to_string(dayNumber(2020, 1, 1))},
                      {"ASS:EXPDATE", std::to_string(dayNumber(2026, 6, 30))},
                      {"ASS:PurPrice", price},
                      {"ASS:ScrapVal", scrap},
                      {"ASS:PurPriceOC", priceOC},
                      {"ASS:EXRATE", exrate},
                      {"ASS:AcctAdep", "ADEP"},
                      {"ASS:YearEnd", std::to_string(dayNumber(2023, 12, 31))},
                      {"ASS:Status", "O"}});
    }
    static void change(const char* no, const char* field, const char* value) {
        common::test::Adder a("Asset");
        db::Table& t = a.table();
        ASSERT_TRUE(t.setPhysical());
        while (t.next())
            if (t.rec().text(t.rec().field("ASS:AssetNo")) == no) {
                t.rec().fromText(t.rec().field(field), value);
                ASSERT_TRUE(t.put());
                return;
            }
        FAIL() << no;
    }
    static void erase(const char* no) {
        common::test::Adder a("Asset");
        db::Table& t = a.table();
        ASSERT_TRUE(t.setPhysical());
        while (t.next())
            if (t.rec().text(t.rec().field("ASS:AssetNo")) == no) {
                ASSERT_TRUE(t.erase());
                return;
            }
        FAIL() << no;
    }
    // The projection of the next financial year, as the main program's
    // Depreciation Projection command writes it.
    void project() { ASSERT_EQ(projectRegister(), 6); }
    // The same over whatever register the folder holds: the records it wrote
    // (none when the run was refused).
    static int64_t projectRegister() {
        dep::ProjectionRun run;
        const bool done = run.start() && run.finish();
        EXPECT_TRUE(done);
        return done ? run.written() : 0;
    }
};

inline int startingWith(const std::vector<std::string>& lines, const std::string& prefix) {
    return int(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

}  // namespace qm::projection::test
