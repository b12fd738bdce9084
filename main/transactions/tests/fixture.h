#pragma once
// Shared by the transaction windows' tests: a data folder with the company
// record, every thread of a scripted run with its table objects, the
// program's procedures registered (the transaction windows and the pickers
// and code-table browses they call), and short ways to add and read records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/codetables/codetables.h"
#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/settings.h"
#include "qm/reg/windows.h"
#include "qm/trans/posting.h"
#include "qm/trans/transactions.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"

namespace trtest {

using namespace qm;
using namespace qm::ui;

using Lines = std::vector<std::string>;

inline std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// Adds one record; fields by name, values as text.
inline void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    db::Table t(dict::findTable(label)->def);
    if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    t.rec().clear();
    for (const auto& [f, v] : fields) t.rec().fromText(t.rec().field(f), v);
    if (db::Status st = t.add(); !st) throw std::runtime_error(std::string("cannot add to ") + label + ": " + st.text);
}

// Chosen fields of every record of a table, joined by "|", in record order.
inline Lines stored(const char* label, std::initializer_list<const char*> fields) {
    db::Table t(dict::findTable(label)->def);
    if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    Lines out;
    EXPECT_TRUE(t.setPhysical().ok());
    while (t.next()) {
        std::string line;
        for (const char* f : fields) {
            const int i = t.rec().field(f);
            const db::FieldDef& d = t.rec().def().fields[i];
            line += (line.empty() && f == *fields.begin() ? "" : "|") +
                    (d.type == db::FieldType::Decimal ? t.rec().dec(i).toString(d.places)
                                                       : trim(t.rec().toText(i)));
        }
        out.push_back(line);
    }
    return out;
}

// A list's rows, each its cells without the blanks around them joined by "|".
inline Lines rowsOf(const Window& w, std::string_view id = "?BROWSE:1") {
    Lines out;
    for (const auto& r : w.control(id).rows) {
        std::string line;
        for (std::size_t i = 0; i < r.cells.size(); ++i) line += (i ? "|" : "") + trim(r.cells[i]);
        out.push_back(line);
    }
    return out;
}
inline Lines firstCells(const Window& w, std::string_view id = "?BROWSE:1") {
    Lines out;
    for (const auto& line : rowsOf(w, id)) out.push_back(line.substr(0, line.find('|')));
    return out;
}
inline std::string shown(const Window& w, std::string_view id) { return trim(w.text(id)); }

class TransactionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        frame::resetGlobals();
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "tarnwick.INI");
        for (const char* label : {"ColorSch", "Company"}) {
            db::TableDef def = dict::findTable(label)->def;
            def.createIfMissing = true;
            db::Table t(def);
            ASSERT_TRUE(t.open().ok());
        }
        add("Company", {{"COM:Name", "Tarnwick Holdings Ltd"}, {"COM:DateFormat", "C"}, {"COM:TelFormat", "I"}});
        setThreadHooks([](int) { dict::DictionarySetup(); }, [](int) { dict::DictionaryTeardown(); });
        codetables::registerCodeTables();
        reg::registerRegisterWindows();
        trans::registerTransactions();
    }
    void TearDown() override {
        setThreadHooks({}, {});
        frame::resetGlobals();
        db::setOwnerPassword("");
    }

    qm::test::TempDataDir dir;
};

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)                        \
    do {                                                      \
        std::string why_ = ::qm::ui::runScript(script, proc); \
        EXPECT_EQ(why_, "");                                  \
    } while (0)

}  // namespace trtest
