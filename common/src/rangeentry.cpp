#include "qm/common/rangeentry.h"

#include <array>

#include "qm/common/lookups.h"
#include "qm/dict/fields.h"
#include "qm/fixedstring.h"
#include "qm/fw/threadtables.h"
#include "qm/ui/runtime.h"

namespace qm::common {

using namespace qm::dict::fields;

namespace {

// By tab, in the order of SortTab.
const std::array<RangeLookup, kSortTabs> kLookups = {{
    {"Asset", ASS::AssetNo, ASS::AssetNoKey, ViewAssetNoStart, ViewAssetNoEnd},
    {"Type", TYP::Code, TYP::CodeKey, ViewTypeStart, ViewTypeEnd},
    {"Category", CAT::Code, CAT::CodeKey, ViewCategoryStart, ViewCategoryEnd},
    {"Branch", BRA::Code, BRA::CodeKey, ViewBranchStart, ViewBranchEnd},
    {"Location", LOC::Code, LOC::CodeKey, ViewLocationStart, ViewLocationEnd},
    {"CostCtr", COS::Code, COS::CodeKey, ViewCostCenterStart, ViewCostCenterEnd},
    {nullptr, 0, 0, nullptr, nullptr},
    {"Asset", ASS::IndexCode, ASS::IndexCodeKey, ViewStartIndexCode, ViewEndIndexCode},
    {"Asset", ASS::SubObject, ASS::SubObjectKey, ViewStartSubObject, ViewEndSubObject},
}};

// Looks the value up quietly: true when a record carries it.
bool carried(const RangeLookup& l, std::string_view value) {
    fw::FileManager& fm = fw::Access(l.table);
    fm.rec()[l.field] = std::string(rightTrim(value));
    return bool(fm.FetchFirstEqual(l.key));
}

}  // namespace

const RangeLookup* rangeLookup(SortTab tab) {
    const RangeLookup& l = kLookups[std::size_t(tab)];
    return l.table ? &l : nullptr;
}

bool pickRange(SortTab tab, bool start, std::string& value) {
    const RangeLookup* l = rangeLookup(tab);
    if (!l) return false;
    fw::FileManager& fm = fw::Access(l->table);
    fm.rec()[l->field] = std::string(rightTrim(value));
    ui::WindowRequest() = ui::Request::Select;
    (start ? l->start : l->end)();
    if (ui::WindowResponse() != ui::Response::Completed) return false;
    value = std::string(fm.rec().text(l->field));
    return true;
}

bool acceptRangeEntry(SortTab tab, bool start, std::string& value) {
    const RangeLookup* l = rangeLookup(tab);
    if (!l || rightTrim(value).empty() || carried(*l, value)) return true;
    return pickRange(tab, start, value);
}

bool pickCurrency(std::string& code) {
    fw::FileManager& frx = fw::Access("Forex");
    frx[FRX::CODE] = std::string(rightTrim(code));
    ui::WindowRequest() = ui::Request::Select;
    ViewForex();
    if (ui::WindowResponse() != ui::Response::Completed) return false;
    code = std::string(frx.rec().text(FRX::CODE));
    return true;
}

bool acceptCurrencyEntry(std::string& code) {
    if (rightTrim(code).empty()) return true;
    fw::FileManager& frx = fw::Access("Forex");
    frx[FRX::CODE] = std::string(rightTrim(code));
    if (frx.FetchFirstEqual(FRX::CodeKey)) return true;
    return pickCurrency(code);
}

std::string currencyStanding() {
    return rightTrim(fw::Access("Forex").rec().text(FRX::HOME)) == "Y" ? "Home Currency" : "Non Home Currency";
}

}  // namespace qm::common
