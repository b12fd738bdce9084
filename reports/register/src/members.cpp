// The 36 register reports: nine orders, each in the chosen currency or in
// the assets' original currencies, for every asset group or for one; where
// each heading bar places its items.
#include "qm/assetregister/register.h"
#include "qm/common/reportfamily.h"

namespace qm::assetregister {

using common::SortTab;

common::SelectionGlobals& globals() {
    static common::SelectionGlobals g;
    return g;
}

namespace {

// Each order's word in the procedure names and its heading bars: in the
// chosen currency over all groups and over one group, in the original
// currency over all groups and over one group. A bar is
//   from  width  "to "  to  width  currency  code  " @ "  rate  group  width  letter
struct OrderRow {
    SortTab tab;
    std::string_view word;
    HeadingBar chosenAll, chosenGroup, originalAll, originalGroup;
};
constexpr OrderRow kRows[] = {
    {SortTab::AssetNo, "AssetNo", {625, 1073, 1719, 1896, 1073, 3594, 4146, 4344, 4510, 0, 0, 0}, {625, 1073, 1719, 1896, 1073, 3156, 3656, 3854, 4021, 5375, 521, 5948}, {625, 1073, 1719, 1896, 1073, 3865, 4771, 0, 0, 0, 0, 0}, {625, 1073, 1719, 1896, 1073, 3344, 4250, 0, 0, 5031, 500, 5542}},
    {SortTab::Type, "Type", {635, 354, 1063, 1260, 354, 2792, 3344, 3542, 3708, 0, 0, 0}, {625, 344, 1000, 1188, 344, 2750, 3302, 3500, 3667, 5365, 531, 5844}, {625, 333, 1042, 1292, 333, 3156, 4063, 0, 0, 0, 0, 0}, {625, 323, 1000, 1208, 323, 3271, 4177, 0, 0, 5031, 500, 5542}},
    {SortTab::Category, "Cat", {635, 469, 1115, 1281, 469, 2792, 3344, 3542, 3708, 0, 0, 0}, {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844}, {625, 375, 1094, 1344, 375, 3156, 4063, 0, 0, 0, 0, 0}, {625, 385, 1031, 1208, 385, 3271, 4177, 0, 0, 5031, 500, 5542}},
    {SortTab::Branch, "Branch", {635, 469, 1115, 1281, 469, 2792, 3344, 3542, 3708, 0, 0, 0}, {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844}, {625, 490, 1146, 1344, 490, 3156, 4063, 0, 0, 0, 0, 0}, {625, 531, 1177, 1354, 531, 3271, 4177, 0, 0, 5031, 500, 5542}},
    // (the location over one group in the chosen currency prints the stored amounts: no currency, no group)
    {SortTab::Location, "Loc", {635, 469, 1115, 1281, 469, 2792, 3344, 3542, 3708, 0, 0, 0}, {781, 500, 1333, 1542, 500, 0, 0, 0, 0, 0, 0, 0}, {625, 375, 1063, 1292, 375, 3156, 4063, 0, 0, 0, 0, 0}, {625, 458, 1125, 1333, 458, 3271, 4177, 0, 0, 5031, 500, 5542}},
    {SortTab::CostCenter, "Cost", {635, 469, 1115, 1281, 469, 2813, 3344, 3542, 3708, 0, 0, 0}, {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844}, {625, 375, 1042, 1250, 375, 3156, 4063, 0, 0, 0, 0, 0}, {625, 385, 1031, 1208, 385, 3271, 4177, 0, 0, 5031, 500, 5542}},
    {SortTab::PurDate, "PurDate", {646, 740, 1406, 1583, 740, 2792, 3344, 3542, 3708, 0, 0, 0}, {646, 740, 1406, 1583, 740, 2792, 3344, 3542, 3708, 5229, 500, 5740}, {635, 677, 1375, 1604, 677, 3156, 4063, 0, 0, 0, 0, 0}, {635, 677, 1375, 1604, 677, 3156, 4063, 0, 0, 4854, 552, 5406}},
    {SortTab::IndexCode, "Index", {635, 688, 1354, 1542, 688, 2792, 3344, 3542, 3708, 0, 0, 0}, {625, 688, 1344, 1542, 688, 2750, 3302, 3500, 3667, 5365, 531, 5844}, {625, 708, 1375, 1583, 708, 3156, 4063, 0, 0, 0, 0, 0}, {625, 656, 1313, 1510, 656, 3271, 4177, 0, 0, 5031, 500, 5542}},
    {SortTab::SubObject, "Sub", {635, 469, 1146, 1344, 469, 2792, 3344, 3542, 3708, 0, 0, 0}, {625, 458, 1115, 1302, 458, 2750, 3302, 3500, 3667, 5365, 531, 5844}, {625, 375, 1094, 1354, 375, 3156, 4063, 0, 0, 0, 0, 0}, {625, 396, 1094, 1333, 396, 3271, 4177, 0, 0, 5031, 500, 5542}},
};

const OrderRow& rowOf(SortTab tab) { return common::orderByTab(kRows, tab); }

std::string procedureName(SortTab tab, bool original, bool oneGroup) {
    return "DetAssetRegister" + std::string(rowOf(tab).word) + (original ? "OC" : "") + "Rpt" +
           (oneGroup ? "Grp" : "");
}

// The original-currency members by asset number, branch, category and cost
// centre for every group print the page of the registers for one group.
bool groupPageInOriginal(SortTab tab, bool oneGroup) {
    return !oneGroup &&
           (tab == SortTab::AssetNo || tab == SortTab::Branch || tab == SortTab::Category || tab == SortTab::CostCenter);
}

// The PDF subject and producer. The chosen-currency members and those four
// original-currency members name themselves; the other original-currency
// members all name the register by type.
std::string pdfNameOf(SortTab tab, bool original, bool oneGroup, const std::string& procedure) {
    if (!original) return procedure;
    return groupPageInOriginal(tab, oneGroup) ? procedure : "DetAssetRegisterTypeRpt";
}

std::vector<RegisterMember> build() {
    std::vector<RegisterMember> out;
    for (bool original : {false, true})
        for (const common::SortOrder& o : common::sortOrders())
            for (bool oneGroup : {false, true}) {
                const OrderRow& row = rowOf(o.tab);
                RegisterMember m;
                m.procedure = procedureName(o.tab, original, oneGroup);
                m.order = &o;
                m.original = original;
                m.oneGroup = oneGroup;
                m.money = original ? Money::Original
                          : oneGroup && o.tab == SortTab::Location ? Money::Stored
                                                                    : Money::Chosen;
                m.pdfName = pdfNameOf(o.tab, original, oneGroup, m.procedure);
                m.bar = original ? (oneGroup ? row.originalGroup : row.originalAll)
                                 : (oneGroup ? row.chosenGroup : row.chosenAll);
                m.groupPage = original ? groupPageInOriginal(o.tab, oneGroup) : oneGroup;
                out.push_back(std::move(m));
            }
    return out;
}

}  // namespace

const std::vector<RegisterMember>& registers() {
    static const std::vector<RegisterMember> members = build();
    return members;
}

const RegisterMember* findRegister(std::string_view procedure) { return common::findMember(registers(), procedure); }

std::string registerFor(SortTab tab, std::string_view oc, std::string_view assetGrp) {
    return procedureName(tab, common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

void registerReports() { common::addFamily(common::reportCatalog(), registers(), runRegister); }

}  // namespace qm::assetregister
