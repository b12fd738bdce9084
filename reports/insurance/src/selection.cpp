// The selection window "Print Insurance Report": eight tabs, each with a
// FROM and TO range, its lookups and its "&Print Report" button; the
// original-currency box, the asset group and the currency below them. A
// print button checks the tab's range and the currency and runs the member
// that the box and the group choose; the window stays open.
#include <cctype>
#include <string>

#include "qm/common/currency.h"
#include "qm/common/rangeentry.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/insurance/insurance.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::insurance {

using namespace qm::dict::fields;
using namespace qm::ui;
using common::SortOrder;
using common::SortTab;

namespace {

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}
std::string n(std::size_t i) { return std::to_string(i + 1); }
std::string fromId(const SortOrder& o) { return "?" + upper(o.fromName); }
std::string toId(const SortOrder& o) { return "?" + upper(o.toName); }
std::string printId(std::size_t i) { return "?PRINT:" + n(i); }

struct WindowVars {
    std::string VarForex = "   ";
    std::string StringCurrency;
};

WindowDef mainDef(WindowVars& v) {
    common::SelectionGlobals& g = globals();
    WindowDef d{.title = "Print Insurance Report", .help = "~InsuranceMenu", .icon = "WPrintera32.ico",
                .at = {0, 0, 189, 172}};
    auto& c = d.controls;
    c.push_back(sheet("?SHEET1", {7, 7, 178, 101}));
    const auto& tabs = tabOrders();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const SortOrder& o = *tabs[i];
        const std::string t = "?TAB" + n(i);
        // The two widest codes take wider entries.
        const bool wide = o.tab == SortTab::IndexCode || o.tab == SortTab::SubObject;
        const int entryW = wide ? 38 : 33, buttonX = wide ? 86 : 81;
        const std::string pic = "@s" + std::to_string(o.width);
        const std::string tip = "Enter up to a maximum of " + std::to_string(o.width) +
                                " alpha-numeric\ncharacters or click the right button to open\na list for selection";
        c.push_back(tab(t, std::string(o.caption), "?SHEET1"));
        c.push_back(group("?GROUP" + n(i), " Select " + std::string(o.caption) + " ", {14, 24, 164, 66})
                        .in(t)
                        .withFont(Font{.bold = true}));
        c.push_back(prompt("?FROMPROMPT:" + n(i), "From :", {23, 54, 20, 10}).in(t));
        c.push_back(entry(fromId(o), pic, {44, 53, entryW, 10}, Var(g.*o.from)).withTip(tip).in(t));
        c.push_back(button("?LOOKUPSTART:" + n(i), "", {buttonX, 52, 12, 12}).withImage("JOpenFolder32.ico").in(t));
        c.push_back(prompt("?TOPROMPT:" + n(i), "To :", {23, 72, 20, 10}).in(t));
        c.push_back(entry(toId(o), pic, {44, 71, entryW, 10}, Var(g.*o.to)).withTip(tip).in(t));
        c.push_back(button("?LOOKUPEND:" + n(i), "", {buttonX, 70, 12, 12}).withImage("JOpenFolder32.ico").in(t));
        c.push_back(button(printId(i), "&Print Report", {113, 42, 60, 12}).withImage("XTickXP.ico").in(t));
    }
    c.push_back(check("?GLO:OC", " Print in Original Currency", {23, 94, 120, 10}, Var(g.OC), "Y", "N")
                    .withTip("Original Currency Flag"));
    c.push_back(prompt("?ASSETGRP:PROMPT", "Asset Group :", {23, 125, 42, 10}));
    c.push_back(dropList("?ASSETGRP", {65, 125, 60, 9}, Var(g.AssetGrp),
                         {" All", " Normal", " Prepayment", " Investment Properties", " Minor Assets"},
                         {"A", "N", "P", "I", "M"})
                    .withTip("FRS Grouping of assets"));
    c.push_back(prompt("?CURRENCY:PROMPT", "Currency :", {23, 138, 40, 10}));
    c.push_back(entry("?VARFOREX", "@s3", {65, 138, 22, 9}, Var(v.VarForex)).asUpper());
    c.push_back(button("?LOOKUPFOREX", "", {91, 137, 12, 12}).withImage("JOpenFolder32.ico"));
    c.push_back(display("?FRX:DESC", "@s20", {105, 139, 80, 10}));
    c.push_back(display("?STRINGCURRENCY", "@s20", {65, 151, 90, 10}, Var(v.StringCurrency)));
    return d;
}

