// The eight orders of the insurance reports and the 32 members: each order
// in the chosen currency and in the original currency, for every asset group
// and for one.
#include <algorithm>
#include <iterator>

#include "qm/common/reportfamily.h"
#include "qm/insurance/insurance.h"

namespace qm::insurance {

using common::SortTab;

common::SelectionGlobals& globals() {
    static common::SelectionGlobals g;
    return g;
}

const std::vector<const common::SortOrder*>& tabOrders() {
    static const std::vector<const common::SortOrder*> tabs = [] {
        std::vector<const common::SortOrder*> out;
        for (const common::SortOrder& o : common::sortOrders())
            if (!o.isDate()) out.push_back(&o);
        return out;
    }();
    return tabs;
}

namespace {

// By tab (the purchase date has no reports): the order's word in the
// procedure names, and where the range stands in the heading of the
// all-groups and of the one-group members.
struct OrderRow {
    SortTab tab;
    std::string_view word;
    RangeLine all, oneGroup;
};
constexpr OrderRow kRows[] = {
    {SortTab::AssetNo, "AssetNo", {646, 1750, 1927}, {656, 1750, 1927}},
    {SortTab::Type, "Type", {677, 1010, 1177}, {656, 990, 1177}},
    {SortTab::Category, "Category", {677, 1010, 1167}, {656, 990, 1167}},
    {SortTab::Branch, "Branch", {677, 1146, 1333}, {656, 1125, 1313}},
    {SortTab::Location, "Location", {677, 1146, 1333}, {656, 1125, 1313}},
    {SortTab::CostCenter, "Cost", {677, 1104, 1302}, {656, 1031, 1188}},
    {SortTab::IndexCode, "Index", {677, 1344, 1531}, {656, 1354, 1573}},
    {SortTab::SubObject, "SubObj", {677, 1094, 1292}, {656, 1052, 1229}},
};
const OrderRow& rowOf(SortTab tab) { return common::orderByTab(kRows, tab); }

std::string procedureName(SortTab tab, bool original, bool oneGroup) {
    return "InsuranceBy" + std::string(rowOf(tab).word) + (original ? "OC" : "") + "Rpt" +
           (oneGroup ? "Grp" : "");
}

// The PDF subject and producer: in the chosen currency the all-groups
// report of the member's order; in the original currency the report by
// asset number for its two members and the report by type for every other.
std::string pdfNameOf(SortTab tab, bool original) {
    if (original && tab != SortTab::AssetNo) return "InsuranceByTypeRpt";
    return procedureName(tab, false, false);
}

// The members of the page whose column headings print white on dark teal;
// their XML holds each text without its trailing blanks.
constexpr std::string_view kTealHeadingPages[] = {
    "InsuranceByIndexOCRptGrp", "InsuranceByLocationOCRpt", "InsuranceByLocationOCRptGrp", "InsuranceBySubObjOCRpt",
    "InsuranceBySubObjOCRptGrp", "InsuranceByTypeOCRpt",    "InsuranceByTypeOCRptGrp",
};

std::vector<InsuranceMember> build() {
    std::vector<InsuranceMember> out;
    for (bool original : {false, true})
        for (const common::SortOrder* o : tabOrders())
            for (bool oneGroup : {false, true}) {
                const OrderRow& row = rowOf(o->tab);
                InsuranceMember m;
                m.procedure = procedureName(o->tab, original, oneGroup);
                m.order = o;
                m.original = original;
                m.oneGroup = oneGroup;
                m.title = "Insurance Listing By " + std::string(o->caption);
                m.pdfName = pdfNameOf(o->tab, original);
                m.range = oneGroup ? row.oneGroup : row.all;
                if (original && oneGroup && o->tab == SortTab::CostCenter) m.costHeadingX = 3833;
                m.tealHeadingPage =
                    std::ranges::find(kTealHeadingPages, m.procedure) != std::end(kTealHeadingPages);
                if (m.tealHeadingPage) m.xmlBlanks = report::XmlBlanks::TrailingRemoved;
                out.push_back(std::move(m));
            }
    return out;
}

}  // namespace

const std::vector<InsuranceMember>& insuranceReports() {
    static const std::vector<InsuranceMember> members = build();
    return members;
}

const InsuranceMember* findInsurance(std::string_view procedure) { return common::findMember(insuranceReports(), procedure); }

std::string insuranceFor(SortTab tab, std::string_view oc, std::string_view assetGrp) {
    return procedureName(tab, common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

void registerInsuranceReports() {
    common::addFamily(common::reportCatalog(), insuranceReports(), runInsurance);
}

}  // namespace qm::insurance
