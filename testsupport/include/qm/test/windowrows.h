#pragma once
// What the window tests share: the data folder with its company record, and
// what they read back (a list's rows and a control's text as the user sees
// them, chosen fields of every stored record of a table).
#include <gtest/gtest.h>

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "qm/db/config.h"
#include "qm/db/table.h"
#include "qm/dict/fields.h"
#include "qm/dict/tables.h"
#include "qm/test/windowtest.h"  // EXPECT_SCRIPT_OK
#include "qm/ui/headless.h"
#include "qm/ui/window.h"

namespace qm::test {

using Lines = std::vector<std::string>;

inline std::string trim(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    return s;
}

// Chosen fields of every record of a table, joined by "|", in record order;
// amounts with their places, other fields as their text.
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
                    (d.type == db::FieldType::Decimal ? t.rec().dec(i).toString(d.places) : trim(t.rec().toText(i)));
        }
        out.push_back(line);
    }
    return out;
}

// A list's rows, each its cells without the blanks around them joined by "|".
inline Lines rowsOf(const ui::Window& w, std::string_view id = "?BROWSE:1") {
    Lines out;
    for (const auto& r : w.control(id).rows) {
        std::string line;
        for (std::size_t i = 0; i < r.cells.size(); ++i) line += (i ? "|" : "") + trim(r.cells[i]);
        out.push_back(line);
    }
    return out;
}
inline Lines firstCells(const ui::Window& w, std::string_view id = "?BROWSE:1") {
    Lines out;
    for (const auto& line : rowsOf(w, id)) out.push_back(line.substr(0, line.find('|')));
    return out;
}
inline std::string shown(const ui::Window& w, std::string_view id) { return trim(w.text(id)); }

// The data folder of a window test: the owner password set, the two tables
// that opening never creates made, and the company record with date format
// C (day/month/year) and telephone format I.
inline void prepareCompanyFolder() {
    db::setOwnerPassword("abcdefgh");
    for (std::string_view label : {dict::fields::COL::Table, dict::fields::COM::Table}) {
        db::TableDef def = dict::findTable(label)->def;
        def.createIfMissing = true;
        db::Table t(def);
        ASSERT_TRUE(t.open().ok());
    }
    db::Table t(dict::findTable(dict::fields::COM::Table)->def);
    ASSERT_TRUE(t.open().ok());
    t.rec().clear();
    t.rec()["COM:Name"] = "Tarnwick Holdings Ltd";
    t.rec()["COM:DateFormat"] = "C";
    t.rec()["COM:TelFormat"] = "I";
    ASSERT_TRUE(t.add().ok());
}

}  // namespace qm::test
