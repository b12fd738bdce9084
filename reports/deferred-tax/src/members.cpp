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

// The selection line of a summary in the chosen currency: the range by
// order, the rest by all groups or one, the by-asset-number pages their own.
SelectionLine summaryLineOf(Tab tab, bool oneGroup) {
    struct Range {
        Tab tab;
        report::Thou toLabel, to, toLabelOne, toOne;
    };
    static const Range ranges[] = {
        {Tab::Location, 1063, 1208, 1083, 1260}, {Tab::CostCenter, 990, 1146, 1000, 1156},
        {Tab::Category, 927, 1083, 958, 1135},   {Tab::Branch, 1063, 1208, 1063, 1219},
        {Tab::Type, 927, 1083, 958, 1135},       {Tab::TaxCategory, 865, 1021, 896, 1083},
        {Tab::AssetNo, 1688, 1854, 1646, 1781},
    };
    SelectionLine l;
    for (const Range& r : ranges)
        if (r.tab == tab) l.toLabel = oneGroup ? r.toLabelOne : r.toLabel, l.to = oneGroup ? r.toOne : r.to;
    if (tab == Tab::AssetNo && !oneGroup) {
        // The tax rate in the upper right, the currency moved left.
        l.rateY = 490, l.rateLabel = 5979, l.rate = 6906, l.percent = 7406;
        l.currency = 3375, l.code = 3875, l.at = 4104, l.fxRate = 4292;
        l.printed = 6198, l.printedValue = 6885;
    } else if (tab == Tab::AssetNo) {
        l.y = 604, l.from = 594;
        l.rateCaption = "Tax Rate :", l.rateLabel = 2885, l.rate = 3448, l.rateWidth = 375, l.percent = 3854;
        l.currency = 4094, l.code = 4563, l.at = 4781, l.fxRate = 4896;
        l.groupY = 438, l.group = 6313, l.groupValue = 6917;
        l.printedCaption = "Date Printed :", l.printed = 6302, l.printedValue = 6917;
    } else if (!oneGroup) {
        l.rateLabel = 1979, l.rate = 2802, l.percent = 3302;
        l.currency = 3771, l.code = 4271, l.at = 4500, l.fxRate = 4688;
        l.printed = 6198, l.printedValue = 6885;
    } else {
        l.y = 604;
        l.rateLabel = 1625, l.rate = 2427, l.rateWidth = 450, l.percent = 2896;
        if (tab == Tab::Branch) l.rateCaption = "Tax Rate :", l.rateLabel = 1865, l.rate = 2354, l.percent = 2823;
        if (tab == Tab::Location) l.rateCaption = "Tax Rate :", l.rateLabel = 1938;
        l.currency = 3177, l.code = 3677, l.at = 3896, l.fxRate = 4094;
        l.groupY = 604, l.group = 5469, l.groupValue = 6073;
        l.printedCaption = "Date Printed :", l.printed = 6281, l.printedValue = 6906, l.printedRight = false;
    }
    return l;
}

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
                    ScheduleMember m{procedureName(k, o, original, oneGroup), k, original, oneGroup, &o, {}, true, {}, {}};
                    std::string by(o.by);
                    if (k == Kind::Summary && oneGroup && o.tab == Tab::Type) by = "Asset Type";
                    m.title = std::string(k == Kind::Detailed ? "Detailed" : "Summary") +
                              " Deferred Taxation Schedule By " + by;
                    // The detailed schedules by type in the chosen currency
                    // print at once, without the output question.
                    m.asksOutput = !(k == Kind::Detailed && !original && o.tab == Tab::Type);
                    // A one-group member writes the name of its all-groups twin.
                    m.pdfName = procedureName(k, o, original, false);
                    if (k == Kind::Summary && !original) m.selection = summaryLineOf(o.tab, oneGroup);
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
