#pragma once
// Shared by the tests of the record windows and their editors: a register of
// two assets with depreciation and allowance records, the company's date
// format, and the rows of a list as shown.
#include <string>
#include <vector>

#include "qm/dep/globals.h"
#include "qm/frame/globals.h"
#include "windowtest.h"

namespace qm::dep::test {

class RecordWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        resetDepGlobals();
    }
    void TearDown() override {
        resetDepGlobals();
        frame::resetGlobals();
        WindowTest::TearDown();
    }

    // A1: three months of depreciation and allowances, stored out of date
    // order; A2: one month; A3: none.
    static void addRegister() {
        addAssets({{.no = "A1", .purPrice = "1000", .depMth = "10", .depYtd = "1200", .depPrior = "100",
                    .caMth = "20", .caYtd = "60", .caPrior = "500"},
                   {.no = "A2", .purPrice = "500", .depYtd = "5", .caYtd = "7"},
                   {.no = "A3", .depYtd = "40", .depPrior = "2"}});
        for (int m : {2, 1, 3}) {
            addDepn("A1", monthEnd(2004, m), "10.00");
            addCapAll("A1", monthEnd(2004, m), m == 1 ? "100.00" : "0.00", "20.00");
        }
        addDepn("A2", monthEnd(2004, 1), "5.00");
        addCapAll("A2", monthEnd(2004, 1), "0.00", "7.00");
    }
    static void addDepn(const char* asset, int32_t date, const char* amount) {
        addRecord("Depn", {{"DEP:AssetNo", asset}, {"DEP:Date", std::to_string(date)}, {"DEP:Amount", amount}});
    }
    static void addCapAll(const char* asset, int32_t date, const char* initial, const char* annual) {
        addRecord("CapAll", {{"CAP:AssetNo", asset},
                             {"CAP:DATE", std::to_string(date)},
                             {"CAP:INITIAL", initial},
                             {"CAP:ANNUAL", annual}});
    }

    static void setDateFormat(const char* code) {
        db::Table t(dict::findTable("Company")->def);
        if (!t.open() || !t.setPhysical() || !t.next()) throw std::runtime_error("no company record");
        t.rec()["COM:DateFormat"] = code;
        if (!t.put()) throw std::runtime_error("cannot change the company record");
    }

    // The rows of a list as shown, each cell without its outer blanks and
    // the cells joined by "|".
    static std::vector<std::string> rows(ui::Window& w, std::string_view list = "?BROWSE:1") {
        std::vector<std::string> out;
        for (const auto& r : w.control(list).rows) {
            std::string line;
            for (size_t i = 0; i < r.cells.size(); ++i) {
                const std::string& cell = r.cells[i];
                const auto b = cell.find_first_not_of(' ');
                const auto e = cell.find_last_not_of(' ');
                if (i) line += "|";
                if (b != std::string::npos) line += cell.substr(b, e - b + 1);
            }
            out.push_back(line);
        }
        return out;
    }
    using Rows = std::vector<std::string>;

    static Decimal field(const std::string& asset, const char* name) {
        const db::Record r = assetRecord(asset);
        return r.dec(r.field(name));
    }
};

}  // namespace qm::dep::test
