// The seven orders of the software listings and the 28 members of the four
// families.
#include "qm/common/reportfamily.h"
#include "qm/common/sortorders.h"
#include "qm/dict/fields.h"
#include "qm/softlist/softlist.h"

namespace qm::softlist {

using namespace qm::dict::fields;

// The one set of selection values in the program: the window binds its entry fields to this
// object, and the order table holds member pointers that are applied to it, as in g.*o.from.
SoftwareGlobals& globals() {
    static SoftwareGlobals g;
    return g;
}

// Rows must stand in the order of the Tab values, because orderOf and the selection window use the
// tab number as an index. The table is built on the first call and never changes, so pointers to
// its rows stay valid.
const std::vector<SoftwareOrder>& orders() {
    using G = SoftwareGlobals;
    // Detailed and summary range lines: FROM, "to ", TO, then the currency.
    constexpr RangeLine kDetCodes{708, 0, 0, 2688, 3292, 3531, 3708}, kSumCodes{708, 0, 0, 2750, 3313, 3531, 3698};
    // Works on a copy, so each order by a code sets just its own two positions: Category gets 1021
    // and 1167 in the detailed listing and shares the rest with the other codes.
    auto line = [](RangeLine l, int to, int toValue) {
        l.to = to, l.toValue = toValue;
        return l;
    };
    // The group heading of the orders by a code: the code, then its description.
    auto byCode = [](std::string_view code, std::string_view pic, std::string_view desc, std::string_view descPic,
                     int x, int width, std::string_view descLabel) {
        // The description's label is passed separately because a detailed line already prints
        // BRA:Desc, LOC:Desctription and COS:Description; the heading then takes the ":2" label to
        // keep the element names apart.
        return std::vector<GroupItem>{{code, pic, 10, 0, code}, {desc, descPic, x, width, descLabel}};
    };
    // The expiry row has null range pointers, no key and no group items, so test isDate() before
    // using from or to. Orders with Source::Asset range and group by the asset's field, not by the
    // item's own: an item's vendor number may differ from the vendor heading it stands under.
    static const std::vector<SoftwareOrder> table = {
        {Tab::AssetNo, "AssetNo", "Asset No", "Asset No", Source::Software, SOF::AssetNoKey, "SOF:AssetNo",
         &G::MainStartNo, &G::MainEndNo, "MainStartNo", "MainEndNo", 16,
         {677, 1729, 1865, 3521, 4094, 4333, 4510}, {708, 1781, 1938, 3417, 3979, 4198, 4365},
         {{"SOF:AssetNo", "s16", 10, 0, "SOF:AssetNo:2"},
          {"ASS:Description", "s25", 1333, 1969, "ASS:Description:2"},
          {"LOC:Desctription", "s20", 3375, 1021, "LOC:Desctription:2"},
          {"BRA:Desc", "s20", 5771, 1021, "BRA:Desc:2"},
          {"COS:Description", "s20", 4719, 1021, "COS:Description:2"}},
         {{"SOF:AssetNo", "s16", 10, 0, "SOF:AssetNo"},
          {"ASS:Description", "s50", 1260, 1948, "ASS:Description:2"},
          {"LOC:Desctription", "s20", 3302, 1021, "LOC:Desctription"},
          {"BRA:Desc", "s20", 5760, 1021, "BRA:Desc"},
          {"COS:Description", "s20", 4656, 1021, "COS:Description"}}},
        {Tab::Category, "AssetCat", "Category", "Category", Source::Asset, ASS::CategoryKey, "ASS:Category",
         &G::MainStartCat, &G::MainEndCat, "MainStartCat", "MainEndCat", 4, line(kDetCodes, 1021, 1167),
         line(kSumCodes, 1031, 1188),
         byCode("ASS:Category", "s4", "CAT:Description", "s25", 625, 1792, "CAT:Description"),
         byCode("ASS:Category", "s4", "CAT:Description", "s25", 625, 1823, "CAT:Description")},
        {Tab::Branch, "AssetBranch", "Branch", "Branch", Source::Asset, ASS::BranchKey, "ASS:Branch", &G::MainStartBra,
         &G::MainEndBra, "MainStartBra", "MainEndBra", 6, line(kDetCodes, 1156, 1313), line(kSumCodes, 1177, 1354),
         byCode("ASS:Branch", "s6", "BRA:Desc", "s20", 625, 1792, "BRA:Desc:2"),
         byCode("ASS:Branch", "s6", "BRA:Desc", "s20", 625, 1823, "BRA:Desc")},
        {Tab::Location, "AssetLoc", "Location", "Location", Source::Asset, ASS::LocationKey, "ASS:Location",
         &G::MainStartLoc, &G::MainEndLoc, "MainStartLoc", "MainEndLoc", 6, line(kDetCodes, 1156, 1313),
         line(kSumCodes, 1177, 1354),
         byCode("ASS:Location", "s6", "LOC:Desctription", "s20", 625, 1792, "LOC:Desctription:2"),
         byCode("ASS:Location", "s6", "LOC:Desctription", "s20", 625, 1823, "LOC:Desctription")},
        {Tab::CostCenter, "AssetCost", "Cost Center", "Cost Center", Source::Asset, ASS::CostCentreKey, "ASS:CostCtr",
         &G::MainStartCos, &G::MainEndCos, "MainStartCos", "MainEndCos", 5, line(kDetCodes, 1135, 1333),
         line(kSumCodes, 1135, 1344),
         byCode("ASS:CostCtr", "s5", "COS:Description", "s20", 625, 1792, "COS:Description:2"),
         byCode("ASS:CostCtr", "s5", "COS:Description", "s20", 625, 1823, "COS:Description")},
        {Tab::Expiry, "Expiry", "Expiry Date", "Expiry Date", Source::Software, {}, "", nullptr, nullptr,
         "VarStartDate", "VarEndDate", 10, line(kDetCodes, 1406, 1573), line(kSumCodes, 1406, 1563), {}, {}},
        {Tab::Vendor, "Vendor", "Vendor", "Vendor", Source::Asset, ASS::VendorNoKey, "ASS:VendNo",
         &G::MainStartVendorNo, &G::MainEndVendorNo, "MainStartVendorNo", "MainEndVendorNo", 9,
         line(kDetCodes, 1333, 1479), line(kSumCodes, 1354, 1521),
         byCode("ASS:VendNo", "s9", "VEN:Name", "s35", 781, 1792, "VEN:Name"),
         byCode("ASS:VendNo", "s9", "VEN:Name", "s35", 781, 1792, "VEN:Name"), "MainStartVendor", "MainEndVendor"},
    };
    return table;
}

// No bounds check: the tab must be one of the seven in the table.
const SoftwareOrder& orderOf(Tab t) { return orders()[static_cast<std::size_t>(t)]; }

namespace {

// Both the member list and the print buttons take their names from here, so the two cannot drift
// apart. Detailed, by category, in original currency gives "Det" + "Software" + "AssetCat" + "OC"
// + "Rpt".
std::string procedureName(Kind k, const SoftwareOrder& o, bool original) {
    return std::string(k == Kind::Detailed ? "Det" : "Sum") + "Software" + std::string(o.word) +
           (original ? "OC" : "") + "Rpt";
}

// Two kinds by two currency modes by seven orders give 28 members, the detailed ones first.
std::vector<SoftwareMember> build() {
    std::vector<SoftwareMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const SoftwareOrder& o : orders()) {
                // The member keeps a pointer into the static order table. The title does not tell
                // the currency mode, so DetSoftwareVendorRpt and DetSoftwareVendorOCRpt share one.
                SoftwareMember m{procedureName(k, o, original), k, original, &o,
                                 std::string(k == Kind::Detailed ? "Detailed" : "Summary") + " Software Listing By " +
                                     std::string(o.by)};
                // True for DetSoftwareAssetBranchOCRpt alone, whose currency elements follow the
                // column captions in the XML; the other detailed listings in original currency
                // write them right after the title.
                m.currencyAfterCaptions = k == Kind::Detailed && original && o.tab == Tab::Branch;
                m.pdfName = m.procedure;
                // The summaries in original currency but by branch share one
                // frame: an empty range prints its page, and the PDF names the
                // summary by asset number, by expiry date, or else by branch.
                if (k == Kind::Summary && original && o.tab != Tab::Branch) {
                    // A range without rows then completes with one page and a grand total of 0
                    // records and 0.00, where other members report "No Records" and end as
                    // cancelled.
                    m.printsWhenEmpty = true;
                    // The printed rows set the range dates in the heading, so on an empty page
                    // they stay blank.
                    m.rangeDatesPerRow = o.tab == Tab::Expiry;
                    // These names carry no "OC": SumSoftwareVendorOCRpt, for one, falls through to
                    // SumSoftwareAssetBranchRpt.
                    m.pdfName = o.tab == Tab::AssetNo  ? "SumSoftwareAssetNoRpt"
                                : o.tab == Tab::Expiry ? "SumSoftwareExpiryRpt"
                                                       : "SumSoftwareAssetBranchRpt";
                }
                out.push_back(std::move(m));
            }
    return out;
}

}  // namespace

// Building the members calls orders() first, so that table is complete before this list and
// outlives it, which keeps each member's order pointer valid.
const std::vector<SoftwareMember>& listings() {
    static const std::vector<SoftwareMember> members = build();
    return members;
}

const SoftwareMember* findListing(std::string_view procedure) { return common::findMember(listings(), procedure); }

// Only composes the name and does not look it up: Vendor, Detailed and "Y" give
// DetSoftwareVendorOCRpt, while "N" leaves out the "OC".
std::string listingFor(Tab tab, Kind button, std::string_view oc) {
    return procedureName(button, orderOf(tab), common::originalCurrencyChosen(oc));
}

// Called by main before the program starts, so that the catalogue can run each member by its
// procedure name.
void registerListings() { common::addFamily(common::reportCatalog(), listings(), runListing); }

}  // namespace qm::softlist
