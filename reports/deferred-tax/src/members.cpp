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
        {Tab::AssetNo, "AssetNo", "Asset No", "Asset No", ASS::AssetNoKey, ASS::AssetNo, &G::MainStartNo, &G::MainEndNo, "MainStartNo", "MainEndNo", 16, common::RangeLookup::AssetNo, {}},
        {Tab::Type, "Type", "Type", "Type", ASS::TypeCatKey, ASS::Type, &G::MainStartType, &G::MainEndType, "MainStartType", "MainEndType", 4, common::RangeLookup::Type, {type, category}},
        {Tab::Category, "Cat", "Category", "Category", ASS::CategoryKey, ASS::Category, &G::MainStartCat, &G::MainEndCat, "MainStartCat", "MainEndCat", 4, common::RangeLookup::Category, {category}},
        {Tab::Branch, "Branch", "Branch", "Branch", ASS::BranchKey, ASS::Branch, &G::MainStartBra, &G::MainEndBra, "MainStartBra", "MainEndBra", 6, common::RangeLookup::Branch,
         {{"ASS:Branch", "BRA:Desc", 20, "Sub Total (Branch)"}}},
        {Tab::Location, "Loc", "Location", "Location", ASS::LocationKey, ASS::Location, &G::MainStartLoc, &G::MainEndLoc, "MainStartLoc", "MainEndLoc", 6, common::RangeLookup::Location,
         {{"ASS:Location", "LOC:Desctription", 20, "Sub Total (Location)"}}},
        {Tab::CostCenter, "Cost", "Cost Center", "Cost Center", ASS::CostCentreKey, ASS::CostCtr, &G::MainStartCos, &G::MainEndCos, "MainStartCos", "MainEndCos", 5, common::RangeLookup::CostCenter,
         {{"ASS:CostCtr", "COS:Description", 20, "Sub Total (Cost Center)"}}},
        {Tab::TaxCategory, "TaxCat", "Tax Category", "Tax Category", ASS::TaxCatKey, ASS::TaxCat, &G::MainStartTaxCat, &G::MainEndTaxCat, "MainStartTaxCat", "MainEndTaxCat", 3, common::RangeLookup::TaxCat,
         {{"ASS:TaxCat", "TAX:Desc", 20, "Sub Total (Tax Category)"}, category}},
    };
    return table;
}

const ScheduleOrder& orderOf(Tab t) { return common::orderByTab(orders(), t); }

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

