#pragma once
// Shared by the depreciation tests and their helper program: a data folder
// with the files that must exist, the calling thread's table objects, and
// short ways to add and read assets, periods and schedule records.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/decimal.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/dep/run.h"
#include "qm/errors.h"
#include "qm/test/assetbuilder.h"
#include "qm/test/datafolder.h"

namespace qm::dep::test {

// Shows what refused or stopped a run, as its window does.
template <class Run>
void showRefusal(const Run& run) {
    if (run.refusal()) dep::show(*run.refusal());
}

inline constexpr const char* kOwnerPassword = "abcdefgh";

// Creates the two tables that are never created on opening (the company
// record is what a data folder gets when it is prepared).
inline void prepareDataFolder() {
    db::setOwnerPassword(kOwnerPassword);
    for (const char* label : {"ColorSch", "Company"}) {
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;
        db::Table t(def);
        if (!t.open()) throw std::runtime_error(std::string("cannot create ") + label);
        if (std::string(label) == "Company" && t.records() == 0) {
            t.rec().clear();
            t.rec()["COM:Name"] = "Test Company";
            t.rec()["COM:DateFormat"] = "C";
            if (!t.add()) throw std::runtime_error("cannot add the company record");
        }
    }
}

using qm::test::addAssets;
using qm::test::addRecord;
using qm::test::allRecords;
using qm::test::assetRecord;
using qm::test::AssetSpec;
using qm::test::dec;
using qm::test::fillAsset;
using qm::test::monthEnd;
using qm::test::ThreadScope;
using qm::test::ymd;

// Twelve periods, period n ending at the end of month n of `year`; periods
// before `firstOpen` closed.
inline void addPeriods(int year, int firstOpen = 1) {
    db::Table t(dict::findTable("Period")->def);
    if (!t.open()) throw std::runtime_error("cannot open Period");
    for (int m = 1; m <= 12; ++m) {
        t.rec().clear();
        t.rec()["PER:MONTH"] = monthEnd(year, m);
        t.rec()["PER:PERIOD"] = m;
        t.rec()["PER:STATUS"] = m < firstOpen ? "C" : "O";
        if (!t.add()) throw std::runtime_error("cannot add period");
    }
}

// The values of one field over every record of a table, in file order.
inline std::vector<std::string> column(const char* label, const char* field) {
    std::vector<std::string> out;
    for (auto& r : allRecords(label)) out.push_back(r.toText(r.field(field)));
    return out;
}

}  // namespace qm::dep::test
