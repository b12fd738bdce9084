#pragma once
// The program's forms as the Qt tests of clicks and typing work them: the
// data folder they start on (a clerk's account, three assets and the codes
// they need), the form for a new record, and the records entered in each of
// the five forms (asset, tax category, add value, disposal, unit transfer),
// with how each field is filled; what an entry's stored value is through its
// picture.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framefixture.h"
#include "qm/picture.h"
#include "qtsteps.h"

namespace qm::frame::test {

// How the clerk fills a field: a click into the entry and the value typed;
// the value typed by the keyboard and Tab; a click on the control (a radio).
enum class How { Click, Keys, Press };

// One field of a form; `tab` is the sheet's tab it stands on (0 = none, or
// the one already shown).
struct Field {
    const char* id;
    const char* typed;
    How how = How::Click;
    int tab = 0;
};

// A form opened from a browse of the frame's menus for a new record: the
// fields in the order the clerk goes through them, in the table named.
struct FormCase {
    const char* name;
    const char* menu;
    const char* browse;
    const char* table;
    // The fields of each of the three records entered; the first field of a
    // record tells it from the others.
    std::vector<std::vector<Field>> records;
};

// The stored value of the field an entry holds (the entry's name without
// its "?"), as the entry's picture shows it.
inline std::string storedAs(const db::Record& r, const Control& c) {
    const int f = r.field(c.id.substr(1));
    const Picture* p = c.pic();
    if (p && p->kind() == PictureKind::Number) return p->formatNumber(r.dec(f));
    if (p && p->kind() == PictureKind::Date) return p->formatDate(int32_t(r.num(f)));
    return std::string(r.text(f));
}
// What the typed text stands for through the entry's picture.
inline std::string typedAs(const Control& c, const std::string& typed) {
    const Picture* p = c.pic();
    if (p && p->kind() == PictureKind::Number) return p->formatNumber(p->deformatNumber(typed).value());
    if (p && p->kind() == PictureKind::Date) return p->formatDate(p->deformatDate(typed).value());
    return typed;
}

inline bool numberOrDate(const Control& c) {
    const Picture* p = c.kind == ControlKind::Entry ? c.pic() : nullptr;
    return p && (p->kind() == PictureKind::Number || p->kind() == PictureKind::Date);
}

class FormsQtTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        addLevel("1", {"PWL:ASSETUPDATE", "PWL:ASSETTRANSFER", "PWL:ASSETADDVALUE", "PWL:ASSETDISPOSAL",
                       "PWL:EDITTAXCATEGORY"});
        addAccount("clerk", "1", "Secret1");
        for (const char* no : {"PC-1", "PC-2", "PC-3"})
            add("Asset", {{"ASS:AssetNo", no}, {"ASS:Description", "Laptop"}, {"ASS:Quantity", "4"},
                          {"ASS:PurPrice", "1450.00"}, {"ASS:TaxValue", "1450.00"}, {"ASS:Category", "COMP"},
                          {"ASS:Type", "IT"}, {"ASS:Status", "O"}});
        add("Type", {{"TYP:Code", "IT"}, {"TYP:Description", "Computers"}});
        add("Category", {{"CAT:Code", "COMP"}, {"CAT:Description", "Computers"}, {"CAT:DepnMtd", "S"},
                         {"CAT:DepRate", "25.00"}});
        add("Forex", {{"FRX:CODE", "GBP"}, {"FRX:DESC", "Pound Sterling"}, {"FRX:RATE", "1"}});
        add("AcqMtd", {{"ACQ:CODE", "P"}, {"ACQ:DESC", "Purchase"}});
        add("DispType", {{"DPT:CODE", "SO"}, {"DPT:Desc", "Sold"}});
        for (int m = 1; m <= 12; ++m)
            add("Period", {{"PER:PERIOD", std::to_string(m)}, {"PER:MONTH", std::to_string(dayNumber(2026, m + 1, 0))},
                           {"PER:STATUS", "O"}});
        linkPictures(QM_PICTURES, dir.path());
        registerProcedures();
    }
    static void add(const char* label, std::initializer_list<std::pair<const char*, std::string>> fields) {
        Direct d(label);
        d.rec().clear();
        for (const auto& [name, value] : fields) d.rec().fromText(d.rec().field(name), value);
        ASSERT_TRUE(d.t.add().ok()) << label;
    }
};