// The selection line of a summary: the range by order, the rest by all
// groups or one, the by-asset-number pages their own; in the original
// currencies "Original Currency :" and its code where the chosen currency
// and its rate stand, at places of their own.
SelectionLine summaryLineOf(Tab tab, bool oneGroup, bool original) {
    struct Range {
        Tab tab;
        report::Thou toLabel, to, toLabelOne, toOne;
        report::Thou original, originalCode;  // all groups, in the original currencies
    };
    static const Range ranges[] = {
        {Tab::Location, 1063, 1208, 1083, 1260, 4177, 5042}, {Tab::CostCenter, 990, 1146, 1000, 1156, 4260, 5135},
        {Tab::Category, 927, 1083, 958, 1135, 4208, 5073},   {Tab::Branch, 1063, 1208, 1063, 1219, 4219, 5083},
        {Tab::Type, 927, 1083, 958, 1135, 4188, 5052},       {Tab::TaxCategory, 865, 1021, 896, 1083, 4188, 5052},
        {Tab::AssetNo, 1688, 1854, 1646, 1781, 3740, 4604},
    };
    SelectionLine l;
    // "%" centred in 146.
    l.percentWidth = 146;
    const Range* range = nullptr;
    for (const Range& r : ranges)
        if (r.tab == tab) range = &r;
    l.toLabel = oneGroup ? range->toLabelOne : range->toLabel, l.to = oneGroup ? range->toOne : range->to;
    if (tab == Tab::AssetNo && !oneGroup) {
        // The tax rate in the upper right, the currency moved left.
        l.rateY = 490, l.rateLabel = 5979, l.rate = 6906, l.percent = 7406;
        l.currency = 3375, l.code = 3875, l.at = 4104, l.fxRate = 4292;
        l.printed = 6198, l.printedValue = 6885;
    } else if (tab == Tab::AssetNo) {
        l.y = 604, l.from = 594;
        l.rateCaption = "Tax Rate :", l.rateLabel = 2885, l.rateLabelWidth = 594, l.rate = 3448, l.rateWidth = 375;
        l.percent = 3854;
        l.currency = 4094, l.code = 4563, l.at = 4781, l.fxRate = 4896, l.fxRateWidth = 900;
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
    // One group: "Asset Group :" takes the name String5:2, the currency's
    // items the next ones.
    if (oneGroup) l.currencyName = "String5:3", l.atName = "String5:4";
    if (original) {
        l.currencyCaption = "Original Currency :", l.at = l.fxRate = 0;
        if (tab == Tab::AssetNo && oneGroup) {
            l.currency = 4563, l.code = 5417;
        } else if (oneGroup) {
            // "Original Currency :" shares String5:2 with "Asset Group :".
            l.currency = 3740, l.code = 4604, l.currencyName = "String5:2";
            if (tab == Tab::Type || tab == Tab::TaxCategory) l.currencyY = 615;
        } else {
            l.currency = range->original, l.code = range->originalCode;
            if (tab == Tab::CostCenter) l.rateLabel = 1990;
        }
    }
    return l;
}

// The selection line of a detailed schedule on the landscape page. All
// groups: the range by order, the tax rate, currency and as-at blocks at one
// of three sets of places. One group: the as-at date above the line at the
// right, the asset group before the date printed.
SelectionLine detailedLineOf(Tab tab, bool oneGroup, bool original) {
    struct Places {
        report::Thou rateLabel, rate, percent, currency, code, at, fxRate, asAt, asAtValue, printed;
    };
    constexpr Places A{3260, 4208, 4750, 5063, 5625, 5844, 6000, 7646, 8385, 9302};
    constexpr Places B{2677, 3625, 4167, 4823, 5385, 5604, 5760, 7646, 8385, 9302};
    constexpr Places C{2323, 3271, 3781, 4490, 5052, 5271, 5427, 7385, 8167, 9271};
    // One group: the blocks of the schedule by asset number, the other
    // orders' moved left.
    constexpr Places One{3354, 4302, 4844, 5417, 5979, 6198, 6354, 9281, 10031, 9302};
    constexpr Places OneLeft{2729, 3677, 4219, 5021, 5583, 5802, 5958, 9281, 10031, 9302};
    struct Range {
        Tab tab;
        report::Thou from, toLabel, to;
        const Places* places;
        report::Thou toLabelOne, toOne;
        const Places* placesOne;
    };
    static const Range ranges[] = {
        {Tab::AssetNo, 688, 1792, 1990, &A, 1750, 1917, &One},
        {Tab::CostCenter, 688, 1094, 1281, &B, 1063, 1240, &OneLeft},
        {Tab::TaxCategory, 688, 979, 1177, &B, 1010, 1198, &OneLeft},
        {Tab::Type, 688, 1063, 1281, &B, 1010, 1198, &OneLeft},
        {Tab::Category, 688, 1063, 1281, &B, 1010, 1198, &OneLeft},
        {Tab::Branch, 688, 1156, 1333, &B, 1156, 1365, &OneLeft},
        {Tab::Location, 677, 1146, 1323, &C, 1135, 1323, &OneLeft},
    };
    const Range* r = nullptr;
    for (const Range& x : ranges)
        if (x.tab == tab) r = &x;
    const Places& p = oneGroup ? *r->placesOne : *r->places;
    SelectionLine l;
    l.y = 542;
    l.from = oneGroup ? 667 : r->from;
    l.toLabel = oneGroup ? r->toLabelOne : r->toLabel, l.to = oneGroup ? r->toOne : r->to;
    l.rateLabel = p.rateLabel, l.rate = p.rate, l.percent = p.percent;
    l.currency = p.currency, l.code = p.code, l.at = p.at, l.fxRate = p.fxRate;
    l.asAt = p.asAt, l.asAtValue = p.asAtValue, l.printed = p.printed, l.printedValue = 10031;
    // Over every group, and in the original currencies, the rate stands 167
    // high and "%" centred in 146 by 177.
    if (!oneGroup || original) l.rateHeight = 167, l.percentWidth = 146, l.percentHeight = 177;
    // One group in the chosen currency: "%" starts its box 146 wide.
    if (oneGroup && !original) l.percentWidth = 146, l.percentAlign = report::Align::Left;
    if (oneGroup) {
        l.asAtY = 385;
        l.group = 8042, l.groupValue = 8771, l.groupName = "String5:4";
        l.printedCaption = "Date Printed :";
    } else if (&p == &C) {
        l.printedCaption = "Date Printed :", l.printedRight = false;
    }
    if (original) {
        // "Original Currency :" and its code after the tax rate, where the
        // chosen currency's rate would end.
        l.currencyCaption = "Original Currency :", l.currency = 5667, l.code = 6646, l.at = l.fxRate = 0;
        // One group by asset number: a little to the right, as its rate.
        if (tab == Tab::AssetNo && oneGroup) l.currency = 5771, l.code = 6740;
        // One group: the as-at date above the date printed, right-aligned
        // as it is.
        if (oneGroup) l.asAtRight = true;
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
                    // The detailed schedules by type, in either currency,
                    // go to the preview without the output question.
                    m.asksOutput = !(k == Kind::Detailed && o.tab == Tab::Type);
                    // A one-group member writes the name of its all-groups
                    // twin, an original-currency member that of its
                    // chosen-currency twin.
                    m.pdfName = procedureName(k, o, false, false);
                    m.selection = k == Kind::Summary ? summaryLineOf(o.tab, oneGroup, original)
                                                    : detailedLineOf(o.tab, oneGroup, original);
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
