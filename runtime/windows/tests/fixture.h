#pragma once
// Shared pieces of the window classes' tests: a data folder with the company
// record (in a table of the tests' own, named to the windows as a program
// names its company table) and a small code table, thread hooks that give every thread its
// table objects, and a browse and form pair over the code table as the
// code-table windows build them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qm/db/table.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/settings.h"
#include "qm/test/windowtest.h"
#include "qm/ui/headless.h"
#include "qm/ui/runtime.h"
#include "qm/wnd/browse.h"
#include "qm/wnd/form.h"
#include "qm/wnd/popup.h"

namespace wtest {

using namespace qm;
using namespace qm::ui;
using namespace qm::wnd;

// A code table: a unique code, a description, a kind that must be A or B
// (default A), a date and a telephone number.
inline const fw::TableSpec& codeSpec() {
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Code";
        s.def.prefix = "CODE";
        s.def.fields = {db::String("CODE:Code", 6), db::String("CODE:Desc", 20), db::String("CODE:Kind", 1),
                        db::Date("CODE:Since"), db::String("CODE:Tel", 20)};
        s.def.keys = {db::Key("CODE:CodeKey", {"CODE:Code"}, db::Unique),
                      db::Key("CODE:DescKey", {"CODE:Desc"}, db::Dup)};
        s.checks = {fw::FieldCheck{"CODE:Kind", fw::ChoiceCheck{"Kind", "]A[]B[", "'A','B'"}}};
        s.defaults = {{"CODE:Kind", "A"}};
        return s;
    }();
    return spec;
}

// The company table: the record the windows take their wallpaper and formats
// from.
inline const fw::TableSpec& companySpec() {
    static const fw::TableSpec spec = [] {
        fw::TableSpec s;
        s.def.label = "Firm";
        s.def.prefix = "FIRM";
        s.def.fields = {db::String("FIRM:Name", 40),      db::String("FIRM:FormWall", 3),
                        db::String("FIRM:ListWall", 3),   db::String("FIRM:OtherWall", 3),
                        db::String("FIRM:DateFormat", 1), db::String("FIRM:TelFormat", 1)};
        s.def.keys = {db::Key("FIRM:NameKey", {"FIRM:Name"}, db::Dup)};
        return s;
    }();
    return spec;
}

inline wnd::CompanyTable companyTable() {
    return {"Firm", "FIRM:NameKey", "FIRM:DateFormat", "FIRM:TelFormat", "FIRM:ListWall", "FIRM:FormWall",
            "FIRM:OtherWall"};
}

// ---- the browse and form pair over the code table ----

// How a test sets the pair up.
struct PairOptions {
    std::function<void(UpdateForm&)> form;      // adjusts the form before it runs
    std::function<void(BrowseWindow&)> browse;  // adjusts the browse before it runs
};

inline PairOptions& pairOptions() {
    static PairOptions o;
    return o;
}

struct CodeRow {
    std::string code, desc, kind = "A";
};

// Every test gets a fresh data folder with the company record (dates dd/mm/yyyy,
// international telephone numbers, form wallpaper F07) and its settings file.
class WindowsTest : public test::WindowTest {
protected:
    WindowsTest() : WindowTest("wtest.INI", {&companySpec(), &codeSpec()}) {}
    void SetUp() override {
        pairOptions() = {};
        setCompanyTable(companyTable());
        WindowTest::SetUp();
        makeCompany(true);
    }
    // The company file, with its one record unless `withRecord` is false.
    void makeCompany(bool withRecord) {
        db::TableDef def = companySpec().def;
        def.createIfMissing = true;
        db::Table t(def);
        ASSERT_TRUE(t.open().ok());
        if (!withRecord) return;
        auto& r = t.rec();
        r.clear();
        r["FIRM:Name"] = "Test Company";
        r["FIRM:FormWall"] = "F07";
        r["FIRM:DateFormat"] = "C";
        r["FIRM:TelFormat"] = "I";
        ASSERT_TRUE(t.add().ok());
    }

    // Changes the company record as another station would.
    void setCompany(const char* field, const char* value) {
        db::Table t(companySpec().def);
        ASSERT_TRUE(t.open().ok());
        ASSERT_TRUE(t.set("FIRM:NameKey").ok());
        ASSERT_TRUE(t.next().ok());
        t.rec()[field] = value;
        ASSERT_TRUE(t.put().ok());
    }

    void addCodes(const std::vector<CodeRow>& rows) {
        db::Table t(codeSpec().def);
        ASSERT_TRUE(t.open().ok());
        for (const auto& r : rows) {
            t.rec().clear();
            t.rec()["CODE:Code"] = r.code;
            t.rec()["CODE:Desc"] = r.desc;
            t.rec()["CODE:Kind"] = r.kind;
            ASSERT_TRUE(t.add().ok()) << r.code;
        }
    }