class SelectionWindow : private WindowVars, public WindowManager {
public:
    SelectionWindow() : WindowManager("Main", mainDef(*this)), common_(*this, wnd::WindowKind::Other) {}

    Level Init() override {
        WindowManager::Init();
        for (const char* t : {"Asset", "Branch", "Category", "Company", "CostCtr", "Forex", "Location", "Type"}) {
            if (fw::Relate(t).Open() != Level::Benign) return Level::Fatal;
            opened_.push_back(t);
        }
        Open();
        common_.Apply();
        Window& w = window();
        w.bind("?FRX:DESC", Var(fw::Access("Forex").rec(), FRX::DESC));
        const db::Record& com = wnd::readCompany();
        if (std::optional<std::string> home = common::homeCurrency()) VarForex = *home;
        common::SelectionGlobals& g = globals();
        g.AssetGrp = "A";
        g.OrigCurrency = std::string(rightTrim(com.text(COM::ORIGCURRENCY)));
        g.OC = "N";
        w.setEnabled("?GLO:OC", !g.OrigCurrency.empty());
        currencyControls();
        return Level::Benign;
    }

    void CloseFiles() override {
        for (const auto& t : opened_) fw::Relate(t).Close();
        opened_.clear();
    }

    Level TakeAccepted() override {
        Window& w = window();
        const std::string& id = event_.control;
        if (id == "?GLO:OC") {
            w.update(id);
            currencyControls();
            return Level::Benign;
        }
        if (id == "?LOOKUPFOREX" || id == "?VARFOREX") {
            w.update();
            if (id == "?LOOKUPFOREX")
                common::pickCurrency(VarForex);
            else if (!common::acceptCurrencyEntry(VarForex))
                w.select(id);
            refresh();
            return Level::Benign;
        }
        const auto& tabs = tabOrders();
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            const SortOrder& o = *tabs[i];
            const bool start = id == "?LOOKUPSTART:" + n(i), end = id == "?LOOKUPEND:" + n(i);
            if (start || end) {
                w.update();
                common::pickRange(o.tab, start, start ? globals().*o.from : globals().*o.to);
                refresh();
                return Level::Benign;
            }
            if (id == fromId(o) || id == toId(o)) {
                w.update(id);
                const bool isFrom = id == fromId(o);
                if (!common::acceptRangeEntry(o.tab, isFrom, isFrom ? globals().*o.from : globals().*o.to))
                    w.select(id);
                refresh();
                return Level::Benign;
            }
            if (id == printId(i)) {
                w.update();
                print(o);
                return Level::Benign;
            }
        }
        return WindowManager::TakeAccepted();
    }

private:
    // The currency controls follow the original-currency box.
    void currencyControls() {
        Window& w = window();
        const bool oc = common::originalCurrencyChosen(globals().OC);
        w.setHidden("?STRINGCURRENCY", oc);
        w.setHidden("?FRX:DESC", oc);
        for (const char* id : {"?CURRENCY:PROMPT", "?VARFOREX", "?LOOKUPFOREX"}) w.setEnabled(id, !oc);
        refresh();
    }

    void refresh() {
        StringCurrency = common::currencyStanding();
        window().display();
    }

    void print(const SortOrder& o) {
        common::SelectionGlobals& g = globals();
        if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to), {.blankIcon = Icon::Information})) {
            refresh();
            return;
        }
        const std::optional<common::ChosenCurrency> currency =
            common::currencyToPrint(VarForex, common::originalCurrencyChosen(g.OC));
        if (!currency) {
            window().select("?VARFOREX");
            refresh();
            return;
        }
        g.GloForexCode = currency->code;
        g.GloForexRate = currency->rate;
        common::reportCatalog().run(insuranceFor(o.tab, g.OC, g.AssetGrp));
        refresh();
    }

    wnd::CommonSetup common_;
    std::vector<std::string> opened_;
};

}  // namespace

void Main() {
    SelectionWindow w;
    w.Run();
}

}  // namespace qm::insurance
