// The selection window "Print Deferred Taxation Schedule": seven tabs, each
// with a FROM and TO range, its lookups and its Detailed and Summary
// buttons; the tax rate, the original-currency box, the asset group and the
// currency below them. A print button checks the tab's range, the tax rate
// and the currency and runs the member that the button, the box and the
// group choose; the window stays open.
#include <array>
#include <cctype>
#include <string>

#include "qm/common/currency.h"
#include "qm/common/lookups.h"
#include "qm/common/reportfamily.h"
#include "qm/common/selection.h"
#include "qm/dialogs/calendar.h"
#include "qm/dict/fields.h"
#include "qm/errors.h"
#include "qm/fw/threadtables.h"
#include "qm/common/periods.h"
#include "qm/common/taxrate.h"
#include "qm/deferredtax/deferredtax.h"
#include "qm/ui/runtime.h"
#include "qm/ui/windowmanager.h"
#include "qm/wnd/common.h"

namespace qm::deferredtax {

using namespace qm::dict::fields;
using namespace qm::ui;

namespace {

// What a tab's entries are checked against and the lookups they open.
struct TabLookup {
    const char* table;   // "" for the purchase dates
    const char* field;   // the record field the value goes into
    const char* key;
    void (*start)();
    void (*end)();
};
const std::array<TabLookup, kTabs> kLookups = {{
    {"Asset", "ASS:AssetNo", "ASS:AssetNoKey", common::ViewAssetNoStart, common::ViewAssetNoEnd},
    {"Type", "TYP:Code", "TYP:CodeKey", common::ViewTypeStart, common::ViewTypeEnd},
    {"Category", "CAT:Code", "CAT:CodeKey", common::ViewCategoryStart, common::ViewCategoryEnd},
    {"Branch", "BRA:Code", "BRA:CodeKey", common::ViewBranchStart, common::ViewBranchEnd},
    {"Location", "LOC:Code", "LOC:CodeKey", common::ViewLocationStart, common::ViewLocationEnd},
    {"CostCtr", "COS:Code", "COS:CodeKey", common::ViewCostCenterStart, common::ViewCostCenterEnd},
    {"TaxCat", "TAX:Code", "TAX:TaxCodeKey", common::ViewTaxCatStart, common::ViewTaxCatEnd},
}};

const char* kHeadings[kTabs] = {" Select Asset No ", " Select Type ",        " Select Category ",
                                " Select Branch ",   " Select Location ",    " Select Cost Center ",
                                " Select Tax Category "};

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}
std::string n(int i) { return std::to_string(i + 1); }
std::string fromId(const ScheduleOrder& o) { return "?" + upper(o.fromName); }
std::string toId(const ScheduleOrder& o) { return "?" + upper(o.toName); }
std::string_view trimmed(std::string_view v) {
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    return v;
}


struct WindowVars {
    std::string VarForex = "   ";
    std::string StringCurrency;
    std::string TaxRateText = "0.00";  // the rate as typed; checked at a print request
};

WindowDef mainDef(WindowVars& v) {
    DeferredTaxGlobals& g = globals();
    WindowDef d{.title = "Print Deferred Taxation Schedule",
                .help = "~PrintDeferredTaxationSchedu",
                .at = {0, 0, 195, 184}};
    auto& c = d.controls;
    c.push_back(display("?STRINGCURRENCY", "@s20", {25, 168, 90, 10}, Var(v.StringCurrency)));
    c.push_back(sheet("?SHEET1", {7, 7, 181, 97}));
    for (int i = 0; i < kTabs; ++i) {
        const ScheduleOrder& o = orders()[std::size_t(i)];
        const std::string t = "?TAB" + n(i);
        c.push_back(tab(t, std::string(o.caption), "?SHEET1"));
        c.push_back(group("?GROUP" + n(i), kHeadings[i], {14, 28, 167, 70}).in(t).withFont(Font{.bold = true}));
        const std::string pic = "@s" + std::to_string(o.width);
        const std::string tip = "Enter up to a maximum of " + std::to_string(o.width) +
                                " alpha-numeric\ncharacters or click the right button to open\na list for selection";
        c.push_back(entry(fromId(o), pic, {46, 50, 50, 11}, Var(g.*o.from)).withTip(tip).in(t));
        c.push_back(entry(toId(o), pic, {46, 66, 50, 11}, Var(g.*o.to)).withTip(tip).in(t));
        c.push_back(button("?LOOKUPSTART:" + n(i), "", {98, 49, 13, 13}).withImage("JOpenFolder32.ico").in(t));
        c.push_back(button("?LOOKUPEND:" + n(i), "", {98, 65, 13, 13}).withImage("JOpenFolder32.ico").in(t));
        c.push_back(button("?DETAILED:" + n(i), "&Detailed Report", {114, 36, 66, 13}).withImage("XPrinter7.ico").in(t));
        c.push_back(button("?SUMMARY:" + n(i), "&Summary Report", {114, 52, 66, 13}).withImage("XPrinter2.ico").in(t));
    }
    c.push_back(prompt("?FROMPROMPT", "From :", {20, 51, 24, 10}));
    c.push_back(prompt("?TOPROMPT", "To :", {20, 67, 24, 10}));
    c.push_back(button("?EXIT", "E&xit", {114, 68, 66, 13}).withImage("XCross.ico").withTip("Cancel & Exit"));
    c.push_back(check("?GLO:OC", " Print in Original Currency", {22, 85, 130, 10}, Var(g.OC), "Y", "N")
                    .withTip("Original Currency Flag"));
    c.push_back(prompt("?TAXRATE:PROMPT", "Tax Rate :", {25, 112, 50, 10}));
    c.push_back(entry("?TAXRATE", "@s6", {78, 111, 30, 11}, Var(v.TaxRateText))
                    .withTip("Tax rate in per cent, 0.00 to 99.99"));
    c.push_back(prompt("?TAXRATE:PERCENT", " % ", {110, 112, 15, 10}));
    c.push_back(prompt("?ASSETGRP:PROMPT", "Asset Group :", {25, 127, 50, 10}));
    c.push_back(dropList("?ASSETGRP", {78, 126, 80, 11}, Var(g.AssetGrp),
                         {" All", " Normal", " Prepayment", " Investment Properties", " Minor Assets"},
                         {"A", "N", "P", "I", "M"})
                    .withTip("FRS Grouping of assets"));
    c.push_back(prompt("?CURRENCY:PROMPT", "Currency :", {25, 143, 50, 10}));
    c.push_back(entry("?VARFOREX", "@s3", {78, 142, 20, 11}, Var(v.VarForex)).asUpper());
    c.push_back(button("?LOOKUPFOREX", "", {99, 141, 13, 13}).withImage("JOpenFolder32.ico"));
    c.push_back(display("?FRX:DESC", "@s20", {114, 143, 75, 10}));
    return d;
}

class SelectionWindow : private WindowVars, public WindowManager {
public:
    SelectionWindow() : WindowManager("Main", mainDef(*this)), common_(*this, wnd::WindowKind::Other) {
    }