    // The stored records as "code desc" lines, in code order.
    std::vector<std::string> stored() {
        std::vector<std::string> out;
        db::Table t(codeSpec().def);
        EXPECT_TRUE(t.open().ok());
        EXPECT_TRUE(t.setOrder(t.keyIndex("CODE:CodeKey")).ok());
        while (t.next().ok())
            out.push_back(std::string(t.rec()["CODE:Code"].text()) + " " + std::string(t.rec()["CODE:Desc"].text()));
        return out;
    }

    // Changes a stored record's description as another station would.
    void changeElsewhere(const char* code, const char* desc) {
        db::Table t(codeSpec().def);
        ASSERT_TRUE(t.open().ok());
        t.rec()["CODE:Code"] = code;
        ASSERT_TRUE(t.get("CODE:CodeKey").ok());
        t.rec()["CODE:Desc"] = desc;
        ASSERT_TRUE(t.put().ok());
    }

    std::vector<MsgId> shownIds() {
        std::vector<MsgId> v;
        for (const auto& m : AppErrors().history()) v.push_back(m.id);
        return v;
    }

};

inline WindowDef codeFormDef() {
    auto& rec = fw::Access("Code").rec();
    return WindowDef{.title = "Update Code",
                     .help = "~AddCode",
                     .at = {10, 10, 200, 100},
                     .controls = {display("?ACTIONMESSAGE", "@s40", {}),
                                  prompt("?PROMPT:CODE", "&Code", {}),
                                  entry("?CODE:CODE", "@s6", {}, Var(rec, "CODE:Code")),
                                  prompt("?PROMPT:DESC", "&Description", {}),
                                  entry("?CODE:DESC", "@s20", {}, Var(rec, "CODE:Desc")),
                                  prompt("?PROMPT:KIND", "&Kind", {}),
                                  entry("?CODE:KIND", "@s1", {}, Var(rec, "CODE:Kind")),
                                  button("?OK", "&Save", {}).asDefault(),
                                  button("?CANCEL", "E&xit", {})}};
}

// The update form of the code table.
inline void UpdCode() {
    fw::FileManager& fm = fw::Access("Code");
    fm.UseFile(fw::UseRequest::Initialise);
    UpdateForm form("UpdCode", codeFormDef(), "Code");
    form.addRecall("?CODE:CODE", "CODE:Code");
    form.addRecall("?CODE:DESC", "CODE:Desc");
    if (pairOptions().form) pairOptions().form(form);
    form.Run();
}

// The list shows 6 rows in the headless backend.
inline WindowDef codeBrowseDef() {
    return WindowDef{.title = "Browse Code",
                     .help = "~BrowseCode",
                     .at = {0, 0, 260, 120},
                     .controls = {list("?BROWSE:1", {0, 0, 200, 70},
                                       {ListColumn{.header = "Code", .width = 31},
                                        ListColumn{.header = "Description", .width = 80}}),
                                  button("?SELECT:2", "&Select", {}),
                                  button("?INSERT:3", "&Add", {}),
                                  button("?CHANGE:3", "&Change", {}),
                                  button("?DELETE:3", "&Delete", {}),
                                  button("?CLOSE", "E&xit", {})}};
}

// The browse of the code table.
inline void ViewCode() {
    fw::FileManager& fm = fw::Access("Code");
    fm.UseFile(fw::UseRequest::Initialise);
    BrowseWindow w("ViewCode", codeBrowseDef(), "Code");
    w.browse.addColumn(fm.rec(), "CODE:Code");
    w.browse.addColumn(fm.rec(), "CODE:Desc");
    w.browse.addSort({fw::ViewOrder::byKey("CODE:CodeKey"), {}, fw::Locator::None});
    w.browse.updateProcedure = UpdCode;
    if (pairOptions().browse) pairOptions().browse(w);
    w.Run();
}

// The cells of a list, "code desc" per row.
inline std::vector<std::string> listed(const Window& w, std::string_view id = "?BROWSE:1") {
    std::vector<std::string> out;
    for (const auto& r : w.control(id).rows) {
        std::string line;
        for (const auto& c : r.cells) line += (line.empty() ? "" : " ") + c;
        out.push_back(line);
    }
    return out;
}

// The highlighted row's first cell.
inline std::string highlighted(const Window& w, std::string_view id = "?BROWSE:1") {
    const Control& c = w.control(id);
    if (c.choice < 1 || c.choice > int(c.rows.size())) return "";
    return c.rows[c.choice - 1].cells.at(0);
}

using Rows = std::vector<std::string>;

}  // namespace wtest