// The form for a new record: the window of the run with a Save button.
inline Window* theForm() {
    return openWindow([](const Window& w) { return w.has("?OK") && w.has("?CANCEL") && !w.has("?INSERT:3"); });
}

// The three records of each form: what the clerk types by the keyboard
// first, then a click and typing in every number and date entry.
inline const std::vector<FormCase> kForms = {
    {"asset",
     "&Update Asset",
     "Browse Asset Records",
     "Asset",
     {{{"?ASS:AssetNo", "N-1", How::Keys}, {"?ASS:Description", "Oak desk", How::Keys},
       {"?ASS:Type", "IT", How::Keys}, {"?ASS:Category", "COMP", How::Keys}, {"?ASS:AcqMtd", "P", How::Keys},
       {"?ASS:PurDate", "15/03/2026"}, {"?ASS:Quantity", "3"}, {"?ASS:PurPriceOC", "1000"}, {"?ASS:EXRATE", "1.25"},
       {"?ASS:PurPrice", "1200"}, {"?ASS:TaxValue", "1100"}, {"?ASS:InsValue", "1300"}, {"?ASS:ScrapVal", "10"},
       {"?ASS:DepRate", "20", How::Click, 2}, {"?ASS:DepStart", "01/04/2026"}, {"?ASS:InitRate", "15"},
       {"?ASS:CARate", "12"}, {"?ASS:CAStart", "01/05/2026"}, {"?ASS:EXPDATE", "31/03/2031"},
       {"?ASS:YearEnd", "31/12/2025"}},
      {{"?ASS:AssetNo", "N-2", How::Keys}, {"?ASS:Description", "Filing cabinet", How::Keys},
       {"?ASS:Type", "IT", How::Keys}, {"?ASS:Category", "COMP", How::Keys}, {"?ASS:AcqMtd", "P", How::Keys},
       {"?ASS:PurDate", "1/6/2026"}, {"?ASS:Quantity", "12"}, {"?ASS:PurPriceOC", "250.5"}, {"?ASS:EXRATE", "2"},
       {"?ASS:PurPrice", "300"}, {"?ASS:TaxValue", "290"}, {"?ASS:InsValue", "310"}, {"?ASS:ScrapVal", "5"},
       {"?ASS:DepRate", "25", How::Click, 2}, {"?ASS:DepStart", "1/7/2026"}, {"?ASS:InitRate", "40"},
       {"?ASS:CARate", "7"}, {"?ASS:CAStart", "2/7/2026"}, {"?ASS:EXPDATE", "30/06/2030"},
       {"?ASS:YearEnd", "31/12/2025"}},
      {{"?ASS:AssetNo", "N-3", How::Keys}, {"?ASS:Description", "Copier", How::Keys},
       {"?ASS:Type", "IT", How::Keys}, {"?ASS:Category", "COMP", How::Keys}, {"?ASS:AcqMtd", "P", How::Keys},
       {"?ASS:PurDate", "20/02/2026"}, {"?ASS:Quantity", "1"}, {"?ASS:PurPriceOC", "5000"}, {"?ASS:EXRATE", "0.5"},
       {"?ASS:PurPrice", "5500"}, {"?ASS:TaxValue", "5400"}, {"?ASS:InsValue", "6000"}, {"?ASS:ScrapVal", "100"},
       {"?ASS:DepRate", "10", How::Click, 2}, {"?ASS:DepStart", "1/3/2026"}, {"?ASS:InitRate", "3"},
       {"?ASS:CARate", "9"}, {"?ASS:CAStart", "1/3/2026"}, {"?ASS:EXPDATE", "28/02/2036"},
       {"?ASS:YearEnd", "31/12/2025"}}}},
    {"tax category", "Ta&x Category", "Browse Tax Category", "TaxCat",
     {{{"?TAX:CODE", "T1", How::Keys}, {"?TAX:INITRATE", "20"}, {"?TAX:AARATE", "12.5"}, {"?TAX:CAMTD:1", "", How::Press}},
      {{"?TAX:CODE", "T2", How::Keys}, {"?TAX:INITRATE", "40"}, {"?TAX:AARATE", "7"}, {"?TAX:CAMTD:2", "", How::Press}},
      {{"?TAX:CODE", "T3", How::Keys}, {"?TAX:INITRATE", "3"}, {"?TAX:AARATE", "25"}, {"?TAX:CAMTD:3", "", How::Press}}}},
    {"add value", "&Add Value", "Browse Add Value Records", "Value",
     {{{"?AVD:ASSETNO", "PC-1", How::Keys}, {"?AVD:ADDVALDATE", "15/07/2026"}, {"?AVD:BOOKVAL", "500"},
       {"?AVD:TAXVALUE", "450"}},
      {{"?AVD:ASSETNO", "PC-2", How::Keys}, {"?AVD:ADDVALDATE", "1/8/2026"}, {"?AVD:BOOKVAL", "1000"},
       {"?AVD:TAXVALUE", "20"}},
      {{"?AVD:ASSETNO", "PC-3", How::Keys}, {"?AVD:ADDVALDATE", "30/09/2026"}, {"?AVD:BOOKVAL", "7"},
       {"?AVD:TAXVALUE", "3000"}}}},
    {"disposal", "&Disposal", "Browse Asset Disposal Records", "Disposal",
     {{{"?DIS:ASSETNO", "PC-1", How::Keys}, {"?DIS:DATE", "15/07/2026"}, {"?DIS:PRICE", "900"},
       {"?DIS:DISPOSAL", "SO", How::Keys}},
      {{"?DIS:ASSETNO", "PC-2", How::Keys}, {"?DIS:DATE", "2/8/2026"}, {"?DIS:PRICE", "1000"},
       {"?DIS:DISPOSAL", "SO", How::Keys}},
      {{"?DIS:ASSETNO", "PC-3", How::Keys}, {"?DIS:DATE", "30/09/2026"}, {"?DIS:PRICE", "12.5"},
       {"?DIS:DISPOSAL", "SO", How::Keys}}}},
    {"transfer", "&Asset Units", "Browse Asset Transfer Records", "Transfer",
     {{{"?TRA:OLDASSETNO", "PC-1", How::Keys}, {"?TRA:NEWASSETNO", "PC-1A", How::Keys}, {"?TRA:DATE", "01/08/2026"},
       {"?TRA:UNIT", "3"}},
      {{"?TRA:OLDASSETNO", "PC-2", How::Keys}, {"?TRA:NEWASSETNO", "PC-2A", How::Keys}, {"?TRA:DATE", "3/8/2026"},
       {"?TRA:UNIT", "2"}},
      {{"?TRA:OLDASSETNO", "PC-3", How::Keys}, {"?TRA:NEWASSETNO", "PC-3A", How::Keys}, {"?TRA:DATE", "31/08/2026"},
       {"?TRA:UNIT", "1"}}}},
};

// The pace of the typing through the X server: QM_XMATRIX_PACE, the
// milliseconds a key (default 5).
inline std::chrono::milliseconds pace() {
    const char* p = std::getenv("QM_XMATRIX_PACE");
    return std::chrono::milliseconds(p && *p ? std::atoi(p) : 5);
}

using qm::test::sayWhatTheScreenShowsWhenStuck;
using qm::test::screenOf;

// The index of the tab of the form's sheet that holds a control; -1 when
// it stands on no tab.
inline int tabOf(const Window& w, const std::string& id) {
    const Control* c = w.find(id);
    while (c && c->kind != ControlKind::Tab) c = c->parent.empty() ? nullptr : w.find(c->parent);
    if (!c) return -1;
    int index = 0;
    for (const Control& t : w.controls()) {
        if (&t == c) return index;
        if (t.kind == ControlKind::Tab && t.parent == c->parent) ++index;
    }
    return -1;
}

// A form case's name in a test's name: its letters and digits.
template <class Case>
inline std::string formCaseName(const ::testing::TestParamInfo<Case>& i) {
    std::string n;
    for (const char* p = i.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) n += *p;
    return n;
}

}  // namespace qm::frame::test
