// The six orders of the projection reports, the 46 members of the two
// families and the amounts every line prints.
#include "qm/common/currency.h"
#include "qm/common/reportfamily.h"
#include "qm/common/reportsupport.h"
#include "qm/projection/projection.h"

namespace qm::projection {

using namespace qm::dict::fields;

// One selection is shared by the whole program and handed out by reference, so whoever writes to
// it changes what the next report reads. A run copies it at its start, and later changes do not
// reach that run's copy.
common::SelectionGlobals& globals() {
    static common::SelectionGlobals g;
    return g;
}

// Built once, at the first call. Members keep pointers to these rows, so the table must stay
// unchanged once handed out. Levels run from the outermost group to the innermost, and an empty
// list selects the layouts with one line or block per asset and a framed grand total.
const std::vector<ProjectionOrder>& orders() {
    using G = common::SelectionGlobals;
    // The order by type nests categories inside types, while the order by category uses the second
    // level alone.
    const GroupLevel type{"FOR:Type", 4, TYP::Table, TYP::CodeKey, "TYP:Description", 25, "Sub-Total (Type)"};
    const GroupLevel category{"FOR:Category", 4, CAT::Table, CAT::CodeKey, "CAT:Description", 25, "Sub-Total (Category)"};
    static const std::vector<ProjectionOrder> table = {
        {Tab::AssetNo, "AssetNo", "Asset No", "Asset No", FOR::AssetNoKey, FOR::AssetNo, &G::MainStartNo, &G::MainEndNo,
         "MainStartNo", "MainEndNo", 16, {}},
        {Tab::Type, "Type", "Type", "Type", FOR::TypeCatKey, FOR::Type, &G::MainStartType, &G::MainEndType,
         "MainStartType", "MainEndType", 4, {type, category}},
        {Tab::Category, "Cat", "Category", "Category", FOR::CategoryKey, FOR::Category, &G::MainStartCat,
         &G::MainEndCat, "MainStartCat", "MainEndCat", 4, {category}},
        {Tab::Branch, "Bra", "Branch", "Branch", FOR::BranchKey, FOR::Branch, &G::MainStartBra, &G::MainEndBra,
         "MainStartBra", "MainEndBra", 6, {{"FOR:Branch", 6, BRA::Table, BRA::CodeKey, "BRA:Desc", 20, "Sub-Total (Branch)"}}},
        {Tab::Location, "Loc", "Location", "Location", FOR::LocationKey, FOR::Location, &G::MainStartLoc,
         &G::MainEndLoc, "MainStartLoc", "MainEndLoc", 6,
         {{"FOR:Location", 6, LOC::Table, LOC::CodeKey, "LOC:Desctription", 20, "Sub-Total (Location)"}}},
        {Tab::CostCenter, "Cos", "Cost Center", "Cost Center", FOR::CostCentreKey, FOR::CostCtr, &G::MainStartCos,
         &G::MainEndCos, "MainStartCos", "MainEndCos", 5,
         {{"FOR:CostCtr", 5, COS::Table, COS::CodeKey, "COS:Description", 20, "Sub-Total (Cost Center)"}}},
    };
    return table;
}

const ProjectionOrder& orderOf(Tab t) { return common::orderByTab(orders(), t); }

// The purchase price is held in both currencies, so the original-currency case only rounds it to
// two decimals. Scrap value and projection have no such second figure and go through the asset's
// own rate. Otherwise all three use the one selected rate, and the asset's rate is ignored.
LineAmounts lineAmounts(bool original, const Decimal& purPrice, const Decimal& purPriceOC, const Decimal& scrapVal,
                        const Decimal& projection, const Decimal& forexRate, const Decimal& assetRate) {
    if (original)
        return {purPriceOC.round(2), common::dividedByRate(scrapVal, assetRate),
                common::dividedByRate(projection, assetRate)};
    return {common::dividedByRate(purPrice, forexRate), common::dividedByRate(scrapVal, forexRate),
            common::dividedByRate(projection, forexRate)};
}

namespace {

// A detailed report by type in original currency for one group gives "DetThornwellTypeOCRptGrp".
std::string procedureName(Kind k, const ProjectionOrder& o, bool original, bool oneGroup) {
    return std::string(k == Kind::Detailed ? "DetThornwell" : "SumThornwell") + std::string(o.word) +
           (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

// Two kinds, two currency choices, six orders and two group choices make 48 combinations; the
// skipped branch summary removes one per currency choice, leaving 46.
std::vector<ProjectionMember> build() {
    std::vector<ProjectionMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ProjectionOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    // The branch summary is printed for every asset group only.
                    if (k == Kind::Summary && oneGroup && o.tab == Tab::Branch) continue;
                    // The row's address stays valid because the orders table is static. The title
                    // and PDF name start empty and are filled in below.
                    ProjectionMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, {},
                                       oneGroup};
                    // Currency and group choice do not enter the title, so up to four members
                    // share one.
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Depreciation Projection By " + std::string(o.by);
                    // The PDF carries the name of the chosen-currency,
                    // all-groups member of the order; the detailed ones in
                    // original currency by type, location and cost centre
                    // carry their own.
                    const bool ownName = k == Kind::Detailed && original &&
                                         (o.tab == Tab::Type || o.tab == Tab::Location || o.tab == Tab::CostCenter);
                    // For example, "DetThornwellCatOCRptGrp" prints to the PDF name
                    // "DetThornwellCatRpt".
                    m.pdfName = ownName ? m.procedure : procedureName(k, o, false, false);
                    // The one-group location summary in original currency
                    // filters on the group without naming it in its heading.
                    if (k == Kind::Summary && original && o.tab == Tab::Location) m.showsGroup = false;
                    out.push_back(std::move(m));
                }
    return out;
}

}  // namespace

const std::vector<ProjectionMember>& reports() {
    static const std::vector<ProjectionMember> members = build();
    return members;
}

const ProjectionMember* findReport(std::string_view procedure) { return common::findMember(reports(), procedure); }

// The name comes from the same function that named the members, so the two cannot drift apart in
// spelling.
std::string reportFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp) {
    // This exception mirrors the combination skipped in build(); change both together, or a branch
    // summary with a group chosen would ask for a member that does not exist.
    const bool oneGroup = !common::allGroupsChosen(assetGrp) && !(button == Kind::Summary && tab == Tab::Branch);
    return procedureName(button, orderOf(tab), common::originalCurrencyChosen(oc), oneGroup);
}

// main calls this before it starts the program, so the catalog already holds the members by then.
void registerReports() { common::addFamily(common::reportCatalog(), reports(), runProjectionReport); }

}  // namespace qm::projection
