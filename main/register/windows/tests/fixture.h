#pragma once
// Shared by the tests of the register's windows: a data folder with the
// company record, every thread of a scripted run with its table objects,
// cleared program-wide values, simple code-table lookups registered under
// the names the windows call, and short ways to add and read records.
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "qm/datetime.h"
#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/handdown.h"
#include "qm/dict/setup.h"
#include "qm/dict/tables.h"
#include "qm/errors.h"
#include "qm/frame/globals.h"
#include "qm/frame/procedures.h"
#include "qm/reg/windows.h"
#include "qm/settings.h"
#include "qm/test/tempdir.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"

namespace regwtest {

using namespace qm;
using namespace qm::ui;

using Lines = std::vector<std::string>;

// A table file opened directly, for setting up and checking.
struct Direct {
    db::Table t;
    explicit Direct(const char* label) : t(dict::findTable(label)->def) {
        if (!t.open()) throw std::runtime_error(std::string("cannot open ") + label);
    }
    std::vector<db::Record> all() {
        std::vector<db::Record> out;
        EXPECT_TRUE(t.setPhysical().ok());
        while (t.next()) out.push_back(t.rec());
        return out;
    }
};

inline std::string text(const db::Record& r, const char* field) {
    std::string s(r.text(r.field(field)));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
inline std::string amount(const db::Record& r, const char* field) { return r.dec(r.field(field)).toString(); }

// Adds one record; fields by name, values as text.
inline void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
    Direct d(label);
    d.t.rec().clear();
    for (const auto& [f, v] : fields) d.t.rec().fromText(d.t.rec().field(f), v);
    if (db::Status st = d.t.add(); !st) throw std::runtime_error(std::string("cannot add to ") + label + ": " + st.text);
}

inline std::vector<db::Record> records(const char* label) { return Direct(label).all(); }

// The records of one asset in a table, in file order.
inline std::vector<db::Record> recordsOf(const char* label, const char* assetField, const std::string& no) {
    std::vector<db::Record> out;
    for (auto& r : records(label))
        if (text(r, assetField) == no) out.push_back(r);
    return out;
}

inline std::string day(int y, int m, int d) { return std::to_string(dayNumber(y, m, d)); }

// A list's rows, each its cells without the blanks around them joined by "|".
inline Lines rowsOf(const Window& w, std::string_view id = "?BROWSE:1") {
    Lines out;
    for (const auto& r : w.control(id).rows) {
        std::string line;
        for (std::size_t i = 0; i < r.cells.size(); ++i) {
            std::string cell = r.cells[i];
            while (!cell.empty() && cell.back() == ' ') cell.pop_back();
            while (!cell.empty() && cell.front() == ' ') cell.erase(cell.begin());
            line += (i ? "|" : "") + cell;
        }
        out.push_back(line);
    }
    return out;
}
// The first cells of a list's rows.
inline Lines firstCells(const Window& w, std::string_view id = "?BROWSE:1") {
    Lines out;
    for (const auto& line : rowsOf(w, id)) out.push_back(line.substr(0, line.find('|')));
    return out;
}
// A control's text without the blanks around it.
inline std::string shown(const Window& w, std::string_view id) {
    std::string s = w.text(id);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// The code-table lookups the windows call, for the tests: a table's codes
// and descriptions in code order, with Select and Exit.
inline void lookupBrowse(const char* label, const char* key, const char* code, const char* desc) {
    WindowDef d{.title = std::string("Select ") + label, .at = {0, 0, 200, 150}};
    d.controls = {list("?BROWSE:1", {4, 4, 192, 110},
                       {ListColumn{.header = "Code", .width = 60}, ListColumn{.header = "Description", .width = 120}}),
                  button("?SELECT:2", "&Select", {90, 124, 50, 16}), button("?CLOSE", "E&xit", {144, 124, 50, 16})};
    fw::Access(label).UseFile(fw::UseRequest::Initialise);
    wnd::BrowseControls c;
    c.insert.clear();
    c.change.clear();
    c.remove.clear();
    wnd::BrowseWindow w(std::string("Lookup") + label, std::move(d), label, c);
    db::Record& rec = fw::Access(label).rec();
    w.browse.addColumn(rec, code);
    w.browse.addColumn(rec, desc);
    w.browse.addSort({fw::ViewOrder::byKey(key), {}, fw::Locator::None});
    w.Run();
}

inline const std::vector<std::string>& lookupNames() {
    static const std::vector<std::string> names = {"ViewType",       "ViewLocation", "ViewCategory",
                                                   "ViewBranch",     "ViewCostCentre", "ViewVendor",
                                                   "ViewAcquisition", "ViewTaxCategory", "ViewChart"};
    return names;
}

class RegisterWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        db::setOwnerPassword("abcdefgh");
        frame::resetGlobals();
        AppErrors().clearHistory();
        AppIni().init(dir.path() / "tarnwick.INI");
        {
            db::TableDef def = dict::findTable("Company")->def;
            def.createIfMissing = true;
            db::Table t(def);
            ASSERT_TRUE(t.open().ok());
            t.rec().clear();
            t.rec()["COM:Name"] = "Tarnwick Holdings Ltd";
            t.rec()["COM:ORIGCURRENCY"] = "USD";
            t.rec()["COM:DateFormat"] = "C";
            t.rec()["COM:TelFormat"] = "I";
            ASSERT_TRUE(t.add().ok());
        }
        frame::globals().GLO_OrigCurrency = "USD";
        frame::globals().GLO_HOMECURRENCY = "GBP";
        dict::handDownToRuntime();
        frame::procedures().add("ViewCategory",
                                [] { lookupBrowse("Category", "CAT:CodeKey", "CAT:Code", "CAT:Description"); });
        frame::procedures().add("ViewTaxCategory",
                                [] { lookupBrowse("TaxCat", "TAX:TaxCodeKey", "TAX:Code", "TAX:Desc"); });
        frame::procedures().add("ViewLocation",
                                [] { lookupBrowse("Location", "LOC:CodeKey", "LOC:Code", "LOC:Desctription"); });
        frame::procedures().add("ViewBranch", [] { lookupBrowse("Branch", "BRA:CodeKey", "BRA:Code", "BRA:Desc"); });
        frame::procedures().add("ViewChart",
                                [] { lookupBrowse("Chart", "CHA:KeyAcctCode", "CHA:AcctCode", "CHA:Description"); });
    }
    void TearDown() override {
        for (const auto& n : lookupNames()) frame::procedures().add(n, {});
        setThreadHooks({}, {});
        frame::resetGlobals();
        db::setOwnerPassword("");
    }

    static void setCompany(const char* field, const std::string& value) {
        db::Table t(dict::findTable("Company")->def);
        ASSERT_TRUE(t.open().ok());
        ASSERT_TRUE(t.setPhysical().ok());
        ASSERT_TRUE(t.next().ok());
        t.rec()[field] = value;
        ASSERT_TRUE(t.put().ok());
    }

    qm::test::TempDataDir dir;
};

// Runs a script and fails the test with the runtime's own explanation.
#define EXPECT_SCRIPT_OK(script, proc)                        \
    do {                                                      \
        std::string why_ = ::qm::ui::runScript(script, proc); \
        EXPECT_EQ(why_, "");                                  \
    } while (0)

}  // namespace regwtest