    Level Init() override {
        WindowManager::Init();
        for (const char* t : {"Asset", "Branch", "Category", "Company", "CostCtr", "Forex", "Location", "Period",
                              "TaxCat", "Type"}) {
            if (fw::Relate(t).Open() != Level::Benign) return Level::Fatal;
            opened_.push_back(t);
        }
        Open();
        common_.Apply();
        Window& w = window();
        w.bind("?FRX:DESC", Var(fw::Access("Forex").rec(), FRX::DESC));
        const db::Record& com = wnd::readCompany();
        if (std::optional<std::string> home = common::homeCurrency()) VarForex = *home;
        DeferredTaxGlobals& g = globals();
        g.GloClosingDate = common::asAtDate();
        g.AssetGrp = "A";
        g.OrigCurrency = std::string(trimmed(com.text(COM::ORIGCURRENCY)));
        g.OC = "N";
        w.setEnabled("?GLO:OC", !g.OrigCurrency.empty());
        currencyControls();
        w.display();
        return Level::Benign;
    }

    void CloseFiles() override {
        for (const auto& t : opened_) fw::Relate(t).Close();
        opened_.clear();
    }

    Level TakeAccepted() override {
        Window& w = window();
        const std::string& id = event_.control;
        if (id == "?EXIT") return Level::Fatal;
        if (id == "?GLO:OC") {
            w.update("?GLO:OC");
            currencyControls();
            return Level::Benign;
        }
        if (id == "?LOOKUPFOREX") {
            w.update();
            lookupCurrency();
            refresh();
            return Level::Benign;
        }
        if (id == "?VARFOREX") {
            w.update(id);
            if (!trimmed(VarForex).empty() && !fetch("Forex", "FRX:CODE", "FRX:CodeKey", VarForex) &&
                !lookupCurrency())
                w.select(id);
            refresh();
            return Level::Benign;
        }
        for (int i = 0; i < kTabs; ++i) {
            const ScheduleOrder& o = orders()[std::size_t(i)];
            const TabLookup& l = kLookups[std::size_t(i)];
            const bool start = id == "?LOOKUPSTART:" + n(i), end = id == "?LOOKUPEND:" + n(i);
            if (start || end) {
                w.update();
                lookup(l, start, start ? globals().*o.from : globals().*o.to);
                refresh();
                return Level::Benign;
            }
            if (id == fromId(o) || id == toId(o)) {
                w.update(id);
                const bool isFrom = id == fromId(o);
                std::string& value = isFrom ? globals().*o.from : globals().*o.to;
                if (!trimmed(value).empty() && !fetch(l.table, l.field, l.key, value) && !lookup(l, isFrom, value))
                    w.select(id);
                refresh();
                return Level::Benign;
            }
        }
        for (int i = 0; i < kTabs; ++i)
            if (id == "?DETAILED:" + n(i) || id == "?SUMMARY:" + n(i)) {
                w.update();
                print(orders()[std::size_t(i)], id == "?DETAILED:" + n(i) ? Kind::Detailed : Kind::Summary);
                return Level::Benign;
            }
        return WindowManager::TakeAccepted();
    }

private:
    // The currency controls follow the original-currency box.
    void currencyControls() {
        Window& w = window();
        const bool oc = trimmed(globals().OC) == "Y";
        w.setHidden("?STRINGCURRENCY", oc);
        w.setHidden("?FRX:DESC", oc);
        for (const char* id : {"?CURRENCY:PROMPT", "?VARFOREX", "?LOOKUPFOREX"}) w.setEnabled(id, !oc);
        refresh();
    }

