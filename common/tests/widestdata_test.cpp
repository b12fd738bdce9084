// The report tests' widest data: a code that a table only copies (the
// asset's type and branch in its depreciation records) is widened as the
// code field it copies, even where no record of that field holds it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qm/common/test/reportfixture.h"
#include "qm/common/test/widestcodes.h"

namespace qm::common::test {
namespace {

class WidestDataTest : public ReportTest {
protected:
    // The texts of `field` in the records of `table`, in the order stored.
    static std::vector<std::string> texts(const char* table, const char* field) {
        db::Table t(dict::findTable(table)->def);
        std::vector<std::string> out;
        if (!t.open() || !t.setPhysical()) return out;
        const int f = t.rec().field(field);
        while (t.next()) out.push_back(trimmedText(t.rec(), f));
        return out;
    }
};

// Depreciation records whose type, branch and asset no record of the
// types, branches or assets holds: the lowest (or highest) of each becomes
// all "W" at the width of the field it copies, the others keep their text
// in front, filled with "W".
TEST_F(WidestDataTest, ACodeOnlyCopiedIsWidenedAsTheCodeFieldItCopies) {
    struct Case {
        const char* rename;
        std::function<void()> widen;
        std::vector<std::string> types, branches, assets;
    } cases[] = {
        {"the lowest", [] { widenToTheWidestCodes(); }, {"WWWW", "VEHW"}, {"WWWWWW", "BR2WWW"},
         {"WWWWWWWWWWWWWWWW", "B1WWWWWWWWWWWWWW"}},
        {"the highest",
         [] {
             renameTheHighestCodeOfEachField();
             widenData();
         },
         {"FURN", "WWWW"}, {"BR1WWW", "WWWWWW"}, {"A1WWWWWWWWWWWWWW", "WWWWWWWWWWWWWWWW"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rename);
        for (const fw::TableSpec& spec : dict::allTables()) {
            db::Table t(spec.def);
            if (!t.fileExists() || !t.open()) continue;
            while (t.setPhysical() && t.next()) ASSERT_TRUE(t.erase());
        }
        Adder depn("Depn");
        depn.add({{"DEP:AssetNo", "A1"}, {"DEP:Type", "FURN"}, {"DEP:Branch", "BR1"}, {"DEP:Amount", "10.00"}});
        depn.add({{"DEP:AssetNo", "B1"}, {"DEP:Type", "VEH"}, {"DEP:Branch", "BR2"}, {"DEP:Amount", "20.00"}});
        c.widen();
        EXPECT_EQ(texts("Depn", "DEP:Type"), c.types);
        EXPECT_EQ(texts("Depn", "DEP:Branch"), c.branches);
        EXPECT_EQ(texts("Depn", "DEP:AssetNo"), c.assets);
    }
}

// Each field taken as a copy is a text field of the dictionary no wider
// than the code field it copies, so that all "W" at its width is a code the
// code field can hold; the copies the dictionary links through another copy
// count too (the allowance history's asset number, through the asset's
// allowance record).
TEST_F(WidestDataTest, EachCopiedCodeFieldIsATextNoWiderThanTheCodeItCopies) {
    std::vector<std::string> wrong;
    for (const auto& [copy, code] : copiedCodeFields()) {
        const db::FieldDef *c = nullptr, *of = nullptr;
        for (const fw::TableSpec& spec : dict::allTables())
            for (const db::FieldDef& f : spec.def.fields) {
                if (f.name == copy) c = &f;
                if (f.name == code) of = &f;
            }
        if (!c || !of || !c->isText() || c->size > of->size) wrong.push_back(copy + " " + code);
    }
    EXPECT_EQ(wrong, std::vector<std::string>{});
    for (const auto& [copy, code] : std::vector<std::pair<std::string, std::string>>{
             {"ASS:Type", "TYP:Code"}, {"DEP:Type", "TYP:Code"}, {"CAT:Type", "TYP:Code"},
             {"CAP:AssetNo", "ASS:AssetNo"}, {"DEP:Branch", "BRA:Code"}, {"TFL:ToLoc", "LOC:Code"}})
        EXPECT_EQ(copiedCodeFields().count(copy) ? copiedCodeFields().at(copy) : "", code) << copy;
}

}  // namespace
}  // namespace qm::common::test
