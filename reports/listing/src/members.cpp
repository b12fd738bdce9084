// The nine orders of the listings and the 72 members of the four families.
#include "qm/common/reportfamily.h"
#include "qm/listing/listing.h"

namespace qm::listing {

using namespace qm::dict::fields;

ListingGlobals& globals() {
    static ListingGlobals g;
    return g;
}

const std::vector<ListingOrder>& orders() {
    using G = ListingGlobals;
    static const std::vector<ListingOrder> table = {
        {Tab::AssetNo, "AssetNo", "Asset No", "Asset No", ASS::AssetNoKey, ASS::AssetNo, "ASS:AssetNo", &G::MainStartNo, &G::MainEndNo, "MainStartNo", "MainEndNo", 16},
        {Tab::Type, "AssetType", "Type", "Type", ASS::TypeKey, ASS::Type, "ASS:Type", &G::MainStartType, &G::MainEndType, "MainStartType", "MainEndType", 4},
        {Tab::Category, "AssetCat", "Category", "Category", ASS::CategoryKey, ASS::Category, "ASS:Category", &G::MainStartCat, &G::MainEndCat, "MainStartCat", "MainEndCat", 4},
        {Tab::Branch, "AssetBranch", "Branch", "Branch", ASS::BranchKey, ASS::Branch, "ASS:Branch", &G::MainStartBra, &G::MainEndBra, "MainStartBra", "MainEndBra", 6},
        {Tab::Location, "AssetLoc", "Location", "Location", ASS::LocationKey, ASS::Location, "ASS:Location", &G::MainStartLoc, &G::MainEndLoc, "MainStartLoc", "MainEndLoc", 6},
        {Tab::CostCenter, "AssetCost", "Cost Center", "Cost Center", ASS::CostCentreKey, ASS::CostCtr, "ASS:CostCtr", &G::MainStartCos, &G::MainEndCos, "MainStartCos", "MainEndCos", 5},
        {Tab::PurDate, "PurDate", "Purchase Date", "Purchase Date", ASS::DatePurKey, ASS::PurDate, "ASS:PurDate", nullptr, nullptr, "VarStartDate", "VarEndDate", 10},
        {Tab::IndexCode, "Index", "Index Code", "Index Code", ASS::IndexCodeKey, ASS::IndexCode, "ASS:IndexCode", &G::MainStartInd, &G::MainEndInd, "MainStartInd", "MainEndInd", 9},
        {Tab::SubObject, "SubObj", "Sub Object", "Sub Object", ASS::SubObjectKey, ASS::SubObject, "ASS:SubObject", &G::MainStartSub, &G::MainEndSub, "MainStartSub", "MainEndSub", 5},
    };
    return table;
}

const ListingOrder& orderOf(Tab t) { return orders()[static_cast<std::size_t>(t)]; }

namespace {

std::string procedureName(Kind k, const ListingOrder& o, bool original, bool oneGroup) {
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "AssetListing" + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// The PDF subject and producer: the detailed listings in the chosen currency
// name one of two procedures (the asset-number pair its own, every other
// order the type listing's); every other member names itself.
std::string pdfNameOf(Kind k, const ListingOrder& o, bool original, const std::string& procedure) {
    if (k == Kind::Detailed && !original)
        return o.tab == Tab::AssetNo ? "DetAssetListingAssetNoRpt" : "DetAssetListingAssetTypeRpt";
    return procedure;
}

std::vector<ListingMember> build() {
    std::vector<ListingMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ListingOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    ListingMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {}};
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") + " Asset Listing By " +
                              std::string(o.by);
                    m.pdfName = pdfNameOf(k, o, original, m.procedure);
                    out.push_back(std::move(m));
                }
    return out;
}

bool isY(std::string_view v) { return !v.empty() && v.front() == 'Y'; }
bool isAll(std::string_view v) { return !v.empty() && v.front() == 'A'; }

}  // namespace

const std::vector<ListingMember>& listings() {
    static const std::vector<ListingMember> members = build();
    return members;
}

const ListingMember* findListing(std::string_view procedure) { return common::findMember(listings(), procedure); }

std::string listingFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp) {
    // Tested in this order: OC and all groups, OC and one group, one group,
    // otherwise all groups in the chosen currency.
    const bool original = isY(oc);
    const bool oneGroup = !isAll(assetGrp);
    return procedureName(button, orderOf(tab), original, oneGroup);
}

void registerListings() { common::addFamily(common::reportCatalog(), listings(), runListing); }

}  // namespace qm::listing