    void refresh() {
        StringCurrency =
            trimmed(fw::Access("Forex").rec().text(FRX::HOME)) == "Y" ? "Home Currency" : "Non Home Currency";
        window().display();
    }

    // Looks the value up quietly: true when a record carries it.
    static bool fetch(const char* table, const char* field, const char* key, const std::string& value) {
        fw::FileManager& fm = fw::Access(table);
        fm[field] = std::string(trimmed(value));
        return bool(fm.FetchFirstEqual(key));
    }

    // Calls a lookup to select; on a pick its field replaces the value.
    static bool lookup(const TabLookup& l, bool start, std::string& value) {
        fw::FileManager& fm = fw::Access(l.table);
        fm[l.field] = std::string(trimmed(value));
        WindowRequest() = Request::Select;
        (start ? l.start : l.end)();
        if (WindowResponse() != Response::Completed) return false;
        value = std::string(fm[l.field].text());
        return true;
    }

    bool lookupCurrency() {
        fw::FileManager& frx = fw::Access("Forex");
        frx[FRX::CODE] = std::string(trimmed(VarForex));
        WindowRequest() = Request::Select;
        common::ViewForex();
        if (WindowResponse() != Response::Completed) return false;
        VarForex = std::string(frx.rec().text(FRX::CODE));
        return true;
    }

    void print(const ScheduleOrder& o, Kind kind) {
        DeferredTaxGlobals& g = globals();
        if (!common::acceptRange(common::checkRange(g.*o.from, g.*o.to))) {
            refresh();
            return;
        }
        std::string refusal;
        if (std::optional<Decimal> rate = common::parseTaxRate(TaxRateText, &refusal)) {
            g.TaxRate = *rate;
        } else {
            showMessage(common::kTaxRateTitle, refusal, Icon::Exclamation);
            window().select("?TAXRATE");
            refresh();
            return;
        }
        const bool original = trimmed(g.OC) == "Y";
        std::string why;
        if (std::optional<common::ChosenCurrency> c = common::chooseCurrency(VarForex, &why)) {
            g.GloForexCode = c->code;
            g.GloForexRate = c->rate;
        } else if (!original) {
            // The chosen-currency schedules need a currency with a rate.
            showMessage(common::kCurrencyTitle, why, Icon::Exclamation);
            window().select("?VARFOREX");
            refresh();
            return;
        } else {
            // The original-currency schedules use no rate.
            g.GloForexCode = std::string(trimmed(VarForex));
            g.GloForexRate = Decimal();
        }
        common::reportCatalog().run(scheduleFor(o.tab, kind, g.OC, g.AssetGrp));
        window().display();
    }

    wnd::CommonSetup common_;
    std::vector<std::string> opened_;
};

}  // namespace

void Main() {
    SelectionWindow w;
    w.Run();
}

}  // namespace qm::deferredtax
