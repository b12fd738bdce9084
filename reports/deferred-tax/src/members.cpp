// The seven orders of the schedules, the 56 members of the two families and
// the deferred-tax line every member prints.
#include "qm/common/reportfamily.h"
#include "qm/deferredtax/deferredtax.h"

namespace qm::deferredtax {

using namespace qm::dict::fields;

DeferredTaxGlobals& globals() {
    static DeferredTaxGlobals g;
    return g;
}

const std::vector<ScheduleOrder>& orders() {
    using G = DeferredTaxGlobals;
    const GroupLevel type{"ASS:Type", "TYP:Description", 25, "Sub Total (Type)"};
    const GroupLevel category{"ASS:Category", "CAT:Description", 25, "Sub Total (Category)"};
    static const std::vector<ScheduleOrder> table = {
        {Tab::AssetNo, "AssetNo", "Asset No", "Asset No", ASS::AssetNoKey, ASS::AssetNo, &G::MainStartNo, &G::MainEndNo, "MainStartNo", "MainEndNo", 16, {}},
        {Tab::Type, "Type", "Type", "Type", ASS::TypeCatKey, ASS::Type, &G::MainStartType, &G::MainEndType, "MainStartType", "MainEndType", 4, {type, category}},
        {Tab::Category, "Cat", "Category", "Category", ASS::CategoryKey, ASS::Category, &G::MainStartCat, &G::MainEndCat, "MainStartCat", "MainEndCat", 4, {category}},
        {Tab::Branch, "Branch", "Branch", "Branch", ASS::BranchKey, ASS::Branch, &G::MainStartBra, &G::MainEndBra, "MainStartBra", "MainEndBra", 6,
         {{"ASS:Branch", "BRA:Desc", 20, "Sub Total (Branch)"}}},
        {Tab::Location, "Loc", "Location", "Location", ASS::LocationKey, ASS::Location, &G::MainStartLoc, &G::MainEndLoc, "MainStartLoc", "MainEndLoc", 6,
         {{"ASS:Location", "LOC:Desctription", 20, "Sub Total (Location)"}}},
        {Tab::CostCenter, "Cost", "Cost Center", "Cost Center", ASS::CostCentreKey, ASS::CostCtr, &G::MainStartCos, &G::MainEndCos, "MainStartCos", "MainEndCos", 5,
         {{"ASS:CostCtr", "COS:Description", 20, "Sub Total (Cost Center)"}}},
        {Tab::TaxCategory, "TaxCat", "Tax Category", "Tax Category", ASS::TaxCatKey, ASS::TaxCat, &G::MainStartTaxCat, &G::MainEndTaxCat, "MainStartTaxCat", "MainEndTaxCat", 3,
         {{"ASS:TaxCat", "TAX:Desc", 20, "Sub Total (Tax Category)"}, category}},
    };
    return table;
}

const ScheduleOrder& orderOf(Tab t) { return orders()[static_cast<std::size_t>(t)]; }

DeferredTax deferredTax(const LineAmounts& a, const Decimal& taxRate) {
    static const Decimal hundred = Decimal::parse("100");
    auto cut = [&](const Decimal& allowance, const Decimal& depreciation) {
        // Exact product and quotient; the stored figure drops the further digits.
        return ((allowance - depreciation) * taxRate / hundred).truncate(2);
    };
    DeferredTax t;
    t.current = cut(a.caMonth, a.depMonth);
    t.ytd = cut(a.caYtd, a.depYtd);
    t.prior = cut(a.caPrior, a.depPrior);
    t.total = t.ytd + t.prior;
    return t;
}

namespace {

std::string procedureName(Kind k, const ScheduleOrder& o, bool original, bool oneGroup) {
    std::string name = k == Kind::Detailed ? "DetDT" : "SumDTSche";
    if (k == Kind::Detailed && o.tab != Tab::AssetNo) name += "Sche";
    return name + std::string(o.word) + (original ? "OC" : "") + "Rpt" + (oneGroup ? "Grp" : "");
}

std::vector<ScheduleMember> build() {
    std::vector<ScheduleMember> out;
    for (Kind k : {Kind::Detailed, Kind::Summary})
        for (bool original : {false, true})
            for (const ScheduleOrder& o : orders())
                for (bool oneGroup : {false, true}) {
                    ScheduleMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, true, {}};
                    std::string by(o.by);
                    if (k == Kind::Summary && oneGroup && o.tab == Tab::Type) by = "Asset Type";
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Deferred Taxation Schedule By " + by;
                    // The detailed schedules by type in the chosen currency
                    // print at once, without the output question.
                    m.asksOutput = !(k == Kind::Detailed && !original && o.tab == Tab::Type);
                    // A one-group member writes the name of its all-groups twin.
                    m.pdfName = procedureName(k, o, original, false);
                    out.push_back(std::move(m));
                }
    return out;
}

}  // namespace

const std::vector<ScheduleMember>& schedules() {
    static const std::vector<ScheduleMember> members = build();
    return members;
}

const ScheduleMember* findSchedule(std::string_view procedure) { return common::findMember(schedules(), procedure); }

std::string scheduleFor(Tab tab, Kind button, std::string_view oc, std::string_view assetGrp) {
    return procedureName(button, orderOf(tab), common::originalCurrencyChosen(oc), !common::allGroupsChosen(assetGrp));
}

void registerSchedules() { common::addFamily(common::reportCatalog(), schedules(), runSchedule); }

}  // namespace qm::deferredtax
