// The nine orders of the listings and the 72 members of the four families.
#include "qm/common/reportfamily.h"
#include "qm/listing/listing.h"

namespace qm::listing {

using namespace qm::dict::fields;

ListingGlobals& globals() {
    static ListingGlobals g;
    return g;
}

namespace {

ListingOrder listingOrder(Tab tab, std::string_view word, std::optional<GroupLine> group, int points,
                          int oneGroupPoints) {
    return ListingOrder{common::sortOrder(tab), word, group, points, oneGroupPoints};
}

}  // namespace

// Each order with all the listings know of it. The detailed listings'
// column headings are 8 points in the asset-number, type, category and
// branch listings (in the chosen currency, of the one-group listings only
// the asset-number, type and branch ones; in the original currencies both
// listings of each of the four) and 7 points in the others.
const std::vector<ListingOrder>& orders() {
    static const std::vector<ListingOrder> table = {
        listingOrder(Tab::AssetNo, "AssetNo", std::nullopt, 8, 8),
        listingOrder(Tab::Type, "AssetType", GroupLine{"Type :", "String52", "", "TYP:Description", "s20", 440, 440, "ASS:Type:2", "TYP:Description"}, 8, 8),
        listingOrder(Tab::Category, "AssetCat", GroupLine{"", "", "", "CAT:Description", "s25", 440, 440, "ASS:Category:2", "CAT:Description"}, 8, 7),
        listingOrder(Tab::Branch, "AssetBranch", GroupLine{"", "", "", "BRA:Desc", "s20", 1040, 1150, "ASS:Branch", "BRA:Desc"}, 8, 8),
        listingOrder(Tab::Location, "AssetLoc", GroupLine{"", "", "", "LOC:Desctription", "s20", 1040, 1150, "ASS:Location:2", "LOC:Desctription"}, 7, 7),
        listingOrder(Tab::CostCenter, "AssetCost", GroupLine{"", "", "", "COS:Description", "s20", 1040, 1150, "ASS:CostCtr", "COS:Description"}, 7, 7),
        listingOrder(Tab::PurDate, "PurDate", GroupLine{"Date :", "String65", "Date :", "VarPurDate", "s10", 450, 410, "String50", "VarPurDate:2"}, 7, 7),
        listingOrder(Tab::IndexCode, "Index", GroupLine{"Index Code :", "String67", "Index Code :", "ASS:IndexCode", "s9", 1040, 1150, "String50", "ASS:IndexCode"}, 7, 7),
        listingOrder(Tab::SubObject, "SubObj", GroupLine{"Sub Object :", "String67", "Sub Object :", "ASS:SubObject", "s5", 1040, 1150, "String50", "ASS:SubObject"}, 7, 7),
    };
    return table;
}

const ListingOrder& orderOf(Tab t) { return common::orderByTab(orders(), t); }

namespace {

std::string procedureName(Kind k, const ListingOrder& o, bool original, bool oneGroup) {
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "AssetListing" + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// The summaries in the original currencies by purchase date, index code and
// sub object, and the one by cost centre of one group, run the frame of the
// capital allowance schedules rather than the listings' own.
bool onScheduleFrame(Kind k, const ListingOrder& o, bool original, bool oneGroup) {
    if (k != Kind::Summary || !original) return false;
    return o.tab == Tab::PurDate || o.tab == Tab::IndexCode || o.tab == Tab::SubObject ||
           (o.tab == Tab::CostCenter && oneGroup);
}

// The PDF subject and producer: the detailed listings in the chosen currency
// name one of two procedures (the asset-number pair its own, every other
// order the type listing's), the summaries on the schedules' frame the
// summary by type; every other member names itself.
std::string pdfNameOf(Kind k, const ListingOrder& o, bool original, bool oneGroup, const std::string& procedure) {
    if (k == Kind::Detailed && !original)
        return o.tab == Tab::AssetNo ? "DetAssetListingAssetNoRpt" : "DetAssetListingAssetTypeRpt";
    if (onScheduleFrame(k, o, original, oneGroup)) return "SumAssetListingAssetTypeRpt";
    return procedure;
}

// Print from the preview to a file whose question the user cancels: the
// summaries in the chosen currency, the detailed listings in the original
// currencies by asset number, type and category and the summaries on the
// schedules' frame end the run as a printed report does; the other listings
// keep the preview open.
bool cancelledFileEndsOf(Kind k, const ListingOrder& o, bool original, bool oneGroup) {
    if (!original) return k == Kind::Summary;
    if (k == Kind::Detailed) return o.tab == Tab::AssetNo || o.tab == Tab::Type || o.tab == Tab::Category;
    return onScheduleFrame(k, o, original, oneGroup);
}

std::vector<ListingMember> build() {
    std::vector<ListingMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ListingOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    ListingMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {},
                                    false, true};
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") + " Asset Listing By " +
                              std::string(o.caption);
                    m.pdfName = pdfNameOf(k, o, original, oneGroup, m.procedure);
                    m.cancelledFileEnds = cancelledFileEndsOf(k, o, original, oneGroup);
                    m.subTotalElement = !onScheduleFrame(k, o, original, oneGroup);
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
