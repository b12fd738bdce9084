/*
 * Describes the sort orders a report can be run in, one row per selection tab, tying a caption and
 * key to the range fields that tab fills. Callers either walk the shared list or ask for one order
 * by its tab. Tax Category is kept out of the list and is reached only by tab.
 */
#include "qm/common/sortorders.h"

namespace qm::common {

using namespace qm::dict::fields;

const std::vector<SortOrder>& sortOrders() {
    using G = SelectionGlobals;
    // Built once, on the first call, so references to its rows stay valid afterwards. The &G::
    // entries are member pointers, bound to no object: the caller supplies the SelectionGlobals
    // they are read from. Purchase Date has null ones and names no lookup, so check before
    // dereferencing.
    static const std::vector<SortOrder> table = {
        {SortTab::AssetNo, "Asset No", ASS::AssetNoKey, ASS::AssetNo, ASS::AssetNo.name(), &G::MainStartNo, &G::MainEndNo, "MainStartNo", "MainEndNo", 16, RangeLookup::AssetNo},
        {SortTab::Type, "Type", ASS::TypeKey, ASS::Type, ASS::Type.name(), &G::MainStartType, &G::MainEndType, "MainStartType", "MainEndType", 4, RangeLookup::Type},
        {SortTab::Category, "Category", ASS::CategoryKey, ASS::Category, ASS::Category.name(), &G::MainStartCat, &G::MainEndCat, "MainStartCat", "MainEndCat", 4, RangeLookup::Category},
        {SortTab::Branch, "Branch", ASS::BranchKey, ASS::Branch, ASS::Branch.name(), &G::MainStartBra, &G::MainEndBra, "MainStartBra", "MainEndBra", 6, RangeLookup::Branch},
        {SortTab::Location, "Location", ASS::LocationKey, ASS::Location, ASS::Location.name(), &G::MainStartLoc, &G::MainEndLoc, "MainStartLoc", "MainEndLoc", 6, RangeLookup::Location},
        {SortTab::CostCenter, "Cost Center", ASS::CostCentreKey, ASS::CostCtr, ASS::CostCtr.name(), &G::MainStartCos, &G::MainEndCos, "MainStartCos", "MainEndCos", 5, RangeLookup::CostCenter},
        {SortTab::PurDate, "Purchase Date", ASS::DatePurKey, ASS::PurDate, ASS::PurDate.name(), nullptr, nullptr, "VarStartDate", "VarEndDate", 10},
        {SortTab::IndexCode, "Index Code", ASS::IndexCodeKey, ASS::IndexCode, ASS::IndexCode.name(), &G::MainStartInd, &G::MainEndInd, "MainStartInd", "MainEndInd", 9, RangeLookup::IndexCode},
        {SortTab::SubObject, "Sub Object", ASS::SubObjectKey, ASS::SubObject, ASS::SubObject.name(), &G::MainStartSub, &G::MainEndSub, "MainStartSub", "MainEndSub", 5, RangeLookup::SubObject},
    };
    return table;
}

const SortOrder& sortOrder(SortTab t) {
    using G = SelectionGlobals;
    static const SortOrder taxCat{SortTab::TaxCat,      "Tax Category",      ASS::TaxCatKey,    ASS::TaxCat,
                                  ASS::TaxCat.name(),   &G::MainStartTaxCat, &G::MainEndTaxCat, "MainStartTaxCat",
                                  "MainEndTaxCat",      3,                   RangeLookup::TaxCat};
    // Must come before the search: the list has no such row, and orderByTab throws
    // std::logic_error for a tab it cannot find.
    if (t == SortTab::TaxCat) return taxCat;
    return orderByTab(sortOrders(), t);
}

}  // namespace qm::common
